// Building blocks of the methods: exit criteria, the exponent rescaling of
// the stepping-back method, its fixed-point exponent solve, how the
// minimiser-driven methods end when their integrals fail, and the cause a
// coefficient that is not finite names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FILES/keyfile.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/text.h"
#include "METHODS/methods.h"
#include "NUMERICALDER/numericalder.h"
#include "fit_fixture.h"

using namespace krt;
using namespace krt::test;

TEST(MethodsExit, CriterionTwoStopsAfterThreeCallsWithoutABetterChange) {
  struct Case {
    const char* what;
    std::vector<double> changes;  // from ITER 2 on
    int stop_at;                  // index into changes, -1 for never
    int restored_iter;
  };
  const Case table[] = {
      {"reset by a smaller change", {1e-3, 1e-4, 2e-4, 3e-4, 5e-5}, -1, 0},
      {"three larger changes", {1e-3, 1e-4, 2e-4, 2e-4, 2e-4}, 4, 3},
      {"equal changes do not count as smaller", {1e-3, 1e-3, 1e-3, 1e-3}, 3, 2},
  };
  for (const Case& c : table) {
    GLOBAL s = slater_state({{0.3Q}});
    s.EXIT_CRITERIA = 2;
    for (std::size_t k = 0; k < c.changes.size(); ++k) {
      const int ITER = static_cast<int>(k) + 2;
      s.G[1].BETA = ITER;  // marks the state of this call
      s.G[1].COEF = -ITER;
      const bool stop = EXITCAL(s, ITER, 0, 1, 1 + real(c.changes[k]));
      EXPECT_EQ(stop, static_cast<int>(k) == c.stop_at) << c.what << " at ITER " << ITER;
      if (stop) {
        EXPECT_EQ(s.G[1].BETA, c.restored_iter) << c.what;
        EXPECT_EQ(s.G[1].COEF, -c.restored_iter) << c.what;
      }
    }
  }
}

TEST(MethodsExit, StepAndAbsentCriteria) {
  GLOBAL s = slater_state({{0.3Q}});
  s.EXIT_VALUE = 0.25Q;
  s.EXIT_CRITERIA = 3;
  EXPECT_TRUE(EXITCAL(s, 5, 0.25Q, 0, 0));
  EXPECT_FALSE(EXITCAL(s, 5, 0.2500001Q, 0, 0));
  s.EXIT_CRITERIA = 0;
  EXPECT_FALSE(EXITCAL(s, 2, 0, 0, 0));
}

TEST(MethodsExit, GradientCriterionIsTestedOnlyAtItsIterations) {
  // F is the Gaussian itself, so with the right coefficient the gradient is 0.
  GLOBAL s = fit_state({term(1, 0, 0.9Q)}, {{0.9Q}});
  s.G[1].COEF = 0.5Q;
  s.EXIT_CRITERIA = 1;
  s.CALC_METHOD = 1;
  s.EXIT_VALUE = 1e-20Q;
  s.DERV1AUX[1] = 12345;
  for (int iter : {3, 17, 49}) EXPECT_FALSE(EXITCAL(s, iter, 0, 0, 0));
  EXPECT_EQ(s.DERV1AUX[1], 12345) << "no derivative computed between the test iterations";

  EXPECT_FALSE(EXITCAL(s, 50, 0, 0, 0));
  const real gradient = s.DERV1AUX[1];
  EXPECT_GT(krt::abs(gradient), 1e-3Q);
  // The criterion compares |beta dE/dbeta| / <F|F>: none greater than the
  // value, stop; the gradient itself (beta below 1) stops no more.
  const real measure = EXIT_GRADIENT(s.G[1].BETA, gradient, FIT_ERROR_SCALE(s));
  s.EXIT_VALUE = krt::abs(gradient);
  EXPECT_FALSE(EXITCAL(s, 2, 0, 0, 0));
  s.EXIT_VALUE = measure;
  EXPECT_TRUE(EXITCAL(s, 2, 0, 0, 0));

  s.G[1].COEF = 1;
  s.EXIT_VALUE = 1e-12Q;
  s.CALC_METHOD = 5;  // the stepping-back method is tested at every call
  EXPECT_TRUE(EXITCAL(s, 7, 0, 0, 0));
  EXPECT_EQ(s.NUM_ERROR, 0);
}

