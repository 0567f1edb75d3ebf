// The fit input reader, its derived settings, the tabulated data file and
// the decay radius.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "FILES/input.h"
#include "LIBRARY/decay.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/model.h"
#include "NUMERICALINT/numericalint.h"
#include "engine_test_util.h"

using namespace krt;
using namespace krt_test;

namespace {

// A fit input file as sections of key lines; set() replaces or adds a key,
// drop() removes it.
struct Dat {
  // Each entry pairs a section name with its key/value pairs, both kept in the order they were
  // first set, so text() writes the file in that order. Sections made through set() have unique
  // names, because set() adds a section only when no section of that name exists yet.
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections;

  // Finds the section by its exact, case-sensitive name and overwrites the first key of that name
  // in place, so the key keeps its position in the file. Returning *this lets calls chain, as in
  // base().set(...).set(...).
  Dat& set(const std::string& sec, const std::string& key, const std::string& value) {
    for (auto& [name, keys] : sections) {
      if (name != sec) continue;
      for (auto& kv : keys)
        if (kv.first == key) {
          kv.second = value;
          return *this;
        }
      // A new key goes to the end of its section, after every key already there.
      keys.emplace_back(key, value);
      return *this;
    }
    // With no section of that name, a new section is opened at the end of the file.
    sections.push_back({sec, {{key, value}}});
    return *this;
  }
  // Removes every key of that name from every section of that name. An absent key is no error, and
  // the section stays even when emptied, so its header line is still written.
  Dat& drop(const std::string& sec, const std::string& key) {
    for (auto& [name, keys] : sections)
      if (name == sec) std::erase_if(keys, [&](auto& kv) { return kv.first == key; });
    return *this;
  }
  // Each section is written as "[name]", then one "key=value" line per key with no blanks around
  // "=", then a blank line. base().text() therefore begins with the six characters "[FUNC]" and a
  // newline, and the accepted cases below rely on that.
  std::string text() const {
    std::string t;
    for (const auto& [name, keys] : sections) {
      t += "[" + name + "]\n";
      for (const auto& [k, v] : keys) t += k + "=" + v + "\n";
      t += "\n";
    }
    return t;
  }
};

// exp(-r) fitted by two free s-type Gaussians with the Taylor method.
Dat base() {
  // The first set() for each name opens its section, so the file holds FUNC, TRIM, GTO, MTC and
  // MISC in that order.
  Dat d;
  d.set("FUNC", "NUMBER OF FUNCTIONS", "1").set("FUNC", "NORMALIZED", "N");
  d.set("FUNC", "R POWER OF FUNCTION 1", "0").set("FUNC", "R SECOND POWER OF FUNCTION 1", "0");
  d.set("FUNC", "FUNCTION ALPHA EXPONENT 1", "1").set("FUNC", "FUNCTION BETA EXPONENT 1", "0");
  d.set("FUNC", "FUNCTION COEFFICIENT 1", "1").set("FUNC", "A VALUE 1", "0");
  d.set("TRIM", "TRIMMING TYPE", "N").set("TRIM", "FUNCTION TRIMMING RADIUS 1", "0");
  d.set("TRIM", "FUNCTION DELTA VALUE 1", "0");
  // Automatic exponents are off here, so the typed exponents are the ones read.
  d.set("GTO", "NUMBER OF GAUSSIAN FUNCTIONS", "2").set("GTO", "AUTO INITIAL EXP", "N");
  for (const char* j : {"1", "2"}) {
    d.set("GTO", std::string("R POWER OF GTO ") + j, "0");
    // Gaussian j is given exponent j, so G[2].BETA reads as 2 in ValidFileFillsTheState.
    d.set("GTO", std::string("GTOs INITIAL EXPONENT ") + j, j);
    d.set("GTO", std::string("GTOs EXPONENT FIXED ") + j, "N");
  }
  d.set("MTC", "INITIAL MONTECARLO", "N");
  // Method 1 reads EXIT VALUE and EXIT CRITERIA; the refused cases show that it fails without the
  // exit value.
  d.set("MISC", "CALCULATION METHOD", "1").set("MISC", "NUMBER OF ITERATIONS", "10");
  d.set("MISC", "EXIT VALUE", "1D-6").set("MISC", "EXIT CRITERIA", "1").set("MISC", "GRAPH POINTS", "100");
  return d;
}

// Takes the file by value and returns a changed copy. Both Gaussians are searched over [0.1, 10]
// with type 1 and 500 points, which lies inside the range [100, 1000000] checked below.
Dat monte_carlo(Dat d) {
  d.set("MTC", "INITIAL MONTECARLO", "Y").set("MTC", "MONTECARLO TYPE", "1").set("MTC", "POINTS NUMBER", "500");
  for (const char* j : {"1", "2"}) {
    d.set("MTC", std::string("MONTECARLO EXP GTO ") + j, "1");
    d.set("MTC", std::string("LOWEST MONTECARLO EXP ") + j, "0.1");
    d.set("MTC", std::string("HIGHEST MONTECARLO EXP ") + j, "10");
  }
  return d;
}

// One Gaussian: the keys of the second go with the count.
Dat one_gaussian(Dat d) {
  // Leaving the second Gaussian's keys in place would be refused, because a key whose index is
  // above the count is an error (see "a Gaussian above the count").
  d.set("GTO", "NUMBER OF GAUSSIAN FUNCTIONS", "1");
  for (const char* key : {"R POWER OF GTO 2", "GTOs INITIAL EXPONENT 2", "GTOs EXPONENT FIXED 2"}) d.drop("GTO", key);
  return d;
}

// No terms: the keys of the first go with the count.
Dat no_terms(Dat d) {
  // A count of 0 is otherwise read like any other count; the case "no reference terms" shows that
  // it is refused later as nothing to fit.
  d.set("FUNC", "NUMBER OF FUNCTIONS", "0");
  for (const char* key : {"R POWER OF FUNCTION 1", "R SECOND POWER OF FUNCTION 1", "FUNCTION ALPHA EXPONENT 1",
                          "FUNCTION BETA EXPONENT 1", "FUNCTION COEFFICIENT 1", "A VALUE 1"})
    d.drop("FUNC", key);
  for (const char* key : {"FUNCTION TRIMMING RADIUS 1", "FUNCTION DELTA VALUE 1"}) d.drop("TRIM", key);
  return d;
}

// Two terms, with the given trimming radii and deltas.
Dat two_terms(const char* r1, const char* d1, const char* r2, const char* d2, const char* type) {
  // The second term is 0.5 r exp(-2 r). Radii and deltas are passed as text, so the cases can give
  // values such as "-1" that the reader has to refuse.
  Dat d = base();
  d.set("FUNC", "NUMBER OF FUNCTIONS", "2");
  d.set("FUNC", "R POWER OF FUNCTION 2", "1").set("FUNC", "FUNCTION ALPHA EXPONENT 2", "2");
  d.set("FUNC", "FUNCTION COEFFICIENT 2", "0.5");
  d.set("TRIM", "FUNCTION TRIMMING RADIUS 1", r1).set("TRIM", "FUNCTION DELTA VALUE 1", d1);
  d.set("TRIM", "FUNCTION TRIMMING RADIUS 2", r2).set("TRIM", "FUNCTION DELTA VALUE 2", d2);
  d.set("TRIM", "TRIMMING TYPE", type);
  return d;
}

// Each test gets one fixture, so one temporary folder is shared by all the runs in that test.
// Every run replaces s and console, so the checks after a run see only that run.
class Input : public testing::Test {
 protected:
  // Reads the fit input text; returns the results report ("" when none).
  std::string run(const Dat& d) { return run_text(d.text()); }
  // state_in(dir) gives a fresh state whose file names lie in dir. The report file is removed
  // first, so its existence afterwards means this run wrote it and not an earlier run in the same
  // test.
  std::string run_text(const std::string& text) {
    s = state_in(dir);
    write_file(s.FILE_NAMES[DAT_FILE], text);
    std::filesystem::remove(s.FILE_NAMES[RES_FILE]);
    // Stdout is captured only around INPUT_DATA, so console holds just what the reader printed.
    testing::internal::CaptureStdout();
    INPUT_DATA(s);
    console = testing::internal::GetCapturedStdout();
    // A file that is read without fault writes no report, so "" here means the input was accepted.
    return fs::exists(s.FILE_NAMES[RES_FILE]) ? read_report(s.FILE_NAMES[RES_FILE]) : std::string();
  }
  TempDir dir;
  GLOBAL s;
  std::string console;
};

}  // namespace

