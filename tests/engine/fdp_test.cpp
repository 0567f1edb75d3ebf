// The tabulated data file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../bytes_read.h"
#include "../fdp_count_lines.h"
#include "../fdp_data_files.h"
#include "FILES/builtin_messages.h"
#include "FILES/data_table.h"
#include "FILES/input.h"
#include "FILES/reports.h"
#include "LIBRARY/fit.h"
#include "engine_test_util.h"
#include "library_child.h"

using namespace krt;
using namespace krt_test;

namespace {

std::size_t ix(int i) { return static_cast<std::size_t>(i); }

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
    return fs::exists(s.FILE_NAMES[RES_FILE]) ? read_report(s.FILE_NAMES[RES_FILE]) : std::string();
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

// Negative radii are read; the fit covers r >= 0 (RMIN 0).
TEST_F(Fdp, NegativeRadiiAndEveryLineEnd) {
  for (const char* text : {"3\r\n-3 1 0 0\r\n\r\n-1 1 0 0\r\n1 1 0 0\r\n",  // CR LF
                           "3\r-3 1 0 0\r\r-1 1 0 0\r1 1 0 0\r",              // lone CR
                           "3\n-3 1 0 0\n\n-1 1 0 0\n1 1 0 0"}) {              // LF, no last end
    EXPECT_EQ(run(text), "") << text;
    EXPECT_EQ(s.FDP_POINTS, 3);
    EXPECT_EQ(s.F[1].DATA_R, -3);
    EXPECT_EQ(s.RMAX, 1);
    EXPECT_EQ(s.RMIN, 0);
    EXPECT_EQ(s.R_SCALE, 5);
    EXPECT_EQ(s.GRAPH_RMAX, 2);
  }
}

// A table starts at its own size and scale: its automatic exponents are
// peeled from the radius from which its values stay at or below 1e-8 of the
// largest of them (its decay radius), not from its last radius, however far
// past that the rows run. So C·F starts where F does, and F(10 r), written
// on radii ten times closer, at a tenth of the radius with a hundred times
// the exponents. A table that ends before it has decayed, or whose values
// are all 0, is peeled from its last radius.
TEST_F(Fdp, ATableIsPeeledFromWhereItHasDecayed) {
  struct Case {
    const char* what;
    double (*f)(double), (*slope)(double);
    double coef, step;  // C·f on radii 0, step, 2 step, ... (301 rows)
    double decay;  // its decay radius; 0: none
  };
  const auto e1 = [](double r) { return std::exp(-r); };
  const auto e1_slope = [](double r) { return -std::exp(-r); };
  const auto e10 = [](double r) { return std::exp(-10 * r); };
  const auto e10_slope = [](double r) { return -10 * std::exp(-10 * r); };
  const auto node = [](double r) { return (1 - r) * std::exp(-r); };  // a 2s-like node at r = 1
  const auto node_slope = [](double r) { return (r - 2) * std::exp(-r); };
  const auto zero = [](double) { return 0.0; };
  const auto one = [](double) { return 1.0; };
  const Case cases[] = {
      {"e^-r to r = 30", e1, e1_slope, 1, 0.1, 18.5},
      {"1e-9 e^-r", e1, e1_slope, 1e-9, 0.1, 18.5},
      {"1e6 e^-r", e1, e1_slope, 1e6, 0.1, 18.5},
      {"e^-10r on radii ten times closer", e10, e10_slope, 1, 0.01, 1.85},
      {"(1 - r) e^-r, a node among the rows", node, node_slope, 1, 0.1, 21.5},
      {"e^-r to r = 10, not yet decayed", e1, e1_slope, 1, 10.0 / 300, 0},
      {"values all 0, slopes not", zero, one, 1, 0.1, 0},
  };
  std::vector<std::vector<real>> exponents;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string table = "301\n";
    for (int i = 0; i <= 300; ++i) {
      const double r = i * c.step;
      char row[128];
      std::snprintf(row, sizeof row, "%.17g %.17g %.17g 0\n", r, c.coef * c.f(r), c.coef * c.slope(r));
      table += row;
    }
    write_file(dir.file("data.txt"), table);
    s = state_in(dir);
    write_file(s.FILE_NAMES[DAT_FILE],
               "[FUNC]\nNUMBER OF FUNCTIONS=-1\nFDP DATA FILE=" + dir.file("data.txt") +
                   "\n[TRIM]\nTRIMMING TYPE=N\n[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=3\nAUTO INITIAL EXP=Y\n"
                   "R POWER OF GTO 1=0\nGTOs EXPONENT FIXED 1=N\nR POWER OF GTO 2=0\nGTOs EXPONENT FIXED 2=N\n"
                   "R POWER OF GTO 3=0\nGTOs EXPONENT FIXED 3=N\n[MTC]\nINITIAL MONTECARLO=N\n"
                   "[MISC]\nCALCULATION METHOD=2\nNUMBER OF ITERATIONS=5\nGRAPH POINTS=100\n");
    testing::internal::CaptureStdout();
    INPUT_DATA(s);
    INITIAL_EXP(s);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(s.INPUT_ERROR, 0);
    EXPECT_EQ(static_cast<double>(s.FINE_DECAY_RMAX), c.decay);
    EXPECT_EQ(static_cast<double>(s.RMAX), 300 * c.step);  // the range still runs to the last row
    exponents.push_back({s.G[1].BETA, s.G[2].BETA, s.G[3].BETA});
  }
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j + 1);
    for (int k : {1, 2}) EXPECT_NEAR(static_cast<double>(exponents[k][j] / exponents[0][j]), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(exponents[3][j] / (100 * exponents[0][j])), 1, 1e-12);
  }
}

