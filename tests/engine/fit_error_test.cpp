// The fit error as the engine forms it from overlap integrals,
// <F|F> + <G|G> - 2<F|G>, against a quadrature of (F - G)^2 r^2 of the very
// curves the plot files draw (F trimmed, G), for fit input files as they are
// read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FILES/input.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/model.h"
#include "MAIN/main_flow.h"
#include "engine_test_util.h"

using namespace krt;
using namespace krt_test;

namespace {

std::string reference_keys(const std::string& func, const std::string& trim) {
  return "[FUNC]\n" + func + "\n[TRIM]\n" + trim +
         "\n[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=1\nR POWER OF GTO 1=0\nGTOs INITIAL EXPONENT 1=0.5\n"
         "GTOs EXPONENT FIXED 1=N\nAUTO INITIAL EXP =N\n[MTC]\nINITIAL MONTECARLO=N\n"
         "[MISC]\nNUMBER OF ITERATIONS=0\nCALCULATION METHOD=1\nEXIT CRITERIA=1\nEXIT VALUE=1D-10\n"
         "GRAPH POINTS=100\n";
}

// ∫ f over [a, b], split at the given radii, each piece cut in `pieces` and
// integrated by a 40-point Gauss-Legendre rule.
template <class Fn>
real quadrature(real a, real b, const std::vector<real>& breaks, int pieces, Fn f) {
  static const GaussLegendre g = gauss_legendre(40);
  std::vector<real> ends = {a};
  for (real x : breaks)
    if (x > a && x < b) ends.push_back(x);
  ends.push_back(b);
  real sum = 0;
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    const real h = (ends[k + 1] - ends[k]) / pieces;
    for (int p = 0; p < pieces; ++p) sum += gauss(g, ends[k] + p * h, ends[k] + (p + 1) * h, f);
  }
  return sum;
}

}  // namespace

