// Fit routines of the engine library: initial exponents (peeling and the
// Monte Carlo search), normalisation of the reference terms, linear
// coefficients, the fit error, the objective and gradient of the minimisers,
// and the closing constants (normalisation constants and the factors of the
// normalised Gaussians).
//
// Every routine works on the shared state; arrays are 1-based with slot 0
// unused, as in GLOBAL. A numerical malfunction sets NUM_ERROR to 1.
#pragma once

#include <cstdint>
#include <vector>

#include "GLOBAL/global.h"
#include "LIBRARY/model.h"

namespace krt {

// ---- linear coefficients and fit error -------------------------------------

// Least-squares coefficients S.C = b for the current exponents, into G(j).COEF.
void INITIAL_COEF(GLOBAL& s);
// The final coefficients of a run without iterations: the least-squares
// coefficients at the current exponents (those after the Monte Carlo
// search), into G(j).COEF, so that the run's final error is the error it
// started from. (The coefficient half of the linearised Taylor system would
// belong to no fit: its exponent half, the steps, is never taken.) The
// exponents are not changed.
void KRT_COEFFICIENTS_CALCULATION(GLOBAL& s);
// The linearised system of the Taylor method for the current exponents:
// one coefficient unknown per Gaussian (rows 1 to NG) and one exponent-step
// unknown per free Gaussian (its row in TAYLOR_STEP_ROWS); a fixed Gaussian
// keeps its exponent and gets no step.
// AA (TAYLOR_ORDER square) holds the Gaussian overlaps at extra powers 0, 2
// and 4, the right-hand side MATFG (TAYLOR_ORDER x 1) the reference overlaps
// at extra powers 0 and 2. Without a fixed Gaussian the system is of order
// 2NG. Returns its order; leaves EXTRA_POWER at 0.
int FILL_TAYLOR_SYSTEM(GLOBAL& s, Matrix1& AA, Matrix1& MATFG);
// NG plus the number of free Gaussians.
int TAYLOR_ORDER(const GLOBAL& s);
// The row of the exponent-step unknown of each Gaussian i (at index i, from
// 1): NG plus the place of i among the free Gaussians; 0 for a fixed one.
std::vector<int> TAYLOR_STEP_ROWS(const GLOBAL& s);
// Fit error <F|F> + <G|G> - 2<F|G> (weight r^2) for the current F and G; a
// value in [-1.0E-8 <F|F>, 0) comes back as its absolute value.
real CALCULATE_ERR(GLOBAL& s);
// Its part <F|F>: the fit error of G = 0, the scale of the fit errors of F.
// Leaves EXTRA_POWER at 0.
real REFERENCE_ERR(GLOBAL& s);
// Whether a fit of error E missed the reference function of <F|F> = REFERENCE:
// G takes up less than one part in a million of <F|F>, as Gaussians far
// narrower or far wider than the function do (they meet it nowhere).
bool FIT_MISSED_THE_FUNCTION(real E, real REFERENCE);
inline constexpr real MISSED_FUNCTION_SHARE = 1.0E-6Q;
// Whether a fit of error E leaves almost the whole reference function of
// <F|F> = REFERENCE: G takes up less than LEFT_MOST_SHARE of <F|F>. Such a
// fit ends well only at a minimum of the fit error (a function that no
// Gaussian of the powers asked for can follow); elsewhere the exponents
// have not reached the function's scale.
bool FIT_LEFT_MOST_OF_THE_FUNCTION(real E, real REFERENCE);
inline constexpr real LEFT_MOST_SHARE = 1.0E-2Q;

// ---- normalisation and closing constants -----------------------------------

// Scales F(k).COEF by the normalisation constant of each term when NORMALIZED
// is "Y" (nothing for tabulated data). The reference-term file "F(r).RES"
// holds these coefficients; it goes into place with the other result files.
void NORMALIZE(GLOBAL& s);
// Fills REVSTWFACTOR: for each Gaussian-type reference term the reciprocal of
// its closed-form normalisation constant, 1.0 where no closed form applies.
void STEWARDESFACTOR(GLOBAL& s);
// 1/sqrt(<G|G>); switches the integrals of the rest of the run to
// non-negative limits (NONNEG_LIMITS = 1).
real GNORMCTE(GLOBAL& s);
// 1/sqrt(<F|F>).
real FNORMCTE(GLOBAL& s);
// Fills STWFACTOR(j), the factor turning C_j into the coefficient of the
// normalised Gaussian j, and sets STW_DONE.
void STEWARDFACTOR(GLOBAL& s);
// Reciprocal normalisation constant of r^Z exp(-beta r^2) with weight r^2:
// (c2 2^(2Z+3) / D)^(-1/2) beta^(-(2Z+3)/4), D = (2Z+1)!! for whole Z and
// 2^(Z+1) Gamma(Z+3/2)/sqrt(pi) otherwise.
real gaussian_norm_factor(real Z, real beta);

// The stored constant that stands for sqrt(2/pi) in the factor routines.
inline constexpr real NORM_C2 = 0.7978845608028653714310891089142294Q;

// ---- objective and gradient of the minimisers ------------------------------

// Residual of the stacked overlap equations (weights r^2 and r^4) for the
// exponents BETA_VAL(1..NG); fixed Gaussians keep BETAI. Stores the exponents
// and the least-squares coefficients in G.
real FUNK(GLOBAL& s, const Array1<real>& BETA_VAL);
// The objective of methods 2 to 4: FUNK's residual over FF, <F|F> (FUNK's
// own where FF is not a positive finite number). The residual grows with
// the square of the function's size as <F|F> does, so C F has the residual
// of F, and the coefficients stored in G are FUNK's.
real SCALED_FUNK(GLOBAL& s, const Array1<real>& BETA_VAL, real FF);
// Central-difference gradient of FUNK, h = 1.0E-8; X is changed and brought
// back by adding h.
void DFUNK(GLOBAL& s, Array1<real>& X, Array1<real>& GRAD);
inline constexpr real DFUNK_STEP = 1.0E-8Q;

// ---- initial exponents ------------------------------------------------------

// The least factor by which the exponent peeled for an interval must exceed
// that of the interval outside it (twice as wide): a smaller one is taken as
// PEEL_SLOW_GROWTH times the outer exponent.
inline constexpr real PEEL_MIN_GROWTH = 1.5Q;
// The exponent of an interval over which the remaining function falls too
// slowly, in units of the outer one's: apart from it, short of the fourfold
// step of a function that falls as the intervals halve. Of the fits of
// Hartree-Fock-like orbitals whose peeling takes it, more end well from 3
// than from 2, 2.5 or 4.
inline constexpr real PEEL_SLOW_GROWTH = 3;

// The share of the weight of F, r^2 F(r)^2, left outside the radius from
// which the automatic initial exponents are peeled.
inline constexpr real PEEL_WEIGHT_TAIL = 1.0E-6Q;

// The two automatic starts (GLOBAL::AUTOMATIC_START). Neither suits every
// function: an orbital with a node may end at its best from one and at a
// local minimum from the other, either way round, so a fit from automatic
// exponents runs from both and keeps the lower good end.
inline constexpr int PEEL_FROM_DECAY = 1;
inline constexpr int PEEL_FROM_WEIGHT = 2;

// The radius the automatic initial exponents are peeled from. From decay:
// TRIM_RMAX, or FINE_DECAY_RMAX when that is set and smaller (tabulated
// data, up to their own decay radius; a function followed in steps of its
// decay length, on that grid). From weight: within that, the radius within which all but
// PEEL_WEIGHT_TAIL of the weight r^2 F(r)^2 lies, so that F(lambda r) gives
// the radius of F(r) over lambda and C F that of F.
real PEEL_START_RADIUS(const GLOBAL& s);
// Automatic initial exponents (only when AUTO_INITIAL_EXP is "Y"): peeled
// from PEEL_START_RADIUS by PEEL_EXPONENTS.
void INITIAL_EXP(GLOBAL& s);
// Peels F(r) inwards from R into G(j).BETA and BETAI(j), over intervals that
// shrink by PEEL_RATIO, the last down to the origin. Gaussian i,
// r^Z exp(-beta r^2), is peeled from F(r)/r^Z with its own power Z. Where the
// remaining function does not fall over an interval (an exponent that is not
// positive or not finite), or falls so slowly that the exponent is at most
// PEEL_MIN_GROWTH times that of the interval before (a start of two
// Gaussians that are nearly one), the exponent is four times (where it does
// not fall) or PEEL_SLOW_GROWTH times (where it falls too slowly) that of the
// interval before, or 1/R^2 for the first, and the console says so, the
// exponent in the form of format_list_real. A coefficient that is not finite
// sets NUM_ERROR and returns at once, leaving G and BETAI unchanged.
void PEEL_EXPONENTS(GLOBAL& s, real R);

// Minimal-standard generator of Park and Miller (48271, 2^31 - 1). next(1)
// restarts from the seed 1 before drawing; next(0) continues.
class MinStdRandom {
 public:
  static constexpr std::int64_t MULTIPLIER = 48271;
  static constexpr std::int64_t MODULUS = 2147483647;
  // The next state of the sequence.
  std::int64_t next_state(int flag) {
    if (flag == 1) state_ = 1;
    state_ = (MULTIPLIER * state_) % MODULUS;
    return state_;
  }
  // The next number in (0, 1), as double precision.
  double next(int flag) { return static_cast<double>(next_state(flag)) / 2147483647.0; }

