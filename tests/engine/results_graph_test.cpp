// The graph description file and the gnuplot files: layouts, the cut of the
// trimmed curve on and between grid radii, rows on the common radius grid,
// the largest point count, and a script that gnuplot plots safely whatever
// the titles and the folder name hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FILES/results.h"
#include "LIBRARY/model.h"
#include "LIBRARY/text.h"
#include "results_test_util.h"

namespace krt {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;
// REALTOSTR's spelling of zero, which the files print for the cut points and the trimmed values.
const std::string Z = "0.000000000000000E+000";

// Expectations go through the same double conversion as the written files, so equal texts mean
// equal values.
std::string txt(real v) { return REALTOSTR(static_cast<double>(v)); }

// section -> key -> value of a written graph description file.
std::map<std::string, std::map<std::string, std::string>> dib(const fs::path& p) {
  // A later duplicate key in a section overwrites the earlier one.
  std::map<std::string, std::map<std::string, std::string>> out;
  std::string sec;
  for (const auto& l : testing::crlf_lines(testing::slurp(p))) {
    if (!l.empty() && l[0] == '[') {
      // Header lines lose their first and last character, the brackets.
      sec = l.substr(1, l.size() - 2);
      continue;
    }
    // Every other line is split at its first '='.
    out[sec][l.substr(0, l.find('='))] = l.substr(l.find('=') + 1);
  }
  return out;
}

// Gnuplot rows separate their columns by three blanks. A row that ends in three blanks would yield
// an empty last field.
Lines split3(const std::string& row) {
  Lines f;
  std::size_t pos = 0;
  while (true) {
    std::size_t e = row.find("   ", pos);
    f.push_back(row.substr(pos, e == std::string::npos ? std::string::npos : e - pos));
    if (e == std::string::npos) break;
    pos = e + 3;
  }
  return f;
}

// A 1s Slater function on a grid of 10 intervals up to r = 5.
GLOBAL graph_state(const fs::path& dir, char trim, const char* trim_rmax) {
  // Any trim type other than 'N' switches trimming on. The function's own trim radius is copied
  // from TRIM_RMAX so both agree.
  GLOBAL s = testing::fitted_state(dir);
  s.TRIM_TYPE = trim;
  s.TRIM_ON = trim == 'N' ? 'N' : 'Y';
  s.TRIM_RMAX = from_text(trim_rmax);
  s.F[1].TRIM_RADIUS = s.TRIM_RMAX;
  s.RMAX = 20;
  return s;
}

void to_sbo(GLOBAL& s) {
  s.F[1].ALPHA = 0;
  s.F[1].A_VALUE = 3;
  s.F[1].R_POWER = 2;
}

// 100 lines: 4 general lines, then 3 curves of 10 header lines and 11 X/Y pairs each. Without
// trimming every curve runs on the 11 grid points.
TEST(ResultsGraph, DescriptionFileLayout) {
  auto dir = testing::fresh_dir("dib");
  GLOBAL s = graph_state(dir, 'N', "20");
  ASSERT_TRUE(WRITE_RESULTS(s));
  const Lines l = testing::crlf_lines(testing::slurp(dir / "p.DIB"));
  ASSERT_EQ(l.size(), 4u + 3u * (10u + 22u));
  EXPECT_EQ(Lines(l.begin(), l.begin() + 16),
            (Lines{"[GENERAL]", "TITLE=FIT", "NAME X AXE=r", "NAME Y AXE=F(r)", "[CURVE 1]", "TITLE=REF F(r)",
                   "POSITION X=-1", "POSITION Y=-1", "N POINTS=11", "PLOT POINTS=0", "TYPE OF FIT=1",
                   "LINE THICKNESS=1", "LINE TYPE=0", "LINE COLOUR=12", "X(1)=" + Z, "Y(1)=2.00000000000000"}));
  for (const auto& line : l) {
    EXPECT_FALSE(line.empty());
    EXPECT_TRUE(line[0] == '[' || line.find('=') != std::string::npos) << line;
  }
  auto d = dib(dir / "p.DIB");
  EXPECT_EQ(d["CURVE 2"]["TITLE"], "TRIMMED Fr(r)");
  EXPECT_EQ(d["CURVE 2"]["LINE COLOUR"], "2");
  EXPECT_EQ(d["CURVE 3"]["TITLE"], "GFIT G(r)");
  EXPECT_EQ(d["CURVE 3"]["LINE COLOUR"], "1");
  EXPECT_EQ(d["CURVE 3"]["X(11)"], "5.00000000000000");
  // Point k lies at r = (k-1)/2, so k = 11 is the grid end at 5.
  for (int k = 1; k <= 11; ++k) {
    const real x = real(k - 1) / 2;
    EXPECT_EQ(d["CURVE 3"]["Y(" + std::to_string(k) + ")"], txt(YCALC2(s, x)));
    EXPECT_EQ(d["CURVE 2"]["Y(" + std::to_string(k) + ")"], txt(YCALC1(s, x, 2)));
  }
}

// Points 4 to 8 cover r from 1.5 on. At rmax 2, a grid radius, a second point at 2 with value 0 is
// inserted, giving 12 points. At 2.2 the value at 2.2 and a zero at 2.2 replace grid point 2.5,
// again 12. At 7, beyond the grid end at 5, nothing is cut and 11 points stay.
TEST(ResultsGraph, TrimmedCurveCut) {
  auto F2 = [](GLOBAL& s, const char* r) { return txt(YCALC1(s, from_text(r), 2)); };
  for (bool sbo : {false, true}) {
    for (const char* rmax : {"2", "2.2", "7"}) {
      auto dir = testing::fresh_dir("cut");
      GLOBAL s = graph_state(dir, 'T', rmax);
      if (sbo) to_sbo(s);
      ASSERT_TRUE(WRITE_RESULTS(s));
      auto d = dib(dir / "p.DIB");
      Lines got;
      for (int k = 4; k <= 8; ++k)
        for (const char* xy : {"X(", "Y("}) got.push_back(d["CURVE 2"][xy + std::to_string(k) + ")"]);
      Lines want;
      std::string count = "12";
      if (std::string(rmax) == "2") {
        want = {"1.50000000000000", F2(s, "1.5"), "2.00000000000000", F2(s, "2"), "2.00000000000000", Z,
                "2.50000000000000", Z, "3.00000000000000", Z};
      } else if (std::string(rmax) == "2.2") {
        want = {"1.50000000000000", F2(s, "1.5"), "2.00000000000000", F2(s, "2"), "2.20000000000000",
                F2(s, "2.2"), "2.20000000000000", Z, "3.00000000000000", Z};
      } else {
        count = "11";
        want = {"1.50000000000000", F2(s, "1.5"), "2.00000000000000", F2(s, "2"), "2.50000000000000",
                F2(s, "2.5"), "3.00000000000000", F2(s, "3"), "3.50000000000000", F2(s, "3.5")};
      }
      EXPECT_EQ(got, want) << rmax << " sbo " << sbo;
      EXPECT_EQ(d["CURVE 2"]["N POINTS"], count) << rmax;
      // Pure S-BO terms cut curve 1 as well; otherwise it runs on the grid.
      EXPECT_EQ(d["CURVE 1"]["N POINTS"], sbo ? count : "11") << rmax;
      EXPECT_EQ(d["CURVE 3"]["N POINTS"], "11");
    }
  }
}

// Rows are every grid radius plus the cut lines. At 2 one extra row gives 12. At 2.2 two rows at
// 2.2 are added and 2.5 is kept, giving 13. S-BO cases drop the trimmed column, leaving r, F and
// G.
TEST(ResultsGraph, GnuplotRowsOnTheCommonGrid) {
  struct Case {
    char trim;
    const char* rmax;
    bool sbo;
    std::size_t rows, columns;
    int cut_row;    // 1-based row of the first line at TRIM_RMAX, 0 for none
    int cut_mode;   // mode of F(r) on that line
  };
  const std::vector<Case> cases = {
      {'N', "20", false, 11, 3, 0, 0}, {'T', "2", false, 12, 4, 5, 2}, {'T', "2.2", false, 13, 4, 6, 2},
      {'T', "7", false, 11, 4, 0, 0},  {'N', "2", true, 11, 3, 0, 0},  {'T', "2", true, 12, 3, 5, 2},
      {'H', "2.2", true, 13, 3, 6, 1},
  };
  for (const auto& c : cases) {
    auto dir = testing::fresh_dir("gnu");
    GLOBAL s = graph_state(dir, c.trim, c.rmax);
    if (c.sbo) to_sbo(s);
    ASSERT_TRUE(WRITE_RESULTS(s));
    const std::string name = std::string(1, c.trim) + c.rmax + (c.sbo ? " S-BO" : "");
    const Lines rows = testing::crlf_lines(testing::slurp(dir / "p.GNU"));
    ASSERT_EQ(rows.size(), c.rows) << name;
    const real R = from_text(c.rmax);
    // Column index of the trimmed values: column 2 beside F, or column 1 when F itself is cut.
    const std::size_t trimmed = c.columns == 4 ? 2 : 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Lines f = split3(rows[i]);
      ASSERT_EQ(f.size(), c.columns) << name << ": " << rows[i];
      const real r = from_text(f[0]);
      // Every row pairs G(r) with its own radius.
      EXPECT_EQ(f.back(), txt(YCALC2(s, r))) << name << ": " << rows[i];
      if (!c.sbo) {
        EXPECT_EQ(f[1], txt(YCALC1(s, r, 1))) << name << ": " << rows[i];
      }
      // i counts from 0, so this starts at the second line at TRIM_RMAX; from there the trimmed
      // column must be zero.
      if (c.cut_row > 0 && static_cast<int>(i) >= c.cut_row) {
        EXPECT_EQ(f[trimmed], Z) << name << ": " << rows[i];
      }
      if (c.sbo && r > R) {
        EXPECT_EQ(f[1], Z) << name << ": " << rows[i];
      }
    }
    // Both cut lines carry the radius R. Only the first keeps the value YCALC1 gives for the
    // case's mode: 2 for 'T', 1 for 'H'.
    if (c.cut_row > 0) {
      const Lines a = split3(rows[static_cast<std::size_t>(c.cut_row) - 1]);
      const Lines b = split3(rows[static_cast<std::size_t>(c.cut_row)]);
      EXPECT_EQ(a[0], txt(R)) << name;
      EXPECT_EQ(b[0], txt(R)) << name;
      EXPECT_EQ(a[trimmed], txt(YCALC1(s, R, c.cut_mode))) << name;
    }
  }
}

