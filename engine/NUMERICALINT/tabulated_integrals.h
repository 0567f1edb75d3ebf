// Overlap integrals with the tabulated reference function.
//
// The reference function is a cubic on each segment between two rows, with
// jumps in its second and third derivatives at the rows (rounded values,
// slopes left at 0, unequal steps). Each pair is integrated segment by
// segment, where its integrand is smooth, so that the cost follows the rows
// and not how the cubics meet:
//
// - The tabulated function with a factor phi(r) = r^q exp(-a r - b r^2)
//   (a Gaussian, a trial function, with the weight r^(WEIGHT_POWER + M)):
//   over a stretch [x0 - g, x0 + g], phi is replaced by its Taylor
//   polynomial at x0, and the integral of y times that polynomial is exact
//   from the moments of the cubics. A whole block of segments is taken at
//   once from the block's moments (tabulated_table.h) where phi is smooth
//   over it; otherwise its sub-blocks, its segments, and pieces of a
//   segment with as many orders as they need. Near r = 0, where r^q is not
//   smooth for a q that is not a whole number, the rest of the integrand
//   is expanded at 0 instead and integrated against r^q exactly.
//   Each stretch is taken only when a rigorous bound of its error is within
//   its share of the tolerance: 1e-16 of the integral of |y phi|, shared
//   out by width. The bound is a bound of the integral of |y| times the sizes
//   of phi's Taylor terms beyond the order taken (a few of them computed,
//   with their rounding, and the rest by Cauchy's bound over a disc in the
//   complex plane where phi is analytic), plus, for a block, the rounding
//   bound of its moments times the sizes of the terms taken: a block whose
//   moments cannot meet its share is taken by its parts, down to its
//   segments. The rounding of each piece's local cubic is counted in the
//   error too. Far out, where phi is small, wide blocks meet that share at
//   once; a block where phi is exactly zero is skipped.
// - The tabulated function with itself, y^2 r^p for a whole power p: each
//   segment's polynomial integrated exactly.
//
// The result is a pure function of the table, the pair and the range, made
// in a fixed order on one thread, so both paths give the same bits.
#pragma once

#include "GLOBAL/global.h"
#include "NUMERICALINT/numericalint.h"
#include "quad.h"

namespace krt {

// Relative accuracy the tabulated integrals aim at, of the integral of the
// absolute value of their integrand.
inline constexpr long double kTabulatedAccuracy = 1.0E-16L;

// The integral of the tabulated pair f with extra power M over
// [lower, upper] (the data range beyond the last radius counts as 0; below
// the first radius the first cubic holds). False when the pair is not one of
// the kinds above (a fade weight, a centre A other than 0, a range below
// r = 0, a power of the tabulated function with itself that is not whole):
// the caller then integrates it otherwise. `evaluations` counts the
// expansions made.
bool tabulated_integral(const GLOBAL& s, real lower, real upper, const PairFactors& f, real M, RombergResult& out);

}  // namespace krt
