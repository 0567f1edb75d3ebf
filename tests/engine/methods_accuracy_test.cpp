// Fits at the accuracy of their integrals: how that accuracy is measured,
// how a method's run whose best fit reached it ends, and the large fit of an
// even-tempered set by the real engine.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "LIBRARY/fit.h"
#include "METHODS/methods.h"
#include "engine_test_util.h"
#include "fit_fixture.h"

using namespace krt;
using namespace krt::test;
using namespace krt_test;

namespace {

// e^(-r) by N s-type Gaussians of exponents FIRST * RATIO^(k-1), k = 1 .. N,
// with their least-squares coefficients, ERROR_START their fit error.
GLOBAL even_tempered(int n, real first, real ratio, int method = 1) {
  std::vector<Gaussian> gaussians;
  real beta = first;
  for (int k = 1; k <= n; ++k, beta *= ratio) gaussians.push_back({beta});
  GLOBAL s = slater_state(gaussians);
  s.CALC_METHOD = method;
  INITIAL_COEF(s);
  s.ERROR_START = CALCULATE_ERR(s);
  return s;
}

// The 30 Gaussians 0.02 * 1.6^(k-1): a fit error of 7.9e-15 from the start,
// at the accuracy of its integrals.
GLOBAL thirty(int method = 1) { return even_tempered(30, 0.02Q, 1.6Q, method); }

// The exponents, coefficients and malfunction of the state, bit for bit.
struct Snapshot {
  std::vector<real> beta, coef;
  int error, cause;
  explicit Snapshot(const GLOBAL& s) : error(s.NUM_ERROR), cause(s.NUM_ERROR_CAUSE) {
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
      beta.push_back(s.G[j].BETA);
      coef.push_back(s.G[j].COEF);
    }
  }
  bool operator==(const Snapshot& o) const {
    const auto same = [](const std::vector<real>& a, const std::vector<real>& b) {
      if (a.size() != b.size()) return false;
      for (std::size_t k = 0; k < a.size(); ++k)
        if (!same_bits(a[k], b[k])) return false;
      return true;
    };
    return same(beta, o.beta) && same(coef, o.coef) && error == o.error && cause == o.cause;
  }
};

// Moves every exponent of G by FACTOR, with the least-squares coefficients
// there: a fit the method might end at.
void move_exponents(GLOBAL& s, real factor) {
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) s.G[j].BETA *= factor;
  INITIAL_COEF(s);
}

void end_quietly(GLOBAL& s, const BestSeen& best) {
  ::testing::internal::CaptureStdout();
  END_AT_THE_INTEGRALS_ACCURACY(s, best);
  ::testing::internal::GetCapturedStdout();
}

}  // namespace

// The accuracy is that of the integrals, 1e-14 of the size of the terms the
// error is summed from: about 1e-14 for e^(-r), whose <F|F> is 1/4, with
// 3 Gaussians as with 30, far above the error of 30 and far below that of 3;
// coefficients that cancel make the terms, and the accuracy, larger.
TEST(IntegralsAccuracy, IsThatOfTheTermsTheErrorIsSummedFrom) {
  GLOBAL s = thirty();
  const real accuracy = FIT_ERROR_ACCURACY(s);
  EXPECT_GT(accuracy, 0.9e-14Q);
  EXPECT_LT(accuracy, 1.3e-14Q);
  EXPECT_NEAR(static_cast<double>(s.ERROR_START), 7.9e-15, 0.05e-15);
  EXPECT_TRUE(AT_THE_INTEGRALS_ACCURACY(s, s.ERROR_START));

  GLOBAL three = even_tempered(3, 0.1Q, 4.6Q);
  EXPECT_GT(FIT_ERROR_ACCURACY(three), 0.9e-14Q);
  EXPECT_LT(FIT_ERROR_ACCURACY(three), 1.3e-14Q);
  EXPECT_GT(three.ERROR_START, 1e-5Q);
  EXPECT_FALSE(AT_THE_INTEGRALS_ACCURACY(three, three.ERROR_START));
  EXPECT_FALSE(AT_THE_INTEGRALS_ACCURACY(s, static_cast<real>(std::numeric_limits<double>::quiet_NaN())));

  // Coefficients of +-1000 on two Gaussians: terms of about 2000 ||g||.
  GLOBAL cancelling = even_tempered(2, 1, 1.01Q);
  cancelling.G[1].COEF = 1000;
  cancelling.G[2].COEF = -1000;
  EXPECT_GT(FIT_ERROR_ACCURACY(cancelling), 1e-9Q);
}