TEST(MethodsRescale, StepFactorAndDirections) {
  const int factors[][2] = {{1, 1}, {2, 1}, {3, 5}, {4, 5}, {5, 10}, {6, 10}, {7, 20}, {8, 20},
                            {9, 30}, {10, 30}, {11, 40}, {12, 40}, {13, 50}, {100, 50}};
  for (const auto& f : factors) EXPECT_EQ(rescale_factor(f[0]), f[1]) << f[0] << " Gaussians";

  struct Case {
    int NG;
    real beta, betaux, D, expected;
  };
  const real nan = nanq("");
  const Case table[] = {
      {2, 1, 1.5Q, -1, 1.5Q},   // agreeing: the fixed-point exponent itself
      {2, 1, 1.5Q, 1, 0.5Q},    // disagreeing: |2 - 1.5|
      {3, 1, 1.1Q, -1, 1.5Q},   // |5*1.1 - 4*1|
      {3, 1, 0.9Q, -1, 1.5Q},   // |6*1 - 5*0.9|
      {13, 1, 0.9Q, 0, 4},      // |50*0.9 - 49*1| = |-4|; D = 0 counts as D >= 0
      {5, 1, 1.2Q, 0, 1},       // zero coefficient: |11*1 - 10*1.2|
      {4, 2, 2, -1, 2},         // at the fixed point the exponent stays
      {2, 1, 1.5Q, nan, 0.5Q},  // an undefined D falls to D >= 0
  };
  for (const Case& c : table)
    EXPECT_NEAR(static_cast<double>(rescaled_exponent(c.NG, c.beta, c.betaux, c.D)), static_cast<double>(c.expected),
                1e-30)
        << c.NG << " " << static_cast<double>(c.beta) << " " << static_cast<double>(c.betaux);
}

TEST(MethodsRescale, FixedGaussianIsLeftAlone) {
  GLOBAL s = slater_state({{0.3Q}, {1.5Q, true}});
  s.G[1].COEF = 0.4Q;
  s.G[2].COEF = 0.3Q;
  Array1<real> T = {0, 0.01Q, 0.01Q};
  Array1<real> BETAUX = {0, 0.35Q, 2};
  RESCALE_BETA(s, T, BETAUX);
  EXPECT_EQ(s.G[2].BETA, 1.5Q);
  EXPECT_TRUE(s.G[1].BETA == 0.35Q || krt::abs(s.G[1].BETA - 0.25Q) < 1e-30Q);
  EXPECT_EQ(s.EXTRA_POWER, 0);
}

namespace {

// Overlap of exp(-r^2) with r^0 exp(-b r^2) under the weight r^4.
real v(real b) { return 3 * sqrt(M_PIq) / (8 * pow(1 + b, real(2.5))); }

}  // namespace

TEST(MethodsFixedPoint, SecantSolveEdges) {
  struct Case {
    real x0, target, expected;
    double tol;
  };
  const Case table[] = {
      {0, v(1), 0, 0},                    // a start of 0 stays 0
      {0.5Q, v(0.8Q), 0.8Q, 2e-4},        // a reachable target
      {0.9Q, v(0.7Q), 0.7Q, 2e-4},
      // The tolerance is relative: a target at a small exponent is met to
      // as many digits as one near 1 (a tolerance of 1.0E-4 in the exponent
      // itself stopped this one at its start).
      {0.0005Q, v(0.0008Q), 0.0008Q, 2e-7},
  };
  for (const Case& c : table) {
    GLOBAL s = fit_state({term(1, 0, 1)}, {{c.x0}});
    real x = c.x0;
    FIXED_POINT(s, x, c.target, 'F', 'G', 1, 0);
    EXPECT_NEAR(static_cast<double>(x), static_cast<double>(c.expected), c.tol) << static_cast<double>(c.x0);
    EXPECT_EQ(s.NUM_ERROR, 0);
    EXPECT_EQ(s.EXTRA_POWER, 2);
  }
}

