// The results report: its whole text for one fit, its blocks with and
// without the Monte Carlo search and for each method, the number forms of
// its tables, the reordering of the Gaussians and the rows the Gaussian
// input builder takes from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FILES/builtin_messages.h"
#include "FILES/keyfile.h"
#include "FILES/results.h"
#include "LIBRARY/fit.h"
#include "results_test_util.h"

namespace krt {
namespace {

using Lines = std::vector<std::string>;

// The report's lines, the three time lines masked.
Lines report(GLOBAL& s) {
  const std::string text = RESULTS_REPORT_TEXT(s);
  Lines out;
  for (auto l : testing::crlf_lines(text)) {
    for (const char* label : {"TINI ", "TMC ", "TFIT "})
      if (l.rfind(label, 0) == 0) l = std::string(label) + "<time>";
    out.push_back(l);
  }
  return out;
}

Lines file_lines(const std::string& path) {
  Lines out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, f)) {
    std::string l(buf);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    out.push_back(l);
  }
  std::fclose(f);
  return out;
}

bool contains(const Lines& l, const std::string& line) {
  for (const auto& x : l)
    if (x == line) return true;
  return false;
}

// The lines from the first one equal to `from` up to (not including) `to`.
Lines between(const Lines& l, const std::string& from, const std::string& to) {
  Lines out;
  bool on = false;
  for (const auto& x : l) {
    if (x == from) on = true;
    if (on && x == to) break;
    if (on) out.push_back(x);
  }
  return out;
}

TEST(ResultsReport, WholeReportOfOneFit) {
  GLOBAL s = testing::fitted_state(testing::fresh_dir("whole"));
  const std::string text = RESULTS_REPORT_TEXT(s);
  // Every line ends with CR LF.
  std::size_t lf = 0, crlf = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') ++lf, crlf += (i > 0 && text[i - 1] == '\r');
  EXPECT_EQ(lf, crlf);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

  GLOBAL t = testing::fitted_state(testing::fresh_dir("whole2"));
  EXPECT_EQ(report(t), file_lines(std::string(KRT_TEST_DATA_DIR) + "/engine/fixtures/results_report_taylor.txt"));
}

TEST(ResultsReport, MonteCarloBlocks) {
  GLOBAL s = testing::fitted_state(testing::fresh_dir("mc"));
  s.INITIAL_MC = 'Y';
  s.MC_TYPE = 2;
  s.MC_POINTS = 1000000;
  const Lines r = report(s);
  EXPECT_TRUE(contains(r, " MCX  TRI; PTS1000000"));
  EXPECT_EQ(between(r, " SORTED", " COEFS"), (Lines{
                                                " SORTED",
                                                "",
                                                "        INI               MC",
                                                " ---------------------   ---------------------",
                                                "  2.000000000000000       50.00000000000000",
                                                "  1.000000000000000       0.300000000000000",
                                                "  0.500000000000000       0.50000000000E-06",
                                                "",
                                                "      MC                 FIN",
                                                " ---------------------   ---------------------",
                                                "  50.00000000000000       4.500000000000000",
                                                "  0.300000000000000       1.250000000000000",
                                                "  0.50000000000E-06       0.250000000000000",
                                                "",
                                            }));
  EXPECT_EQ(between(r, " ERR (sq):", ""),
            (Lines{" ERR (sq):", " E0 =   0.500000000000000     ", " E1 =   0.250000000000000     ",
                   " E2 =     1.000000000000000E-005"}));
  const Lines tail(r.end() - 4, r.end());
  EXPECT_EQ(tail, (Lines{"ITER    12 ITM", "TINI <time>", "TMC <time>", "TFIT <time>"}));

  // A uniform search of 100 trials.
  GLOBAL u = testing::fitted_state(testing::fresh_dir("mc2"));
  u.INITIAL_MC = 'Y';
  u.MC_TYPE = 1;
  u.MC_POINTS = 100;
  EXPECT_TRUE(contains(report(u), " MCX  UNI; PTS    100"));
}

TEST(ResultsReport, SettingsAndIterationsPerMethod) {
  struct Case {
    int method, limit, done, criterion;
    std::string method_line, criterion_line, exit_line, iteration_line;
  };
  const std::vector<Case> cases = {
      {1, 200, 13, 1, " METHOD TAYLOR", " CRIT GRADSMALL", " EXITV 1.000000000000000E-005", "ITER    12 ITM"},
      {2, 50, 51, 0, " METHOD SIMPLEX", "", "", "LIMITHIT    50 ITMIN"},
      {2, 50, 53, 0, " METHOD SIMPLEX", "", "", "LIMITHIT    52 ITMIN"},
      {3, 50, 7, 0, " METHOD POWELL", "", "", "ITER     6 ITMIN"},
      {4, 10, 11, 0, " METHOD PR", "", "", "LIMITHIT    10 ITMIN"},
      {5, 100, 1, 2, " METHOD SB", " CRIT STALL", " EXITV ---", "ITER     0 ITM"},
      {6, 100, 101, 1, " METHOD SB0", " CRIT GRADSMALL", " EXITV 1.000000000000000E-005", "LIMITHIT   100 ITM"},
      {1, 100, 41, 3, " METHOD TAYLOR", " CRIT DELTA", " EXITV 1.000000000000000E-005", "ITER    40 ITM"},
      // No method ran: no method line.
      {0, 100, 0, 0, "", "", "", "ITER     0 ITM"},
      {2, 0, 0, 0, "", "", "", "ITER     0 ITMIN"},
      {5, 0, 0, 1, "", " CRIT GRADSMALL", " EXITV 1.000000000000000E-005", "ITER     0 ITM"},
  };
  for (const auto& c : cases) {
    GLOBAL s = testing::fitted_state(testing::fresh_dir("method"));
    s.CALC_METHOD = c.method;
    s.NUM_ITERATIONS = c.limit;
    s.ITER_DONE = c.done;
    s.EXIT_CRITERIA = c.criterion;
    if (c.criterion == 0) s.EXIT_VALUE = 0;
    const Lines r = report(s);
    Lines expected = {" SETTINGS", " -----------------------------------------------------", ""};
    if (!c.method_line.empty()) expected.push_back(c.method_line);
    if (!c.criterion_line.empty()) expected.push_back(c.criterion_line);
    // The exit value only where a criterion reads it.
    if (!c.exit_line.empty()) expected.push_back(c.exit_line);
    // What the exit value bounds, for the criteria that have one.
    if (c.criterion == 1) expected.push_back(" EXITMEAS1");
    if (c.criterion == 3) expected.push_back(" EXITMEAS3");
    expected.push_back(" LIMIT " + std::to_string(c.limit));
    expected.push_back(" TRIMT ---");
    std::size_t h = 0;
    while (h < r.size() && r[h] != "                 SETTINGS") ++h;
    Lines got = {" SETTINGS"};
    for (std::size_t i = h + 1; i < r.size() && !(i > h + 2 && r[i].empty()); ++i) got.push_back(r[i]);
    EXPECT_EQ(got, expected) << "method " << c.method;
    EXPECT_TRUE(contains(r, c.iteration_line)) << c.iteration_line;
    EXPECT_EQ(s.ITER_DONE, c.done < 1 ? 1 : c.done);
  }
}