 private:
  std::int64_t state_ = 1;
};

// Triangular deviate on [a, b] with its peak at the middle.
real DRAND_TRIANG(MinStdRandom& gen, real a, real b, int flag);

// Random search of the initial exponents (only when INITIAL_MC is "Y"),
// of the Gaussians it replaces (SEARCH_REPLACES). It keeps a trial only
// where MC_TRIAL_KEPT holds for its fit error, over the start's (a start
// whose system is singular has none: the first trial that is a fit is
// kept); a trial whose system is singular is not kept. Where it keeps none,
// the start's exponents stand.
void MC_INITIAL_EXP(GLOBAL& s);
// Whether the search replaces the exponent of Gaussian j: a free Gaussian
// marked for it, with a search asked for.
bool SEARCH_REPLACES(const GLOBAL& s, int j);
// REPEATED_GAUSSIAN (LIBRARY/model.h): the Gaussian that Gaussian j repeats.
// The coefficients of the start, before the search: INITIAL_COEF. Where its
// system is singular because Gaussians repeat one another
// (REPEATED_GAUSSIAN), and the search replaces one of each such pair, the
// start is the fit of its distinct Gaussians, the repeats at coefficient 0:
// the search replaces what made it singular. Elsewhere a singular system
// throws SingularStop, as INITIAL_COEF does (the state as it was).
void START_COEF(GLOBAL& s);
// Whether the search keeps a trial of fit error E over the best so far: E
// is a finite number, not below 0 (no fit error is: a trial below 0 shows
// integrals that do not belong together, not a better fit) and below E_best.
bool MC_TRIAL_KEPT(real E, real E_best);

}  // namespace krt
