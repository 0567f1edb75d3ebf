// Whole fits through the engine's main flow: the 1s Slater function exp(-r)
// fitted by s-type Gaussians with each method, read from the fit state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "FILES/malfunction_causes.h"
#include "LIBRARY/fit.h"
#include "MAIN/main_flow.h"
#include "METHODS/methods.h"
#include "NUMERICALINT/integral_cache.h"
#include "engine_test_util.h"

using namespace krt;
using namespace krt_test;

namespace {

// The classic least-squares expansions of exp(-r) in one and two Gaussians.
const double STO1G = 0.270950;
const double STO2G[] = {0.151623, 0.851819};

struct Fit {
  int method = 1;
  int iterations = 20;
  bool automatic = false;
  std::vector<std::string> exponents;  // initial exponents
  std::vector<bool> fixed;
  std::string exit_value = "1.0E-12";
  int exit_criteria = 3;
  int r_power = 0;  // the reference function is r^r_power exp(-alpha r - beta r^2)
  std::string alpha = "1.0", beta = "0", coef = "1.0";
  int gaussian_power = 0;  // every Gaussian is r^gaussian_power exp(-beta r^2)
  std::string trim_type = "N", trim_radius = "0", trim_delta = "0";
  std::string monte_carlo;  // the [MTC] keys after INITIAL MONTECARLO=Y, or none
  // Further reference terms coef * exp(-beta r^2), untrimmed, after the first.
  struct GaussianTerm {
    std::string coef, beta;
  };
  std::vector<GaussianTerm> more_terms;
  // Further reference terms coef * r^power exp(-alpha r), untrimmed, after
  // those; each term normalised by itself when normalized is set.
  struct SlaterTerm {
    std::string coef;
    int power;
    std::string alpha;
  };
  std::vector<SlaterTerm> more_slater;
  bool normalized = false;
};

Fit fit(int method, int iterations, std::vector<std::string> exponents, int exit_criteria, bool automatic = false) {
  Fit f;
  f.method = method;
  f.iterations = iterations;
  f.exponents = std::move(exponents);
  f.exit_criteria = exit_criteria;
  f.automatic = automatic;
  return f;
}

std::string fit_input(const Fit& f) {
  const std::size_t terms = 1 + f.more_terms.size() + f.more_slater.size();
  std::string d = "[FUNC]\nNUMBER OF FUNCTIONS=" + std::to_string(terms) + "\nNORMALIZED=" +
                  (f.normalized ? "Y" : "N") + "\nR POWER OF FUNCTION 1=" + std::to_string(f.r_power) +
                  "\nR SECOND POWER OF FUNCTION 1=0\n"
                  "FUNCTION ALPHA EXPONENT 1=" + f.alpha + "\nFUNCTION BETA EXPONENT 1=" + f.beta +
                  "\nFUNCTION COEFFICIENT 1=" + f.coef + "\nA VALUE 1=0\n";
  for (std::size_t k = 0; k < f.more_terms.size(); ++k) {
    const std::string n = std::to_string(k + 2);
    d += "R POWER OF FUNCTION " + n + "=0\nR SECOND POWER OF FUNCTION " + n + "=0\nFUNCTION ALPHA EXPONENT " + n +
         "=0\nFUNCTION BETA EXPONENT " + n + "=" + f.more_terms[k].beta + "\nFUNCTION COEFFICIENT " + n + "=" +
         f.more_terms[k].coef + "\nA VALUE " + n + "=0\n";
  }
  for (std::size_t k = 0; k < f.more_slater.size(); ++k) {
    const Fit::SlaterTerm& t = f.more_slater[k];
    const std::string n = std::to_string(k + 2 + f.more_terms.size());
    d += "R POWER OF FUNCTION " + n + "=" + std::to_string(t.power) + "\nR SECOND POWER OF FUNCTION " + n +
         "=0\nFUNCTION ALPHA EXPONENT " + n + "=" + t.alpha + "\nFUNCTION BETA EXPONENT " + n +
         "=0\nFUNCTION COEFFICIENT " + n + "=" + t.coef + "\nA VALUE " + n + "=0\n";
  }
  d += "[TRIM]\nTRIMMING TYPE=" + f.trim_type + "\nFUNCTION TRIMMING RADIUS 1=" + f.trim_radius +
       "\nFUNCTION DELTA VALUE 1=" + f.trim_delta + "\n";
  for (std::size_t k = 0; k + 1 < terms; ++k) {
    const std::string n = std::to_string(k + 2);
    d += "FUNCTION TRIMMING RADIUS " + n + "=0\nFUNCTION DELTA VALUE " + n + "=0\n";
  }
  d += "[GTO]\n";
  const std::size_t ng = f.exponents.size();
  d += "NUMBER OF GAUSSIAN FUNCTIONS=" + std::to_string(ng) + "\n";
  d += std::string("AUTO INITIAL EXP=") + (f.automatic ? "Y" : "N") + "\n";
  for (std::size_t j = 1; j <= ng; ++j) {
    const std::string n = std::to_string(j);
    const bool fixed = j <= f.fixed.size() && f.fixed[j - 1];
    d += "R POWER OF GTO " + n + "=" + std::to_string(f.gaussian_power) + "\nGTOs INITIAL EXPONENT " + n + "=" +
         f.exponents[j - 1] +
         "\nGTOs EXPONENT FIXED " + n + "=" + (fixed ? "Y" : "N") + "\n";
  }
  d += f.monte_carlo.empty() ? "[MTC]\nINITIAL MONTECARLO=N\n" : "[MTC]\nINITIAL MONTECARLO=Y\n" + f.monte_carlo;
  d += "[MISC]\n";
  d += "CALCULATION METHOD=" + std::to_string(f.method) + "\nNUMBER OF ITERATIONS=" + std::to_string(f.iterations) +
       "\nEXIT VALUE=" + f.exit_value + "\nEXIT CRITERIA=" + std::to_string(f.exit_criteria) + "\nGRAPH POINTS=50\n";
  return d;
}

// Runs the main flow on the fit in DIR, with the state s; returns its exit
// status.
int run_in(TempDir& dir, const Fit& f, GLOBAL& s) {
  write_file(dir.file("fit.DAT"), fit_input(f));
  s.PROGRAM_DIR = std::string(KRT_BIN_DIR) + "/";
  return MAIN__(s, {dir.file("fit.DAT")});
}

// Runs the main flow on the fit and returns its state.
GLOBAL run(const Fit& f) {
  TempDir dir;
  GLOBAL s;
  run_in(dir, f, s);
  return s;
}

double beta(const GLOBAL& s, int j) { return static_cast<double>(s.G[j].BETA); }

// The first line of advice of a malfunction report: the first line after
// the blank that ends its cause, past the fit errors of a rise.
std::string first_advice(const std::string& report) {
  std::istringstream in(report);
  std::string line;
  bool cause = false, blank = false;
  while (std::getline(in, line)) {
    if (line.find("Cause:") != std::string::npos) cause = true;
    if (!cause) continue;
    if (line == " ") {
      blank = true;
    } else if (blank && line.find("Fit error where") == std::string::npos) {
      return line;
    }
  }
  return "";
}

// Exponents of the state in ascending order.
std::vector<double> exponents(const GLOBAL& s) {
  std::vector<double> b;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) b.push_back(beta(s, j));
  std::sort(b.begin(), b.end());
  return b;
}

}  // namespace

TEST(MethodsFit, TaylorFromAutomaticExponentsReachesTheClassicExpansions) {
  Fit one = fit(1, 40, {"1"}, 3, true);
  GLOBAL s = run(one);
  ASSERT_EQ(s.NUM_ERROR, 0);
  EXPECT_NEAR(beta(s, 1), STO1G, 1e-6);
  EXPECT_LT(s.ITER_DONE, 41) << "the step criterion ends it before the limit";
  EXPECT_LT(s.ERROR_FINAL, s.ERROR_INITIAL);

  Fit two = fit(1, 40, {"1", "1"}, 3, true);
  GLOBAL t = run(two);
  ASSERT_EQ(t.NUM_ERROR, 0);
  const std::vector<double> b = exponents(t);
  EXPECT_NEAR(b[0], STO2G[0], 1e-6);
  EXPECT_NEAR(b[1], STO2G[1], 1e-6);
}

