// Decay radius of the reference function: of analytic terms, and of
// tabulated data.
#pragma once

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// The radius at which the exponent of a term, alpha r + beta r^2, reaches 1:
// the length over which the term decays (1 for a term without exponential
// factor).
real DECAY_LENGTH(const RADIAL_TERM& t);

// The size of F(r): the largest |C| L^p of its terms, L the term's decay
// length, p its power of r; that is, the largest coefficient of the terms
// written in the variable r/L. C·F has C times the size of F. LENGTH, when
// given, receives the decay length of the term that gives the size (1 when
// no term has a coefficient).
real FUNCTION_SIZE(const GLOBAL& s, real* length = nullptr);

// The whole radii at which a function of Slater-type terms may first fall
// below the decay threshold and keep the grid of whole radii (see
// GET_LMAX_GAUSS): those of the orbitals of everyday fits, of e^(-alpha r)
// for alpha from about 0.46 to 2, which keep the ranges and the starts
// they have always been fitted from.
inline constexpr int WHOLE_RADII_FROM = 10;
inline constexpr int WHOLE_RADII_TO = 40;

// The radius beyond which F(r) is negligible; also sets GRAPH_RMAX, the upper
// radius of the plots. Terms without an exponential factor give the largest
// A value (GRAPH_RMAX twice that). Otherwise the sum of the terms' absolute
// values |C exp(-alpha r - beta r^2) r^p| (so a negative function or one
// with a node decays properly) is followed relative to the size of F
// (FUNCTION_SIZE), so that C·F has the radii of F, on one of two grids.
// On whole radii r = 1, 2, ...: GRAPH_RMAX is the first r with
// sum <= 1e-3 size, the result one more than the first r with
// sum <= 1e-8 size, at most 10000. That grid is kept by a function of
// Slater-type terms alone (no term has a Gaussian factor) whose first r
// with sum <= 1e-8 size lies from WHOLE_RADII_FROM to WHOLE_RADII_TO.
// Every other function is followed in steps of its decay length L (that of
// the term giving its size): GRAPH_RMAX is the first k·L (k = 1, 2, ...)
// with sum <= 1e-3 size, and the result one step L past the first k·L with
// sum <= 1e-8 size, held also in FINE_DECAY_RMAX, with DECAY_STEP L
// (otherwise FINE_DECAY_RMAX is 0 and DECAY_STEP 1). So F(r/L) has the
// radii of F(r) times L there, for every L: F(lambda r) has those of F(r)
// over lambda wherever neither keeps whole radii. A function that does not
// fall below 1e-8 size within 10000 steps of L keeps the whole radii. Reads
// the terms as read from the input (powers not exchanged); ignores
// trimming.
real GET_LMAX_GAUSS(GLOBAL& s);

// The decay radius of tabulated data (rows 1..FDP_POINTS of F): the radius
// from which on the values of the rows stay at or below 1e-8 of the size of
// the table, the largest |F| of its rows at r >= 0, so that C·F has the
// radius of F and F(r/L), tabulated on radii L times as far apart, L times
// it. That is the radius of the row after the last row above 1e-8 of the
// size; 0 where the last row is above it (the table ends before it has
// decayed) or the table has no size (every value 0, or one beyond the range
// of numbers).
real DATA_DECAY_RADIUS(const GLOBAL& s);

}  // namespace krt
