// How a method's ending is judged: coefficients that cancel away from a
// minimum of the fit error, a stop on the change of the error away from a
// minimum, and a fit error that ended above the start's (see methods.h).
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "LIBRARY/eigen.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/linear.h"
#include "METHODS/method_support.h"
#include "METHODS/methods.h"
#include "NUMERICALDER/numericalder.h"
#include "NUMERICALINT/numericalint.h"
#include "failure.h"

namespace krt {

using namespace method_support;

namespace {

real infinite() { return static_cast<real>(std::numeric_limits<double>::infinity()); }

// Least-squares coefficients of the Gaussians in G, into G(j).COEF. For
// method 6 the coefficients of the Gaussians marked in `in_sum` (every one
// when it is empty) sum to zero.
void solve_least_squares(GLOBAL& s, const std::vector<bool>& in_sum) {
  if (s.CALC_METHOD == 6)
    ZERO_SUM_COEFFICIENTS(s, in_sum);
  else
    INITIAL_COEF(s);
}

// The least-squares fit error of the state's Gaussians (see
// solve_least_squares); false when their system is singular or the error is
// no finite number. The state is left as it was.
bool least_squares_error(GLOBAL& s, real& E, const std::vector<bool>& in_sum = {}) {
  TrialFit trial(s);
  try {
    solve_least_squares(s, in_sum);
  } catch (const RuntimeStop&) {
    return false;
  }
  E = CALCULATE_ERR(s);
  return s.NUM_ERROR == 0 && isfinite(E);
}

// The least-squares fit error (see least_squares_error) with the free
// exponents FREE moved to beta_a exp(t d_a); false where that fit fails. The
// state is left as it was.
bool error_along(GLOBAL& s, const std::vector<int>& free, const std::vector<real>& d, real t, real& E) {
  TrialFit trial(s);
  for (std::size_t a = 0; a < free.size(); ++a) s.G[free[a]].BETA = s.G[free[a]].BETA * exp(t * d[a]);
  return least_squares_error(s, E);
}

// The same fit error, and the margin of its rounding (ERROR_ROUNDING_MARGIN,
// with the coefficients of that fit).
bool error_and_margin_along(GLOBAL& s, const std::vector<int>& free, const std::vector<real>& d, real t, real& E,
                            real& margin) {
  TrialFit trial(s);
  for (std::size_t a = 0; a < free.size(); ++a) s.G[free[a]].BETA = s.G[free[a]].BETA * exp(t * d[a]);
  try {
    solve_least_squares(s, {});
  } catch (const RuntimeStop&) {
    return false;
  }
  E = CALCULATE_ERR(s);
  if (s.NUM_ERROR > 0 || !isfinite(E)) return false;
  margin = ERROR_ROUNDING_MARGIN(s, E);
  return s.NUM_ERROR == 0 && isfinite(margin);
}

// The least-squares fit error with the close pair (i, j) replaced by a
// limit it tends to as it closes in on the exponent b: g and r^2 g at b
// (with_derivative; the latter no part of the zero sum of method 6), or g at
// b alone (the Gaussians but j). Infinite where that fit fails (a singular
// system, failed integrals).
real limit_error(GLOBAL& s, int i, int j, real b, bool with_derivative) {
  const Array1<RADIAL_TERM> G = s.G;
  const int NG = s.NUM_GAUSSIANS;
  std::vector<bool> in_sum(static_cast<std::size_t>(NG) + 1, true);
  s.G[i].BETA = b;
  if (with_derivative) {
    s.G[j].BETA = b;
    s.G[j].R_POWER = G[i].R_POWER + 2;
    in_sum[static_cast<std::size_t>(j)] = false;
  } else {
    for (int k = j; k < NG; ++k) s.G[k] = G[k + 1];
    s.NUM_GAUSSIANS = NG - 1;
  }
  real E = 0;
  const bool ok = least_squares_error(s, E, in_sum);
  s.G = G;
  s.NUM_GAUSSIANS = NG;
  return ok ? E : infinite();
}

// The lowest limit error (see limit_error) of the close pair (i, j): at the
// fixed exponent where one of the two is fixed, else over the exponents b
// within MERGED_LIMIT_RANGE of the pair (a golden-section search in log b).
// The error the fit falls to where the pair closes in on its best exponent.
real best_limit_error(GLOBAL& s, int i, int j, bool with_derivative) {
  if (s.G[i].is_fixed()) return limit_error(s, i, j, s.G[i].BETA, with_derivative);
  if (s.G[j].is_fixed()) return limit_error(s, j, i, s.G[j].BETA, with_derivative);
  constexpr real INVPHI = 0.6180339887498948482045868343656381Q;
  real lo = log(min(s.G[i].BETA, s.G[j].BETA) / MERGED_LIMIT_RANGE);
  real hi = log(max(s.G[i].BETA, s.G[j].BETA) * MERGED_LIMIT_RANGE);
  const auto at = [&](real x) { return limit_error(s, i, j, exp(x), with_derivative); };
  real best = at((lo + hi) / 2);  // the pair's geometric mean
  real x1 = hi - INVPHI * (hi - lo), x2 = lo + INVPHI * (hi - lo);
  real f1 = at(x1), f2 = at(x2);
  for (int k = 0; k < MERGED_LIMIT_STEPS; ++k) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - INVPHI * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + INVPHI * (hi - lo);
      f2 = at(x2);
    }
    best = min(best, min(f1, f2));
  }
  return best;
}

