// Trimmed overlaps (INTEGRATE), the untrimmed layer below them, the
// coefficient-weighted sums and the sums against a trial function.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LIBRARY/fit.h"
#include "LIBRARY/model.h"
#include "NUMERICALINT/numericalint.h"
#include "engine_test_util.h"

namespace krt {
namespace {

real rel_err(real got, real want) { return abs(got - want) / abs(want); }

using krt_test::term;

RADIAL_TERM gaussian(real coef, real beta, real p) { return krt_test::gaussian(coef, beta, p, 20); }

// Three reference terms with unequal radii and widths, two Gaussians.
//   1: r e^-r,                        R = 1,   D = 1   (fade ends at 2)
//   2: |0.5 - r|^2 e^(-0.3r - 0.5r^2),  R = 1.5, D = 2   (ends at 3.5)
//   3: e^(-0.8 r),                    R = 3,   D = 0.5 (starts after term 1 has ended)
GLOBAL model(char trim) {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  s.TRIM_TYPE = trim;
  s.R_SCALE = 20;
  s.RMIN = 0;
  s.RMAX = 10;
  s.NUM_FUNCTIONS = 3;
  s.F = {RADIAL_TERM{}, term(2, 0, 0, 1, 1, 0, 1, 1), term(3, real(0.5), 2, 0, real(0.3), real(0.5), real(1.5), 2),
         term(-1, 0, 0, 0, real(0.8), 0, 3, real(0.5))};
  s.NUM_GAUSSIANS = 2;
  s.G = {RADIAL_TERM{}, gaussian(real(0.5), real(0.7), 1), gaussian(4, real(2.5), 0)};
  return s;
}

// Factor of a function without its coefficient, with its trimming factor.
real factor(const GLOBAL& s, char kind, int k, real r) {
  if (kind == 'G') {
    const RADIAL_TERM& g = s.G[k];
    return pow(r, g.R_POWER) * exp(-g.BETA * r * r);
  }
  const RADIAL_TERM& t = s.F[k];
  return pow(r, t.R_SECOND_POWER) * pow(abs(t.A_VALUE - r), t.R_POWER) * exp(-t.ALPHA * r - t.BETA * r * r) *
         TRIMFUNC(s, r, k);
}

// Brute-force quadrature of the trimmed product, split at every trimming
// radius and fade end so that each piece is smooth.
real brute(const GLOBAL& s, char k1, int i, char k2, int j, real lo, real hi, real extra) {
  std::vector<real> cuts = {lo, hi};
  for (int k = 1; k <= s.NUM_FUNCTIONS; ++k)
    for (real c : {s.F[k].TRIM_RADIUS, s.F[k].TRIM_RADIUS + s.F[k].TRIM_DELTA})
      if (c > lo && c < hi) cuts.push_back(c);
  std::sort(cuts.begin(), cuts.end());
  RombergRule rule;
  rule.rel_tol = real(1e-24);
  rule.abs_floor = real(1e-26);
  rule.max_steps = 24;
  real sum = 0;
  for (std::size_t n = 0; n + 1 < cuts.size(); ++n) {
    // Sample just inside each piece so a cut never sees the factor of its neighbour.
    const real a = cuts[n], b = cuts[n + 1], eps = (b - a) * real(1e-30);
    const RombergResult r = romberg(a, b, rule, [&](real x) {
      const real xin = x <= a ? a + eps : (x >= b ? b - eps : x);
      const real v = factor(s, k1, i, xin) * factor(s, k2, j, xin) * pow(x, s.WEIGHT_POWER + extra);
      return IntegrandSample{v, abs(v)};
    });
    EXPECT_TRUE(r.converged);
    sum += r.value;
  }
  return sum;
}

TEST(TrimmedOverlap, MatchesBruteForceOfTheTrimmedProduct) {
  struct Case {
    char trim, k1;
    int i;
    char k2;
    int j;
    real hi;  // where the trimmed product ends
    real extra;
    real tol;
  };
  // Under "S" and "H" the fade parts are integrated with the fade as a
  // weight, to the Romberg tolerance.
  const real fine = real(1e-13), finest = real(1e-14);
  const Case cases[] = {
      {'S', 'F', 1, 'F', 2, 2, 0, finest},  // piece 1 [1, 1.5] inner fade, piece 2 [1.5, 2] both fade
      {'H', 'F', 1, 'F', 2, 2, 2, finest},
      {'S', 'F', 1, 'F', 3, 2, 0, finest},  // inner fade ends before the outer radius: piece 2 empty
      {'H', 'F', 3, 'F', 1, 2, 0, finest},
      {'S', 'F', 2, 'F', 3, real(3.5), 0, finest},
      {'S', 'F', 2, 'G', 1, real(3.5), 2, finest},
      {'H', 'G', 2, 'F', 1, 2, 0, finest},
      {'T', 'F', 2, 'F', 3, real(1.5), 0, fine},  // "T": cut at the smaller radius
      {'T', 'G', 1, 'F', 3, 3, 4, fine},
      {'N', 'F', 1, 'G', 1, 20, 0, fine},         // "N": to R_SCALE, not to RMAX
      // Term 4 (R = 2, D = 0.5) ends before the inner term 2 has faded out.
      {'S', 'F', 2, 'F', 4, real(2.5), 0, finest},
      {'H', 'F', 4, 'F', 2, real(2.5), 2, finest},
  };
  for (const Case& c : cases) {
    GLOBAL s = model(c.trim);
    s.F.push_back(term(1, 0, 0, 0, real(0.5), 0, 2, real(0.5)));
    s.NUM_FUNCTIONS = 4;
    s.EXTRA_POWER = c.extra;
    const real want = brute(s, c.k1, c.i, c.k2, c.j, 0, c.hi, c.extra);
    const real got = INTEGRATE(s, c.k1, c.i, c.k2, c.j, 0);
    EXPECT_LT(rel_err(got, want), c.tol) << c.trim << c.k1 << c.i << c.k2 << c.j << ": " << to_text(got)
                                               << " vs " << to_text(want);
    // The caller's range and extra power come back unchanged, and the pair may be swapped.
    EXPECT_EQ(s.RMIN, 0);
    EXPECT_EQ(s.RMAX, 10);
    EXPECT_EQ(s.EXTRA_POWER, c.extra);
    const real swapped = INTEGRATE(s, c.k2, c.j, c.k1, c.i, 0);
    EXPECT_LT(rel_err(swapped, got), real(1e-28)) << c.trim << c.k1 << c.i << c.k2 << c.j;
    EXPECT_EQ(s.NUM_ERROR, 0);
  }
}

TEST(TrimmedOverlap, FadePartsOfAUnitIntegrand) {
  // Weighted integrand 1: M_n[a, b] = (b^(n+1) - a^(n+1))/(n+1); the plain part
  // is R and the fade part D/2 ("S") or 3D/4 ("H").
  for (char trim : {'S', 'H'}) {
    for (real D : {real(0.5), real(2)}) {
      GLOBAL s;
      s.TRIM_TYPE = trim;
      s.R_SCALE = 20;
      s.NUM_FUNCTIONS = 1;
      s.F = {RADIAL_TERM{}, term(1, 0, 0, 0, 0, 0, real(1.5), D)};
      s.NUM_GAUSSIANS = 1;
      s.G = {RADIAL_TERM{}, gaussian(1, 0, 0)};
      const real want = real(1.5) + (trim == 'S' ? D / 2 : 3 * D / 4);
      EXPECT_LT(abs(INTEGRATE(s, 'F', 1, 'G', 1) - want), real(1e-28)) << trim << " D=" << to_text(D, 2);
      EXPECT_LT(abs(INTEGRATE(s, 'G', 1, 'F', 1) - want), real(1e-28)) << trim << " D=" << to_text(D, 2);
    }
  }
}

using krt_test::gauss;
using krt_test::gauss_legendre;
using krt_test::GaussLegendre;

// The lower incomplete gamma function ∫_0^x t^(a-1) e^-t dt, by its series of
// positive terms x^a e^-x Σ_j x^j / (a (a+1) ... (a+j)).
real lower_gamma(real a, real x) {
  real term = 1 / a, sum = term;
  for (int j = 1; j < 100000 && term > sum * real(1e-40); ++j) {
    term *= x / (a + j);
    sum += term;
  }
  return pow(x, a) * exp(-x) * sum;
}

// A reference term r^n e^(-alpha r - beta r^2), trimmed at R over the width
// D, with alpha = 0 or beta = 0.
struct FadedTerm {
  real n, alpha, beta, R, D;
  real value(real r) const { return pow(r, n) * exp(-alpha * r - beta * r * r); }
  // On the fade, u = (r - R)/D: "S" 1 - 10u^3 + 15u^4 - 6u^5, "H" 1 - u^3.
  real trim(char type, real r) const {
    if (r <= R) return 1;
    if (r >= R + D) return 0;
    const real u = (r - R) / D;
    return type == 'S' ? 1 - u * u * u * (10 - u * (15 - 6 * u)) : 1 - u * u * u;
  }
};

// ∫ f1 f2 r^2 dr with both trimming factors of the type: the untrimmed part
// [0, min R] in closed form (the incomplete gamma function of the product,
// whose exponent is linear or quadratic), the fades by a 48-point
// Gauss-Legendre rule on each stretch between radii and fade ends.
real faded_overlap(char type, const FadedTerm& f1, const FadedTerm& f2, const GaussLegendre& g) {
  const real m = f1.n + f2.n + 2, a = f1.alpha + f2.alpha, b = f1.beta + f2.beta;
  const real R = min(f1.R, f2.R);
  real plain;
  if (b == 0) {
    plain = lower_gamma(m + 1, a * R) / pow(a, m + 1);
  } else {
    EXPECT_EQ(a, 0) << "a closed form for one kind of exponent only";
    plain = lower_gamma((m + 1) / 2, b * R * R) / (2 * pow(b, (m + 1) / 2));
  }
  std::vector<real> cuts = {R, max(f1.R, f2.R), f1.R + f1.D, f2.R + f2.D};
  std::sort(cuts.begin(), cuts.end());
  const real end = min(f1.R + f1.D, f2.R + f2.D);
  real fades = 0;
  for (std::size_t k = 0; k + 1 < cuts.size() && cuts[k] < end; ++k) {
    fades += gauss(g, cuts[k], min(cuts[k + 1], end), [&](real r) {
      return f1.value(r) * f1.trim(type, r) * f2.value(r) * f2.trim(type, r) * r * r;
    });
  }
  return plain + fades;
}

GLOBAL faded_state(char type, const std::vector<FadedTerm>& terms) {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  s.TRIM_TYPE = type;
  s.R_SCALE = 60;
  s.RMIN = 0;
  s.RMAX = 60;
  s.NUM_FUNCTIONS = static_cast<int>(terms.size());
  s.F = {RADIAL_TERM{}};
  for (const FadedTerm& t : terms) s.F.push_back(term(1, 0, t.n, 0, t.alpha, t.beta, t.R, t.D));
  return s;
}

// Under "S" and "H" a faded integral holds the digits of the untrimmed ones
// (the tolerance of every Romberg integral), for F with itself (the norm of
// F, 1/F_NORM^2), two faded terms, and F with a Gaussian.
TEST(TrimmedOverlap, FadesKeepTheDigitsOfThePlainIntegrals) {
  const GaussLegendre g = gauss_legendre(48);
  const double tol = 1e-14;  // the Romberg tolerance of every integral
  auto rel = [](real got, real want) { return static_cast<double>(rel_err(got, want)); };
  struct Case {
    const char* what;
    FadedTerm f1, f2;
  };
  const Case pairs[] = {
      {"r e^-r, R 4, D 1", {1, 1, 0, 4, 1}, {1, 1, 0, 4, 1}},
      {"r^2 e^-r, R 5, D 0.2", {2, 1, 0, 5, real(0.2)}, {2, 1, 0, 5, real(0.2)}},
      {"e^-r, R 3, D 1", {0, 1, 0, 3, 1}, {0, 1, 0, 3, 1}},
      {"r^3 e^-0.5r, R 6, D 2", {3, real(0.5), 0, 6, 2}, {3, real(0.5), 0, 6, 2}},
      {"e^-2r, R 1, D 0.05", {0, 2, 0, 1, real(0.05)}, {0, 2, 0, 1, real(0.05)}},
      {"r e^-0.5r^2, R 2.5, D 0.3", {1, 0, real(0.5), real(2.5), real(0.3)}, {1, 0, real(0.5), real(2.5), real(0.3)}},
      // One fade alone on [4, 5], both fades on [5, 6].
      {"r e^-r (R 4, D 2) with r^2 e^-0.8r (R 5, D 2)", {1, 1, 0, 4, 2}, {2, real(0.8), 0, 5, 2}},
  };
  // F with a Gaussian r^p e^(-b r^2): Gaussian-type terms, so that the
  // product's exponent is quadratic.
  struct GaussianCase {
    const char* what;
    FadedTerm f;
    real p, b;
  };
  const GaussianCase overlaps[] = {
      {"r e^-0.2r^2 (R 5, D 0.25) with r e^-0.01r^2", {1, 0, real(0.2), 5, real(0.25)}, 1, real(0.01)},
      {"e^-0.5r^2 (R 3, D 0.1) with r e^-0.02r^2", {0, 0, real(0.5), 3, real(0.1)}, 1, real(0.02)},
  };
  for (const char type : {'S', 'H'}) {
    SCOPED_TRACE(std::string("trimming ") + type);
    for (const Case& c : pairs) {
      const bool same = c.f1.R == c.f2.R && c.f1.D == c.f2.D && c.f1.n == c.f2.n;
      GLOBAL s = same ? faded_state(type, {c.f1}) : faded_state(type, {c.f1, c.f2});
      const real want = faded_overlap(type, c.f1, c.f2, g);
      const real got = INTEGRATE(s, 'F', 1, 'F', same ? 1 : 2);
      EXPECT_LT(rel(got, want), tol) << c.what << ": " << to_text(got) << " vs " << to_text(want);
      EXPECT_LT(rel(INTEGRATE(s, 'F', same ? 1 : 2, 'F', 1), want), tol) << c.what << " swapped";
      if (same) {
        EXPECT_LT(rel(1 / (FNORMCTE(s) * FNORMCTE(s)), want), 4 * tol) << c.what << " F_NORM";
      }
      EXPECT_EQ(s.NUM_ERROR, 0);
    }
    for (const GaussianCase& c : overlaps) {
      GLOBAL s = faded_state(type, {c.f});
      s.NUM_GAUSSIANS = 1;
      s.G = {RADIAL_TERM{}, gaussian(1, c.b, c.p)};
      // The Gaussian as an untrimmed term (radius and width far out).
      const real want = faded_overlap(type, c.f, FadedTerm{c.p, 0, c.b, 100, 1}, g);
      EXPECT_LT(rel(INTEGRATE(s, 'F', 1, 'G', 1), want), tol) << c.what;
      EXPECT_LT(rel(INTEGRATE(s, 'G', 1, 'F', 1), want), tol) << c.what << " swapped";
    }
  }
  // The value a 40-digit quadrature gives for the first case under "S".
  EXPECT_LT(rel(faded_overlap('S', pairs[0].f1, pairs[0].f1, g), real(0.702219779654)), 1e-12);
}

// An extrapolation whose last correction vanishes by chance, one refinement
// before the integral holds its digits, does not end the integration: the
// overlap of r e^-1.6r, faded by "H" from 5 to 6.5, with e^(-b r^2) holds
// the digits of a 40-digit quadrature at b = 2.5503 (where the correction
// fell from 5e-10 to 2e-16 in one refinement, the value then off by 3e-12)
// as at its neighbours.
TEST(TrimmedOverlap, ACorrectionThatVanishesByChanceDoesNotEndTheIntegral) {
  struct Case {
    real b, want;
  };
  const Case cases[] = {
      {2.5501Q, 0.0226424550842931191725555372829202558Q},
      {2.5503Q, 0.0226398985021919251345176017967698773Q},
      {2.551Q, 0.0226309540609252064292855777417860692Q},
  };
  for (const Case& c : cases) {
    GLOBAL s = faded_state('H', {FadedTerm{1, 1.6Q, 0, 5, 1.5Q}});
    s.NUM_GAUSSIANS = 1;
    s.G = {RADIAL_TERM{}, gaussian(1, c.b, 0)};
    EXPECT_LT(static_cast<double>(rel_err(INTEGRATE(s, 'F', 1, 'G', 1), c.want)), 1e-17) << to_text(c.b);
  }
}

TEST(TrimmedOverlap, GaussianPairIgnoresTrimming) {
  GLOBAL n = model('N');
  const real want = INTEGRATE(n, 'G', 1, 'G', 2);
  const real closed = tgamma(real(2)) / (2 * pow(real(3.2), real(2)));  // r^3 e^(-3.2 r^2) on [0, inf)
  EXPECT_LT(rel_err(want, closed), real(1e-14));
  for (char trim : {'T', 'H', 'S'}) {
    GLOBAL s = model(trim);
    EXPECT_EQ(INTEGRATE(s, 'G', 1, 'G', 2), want) << trim;
  }
}

TEST(UntrimmedOverlap, PowersSumsAndLimitRules) {
  GLOBAL s = model('H');
  // Second powers add to EXTRA_POWER for this integration only: terms with q = 1
  // and q = 2 at EXTRA_POWER 2 integrate with r^7.
  s.F[2].R_SECOND_POWER = 2;
  s.F[1].A_VALUE = 0;
  s.F[2].A_VALUE = 0;
  s.F[2].R_POWER = 0;
  s.EXTRA_POWER = 2;
  s.RMIN = 0;
  s.RMAX = 4;
  PairFactors f;
  f.a1 = 1;
  f.a2 = real(0.3);
  f.b2 = real(0.5);
  const real r7 = qromb_pure(s, 0, 4, f, 5).value;
  EXPECT_LT(rel_err(NONTRIM_INTEGRATE(s, 'F', 1, 'F', 2), r7), real(1e-30));
  EXPECT_EQ(s.EXTRA_POWER, 2);

  // Index 0 sums over every function of the kind; another letter sums nothing.
  const real g1 = NONTRIM_INTEGRATE(s, 'F', 3, 'G', 1), g2 = NONTRIM_INTEGRATE(s, 'F', 3, 'G', 2);
  EXPECT_EQ(NONTRIM_INTEGRATE(s, 'F', 3, 'G', 0), g1 + g2);
  real both = 0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) both = both + NONTRIM_INTEGRATE(s, 'F', i, 'F', j);
  EXPECT_LT(rel_err(NONTRIM_INTEGRATE(s, 'F', 0, 'F', 0), both), real(1e-30));
  EXPECT_EQ(NONTRIM_INTEGRATE(s, 'X', 0, 'G', 1), 0);

