// Module NUMERICALDER: derivatives of the fit error E = ∫ (F - G)^2 r^W dr
// (W = WEIGHT_POWER, F trimmed) with respect to the Gaussian exponents, the
// coefficients held fixed, by Romberg integration. They are the derivatives
// of the very error that CALCULATE_ERR gives: over the whole range of its
// overlap integrals, from RMIN (0, or the first radius of tabulated data) to
// the larger of TRIM_RMAX (the end of a trimmed reference function or of
// tabulated data; the decay radius under "N") and R_SCALE (where every other
// overlap ends: G counts in F - G up to there), the tails of the Gaussians
// beyond TRIM_RMAX included. The range is integrated in pieces, cut at the
// smaller of the two and, when trimmed, at each term's radius and fade end,
// where F - G may jump or bend.
//
// DERV1(i) = dE/dβ_i, DERV2(i, j) = d²E/dβ_i dβ_j (symmetric; only the
// diagonal carries the term with d²G/dβ_i²). An integrand that is exactly
// zero past some radius (a tight Gaussian) is sampled only up to it, and
// taken again on that own range when the refinements over the whole range
// run out (see romberg.h). A non-finite integrand or an
// integration that still runs out of refinements sets NUM_ERROR to 1 (the
// latter also prints " too many steps in qromb"); nothing stops the program.
#pragma once

#include "GLOBAL/global.h"
#include "NUMERICALINT/romberg.h"
#include "quad.h"

namespace krt {

// Relative tolerance of the derivative integrals (1.0E-4 in quadruple precision).
real derivative_tolerance();
inline constexpr int kDerivativeMaxSteps = 30;

// Integrand at r: mode 1 the gradient element i, mode 2 the second derivative
// (i, j) (the d²G term only when i == j), any other mode F(r) - G(r).
real FUNCTION_MET(const GLOBAL& s, real r, int i, int j, int mode);

// The integrand with its magnitude (the scale of the absolute floor).
IntegrandSample function_met_sample(const GLOBAL& s, real r, int i, int j, int mode);

// One trapezoid refinement n of FUNCTION_MET over the whole range of the fit error.
void TRAPEZE_METHOD(const GLOBAL& s, real& sum, int n, int i, int j, int mode);

// Pure integral of FUNCTION_MET(., i, j, mode) over the range of the fit
// error (its pieces added from the first one on).
RombergResult romberg_method_pure(const GLOBAL& s, int i, int j, int mode);

// The same; flags NUM_ERROR on failure.
real ROMBERG_METHOD(GLOBAL& s, int i, int j, int mode);

real F_DERIVATIVE(GLOBAL& s, int i);
real S_DERIVATIVE(GLOBAL& s, int i, int j);

// D(i) = F_DERIVATIVE(s, i) for i = 1..NG (D allocated when shorter),
// integrated in parallel and reported in the order of i.
void F_DERIVATIVES(GLOBAL& s, Array1<real>& D);

// Allocates and fills DERV1 (1..NG) and DERV2 (NG x NG, symmetric). The
// integrals of F_DERIVATIVES and DERIVATIVES share the parts of their samples
// that do not depend on i and j (the same bits as computed apart).
void DERIVATIVES(GLOBAL& s);

}  // namespace krt