// The state arrays are indexed from 1 with slot 0 unused. That gives F a size of 2 for one term
// and G and GAUX a size of 3 for two Gaussians.
TEST_F(Input, ValidFileFillsTheState) {
  EXPECT_EQ(run(base()), "");
  EXPECT_EQ(s.INPUT_ERROR, 0);
  EXPECT_EQ(console, " \n m1322\n");
  EXPECT_EQ(s.NUM_FUNCTIONS, 1);
  ASSERT_EQ(s.F.size(), 2u);
  EXPECT_EQ(s.F[1].ALPHA, 1);
  EXPECT_EQ(s.F[1].FACTOR, 1);
  EXPECT_FALSE(s.FDP_MODE);
  EXPECT_EQ(s.NORMALIZED, 'N');
  EXPECT_EQ(s.RMAX, 20);  // exp(-r) first falls to 1e-8 at r = 19
  // The plot radius 7 and the scale 30 for a decay radius of 20 agree with the exp(-r) case of
  // Decay.RadiusOfTheReferenceFunction and with {20, 30} in Decay.RadialScale.
  EXPECT_EQ(s.GRAPH_RMAX, 7);
  EXPECT_EQ(s.R_SCALE, 30);
  EXPECT_EQ(s.NUM_GAUSSIANS, 2);
  ASSERT_EQ(s.G.size(), 3u);
  EXPECT_EQ(s.GAUX.size(), 3u);
  EXPECT_EQ(s.G[2].BETA, 2);
  // With no trimming, each Gaussian's trimming radius is the radial scale R_SCALE, which is 30
  // here.
  EXPECT_EQ(s.G[2].TRIM_RADIUS, 30);
  // An exponent that is not fixed is stored as 0; "Y" is stored as -1, as AcceptedVariants checks.
  EXPECT_EQ(s.G[1].FIXED, 0);
  EXPECT_EQ(s.BETAI[2], 2);
  EXPECT_EQ(s.MONTCARLOYN.size(), 3u);
  EXPECT_EQ(s.CALC_METHOD, 1);
  EXPECT_EQ(s.NUM_ITERATIONS, 10);
  EXPECT_EQ(to_text(s.EXIT_VALUE), to_text(1e-6Q));
  EXPECT_EQ(s.EXIT_CRITERIA, 1);
  EXPECT_EQ(s.GRAPH_POINTS, 100);
  // WEIGHT_POWER, PEEL_RATIO and EXIT_WAIT have no keys in base(), so these are the values the
  // reader sets on its own.
  EXPECT_EQ(s.WEIGHT_POWER, 2);
  EXPECT_EQ(s.PEEL_RATIO, 0.5Q);
  EXPECT_TRUE(s.EXIT_WAIT);
  EXPECT_EQ(s.TRIM_TYPE, 'N');
  EXPECT_EQ(s.TRIM_ON, 'N');
  EXPECT_EQ(s.SAME_TRIM, 'Y');
  // With trimming off, the trimmed range is the whole range, [0, RMAX] = [0, 20].
  EXPECT_EQ(s.TRIM_RMAX, 20);
  EXPECT_EQ(s.TRIM_RMIN, 0);
  EXPECT_EQ(s.MAX_DELTA, 0);
}

// Each case must produce no report and leave INPUT_ERROR at 0. The exponent 1E-4940 is accepted
// here only because the Monte Carlo search replaces it; the same value is refused as "subnormal
// exponent" among the errors.
TEST_F(Input, AcceptedVariants) {
  struct Case {
    const char* what;
    Dat dat;
  } cases[] = {
      {"one of two coefficients 0", two_terms("0", "0", "0", "0", "N").set("FUNC", "FUNCTION COEFFICIENT 1", "0")},
      {"exponents 0 replaced by automatic ones", base().set("GTO", "AUTO INITIAL EXP", "Y")
                                                    .set("GTO", "GTOs INITIAL EXPONENT 1", "0")
                                                    .set("GTO", "GTOs INITIAL EXPONENT 2", "")},
      {"small exponent of an s-type Gaussian", base().set("GTO", "GTOs INITIAL EXPONENT 1", "1E-300")},
      {"large exponent", base().set("GTO", "GTOs INITIAL EXPONENT 1", "1E300")},
      {"method 2 does not read the exit keys", base().set("MISC", "CALCULATION METHOD", "2").set("MISC", "EXIT CRITERIA", "7")},
      {"method 1 with exit criterion 3", base().set("MISC", "EXIT CRITERIA", "3")},
      {"no Monte Carlo keys read", base().set("MTC", "LOWEST MONTECARLO EXP 1", "x")},
      {"iterations 0", base().set("MISC", "NUMBER OF ITERATIONS", "0")},
      {"blank iterations, read as 0", base().set("MISC", "NUMBER OF ITERATIONS", "")},
      {"lowest graph points", base().set("MISC", "GRAPH POINTS", "50")},
      {"highest graph points", base().set("MISC", "GRAPH POINTS", "1000")},
      {"lowest Monte Carlo points", monte_carlo(base()).set("MTC", "POINTS NUMBER", "100")},
      {"highest Monte Carlo points", monte_carlo(base()).set("MTC", "POINTS NUMBER", "1000000")},
      {"exponents 0 the Monte Carlo search replaces",
       monte_carlo(base()).set("GTO", "GTOs INITIAL EXPONENT 1", "0").set("GTO", "GTOs INITIAL EXPONENT 2", "1E-4940")},
      {"one fixed exponent", base().set("GTO", "GTOs EXPONENT FIXED 1", "Y")},
  };
  // run() overwrites s, so each case is checked right after its own run.
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.dat), "") << c.what;
    EXPECT_EQ(s.INPUT_ERROR, 0) << c.what;
  }
  // Method 2 does not read EXIT CRITERIA, so the 7 in the file leaves the field at 0 instead of
  // being stored or refused.
  run(base().set("MISC", "CALCULATION METHOD", "2").set("MISC", "EXIT CRITERIA", "7"));
  EXPECT_EQ(s.EXIT_CRITERIA, 0);
  run(base().set("GTO", "GTOs EXPONENT FIXED 1", "Y"));
  EXPECT_EQ(s.G[1].FIXED, -1);
  // The radius a scan's start was fitted at: -0 is 0; without the key, none.
  for (const char* automatic : {"N", "Y"}) {
    // The trace labels each failure with the AUTO INITIAL EXP value of the pass.
    SCOPED_TRACE(automatic);
    // The same three inputs are checked with typed and with automatic exponents, because the key
    // is read in both cases.
    EXPECT_EQ(run(base().set("GTO", "AUTO INITIAL EXP", automatic).set("GTO", "INITIAL EXP FITTED AT RADIUS", "-0")), "");
    EXPECT_EQ(s.START_FITTED_AT_RADIUS, 0);
    EXPECT_GT(real(1) / s.START_FITTED_AT_RADIUS, 0);  // +0, whose inverse is +inf
    EXPECT_EQ(run(base().set("GTO", "AUTO INITIAL EXP", automatic).set("GTO", "INITIAL EXP FITTED AT RADIUS", "1.234567e-5")), "");
    EXPECT_EQ(s.START_FITTED_AT_RADIUS, from_text("1.234567e-5"));
    EXPECT_EQ(run(base().set("GTO", "AUTO INITIAL EXP", automatic)), "");
    // Without the key the radius is -1, a value no accepted file can give, since negative radii
    // are refused among the errors below.
    EXPECT_EQ(s.START_FITTED_AT_RADIUS, -1);
  }
}

// The original key is dropped first, so the only key is the lower-case one inserted right after
// the section header, written with a blank before "=" and a CRLF ending. The 6 is the length of
// "[GTO]" plus its newline.
TEST_F(Input, KeysMatchCaseBlindAndWithTrailingBlanks) {
  std::string text = base().drop("GTO", "AUTO INITIAL EXP").text();
  text.replace(text.find("[GTO]\n"), 6, "[gto]\nauto initial exp =Y\r\n");
  EXPECT_EQ(run_text(text), "");
  EXPECT_EQ(s.AUTO_INITIAL_EXP, 'Y');
}

// The UTF-8 byte-order mark is checked with both line endings, since an editor may write either.
TEST_F(Input, AByteOrderMarkOpensTheFile) {
  for (const char* end : {"\n", "\r\n"}) {
    std::string text = "\xEF\xBB\xBF" + base().text();
    // Every newline is replaced by the chosen ending. Searching again from at + 2 steps past an
    // inserted "\r\n". With the "\n" ending the replacement changes nothing, so the skipped
    // character does not matter.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
      text.replace(at, 1, end);
    EXPECT_EQ(run_text(text), "") << end;
    EXPECT_EQ(s.NORMALIZED, 'N');
    EXPECT_EQ(s.NUM_FUNCTIONS, 1);
  }
}

// The flags take the whole part of a fractional value, cut toward zero: 1.9 gives 1 and -0.5 gives
// 0. The lower end "0.1" must equal the quad literal 0.1Q exactly.
TEST_F(Input, RealValuesAreReadListDirected) {
  run(monte_carlo(base()).set("MTC", "MONTECARLO EXP GTO 1", "1.9").set("MTC", "MONTECARLO EXP GTO 2", "-0.5"));
  EXPECT_EQ(s.INPUT_ERROR, 0);
  EXPECT_EQ(s.MONTCARLOYN[1], 1);
  EXPECT_EQ(s.MONTCARLOYN[2], 0);
  EXPECT_EQ(s.MONTCARLOINIEXP[1], 0.1Q);
  EXPECT_EQ(s.MC_POINTS, 500);
}