  // Trimmed types: an empty or reversed range is 0 without integrating; with
  // NONNEG_LIMITS negative limits are clamped first.
  const std::uint64_t before = romberg_evaluation_counter();
  s.RMIN = 4;
  EXPECT_EQ(NONTRIM_INTEGRATE(s, 'F', 1, 'G', 1), 0);
  s.RMIN = -2;
  s.RMAX = -1;
  s.NONNEG_LIMITS = 1;
  EXPECT_EQ(NONTRIM_INTEGRATE(s, 'F', 1, 'G', 1), 0);
  EXPECT_EQ(romberg_evaluation_counter(), before);
  s.RMIN = -1;
  s.RMAX = 2;
  const real from0 = NONTRIM_INTEGRATE(s, 'F', 1, 'G', 1);
  s.NONNEG_LIMITS = 0;
  EXPECT_EQ(NONTRIM_INTEGRATE(s, 'F', 1, 'G', 1), from0);
  s.RMIN = 0;
  EXPECT_EQ(NONTRIM_INTEGRATE(s, 'F', 1, 'G', 1), from0);
}

TEST(WeightedOverlap, CoefficientTables) {
  GLOBAL s = model('S');
  auto I = [&](char a, int i, char b, int j) {
    s.EXTRA_POWER = 2;
    return INTEGRATE(s, a, i, b, j);
  };
  const real c1 = 2, c2 = 3, c3 = -1, g1 = real(0.5), g2 = 4;
  struct Case {
    char k1;
    int i;
    char k2;
    int j;
    real one, both;
  };
  const real f0g2 = c1 * I('F', 1, 'G', 2) + c2 * I('F', 2, 'G', 2) + c3 * I('F', 3, 'G', 2);
  const real f2g0 = g1 * I('F', 2, 'G', 1) + g2 * I('F', 2, 'G', 2);
  real f0g0_one = 0, f0g0_both = 0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) {
      f0g0_one = f0g0_one + s.F[i].COEF * I('F', i, 'G', j);
      f0g0_both = f0g0_both + (s.F[i].COEF * s.G[j].COEF) * I('F', i, 'G', j);
    }
  const Case cases[] = {
      {'F', 0, 'G', 2, f0g2, g2 * f0g2},
      {'F', 2, 'G', 0, f2g0, c2 * f2g0},  // weighted by the Gaussians, not by term 2
      {'G', 1, 'F', 3, g1 * I('G', 1, 'F', 3), (g1 * c3) * I('G', 1, 'F', 3)},
      {'F', 0, 'G', 0, f0g0_one, f0g0_both},
  };
  for (const Case& c : cases) {
    s.EXTRA_POWER = 2;
    EXPECT_LT(rel_err(INTEGRALXCOEF1(s, c.k1, c.i, c.k2, c.j), c.one), real(1e-30)) << c.k1 << c.i << c.k2 << c.j;
    EXPECT_EQ(s.EXTRA_POWER, 0);
    s.EXTRA_POWER = 2;
    EXPECT_LT(rel_err(INTEGRALXCOEF(s, c.k1, c.i, c.k2, c.j), c.both), real(1e-30)) << c.k1 << c.i << c.k2 << c.j;
    EXPECT_EQ(s.EXTRA_POWER, 0);
  }
  // A count of 0 gives 0 and integrates nothing.
  s.NUM_GAUSSIANS = 0;
  EXPECT_EQ(INTEGRALXCOEF1(s, 'F', 1, 'G', 0), 0);
}

