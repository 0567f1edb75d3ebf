// Initial exponents: peeling of the reference function and the Monte Carlo
// search with its random generator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LIBRARY/fit.h"
#include "LIBRARY/format.h"
#include "LIBRARY/text.h"
#include "engine_test_util.h"
#include "fit_fixture.h"

using namespace krt;
using namespace krt::test;

namespace {

double rel(real a, real b) { return std::abs(static_cast<double>((a - b) / b)); }

GLOBAL peel_state(std::vector<RADIAL_TERM> terms, std::vector<Gaussian> gaussians, real T) {
  GLOBAL s = fit_state(terms, gaussians, T);
  s.AUTO_INITIAL_EXP = 'Y';
  return s;
}

}  // namespace

// The start from the function's weight is peeled from the radius within
// which all but PEEL_WEIGHT_TAIL of r^2 F(r)^2 lies, whatever the range it
// is measured over, the size of F and its scale; the start from its decay,
// from the end of that range. For exp(-a r) the tail beyond R is
// exp(-2 a R) (2 (a R)^2 + 2 a R + 1) of the whole.
TEST(FitPeeling, TheTwoStartsPeelFromTheWeightAndFromTheDecayRadius) {
  // a R for exp(-a r), by bisection on the tail.
  double lo = 1, hi = 30;
  for (int k = 0; k < 100; ++k) {
    const double x = (lo + hi) / 2;
    (std::exp(-2 * x) * (2 * x * x + 2 * x + 1) > static_cast<double>(PEEL_WEIGHT_TAIL) ? lo : hi) = x;
  }
  struct Case {
    const char* what;
    real coef, alpha, range;
  } cases[] = {
      {"exp(-r) over 30", 1, 1, 30},
      {"exp(-r) over 20", 1, 1, 20},
      {"1e-9 exp(-r)", 1e-9Q, 1, 30},
      {"exp(-570 r) over 0.07", 1, 570, 0.07Q},
      {"exp(-1e6 r) over 3e-5", 1, 1e6Q, 3e-5Q},
  };
  for (const Case& c : cases) {
    GLOBAL s = peel_state({term(c.coef, c.alpha, 0)}, {{1}, {1}, {1}}, c.range);
    s.TRIM_RMAX = c.range;
    EXPECT_TRUE(PEEL_START_RADIUS(s) == c.range) << c.what;
    s.AUTOMATIC_START = PEEL_FROM_WEIGHT;
    const real R = PEEL_START_RADIUS(s);
    EXPECT_LT(rel(R * c.alpha, real(lo)), 1e-5) << c.what;
    // The automatic exponents are those peeled from there.
    GLOBAL t = s;
    INITIAL_EXP(s);
    PEEL_EXPONENTS(t, R);
    for (int j = 1; j <= 3; ++j) EXPECT_TRUE(s.G[j].BETA == t.G[j].BETA) << c.what << ", Gaussian " << j;
  }
}

TEST(FitPeeling, OneGaussianFromAGaussian) {
  // Samples at 0.995 T and 0.005 T; R = T, not r1, enters the denominator.
  const real b = 1.3Q, T = 3;
  GLOBAL s = peel_state({term(0.8Q, 0, b)}, {{5}}, T);
  INITIAL_EXP(s);
  const real r1 = 0.995Q * T, r2 = 0.005Q * T;
  const real expected = b * (r1 * r1 - r2 * r2) / (T * T - r2 * r2);
  EXPECT_LT(rel(s.G[1].BETA, expected), 1e-28);
  EXPECT_EQ(s.BETAI[1], s.G[1].BETA);
  EXPECT_EQ(s.PEEL_RATIO, 0);
  EXPECT_EQ(s.NUM_ERROR, 0);
}

TEST(FitPeeling, ThreeGaussiansSampleTheHalvedIntervals) {
  // exp(-r) peeled from T = 8: intervals [T/2, T], [T/4, T/2], [0, T/4],
  // sampled half a per cent inside each end. Gaussian 3 carries r^1: its
  // step peels F(r)/r, from which the plain Gaussians 1 and 2 are taken away.
  const real T = 8;
  GLOBAL s = peel_state({term(1, 1, 0)}, {{1}, {1}, {1, false, 1}}, T);
  INITIAL_EXP(s);

  const real R[] = {T, T / 2, T / 4};
  const real r1[] = {0.9975Q * T, 0.49875Q * T, 0.24875Q * T};
  const real r2[] = {0.5025Q * T, 0.25125Q * T, 0.00125Q * T};
  const real Z[] = {0, 0, 1};
  real beta[3], coef[3];
  for (int i = 0; i < 3; ++i) {
    real f1 = exp(-r1[i]) / pow(r1[i], Z[i]), f2 = exp(-r2[i]) / pow(r2[i], Z[i]);
    for (int k = 0; k < i; ++k) {
      f1 -= coef[k] * exp(-beta[k] * r1[i] * r1[i]);
      f2 -= coef[k] * exp(-beta[k] * r2[i] * r2[i]);
    }
    beta[i] = log(krt::abs(f1 / f2)) / (r2[i] * r2[i] - R[i] * R[i]);
    coef[i] = f2 * exp(beta[i] * r2[i] * r2[i]);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(rel(s.G[i + 1].BETA, beta[i]), 1e-25) << "Gaussian " << i + 1;
    EXPECT_EQ(s.BETAI[i + 1], s.G[i + 1].BETA);
  }
}