// A fit from automatic exponents ran from two starts: the settings name the
// start kept and how the other ended or where it was left, and the closing
// lines say that the count and the times are those of the start kept.
TEST(ResultsReport, TheTwoAutomaticStartsAreNamed) {
  struct Case {
    int kept;
    const char* other_error;  // "-1": the other start did not end well
    int left_at;              // the iteration where the other was left (0: it was not)
    Lines lines;
  } cases[] = {
      {PEEL_FROM_WEIGHT, "2.5e-5", 0, {" STARTS", " KEPT WEIGHT", " OTHER   2.500000000000000E-005"}},
      {PEEL_FROM_DECAY, "-1", 0, {" STARTS", " KEPT DECAY", " OTHER BAD"}},
      {PEEL_FROM_DECAY, "-1", 17, {" STARTS", " KEPT DECAY", " OTHER LEFT AT 17"}},
      // The kept fit's own error, to the digits printed: a tie, in words.
      {PEEL_FROM_DECAY, "1.0000000000000001e-5", 0, {" STARTS", " KEPT DECAY", " OTHER TIE"}},
  };
  for (const Case& c : cases) {
    GLOBAL s = testing::fitted_state(testing::fresh_dir("starts"));
    s.AUTO_INITIAL_EXP = 'Y';
    s.AUTOMATIC_START = c.kept;
    s.OTHER_START_ERROR = from_text(c.other_error);
    s.OTHER_START_LEFT_AT = c.left_at;
    const Lines r = report(s);
    const auto limit = std::find(r.begin(), r.end(), " LIMIT 200");
    ASSERT_NE(limit, r.end());
    EXPECT_EQ(Lines(limit + 1, limit + 4), c.lines);
    EXPECT_EQ(r.back(), "KEPT RUN");
    EXPECT_EQ(r[r.size() - 2], "TFIT <time>");
  }
}