// The undamped Taylor (Gauss-Newton) steps of the free exponents in G (0
// for a fixed one), for method 6 with the coefficients summing to zero:
// zero at a stationary point of the fit error. False where the linearised
// system cannot be solved. The state is left as it was.
bool taylor_steps(GLOBAL& s, Array1<real>& DT) {
  TrialFit trial(s);
  const int NG = s.NUM_GAUSSIANS;
  Matrix1 AA, MATFG;
  try {
    int order = FILL_TAYLOR_SYSTEM(s, AA, MATFG);
    if (s.CALC_METHOD == 6) {
      // The coefficient unknowns sum to zero.
      BORDER_ZERO_SUM(AA, MATFG, order, NG);
      ++order;
    }
    GAUSSJ(AA, order, MATFG, 1);
  } catch (const RuntimeStop&) {
    return false;
  }
  if (s.NUM_ERROR > 0) return false;
  alloc1(DT, NG);
  const std::vector<int> rows = TAYLOR_STEP_ROWS(s);
  for (int i = 1; i <= NG; ++i) {
    const int row = rows[static_cast<std::size_t>(i)];
    DT[i] = row > 0 ? -(MATFG(row, 1) / MATFG(i, 1)) : real(0);
    if (!isfinite(DT[i])) return false;
  }
  return true;
}

// The distance of the exponent of Gaussian i to the nearest other exponent
// of its power, at most its own value.
real distance_to_nearest(const GLOBAL& s, int i) {
  real d = s.G[i].BETA;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    if (j != i && s.G[j].R_POWER == s.G[i].R_POWER) d = min(d, abs(s.G[i].BETA - s.G[j].BETA));
  return d;
}

