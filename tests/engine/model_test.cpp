// Trimming limits of a pair, point values of F(r) and G(r), the trimming
// factor of a term, and the cubic of tabulated data with its row rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "LIBRARY/model.h"
#include "NUMERICALINT/numericalint.h"
#include "engine_test_util.h"

namespace krt {
namespace {

RADIAL_TERM ref_term(real coef, real alpha, real beta, real R, real D) {
  return krt_test::term(coef, 0, 0, 0, alpha, beta, R, D);
}

using krt_test::gaussian;

GLOBAL two_terms(char trim) {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  s.TRIM_TYPE = trim;
  s.R_SCALE = 20;
  s.RMAX = 10;
  s.NUM_FUNCTIONS = 2;
  s.F = {RADIAL_TERM{}, ref_term(1, 1, 0, 3, real(0.5)), ref_term(2, 0, real(0.5), 2, 1)};
  s.NUM_GAUSSIANS = 1;
  s.G = {RADIAL_TERM{}, gaussian(1, 1)};
  return s;
}

TEST(Model, PairLimitsTable) {
  struct Case {
    char trim, k1;
    int i;
    char k2;
    int j;
    real min_r, max_r, min_delta;
  };
  const Case cases[] = {
      {'N', 'F', 1, 'F', 2, 20, 20, 0},          {'T', 'G', 1, 'G', 1, 20, 20, 0},
      {'H', 'G', 1, 'G', 1, 20, 20, 0},          {'S', 'F', 1, 'F', 2, 2, 3, real(0.5)},
      {'S', 'F', 2, 'F', 1, 2, 3, real(0.5)},    {'H', 'F', 1, 'G', 1, 3, 3, real(0.5)},
      {'T', 'G', 1, 'F', 2, 2, 2, 1},            {'S', 'F', 2, 'G', 1, 2, 2, 1},
  };
  for (const Case& c : cases) {
    const GLOBAL s = two_terms(c.trim);
    EXPECT_EQ(MIN_R(s, c.k1, c.i, c.k2, c.j), c.min_r) << c.trim << c.k1 << c.i << c.k2 << c.j;
    EXPECT_EQ(MAX_R(s, c.k1, c.i, c.k2, c.j), c.max_r) << c.trim << c.k1 << c.i << c.k2 << c.j;
    EXPECT_EQ(MIN_DELTA(s, c.k1, c.i, c.k2, c.j), c.min_delta) << c.trim << c.k1 << c.i << c.k2 << c.j;
  }
}

TEST(Model, TheGaussiansRunAsFarAsTheTrimmingReaches) {
  // Trimming that reaches beyond R_SCALE (25 against 20): two Gaussians are
  // integrated as far, so <G|G> covers every overlap with F; untrimmed they
  // keep R_SCALE.
  for (char trim : {'N', 'T', 'H', 'S'}) {
    GLOBAL s = two_terms(trim);
    s.TRIM_RMAX = 25;
    const real want = trim == 'N' ? 20 : 25;
    EXPECT_EQ(MIN_R(s, 'G', 1, 'G', 1), want) << trim;
    EXPECT_EQ(MAX_R(s, 'G', 1, 'G', 1), want) << trim;
  }
}

TEST(Model, TrimFactorOfOneTerm) {
  // Term 1: R = 3, D = 0.5. Mid-fade (u = 0.5): "H" 1 - u^3, "S" 1 - 10u^3 + 15u^4 - 6u^5.
  struct Case {
    char trim;
    real r, want;
  };
  const Case cases[] = {
      {'N', 50, 1},         {'T', 3, 1},          {'T', real(3.1), 0}, {'H', real(2.999), 1},
      {'H', 3, 1},          {'H', real(3.25), real(0.875)},             {'H', real(3.5), 0},
      {'H', 4, 0},          {'S', real(3.25), real(0.5)},               {'S', real(3.5), 0},
      {'S', 3, 1},
  };
  for (const Case& c : cases) {
    const GLOBAL s = two_terms(c.trim);
    EXPECT_LT(abs(TRIMFUNC(s, c.r, 1) - c.want), real(1e-30)) << c.trim << " r=" << to_text(c.r, 5);
  }
}

TEST(Model, ReferenceValueByTrimTypeAndMode) {
  // One term exp(-r), R = 1, D = 1; RMAX = 4.
  auto state = [](char trim, real D) {
    GLOBAL s;
    s.TRIM_TYPE = trim;
    s.RMAX = 4;
    s.NUM_FUNCTIONS = 1;
    s.F = {RADIAL_TERM{}, ref_term(1, 1, 0, 1, D)};
    return s;
  };
  const real e = exp(real(-1.5));
  struct Case {
    char trim;
    real D, r;
    int mode;
    real want;
  };
  const Case cases[] = {
      {'N', 1, 4, 2, exp(real(-4))},  // at RMAX: the full sum
      {'N', 1, real(4.01), 1, 0},     // above RMAX: nothing, in every mode
      {'N', 1, real(4.01), 0, 0},
      {'H', 1, real(1.5), 1, e},             // mode 1: untrimmed
      {'H', 1, real(1.5), 2, e * real(0.875)},
      {'S', 1, real(1.5), 2, e * real(0.5)},
      {'S', 1, 2, 2, 0},                     // factor 0 at R + D
      {'S', 1, real(2.5), 1, exp(real(-2.5))},
      {'S', 1, real(2.5), 2, 0},             // nothing beyond R + D
      {'S', 1, real(1.5), 0, e},             // mode 0: unfaded up to R + D
      {'H', 1, real(2.01), 0, 0},
      {'S', 0, 1, 2, exp(real(-1))},         // D = 0: counts up to R inclusive
      {'S', 0, real(1.01), 2, 0},
      {'T', 1, 1, 2, exp(real(-1))},         // "T" cuts the value at the radius
      {'T', 1, real(1.5), 2, 0},
      {'T', 1, real(1.5), 0, e},             // mode 0 keeps R + D
      {'T', 1, real(1.5), 1, e},
  };
  for (const Case& c : cases) {
    const GLOBAL s = state(c.trim, c.D);
    EXPECT_LT(abs(YCALC1(s, c.r, c.mode) - c.want), real(1e-32))
        << c.trim << " D=" << to_text(c.D, 2) << " r=" << to_text(c.r, 4) << " mode " << c.mode;
  }
  // Power factors at r = 0 and r = A with zero powers are 1.
  GLOBAL s = state('N', 1);
  s.F[1].A_VALUE = 0;
  s.F[1].R_POWER = 0;
  s.F[1].R_SECOND_POWER = 0;
  EXPECT_EQ(YCALC1(s, 0, 1), 1);
  s.F[1].R_SECOND_POWER = 2;
  EXPECT_EQ(YCALC1(s, 0, 1), 0);
}

TEST(Model, ExpansionValueAndBoTest) {
  GLOBAL s;
  s.NUM_GAUSSIANS = 2;
  s.G = {RADIAL_TERM{}, gaussian(real(0.25), 3), gaussian(-2, real(0.5), 1)};
  EXPECT_EQ(YCALC2(s, 0), real(0.25));  // r^1 vanishes at 0, r^0 is 1
  EXPECT_LT(abs(YCALC2(s, 2) - (real(0.25) * exp(real(-12)) - 4 * exp(real(-2)))), real(1e-33));
  s.NUM_GAUSSIANS = 0;
  EXPECT_EQ(YCALC2(s, 1), 0);

  GLOBAL bo;
  EXPECT_TRUE(IFBO(bo));  // no reference terms
  bo.NUM_FUNCTIONS = 2;
  bo.F = {RADIAL_TERM{}, ref_term(1, 0, 0, 1, 0), ref_term(1, 0, 0, 1, 0)};
  EXPECT_TRUE(IFBO(bo));
  bo.F[2].BETA = real(1e-30);  // exact comparison, last term examined too
  EXPECT_FALSE(IFBO(bo));
}

// Tabulated data y = r^2 on r = 1, 2, 3, 4 (slopes 2r), then the zero row.
GLOBAL table() { return krt_test::tabulated_r2(); }

TEST(Model, InterpolationCubic) {
  // Ends, zero data, a straight line, and a cubic Hermite value.
  EXPECT_EQ(INTERPOLA(real(1.5), real(1.5), 7, real(2.5), 9, 1, -1), 7);
  EXPECT_LT(abs(INTERPOLA(real(2.5), real(1.5), 7, real(2.5), 9, 1, -1) - 9), real(1e-32));
  EXPECT_EQ(INTERPOLA(real(1.7), 1, 0, 2, 0, 0, 0), 0);
  EXPECT_LT(abs(INTERPOLA(real(1.3), 1, 3, 2, 5, 2, 2) - real(3.6)), real(1e-32));
  // Hermite cubic of r^2 reproduces r^2 exactly.
  EXPECT_LT(abs(INTERPOLA(real(1.3), 1, 1, 2, 4, 2, 4) - real(1.3) * real(1.3)), real(1e-32));
}

TEST(Model, TabulatedValuesAndRowGuard) {
  const GLOBAL s = table();
  struct Case {
    real r;
    int row;
    real want;
  };
  const Case cases[] = {
      {real(2.5), 2, real(6.25)},   // inside: the cubic of r^2
      {3, 3, 9},                    // on a grid radius
      {real(0.5), 1, real(0.25)},   // within one spacing below: first cubic extrapolated
      {real(-3), 1, 9},             // far below: still the first segment (guard)
      {4, 4, 16},                   // the last radius: row N, its own value
      {real(4.5), 0, 0},            // beyond the last radius: no segment
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tabulated_row(s, c.r), c.row) << to_text(c.r, 3);
    EXPECT_LT(abs(tabulated_value(s, c.r) - c.want), real(1e-30)) << to_text(c.r, 3);
  }
  // The reference value is 0 from RMAX on, the table below it.
  EXPECT_EQ(YCALC1(s, 4, 2), 0);
  EXPECT_LT(abs(YCALC1(s, real(3.999), 1) - real(3.999) * real(3.999)), real(1e-30));
  EXPECT_TRUE(IFBO(s));
}

// e^(-r) tabulated at the radii radius(k), k = 1..n, each read back from its
// printf("%e") text (seven digits); with ROUNDED_VALUES the values and
// slopes too, else exact in quadruple precision at the radii read.
template <class Radius>
GLOBAL printed_table(int n, Radius radius, bool rounded_values) {
  GLOBAL s;
  s.FDP_MODE = true;
  s.NUM_FUNCTIONS = 1;
  s.F.assign(n + 2, RADIAL_TERM{});
  const auto read = [](double value, real& field) {
    char text[32];
    std::snprintf(text, sizeof text, "%e", value);
    EXPECT_TRUE(parse_real_token(text, field)) << text;
  };
  for (int k = 1; k <= n; ++k) {
    const double r = radius(k);
    read(r, s.F[k].DATA_R);
    if (rounded_values) {
      read(std::exp(-r), s.F[k].DATA_F);
      read(-std::exp(-r), s.F[k].DATA_SLOPE);
    } else {
      s.F[k].DATA_F = exp(-s.F[k].DATA_R);
      s.F[k].DATA_SLOPE = -s.F[k].DATA_F;
    }
  }
  s.RMAX = s.F[n].DATA_R;
  return s;
}

// Below the first radius the table says nothing: the sampled curves hold the
// first row's value, whatever the first cubic does out there, while the
// peeling of automatic exponents (mode 0) keeps the cubic. e^(-r) from r = 1
// on a step of 1e-3, written with printf("%e"): its first cubic, carried back
// to r = 0, multiplies the rounding of the values a billion times (-7.99).
TEST(Model, BelowTheFirstRadiusTheSampledCurvesHoldTheFirstRow) {
  const GLOBAL s = printed_table(50, [](int k) { return 1 + (k - 1) * 1e-3; }, true);
  const real first = s.F[1].DATA_F;
  ASSERT_GT(abs(tabulated_value(s, 0) - first), real(1)) << "the fixture's cubic must run wild below its rows";
  for (const real r : {real(0), real(0.5), real(0.999)}) {
    EXPECT_EQ(YCALC1(s, r, 1), first) << to_text(r, 3);
    EXPECT_EQ(YCALC1(s, r, 2), first) << to_text(r, 3);
    EXPECT_EQ(YCALC1(s, r, 0), tabulated_value(s, r)) << to_text(r, 3);
  }
  // From the first radius on, the rows' cubics.
  EXPECT_EQ(YCALC1(s, s.F[1].DATA_R, 1), first);
  const real inside = (s.F[1].DATA_R + s.F[2].DATA_R) / 2;
  EXPECT_EQ(YCALC1(s, inside, 2), tabulated_value(s, inside));
}

// Radii written by printf("%e") (0.05 + i/30 in seven digits) rise in steps
// that differ in their last digits, so the quotient by the first step drifts
// from the rows. The row of a radius is still the last one whose radius is
// at or below it: at each row's radius, just above it and just below the
// next.
TEST(Model, TheRowOfARadiusIsTheLastRowAtOrBelowItThoughTheWrittenRadiiAreRounded) {
  constexpr int n = 240;
  const GLOBAL s = printed_table(n, [](int k) { return 0.05 + (k - 1) / 30.0; }, false);
  for (int k = 1; k <= n; ++k) {
    const real r = s.F[k].DATA_R;
    EXPECT_EQ(tabulated_row(s, r), k) << k;
    if (k == n) continue;
    const real next = s.F[k + 1].DATA_R, nudge = (next - r) / 1000000;
    EXPECT_EQ(tabulated_row(s, r + nudge), k) << k;
    EXPECT_EQ(tabulated_row(s, next - nudge), k) << k;
  }
}

}  // namespace
}  // namespace krt