TEST(MethodsFit, TaylorFromAutomaticExponentsReachesThePAndDExpansions) {
  // The least-squares expansions of the 2p and 3d Slater functions r exp(-r)
  // and r^2 exp(-r) in three p- and d-type Gaussians.
  struct Case {
    int power;
    double expected[3];  // ascending
  };
  const Case cases[] = {{1, {0.08009805746, 0.2359194503, 0.9192379002}},
                        {2, {0.06386630021, 0.1639595876, 0.5229112225}}};
  for (const Case& c : cases) {
    Fit f = fit(1, 40, {"1", "1", "1"}, 3, true);
    f.r_power = c.power;
    f.gaussian_power = c.power;
    GLOBAL s = run(f);
    ASSERT_EQ(s.NUM_ERROR, 0) << "power " << c.power;
    const std::vector<double> b = exponents(s);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(b[j], c.expected[j], 1e-8 * c.expected[j]) << "power " << c.power;
  }
}

TEST(MethodsFit, TaylorGoesOnGuardedWhereAFullStepWouldMakeAnExponentNegative) {
  // From automatic exponents (for r^2 e^(-r), from the exponents that
  // peeling from its decay radius of 20 gave) the first full step of these
  // fits makes an exponent negative. Guarded, each ends at the least-squares
  // optimum that unguarded Taylor iterations reach from hand-chosen exponents.
  struct Case {
    int power, gaussians;
    std::vector<double> expected;  // ascending
    double error;
    std::vector<std::string> start;  // none: automatic
  };
  const Case cases[] = {
      {1, 6, {0.049482201, 0.1046656, 0.22889327, 0.54756652, 1.5303296, 5.8682859}, 4.083273e-7, {}},
      {2, 5, {0.045690583, 0.094241129, 0.20297569, 0.49220903, 1.539034}, 1.300203e-5,
       {"2.272895427381865", "0.717173856810192", "0.316982080088752", "0.077801629403774", "0.025469726721409"}},
      {3, 4, {0.044735089, 0.092983469, 0.20745858, 0.56916702}, 1.300007e-3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("power " + std::to_string(c.power) + ", " + std::to_string(c.gaussians) + " Gaussians");
    Fit f = c.start.empty() ? fit(1, 200, std::vector<std::string>(static_cast<std::size_t>(c.gaussians), "1"), 1, true)
                            : fit(1, 200, c.start, 1);
    f.exit_value = "1.0E-10";
    f.r_power = c.power;
    f.gaussian_power = c.power;
    ::testing::internal::CaptureStdout();
    GLOBAL s = run(f);
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("damped steps"), std::string::npos) << console;
    ASSERT_EQ(s.NUM_ERROR, 0);
    const std::vector<double> b = exponents(s);
    for (int j = 0; j < c.gaussians; ++j) EXPECT_NEAR(b[j], c.expected[j], 1e-6 * c.expected[j]) << j;
    EXPECT_NEAR(static_cast<double>(s.ERROR_FINAL), c.error, 1e-6 * c.error);
    EXPECT_LT(s.ITER_DONE, 201);
  }
}

TEST(MethodsFit, GuardedTaylorThatRunsAwayEndsAsAMalfunctionThatSaysWhy) {
  // exp(-r^2) with a spike 7.1E6 exp(-1E9 r^2), which holds about half its
  // weight, from two Gaussians of exponents 1 and 10: the first full step
  // fails, and the guarded steps keep lowering the error as the inner
  // exponent grows past a million times both the largest start and the
  // exponent of the function's own scale (about 2.6).
  Fit f = fit(1, 200, {"1", "10"}, 3);
  f.alpha = "0";
  f.beta = "1";
  f.more_terms = {{"7.1E6", "1.0E9"}};
  TempDir dir;
  GLOBAL s;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run_in(dir, f, s), EXIT_MALFUNCTION);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("damped steps"), std::string::npos);
  const std::string report = read_report(dir.file("fit.RES"));
  EXPECT_EQ(report.rfind(" MALFUNCTION", 0), 0u);
  EXPECT_NE(report.find("grew without bound"), std::string::npos) << report;
  EXPECT_FALSE(std::filesystem::exists(dir.file("G(r).RES")));
}

TEST(MethodsFit, TaylorThatEndsWithMergedExponentsIsAMalfunctionThatSaysWhy) {
  // From automatic exponents these fits close a pair of exponents in on each
  // other, the error still falling, with coefficients of millions and
  // opposite signs: r^2 exp(-r) with two s-type Gaussians, and r exp(-r)
  // cut by a soft fade (R = 5, D = 1.5) with three p-type Gaussians.
  struct Case {
    int r_power, gaussian_power, gaussians;
    const char *trim_type, *trim_radius, *trim_delta;
  };
  const Case cases[] = {{2, 0, 2, "N", "0", "0"}, {1, 1, 3, "S", "5", "1.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("r^" + std::to_string(c.r_power) + " exp(-r), " + std::to_string(c.gaussians) + " Gaussians");
    Fit f = fit(1, 2000, std::vector<std::string>(static_cast<std::size_t>(c.gaussians), "1"), 3, true);
    f.exit_value = "1.0E-13";
    f.r_power = c.r_power;
    f.gaussian_power = c.gaussian_power;
    f.trim_type = c.trim_type;
    f.trim_radius = c.trim_radius;
    f.trim_delta = c.trim_delta;
    TempDir dir;
    GLOBAL s;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_in(dir, f, s), EXIT_MALFUNCTION);
    ::testing::internal::GetCapturedStdout();
    const std::string report = read_report(dir.file("fit.RES"));
    EXPECT_EQ(report.rfind(" MALFUNCTION", 0), 0u);
    EXPECT_NE(report.find("merged"), std::string::npos) << report;
    EXPECT_NE(report.find("Monte Carlo"), std::string::npos) << "the report says what to try";
    EXPECT_FALSE(std::filesystem::exists(dir.file("G(r).RES")));
  }
}

