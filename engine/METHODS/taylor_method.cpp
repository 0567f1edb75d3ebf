// Method 1: the Taylor method, with the guard that takes over where a full
// step would leave a free exponent that cannot be one (see methods.h).
#include "METHODS/methods.h"

#include <cstdint>
#include <iostream>
#include <vector>

#include "LIBRARY/fit.h"
#include "failure.h"
#include "FILES/keyfile.h"
#include "LIBRARY/format.h"
#include "LIBRARY/linear.h"
#include "LIBRARY/text.h"
#include "NUMERICALDER/numericalder.h"
#include "NUMERICALINT/numericalint.h"
#include "METHODS/method_support.h"
#include "METHODS/side_by_side.h"

namespace krt {

using namespace method_support;

namespace {

// The guarded Taylor iteration.
//
// The full Taylor step is a Gauss-Newton step: it holds only while
// exp(-delta r^2) stays close to 1 - delta r^2, that is while |delta| is well
// below beta, and a Gaussian with a small coefficient can get a step -y/x far
// beyond that (the automatic exponents of p-, d- and f-type Gaussians, where
// the peeling places the inner Gaussians where r^(2Z) leaves almost no
// weight, are such a start). Where the full step would make a free exponent
// zero, negative or not finite, or take it beyond the runaway bound, the
// method goes on guarded from there on, and only there, so that every fit
// that ends well unguarded is untouched. Guarded:
// - it starts again from the exponents the method started from, since the
//   full steps before the failing one may already have driven two exponents
//   together, or one far out;
// - each step solves the linearised system with the diagonal of its exponent
//   block raised by the factor 1 + lambda (Levenberg-Marquardt damping: small
//   lambda gives the Taylor step, large lambda a short step along the error's
//   descent), and is taken only when the least-squares fit error at the new
//   exponents is lower than at the old ones; a rejected step is retried with
//   ten times the damping, a taken one lowers it tenfold for the next step;
// - a step keeps every exponent between half and twice its old value (where
//   the linearisation holds), keeps the exponents in their order, and leaves
//   any two of them at least a quarter of their distance in log beta, so that
//   no single step pulls two Gaussians into a near-singular pair with huge
//   opposite coefficients;
// - the coefficients are those of the least-squares solve at the exponents
//   taken, so the error reported is the error at those exponents.
// The error can still fall as an exponent grows without bound, or as a pair
// closes in, step by ever smaller step, on a Gaussian and its derivative. So
// a guarded run ends as a malfunction that names its cause when it takes an
// exponent above exponent_bound, when its
// coefficients keep cancelling at no minimum for TAYLOR_CANCELLING_STEPS
// steps in a row (a pair that merges on the way to the optimum and parts
// again goes on), and when no damping lowers the error while the undamped
// step has not vanished (GUARD_STATIONARY_STEP): it ends well there only at
// a minimum. The exit criteria and the iteration limit end a guarded run as
// they end an unguarded one.
struct TaylorGuard {
  GLOBAL& s;
  bool active = false;
  Array1<real> start;  // the exponents the method started from
  Array1<real> coef;   // least-squares coefficients at the current exponents
  real error = 0;      // the fit error with them
  real upper = 0;      // the largest exponent a step may take
  real damping = INITIAL_DAMPING;
  Matrix1 AA, MATFG;   // the undamped system at the current exponents

  static constexpr real INITIAL_DAMPING = 1.0E-3Q;
  static constexpr real MIN_DAMPING = 1.0E-12Q;
  static constexpr real MAX_DAMPING = 1.0E+20Q;
  static constexpr int NOTICE = 1034;
  static constexpr int NOTICE_RUNAWAY = 1412;

  explicit TaylorGuard(GLOBAL& state) : s(state) {
    alloc1(start, s.NUM_GAUSSIANS);
    alloc1(coef, s.NUM_GAUSSIANS);
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) start[j] = s.G[j].BETA;
    upper = exponent_bound(s);
  }

