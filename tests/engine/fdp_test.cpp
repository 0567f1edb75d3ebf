// The tabulated data file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../fdp_count_lines.h"
#include "FILES/input.h"
#include "engine_test_util.h"

using namespace krt;
using namespace krt_test;

namespace {

class Fdp : public testing::Test {
 protected:
  // Runs the fit input reader on tabulated data NAME (or on a data file
  // holding TEXT); returns the results report, "" when none.
  std::string run_file(const std::string& name, const std::string& type = "S") {
    s = state_in(dir);
    write_file(s.FILE_NAMES[DAT_FILE],
               "[FUNC]\nNUMBER OF FUNCTIONS=-1\nFDP DATA FILE=" + name +
                   "\n[TRIM]\nTRIMMING TYPE=" + type +
                   "\n[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=1\nR POWER OF GTO 1=0\nGTOs INITIAL EXPONENT 1=1\n"
                   "GTOs EXPONENT FIXED 1=N\nAUTO INITIAL EXP=N\n[MTC]\nINITIAL MONTECARLO=N\n"
                   "[MISC]\nCALCULATION METHOD=2\nNUMBER OF ITERATIONS=5\nGRAPH POINTS=100\n");
    std::filesystem::remove(s.FILE_NAMES[RES_FILE]);
    testing::internal::CaptureStdout();
    INPUT_DATA(s);
    testing::internal::GetCapturedStdout();
    return fs::exists(s.FILE_NAMES[RES_FILE]) ? read_file(s.FILE_NAMES[RES_FILE]) : std::string();
  }
  std::string run(const std::string& text) {
    write_file(dir.file("data.txt"), text);
    return run_file(dir.file("data.txt"));
  }
  TempDir dir;
  GLOBAL s;
};

}  // namespace

TEST_F(Fdp, RowsAcrossLinesAndSeparators) {
  // Blank-separated, comma-separated, a row over two lines, a fifth value ignored.
  EXPECT_EQ(run_file(fixture("fdp/mixed.txt")), "");
  EXPECT_EQ(s.INPUT_ERROR, 0);
  EXPECT_EQ(s.FDP_POINTS, 3);
  ASSERT_EQ(s.F.size(), 5u);  // three rows and the zero row
  EXPECT_EQ(s.F[2].DATA_F, 0.6Q);
  EXPECT_EQ(s.F[3].DATA_R, 1.5Q);
  EXPECT_EQ(s.F[3].DATA_SLOPE, -0.3Q);
  EXPECT_EQ(s.F[3].DATA_COL4, 0);
  EXPECT_EQ(s.F[4].DATA_R, 0);
  EXPECT_EQ(s.F[1].COEF, 1);
  EXPECT_EQ(s.F[1].TRIM_RADIUS, 1.5Q);
  EXPECT_EQ(s.NUM_FUNCTIONS, 1);
  EXPECT_TRUE(s.FDP_MODE);
  EXPECT_EQ(s.RMAX, 1.5Q);
  EXPECT_EQ(s.RMIN, 0.5Q);
  EXPECT_EQ(s.R_SCALE, 7.5Q);
  EXPECT_EQ(s.GRAPH_RMAX, 3);
  EXPECT_EQ(s.TRIM_TYPE, 'T');  // no deltas: every kind but N becomes T
  EXPECT_EQ(s.SAME_TRIM, 'Y');
  EXPECT_EQ(s.TRIM_RMAX, 1.5Q);
}

TEST_F(Fdp, NegativeRadiiAndEveryLineEnd) {
  for (const char* text : {"3\r\n-3 1 0 0\r\n\r\n-2 1 0 0\r\n-1 1 0 0\r\n",  // CR LF
                           "3\r-3 1 0 0\r\r-2 1 0 0\r-1 1 0 0\r",              // lone CR
                           "3\n-3 1 0 0\n\n-2 1 0 0\n-1 1 0 0"}) {              // LF, no last end
    EXPECT_EQ(run(text), "") << text;
    EXPECT_EQ(s.FDP_POINTS, 3);
    EXPECT_EQ(s.RMAX, 0);
    EXPECT_EQ(s.RMIN, -3);
    EXPECT_EQ(s.R_SCALE, 1);
    EXPECT_EQ(s.GRAPH_RMAX, 0);
  }
}