namespace {

// The report of a refused row: the row, what is wrong with it (naming the
// value), the rule it breaks, and the data file.
std::string refused_row(const krt_fdp_cases::DataFile& c, const std::string& file) {
  std::string report = " m1318\n \n";
  for (const std::string& line : krt_fdp_cases::said(c, [](int n) { return "m" + std::to_string(n); }))
    report += " " + line + "\n";
  return report + " m1457 " + file + "\n \n";
}

}  // namespace

// The table of data files the front end's preview is checked against too.
// A table with nothing to fit gets the report of a reference function that
// is 0 at every r >= 0, naming the key of the data file.
TEST_F(Fdp, DataFilesAsThePreviewReadsThem) {
  std::vector<krt_fdp_cases::DataFile> files(std::begin(krt_fdp_cases::kDataFiles), std::end(krt_fdp_cases::kDataFiles));
  for (const auto& c : krt_fdp_cases::long_data_files()) files.push_back(c);
  for (const auto& c : krt_fdp_cases::long_radius_twice_files()) files.push_back(c);
  for (const auto& c : krt_fdp_cases::long_line_files()) files.push_back(c);
  // A file of numbers written with commas is told the decimal mark there too.
  std::string nothing_to_fit, nothing_to_fit_with_hint;
  run("");  // the fit input file the runs read, which the report quotes
  for (const int hint : {0, 1495}) {
    GLOBAL t = state_in(dir);
    ERR_MSG_INC_INPUT(t, t.FILE_NAMES[DAT_FILE], "FUNC", "FDP DATA FILE", "", "", 7, dir.file("data.txt"), hint);
    (hint == 0 ? nothing_to_fit : nothing_to_fit_with_hint) = read_report(t.FILE_NAMES[RES_FILE]);
  }
  ASSERT_NE(nothing_to_fit_with_hint.find(" m1495 "), std::string::npos);
  // The key, then the data file, as the preview names it.
  ASSERT_EQ(nothing_to_fit.rfind(" m1311\n \n m1305 \"FDP DATA FILE\" m1306 [FUNC] m1307", 0), 0u) << nothing_to_fit;
  ASSERT_NE(nothing_to_fit.find("\n m2230 3 m1501 "), std::string::npos) << nothing_to_fit;
  ASSERT_NE(nothing_to_fit.find("\n m2231 \"" + dir.file("data.txt") + "\" "), std::string::npos) << nothing_to_fit;
  const auto said = nothing_to_fit.find("\n m1427");
  ASSERT_NE(said, std::string::npos) << nothing_to_fit;
  ASSERT_NE(nothing_to_fit.find("\n m1457 " + dir.file("data.txt") + " ", said), std::string::npos) << nothing_to_fit;
  for (const auto& c : files) {
    SCOPED_TRACE(c.what);
    const std::string report = run(std::string(c.text));
    if (c.message == krt_fdp_cases::kNothingToFit) {
      EXPECT_EQ(report, c.number_with_comma ? nothing_to_fit_with_hint : nothing_to_fit);
      EXPECT_EQ(s.INPUT_ERROR, 1);
      EXPECT_EQ(s.G.size(), 0u);
    } else if (c.rows > 0) {
      EXPECT_EQ(report, "");
      EXPECT_EQ(s.INPUT_ERROR, 0);
      ASSERT_EQ(s.FDP_POINTS, c.rows);
      EXPECT_EQ(static_cast<double>(s.F[1].DATA_R), c.first_r);
      EXPECT_EQ(static_cast<double>(s.F[1].DATA_F), c.first_f);
      EXPECT_EQ(static_cast<double>(s.F[ix(c.rows)].DATA_R), c.last_r);
      EXPECT_EQ(static_cast<double>(s.F[ix(c.rows)].DATA_F), c.last_f);
    } else {
      EXPECT_EQ(report, refused_row(c, dir.file("data.txt")));
      EXPECT_EQ(s.INPUT_ERROR, 1);
      EXPECT_EQ(s.BAD_DATA_LINE, c.row);
      EXPECT_EQ(s.G.size(), 0u);  // the reading ends at the gate
    }
  }
}

