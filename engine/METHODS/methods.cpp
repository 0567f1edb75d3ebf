// Exit criteria, and what every method shares: the causes of a
// malfunction, the bound of a runaway exponent and the closest pair of
// exponents (see methods.h and method_support.h).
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
#include "NUMERICALINT/numericalint.h"
#include "METHODS/method_support.h"

namespace krt {

namespace method_support {

// Writes an empty line before message 32, then flushes so that the notice shows before a long run
// begins.
void announce(GLOBAL& s) {
  write_list_line(console(), "");
  write_list_line(console(), rtrim(MESSAGE(s, 32)));
  console().flush();
}

real function_scale_exponent(GLOBAL& s) {
  real moment[2];
  const bool sound = REFERENCE_R2_MOMENTS(s, moment);
  // A failed moment call, or a moment of 0 that makes beta infinite, NaN or 0, gives 0 in place of
  // beta.
  const real beta = 3 * moment[0] / (4 * moment[1]);
  return sound && isfinite(beta) && beta > 0 ? beta : real(0);
}

real exponent_bound(GLOBAL& s) {
  real largest = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    if (!s.G[j].is_fixed() && isfinite(s.G[j].BETA) && s.G[j].BETA > largest) largest = s.G[j].BETA;
  if (const real own = function_scale_exponent(s); own > largest) largest = own;
  // Without a free exponent or a function scale, RMAX sets the scale: RMAX = 10 gives 0.01 and a
  // bound of 1.0E+4, while free exponents up to 2 beside a scale of 0.25 give 2.0E+6.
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
      // Skips a pair whose larger exponent is 0, negative or NaN, so there is no division by zero;
      // exponents 1 and 1.005 give 0.005/1.005, about 0.005, below MERGE_DISTANCE.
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

}  // namespace method_support

using namespace method_support;

namespace {

// The five fields that exit criterion 2 saves and puts back.
void copy_saved_fields(const Array1<RADIAL_TERM>& from, Array1<RADIAL_TERM>& to, int n) {
  // Grows TO so that slots 1 to n exist; it is never shrunk.
  if (static_cast<int>(to.size()) < n + 1) to.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    to[i].FACTOR = from[i].FACTOR;
    to[i].COEF = from[i].COEF;
    to[i].R_POWER = from[i].R_POWER;
    to[i].ALPHA = from[i].ALPHA;
    to[i].BETA = from[i].BETA;
  }
}

}  // namespace

real FIT_ERROR_SCALE(GLOBAL& s) {
  const real FF = REFERENCE_ERR(s);
  // The fallback of 1 keeps EXIT_GRADIENT from dividing by zero or NaN when F has no weight.
  return isfinite(FF) && FF > 0 ? FF : real(1);
}

real EXIT_GRADIENT(real beta, real dE_dbeta, real scale) { return abs(beta * dE_dbeta) / scale; }

real EXIT_STEP(real beta, real step) { return abs(step) / beta; }

bool EXITCAL(GLOBAL& s, int ITER, real S, real E_OLD, real E_NEW) {
  const int NG = s.NUM_GAUSSIANS;
  switch (s.EXIT_CRITERIA) {
    case 1: {
      // Method 1 tests its gradient only on its first two iterations and on every 50th; other
      // methods use K = 100, a multiple of 50, so every call tests.
      const int K = s.CALC_METHOD == 1 ? ITER : 100;
      if (K % 50 != 0 && ITER > 2) return false;
      F_DERIVATIVES(s, s.DERV1AUX);
      const real scale = FIT_ERROR_SCALE(s);
      bool small = true;
      // A fixed exponent is no variable of the fit: its derivative need not
      // vanish at the minimum.
      for (int i = 1; i <= NG; ++i) {
        if (s.G[i].is_fixed()) continue;
        if (!isfinite(s.DERV1AUX[i])) {
          // A gradient that cannot be computed is no sign of convergence.
          SET_MALFUNCTION(s, CAUSE_GRADIENT);
          return true;
        }
        // Negated so that a NaN measure counts as not small.
        if (!(EXIT_GRADIENT(s.G[i].BETA, s.DERV1AUX[i], scale) <= s.EXIT_VALUE)) small = false;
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
      // Three calls in a row without a smaller change put back the Gaussians saved at the smallest
      // change, and the method stops.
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

void SET_MALFUNCTION(GLOBAL& s, int cause) {
  s.NUM_ERROR = 1;
  // Only the first cause is kept, while every call still sets NUM_ERROR.
  if (s.NUM_ERROR_CAUSE == 0) s.NUM_ERROR_CAUSE = cause;
}

}  // namespace krt