TEST(FitPeeling, PowersOfRAndRisingFunctions) {
  // exp(-r) in three s-type Gaussians from T = 8: the exponents of the
  // peeling as it has always been, to the last bit.
  const real s_type[] = {0x1.530d918bf0458ea7173362fb851dp-4Q, 0x1.06317440094e7a5bb322a784de80p-1Q,
                         0x1.56bca1f7ffeefc7cbc860ee1dfafp+0Q};
  struct Case {
    const char* name;
    real r_power;              // the reference function is r^Z exp(-r) ...
    real gaussian_power;       // ... fitted by r^Z' exp(-beta r^2)
    int gaussians;
    real expected[3];          // the exponents (0: not checked here)
    double tolerance;          // relative; 0 for the same bits
  };
  const Case cases[] = {
      {"s-type, unchanged", 0, 0, 3, {s_type[0], s_type[1], s_type[2]}, 0},
      // r^Z exp(-r) peeled by r^Z Gaussians is exp(-r) peeled by plain ones.
      {"p-type", 1, 1, 3, {s_type[0], s_type[1], s_type[2]}, 1e-30},
      {"d-type", 2, 2, 3, {s_type[0], s_type[1], s_type[2]}, 1e-30},
      // r^2 exp(-r) rises over [0, T]: the first interval falls back to 1/T^2.
      {"rising, one Gaussian", 2, 0, 1, {real(1) / 64}, 0},
  };
  for (const Case& c : cases) {
    std::vector<Gaussian> g(static_cast<std::size_t>(c.gaussians), Gaussian{1, false, c.gaussian_power});
    GLOBAL s = peel_state({term(1, 1, 0, 0, c.r_power)}, g, 8);
    INITIAL_EXP(s);
    EXPECT_EQ(s.NUM_ERROR, 0) << c.name;
    for (int j = 1; j <= c.gaussians; ++j) {
      const real e = c.expected[j - 1];
      if (c.tolerance == 0)
        EXPECT_TRUE(s.G[j].BETA == e) << c.name << ", Gaussian " << j << ": " << to_text(s.G[j].BETA);
      else
        EXPECT_LT(rel(s.G[j].BETA, e), c.tolerance) << c.name << ", Gaussian " << j;
      EXPECT_EQ(s.BETAI[j], s.G[j].BETA) << c.name;
    }
  }
}

TEST(FitPeeling, InnerIntervalOverWhichTheFunctionRisesFallsBack) {
  // r exp(-r) from T = 8 by a p-type Gaussian on [4, 8] and an s-type one on
  // [0, 4]: what the p-type Gaussian leaves of F(r) rises towards r = 4, so
  // the s-type exponent is four times the p-type one; the run goes on.
  GLOBAL s = peel_state({term(1, 1, 0, 0, 1)}, {{1, false, 1}, {1}}, 8);
  INITIAL_EXP(s);
  EXPECT_EQ(s.NUM_ERROR, 0);
  EXPECT_GT(s.G[1].BETA, 0);
  EXPECT_NE(s.G[1].BETA, real(1) / 64);
  EXPECT_TRUE(s.G[2].BETA == 4 * s.G[1].BETA) << to_text(s.G[2].BETA);
  EXPECT_EQ(s.BETAI[2], s.G[2].BETA);
}