// A radius scan's run after the first from automatic exponents ran three
// starts: the settings name the start kept and how each other one ended, a
// tie in words; the closing lines say that the count and the times are
// those of the start kept.
TEST(ResultsReport, TheThreeStartsOfAScanRunAreNamed) {
  struct Case {
    const char* what;
    bool scan_kept;
    int automatic;            // the automatic start the pair kept (or that stands)
    const char* automatic_error;  // where the scan start stands: the pair's kept fit ("-1": not well)
    const char* other_error;  // the other automatic start
    int left_at;
    const char* scan_error;   // where an automatic start stands: the scan start's ("-1": not well)
    Lines lines;
  } cases[] = {
      {"automatic kept", false, PEEL_FROM_WEIGHT, "0", "2.5e-5", 0, "3e-5",
       {" THREE STARTS", " KEPT WEIGHT", " DECAY: ERROR =   2.500000000000000E-005",
        " SCAN AT 2.500: ERROR =   3.000000000000000E-005"}},
      {"automatic kept, the scan start not well", false, PEEL_FROM_DECAY, "0", "-1", 4, "-1",
       {" THREE STARTS", " KEPT DECAY", " WEIGHT: LEFT AT 4", " SCAN AT 2.500: BAD"}},
      {"scan start kept", true, PEEL_FROM_DECAY, "2e-5", "-1", 0, "-1",
       {" THREE STARTS", " KEPT SCAN AT 2.500", " DECAY: ERROR =   2.000000000000000E-005", " WEIGHT: BAD"}},
      {"scan start kept on a tie", true, PEEL_FROM_WEIGHT, "1.0000000000000001e-5", "-1", 9, "-1",
       {" THREE STARTS", " KEPT SCAN AT 2.500", " WEIGHT: TIE", " DECAY: LEFT AT 9"}},
      {"scan start kept where neither automatic ended well", true, PEEL_FROM_DECAY, "-1", "-1", 0, "-1",
       {" THREE STARTS", " KEPT SCAN AT 2.500", " DECAY: BAD", " WEIGHT: BAD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GLOBAL s = testing::fitted_state(testing::fresh_dir("scan_starts"));
    s.AUTO_INITIAL_EXP = 'Y';
    s.START_FITTED_AT_RADIUS = from_text("2.5");
    s.SCAN_START_RAN = true;
    s.SCAN_START_KEPT = c.scan_kept;
    if (c.scan_kept) {
      s.KEPT_AUTOMATIC_START = c.automatic;
      s.KEPT_AUTOMATIC_ERROR = from_text(c.automatic_error);
    } else {
      s.AUTOMATIC_START = c.automatic;
      s.SCAN_START_ERROR = from_text(c.scan_error);
    }
    s.OTHER_START_ERROR = from_text(c.other_error);
    s.OTHER_START_LEFT_AT = c.left_at;
    const Lines r = report(s);
    const auto limit = std::find(r.begin(), r.end(), " LIMIT 200");
    ASSERT_NE(limit, r.end());
    EXPECT_EQ(Lines(limit + 1, limit + 5), c.lines);
    EXPECT_FALSE(contains(r, " FROM SCAN AT 2.500"));
    EXPECT_EQ(r.back(), "KEPT RUN");
  }
}

// A run from the exponents a radius scan fitted (typed exponents): the line
// of the radius they were fitted at, written as the range lines write radii,
// with the digits the radius needs, on the line of its words.
TEST(ResultsReport, TheRadiusAScanRunStartedFrom) {
  const std::pair<const char*, const char*> cases[] = {
      {"3", "3.000"},          {"3.75", "3.750"},        {"5.0000015", "5.0000015"},
      {"0.05", "0.0500"},      {"1.234567e-5", "0.1234567E-04"}, {"0", "0.000"},
      {"-0", "0.000"},         {"2.2303375", "2.2303375"}, {"1234567.5", "0.12345675E+07"},
  };
  for (const auto& [radius, text] : cases) {
    SCOPED_TRACE(radius);
    GLOBAL s = testing::fitted_state(testing::fresh_dir("scan_radius"));
    s.AUTO_INITIAL_EXP = 'N';
    s.START_FITTED_AT_RADIUS = from_text(radius);
    EXPECT_TRUE(contains(report(s), std::string(" FROM SCAN AT ") + text));
    EXPECT_EQ(SCAN_RADIUS_TEXT(from_text(radius)), text);
  }
}

TEST(ResultsReport, TrimmingNames) {
  const std::vector<std::pair<char, std::string>> cases = {
      {'N', " TRIMT ---"}, {'T', " TRIMT CUT"}, {'H', " TRIMT HFADE"}, {'S', " TRIMT SFADE"}};
  for (const auto& [type, line] : cases) {
    GLOBAL s = testing::fitted_state(testing::fresh_dir("trimname"));
    s.TRIM_TYPE = type;
    EXPECT_TRUE(contains(report(s), line)) << line;
    // A table of data is trimmed by none, whatever type the input names.
    s.FDP_MODE = true;
    EXPECT_TRUE(contains(report(s), " TRIMT ---")) << type;
  }
}

TEST(ResultsReport, ReferenceFunctionBlocks) {
  // Tabulated data: the heading and four lines, then the settings block.
  // Each end of the radius range takes two decimals, or as many more as it
  // takes to show three significant digits; below 1e-4 the exponential
  // form; both ends more digits where different ends would read alike.
  {
    auto dir = testing::fresh_dir("tab");
    GLOBAL s = testing::fitted_state(dir);
    std::FILE* f = std::fopen((dir / "p.DAT").c_str(), "wb");
    std::fputs("[FUNC]\r\nFDP DATA FILE=/data/orbital 2s.txt   \r\n", f);
    std::fclose(f);
    s.FDP_MODE = true;
    s.RMIN = 0;
    s.FDP_POINTS = 300;
    const struct {
      const char *first, *last, *range;
    } ranges[] = {
        {"0.5", "12.25", " RANGE [  0.500,  12.25]"},  // the first radius, whatever range is fitted
        {"1.5", "40", " RANGE [   1.50,  40.00]"},
        {"1e-4", "40", " RANGE [0.000100,  40.00]"},
        {"-0.25", "0.004", " RANGE [ -0.250,0.00400]"},
        {"0", "0.004", " RANGE [   0.00,0.00400]"},
        {"0.001", "0.01", " RANGE [0.00100, 0.0100]"},
        {"100.001", "100.004", " RANGE [100.001,100.004]"},
        {"2e-30", "3e-30", " RANGE [0.200E-29,0.300E-29]"},
        {"1.00001e-5", "1.00002e-5", " RANGE [0.100001E-04,0.100002E-04]"},
        {"0", "2.4e-298", " RANGE [   0.00,0.240E-297]"},  // rows 1e-300 apart
        {"0", "2.5e6", " RANGE [   0.00,0.250E+07]"},
    };
    for (const auto& c : ranges) {
      SCOPED_TRACE(c.range);
      s.F[1].DATA_R = from_text(c.first);
      s.RMAX = from_text(c.last);
      const Lines r = report(s);
      EXPECT_EQ(Lines(r.begin(), r.begin() + 10),
                (Lines{" -----------------------------------------------------", "                 REF F(r)",
                       " -----------------------------------------------------", "", " TAB",
                       " FILE /data/orbital 2s.txt", c.range, " PTS       300", "",
                       " -----------------------------------------------------"}));
    }
  }
  // Terms with their own trimming radii, Slater exponents 1 and -1 (their
  // sum is zero: the kind line says "no exponential factor", the formula
  // and table are those of exp(-alpha r)).
  {
    GLOBAL s = testing::fitted_state(testing::fresh_dir("trim3"));
    s.NUM_FUNCTIONS = 3;
    alloc1(s.F, 3);
    const double alpha[] = {0, 1, -1, 0}, radius[] = {0, 3, 4, 5}, delta[] = {0, 0.5, 0.25, 0};
    for (int i = 1; i <= 3; ++i) {
      s.F[i].COEF = i;
      s.F[i].ALPHA = alpha[i];
      s.F[i].TRIM_RADIUS = radius[i];
      s.F[i].TRIM_DELTA = delta[i];
    }
    s.SAME_TRIM = 'N';
    s.TRIM_ON = 'Y';
    s.NORMALIZED = 'Y';
    s.R_SCALE = 10;
    const Lines r = report(s);
    EXPECT_EQ(Lines(r.begin() + 4, r.begin() + 18),
              (Lines{" SBO (n=  3)", " TRIM", "", " F( 1)    0.000 < r <  3.500   Delta =  0.500",
                     " F( 2)    0.000 < r <  4.250   Delta =  0.250", " F( 3)    0.000 < r <  5.000   Delta =  0.000",
                     "   m2624  10.000", "", " F(r) = Sum [Ni*Ci * r^Xi * EXP (-ALPHAi * r)]", "  ",
                     "  i       Ni*Ci        Xi       ALPHAi", "  1    1.00000000    0.000    1.00000000",
                     "  2    2.00000000    0.000   -1.00000000", "  3    3.00000000    0.000    0.00000000"}));
  }
  // One trimming radius and delta for all terms.
  {
    GLOBAL s = testing::fitted_state(testing::fresh_dir("same"));
    s.TRIM_ON = 'Y';
    s.TRIM_RMAX = from_text("3.5");
    s.MAX_DELTA = from_text("0.5");
    s.R_SCALE = 30;
    const Lines r = report(s);
    EXPECT_EQ(Lines(r.begin() + 4, r.begin() + 9),
              (Lines{" STO (n=  1)", "", " TRIM 0.000 < r <    3.500  Delta =    0.500;", "   m2624  30.000", ""}));
  }
  // Terms C r^q (a - r)^p: a coefficient below 0.01 in the general form.
  {
    GLOBAL s = testing::fitted_state(testing::fresh_dir("sbo"));
    s.NUM_FUNCTIONS = 3;
    alloc1(s.F, 3);
    const double coef[] = {0, -5, 0.5, 0.0099999999};
    for (int i = 1; i <= 3; ++i) {
      s.F[i].COEF = coef[i];
      s.F[i].A_VALUE = 2;
      s.F[i].R_SECOND_POWER = 1;
      s.F[i].R_POWER = 2;
    }
    s.TRIM_ON = 'Y';
    s.TRIM_RMAX = 2;
    s.MAX_DELTA = 0;
    s.R_SCALE = 10;
    const Lines r = report(s);
    EXPECT_EQ(Lines(r.begin() + 4, r.begin() + 15),
              (Lines{" SBO (n=  3)", "", " TRIM 0.000 < r <    2.000;", "   m2624  10.000", "",
                     " F(r) = Sum [Ci * r^Xi * (ai - r)^Yi]", "  ",
                     "  i        Ci           Xi          ai          Yi",
                     "  1   -5.000000        1.00     2.0000000      2.00",
                     "  2     0.5000000      1.00     2.0000000      2.00",
                     "  3     0.0100000      1.00     2.0000000      2.00"}));
  }
  // A hand-written mix: a Slater term whose two powers (A 0) are both powers
  // of r, beside a term with an A value (held as r^2 |5 - r|^1). The formula
  // and table hold every factor of each term.
  {
    GLOBAL s = testing::fitted_state(testing::fresh_dir("mix"));
    s.NUM_FUNCTIONS = 2;
    alloc1(s.F, 2);
    s.F[1].COEF = 1;
    s.F[1].ALPHA = from_text("1.5");
    s.F[1].R_POWER = 1;
    s.F[1].R_SECOND_POWER = 1;
    s.F[2].COEF = from_text("0.25");
    s.F[2].A_VALUE = 5;
    s.F[2].R_SECOND_POWER = 2;
    s.F[2].R_POWER = 1;
    s.TRIM_ON = 'Y';
    s.TRIM_RMAX = 5;
    const Lines r = report(s);
    // After the trimming line and the line of the range of the integrals.
    EXPECT_EQ(Lines(r.begin() + 9, r.begin() + 14),
              (Lines{" F(r) = Sum [Ci * r^Xi * (ai - r)^Yi * EXP (-ALPHAi * r - BETAi * r^2)]", "  ",
                     "  i        Ci      Xi         ai       Yi      ALPHAi      BETAi",
                     "  1   1.0000000   2.00   0.0000000    0.00   1.5000000   0.0000000",
                     "  2   0.2500000   2.00   5.0000000    1.00   0.0000000   0.0000000"}));
  }
}

// Characters of a UTF-8 line.
std::size_t columns(const std::string& line) {
  return static_cast<std::size_t>(
      std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The numbers of LINES: the words (between blanks, a ";" after them left
// off) that read whole as numbers.
Lines numbers_in(const Lines& lines) {
  Lines out;
  for (const std::string& l : lines) {
    std::istringstream words(l);
    for (std::string w; words >> w;) {
      if (w.back() == ';') w.pop_back();
      char* end = nullptr;
      std::strtod(w.c_str(), &end);
      if (!w.empty() && (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-') && *end == '\0')
        out.push_back(w);
    }
  }
  return out;
}

// The radii of the trimming lines, in the shipped language file's English
// and Spanish: each shows its digits (a tiny radius never reads 0.000, an
// everyday one keeps three decimals), stands after a blank, "<" included,
// and every line of the report holds 80 characters, the range of the
// integrals going to a line of its own where the line would be longer. The
// radii of the lines of the terms stand in columns.
TEST(ResultsReport, RangeLinesShowEachRadiusWithItsDigitsWithinEightyColumns) {
  enum Form { UNTRIMMED, TRIMMED, PER_TERM };
  struct Case {
    const char* what;
    Form form;
    std::vector<const char*> ends, deltas;  // per term, or the one of all terms
    const char* integrals;
    Lines numbers;                          // of the block's lines, in order
    Lines english, spanish;                 // the block's lines, where given
  } cases[] = {
      {"everyday, untrimmed", UNTRIMMED, {"20"}, {"0"}, "30", {"0.000", "20.000", "30.000"},
       {" Trimming range: 0.000  < r <   20.000; fit error and norms over r <  30.000"},
       {" Intervalo de recorte: 0.000  < r <   20.000;", "   error del ajuste y normas sobre r <  30.000"}},
      {"tiny, untrimmed", UNTRIMMED, {"2e-5"}, {"0"}, "3e-5", {"0.000", "0.200E-04", "0.300E-04"},
       {" Trimming range: 0.000  < r < 0.200E-04; fit error and norms over r < 0.300E-04"},
       {}},
      {"small, untrimmed", UNTRIMMED, {"0.0123"}, {"0"}, "0.05", {"0.000", "0.0123", "0.0500"}, {}, {}},
      {"wide, untrimmed", UNTRIMMED, {"2000"}, {"0"}, "3000", {"0.000", "2000.000", "3000.000"},
       {" Trimming range: 0.000  < r < 2000.000; fit error and norms over r < 3000.000"}, {}},
      {"beyond 1e6, untrimmed", UNTRIMMED, {"2e7"}, {"0"}, "3.25e7", {"0.000", "0.200E+08", "0.325E+08"}, {}, {}},
      {"everyday, trimmed", TRIMMED, {"3.5"}, {"0.5"}, "30", {"0.000", "3.500", "0.500", "30.000"},
       {" Trimming range: 0.000 < r <    3.500  Delta =    0.500;", "   fit error and norms over r <  30.000"}, {}},
      {"tiny, trimmed", TRIMMED, {"2.5e-5"}, {"5e-6"}, "3e-5", {"0.000", "0.250E-04", "0.500E-05", "0.300E-04"}, {}, {}},
      {"wide, trimmed", TRIMMED, {"123456.75"}, {"1000"}, "185185", {"0.000", "123456.750", "1000.000", "185185.000"},
       {}, {}},
      {"everyday, per term", PER_TERM, {"3.5", "4.25"}, {"0.5", "0.25"}, "10",
       {"0.000", "3.500", "0.500", "0.000", "4.250", "0.250", "10.000"},
       {" Trimming range:", "", " F( 1)    0.000 < r <  3.500   Delta =  0.500",
        " F( 2)    0.000 < r <  4.250   Delta =  0.250", "   fit error and norms over r <  10.000"},
       {}},
      {"tiny and wide, per term", PER_TERM, {"3.5e-5", "2000.5"}, {"5e-6", "0.5"}, "3000",
       {"0.000", "0.350E-04", "0.500E-05", "0.000", "2000.500", "0.500", "3000.000"},
       {" Trimming range:", "", " F( 1)    0.000 < r < 0.350E-04   Delta = 0.500E-05",
        " F( 2)    0.000 < r <  2000.500   Delta =  0.500", "   fit error and norms over r < 3000.000"},
       {}},
  };
  auto dir = testing::fresh_dir("range_lines");
  const std::string shipped = testing::slurp(std::string(KRT_SOURCE_DIR) + "/data/language.lng");
  for (const std::string language : {"English", "Español"}) {
    const std::string lng = (dir / (language + ".lng")).string();
    std::string text = shipped;
    const std::string chosen = "language=English";
    ASSERT_NE(text.find(chosen), std::string::npos);
    text.replace(text.find(chosen), chosen.size(), "language=" + language);
    std::FILE* f = std::fopen(lng.c_str(), "wb");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    for (const Case& c : cases) {
      SCOPED_TRACE(language + ", " + c.what);
      GLOBAL s = testing::fitted_state(dir);
      s.FILE_NAMES[LNG_FILE] = lng;
      // The longest lines of the other blocks: a search of a million
      // trials, the two automatic starts, the iteration limit reached.
      s.INITIAL_MC = 'Y';
      s.MC_TYPE = 2;
      s.MC_POINTS = 1000000;
      s.AUTO_INITIAL_EXP = 'Y';
      s.OTHER_START_LEFT_AT = 17;
      s.CALC_METHOD = 3;
      s.ITER_DONE = s.NUM_ITERATIONS + 1;
      s.TRIM_TYPE = c.form == UNTRIMMED ? 'N' : 'S';
      s.TRIM_ON = c.form == UNTRIMMED ? 'N' : 'Y';
      s.SAME_TRIM = c.form == PER_TERM ? 'N' : 'Y';
      s.NUM_FUNCTIONS = static_cast<int>(c.ends.size());
      alloc1(s.F, s.NUM_FUNCTIONS);
      for (int i = 1; i <= s.NUM_FUNCTIONS; ++i) {
        s.F[i].COEF = 1;
        s.F[i].ALPHA = 1;
        s.F[i].TRIM_DELTA = from_text(c.deltas[i - 1]);
        s.F[i].TRIM_RADIUS = from_text(c.ends[i - 1]) - s.F[i].TRIM_DELTA;
      }
      s.RMAX = s.TRIM_RMAX = from_text(c.ends[0]);
      s.MAX_DELTA = from_text(c.deltas[0]);
      s.R_SCALE = from_text(c.integrals);
      const Lines r = report(s);
      for (const std::string& l : r) EXPECT_LE(columns(l), 80u) << l;
      // The block: from the line after the kind line to the empty line
      // before the formula.
      const auto formula = std::find_if(r.begin(), r.end(), [](const std::string& l) { return l.rfind(" F(r) =", 0) == 0; });
      ASSERT_NE(formula, r.end());
      Lines block(r.begin() + 5, formula - 1);
      if (block.front().empty()) block.erase(block.begin());
      EXPECT_EQ(numbers_in(block), c.numbers);
      for (const std::string& l : block)
        for (std::size_t at = l.find('<'); at != std::string::npos; at = l.find('<', at + 1))
          EXPECT_EQ(l.substr(at, 2), "< ") << l;
      const Lines& expected = language == "English" ? c.english : c.spanish;
      if (!expected.empty()) {
        EXPECT_EQ(block, expected);
      }
      Lines terms;
      for (const std::string& l : block)
        if (l.rfind(" F(", 0) == 0) terms.push_back(l);
      for (const std::string& l : terms) EXPECT_EQ(l.find("Delta"), terms.front().find("Delta")) << l;
    }
  }
}

TEST(ResultsReport, TableNumberForms) {
  GLOBAL s = testing::fitted_state(testing::fresh_dir("forms"));
  s.NUM_GAUSSIANS = 2;
  alloc1(s.G, 2);
  s.G[1].COEF = 0.5;
  s.G[1].BETA = 12.5;
  s.G[2].COEF = from_text("0.00123");
  s.G[2].BETA = from_text("0.005");
  s.BETAI[1] = 250;
  s.BETAI[2] = from_text("5e-7");
  s.G_NORM = 1;
  s.STWFACTOR[1] = s.STWFACTOR[2] = 1;
  const Lines r = report(s);
  // Fitted expansion: fixed and general forms.
  EXPECT_TRUE(contains(r, "  1    0.50000000    0.000   12.50000000"));
  EXPECT_TRUE(contains(r, "  2  0.12300E-02     0.000   0.50000E-02"));
  // Exponent table: every value in the form of its own magnitude.
  EXPECT_EQ(between(r, "        INI                 FIN", ""),
            (Lines{"        INI                 FIN", " ---------------------   ---------------------",
                   "  250.0000000000000       12.50000000000000",
                   "  0.50000000000E-06       0.005000000000000"}));

  // Coefficient classes: 100 takes the general form and no separator.
  GLOBAL c = testing::fitted_state(testing::fresh_dir("coef"));
  c.NUM_GAUSSIANS = 1;
  alloc1(c.G, 1);
  c.G[1].COEF = 100;
  c.G[1].BETA = 1;
  c.G_NORM = from_text("0.09");
  EXPECT_TRUE(contains(report(c), "   100.000000000000          9.000000000000000"));
}

TEST(ResultsReport, BasisTableRows) {
  struct Case {
    const char *beta, *coef;
    std::string row;
  };
  // G_NORM 1 and scale factor 1: the coefficient column shows COEF.
  const std::vector<Case> cases = {
      {"0", "1e-7", "  0.00000000000E+00       0.10000000000E-06"},
      {"5000", "-5", " 5000.0000000000000      -5.000000000000000"},
      {"10000", "10", " 10000.000000000000000    10.00000000000000000"},
      {"10000", "100", " 10000.000000000000000    100.0000000000000000"},
      {"10000", "1e-9", " 10000.000000000000000     0.1000000000000E-08"},
      // Too wide for the fixed form: exponential with its "E".
      {"0.5", "1e20", "  0.500000000000000  0.100000000000000E+021"},
  };
  for (const auto& c : cases) {
    GLOBAL s = testing::fitted_state(testing::fresh_dir("basis"));
    s.NUM_GAUSSIANS = 1;
    alloc1(s.G, 1);
    s.G[1].BETA = from_text(c.beta);
    s.G[1].COEF = from_text(c.coef);
    s.G_NORM = 1;
    s.STWFACTOR[1] = 1;
    const Lines r = report(s);
    const Lines b = between(r, " EXPONENTS AND COEFFICIENTS", " NORM");
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[4], c.row) << c.beta << " " << c.coef;
  }
  // Exponents of 100000 and more, and exponents beyond E-99, stay two
  // numbers that any reader takes apart.
  for (const char* beta : {"123456.5", "1e-120", "-2e7"}) {
    GLOBAL s = testing::fitted_state(testing::fresh_dir("basis"));
    s.NUM_GAUSSIANS = 1;
    alloc1(s.G, 1);
    s.G[1].BETA = from_text(beta);
    s.G[1].COEF = from_text("1e12");
    s.G_NORM = 1;
    s.STWFACTOR[1] = 1;
    const Lines b = between(report(s), " EXPONENTS AND COEFFICIENTS", " NORM");
    ASSERT_EQ(b.size(), 6u);
    double x = 0, y = 0;
    int used = 0;
    ASSERT_EQ(std::sscanf(b[4].c_str(), "%lf %lf%n", &x, &y, &used), 2) << b[4];
    EXPECT_EQ(b[4].find_first_not_of(' ', static_cast<std::size_t>(used)), std::string::npos) << b[4];
    EXPECT_NEAR(x, std::strtod(beta, nullptr), std::abs(std::strtod(beta, nullptr)) * 1e-9) << b[4];
    EXPECT_NEAR(y, 1e12, 1e3) << b[4];
  }
}

// The basis table shows no powers: a fit whose Gaussians differ in power says
// under it that a shell takes only the rows of one power.
TEST(ResultsReport, BasisTableOfMixedPowersSaysAShellHasOnePower) {
  for (const bool mixed : {false, true}) {
    GLOBAL s = testing::fitted_state(testing::fresh_dir("powers"));
    for (int j = 1; j <= 3; ++j) s.G[j].R_POWER = 1;
    if (mixed) s.G[3].R_POWER = 0;
    const Lines b = between(report(s), " EXPONENTS AND COEFFICIENTS", " NORM");
    // Heading, blank, column names, rule, three rows, then the note or the blank line.
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(b[7], mixed ? " ONE POWER PER SHELL" : "");
    EXPECT_EQ(std::count(b.begin(), b.end(), " ONE POWER PER SHELL"), mixed ? 1 : 0);
  }
}

TEST(ResultsReport, EveryNumberIsRoundedOnceFromTheValueTheFitHolds) {
  // 0.10981751035413949999999 rounds to ...139 at 15 decimals; its double
  // copy, 0.1098175103541395026, to ...140. One exponent, printed in the
  // exponent table and the basis table, has the same digits in both, and so
  // has a norm printed in its free-form field.
  const real v = from_text("0.10981751035413949999999");
  GLOBAL s = testing::fitted_state(testing::fresh_dir("once"));
  s.NUM_GAUSSIANS = 1;
  alloc1(s.G, 1);
  s.G[1].BETA = v;
  s.G[1].COEF = 1;
  s.BETAI[1] = 1;
  s.G_NORM = 1;
  s.STWFACTOR[1] = 1;
  s.F_NORM = v;
  const Lines r = report(s);
  EXPECT_TRUE(contains(r, "  1.000000000000000       0.109817510354139"));  // initial, final
  EXPECT_TRUE(contains(r, "  0.109817510354139       1.000000000000000"));  // exponent, coefficient
  EXPECT_TRUE(contains(r, " REF F(r):  0.109817510354139     "));
  for (const std::string& line : r) EXPECT_EQ(line.find("354140"), std::string::npos) << line;
}

TEST(ResultsReport, NoAsterisksForWideValues) {
  GLOBAL s = testing::fitted_state(testing::fresh_dir("wide"));
  s.G[1].COEF = -500;
  s.G[2].COEF = from_text("1.5e9");
  s.G[3].BETA = from_text("2.5e7");
  s.BETAI[1] = from_text("1e12");
  s.F[1].COEF = from_text("-1e6");
  s.G_NORM = from_text("1e3");
  s.RMAX = 2000;
  const std::string text = RESULTS_REPORT_TEXT(s);
  EXPECT_EQ(text.find("**"), std::string::npos) << text;
}

TEST(ResultsReport, SortMovesEveryFieldOfAGaussian) {
  GLOBAL s = testing::fitted_state(testing::fresh_dir("sort"));
  s.G[1].R_POWER = 1;
  s.G[1].FIXED = -1;
  s.G[2].R_POWER = 2;
  s.G[3].R_POWER = 3;
  RESULTS_REPORT_TEXT(s);
  // Exponents 0.25, 4.5, 1.25 become 4.5, 1.25, 0.25.
  const double beta[] = {0, 4.5, 1.25, 0.25}, coef[] = {0, 0.125, -0.5, 0.75}, power[] = {0, 2, 3, 1};
  const double stw[] = {0, 4, 8, 2}, d1[] = {0, 2e-8, 0, -1e-9};
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(static_cast<double>(s.G[j].BETA), beta[j]);
    EXPECT_EQ(static_cast<double>(s.G[j].COEF), coef[j]);
    EXPECT_EQ(static_cast<double>(s.G[j].R_POWER), power[j]);
    EXPECT_EQ(s.G[j].FIXED, j == 3 ? -1 : 0);
    EXPECT_EQ(static_cast<double>(s.STWFACTOR[j]), stw[j]);
    EXPECT_EQ(static_cast<double>(s.DERV1[j]), d1[j]);
  }
  // Initial and Monte Carlo exponents are sorted each by itself.
  EXPECT_EQ(static_cast<double>(s.BETAI[1]), 2.0);
  EXPECT_EQ(static_cast<double>(s.BETAI[3]), 0.5);
  EXPECT_EQ(static_cast<double>(s.MONTCARLOEXP[1]), 50.0);
  EXPECT_EQ(static_cast<double>(s.MONTCARLOEXP[3]), 5e-7);
}

TEST(ResultsReport, MissingMessagesAndLongTexts) {
  auto dir = testing::fresh_dir("missing");
  GLOBAL s = testing::fitted_state(dir);
  const std::string lng = (dir / "empty.lng").string();
  std::FILE* f = std::fopen(lng.c_str(), "wb");
  std::fputs("[language]\nlanguage=Test\n\n[Test]\n1018=", f);
  std::fputs(std::string(100, 'e').c_str(), f);
  std::fputs("\n", f);
  std::fclose(f);
  s.FILE_NAMES[LNG_FILE] = lng;
  // A program that carries no text for them either: the messages are empty.
  CARRY_LANGUAGE_FILE("");
  const Lines r = report(s);
  CARRY_LANGUAGE_FILE(std::nullopt);
  EXPECT_EQ(r[1], std::string(18, ' ') + "F(r)");
  EXPECT_TRUE(contains(r, "  ---"));  // trimming line with an empty label
  // The error heading of 100 + 6 characters is cut after 79.
  const Lines e = between(r, " " + std::string(79, 'e'), "");
  ASSERT_GE(e.size(), 2u);
  EXPECT_EQ(e[1], " " + std::string(21, 'e') + " ():");
}

// A fit of N identical reference terms by N identical Gaussians: every row of
// a table differs from the first only in its row number.
GLOBAL rows_state(const std::string& dir, int n) {
  GLOBAL s = testing::fitted_state(testing::fresh_dir(dir));
  s.NUM_FUNCTIONS = n;
  alloc1(s.F, n);
  s.NUM_GAUSSIANS = n;
  alloc1(s.G, n);
  for (int i = 1; i <= n; ++i) {
    s.F[i].FACTOR = 1;
    s.F[i].COEF = 2;
    s.F[i].ALPHA = 1;
    s.F[i].TRIM_RADIUS = 20;
    s.G[i].FACTOR = 1;
    s.G[i].BETA = from_text("0.25");
    s.G[i].COEF = from_text("0.75");
  }
  alloc1(s.BETAI, n);
  alloc1(s.MONTCARLOEXP, n);
  alloc1(s.STWFACTOR, n);
  alloc1(s.DERV1, n);
  s.DERV2.alloc(n, n);
  for (int i = 1; i <= n; ++i) s.DERV2(i, i) = 1;
  return s;
}

// The rows of the table whose column header is the line HEADER.
Lines table_rows(const Lines& r, const std::string& header) {
  Lines out;
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i] == header) {
      for (std::size_t k = i + 1; k < r.size() && !r[k].empty(); ++k) out.push_back(r[k]);
      break;
    }
  return out;
}

// At 99 rows and at 100, each row of the term and Gaussian tables begins with
// its number in three characters, and what follows stands in the columns of
// row 1; the radii of the trimming lines stand in line too.
TEST(ResultsReport, RowOneHundredStandsInLineWithTheRowsAbove) {
  struct Kind {
    const char* what;
    double alpha, beta, a_value;
    std::string term_header;
  } kinds[] = {
      {"exp(-alpha r)", 1, 0, 0, "  i        Ci          Xi       ALPHAi"},
      {"exp(-alpha r - beta r^2)", 1, 0.5, 0, "  i      Ci        Xi      ALPHAi      BETAi"},
      {"(a - r)^Y", 0, 0, 2, "  i        Ci           Xi          ai          Yi"},
      {"every factor", 1, 0.5, 2, "  i        Ci      Xi         ai       Yi      ALPHAi      BETAi"},
  };
  for (const int n : {99, 100}) {
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::string(k.what) + ", " + std::to_string(n) + " rows");
      GLOBAL s = rows_state("rows" + std::to_string(n), n);
      for (int i = 1; i <= n; ++i) {
        s.F[i].ALPHA = k.alpha;
        s.F[i].BETA = k.beta;
        s.F[i].A_VALUE = k.a_value;
        s.F[i].TRIM_DELTA = from_text("0.5");
      }
      s.SAME_TRIM = 'N';
      const Lines r = report(s);
      for (const std::string& header : {k.term_header, std::string("  i        Ci          Zi       BETAi")}) {
        const Lines rows = table_rows(r, header);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(n)) << header;
        for (int i = 1; i <= n; ++i) {
          const std::string& row = rows[static_cast<std::size_t>(i - 1)];
          const std::string number = std::to_string(i);
          EXPECT_EQ(row.substr(0, 3), std::string(3 - number.size(), ' ') + number) << row;
          EXPECT_EQ(row.substr(3), rows[0].substr(3)) << row;
        }
      }
      // " F(  i)" and its radii: after the row number, every line reads as row 1's.
      Lines trims;
      for (const auto& l : r)
        if (l.rfind(" F(", 0) == 0 && l.find(" < r < ") != std::string::npos) trims.push_back(l);
      ASSERT_EQ(trims.size(), static_cast<std::size_t>(n));
      EXPECT_EQ(trims[0].rfind(" F( 1)    0.000 < r < 20.500", 0), 0u) << trims[0];
      for (const auto& l : trims) EXPECT_EQ(l.substr(7), trims[0].substr(7)) << l;
    }
  }
}

