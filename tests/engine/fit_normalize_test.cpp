// Normalisation of the reference terms and the factors of the normalised
// Gaussians.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "LIBRARY/fit.h"
#include "engine_test_util.h"
#include "fit_fixture.h"

using namespace krt;
using namespace krt::test;

namespace {

// Norm integral of r^n exp(-p r^2) with weight r^2: int r^(2n+2) exp(-2 p r^2).
real gauss_norm2(real n, real p) {
  const real k = n + 1.5Q;
  return tgamma(k) / (2 * pow(2 * p, k));
}

// A folder of this process's own: the plain and the sanitized test programs
// run side by side and would otherwise write the same file.
const krt_test::TempDir& folder() {
  static const krt_test::TempDir dir;
  return dir;
}

GLOBAL normalised(std::vector<RADIAL_TERM> terms, char trim = 'N') {
  GLOBAL s = fit_state(terms, {{1}});
  s.NORMALIZED = 'Y';
  s.TRIM_TYPE = trim;
  s.FILE_NAMES[FR_FILE] = folder().file("F(r).RES");
  return s;
}

double rel(real a, real b) { return std::abs(static_cast<double>((a - b) / b)); }

}  // namespace

TEST(FitNormalize, EachTermTakesTheNormalisationThatHoldsForIt) {
  struct Case {
    const char* what;
    RADIAL_TERM t;
    char trim;
    real factor;  // expected new COEF / old COEF
    double tol;
  };
  const Case table[] = {
      {"gaussian, closed form", term(1, 0, 1), 'N', 2.526475110984258829781Q, 1e-21},
      {"gaussian beta 0.5", term(3, 0, 0.5Q), 'N', 1 / sqrt(gauss_norm2(0, 0.5Q)), 1e-16},
      {"r exp(-r^2), numerical", term(1, 0, 1, 1), 'N', 1 / sqrt(gauss_norm2(1, 1)), 1e-12},
      {"slater exp(-r), numerical", term(1, 1, 0), 'N', 2, 1e-12},
      {"no exponential factor on [0, 1]", [] {
         RADIAL_TERM t = term(1, 0, 0);
         t.TRIM_RADIUS = 1;
         return t;
       }(), 'T', sqrt(real(3)), 1e-33},
      // The closed form takes Gamma to quadruple precision.
      {"(2 - r) r on [0, 2]", [] {
         RADIAL_TERM t = term(1, 0, 0, 1, 1, 2);
         t.TRIM_RADIUS = 2;
         return t;
       }(), 'T', 1 / sqrt(real(128) / 105), 1e-33},
      // N^2 = Gamma(7.5) / (2^6.5 Gamma(6) Gamma(1.5)), Gamma(7.5) / Gamma(1.5)
      // being 1.5 2.5 ... 6.5 = 2111.484375.
      {"(2 - r)^0.25 r^1.5 on [0, 2]", [] {
         RADIAL_TERM t = term(1, 0, 0, 0.25Q, 1.5Q, 2);
         t.TRIM_RADIUS = 2;
         return t;
       }(), 'T', sqrt(2111.484375Q / (120 * 64 * sqrt(real(2)))), 1e-32},
  };
  for (const Case& c : table) {
    GLOBAL s = normalised({c.t}, c.trim);
    const real before = s.F[1].COEF;
    NORMALIZE(s);
    EXPECT_LT(rel(s.F[1].COEF / before, c.factor), c.tol) << c.what;
    EXPECT_EQ(s.EXTRA_POWER, 0) << c.what;
  }
}

TEST(FitNormalize, MixedTermsAreNormalisedOneByOne) {
  // Powers 0 and 1 (sum 1): each term still gets its own constant, and a
  // term of zero exponent is never divided by its beta.
  GLOBAL s = normalised({term(1, 0, 1), term(1, 0, 2, 1), term(1, 0, 0)});
  NORMALIZE(s);
  EXPECT_LT(rel(s.F[1].COEF, 2.526475110984258829781Q), 1e-21);
  EXPECT_LT(rel(s.F[2].COEF, 1 / sqrt(gauss_norm2(1, 2))), 1e-12);
  const real rs = s.R_SCALE;
  EXPECT_LT(rel(s.F[3].COEF, 1 / sqrt(rs * rs * rs / 3)), 1e-12);
}

TEST(FitNormalize, NothingChangesUnlessAsked) {
  GLOBAL s = normalised({term(1.5Q, 0, 1)});
  s.NORMALIZED = 'N';
  NORMALIZE(s);
  EXPECT_EQ(s.F[1].COEF, 1.5Q);

  GLOBAL t = normalised({term(1.5Q, 0, 1)});
  t.FDP_MODE = true;
  NORMALIZE(t);
  EXPECT_EQ(t.F[1].COEF, 1.5Q);
}

TEST(FitNormalize, FactorsOfTheNormalisedGaussians) {
  struct Case {
    real Z, beta;
    double tol;
  };
  // Whole powers use the double factorial, the others 2^(Z+1) Gamma(Z+3/2)/sqrt(pi),
  // alike to the digits of the constant c2.
  const Case table[] = {{0, 1, 1e-16}, {1, 2, 1e-16}, {2, 0.3Q, 1e-16}, {0.5Q, 1, 1e-16}, {1.5Q, 0.7Q, 1e-16}};
  GLOBAL s = fit_state({term(1, 1, 0)}, {{1}, {2}, {0.3Q}, {1}, {0.7Q}});
  for (int j = 1; j <= 5; ++j) s.G[j].R_POWER = table[j - 1].Z;
  STEWARDFACTOR(s);
  EXPECT_TRUE(s.STW_DONE);
  for (int j = 1; j <= 5; ++j) {
    const Case& c = table[j - 1];
    EXPECT_LT(rel(s.STWFACTOR[j], sqrt(gauss_norm2(c.Z, c.beta))), c.tol) << "Z " << double(c.Z);
  }
  EXPECT_LT(rel(s.STWFACTOR[1], 0.3958083717715398807877Q), 1e-21);
}
