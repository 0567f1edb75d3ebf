// Exit criteria, and the checks and endings every method shares: merged
// exponents, the causes of a malfunction, the bound of a runaway exponent
// (see methods.h and method_support.h).
#include "METHODS/methods.h"

#include <iostream>
#include <cstdint>
#include <limits>
#include <vector>

#include "LIBRARY/fit.h"
#include "failure.h"
#include "FILES/keyfile.h"
#include "LIBRARY/format.h"
#include "LIBRARY/linear.h"
#include "LIBRARY/text.h"
#include "NUMERICALDER/numericalder.h"
#include "METHODS/method_support.h"

namespace krt {

namespace method_support {

void announce(GLOBAL& s) {
  write_list_line(std::cout, "");
  write_list_line(std::cout, rtrim(MESSAGE(s, 32)));
  std::cout.flush();
}

real exponent_bound(const GLOBAL& s) {
  real largest = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    if (!s.G[j].is_fixed() && isfinite(s.G[j].BETA) && s.G[j].BETA > largest) largest = s.G[j].BETA;
  if (!(largest > 0) && s.RMAX > 0) largest = real(1) / (s.RMAX * s.RMAX);
  return largest > 0 ? MAX_GROWTH * largest : real(0);
}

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

}  // namespace method_support

using namespace method_support;

namespace {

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

// The least-squares fit error of the state's Gaussians; false when their
// overlap system is singular or the error is no finite number. The state
// is left as it was.
bool least_squares_error(GLOBAL& s, real& E) {
  TrialFit trial(s);
  try {
    INITIAL_COEF(s);
  } catch (const RuntimeStop&) {
    return false;
  }
  E = CALCULATE_ERR(s);
  return s.NUM_ERROR == 0 && isfinite(E);
}

}  // namespace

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

bool exponents_merged(const GLOBAL& s, const Array1<real>& beta) { return closest_pair(s, beta) < MERGE_DISTANCE; }

void SET_MALFUNCTION(GLOBAL& s, int cause) {
  s.NUM_ERROR = 1;
  if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = cause;
}

namespace {

// The least-squares fit error with the merged pair (i, j) replaced by the
// limit it tends to as it closes in: g and r^2 g at the one exponent b.
// Infinite where that fit fails (a singular system, failed integrals).
real merged_limit_error(GLOBAL& s, int i, int j, real b) {
  const RADIAL_TERM a = s.G[i], c = s.G[j];
  s.G[i].BETA = b;
  s.G[j].BETA = b;
  s.G[j].R_POWER = a.R_POWER + 2;
  real E = 0;
  const bool ok = least_squares_error(s, E);
  s.G[i] = a;
  s.G[j] = c;
  return ok ? E : static_cast<real>(std::numeric_limits<double>::infinity());
}

// The lowest merged-limit error of the pair (i, j) over the exponents b
// within MERGED_LIMIT_RANGE of the pair (a golden-section search in log b):
// the error the fit falls to where the pair closes in on its best exponent.
real best_merged_limit_error(GLOBAL& s, int i, int j) {
  constexpr real INVPHI = 0.6180339887498948482045868343656381Q;
  real lo = log(min(s.G[i].BETA, s.G[j].BETA) / MERGED_LIMIT_RANGE);
  real hi = log(max(s.G[i].BETA, s.G[j].BETA) * MERGED_LIMIT_RANGE);
  const auto at = [&](real x) { return merged_limit_error(s, i, j, exp(x)); };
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

// The undamped Taylor (Gauss-Newton) steps of the exponents in G: zero at a
// stationary point of the fit error. False where the linearised system
// cannot be solved. The state is left as it was.
bool taylor_steps(GLOBAL& s, Array1<real>& DT) {
  TrialFit trial(s);
  const int NG = s.NUM_GAUSSIANS;
  Matrix1 AA, MATFG;
  try {
    FILL_TAYLOR_SYSTEM(s, AA, MATFG);
    GAUSSJ(AA, 2 * NG, MATFG, 1);
  } catch (const RuntimeStop&) {
    return false;
  }
  if (s.NUM_ERROR > 0) return false;
  alloc1(DT, NG);
  for (int i = 1; i <= NG; ++i) {
    DT[i] = -(MATFG(NG + i, 1) / MATFG(i, 1));
    if (!isfinite(DT[i])) return false;
  }
  return true;
}

}  // namespace

bool merged_pairs_closing_in(GLOBAL& s, const std::vector<std::pair<int, int>>& pairs) {
  if (pairs.empty()) return false;
  const real E = CALCULATE_ERR(s);
  if (s.NUM_ERROR > 0) return false;  // a malfunction already
  if (abs(E) <= ZERO_FIT_ERROR * abs(REFERENCE_ERR(s))) return false;
  // A pair closing in tends to a Gaussian and its derivative: the fit with
  // the pair replaced by that limit, g(b) and r^2 g(b), is what its error
  // falls to, at the b the pair closes in on. The error at the pair is above
  // the best such limit where it still falls as the pair closes in, and
  // below it only where the pair stands apart at a minimum.
  real here = 0;
  if (!least_squares_error(s, here)) return true;
  for (const auto& p : pairs) {
    if (!(s.G[p.first].BETA != s.G[p.second].BETA)) return true;  // one Gaussian counted twice
    const real limit = best_merged_limit_error(s, p.first, p.second);
    if (!(here < limit * (1 - CLOSING_MARGIN))) return true;
  }
  // Below the limit, the pair must also be at a minimum of the error, where
  // the Taylor step vanishes: a step that would still move an exponent of
  // the pair by a fair part of their distance (towards a pair further apart,
  // or closer) leaves the fit short of its minimum.
  Array1<real> DT;
  if (!taylor_steps(s, DT)) return true;
  for (const auto& p : pairs) {
    const real distance = abs(s.G[p.first].BETA - s.G[p.second].BETA);
    if (!(abs(DT[p.first]) <= STATIONARY_PAIR_STEP * distance && abs(DT[p.second]) <= STATIONARY_PAIR_STEP * distance))
      return true;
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

real START_ERROR(GLOBAL& s) {
  if (s.CALC_METHOD != 6) return s.ERROR_MC;
  const real none = static_cast<real>(std::numeric_limits<double>::infinity());
  TrialFit trial(s);
  const int mode = s.SETPBACK_MODE;
  s.SETPBACK_MODE = 2;
  real E = none;
  try {
    STEPPING_BACK_COEFFICIENTS(s);
    E = CALCULATE_ERR(s);
  } catch (const RuntimeStop&) {
    E = none;
  }
  s.SETPBACK_MODE = mode;
  return s.NUM_ERROR == 0 && isfinite(E) ? E : none;
}

bool ERROR_ROSE_ABOVE_START(GLOBAL& s, real start) {
  if (s.NUM_ITERATIONS < 1) return false;
  if (s.CALC_METHOD == 1 && s.ITER_DONE <= 2) return false;
  const real margin = RISE_MARGIN * abs(start) + ZERO_FIT_ERROR * abs(REFERENCE_ERR(s));
  return s.ERROR_FINAL > start + margin;
}

}  // namespace krt