// The solve runs over ln x: F(lambda r) = exp(-lambda^2 r^2) ends at lambda^2
// times the exponent of F, to the digits of the solve, from starts the same
// factor below or above their targets, far apart ones included.
TEST(MethodsFixedPoint, TheSolveIsTheSameAtEveryScale) {
  struct Case {
    real start, answer;  // for lambda = 1
  };
  const Case table[] = {{0.5Q, 0.8Q}, {0.9Q, 0.7Q}, {0.02Q, 0.8Q}, {40, 0.7Q}};
  for (const Case& c : table) {
    real at_one = 0;
    for (real scale : {1.0Q, 1.0E-2Q, 30.0Q, 1.0E4Q, 1.0E8Q}) {
      GLOBAL s = fit_state({term(1, 0, scale)}, {{c.start * scale}});
      // Overlap of exp(-scale r^2) with exp(-b r^2) under the weight r^4.
      const real target = 3 * sqrt(M_PIq) / (8 * pow(scale + c.answer * scale, real(2.5)));
      real x = c.start * scale;
      FIXED_POINT(s, x, target, 'F', 'G', 1, 0);
      ASSERT_EQ(s.NUM_ERROR, 0) << to_text(scale);
      if (at_one == 0) at_one = x;
      EXPECT_NEAR(static_cast<double>(x / scale / c.answer), 1, 1e-6) << "start " << to_text(c.start);
      EXPECT_NEAR(static_cast<double>(x / scale / at_one), 1, 1e-12)
          << "start " << to_text(c.start) << " scale " << to_text(scale);
    }
  }
}

// A target that no exponent within a factor 100 of the start reaches (above
// the overlap at exponent 0, or 0, which only an infinite exponent gives)
// ends the solve at the end of that range nearest it: the rescaling moves
// the exponent that way, or steps back.
TEST(MethodsFixedPoint, ATargetOutOfReachEndsAtTheNearestEndOfTheRange) {
  struct Case {
    real target, expected;
  };
  const Case table[] = {{v(-0.01Q), 0.05Q / FIXED_POINT_MAX_FACTOR}, {0, 0.05Q * FIXED_POINT_MAX_FACTOR}};
  for (const Case& c : table) {
    GLOBAL s = fit_state({term(1, 0, 1)}, {{0.05Q}});
    real x = 0.05Q;
    FIXED_POINT(s, x, c.target, 'F', 'G', 1, 0);
    EXPECT_EQ(s.NUM_ERROR, 0);
    EXPECT_NEAR(static_cast<double>(x / c.expected), 1, 1e-25) << to_text(x);
  }
}

TEST(MethodsFixedPoint, ASolveThatCannotBeMadeIsAMalfunctionThatSaysWhy) {
  struct Case {
    const char* what;
    real coef, start;
    int cause;
  };
  const Case table[] = {
      // Overlaps of 0 whatever the exponent: no secant step can be taken.
      {"a reference function of 0", 0, 1, 1480},
      {"a negative start", 1, -0.5Q, 1481},
  };
  for (const Case& c : table) {
    GLOBAL s = fit_state({term(c.coef, 0, 1)}, {{1}});
    real x = c.start;
    FIXED_POINT(s, x, 1, 'F', 'G', 1, 0);
    EXPECT_EQ(s.NUM_ERROR, 1) << c.what;
    EXPECT_EQ(s.NUM_ERROR_CAUSE, c.cause) << c.what;
  }
}