// A data file that is not there is named as given and as looked for, a
// relative name from the folder the engine runs in; one that is there but
// cannot be read is told so.
TEST_F(Fdp, AMissingFileIsNamedWhereItWasLookedFor) {
  EXPECT_EQ(run_file(dir.file("none.txt")),
            " m2246\n \n m1457 " + dir.file("none.txt") + "\n m2247 " + dir.file("none.txt") + "\n m2248\n \n");
  EXPECT_EQ(s.INPUT_ERROR, 1);
  const std::string here = fs::current_path().lexically_normal().string();
  EXPECT_EQ(run_file("sub/../none.txt"),
            " m2246\n \n m1457 sub/../none.txt\n m2247 " + (fs::path(here) / "none.txt").string() + "\n m2248\n \n");
  EXPECT_EQ(s.INPUT_ERROR, 1);
  fs::create_directory(dir.file("folder.txt"));
  EXPECT_EQ(run_file(dir.file("folder.txt")), " m1321\n \n m1457 " + dir.file("folder.txt") + "\n \n");
  EXPECT_EQ(s.INPUT_ERROR, 1);
}

// The count lines the preview is checked against too, each opening a file
// of as many rows (a million rows are read by the test below); a blank line
// before the count is skipped.
TEST_F(Fdp, CountLines) {
  for (const auto& c : krt_fdp_cases::kCountLines) {
    SCOPED_TRACE(c.line);
    if (c.rows > 2000) continue;
    std::string text = "\n \t\n" + std::string(c.line) + "\n";
    for (int i = 1; i <= std::max(c.rows, 2); ++i) text += std::to_string(i) + " 1 0 0\n";
    const std::string report = run(text);
    if (c.rows > 0) {
      EXPECT_EQ(report, "");
      EXPECT_EQ(s.FDP_POINTS, c.rows);
    } else {
      // Blank lines stand before the count: its line is named as the first
      // that is not blank.
      EXPECT_EQ(report.rfind(" m1318\n \n m1508\n m1500 ", 0), 0u) << report;
      EXPECT_NE(report.find(c.rows < 0 ? " m1474 " : " m1462\n"), std::string::npos) << report;
    }
  }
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
  EXPECT_EQ(run(text + "1000001 1 0 0\n"), refused_row(krt_fdp_cases::refused("", "", 0, 1, 1474, "1000001", 1462), dir.file("data.txt")));
}

namespace {

// The most memory this process has held, in kB (VmHWM).
long peak_memory_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

// Memory follows the rows read, not the count: a file of a few bytes whose
// count is a million is refused where it ends, without taking the memory of
// a million rows (some 220 MB). The reading runs in a child process, whose
// peak starts at its size when it is made.
TEST_F(Fdp, ACountOfAMillionInAShortFileTakesNoMemoryForTheRows) {
  write_file(dir.file("data.txt"), "1000000\n1 2 3 4\n2 2 3 4\n3 2 3 4\n");
  const ChildResult r = run_in_child([this] {
    const long before = peak_memory_kb();
    const std::string report = run_file(dir.file("data.txt"));
    std::cout << peak_memory_kb() - before << std::flush;
    return report == refused_row(krt_fdp_cases::refused("", "", 4, 0, 1461, "", 0), dir.file("data.txt")) ? 0 : 1;
  });
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 0);
  EXPECT_LT(std::stol(r.out), 20000) << "kB";
}

TEST_F(Fdp, PipesAndDevicesAreRefusedAtOnce) {
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& name : {pipe, std::string("/dev/zero")}) {
    EXPECT_EQ(run_file(name), " m1321\n \n m1457 " + name + "\n \n") << name;
    EXPECT_EQ(s.INPUT_ERROR, 1) << name;
  }
}