// Intervals that halve give a falling function exponents that grow about
// fourfold; where one comes out at most PEEL_MIN_GROWTH times the outer one,
// the fit would start from two Gaussians that are nearly one. A 3d orbital of
// iron (four 3d Slater terms) peeled by six d-type Gaussians from 23 gives
// Gaussian 4 an exponent 1.1 times that of Gaussian 3: it takes
// PEEL_SLOW_GROWTH times that, and the console says so; the Gaussians outside
// it keep theirs.
TEST(FitPeeling, AnExponentHardlyAboveTheOuterOneIsTakenApartFromIt) {
  const real zeta[] = {4.73Q, 2.31Q, 1.18Q, 11.1Q}, coef[] = {0.42Q, 0.50Q, 0.19Q, 0.03Q};
  std::vector<RADIAL_TERM> terms;
  for (int k = 0; k < 4; ++k) terms.push_back(term(coef[k], zeta[k], 0, 0, 2));
  GLOBAL s = peel_state(terms, std::vector<Gaussian>(6, Gaussian{1, false, 2}), 23);
  s.FILE_NAMES[LNG_FILE] = krt_test::fixture("lang/language.lng");
  s.LANGUAGE = "Test";
  testing::internal::CaptureStdout();
  INITIAL_EXP(s);
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_EQ(s.NUM_ERROR, 0);
  EXPECT_TRUE(s.G[4].BETA == PEEL_SLOW_GROWTH * s.G[3].BETA) << to_text(s.G[4].BETA);
  for (int j = 2; j <= 6; ++j) EXPECT_GT(s.G[j].BETA, PEEL_MIN_GROWTH * s.G[j - 1].BETA) << j;
  EXPECT_NEAR(static_cast<double>(s.G[3].BETA), 0.3824, 1e-4);  // as it was
  EXPECT_EQ(console.rfind(" m2762 4.\n", 0), 0u) << console;
  // The exponent in the report's form (15 significant digits), not all 34.
  EXPECT_NE(console.find(" " + trim(format_list_real(s.G[4].BETA)) + "\n"), std::string::npos) << console;
  EXPECT_EQ(console.find(trim(format_list_quad(s.G[4].BETA))), std::string::npos) << console;
  EXPECT_EQ(console.find("Gaussian", 10), std::string::npos) << console;  // told of Gaussian 4 alone
}

TEST(FitMonteCarlo, MinimalStandardSequenceFromSeedOne) {
  MinStdRandom gen;
  EXPECT_EQ(gen.next_state(1), 48271);
  EXPECT_EQ(gen.next_state(0), 182605794);
  EXPECT_EQ(gen.next_state(0), 1291394886);
  EXPECT_EQ(gen.next_state(1), 48271) << "flag 1 restarts";
  MinStdRandom again;
  EXPECT_NEAR(again.next(1), 2.24779360101E-05, 1e-16);
  EXPECT_NEAR(again.next(0), 0.0850324491435, 1e-13);
  EXPECT_NEAR(again.next(0), 0.601352605317, 1e-12);
}

TEST(FitMonteCarlo, TriangularDeviateLiesInItsInterval) {
  MinStdRandom gen;
  const real u1 = 48271 / real(2147483647);
  const real x1 = DRAND_TRIANG(gen, 5, 6, 1);
  EXPECT_LT(rel(x1, 5 + 0.5Q * sqrt(2 * u1)), 1e-15);
  DRAND_TRIANG(gen, 5, 6, 0);
  const real u3 = 1291394886 / real(2147483647);
  const real x3 = DRAND_TRIANG(gen, 5, 6, 0);
  EXPECT_LT(rel(x3, 5 + 0.5Q * (2 - sqrt(2 * (1 - u3)))), 1e-15);
}

namespace {

// exp(-r) with Gaussians far too tight: any draw from the intervals is better.
GLOBAL mc_state(std::vector<Gaussian> gaussians, int points, int type) {
  GLOBAL s = slater_state(gaussians);
  s.INITIAL_MC = 'Y';
  s.MC_POINTS = points;
  s.MC_TYPE = type;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) s.MONTCARLOYN[j] = 1;
  return s;
}

real u(int n) {
  MinStdRandom gen;
  real x = 0;
  for (int i = 1; i <= n; ++i) x = static_cast<real>(gen.next(i == 1 ? 1 : 0));
  return x;
}

}  // namespace

TEST(FitMonteCarlo, FirstTrialDrawsOneNumberPerGaussian) {
  GLOBAL s = mc_state({{40}, {50}}, 1, 1);
  s.MONTCARLOINIEXP[1] = 0.1Q;
  s.MONTCARLOENDEXP[1] = 0.5Q;
  s.MONTCARLOINIEXP[2] = 0.5Q;
  s.MONTCARLOENDEXP[2] = 2.5Q;
  INITIAL_COEF(s);
  const real E0 = CALCULATE_ERR(s);
  MC_INITIAL_EXP(s);
  EXPECT_EQ(s.G[1].BETA, 0.1Q + 0.4Q * u(1));
  EXPECT_EQ(s.G[2].BETA, 0.5Q + 2 * u(2));
  EXPECT_EQ(s.MONTCARLOEXP[1], s.G[1].BETA);
  EXPECT_EQ(s.MONTCARLOEXP[2], s.G[2].BETA);
  // The coefficients are those of the best trial.
  const real c1 = s.G[1].COEF, c2 = s.G[2].COEF;
  EXPECT_LT(CALCULATE_ERR(s), E0);
  INITIAL_COEF(s);
  EXPECT_EQ(s.G[1].COEF, c1);
  EXPECT_EQ(s.G[2].COEF, c2);
}