// A fit from automatic initial exponents whose final exponents pass 1e10
// (above the range a quantum-chemistry program can use) is reported with a
// warning after the fit errors: the largest exponent, how far peeling
// serves and what to try. Nothing else of the report changes.
TEST(ResultsReport, WarnsOfAutomaticExponentsBeyondUse) {
  const std::vector<std::string> warning = {" WARN RANGE   15000000000.0000     ", " PEEL", " TRY"};
  struct Case {
    const char* what;
    char automatic;
    const char* largest;
    bool warns;
  } cases[] = {
      {"automatic, above 1e10", 'Y', "1.5e10", true},
      {"automatic, at 1e10", 'Y', "1e10", false},
      {"automatic, everyday exponents", 'Y', "4.5", false},
      {"given exponents above 1e10", 'N', "1.5e10", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GLOBAL s = testing::fitted_state(testing::fresh_dir("range"));
    s.AUTO_INITIAL_EXP = c.automatic;
    s.G[2].BETA = from_text(c.largest);
    const Lines r = report(s);
    GLOBAL plain = testing::fitted_state(testing::fresh_dir("range_plain"));
    plain.G[2].BETA = from_text(c.largest);
    Lines expected = report(plain);
    if (c.automatic == 'Y') {
      // The two automatic starts are named after the iteration limit, and the
      // closing times are the kept start's.
      const auto limit = std::find(expected.begin(), expected.end(), " LIMIT 200");
      ASSERT_NE(limit, expected.end());
      expected.insert(limit + 1, {" STARTS", " KEPT DECAY", " OTHER BAD"});
      expected.push_back("KEPT RUN");
    }
    if (c.warns) {
      const auto after = std::find(expected.begin(), expected.end(), " E2 =     1.000000000000000E-005");
      ASSERT_NE(after, expected.end());
      expected.insert(after + 1, warning.begin(), warning.end());
    }
    ASSERT_EQ(r.size(), expected.size());
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i], expected[i]) << "line " << i + 1;
  }
}

}  // namespace
}  // namespace krt

