// Methods 2 to 4: the simplex, Powell's direction set and Polak-Ribiere
// conjugate gradients, each driving its minimiser over the free exponents
// inside the box that keeps the search from running away (see methods.h).
#include "METHODS/methods.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <vector>

#include "LIBRARY/fit.h"
#include "failure.h"
#include "LIBRARY/format.h"
#include "LIBRARY/minimisers.h"
#include "LIBRARY/text.h"
#include "METHODS/method_support.h"
#include "METHODS/side_by_side.h"

namespace krt {

using namespace method_support;

namespace {

// The minimisers of methods 2 to 4 see the free exponents only: a fixed
// exponent is no variable of the search. The variables are the exponents
// themselves, so that a line search's first trial step adds 1 to an
// exponent, and the objective is SCALED_FUNK, FUNK's residual over <F|F>:
// the search takes the same course for C F as for F.
//
// Their objective, the residual of the overlap equations, also tends to zero
// as the exponents grow without bound, where every overlap of an ever
// narrower Gaussian costs more refinements until its integrals no longer
// converge. The search is therefore held inside a box: a point with an
// exponent above exponent_bound, or whose
// integrals fail, counts as outside like a negative exponent does.
struct FreeExponents {
  GLOBAL& s;
  std::vector<int> index;  // 1-based: index[k] is the Gaussian of variable k
  real upper = 0;          // the largest exponent the search may reach
  real scale = 1;          // <F|F>, the scale of the objective

  explicit FreeExponents(GLOBAL& state) : s(state), index(1, 0) {
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
      if (!s.G[j].is_fixed()) index.push_back(j);
    upper = exponent_bound(s);
    scale = FIT_ERROR_SCALE(s);
  }
  int count() const { return static_cast<int>(index.size()) - 1; }

  // The full exponent vector for the variables p: fixed Gaussians at BETAI.
  Array1<real> full(const Array1<real>& p) const {
    Array1<real> beta;
    alloc1(beta, s.NUM_GAUSSIANS);
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) beta[j] = s.BETAI[j];
    for (int k = 1; k <= count(); ++k) beta[index[k]] = p[k];
    return beta;
  }
  // The variables of the exponents in G.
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
  // SCALED_FUNK at the variables p. A point outside the box (an exponent
  // that is negative, not finite or above the bound) is not integrated: the
  // overlaps of exp(+|beta| r^2) are neither meaningful nor affordable, and
  // those of the narrowest Gaussians are not affordable either. It gets a
  // value above every value inside, growing with the distance. A point whose
  // integrals fail, or whose overlap system is singular (two exponents of a
  // power equal, one Gaussian counted twice), gets the largest of these
  // values: the search goes on elsewhere.
  real objective(const Array1<real>& p) const {
    real outside = 0;
    for (int k = 1; k <= count(); ++k) {
      if (!isfinite(p[k])) return OUTSIDE_VALUE * 2;
      if (p[k] < 0) outside += -p[k];
      if (upper > 0 && p[k] > upper) outside += (p[k] - upper) / upper;
    }
    if (outside > 0) return OUTSIDE_VALUE * (1 + min(outside, real(1)));
    const std::int64_t failed = s.FAILED_INTEGRALS;
    real V = 0;
    try {
      V = SCALED_FUNK(s, full(p), scale);
    } catch (const SingularStop&) {
      return OUTSIDE_VALUE * 2;
    }
    if (s.FAILED_INTEGRALS != failed || !isfinite(V)) {
      // A non-finite integrand has already made the run a malfunction.
      if (s.NUM_ERROR > 0 && s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = CAUSE_FAILED_INTEGRALS;
      return OUTSIDE_VALUE * 2;
    }
    return V;
  }
  static constexpr real OUTSIDE_VALUE = 1.0E+100Q;
  // For a run side by side: after each iteration of the minimiser, tells the
  // other run where this one stands (the variables p, the objective V there,
  // and the least-squares coefficients of those exponents, worked out on the
  // state and put back); true when this run is left there.
  IterationEnd side_by_side() {
    if (s.SIDE_BY_SIDE == nullptr) return nullptr;
    return [this, iteration = 0](const Array1<real>& p, real V) mutable {
      ++iteration;
      TrialFit trial(s);
      const Array1<real> beta = full(p);
      for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) s.G[j].BETA = beta[j];
      bool cancelling = true;  // no coefficients: not compared
      try {
        INITIAL_COEF(s);
        cancelling = COEFFICIENT_CANCELLATION(s) > CANCELLING_RATIO;
      } catch (const SingularStop&) {
      }
      return LEAVE_THIS_START(s, iteration, V, cancelling, false);
    };
  }
  // Central differences over the variables, each by DFUNK_STEP.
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
  // the objective once more there (integrals that fail there are a
  // malfunction too), and gives G the least-squares coefficients of those
  // exponents, as every method's end has: those that the objective solves
  // belong to its residual, not to the fit error, and differ from them away
  // from a minimum. A singular system there is one Gaussian counted twice:
  // merged exponents.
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
    try {
      SCALED_FUNK(s, beta, scale);
      if (s.FAILED_INTEGRALS == failed && s.NUM_ERROR == 0) INITIAL_COEF(s);
    } catch (const SingularStop&) {
      SET_MALFUNCTION(s, CAUSE_MERGED);
      return;
    }
    if (s.FAILED_INTEGRALS != failed) {
      s.NUM_ERROR = 1;
      if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = CAUSE_FAILED_INTEGRALS;
    }
  }
};

}  // namespace

