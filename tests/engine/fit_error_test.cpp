// The fit error as the engine forms it from overlap integrals,
// <F|F> + <G|G> - 2<F|G>, against a quadrature of (F - G)^2 r^2 of the very
// curves the plot files draw (F trimmed, G), for fit input files as they are
// read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FILES/input.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/model.h"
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
