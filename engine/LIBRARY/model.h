// Model routines of module LIBRARY: trimming limits of a function pair,
// point values of the reference function F(r) and of the fitted expansion
// G(r), and the trimming factor of one reference term.
//
// Kind letters: 'F' a reference term, 'G' a Gaussian; indices 1-based.
// None of these routines writes any state.
#pragma once

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// The upper radius of the integrals of the fit error and of the norms: the
// range of two Gaussians, R_SCALE, and under trimming at least as far as the
// trimming reaches (TRIM_RMAX). Every overlap with F runs within it (F is 0
// beyond its trimming).
real INTEGRALS_RMAX(const GLOBAL& s);

// Fade width used for the pair (0 under "N" and for two Gaussians).
real MIN_DELTA(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J);
// Radius where trimming of the pair starts: R_SCALE under "N"; for two
// Gaussians R_SCALE, or TRIM_RMAX where the trimming reaches beyond it, so
// that <G|G> runs as far as every overlap with F.
real MIN_R(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J);
// Radius where trimming of both terms has started.
real MAX_R(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J);

// Fade factor of a term with radius R and width D > 0 at r in [R, R + D],
// written about the end of the fade, x = r - (R + D):
//   'S' -(10/D^3)x^3 - (15/D^4)x^4 - (6/D^5)x^5,  'H' -(3/D)x - (3/D^2)x^2 - (1/D^3)x^3,
// 1 for any other type.
real fade_factor(char trim_type, real R, real D, real r);

// F(r): mode 1 untrimmed, mode > 1 trimmed with the fade (under "T" each term
// is cut at its radius), mode < 1 cut at each term's R + D without fade.
// Tabulated data: 0 from RMAX on; below the first radius the first row's
// value in modes 1 and 2 (the sampled curves), the first segment's cubic in
// mode 0 (the peeling of automatic exponents).
real YCALC1(const GLOBAL& s, real r, int mode);
// G(r) = Σ COEF_j r^R_POWER_j exp(-BETA_j r^2).
real YCALC2(const GLOBAL& s, real r);
// True when no reference term has an exponential factor.
bool IFBO(const GLOBAL& s);

// Trimming factor of reference term k at r: 1 under "N"; otherwise 1 below
// R, the fade on [R, R + D] ("H", "S" with D > 0), 0 beyond R + D; under "T"
// 1 up to R (inclusive) and 0 beyond.
real TRIMFUNC(const GLOBAL& s, real r, int k);

// Whether Gaussians i and j have one power of r and one exponent, bit for
// bit: the one repeats the other.
bool SAME_GAUSSIAN(const GLOBAL& s, int i, int j);
// The first Gaussian before j with its power of r and its exponent, which
// Gaussian j repeats (0 for none).
int REPEATED_GAUSSIAN(const GLOBAL& s, int j);

}  // namespace krt