  // The console notice of a failing step: the steps DT would leave a free
  // exponent zero, negative or not finite (NOTICE), or would take one beyond
  // the bound of the guarded steps (NOTICE_RUNAWAY: full steps can drive an
  // exponent up without bound, each nearly doubling it, at ever higher cost
  // of the integrals of an ever narrower Gaussian); 0 when none fails.
  int step_fails(const Array1<real>& DT) const {
    int notice = 0;
    for (int i = 1; i <= s.NUM_GAUSSIANS; ++i) {
      if (s.G[i].is_fixed()) continue;
      const real b = s.G[i].BETA + DT[i];
      if (!(isfinite(b) && b > 0)) return NOTICE;
      if (upper > 0 && b > upper) notice = NOTICE_RUNAWAY;
    }
    return notice;
  }

  // Least-squares coefficients (into G) and the fit error (into E) at the
  // exponents in G; false when integrals failed on the way.
  bool evaluate(real& E) {
    const std::int64_t failed = s.FAILED_INTEGRALS;
    // A step taken is followed by the linearised system at its exponents:
    // its higher powers come with the fit's own, from the same samples.
    prefetch_overlaps(s, {{'G', 'G', {0, 2, 4}}, {'F', 'G', {0, 2}}});
    INITIAL_COEF(s);
    E = CALCULATE_ERR(s);
    return s.FAILED_INTEGRALS == failed && s.NUM_ERROR == 0 && isfinite(E);
  }

  // Goes guarded: back to the starting exponents, with their least-squares
  // coefficients and error; the console says so.
  void activate(int notice) {
    active = true;
    write_list_line(console(), rtrim(MESSAGE(s, notice)));
    console().flush();
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) s.G[j].BETA = start[j];
    evaluate(error);
    keep_coefficients();
  }

  void keep_system(const Matrix1& A, const Matrix1& B) {
    AA = A;
    MATFG = B;
  }
  void keep_coefficients() {
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) coef[j] = s.G[j].COEF;
  }
  void restore_coefficients() {
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) s.G[j].COEF = coef[j];
  }

  // True when the undamped steps DT, solved at the exponents in G, move no
  // free exponent by more than GUARD_STATIONARY_STEP of its value: the
  // exponents are at a stationary point of the fit error.
  bool stationary(const Array1<real>& DT) const {
    for (int i = 1; i <= s.NUM_GAUSSIANS; ++i) {
      if (s.G[i].is_fixed()) continue;
      if (!(abs(DT[i]) <= GUARD_STATIONARY_STEP * s.G[i].BETA)) return false;
    }
    return true;
  }

  // Ends a guarded run that stopped away from a minimum as a malfunction:
  // two exponents closing in on each other, or a step that no damping makes
  // lower the error.
  void end_short_of_minimum() {
    s.NUM_ERROR = 1;
    if (s.NUM_ERROR_CAUSE != 0) return;
    const bool closing = closest_pair(s, exponents_of(s)) < 2 * MERGE_DISTANCE;
    s.NUM_ERROR_CAUSE = closing ? CAUSE_MERGED : CAUSE_SHORT_OF_MINIMUM;
  }

  enum class Step { Taken, AtMinimum, Malfunction };

  // One guarded step from the exponents in G, with the system kept at them.
  Step step() {
    const int NG = s.NUM_GAUSSIANS;
    Array1<real> old(NG + 1), trial(NG + 1);
    std::vector<bool> fixed(static_cast<std::size_t>(NG) + 1, false);
    for (int j = 1; j <= NG; ++j) {
      old[j] = s.G[j].BETA;
      fixed[static_cast<std::size_t>(j)] = s.G[j].is_fixed();
    }
    const int order = TAYLOR_ORDER(s);
    const std::vector<int> rows = TAYLOR_STEP_ROWS(s);
    for (; damping <= MAX_DAMPING; damping *= 10) {
      Matrix1 A = AA, B = MATFG;
      for (int k = NG + 1; k <= order; ++k) A(k, k) = A(k, k) * (1 + damping);
      GAUSSJ(A, order, B, 1);
      for (int i = 1; i <= NG; ++i) {
        const int row = rows[static_cast<std::size_t>(i)];
        trial[i] = row > 0 ? old[i] - B(row, 1) / B(i, 1) : old[i];
      }
      if (!guarded_step_allowed(old, trial, fixed)) continue;
      for (int i = 1; i <= NG; ++i) s.G[i].BETA = trial[i];
      real E = 0;
      const bool ok = evaluate(E);
      if (s.NUM_ERROR > 0) {
        // A non-finite integrand: the run is a malfunction already.
        if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = CAUSE_FAILED_INTEGRALS;
        return Step::Malfunction;
      }
      if (ok && E < error) {
        error = E;
        keep_coefficients();
        damping = max(damping / 10, MIN_DAMPING);
        for (int i = 1; i <= NG; ++i) {
          if (!fixed[static_cast<std::size_t>(i)] && upper > 0 && trial[i] > upper) {
            s.NUM_ERROR = 1;
            if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = CAUSE_RUNAWAY;
            return Step::Malfunction;
          }
        }
        return Step::Taken;
      }
      for (int i = 1; i <= NG; ++i) s.G[i].BETA = old[i];
    }
    for (int i = 1; i <= NG; ++i) s.G[i].BETA = old[i];
    restore_coefficients();
    return Step::AtMinimum;
  }
};

}  // namespace

