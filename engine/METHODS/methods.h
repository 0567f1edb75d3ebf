// The exponent-optimisation methods of the fit (module METHODS): the exit
// criteria, the Taylor method (1), the minimiser-driven methods (2 simplex,
// 3 Powell, 4 Polak-Ribiere) and the stepping-back method (5, and 6 with the
// coefficients summing to zero), with its exponent rescaling and its
// fixed-point exponent solve.
//
// Arrays are 1-based with slot 0 unused, as in GLOBAL. A driver that meets a
// numerical malfunction (an exponent that is negative or not finite, a
// coefficient that is not finite, a fixed-point solve that does not settle,
// an exponent beyond the bound on the exponents, exponent_bound) sets
// NUM_ERROR to 1, names it in NUM_ERROR_CAUSE (the first cause found stands)
// and returns at once. Every method's run that ends with merged exponents
// away from a minimum of the fit error is a malfunction as well (see
// MERGED_AT_NO_MINIMUM). A run whose best fit is at the accuracy of its
// integrals ends well there instead of most of these malfunctions (see
// END_AT_THE_INTEGRALS_ACCURACY).
#pragma once

#include <utility>
#include <vector>

#include "GLOBAL/global.h"

namespace krt {

// Makes the run a malfunction (NUM_ERROR = 1) whose report names CAUSE, a
// message number, unless it names an earlier cause already.
void SET_MALFUNCTION(GLOBAL& s, int cause);

// Exit test of an iterative method: true when the method is to stop. ITER is
// the caller's iteration number, S its step measure (the largest EXIT_STEP of
// its free exponents), E_OLD and E_NEW the fit errors before and after the
// iteration. Criterion 1 stops where the largest EXIT_GRADIENT of the free
// exponents is at most EXIT_VALUE, and flags a derivative that is not finite
// as a malfunction (NUM_ERROR = 1) and stops; criterion 3 stops where S is at
// most EXIT_VALUE; criterion 2 may put back the saved state of G (exponents
// with the coefficients they had together).
//
// Both measures are free of the function's size and of the scale of r: C F
// (E, <F|F> and dE/dbeta by C^2) and F(lambda r) (the exponents by lambda^2,
// E and <F|F> by lambda^-3 under the weight r^2) end where F ends, at F's
// exponents times lambda^2, with the same EXIT_VALUE.
bool EXITCAL(GLOBAL& s, int ITER, real S, real E_OLD, real E_NEW);
// The scale of the fit errors: <F|F>, the error of G = 0 (1 where that is not
// a positive finite number).
real FIT_ERROR_SCALE(GLOBAL& s);
// Exit criterion 1's measure of a free exponent: |beta dE/dbeta| / SCALE,
// SCALE being FIT_ERROR_SCALE. The derivative of the relative fit error
// E/<F|F> with respect to ln beta: how much of <F|F> a move of the exponent
// by a given fraction of itself gains.
real EXIT_GRADIENT(real beta, real dE_dbeta, real scale);
// Exit criterion 3's measure of a free exponent: the Taylor step STEP of the
// exponent beta relative to it, |STEP| / beta.
real EXIT_STEP(real beta, real step);

// Method 1: linearised least squares in coefficients and exponents together.
// Where a full step would make a free exponent zero, negative or not finite,
// or take one beyond the bound on the exponents (exponent_bound), the
// method says so on the console and goes on guarded from its starting
// exponents: damped steps within the limits of guarded_step_allowed, each
// taken only when it lowers the least-squares fit error (coefficients and
// error are then those of the least-squares solve). Guarded, it ends at its
// exit criterion or iteration limit, or where no step lowers the error and
// the undamped step has vanished (see GUARD_STATIONARY_STEP); it ends as a
// malfunction naming the cause when the steps stop elsewhere, and when an
// exponent grows beyond that bound. Any
// run that ends with merged exponents away from a minimum of the fit error
// is a malfunction too (see END_AT_MERGED_EXPONENTS), and so is one, guarded
// or not, whose coefficients keep cancelling away from a minimum for more
// than TAYLOR_CANCELLING_STEPS iterations. Where exit criterion 2 puts back
// an earlier iteration, the coefficients become the least-squares ones at
// the exponents put back (those of the linearised solve belong to the steps
// it left untaken), and a run it stops at no minimum is a malfunction too
// (see END_AT_CHANGE_OF_THE_ERROR); so does a run stopped at its iteration
// limit (see TAYLOR_SETTLED_STEP). A fixed Gaussian
// keeps its exponent: the linearised system has no step unknown for it.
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
// A Taylor run, guarded or not, whose coefficients cancel (see
// COEFFICIENT_CANCELLATION) for more than TAYLOR_CANCELLING_STEPS iterations
// in a row ends there as a malfunction that names the cause, unless the fit
// is at a minimum there (see MERGED_AT_NO_MINIMUM).
inline constexpr int TAYLOR_CANCELLING_STEPS = 200;
// A Taylor run that exit criterion 1 or 3 stops where its last steps are at
// most TAYLOR_SETTLED_STEP of their exponents keeps the coefficients of its
// last linearised solve; every other good end has the least-squares
// coefficients of the exponents it ends at.
inline constexpr real TAYLOR_SETTLED_STEP = 1.0E-8Q;

// How a method's ending is judged. Exponents merge where the Gaussians
// stand in for fewer Gaussians: where their coefficients cancel, summing to
// a function many times smaller than their terms, they stand in for fewer
// Gaussians and their derivatives (mostly exponents closing in on each
// other, two, three or more, free or against a fixed one, with huge
// coefficients of opposite signs, the error still falling as they close in);
// and two exponents of one power that come together with coefficients that
// do not cancel may stand in for one Gaussian. Such an ending is a fit only
// at a minimum of the error over the free exponents, or where the error is
// zero to working precision. A close pair that does more than one Gaussian
// in its place, with coefficients that do not cancel, is no merge: the
// reference function may hold close exponents itself.
//
// The cancellation of the fit in G: the sum over the Gaussians of
// |C_j| ||g_j||, divided by ||G||, norms with the weight of the fit error
// (at least 1; infinite where coefficients that are not all zero sum to
// nothing). The coefficients cancel above CANCELLING_RATIO.
inline constexpr real CANCELLING_RATIO = 100;
real COEFFICIENT_CANCELLATION(GLOBAL& s);
// Exponents of one power closer than MERGE_DISTANCE, relative to the larger
// of the two, are a close pair.
inline constexpr real MERGE_DISTANCE = 1.0E-2Q;
// True when the fit in G (its exponents and coefficients) has merged
// exponents at no minimum of the error. Never where the fit error is at most
// ZERO_FIT_ERROR times that of the reference function alone (an exact fit,
// whatever its exponents). Elsewhere:
// - a close pair with a free exponent (equal exponents always) whose fit
//   error is not below, by more than CLOSING_MARGIN of it, the lowest error
//   of the limit it tends to: with coefficients that cancel, or a pair of
//   coefficients of opposite signs, the least-squares error at the pair
//   against g and r^2 g at one exponent b; else the fit error against one
//   Gaussian at one exponent b in the pair's place. Over b within MERGED_LIMIT_RANGE of a free pair
//   (MERGED_LIMIT_STEPS steps of a golden-section search), at the fixed
//   exponent of a pair with a fixed one;
// - with coefficients that cancel, an undamped Taylor step from the
//   exponents (for method 6 with the coefficients summing to zero) that
//   would move a free exponent by more than STATIONARY_STEP of its distance
//   to the nearest other exponent of its power (or of its own value, where
//   that is smaller): at a minimum that step vanishes.
// Least squares means, for method 6, least squares summing to zero.
inline constexpr real ZERO_FIT_ERROR = 1.0E-24Q;
inline constexpr real CLOSING_MARGIN = 1.0E-6Q;
inline constexpr real MERGED_LIMIT_RANGE = 1.05Q;
inline constexpr int MERGED_LIMIT_STEPS = 25;
inline constexpr real STATIONARY_STEP = 0.1Q;
bool MERGED_AT_NO_MINIMUM(GLOBAL& s);
// Ends a method whose fit in G has merged exponents at no minimum (see
// MERGED_AT_NO_MINIMUM) as a malfunction (NUM_ERROR = 1) whose report names
// the cause. Nothing when the run is a malfunction already, and nothing when
// the method moved no free exponent from where it started (start, 1-based):
// those exponents are the user's own.
void END_AT_MERGED_EXPONENTS(GLOBAL& s, const Array1<real>& start);

// A free Gaussian j has left the reference function where its part of the
// fit, |C_j| ||g_j|| / ||F|| (norms with the weight of the fit error), is at
// most LEFT_GAUSSIAN_SHARE and no other exponent of its power lies within a
// factor LEFT_GAUSSIAN_ISOLATION of its own: it does nothing for the fit,
// which is one of fewer Gaussians, as where a method drives an exponent far
// narrower than the function with a vanishing coefficient (5e7 with a part of
// 8e-9 beside one at 0.17). The tightest Gaussians of a long expansion, whose
// parts can be as small, stand beside their neighbours and are no such
// Gaussian. GAUSSIAN_THAT_LEFT gives the first such Gaussian of G (0 for
// none) and its part into PART.
inline constexpr real LEFT_GAUSSIAN_SHARE = 1.0E-6Q;
inline constexpr real LEFT_GAUSSIAN_ISOLATION = 1.0E+3Q;
int GAUSSIAN_THAT_LEFT(GLOBAL& s, real& part);
// A table says nothing below its first radius (RMIN), where the integrals
// of the fit start: a free Gaussian j lies below the data where at most
// BELOW_THE_DATA_SHARE of its norm, sqrt of its overlap over the range of
// the fit against its whole norm from r = 0, lies above that radius. No
// data measure it, whatever its coefficient, as where a stray value drives
// an exponent far narrower than the spacing of the rows.
// GAUSSIAN_BELOW_THE_DATA gives such a Gaussian of G (0 for none, and always
// 0 for an analytic function) and that share into MEASURED: the first whose
// exponent did not fall from BEFORE (1-based, the exponents before the
// method's last step), which goes on away from the rows; where every one
// below the data widens toward them, the first, with ON_ITS_WAY_BACK set.
// (Exponents 14.7 and 108.5 after 100 Taylor iterations on a table with a
// stray first value: the first falls back to the rows, the second grows by
// one an iteration, to 1009 after 1000; the second is given.)
inline constexpr real BELOW_THE_DATA_SHARE = 1.0E-6Q;
int GAUSSIAN_BELOW_THE_DATA(GLOBAL& s, real& measured, const Array1<real>& before, bool& on_its_way_back);
// Ends a method whose fit in G holds a free Gaussian that left the
// reference function, or one below the data of a table, as a malfunction
// (NUM_ERROR = 1) whose report names the cause and the Gaussian
// (LEFT_GAUSSIAN, and LEFT_GAUSSIAN_PART its part or its share above the
// first radius), and whether more iterations may bring it back
// (LEFT_GAUSSIAN_MAY_RETURN): always for one that left the function, which
// does nothing for the fit and may drift back as the others move; for
// Gaussians below the data, where every one of them widens toward the rows,
// its exponent fallen on the method's last step, from LAST, the exponents
// before that step (START where the method gives none); the one named is one
// that goes on away from them where there is such (see
// GAUSSIAN_BELOW_THE_DATA: one that the fit drives narrower, as where it
// follows a stray value at the first radius, goes on away whatever the
// iterations). Nothing when the run is a malfunction already,
// when the method moved no free exponent from where it started (start,
// 1-based), and when the Gaussians missed the function altogether
// (FIT_MISSED_THE_FUNCTION), a cause of its own.
void END_AT_A_GAUSSIAN_THAT_LEFT(GLOBAL& s, const Array1<real>& start, const Array1<real>& last = {});
// Ends a method whose fit in G is one of fewer Gaussians, by merged
// exponents (END_AT_MERGED_EXPONENTS) or a Gaussian that left the function
// (END_AT_A_GAUSSIAN_THAT_LEFT), as a malfunction that names the first cause
// found in that order.
void END_AT_FEWER_GAUSSIANS(GLOBAL& s, const Array1<real>& start, const Array1<real>& last = {});

// The fit error a method's run starts from, at the exponents in G after the
// Monte Carlo search: that of the least-squares coefficients (ERROR_MC), and
// for method 6, whose coefficients sum to zero from its first step on, that
// of the least-squares coefficients summing to zero. Infinite where the
// latter cannot be solved.
real START_ERROR(GLOBAL& s);

// Exit criterion 2 stops where the change of the error has stopped
// shrinking, which happens at a minimum (the changes reach rounding) but
// also where steps far from one jump about. True when the fit in G, its
// coefficients those of the method at its exponents, is at no minimum of
// the fit error over the free exponents (never where the fit error is at
// most ZERO_FIT_ERROR times that of the reference function alone): where
// the error falls, by more than ERROR_ROUNDING_MARGIN, as the free exponents
// move a little, the coefficients following them as the method takes them
// (least squares, summing to zero for method 6). The moves tried are those
// the derivatives over ln beta point to: each free exponent alone against
// its gradient, and, either way, each direction of a curvature below
// -NEGATIVE_CURVATURE times the largest in size (a saddle, or a maximum),
// each by the step where the second-order model of the error is lowest (at
// most MINIMUM_PROBE_STEP in ln beta), a quarter and a sixteenth of it;
// moves the model gives less than twice the margin are not tried. So the
// judgement is free of the function's size and of the scale of r, and the
// rounding of the derivatives, which can mimic a slope or a curvature at a
// minimum, throws no minimum away. Integrals that fail on the way leave the
// fit unjudged (false).
inline constexpr real NEGATIVE_CURVATURE = 1.0E-8Q;
inline constexpr real MINIMUM_PROBE_STEP = 0.1Q;
bool AWAY_FROM_A_MINIMUM(GLOBAL& s);
// A fit whose free exponents lie far from the function's scale, as typed
// Gaussians a million times wider than the function, sees a fit error that
// falls toward that scale by far less than its rounding over any move that
// AWAY_FROM_A_MINIMUM tries: true when the fit in G is at no minimum for
// that reason, the least-squares fit error falling, by more than its
// rounding (ERROR_ROUNDING_MARGIN), as every free exponent moves by one
// factor until their geometric mean is EXPONENT_AS_WIDE_AS_THE_FUNCTION,
// and rising nowhere on that way by more than its rounding (checked in steps
// of about a factor 2, at most SCALE_PATH_STEPS of them). False where a
// fit on the way fails, where there is no free exponent, and where the
// function has no such exponent.
inline constexpr int SCALE_PATH_STEPS = 40;
bool SHORT_OF_THE_FUNCTION_SCALE(GLOBAL& s);
// Ends a method that exit criterion 2 stopped as a malfunction
// (NUM_ERROR = 1) whose report names the cause when the fit in G is at no
// minimum (see AWAY_FROM_A_MINIMUM). Nothing when the run is a malfunction
// already.
void END_AT_CHANGE_OF_THE_ERROR(GLOBAL& s);
// How far apart two fit errors near E must be to differ by more than
// rounding: RISE_MARGIN of E, and ERROR_ROUNDING of the size of the terms
// the error is summed from (<F|F>, and the square of GAUSSIAN_TERMS, large
// where coefficients cancel): ten times the tolerance of the integrals (see
// FIT_ERROR_ACCURACY), a margin for judging moves of the exponents.
inline constexpr real ERROR_ROUNDING = 1.0E-13Q;
real ERROR_ROUNDING_MARGIN(GLOBAL& s, real E);
// The sum over the Gaussians of G of |C_j| ||g_j|| (norms with the weight
// of the fit error): the size of G's terms, ||G|| where no coefficients
// cancel.
real GAUSSIAN_TERMS(GLOBAL& s);
// The accuracy of the fit error of G, the one definition of it: every
// overlap integral is taken to a relative tolerance of kQrombTolerance
// (1.0E-14), and the error is the difference <F|F> + <G|G> - 2 <F|G> of
// terms that are together at most (||F|| + GAUSSIAN_TERMS)^2, so it is off
// by at most that tolerance times (||F|| + GAUSSIAN_TERMS)^2: about 4.0E-14
// of <F|F> for a close fit whose coefficients do not cancel (1.0E-14 for
// e^(-r), whose <F|F> is 1/4). Fits whose errors differ by less are not told
// apart by their errors.
real FIT_ERROR_ACCURACY(GLOBAL& s);
// True when the fit error E of the fit in G is at the accuracy of its
// integrals (at most FIT_ERROR_ACCURACY): no iteration and no further
// Gaussian can lower it by an amount the integrals tell.
bool AT_THE_INTEGRALS_ACCURACY(GLOBAL& s, real E);
// The lowest fit error a method's run has seen, from its start on, and the
// exponents it saw it at (an error below 0 or not finite is never kept);
// and the same among the exponents it saw with no two free ones of a power
// closer than twice MERGE_DISTANCE (APART). START holds the exponents the
// run started from.
class BestSeen {
 public:
  // The exponents in G, where the run starts, at the fit error E.
  BestSeen(const GLOBAL& s, real E);
  // Keeps the exponents in G when their fit error E is the lowest yet.
  void see(const GLOBAL& s, real E);
  const Array1<real>& start() const { return start_; }
  const Array1<real>& beta() const { return beta_; }
  real error() const { return error_; }
  const Array1<real>& apart_beta() const { return apart_beta_; }
  real apart_error() const { return apart_error_; }

