// Romberg layer of the overlap integrals: closed forms, the zero rules, the
// power rules of the integrand and the stop on a non-finite integrand.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "NUMERICALINT/numericalint.h"
#include "engine_test_util.h"

namespace krt {
namespace {

real rel_err(real got, real want) { return abs(got - want) / abs(want); }

// ∫_0^L r^m exp(-a r - b r^2) dr for m = 0, 1, 2 by the recurrence
// I_{m+1} = (m I_{m-1} - a I_m + [m = 0] - L^m e^{-aL-bL^2}) / (2b).
real slater_gauss(int m, real a, real b, real L) {
  const real sb = sqrt(b);
  const real tail = exp(-a * L - b * L * L);
  const real i0 = real(0.5) * sqrt(M_PIq / b) * exp(a * a / (4 * b)) *
                  (erfcq(a / (2 * sb)) - erfcq((a + 2 * b * L) / (2 * sb)));
  const real i1 = (-a * i0 + 1 - tail) / (2 * b);
  const real i2 = (i0 - a * i1 - L * tail) / (2 * b);
  return m == 0 ? i0 : (m == 1 ? i1 : i2);
}

GLOBAL weight2() {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  return s;
}

PairFactors gaussians(real b1, real b2, real p1 = 0, real p2 = 0) {
  PairFactors f;
  f.b1 = b1;
  f.b2 = b2;
  f.p1 = p1;
  f.p2 = p2;
  return f;
}

}  // namespace

TEST(Romberg, ClosedFormsAtFourteenDigits) {
  struct Case {
    const char* what;
    PairFactors f;
    real M, lo, hi, want;
  };
  PairFactors slater;  // exp(-r) * exp(-0.5 r^2)
  slater.a1 = 1;
  slater.b2 = real(0.5);
  PairFactors slater_p;  // r * exp(-r) against exp(-0.5 r^2), weight r^0 -> r^2 e^...
  slater_p.a1 = 1;
  slater_p.b2 = real(0.5);
  slater_p.p1 = 1;
  // r^2 exp(-6 r) against r^3 exp(-2.6 r): r^7 exp(-8.6 r) with the weight,
  // on a range far longer than the integrand. Its trapezoid sums converge
  // faster than any power of the step, and a five-point extrapolation of
  // them was once taken 7e-13 off, its last correction 5e-15.
  PairFactors slater_d;
  slater_d.a1 = 6;
  slater_d.p1 = 2;
  slater_d.a2 = real(2.6);
  slater_d.p2 = 3;
  const Case cases[] = {
      // Γ((m+1)/2) / (2 b^((m+1)/2)) with m = p1 + p2 + 2 + M, b = b1 + b2.
      {"s-s Gaussians", gaussians(real(0.7), real(0.3)), 0, 0, 40, tgamma(real(1.5)) / (2 * pow(real(1), real(1.5)))},
      {"p-d Gaussians M=4", gaussians(real(1.5), real(2), 1, 2), 4, 0, 40,
       tgamma(real(5)) / (2 * pow(real(3.5), real(5)))},
      {"Gaussian finite range", gaussians(real(0.25), real(0.25)), 0, 0, real(1.5), slater_gauss(2, 0, real(0.5), real(1.5))},
      {"Slater-Gaussian [0,inf)", slater, 0, 0, 60, slater_gauss(2, 1, real(0.5), 60)},
      {"Slater-Gaussian [0,2]", slater, 0, 0, 2, slater_gauss(2, 1, real(0.5), 2)},
      {"Slater-Gaussian weight r^0", slater_p, -1, 0, 3, slater_gauss(2, 1, real(0.5), 3) - 0},
      {"Slater-Slater on a long range", slater_d, 0, 0, real(61.5), 5040 / pow(real(8.6), 8)},
  };
  for (const Case& c : cases) {
    GLOBAL s = weight2();
    const RombergResult r = qromb_pure(s, c.lo, c.hi, c.f, c.M);
    EXPECT_TRUE(r.converged) << c.what;
    EXPECT_LT(rel_err(r.value, c.want), real(1e-14)) << c.what << ": " << to_text(r.value) << " vs " << to_text(c.want);
  }
}

TEST(Romberg, TightGaussiansGiveTheirTrueOverlap) {
  // Every first sample underflows; the estimate must not stop at zero.
  struct Case {
    real b, M, range;
  };
  for (const Case& c : {Case{real(1e3), 4, 30}, Case{real(1e7), 0, 10}}) {
    GLOBAL s = weight2();
    const real m = 2 + c.M;
    const real want = tgamma((m + 1) / 2) / (2 * pow(c.b, (m + 1) / 2));
    const RombergResult r = qromb_pure(s, 0, c.range, gaussians(c.b / 2, c.b / 2), c.M);
    EXPECT_TRUE(r.converged);
    EXPECT_LT(rel_err(r.value, want), real(1e-14)) << to_text(c.b, 3) << ": " << to_text(r.value) << " vs "
                                                   << to_text(want);
  }
}

TEST(Romberg, ZeroIntegralsEndAfterFiveRefinements) {
  GLOBAL s = weight2();
  // Equal limits.
  RombergResult r = qromb_pure(s, 2, 2, gaussians(1, 1), 0);
  EXPECT_EQ(r.value, 0);
  EXPECT_EQ(r.steps, 5);
  EXPECT_EQ(r.evaluations, 17u);
  // A tight Gaussian far from the range underflows everywhere: truly zero.
  r = qromb_pure(s, 10, 20, gaussians(real(5e6), real(5e6)), 0);
  EXPECT_EQ(r.value, 0);
  EXPECT_EQ(r.steps, 5);
}

TEST(Romberg, IntegrandPowerRulesAtZeroAndAtA) {
  GLOBAL s = weight2();
  PairFactors f;
  f.A1 = real(1.5);
  f.p1 = 0;  // |A - r|^0 = 1 even at r = A
  EXPECT_EQ(FUNC(s, real(1.5), f, 0), real(2.25));
  f.p1 = 2;  // 0^p = 0 for p > 0
  EXPECT_EQ(FUNC(s, real(1.5), f, 0), 0);
  // Weight r^(2 + M) vanishes at r = 0; r^0 is 1 there.
  EXPECT_EQ(FUNC(s, 0, gaussians(1, 1), 0), 0);
  s.WEIGHT_POWER = 0;
  EXPECT_EQ(FUNC(s, 0, gaussians(1, 1), 0), 1);
}

TEST(Romberg, NonFiniteIntegrandStopsAtOnceAndFlagsMalfunction) {
  GLOBAL s = weight2();
  PairFactors f = gaussians(1, 1);
  f.p1 = -3;  // |0 - r|^-3 is infinite at r = 0
  const RombergResult r = qromb_pure(s, 0, 5, f, -2);
  EXPECT_TRUE(r.nonfinite);
  EXPECT_FALSE(r.converged);
  EXPECT_LE(r.evaluations, 2u);
  EXPECT_EQ(s.NUM_ERROR, 0);  // the pure layer writes nothing
  const real v = QROMB(s, 0, 5, f, -2);
  EXPECT_TRUE(isnan(v));
  EXPECT_EQ(s.NUM_ERROR, 1);
}

// An integral that did not converge counts as failed, and the console says
// so in the program's words, once for each such integral.
TEST(Romberg, AnIntegralThatDidNotConvergeIsToldInTheProgramsWords) {
  krt_test::TempDir dir;
  GLOBAL s = krt_test::state_in(dir);
  IntegralStatus st;
  st.unconverged = true;
  std::ostringstream console;
  std::streambuf* const before = std::cout.rdbuf(console.rdbuf());
  report_status(s, st);
  report_status(s, st);
  report_status(s, IntegralStatus{});
  std::cout.rdbuf(before);
  EXPECT_EQ(console.str(), " m2760\n m2760\n");
  EXPECT_EQ(s.FAILED_INTEGRALS, 2);
  EXPECT_EQ(s.NUM_ERROR, 0);
}

}  // namespace krt
