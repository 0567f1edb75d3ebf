// Exponent derivatives of the fit error against finite differences, the
// perfect fit, and the agreement of the derivative integrand with the point values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LIBRARY/fit.h"
#include "LIBRARY/model.h"
#include "NUMERICALDER/numericalder.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"

namespace krt {
namespace {

real rel_err(real got, real want) { return abs(got - want) / abs(want); }

// F = e^-r, trimmed "S" at R = 3 over D = 1 (TRIM_RMAX 4); G = two s Gaussians.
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

// The fit error as the fit minimises and the report prints it.
real fit_error(GLOBAL s) { return CALCULATE_ERR(s); }

real shifted_error(GLOBAL s, int i, real hi, int j, real hj) {
  s.G[i].BETA += hi;
  s.G[j].BETA += hj;
  return fit_error(s);
}

// The derivative integrals stop at a relative 1.0E-4 of their last
// extrapolation step, so they carry a few parts in 10^4.
const real kTol = real(2e-3);

TEST(Derivatives, AgreeWithFiniteDifferencesOfThePrintedError) {
  // The derivatives are those of the error CALCULATE_ERR gives, whose
  // overlaps of two Gaussians run to R_SCALE (20): the Gaussians' tails
  // beyond the end of the trimmed F (4) and beyond the decay radius (12)
  // count, for a diffuse Gaussian (0.02) most of all.
  // Cut at R = 3, F - G jumps there: the derivative integrals are taken on
  // each side apart, whose parts of opposite sign leave a sum of a third of
  // their size (so a third of the accuracy).
  struct Case {
    const char* name;
    GLOBAL s;
    real tol;
  };
  GLOBAL diffuse = fit_state('N');
  diffuse.G[1].BETA = real(0.02);
  const Case cases[] = {
      {"trimmed S", fit_state('S'), kTol}, {"trimmed T", fit_state('T'), 3 * kTol}, {"diffuse N", diffuse, kTol}};
  for (const Case& c : cases) {
    GLOBAL s = c.s;
    DERIVATIVES(s);
    EXPECT_EQ(s.NUM_ERROR, 0) << c.name;
    ASSERT_EQ(s.DERV1.size(), 3u);
    // Steps relative to the exponents, for the diffuse one too.
    auto h1 = [&](int i) { return real(1e-4) * c.s.G[i].BETA; };
    auto h2 = [&](int i) { return real(1e-2) * c.s.G[i].BETA; };
    for (int i = 1; i <= 2; ++i) {
      const real fd1 = (shifted_error(c.s, i, h1(i), i, 0) - shifted_error(c.s, i, -h1(i), i, 0)) / (2 * h1(i));
      EXPECT_LT(rel_err(s.DERV1[i], fd1), c.tol) << c.name << " DERV1 " << i << ": " << to_text(s.DERV1[i])
                                                 << " vs " << to_text(fd1);
      for (int j = 1; j <= 2; ++j) {
        real fd2;
        if (i == j) {
          fd2 = (shifted_error(c.s, i, h2(i), i, 0) - 2 * fit_error(c.s) + shifted_error(c.s, i, -h2(i), i, 0)) /
                (h2(i) * h2(i));
        } else {
          fd2 = (shifted_error(c.s, i, h2(i), j, h2(j)) - shifted_error(c.s, i, h2(i), j, -h2(j)) -
                 shifted_error(c.s, i, -h2(i), j, h2(j)) + shifted_error(c.s, i, -h2(i), j, -h2(j))) /
                (4 * h2(i) * h2(j));
        }
        EXPECT_LT(rel_err(s.DERV2(i, j), fd2), c.tol) << c.name << " DERV2 " << i << j << ": "
                                                      << to_text(s.DERV2(i, j)) << " vs " << to_text(fd2);
      }
    }
    EXPECT_EQ(s.DERV2(1, 2), s.DERV2(2, 1));
    // The gradient element of the exit test is the same integral.
    EXPECT_EQ(F_DERIVATIVE(s, 2), s.DERV1[2]);
  }
}

TEST(Derivatives, PerfectFitHasZeroGradientAndConverges) {
  // Fitting a Gaussian with itself, split into 0.1 + 0.9: F - G is rounding
  // noise, the gradient 0; the absolute floor ends each integral at its first test.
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
    const RombergResult r = romberg_method_pure(s, i, 0, 1);
    EXPECT_TRUE(r.converged);
    EXPECT_EQ(r.steps, 5);
    for (int j = 1; j <= 2; ++j)
      EXPECT_LT(rel_err(s.DERV2(i, j), (s.G[i].COEF * s.G[j].COEF) * peak), kTol) << to_text(s.DERV2(i, j));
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

TEST(Derivatives, IntegrandUsesTheTrimmedReferenceValue) {
  // One function for plots, derivatives and integrals: F - G of the
  // derivative integrand is YCALC1 (mode 2) - YCALC2 under every trimming type.
  for (char trim : {'N', 'T', 'H', 'S'}) {
    const GLOBAL s = fit_state(trim);
    for (real r : {real(0), real(1), real(3), real(3.25), real(3.9), real(4)}) {
      EXPECT_EQ(FUNCTION_MET(s, r, 1, 1, 0), YCALC1(s, r, 2) - YCALC2(s, r)) << trim << " r=" << to_text(r, 3);
    }
  }
}

TEST(Derivatives, NonFiniteIntegrandFlagsMalfunction) {
  GLOBAL s = fit_state('S');
  s.G[2].R_POWER = -5;  // r^-5 at r = 0
  EXPECT_TRUE(isnan(F_DERIVATIVE(s, 2)));
  EXPECT_EQ(s.NUM_ERROR, 1);
}

// F = e^-r with seven Gaussians of powers 0 and 1: more integrals than one
// shared-abscissa group takes.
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

TEST(Derivatives, BatchesGiveTheBitsOfTheSingleIntegrals) {
  // DERIVATIVES and the exit test's gradient integrate their elements together
  // (on shared abscissas, in parallel); every element and flag must be the one
  // its own integration gives.
  struct Case {
    const char* name;
    GLOBAL s;
  };
  GLOBAL nonfinite = fit_state('S');
  nonfinite.G[2].R_POWER = -5;
  const Case cases[] = {{"S", fit_state('S')}, {"N", fit_state('N')}, {"H", fit_state('H')},
                        {"seven Gaussians", seven_gaussians()}, {"non-finite", nonfinite}};
  const int threads = worker_threads();
  for (const Case& c : cases) {
    const int n = c.s.NUM_GAUSSIANS;
    std::vector<RombergResult> d1(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) d1[static_cast<std::size_t>(i)] = romberg_method_pure(c.s, i, 0, 1);
    GLOBAL one = c.s;
    for (int i = 1; i <= n; ++i) F_DERIVATIVE(one, i);
    for (int t : {1, 8}) {
      set_worker_threads(t);
      const std::string what = std::string(c.name) + ", " + std::to_string(t) + " threads";
      GLOBAL s = c.s;
      Array1<real> D;
      F_DERIVATIVES(s, D);
      ASSERT_EQ(D.size(), static_cast<std::size_t>(n) + 1) << what;
      for (int i = 1; i <= n; ++i) EXPECT_TRUE(same_bits(D[i], d1[static_cast<std::size_t>(i)].value)) << what << " " << i;
      EXPECT_EQ(s.NUM_ERROR, one.NUM_ERROR) << what;
      GLOBAL all = c.s;
      DERIVATIVES(all);
      EXPECT_EQ(all.NUM_ERROR, one.NUM_ERROR) << what;
      for (int i = 1; i <= n; ++i) {
        EXPECT_TRUE(same_bits(all.DERV1[i], d1[static_cast<std::size_t>(i)].value)) << what << " DERV1 " << i;
        for (int j = i; j <= n; ++j) {
          const RombergResult r = romberg_method_pure(c.s, i, j, 2);
          EXPECT_TRUE(same_bits(all.DERV2(i, j), r.value)) << what << " DERV2 " << i << j;
          EXPECT_TRUE(same_bits(all.DERV2(j, i), r.value)) << what << " DERV2 " << j << i;
        }
      }
      // Samples kept from the state before must not serve a state that moved.
      GLOBAL moved = c.s;
      moved.G[1].COEF = moved.G[1].COEF * real(1.5);
      DERIVATIVES(moved);
      for (int i = 1; i <= n; ++i)
        EXPECT_TRUE(same_bits(moved.DERV1[i], romberg_method_pure(moved, i, 0, 1).value)) << what << " moved " << i;
    }
  }
  set_worker_threads(threads);
}

}  // namespace
}  // namespace krt