// Each value is the quadruple-precision number nearest to its digits, as
// strtoflt128 rounds them, whether the reader takes it in one operation (at
// most 19 significant digits, a power of ten up to 48 either way) or not.
TEST(FdpNumbers, RoundedOnceToNearestFromTheirDigits) {
  std::vector<std::string> texts = {"0", "-0", "0.000", "+5", "1.5D-3", "1.5-3", "-2.5e+7", "007.50",
                                    "9999999999999999999", "18446744073709551615", "123456789012345678901234",
                                    "0.1", "0.3", "1e48", "1e-48", "1e49", "7e-49", "3.3333333333333333333e-10",
                                    "1e-4940", "1e4931", "4.9406564584124654e-324", "0.00000000000000000000001"};
  // And printf's forms of values over a wide range.
  unsigned seed = 7;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double x = std::ldexp(1.0 + (seed >> 8) / 16777216.0, static_cast<int>(seed % 240) - 120);
    for (const char* format : {"%.17g", "%e", "%.19e", "%.3f"}) {
      char text[64];
      std::snprintf(text, sizeof text, format, i % 2 == 0 ? x : -x);
      texts.push_back(text);
    }
  }
  for (const std::string& t : texts) {
    std::string plain = t;
    for (char& c : plain)
      if (c == 'D') c = 'e';
    if (plain == "1.5-3") plain = "1.5e-3";
    EXPECT_TRUE(same_bits(data_quad(t), strtoflt128(plain.c_str(), nullptr))) << t;
  }
}

namespace {

// A file of BYTES bytes that opens with HEAD, the rest NUL bytes left as a
// hole: it takes no disk, however large.
void sparse_file(const std::string& path, const std::string& head, std::uintmax_t bytes) {
  write_file(path, head);
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(bytes)), 0);
}

}  // namespace