TEST(MethodsFit, ExactFitsAndClosePairsWhoseCoefficientsDoNotCancelEndWell) {
  // Reference functions of two Gaussian terms whose exponents are within
  // 1 %: their fit by two s-type Gaussians is exact at that pair, a minimum
  // of the error, and a run that reaches it (or starts there) ends well. So
  // do runs that end on a close pair whose coefficients do not cancel, by
  // their own exit criterion: the exponents are close because the answer's
  // are.
  struct Case {
    const char* what;
    int method, iterations, criteria;
    std::vector<std::string> start;
    std::string coef, beta;  // of the second term; the first is exp(-r^2)
    double error;            // the largest final fit error
  };
  const Case table[] = {
      {"from the exact pair, Taylor", 1, 50, 3, {"1.0", "1.005"}, "1.0", "1.005", 1e-30},
      {"from the exact pair, simplex", 2, 50, 0, {"1.0", "1.005"}, "1.0", "1.005", 1e-30},
      {"from the exact pair, Powell", 3, 50, 0, {"1.0", "1.005"}, "1.0", "1.005", 1e-30},
      {"from the exact pair, conjugate gradients", 4, 50, 0, {"1.0", "1.005"}, "1.0", "1.005", 1e-30},
      {"from the exact pair, stepping back", 5, 50, 1, {"1.0", "1.005"}, "1.0", "1.005", 1e-30},
      {"from the exact pair, stepping back, zero sum", 6, 50, 1, {"1.0", "1.005"}, "-1.0", "1.005", 1e-30},
      {"minus, from the exact pair, Powell", 3, 50, 0, {"1.0", "1.005"}, "-1.0", "1.005", 1e-30},
      {"from 0.99 and 1.02, Taylor", 1, 50, 3, {"0.99", "1.02"}, "1.0", "1.005", 1e-30},
      {"from 0.99 and 1.02, simplex at its limit", 2, 50, 0, {"0.99", "1.02"}, "1.0", "1.005", 1e-12},
      {"minus, from 0.98 and 1.03, Taylor", 1, 50, 3, {"0.98", "1.03"}, "-1.0", "1.005", 1e-24},
      {"1.0 and 1.008 from 0.8 and 1.3, Taylor", 1, 50, 2, {"0.8", "1.3"}, "1.0", "1.008", 1e-30},
      // Coefficients 1.43 and 0.57 at 1.00407 and 0.99853, the error
      // 4.7e-18 and its gradient below the exit value.
      {"from 0.5 and 2.0, Taylor to its gradient criterion", 1, 200, 1, {"0.5", "2.0"}, "1.0", "1.005", 1e-17},
      // From the start peeling once gave: coefficients 1.97 and 0.025 at
      // 1.00089 and 1.00988, the error 1.6e-18.
      {"short of the pair 1.0 and 1.002, simplex at its limit", 2, 300, 0, {"1.423567964877549", "0.994290361343149"},
       "1.0", "1.002", 1e-17},
  };
  for (const Case& c : table) {
    Fit f = fit(c.method, c.iterations, c.start, c.criteria);
    if (c.criteria == 1) f.exit_value = "1.0E-10";
    f.alpha = "0";
    f.beta = "1.0";
    f.more_terms = {{c.coef, c.beta}};
    TempDir dir;
    GLOBAL s;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_in(dir, f, s), EXIT_OK) << c.what;
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.NUM_ERROR, 0) << c.what;
    EXPECT_LT(static_cast<double>(s.ERROR_FINAL), c.error) << c.what;
    const std::vector<double> b = exponents(s);
    EXPECT_LT((b[1] - b[0]) / b[1], 0.01) << c.what;
  }

  // One Taylor iteration solves at the starting exponents and moves none:
  // a pair within 1 % there is the user's own, and the run ends well.
  Fit one = fit(1, 1, {"0.3", "0.302"}, 3);
  GLOBAL s = run(one);
  EXPECT_EQ(s.NUM_ERROR, 0);
  EXPECT_EQ(s.ITER_DONE, 2);
  EXPECT_EQ(exponents(s), (std::vector<double>{0.3, 0.302}));
}

TEST(MethodsFit, MergedExponentsAtNoMinimumOrAFitWorseThanItsStartEndAsAMalfunction) {
  // Two Gaussians on r^2 exp(-r^2) close in on g and r^2 g at exponent 1,
  // the only best expansion, with coefficients of thousands: the error falls
  // on as the pair closes. The simplex ends at its limit short of an exact
  // pair, with coefficients that cancel: its Taylor step would still move
  // the exponents by half their distance. Powell closes a free exponent in
  // on a fixed one (coefficients of 4.2e10); after these two, whose
  // objective is not the fit error, the report advises Taylor or stepping
  // back. Two Taylor iterations on r^2 exp(-r) from exponents of four d-type
  // Gaussians peeled from its decay radius pass through a worse fit and end above the error they
  // started from, even with the least-squares coefficients of the exponents
  // they reached; Polak-Ribiere with a fixed exponent, whose objective is
  // not the fit error, does too.
  struct Case {
    const char* what;
    Fit fit;
    const char* cause;   // the cause line of the report
    const char* advice;  // what the report advises first
  };
  Fit closing = fit(1, 500, {"0.8", "1.3"}, 3);
  closing.exit_value = "1.0E-14";
  closing.r_power = 2, closing.alpha = "0", closing.beta = "1.0";
  // (The exponents that peeling from the decay radius of 6 gave.)
  Fit minus = fit(2, 300, {"0.944796523293345", "1.451939795469663"}, 0);
  minus.alpha = "0", minus.beta = "1.0", minus.more_terms = {{"-1.0", "1.005"}};
  // (The exponents that peeling from the decay radius of 20 gave.)
  Fit early = fit(1, 2, {"0.615757212140439", "0.316982080088752", "0.077801629403774", "0.025469726721409"}, 1);
  early.exit_value = "1.0E-10";
  early.r_power = 2, early.gaussian_power = 2;
  Fit powell = fit(3, 3, {"0.5", "0.9"}, 0);
  powell.fixed = {false, true};
  Fit polak = fit(4, 3, {"0.15", "0.6", "3.0"}, 0);
  polak.fixed = {true, false, false};
  const Case table[] = {
      {"closing in on g and r^2 g, Taylor", closing, "merged", "Try other initial exponents"},
      {"short of e^-r^2 - e^-1.005r^2, simplex at its limit", minus, "merged",
       "Methods 2 to 4 lower the residual of the overlap equations, not the fit error"},
      {"closing in on a fixed exponent, Powell", powell, "merged",
       "Methods 2 to 4 lower the residual of the overlap equations, not the fit error"},
      {"two Taylor iterations from exponents peeled from far out", early, "above the error",
       "Try other initial exponents"},
      {"three Polak-Ribiere iterations", polak, "above the error",
       "Methods 2 to 4 lower the residual of the overlap equations, not the fit error"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    GLOBAL s;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_in(dir, c.fit, s), EXIT_MALFUNCTION);
    ::testing::internal::GetCapturedStdout();
    const std::string report = read_report(dir.file("fit.RES"));
    EXPECT_EQ(report.rfind(" MALFUNCTION", 0), 0u);
    EXPECT_NE(report.find(c.cause), std::string::npos) << report;
    EXPECT_NE(first_advice(report).find(c.advice), std::string::npos) << report;
    EXPECT_FALSE(std::filesystem::exists(dir.file("G(r).RES")));
  }
}

// A run without iterations, and a Taylor run that stops after its first
// iteration, move no exponent: they end with the least-squares coefficients
// at the exponents they started from (after the Monte Carlo search), so their
// final error is the error they started from, to the last bit. (The
// coefficient half of the linearised Taylor system, which they once kept,
// left these fits 5 to 2e17 times above their start and ending well.)
TEST(MethodsFit, ARunThatMovesNoExponentEndsWithTheLeastSquaresCoefficientsOfItsStart) {
  const auto with_key = [](std::string dat, const std::string& key, const std::string& value) {
    const auto at = dat.find(key + "=");
    dat.replace(at, dat.find('\n', at) - at, key + "=" + value);
    return dat;
  };
  std::string table = "3001\n";
  for (int i = 0; i <= 3000; ++i) {
    const double r = i / 100.0;
    char row[128];
    std::snprintf(row, sizeof row, "%.17g %.17g %.17g 0\n", r, std::exp(-r), -std::exp(-r));
    table += row;
  }
  Fit tabulated = fit(1, 0, {"0.1", "1.0", "10.0"}, 1);
  Fit searched = fit(1, 0, {"0.1", "1", "10"}, 1);
  searched.monte_carlo = "MONTECARLO TYPE=1\nPOINTS NUMBER=100\n";
  for (const char* j : {"1", "2", "3"})
    searched.monte_carlo += std::string("MONTECARLO EXP GTO ") + j + "=1\nLOWEST MONTECARLO EXP " + j +
                            "=0.05\nHIGHEST MONTECARLO EXP " + j + "=3\n";
  const std::string slater1s = read_file(std::string(KRT_SOURCE_DIR) + "/data/examples/slater1s.DAT");
  struct Case {
    const char* what;
    std::string dat;
    std::string data;  // the data file d.txt, when the fit names one
  } cases[] = {
      {"the bundled example, automatic exponents, no iteration",
       with_key(slater1s, "NUMBER OF ITERATIONS", "0"), ""},
      {"the bundled example, one Taylor iteration", with_key(slater1s, "NUMBER OF ITERATIONS", "1"), ""},
      {"e^-r on 3001 rows by Gaussians 0.1, 1 and 10, no iteration",
       "[FUNC]\nNUMBER OF FUNCTIONS=-1\nFDP DATA FILE=d.txt\n" + fit_input(tabulated).substr(fit_input(tabulated).find("[TRIM]")),
       table},
      {"after a Monte Carlo search, no iteration", fit_input(searched), ""},
      {"after a Monte Carlo search, stepping back with coefficients summing to zero, no iteration",
       with_key(fit_input(searched), "CALCULATION METHOD", "6"), ""},
      {"e^-r by 100 Gaussians 0.01 * 1.15^(i-1), no iteration",
       read_file(fixture("hundred_gaussians.DAT")), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    write_file(dir.file("fit.DAT"), c.dat);
    if (!c.data.empty()) write_file(dir.file("d.txt"), c.data);
    GLOBAL s;
    s.PROGRAM_DIR = std::string(KRT_BIN_DIR) + "/";
    const std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.dir());
    ::testing::internal::CaptureStdout();
    const int status = MAIN__(s, {dir.file("fit.DAT")});
    ::testing::internal::GetCapturedStdout();
    std::filesystem::current_path(cwd);
    ASSERT_EQ(status, EXIT_OK) << read_report(dir.file("fit.RES"));
    EXPECT_TRUE(same_bits(s.ERROR_FINAL, s.ERROR_MC)) << to_text(s.ERROR_FINAL, 20) << " " << to_text(s.ERROR_MC, 20);
    // The coefficients are the least-squares solve at the final exponents.
    std::vector<real> kept;
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) kept.push_back(s.G[j].COEF);
    s.NONNEG_LIMITS = 0;
    INITIAL_COEF(s);
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
      EXPECT_TRUE(same_bits(kept[static_cast<std::size_t>(j) - 1], s.G[j].COEF)) << j;
  }
}

