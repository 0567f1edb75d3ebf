// Module NUMERICALINT: overlap integrals of the model functions.
//
// Layers, from the top:
//   INTEGRALXCOEF1 / INTEGRALXCOEF  coefficient-weighted sums of INTEGRATE
//   INTEGRATE                       trimmed overlap of a pair (plain part
//                                   + fade regions, each weighted by its fade)
//   NONTRIM_INTEGRATE / INTQEXPOW   untrimmed overlap of stored functions
//   INTEGRALDT1 / INTEGRALDT2       stored functions against a trial function
//   INTEGRALD                       limits by trimming type, then NIAB
//   NIAB / QROMB / FUNC_TRAPZD / FUNC   Romberg layer; a pair with tabulated
//                                   data goes to tabulated_integrals.h
//   INTERPOLA                       cubic of the tabulated reference function
//
// Interface: callers see the module scalars RMIN, RMAX and EXTRA_POWER of the
// state as the range and the extra power of r, exactly as before (set before a
// call, handed back by INTEGRATE and INTEGRALDT1, EXTRA_POWER left at 0 by the
// coefficient-weighted sums). Underneath, every integral is a pure function of
// explicit values (the pair's fields, the range, the extra power and the
// trimming settings): the *_pure functions below read the state only as const
// and return the value with a status, so results can be cached or computed in
// parallel without changing a bit.
//
// Kind letters: 'F' a reference term (array F), 'G' a Gaussian (array G).
// Indices are 1-based as in the state; index 0 means every function of the
// kind.
// The trailing integer X of the routines is handed down and read nowhere.
//
// Faults: a non-finite integrand value ends its integration at once and sets
// NUM_ERROR to 1 (the value returned is then NaN). A Romberg integration that
// does not converge within its bounded refinements is taken again on the
// integrand's own range when the integrand is exactly zero past some radius
// (a tight Gaussian, a steep exponential: see romberg.h); when that does not
// converge either, the console says so (message 2760) and it goes on with
// its last estimate over the whole range; it never waits for console input. An
// integral with tabulated data whose error bound does not come within its
// tolerance is reported the same way.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "GLOBAL/global.h"
#include "NUMERICALINT/romberg.h"
#include "quad.h"