 private:
  Array1<real> start_, beta_, apart_beta_;
  real error_, apart_error_;
};
// A method's run whose best fit is at the accuracy of its integrals ends
// well there (or at the best fit seen with no close pair, where the best
// is a merge), since nothing it could still do would be told from it: where
// the run ends as a malfunction of a cause that the method met on its way
// (steps that stopped short of a minimum, a stop away from one, merged or
// left Gaussians, a runaway or negative exponent, a coefficient that is not
// a number, a fixed-point solve that did not settle), or ends with a fit
// error above its start (see ERROR_ROSE_ABOVE_START) or below 0, it ends at
// the best exponents seen (BEST), with the least-squares coefficients there
// (summing to zero for method 6), when that fit's error is at the accuracy
// of the integrals (AT_THE_INTEGRALS_ACCURACY) and it holds no merged
// exponents or Gaussian that left (see END_AT_FEWER_GAUSSIANS); the console
// says so. Elsewhere, and where integrals failed, derivatives were not
// numbers or a Gaussian lies below the data of a table, the run is left as
// it was.
void END_AT_THE_INTEGRALS_ACCURACY(GLOBAL& s, const BestSeen& best);
// True when the run's final fit error (ERROR_FINAL) is above the error it
// started from, START, by more than rounding (RISE_MARGIN of it, or
// ZERO_FIT_ERROR of the reference function's own): the method made the fit
// worse, and the run is a malfunction. Every run is judged: one without
// iterations, and a Taylor run that stopped after its first iteration, end
// with the least-squares coefficients at the exponents they started from.
inline constexpr real RISE_MARGIN = 1.0E-10Q;
bool ERROR_ROSE_ABOVE_START(GLOBAL& s, real start);
// The same judgement for the fit error E in place of ERROR_FINAL.
bool ERROR_ABOVE_START(GLOBAL& s, real E, real start);
// Methods 2 to 4 search the free exponents between 0 and the bound on the
// exponents (exponent_bound); points outside, and points whose integrals
// fail, and points whose overlap system is singular, are not taken. A search
// that ends near that bound (it ran away), at failed integrals or with
// merged exponents away from a minimum is a malfunction, with
// NUM_ERROR_CAUSE naming it. A fixed exponent is no variable of the search.
// The variables are the free exponents themselves and the objective is
// SCALED_FUNK, so that the search takes the same course for C F as for F.
// Wherever the search stops, at its tolerance or its iteration limit, the
// fit ends with the least-squares coefficients of the exponents it reports.
// Method 2: downhill simplex over the free exponents.
void SIMPLEX_METHOD(GLOBAL& s);
// Method 3: Powell's direction set over the free exponents.
void POWELL_METHOD(GLOBAL& s);
// Method 4: Polak-Ribiere conjugate gradients over the free exponents.
void POLAKRIBIERE_METHOD(GLOBAL& s);
// Methods 5 (SETPBACK_MODE 1) and 6 (SETPBACK_MODE 2, coefficients summing
// to zero); an end with merged exponents away from a minimum is a
// malfunction, and so is a stop of exit criterion 2 at no minimum (see
// END_AT_CHANGE_OF_THE_ERROR), and so is a rescaled free exponent beyond the
// bound on the exponents, exponent_bound (it ran away).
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
// (SETPBACK_MODE 2, ZERO_SUM_COEFFICIENTS).
void STEPPING_BACK_COEFFICIENTS(GLOBAL& s);
// Least-squares coefficients of the Gaussians in G whose sum is zero, into
// G(j).COEF: the least-squares system bordered by BORDER_ZERO_SUM.
void ZERO_SUM_COEFFICIENTS(GLOBAL& s, const std::vector<bool>& in_sum = {});
// Borders the system A x = B of ORDER unknowns, the first NG of them the
// coefficients C_j, by the condition that the coefficients sum to zero:
// row i gains - u_i lambda, and row ORDER + 1 is sum_j u_j C_j = 0, lambda
// being unknown ORDER + 1; u_j = 1 for the Gaussians of the sum (in_sum[j],
// 1-based; every Gaussian when it is empty) and 0 for the others. A and B
// become of order ORDER + 1.
void BORDER_ZERO_SUM(Matrix1& A, Matrix1& B, int order, int NG, const std::vector<bool>& in_sum = {});

// Secant solve for the exponent x at which the overlap of the functions of
// kind F1TYPE with the trial function of Gaussian J (exponent x), weight
// r^(WEIGHT_POWER + 2), equals the target y. The solve runs over ln x, the
// same for every scale of the function: within a factor
// FIXED_POINT_MAX_FACTOR of the start either way, and within the bracket
// once two values bracket the target. x holds the start on entry and the
// answer on return, once a secant step is at most 1.0E-4 of the exponent;
// where no value in that range reaches the target, the end of the range
// nearest it. A value that is not finite, a secant step of no change of the
// value, or more than FIXED_POINT_MAX_STEPS secant steps (the solve did not
// settle), or a negative start, is a malfunction (NUM_ERROR = 1) naming that
// cause; a start of 0 stays 0.
void FIXED_POINT(GLOBAL& s, real& x, real y, char F1TYPE, char F2TYPE, int J, int X);
inline constexpr int FIXED_POINT_MAX_FACTOR = 100;
inline constexpr int FIXED_POINT_MAX_STEPS = 100;

}  // namespace krt