TEST(MethodsFit, TaylorOnTabulatedDataWithAStrayValueEndsAsAMalfunction) {
  // exp(-r) tabulated at r = 0.1 ... 10 with F = 10 (slope -10) at r = 2.1:
  // Taylor drives two exponents up to about 2e4, where the Gaussians lie
  // below the first data radius and no row measures them (their
  // least-squares coefficients come out near 1e94). The report names the
  // Gaussian.
  TempDir dir;
  std::string table = "100\n";
  for (int k = 1; k <= 100; ++k) {
    const double r = 0.1 * k, f = k == 21 ? 10.0 : std::exp(-r);
    char row[128];
    std::snprintf(row, sizeof row, "%.1f %.17E %.17E 0\n", r, f, -f);
    table += row;
  }
  write_file(dir.file("data.txt"), table);
  const std::string dat =
      "[FUNC]\nNUMBER OF FUNCTIONS=-1\nFDP DATA FILE=" + dir.file("data.txt") + "\n[TRIM]\nTRIMMING TYPE=N\n[GTO]\n"
      "NUMBER OF GAUSSIAN FUNCTIONS=3\nAUTO INITIAL EXP=N\n"
      "R POWER OF GTO 1=0\nGTOs INITIAL EXPONENT 1=0.1\nGTOs EXPONENT FIXED 1=N\n"
      "R POWER OF GTO 2=0\nGTOs INITIAL EXPONENT 2=1.0\nGTOs EXPONENT FIXED 2=N\n"
      "R POWER OF GTO 3=0\nGTOs INITIAL EXPONENT 3=10.0\nGTOs EXPONENT FIXED 3=N\n"
      "[MTC]\nINITIAL MONTECARLO=N\n[MISC]\nCALCULATION METHOD=1\nNUMBER OF ITERATIONS=200\n"
      "EXIT VALUE=1.0E-10\nEXIT CRITERIA=1\nGRAPH POINTS=50\n";
  write_file(dir.file("fit.DAT"), dat);
  GLOBAL s;
  s.PROGRAM_DIR = std::string(KRT_BIN_DIR) + "/";
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(MAIN__(s, {dir.file("fit.DAT")}), EXIT_MALFUNCTION);
  ::testing::internal::GetCapturedStdout();
  const std::string report = read_report(dir.file("fit.RES"));
  EXPECT_NE(report.find("below the first radius of the data"), std::string::npos) << report;
  EXPECT_NE(report.find(" Gaussian 2: exponent 17512."), std::string::npos) << report;
  EXPECT_FALSE(std::filesystem::exists(dir.file("G(r).RES")));
}

TEST(MethodsFit, PowellThatEndsWithMergedExponentsIsAMalfunctionThatSaysWhy) {
  // One Powell iteration on exp(-r) from these exponents merges the two
  // larger ones at 2.877, with coefficients of -4.6e7 and 4.6e7 and a fit
  // error of 0.41 of <F|F>.
  TempDir dir;
  GLOBAL s;
  EXPECT_EQ(run_in(dir, fit(3, 1, {"0.7388", "1.119", "2.877"}, 0), s), EXIT_MALFUNCTION);
  const std::string report = read_report(dir.file("fit.RES"));
  EXPECT_EQ(report.rfind(" MALFUNCTION", 0), 0u);
  EXPECT_NE(report.find("merged"), std::string::npos) << report;
  EXPECT_FALSE(std::filesystem::exists(dir.file("G(r).RES")));
}

// Methods 2 to 5 from a start near the optimum, with a small iteration limit:
// one Gaussian within 0.1 %, two within 5 % of the classic exponents, and a
// fit error within 1 % of the optimum's.
class MethodsReachTheOptimum : public ::testing::TestWithParam<int> {};

TEST_P(MethodsReachTheOptimum, OneAndTwoGaussians) {
  const int method = GetParam();
  const int criteria = method == 5 ? 1 : 0;
  Fit one = fit(method, 20, {"0.3"}, criteria);
  GLOBAL s = run(one);
  ASSERT_EQ(s.NUM_ERROR, 0) << "method " << method;
  EXPECT_NEAR(beta(s, 1), STO1G, 1e-3 * STO1G) << "method " << method;

  Fit two = fit(method, method == 2 ? 30 : method == 5 ? 20 : 3, {"0.16", "0.9"}, criteria);
  GLOBAL t = run(two);
  ASSERT_EQ(t.NUM_ERROR, 0) << "method " << method;
  const std::vector<double> b = exponents(t);
  EXPECT_NEAR(b[0], STO2G[0], 0.05 * STO2G[0]) << "method " << method;
  EXPECT_NEAR(b[1], STO2G[1], 0.05 * STO2G[1]) << "method " << method;
  EXPECT_LT(t.ERROR_FINAL, t.ERROR_INITIAL);
  EXPECT_LT(t.ERROR_FINAL, 1.01Q * 7.8952422e-4Q) << "method " << method;
}

INSTANTIATE_TEST_SUITE_P(Minimisers, MethodsReachTheOptimum, ::testing::Values(2, 3, 4, 5));

// The simplex and Powell's method from automatic exponents on exp(-r), as a
// new user runs them: each line search's first trial step adds 1 to an
// exponent (in units of the starting exponents it doubled one, and Powell
// ended at merged exponents). Powell reaches the optimum by two Gaussians,
// so does the simplex within its 100 iterations; by three, the simplex at
// its limit ends at the least-squares error of its exponents.
TEST(MethodsFit, SimplexAndPowellFromAutomaticExponentsEndAtTheOptimumOrBelowTheirOldLimit) {
  struct Case {
    int method;
    std::vector<std::string> gaussians;
    double error;  // the highest final error allowed
    std::vector<double> betas;  // the optimum's exponents, largest first (none: not checked)
  };
  const Case table[] = {
      {2, {"1", "1"}, 7.8952423e-4, {STO2G[1], STO2G[0]}},
      {3, {"1", "1"}, 7.8952423e-4, {STO2G[1], STO2G[0]}},
      {2, {"1", "1", "1"}, 9.7507e-5, {}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE("method " + std::to_string(c.method) + " by " + std::to_string(c.gaussians.size()));
    TempDir dir;
    GLOBAL s;
    ::testing::internal::CaptureStdout();
    const int status = run_in(dir, fit(c.method, 100, c.gaussians, 0, true), s);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, EXIT_OK) << read_report(dir.file("fit.RES")).substr(0, 800);
    EXPECT_LT(static_cast<double>(s.ERROR_FINAL), c.error);
    std::vector<double> b = exponents(s);
    std::sort(b.rbegin(), b.rend());
    for (std::size_t j = 0; j < c.betas.size(); ++j) EXPECT_NEAR(b[j], c.betas[j], 1e-5 * c.betas[j]) << j;
  }
}

