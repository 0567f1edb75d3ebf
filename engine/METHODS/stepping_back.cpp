// Methods 5 and 6: stepping back, with the exponent rescaling and the
// fixed-point exponent solve (see methods.h).
#include "METHODS/methods.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "LIBRARY/fit.h"
#include "failure.h"
#include "LIBRARY/format.h"
#include "LIBRARY/linear.h"
#include "LIBRARY/text.h"
#include "NUMERICALINT/integral_cache.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"
#include "METHODS/method_support.h"
#include "METHODS/side_by_side.h"

namespace krt {

using namespace method_support;

namespace {

Matrix1 column(int n) {
  Matrix1 b;
  b.alloc(n, 1);
  return b;
}

}  // namespace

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

// The solve of FIXED_POINT, y = value(b), over u = ln b: the overlaps of
// F(lambda r) are those of F at b / lambda^2 times one factor, so every step
// and the end are the same for every scale of the function and of its
// exponents. Secant steps from the start and 0.9 times it, within a factor
// FIXED_POINT_MAX_FACTOR of the start either way; once two values bracket
// the target, a secant step that falls outside the bracket is replaced by
// its midpoint. x is left at the last iterate, once a step changes the
// exponent by at most 1.0E-4 of it or the target is met exactly; where no
// value within the factor reaches the target, at the end of that range
// nearest it (the rescaling then moves the exponent that way, or back).
// A start of 0 stays. Returns 0, or the cause of a malfunction:
// CAUSE_FIXED_POINT for too many steps, no change of the value between two
// steps, a value or a start that is not a number; CAUSE_NEGATIVE_EXPONENT for
// a negative start.
template <class Value>
int secant_fixed_point(real& x, real y, Value&& value) {
  if (x == 0) return 0;  // no scale to search: the exponent stays 0
  if (!finite_nonnegative(x)) return isfinite(x) ? CAUSE_NEGATIVE_EXPONENT : CAUSE_FIXED_POINT;
  const real tolerance = from_double(1.0E-4);
  const real widest = log(real(FIXED_POINT_MAX_FACTOR));
  auto residual = [&](real u) { return y - value(exp(u)); };
  const real start = log(x);
  const real lowest = start - widest, highest = start + widest;
  real u0 = start, d0 = residual(u0);
  real u1 = u0 + log(0.9Q), d1 = residual(u1);
  x = exp(u1);
  if (!isfinite(d0) || !isfinite(d1)) return CAUSE_FIXED_POINT;
  // The bracket [lo, hi] once the residual changes sign over it.
  bool bracketed = false;
  real lo = 0, hi = 0, dlo = 0;
  auto take_bracket = [&](real ua, real da, real ub, real db) {
    if ((da < 0) == (db < 0)) return;
    bracketed = true;
    lo = min(ua, ub);
    hi = max(ua, ub);
    dlo = ua < ub ? da : db;
  };
  take_bracket(u0, d0, u1, d1);
  for (int step = 0;; ++step) {
    if (d1 == 0 || !(abs(u1 - u0) > tolerance)) break;
    if (step >= FIXED_POINT_MAX_STEPS) return CAUSE_FIXED_POINT;
    const real slope = (d1 - d0) / (u1 - u0);
    real u2 = u1 - d1 / slope;
    if (bracketed) {
      if (!(u2 > lo && u2 < hi)) u2 = (lo + hi) / 2;
    } else {
      if (!isfinite(u2)) return CAUSE_FIXED_POINT;
      u2 = max(lowest, min(highest, u2));
      // No target within the range: its end nearest the target.
      if (u2 == u1) break;
    }
    const real d2 = residual(u2);
    if (!isfinite(d2)) return CAUSE_FIXED_POINT;
    if (bracketed) {
      if ((d2 < 0) == (dlo < 0)) {
        lo = u2;
        dlo = d2;
      } else {
        hi = u2;
      }
    } else {
      take_bracket(u1, d1, u2, d2);
    }
    u0 = u1;
    d0 = d1;
    u1 = u2;
    d1 = d2;
    x = exp(u1);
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
  s.EXTRA_POWER = 2;
  if (const int cause = secant_fixed_point(x, y, value)) SET_MALFUNCTION(s, cause);
}

namespace {

// The least-squares system of the Gaussians in G at their exponents into
// the leading NG x NG block of A and the first NG rows of b (both allocated
// by the caller): S_ij = <g_i|g_j>, b_i = <F|g_i>.
void fill_least_squares(GLOBAL& s, Matrix1& A, Matrix1& b) {
  const int NG = s.NUM_GAUSSIANS;
  prefetch_overlaps(s, 'G', 'G', {0});
  prefetch_overlaps(s, 'F', 'G', {0});
  for (int i = 1; i <= NG; ++i)
    for (int j = 1; j <= NG; ++j) {
      s.EXTRA_POWER = 0;
      A(i, j) = INTEGRATE(s, 'G', i, 'G', j, 0);
    }
  for (int i = 1; i <= NG; ++i) {
    s.EXTRA_POWER = 0;
    b(i, 1) = INTEGRALXCOEF1(s, 'F', 0, 'G', i, 0);
  }
  s.EXTRA_POWER = 0;
}

}  // namespace

void STEPPING_BACK_COEFFICIENTS(GLOBAL& s) {
  if (s.SETPBACK_MODE != 1) {
    ZERO_SUM_COEFFICIENTS(s);
    return;
  }
  const int NG = s.NUM_GAUSSIANS;
  Matrix1 MATGG, MATFG;
  MATGG.alloc(NG, NG);
  MATFG = column(NG);
  fill_least_squares(s, MATGG, MATFG);
  GAUSSJ(MATGG, NG, MATFG, 1);
  for (int i = 1; i <= NG; ++i) s.G[i].COEF = MATFG(i, 1);
}

void BORDER_ZERO_SUM(Matrix1& A, Matrix1& B, int order, int NG, const std::vector<bool>& in_sum) {
  Matrix1 bordered, right;
  bordered.alloc(order + 1, order + 1);
  right = column(order + 1);
  for (int i = 1; i <= order; ++i) {
    for (int j = 1; j <= order; ++j) bordered(i, j) = A(i, j);
    right(i, 1) = B(i, 1);
  }
  for (int i = 1; i <= NG; ++i) {
    const bool summed = in_sum.empty() || in_sum[static_cast<std::size_t>(i)];
    bordered(i, order + 1) = summed ? real(-1) : real(0);
    bordered(order + 1, i) = summed ? real(1) : real(0);
  }
  A = std::move(bordered);
  B = std::move(right);
}

void ZERO_SUM_COEFFICIENTS(GLOBAL& s, const std::vector<bool>& in_sum) {
  const int NG = s.NUM_GAUSSIANS;
  Matrix1 MATGG_SUMC, MATFG_SUMC;
  MATGG_SUMC.alloc(NG, NG);
  MATFG_SUMC = column(NG);
  fill_least_squares(s, MATGG_SUMC, MATFG_SUMC);
  BORDER_ZERO_SUM(MATGG_SUMC, MATFG_SUMC, NG, NG, in_sum);
  GAUSSJ(MATGG_SUMC, NG + 1, MATFG_SUMC, 1);
  for (int i = 1; i <= NG; ++i) s.G[i].COEF = MATFG_SUMC(i, 1);
}

void SETPBACK_METHOD(GLOBAL& s) {
  const int NG = s.NUM_GAUSSIANS;
  Matrix1 MATGG;
  Array1<real> CXMATGG, BETAUX;
  alloc1(CXMATGG, NG);
  alloc1(BETAUX, NG);
  announce(s);
  // The bound of the exponents, from the starting ones.
  const real upper = exponent_bound(s);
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

  BestSeen best(s, s.ERROR_START);
  targets();
  if (!fixed_points()) {
    s.ITER_DONE = 1;
    END_AT_THE_INTEGRALS_ACCURACY(s, best);
    return;
  }
  real E_NEW = CALCULATE_ERR(s);
  real E_OLD = E_NEW;
  best.see(s, E_NEW);

  int ITER = 1;
  bool stopped_on_error_change = false;  // exit criterion 2 put back an earlier state
  Array1<real> last = start;             // before the last step taken
  for (; ITER <= s.NUM_ITERATIONS; ++ITER) {
    if (EXITCAL(s, ITER, real(0), E_OLD, E_NEW)) {
      stopped_on_error_change = s.EXIT_CRITERIA == 2 && s.NUM_ERROR == 0;
      break;
    }
    E_OLD = E_NEW;
    last = exponents_of(s);

    RESCALE_BETA(s, CXMATGG, BETAUX);
    for (int i = 1; i <= NG; ++i) {
      if (!finite_nonnegative(s.G[i].BETA)) SET_MALFUNCTION(s, CAUSE_NEGATIVE_EXPONENT);
      // An exponent beyond the bound ran away, as in the other methods.
      if (!s.G[i].is_fixed() && upper > 0 && s.G[i].BETA > upper) SET_MALFUNCTION(s, CAUSE_RUNAWAY);
    }
    if (s.NUM_ERROR > 0) break;

    STEPPING_BACK_COEFFICIENTS(s);
    for (int i = 1; i <= NG; ++i)
      if (!isfinite(s.G[i].COEF)) SET_MALFUNCTION(s, CAUSE_COEFFICIENT);
    if (s.NUM_ERROR > 0) break;

    targets();
    if (!fixed_points()) break;

    E_NEW = CALCULATE_ERR(s);
    best.see(s, E_NEW);
    s.ERROR_FALLING = E_NEW < E_OLD;
    if (LEAVE_THIS_START(s, ITER, E_NEW)) {
      // The other start met this one on the way to the same minimum.
      s.ITER_DONE = ITER;
      return;
    }
  }
  s.ITER_DONE = ITER;
  END_AT_FEWER_GAUSSIANS(s, start, last);
  // The state put back holds the coefficients solved at its exponents.
  if (stopped_on_error_change) END_AT_CHANGE_OF_THE_ERROR(s);
  END_AT_THE_INTEGRALS_ACCURACY(s, best);
}


}  // namespace krt