TEST(MethodsTaylor, StepMeasureCountsFreeGaussiansOnly) {
  // The fixed Gaussian (exponent 2.5 for a component of exponent 2) asks for
  // a large step that is never applied; the free one is nearly right, so the
  // step criterion stops the method in its first iteration.
  GLOBAL s = fit_state({term(1, 0, 1), term(0.3Q, 0, 2)}, {{1.02Q}, {2.5Q, true}});
  s.CALC_METHOD = 1;
  s.NUM_ITERATIONS = 10;
  s.EXIT_CRITERIA = 3;
  s.EXIT_VALUE = 0.2Q;
  INITIAL_COEF(s);
  TAYLOR_METHOD(s);
  EXPECT_EQ(s.NUM_ERROR, 0);
  EXPECT_EQ(s.ITER_DONE, 2);
  EXPECT_TRUE(s.G[2].BETA == 2.5Q);
  EXPECT_TRUE(s.G[1].BETA == 1.02Q) << "the steps of the last solve are not applied";
}

TEST(MethodsMinimisers, FailedIntegralsEndTheSearchAsAMalfunctionThatSaysWhy) {
  // |r|^-1 exp(-r) against the weight r^2 has no finite value at r = 0, so
  // every overlap with it fails: each method ends at once, and the cause
  // is named.
  for (auto method : {SIMPLEX_METHOD, POWELL_METHOD, POLAKRIBIERE_METHOD}) {
    GLOBAL s = fit_state({term(1, 1, 0, -1)}, {{0.3Q}, {2}});
    s.NUM_ITERATIONS = 20;
    method(s);
    EXPECT_EQ(s.NUM_ERROR, 1);
    EXPECT_EQ(s.NUM_ERROR_CAUSE, 1008);
    EXPECT_GT(s.FAILED_INTEGRALS, 0);
  }
}

TEST(MethodsTaylorGuard, StepLimits) {
  struct Case {
    const char* what;
    double old[3], trial[3];
    bool fixed_last;
    bool allowed;
  };
  const Case table[] = {
      {"within a factor two", {0.1, 1, 10}, {0.19, 0.6, 11}, false, true},
      {"exactly half and twice", {0.1, 1, 10}, {0.05, 2, 10}, false, true},
      {"more than twice", {0.1, 1, 10}, {0.21, 1, 10}, false, false},
      {"less than half", {0.1, 1, 10}, {0.1, 0.49, 10}, false, false},
      {"a fixed exponent is not limited", {0.1, 1, 10}, {0.1, 1, 100}, true, true},
      {"two exponents swap their order", {1, 1.2, 10}, {1.3, 1.1, 10}, false, false},
      {"a pair closer than a quarter of its distance", {1, 2, 10}, {1.5, 1.7, 10}, false, false},
      {"a pair a little more than a quarter apart", {1, 2, 10}, {1.5, 1.8, 10}, false, true},
      {"a pair that started equal is not compared", {1, 1, 10}, {1.1, 0.9, 10}, false, true},
      {"not a number", {0.1, 1, 10}, {0.1, NAN, 10}, false, false},
      {"infinite", {0.1, 1, 10}, {0.1, 1, INFINITY}, false, false},
  };
  for (const Case& c : table) {
    const Array1<real> old = {0, c.old[0], c.old[1], c.old[2]};
    const Array1<real> trial = {0, c.trial[0], c.trial[1], c.trial[2]};
    const std::vector<bool> fixed = {false, false, false, c.fixed_last};
    EXPECT_EQ(guarded_step_allowed(old, trial, fixed), c.allowed) << c.what;
  }
}