// The simplex runs to its iteration limit; the iterations it reports do not
// depend on whether that limit is odd or even.
TEST(MethodsFit, SimplexReportsItsLimitAsReachedForOddAndEvenLimits) {
  for (int limit : {3, 4, 5, 6, 7, 8, 9}) {
    GLOBAL s = run(fit(2, limit, {"0.15", "0.5"}, 0));
    ASSERT_EQ(s.NUM_ERROR, 0) << "limit " << limit;
    EXPECT_EQ(s.ITER_DONE, limit + 1) << "limit " << limit;
  }
}

// Stepping back is free of the scale of the function: one Gaussian fitted to
// exp(-alpha r) from its automatic exponent ends at the same relative error
// (the minimum, 4.272485e-2 of <F|F>) in the same number of iterations for
// every alpha, steep ones included.
TEST(MethodsFit, SteppingBackFitsExpOfMinusAlphaRAtEveryAlpha) {
  int iterations = 0;
  for (const char* alpha : {"1", "3", "100", "1.0E4"}) {
    Fit f = fit(5, 200, {"1"}, 1, true);
    f.exit_value = "1.0E-10";
    f.alpha = alpha;
    GLOBAL s;
    TempDir dir;
    ::testing::internal::CaptureStdout();
    const int status = run_in(dir, f, s);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << alpha;
    EXPECT_NEAR(static_cast<double>(s.ERROR_FINAL / s.ERROR_OF_NO_FIT), 4.272485e-2, 1e-7) << alpha;
    if (iterations == 0) iterations = s.ITER_DONE;
    EXPECT_EQ(s.ITER_DONE, iterations) << alpha;
  }
}

TEST(MethodsFit, SteppingBackWithZeroSumKeepsTheCoefficientsSummingToZero) {
  Fit f = fit(6, 3, {"0.16", "0.9"}, 1);
  GLOBAL s = run(f);
  ASSERT_EQ(s.NUM_ERROR, 0);
  EXPECT_EQ(s.ITER_DONE, 4);
  EXPECT_NE(s.G[1].COEF, 0);
  EXPECT_LT(std::abs(static_cast<double>(s.G[1].COEF + s.G[2].COEF)), 1e-25);
}

