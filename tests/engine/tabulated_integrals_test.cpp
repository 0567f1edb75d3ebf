// Overlap integrals with tabulated data: each pair against the cubics
// integrated piece by piece with many Gauss-Legendre points, for tables
// whose cubics meet with jumps in their second derivative (values rounded to
// seven digits, slopes left at 0, an outlier of 1e100), whose steps vary (a
// logarithmic grid, random steps) or that start below r = 0; the work they
// take, which follows the rows and not their digits or slopes; and the
// tabulated function with itself, which is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "NUMERICALINT/integral_cache.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"
#include "NUMERICALINT/tabulated_table.h"
#include "engine_test_util.h"

namespace krt {
namespace {

struct Row {
  real r, y, k;
};

// The state of a fit of the rows, as the data reader leaves it.
GLOBAL state_of(const std::vector<Row>& rows) {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  s.FDP_MODE = true;
  s.NUM_FUNCTIONS = 1;
  s.F.assign(rows.size() + 2, RADIAL_TERM{});
  s.RMAX = max(rows.back().r, real(0));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    RADIAL_TERM& t = s.F[i + 1];
    t.FACTOR = t.COEF = 1;
    t.DATA_R = rows[i].r;
    t.DATA_F = rows[i].y;
    t.DATA_SLOPE = rows[i].k;
    t.TRIM_RADIUS = s.RMAX;
  }
  attach_tabulated_table(s);
  return s;
}

// The value written with `digits` significant digits and read back, as a
// table written by printf("%.*e") holds it.
real written(real v, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(v));
  return from_text(text);
}

// Rows r_i (i = 0 .. n - 1) of f and its slope, or of f with slopes 0.
std::vector<Row> rows_of(int n, const std::function<real(int)>& radius, const std::function<real(real)>& f,
                         const std::function<real(real)>& slope, int digits = 0, bool zero_slopes = false) {
  std::vector<Row> rows;
  for (int i = 0; i < n; ++i) {
    const real r = radius(i);
    real y = f(r), k = zero_slopes ? real(0) : slope(r);
    if (digits > 0) {
      y = written(y, digits);
      k = written(k, digits);
    }
    rows.push_back({digits > 0 ? written(r, digits) : r, y, k});
  }
  return rows;
}

real e_minus(real r) { return exp(-r); }
real e_minus_slope(real r) { return -exp(-r); }

// The integral of f over [lo, hi] by 24 Gauss-Legendre points on each of
// `parts` equal pieces.
real gauss_legendre(real lo, real hi, int parts, const std::function<real(real)>& f) {
  static const krt_test::GaussLegendre gl = krt_test::gauss_legendre(24);
  real sum = 0;
  for (int p = 0; p < parts; ++p) {
    const real a = lo + (hi - lo) * p / parts, b = lo + (hi - lo) * (p + 1) / parts;
    sum += krt_test::gauss(gl, a, b, f);
  }
  return sum;
}

// The pair's integral over [lo, hi]: on each stretch of one cubic (below the
// first radius row 1's), the cubic times r^q exp(-a r - b r^2), or times the
// cubic itself, by Gauss-Legendre on pieces a third of the factor's width at
// most, and near r = 0, where r^q may not be smooth, on pieces that halve
// toward the stretch's start. Stretches where the factor times the size of
// the rows is below e^-110 are left out.
real reference(const GLOBAL& s, real lo, real hi, real q, real a, real b, bool squared) {
  const int n = tabulated_rows(s);
  real sum = 0;
  for (int k = 0; k <= n; ++k) {
    const real from = k == 0 ? lo : max(lo, s.F[static_cast<std::size_t>(k)].DATA_R);
    const real to = k == n ? from : min(hi, s.F[static_cast<std::size_t>(k) + 1].DATA_R);
    const int row = k == 0 ? 1 : k;
    const RADIAL_TERM& r0 = s.F[static_cast<std::size_t>(row)];
    const RADIAL_TERM& r1 = s.F[static_cast<std::size_t>(row) + 1];
    const real size = 1 + abs(r0.DATA_F) + abs(r1.DATA_F) + abs(r0.DATA_SLOPE) + abs(r1.DATA_SLOPE);
    if (!(from < to) || (!squared && -a * from - b * from * from + log(size) < -110)) continue;
    const auto f = [&](real r) {
      const real y = tabulated_value_in_row(s, row, r);
      return squared ? y * y * pow(r, q) : y * pow(r, q) * exp(-a * r - b * r * r);
    };
    std::vector<real> cuts{from};
    if (from < to - from)
      for (int j = 60; j >= 1; --j) cuts.push_back(from + ldexpq(to - from, -j));
    cuts.push_back(to);
    const real width = squared ? to - from : real(1) / (3 * (sqrt(b) + 2 * b * to + abs(a) + 1));
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      const real span = cuts[c + 1] - cuts[c];
      sum += gauss_legendre(cuts[c], cuts[c + 1], static_cast<int>(ceil(span / width)), f);
    }
  }
  return sum;
}