// A run whose best fit is at the accuracy ends well there, whatever it met
// on its way; integrals that failed, derivatives that are not numbers and a
// Gaussian below a table's data leave the malfunction as it was, and so does
// a best fit that is not at the accuracy.
TEST(IntegralsAccuracy, ARunWhoseBestFitIsAtItEndsWellThereWhateverItMetOnItsWay) {
  struct Case {
    int cause;
    bool ends_well;
  };
  const Case table[] = {
      {1411, true},   // damped Taylor steps stopped short of a minimum
      {2640, true},   // the change of the error stopped away from a minimum
      {1410, true},   // merged exponents
      {2721, true},   // a Gaussian that left the function
      {1007, true},   // a runaway exponent
      {1481, true},   // a negative exponent
      {1490, true},   // a coefficient that is not finite
      {1480, true},   // a fixed-point solve that did not settle
      {1008, false},  // integrals that failed
      {1483, false},  // derivatives that are not numbers
      {2731, false},  // a Gaussian below the data
  };
  for (const int method : {1, 2, 3, 4, 5, 6}) {
    for (const Case& c : table) {
      SCOPED_TRACE("method " + std::to_string(method) + ", cause " + std::to_string(c.cause));
      GLOBAL s = thirty(method);
      const BestSeen best(s, s.ERROR_START);
      move_exponents(s, 1.7Q);
      s.G[3].COEF = 7;  // where the method stopped, as it left it
      s.NUM_ERROR = 1;
      s.NUM_ERROR_CAUSE = c.cause;
      const Snapshot end(s);
      end_quietly(s, best);
      // Method 6's coefficients sum to zero, G(0) = 0, which keeps its fit
      // of e^(-r) far from the accuracy: its malfunction stands.
      if (!c.ends_well || method == 6) {
        EXPECT_TRUE(Snapshot(s) == end);
        continue;
      }
      EXPECT_EQ(s.NUM_ERROR, 0);
      EXPECT_EQ(s.NUM_ERROR_CAUSE, 0);
      for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) EXPECT_TRUE(same_bits(s.G[j].BETA, best.beta()[j])) << j;
      // The coefficients are the least-squares ones there, their error at
      // the accuracy.
      const real E = CALCULATE_ERR(s);
      EXPECT_TRUE(AT_THE_INTEGRALS_ACCURACY(s, E)) << static_cast<double>(E);
      EXPECT_TRUE(same_bits(E, s.ERROR_START)) << static_cast<double>(E);
    }
  }

  // Three Gaussians are far from the accuracy: the malfunction stands.
  GLOBAL three = even_tempered(3, 0.1Q, 4.6Q);
  const BestSeen best(three, three.ERROR_START);
  move_exponents(three, 1.7Q);
  three.NUM_ERROR = 1;
  three.NUM_ERROR_CAUSE = 1411;
  const Snapshot end(three);
  end_quietly(three, best);
  EXPECT_TRUE(Snapshot(three) == end);
}

// A good end is left as it was unless its error rose above the start's:
// then, with the start at the accuracy, the run ends at the start. A best
// fit whose Gaussians repeat one another has no least-squares coefficients:
// the run is left as it was, to be judged as it would have been; one with
// merged exponents the method reached is no fit to end with either, and
// the run ends at the best fit it saw with no close pair.
TEST(IntegralsAccuracy, AGoodEndStandsUnlessItRoseAndNoMergedOrRepeatedFitIsTaken) {
  {
    GLOBAL s = thirty();
    const BestSeen best(s, s.ERROR_START);
    move_exponents(s, 1.01Q);  // no higher, to rounding, than the start
    s.ERROR_START = CALCULATE_ERR(s) * 2;
    const Snapshot end(s);
    end_quietly(s, best);
    EXPECT_TRUE(Snapshot(s) == end);
  }
  {
    GLOBAL s = thirty();
    const BestSeen best(s, s.ERROR_START);
    move_exponents(s, 1.7Q);
    ASSERT_TRUE(ERROR_ABOVE_START(s, CALCULATE_ERR(s), s.ERROR_START));
    end_quietly(s, best);
    EXPECT_EQ(s.NUM_ERROR, 0);
    EXPECT_TRUE(same_bits(CALCULATE_ERR(s), s.ERROR_START));
  }
  {
    // Gaussians 1 and 2 of one exponent where the run saw its best.
    GLOBAL s = thirty();
    s.G[2].BETA = s.G[1].BETA;
    const BestSeen best(s, real(1e-16));
    s.G[2].BETA = s.G[1].BETA * 1.6Q;
    s.NUM_ERROR = 1;
    s.NUM_ERROR_CAUSE = 1411;
    const Snapshot end(s);
    end_quietly(s, best);
    EXPECT_TRUE(Snapshot(s) == end);
  }
  {
    // The best fit the method reached holds a pair 0.1 % apart whose
    // coefficients cancel, at no minimum: a merge, not an end. (A 31st
    // Gaussian, started at 5000, closed in on the 11th.) The run ends at the
    // best fit it saw with no close pair, here its start.
    std::vector<Gaussian> gaussians;
    real beta = 0.02Q;
    for (int k = 1; k <= 30; ++k, beta *= 1.6Q) gaussians.push_back({beta});
    gaussians.push_back({5000});
    GLOBAL s = slater_state(gaussians);
    s.CALC_METHOD = 1;
    INITIAL_COEF(s);
    s.ERROR_START = CALCULATE_ERR(s);
    BestSeen best(s, s.ERROR_START);
    s.G[31].BETA = s.G[11].BETA * 1.001Q;
    INITIAL_COEF(s);
    ASSERT_TRUE(AT_THE_INTEGRALS_ACCURACY(s, CALCULATE_ERR(s)));
    best.see(s, 0);
    s.NUM_ERROR = 1;
    s.NUM_ERROR_CAUSE = 1410;
    end_quietly(s, best);
    EXPECT_EQ(s.NUM_ERROR, 0);
    for (int j = 1; j <= 31; ++j) EXPECT_TRUE(same_bits(s.G[j].BETA, best.start()[j])) << j;
    EXPECT_TRUE(same_bits(CALCULATE_ERR(s), s.ERROR_START));
  }
}