// The second derivatives of the fit error over the free exponents FREE
// (1-based Gaussian numbers) with the coefficients following them as least
// squares (summing to zero for method 6), into H: those with the
// coefficients held (DERV2, filled beforehand) less what the coefficients
// take back, H_bb - H_bc H_cc^-1 H_cb, with
//   H_cc(j, k) = 2 <g_j|g_k>,
//   H_bc(i, j) = d2E/dbeta_i dc_j = -2 c_i <g_i|r^2|g_j> + [i = j] 2 <F - G|r^2|g_i>.
// False where the integrals fail or the coefficient system is singular.
bool reduced_hessian(GLOBAL& s, const std::vector<int>& free, Matrix1& H) {
  const int NG = s.NUM_GAUSSIANS;
  const int n = static_cast<int>(free.size());
  prefetch_overlaps(s, 'G', 'G', {0, 2});
  Matrix1 A, B;
  const int order = s.CALC_METHOD == 6 ? NG + 1 : NG;
  A.alloc(order, order);
  B.alloc(order, n);
  Matrix1 R2;
  R2.alloc(NG, NG);
  for (int j = 1; j <= NG; ++j) {
    for (int k = 1; k <= NG; ++k) {
      s.EXTRA_POWER = 0;
      A(j, k) = 2 * INTEGRATE(s, 'G', j, 'G', k, 0);
      s.EXTRA_POWER = 2;
      R2(j, k) = INTEGRATE(s, 'G', j, 'G', k, 0);
    }
  }
  for (int a = 1; a <= n; ++a) {
    const int i = free[static_cast<std::size_t>(a - 1)];
    s.EXTRA_POWER = 2;
    real residual = INTEGRALXCOEF1(s, 'F', 0, 'G', i, 0);
    for (int k = 1; k <= NG; ++k) residual -= s.G[k].COEF * R2(i, k);
    for (int j = 1; j <= NG; ++j) B(j, a) = -2 * s.G[i].COEF * R2(i, j) + (j == i ? 2 * residual : real(0));
  }
  s.EXTRA_POWER = 0;
  if (s.NUM_ERROR > 0) return false;
  if (s.CALC_METHOD == 6) {
    // The coefficients move within their zero sum: the bordered system.
    for (int j = 1; j <= NG; ++j) {
      A(j, order) = 1;
      A(order, j) = 1;
    }
  }
  Matrix1 X = B;
  try {
    GAUSSJ(A, order, X, n);
  } catch (const RuntimeStop&) {
    return false;
  }
  H.alloc(n, n);
  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      real taken_back = 0;
      for (int j = 1; j <= NG; ++j) taken_back += B(j, a) * X(j, b);
      H(a, b) = s.DERV2(free[static_cast<std::size_t>(a - 1)], free[static_cast<std::size_t>(b - 1)]) - taken_back;
    }
  }
  // Symmetric to rounding; the eigenvalues take it exactly so.
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) H(a, b) = H(b, a) = (H(a, b) + H(b, a)) / 2;
  return true;
}

}  // namespace

real COEFFICIENT_CANCELLATION(GLOBAL& s) {
  const int NG = s.NUM_GAUSSIANS;
  prefetch_overlaps(s, 'G', 'G', {0});
  s.EXTRA_POWER = 0;
  real terms = 0, GG = 0;
  for (int i = 1; i <= NG; ++i) {
    const real ci = s.G[i].COEF;
    terms += abs(ci) * sqrt(abs(INTEGRATE(s, 'G', i, 'G', i, 0)));
    for (int j = 1; j <= NG; ++j) GG += (ci * s.G[j].COEF) * INTEGRATE(s, 'G', i, 'G', j, 0);
  }
  if (!(terms > 0)) return 1;
  if (!(GG > 0)) return infinite();
  return max(real(1), terms / sqrt(GG));
}

bool MERGED_AT_NO_MINIMUM(GLOBAL& s) {
  const int NG = s.NUM_GAUSSIANS;
  // The close pairs with a free exponent.
  std::vector<std::pair<int, int>> close;
  for (int i = 1; i <= NG; ++i) {
    for (int j = i + 1; j <= NG; ++j) {
      const RADIAL_TERM &a = s.G[i], &b = s.G[j];
      if ((a.is_fixed() && b.is_fixed()) || !(a.R_POWER == b.R_POWER)) continue;
      const real larger = max(a.BETA, b.BETA);
      if (larger > 0 && abs(a.BETA - b.BETA) / larger < MERGE_DISTANCE) close.emplace_back(i, j);
    }
  }
  const bool cancelling = COEFFICIENT_CANCELLATION(s) > CANCELLING_RATIO;
  if (!cancelling && close.empty()) return false;
  const real E = CALCULATE_ERR(s);
  if (s.NUM_ERROR > 0) return false;  // a malfunction already
  if (abs(E) <= ZERO_FIT_ERROR * abs(REFERENCE_ERR(s))) return false;
  // At a minimum the Taylor step vanishes: one that would still move an
  // exponent by a fair part of its distance to its neighbour leaves the fit
  // short of its minimum. (Tested first: it takes far fewer integrals than
  // the limits below.)
  if (cancelling) {
    Array1<real> DT;
    if (!taylor_steps(s, DT)) return true;
    for (int i = 1; i <= NG; ++i)
      if (!s.G[i].is_fixed() && !(abs(DT[i]) <= STATIONARY_STEP * distance_to_nearest(s, i))) return true;
  }
  // A close pair tends to a limit as it closes in: to a Gaussian and its
  // derivative, g(b) and r^2 g(b), with coefficients that cancel; else to
  // one Gaussian g(b). The fit with the pair replaced by that limit, at the
  // b the pair closes in on, is what its error falls (or rises) to there.
  // The error at the pair is below the best such limit only where the pair
  // stands apart at a minimum, or does more than one Gaussian would.
  real here = E;
  if (cancelling && !close.empty() && !least_squares_error(s, here)) return true;
  for (const auto& [i, j] : close) {
    if (!(s.G[i].BETA != s.G[j].BETA)) return true;  // one Gaussian counted twice
    // A pair of coefficients of opposite signs closes in on g and r^2 g,
    // whether or not the fit as a whole cancels (d-type Gaussians 0.03 %
    // apart with coefficients of 242 and -242 beside a third Gaussian: their
    // terms are 28 times the fit they sum to, below CANCELLING_RATIO).
    const bool derivative = cancelling || s.G[i].COEF * s.G[j].COEF < 0;
    if (!(here < best_limit_error(s, i, j, derivative) * (1 - CLOSING_MARGIN))) return true;
  }
  return false;
}

