// Runs that end as a malfunction through the engine's main flow: each report
// names its cause and lists only the advice that applies to it; a zero
// initial exponent that the Monte Carlo search replaces is no error; and a
// fit error below 0 where the method starts ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FILES/input.h"
#include "FILES/malfunction_causes.h"
#include "MAIN/main_flow.h"
#include "engine_test_util.h"
#include "fit_fixture.h"
#include "failure.h"

using namespace krt;
using namespace krt_test;

namespace {

// A reference term c r^p exp(-alpha r - beta r^2), as the fit input gives it.
struct Term {
  std::string power, alpha, beta, coef;
};

struct Input {
  std::vector<Term> terms;     // the reference function, or
  std::string data_file;       // tabulated data (written beside the input)
  std::string gaussian_power = "0";
  std::vector<std::string> exponents;
  std::vector<bool> fixed;  // of the Gaussians in turn; those it leaves out are free
  bool automatic = true;
  int method = 6, iterations = 200, exit_criteria = 1;
  std::string monte_carlo;  // the [MTC] keys after INITIAL MONTECARLO=Y, or none
  std::string trim_type = "N", trim_radius = "0";  // of every term
};

std::string fit_input(const Input& in) {
  std::string d = "[FUNC]\n";
  if (!in.data_file.empty()) {
    d += "NUMBER OF FUNCTIONS=-1\nFDP DATA FILE=data.txt\n[TRIM]\nTRIMMING TYPE=N\n";
  } else {
    d += "NUMBER OF FUNCTIONS=" + std::to_string(in.terms.size()) + "\nNORMALIZED=N\n";
    std::string trim = "[TRIM]\nTRIMMING TYPE=" + in.trim_type + "\n";
    for (std::size_t k = 1; k <= in.terms.size(); ++k) {
      const Term& t = in.terms[k - 1];
      const std::string n = std::to_string(k);
      d += "R POWER OF FUNCTION " + n + "=" + t.power + "\nR SECOND POWER OF FUNCTION " + n +
           "=0\nFUNCTION ALPHA EXPONENT " + n + "=" + t.alpha + "\nFUNCTION BETA EXPONENT " + n + "=" + t.beta +
           "\nFUNCTION COEFFICIENT " + n + "=" + t.coef + "\nA VALUE " + n + "=0\n";
      trim += "FUNCTION TRIMMING RADIUS " + n + "=" + in.trim_radius + "\nFUNCTION DELTA VALUE " + n + "=0\n";
    }
    d += trim;
  }
  d += "[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=" + std::to_string(in.exponents.size()) +
       "\nAUTO INITIAL EXP=" + (in.automatic ? "Y" : "N") + "\n";
  for (std::size_t j = 1; j <= in.exponents.size(); ++j) {
    const std::string n = std::to_string(j);
    d += "R POWER OF GTO " + n + "=" + in.gaussian_power + "\nGTOs INITIAL EXPONENT " + n + "=" +
         in.exponents[j - 1] + "\nGTOs EXPONENT FIXED " + n + "=" +
         (j <= in.fixed.size() && in.fixed[j - 1] ? "Y" : "N") + "\n";
  }
  d += in.monte_carlo.empty() ? "[MTC]\nINITIAL MONTECARLO=N\n" : "[MTC]\nINITIAL MONTECARLO=Y\n" + in.monte_carlo;
  d += "[MISC]\nCALCULATION METHOD=" + std::to_string(in.method) + "\nNUMBER OF ITERATIONS=" +
       std::to_string(in.iterations) + "\nEXIT VALUE=1.0E-10\nEXIT CRITERIA=" + std::to_string(in.exit_criteria) +
       "\nGRAPH POINTS=50\n";
  return d;
}

// The reference terms, fitted from EXPONENTS (automatic ones unless GIVEN)
// by Gaussians of POWER, with METHOD and exit criterion CRITERIA, 200
// iterations.
Input fit(std::vector<Term> terms, std::vector<std::string> exponents, int method, int criteria = 1,
          std::string power = "0") {
  Input in;
  in.terms = std::move(terms);
  in.exponents = std::move(exponents);
  in.method = method;
  in.exit_criteria = criteria;
  in.gaussian_power = std::move(power);
  return in;
}

// exp(-r) at r = 0, 0.05, ..., 12 with its slope.
std::string tabulated_exp() {
  std::string t = "241\n";
  char row[128];
  for (int i = 0; i <= 240; ++i) {
    const double r = 0.05 * i;
    std::snprintf(row, sizeof row, "%.2f %.17E %.17E 0\n", r, std::exp(-r), -std::exp(-r));
    t += row;
  }
  return t;
}

// A table of f at the radii R (rows "r f(r) f'(r) 0").
template <class F, class D>
std::string table_of(const std::vector<double>& R, F f, D slope) {
  std::string t = std::to_string(R.size()) + "\n";
  char row[160];
  for (double r : R) {
    std::snprintf(row, sizeof row, "%.17E %.17E %.17E 0\n", r, f(r), slope(r));
    t += row;
  }
  return t;
}

// N radii from A to B, evenly spaced or (LOG) in a geometric progression.
std::vector<double> radii(double a, double b, int n, bool log = false) {
  std::vector<double> R;
  for (int k = 0; k < n; ++k)
    R.push_back(log ? a * std::pow(b / a, double(k) / (n - 1)) : a + (b - a) * k / (n - 1));
  return R;
}

// A tabulated fit of DATA from the typed EXPONENTS, Taylor, exit criterion
// CRITERIA, ITERATIONS iterations.
Input tabulated_fit(std::string data, std::vector<std::string> exponents, int iterations, int criteria = 1) {
  Input in = fit({}, std::move(exponents), 1, criteria);
  in.data_file = std::move(data);
  in.automatic = false;
  in.iterations = iterations;
  return in;
}

struct Outcome {
  int status;
  std::string report;
  bool results;  // G(r).RES was written
};

// The state as the input reader leaves it for IN.
GLOBAL read_input(const Input& in) {
  TempDir dir;
  GLOBAL s = state_in(dir);
  std::string dat = fit_input(in);
  const std::size_t at = dat.find("FDP DATA FILE=data.txt");
  if (at != std::string::npos) dat.replace(at + 14, 8, dir.file("data.txt"));
  write_file(s.FILE_NAMES[DAT_FILE], dat);
  if (!in.data_file.empty()) write_file(dir.file("data.txt"), in.data_file);
  ::testing::internal::CaptureStdout();
  INPUT_DATA(s);
  ::testing::internal::GetCapturedStdout();
  return s;
}

Outcome run(const Input& in) {
  TempDir dir;
  std::string dat = fit_input(in);
  const std::size_t at = dat.find("FDP DATA FILE=data.txt");
  if (at != std::string::npos) dat.replace(at + 14, 8, dir.file("data.txt"));
  write_file(dir.file("fit.DAT"), dat);
  if (!in.data_file.empty()) write_file(dir.file("data.txt"), in.data_file);
  GLOBAL s;
  s.PROGRAM_DIR = std::string(KRT_BIN_DIR) + "/";
  ::testing::internal::CaptureStdout();
  const int status = MAIN__(s, {dir.file("fit.DAT")});
  ::testing::internal::GetCapturedStdout();
  return {status, read_report(dir.file("fit.RES")), std::filesystem::exists(dir.file("G(r).RES"))};
}

// Line n (from 1) of a report, without its leading blank and line end.
std::string line(const std::string& report, int n) {
  std::size_t at = 0;
  for (int k = 1; k < n && at != std::string::npos; ++k) {
    at = report.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return {};
  std::string l = report.substr(at, report.find('\n', at) - at);
  if (!l.empty() && l.back() == '\r') l.pop_back();
  return l.empty() ? l : l.substr(1);
}

}  // namespace

TEST(MalfunctionCauses, EveryMalfunctionNamesItsCauseAndWhatToTry) {
  const std::vector<std::string> three = {"0.1", "1", "10"};
  struct Case {
    const char* what;
    Input input;
    const char* cause;   // line 4 of the report
    const char* advice;  // line 6
  };
  const std::string method_advice = "Try other initial exponents, another method or fewer Gaussian functions,";
  const std::string function_advice = "Check the reference function: its exponents, powers of r and coefficients.";
  const std::string origin_advice = "Method 6 suits functions that vanish at the origin, such as Slater functions ";
  Input cut_at_zero = fit({{"0", "1", "0", "1"}}, three, 1);
  cut_at_zero.trim_type = "T";
  Input tabulated = fit({}, {"1", "1"}, 6);
  tabulated.data_file = tabulated_exp();
  Input tabulated_searched = tabulated;
  tabulated_searched.monte_carlo = "MONTECARLO TYPE=1\nPOINTS NUMBER=100\n";
  for (const char* n : {"1", "2"})
    tabulated_searched.monte_carlo += std::string("MONTECARLO EXP GTO ") + n + "=1\nLOWEST MONTECARLO EXP " + n +
                                      "=0.5\nHIGHEST MONTECARLO EXP " + n + "=2\n";
  const std::vector<Case> cases = {
      // Start-up: the reference function cannot be fitted, whatever the method.
      {"a negative alpha", fit({{"0", "-1", "0", "1"}}, three, 1),
       "Cause: the integrals of the reference function are not finite numbers.", function_advice.c_str()},
      {"r^-5", fit({{"-5", "1", "0", "1"}}, three, 1),
       "Cause: the integrals of the reference function are not finite numbers.", function_advice.c_str()},
      {"a coefficient of 1E4900", fit({{"0", "1", "0", "1E4900"}}, three, 1),
       "Cause: the fit error of the start is not a finite number.", function_advice.c_str()},
      {"exp(-r) cut at r = 0, automatic exponents", cut_at_zero,
       "Cause: the function does not fall as automatic initial exponents need.",
       "Turn automatic initial exponents off and give initial exponents of your own."},
      // Method 6 from automatic exponents: an exponent grows past a million
      // times the largest starting one while the error still falls. Where
      // F(0) is not 0, s-type Gaussians whose coefficients sum to zero
      // cannot follow it: what method 6 suits, and another method.
      {"r^2 exp(-0.5 r - 0.2 r^2), three d-type Gaussians", fit({{"2", "0.5", "0.2", "1"}}, {"1", "1", "1"}, 6, 1, "2"),
       "Cause: the exponents grew without bound, up to the limit of the search.", method_advice.c_str()},
      {"exp(-r) + 0.5 exp(-0.3 r^2), two Gaussians", fit({{"0", "1", "0", "1"}, {"0", "0", "0.3", "0.5"}}, {"1", "1"}, 6),
       "Cause: the exponents grew without bound, up to the limit of the search.", origin_advice.c_str()},
      {"(1 + r + 0.5 r^2) exp(-1.5 r), two Gaussians",
       fit({{"0", "1.5", "0", "1"}, {"1", "1.5", "0", "1"}, {"2", "1.5", "0", "0.5"}}, {"1", "1"}, 6, 2),
       "Cause: the exponents grew without bound, up to the limit of the search.", origin_advice.c_str()},
      {"tabulated exp(-r), two Gaussians", tabulated,
       "Cause: the exponents grew without bound, up to the limit of the search.", origin_advice.c_str()},
      {"the same, started from a Monte Carlo search", tabulated_searched,
       "Cause: the exponents grew without bound, up to the limit of the search.", origin_advice.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome r = run(c.input);
    EXPECT_EQ(r.status, EXIT_MALFUNCTION);
    EXPECT_FALSE(r.results);
    EXPECT_EQ(line(r.report, 1), "MALFUNCTION: THE CALCULATION DID NOT FINISH");
    EXPECT_EQ(line(r.report, 4), c.cause) << r.report;
    EXPECT_EQ(line(r.report, 6), c.advice) << r.report;
    // A Monte Carlo start is advised to a run that did not start from one.
    if (c.advice == method_advice.c_str()) {
      EXPECT_EQ(line(r.report, 7), c.input.monte_carlo.empty()
                                       ? "or start from a Monte Carlo search of the initial exponents."
                                       : "or search again with more Monte Carlo points or other exponent intervals.")
          << r.report;
    }
    // No start of method 6 makes G(0) = 0 follow F(0): no other start is
    // advised.
    if (c.advice == origin_advice.c_str()) {
      EXPECT_EQ(line(r.report, 7) + line(r.report, 8),
                "with a power of r:with s-type Gaussians the constraint Σ Ci = 0 makes G(0) = 0.")
          << r.report;
      EXPECT_EQ(line(r.report, 9), "F(r) is not 0 at r = 0: fit it with another method, such as Taylor (method 1) ")
          << r.report;
      EXPECT_EQ(r.report.find("Monte Carlo"), std::string::npos) << r.report;
    }
    // The generic list of possible causes is for the report written in
    // advance only.
    EXPECT_EQ(r.report.find("Possible causes"), std::string::npos) << r.report;
    EXPECT_EQ(r.report.find("prepared before the calculation"), std::string::npos) << r.report;
  }
}

// Method 6 with s-type Gaussians makes G(0) = 0: exp(-r) and exp(-100 r)
// run away under it from every start (automatic, typed, a Monte Carlo
// search, the function's own scale), and the report says what method 6
// suits and sends them to another method: Taylor fits them from automatic
// exponents.
TEST(MalfunctionCauses, Method6OnAFunctionThatIsNotZeroAtTheOriginIsSentToAnotherMethod) {
  for (const double a : {1.0, 100.0}) {
    const std::string alpha = std::to_string(a);
    const std::string scale = std::to_string(a * a / 4);  // the exponent as wide as exp(-a r)
    const std::string lo = std::to_string(a * a / 400), hi = std::to_string(a * a * 25);
    Input automatic = fit({{"0", alpha, "0", "1"}}, {"1", "1", "1"}, 6);
    Input typed = automatic, searched = automatic, own_scale = automatic;
    typed.automatic = searched.automatic = own_scale.automatic = false;
    typed.exponents = searched.exponents = {"0.1", "1", "10"};
    own_scale.exponents = {std::to_string(a * a / 16), scale, std::to_string(a * a)};
    searched.monte_carlo = "MONTECARLO TYPE=1\nPOINTS NUMBER=200\n";
    for (const char* n : {"1", "2", "3"})
      searched.monte_carlo += std::string("MONTECARLO EXP GTO ") + n + "=1\nLOWEST MONTECARLO EXP " + n + "=" + lo +
                              "\nHIGHEST MONTECARLO EXP " + n + "=" + hi + "\n";
    for (Input* in : {&automatic, &typed, &searched, &own_scale}) {
      in->iterations = 2000;
      SCOPED_TRACE("exp(-" + alpha + " r), " +
                   (in == &automatic ? "automatic" : in == &typed ? "typed" : in == &searched ? "searched" : "scale"));
      const Outcome r = run(*in);
      EXPECT_EQ(r.status, EXIT_MALFUNCTION);
      EXPECT_EQ(line(r.report, 4), "Cause: the exponents grew without bound, up to the limit of the search.")
          << r.report;
      EXPECT_EQ(line(r.report, 6), "Method 6 suits functions that vanish at the origin, such as Slater functions ")
          << r.report;
      EXPECT_EQ(line(r.report, 9) + line(r.report, 10),
                "F(r) is not 0 at r = 0: fit it with another method, such as Taylor (method 1) or Stepping back "
                "(method 5).")
          << r.report;
    }
    Input taylor = automatic;
    taylor.method = 1;
    EXPECT_EQ(run(taylor).status, EXIT_OK);
  }
}

// Whether method 6 holds G(0) at 0 where F(0) is not: only with s-type
// Gaussians alone, and only where F(0) is known (a table from r = 0 on) and
// not 0 beyond rounding.
TEST(MalfunctionCauses, Method6HoldsGAtZeroWhereFIsNot) {
  const auto e = [](double r) { return std::exp(-r); };
  const auto minus_e = [](double r) { return -std::exp(-r); };
  const auto re = [](double r) { return r * std::exp(-r); };
  const auto re_slope = [](double r) { return (1 - r) * std::exp(-r); };
  Input p_type = fit({{"0", "1", "0", "1"}}, {"1", "1"}, 6, 1, "1");
  struct Case {
    const char* what;
    Input input;
    bool holds;
  } cases[] = {
      {"exp(-r)", fit({{"0", "1", "0", "1"}}, {"1", "1"}, 6), true},
      {"exp(-100 r)", fit({{"0", "100", "0", "1"}}, {"1", "1"}, 6), true},
      {"r exp(-r) + 0.001 exp(-r)", fit({{"1", "1", "0", "1"}, {"0", "1", "0", "0.001"}}, {"1", "1"}, 6), true},
      {"r exp(-r)", fit({{"1", "1", "0", "1"}}, {"1", "1"}, 6), false},
      {"exp(-r) - exp(-2 r)", fit({{"0", "1", "0", "1"}, {"0", "2", "0", "-1"}}, {"1", "1"}, 6), false},
      {"exp(-r) by p-type Gaussians", p_type, false},
      {"exp(-r) by method 5", fit({{"0", "1", "0", "1"}}, {"1", "1"}, 5), false},
      {"exp(-r) tabulated from 0", tabulated_fit(table_of(radii(0, 12, 241), e, minus_e), {"1", "0.1"}, 0), true},
      {"exp(-r) tabulated from 1", tabulated_fit(table_of(radii(1, 12, 221), e, minus_e), {"1", "0.1"}, 0), false},
      {"r exp(-r) tabulated from 0", tabulated_fit(table_of(radii(0, 12, 241), re, re_slope), {"1", "0.1"}, 0), false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.input.data_file.empty()) c.input.method = 6;
    const GLOBAL s = read_input(c.input);
    ASSERT_EQ(s.INPUT_ERROR, 0);
    EXPECT_EQ(METHOD_6_HOLDS_G_AT_0_WHERE_F_IS_NOT(s), c.holds);
  }
}

TEST(MalfunctionCauses, ZeroStartThatTheMonteCarloSearchReplacesEndsWell) {
  // exp(-r) by three Gaussians, the first starting from 0, every one in the
  // search; no iterations.
  Input in = fit({{"0", "1", "0", "1"}}, {"0", "1", "10"}, 1);
  in.automatic = false;
  in.iterations = 0;
  in.monte_carlo = "MONTECARLO TYPE=1\nPOINTS NUMBER=500\n";
  const char* intervals[][2] = {{"0.05", "0.5"}, {"0.3", "3"}, {"2", "20"}};
  for (int j = 1; j <= 3; ++j) {
    const std::string n = std::to_string(j);
    in.monte_carlo += "MONTECARLO EXP GTO " + n + "=1\nLOWEST MONTECARLO EXP " + n + "=" + intervals[j - 1][0] +
                      "\nHIGHEST MONTECARLO EXP " + n + "=" + intervals[j - 1][1] + "\n";
  }
  Outcome r = run(in);
  EXPECT_EQ(r.status, EXIT_OK) << r.report;
  EXPECT_TRUE(r.results);
  // Left out of the search, the zero start is used and refused.
  in.monte_carlo.replace(in.monte_carlo.find("MONTECARLO EXP GTO 1=1"), 22, "MONTECARLO EXP GTO 1=0");
  r = run(in);
  EXPECT_EQ(r.status, EXIT_INPUT_ERROR);
  EXPECT_NE(r.report.find("\"GTOs INITIAL EXPONENT 1\" in section [GTO]"), std::string::npos) << r.report;
}

TEST(MalfunctionCauses, SingularOverlapSystemEndsTheRunWithItsCause) {
  // Two Gaussians of the same exponent make the overlap system singular: the
  // run ends as a malfunction whose report says why, and the console says
  // so in the program's words, not the elimination's own line.
  Input in = fit({{"0", "1", "0", "1"}}, {"1", "1"}, 1);
  in.automatic = false;
  in.iterations = 0;
  TempDir dir;
  write_file(dir.file("fit.DAT"), fit_input(in));
  GLOBAL s;
  s.PROGRAM_DIR = std::string(KRT_BIN_DIR) + "/";
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(MAIN__(s, {dir.file("fit.DAT")}), EXIT_MALFUNCTION);
  const std::string console = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find(" The system of overlap integrals is singular"), std::string::npos) << console;
  EXPECT_EQ(console.find("gaussj"), std::string::npos) << console;
  const std::string report = read_report(dir.file("fit.RES"));
  EXPECT_EQ(line(report, 4), "Cause: the system of overlap integrals is singular.") << report;
  EXPECT_FALSE(std::filesystem::exists(dir.file("G(r).RES")));
}

// Integrals that do not belong together give a fit error below 0: a start
// below 0 ends the calculation before the search and the method, with its
// cause; a search from a start of its own keeps no trial below 0.
TEST(MalfunctionCauses, AFitErrorBelowZeroAtTheStartEndsTheRun) {
  TempDir dir;
  const GLOBAL files = state_in(dir);
  auto state = [&](real beta) {
    GLOBAL s = krt::test::ranges_apart_state(beta);
    std::copy(std::begin(files.FILE_NAMES), std::end(files.FILE_NAMES), std::begin(s.FILE_NAMES));
    s.FILE_NAMES[LNG_FILE] = std::string(KRT_BIN_DIR) + "/language.lng";
    s.CALC_METHOD = 1;
    s.NUM_ITERATIONS = 0;
    return s;
  };
  double t0, t1, t2, t3;
  GLOBAL s = state(0.01Q);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(CALCULATE(s, t0, t1, t2, t3), EXIT_MALFUNCTION);
  ::testing::internal::GetCapturedStdout();
  EXPECT_LT(s.ERROR_INITIAL, -1);
  const std::string report = read_report(dir.file("p.RES"));
  EXPECT_EQ(line(report, 4), "Cause: a fit error came out below zero, which no fit error can be.") << report;
  EXPECT_EQ(line(report, 6), "Check the reference function: its exponents, powers of r and coefficients.") << report;

  // From 0.5 the start is above 0; the search over [0, 1] meets trials below
  // 0 and keeps none, and the run ends well from what it kept.
  s = state(0.5Q);
  krt::test::search_first_over_0_1(s);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(CALCULATE(s, t0, t1, t2, t3), EXIT_OK);
  ::testing::internal::GetCapturedStdout();
  EXPECT_GE(s.ERROR_MC, 0);
  EXPECT_LE(s.ERROR_MC, s.ERROR_INITIAL);
  EXPECT_EQ(s.ERROR_START, s.ERROR_MC);
}

// A Taylor run that its iteration limit stopped far from the function is
// told so, and where to start: exp(-r) cut at r = 0.05 by three Gaussians
// from 0.001, 0.01 and 0.1 leaves almost all of it, and the report gives the
// exponent of a Gaussian as wide as the cut function (504, not 0.25 of the
// uncut one's), from which the same run ends well. A Gaussian drawn to
// 1e11 from 1e9 is named with its exponent in a proper number form, and the
// report says the limit stopped it, not that it never comes back.
TEST(MalfunctionCauses, ARunItsLimitStoppedIsToldSoAndWhereToStart) {
  Input cut = fit({{"0", "1", "0", "1"}}, {"0.001", "0.01", "0.1"}, 1, 3);
  cut.automatic = false;
  cut.iterations = 3;
  cut.trim_type = "T", cut.trim_radius = "0.05";
  Outcome r = run(cut);
  EXPECT_EQ(r.status, EXIT_MALFUNCTION);
  EXPECT_EQ(line(r.report, 4), "Cause: the fit leaves almost the whole reference function (G(r) takes up less ");
  EXPECT_EQ(line(r.report, 10), "The method stopped at its iteration limit: allow it more iterations.") << r.report;
  EXPECT_EQ(line(r.report, 11) + line(r.report, 12),
            "Give initial exponents of the function's scale: a Gaussian as wide as F(r) has the exponent "
            "504.228840918061,")
      << r.report;
  cut.exponents = {"100", "500", "2500"};
  r = run(cut);
  EXPECT_EQ(r.status, EXIT_OK) << r.report;

  Input far = fit({{"0", "1", "0", "1"}}, {"1E9", "1", "0.1"}, 1, 3);
  far.automatic = false;
  far.iterations = 5;
  r = run(far);
  EXPECT_EQ(r.status, EXIT_MALFUNCTION);
  EXPECT_NE(r.report.find("a Gaussian has left the reference function"), std::string::npos) << r.report;
  EXPECT_NE(r.report.find("The method stopped at its iteration limit: allow it more iterations.\n"
                          " Fit with fewer Gaussians, or start from other initial exponents:\n"
                          " a Gaussian drawn far from the function comes back to it slowly, if at all."),
            std::string::npos)
      << r.report;
  // Criterion 2 stops it with no limit reached.
  far.exit_criteria = 2;
  far.iterations = 200;
  r = run(far);
  EXPECT_EQ(r.status, EXIT_MALFUNCTION);
  EXPECT_EQ(r.report.find("iteration limit"), std::string::npos) << r.report;
  EXPECT_NE(r.report.find("Gaussian 1: exponent 3.9"), std::string::npos) << r.report;
  EXPECT_NE(r.report.find("E+014, coefficient"), std::string::npos) << r.report;
}

// The exponent of a Gaussian as wide as F(r), of F's <r^2> under the fit's
// weight, is F's own: the same for a table as for its terms, whatever the
// typed exponents and wherever the table starts. (2n + 3) / (4 <r^2>) for
// Gaussians r^n exp(-beta r^2): a^2 / 4 for exp(-a r) by s-type ones.
TEST(MalfunctionCauses, AGaussianAsWideAsTheFunctionHasAnExponentOfTheFunctionAlone) {
  const auto decay = [](double c, double a) {
    return std::make_pair([c, a](double r) { return c * std::exp(-a * r); },
                          [c, a](double r) { return -a * c * std::exp(-a * r); });
  };
  const auto [e100, e100_slope] = decay(1, 100);
  const auto [e3, e3_slope] = decay(5, 3);
  const auto [e1, e1_slope] = decay(1, 1);
  const std::string steep = table_of(radii(0, 0.2, 401), e100, e100_slope);
  const std::string flat =
      table_of(radii(1e-4, 8.018e-3, 80), [](double) { return 100.0; }, [](double) { return 0.0; });
  const std::string from_1e3 = table_of(radii(1e-3, 15, 300, true), e3, e3_slope);
  const std::string e1_from_1e3 = table_of(radii(1e-3, 40, 300, true), e1, e1_slope);
  // F = 100 on [a, b]: <r^2> = 3 (b^5 - a^5) / (5 (b^3 - a^3)).
  const double a = 1e-4, b = 8.018e-3;
  const double flat_r2 = 3 * (std::pow(b, 5) - std::pow(a, 5)) / (5 * (std::pow(b, 3) - std::pow(a, 3)));
  Input p_type = fit({{"0", "2", "0", "1"}}, {"0.001", "0.002"}, 1, 1, "1");
  struct Case {
    const char* what;
    Input input;
    double exponent, tolerance;
  } cases[] = {
      {"exp(-100 r) tabulated from 0, typed 0.001 to 0.004", tabulated_fit(steep, {"0.001", "0.002", "0.004"}, 0), 2500,
       1e-9},
      {"the same, typed 1e-5 to 4e-5", tabulated_fit(steep, {"1e-5", "2e-5", "4e-5"}, 0), 2500, 1e-9},
      {"F = 100 on 1e-4 to 8.018e-3", tabulated_fit(flat, {"0.001", "0.002", "0.004"}, 0), 3 / (4 * flat_r2), 1e-9},
      {"5 exp(-3 r) on a log grid from 1e-3, narrow typed", tabulated_fit(from_1e3, {"1000", "2000", "4000"}, 0), 2.25,
       1e-6},
      {"the same, wide typed", tabulated_fit(from_1e3, {"0.001", "0.002", "0.004"}, 0), 2.25, 1e-6},
      {"exp(-r) on a log grid from 1e-3", tabulated_fit(e1_from_1e3, {"1000", "2000", "4000"}, 0), 0.25, 1e-6},
      {"exp(-2 r) by s-type Gaussians", fit({{"0", "2", "0", "1"}}, {"1e-4", "100"}, 1), 1, 1e-12},
      {"exp(-2 r) by p-type Gaussians", p_type, 5.0 / 3, 1e-12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GLOBAL s = read_input(c.input);
    ASSERT_EQ(s.INPUT_ERROR, 0);
    EXPECT_NEAR(static_cast<double>(EXPONENT_AS_WIDE_AS_THE_FUNCTION(s)), c.exponent, c.tolerance * c.exponent);
  }
}

// A Gaussian below a table's first radius comes back with more iterations
// only where the fit widens it toward the rows. exp(-r) on r = 1 ... 10 by
// Taylor from 30, 1 and 0.1: the first Gaussian falls below the first radius
// and comes back slowly (34.7 after 20 iterations, 25.6 after 80): the report
// says the limit stopped it. With a stray first value of 5 the fit drives it
// ever narrower (10, 31, 113 after 20 and 100 iterations, its coefficient
// -7e49): the report leads with one Gaussian fewer, which ends well.
TEST(MalfunctionCauses, AGaussianBelowTheDataIsToldOfTheLimitOnlyOnItsWayBack) {
  const auto e = [](double r) { return std::exp(-r); };
  const auto minus_e = [](double r) { return -std::exp(-r); };
  const std::vector<double> R = radii(1, 10, 91);
  const std::string clean = table_of(R, e, minus_e);
  std::string stray = table_of(R, [](double r) { return r == 1 ? 5.0 : std::exp(-r); }, minus_e);
  const std::string limit = "The method stopped at its iteration limit: allow it more iterations.";
  const std::string fewer = "Fit with fewer Gaussians, or start from other initial exponents:";
  struct Case {
    const char* what;
    Input input;
    bool limit_advised;
  } cases[] = {
      {"coming back, 20 iterations", tabulated_fit(clean, {"30", "1", "0.1"}, 20), true},
      {"away after a stray value, 20 iterations", tabulated_fit(stray, {"10", "1", "0.1"}, 20), false},
      {"away after a stray value, 100 iterations", tabulated_fit(stray, {"10", "1", "0.1"}, 100), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome r = run(c.input);
    ASSERT_EQ(r.status, EXIT_MALFUNCTION);
    EXPECT_EQ(line(r.report, 4), "Cause: a Gaussian lies almost wholly below the first radius of the data, where ")
        << r.report;
    EXPECT_EQ(line(r.report, 7).substr(0, 11), "Gaussian 1:") << r.report;
    EXPECT_EQ(line(r.report, 10), c.limit_advised ? limit : fewer) << r.report;
    EXPECT_NE(r.report.find(" " + fewer + "\n"), std::string::npos) << r.report;
  }
  // One Gaussian fewer fits the table with its stray value.
  const Outcome two = run(tabulated_fit(stray, {"1", "0.1"}, 100));
  EXPECT_EQ(two.status, EXIT_OK) << two.report;

  // With a stray value of 50 the two Gaussians 1 and 0.1 both fall below the
  // first radius: after 100 iterations the first (14.7) is on its way back
  // and the second (108.5) grows by one an iteration, to 1009 after 1000.
  // The one that goes away is named, and more iterations are never advised;
  // one Gaussian fewer ends well.
  const std::string stray_50 = table_of(R, [](double r) { return r == 1 ? 50.0 : std::exp(-r); }, minus_e);
  for (const int iterations : {100, 1000}) {
    SCOPED_TRACE(iterations);
    const Outcome r = run(tabulated_fit(stray_50, {"1", "0.1"}, iterations));
    ASSERT_EQ(r.status, EXIT_MALFUNCTION);
    EXPECT_EQ(line(r.report, 7).substr(0, 11), "Gaussian 2:") << r.report;
    EXPECT_EQ(line(r.report, 10), fewer) << r.report;
    EXPECT_EQ(r.report.find("iteration limit"), std::string::npos) << r.report;
  }
  EXPECT_EQ(run(tabulated_fit(stray_50, {"1"}, 100)).status, EXIT_OK);
}

// A Monte Carlo search replaces the typed exponents it draws: those left at
// one value (1, 1, 1 on (1 - r/2) exp(-r)) make no singular start that
// stops it. The start is the fit of its distinct Gaussians; the search and
// the method end well from there, with no iteration as with Taylor. A pair
// the search keeps is singular whatever it draws: the run ends at once,
// naming the pair and advising distinct exponents, not another search.
TEST(MalfunctionCauses, RepeatedExponentsThatTheSearchReplacesDoNotStopIt) {
  const std::vector<Term> terms = {{"0", "1", "0", "1"}, {"1", "1", "0", "-0.5"}};
  const auto searched = [&](std::vector<std::string> exponents, std::string yes, int iterations) {
    Input in = fit(terms, std::move(exponents), 1);
    in.automatic = false;
    in.iterations = iterations;
    in.monte_carlo = "MONTECARLO TYPE=1\nPOINTS NUMBER=300\n";
    const char* intervals[][2] = {{"0.05", "0.5"}, {"0.3", "3"}, {"2", "20"}};
    for (int j = 1; j <= 3; ++j) {
      const std::string n = std::to_string(j);
      in.monte_carlo += "MONTECARLO EXP GTO " + n + "=" + yes[static_cast<std::size_t>(j - 1)] +
                        "\nLOWEST MONTECARLO EXP " + n + "=" + intervals[j - 1][0] + "\nHIGHEST MONTECARLO EXP " +
                        n + "=" + intervals[j - 1][1] + "\n";
    }
    return in;
  };
  // The error of the start: that of one Gaussian at 1.
  Input one = fit(terms, {"1"}, 1);
  one.automatic = false;
  one.iterations = 0;
  GLOBAL single;
  {
    TempDir dir;
    write_file(dir.file("fit.DAT"), fit_input(one));
    single.PROGRAM_DIR = std::string(KRT_BIN_DIR) + "/";
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(MAIN__(single, {dir.file("fit.DAT")}), EXIT_OK);
    ::testing::internal::GetCapturedStdout();
  }
  for (const int iterations : {0, 200}) {
    SCOPED_TRACE(iterations);
    for (const char* yes : {"111", "011"}) {
      Input in = searched({"1", "1", "1"}, yes, iterations);
      TempDir dir;
      write_file(dir.file("fit.DAT"), fit_input(in));
      GLOBAL s;
      s.PROGRAM_DIR = std::string(KRT_BIN_DIR) + "/";
      ::testing::internal::CaptureStdout();
      const int status = MAIN__(s, {dir.file("fit.DAT")});
      ::testing::internal::GetCapturedStdout();
      ASSERT_EQ(status, EXIT_OK) << yes << "\n" << read_report(dir.file("fit.RES"));
      EXPECT_NEAR(static_cast<double>(s.ERROR_INITIAL), static_cast<double>(single.ERROR_FINAL),
                  1e-12 * static_cast<double>(single.ERROR_FINAL));
      EXPECT_LT(static_cast<double>(s.ERROR_MC), static_cast<double>(s.ERROR_INITIAL)) << yes;
      EXPECT_LE(static_cast<double>(s.ERROR_FINAL), static_cast<double>(s.ERROR_MC)) << yes;
    }
  }
  // Gaussians 2 and 3 kept at 1: no run ends well with them, whatever the
  // iterations (without any, the search keeps a trial whose elimination
  // rounds the repeat away).
  for (const int iterations : {0, 1, 200}) {
    SCOPED_TRACE(iterations);
    const Outcome kept = run(searched({"1", "1", "1"}, "100", iterations));
    EXPECT_EQ(kept.status, EXIT_MALFUNCTION);
    EXPECT_FALSE(kept.results);
    EXPECT_EQ(line(kept.report, 4), "Cause: the system of overlap integrals is singular.") << kept.report;
    EXPECT_EQ(line(kept.report, 6), "Gaussians with the same power of r and the same exponent: 2, 3") << kept.report;
    EXPECT_EQ(kept.report.find("Monte Carlo"), std::string::npos) << kept.report;
  }
}

// A fit of one free Gaussian has no fewer: (2 - r) exp(-r/2) on a log grid
// by one Gaussian typed 1.0, the Monte Carlo search over [0.1, 1], Taylor,
// ends above its start (at the minimum near 0.96 that holds one lobe), alone
// or beside Gaussians fixed at 1000 and 500, whose dropping frees nothing.
// The report gives another method or the exponent of the function's scale,
// from which the free Gaussian ends well, the fixed ones beside it or not.
TEST(MalfunctionCauses, AFitOfOneFreeGaussianIsNeverAdvisedFewer) {
  const auto f = [](double r) { return (2 - r) * std::exp(-r / 2); };
  const auto slope = [](double r) { return (r / 2 - 2) * std::exp(-r / 2); };
  const std::string data = table_of(radii(1e-3, 40, 200, true), f, slope);
  Input alone = tabulated_fit(data, {"1.0"}, 500);
  Input beside_fixed = tabulated_fit(data, {"1.0", "1000", "500"}, 500);
  beside_fixed.fixed = {false, true, true};
  for (Input* in : {&alone, &beside_fixed}) {
    SCOPED_TRACE(in->exponents.size());
    in->monte_carlo = "MONTECARLO TYPE=1\nPOINTS NUMBER=1000\nMONTECARLO EXP GTO 1=1\nLOWEST MONTECARLO EXP 1=0.1\n"
                      "HIGHEST MONTECARLO EXP 1=1\n";
    for (std::size_t j = 2; j <= in->exponents.size(); ++j)
      in->monte_carlo += "MONTECARLO EXP GTO " + std::to_string(j) + "=0\nLOWEST MONTECARLO EXP " +
                         std::to_string(j) + "=0\nHIGHEST MONTECARLO EXP " + std::to_string(j) + "=1\n";
    const Outcome r = run(*in);
    ASSERT_EQ(r.status, EXIT_MALFUNCTION) << r.report;
    EXPECT_EQ(line(r.report, 4), "Cause: the fit error ended above the error the method started from.") << r.report;
    EXPECT_EQ(r.report.find("fewer"), std::string::npos) << r.report;
    const std::string advice = line(r.report, 9) + line(r.report, 10);
    const std::string lead =
        "Try another method, or the initial exponent of the function's scale: a Gaussian as wide as F(r) has the "
        "exponent ";
    ASSERT_EQ(advice.substr(0, lead.size()), lead) << r.report;
    const std::string exponent = advice.substr(lead.size(), advice.size() - lead.size() - 1);
    EXPECT_NEAR(std::stod(exponent), 3.0 / 168, 1e-5) << r.report;  // 3 / (4 <r^2>), <r^2> = 42
    EXPECT_EQ(line(r.report, 11), "or search again with more Monte Carlo points or other exponent intervals.")
        << r.report;
    Input followed = *in;
    followed.monte_carlo.clear();
    followed.exponents[0] = exponent;
    EXPECT_EQ(run(followed).status, EXIT_OK);
  }
}
