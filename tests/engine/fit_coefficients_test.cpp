// Linear coefficients, fit error, objective and gradient of the minimisers,
// and the normalisation constants of the fitted and reference functions,
// checked against the closed forms of Gaussian overlaps.
#include <gtest/gtest.h>

#include <cmath>

#include "LIBRARY/fit.h"
#include "fit_fixture.h"

using namespace krt;
using namespace krt::test;

namespace {

// Integral of r^(2+m) exp(-p r^2) over [0, inf): Gamma((3+m)/2) / (2 p^((3+m)/2)).
real I(int m, real p) {
  const real k = (3 + m) / real(2);
  return tgamma(k) / (2 * pow(p, k));
}

// Reference c exp(-b r^2), one Gaussian of exponent beta.
struct OneGaussian {
  real c, b, beta;
  GLOBAL state() const { return fit_state({term(c, 0, b)}, {{beta}}); }
  real S() const { return I(0, 2 * beta); }
  real b1() const { return c * I(0, b + beta); }
  real FF() const { return c * c * I(0, 2 * b); }
};

const OneGaussian cases[] = {{1, 1, 0.5Q}, {-2.5Q, 0.3Q, 1.7Q}, {0.75Q, 4, 4}};

}  // namespace

TEST(FitCoefficients, OneGaussianClosedForms) {
  for (const OneGaussian& c : cases) {
    GLOBAL s = c.state();
    INITIAL_COEF(s);
    const real C = c.b1() / c.S();
    EXPECT_NEAR(static_cast<double>(s.G[1].COEF), static_cast<double>(C), 1e-12 * std::abs(double(C)));
    EXPECT_EQ(s.G[1].BETA, c.beta) << "the exponent is not touched";
    EXPECT_EQ(s.EXTRA_POWER, 0);

    const real E = CALCULATE_ERR(s);
    EXPECT_NEAR(static_cast<double>(E), static_cast<double>(c.FF() - c.b1() * c.b1() / c.S()), 1e-13);
    EXPECT_EQ(s.EXTRA_POWER, 0);

    // The same solve twice gives the same coefficient.
    const real first = s.G[1].COEF;
    INITIAL_COEF(s);
    EXPECT_EQ(s.G[1].COEF, first);
  }
}

TEST(FitCoefficients, ErrorWithoutCoefficientsIsTheNormOfF) {
  GLOBAL s = cases[1].state();
  EXPECT_NEAR(static_cast<double>(CALCULATE_ERR(s)), static_cast<double>(cases[1].FF()), 1e-13);
}

TEST(FitCoefficients, ErrorOfAnExactFitIsNotNegative) {
  // G = F exactly: the error is zero up to rounding, never a small negative.
  GLOBAL s = fit_state({term(1.25Q, 0, 0.8Q)}, {{0.8Q}});
  s.G[1].COEF = 1.25Q;
  const real E = CALCULATE_ERR(s);
  EXPECT_GE(E, 0);
  EXPECT_LT(E, 1e-25Q);
}

TEST(FitCoefficients, CoefficientsWithoutIterationsAreTheLeastSquaresOnes) {
  // F is the Gaussian itself: its coefficient comes back; exponents stay.
  GLOBAL s = fit_state({term(-0.6Q, 0, 1.3Q)}, {{1.3Q}});
  KRT_COEFFICIENTS_CALCULATION(s);
  EXPECT_NEAR(static_cast<double>(s.G[1].COEF), -0.6, 1e-12);
  EXPECT_EQ(s.G[1].BETA, 1.3Q);
  EXPECT_EQ(s.EXTRA_POWER, 0);

  // For each one-Gaussian case, whether the Gaussian's exponent is F's (the
  // third) or not, they are the least-squares coefficients of the closed
  // form (the coefficient half of the linearised Taylor system is 1e-3 off
  // in the first case).
  for (const OneGaussian& c : cases) {
    GLOBAL t = c.state();
    KRT_COEFFICIENTS_CALCULATION(t);
    const real C = c.b1() / c.S();
    EXPECT_NEAR(static_cast<double>(t.G[1].COEF), static_cast<double>(C), 1e-12 * std::abs(double(C)));
    EXPECT_EQ(t.G[1].BETA, c.beta);
  }
}

TEST(FitObjective, OneGaussianClosedForm) {
  for (const OneGaussian& c : cases) {
    GLOBAL s = c.state();
    Array1<real> beta = {0, c.beta * 1.1Q};
    const real V = FUNK(s, beta);
    const real b = beta[1];
    const real S2 = I(0, 2 * b), S4 = I(2, 2 * b);
    const real F2 = c.c * I(0, c.b + b), F4 = c.c * I(2, c.b + b);
    const real C = (S2 * F2 + S4 * F4) / (S2 * S2 + S4 * S4);
    const real Vx = (S2 * C - F2) * (S2 * C - F2) + (S4 * C - F4) * (S4 * C - F4);
    EXPECT_EQ(s.G[1].BETA, b);
    EXPECT_NEAR(static_cast<double>(s.G[1].COEF), static_cast<double>(C), 1e-12 * std::abs(double(C)));
    EXPECT_NEAR(static_cast<double>(V), static_cast<double>(Vx), 1e-13);
    EXPECT_GE(V, 0);
    EXPECT_EQ(s.EXTRA_POWER, 0);
  }
}

TEST(FitObjective, FixedExponentStaysAtItsInitialValue) {
  GLOBAL s = fit_state({term(1, 1, 0)}, {{0.2Q}, {1.5Q, true}});
  Array1<real> beta = {0, 0.3Q, 7};
  FUNK(s, beta);
  EXPECT_EQ(s.G[1].BETA, 0.3Q);
  EXPECT_EQ(s.G[2].BETA, 1.5Q);
}

TEST(FitObjective, GradientIsTheCentralDifference) {
  GLOBAL s = fit_state({term(1, 1, 0)}, {{0.2Q}, {1.1Q}});
  Array1<real> x = {0, 0.2Q, 1.1Q};
  const Array1<real> x0 = x;
  Array1<real> grad(3, 0);
  DFUNK(s, x, grad);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_LT(krt::abs(x[i] - x0[i]), 1e-30Q) << "component brought back";
    const real d = 1e-5Q;
    Array1<real> xp = x0, xm = x0;
    xp[i] += d;
    xm[i] -= d;
    const real slope = (FUNK(s, xp) - FUNK(s, xm)) / (2 * d);
    EXPECT_NEAR(static_cast<double>(grad[i]), static_cast<double>(slope), 1e-6 * std::abs(double(slope)) + 1e-14);
  }
}

TEST(FitConstants, NormalisationConstantsOfBothFunctions) {
  GLOBAL s = fit_state({term(2, 0, 0.7Q)}, {{0.5Q}});
  s.G[1].COEF = -1.5Q;
  const real g = GNORMCTE(s);
  EXPECT_EQ(s.NONNEG_LIMITS, 1);
  EXPECT_NEAR(static_cast<double>(g), static_cast<double>(1 / sqrt(2.25Q * I(0, 1))), 1e-13);
  const real f = FNORMCTE(s);
  EXPECT_NEAR(static_cast<double>(f), static_cast<double>(1 / sqrt(4 * I(0, 1.4Q))), 1e-13);
  EXPECT_EQ(s.EXTRA_POWER, 0);
}