namespace {

// Whether the method moved a free exponent of G from where it started.
bool moved_from(const GLOBAL& s, const Array1<real>& start) {
  if (static_cast<int>(start.size()) <= s.NUM_GAUSSIANS) return true;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    if (!s.G[j].is_fixed() && !same_bits(s.G[j].BETA, start[j])) return true;
  return false;
}

}  // namespace

void END_AT_MERGED_EXPONENTS(GLOBAL& s, const Array1<real>& start) {
  if (s.NUM_ERROR > 0) return;
  if (!moved_from(s, start) || !MERGED_AT_NO_MINIMUM(s)) return;
  SET_MALFUNCTION(s, CAUSE_MERGED);
}

int GAUSSIAN_THAT_LEFT(GLOBAL& s, real& part) {
  const real FF = REFERENCE_ERR(s);
  if (!(isfinite(FF) && FF > 0)) return 0;
  prefetch_overlaps(s, 'G', 'G', {0});
  s.EXTRA_POWER = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    if (s.G[j].is_fixed()) continue;
    // The nearest exponent of its power, as a ratio.
    real nearest = std::numeric_limits<double>::infinity();
    for (int k = 1; k <= s.NUM_GAUSSIANS; ++k) {
      if (k == j || !(s.G[k].R_POWER == s.G[j].R_POWER) || !(s.G[k].BETA > 0)) continue;
      nearest = min(nearest, max(s.G[j].BETA / s.G[k].BETA, s.G[k].BETA / s.G[j].BETA));
    }
    if (!(nearest >= LEFT_GAUSSIAN_ISOLATION)) continue;
    part = abs(s.G[j].COEF) * sqrt(abs(INTEGRATE(s, 'G', j, 'G', j, 0)) / FF);
    if (part <= LEFT_GAUSSIAN_SHARE) return j;
  }
  return 0;
}

int GAUSSIAN_BELOW_THE_DATA(GLOBAL& s, real& measured, const Array1<real>& before, bool& on_its_way_back) {
  on_its_way_back = false;
  if (!s.FDP_MODE || !(s.RMIN > 0)) return 0;
  prefetch_overlaps(s, 'G', 'G', {0});
  s.EXTRA_POWER = 0;
  int first = 0;
  real first_measured = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    if (s.G[j].is_fixed()) continue;
    const real whole = gaussian_norm_factor(s.G[j].R_POWER, s.G[j].BETA);
    const real share = sqrt(abs(INTEGRATE(s, 'G', j, 'G', j, 0))) / whole;
    if (!(isfinite(whole) && whole > 0 && share <= BELOW_THE_DATA_SHARE)) continue;
    // Its exponent fell on the last step: it widens toward the rows.
    const bool widening = static_cast<int>(before.size()) > j && s.G[j].BETA < before[j];
    if (!widening) {
      measured = share;
      return j;
    }
    if (first == 0) {
      first = j;
      first_measured = share;
    }
  }
  if (first > 0) {
    measured = first_measured;
    on_its_way_back = true;
  }
  return first;
}