TEST(MethodsMergedExponents, CancellationOfTheCoefficients) {
  // Sum of |C_j| ||g_j|| over ||G||: 1 for one Gaussian or coefficients of
  // one sign on one exponent, a little above for Gaussians that overlap,
  // thousands and more where huge coefficients of opposite signs sum to a
  // small function; infinite where they sum to nothing.
  struct Case {
    const char* what;
    std::vector<Gaussian> gaussians;
    std::vector<real> coef;
    double low, high;
  };
  const Case table[] = {
      {"one Gaussian", {{0.3Q}}, {-2}, 1, 1},
      {"no coefficients", {{0.3Q}, {1}}, {0, 0}, 1, 1},
      {"two of one sign", {{0.15Q}, {0.85Q}}, {0.68Q, 0.43Q}, 1, 1.2},
      {"a Gaussian and its derivative", {{1}, {1.0001Q}}, {1.0E+4Q, -1.0E+4Q}, 1.0E+3, 1.0E+5},
      {"equal exponents, summing to nothing", {{0.5Q}, {0.5Q}}, {1, -1}, INFINITY, INFINITY},
  };
  for (const Case& c : table) {
    GLOBAL s = slater_state(c.gaussians);
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) s.G[j].COEF = c.coef[static_cast<std::size_t>(j - 1)];
    const double k = static_cast<double>(COEFFICIENT_CANCELLATION(s));
    EXPECT_GE(k, c.low) << c.what;
    EXPECT_LE(k, c.high) << c.what;
  }
}