namespace krt {
namespace {

TEST(ResultsReport, EigenvaluesSmallestFirstAndSecondDerivativesKept) {
  GLOBAL s = testing::fitted_state(testing::fresh_dir("eigen"));
  // Eigenvalues 3, -1 and 2.
  const double a[3][3] = {{1, 2, 0}, {2, 1, 0}, {0, 0, 2}};
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 3; ++k) s.DERV2(j, k) = a[j - 1][k - 1];
  const Matrix1 before = s.DERV2;
  const Lines r = report(s);
  const Lines e = between(r, " EIGEN", "");
  ASSERT_EQ(e.size(), 4u);
  const double want[] = {-1, 2, 3};
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(e[j + 1].size(), 24u);
    EXPECT_NEAR(std::strtod(e[j + 1].c_str(), nullptr), want[j], 1e-14) << e[j + 1];
  }
  EXPECT_EQ(s.DERV2.data, before.data);
}

// The shipped language file: in every language, message 1016 heads the
// basis table with one of the two phrases the Gaussian input builder looks
// for, in one line, and no text written after it holds either phrase. The
// builder's rule (the last line with a phrase, skip three lines, take one
// line per Gaussian) then takes exactly the basis rows.
TEST(ResultsReport, ShippedLanguagesLeadTheBuilderToTheBasisRows) {
  const std::string shipped = std::string(KRT_SOURCE_DIR) + "/data/language.lng";
  const std::string all = testing::slurp(shipped);
  std::vector<std::string> sections;
  for (const auto& l : file_lines(shipped))
    if (l.size() > 2 && l[0] == '[' && l != "[language]") sections.push_back(l.substr(1, l.find(']') - 1));
  ASSERT_GE(sections.size(), 2u);
  const char* phrases[] = {"EXPONENTS AND COEFFICIENTS", "EXPONENTES Y COEFICIENTES PARA"};
  for (const auto& lang : sections) {
    auto dir = testing::fresh_dir("lang");
    const std::string lng = (dir / "language.lng").string();
    {
      std::FILE* f = std::fopen(lng.c_str(), "wb");
      std::string body = all.substr(all.find("\n", all.find("language=")) + 1);
      std::fputs(("[language]\r\nlanguage=" + lang + "\r\n" + body).c_str(), f);
      std::fclose(f);
    }
    GLOBAL s = testing::fitted_state(dir);
    s.FILE_NAMES[LNG_FILE] = lng;
    s.INITIAL_MC = 'Y';
    s.MC_TYPE = 1;
    s.MC_POINTS = 100;
    const Lines r = report(s);
    std::size_t last = r.size();
    for (std::size_t i = 0; i < r.size(); ++i)
      for (const char* p : phrases)
        if (r[i].find(p) != std::string::npos) last = i;
    ASSERT_LT(last, r.size()) << lang;
    const std::string heading = r[last];
    ASSERT_LE(heading.size(), 80u) << lang;
    const std::size_t first_row = last + 4;
    ASSERT_LE(first_row + 3, r.size());
    const double beta[] = {4.5, 1.25, 0.25}, coef[] = {1, -8, 3};
    for (int j = 0; j < 3; ++j) {
      double x = 0, y = 0;
      ASSERT_EQ(std::sscanf(r[first_row + j].c_str(), "%lf %lf", &x, &y), 2) << lang << ": " << r[first_row + j];
      EXPECT_EQ(x, beta[j]) << lang;
      EXPECT_EQ(y, coef[j]) << lang;
    }
    EXPECT_TRUE(r[first_row + 3].empty()) << lang;
    // Every message the report may write after the heading, whichever
    // branch a run takes.
    for (int n : {1028, 1029, 1030, 1013, 1025, 1018, 1032, 1019, 1262, 1020, 1010, 1011, 1012, 1175, 1023, 1266,
                  1024, 1285, 1256, 1257}) {
      const std::string text = KEYFILE_VALUE(shipped, lang, std::to_string(n)).value_or("");
      for (const char* p : phrases) EXPECT_EQ(text.find(p), std::string::npos) << lang << " " << n;
    }
  }
}

}  // namespace
}  // namespace krt