// A file far larger than any table (8 GB of zeros) is refused before any of
// it is read; one of the largest size a table may take, all one endless
// line, once the bytes its count must end within (and a byte) have been
// read. The work is counted in the bytes the process reads.
TEST_F(Fdp, FilesBeyondAnyTableAreRefusedWithoutReadingThem) {
  ASSERT_GE(krt_test_io::bytes_read_by_process(), 0);
  const std::string big = dir.file("big.dat");
  struct Case {
    const char* what;
    std::uintmax_t bytes;
    std::vector<std::string> said;
  };
  const std::string nul_bytes = [] {
    std::string shown;
    for (int k = 0; k < 10; ++k) shown += "\\x00";
    return shown + "...";
  }();
  const Case cases[] = {
      {"8 GB of zeros", std::uintmax_t{8} << 30, {"m2562 8589934592 m2563"}},
      {"one byte above the largest table", MAX_DATA_FILE_BYTES + 1,
       {"m2562 " + std::to_string(MAX_DATA_FILE_BYTES + 1) + " m2563"}},
      {"the largest table's size, one endless line", MAX_DATA_FILE_BYTES,
       {"m1504", "m1505 1 m2560", "m2561 \"" + nul_bytes + "\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sparse_file(big, "", c.bytes);
    const long long before = krt_test_io::bytes_read_by_process();
    const std::string report = run_file(big);
    EXPECT_LT(krt_test_io::bytes_read_by_process() - before, 1 << 20);
    std::string expected = " m1318\n \n";
    for (const std::string& line : c.said) expected += " " + line + "\n";
    EXPECT_EQ(report, expected + " m1457 " + big + "\n \n");
    EXPECT_EQ(s.INPUT_ERROR, 1);
    EXPECT_EQ(s.BAD_DATA_LINE, 0);
  }
}

// The line source gathers a line that crosses its blocks only up to a byte
// past the bytes its values must end within: rows over several blocks, then
// a line of NUL bytes hundreds of megabytes long, are read up to that line
// and a block past it.
TEST_F(Fdp, ALineAcrossBlocksIsReadNoFurtherThanALineOfATable) {
  std::string rows = "100000\n";
  int n = 0;
  while (rows.size() < 3 * DataStreamLines::kBlock + 100) rows += std::to_string(++n) + " 1 0 0\n";
  const std::string big = dir.file("rows.dat");
  sparse_file(big, rows, std::uintmax_t{400} << 20);
  std::ifstream in(big, std::ios::binary);
  DataStreamLines lines(in);
  int read = 0;
  const DataRefusal why = read_data_table<double>(
      lines, [](std::string_view, double&) {}, [](int) {}, [&read](int, const std::array<double, 4>&) { ++read; });
  EXPECT_EQ(why.fault, DataFault::LineTooLong);
  EXPECT_EQ(why.row, n + 1);
  EXPECT_EQ(why.line, n + 2);
  EXPECT_EQ(read, n);
  EXPECT_LE(lines.bytes_read(), rows.size() + 2 * DataStreamLines::kBlock);
}

// A byte-order mark that opens the file is no part of the bytes within
// which the numbers of its first line must end: a count ending at the last
// of them is read with the mark before it as without, and one a byte later
// is refused either way.
TEST_F(Fdp, AByteOrderMarkIsNotCountedInTheBytesOfALine) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string within(DATA_LINE_VALUE_BYTES - 1, ' ');
  // After the count, words passed over on a line this long.
  const std::string rows = " passed over\n1 1 0 0\n2 0.5 0 0\n";
  struct Case {
    const char* what;
    std::string text;
    DataFault fault;
  } cases[] = {
      {"the count ending at the last byte", within + "2" + rows, DataFault::None},
      {"the same after a mark", mark + within + "2" + rows, DataFault::None},
      {"the count a byte later", within + " 2" + rows, DataFault::LineTooLong},
      {"the same after a mark", mark + within + " 2" + rows, DataFault::LineTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.text);
    DataStreamLines lines(in);
    int read = 0;
    const DataRefusal why = read_data_table<double>(
        lines, [](std::string_view, double&) {}, [](int) {}, [&read](int, const std::array<double, 4>&) { ++read; });
    EXPECT_EQ(why.fault, c.fault);
    EXPECT_EQ(read, c.fault == DataFault::None ? 2 : 0);
  }
}

// The words of the two bounds name the bounds the reader keeps, in every
// language the program carries.
TEST(FdpBounds, TheRefusalsNameTheBoundsTheReaderKeeps) {
  for (const std::string& language : BUILTIN_LANGUAGES()) {
    SCOPED_TRACE(language);
    const std::string line = BUILTIN_MESSAGE_OF(language, "2560");
    const std::string file = BUILTIN_MESSAGE_OF(language, "2563");
    EXPECT_NE(line.find(" " + std::to_string(DATA_LINE_VALUE_BYTES) + " bytes"), std::string::npos) << line;
    EXPECT_NE(file.find(" " + std::to_string(MAX_DATA_FILE_BYTES) + " bytes"), std::string::npos) << file;
  }
}

// A line longer than the bytes its values must end within and one more is
// handed out cut to that many; what follows is read only to tell what it
// holds, and the next line is the line after it, wherever the blocks end.
TEST_F(Fdp, ALongLineIsHandedOutCutAndItsRestPassedOver) {
  constexpr std::size_t kept = DATA_LINE_VALUE_BYTES + 1;
  const std::string row = "1 2 3 4";
  const std::string filled = row + std::string(kept - row.size(), ' ');  // the bytes handed out of a long line
  struct Case {
    const char* what;
    std::string line, end;  // the line and its end
    bool cut;
    LineRest rest;
  };
  const std::string far(3 * DataStreamLines::kBlock, 'x');
  const Case cases[] = {
      {"a line of the bytes handed out, no more", filled, "\n", false, {}},
      {"a byte more", filled + "x", "\n", true, {true, true}},
      {"blanks and commas after them", filled + " ,\t,", "\r\n", true, {true, false}},
      {"blanks after them", filled + std::string(100, ' '), "\r", true, {false, false}},
      {"three blocks more", filled + far, "\r\n", true, {true, true}},
      {"three blocks more at the end of the file", filled + far, "", true, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The long line after a short one, so that it starts within a block.
    std::istringstream in("5\n" + c.line + c.end + (c.end.empty() ? "" : "6 7 8 9\n"));
    DataStreamLines lines(in);
    std::string_view line;
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, "5");
    EXPECT_FALSE(lines.cut());
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, c.cut ? std::string_view(c.line).substr(0, kept) : std::string_view(c.line));
    EXPECT_EQ(lines.cut(), c.cut);
    const LineRest rest = lines.rest();
    EXPECT_EQ(rest.text, c.rest.text);
    EXPECT_EQ(rest.values, c.rest.values);
    EXPECT_EQ(line, c.cut ? std::string_view(c.line).substr(0, kept) : std::string_view(c.line));  // still valid
    if (c.end.empty()) {
      EXPECT_FALSE(lines.next(line));
    } else {
      ASSERT_TRUE(lines.next(line));
      EXPECT_EQ(line, "6 7 8 9");
      EXPECT_FALSE(lines.cut());
    }
  }
}