void END_AT_A_GAUSSIAN_THAT_LEFT(GLOBAL& s, const Array1<real>& start, const Array1<real>& last) {
  if (s.NUM_ERROR > 0 || !moved_from(s, start)) return;
  const real E = CALCULATE_ERR(s);
  if (s.NUM_ERROR > 0 || FIT_MISSED_THE_FUNCTION(E, REFERENCE_ERR(s))) return;
  real part = 0;
  int cause = CAUSE_LEFT_GAUSSIAN;
  // A Gaussian that does nothing for the fit may drift back as the others
  // move; one below the data is on its way back only where its exponent fell
  // on the method's last step, widening it toward the rows, and more
  // iterations help only where every Gaussian below the data is.
  bool may_return = true;
  int j = GAUSSIAN_THAT_LEFT(s, part);
  if (j == 0) {
    cause = CAUSE_BELOW_THE_DATA;
    j = GAUSSIAN_BELOW_THE_DATA(s, part, static_cast<int>(last.size()) > s.NUM_GAUSSIANS ? last : start, may_return);
  }
  if (j == 0 || s.NUM_ERROR > 0) return;
  s.LEFT_GAUSSIAN = j;
  s.LEFT_GAUSSIAN_PART = part;
  s.LEFT_GAUSSIAN_MAY_RETURN = may_return;
  SET_MALFUNCTION(s, cause);
}

void END_AT_FEWER_GAUSSIANS(GLOBAL& s, const Array1<real>& start, const Array1<real>& last) {
  END_AT_MERGED_EXPONENTS(s, start);
  END_AT_A_GAUSSIAN_THAT_LEFT(s, start, last);
}

real ERROR_ROUNDING_MARGIN(GLOBAL& s, real E) {
  // The size of the terms the error is summed from: <F|F>, and <G|G> as
  // large as its coefficients make it where they cancel.
  const real terms = GAUSSIAN_TERMS(s);
  return RISE_MARGIN * abs(E) + ERROR_ROUNDING * (abs(REFERENCE_ERR(s)) + terms * terms);
}

bool AWAY_FROM_A_MINIMUM(GLOBAL& s) {
  TrialFit trial(s);
  const int NG = s.NUM_GAUSSIANS;
  const real E = CALCULATE_ERR(s);
  // Integrals that fail here fail again for the report, which names them.
  if (s.NUM_ERROR > 0 || !isfinite(E)) return false;
  if (abs(E) <= ZERO_FIT_ERROR * abs(REFERENCE_ERR(s))) return false;
  DERIVATIVES(s);
  if (s.NUM_ERROR > 0) return false;
  std::vector<int> free;
  for (int i = 1; i <= NG; ++i)
    if (!s.G[i].is_fixed()) free.push_back(i);
  const int n = static_cast<int>(free.size());
  if (n == 0) return false;
  // The gradient and the curvature over u_i = ln beta_i, the coefficients
  // following the exponents: g_i = beta_i dE/dbeta_i and
  // H_ij = beta_i beta_j d2E/dbeta_i dbeta_j + [i = j] g_i. Free of the
  // function's size but for the factor <F|F> that the error has too, and of
  // the scale of r.
  Matrix1 H;
  if (!reduced_hessian(s, free, H)) return false;
  const std::size_t m = free.size();
  std::vector<real> g(m);
  for (std::size_t a = 0; a < m; ++a) {
    const real beta_a = s.G[free[a]].BETA;
    g[a] = beta_a * s.DERV1[free[a]];
    for (std::size_t b = 0; b < m; ++b) {
      real& h = H(static_cast<int>(a) + 1, static_cast<int>(b) + 1);
      h = h * (beta_a * s.G[free[b]].BETA) + (a == b ? g[a] : real(0));
      if (!isfinite(h)) return false;
    }
  }
  // The directions in which the error may fall: each exponent alone against
  // its gradient, and the directions of curvature below -NEGATIVE_CURVATURE
  // times the largest in size, either way.
  std::vector<std::vector<real>> directions;
  for (std::size_t a = 0; a < m; ++a) {
    if (!(g[a] != 0)) continue;
    std::vector<real> d(m, real(0));
    d[a] = g[a] > 0 ? real(-1) : real(1);
    directions.push_back(d);
  }
  Matrix1 vectors;
  Array1<real> eigenvalues;
  JACOBI_KALDE(n, H, vectors, eigenvalues, 0);
  real largest = 0;
  for (int k = 1; k <= n; ++k) largest = max(largest, abs(eigenvalues[k]));
  for (int k = 1; k <= n; ++k) {
    if (!(eigenvalues[k] < -NEGATIVE_CURVATURE * largest)) continue;
    for (const real sign : {real(1), real(-1)}) {
      std::vector<real> d(m);
      for (std::size_t a = 0; a < m; ++a) d[a] = sign * vectors(static_cast<int>(a) + 1, k);
      directions.push_back(d);
    }
  }
  // A direction tells only where the error does fall there, by more than the
  // rounding of the error: the derivatives come from overlaps whose own
  // rounding can mimic a slope or a curvature where the fit is at its
  // minimum. The step is where the second-order model along the direction
  // is lowest (at most MINIMUM_PROBE_STEP), then a quarter and a sixteenth
  // of it.
  const real margin = ERROR_ROUNDING_MARGIN(s, E);
  for (const std::vector<real>& d : directions) {
    real slope = 0, curvature = 0;
    for (std::size_t a = 0; a < m; ++a) {
      slope += g[a] * d[a];
      for (std::size_t b = 0; b < m; ++b)
        curvature += d[a] * H(static_cast<int>(a) + 1, static_cast<int>(b) + 1) * d[b];
    }
    real t = MINIMUM_PROBE_STEP;
    if (curvature > 0 && slope < 0) t = min(t, -slope / curvature);
    const real predicted = -(slope * t) - curvature * t * t / 2;
    if (!(predicted > 2 * margin)) continue;
    for (int k = 0; k < 3; ++k, t = t / 4) {
      real Et = 0;
      if (error_along(s, free, d, t, Et) && Et < E - margin) return true;
    }
  }
  return false;
}