TEST(MethodsFit, FixedGaussianKeepsItsExponentInEveryMethod) {
  // Starts from which three iterations of each method lower the fit error;
  // the second Gaussian is fixed.
  struct Case {
    int method, criteria;
    const char *free, *fixed;
  };
  const Case table[] = {{1, 3, "0.1", "0.9"}, {2, 0, "0.1", "0.9"}, {3, 0, "0.2", "3.0"},
                        {4, 0, "0.15", "0.9"}, {5, 1, "0.1", "0.9"}, {6, 1, "0.1", "0.9"}};
  for (const Case& c : table) {
    Fit f = fit(c.method, 3, {c.free, c.fixed}, c.criteria);
    f.fixed = {false, true};
    TempDir dir;
    GLOBAL s;
    ::testing::internal::CaptureStdout();
    run_in(dir, f, s);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(s.NUM_ERROR, 0) << "method " << c.method;
    // The report orders the Gaussians by exponent; the flag moves with them.
    const int fixed = s.G[1].is_fixed() ? 1 : 2;
    EXPECT_TRUE(s.G[3 - fixed].is_fixed() == false) << "method " << c.method;
    EXPECT_TRUE(s.G[fixed].BETA == from_text(c.fixed)) << "method " << c.method;
    EXPECT_TRUE(s.G[3 - fixed].BETA != from_text(c.free)) << "method " << c.method;
    // "G(r).RES" prints it to every digit: exponent and coefficient in pairs
    // after three lines.
    std::istringstream gr(read_file(dir.file("G(r).RES")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(gr, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u) << "method " << c.method;
    EXPECT_TRUE(same_bits(from_text(lines[3]), from_text(c.fixed)) || same_bits(from_text(lines[5]), from_text(c.fixed)))
        << "method " << c.method << ": " << lines[3] << lines[5];
  }
}

TEST(MethodsFit, TaylorWithAFixedExponentEndsAtTheMinimumOverTheFreeOnes) {
  // exp(-r) and 2 exp(-r) by three s-type Gaussians, one of them fixed: the
  // fixed exponent has no step unknown, so the coefficients are those of
  // the least-squares fit at the exponents the run ends with, the minimum
  // of the error over the free exponents (values of a 40-digit fitter).
  struct Case {
    const char* what;
    std::string coef;
    std::vector<std::string> start;
    std::vector<bool> fixed;
    int criteria;
    std::string exit_value;
    double error;
    std::vector<double> free;  // the free exponents at the minimum, ascending
  };
  const Case table[] = {
      {"1.0 fixed between 0.2 and 5.0", "1.0", {"0.2", "1.0", "5.0"}, {false, true, false}, 3, "1.0E-10",
       6.9196625949e-4, {0.16554, 10.9595}},
      {"3.0 fixed above 0.11 and 0.4, gradient criterion", "1.0", {"0.11", "0.4", "3.0"}, {false, false, true}, 1,
       "1.0E-10", 1.0062994373e-4, {0.118000, 0.470249}},
      {"2 exp(-r), 3.0 fixed first", "2.0", {"3.0", "0.5", "0.1"}, {true, false, false}, 3, "1.0E-13",
       4.0251977491e-4, {0.118000, 0.470249}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    Fit f = fit(1, 300, c.start, c.criteria);
    f.coef = c.coef;
    f.fixed = c.fixed;
    f.exit_value = c.exit_value;
    GLOBAL s = run(f);
    ASSERT_EQ(s.NUM_ERROR, 0);
    EXPECT_NEAR(static_cast<double>(s.ERROR_FINAL), c.error, 1e-6 * c.error);
    // The report orders the Gaussians by exponent; the flag moves with them.
    const std::size_t given = static_cast<std::size_t>(std::find(c.fixed.begin(), c.fixed.end(), true) - c.fixed.begin());
    std::vector<double> free;
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
      if (s.G[j].is_fixed()) {
        EXPECT_TRUE(same_bits(s.G[j].BETA, from_text(c.start[given]))) << "kept as given";
      } else {
        free.push_back(beta(s, j));
      }
    }
    std::sort(free.begin(), free.end());
    ASSERT_EQ(free.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(free[k], c.free[k], 1e-5 * c.free[k]);
    GLOBAL least_squares = s;
    INITIAL_COEF(least_squares);
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
      EXPECT_NEAR(static_cast<double>(s.G[j].COEF), static_cast<double>(least_squares.G[j].COEF),
                  1e-8 * std::abs(static_cast<double>(least_squares.G[j].COEF)));
  }
}

TEST(MethodsFit, TheEndingCheckCostsLittleNextToTheRun) {
  // r exp(-r) cut by a soft fade (R = 5, D = 1.5), three p-type Gaussians
  // from automatic exponents, three Powell iterations: they end on a pair
  // 2e-4 apart with coefficients of -377 and 377. Judging that ending takes
  // a small part of the integrals the run took, even with none of them at
  // hand.
  if (!integral_cache_enabled()) GTEST_SKIP() << "the integral cache counts the work";
  Fit f = fit(3, 3, {"1", "1", "1"}, 3, true);
  f.exit_value = "1.0E-12";
  f.r_power = 1;
  f.gaussian_power = 1;
  f.trim_type = "S", f.trim_radius = "5", f.trim_delta = "1.5";
  clear_integral_cache();
  TempDir dir;
  GLOBAL s;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run_in(dir, f, s), EXIT_MALFUNCTION);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(s.NUM_ERROR_CAUSE, 1410);
  const std::uint64_t run = integral_cache_stats().misses;
  clear_integral_cache();
  s.NUM_ERROR = 0;
  EXPECT_TRUE(MERGED_AT_NO_MINIMUM(s));
  const std::uint64_t check = integral_cache_stats().misses;
  EXPECT_LE(10 * check, run) << check << " integrals of " << run;
}

// Gaussians started far wider than the function climb to its scale: the
// bound on their growth is a million times the larger of the largest start
// and the exponent of the function's own scale (that of the Gaussian with
// F's <r^2>: 1/4 for e^(-r)), not of the start alone (1E-7 times a million
// lies below e^(-r)'s optimum 0.27095). One Gaussian ends at the optimum it
// reaches from 1, by Taylor's method and by stepping back, for e^(-r) and
// for e^(-100 r) (10^4 times it); three from 1E-7, 2E-7 and 4E-7 are no
// runaway either (they end as from 1E-5, 2E-5 and 4E-5).
TEST(MethodsFit, AClimbToTheFunctionsOwnScaleIsNoRunaway) {
  struct Case {
    const char* what;
    int method;
    std::vector<std::string> starts;
    std::string alpha;
    double exponent;  // the optimum of one Gaussian; 0: not one
  };
  const Case cases[] = {
      {"e^(-r) from 1E-7, Taylor", 1, {"1.0E-7"}, "1.0", 0.2709498091},
      {"e^(-r) from 1E-7, stepping back", 5, {"1.0E-7"}, "1.0", 0.2709498091},
      {"e^(-100 r) from 1E-3, Taylor", 1, {"1.0E-3"}, "100.0", 2709.498091},
      {"e^(-r) from 1E-7, 2E-7 and 4E-7, Taylor", 1, {"1.0E-7", "2.0E-7", "4.0E-7"}, "1.0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fit f = fit(c.method, 500, c.starts, 1);
    f.exit_value = "1.0E-10";
    f.alpha = c.alpha;
    TempDir dir;
    GLOBAL s;
    ::testing::internal::CaptureStdout();
    const int status = run_in(dir, f, s);
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE(s.NUM_ERROR_CAUSE, CAUSE("RUNAWAY"));
    if (c.exponent == 0) continue;
    ASSERT_EQ(status, EXIT_OK) << read_report(dir.file("fit.RES"));
    EXPECT_NEAR(beta(s, 1), c.exponent, 1e-8 * c.exponent);
  }
}

TEST(MethodsFit, RunawayOfTheMinimisersEndsAsAMalfunctionThatSaysWhy) {
  // From exp(-r) with one Gaussian of exponent 2 the residual of methods 2 to
  // 4 keeps falling as the exponent grows: each search presses against the
  // bound on the exponents and the run ends there, without results.
  for (int method : {2, 3, 4}) {
    TempDir dir;
    write_file(dir.file("G(r).RES"), "earlier run\r\n");
    GLOBAL s;
    EXPECT_EQ(run_in(dir, fit(method, 50, {"2"}, 0), s), EXIT_MALFUNCTION) << "method " << method;
    const std::string report = read_report(dir.file("fit.RES"));
    EXPECT_EQ(report.rfind(" MALFUNCTION", 0), 0u) << "method " << method;
    EXPECT_NE(report.find("grew without bound"), std::string::npos) << "method " << method << "\n" << report;
    EXPECT_FALSE(std::filesystem::exists(dir.file("G(r).RES"))) << "method " << method;
  }
}

TEST(MethodsFit, RisingFunctionPeelsToAUsableStart) {
  // r^2 exp(-r) cut at r = 2 rises over the peeled interval, from the radius
  // within 2 where it has its weight: the automatic exponent falls back to
  // 1/R^2 of the interval and the run goes on.
  Fit f = fit(1, 0, {"0.5"}, 3, true);
  f.r_power = 2;
  f.trim_type = "T";
  f.trim_radius = "2";
  TempDir dir;
  GLOBAL s;
  EXPECT_EQ(run_in(dir, f, s), EXIT_OK);
  EXPECT_EQ(s.NUM_ERROR, 0);
  const real R = PEEL_START_RADIUS(s);
  EXPECT_GT(R, 1.9Q);
  EXPECT_LT(R, 2);
  EXPECT_TRUE(s.G[1].BETA == real(1) / (R * R)) << to_text(s.G[1].BETA);
  EXPECT_EQ(read_report(dir.file("fit.RES")).find("MALFUNCTION"), std::string::npos);
}

TEST(MethodsFit, MonteCarloSearchWithEqualIntervalsForThreeGaussians) {
  // The smallest search the input allows; no method afterwards.
  Fit f = fit(1, 0, {"0.1", "1", "10"}, 3);
  f.monte_carlo = "MONTECARLO TYPE=1\nPOINTS NUMBER=100\n";
  for (const char* j : {"1", "2", "3"})
    f.monte_carlo += std::string("MONTECARLO EXP GTO ") + j + "=1\nLOWEST MONTECARLO EXP " + j +
                     "=0.05\nHIGHEST MONTECARLO EXP " + j + "=3\n";
  GLOBAL s = run(f);
  ASSERT_EQ(s.NUM_ERROR, 0);
  EXPECT_LT(s.ERROR_MC, s.ERROR_INITIAL);
  const std::vector<double> b = exponents(s);
  EXPECT_LT(b[0], b[1]);
  EXPECT_LT(b[1], b[2]);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_TRUE(s.MONTCARLOEXP[j] == s.G[j].BETA) << j;
    EXPECT_GE(beta(s, j), 0.05);
    EXPECT_LE(beta(s, j), 3);
  }
}

// The largest |β_i dE/dβ_i| of the report's gradient.
real largest_scaled_gradient(const GLOBAL& s) {
  real most = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) most = krt::max(most, krt::abs(s.G[j].BETA * s.DERV1[j]));
  return most;
}

TEST(MethodsFit, GradientVanishesAtTheMinimumOfATrimmedOrUntrimmedFit) {
  // At a minimum the gradient is the difference of overlaps that cancel:
  // computed from the error's own overlaps it vanishes with the Taylor step,
  // trimmed or not. e^-r cut at 3 ("T") or faded over [3, 4] ("H", "S") by
  // three s-type Gaussians from automatic exponents, the Taylor step down to
  // 1.0E-13; r^4 e^-r (5d) by six d-type Gaussians from the exponents of its
  // least-squares expansion, to the step where that minimum holds all its
  // digits.
  struct Case {
    const char* name;
    Fit fit;
  };
  auto trimmed = [](const char* type, const char* delta) {
    Fit f = fit(1, 2000, {"1", "1", "1"}, 3, true);
    f.exit_value = "1.0E-13";
    f.trim_type = type;
    f.trim_radius = "3";
    f.trim_delta = delta;
    return f;
  };
  Fit d5 = fit(1, 2000,
               {"0.02108227406", "0.03391202865", "0.05472831809", "0.09204308864", "0.3410838403", "0.8820520407"}, 3);
  d5.exit_value = "1.0E-20";
  d5.r_power = 4;
  d5.gaussian_power = 2;
  const Case cases[] = {{"T", trimmed("T", "0")}, {"H", trimmed("H", "1")}, {"S", trimmed("S", "1")}, {"5d", d5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GLOBAL s = run(c.fit);
    ASSERT_EQ(s.NUM_ERROR, 0);
    ASSERT_LT(s.ITER_DONE, 2001);
    EXPECT_LE(largest_scaled_gradient(s), real(1e-9) * s.ERROR_FINAL)
        << to_text(largest_scaled_gradient(s)) << " against the error " << to_text(s.ERROR_FINAL);
  }
}

TEST(MethodsFit, GradientCriterionEndsATrimmedFitAtItsMinimum) {
  // e^-r faded over [3, 4] ("S") by three s-type Gaussians from automatic
  // exponents: the Taylor steps reach the minimum within 50 iterations, and
  // the gradient criterion, tested every 50, ends the run there.
  Fit f = fit(1, 300, {"1", "1", "1"}, 1, true);
  f.exit_value = "1.0E-12";
  f.trim_type = "S";
  f.trim_radius = "3";
  f.trim_delta = "1";
  const GLOBAL s = run(f);
  ASSERT_EQ(s.NUM_ERROR, 0);
  EXPECT_LE(s.ITER_DONE, 50) << "the iteration limit, 300, ended it";
  for (int j = 1; j <= 3; ++j) EXPECT_LE(krt::abs(s.DERV1[j]), real(1e-12)) << j << ": " << to_text(s.DERV1[j]);
}

// A Taylor run ends with the least-squares coefficients of the exponents it
// reports wherever the steps of its last linearised solve, whose coefficient
// half belongs to them, were not taken or were not small: at its iteration
// limit, and at exit criterion 3 with a large exit value. So the basis table
// is the best contraction of its own exponents, and the error reported is
// theirs. (A table of He 1s by three Gaussians stopped after 20 iterations
// printed 5.84050e-4 where the least squares give 5.83739e-4.)
TEST(MethodsFit, ATaylorRunEndsWithTheLeastSquaresCoefficientsOfItsExponents) {
  Fit limit = fit(1, 4, {"1", "1", "1"}, 1, true);
  limit.exit_value = "1.0E-10";
  Fit loose = fit(1, 200, {"1", "1", "1"}, 3, true);
  loose.exit_value = "1.0E-3";
  for (const Fit& f : {limit, loose}) {
    SCOPED_TRACE(f.iterations == 4 ? "at the iteration limit" : "at exit criterion 3 with 1e-3");
    TempDir dir;
    GLOBAL s;
    ::testing::internal::CaptureStdout();
    const int status = run_in(dir, f, s);
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, EXIT_OK) << read_report(dir.file("fit.RES"));
    EXPECT_EQ(ITERATION_LIMIT_REACHED(s), f.iterations == 4);
    std::vector<real> kept;
    for (int j = 1; j <= 3; ++j) kept.push_back(s.G[j].COEF);
    s.NONNEG_LIMITS = 0;  // the integrals of the fit, not those of the closing constants
    INITIAL_COEF(s);
    for (int j = 1; j <= 3; ++j) EXPECT_TRUE(same_bits(kept[static_cast<std::size_t>(j - 1)], s.G[j].COEF)) << j;
    // (The report lists the Gaussians in another order: the sums differ by
    // rounding.)
    EXPECT_LE(krt::abs(s.ERROR_FINAL - CALCULATE_ERR(s)), real(1e-28) * s.ERROR_FINAL);
  }
}

// The exit tests, the searches of methods 2 to 5 and the judgements of an
// ending measure the fit error against <F|F>: C F ends at F's exponents
// with F's relative error, under every criterion and method with one exit
// value, for C from 1e-12 to 1e9. Methods 1 and 5 also measure each
// exponent against itself, so that F(lambda r) ends at F's exponents times
// lambda^2; methods 2 to 4 search the exponents themselves (a line search's
// first trial step adds 1 to an exponent, as their everyday fits need), so
// they are left out of F(lambda r). (Criterion 1 once compared dE/dbeta
// itself, which falls with C^2 and with lambda^-5: 1e-6 exp(-r) ended at its
// start, as 1e-3 exp(-6 r) by six Gaussians from automatic exponents did,
// 411 times above the error of the same fit of exp(-6 r).)
TEST(MethodsFit, EveryCriterionAndMethodEndsAlikeForCFAndFOfLambdaR) {
  struct Ending {
    int method, criteria, iterations;
    const char* exit_value;
  };
  const Ending endings[] = {{1, 1, 200, "1.0E-10"}, {1, 2, 200, "1.0E-10"}, {1, 3, 200, "1.0E-12"}, {2, 0, 40, "0"},
                            {3, 0, 3, "0"},         {4, 0, 3, "0"},         {5, 1, 10, "1.0E-10"}};
  struct Scale {
    const char* what;
    const char* coef;
    double lambda;
  };
  const Scale scales[] = {{"1e-12 F", "1.0E-12", 1},
                          {"1e-6 F", "1.0E-6", 1},
                          {"1e9 F", "1.0E9", 1},
                          {"F(100 r)", "1.0", 100},
                          {"F(r / 100)", "1.0", 0.01}};
  const auto number = [](double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return std::string(text);
  };
  const auto fit_of = [&](const Ending& e, const char* coef, double lambda) {
    Fit f = fit(e.method, e.iterations, {number(0.15 * lambda * lambda), number(0.8 * lambda * lambda)}, e.criteria);
    f.coef = coef;
    f.alpha = number(lambda);
    f.exit_value = e.exit_value;
    return f;
  };
  for (const Ending& e : endings) {
    const GLOBAL F = run(fit_of(e, "1.0", 1));
    ASSERT_EQ(F.NUM_ERROR, 0) << "method " << e.method << ", criterion " << e.criteria;
    const real relative = F.ERROR_FINAL / F.ERROR_OF_NO_FIT;
    for (const Scale& c : scales) {
      if (e.method >= 2 && e.method <= 4 && c.lambda != 1) continue;
      SCOPED_TRACE(std::string(c.what) + ", method " + std::to_string(e.method) + ", criterion " +
                   std::to_string(e.criteria));
      const GLOBAL s = run(fit_of(e, c.coef, c.lambda));
      ASSERT_EQ(s.NUM_ERROR, 0);
      for (int j = 1; j <= 2; ++j)
        EXPECT_NEAR(beta(s, j) / (c.lambda * c.lambda), beta(F, j), 1e-8 * beta(F, j)) << j;
      EXPECT_NEAR(static_cast<double>(s.ERROR_FINAL / s.ERROR_OF_NO_FIT), static_cast<double>(relative),
                  1e-8 * static_cast<double>(relative));
      // Exit criterion 2 stops on changes at rounding, which differ.
      if (e.criteria != 2) {
        EXPECT_EQ(s.ITER_DONE, F.ITER_DONE);
      }
    }
  }
}

// A fit that leaves almost all of <F|F> (G takes up less than 1 % of it) is
// a fit only at a minimum of the fit error. exp(-r) sin(20 r), tabulated
// every 0.005 to r = 20, by one s-type Gaussian: the best such a Gaussian
// does, at 123.67, leaves 99.75 % of <F|F>, a true minimum (another lies at
// 20.80), and the run ends well there. Started at 10 with no iteration, and
// exp(-r / 0.002) tabulated on r = 0.001 to 0.01 by Gaussians 4, 1 and 0.25
// after one Taylor iteration (99.9993 % of <F|F>, once a good end), the fit
// is at no minimum: a malfunction that says so and what to try. So too with
// no iteration from Gaussians typed far wider than the function, whose fit
// error falls toward its scale by less than its rounding nearby (0.0007 %
// of <F|F> taken up on exp(-100 r)): the report gives the exponent of a
// Gaussian as wide as the table.
TEST(MethodsFit, AFitThatLeavesAlmostTheWholeFunctionEndsWellOnlyAtAMinimum) {
  const auto table = [](int rows, double first, double step, double (*f)(double), double (*slope)(double)) {
    std::string t = std::to_string(rows) + "\n";
    for (int k = 0; k < rows; ++k) {
      const double r = first + k * step;
      char row[160];
      std::snprintf(row, sizeof row, "%.6f %.17E %.17E 0\n", r, f(r), slope(r));
      t += row;
    }
    return t;
  };
  const std::string sine =
      table(4001, 0, 0.005, [](double r) { return std::exp(-r) * std::sin(20 * r); },
            [](double r) { return std::exp(-r) * (20 * std::cos(20 * r) - std::sin(20 * r)); });
  const std::string steep = table(91, 0.001, 0.0001, [](double r) { return std::exp(-r / 0.002); },
                                  [](double r) { return -std::exp(-r / 0.002) / 0.002; });
  const std::string e100 = table(401, 0, 0.0005, [](double r) { return std::exp(-100 * r); },
                                 [](double r) { return -100 * std::exp(-100 * r); });
  // 5 exp(-3 r) on 300 radii from 1e-3 to 15 in a geometric progression.
  std::string e3_log = "300\n";
  for (int k = 0; k < 300; ++k) {
    const double r = 1e-3 * std::pow(15 / 1e-3, k / 299.0);
    char row[160];
    std::snprintf(row, sizeof row, "%.17E %.17E %.17E 0\n", r, 5 * std::exp(-3 * r), -15 * std::exp(-3 * r));
    e3_log += row;
  }
  struct Case {
    const char* what;
    const std::string& data;
    std::vector<std::string> exponents;
    int iterations;
    bool well;
    const char* wide = nullptr;  // the exponent of a Gaussian as wide as F, as the report gives it
  };
  const Case cases[] = {
      {"exp(-r) sin(20 r) from 1000 to its minimum", sine, {"1000"}, 200, true},
      {"exp(-r) sin(20 r) at 10, no iteration", sine, {"10"}, 0, false},
      {"exp(-r / 0.002) by 4, 1 and 0.25, one iteration", steep, {"4", "1", "0.25"}, 1, false},
      {"exp(-r) sin(20 r) at its minimum, no iteration", sine, {"123.674"}, 0, true},
      // Typed a hundred million times wider than the function: the error
      // falls toward its scale by far less than its own rounding nearby.
      {"exp(-100 r) by 1e-5, 2e-5 and 4e-5, no iteration", e100, {"1e-5", "2e-5", "4e-5"}, 0, false, "2500.0000000"},
      {"5 exp(-3 r) by 1e-5, 2e-5 and 4e-5, no iteration", e3_log, {"1e-5", "2e-5", "4e-5"}, 0, false, "2.2500004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    write_file(dir.file("d.txt"), c.data);
    const std::string input = fit_input(fit(1, c.iterations, c.exponents, 3));
    write_file(dir.file("fit.DAT"), "[FUNC]\nNUMBER OF FUNCTIONS=-1\nFDP DATA FILE=" + dir.file("d.txt") + "\n" +
                                        input.substr(input.find("[TRIM]")));
    GLOBAL s;
    s.PROGRAM_DIR = std::string(KRT_BIN_DIR) + "/";
    ::testing::internal::CaptureStdout();
    const int status = MAIN__(s, {dir.file("fit.DAT")});
    ::testing::internal::GetCapturedStdout();
    const std::string report = read_report(dir.file("fit.RES"));
    if (c.well) {
      ASSERT_EQ(status, EXIT_OK) << report;
      EXPECT_NEAR(beta(s, 1), 123.674, 1e-3);
      EXPECT_GT(s.ERROR_FINAL, real(0.99) * s.ERROR_OF_NO_FIT);
      continue;
    }
    EXPECT_EQ(status, EXIT_MALFUNCTION);
    EXPECT_NE(report.find("leaves almost the whole reference function"), std::string::npos) << report;
    EXPECT_NE(report.find("Give initial exponents of the function's scale"), std::string::npos) << report;
    if (c.wide != nullptr) {
      EXPECT_NE(report.find("has \n the exponent " + std::string(c.wide)), std::string::npos) << report;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("G(r).RES")));
  }
}

// A Gaussian whose part of the fit is negligible, far from every other
// exponent, has left the function: the fit is one of fewer Gaussians. A 3p
// orbital of silicon in five normalised Slater terms by two p-type Gaussians
// from 50 and 0.05: exit criterion 2 stops with one Gaussian at 4e7, its
// part of the fit 8e-9, at an error of 0.0519; criteria 1 and 3 from the
// same start reach 0.0385 at 9.342 and 0.1763.
TEST(MethodsFit, AGaussianThatLeftTheFunctionIsAMalfunctionThatNamesIt) {
  const auto silicon = [](int criteria) {
    Fit f = fit(1, 400, {"50", "0.05"}, criteria);
    f.normalized = true;
    f.r_power = 1, f.alpha = "4.8", f.coef = "-0.15";
    f.more_slater = {{"-0.02", 1, "7.9"}, {"0.2", 2, "2.6"}, {"0.55", 2, "1.5"}, {"0.35", 2, "1.0"}};
    f.gaussian_power = 1;
    f.exit_value = "1.0E-10";
    return f;
  };
  TempDir dir;
  GLOBAL s;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run_in(dir, silicon(2), s), EXIT_MALFUNCTION);
  ::testing::internal::GetCapturedStdout();
  const std::string report = read_report(dir.file("fit.RES"));
  EXPECT_NE(report.find("a Gaussian has left the reference function"), std::string::npos) << report;
  EXPECT_NE(report.find(" Gaussian 1: exponent 4"), std::string::npos) << report;
  EXPECT_NE(report.find("Fit with fewer Gaussians"), std::string::npos) << report;
  EXPECT_FALSE(std::filesystem::exists(dir.file("G(r).RES")));
  for (int criteria : {1, 3}) {
    const GLOBAL t = run(silicon(criteria));
    ASSERT_EQ(t.NUM_ERROR, 0) << "criterion " << criteria;
    EXPECT_NEAR(static_cast<double>(t.ERROR_FINAL), 0.0384622214829, 1e-12) << "criterion " << criteria;
    EXPECT_NEAR(exponents(t)[1], 9.342000787, 1e-6) << "criterion " << criteria;
  }
}