TEST(FitMonteCarlo, FixedGaussianIsNotDrawnAndTriangularDrawsAreShifted) {
  GLOBAL s = mc_state({{40}, {1, true}}, 1, 2);
  s.MONTCARLOINIEXP[1] = 0.2Q;
  s.MONTCARLOENDEXP[1] = 0.4Q;
  s.MONTCARLOINIEXP[2] = 3;
  s.MONTCARLOENDEXP[2] = 4;
  MC_INITIAL_EXP(s);
  EXPECT_LT(rel(s.G[1].BETA, 0.2Q + 0.1Q * sqrt(2 * u(1))), 1e-15);
  EXPECT_EQ(s.G[2].BETA, 1);
  EXPECT_EQ(s.MONTCARLOEXP[2], 1);
}

TEST(FitMonteCarlo, EqualIntervalsForThreeGaussiansAndAutomaticIntervals) {
  // Automatic exponents: every interval becomes [0, 4 beta].
  GLOBAL s = mc_state({{0.2Q}, {0.2Q}, {0.2Q}}, 3, 1);
  s.AUTO_INITIAL_EXP = 'Y';
  s.G[1].BETA = 0.1Q;
  s.G[2].BETA = 0.5Q;
  s.G[3].BETA = 2.5Q;
  INITIAL_COEF(s);
  const real E0 = CALCULATE_ERR(s);
  ASSERT_NO_THROW(MC_INITIAL_EXP(s));
  EXPECT_EQ(s.MONTCARLOENDEXP[2], 2);
  EXPECT_EQ(s.MONTCARLOINIEXP[3], 0);
  EXPECT_LE(CALCULATE_ERR(s), E0);

  // Equal intervals: three different draws, no singular system.
  GLOBAL t = mc_state({{0.3Q}, {0.3Q}, {0.3Q}}, 3, 1);
  for (int j = 1; j <= 3; ++j) {
    t.G[j].BETA = 30 + j;
    t.MONTCARLOINIEXP[j] = 0.05Q;
    t.MONTCARLOENDEXP[j] = 3;
  }
  ASSERT_NO_THROW(MC_INITIAL_EXP(t));
  EXPECT_NE(t.G[1].BETA, t.G[2].BETA);
  EXPECT_NE(t.G[2].BETA, t.G[3].BETA);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(t.MONTCARLOEXP[j], t.G[j].BETA);
}

TEST(FitMonteCarlo, KeepsNoTrialBelowZero) {
  // A trial is kept only with a finite fit error, not below 0, below the best.
  const real inf = 1 / real(0);
  struct Case {
    real E, best;
    bool kept;
  } cases[] = {
      {0.5Q, 1, true}, {0, 1, true}, {1, 1, false}, {2, 1, false},
      {-1e-30Q, 1, false}, {-123, 1, false}, {0.5Q, inf, true}, {inf, inf, false},
      {nanq(""), 1, false}, {-inf, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MC_TRIAL_KEPT(c.E, c.best), c.kept) << to_text(c.E) << " " << to_text(c.best);

  // Integrals that do not belong together: wide Gaussians come out below 0.
  GLOBAL s = ranges_apart_state(0.5Q);
  INITIAL_COEF(s);
  const real E0 = CALCULATE_ERR(s);
  ASSERT_GE(E0, 0);
  s.G[1].BETA = 0.01Q;
  INITIAL_COEF(s);
  ASSERT_LT(CALCULATE_ERR(s), -1);
  // The search over [0, 1] draws such exponents and keeps none of them.
  s = ranges_apart_state(0.5Q);
  search_first_over_0_1(s);
  MC_INITIAL_EXP(s);
  const real E = CALCULATE_ERR(s);
  EXPECT_GE(E, 0) << to_text(s.G[1].BETA);
  EXPECT_LE(E, E0);
}

TEST(FitMonteCarlo, NotAskedChangesNothing) {
  GLOBAL s = slater_state({{0.3Q}});
  s.G[1].COEF = 0.5Q;
  MC_INITIAL_EXP(s);
  EXPECT_EQ(s.G[1].BETA, 0.3Q);
  EXPECT_EQ(s.G[1].COEF, 0.5Q);
  EXPECT_EQ(s.MONTCARLOEXP[1], 0);
}