TEST(MethodsMergedExponents, AWrongEndingOnlyWhereMergedExponentsStandInForFewerGaussians) {
  // Exact fits, one on its way to the exact fit and a close pair that does
  // more than one Gaussian in its place, with coefficients that do not
  // cancel, are no wrong ending. Coefficients that cancel away from a
  // minimum are (exponents closing in on a Gaussian and its derivative,
  // where Taylor runs from automatic exponents end, or three of them 2 %
  // apart, or a free exponent closing in on a fixed one), and so is a close
  // pair that stands in for one Gaussian, coefficients cancelling or not.
  const RADIAL_TERM plus = term(1, 0, 1), second = term(1, 0, 1.005Q), minus = term(-1, 0, 1.005Q);
  const RADIAL_TERM slater = term(1, 1, 0);
  struct Case {
    const char* what;
    std::vector<RADIAL_TERM> terms;
    std::vector<Gaussian> gaussians;
    std::vector<real> coef;  // empty: the least-squares coefficients
    real rmax;
    bool merged;
  };
  const Case table[] = {
      {"exact, e^-r^2 + e^-1.005r^2", {plus, second}, {{1}, {1.005Q}}, {1, 1}, 5, false},
      {"exact, e^-r^2 - e^-1.005r^2", {plus, minus}, {{1.005Q}, {1}}, {-1, 1}, 5, false},
      {"on the way to the exact fit", {plus, second}, {{1.00539Q}, {1.00033Q}}, {}, 5, false},
      {"near the exact fit, 0.55 % apart", {plus, second}, {{1.00407Q}, {0.99853Q}}, {}, 5, false},
      {"more than one Gaussian, 0.9 % apart", {plus, term(1, 0, 1.002Q)}, {{1.00088560612Q}, {1.00987532544Q}},
       {}, 5, false},
      {"r e^-r by three s-type", {term(1, 1, 0, 1)},
       {{0.0865265477860Q}, {0.0865358736089Q}, {0.0868758256951Q}}, {}, 30, true},
      {"r^2 e^-r by two s-type", {term(1, 1, 0, 2)}, {{0.0432914399708Q}, {0.0432914502987Q}}, {}, 30, true},
      {"r^3 e^-r by two s-type, deep in", {term(1, 1, 0, 3)}, {{0.02306906869Q}, {0.02306906933Q}}, {}, 30, true},
      // Where the simplex leaves r^4 e^-r after 100 iterations from 10, 1
      // and 0.1: a pair of d-type Gaussians 0.03 % apart with coefficients of
      // opposite signs (their terms 28 times the fit, below the cancelling
      // ratio), no more than a Gaussian and its derivative, the third
      // exponent still on its way.
      {"r^4 e^-r by three d-type, a pair of opposite signs", {term(1, 1, 0, 4)},
       {{2.951101562986854Q, false, 2}, {2.950271283084185Q, false, 2}, {0.053538957005170Q, false, 2}}, {}, 30,
       true},
      {"equal exponents", {term(1, 1, 0, 2)}, {{0.3Q}, {0.3Q}}, {1, 1}, 30, true},
      // r^2 e^-r^2 is g and r^2 g at exponent 1, not at the pair's mean.
      {"r^2 e^-r^2 by two s-type, closing on 1", {term(1, 0, 1, 2)}, {{1.000251681536400Q}, {0.999748429266051Q}},
       {}, 5, true},
      // The exact pair is 0.5 % apart: the Taylor step still moves these
      // exponents by half their distance.
      {"short of the exact pair", {plus, minus}, {{1.002666737277596Q}, {1.002322404223313Q}}, {}, 5, true},
      // Where Polak-Ribiere leaves exp(-r) after 30 iterations from
      // automatic exponents: 23 times the error of the minimum.
      {"three 2 % apart", {slater}, {{0.3126009499194945Q}, {0.3068711071094439Q}, {0.3185941751335959Q}},
       {-843.4554413289084Q, 422.9074582440180Q, 421.1665260455803Q}, 30, true},
      // Where the simplex leaves exp(-r) with 1.0 fixed after 500 iterations.
      {"closing in on a fixed exponent", {slater}, {{0.1568157695561274Q}, {1, true}, {1.000000000018660193Q}},
       {0.2204033213379662Q, 2491702647.068451446Q, -2491702646.587972976Q}, 30, true},
  };
  for (const Case& c : table) {
    GLOBAL s = fit_state(c.terms, c.gaussians, c.rmax);
    if (c.coef.empty()) {
      INITIAL_COEF(s);
    } else {
      for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) s.G[j].COEF = c.coef[static_cast<std::size_t>(j - 1)];
    }
    EXPECT_EQ(MERGED_AT_NO_MINIMUM(s), c.merged) << c.what;
    EXPECT_EQ(s.NUM_ERROR, 0) << c.what;

    // A method that ends there: a malfunction naming the cause; exponents
    // the method started from and left alone are not judged.
    GLOBAL ended = s;
    Array1<real> start;
    alloc1(start, s.NUM_GAUSSIANS);
    END_AT_MERGED_EXPONENTS(ended, start);
    EXPECT_EQ(ended.NUM_ERROR, c.merged ? 1 : 0) << c.what;
    EXPECT_EQ(ended.NUM_ERROR_CAUSE, c.merged ? 1410 : 0) << c.what;
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) start[j] = s.G[j].BETA;
    GLOBAL untouched = s;
    END_AT_MERGED_EXPONENTS(untouched, start);
    EXPECT_EQ(untouched.NUM_ERROR, 0) << c.what;
  }
  // Two Gaussians 1.5e-15 apart doing the work of one, coefficients of one
  // sign: the least-squares fit of exp(-r) by the classic two Gaussians,
  // the second counted twice with its coefficient split.
  GLOBAL two = slater_state({{0.151623Q}, {0.851819Q}});
  INITIAL_COEF(two);
  GLOBAL twice = slater_state({{0.151623Q}, {0.851819Q}, {0.851819Q * (1 + 1.5E-15Q)}});
  twice.G[1].COEF = two.G[1].COEF;
  twice.G[2].COEF = 0.6Q * two.G[2].COEF;
  twice.G[3].COEF = 0.4Q * two.G[2].COEF;
  EXPECT_TRUE(MERGED_AT_NO_MINIMUM(twice));

  GLOBAL s = slater_state({{0.2Q}, {0.2Q}});
  s.NUM_ERROR = 1;
  s.NUM_ERROR_CAUSE = 1008;
  END_AT_MERGED_EXPONENTS(s, Array1<real>{0, 1, 2});
  EXPECT_EQ(s.NUM_ERROR_CAUSE, 1008) << "the first cause found stands";
}