// The copy is taken before the write, so the expected report is built from the state as it was
// given.
TEST(ResultsGraph, LargestPointCountIsReadBack) {
  auto dir = testing::fresh_dir("big");
  GLOBAL s = graph_state(dir, 'N', "20");
  s.GRAPH_POINTS = 1000;
  GLOBAL t = s;
  ASSERT_TRUE(WRITE_RESULTS(s));
  // 1000 points give 1001 rows, counting the row at r = 0.
  EXPECT_EQ(testing::crlf_lines(testing::slurp(dir / "p.GNU")).size(), 1001u);
  // The graph steps leave the report as it was made.
  EXPECT_EQ(testing::slurp(dir / "p.RES"), RESULTS_REPORT_TEXT(t));
  const Lines plt = testing::crlf_lines(testing::slurp(dir / "p.PLT"));
  // The fourth line sets the x range from zero to the grid end at 5, not to RMAX.
  EXPECT_EQ(plt[3], "set xrange [" + Z + ":5.00000000000000]");
}

// The first curve is drawn with plot and the rest with replot. Without the trimmed curve, G(r) is
// data column 3 instead of 4. The final "q" ends the script.
TEST(ResultsGraph, ScriptLayout) {
  for (bool sbo : {false, true}) {
    auto dir = testing::fresh_dir("plt");
    GLOBAL s = graph_state(dir, 'T', "2");
    if (sbo) to_sbo(s);
    ASSERT_TRUE(WRITE_RESULTS(s));
    const std::string data = "\"" + (dir / "p.GNU").string() + "\"";
    Lines want = {"set title \"FIT\"",
                  "set xlabel \"r\"",
                  "set ylabel \"F(r)\"",
                  "set xrange [" + Z + ":5.00000000000000]",
                  "set yrange [0:]",
                  "plot " + data + " using 1:2 title \"REF F(r)\" linewidth 2 linecolor rgb \"red\" with lines"};
    if (!sbo)
      want.push_back("replot " + data +
                     "  using 1:3 title \"TRIMMED Fr(r)\" linewidth 2 linecolor rgb \"green\" with lines");
    want.push_back("replot " + data + "  using 1:" + (sbo ? "3" : "4") +
                   " title \"GFIT G(r)\" linewidth 2 linecolor rgb \"blue\" with lines");
    want.push_back("q");
    EXPECT_EQ(testing::crlf_lines(testing::slurp(dir / "p.PLT")), want);
  }
}