TEST(TrialOverlap, EqualsTheWeightedOverlapWithThatGaussian) {
  // The trial function r^p e^(-b r^2) in place of Gaussian 1 gives
  // Σ_i COEF_i INTEGRATE(F, i, G, 1), each term with its own range and fade.
  for (char trim : {'N', 'T', 'H', 'S'}) {
    GLOBAL s = model(trim);
    s.RMIN = 0;
    s.EXTRA_POWER = 2;
    const real got = INTEGRALDT1(s, 'F', 'G', 1, 0, 0, s.G[1].BETA, s.G[1].R_POWER);
    EXPECT_EQ(s.EXTRA_POWER, 2);
    EXPECT_EQ(s.RMIN, 0);
    EXPECT_EQ(s.RMAX, 10);
    const real want = INTEGRALXCOEF1(s, 'F', 0, 'G', 1);  // at EXTRA_POWER 2
    EXPECT_LT(rel_err(got, want), real(1e-28)) << trim;
  }
  // A term whose radius is at or below RMIN keeps its full fade part.
  GLOBAL s = model('S');
  s.RMIN = 5;
  s.NUM_FUNCTIONS = 1;
  s.F[1].COEF = 1;
  const real fade = INTEGRALDT1(s, 'F', 'G', 1, 0, 0, s.G[1].BETA, s.G[1].R_POWER);
  s.RMIN = 1;
  EXPECT_LT(rel_err(fade, INTEGRATE(s, 'F', 1, 'G', 1)), real(1e-28));

  // The untrimmed variant sums without coefficients over [RMIN, RMAX].
  GLOBAL u = model('S');
  u.RMIN = 0;
  u.RMAX = 2;
  u.EXTRA_POWER = 2;
  const real dt2 = INTEGRALDT2(u, 'F', 0, 0, u.G[1].BETA, u.G[1].R_POWER, 'G');
  EXPECT_EQ(u.EXTRA_POWER, 2);
  EXPECT_LT(rel_err(dt2, NONTRIM_INTEGRATE(u, 'G', 1, 'G', 0)), real(1e-30));
}