// The real engine: e^(-r) by the 30 Gaussians, Taylor (method 1) for up to
// 500 iterations under exit criterion 1 at 1e-10. Its start is at the
// accuracy of the integrals already, and the damped Taylor steps once
// stopped short of a minimum there, a malfunction with no G(r); the run ends
// well at the best fit it reached, and the report gives the accuracy and
// says that the error is at it.
TEST(IntegralsAccuracy, ThirtyEvenTemperedGaussiansEndWellWithTheAccuracyLine) {
  TempDir dir;
  std::string dat =
      "[FUNC]\nNUMBER OF FUNCTIONS=1\nNORMALIZED=N\nR POWER OF FUNCTION 1=0\nR SECOND POWER OF FUNCTION 1=0\n"
      "FUNCTION ALPHA EXPONENT 1=1.0\nFUNCTION BETA EXPONENT 1=0\nFUNCTION COEFFICIENT 1=1.0\nA VALUE 1=0\n\n"
      "[TRIM]\nTRIMMING TYPE=N\nFUNCTION TRIMMING RADIUS 1=0\nFUNCTION DELTA VALUE 1=0\n\n"
      "[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=30\nAUTO INITIAL EXP=N\n";
  double beta = 0.02;
  for (int k = 1; k <= 30; ++k, beta *= 1.6) {
    char row[160];
    std::snprintf(row, sizeof row, "R POWER OF GTO %d=0\nGTOs INITIAL EXPONENT %d=%.15E\nGTOs EXPONENT FIXED %d=N\n", k,
                  k, beta, k);
    dat += row;
  }
  dat += "\n[MTC]\nINITIAL MONTECARLO=N\n\n[MISC]\nCALCULATION METHOD=1\nNUMBER OF ITERATIONS=500\n"
         "EXIT VALUE=1.0E-10\nEXIT CRITERIA=1\nGRAPH POINTS=200\n";
  write_file(dir.file("even.DAT"), dat);
  const std::string cmd = "cd '" + dir.dir() + "' && '" + KRT_ENGINE_EXE + "' even.DAT </dev/null >console.txt 2>&1";
  const int raw = std::system(cmd.c_str());
  const std::string console = read_file(dir.file("console.txt"));
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0) << console;
  EXPECT_NE(console.find("The fit error is at the accuracy of its integrals"), std::string::npos) << console;
  const std::string report = read_file(dir.file("even.RES"));
  const auto number_after = [&report](const std::string& label) {
    const auto at = report.find(label);
    return at == std::string::npos ? -1.0 : std::strtod(report.c_str() + at + label.size(), nullptr);
  };
  const double final_error = number_after(" Final error =");
  const double accuracy = number_after(" Accuracy of the fit error (that of its integrals):");
  EXPECT_GT(final_error, 0) << report;
  EXPECT_LE(final_error, 7.9e-15) << report;  // no worse than the start
  EXPECT_GT(accuracy, 0.9e-14) << report;
  EXPECT_LT(accuracy, 1.3e-14) << report;
  EXPECT_NE(report.find(" The final error is at that accuracy: more Gaussian functions or more"), std::string::npos)
      << report;
  EXPECT_FALSE(read_file(dir.file("G(r).RES")).empty());
}