TEST_F(Fdp, Failures) {
  // Each report names the file; a bad row names the row and its rule.
  const std::string file = " m1457 " + dir.file("data.txt") + "\n";
  auto row = [&](int n, int rule) {
    return " m1318\n \n m1319 " + std::to_string(n) + " m1320\n m" + std::to_string(rule) + "\n" + file + " \n";
  };
  struct Case {
    const char* what;
    const char* text;  // nullptr: the data file does not exist
    std::string report;
  } cases[] = {
      {"missing file", nullptr, " m1321\n \n" + file + " \n"},
      {"empty file", "", row(0, 1462)},
      {"blank lines only", " \n\t\n\n", row(0, 1462)},
      {"count not a number", "three\n1 2 3 4\n", row(0, 1462)},
      {"table without its count line", "0.1 1 0 0\n0.2 1 0 0\n", row(0, 1462)},
      {"table whose first radius is whole", "2 1 0 0\n3 1 0 0\n4 1 0 0\n", row(0, 1462)},
      {"fractional count", "2.5\n1 2 3 4\n2 2 3 4\n", row(0, 1462)},
      {"one row", "1\n1 2 3 4\n", row(0, 1462)},
      {"huge count", "1E12\n1 2 3 4\n", row(0, 1462)},
      {"word in row 2", "3\n1 2 3 4\n2 x 3 4\n3 2 3 4\n", row(2, 1458)},
      {"null value", "2\n1 2 3 4\n2,,3,4\n", row(2, 1458)},
      {"ends early", "4\n1 2 3 4\n2 2 3 4\n3 2\n", row(3, 1461)},
      {"radii not ascending", "3\n1 2 3 4\n2 2 3 4\n2 2 3 4\n", row(3, 1460)},
      {"radii descending", "2\n2 2 3 4\n1 2 3 4\n", row(2, 1460)},
      {"unequal spacing", "4\n1 2 3 4\n2 2 3 4\n3 2 3 4\n4.1 2 3 4\n", row(4, 1460)},
  };
  for (const auto& c : cases) {
    const std::string name = dir.file("data.txt");
    fs::remove(name);
    if (c.text != nullptr) write_file(name, c.text);
    EXPECT_EQ(run_file(name), c.report) << c.what;
    EXPECT_EQ(s.INPUT_ERROR, 1) << c.what;
    EXPECT_EQ(s.G.size(), 0u) << c.what;  // the reading ends at the gate
  }
}

// The count line's rule, on the table the front end's preview is checked
// against too; a blank line before the count is skipped.
TEST_F(Fdp, CountLines) {
  for (const auto& c : krt_fdp_cases::kCountLines) {
    EXPECT_EQ(fdp_row_count(c.line), c.rows) << '"' << c.line << '"';
    if (c.rows < 2 || c.rows > 2000) continue;  // a million rows are read by the test below
    std::string text = "\n \t\n" + std::string(c.line) + "\n";
    for (int i = 1; i <= c.rows; ++i) text += std::to_string(i) + " 1 0 0\n";
    EXPECT_EQ(run(text), "") << c.line;
    EXPECT_EQ(s.FDP_POINTS, c.rows) << c.line;
  }
}

// A table of zeros has nothing to fit: refused, naming the key of the data
// file. A byte-order mark that opens the file is skipped.
TEST_F(Fdp, ZeroFunctionAndByteOrderMark) {
  struct Case {
    const char* what;
    const char* text;
    bool zero;
  } cases[] = {
      {"values and slopes 0", "3\n1 0 0 0\n2 0 0 0\n3 -0 0.0 5\n", true},
      {"values 0, a slope not", "3\n1 0 0 0\n2 0 1 0\n3 0 0 0\n", false},
      {"one value not 0", "3\n1 0 0 0\n2 1E-300 0 0\n3 0 0 0\n", false},
      {"byte-order mark", "\xEF\xBB\xBF" "3\n1 1 0 0\n2 1 0 0\n3 1 0 0\n", false},
      {"byte-order mark and CR LF", "\xEF\xBB\xBF" "3\r\n1 1 0 0\r\n2 1 0 0\r\n3 1 0 0\r\n", false},
      {"byte-order mark on a line of its own", "\xEF\xBB\xBF\n3\n1 1 0 0\n2 1 0 0\n3 1 0 0\n", false},
  };
  for (const auto& c : cases) {
    const std::string report = run(c.text);
    EXPECT_EQ(s.INPUT_ERROR, c.zero ? 1 : 0) << c.what << "\n" << report;
    if (c.zero) {
      EXPECT_EQ(report.rfind(" m1311\n \n m1305 \"FDP DATA FILE\" m1306 [FUNC] m1307", 0), 0u) << report;
      EXPECT_NE(report.find(" m1427"), std::string::npos) << report;
    } else {
      EXPECT_EQ(report, "") << c.what;
      EXPECT_EQ(s.FDP_POINTS, 3) << c.what;
    }
  }
}

TEST_F(Fdp, SpacingWithinRelativeTolerance) {
  EXPECT_EQ(run("3\n0.1 1 0 0\n0.2 1 0 0\n0.3 1 0 0\n"), "");  // 0.1 steps are not exact in binary
  EXPECT_EQ(s.FDP_POINTS, 3);
}

TEST_F(Fdp, AMillionRowsAreReadAndOneMoreIsRefused) {
  std::string text = "1000000\n";
  text.reserve(25000000);
  for (int i = 1; i <= 1000000; ++i) text += std::to_string(i) + " 1 0 0\n";
  // What follows the last row is never read, however long.
  EXPECT_EQ(run(text + std::string(50000000, '7')), "");
  EXPECT_EQ(s.FDP_POINTS, 1000000);
  EXPECT_EQ(s.F[1000000].DATA_R, 1000000);
  EXPECT_EQ(s.RMAX, 1000000);

  text.replace(0, 7, "1000001");
  EXPECT_EQ(run(text + "1000001 1 0 0\n"),
            " m1318\n \n m1319 0 m1320\n m1462\n m1457 " + dir.file("data.txt") + "\n \n");
}

TEST_F(Fdp, PipesAndDevicesAreRefusedAtOnce) {
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& name : {pipe, std::string("/dev/zero")}) {
    EXPECT_EQ(run_file(name), " m1321\n \n m1457 " + name + "\n \n") << name;
    EXPECT_EQ(s.INPUT_ERROR, 1) << name;
  }
}
