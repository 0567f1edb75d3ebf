// Exponent derivatives of the fit error against finite differences of the
// error itself, the perfect fit, and the same bits from every path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LIBRARY/fit.h"
#include "NUMERICALDER/numericalder.h"
#include "NUMERICALINT/integral_cache.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"

namespace krt {
namespace {

real rel_err(real got, real want) { return abs(got - want) / abs(want); }

// F = e^-r, trimmed at R = 3 over D = 1 (TRIM_RMAX 4); G = two Gaussians.
GLOBAL fit_state(char trim) {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  s.TRIM_TYPE = trim;
  s.R_SCALE = 20;
  s.RMAX = 12;
  s.TRIM_RMIN = 0;
  s.TRIM_RMAX = trim == 'N' ? 12 : 4;
  s.NUM_FUNCTIONS = 1;
  s.F.assign(2, RADIAL_TERM{});
  s.F[1].COEF = 1;
  s.F[1].ALPHA = 1;
  s.F[1].TRIM_RADIUS = 3;
  s.F[1].TRIM_DELTA = 1;
  s.NUM_GAUSSIANS = 2;
  s.G.assign(3, RADIAL_TERM{});
  s.G[1].COEF = real(0.4);
  s.G[1].BETA = real(0.3);
  s.G[2].COEF = real(0.6);
  s.G[2].BETA = real(1.5);
  s.G[2].R_POWER = 1;
  return s;
}

// The fit error as the fit minimises and the report prints it, with the
// exponents of Gaussians i and j moved by hi and hj.
real shifted_error(GLOBAL s, int i, real hi, int j, real hj) {
  s.G[i].BETA += hi;
  s.G[j].BETA += hj;
  return CALCULATE_ERR(s);
}

// dE/dβ_i by central differences of steps h and h/2, extrapolated (error of
// order h^4).
real difference_gradient(const GLOBAL& s, int i, real h) {
  auto central = [&](real d) { return (shifted_error(s, i, d, i, 0) - shifted_error(s, i, -d, i, 0)) / (2 * d); };
  return (4 * central(h / 2) - central(h)) / 3;
}

// d²E/dβ_i dβ_j the same way.
real difference_second(const GLOBAL& s, int i, int j, real hi, real hj) {
  auto central = [&](real di, real dj) {
    if (i == j) return (shifted_error(s, i, di, i, 0) - 2 * shifted_error(s, i, 0, i, 0) + shifted_error(s, i, -di, i, 0)) /
                       (di * di);
    return (shifted_error(s, i, di, j, dj) - shifted_error(s, i, di, j, -dj) - shifted_error(s, i, -di, j, dj) +
            shifted_error(s, i, -di, j, -dj)) /
           (4 * di * dj);
  };
  return (4 * central(hi / 2, hj / 2) - central(hi, hj)) / 3;
}

TEST(Derivatives, AgreeWithFiniteDifferencesOfThePrintedError) {
  // The derivatives are those of the error CALCULATE_ERR gives, from the
  // same overlaps: the same range (the overlaps of two Gaussians run to
  // R_SCALE, 20, beyond the end of the trimmed F, 4, and beyond the decay
  // radius, 12; a diffuse Gaussian, 0.02, reaches that far), the same
  // trimming (cut at R = 3 under "T", faded over [3, 4] under "H" and "S")
  // and the same precision: they agree with the differences of the error to
  // what the differences themselves hold (about 1.0E-15 here).
  GLOBAL diffuse = fit_state('N');
  diffuse.G[1].BETA = real(0.02);
  struct Case {
    const char* name;
    GLOBAL s;
  };
  const Case cases[] = {{"trimmed T", fit_state('T')},
                        {"trimmed H", fit_state('H')},
                        {"trimmed S", fit_state('S')},
                        {"diffuse N", diffuse}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GLOBAL s = c.s;
    DERIVATIVES(s);
    EXPECT_EQ(s.NUM_ERROR, 0);
    EXPECT_EQ(s.EXTRA_POWER, 0);
    ASSERT_EQ(s.DERV1.size(), 3u);
    for (int i = 1; i <= 2; ++i) {
      const real fd1 = difference_gradient(c.s, i, real(1e-4) * c.s.G[i].BETA);
      EXPECT_LT(static_cast<double>(rel_err(s.DERV1[i], fd1)), 1e-12)
          << "DERV1 " << i << ": " << to_text(s.DERV1[i]) << " vs " << to_text(fd1);
      for (int j = 1; j <= 2; ++j) {
        const real fd2 = difference_second(c.s, i, j, real(1e-4) * c.s.G[i].BETA, real(1e-4) * c.s.G[j].BETA);
        EXPECT_LT(static_cast<double>(rel_err(s.DERV2(i, j), fd2)), 1e-12)
            << "DERV2 " << i << j << ": " << to_text(s.DERV2(i, j)) << " vs " << to_text(fd2);
      }
    }
    EXPECT_TRUE(same_bits(s.DERV2(1, 2), s.DERV2(2, 1)));
    // The exit test's gradient element and the single second derivative are
    // the report's.
    GLOBAL one = c.s;
    EXPECT_TRUE(same_bits(F_DERIVATIVE(one, 2), s.DERV1[2]));
    EXPECT_TRUE(same_bits(S_DERIVATIVE(one, 2, 1), s.DERV2(1, 2)));
    EXPECT_TRUE(same_bits(S_DERIVATIVE(one, 2, 2), s.DERV2(2, 2)));
  }
}

TEST(Derivatives, PerfectFitHasZeroGradient) {
  // Fitting a Gaussian with itself, split into 0.1 + 0.9: F - G is rounding
  // noise, the gradient 0, and d²E/dβ_i dβ_j = 2 c_i c_j ∫ r^6 e^(-1.6 r^2) dr.
  GLOBAL s = fit_state('N');
  s.F[1].ALPHA = 0;
  s.F[1].BETA = real(0.8);
  for (int j = 1; j <= 2; ++j) {
    s.G[j].BETA = real(0.8);
    s.G[j].R_POWER = 0;
  }
  s.G[1].COEF = from_text("0.1");
  s.G[2].COEF = from_text("0.9");
  DERIVATIVES(s);
  EXPECT_EQ(s.NUM_ERROR, 0);
  const real peak = tgamma(real(3.5)) / pow(real(1.6), real(3.5));  // ∫ 2 r^6 e^(-1.6 r^2) dr
  for (int i = 1; i <= 2; ++i) {
    EXPECT_LT(abs(s.DERV1[i]), real(1e-30)) << to_text(s.DERV1[i]);
    for (int j = 1; j <= 2; ++j)
      EXPECT_LT(static_cast<double>(rel_err(s.DERV2(i, j), (s.G[i].COEF * s.G[j].COEF) * peak)), 1e-20)
          << to_text(s.DERV2(i, j));
  }
}

TEST(Derivatives, ZeroCoefficientGivesZeroRowAndColumn) {
  GLOBAL s = fit_state('S');
  s.G[1].COEF = 0;
  DERIVATIVES(s);
  EXPECT_EQ(s.DERV1[1], 0);
  EXPECT_EQ(s.DERV2(1, 1), 0);
  EXPECT_EQ(s.DERV2(1, 2), 0);
  EXPECT_EQ(s.DERV2(2, 1), 0);
  EXPECT_NE(s.DERV2(2, 2), 0);
}

TEST(Derivatives, NonFiniteOverlapFlagsMalfunction) {
  GLOBAL s = fit_state('S');
  s.G[2].R_POWER = -5;  // r^-5 at r = 0
  EXPECT_TRUE(isnan(F_DERIVATIVE(s, 2)));
  EXPECT_EQ(s.NUM_ERROR, 1);
}

// F = e^-r with seven Gaussians of powers 0 and 1.
GLOBAL seven_gaussians() {
  GLOBAL s = fit_state('N');
  s.NUM_GAUSSIANS = 7;
  s.G.assign(8, RADIAL_TERM{});
  for (int j = 1; j <= 7; ++j) {
    s.G[j].COEF = real(0.1) * j;
    s.G[j].BETA = real(0.05) * pow(real(2.5), real(j - 1));
    s.G[j].R_POWER = j % 2;
  }
  return s;
}

bool same_value(real a, real b) { return same_bits(a, b) || (isnan(a) && isnan(b)); }

TEST(Derivatives, BatchesGiveTheBitsOfTheSingleElements) {
  // DERIVATIVES and the exit test's gradient integrate their overlaps
  // together (in parallel, into the integral cache); every element and flag
  // must be the one the element alone gives on the reference path (no
  // cache, one thread).
  struct Case {
    const char* name;
    GLOBAL s;
  };
  GLOBAL nonfinite = fit_state('S');
  nonfinite.G[2].R_POWER = -5;
  const Case cases[] = {{"S", fit_state('S')}, {"N", fit_state('N')}, {"H", fit_state('H')},
                        {"T", fit_state('T')}, {"seven Gaussians", seven_gaussians()}, {"non-finite", nonfinite}};
  const int threads = worker_threads();
  const bool cache = integral_cache_enabled();
  for (const Case& c : cases) {
    const int n = c.s.NUM_GAUSSIANS;
    set_integral_cache_enabled(false);
    set_worker_threads(1);
    GLOBAL one = c.s;
    std::vector<real> d1(static_cast<std::size_t>(n) + 1);
    Matrix1 d2;
    d2.alloc(n, n);
    for (int i = 1; i <= n; ++i) {
      d1[static_cast<std::size_t>(i)] = F_DERIVATIVE(one, i);
      for (int j = 1; j <= n; ++j) d2(i, j) = S_DERIVATIVE(one, i, j);
    }
    set_integral_cache_enabled(true);
    for (int t : {1, 8}) {
      set_worker_threads(t);
      clear_integral_cache();
      const std::string what = std::string(c.name) + ", " + std::to_string(t) + " threads";
      GLOBAL s = c.s;
      Array1<real> D;
      F_DERIVATIVES(s, D);
      ASSERT_EQ(D.size(), static_cast<std::size_t>(n) + 1) << what;
      for (int i = 1; i <= n; ++i) EXPECT_TRUE(same_value(D[i], d1[static_cast<std::size_t>(i)])) << what << " " << i;
      EXPECT_EQ(s.NUM_ERROR, one.NUM_ERROR) << what;
      GLOBAL all = c.s;
      DERIVATIVES(all);
      EXPECT_EQ(all.NUM_ERROR, one.NUM_ERROR) << what;
      for (int i = 1; i <= n; ++i) {
        EXPECT_TRUE(same_value(all.DERV1[i], d1[static_cast<std::size_t>(i)])) << what << " DERV1 " << i;
        for (int j = 1; j <= n; ++j) EXPECT_TRUE(same_value(all.DERV2(i, j), d2(i, j))) << what << " DERV2 " << i << j;
      }
    }
  }
  set_worker_threads(threads);
  set_integral_cache_enabled(cache);
}

}  // namespace
}  // namespace krt