TEST(FitError, TheIntegralsGiveTheQuadratureOfTheSquareOfFMinusG) {
  struct Case {
    const char* what;
    std::string dat;
    real range;               // where the overlaps of the Gaussians end
    std::vector<real> breaks;  // where the quadrature splits (F cut at r = 1)
    int pieces;
  } cases[] = {
      // Two terms without exponential factor, A = 1, normalised, trimming
      // radii 1 and 25: both end at r = 1 (the A value), so F is 0 beyond
      // it in the integrals as in the plot, and the Gaussians' overlaps run
      // to R_SCALE = 5, five times the largest A value.
      {"terms without exponential factor",
       reference_keys("NUMBER OF FUNCTIONS=2\nNORMALIZED=Y\nR POWER OF FUNCTION 1=0\nR POWER OF FUNCTION 2=0\n"
                      "R SECOND POWER OF FUNCTION 1=0\nR SECOND POWER OF FUNCTION 2=0\n"
                      "FUNCTION ALPHA EXPONENT 1=0\nFUNCTION ALPHA EXPONENT 2=0\n"
                      "FUNCTION BETA EXPONENT 1=0\nFUNCTION BETA EXPONENT 2=0\n"
                      "FUNCTION COEFFICIENT 1=1.0\nFUNCTION COEFFICIENT 2=1.0\nA VALUE 1=1.0\nA VALUE 2=1",
                      "FUNCTION TRIMMING RADIUS 1=1\nFUNCTION TRIMMING RADIUS 2=25\n"
                      "FUNCTION DELTA VALUE 1=0\nFUNCTION DELTA VALUE 2=0\nTRIMMING TYPE=T"),
       5, {1}, 4},
      // exp(-1e-4 r) cut at 1e6, far beyond R_SCALE = 15000: the overlaps of
      // the Gaussians run as far as the cut.
      {"a slow exponential cut beyond R_SCALE",
       reference_keys("NUMBER OF FUNCTIONS=1\nNORMALIZED=N\nR POWER OF FUNCTION 1=0\nR SECOND POWER OF FUNCTION 1=0\n"
                      "FUNCTION ALPHA EXPONENT 1=1E-4\nFUNCTION BETA EXPONENT 1=0\nFUNCTION COEFFICIENT 1=1\n"
                      "A VALUE 1=0",
                      "FUNCTION TRIMMING RADIUS 1=1E6\nFUNCTION DELTA VALUE 1=0\nTRIMMING TYPE=T"),
       1e6Q, {15000, 100000}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    GLOBAL s = state_in(dir);
    write_file(s.FILE_NAMES[DAT_FILE], c.dat);
    testing::internal::CaptureStdout();
    INPUT_DATA(s);
    NORMALIZE(s);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(s.INPUT_ERROR, 0) << read_file(s.FILE_NAMES[RES_FILE]);
    const real FF = REFERENCE_ERR(s);
    // Exponents as a Monte Carlo search draws them, down to Gaussians far
    // wider than F.
    for (real beta : {real(2), real(0.5), real(0.05), real(0.005), real(1e-10)}) {
      s.G[1].BETA = beta;
      INITIAL_COEF(s);
      const real E = CALCULATE_ERR(s);
      const real Q = quadrature(0, c.range, c.breaks, c.pieces, [&](real r) {
        const real d = YCALC1(s, r, 2) - YCALC2(s, r);
        return d * d * r * r;
      });
      EXPECT_GE(E, 0) << to_text(beta);
      EXPECT_LE(krt::abs(E - Q), 1e-12Q * FF) << to_text(beta) << ": " << to_text(E) << " against " << to_text(Q);
    }
  }
}

// The report's fit error is the error of the exponents and coefficients
// that "G(r).RES" gives, within 1e-14 of <F|F>: against closed forms of
// <F|F> and <G|G> and a Gauss-Legendre quadrature of <F|G>. A 3d orbital in
// six normalised Slater terms by three d-type Gaussians; one of its overlaps,
// r^2 exp(-6 r) against r^3 exp(-2.6 r), was once integrated 7e-13 off over
// the long range of the orbital, which put its norm and every fit error of it
// 1e-13 off.
TEST(FitError, TheReportedErrorIsTheErrorOfTheReportedGaussians) {
  struct Slater {
    int n;
    real zeta, c;
  };
  const Slater terms[] = {{3, 25, 0.01Q}, {3, 12, 0.05Q}, {3, 6, 0.4Q}, {4, 2.6Q, 0.5Q}, {4, 1.2Q, 0.2Q}, {4, 0.7Q, 0.02Q}};
  const int NF = 6;
  std::string dat = "[FUNC]\nNUMBER OF FUNCTIONS=6\nNORMALIZED=Y\n";
  std::string trim = "[TRIM]\nTRIMMING TYPE=N\n";
  for (int k = 1; k <= NF; ++k) {
    const Slater& t = terms[k - 1];
    const std::string n = std::to_string(k);
    dat += "R POWER OF FUNCTION " + n + "=" + std::to_string(t.n - 1) + "\nR SECOND POWER OF FUNCTION " + n +
           "=0\nFUNCTION ALPHA EXPONENT " + n + "=" + to_text(t.zeta, 20) + "\nFUNCTION BETA EXPONENT " + n +
           "=0\nFUNCTION COEFFICIENT " + n + "=" + to_text(t.c, 20) + "\nA VALUE " + n + "=0\n";
    trim += "FUNCTION TRIMMING RADIUS " + n + "=0\nFUNCTION DELTA VALUE " + n + "=0\n";
  }
  dat += trim + "[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=3\nAUTO INITIAL EXP=Y\n";
  for (const char* j : {"1", "2", "3"})
    dat += std::string("R POWER OF GTO ") + j + "=2\nGTOs INITIAL EXPONENT " + j + "=1\nGTOs EXPONENT FIXED " + j +
           "=N\n";
  dat += "[MTC]\nINITIAL MONTECARLO=N\n[MISC]\nCALCULATION METHOD=1\nNUMBER OF ITERATIONS=200\n"
         "EXIT VALUE=1.0E-8\nEXIT CRITERIA=3\nGRAPH POINTS=50\n";
  TempDir dir;
  write_file(dir.file("fit.DAT"), dat);
  GLOBAL s;
  s.PROGRAM_DIR = std::string(KRT_BIN_DIR) + "/";
  testing::internal::CaptureStdout();
  const int status = MAIN__(s, {dir.file("fit.DAT")});
  testing::internal::GetCapturedStdout();
  const std::string report = read_file(dir.file("fit.RES"));
  ASSERT_EQ(status, EXIT_OK) << report;
  const std::string label = " Final error =";
  const std::size_t at = report.find(label);
  ASSERT_NE(at, std::string::npos) << report;
  const real printed = from_text(report.substr(at + label.size(), report.find('\r', at) - at - label.size()));
  // "G(r).RES": F_NORM, G_NORM, the graph radius, then exponent and
  // coefficient of each Gaussian.
  std::istringstream in(read_file(dir.file("G(r).RES")));
  std::vector<real> numbers;
  for (std::string word; in >> word;) numbers.push_back(from_text(word));
  ASSERT_EQ(numbers.size(), 9u);
  const auto factorial = [](int m) {
    real f = 1;
    for (int k = 2; k <= m; ++k) f *= k;
    return f;
  };
  real N[NF];
  for (int k = 0; k < NF; ++k)
    N[k] = sqrt(pow(2 * terms[k].zeta, real(2 * terms[k].n + 1)) / factorial(2 * terms[k].n));
  real FF = 0, GG = 0, FG = 0;
  for (int k = 0; k < NF; ++k)
    for (int l = 0; l < NF; ++l) {
      const int m = terms[k].n + terms[l].n;
      FF += terms[k].c * terms[l].c * N[k] * N[l] * factorial(m) / pow(terms[k].zeta + terms[l].zeta, real(m + 1));
    }
  for (int i = 0; i < 3; ++i) {
    const real bi = numbers[3 + 2 * i], ci = numbers[4 + 2 * i];
    for (int j = 0; j < 3; ++j) {
      const real bj = numbers[3 + 2 * j], cj = numbers[4 + 2 * j];
      GG += ci * cj * tgamma(real(3.5)) / (2 * pow(bi + bj, real(3.5)));
    }
    FG += ci * quadrature(0, 60, {1, 5}, 60, [&](real r) {
      real f = 0;
      for (int k = 0; k < NF; ++k) f += terms[k].c * N[k] * pow(r, real(terms[k].n - 1)) * exp(-terms[k].zeta * r);
      return f * r * r * exp(-bi * r * r) * r * r;
    });
  }
  const real E = FF + GG - 2 * FG;
  EXPECT_LE(krt::abs(printed - E), 1e-14Q * FF) << to_text(printed) << " against " << to_text(E);
  EXPECT_LE(krt::abs(s.ERROR_OF_NO_FIT - FF), 1e-15Q * FF) << to_text(s.ERROR_OF_NO_FIT) << " against " << to_text(FF);
}