// Each case must give INPUT_ERROR 1 and a report that starts with the same two lines. The report
// must also hold the key phrase and the line that tells the fault. The console gets one more line
// than in a valid run.
TEST_F(Input, FirstErrorIsReportedWithItsKey) {
  struct Case {
    const char* what;
    Dat dat;
    const char* key;   // the key phrase named in the report
    const char* line;  // a line of the report that tells the fault
  } cases[] = {
      {"too many functions", base().set("FUNC", "NUMBER OF FUNCTIONS", "1E12"),
       "\"NUMBER OF FUNCTIONS\" m1306 [FUNC]", "m1312 [-1,100]"},
      {"absent Gaussian count", base().drop("GTO", "NUMBER OF GAUSSIAN FUNCTIONS"),
       "\"NUMBER OF GAUSSIAN FUNCTIONS\" m1306 [GTO]", "m2232"},
      {"blank Gaussian count", base().set("GTO", "NUMBER OF GAUSSIAN FUNCTIONS", ""),
       "\"NUMBER OF GAUSSIAN FUNCTIONS\" m1306 [GTO]", "m1312 [1,100]"},
      {"fractional Gaussian count", base().set("GTO", "NUMBER OF GAUSSIAN FUNCTIONS", "2.5"),
       "\"NUMBER OF GAUSSIAN FUNCTIONS\" m1306 [GTO]", "m1308 m1309"},
      {"blank method", base().set("MISC", "CALCULATION METHOD", ""), "\"CALCULATION METHOD\" m1306 [MISC]",
       "m1312 [1,6]"},
      // A blank reads as 0, refused as a 0 written out is where the key has
      // no 0.
      {"blank exit criterion", base().set("MISC", "EXIT CRITERIA", ""), "\"EXIT CRITERIA\" m1306 [MISC]",
       "m1312 [1,3]"},
      {"exit criterion 0", base().set("MISC", "EXIT CRITERIA", "0"), "\"EXIT CRITERIA\" m1306 [MISC]",
       "m1312 [1,3]"},
      {"blank Monte Carlo type", monte_carlo(base()).set("MTC", "MONTECARLO TYPE", ""),
       "\"MONTECARLO TYPE\" m1306 [MTC]", "m1312 [1,2]"},
      {"blank Monte Carlo points", monte_carlo(base()).set("MTC", "POINTS NUMBER", ""),
       "\"POINTS NUMBER\" m1306 [MTC]", "m1312 [100, 1000000]"},
      {"absent graph points", base().drop("MISC", "GRAPH POINTS"), "\"GRAPH POINTS\" m1306 [MISC]", "m2232"},
      {"graph points 49", base().set("MISC", "GRAPH POINTS", "49"), "\"GRAPH POINTS\"", "m1312 [50,1000]"},
      {"graph points 1001", base().set("MISC", "GRAPH POINTS", "1001"), "\"GRAPH POINTS\"", "m1312 [50,1000]"},
      {"iterations 10001", base().set("MISC", "NUMBER OF ITERATIONS", "10001"), "\"NUMBER OF ITERATIONS\"",
       "m1312 [0,10000]"},
      {"points 99", monte_carlo(base()).set("MTC", "POINTS NUMBER", "99"), "\"POINTS NUMBER\" m1306 [MTC]",
       "m1312 [100, 1000000]"},
      {"points 1000001", monte_carlo(base()).set("MTC", "POINTS NUMBER", "1000001"), "\"POINTS NUMBER\"",
       "m1312 [100, 1000000]"},
      {"Monte Carlo flag 2", monte_carlo(base()).set("MTC", "MONTECARLO EXP GTO 2", "2"),
       "\"MONTECARLO EXP GTO 2\" m1306 [MTC]", "m1312 [0,1]"},
      {"lowercase option", base().set("FUNC", "NORMALIZED", "y"), "\"NORMALIZED\" m1306 [FUNC]", "m1313 Y m1314 N"},
      {"bad trimming type", base().set("TRIM", "TRIMMING TYPE", "X"), "\"TRIMMING TYPE\" m1306 [TRIM]",
       "m1313 N, T, H m1314 S"},
      {"all fixed before method 6", one_gaussian(base()).set("GTO", "GTOs EXPONENT FIXED 1", "Y").set("MISC", "CALCULATION METHOD", "6"),
       "m1305 \"GTOs EXPONENT FIXED 1\" m1306 [GTO]", "m2354"},
      {"method 6 with one Gaussian", one_gaussian(base()).set("MISC", "CALCULATION METHOD", "6").set("MISC", "EXIT CRITERIA", "3"),
       "", "m1331"},
      {"method 5 with criterion 3", base().set("MISC", "CALCULATION METHOD", "5").set("MISC", "EXIT CRITERIA", "3"),
       "m1247 m1055 m1315 m1305 \"CALCULATION METHOD\" m1306 [MISC]", "m1315 m1305 \"EXIT CRITERIA\" m1306 [MISC]"},
      {"equal Monte Carlo ends", monte_carlo(base()).set("MTC", "HIGHEST MONTECARLO EXP 2", "0.1"),
       "m1078 m1305 \"LOWEST MONTECARLO EXP 2\" m1306 [MTC]", "m1271 \"HIGHEST MONTECARLO EXP 2\" m1306 [MTC]"},
      {"negative lowest", monte_carlo(base()).set("MTC", "LOWEST MONTECARLO EXP 1", "-1"),
       "\"LOWEST MONTECARLO EXP 1\" m1306 [MTC]", "m1317"},
      {"negative Gaussian exponent", base().set("GTO", "GTOs INITIAL EXPONENT 2", "-2"),
       "\"GTOs INITIAL EXPONENT 2\" m1306 [GTO]", "m1317"},
      // The radius a scan's start was fitted at, with typed and automatic
      // exponents; beside automatic ones the exponents given are a start.
      {"negative radius of a scan's start", base().set("GTO", "INITIAL EXP FITTED AT RADIUS", "-1e5"),
       "\"INITIAL EXP FITTED AT RADIUS\" m1306 [GTO]", "m1317"},
      {"negative radius of a scan's start beside automatic exponents",
       base().set("GTO", "AUTO INITIAL EXP", "Y").set("GTO", "INITIAL EXP FITTED AT RADIUS", "-2.5"),
       "\"INITIAL EXP FITTED AT RADIUS\" m1306 [GTO]", "m1317"},
      {"a scan's start beside automatic exponents without an exponent",
       base().set("GTO", "AUTO INITIAL EXP", "Y").set("GTO", "INITIAL EXP FITTED AT RADIUS", "2.5")
           .drop("GTO", "GTOs INITIAL EXPONENT 2"),
       "\"GTOs INITIAL EXPONENT 2\" m1306 [GTO]", "m2232"},
      {"a scan's start beside automatic exponents with an exponent 0",
       base().set("GTO", "AUTO INITIAL EXP", "Y").set("GTO", "INITIAL EXP FITTED AT RADIUS", "2.5")
           .set("GTO", "GTOs INITIAL EXPONENT 1", "0"),
       "\"GTOs INITIAL EXPONENT 1\" m1306 [GTO]", "m1426"},
      {"bad power before a negative radius", two_terms("0", "0", "-1", "0", "N").set("FUNC", "R POWER OF FUNCTION 1", "x"),
       "\"R POWER OF FUNCTION 1\" m1306 [FUNC]", "m1308 m1310"},
      {"negative radius before a negative exponent",
       two_terms("0", "0", "-1", "0", "N").set("GTO", "GTOs INITIAL EXPONENT 1", "-1"),
       "\"FUNCTION TRIMMING RADIUS 2\" m1306 [TRIM]", "m1317"},
      // A term without an exponential factor that does not decay: its A
      // value is not above 0, whichever tab wrote it.
      {"constant term (STO, alpha 0)", base().set("FUNC", "FUNCTION ALPHA EXPONENT 1", "0"),
       "\"A VALUE 1\" m1306 [FUNC]", "m2220"},
      {"second term with alpha and beta 0 (GSTO)",
       two_terms("0", "0", "0", "0", "N").set("FUNC", "FUNCTION ALPHA EXPONENT 2", "0"), "\"A VALUE 2\" m1306 [FUNC]",
       "m2220"},
      {"BO term with A 0", base().set("FUNC", "FUNCTION ALPHA EXPONENT 1", "0")
                               .set("FUNC", "R SECOND POWER OF FUNCTION 1", "3").set("TRIM", "TRIMMING TYPE", "T")
                               .set("TRIM", "FUNCTION TRIMMING RADIUS 1", "5"),
       "\"A VALUE 1\" m1306 [FUNC]", "m2220"},
      {"negative A without a second power", base().set("FUNC", "FUNCTION ALPHA EXPONENT 1", "0")
                                                .set("FUNC", "A VALUE 1", "-1"),
       "\"A VALUE 1\" m1306 [FUNC]", "m2220"},
      // Nothing to fit, or a Gaussian that cannot be normalised.
      {"no reference terms", no_terms(base()), "\"NUMBER OF FUNCTIONS\" m1306 [FUNC]",
       "m1427"},
      {"coefficient 0", base().set("FUNC", "FUNCTION COEFFICIENT 1", "0"),
       "\"FUNCTION COEFFICIENT 1\" m1306 [FUNC]", "m1427"},
      {"every coefficient 0", two_terms("0", "0", "0", "0", "N").set("FUNC", "FUNCTION COEFFICIENT 1", "0.0")
                                  .set("FUNC", "FUNCTION COEFFICIENT 2", "-0"),
       "\"FUNCTION COEFFICIENT n\" m1306 [FUNC]", "m1427"},
      {"exponent 0", base().set("GTO", "GTOs INITIAL EXPONENT 2", "0"), "\"GTOs INITIAL EXPONENT 2\" m1306 [GTO]",
       "m1426"},
      {"absent exponent", base().drop("GTO", "GTOs INITIAL EXPONENT 1"), "\"GTOs INITIAL EXPONENT 1\" m1306 [GTO]",
       "m2232"},
      {"blank exponent", base().set("GTO", "GTOs INITIAL EXPONENT 1", ""), "\"GTOs INITIAL EXPONENT 1\" m1306 [GTO]",
       "m1426"},
      {"fixed exponent 0", base().set("GTO", "GTOs INITIAL EXPONENT 1", "0").set("GTO", "GTOs EXPONENT FIXED 1", "Y"),
       "\"GTOs INITIAL EXPONENT 1\"", "m1426"},
      {"subnormal exponent", base().set("GTO", "GTOs INITIAL EXPONENT 1", "1E-4940"), "\"GTOs INITIAL EXPONENT 1\"",
       "m1426"},
      {"exponent too small for a g-type Gaussian", base().set("GTO", "GTOs INITIAL EXPONENT 2", "1E-300")
                                                       .set("GTO", "R POWER OF GTO 2", "4"),
       "\"GTOs INITIAL EXPONENT 2\"", "m1426"},
      {"exponent 0 left out of the Monte Carlo search",
       monte_carlo(base()).set("GTO", "GTOs INITIAL EXPONENT 1", "0").set("MTC", "MONTECARLO EXP GTO 1", "0"),
       "\"GTOs INITIAL EXPONENT 1\"", "m1426"},
      {"fixed exponent 0 in the Monte Carlo search",
       monte_carlo(base()).set("GTO", "GTOs INITIAL EXPONENT 1", "0").set("GTO", "GTOs EXPONENT FIXED 1", "Y"),
       "\"GTOs INITIAL EXPONENT 1\"", "m1426"},
  };
  // Only the first fault is expected in each report. The cases that put one bad key before another
  // check which of the two is named.
  for (const auto& c : cases) {
    const std::string report = run(c.dat);
    EXPECT_EQ(s.INPUT_ERROR, 1) << c.what;
    EXPECT_EQ(report.rfind(" m1311\n \n", 0), 0u) << c.what << "\n" << report;
    EXPECT_NE(report.find(c.key), std::string::npos) << c.what << "\n" << report;
    EXPECT_NE(report.find(c.line), std::string::npos) << c.what << "\n" << report;
    EXPECT_EQ(console, " \n m1322\n m1323\n") << c.what;
  }
}

