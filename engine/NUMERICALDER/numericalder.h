// Module NUMERICALDER: derivatives of the fit error with respect to the
// Gaussian exponents, the coefficients held fixed.
//
// The fit error is the one CALCULATE_ERR gives, E = <F|F> + <G|G> - 2<F|G>
// (weight r^W, F trimmed), with G = Σ c_j g_j and g_j = r^p_j exp(-β_j r^2).
// The derivative of g_i with respect to β_i is -r^2 g_i, so the derivatives
// are made of the same kinds of overlap integrals as the error, with the
// weight raised by r^2 and r^4:
//
//   DERV1(i)    = dE/dβ_i = 2 c_i (<F|r^2|g_i> - Σ_j c_j <g_i|r^2|g_j>)
//   DERV2(i, j) = d²E/dβ_i dβ_j
//               = 2 c_i c_j <g_i|r^4|g_j>
//                 + [i = j] 2 c_i (Σ_k c_k <g_i|r^4|g_k> - <F|r^4|g_i>)
//
// Every overlap comes from INTEGRATE and the coefficient-weighted sums over it,
// exactly as the error and the Taylor system take theirs: the same range (from
// RMIN to R_SCALE or as far as the trimming reaches, the overlaps with F only
// as far as its trimming or its data reach), the same trimming (each fade
// region weighted by its fade), the same tolerance and the same integral
// cache. So the derivatives hold the precision of those overlaps: where the
// two overlaps of a bracket cancel (at a minimum of the error, where the
// Taylor step vanishes) what is left is the true derivative, not the noise
// of its parts.
//
// EXTRA_POWER is handed back unchanged. An overlap that is not finite, or
// that does not converge (the console also says so), sets
// NUM_ERROR to 1; nothing stops the program.
#pragma once

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// dE/dβ_i.
real F_DERIVATIVE(GLOBAL& s, int i);
// d²E/dβ_i dβ_j (symmetric).
real S_DERIVATIVE(GLOBAL& s, int i, int j);

// D(i) = F_DERIVATIVE(s, i) for i = 1..NG (D allocated when shorter), the
// overlaps of all elements integrated together (in parallel) beforehand;
// the same bits as element by element.
void F_DERIVATIVES(GLOBAL& s, Array1<real>& D);

// Allocates and fills DERV1 (1..NG) and DERV2 (NG x NG, symmetric), the
// overlaps integrated together beforehand; the same bits as F_DERIVATIVE
// and S_DERIVATIVE element by element.
void DERIVATIVES(GLOBAL& s);

}  // namespace krt
