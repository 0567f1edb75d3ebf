// Exit criteria and the six method drivers (see methods.h). Arrays are
// 1-based with slot 0 unused; matrices are Matrix1.
#include "METHODS/methods.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <vector>

#include "LIBRARY/fit.h"
#include "failure.h"
#include "FILES/keyfile.h"
#include "LIBRARY/format.h"
#include "LIBRARY/linear.h"
#include "LIBRARY/minimisers.h"
#include "LIBRARY/text.h"
#include "NUMERICALDER/numericalder.h"
#include "NUMERICALINT/integral_cache.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"

namespace krt {

namespace {

bool finite_nonnegative(real x) { return isfinite(x) && x >= 0; }

Matrix1 column(int n) {
  Matrix1 b;
  b.alloc(n, 1);
  return b;
}

// Every driver starts with an empty console line and the notice of message 32.
void announce(GLOBAL& s) {
  write_list_line(std::cout, "");
  write_list_line(std::cout, rtrim(MESSAGE(s, 32)));
  std::cout.flush();
}

// The five fields that exit criterion 2 saves and puts back.
void copy_saved_fields(const Array1<RADIAL_TERM>& from, Array1<RADIAL_TERM>& to, int n) {
  if (static_cast<int>(to.size()) < n + 1) to.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    to[i].FACTOR = from[i].FACTOR;
    to[i].COEF = from[i].COEF;
    to[i].R_POWER = from[i].R_POWER;
    to[i].ALPHA = from[i].ALPHA;
    to[i].BETA = from[i].BETA;
  }
}

// A fixed-point solve that did not settle, an exponent that became negative
// or not a number, a coefficient that is not a finite number, and a gradient
// of the exit test that is not one.
constexpr int CAUSE_FIXED_POINT = 1480;
constexpr int CAUSE_NEGATIVE_EXPONENT = 1481;
constexpr int CAUSE_COEFFICIENT = 1482;
constexpr int CAUSE_GRADIENT = 1483;

// The minimisers of methods 2 to 4 see the free exponents only: a fixed
// exponent is no variable of the search.
//
// Their objective, the residual of the overlap equations, also tends to zero
// as the exponents grow without bound, where every overlap of an ever
// narrower Gaussian costs more refinements until its integrals no longer
// converge. The search is therefore held inside a box: a point with an
// exponent above MAX_GROWTH times the largest starting exponent, or whose
// integrals fail, counts as outside like a negative exponent does.
struct FreeExponents {
  GLOBAL& s;
  std::vector<int> index;  // 1-based: index[k] is the Gaussian of variable k
  real upper = 0;          // the largest exponent the search may reach

  explicit FreeExponents(GLOBAL& state) : s(state), index(1, 0) {
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
      if (!s.G[j].is_fixed()) index.push_back(j);
    upper = bound(s);
  }
  // MAX_GROWTH times the largest free exponent in G; without a positive one,
  // the scale is that of a Gaussian as wide as the range of the integrals
  // (0 without a range).
  static real bound(const GLOBAL& s) {
    real largest = 0;
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
      if (!s.G[j].is_fixed() && isfinite(s.G[j].BETA) && s.G[j].BETA > largest) largest = s.G[j].BETA;
    if (!(largest > 0) && s.RMAX > 0) largest = real(1) / (s.RMAX * s.RMAX);
    return largest > 0 ? MAX_GROWTH * largest : real(0);
  }
  int count() const { return static_cast<int>(index.size()) - 1; }
  static constexpr real MAX_GROWTH = 1.0E+6Q;