// A count of -5 and one of 1E9 must not size F or G, so neither grows past its slot 0. Only the
// README's count of -1 with a data file selects tabulated data, so FDP_MODE stays false.
TEST_F(Input, BadCountsNeverSizeArrays) {
  run(base().set("FUNC", "NUMBER OF FUNCTIONS", "-5").set("GTO", "NUMBER OF GAUSSIAN FUNCTIONS", "1E9"));
  EXPECT_EQ(s.INPUT_ERROR, 1);
  EXPECT_LE(s.F.size(), 1u);
  EXPECT_LE(s.G.size(), 1u);
  EXPECT_FALSE(s.FDP_MODE);  // a bad count is not taken for tabulated data
}

// TRIM_RMAX is the largest radius plus delta. With radii 2 and 2 and deltas 0 and 0.5 it is 2.5;
// with radii 3 and 4 and delta 0.25 each it is 4.25. Under type S, equal radii with no deltas are
// read as type T, and a delta of 0 beside a nonzero one is stored as 1.0e-4.
TEST_F(Input, TrimmingSettings) {
  struct Case {
    const char* what;
    Dat dat;
    char type, same;
    real trim_rmax, max_delta, delta1;
  } cases[] = {
      {"different deltas", two_terms("2", "0", "2", "0.5", "S"), 'S', 'N', 2.5Q, 0.5Q, 1.0e-4Q},
      {"equal radii, no deltas", two_terms("3", "0", "3", "0", "S"), 'T', 'Y', 3, 0, 0},
      {"different radii", two_terms("3", "0.25", "4", "0.25", "H"), 'H', 'N', 4.25Q, 0.25Q, 0.25Q},
      {"no trimming", two_terms("0", "0", "0", "0", "N"), 'N', 'Y', 20, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.dat), "") << c.what;
    EXPECT_EQ(s.TRIM_TYPE, c.type) << c.what;
    // Trimming is on for every type except N.
    EXPECT_EQ(s.TRIM_ON, c.type == 'N' ? 'N' : 'Y') << c.what;
    EXPECT_EQ(s.SAME_TRIM, c.same) << c.what;
    EXPECT_EQ(to_text(s.TRIM_RMAX), to_text(c.trim_rmax)) << c.what;
    EXPECT_EQ(to_text(s.MAX_DELTA), to_text(c.max_delta)) << c.what;
    EXPECT_EQ(to_text(s.F[1].TRIM_DELTA), to_text(c.delta1)) << c.what;
    EXPECT_EQ(s.TRIM_RMIN, 0) << c.what;
  }
}

// set() changes bo in place and returns it, so each pass of the loop below only swaps the trimming
// type on the same file.
TEST_F(Input, PowersExchangeAndTermsWithoutExponentials) {
  // A term without exponential factor: powers exchanged, trimmed at A.
  Dat bo = base().set("FUNC", "A VALUE 1", "2").set("FUNC", "R POWER OF FUNCTION 1", "1");
  bo.set("FUNC", "R SECOND POWER OF FUNCTION 1", "3").set("FUNC", "FUNCTION ALPHA EXPONENT 1", "0");
  bo.set("TRIM", "FUNCTION DELTA VALUE 1", "0.5");
  for (const char* type : {"N", "S"}) {
    EXPECT_EQ(run(bo.set("TRIM", "TRIMMING TYPE", type)), "");
    EXPECT_EQ(s.F[1].R_POWER, 3);
    EXPECT_EQ(s.F[1].R_SECOND_POWER, 1);
    EXPECT_EQ(s.F[1].TRIM_RADIUS, 2);
    EXPECT_EQ(s.F[1].TRIM_DELTA, 0);
    // A term without an exponential factor forces type T whether the file says N or S, and its
    // delta is dropped.
    EXPECT_EQ(s.TRIM_TYPE, 'T') << type;
    // The plot reaches twice the largest A value, 4 for A = 2, and the scale for a decay radius of
    // 2 is 10.
    EXPECT_EQ(s.RMAX, 2);  // the largest A value
    EXPECT_EQ(s.GRAPH_RMAX, 4);
    EXPECT_EQ(s.R_SCALE, 10);
  }
  // Without a second power the first is still the power of r, and the term
  // still ends at its A value, whatever trimming radius the file gives it.
  Dat plain = base().set("FUNC", "A VALUE 1", "1").set("FUNC", "FUNCTION ALPHA EXPONENT 1", "0");
  plain.set("FUNC", "R POWER OF FUNCTION 1", "2").set("TRIM", "FUNCTION TRIMMING RADIUS 1", "25");
  for (const char* type : {"N", "T", "S"}) {
    EXPECT_EQ(run(plain.set("TRIM", "TRIMMING TYPE", type)), "");
    EXPECT_EQ(s.F[1].R_POWER, 0);
    EXPECT_EQ(s.F[1].R_SECOND_POWER, 2);
    // The radius 25 given in the file is replaced by the A value 1 under every trimming type.
    EXPECT_EQ(s.F[1].TRIM_RADIUS, 1) << type;
    EXPECT_EQ(s.F[1].TRIM_DELTA, 0) << type;
    EXPECT_EQ(s.TRIM_TYPE, 'T') << type;
    EXPECT_EQ(s.TRIM_RMAX, 1) << type;
  }
  // A term of coefficient 0 is nothing: it may lack an exponential factor.
  Dat zero = two_terms("0", "0", "0", "0", "N").set("FUNC", "FUNCTION ALPHA EXPONENT 2", "0");
  // Here the second term has coefficient 0 and no exponential factor and is accepted. With
  // coefficient 0.5 the same term is refused in the "GSTO" case above.
  EXPECT_EQ(run(zero.set("FUNC", "FUNCTION COEFFICIENT 2", "0")), "");
  // With an exponential factor: powers exchanged, trimming kept.
  Dat ex = base().set("FUNC", "A VALUE 1", "2").set("FUNC", "R POWER OF FUNCTION 1", "1");
  ex.set("FUNC", "R SECOND POWER OF FUNCTION 1", "3").set("TRIM", "FUNCTION TRIMMING RADIUS 1", "5");
  // With alpha 1 the powers 1 and 3 are still exchanged, but the term keeps trimming radius 5 and
  // type N, since only terms without an exponential factor are cut at A.
  EXPECT_EQ(run(ex), "");
  EXPECT_EQ(s.F[1].R_POWER, 3);
  EXPECT_EQ(s.F[1].TRIM_RADIUS, 5);
  EXPECT_EQ(s.TRIM_TYPE, 'N');
  // The decay radius saw the power of r as read (1): r exp(-r) reaches 1e-8 at r = 22.
  EXPECT_EQ(s.RMAX, 23);
  // So with a second power of 0: r |2 - r|^0 exp(-r).
  EXPECT_EQ(run(ex.set("FUNC", "R SECOND POWER OF FUNCTION 1", "0")), "");
  EXPECT_EQ(s.F[1].R_POWER, 0);
  EXPECT_EQ(s.F[1].R_SECOND_POWER, 1);
  EXPECT_EQ(s.F[1].TRIM_RADIUS, 5);
  EXPECT_EQ(s.RMAX, 23);
}

