// The engine run as a user runs it: a short fit of the bundled example
// leaves the report in its block order, "G(r).RES" matching the basis rows
// in the order of the fit input file, the graph files, and a script that
// gnuplot plots.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "results_test_util.h"

namespace krt {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

TEST(ResultsRun, ShortFitOfTheBundledExample) {
  auto dir = testing::fresh_dir("run");
  std::string dat = testing::slurp(fs::path(KRT_SOURCE_DIR) / "data/examples/slater1s.DAT");
  dat.replace(dat.find("NUMBER OF ITERATIONS=200"), 24, "NUMBER OF ITERATIONS=10");
  {
    std::FILE* f = std::fopen((dir / "fit.DAT").c_str(), "wb");
    std::fputs(dat.c_str(), f);
    std::fclose(f);
  }
  const std::string cmd = "cd '" + dir.string() + "' && '" + KRT_ENGINE_EXE + "' fit.DAT </dev/null >/dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  ASSERT_EQ(WEXITSTATUS(raw), 0);

  // Headings in block order; the time lines at the end (masked).
  const Lines r = testing::crlf_lines(testing::slurp(dir / "fit.RES"));
  const Lines headings = {"                 REFERENCE FUNCTION F(r)",
                          "                 FIT SETTINGS",
                          "                 FITTED FUNCTION G(r)",
                          "                 G(r) EXPONENTS BEFORE AND AFTER THE FIT",
                          " COEFFICIENTS OF THE FITTED FUNCTION",
                          " EXPONENTS AND COEFFICIENTS OF THE NORMALISED GAUSSIAN FUNCTIONS",
                          " NORMALISATION CONSTANTS",
                          " FIT ERROR (integral of (F - G)^2 r^2 dr):",
                          " GRADIENT OF THE FIT ERROR WITH RESPECT TO THE EXPONENTS",
                          " EIGENVALUES OF THE SECOND DERIVATIVES d2E/dBETAi dBETAj"};
  std::size_t at = 0, basis = 0;
  for (const auto& h : headings) {
    while (at < r.size() && r[at] != h) ++at;
    ASSERT_LT(at, r.size()) << h;
    if (h.find("EXPONENTS AND") != std::string::npos) basis = at;
  }
  // From automatic exponents: the count and the times of the start kept.
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r[r.size() - 4], "Iteration limit reached:    10 iterations of the method");
  EXPECT_EQ(r[r.size() - 3].rfind("Initial time: ", 0), 0u);
  EXPECT_EQ(r[r.size() - 2].rfind("Method time: ", 0), 0u);
  EXPECT_EQ(r[r.size() - 1], "Iterations and times: those of the start kept");

  // "G(r).RES" holds the exponents of the basis rows in the order of the fit
  // input file: the peeled exponents grow from Gaussian 1 inwards, so the
  // basis rows (largest first) come in reverse.
  const Lines gr = testing::crlf_lines(testing::slurp(dir / "G(r).RES"));
  ASSERT_EQ(gr.size(), 9u);
  for (int j = 0; j < 3; ++j) {
    const double row_beta = std::strtod(r[basis + 4 + static_cast<std::size_t>(2 - j)].c_str(), nullptr);
    const double file_beta = std::strtod(gr[3 + 2 * static_cast<std::size_t>(j)].c_str(), nullptr);
    EXPECT_NEAR(row_beta, file_beta, 1e-14 * file_beta);
    if (j > 0) {
      EXPECT_GT(file_beta, std::strtod(gr[1 + 2 * static_cast<std::size_t>(j)].c_str(), nullptr));
    }
  }
  EXPECT_EQ(testing::crlf_lines(testing::slurp(dir / "F(r).RES")).size(), 1u);
  EXPECT_EQ(testing::crlf_lines(testing::slurp(dir / "fit.GNU")).size(), 201u);

  if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
  const std::string plot = "cd '" + dir.string() + "' && gnuplot -e \"set terminal png; set output 'fit.png'\" " +
                           "fit.PLT 2>gnuplot.txt";
  EXPECT_EQ(std::system(plot.c_str()), 0);
  EXPECT_EQ(testing::slurp(dir / "gnuplot.txt"), "");
  EXPECT_EQ(testing::slurp(dir / "fit.png").substr(1, 3), "PNG");
}

}  // namespace
}  // namespace krt