// The integrand of a pair with the table at r, with the cubic of row k.
real pair_value_in_row(const GLOBAL& s, int k, real r, const PairFactors& f) {
  real v = tabulated_value_in_row(s, k, r) * pow(r, s.WEIGHT_POWER) * pow(abs(f.A2 - r), f.p2) *
           exp(-f.a2 * r - f.b2 * r * r);
  if (f.fade.count > 0) v *= fade_weight_value(f.fade, r);
  return v;
}

PairFactors table_against(real b, real p = 0, real a = 0) {
  PairFactors f;
  f.ref1 = true;
  f.b2 = b;
  f.p2 = p;
  f.a2 = a;
  return f;
}

TEST(TabulatedIntegrals, MatchTheCubicsIntegratedPieceByPiece) {
  struct Table {
    const char* what;
    std::vector<Row> rows;
  };
  const auto step = [](real h, real from = 0) { return [h, from](int i) { return from + h * i; }; };
  std::vector<Row> random_steps;
  {
    real r = 0;
    unsigned seed = 12345;
    for (int i = 0; i < 300; ++i) {
      random_steps.push_back({r, exp(-r), -exp(-r)});
      seed = seed * 1103515245u + 12345u;
      r += real(0.005) + real((seed >> 8) % 1000) / 20000;  // steps from 0.005 to 0.055
    }
  }
  std::vector<Row> outlier = rows_of(100, step(real(0.1), real(0.1)), e_minus, e_minus_slope);
  outlier[20] = {outlier[20].r, real(1e100), real(-1e100)};
  const Table tables[] = {
      {"exact values on a step of 0.1", rows_of(151, step(real(0.1)), e_minus, e_minus_slope)},
      {"seven digits on a step of 1/30", rows_of(301, step(real(1) / 30), e_minus, e_minus_slope, 7)},
      {"1/(1 + r^2) with slopes 0", rows_of(300, step(real(1) / 30), [](real r) { return 1 / (1 + r * r); },
                                            [](real) { return real(0); }, 0, true)},
      {"a logarithmic grid", rows_of(375, [](int i) { return real(1e-3) * pow(real(1.025), i); }, e_minus,
                                     e_minus_slope)},
      {"random steps", random_steps},
      {"from r = -0.5", rows_of(121, step(real(0.1), real(-0.5)), e_minus, e_minus_slope, 7)},
      {"from r = 0.25, the range from 0", rows_of(100, step(real(0.1), real(0.25)), e_minus, e_minus_slope)},
      // The cubics next to it jump in their second derivative by about 1e102.
      {"an outlier of 1e100", outlier},
  };
  struct Factor {
    real b, p, a, M;
  };
  const Factor factors[] = {
      {real(0.02), 0, 0, 0}, {real(1), 0, 0, 2}, {real(30), 1, 0, 0},
      {real(1e4), 0, 0, 4},  {real(2), real(0.5), 0, 0}, {real(0.5), 0, real(0.7), 2},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.what);
    const GLOBAL s = state_of(t.rows);
    real lo = 0, hi = 0;
    tabulated_limits(s, lo, hi);
    if (std::string(t.what) == "from r = 0.25, the range from 0") lo = 0;
    for (const Factor& x : factors) {
      SCOPED_TRACE(to_text(x.b, 3) + " " + to_text(x.p, 3) + " " + to_text(x.a, 3) + " " + to_text(x.M, 3));
      const RombergResult r = qromb_pure(s, lo, hi, table_against(x.b, x.p, x.a), x.M);
      const real want = reference(s, lo, hi, 2 + x.M + x.p, x.a, x.b, false);
      EXPECT_TRUE(r.converged);
      EXPECT_LT(abs(r.value - want), real(1e-16) * abs(want)) << to_text(r.value) << " vs " << to_text(want);
    }
    // The tabulated function with itself: exact.
    PairFactors self;
    self.ref1 = self.ref2 = true;
    for (const real M : {real(0), real(1), real(2)}) {
      const RombergResult r = qromb_pure(s, lo, hi, self, M);
      const real want = reference(s, lo, hi, 2 + M, 0, 0, true);
      EXPECT_TRUE(r.converged);
      EXPECT_LT(abs(r.value - want), real(1e-30) * want) << to_text(r.value) << " vs " << to_text(want);
    }
  }
}