TEST(TabulatedOverlap, BranchByKindAndDataRange) {
  // y = r^2 tabulated on 1..4; the Gaussian with exponent 0 stays a Gaussian.
  GLOBAL s = krt_test::tabulated_r2();
  s.WEIGHT_POWER = 2;
  s.TRIM_TYPE = 'N';
  s.R_SCALE = 20;
  s.RMIN = 1;
  s.NUM_GAUSSIANS = 1;
  s.G = {RADIAL_TERM{}, gaussian(1, 0, 0)};
  // Reference with itself: ∫_1^4 r^4 r^2 dr = (4^7 - 1)/7 on the data range.
  s.RMIN = 0;
  s.RMAX = 9;
  EXPECT_LT(rel_err(NONTRIM_INTEGRATE(s, 'F', 1, 'F', 1), real(16383) / 7), real(1e-30));
  EXPECT_EQ(s.RMIN, 1);  // under "N" the data range stays in RMIN and RMAX
  EXPECT_EQ(s.RMAX, 4);
  s.RMIN = 0;
  s.RMAX = 9;
  EXPECT_LT(rel_err(INTEGRATE(s, 'F', 1, 'G', 1), real(1023) / 5), real(1e-30));
  EXPECT_EQ(s.RMIN, 0);  // INTEGRATE hands them back
  EXPECT_EQ(s.RMAX, 9);
  // Gaussian pair with a zero exponent: analytic, from RMIN to R_SCALE.
  EXPECT_LT(rel_err(INTEGRATE(s, 'G', 1, 'G', 1), real(8000) / 3), real(1e-30));
}

}  // namespace
}  // namespace krt
