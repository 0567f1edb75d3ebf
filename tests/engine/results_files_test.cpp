// "G(r).RES" and "F(r).RES" line by line, and the checked writing of the
// results: a report goes into place only when complete, "G(r).RES" before
// it, and a failed write leaves an error report (or, when not even that can
// be put into place, no file of the result set) and ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FILES/reports.h"
#include "FILES/results.h"
#include "failure.h"
#include "results_test_util.h"

namespace krt {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string z32(32, '0'), z33(33, '0');

Lines crlf_file(const fs::path& p) {
  const std::string t = testing::slurp(p);
  EXPECT_TRUE(t.size() >= 2 && t.substr(t.size() - 2) == "\r\n") << p;
  return testing::crlf_lines(t);
}

TEST(ResultsNumberFiles, FittedExpansionAndReferenceTerms) {
  auto dir = testing::fresh_dir("gr");
  GLOBAL s = testing::fitted_state(dir);
  s.F_NORM = 1;
  s.G_NORM = from_text("0.5");
  s.GRAPH_RMAX = 0;
  s.NUM_GAUSSIANS = 2;
  alloc1(s.G, 2);
  s.G[1].BETA = from_text("0.05");
  s.G[1].COEF = from_text("-0.5");
  s.G[2].BETA = from_text("0.1");
  s.G[2].COEF = from_text("-0.05");
  ASSERT_TRUE(WRITE_RESULTS(s));
  EXPECT_EQ(crlf_file(dir / "G(r).RES"), (Lines{
                                             "   1." + z32 + "      ",
                                             "  0.5" + z32 + "      ",
                                             "  0." + z33 + "E+0000",
                                             "  5." + z33 + "E-0002",
                                             " -0.5" + z32 + "      ",
                                             "  0.1" + z32 + "      ",
                                             " -5." + z33 + "E-0002",
                                         }));

  s.NUM_FUNCTIONS = 2;
  alloc1(s.F, 2);
  s.F[1].COEF = 1;
  s.F[2].COEF = real(-1) / 3;
  ASSERT_TRUE(WRITE_RESULTS(s));
  const Lines fr = crlf_file(dir / "F(r).RES");
  ASSERT_EQ(fr.size(), 2u);
  EXPECT_EQ(fr[0], "   1." + z32 + "      ");
  EXPECT_EQ(fr[1], " -0." + std::string(33, '3') + "      ");
  // Quadruple precision survives the text.
  EXPECT_LT(fabs(from_text(fr[1]) - s.F[2].COEF), from_text("1e-33"));
}

TEST(ResultsNumberFiles, ReportReplacesTheMalfunctionReportWithGrBesideIt) {
  auto dir = testing::fresh_dir("res");
  {
    std::FILE* f = std::fopen((dir / "p.RES").c_str(), "wb");
    for (int i = 0; i < 500; ++i) std::fputs(" MALFUNCTION REPORT WRITTEN IN ADVANCE\r\n", f);
    std::fclose(f);
  }
  GLOBAL s = testing::fitted_state(dir);
  ASSERT_TRUE(WRITE_RESULTS(s));
  GLOBAL t = testing::fitted_state(dir);
  EXPECT_EQ(testing::slurp(dir / "p.RES"), RESULTS_REPORT_TEXT(t));
  // The report lists the largest exponent first; "G(r).RES" keeps the
  // Gaussians in the order of the fit input file.
  const Lines gr = crlf_file(dir / "G(r).RES");
  ASSERT_EQ(gr.size(), 9u);
  EXPECT_EQ(gr[3], "  0.25" + std::string(31, '0') + "      ");
  EXPECT_EQ(gr[4], "  0.75" + std::string(31, '0') + "      ");
  EXPECT_EQ(gr[5], "   4.5" + std::string(31, '0') + "      ");
  EXPECT_EQ(gr[6], "  0.125" + std::string(30, '0') + "      ");
  EXPECT_EQ(gr[7], "   1.25" + std::string(30, '0') + "      ");
  EXPECT_EQ(gr[8], " -0.5" + std::string(32, '0') + "      ");
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST(ResultsNumberFiles, FittedExpansionPairsEachExponentWithItsPowerOfR) {
  // "G(r).RES" carries no powers: its readers take the power of line pair j
  // from Gaussian j of the fit input file. An s-type Gaussian with a small
  // exponent before a p-type one with a large exponent must stay first,
  // while the report sorts them the other way round.
  auto dir = testing::fresh_dir("powers");
  GLOBAL s = testing::fitted_state(dir);
  s.G[1].BETA = from_text("0.2");
  s.G[2].BETA = from_text("2.0");
  s.G[2].R_POWER = 1;
  const GLOBAL input = s;
  ASSERT_TRUE(WRITE_RESULTS(s));
  EXPECT_EQ(s.G[1].R_POWER, 1) << "the report sorts the p-type Gaussian first";
  const Lines gr = crlf_file(dir / "G(r).RES");
  ASSERT_EQ(gr.size(), 9u);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(from_text(gr[static_cast<std::size_t>(1 + 2 * j)]), input.G[j].BETA) << "Gaussian " << j;
    EXPECT_EQ(from_text(gr[static_cast<std::size_t>(2 + 2 * j)]), input.G[j].COEF) << "Gaussian " << j;
  }
}

TEST(ResultsNumberFiles, FailedWritesLeaveAnErrorReportAndStop) {
  struct Case {
    const char* what;
    std::string blocked;  // a folder holding a file stands under this name
    bool report;          // an error report is left (else no file of the result set at all)
  };
  const std::string long_name = std::string(246, 'p');  // no room for a temporary beside its report
  const std::vector<Case> cases = {
      {"fitted expansion", "G(r).RES", true},
      {"graph description", "p.DIB", true},
      {"gnuplot script, the last file before the report", "p.PLT", true},
      {"reference terms", "F(r).RES", true},
      {"report", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = testing::fresh_dir("fail");
    GLOBAL s = testing::fitted_state(dir);
    if (!c.report) s.FILE_NAMES[RES_FILE] = (dir / (long_name + ".RES")).string();
    const fs::path res = s.FILE_NAMES[RES_FILE], dib = s.FILE_NAMES[DIB_FILE];
    // An earlier run's result set.
    for (int f : {RES_FILE, DIB_FILE, GR_FILE, FR_FILE, GNU_FILE, PLT_FILE}) {
      std::FILE* out = std::fopen(s.FILE_NAMES[f].c_str(), "wb");
      std::fputs(f == DIB_FILE ? "[GENERAL]\r\n" : " AN EARLIER RUN'S RESULT\r\n", out);
      std::fclose(out);
    }
    if (!c.blocked.empty()) {
      fs::remove(dir / c.blocked);
      fs::create_directories(dir / c.blocked / "inside");
    }
    try {
      WRITE_RESULTS(s);
      ADD_FAILURE() << "no stop";
    } catch (const RuntimeStop& stop) {
      const std::string name = c.blocked.empty() ? res.filename().string() : c.blocked;
      EXPECT_NE(std::string(stop.what()).find(name), std::string::npos) << stop.what();
    }
    if (c.report) {
      const Lines lines = crlf_file(res);
      ASSERT_GE(lines.size(), 3u);
      EXPECT_EQ(lines[0], " ERROR WRITING");
      if (c.blocked != "p.DIB") {
        EXPECT_EQ(fs::file_size(dib), 0u);
      }
      for (const char* name : {"G(r).RES", "F(r).RES", "p.GNU", "p.PLT"})
        EXPECT_FALSE(fs::is_regular_file(dir / name)) << name;
    } else {
      // No part of the earlier result set is left to look like this run's.
      for (int f : {RES_FILE, DIB_FILE, GR_FILE, FR_FILE, GNU_FILE, PLT_FILE})
        EXPECT_FALSE(fs::exists(s.FILE_NAMES[f])) << s.FILE_NAMES[f];
    }
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  }
}

// Every file of a fit's result set; "" for a missing one.
std::map<std::string, std::string> result_set(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const char* name : {"p.RES", "G(r).RES", "p.DIB", "p.GNU", "p.PLT"})
    files[name] = fs::exists(dir / name) ? testing::slurp(dir / name) : std::string();
  return files;
}

TEST(ResultsSet, EveryFileHoldsTheTextItsStepMakes) {
  auto dir = testing::fresh_dir("set");
  GLOBAL s = testing::fitted_state(dir);
  EXPECT_TRUE(WRITE_RESULTS(s));
  EXPECT_EQ(s.NUM_ERROR, 0);
  const auto set = result_set(dir);
  // The texts of the steps WRITE_RESULTS takes, made one after the other.
  GLOBAL t = testing::fitted_state(dir);
  RESULT_TEXTS texts;
  WRITE_RES(t, texts);
  GRAPH_FILE(t, texts);
  GNUPLOT_FILE(t, texts);
  const std::map<std::string, std::string> expected = {
      {"p.RES", texts.report}, {"G(r).RES", texts.gr}, {"p.DIB", texts.dib}, {"p.GNU", texts.gnu},
      {"p.PLT", texts.plt}};
  EXPECT_EQ(set, expected);
  for (const auto& [name, text] : set) EXPECT_FALSE(text.empty()) << name;
}

// A fitted state in DIR whose malfunction report written in advance stands,
// as when the results writer starts.
GLOBAL fitted_with_report_in_advance(const fs::path& dir) {
  GLOBAL s = testing::fitted_state(dir);
  testing::set_files(s, dir, std::string(KRT_TEST_DATA_DIR) + "/engine/fixtures/lang/language.lng");
  ::testing::internal::CaptureStdout();
  NUM_ERR_MSG(s);
  ::testing::internal::GetCapturedStdout();
  return s;
}

// A number that a result file would hold as NaN or Infinity ends the run as
// a malfunction that names the cause; the malfunction report written in
// advance is replaced by it and nothing else is written.
TEST(ResultsSet, NonFiniteResultsEndAsAMalfunctionNamingTheCause) {
  const real nan = from_text("nan"), inf = from_text("inf");
  const real beyond_double = from_text("1e400");  // finite here, infinite in the report's double fields
  struct Case {
    const char* what;
    void (*poison)(GLOBAL&, real, real, real);
  } cases[] = {
      {"coefficient NaN", [](GLOBAL& s, real n, real, real) { s.G[2].COEF = n; }},
      {"norm infinite", [](GLOBAL& s, real, real i, real) { s.G_NORM = i; }},
      {"final error beyond the double range", [](GLOBAL& s, real, real, real b) { s.ERROR_FINAL = b; }},
      {"gradient NaN", [](GLOBAL& s, real n, real, real) { s.DERV1[3] = n; }},
      {"reference coefficient NaN", [](GLOBAL& s, real n, real, real) { s.F[1].COEF = n; }},
      {"negative infinite second derivative", [](GLOBAL& s, real, real i, real) { s.DERV2(2, 2) = -i; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = testing::fresh_dir("nonfinite");
    GLOBAL s = fitted_with_report_in_advance(dir);
    c.poison(s, nan, inf, beyond_double);
    EXPECT_FALSE(WRITE_RESULTS(s));
    EXPECT_EQ(s.NUM_ERROR, 1);
    const auto set = result_set(dir);
    const std::string& report = set.at("p.RES");
    EXPECT_EQ(report.rfind(" m1000\r\n \r\n m1001\r\n m1425\r\n", 0), 0u) << report;
    for (const char* absent : {"G(r).RES", "p.GNU", "p.PLT"}) EXPECT_FALSE(fs::exists(dir / absent)) << absent;
    EXPECT_EQ(set.at("p.DIB"), "");
  }
}

// A fit error the report prints below 0 is never a good ending: the run ends
// as a malfunction naming the cause, and nothing else is written. The Monte
// Carlo search's error counts only where the report prints it.
TEST(ResultsSet, AFitErrorBelowZeroEndsAsAMalfunction) {
  // The reference function is blamed only where an error of the start is
  // below 0; one below 0 only at the end is the Gaussians the method reached.
  const char* function_blamed = " m1000\r\n \r\n m1001\r\n m1492\r\n \r\n m1488\r\n m1489\r\n";
  const char* gaussians_blamed = " m1000\r\n \r\n m1001\r\n m2791\r\n \r\n m1006\r\n m1275\r\n";
  struct Case {
    const char* what;
    void (*set)(GLOBAL&);
    bool good;
    const char* report_begins = "";
  } cases[] = {
      {"initial error below 0", [](GLOBAL& s) { s.ERROR_INITIAL = -5.58e-2Q; }, false, function_blamed},
      {"final error below 0", [](GLOBAL& s) { s.ERROR_FINAL = -5.76e-2Q; }, false, gaussians_blamed},
      {"initial and final error below 0",
       [](GLOBAL& s) {
         s.ERROR_INITIAL = -1e-3Q;
         s.ERROR_FINAL = -5.76e-2Q;
       },
       false, function_blamed},
      {"search error below 0", [](GLOBAL& s) { s.INITIAL_MC = 'Y'; s.ERROR_MC = -1e-3Q; }, false, function_blamed},
      {"search error below 0, no search", [](GLOBAL& s) { s.INITIAL_MC = 'N'; s.ERROR_MC = -1e-3Q; }, true},
      {"final error 0", [](GLOBAL& s) { s.ERROR_FINAL = 0; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = testing::fresh_dir("negative");
    GLOBAL s = fitted_with_report_in_advance(dir);
    c.set(s);
    EXPECT_EQ(WRITE_RESULTS(s), c.good);
    EXPECT_EQ(s.NUM_ERROR, c.good ? 0 : 1);
    const auto set = result_set(dir);
    if (c.good) {
      EXPECT_TRUE(fs::exists(dir / "G(r).RES"));
      continue;
    }
    const std::string& report = set.at("p.RES");
    EXPECT_EQ(report.rfind(c.report_begins, 0), 0u) << report;
    for (const char* absent : {"G(r).RES", "p.GNU", "p.PLT"}) EXPECT_FALSE(fs::exists(dir / absent)) << absent;
    EXPECT_EQ(set.at("p.DIB"), "");
  }
}
}  // namespace
}  // namespace krt