// The number as "%.17g" writes it, read back.
real g17(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", v);
  return from_text(text);
}

// e^(-r) on r = 0, 0.01, ..., 30 as a table written "%.17g" holds it (radii
// and values computed in double), with a row at each radius of `extra`
// (above 0) where it falls.
std::vector<Row> e_minus_17g(const std::vector<double>& extra = {}) {
  std::vector<double> radii;
  for (int i = 0; i < 3001; ++i) radii.push_back(i * 0.01);
  radii.insert(radii.end(), extra.begin(), extra.end());
  std::sort(radii.begin(), radii.end());
  std::vector<Row> rows;
  for (const double r : radii) rows.push_back({g17(r), g17(std::exp(-r)), g17(-std::exp(-r))});
  return rows;
}

// The table with its radii times L and its slopes over L.
std::vector<Row> scaled(std::vector<Row> rows, real L) {
  for (Row& row : rows) {
    row.r *= L;
    row.k /= L;
  }
  return rows;
}

// The Gaussians of a fit by exponents 0.1, 1 and 10, with the weights r^2
// and r^4, and a tight one.
struct GaussianPair {
  real b, M;
};
constexpr GaussianPair kFitPairs[] = {{real(0.1), 0}, {real(1), 0}, {real(10), 0},
                                      {real(1), 2},   {real(11), 2}, {real(1e4), 0}};

// A row whose radius differs from one of the table's only in its last
// digits (two grids joined, a radius written twice with different
// rounding) changes the function by less than 1e-16 anywhere: each integral
// with it stays within its tolerance of the one without it and of the
// cubics integrated piece by piece, at a cost of at most one block taken
// segment by segment.
TEST(TabulatedIntegrals, ARowNextToAnotherChangesNoIntegral) {
  const GLOBAL plain = state_of(e_minus_17g());
  real lo = 0, hi = 0;
  tabulated_limits(plain, lo, hi);
  for (const double gap : {0x1p-52, 1.1e-15, 1e-14, 1e-13}) {
    SCOPED_TRACE(gap);
    const GLOBAL s = state_of(e_minus_17g({1 + gap}));
    for (const GaussianPair& x : kFitPairs) {
      SCOPED_TRACE(to_text(x.b, 3) + " " + to_text(x.M, 3));
      const RombergResult without = qromb_pure(plain, lo, hi, table_against(x.b), x.M);
      const RombergResult with = qromb_pure(s, lo, hi, table_against(x.b), x.M);
      const real want = reference(s, lo, hi, 2 + x.M, 0, x.b, false);
      EXPECT_TRUE(with.converged);
      EXPECT_LT(abs(with.value - without.value), real(2e-16) * without.value)
          << to_text(with.value) << " vs " << to_text(without.value);
      EXPECT_LT(abs(with.value - want), real(1e-16) * want) << to_text(with.value) << " vs " << to_text(want);
      EXPECT_LE(with.evaluations, without.evaluations + kBlockFanOut);
    }
  }
}

// Steps of 1e-300 beside steps of 1e298: the table with a row 2^-52 beyond
// r = 1, with rows at radii eps and 2 eps more, and all its radii scaled by
// L. Every integral is L^(3 + M) times the one of the unscaled table
// without the rows at eps and 2 eps (integrated piece by piece), with the
// Gaussian's exponent times L^2, to the tolerance; the table's integral
// with itself is L^3 times the unscaled one, to 1e-30.
TEST(TabulatedIntegrals, StepsOfAnySizesSideBySideMeetTheTolerance) {
  const std::vector<Row> unit_rows = e_minus_17g({1 + 0x1p-52});
  const GLOBAL unit = state_of(unit_rows);
  real lo = 0, hi = 0;
  tabulated_limits(unit, lo, hi);
  PairFactors self;
  self.ref1 = self.ref2 = true;
  const real unit_self = qromb_pure(unit, lo, hi, self, 0).value;
  real unit_value[std::size(kFitPairs)];
  for (std::size_t i = 0; i < std::size(kFitPairs); ++i)
    unit_value[i] = reference(unit, lo, hi, 2 + kFitPairs[i].M, 0, kFitPairs[i].b, false);
  struct Case {
    const char* eps;
    const char* L;
  } cases[] = {{"1e-300", "1"}, {"1e-600", "1e300"}, {"1e-300", "1e-300"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.eps) + " " + c.L);
    const real eps = from_text(c.eps), L = from_text(c.L);
    std::vector<Row> rows = unit_rows;
    rows.insert(rows.begin() + 1, {{eps, 1 - eps, eps - 1}, {2 * eps, 1 - 2 * eps, 2 * eps - 1}});
    const GLOBAL s = state_of(scaled(rows, L));
    real slo = 0, shi = 0;
    tabulated_limits(s, slo, shi);
    for (std::size_t i = 0; i < std::size(kFitPairs); ++i) {
      const GaussianPair& x = kFitPairs[i];
      SCOPED_TRACE(to_text(x.b, 3) + " " + to_text(x.M, 3));
      const real want = unit_value[i] * pow(L, 3 + x.M);
      const RombergResult r = qromb_pure(s, slo, shi, table_against(x.b / (L * L)), x.M);
      EXPECT_TRUE(r.converged);
      EXPECT_LT(abs(r.value - want), real(1e-16) * want) << to_text(r.value) << " vs " << to_text(want);
    }
    const real want = unit_self * L * L * L;
    EXPECT_LT(abs(qromb_pure(s, slo, shi, self, 0).value - want), real(1e-30) * want);
  }
}