// A term without exponential factor as the S-BO tab writes it, C r^n |A - r|^m
// with the power of r first, normalised: its constant, its overlap with a
// Gaussian and its value are those of r^n |A - r|^m on [0, A], computed here
// without the engine's routines.
TEST_F(Input, ATermWithAnAValueTakesItsFirstPowerForR) {
  // beta equals the exponent given to the single Gaussian below, so the Simpson overlap uses the
  // same Gaussian the engine integrates against.
  const long double A = 2, beta = 0.5L;
  auto f = [&](long double r, int n, int m) { return std::pow(r, n) * std::pow(A - r, m); };
  // int_0^A r^(2n+2) (A - r)^(2m) dr = A^(2n+2m+3) B(2n+3, 2m+1)
  auto norm2 = [&](int n, int m) {
    // For n = 2, m = 0 this gives 2^7 Gamma(7) Gamma(1) / Gamma(8) = 128 / 7, which is the
    // integral of r^6 over [0, 2].
    return std::pow(A, 2 * n + 2 * m + 3) * std::tgamma(2.0L * n + 3) * std::tgamma(2.0L * m + 1) /
           std::tgamma(2.0L * n + 2 * m + 4);
  };
  // int_0^A r^n (A - r)^m exp(-beta r^2) r^2 dr by Simpson's rule.
  auto overlap = [&](int n, int m) {
    // Simpson's rule needs an even number of steps. The weights run 1, 4, 2, 4, ..., 4, 1, and the
    // sum is scaled by h/3.
    const int steps = 4000;
    const long double h = A / steps;
    long double sum = 0;
    for (int k = 0; k <= steps; ++k) {
      const long double r = k * h;
      const long double w = k == 0 || k == steps ? 1 : k % 2 == 1 ? 4 : 2;
      sum += w * f(r, n, m) * std::exp(-beta * r * r) * r * r;
    }
    return sum * h / 3;
  };
  // Relative error against a long double reference. The 1e-17 bounds sit near long double
  // precision, so the engine's quad values must agree to about that.
  auto rel = [](real got, long double want) { return std::abs(static_cast<long double>(got) / want - 1); };
  struct Case {
    int n, m;
  } cases[] = {{2, 0}, {0, 3}, {1, 2}};
  for (const Case& c : cases) {
    const std::string what = "n " + std::to_string(c.n) + ", m " + std::to_string(c.m);
    // A single Gaussian avoids the refusal of keys above the count. Normalisation is switched on
    // so NORMALIZE below computes the term's constant.
    Dat d = one_gaussian(base()).set("FUNC", "NORMALIZED", "Y").set("FUNC", "FUNCTION ALPHA EXPONENT 1", "0");
    d.set("FUNC", "R POWER OF FUNCTION 1", std::to_string(c.n));
    d.set("FUNC", "R SECOND POWER OF FUNCTION 1", std::to_string(c.m)).set("FUNC", "A VALUE 1", "2.0");
    d.set("TRIM", "FUNCTION TRIMMING RADIUS 1", "2.0").set("TRIM", "TRIMMING TYPE", "T");
    d.set("GTO", "GTOs INITIAL EXPONENT 1", "0.5");
    // ASSERT stops this test at a refused file, since the checks below would read a partly filled
    // state.
    ASSERT_EQ(run(d), "") << what;
    EXPECT_EQ(s.F[1].TRIM_RADIUS, 2) << what;
    EXPECT_EQ(s.RMAX, 2) << what;
    EXPECT_EQ(s.GRAPH_RMAX, 4) << what;
    // The constant C is taken only after NORMALIZE.
    NORMALIZE(s);
    const real C = s.F[1].COEF;
    EXPECT_LT(rel(C, 1 / std::sqrt(norm2(c.n, c.m))), 1e-17L) << what;
    // The overlap is compared with the plain integral of r^n (A - r)^m exp(-0.5 r^2) r^2, so the
    // test expects INTEGRATE to bring in neither C nor any factor of the Gaussian.
    EXPECT_LT(rel(INTEGRATE(s, 'F', 1, 'G', 1), overlap(c.n, c.m)), 1e-13L) << what;
    // Both radii lie inside [0, A], where the term is C r^n (2 - r)^m.
    for (long double r : {0.5L, 1.25L})
      EXPECT_LT(rel(YCALC1(s, r, 2), static_cast<long double>(C) * f(r, c.n, c.m)), 1e-17L)
          << what << ", r " << double(r);
  }
}

TEST(Decay, RadiusOfTheReferenceFunction) {
  // This local term builder hides krt::test's term and sets only these five fields, leaving the
  // rest at their defaults.
  auto term = [](real coef, real alpha, real beta, real power, real a) {
    RADIAL_TERM t;
    t.COEF = coef;
    t.ALPHA = alpha;
    t.BETA = beta;
    t.R_POWER = power;
    t.A_VALUE = a;
    return t;
  };
  // rmax is the value returned, and graph_rmax is what GRAPH_RMAX holds afterwards.
  struct Case {
    const char* what;
    std::vector<RADIAL_TERM> terms;
    real rmax, graph_rmax;
  } cases[] = {
      {"exp(-r)", {term(1, 1, 0, 0, 0)}, 20, 7},
      {"-exp(-r)", {term(-1, 1, 0, 0, 0)}, 20, 7},  // the sign does not end the search
      {"node", {term(1, 1, 0, 0, 0), term(-1, 1, 0, 1, 0)}, 23, 10},  // (1 + r) exp(-r)
      // Beyond 40 whole radii, and with a Gaussian term, in steps of the
      // decay length L: e^(-r)'s radii times L.
      {"slow decay", {term(1, 0.0001Q, 0, 0, 0)}, 19 * (1 / 0.0001Q) + 1 / 0.0001Q, 7 * (1 / 0.0001Q)},
      {"exp(-1.5 r) + 0.5 exp(-0.7 r^2)", {term(1, 1.5Q, 0, 0, 0), term(0.5Q, 0, 0.7Q, 0, 0)},
       19 * (1 / 1.5Q) + 1 / 1.5Q, 7 * (1 / 1.5Q)},
      // On whole radii from 10 to 40: e^(-2 r) falls below 1e-8 first at 10.
      {"exp(-2 r)", {term(1, 2, 0, 0, 0)}, 11, 4},
      {"no exponentials", {term(1, 0, 0, 0, 2), term(1, 0, 0, 0, 3.5Q)}, 3.5Q, 7},
      {"no terms", {}, 0, 0},
      {"polynomial beside an exponential", {term(1, 0, 0, 0, 0), term(1, 1, 0, 0, 0)}, 10000, -1},
      {"Gaussian", {term(1, 0, 1, 0, 5)}, 6, 3},
  };
  for (const auto& c : cases) {
    GLOBAL s;
    // GRAPH_RMAX starts at -1, so a case that leaves it untouched can be told apart. The
    // polynomial beside an exponential expects exactly that -1.
    s.GRAPH_RMAX = -1;
    s.NUM_FUNCTIONS = static_cast<int>(c.terms.size());
    // Slot 0 is a blank term, so the cases' terms sit at indexes 1 to n as the engine expects.
    s.F.assign(1, RADIAL_TERM{});
    s.F.insert(s.F.end(), c.terms.begin(), c.terms.end());
    // Comparing as text checks every digit. For alpha 1e-4 the decay length is L = 10000, so rmax
    // is 19 L + L = 200000 and graph_rmax is 7 L = 70000.
    EXPECT_EQ(to_text(GET_LMAX_GAUSS(s)), to_text(c.rmax)) << c.what;
    EXPECT_EQ(to_text(s.GRAPH_RMAX), to_text(c.graph_rmax)) << c.what;
  }
}