// The test is skipped when the shell cannot find gnuplot.
TEST(ResultsGraph, GnuplotPlotsTheScriptWhateverTheNames) {
  if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
  // A project folder and titles with quotes, backslashes and a backquote
  // (command substitution in a double-quoted gnuplot string).
  auto base = testing::fresh_dir("gnuplot");
  // The folder name holds a double quote, a single quote, a blank and a backslash.
  const fs::path dir = base / "we\"ird 'n\\ame";
  fs::create_directories(dir);
  const std::string lng = (base / "language.lng").string();
  {
    std::FILE* f = std::fopen(lng.c_str(), "wb");
    // The fixture language file is copied, an Evil section is appended whose titles 1014 and 1013
    // hold quotes, backquotes and a backslash, and then "language=Test" (13 characters) is
    // rewritten to select it.
    std::fputs(testing::slurp(std::string(KRT_TEST_DATA_DIR) + "/engine/fixtures/results_language.lng").c_str(), f);
    std::fputs("[Evil]\n1014=Fit \"`touch PWNED`\" \\\" done\n1013=it's `touch PWNED2`\n", f);
    std::fclose(f);
    std::string t = testing::slurp(lng);
    t.replace(t.find("language=Test"), 13, "language=Evil");
    f = std::fopen(lng.c_str(), "wb");
    std::fputs(t.c_str(), f);
    std::fclose(f);
  }
  GLOBAL s = graph_state(dir, 'T', "2.2");
  testing::set_files(s, dir, lng);
  ASSERT_TRUE(WRITE_RESULTS(s));
  const std::string png = (base / "plot.png").string(), err = (base / "err.txt").string();
  // The script is copied into the plain base folder and run there, so only the data path inside it
  // passes through the odd folder name. Errors are caught in err.txt.
  const std::string cmd = "cd '" + base.string() + "' && gnuplot -e \"set terminal png; set output '" + png +
                          "'\" '" + (base / "plot.PLT").string() + "' 2>'" + err + "'";
  fs::copy_file(dir / "p.PLT", base / "plot.PLT");
  // Gnuplot must exit with 0 and print nothing to standard error.
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(testing::slurp(err), "");
  const std::string image = testing::slurp(png);
  ASSERT_GT(image.size(), 8u);
  // Bytes 1 to 3 of a PNG file read "PNG".
  EXPECT_EQ(image.substr(1, 3), "PNG");
  // None of the marker files may exist, which shows that the backquoted commands in the titles
  // were never run.
  EXPECT_FALSE(fs::exists(base / "PWNED"));
  EXPECT_FALSE(fs::exists(base / "PWNED2"));
  EXPECT_FALSE(fs::exists(dir / "PWNED"));
}

}  // namespace
}  // namespace krt