TEST(TabulatedIntegrals, WorkFollowsTheRowsNotTheirDigitsOrSlopes) {
  // The same rows of e^(-r) on [0, 30], in 17 digits, in 7 and with slopes
  // 0; then twice as many rows.
  const auto work = [](const std::vector<Row>& rows) {
    const GLOBAL s = state_of(rows);
    real lo = 0, hi = 0;
    tabulated_limits(s, lo, hi);
    std::uint64_t sum = 0;
    for (const real b : {real(0.1), real(2), real(10)})
      for (const real M : {real(0), real(2)}) {
        const RombergResult r = qromb_pure(s, lo, hi, table_against(b), M);
        EXPECT_TRUE(r.converged);
        sum += r.evaluations;
      }
    return static_cast<double>(sum);
  };
  const auto step = [](int n) { return [n](int i) { return real(30) * i / (n - 1); }; };
  for (const int n : {1001, 20001}) {
    SCOPED_TRACE(n);
    const double exact = work(rows_of(n, step(n), e_minus, e_minus_slope, 17));
    EXPECT_LT(work(rows_of(n, step(n), e_minus, e_minus_slope, 7)), 1.5 * exact);
    EXPECT_LT(work(rows_of(n, step(n), e_minus, e_minus_slope, 17, true)), 1.5 * exact);
    EXPECT_LT(work(rows_of(2 * n - 1, step(2 * n - 1), e_minus, e_minus_slope, 17)), 2.5 * exact);
  }
}

TEST(TabulatedIntegrals, TightGaussiansAtZeroAndGaussiansThatUnderflow) {
  // From r = 0.5 on, exp(-1e6 r^2) is exactly 0: nothing to integrate.
  const GLOBAL far = state_of(rows_of(1001, [](int i) { return real(0.5) + real(0.01) * i; }, e_minus, e_minus_slope));
  real lo = 0, hi = 0;
  tabulated_limits(far, lo, hi);
  const RombergResult zero = qromb_pure(far, lo, hi, table_against(real(1e6)), 0);
  EXPECT_TRUE(zero.converged);
  EXPECT_EQ(zero.value, 0);
  EXPECT_LT(zero.evaluations, 4u);
  // From r = 0, where y = 1 - r to within r^2 / 2: the integral of
  // (1 - r + r^2 / 2 - ...) r^2 exp(-b r^2) is sqrt(pi) / (4 b^1.5) - 1 / (2 b^2)
  // + 3 sqrt(pi) / (16 b^2.5) - ..., however tight the Gaussian.
  const GLOBAL near = state_of(rows_of(1001, [](int i) { return real(0.01) * i; }, e_minus, e_minus_slope));
  tabulated_limits(near, lo, hi);
  for (const real b : {real(1e12), real(1e300)}) {
    SCOPED_TRACE(to_text(b, 3));
    const RombergResult r = qromb_pure(near, lo, hi, table_against(b), 0);
    const real want = sqrt(M_PIq) / (4 * b * sqrt(b)) - 1 / (2 * b * b) + 3 * sqrt(M_PIq) / (16 * b * b * sqrt(b));
    EXPECT_TRUE(r.converged);
    EXPECT_LT(abs(r.value - want), real(1e-16) * want) << to_text(r.value) << " vs " << to_text(want);
    // The stretches taken and the blocks the rough size looks at.
    EXPECT_LT(r.evaluations, 300u);
  }
  // With a Gaussian of power 1/2, r^2.5 is not smooth at 0: (1 - r) r^2.5
  // exp(-b r^2) integrates to Gamma(7/4) / (2 b^(7/4)) - Gamma(9/4) / (2 b^(9/4)),
  // the terms beyond of order b^-2.75.
  const real b = real(1e16);
  const RombergResult r = qromb_pure(near, lo, hi, table_against(b, real(0.5)), 0);
  const real want = tgamma(real(1.75)) / (2 * pow(b, real(1.75))) - tgamma(real(2.25)) / (2 * pow(b, real(2.25)));
  EXPECT_TRUE(r.converged);
  EXPECT_LT(abs(r.value - want), real(1e-15) * want) << to_text(r.value) << " vs " << to_text(want);
  EXPECT_LT(r.evaluations, 200u);
}