// C·F has the radii of F for every C, to the last bit, and its automatic
// initial exponents to 26 digits, far beyond the 16 printed (the weight of
// C·F, summed over 4000 radii to find where peeling starts, rounds apart
// from that of F from about the 30th digit on); a
// function that decays within 10 whole radii is followed on
// its own scale, so that e^(-a r) has the radii of e^(-r) divided by a and
// the automatic exponents of e^(-r) times a^2.
TEST_F(Input, AConstantFactorChangesNoRadiusAndNoAutomaticExponent) {
  struct Function {
    const char* what;
    std::vector<std::pair<real, std::map<std::string, std::string>>> terms;  // coefficient, other keys
  };
  const Function functions[] = {
      {"exp(-r)", {{1, {}}}},
      {"r^2 exp(-r)", {{1, {{"R POWER OF FUNCTION", "2"}}}}},
      {"(1 - r) exp(-r)", {{1, {}}, {-1, {{"R POWER OF FUNCTION", "1"}}}}},
      {"r exp(-r^2)", {{1, {{"R POWER OF FUNCTION", "1"}, {"FUNCTION ALPHA EXPONENT", "0"}, {"FUNCTION BETA EXPONENT", "1"}}}}},
      {"exp(-10 r)", {{1, {{"FUNCTION ALPHA EXPONENT", "10"}}}}},
      {"exp(-30000 r)", {{1, {{"FUNCTION ALPHA EXPONENT", "30000"}}}}},
      {"r exp(-1000000 r)", {{1, {{"R POWER OF FUNCTION", "1"}, {"FUNCTION ALPHA EXPONENT", "1000000"}}}}},
  };
  struct Found {
    std::string radii;
    std::vector<real> beta;
  };
  // Builds a file in which each term starts as exp(-r) and takes its own keys on top. It reads the
  // file, records the four radii as text, then peels three s-type Gaussians and returns their
  // exponents.
  const auto found = [&](const Function& f, const char* factor) {
    Dat d = base();
    d.set("FUNC", "NUMBER OF FUNCTIONS", std::to_string(f.terms.size()));
    for (std::size_t i = 1; i <= f.terms.size(); ++i) {
      // The key index carries its leading blank, as in "FUNCTION COEFFICIENT 1".
      const std::string n = " " + std::to_string(i);
      d.set("FUNC", "R POWER OF FUNCTION" + n, "0").set("FUNC", "R SECOND POWER OF FUNCTION" + n, "0");
      d.set("FUNC", "FUNCTION ALPHA EXPONENT" + n, "1").set("FUNC", "FUNCTION BETA EXPONENT" + n, "0");
      d.set("FUNC", "A VALUE" + n, "0");
      d.set("TRIM", "FUNCTION TRIMMING RADIUS" + n, "0").set("TRIM", "FUNCTION DELTA VALUE" + n, "0");
      const auto& [sign, keys] = f.terms[i - 1];
      d.set("FUNC", "FUNCTION COEFFICIENT" + n, (sign < 0 ? "-" : "") + std::string(factor));
      // set() replaces the defaults just written in place, so each key appears once.
      for (const auto& [key, value] : keys) d.set("FUNC", key + n, value);
    }
    // The typed exponents 1 are only the start; AUTO INITIAL EXP Y makes INITIAL_EXP peel its own.
    d.set("GTO", "NUMBER OF GAUSSIAN FUNCTIONS", "3").set("GTO", "AUTO INITIAL EXP", "Y");
    for (const char* j : {"1", "2", "3"}) {
      d.set("GTO", std::string("R POWER OF GTO ") + j, "0").set("GTO", std::string("GTOs INITIAL EXPONENT ") + j, "1");
      d.set("GTO", std::string("GTOs EXPONENT FIXED ") + j, "N");
    }
    EXPECT_EQ(run(d), "") << f.what << " times " << factor;
    Found r;
    r.radii = to_text(s.RMAX) + " " + to_text(s.GRAPH_RMAX) + " " + to_text(s.FINE_DECAY_RMAX) + " " + to_text(s.R_SCALE);
    // Peeling can print to the console, as the iron orbital test shows, so the output is captured
    // and discarded.
    testing::internal::CaptureStdout();
    INITIAL_EXP(s);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.NUM_ERROR, 0) << f.what << " times " << factor;
    for (int j = 1; j <= 3; ++j) {
      r.beta.push_back(s.G[j].BETA);
    }
    return r;
  };
  // The factor 1 results are the reference for every other factor of the same function.
  std::map<std::string, Found> at_one;
  for (const Function& f : functions) {
    at_one[f.what] = found(f, "1");
    for (const char* factor : {"1E-3", "1E-6", "1E-9", "1E6"}) {
      const Found r = found(f, factor);
      // The radii must match to the last digit, but the exponents only within 1e-26, for the
      // reason the comment above the test gives.
      EXPECT_EQ(r.radii, at_one[f.what].radii) << f.what << " times " << factor;
      for (int j = 0; j < 3; ++j)
        EXPECT_TRUE(krt::abs(r.beta[j] / at_one[f.what].beta[j] - 1) < 1e-26Q)
            << f.what << " times " << factor << ": " << to_text(r.beta[j] / at_one[f.what].beta[j] - 1);
    }
  }
  const auto radii = [](real rmax, real graph_rmax, real fine, real scale) {
    return to_text(rmax) + " " + to_text(graph_rmax) + " " + to_text(fine) + " " + to_text(scale);
  };
  // e^(-r) on whole radii, as it has always been; r e^(-r^2), a Gaussian
  // term, on steps of its decay length 1: the same radii, the decay radius
  // also held as the one found on those steps.
  EXPECT_EQ(at_one["exp(-r)"].radii, radii(20, 7, 0, 30));
  // For r exp(-r^2) the radii are 6, 3, 6 and 12, and FINE_DECAY_RMAX holds the decay radius 6.
  // For exp(-r) FINE_DECAY_RMAX stays 0.
  EXPECT_EQ(at_one["r exp(-r^2)"].radii, radii(6, 3, 6, 12));
  // Functions that decay within 10 whole radii: the plot ends where e^(-a r)
  // has fallen as e^(-r) at 7, the decay radius and the range of the
  // integrals are those of e^(-r) over a, and the exponents are those of
  // e^(-r) times a^2.
  for (const real a : {real(10), real(30000)}) {
    const std::string what = a == 10 ? "exp(-10 r)" : "exp(-30000 r)";
    // For a = 10 this is 1.9 + 0.1 = 2, with plot radius 0.7 and scale 3.
    const real decay = 19 * (1 / a) + 1 / a;
    EXPECT_EQ(at_one[what].radii, radii(decay, 7 * (1 / a), decay, (1 / a) * 30)) << what;
    for (int j = 0; j < 3; ++j)
      EXPECT_TRUE(krt::abs(at_one[what].beta[j] / (a * a * at_one["exp(-r)"].beta[j]) - 1) < 1e-26Q)
          << what << " " << j << ": " << to_text(at_one[what].beta[j] / (a * a * at_one["exp(-r)"].beta[j]) - 1);
  }
}

TEST(Decay, RadialScale) {
  struct Case {
    real rmax, scale;
  } cases[] = {{16, 24}, {15.5Q, 31}, {5, 10}, {1, 5}, {0.5Q, 5}, {0.01Q, 5}, {0.009Q, 1}, {0, 1}, {-3, 1}, {20, 30}};
  // The cases give 1.5 times the radius at 16 and 20 and twice it at 15.5 and 5. From 0.01 up to 1
  // they give at least 5, and at 0.009, 0 and below they give 1. Comparing as text checks every
  // digit.
  for (const auto& c : cases) EXPECT_EQ(to_text(R_SCALE_OF(c.rmax)), to_text(c.scale)) << to_text(c.rmax, 6);
}

// Term i gets alpha 0.5 + 0.05 i and R power i % 3, and Gaussian j gets exponent 0.01 j.
// std::to_string writes these with six decimals, so term 100 reads "5.500000", which is 5.5.
TEST_F(Input, AHundredTermsAndAHundredGaussiansAreReadAndOneMoreIsRefused) {
  Dat d = base();
  d.set("FUNC", "NUMBER OF FUNCTIONS", "100");
  for (int i = 1; i <= 100; ++i) {
    const std::string n = std::to_string(i);
    d.set("FUNC", "R POWER OF FUNCTION " + n, std::to_string(i % 3)).set("FUNC", "R SECOND POWER OF FUNCTION " + n, "0");
    d.set("FUNC", "FUNCTION ALPHA EXPONENT " + n, std::to_string(0.5 + 0.05 * i));
    d.set("FUNC", "FUNCTION BETA EXPONENT " + n, "0").set("FUNC", "FUNCTION COEFFICIENT " + n, "1");
    d.set("FUNC", "A VALUE " + n, "0");
    d.set("TRIM", "FUNCTION TRIMMING RADIUS " + n, "0").set("TRIM", "FUNCTION DELTA VALUE " + n, "0");
  }
  d.set("GTO", "NUMBER OF GAUSSIAN FUNCTIONS", "100");
  for (int j = 1; j <= 100; ++j) {
    const std::string n = std::to_string(j);
    d.set("GTO", "R POWER OF GTO " + n, "0").set("GTO", "GTOs INITIAL EXPONENT " + n, std::to_string(0.01 * j));
    d.set("GTO", "GTOs EXPONENT FIXED " + n, "N");
  }
  EXPECT_EQ(run(d), "");
  EXPECT_EQ(s.INPUT_ERROR, 0);
  EXPECT_EQ(s.NUM_FUNCTIONS, 100);
  EXPECT_EQ(s.NUM_GAUSSIANS, 100);
  EXPECT_EQ(s.F[100].ALPHA, 5.5Q);

  // set() changes d in place, so d still has 101 Gaussians on the next line.
  EXPECT_NE(run(d.set("GTO", "NUMBER OF GAUSSIAN FUNCTIONS", "101")).find("m1312 [1,100]"), std::string::npos);
  // Both counts are now too large, and the report must name the range of the function count.
  EXPECT_NE(run(d.set("FUNC", "NUMBER OF FUNCTIONS", "101")).find("m1312 [-1,100]"), std::string::npos);
}

namespace {

// TEXT with its line WHAT (whole) replaced by WITH (lines of their own).
std::string replaced(std::string text, const std::string& what, const std::string& with) {
  // The line is matched with a newline on each side, so only whole lines match, only the first one
  // is replaced, and the file's first line can never match. WITH may contain newlines and so stand
  // for several lines.
  const auto at = text.find("\n" + what + "\n");
  // A missing line fails the test but returns the text unchanged, so the remaining cases still
  // run.
  if (at == std::string::npos) ADD_FAILURE() << "no line " << what;
  return at == std::string::npos ? text : text.replace(at + 1, what.size(), with);
}

// The number of the last line of TEXT that holds PART.
int line_number(const std::string& text, const std::string& part) {
  // Lines are counted from 1. The loop runs while from <= size, so a last line without a newline
  // is still read. The result is 0 when no line holds PART.
  int n = 0, found = 0;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    ++n;
    if (text.substr(from, end - from).find(part) != std::string::npos) found = n;
    from = end + 1;
  }
  return found;
}

}  // namespace