// Whatever ends a run, the report's fit error is the error of the exponents
// and coefficients it reports, and those coefficients belong to those
// exponents: the least-squares ones (summing to zero for method 6), methods
// 2 to 4 stopped at their iteration limit included (their objective solves
// coefficients of its own, once printed), or, after Taylor steps that have
// settled, as good. Exit criterion 2 puts back
// an earlier iteration; a run it stops away from a minimum ends as a
// malfunction that names the cause.
TEST(MethodsFit, EveryEndingReportsTheErrorOfItsOwnExponentsAndCoefficients) {
  struct Function {
    const char* what;
    int power;  // r^power exp(-r) by three Gaussians r^power exp(-beta r^2)
  };
  struct Ending {
    int method, criteria, iterations;
  };
  const Function functions[] = {{"1s", 0}, {"2p", 1}};
  const Ending endings[] = {{1, 1, 200}, {1, 2, 200}, {1, 3, 200}, {2, 0, 60}, {3, 0, 3},
                            {4, 0, 3},   {5, 1, 30},  {5, 2, 60},  {6, 1, 30}, {6, 2, 60}};
  for (const Function& function : functions) {
    for (const Ending& e : endings) {
      SCOPED_TRACE(std::string(function.what) + ", method " + std::to_string(e.method) + ", criterion " +
                   std::to_string(e.criteria));
      Fit f = fit(e.method, e.iterations, {"1", "1", "1"}, e.criteria, true);
      f.r_power = function.power;
      f.gaussian_power = function.power;
      TempDir dir;
      GLOBAL s;
      ::testing::internal::CaptureStdout();
      const int status = run_in(dir, f, s);
      ::testing::internal::GetCapturedStdout();
      const std::string report = read_report(dir.file("fit.RES"));
      if (status != EXIT_OK) {
        EXPECT_EQ(status, EXIT_MALFUNCTION);
        EXPECT_NE(report.find(" Cause: "), std::string::npos) << report;
        continue;
      }
      const std::string label = " Final error =";
      const std::size_t at = report.find(label);
      ASSERT_NE(at, std::string::npos) << report;
      const real reported = from_text(report.substr(at + label.size(), report.find('\n', at) - at - label.size()));
      s.NONNEG_LIMITS = 0;  // the integrals of the fit, not those of the closing constants
      const real recomputed = CALCULATE_ERR(s);
      EXPECT_LE(krt::abs(recomputed - reported), real(1e-14) * reported)
          << to_text(recomputed) << " against the reported " << to_text(reported);
      // The coefficients at the reported exponents: the least-squares ones,
      // summing to zero for method 6, whatever stopped the method (methods 2
      // to 4 at their iteration limit among them).
      if (e.method == 6)
        ZERO_SUM_COEFFICIENTS(s);
      else
        INITIAL_COEF(s);
      const real own = CALCULATE_ERR(s);
      EXPECT_LE(krt::abs(reported - own), real(1e-9) * own)
          << to_text(reported) << " where the method's coefficients at those exponents give " << to_text(own);
    }
  }
}