TEST(MethodsCoefficients, ACoefficientThatIsNotFiniteNamesThatCause) {
  // A reference coefficient that is not a number makes the coefficients of
  // Taylor's solve so: the run ends as a malfunction naming that cause, not
  // the singular system of overlap integrals.
  GLOBAL s = slater_state({{0.3Q}, {2}});
  s.FILE_NAMES[LNG_FILE] = KRT_BIN_DIR "/language.lng";
  s.LANGUAGE = "English";
  s.CALC_METHOD = 1;
  s.NUM_ITERATIONS = 10;
  s.EXIT_CRITERIA = 3;
  s.EXIT_VALUE = 1e-10Q;
  INITIAL_COEF(s);
  s.F[1].COEF = nanq("");
  TAYLOR_METHOD(s);
  EXPECT_EQ(s.NUM_ERROR, 1);
  EXPECT_EQ(rtrim(MESSAGE(s, s.NUM_ERROR_CAUSE)), "Cause: a coefficient of the fit became infinite or not a number.");
}

namespace {

// The least-squares coefficient of the single Gaussian of S at exponent B,
// and the derivative of the fit error with respect to that exponent.
real gradient_at(GLOBAL& s, real b) {
  s.G[1].BETA = b;
  INITIAL_COEF(s);
  return F_DERIVATIVE(s, 1);
}

// The exponent within [lo, hi] where the gradient of the one-Gaussian fit S
// changes sign, to rounding (bisection), with its least-squares coefficient.
void stationary_between(GLOBAL& s, real lo, real hi) {
  const bool rising_at_lo = gradient_at(s, lo) > 0;
  for (int k = 0; k < 200 && hi - lo > 1e-30Q * hi; ++k) {
    const real mid = (lo + hi) / 2;
    ((gradient_at(s, mid) > 0) == rising_at_lo ? lo : hi) = mid;
  }
  gradient_at(s, (lo + hi) / 2);
}

}  // namespace

// A stop of exit criterion 2 is judged by the gradient and the curvature of
// the fit error over the free exponents, the coefficients following them,
// each alarm confirmed by the error itself falling.
// exp(-0.1 r^2) + 30 exp(-10 r^2) by one Gaussian: the error has a minimum
// near each component (about 0.13 and 8) and a maximum between them (about
// 1.1), where the gradient vanishes as well and only the curvature, with
// the coefficient following the exponent, tells. The verdicts are those of
// C F and F(lambda r) at the exponents times lambda^2.
TEST(MethodsEndings, AMinimumIsWhereNoFreeExponentLowersTheError) {
  struct Case {
    const char* what;
    real lo, hi;  // the stationary point sought between them; hi 0: lo itself
    bool fixed;
    bool away;
  } cases[] = {
      {"the minimum near the wide component", 0.05Q, 0.5Q, false, false},
      {"the minimum near the narrow component", 3, 30, false, false},
      {"the maximum between them", 0.5Q, 1.5Q, false, true},
      {"an exponent off the minimum", 0.2Q, 0, false, true},
      {"the same exponent, fixed", 0.2Q, 0, true, false},
  };
  struct Scale {
    real C, lambda;
  };
  for (const Scale& k : {Scale{1, 1}, Scale{1e-6Q, 100}}) {
    const real l2 = k.lambda * k.lambda;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", C " + to_text(k.C, 3) + ", lambda " + to_text(k.lambda, 3));
      GLOBAL s = fit_state({term(k.C, 0, 0.1Q * l2), term(30 * k.C, 0, 10 * l2)}, {{c.lo * l2, c.fixed}},
                           30 / k.lambda);
      s.CALC_METHOD = 1;
      if (c.hi > 0)
        stationary_between(s, c.lo * l2, c.hi * l2);
      else
        gradient_at(s, c.lo * l2);
      const real beta = s.G[1].BETA, coef = s.G[1].COEF;
      EXPECT_EQ(AWAY_FROM_A_MINIMUM(s), c.away) << to_text(beta);
      // The judge leaves the fit as it found it.
      EXPECT_TRUE(s.G[1].BETA == beta && s.G[1].COEF == coef);
      EXPECT_EQ(s.NUM_ERROR, 0);
    }
  }
}