// Fit input files written by hand in the ways users write them: each is
// read as written, or refused naming the line, the key and the value read.
TEST_F(Input, HandWrittenFilesAreReadAsWrittenOrRefused) {
  // one is base() with one term and two Gaussians. two has two terms, so keys for a second term
  // are within its count.
  const std::string one = base().text();
  const std::string two = two_terms("0", "0", "0", "0", "N").text();
  // The table file gives a count of 3 followed by three rows, so FDP_POINTS reads 3 in the README
  // recipe case.
  write_file(dir.file("mytable.txt"), "3\n0 1 0 0\n1 0.5 0 0\n2 0.1 0 0\n");
  const std::string table = "FDP DATA FILE=" + dir.file("mytable.txt");

  // Read as meant: CHECK is what the file asked for.
  const struct {
    const char* what;
    std::string text;
    std::function<bool(const GLOBAL&)> check;
  } accepted[] = {
      {"an indented key", replaced(two, "FUNCTION COEFFICIENT 2=0.5", "  FUNCTION COEFFICIENT 2=0.5"),
       [](const GLOBAL& g) { return g.F[2].COEF == 0.5Q; }},
      {"a tab before \"=\"", replaced(one, "NUMBER OF ITERATIONS=10", "NUMBER OF ITERATIONS\t=200"),
       [](const GLOBAL& g) { return g.NUM_ITERATIONS == 200; }},
      {"blanks around \"=\" and the value", replaced(one, "NORMALIZED=N", "NORMALIZED = Y \t"),
       [](const GLOBAL& g) { return g.NORMALIZED == 'Y'; }},
      {"the front end's \"AUTO INITIAL EXP =N\"", replaced(one, "AUTO INITIAL EXP=N", "AUTO INITIAL EXP =N"),
       [](const GLOBAL& g) { return g.AUTO_INITIAL_EXP == 'N'; }},
      {"an indented section line", replaced(one, "[MISC]", "  [MISC]"),
       [](const GLOBAL& g) { return g.NUM_ITERATIONS == 10; }},
      {"a key given twice with one value", replaced(one, "GRAPH POINTS=100", "GRAPH POINTS=100\nGRAPH POINTS=100"),
       [](const GLOBAL& g) { return g.GRAPH_POINTS == 100; }},
      {"comments, blank lines and a section of another name",
       "A fit of exp(-r)\n\n" + replaced(one, "[MTC]", "[NOTES]\nwho=me\n[MTC]\n; no Monte Carlo search"),
       [](const GLOBAL& g) { return g.INITIAL_MC == 'N'; }},
      {"the README's table recipe: the term keys stay",
       replaced(one, "NUMBER OF FUNCTIONS=1", "NUMBER OF FUNCTIONS=-1\n" + table),
       [](const GLOBAL& g) { return g.FDP_MODE && g.FDP_POINTS == 3; }},
      {"the keys that may be left out",
       base().drop("FUNC", "R POWER OF FUNCTION 1").drop("FUNC", "R SECOND POWER OF FUNCTION 1")
           .drop("FUNC", "FUNCTION BETA EXPONENT 1").drop("FUNC", "A VALUE 1")
           .drop("TRIM", "FUNCTION TRIMMING RADIUS 1").drop("TRIM", "FUNCTION DELTA VALUE 1")
           .drop("GTO", "R POWER OF GTO 2").set("GTO", "AUTO INITIAL EXP", "Y").drop("GTO", "GTOs INITIAL EXPONENT 1")
           .set("MISC", "CALCULATION METHOD", "3").drop("MISC", "EXIT VALUE").drop("MISC", "EXIT CRITERIA").text(),
       [](const GLOBAL& g) { return g.F[1].ALPHA == 1 && g.CALC_METHOD == 3 && g.G[2].R_POWER == 0; }},
      {"no range for a Gaussian the search leaves alone",
       monte_carlo(base()).set("MTC", "MONTECARLO EXP GTO 2", "0").drop("MTC", "LOWEST MONTECARLO EXP 2")
           .drop("MTC", "HIGHEST MONTECARLO EXP 2").text(),
       [](const GLOBAL& g) { return g.MONTCARLOYN[1] == 1 && g.MONTCARLOYN[2] == 0; }},
      {"keys this run does not use", base().set("MTC", "MONTECARLO TYPE", "0").set("MISC", "FIT CRITERIA POW", "2").text(),
       [](const GLOBAL& g) { return g.INITIAL_MC == 'N'; }},
      {"section lines with a comment after the \"]\"",
       replaced(replaced("[FUNC] ; the terms" + one.substr(6), "[GTO]", " [ GTO ]\t[p-type] "),
                "R POWER OF GTO 1=0", "R POWER OF GTO 1=1"),
       [](const GLOBAL& g) { return g.F[1].ALPHA == 1 && g.G[1].R_POWER == 1; }},
      {"a width under TRIMMING TYPE=T in a table fit, whose term keys are not read",
       replaced(replaced(replaced(one, "NUMBER OF FUNCTIONS=1", "NUMBER OF FUNCTIONS=-1\n" + table), "TRIMMING TYPE=N",
                         "TRIMMING TYPE=T"),
                "FUNCTION DELTA VALUE 1=0", "FUNCTION DELTA VALUE 1=1"),
       [](const GLOBAL& g) { return g.FDP_MODE && g.TRIM_TYPE == 'T'; }},
  };
  // Each accepted file must produce no report and pass its own check.
  for (const auto& c : accepted) {
    EXPECT_EQ(run_text(c.text), "") << c.what;
    EXPECT_EQ(s.INPUT_ERROR, 0) << c.what;
    EXPECT_TRUE(c.check(s)) << c.what;
  }

  // Refused: the report names the line AT (the last line holding it; none
  // for a missing key), the key and the value read, and what is wrong.
  const std::string nbsp_key = "FUNCTION\xC2\xA0" "COEFFICIENT 1=1";
  // at is text that identifies the offending line; line_number turns it into the last line holding
  // it, and "" means a missing key with no line.
  const struct {
    const char* what;
    std::string text;
    const char* at;
    const char* key;    // the key phrase, or the section
    const char* value;  // the value read ("" for a section line or no line)
    std::string why;
  } refused[] = {
      {"the recipe's two lines added below the count",
       replaced(one, "A VALUE 1=0", "A VALUE 1=0\nNUMBER OF FUNCTIONS=-1\n" + table), "NUMBER OF FUNCTIONS=-1",
       "\"NUMBER OF FUNCTIONS\" m1306 [FUNC]", "-1", "m2238 2 m2239 \"1\""},
      {"the [FUNC] block pasted at the end", one + "[FUNC]\nNUMBER OF FUNCTIONS=-1\n" + table + "\n", "[FUNC]",
       "m2236 [FUNC] m1307", "", "m2237"},
      {"a key above the first section", "NUMBER OF ITERATIONS=200\n" + one, "NUMBER OF ITERATIONS=200",
       "m1305 \"NUMBER OF ITERATIONS\" m1307", "200", "m2240"},
      {"a misspelt key", replaced(one, "FUNCTION BETA EXPONENT 1=0", "FUNCTION BETA EXPONET 1=0"), "EXPONET",
       "\"FUNCTION BETA EXPONET 1\" m1306 [FUNC]", "0", "m2241"},
      {"no blank before the index", replaced(one, "R POWER OF GTO 1=0", "R POWER OF GTO1=1"), "GTO1",
       "\"R POWER OF GTO1\" m1306 [GTO]", "1", "m2241"},
      {"a zero-padded index", replaced(one, "R POWER OF GTO 1=0", "R POWER OF GTO 01=1"), "GTO 01",
       "\"R POWER OF GTO 01\" m1306 [GTO]", "1", "m2241"},
      {"a no-break space in a key", replaced(one, "FUNCTION COEFFICIENT 1=1", nbsp_key), "\xC2\xA0",
       "\"FUNCTION\xC2\xA0" "COEFFICIENT 1\" m1306 [FUNC]", "1", "m2241"},
      {"a term above the count", replaced(one, "A VALUE 1=0", "A VALUE 1=0\nFUNCTION COEFFICIENT 2=0.5"),
       "COEFFICIENT 2", "\"FUNCTION COEFFICIENT 2\" m1306 [FUNC]", "0.5", "m2243 NUMBER OF FUNCTIONS=1 [FUNC]."},
      {"a Gaussian above the count", replaced(one, "GTOs EXPONENT FIXED 2=N", "GTOs EXPONENT FIXED 2=N\nR POWER OF GTO 3=0"),
       "GTO 3", "\"R POWER OF GTO 3\" m1306 [GTO]", "0", "m2243 NUMBER OF GAUSSIAN FUNCTIONS=2 [GTO]."},
      {"a search row above the count, no search", replaced(one, "INITIAL MONTECARLO=N", "INITIAL MONTECARLO=N\nMONTECARLO EXP GTO 3=1"),
       "GTO 3", "\"MONTECARLO EXP GTO 3\" m1306 [MTC]", "1", "m2243 NUMBER OF GAUSSIAN FUNCTIONS=2 [GTO]."},
      {"a decimal comma", replaced(one, "FUNCTION ALPHA EXPONENT 1=1", "FUNCTION ALPHA EXPONENT 1=1,5"), "1,5",
       "\"FUNCTION ALPHA EXPONENT 1\" m1306 [FUNC]", "1,5", "m2244 \"1,5\""},
      {"a count written 10,0", replaced(one, "NUMBER OF ITERATIONS=10", "NUMBER OF ITERATIONS=10,0"), "10,0",
       "\"NUMBER OF ITERATIONS\" m1306 [MISC]", "10,0", "m2244 \"10,0\""},
      {"two numbers for one key", replaced(one, "FUNCTION ALPHA EXPONENT 1=1", "FUNCTION ALPHA EXPONENT 1=1 2"), "1 2",
       "\"FUNCTION ALPHA EXPONENT 1\" m1306 [FUNC]", "1 2", "m1308 m2352"},
      {"two numbers for a count", replaced(one, "NUMBER OF ITERATIONS=10", "NUMBER OF ITERATIONS=200 300"), "200 300",
       "\"NUMBER OF ITERATIONS\" m1306 [MISC]", "200 300", "m1308 m2352"},
      {"a count followed by a word", replaced(one, "NUMBER OF ITERATIONS=10", "NUMBER OF ITERATIONS=200 steps"), "200 steps",
       "\"NUMBER OF ITERATIONS\" m1306 [MISC]", "200 steps", "m1308 m1309"},
      {"a note opening with \"[\" inside a section",
       replaced(one, "R POWER OF GTO 1=0", "[p-type Gaussians: power 1\nR POWER OF GTO 1=1"), "[p-type",
       "m2350 \"[p-type Gaussians: power 1\" m1307", "", "m2351"},
      {"an unclosed section line", replaced(one, "[TRIM]", "  [TRIM"), "[TRIM", "m2350 \"[TRIM\" m1307", "", "m2351"},
      {"a section line without a name", replaced(one, "[MISC]", "[MISC]\n[ ] notes"), "[ ] notes",
       "m2350 \"[ ] notes\" m1307", "", "m2351"},
      {"a negative trimming radius", two_terms("0", "0", "-1", "0", "N").text(), "RADIUS 2=-1",
       "\"FUNCTION TRIMMING RADIUS 2\" m1306 [TRIM]", "-1", "m1317"},
      {"a negative width", two_terms("1", "-0.5", "1", "0", "S").text(), "DELTA VALUE 1=-0.5",
       "\"FUNCTION DELTA VALUE 1\" m1306 [TRIM]", "-0.5", "m1317"},
      {"a BO term ending below 0, its radius",
       base().set("FUNC", "A VALUE 1", "-1").set("FUNC", "R SECOND POWER OF FUNCTION 1", "2")
           .set("FUNC", "FUNCTION ALPHA EXPONENT 1", "0").text(),
       "A VALUE 1=-1", "\"A VALUE 1\" m1306 [FUNC]", "-1", "m1317"},
      {"every exponent fixed",
       base().set("GTO", "GTOs EXPONENT FIXED 1", "Y").set("GTO", "GTOs EXPONENT FIXED 2", "Y").text(),
       "FIXED 2=Y", "m1305 \"GTOs EXPONENT FIXED 2\" m1306 [GTO]", "Y", "m2354"},
      {"a width under TRIMMING TYPE=T",
       two_terms("6", "0", "6", "1", "T").text(), "DELTA VALUE 2=1", "\"FUNCTION DELTA VALUE 2\" m1306 [TRIM]", "1",
       "m2353"},
      {"a width for a BO term under TRIMMING TYPE=T",
       base().set("FUNC", "FUNCTION ALPHA EXPONENT 1", "0").set("FUNC", "A VALUE 1", "3")
           .set("TRIM", "TRIMMING TYPE", "T").set("TRIM", "FUNCTION DELTA VALUE 1", "0.5").text(),
       "DELTA VALUE 1=0.5", "\"FUNCTION DELTA VALUE 1\" m1306 [TRIM]", "0.5", "m2353"},
      {"a width beside a BO term, which makes the trimming a cut",
       two_terms("4", "1", "0", "0", "S").set("FUNC", "FUNCTION ALPHA EXPONENT 2", "0").set("FUNC", "A VALUE 2", "5").text(),
       "DELTA VALUE 1=1", "\"FUNCTION DELTA VALUE 1\" m1306 [TRIM]", "1", "m2359"},
      {"an exit value with a decimal comma", replaced(one, "EXIT VALUE=1D-6", "EXIT VALUE=1,0E-10"), "1,0E-10",
       "\"EXIT VALUE\" m1306 [MISC]", "1,0E-10", "m2245"},
      {"a search without its points", monte_carlo(base()).drop("MTC", "POINTS NUMBER").text(), "",
       "\"POINTS NUMBER\" m1306 [MTC]", "", "m2232"},
      {"a search without its type", monte_carlo(base()).drop("MTC", "MONTECARLO TYPE").text(), "",
       "\"MONTECARLO TYPE\" m1306 [MTC]", "", "m2232"},
      {"a searched Gaussian without its range", monte_carlo(base()).drop("MTC", "HIGHEST MONTECARLO EXP 2").text(), "",
       "\"HIGHEST MONTECARLO EXP 2\" m1306 [MTC]", "", "m2232"},
      {"a term without its coefficient", base().drop("FUNC", "FUNCTION COEFFICIENT 1").text(), "",
       "\"FUNCTION COEFFICIENT 1\" m1306 [FUNC]", "", "m2232"},
      {"a trimmed term without its radius", base().set("TRIM", "TRIMMING TYPE", "S").set("TRIM", "FUNCTION DELTA VALUE 1", "1")
           .drop("TRIM", "FUNCTION TRIMMING RADIUS 1").text(), "",
       "\"FUNCTION TRIMMING RADIUS 1\" m1306 [TRIM]", "", "m2232"},
      {"no iteration count", base().drop("MISC", "NUMBER OF ITERATIONS").text(), "",
       "\"NUMBER OF ITERATIONS\" m1306 [MISC]", "", "m2232"},
      {"method 1 without its exit value", base().drop("MISC", "EXIT VALUE").text(), "", "\"EXIT VALUE\" m1306 [MISC]", "",
       "m2232"},
      {"a bad option, quoted", replaced(one, "NORMALIZED=N", "NORMALIZED = X"), "NORMALIZED",
       "\"NORMALIZED\" m1306 [FUNC]", "X", "m1313 Y m1314 N"},
  };
  for (const auto& c : refused) {
    const std::string report = run_text(c.text);
    EXPECT_EQ(s.INPUT_ERROR, 1) << c.what;
    EXPECT_EQ(report.rfind(" m1311\n \n", 0), 0u) << c.what << "\n" << report;
    EXPECT_NE(report.find(c.key), std::string::npos) << c.what << "\n" << report;
    // The line number in the report is recomputed from the same text the reader saw, so a case
    // stays correct when base() changes its layout.
    if (*c.at) {
      EXPECT_NE(report.find(" m2230 " + std::to_string(line_number(c.text, c.at)) + " m1501 "), std::string::npos)
          << c.what << "\n" << report;
      // A value is looked for only when the case gives one, because section-line faults have no
      // value.
      if (*c.value) {
        EXPECT_NE(report.find(" m2231 \"" + std::string(c.value) + "\""), std::string::npos) << c.what;
      }
    } else {
      // A missing key has no line to name, so the report must carry no line marker at all.
      EXPECT_EQ(report.find(" m2230 "), std::string::npos) << c.what << "\n" << report;
    }
    EXPECT_NE(report.find(" " + c.why), std::string::npos) << c.what << "\n" << report;
    // Every refused file prints the same console lines as the errors in
    // FirstErrorIsReportedWithItsKey.
    EXPECT_EQ(console, " \n m1322\n m1323\n") << c.what;
  }

  // A file that cannot hold a fit's keys is told what it is.
  std::string utf16;
  // Each ASCII byte is followed by a zero byte, giving little-endian UTF-16 text. The cases try it
  // both with and without the FF FE mark.
  for (const char ch : std::string("[FUNC]\r\nNUMBER OF FUNCTIONS=1\r\n")) utf16 += std::string{ch, '\0'};
  // The binary case takes an explicit length of 16 because the literal holds NUL bytes; those 16
  // bytes stop just before the final "=". The literal is split after "\x7F" so the E is not read
  // as part of the escape.
  const struct {
    const char* what;
    std::string text;
    const char* why;
  } whole[] = {
      {"empty", "", "m2233"},
      {"blank lines", " \n\t\n\n", "m2233"},
      {"UTF-16 with its byte-order mark", "\xFF\xFE" + utf16, "m1502"},
      {"UTF-16 without one", utf16, "m1502"},
      {"binary", std::string("\x7F" "ELF\x02\x01\x01\0\0\0[FUNC]=", 16), "m2234"},
      {"no key line", "Fit of exp(-r) with three Gaussians\nby Taylor's method\n", "m2235"},
  };
  // A file that cannot hold a fit gets a report of exactly four lines: the two opening lines, the
  // file name, and the reason. It names no key and no line.
  for (const auto& c : whole) {
    const std::string report = run_text(c.text);
    EXPECT_EQ(s.INPUT_ERROR, 1) << c.what;
    EXPECT_EQ(report, " m1311\n \n m1094 " + s.FILE_NAMES[DAT_FILE] + "\n \n " + c.why + "\n \n") << c.what;
  }
}