bool SHORT_OF_THE_FUNCTION_SCALE(GLOBAL& s) {
  const real wide = EXPONENT_AS_WIDE_AS_THE_FUNCTION(s);
  std::vector<int> free;
  real mean_log = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    if (s.G[j].is_fixed() || !(s.G[j].BETA > 0)) continue;
    free.push_back(j);
    mean_log += log(s.G[j].BETA);
  }
  if (free.empty() || !(wide > 0)) return false;
  // The move in ln beta, one for every free exponent, that makes their
  // geometric mean as wide as the function, taken in steps of about a
  // factor 2 (at most SCALE_PATH_STEPS of them).
  const real way = log(wide) - mean_log / static_cast<real>(free.size());
  if (!isfinite(way)) return false;
  const double halvings = std::ceil(static_cast<double>(abs(way) / log(real(2))));
  const int steps = static_cast<int>(std::clamp(halvings, 1.0, static_cast<double>(SCALE_PATH_STEPS)));
  const std::vector<real> ones(free.size(), real(1));
  real E0 = 0, margin0 = 0;
  if (!error_and_margin_along(s, free, ones, 0, E0, margin0)) return false;
  real E_before = E0, margin_before = margin0;
  for (int k = 1; k <= steps; ++k) {
    real E = 0, margin = 0;
    if (!error_and_margin_along(s, free, ones, way * k / steps, E, margin)) return false;
    // A rise on the way, beyond rounding, may hold a minimum behind it.
    if (E > E_before + max(margin, margin_before)) return false;
    E_before = E;
    margin_before = margin;
  }
  return E_before < E0 - margin0;
}

void END_AT_CHANGE_OF_THE_ERROR(GLOBAL& s) {
  if (s.NUM_ERROR > 0) return;
  if (AWAY_FROM_A_MINIMUM(s)) SET_MALFUNCTION(s, CAUSE_AWAY_FROM_MINIMUM);
}

real START_ERROR(GLOBAL& s) {
  if (s.CALC_METHOD != 6) return s.ERROR_MC;
  real E = 0;
  return least_squares_error(s, E) ? E : infinite();
}

bool ERROR_ROSE_ABOVE_START(GLOBAL& s, real start) { return ERROR_ABOVE_START(s, s.ERROR_FINAL, start); }

bool ERROR_ABOVE_START(GLOBAL& s, real E, real start) {
  const real margin = RISE_MARGIN * abs(start) + ZERO_FIT_ERROR * abs(REFERENCE_ERR(s));
  return E > start + margin;
}

}  // namespace krt