void SIMPLEX_METHOD(GLOBAL& s) {
  announce(s);
  const Array1<real> start = exponents_of(s);
  const BestSeen best_seen(s, s.ERROR_START);
  FreeExponents free(s);
  const int n = free.count();
  const Array1<real> BETA_AUX2 = free.current();
  Array1<real> LANDA;
  alloc1(LANDA, n);
  // Each vertex moves one variable by a fifth of its starting exponent.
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
  AMOEBA(MAT_P, VEC_Y, n, s.EXIT_VALUE, ITER, objective, free.side_by_side());
  if (START_LEFT(s)) return;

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
  END_AT_FEWER_GAUSSIANS(s, start);
  END_AT_THE_INTEGRALS_ACCURACY(s, best_seen);
}

void POWELL_METHOD(GLOBAL& s) {
  announce(s);
  const Array1<real> start = exponents_of(s);
  const BestSeen best_seen(s, s.ERROR_START);
  FreeExponents free(s);
  const int n = free.count();
  Array1<real> P = free.current();
  Matrix1 XI;
  XI.alloc(n, n);
  for (int i = 1; i <= n; ++i) XI(i, i) = 1;

  auto objective = [&free](const Array1<real>& p) { return free.objective(p); };
  int ITER = s.NUM_ITERATIONS;
  real FRET = 0;
  POWELL(P, XI, n, s.EXIT_VALUE, ITER, FRET, objective, free.side_by_side());
  if (START_LEFT(s)) return;

  s.ITER_DONE = ITER + 1;
  free.finish(P);
  END_AT_FEWER_GAUSSIANS(s, start);
  END_AT_THE_INTEGRALS_ACCURACY(s, best_seen);
}

void POLAKRIBIERE_METHOD(GLOBAL& s) {
  announce(s);
  const Array1<real> start = exponents_of(s);
  const BestSeen best_seen(s, s.ERROR_START);
  FreeExponents free(s);
  const int n = free.count();
  Array1<real> P = free.current();

  auto objective = [&free](const Array1<real>& p) { return free.objective(p); };
  auto gradient = [&free](const Array1<real>& x, Array1<real>& g) { free.gradient(x, g); };
  int ITER = s.NUM_ITERATIONS;
  real FRET = 0;
  FRPRMN(P, n, s.EXIT_VALUE, ITER, FRET, objective, gradient, free.side_by_side());
  if (START_LEFT(s)) return;

  s.ITER_DONE = ITER + 1;
  free.finish(P);
  END_AT_FEWER_GAUSSIANS(s, start);
  END_AT_THE_INTEGRALS_ACCURACY(s, best_seen);
}

}  // namespace krt
