// "G(r).RES" and "F(r).RES" line by line, and the checked writing of the
// results: a report goes into place only when complete, "G(r).RES" before
// it, and a failed write leaves an error report and ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
  WRITE_GR(s);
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
  WRITE_FR(s);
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
  WRITE_RES(s);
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
  WRITE_RES(s);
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
    const char* blocked;  // a directory where a temporary file must go
    int writer;           // 0 WRITE_RES, 1 GRAPH_FILE, 2 WRITE_FR
  };
  const std::vector<Case> cases = {{"G(r).RES.tmp", 0}, {"p.RES.tmp", 0}, {"p.DIB.tmp", 1}, {"F(r).RES.tmp", 2}};
  for (const auto& c : cases) {
    auto dir = testing::fresh_dir("fail");
    {
      std::FILE* f = std::fopen((dir / "p.RES").c_str(), "wb");
      std::fputs(" MALFUNCTION\r\n", f);
      std::fclose(f);
      f = std::fopen((dir / "p.DIB").c_str(), "wb");
      std::fputs("[GENERAL]\r\n", f);
      std::fclose(f);
    }
    fs::create_directory(dir / c.blocked);
    GLOBAL s = testing::fitted_state(dir);
    try {
      if (c.writer == 0) WRITE_RES(s);
      if (c.writer == 1) GRAPH_FILE(s);
      if (c.writer == 2) WRITE_FR(s);
      ADD_FAILURE() << c.blocked << ": no stop";
    } catch (const RuntimeStop& stop) {
      const std::string name(c.blocked, std::string(c.blocked).size() - 4);
      EXPECT_NE(std::string(stop.what()).find(name), std::string::npos) << stop.what();
    }
    const Lines res = crlf_file(dir / "p.RES");
    ASSERT_GE(res.size(), 3u) << c.blocked;
    EXPECT_EQ(res[0], " ERROR WRITING") << c.blocked;
    EXPECT_EQ(fs::file_size(dir / "p.DIB"), 0u) << c.blocked;
    EXPECT_FALSE(fs::exists(dir / "G(r).RES")) << c.blocked;
  }
}

}  // namespace
}  // namespace krt
