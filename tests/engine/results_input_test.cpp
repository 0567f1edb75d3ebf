// The results writers on the state the input reader leaves for the bundled
// example, with the shipped language file: file names, language and
// settings come from the real start of a run; the fit's results are set
// here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FILES/files.h"
#include "FILES/input.h"
#include "FILES/results.h"
#include "results_test_util.h"

namespace krt {
namespace {

namespace fs = std::filesystem;

TEST(ResultsAfterInput, BundledExampleLeavesEveryFile) {
  auto dir = testing::fresh_dir("input");
  fs::copy_file(fs::path(KRT_SOURCE_DIR) / "data/examples/slater1s.DAT", dir / "slater1s.DAT");
  GLOBAL s;
  s.PROGRAM_DIR = std::string(KRT_SOURCE_DIR) + "/data/";
  SET_FILES(s, {(dir / "slater1s.DAT").string()});
  ASSERT_EQ(s.FILE_ERROR, 0);
  INPUT_DATA(s);
  ASSERT_EQ(s.INPUT_ERROR, 0);
  const real beta[] = {0, 0.11, 0.41, 2.2}, coef[] = {0, 0.2, 0.5, 0.3};
  alloc1(s.STWFACTOR, s.NUM_GAUSSIANS);
  alloc1(s.DERV1, s.NUM_GAUSSIANS);
  s.DERV2.alloc(s.NUM_GAUSSIANS, s.NUM_GAUSSIANS);
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    s.G[j].BETA = beta[j];
    s.G[j].COEF = coef[j];
    s.STWFACTOR[j] = 1;
    s.DERV2(j, j) = j;
  }
  s.F_NORM = s.G_NORM = 1;
  s.ITER_DONE = 201;
  s.TIME_INITIAL = s.TIME_MC = s.TIME_FIT = " 0.01 ''";
  ASSERT_TRUE(WRITE_RESULTS(s));

  const auto res = testing::crlf_lines(testing::slurp(dir / "slater1s.RES"));
  ASSERT_GT(res.size(), 60u);
  EXPECT_EQ(res[0], " " + std::string(53, '-'));
  EXPECT_EQ(res[1], std::string(17, ' ') + "REFERENCE FUNCTION F(r)");
  // The basis rows follow the heading the Gaussian input builder looks for.
  std::size_t h = 0;
  while (h < res.size() && res[h].find("EXPONENTS AND COEFFICIENTS") == std::string::npos) ++h;
  ASSERT_LT(h + 6, res.size());
  EXPECT_EQ(res[h + 4], "  2.200000000000000       0.300000000000000");
  EXPECT_EQ(res[h + 6], "  0.110000000000000       0.200000000000000");
  EXPECT_TRUE(res[h + 7].empty());
  EXPECT_EQ(testing::crlf_lines(testing::slurp(dir / "G(r).RES")).size(), 9u);
  EXPECT_EQ(testing::crlf_lines(testing::slurp(dir / "F(r).RES")).size(), 1u);
  const auto dib = testing::crlf_lines(testing::slurp(dir / "slater1s.DIB"));
  EXPECT_EQ(dib[1], "TITLE=FITTED FUNCTION");
  EXPECT_EQ(testing::crlf_lines(testing::slurp(dir / "slater1s.GNU")).size(), 201u);
  const auto plt = testing::crlf_lines(testing::slurp(dir / "slater1s.PLT"));
  ASSERT_EQ(plt.size(), 8u);
  EXPECT_EQ(plt[5], "plot \"" + (dir / "slater1s.GNU").string() +
                        "\" using 1:2 title \"REFERENCE FUNCTION F(r)\" linewidth 2 linecolor rgb \"red\" with lines");
}

}  // namespace
}  // namespace krt