  // The full exponent vector for the variables p: fixed Gaussians at BETAI.
  Array1<real> full(const Array1<real>& p) const {
    Array1<real> beta;
    alloc1(beta, s.NUM_GAUSSIANS);
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) beta[j] = s.BETAI[j];
    for (int k = 1; k <= count(); ++k) beta[index[k]] = p[k];
    return beta;
  }
  Array1<real> current() const {
    Array1<real> p;
    alloc1(p, count());
    for (int k = 1; k <= count(); ++k) p[k] = s.G[index[k]].BETA;
    return p;
  }
  // An end near the bound: the minimiser was pressing against it, the
  // objective still falling as an exponent grew.
  bool ran_away(const Array1<real>& p) const {
    if (!(upper > 0)) return false;
    for (int k = 1; k <= count(); ++k)
      if (!(p[k] <= upper * RUNAWAY_FRACTION)) return true;
    return false;
  }
  static constexpr real RUNAWAY_FRACTION = 0.1Q;
  // FUNK at the variables p. A point outside the box (an exponent that is
  // negative, not finite or above the bound) is not integrated: the overlaps
  // of exp(+|beta| r^2) are neither meaningful nor affordable, and those of
  // the narrowest Gaussians are not affordable either. It gets a value above
  // every value inside, growing with the distance. A point whose integrals
  // fail gets the largest of these values.
  real objective(const Array1<real>& p) const {
    real outside = 0;
    for (int k = 1; k <= count(); ++k) {
      if (!isfinite(p[k])) return OUTSIDE_VALUE * 2;
      if (p[k] < 0) outside += -p[k];
      if (upper > 0 && p[k] > upper) outside += (p[k] - upper) / upper;
    }
    if (outside > 0) return OUTSIDE_VALUE * (1 + min(outside, real(1)));
    const std::int64_t failed = s.FAILED_INTEGRALS;
    const real V = FUNK(s, full(p));
    if (s.FAILED_INTEGRALS != failed || !isfinite(V)) {
      // A non-finite integrand has already made the run a malfunction.
      if (s.NUM_ERROR > 0 && s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = CAUSE_FAILED_INTEGRALS;
      return OUTSIDE_VALUE * 2;
    }
    return V;
  }
  static constexpr real OUTSIDE_VALUE = 1.0E+100Q;
  // DFUNK's central differences over the variables.
  void gradient(const Array1<real>& X0, Array1<real>& GRAD) const {
    const real h = DFUNK_STEP;
    Array1<real> X = X0;
    for (int i = 1; i <= count(); ++i) {
      X[i] = X[i] + h;
      const real fp = objective(X);
      X[i] = X[i] - 2 * h;
      const real fm = objective(X);
      GRAD[i] = (fp - fm) / (2 * h);
      X[i] = X[i] + h;
    }
  }

  // Puts the minimiser's end point into G: free exponents from p, fixed ones
  // from BETAI; a negative or non-finite exponent is a malfunction, and so is
  // an end near or beyond the bound (the search ran away). Then evaluates
  // FUNK once more there, so that the coefficients in G belong to the
  // exponents that the report gives; integrals that fail there are a
  // malfunction too.
  void finish(const Array1<real>& p) const {
    const Array1<real> beta = full(p);
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
      s.G[j].BETA = beta[j];
      if (!finite_nonnegative(s.G[j].BETA)) {
        SET_MALFUNCTION(s, CAUSE_NEGATIVE_EXPONENT);
        return;
      }
    }
    // The first cause found stands: a search over integrals that failed may
    // end anywhere.
    if (ran_away(p)) {
      s.NUM_ERROR = 1;
      if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = CAUSE_RUNAWAY;
      return;
    }
    const std::int64_t failed = s.FAILED_INTEGRALS;
    FUNK(s, beta);
    if (s.FAILED_INTEGRALS != failed) {
      s.NUM_ERROR = 1;
      if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = CAUSE_FAILED_INTEGRALS;
    }
  }
  // Messages that name the cause in the malfunction report.
  static constexpr int CAUSE_RUNAWAY = 1007;
  static constexpr int CAUSE_FAILED_INTEGRALS = 1008;
};

// Further causes of the malfunction report: exponents that merged (or were
// closing in on each other), and damped Taylor steps that stopped short of a
// minimum.
constexpr int CAUSE_MERGED = 1410;
constexpr int CAUSE_SHORT_OF_MINIMUM = 1411;

// The smallest distance, relative to the larger exponent, between the
// exponents beta (1-based) of two free Gaussians of G of the same power; 1
// when there is no such pair.
real closest_pair(const GLOBAL& s, const Array1<real>& beta) {
  real closest = 1;
  for (int i = 1; i <= s.NUM_GAUSSIANS; ++i) {
    if (s.G[i].is_fixed()) continue;
    for (int j = i + 1; j <= s.NUM_GAUSSIANS; ++j) {
      if (s.G[j].is_fixed() || !(s.G[i].R_POWER == s.G[j].R_POWER)) continue;
      const real larger = max(beta[i], beta[j]);
      if (!(larger > 0)) continue;
      closest = min(closest, abs(beta[i] - beta[j]) / larger);
    }
  }
  return closest;
}