bool guarded_step_allowed(const Array1<real>& old, const Array1<real>& trial, const std::vector<bool>& fixed) {
  const int n = static_cast<int>(old.size()) - 1;
  for (int i = 1; i <= n; ++i) {
    if (fixed[static_cast<std::size_t>(i)]) continue;
    const real b = trial[i];
    if (!(isfinite(b) && b >= old[i] / GUARD_MAX_FACTOR && b <= old[i] * GUARD_MAX_FACTOR)) return false;
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (fixed[static_cast<std::size_t>(i)] && fixed[static_cast<std::size_t>(j)]) continue;
      if (!(old[i] != old[j])) continue;
      const real before = log(old[i] / old[j]);
      const real after = log(trial[i] / trial[j]);
      if (!(before * after > 0 && abs(after) >= GUARD_MIN_GAP * abs(before))) return false;
    }
  }
  return true;
}

void TAYLOR_METHOD(GLOBAL& s) {
  announce(s);
  const int NG = s.NUM_GAUSSIANS;
  Matrix1 AA;
  Matrix1 MATFG;
  Array1<real> DT;
  alloc1(DT, NG);
  TaylorGuard guard(s);

  real S = 0;
  int ITER = 1;
  real E_cur = CALCULATE_ERR(s);
  bool stalled = false;  // guarded, and no damped step lowers the error
  int cancelling_steps = 0;  // iterations in a row with coefficients that cancel
  bool stopped_on_error_change = false;  // exit criterion 2 put back an earlier iteration
  bool stopped_on_exit = false;          // exit criterion 1 or 3 stopped the run
  Array1<real> last = exponents_of(s);  // before the last step taken
  BestSeen best(s, s.ERROR_START);
  for (;;) {
    if (ITER > s.NUM_ITERATIONS) break;
    ITER = ITER + 1;
    const real E_old = E_cur;
    last = exponents_of(s);

    if (guard.active) {
      // A damped step that lowers the error, from the system kept below.
      const TaylorGuard::Step step = guard.step();
      stalled = step == TaylorGuard::Step::AtMinimum;
      if (step != TaylorGuard::Step::Taken) break;
    } else if (const int notice = guard.step_fails(DT)) {
      // The full step would end the run, or run away: go on guarded, from
      // the start.
      guard.activate(notice);
    } else {
      // Apply the steps of the previous solve to the free exponents.
      for (int i = 1; i <= NG; ++i) {
        if (!s.G[i].is_fixed()) s.G[i].BETA = s.G[i].BETA + DT[i];
        if (!finite_nonnegative(s.G[i].BETA)) {
          SET_MALFUNCTION(s, CAUSE_NEGATIVE_EXPONENT);
          break;
        }
      }
      if (s.NUM_ERROR > 0) break;
    }
    const int order = FILL_TAYLOR_SYSTEM(s, AA, MATFG);
    if (guard.active) guard.keep_system(AA, MATFG);
    GAUSSJ(AA, order, MATFG, 1);

    // New coefficients and the steps of the free exponents (a fixed one has
    // none); the step measure, each step relative to its exponent, counts
    // free Gaussians only.
    S = 0;
    const std::vector<int> rows = TAYLOR_STEP_ROWS(s);
    for (int i = 1; i <= NG; ++i) {
      s.G[i].COEF = MATFG(i, 1);
      const int row = rows[static_cast<std::size_t>(i)];
      DT[i] = row > 0 ? -(MATFG(row, 1) / MATFG(i, 1)) : real(0);
      if (row > 0 && EXIT_STEP(s.G[i].BETA, DT[i]) > S) S = EXIT_STEP(s.G[i].BETA, DT[i]);
      if (!isfinite(s.G[i].COEF)) SET_MALFUNCTION(s, CAUSE_COEFFICIENT);
    }
    if (s.NUM_ERROR > 0) break;

    if (guard.active) {
      // Guarded, the coefficients are the least-squares ones at the exponents.
      guard.restore_coefficients();
      E_cur = guard.error;
    } else {
      E_cur = CALCULATE_ERR(s);
    }
    best.see(s, E_cur);
    // Exponents may pass through a merge, their coefficients cancelling,
    // and part again on the way to a minimum; where the coefficients keep
    // cancelling the exponents mostly close in further, step by ever smaller
    // step, for as many iterations as the limit allows. (A fit may also
    // cancel at or near a minimum.)
    const bool cancelling = COEFFICIENT_CANCELLATION(s) > CANCELLING_RATIO;
    cancelling_steps = cancelling ? cancelling_steps + 1 : 0;
    if (cancelling_steps > TAYLOR_CANCELLING_STEPS) {
      if (MERGED_AT_NO_MINIMUM(s)) {
        SET_MALFUNCTION(s, CAUSE_MERGED);
        break;
      }
      cancelling_steps = 0;
    }
    s.ERROR_FALLING = E_cur < E_old;
    if (LEAVE_THIS_START(s, ITER - 1, E_cur, cancelling, guard.active)) {
      // The other start met this one on the way to the same minimum and goes
      // on there: this run ends here, and its end counts for nothing.
      s.ITER_DONE = ITER;
      return;
    }
    if (EXITCAL(s, ITER, S, E_old, E_cur)) {
      stopped_on_error_change = s.EXIT_CRITERIA == 2 && s.NUM_ERROR == 0;
      stopped_on_exit = s.EXIT_CRITERIA != 2 && s.NUM_ERROR == 0;
      break;
    }
  }
  s.ITER_DONE = ITER;
  // The coefficient half of the last linearised solve belongs to the
  // exponent steps that solve left untaken: it fits the exponents the run
  // ends at only as well as those steps are small. So the run ends with the
  // least-squares coefficients at its exponents, and with their fit error,
  // where it stopped after its first iteration (it moved no exponent), where
  // exit criterion 2 put back the exponents of an earlier iteration, and
  // where it stopped at its iteration limit, or at exit criterion 1 or 3
  // with steps above TAYLOR_SETTLED_STEP of their exponents. Guarded, it has
  // them already. A run that criterion 1 or 3 stopped with smaller steps
  // keeps its coefficients: they differ from the least-squares ones by about
  // those steps, relative, and its fit error from theirs by about their
  // square.
  const bool settled = stopped_on_exit && ITER > 2 && S <= TAYLOR_SETTLED_STEP;
  if (s.NUM_ERROR == 0 && (ITER <= 2 || stopped_on_error_change || (!guard.active && !settled))) INITIAL_COEF(s);
  // Where no damped step lowers the error the guarded run ends well only at
  // a minimum: the undamped step must have vanished there.
  if (stalled && s.NUM_ERROR == 0 && !guard.stationary(DT)) guard.end_short_of_minimum();
  END_AT_FEWER_GAUSSIANS(s, guard.start, last);
  if (stopped_on_error_change) END_AT_CHANGE_OF_THE_ERROR(s);
  END_AT_THE_INTEGRALS_ACCURACY(s, best);
}

}  // namespace krt