namespace krt {

// ---------------------------------------------------------------------------
// Tabulated reference function.

// The cubic through (x1, y1) and (x2, y2) with slopes k1 and k2, at x.
real INTERPOLA(real x, real x1, real y1, real x2, real y2, real k1, real k2);

// Number of data rows of a tabulated reference function (F holds them in rows
// 1..N and a zero row N + 1).
int tabulated_rows(const GLOBAL& s);

// Row K of the segment holding r: the last row whose radius is at or below
// r, found among the rows' own radii, whatever their steps. Radii below the
// first row use row 1 (the first cubic extrapolated), radii beyond the last
// data radius give 0 (no segment).
int tabulated_row(const GLOBAL& s, real r);

// F(r) of the tabulated data: INTERPOLA over rows K and K + 1; 0 beyond the
// last data radius; the first segment's cubic below the first radius.
real tabulated_value(const GLOBAL& s, real r);

// The cubic of row K's segment (INTERPOLA over rows K and K + 1) at r; 0 for
// K < 1. tabulated_value(s, r) is its value for K = tabulated_row(s, r).
real tabulated_value_in_row(const GLOBAL& s, int K, real r);

// ---------------------------------------------------------------------------
// Romberg layer.

// A weight of an overlap integrand on a fade region: the product of the fade
// factors (fade_factor of LIBRARY/model.h) of `count` reference terms, 0 to 2,
// each with its radius R and width D, under the trimming type `type`. With
// count 0 there is no weight and the integrand is the plain product. Only
// meant for a range inside every fade region it names.
struct FadeWeight {
  char type = 'N';
  int count = 0;
  real R[2] = {0, 0};
  real D[2] = {0, 0};
};

// The weight of one term's fade, and of two terms' fades (kept in a fixed
// order of their radius and width, so the pair and its mirror are one weight).
FadeWeight fade_weight(char trim_type, real R, real D);
FadeWeight fade_weight(char trim_type, real R1, real D1, real R2, real D2);

// The value of the weight at r (1 with count 0).
real fade_weight_value(const FadeWeight& w, real r);

// The two factors |A - r|^p * exp(-a r - b r^2) of an overlap integrand, and
// whether each is the reference function (chooses the tabulated branch when
// the reference function is tabulated; a Gaussian stays analytic whatever its
// exponent); and the fade weight of the integrand, if any.
struct PairFactors {
  real A1 = 0, A2 = 0;
  real p1 = 0, p2 = 0;
  real a1 = 0, a2 = 0;
  real b1 = 0, b2 = 0;
  bool ref1 = false, ref2 = false;
  FadeWeight fade;
};

// Outcome flags of one or more integrals.
struct IntegralStatus {
  bool nonfinite = false;    // some integrand value was not finite
  bool unconverged = false;  // some Romberg integration ran out of refinements
  void merge(const IntegralStatus& o) {
    nonfinite = nonfinite || o.nonfinite;
    unconverged = unconverged || o.unconverged;
  }
};

// Applies a status to the state: NUM_ERROR = 1 after a non-finite integrand,
// and the console line of message 2760 after a non-convergence; either
// counts in FAILED_INTEGRALS.
void report_status(GLOBAL& s, const IntegralStatus& st);

// Tolerance of QROMB: 1.0E-14 written in single precision.
inline constexpr real kQrombTolerance = from_float(1.0E-14f);
// Refinements allowed to one overlap integral.
inline constexpr int kQrombMaxSteps = 30;
// True when the pair's integrand uses the tabulated data (FDP_MODE and either
// function is the reference function).
bool pair_is_tabulated(const GLOBAL& s, const PairFactors& f);

// Bounds for the abscissa from which an integrand is exactly zero
// (RombergRule::zero_from).

// exp(-x) is exactly 0 in quadruple precision for every x at or above this
// (the smallest subnormal is about e^-11433).
inline constexpr double kZeroExponent = 11500.0;
// A factor whose natural logarithm stays below this is finite, far from
// overflow (about e^11356), with room for small constants and sums.
inline constexpr double kFiniteLog = 11000.0;

// Abscissa z in [lo, hi) from which a r + (b r) r, as the integrands form it,
// is at least kZeroExponent up to hi (and a little beyond): exp of minus it
// is exactly 0 there. Infinity when there is none or it is not shown.
real zero_exponent_from(real a, real b, real lo, real hi);

// Upper bound of the natural logarithm, over r in [lo, hi], of |A - r|^p
// (infinity when it is not bounded: a negative power with A in the range).
real power_log_bound(real A, real p, real lo, real hi);

// Integrand at r: r^(WEIGHT_POWER + M) |A1 - r|^p1 |A2 - r|^p2 exp(...);
// for a tabulated pair the reference factor is the interpolated data; times
// the fade weight when the pair has one.
real FUNC(const GLOBAL& s, real r, const PairFactors& f, real M);

// One trapezoid refinement n (n = 1 starts afresh) of the integrand over
// [lower, upper]; `estimate` is updated in place. Returns false when an
// integrand value was not finite (estimate then unchanged).
bool FUNC_TRAPZD(const GLOBAL& s, real lower, real upper, real& estimate, int n, const PairFactors& f, real M);

// Pure integral of the pair over [lower, upper] with extra power M: Romberg,
// or for a pair with tabulated data, tabulated_integral (segment by segment).
RombergResult qromb_pure(const GLOBAL& s, real lower, real upper, const PairFactors& f, real M);

// Most integrals that share their abscissas in qromb_moments_pure.
inline constexpr int kMaxMoments = 16;
static_assert(kMaxMoments <= kRombergLanes, "the moments of a pair share one romberg_multi");

// qromb_pure for the extra powers M[0..n-1] (n <= kMaxMoments) at once: the
// samples share their abscissas and the factors that do not depend on the
// power of r; out[k] holds the very result of
// qromb_pure(s, lower, upper, f, M[k]).
void qromb_moments_pure(const GLOBAL& s, real lower, real upper, const PairFactors& f, const real* M, int n,
                        RombergResult* out);

// Romberg integral of the pair; sets NUM_ERROR on a non-finite integrand and
// prints the non-convergence line.
real QROMB(GLOBAL& s, real lower, real upper, const PairFactors& f, real M);

// Limits of a tabulated pair: the data range (DATA_R of row 1 to TRIM_RADIUS
// of row 1), from r = 0 where the table starts below it: the fit error is an
// integral over r >= 0, so rows below 0 take no part in the fit.
void tabulated_limits(const GLOBAL& s, real& lower, real& upper);

// Replaces the limits by the data range for a tabulated pair (written back
// through lower and upper), then QROMB.
real NIAB(GLOBAL& s, const PairFactors& f, real M, real& lower, real& upper);

// ---------------------------------------------------------------------------
// Untrimmed overlaps.

// Pure INTEGRALD: the limit rule of the trimming type applied to [rmin, rmax]
// (under "N" as they stand, otherwise clamped by NONNEG_LIMITS, empty range
// 0, negative limits raised to 0), the data range for a tabulated pair, then
// Romberg with extra power M.
real integrald_pure(const GLOBAL& s, const PairFactors& f, real M, real rmin, real rmax, IntegralStatus& st);

// INTEGRALD over the range held in RMIN and RMAX with extra power
// EXTRA_POWER. Under "N" a tabulated pair leaves RMIN and RMAX set to the
// data range, as the integrator replaced them.
real INTEGRALD(GLOBAL& s, real A1, real A2, real a1, real a2, real b1, real b2, real n1, real n2, char F1TYPE,
               char F2TYPE, int X = 0);

// Factors of one stored pair and the extra power it adds (the reference
// terms' R_SECOND_POWER).
PairFactors pair_factors(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real& added_power);

// Pure untrimmed overlap of one stored pair (I, J >= 1) over [rmin, rmax]
// with extra power e (before the terms' own second powers are added).
real intqexpow_pure(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real rmin, real rmax, real e,
                    IntegralStatus& st);

// Pure NONTRIM_INTEGRATE: index 0 sums over every function of the kind.
real nontrim_pure(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real rmin, real rmax, real e,
                  IntegralStatus& st);

real INTQEXPOW(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, int X = 0);
real NONTRIM_INTEGRATE(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, int X = 0);

// ---------------------------------------------------------------------------
// Trimmed overlaps.

// Pure INTEGRATE: trimmed overlap of a pair starting at rmin with extra power
// e0. Index 0 sums over every function of the kind, pair by pair.
real integrate_pure(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real rmin, real e0,
                    IntegralStatus& st);

// Trimmed overlap without coefficients; RMIN, RMAX and EXTRA_POWER are read
// and handed back unchanged.
real INTEGRATE(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, int X = 0);

// The moments <F|F> and <F|r^2|F> of F(r) (weight r^2, over the range of the
// fit's integrals, a table's over its data) into MOMENT[0] and MOMENT[1];
// false where their integrals fail. The state is left as it was, failed
// integrals uncounted.
bool REFERENCE_R2_MOMENTS(GLOBAL& s, real (&moment)[2]);

// Coefficient-weighted sums of INTEGRATE; EXTRA_POWER is 0 on return.
real INTEGRALXCOEF1(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, int X = 0);
real INTEGRALXCOEF(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, int X = 0);

// ---------------------------------------------------------------------------
// Integrals against a trial function |A - r|^n exp(-a r - b r^2).

// Pure INTEGRALDT1: sum over the reference terms of COEF times the trimmed
// overlap with the trial function, from rmin, with extra power e0.
real integraldt1_pure(const GLOBAL& s, char F1TYPE, char F2TYPE, int J, real A, real a, real b, real n, real rmin,
                      real e0, IntegralStatus& st);

// Σ_i COEF_i ∫ f_i fade_i T r^(WEIGHT_POWER + EXTRA_POWER) over each term's
// range; RMIN, RMAX and EXTRA_POWER handed back unchanged.
real INTEGRALDT1(GLOBAL& s, char F1TYPE, char F2TYPE, int J, real A, real a, real b, real n, int X = 0);

// Untrimmed sum, without coefficients, of the trial function against every
// function of kind F2TYPE over [RMIN, RMAX]; EXTRA_POWER handed back.
real INTEGRALDT2(GLOBAL& s, char F1TYPE, real A, real a, real b, real n, char F2TYPE, int X = 0);

// ---------------------------------------------------------------------------
// Prefetch.

// Integrates in parallel, into the integral cache, the trimmed overlaps that
// INTEGRATE(F1TYPE, i, F2TYPE, j) gives for every i of kind F1TYPE and every
// j of kind F2TYPE, from RMIN, with each of the given extra powers. Nothing is
// returned and the state is not changed: the caller's own loops then find the
// values in the cache and add them in their designed order, so the results
// are the same bits as without the prefetch. The powers of an untrimmed pair
// are integrated together, on shared abscissas. Does nothing when the cache
// is off, nor with only one thread unless there are powers to share.
void prefetch_overlaps(const GLOBAL& s, char F1TYPE, char F2TYPE, std::initializer_list<real> extra_powers);

// The same for several sets of Gaussian exponents at once (say the draws of
// the next trials of a random search): set k stands for the state with BETA
// of Gaussian j replaced by betas[k][j] (1-based, slot 0 unused). Every pair
// of the kinds F1TYPE and F2TYPE of every set is integrated in one batch.
void prefetch_overlaps(const GLOBAL& s, const std::vector<Array1<real>>& betas, char F1TYPE, char F2TYPE,
                       std::initializer_list<real> extra_powers);

// The states such a prefetch integrates from: one copy of s per set,
// differing from it only in the exponents of the Gaussians. The copies share
// the rows of F (and the table) with s: what a copy costs does not grow
// with the rows of a tabulated function.
std::vector<GLOBAL> state_copies_with_betas(const GLOBAL& s, const std::vector<Array1<real>>& betas);

// One kind of overlap for the prefetches below: every pair of the kinds
// F1TYPE and F2TYPE, with each of the extra powers.
struct OverlapKinds {
  char F1TYPE, F2TYPE;
  std::initializer_list<real> extra_powers;
};

// The prefetches of several kinds of overlaps in one batch.
void prefetch_overlaps(const GLOBAL& s, std::initializer_list<OverlapKinds> kinds);
void prefetch_overlaps(const GLOBAL& s, const std::vector<Array1<real>>& betas,
                       std::initializer_list<OverlapKinds> kinds);

}  // namespace krt
