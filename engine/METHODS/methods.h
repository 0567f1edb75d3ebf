// The exponent-optimisation methods of the fit (module METHODS): the exit
// criteria, the Taylor method (1), the minimiser-driven methods (2 simplex,
// 3 Powell, 4 Polak-Ribiere) and the stepping-back method (5, and 6 with the
// coefficients summing to zero), with its exponent rescaling and its
// fixed-point exponent solve.
//
// Arrays are 1-based with slot 0 unused, as in GLOBAL. A driver that meets a
// numerical malfunction (an exponent that is negative or not finite, a
// coefficient that is not finite, a fixed-point solve that does not settle,
// an exponent beyond a million times the largest starting one) sets
// NUM_ERROR to 1, names it in NUM_ERROR_CAUSE (the first cause found stands)
// and returns at once. Every method's run that ends with two free exponents
// merged away from a minimum of the fit error is a malfunction as well.
#pragma once

#include <utility>
#include <vector>

#include "GLOBAL/global.h"

namespace krt {

// Makes the run a malfunction (NUM_ERROR = 1) whose report names CAUSE, a
// message number, unless it names an earlier cause already.
void SET_MALFUNCTION(GLOBAL& s, int cause);

// Exit test of an iterative method: true when the method is to stop. ITER is
// the caller's iteration number, S its step measure, E_OLD and E_NEW the fit
// errors before and after the iteration. Criterion 2 may put back the saved
// state of G; criterion 1 flags a derivative that is not finite as a
// malfunction (NUM_ERROR = 1) and stops.
bool EXITCAL(GLOBAL& s, int ITER, real S, real E_OLD, real E_NEW);

// Method 1: linearised least squares in coefficients and exponents together.
// Where a full step would make a free exponent zero, negative or not finite,
// or take one beyond a million times the largest starting exponent, the
// method says so on the console and goes on guarded from its starting
// exponents: damped steps within the limits of guarded_step_allowed, each
// taken only when it lowers the least-squares fit error (coefficients and
// error are then those of the least-squares solve). Guarded, it ends at its
// exit criterion or iteration limit, or where no step lowers the error and
// the undamped step has vanished (see GUARD_STATIONARY_STEP); it ends as a
// malfunction naming the cause when the steps stop elsewhere, and when an
// exponent grows beyond a million times the largest starting exponent. Any
// run that ends with merged exponents away from a minimum of the fit error
// is a malfunction too (see END_AT_MERGED_EXPONENTS), and so is one, guarded
// or not, whose exponents stay merged away from a minimum for more than
// TAYLOR_MERGED_STEPS iterations.
void TAYLOR_METHOD(GLOBAL& s);
// The limits of a guarded Taylor step from the exponents old to trial (1-based,
// fixed[j] for a fixed Gaussian): every free exponent stays finite and within
// a factor GUARD_MAX_FACTOR of its old value, and no two exponents swap their
// order or come closer than GUARD_MIN_GAP times their distance in log beta.
bool guarded_step_allowed(const Array1<real>& old, const Array1<real>& trial, const std::vector<bool>& fixed);
inline constexpr real GUARD_MAX_FACTOR = 2;
inline constexpr real GUARD_MIN_GAP = 0.25Q;
// Where no damped step lowers the error, a guarded run ends well only if the
// undamped Taylor step would move no free exponent by more than
// GUARD_STATIONARY_STEP of its value (a minimum); elsewhere it ends as a
// malfunction that names the cause.
inline constexpr real GUARD_STATIONARY_STEP = 1.0E-6Q;
// A Taylor run, guarded or not, whose iterations keep a pair of exponents
// merged (see MERGE_DISTANCE) more than TAYLOR_MERGED_STEPS times in a row
// ends as a malfunction that names the cause, unless the pair is not closing
// in there (see merged_pairs_closing_in).
inline constexpr int TAYLOR_MERGED_STEPS = 200;

// Two free exponents of Gaussians of the same power merge when they come
// closer than MERGE_DISTANCE, relative to the larger of the two. Mostly the
// pair then stands in for one Gaussian and its derivative, with huge
// opposite coefficients, at no minimum of the fit: the error still falls as
// the pair closes in. True when the exponents beta (1-based, of the
// Gaussians of G) hold such a pair.
inline constexpr real MERGE_DISTANCE = 1.0E-2Q;
bool exponents_merged(const GLOBAL& s, const Array1<real>& beta);
// True when the merged pairs given (1-based Gaussian indices) of the fit in
// G (its exponents and coefficients) are a wrong ending: the fit is at no
// minimum of the error. A pair closing in tends to a Gaussian and its
// derivative (g and r^2 g at one exponent b); the ending is wrong where the
// least-squares error at the pair is not below the lowest such limit (over
// b within MERGED_LIMIT_RANGE of the pair, MERGED_LIMIT_STEPS steps of a
// golden-section search) by more than CLOSING_MARGIN of it, and where the
// undamped Taylor step from the pair would still move one of its exponents
// by more than STATIONARY_PAIR_STEP of their distance (at a minimum that
// step vanishes). False where the fit error is zero to working precision
// (at most ZERO_FIT_ERROR times that of the reference function alone: an
// exact fit, at a minimum whatever its exponents). Equal exponents are no
// minimum.
inline constexpr real ZERO_FIT_ERROR = 1.0E-24Q;
inline constexpr real CLOSING_MARGIN = 1.0E-6Q;
inline constexpr real MERGED_LIMIT_RANGE = 1.05Q;
inline constexpr int MERGED_LIMIT_STEPS = 80;
inline constexpr real STATIONARY_PAIR_STEP = 0.1Q;
bool merged_pairs_closing_in(GLOBAL& s, const std::vector<std::pair<int, int>>& pairs);
// Ends a method whose free exponents in G have merged and are closing in
// (see merged_pairs_closing_in) as a malfunction (NUM_ERROR = 1) whose
// report names the cause; nothing when the run is a malfunction already. A pair that still
// holds the exponents the method started from (start, 1-based) is the
// user's own and is not judged.
void END_AT_MERGED_EXPONENTS(GLOBAL& s, const Array1<real>& start);

// The fit error a method's run starts from, at the exponents in G after the
// Monte Carlo search: that of the least-squares coefficients (ERROR_MC), and
// for method 6, whose coefficients sum to zero from its first step on, that
// of the least-squares coefficients summing to zero. Infinite where the
// latter cannot be solved.
real START_ERROR(GLOBAL& s);
// True when the run's final fit error (ERROR_FINAL) is above the error it
// started from, START, by more than rounding (RISE_MARGIN of it, or
// ZERO_FIT_ERROR of the reference function's own): the method made the fit
// worse, and the run is a malfunction. Not judged: a run without iterations
// and a Taylor run that stopped after its first iteration, whose coefficients
// are those of the Taylor system at the starting exponents.
inline constexpr real RISE_MARGIN = 1.0E-10Q;
bool ERROR_ROSE_ABOVE_START(GLOBAL& s, real start);
// Methods 2 to 4 search the free exponents between 0 and a million times the
// largest starting exponent; points outside, and points whose integrals
// fail, are not taken. A search that ends near that bound (it ran away), at
// failed integrals or with merged exponents away from a minimum is a malfunction, with
// NUM_ERROR_CAUSE naming it.
// Method 2: downhill simplex over the free exponents.
void SIMPLEX_METHOD(GLOBAL& s);
// Method 3: Powell's direction set over the free exponents.
void POWELL_METHOD(GLOBAL& s);
// Method 4: Polak-Ribiere conjugate gradients over the free exponents.
void POLAKRIBIERE_METHOD(GLOBAL& s);
// Methods 5 (SETPBACK_MODE 1) and 6 (SETPBACK_MODE 2, coefficients summing
// to zero); an end with merged exponents away from a minimum is a
// malfunction, and so is a rescaled free exponent beyond a million times the
// largest starting one (it ran away).
void SETPBACK_METHOD(GLOBAL& s);

// Step factor n of the rescaling for NG Gaussians.
int rescale_factor(int NG);
// One rescaled exponent: beta moves n times the fixed-point step towards
// BETAUX when the error falls that way (D < 0 and beta < BETAUX, or D >= 0
// and beta > BETAUX), else the same amount away from it; absolute value.
real rescaled_exponent(int NG, real beta, real betaux, real D);
// Rescales the exponent of every free Gaussian from its target T(i) and its
// fixed-point exponent BETAUX(i); fixed Gaussians keep theirs.
void RESCALE_BETA(GLOBAL& s, const Array1<real>& T, const Array1<real>& BETAUX);
// The coefficients of methods 5 and 6 at the exponents in G, into G(j).COEF:
// least squares (SETPBACK_MODE 1), or least squares summing to zero
// (SETPBACK_MODE 2: the bordered system sum_j S_ij C_j - lambda = b_i,
// sum_j C_j = 0).
void STEPPING_BACK_COEFFICIENTS(GLOBAL& s);

// Secant solve for the exponent x at which the overlap of the functions of
// kind F1TYPE with the trial function of Gaussian J (exponent x), weight
// r^(WEIGHT_POWER + 2), equals the target y. x holds the start on entry and
// the answer on return. An iterate that is not finite or more than
// FIXED_POINT_MAX_STEPS secant steps (the solve did not settle), or an answer
// that is negative, is a malfunction (NUM_ERROR = 1) naming that cause.
void FIXED_POINT(GLOBAL& s, real& x, real y, char F1TYPE, char F2TYPE, int J, int X);
inline constexpr int FIXED_POINT_MAX_STEPS = 100;

}  // namespace krt