TEST(TabulatedIntegrals, TheFarSideOfATightGaussianCostsNoWorkPerRow) {
  // e^(-r) in steps of 0.001 on [0, 3] and on [0, 30] against exp(-b r^2):
  // beyond r = 1.1 for b = 1e4 (r = 0.11 for b = 1e6) the Gaussian is exactly
  // 0, and the rows there cost the integral nothing.
  const auto work = [](int n, real b) {
    const GLOBAL s = state_of(rows_of(n, [](int i) { return real(0.001) * i; }, e_minus, e_minus_slope));
    real lo = 0, hi = 0;
    tabulated_limits(s, lo, hi);
    const RombergResult r = qromb_pure(s, lo, hi, table_against(b), 0);
    EXPECT_TRUE(r.converged);
    return r.evaluations;
  };
  for (const real b : {real(1e4), real(1e6)}) {
    SCOPED_TRACE(to_text(b, 3));
    const std::uint64_t few = work(3001, b), many = work(30001, b);
    EXPECT_LT(many, few + 200);
  }
}

TEST(TabulatedIntegrals, PairsOfOtherKindsAreIntegratedSegmentBySegment) {
  // A fade weight and a centre A other than 0 leave the Taylor expansions:
  // Romberg over each segment.
  const GLOBAL s = state_of(rows_of(61, [](int i) { return real(0.1) * i; }, e_minus, e_minus_slope, 7));
  PairFactors faded = table_against(real(0.5));
  faded.fade = fade_weight('S', real(2), real(1));
  PairFactors centred = table_against(real(0.5), real(2));
  centred.A2 = real(1.5);
  for (const PairFactors& f : {faded, centred}) {
    const RombergResult r = qromb_pure(s, real(2), real(3), f, 0);
    EXPECT_TRUE(r.converged);
    real want = 0;
    for (int k = 21; k <= 30; ++k)
      want += gauss_legendre(real(0.1) * (k - 1), real(0.1) * k, 4, [&](real x) {
        return pair_value_in_row(s, k, x, f);
      });
    EXPECT_LT(abs(r.value - want), real(1e-14) * abs(want)) << to_text(r.value) << " vs " << to_text(want);
  }
}

TEST(TabulatedIntegrals, SameBitsOnEveryPathAndFromTheCache) {
  const GLOBAL s = state_of(rows_of(3001, [](int i) { return real(0.01) * i; }, e_minus, e_minus_slope, 7));
  real lo = 0, hi = 0;
  tabulated_limits(s, lo, hi);
  const int threads = worker_threads();
  const bool cache = integral_cache_enabled();
  set_worker_threads(1);
  set_integral_cache_enabled(false);
  const PairFactors f = table_against(real(1.5));
  PairFactors self;
  self.ref1 = self.ref2 = true;
  const real want = qromb_pure(s, lo, hi, f, 2).value, want_self = qromb_pure(s, lo, hi, self, 0).value;
  set_worker_threads(8);
  set_integral_cache_enabled(true);
  clear_integral_cache();
  for (int round = 0; round < 2; ++round) {  // integrated, then found in the cache
    IntegralStatus st;
    EXPECT_TRUE(same_bits(cached_qromb(s, lo, hi, f, 2, st), want));
    EXPECT_TRUE(same_bits(cached_qromb(s, lo, hi, self, 0, st), want_self));
    const real M[3] = {0, 2, 4};
    real out[3];
    cached_qromb_moments(s, lo, hi, f, M, 3, out, st);
    EXPECT_TRUE(same_bits(out[1], want));
    EXPECT_FALSE(st.unconverged || st.nonfinite);
  }
  EXPECT_GE(integral_cache_stats().hits, 4u);
  set_worker_threads(threads);
  set_integral_cache_enabled(cache);
}

}  // namespace
}  // namespace krt