Array1<real> exponents_of(const GLOBAL& s) {
  Array1<real> beta;
  alloc1(beta, s.NUM_GAUSSIANS);
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) beta[j] = s.G[j].BETA;
  return beta;
}

}  // namespace

// ---------------------------------------------------------------------------
// Exit criteria
// ---------------------------------------------------------------------------

bool EXITCAL(GLOBAL& s, int ITER, real S, real E_OLD, real E_NEW) {
  const int NG = s.NUM_GAUSSIANS;
  switch (s.EXIT_CRITERIA) {
    case 1: {
      const int K = s.CALC_METHOD == 1 ? ITER : 100;
      if (K % 50 != 0 && ITER > 2) return false;
      F_DERIVATIVES(s, s.DERV1AUX);
      bool small = true;
      for (int i = 1; i <= NG; ++i) {
        if (!isfinite(s.DERV1AUX[i])) {
          // A gradient that cannot be computed is no sign of convergence.
          SET_MALFUNCTION(s, CAUSE_GRADIENT);
          return true;
        }
        if (abs(s.DERV1AUX[i]) > s.EXIT_VALUE) small = false;
      }
      return small;
    }
    case 2: {
      const real d = abs(E_NEW - E_OLD);
      if (ITER <= 2) {
        s.EXIT_BEST_DELTA = d;
        copy_saved_fields(s.G, s.GAUX, NG);
        s.EXIT_STALL = 0;
      } else if (d < abs(s.EXIT_BEST_DELTA)) {
        copy_saved_fields(s.G, s.GAUX, NG);
        s.EXIT_BEST_DELTA = d;
        s.EXIT_STALL = 0;
      } else {
        s.EXIT_STALL = s.EXIT_STALL + 1;
      }
      if (s.EXIT_STALL >= 3) {
        copy_saved_fields(s.GAUX, s.G, NG);
        return true;
      }
      return false;
    }
    case 3:
      return S <= s.EXIT_VALUE;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Method 1: Taylor
// ---------------------------------------------------------------------------

namespace {

// The guarded Taylor iteration.
//
// From a poor start the full Taylor step can throw an exponent below zero:
// it is a Gauss-Newton step, trustworthy only while exp(-delta r^2) stays
// close to 1 - delta r^2, that is while |delta| is well below beta, and a
// Gaussian with a small coefficient gets a step -y/x far beyond that. The
// automatic exponents of p-, d- and f-type Gaussians are such a start: the
// peeling places the inner Gaussians where r^(2Z) leaves almost no weight.
// Where the designed step would make a free exponent zero, negative or not
// finite, the run would end as a malfunction; from there on, and only there,
// the method goes on guarded, so that every fit that ends well unguarded is
// untouched.
//
// What the guard does, and why (tried on r^n exp(-r), n = 1 to 3, with 4 to 8
// Gaussians of power n from automatic exponents, and on r^0 exp(-r) with 7
// and 8):
// - It starts again from the exponents the method started from: the full
//   steps taken before the failing one may already have driven two
//   exponents together, or one far out.
// - Each step solves the linearised system with the diagonal of its exponent
//   block raised by the factor 1 + lambda (Levenberg-Marquardt damping: small
//   lambda gives the Taylor step, large lambda a short step along the error's
//   descent), and is taken only when the least-squares fit error at the new
//   exponents is lower than at the old ones. A rejected step is retried with
//   ten times the damping; a taken one lowers it tenfold for the next step.
// - A step keeps every exponent between half and twice its old value (the
//   range in which the linearisation holds), keeps the exponents in their
//   order, and leaves any two of them at least a quarter of their distance
//   (in log beta): two Gaussians pulled together turn into a near-singular
//   pair with huge opposite coefficients and the fit stalls one Gaussian
//   short.
// - Coefficients are those of the least-squares solve at the exponents taken,
//   so the error reported is the error at those exponents.
// A plain multiplicative limit of the failing exponent alone, without the
// error test, let other exponents grow without bound or merge in pairs; the
// error test alone reached the optimum in some cases and merged pairs in
// others. The three rules together reach the least-squares optimum (the fit
// that unguarded steps reach from hand-chosen exponents) in every case with
// 4 to 6 Gaussians; with 7 or 8 a pair may still close in slowly, and the fit
// then ends as good as one with a Gaussian less.
// The error can fall as an exponent grows without bound (the integrals of
// ever narrower Gaussians then cost more and more): an exponent taken above
// MAX_GROWTH times the largest starting exponent ends the run as a
// malfunction that says so.
// The quarter-distance rule holds per step only, and the error also falls
// as a pair of Gaussians closes in on a Gaussian and its derivative: from
// the automatic exponents of r exp(-r) with three s-type Gaussians the pair
// closes in over a thousand ever smaller steps, never at a minimum. A floor
// on the distance of a pair is no cure: on their way to the optimum the
// steps of r^2 exp(-r) with six d-type Gaussians pass through a pair a
// hundred-millionth apart and part it again. So the steps go on, and the run
// ends as a malfunction naming the cause when a pair stays merged for
// TAYLOR_MERGED_STEPS steps in a row (unguarded steps too can close a pair
// in for a thousand iterations). When no damping gives a lower error the
// method ends well only where the undamped step has vanished
// (GUARD_STATIONARY_STEP): the exponents are at a minimum. Elsewhere it ends
// as a malfunction that names the cause. The exit criteria and the iteration
// limit end a guarded run as they end an unguarded one.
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
    upper = FreeExponents::bound(s);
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
    INITIAL_COEF(s);
    E = CALCULATE_ERR(s);
    return s.FAILED_INTEGRALS == failed && s.NUM_ERROR == 0 && isfinite(E);
  }

  // Goes guarded: back to the starting exponents, with their least-squares
  // coefficients and error; the console says so.
  void activate(int notice) {
    active = true;
    write_list_line(std::cout, rtrim(MESSAGE(s, notice)));
    std::cout.flush();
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
    for (; damping <= MAX_DAMPING; damping *= 10) {
      Matrix1 A = AA, B = MATFG;
      for (int i = 1; i <= NG; ++i) A(NG + i, NG + i) = A(NG + i, NG + i) * (1 + damping);
      GAUSSJ(A, 2 * NG, B, 1);
      for (int i = 1; i <= NG; ++i)
        trial[i] = fixed[static_cast<std::size_t>(i)] ? old[i] : old[i] - B(NG + i, 1) / B(i, 1);
      if (!guarded_step_allowed(old, trial, fixed)) continue;
      for (int i = 1; i <= NG; ++i) s.G[i].BETA = trial[i];
      real E = 0;
      const bool ok = evaluate(E);
      if (s.NUM_ERROR > 0) {
        // A non-finite integrand: the run is a malfunction already.
        if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = FreeExponents::CAUSE_FAILED_INTEGRALS;
        return Step::Malfunction;
      }
      if (ok && E < error) {
        error = E;
        keep_coefficients();
        damping = max(damping / 10, MIN_DAMPING);
        for (int i = 1; i <= NG; ++i) {
          if (!fixed[static_cast<std::size_t>(i)] && upper > 0 && trial[i] > upper) {
            s.NUM_ERROR = 1;
            if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = FreeExponents::CAUSE_RUNAWAY;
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

bool exponents_merged(const GLOBAL& s, const Array1<real>& beta) { return closest_pair(s, beta) < MERGE_DISTANCE; }

void SET_MALFUNCTION(GLOBAL& s, int cause) {
  s.NUM_ERROR = 1;
  if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = cause;
}

namespace {

// The pairs of free exponents of one power closer than MERGE_DISTANCE at the
// end of a method, leaving out a pair whose two exponents are still the ones
// the method started from (start, 1-based): the method did not bring them
// together.
std::vector<std::pair<int, int>> merged_pairs(const GLOBAL& s, const Array1<real>& start) {
  std::vector<std::pair<int, int>> pairs;
  const int NG = s.NUM_GAUSSIANS;
  for (int i = 1; i <= NG; ++i) {
    if (s.G[i].is_fixed()) continue;
    for (int j = i + 1; j <= NG; ++j) {
      if (s.G[j].is_fixed() || !(s.G[i].R_POWER == s.G[j].R_POWER)) continue;
      const real bi = s.G[i].BETA, bj = s.G[j].BETA;
      const real larger = max(bi, bj);
      if (!(larger > 0) || !(abs(bi - bj) / larger < MERGE_DISTANCE)) continue;
      const bool unmoved = static_cast<int>(start.size()) > NG && same_bits(bi, start[i]) && same_bits(bj, start[j]);
      if (!unmoved) pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

}  // namespace

namespace {

// The least-squares fit error of the state's Gaussians, on a copy; false
// when their overlap system is singular.
bool least_squares_error(GLOBAL s, real& E) {
  try {
    INITIAL_COEF(s);
  } catch (const RuntimeStop&) {
    return false;
  }
  E = CALCULATE_ERR(s);
  return s.NUM_ERROR == 0 && isfinite(E);
}

}  // namespace

bool merged_pairs_closing_in(GLOBAL& s, const std::vector<std::pair<int, int>>& pairs) {
  if (pairs.empty()) return false;
  const real E = CALCULATE_ERR(s);
  if (s.NUM_ERROR > 0) return false;  // a malfunction already
  if (abs(E) <= ZERO_FIT_ERROR * abs(REFERENCE_ERR(s))) return false;
  // A pair closing in tends to a Gaussian and its derivative: the fit with
  // the pair replaced by that limit, g(b) and r^2 g(b) at the pair's mean
  // exponent b, is what its error falls to. The error at the pair is above
  // that limit's where it still falls as the pair closes in, and below it at
  // a minimum with the pair apart.
  real here = 0;
  if (!least_squares_error(s, here)) return true;
  for (const auto& p : pairs) {
    RADIAL_TERM& a = s.G[p.first];
    RADIAL_TERM& b = s.G[p.second];
    if (!(a.BETA != b.BETA)) return true;  // one Gaussian counted twice
    GLOBAL merged = s;
    const real mean = (a.BETA + b.BETA) / 2;
    merged.G[p.first].BETA = mean;
    merged.G[p.second].BETA = mean;
    merged.G[p.second].R_POWER = b.R_POWER + 2;
    real limit = 0;
    if (!least_squares_error(merged, limit)) continue;
    if (!(here < limit * (1 - CLOSING_MARGIN))) return true;
  }
  return false;
}

void END_AT_MERGED_EXPONENTS(GLOBAL& s, const Array1<real>& start) {
  if (s.NUM_ERROR > 0) return;
  const std::vector<std::pair<int, int>> pairs = merged_pairs(s, start);
  if (!merged_pairs_closing_in(s, pairs)) return;
  s.NUM_ERROR = 1;
  if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = CAUSE_MERGED;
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
  int merged_steps = 0;  // iterations in a row at merged exponents
  for (;;) {
    if (ITER > s.NUM_ITERATIONS) break;
    ITER = ITER + 1;
    const real E_old = E_cur;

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
    FILL_TAYLOR_SYSTEM(s, AA, MATFG);
    if (guard.active) guard.keep_system(AA, MATFG);
    GAUSSJ(AA, 2 * NG, MATFG, 1);

    // New coefficients and steps; the step measure counts free Gaussians only.
    S = 0;
    for (int i = 1; i <= NG; ++i) {
      s.G[i].COEF = MATFG(i, 1);
      DT[i] = -(MATFG(NG + i, 1) / MATFG(i, 1));
      if (!s.G[i].is_fixed() && abs(DT[i]) > S) S = abs(DT[i]);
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
    // A pair may pass through a merge and part again on the way to a
    // minimum; one that stays merged while its steps close it in only closes
    // in further, step by ever smaller step, for as many iterations as the
    // limit allows. (A pair may also stay merged at or near a minimum: the
    // reference function may hold two close exponents.)
    const std::vector<std::pair<int, int>> pairs = merged_pairs(s, guard.start);
    merged_steps = pairs.empty() ? 0 : merged_steps + 1;
    if (merged_steps > TAYLOR_MERGED_STEPS) {
      if (merged_pairs_closing_in(s, pairs)) {
        s.NUM_ERROR = 1;
        if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = CAUSE_MERGED;
        break;
      }
      merged_steps = 0;
    }
    if (EXITCAL(s, ITER, S, E_old, E_cur)) break;
  }
  s.ITER_DONE = ITER;
  // Where no damped step lowers the error the guarded run ends well only at
  // a minimum: the undamped step must have vanished there.
  if (stalled && s.NUM_ERROR == 0 && !guard.stationary(DT)) guard.end_short_of_minimum();
  END_AT_MERGED_EXPONENTS(s, guard.start);
}

// ---------------------------------------------------------------------------
// Methods 2 to 4: minimiser-driven
// ---------------------------------------------------------------------------

void SIMPLEX_METHOD(GLOBAL& s) {
  announce(s);
  const Array1<real> start = exponents_of(s);
  FreeExponents free(s);
  const int n = free.count();
  const Array1<real> BETA_AUX2 = free.current();
  Array1<real> LANDA;
  alloc1(LANDA, n);
  for (int i = 1; i <= n; ++i) LANDA[i] = 0.2Q * BETA_AUX2[i];

  auto objective = [&free](const Array1<real>& p) { return free.objective(p); };

  Matrix1 MAT_P;
  MAT_P.alloc(n + 1, n);
  Array1<real> VEC_Y, BETA_AUX;
  alloc1(VEC_Y, n + 1);
  alloc1(BETA_AUX, n);
  for (int k = 1; k <= n + 1; ++k) {
    for (int i = 1; i <= n; ++i) MAT_P(k, i) = BETA_AUX2[i];
    if (k > 1) MAT_P(k, k - 1) = BETA_AUX2[k - 1] + LANDA[k - 1];
    for (int i = 1; i <= n; ++i) BETA_AUX[i] = MAT_P(k, i);
    VEC_Y[k] = objective(BETA_AUX);
  }

  int ITER = s.NUM_ITERATIONS;
  AMOEBA(MAT_P, VEC_Y, n, s.EXIT_VALUE, ITER, objective);

  // The best vertex, wherever it stands in the table.
  int best = 1;
  for (int k = 2; k <= n + 1; ++k)
    if (VEC_Y[k] < VEC_Y[best]) best = k;
  for (int i = 1; i <= n; ++i) BETA_AUX[i] = MAT_P(best, i);

  // The simplex always runs to its limit, and its evaluation count may pass
  // the limit inside the last step (by one on an odd limit, by more after a
  // contraction). Report the limit reached, counted like Powell's and the
  // conjugate gradients' (one more), whatever the parity of the limit.
  s.ITER_DONE = std::min(ITER, s.NUM_ITERATIONS) + 1;
  free.finish(BETA_AUX);
  END_AT_MERGED_EXPONENTS(s, start);
}

void POWELL_METHOD(GLOBAL& s) {
  announce(s);
  const Array1<real> start = exponents_of(s);
  FreeExponents free(s);
  const int n = free.count();
  Array1<real> P = free.current();
  Matrix1 XI;
  XI.alloc(n, n);
  for (int i = 1; i <= n; ++i) XI(i, i) = 1;

  auto objective = [&free](const Array1<real>& p) { return free.objective(p); };
  int ITER = s.NUM_ITERATIONS;
  real FRET = 0;
  POWELL(P, XI, n, s.EXIT_VALUE, ITER, FRET, objective);

  s.ITER_DONE = ITER + 1;
  free.finish(P);
  END_AT_MERGED_EXPONENTS(s, start);
}

void POLAKRIBIERE_METHOD(GLOBAL& s) {
  announce(s);
  const Array1<real> start = exponents_of(s);
  FreeExponents free(s);
  const int n = free.count();
  Array1<real> P = free.current();

  auto objective = [&free](const Array1<real>& p) { return free.objective(p); };
  auto gradient = [&free](const Array1<real>& x, Array1<real>& g) { free.gradient(x, g); };
  int ITER = s.NUM_ITERATIONS;
  real FRET = 0;
  FRPRMN(P, n, s.EXIT_VALUE, ITER, FRET, objective, gradient);

  s.ITER_DONE = ITER + 1;
  free.finish(P);
  END_AT_MERGED_EXPONENTS(s, start);
}

// ---------------------------------------------------------------------------
// Methods 5 and 6: stepping back
// ---------------------------------------------------------------------------

int rescale_factor(int NG) {
  if (NG >= 13) return 50;
  if (NG >= 11) return 40;
  if (NG >= 9) return 30;
  if (NG >= 7) return 20;
  if (NG >= 5) return 10;
  if (NG >= 3) return 5;
  return 1;
}

real rescaled_exponent(int NG, real beta, real betaux, real D) {
  const int n = rescale_factor(NG);
  // D < 0: the error falls as the exponent grows (D is half of dE/dbeta).
  const bool agree = (D < 0) ? (beta < betaux) : (beta > betaux);
  if (agree) return abs(real(n) * betaux - real(n - 1) * beta);
  return abs(real(n + 1) * beta - real(n) * betaux);
}

void RESCALE_BETA(GLOBAL& s, const Array1<real>& T, const Array1<real>& BETAUX) {
  const int NG = s.NUM_GAUSSIANS;
  for (int i = 1; i <= NG; ++i) {
    if (s.G[i].is_fixed()) continue;
    s.EXTRA_POWER = 2;
    const real P = INTEGRALXCOEF1(s, 'F', 0, 'G', i, 0);
    const real D = s.G[i].COEF * (P - T[i]);
    s.G[i].BETA = rescaled_exponent(NG, s.G[i].BETA, BETAUX[i], D);
  }
  s.EXTRA_POWER = 0;
}

namespace {

// The secant iteration of FIXED_POINT on value(b): x is left where the
// iteration ends. Returns 0, or the cause of a malfunction: CAUSE_FIXED_POINT
// for too many steps or a step that is not a number, CAUSE_NEGATIVE_EXPONENT
// for an answer that is not an exponent.
template <class Value>
int secant_fixed_point(real& x, real y, Value&& value) {
  const real tolerance = from_double(1.0E-4);
  real d0 = y - value(x);
  real x1 = x - 0.1Q * x;
  for (int step = 0;; ++step) {
    const real d1 = y - value(x1);
    if (!(abs(x - x1) > tolerance)) break;
    if (step >= FIXED_POINT_MAX_STEPS) return CAUSE_FIXED_POINT;
    const real slope = (d1 - d0) / (x1 - x);
    const real x2 = x - d0 / slope;
    if (!isfinite(x2)) return CAUSE_FIXED_POINT;
    x = x1;
    d0 = d1;
    x1 = x2;
  }
  return finite_nonnegative(x) ? 0 : CAUSE_NEGATIVE_EXPONENT;
}

// The fixed points of the free Gaussians do not depend on each other: run
// ahead in parallel, their secant iterations leave every integral they need
// in the integral cache, and the solves in Gaussian order then find them
// there (with the same values, status and console lines as on their own).
void prefetch_fixed_points(const GLOBAL& s, const Array1<real>& targets) {
  if (!integral_cache_enabled() || worker_threads() < 2) return;
  std::vector<int> free;
  for (int i = 1; i <= s.NUM_GAUSSIANS; ++i)
    if (!s.G[i].is_fixed()) free.push_back(i);
  if (free.size() < 2) return;
  parallel_for(free.size(), [&](std::size_t k) {
    const int i = free[k];
    real x = s.G[i].BETA;
    secant_fixed_point(x, targets[i], [&](real b) {
      IntegralStatus st;
      return integraldt1_pure(s, 'F', 'G', i, real(0), s.G[i].ALPHA, b, s.G[i].R_POWER, s.RMIN, real(2), st);
    });
  });
}

}  // namespace

void FIXED_POINT(GLOBAL& s, real& x, real y, char F1TYPE, char F2TYPE, int J, int X) {
  auto value = [&](real b) {
    s.EXTRA_POWER = 2;
    return INTEGRALDT1(s, F1TYPE, F2TYPE, J, real(0), s.G[J].ALPHA, b, s.G[J].R_POWER, X);
  };
  if (const int cause = secant_fixed_point(x, y, value)) SET_MALFUNCTION(s, cause);
}

void SETPBACK_METHOD(GLOBAL& s) {
  const int NG = s.NUM_GAUSSIANS;
  Matrix1 MATGG, MATFG, MATGG_SUMC, MATFG_SUMC;
  Array1<real> CXMATGG, BETAUX;
  alloc1(CXMATGG, NG);
  alloc1(BETAUX, NG);
  announce(s);
  // The bound of the exponents, from the starting ones.
  const real upper = FreeExponents::bound(s);
  const Array1<real> start = exponents_of(s);

  // Targets T_i = sum_j C_j <g_i|r^2|g_j> for the coefficients in G.
  auto targets = [&]() {
    MATGG.alloc(NG, NG);
    prefetch_overlaps(s, 'G', 'G', {2});
    for (int i = 1; i <= NG; ++i)
      for (int j = 1; j <= NG; ++j) {
        s.EXTRA_POWER = 2;
        MATGG(i, j) = INTEGRATE(s, 'G', i, 'G', j, 0);
      }
    for (int i = 1; i <= NG; ++i) {
      CXMATGG[i] = 0;
      for (int j = 1; j <= NG; ++j) CXMATGG[i] += s.G[j].COEF * MATGG(i, j);
    }
    s.EXTRA_POWER = 0;
  };
  // Fixed-point exponent of every free Gaussian; false on a malfunction.
  auto fixed_points = [&]() {
    prefetch_fixed_points(s, CXMATGG);
    for (int i = 1; i <= NG; ++i) {
      if (s.G[i].is_fixed()) {
        s.G[i].BETA = s.BETAI[i];
        BETAUX[i] = s.G[i].BETA;
        continue;
      }
      real x = s.G[i].BETA;
      FIXED_POINT(s, x, CXMATGG[i], 'F', 'G', i, 0);
      if (s.NUM_ERROR > 0) return false;
      BETAUX[i] = x;
    }
    s.EXTRA_POWER = 0;
    return true;
  };

  targets();
  if (!fixed_points()) {
    s.ITER_DONE = 1;
    return;
  }
  real E_NEW = CALCULATE_ERR(s);
  real E_OLD = E_NEW;

  int ITER = 1;
  for (; ITER <= s.NUM_ITERATIONS; ++ITER) {
    if (EXITCAL(s, ITER, real(0), E_OLD, E_NEW)) break;
    E_OLD = E_NEW;

    RESCALE_BETA(s, CXMATGG, BETAUX);
    for (int i = 1; i <= NG; ++i) {
      if (!finite_nonnegative(s.G[i].BETA)) SET_MALFUNCTION(s, CAUSE_NEGATIVE_EXPONENT);
      // An exponent beyond the bound ran away, as in the other methods.
      if (!s.G[i].is_fixed() && upper > 0 && s.G[i].BETA > upper) SET_MALFUNCTION(s, FreeExponents::CAUSE_RUNAWAY);
    }
    if (s.NUM_ERROR > 0) break;

    MATGG.alloc(NG, NG);
    MATFG = column(NG);
    MATGG_SUMC.alloc(NG + 1, NG + 1);
    MATFG_SUMC = column(NG + 1);
    prefetch_overlaps(s, 'G', 'G', {0});
    prefetch_overlaps(s, 'F', 'G', {0});
    for (int i = 1; i <= NG; ++i)
      for (int j = 1; j <= NG; ++j) {
        s.EXTRA_POWER = 0;
        MATGG(i, j) = INTEGRATE(s, 'G', i, 'G', j, 0);
        MATGG_SUMC(i, j) = MATGG(i, j);
      }
    for (int i = 1; i <= NG; ++i) {
      s.EXTRA_POWER = 0;
      MATFG(i, 1) = INTEGRALXCOEF1(s, 'F', 0, 'G', i, 0);
      MATFG_SUMC(i, 1) = MATFG(i, 1);
    }
    s.EXTRA_POWER = 0;

    if (s.SETPBACK_MODE == 1) {
      GAUSSJ(MATGG, NG, MATFG, 1);
      for (int i = 1; i <= NG; ++i) s.G[i].COEF = MATFG(i, 1);
    } else {
      // Bordered system: sum_j S_ij C_j - lambda = b_i, sum_j C_j = 0.
      for (int i = 1; i <= NG; ++i) {
        MATGG_SUMC(i, NG + 1) = -1;
        MATGG_SUMC(NG + 1, i) = 1;
      }
      MATGG_SUMC(NG + 1, NG + 1) = 0;
      MATFG_SUMC(NG + 1, 1) = 0;
      GAUSSJ(MATGG_SUMC, NG + 1, MATFG_SUMC, 1);
      for (int i = 1; i <= NG; ++i) s.G[i].COEF = MATFG_SUMC(i, 1);
    }
    for (int i = 1; i <= NG; ++i)
      if (!isfinite(s.G[i].COEF)) SET_MALFUNCTION(s, CAUSE_COEFFICIENT);
    if (s.NUM_ERROR > 0) break;

    targets();
    if (!fixed_points()) break;

    E_NEW = CALCULATE_ERR(s);
  }
  s.ITER_DONE = ITER;
  END_AT_MERGED_EXPONENTS(s, start);
}

}  // namespace krt
