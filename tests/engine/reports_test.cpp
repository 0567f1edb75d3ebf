// The malfunction and error reports, byte for byte, with the test language
// file (message n reads "m<n>").
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "FILES/keyfile.h"
#include "FILES/malfunction_causes.h"
#include "FILES/reports.h"
#include "LIBRARY/format.h"
#include "LIBRARY/text.h"
#include "failure.h"
#include "engine_test_util.h"

using namespace krt;
using namespace krt_test;

namespace {

// One short line as its record.
std::string rec(const std::string& text) { return " " + text + "\n"; }
const std::string EMPTY = " \n";
// A line of the 150-character line buffer: two records, blanks kept.
std::string buf(const std::string& text) {
  std::string p = text;
  p.resize(150, ' ');
  return " " + p.substr(0, 79) + "\n " + p.substr(79) + "\n";
}
std::string phrase(const std::string& lead, const std::string& key, const std::string& section) {
  return lead + " \"" + key + "\" m1306 [" + section + "]";
}
std::string location(const std::string& lead, const std::string& key, const std::string& section,
                     const std::string& file) {
  return buf(phrase(lead, key, section) + " m1307") + EMPTY + buf(file) + EMPTY;
}

class Reports : public testing::Test {
 protected:
  void SetUp() override {
    s = state_in(dir);
    for (int f : {RES_FILE, DIB_FILE, GR_FILE, FR_FILE, PLT_FILE, GNU_FILE})
      write_file(s.FILE_NAMES[f], "from an earlier run, longer than any report written here .................\n");
  }
  // The report, each of whose lines ends with CR LF as in every file of the
  // engine, with its lines ended by LF.
  std::string res() const {
    const std::string crlf = read_file(s.FILE_NAMES[RES_FILE]);
    std::string lf;
    for (std::size_t i = 0; i < crlf.size(); ++i) {
      if (crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n') ++i;
      else EXPECT_NE(crlf[i], '\n') << "a line of the report ends with LF alone:\n" << crlf;
      lf += crlf[i];
    }
    return lf;
  }
  bool exists(int f) const { return fs::exists(s.FILE_NAMES[f]); }
  TempDir dir;
  GLOBAL s;
};

}  // namespace

TEST_F(Reports, MalfunctionReportInAdvance) {
  s.LANGUAGE = "stale";
  s.NUM_ERROR = 1;
  NUM_ERR_MSG(s);
  EXPECT_EQ(res(), rec("m1000") + EMPTY + rec("m1001") + rec("m1002") + EMPTY + rec("m1003") + rec("m1004") +
                       rec("m1005") + EMPTY + rec("m1006") + rec("m1275") + EMPTY + rec("m1121") +
                       rec("m1122") + rec("m1123"));
  EXPECT_EQ(s.LANGUAGE, "Test");
  EXPECT_EQ(s.NUM_ERROR, 0);
  EXPECT_EQ(read_file(s.FILE_NAMES[DIB_FILE]), "");
  EXPECT_FALSE(exists(GR_FILE));
  EXPECT_FALSE(exists(PLT_FILE));
  EXPECT_FALSE(exists(GNU_FILE));
  // This run's reference terms go into place with its other results.
  EXPECT_FALSE(exists(FR_FILE));
}

// Each cause of the table: its report names the cause by its own message
// and gives the advice of its row; the advice to start from a Monte Carlo
// search is for a run that did not start from one, and fewer Gaussians are
// never advised to a fit of one (with no reference function here, no
// exponent of its scale to give: other initial exponents).
TEST_F(Reports, EveryCauseNamesItsOwnMessageAndAdvice) {
  const std::string head = rec("m1000") + EMPTY + rec("m1001");
  const std::string check = EMPTY + rec("m1121") + rec("m1122") + rec("m1123");
  for (const int gaussians : {1, 2}) {
    for (const bool searched : {false, true}) {
      // Free Gaussians, the first in the search when the run started from one.
      s.NUM_GAUSSIANS = gaussians;
      alloc1(s.G, gaussians);
      alloc1(s.MONTCARLOYN, gaussians);
      s.INITIAL_MC = searched ? 'Y' : 'N';
      s.MONTCARLOYN[1] = searched ? 1 : 0;
      if (gaussians == 2) s.G[2].BETA = 1;
      const std::string other_start = rec(gaussians == 1 ? "m2795" : "m1006");
      const std::string fewer = rec(gaussians == 1 ? "m2733" : "m2726");
      // The run that searched stopped at its iteration limit with its error
      // still falling, the other before its limit; both with the Taylor method.
      // (A Gaussian that left the function, or a fit that leaves almost all of
      // it, is told of the limit whether or not the error was falling.)
      s.NUM_ITERATIONS = 5;
      s.ITER_DONE = searched ? 6 : 3;
      s.ERROR_FALLING = true;
      s.CALC_METHOD = 1;
      s.ERROR_START = 2.5E-4Q;
      s.ERROR_FINAL = 3.125E-4Q;
      s.ERROR_OF_NO_FIT = 2.5E-4Q;
      s.G[1].BETA = 6.25E7Q;
      s.G[1].COEF = 1.5E-9Q;
      s.LEFT_GAUSSIAN = 1;
      s.LEFT_GAUSSIAN_PART = 3.0E-20Q;
      s.LEFT_GAUSSIAN_MAY_RETURN = true;
      const std::string errors = rec("m1415 2.500000000000000E-004") + rec("m1416 3.125000000000000E-004") + EMPTY;
      for (const MALFUNCTION_CAUSE& cause : MALFUNCTION_CAUSES) {
        SCOPED_TRACE(std::string(cause.name) + (searched ? " after a Monte Carlo search" : "") + ", " +
                     std::to_string(gaussians) + " Gaussians");
        std::string advice;
        switch (cause.advice) {
          case CAUSE_ADVICE::ANOTHER_START:
            advice = other_start + rec(searched ? "m1491" : "m1275") + check;
            break;
          case CAUSE_ADVICE::FIT_ERROR_ROSE:
            advice = errors + (searched ? rec("m1414") : "") + other_start + rec(searched ? "m1491" : "m1275") + check;
            break;
          case CAUSE_ADVICE::ANOTHER_EXIT_CRITERION:
            advice = rec("m2641") + rec("m2642") + EMPTY + other_start + rec(searched ? "m1491" : "m1275") + check;
            break;
          case CAUSE_ADVICE::OWN_EXPONENTS:
            advice = rec("m1485") + check;
            break;
          case CAUSE_ADVICE::REFERENCE_FUNCTION:
            advice = rec("m1488") + rec("m1489");
            break;
          case CAUSE_ADVICE::FUNCTION_SCALE:
            // A fit that leaves almost all of the function at its iteration
            // limit: more iterations first. With no reference function here,
            // no exponent of its scale to give.
            advice = rec("m1416 3.125000000000000E-004") + rec("m2621 2.500000000000000E-004") + EMPTY +
                     (searched && cause.name == "LEFT_MOST" ? rec("m1414") : "") + rec("m2790") + rec("m2623") + check;
            break;
          case CAUSE_ADVICE::FEWER_GAUSSIANS:
            // The Gaussian named, with its part of the fit (or, below the data
            // of a table, the part of it above their first radius).
            advice = rec("m2722 1: m2723 " + trim(format_list_real(s.G[1].BETA)) + ", m2724 " +
                         trim(format_list_real(s.G[1].COEF))) +
                     rec((cause.name == "BELOW_THE_DATA" ? "m2732 " : "m2725 ") +
                         trim(format_list_real(s.LEFT_GAUSSIAN_PART))) +
                     EMPTY + (searched ? rec("m1414") : "") + fewer + rec("m2727") + EMPTY + other_start +
                     rec(searched ? "m1491" : "m1275") + check;
            break;
        }
        s.NUM_ERROR_CAUSE = cause.message;
        NUM_ERR_CAUSE_MSG(s);
        EXPECT_EQ(res(), head + rec("m" + std::to_string(cause.message)) + EMPTY + advice);
        EXPECT_EQ(FIND_CAUSE(cause.message), &cause);
      }
    }
  }
  // More iterations only where the error was still falling at the limit;
  // after methods 2 to 4 (whose objective is not the fit error) a method
  // that lowers the fit error, whatever the iterations.
  const std::string rose = head + rec("m1413") + EMPTY + rec("m1415 2.500000000000000E-004") +
                           rec("m1416 3.125000000000000E-004") + EMPTY;
  s.NUM_ERROR_CAUSE = CAUSE("ERROR_ROSE");
  s.ERROR_FALLING = false;
  NUM_ERR_CAUSE_MSG(s);
  EXPECT_EQ(res(), rose + rec("m1006") + rec("m1491") + check);
  for (int method : {2, 3, 4}) {
    s.CALC_METHOD = method;
    s.ERROR_FALLING = true;
    NUM_ERR_CAUSE_MSG(s);
    EXPECT_EQ(res(), rose + rec("m1417") + rec("m1418") + check) << method;
  }
  // So too for exponents merged at no minimum after them; another cause
  // after them, and merged exponents after Taylor, get the advice of
  // another start.
  const std::string another = rec("m1006") + rec("m1491") + check;
  for (int method : {1, 2, 3, 4, 5}) {
    s.CALC_METHOD = method;
    s.NUM_ERROR_CAUSE = CAUSE("MERGED");
    NUM_ERR_CAUSE_MSG(s);
    const bool lowers_the_residual = method >= 2 && method <= 4;
    EXPECT_EQ(res(), head + rec("m1410") + EMPTY + (lowers_the_residual ? rec("m1417") + rec("m1418") + check : another))
        << method;
    s.NUM_ERROR_CAUSE = CAUSE("RUNAWAY");
    NUM_ERR_CAUSE_MSG(s);
    EXPECT_EQ(res(), head + rec("m1007") + EMPTY + another) << method;
  }
  // A stop of exit criterion 2 away from a minimum is sent to the criteria
  // that stop only near one, which for methods 5 and 6 exclude criterion 3.
  for (int method : {5, 6}) {
    s.CALC_METHOD = method;
    s.NUM_ERROR_CAUSE = CAUSE("AWAY_FROM_MINIMUM");
    NUM_ERR_CAUSE_MSG(s);
    EXPECT_EQ(res(), head + rec("m2640") + EMPTY + rec("m2643") + EMPTY + another) << method;
  }

  // A Gaussian below the data that goes on away from them at the limit is
  // sent to fewer Gaussians first: more iterations lead it nowhere.
  s.CALC_METHOD = 1;
  s.NUM_ERROR_CAUSE = CAUSE("BELOW_THE_DATA");
  s.LEFT_GAUSSIAN_MAY_RETURN = false;
  NUM_ERR_CAUSE_MSG(s);
  EXPECT_EQ(res(), head + rec("m2731") + EMPTY +
                       rec("m2722 1: m2723 " + trim(format_list_real(s.G[1].BETA)) + ", m2724 " +
                           trim(format_list_real(s.G[1].COEF))) +
                       rec("m2732 " + trim(format_list_real(s.LEFT_GAUSSIAN_PART))) + EMPTY + rec("m2726") +
                       rec("m2727") + EMPTY + another);
  // A singular system of Gaussians that repeat one another names them and
  // what mends it: distinct exponents, not another search.
  s.NUM_GAUSSIANS = 3;
  alloc1(s.G, 3);
  alloc1(s.MONTCARLOYN, 3);
  for (int j = 1; j <= 3; ++j) s.G[j].BETA = j == 1 ? 2 : 1;
  s.NUM_ERROR_CAUSE = CAUSE("SINGULAR");
  NUM_ERR_CAUSE_MSG(s);
  EXPECT_EQ(res(), head + rec("m1482") + EMPTY + rec("m2792 2, 3") + rec("m2793") + check);
  // Of three alike, the pair a Monte Carlo search leaves as it is.
  s.G[1].BETA = 1;
  s.INITIAL_MC = 'Y';
  s.MONTCARLOYN[1] = 1;
  NUM_ERR_CAUSE_MSG(s);
  EXPECT_EQ(res(), head + rec("m1482") + EMPTY + rec("m2792 2, 3") + rec("m2793") + check);
  s.MONTCARLOYN[1] = 0;
  NUM_ERR_CAUSE_MSG(s);
  EXPECT_EQ(res(), head + rec("m1482") + EMPTY + rec("m2792 1, 2") + rec("m2793") + check);
  s.G[1].BETA = 2;
  s.G[3].R_POWER = 1;  // of another power: no repeat (and none in the search)
  NUM_ERR_CAUSE_MSG(s);
  EXPECT_EQ(res(), head + rec("m1482") + EMPTY + rec("m1006") + rec("m1275") + check);
  s.NUM_GAUSSIANS = 1;

  // The causes the engine tells apart have messages of their own.
  EXPECT_NE(CAUSE("COEFFICIENT"), CAUSE("SINGULAR"));
  // A search asked for that replaces no free exponent is no Monte Carlo start.
  s.MONTCARLOYN[1] = 0;
  s.NUM_ERROR_CAUSE = CAUSE("RUNAWAY");
  NUM_ERR_CAUSE_MSG(s);
  EXPECT_NE(res().find(rec("m1275")), std::string::npos) << res();
}

// A radius scan's later run: its report, written in advance or naming its
// cause, says the run's radius (the outer end of the trimming), where its
// start came from and the last radius that ended well, and, where the advice
// names initial exponents or a search, how they reach that run. Advice of no
// other start (the reference function itself) says nothing of them.
TEST_F(Reports, AScansLaterRunSaysWhereTheScanStands) {
  s.NUM_FUNCTIONS = 1;
  alloc1(s.F, 1);
  s.TRIM_TYPE = 'T';
  s.F[1].TRIM_RADIUS = 3.25;
  s.F[1].TRIM_DELTA = 0.25;
  s.START_FITTED_AT_RADIUS = 5;
  const std::string where = rec("m2920 3.500") + rec("m2897 5.000") + rec("m2921 5.000") + EMPTY;
  const std::string reach = rec("m2922") + rec("m2923 3.500;") + rec("m2924") + EMPTY;
  NUM_ERR_MSG(s);
  EXPECT_EQ(res(), rec("m1000") + EMPTY + rec("m1001") + rec("m1002") + EMPTY + rec("m1003") + rec("m1004") +
                       rec("m1005") + EMPTY + where + rec("m1006") + rec("m1275") + EMPTY + reach + rec("m1121") +
                       rec("m1122") + rec("m1123"));
  s.NUM_ERROR_CAUSE = CAUSE("START_ERROR");
  NUM_ERR_CAUSE_MSG(s);
  EXPECT_EQ(res(), rec("m1000") + EMPTY + rec("m1001") + rec("m1487") + EMPTY + where + rec("m1488") + rec("m1489"));
  // Any other run says nothing of a scan.
  s.START_FITTED_AT_RADIUS = -1;
  NUM_ERR_MSG(s);
  EXPECT_EQ(res().find("m292"), std::string::npos) << res();
}

TEST_F(Reports, FileErrors) {
  const std::string name = dir.file("x.DAT");
  DataRefusal row;
  row.fault = DataFault::TooFewRows;
  row.row = 40000;  // a 32-bit row number is shown whole
  // The data file's reports empty the graph description file and take the
  // stale results away; those of a fit input file that cannot be read
  // (codes 1 and 4) touch no file but the report.
  struct Case {
    int code;
    std::string text;
    bool alone;
  } cases[] = {
      {1, rec("m1281") + EMPTY + rec("m1094 " + name + " m1282") + EMPTY, true},
      {2,
       rec("m1318") + EMPTY + rec("m1319 40000 m1320") + rec("m1461") + rec("m1509 39999 m1510") +
           rec("m1457 " + name) + EMPTY,
       false},
      {3, rec("m1321") + EMPTY + rec("m1457 " + name) + EMPTY, false},
      {4, rec("m2221") + EMPTY + rec("m1094 " + name + " m2222") + EMPTY, true},
  };
  for (const auto& c : cases) {
    write_file(s.FILE_NAMES[DIB_FILE], "old plot");
    write_file(s.FILE_NAMES[FR_FILE], "old");
    write_file(s.FILE_NAMES[GR_FILE], "old");
    ERR_MSG_FILE(s, name, c.code, row);
    EXPECT_EQ(res(), c.text) << c.code;
    EXPECT_EQ(read_file(s.FILE_NAMES[DIB_FILE]), c.alone ? "old plot" : "") << c.code;
    EXPECT_EQ(exists(FR_FILE), c.alone) << c.code;
    EXPECT_EQ(exists(GR_FILE), c.alone) << c.code;
  }
  // What is wrong with the row, naming its value, and the rule it breaks
  // come between the row and the file.
  // The line the row begins on comes first. A radius not above the one
  // before names the row's and the one before, each under its own words,
  // then what the rows around say of it; a file of decimal commas is told
  // the decimal mark.
  DataRefusal falling;
  falling.fault = DataFault::RadiusNotRising;
  falling.row = 40000;
  falling.line = 40123;
  falling.value = "4.1";
  falling.before = "4.1";
  falling.same = SameRadius::TooFewDigits;
  ERR_MSG_FILE(s, name, 2, falling);
  EXPECT_EQ(res(), rec("m1318") + EMPTY + rec("m1319 40000 m1320") + rec("m1500 40123 m1501") + rec("m1477") +
                       rec("m1497 \"4.1\"") + rec("m1493 \"4.1\"") + rec("m1494") + rec("m1460") +
                       rec("m1457 " + name) + EMPTY);
  DataRefusal word;
  word.fault = DataFault::NotANumber;
  word.row = 7;
  word.value = "x";
  word.number_with_comma = true;
  ERR_MSG_FILE(s, name, 2, word);
  EXPECT_EQ(res(), rec("m1318") + EMPTY + rec("m1319 7 m1320") + rec("m1470 \"x\"") + rec("m1458") + rec("m1495") +
                       rec("m1457 " + name) + EMPTY);
  write_file(s.FILE_NAMES[RES_FILE], "kept");
  write_file(s.FILE_NAMES[DIB_FILE], "kept");
  ERR_MSG_FILE(s, name, 5);
  EXPECT_EQ(res(), "kept");
  EXPECT_EQ(read_file(s.FILE_NAMES[DIB_FILE]), "kept");
}

TEST_F(Reports, LongFileNamesAreShownWhole) {
  // A name of 160 characters without a blank: it begins the second record
  // and is cut where it must be, the words around it kept whole.
  const std::string name = dir.dir() + std::string(156 - dir.dir().size(), 'n') + ".DAT";
  ERR_MSG_FILE(s, name, 1);
  EXPECT_EQ(res(), rec("m1281") + EMPTY + rec("m1094 ") + rec(name.substr(0, 79)) + rec(name.substr(79, 79)) +
                       rec(name.substr(158) + " m1282") + EMPTY);
}

TEST_F(Reports, NumberErrors) {
  const std::string file = s.FILE_NAMES[DAT_FILE];
  const std::string head = rec("m1311") + EMPTY + location("m1305", "KEY 1", "SEC", file);
  struct Case {
    int code, min, max;
    std::string tail;
  } cases[] = {
      {1, 0, 0, buf("m1308 m1310") + EMPTY},
      {2, 0, 0, buf("m1308 m1309") + EMPTY},
      {3, 100, -1, buf("m1312 [100, 1000000]") + EMPTY},
      {3, 1, 100, buf("m1312 [1,100]") + EMPTY},
  };
  for (const auto& c : cases) {
    s.INPUT_ERROR = 0;
    ERR_MSG_NUM_INPUT(s, file, "SEC", "KEY 1", c.code, c.min, c.max);
    EXPECT_EQ(res(), head + c.tail) << c.code << " " << c.max;
    EXPECT_EQ(s.INPUT_ERROR, 1);
  }
  s.INPUT_ERROR = 0;
  ERR_MSG_NUM_INPUT(s, file, "SEC", "KEY 1", 9, 0, 0);
  EXPECT_EQ(res(), rec("m1311") + EMPTY + EMPTY);
}

TEST_F(Reports, OptionErrors) {
  const std::string file = s.FILE_NAMES[DAT_FILE];
  const std::vector<std::string> opts = {"", "N", "T", "H", "S"};
  struct Case {
    int nopt;
    std::string line;
  } cases[] = {
      {4, "m1313 N, T, H m1314 S"},
      {2, "m1313 N m1314 T"},
      {1, "m1313"},
  };
  for (const auto& c : cases) {
    s.INPUT_ERROR = 0;
    ERR_MSG_STR_INPUT(s, file, "TRIM", "TRIMMING TYPE", opts, c.nopt);
    EXPECT_EQ(res(), rec("m1311") + EMPTY + location("m1305", "TRIMMING TYPE", "TRIM", file) + buf(c.line) + EMPTY)
        << c.nopt;
  }
}

TEST_F(Reports, ContradictionErrors) {
  const std::string file = s.FILE_NAMES[DAT_FILE];
  const std::string head = rec("m1311") + EMPTY;
  struct Case {
    int code;
    std::string s1, k1, s2, k2, body;
  } cases[] = {
      {1, "MISC", "CALCULATION METHOD", "MISC", "EXIT CRITERIA",
       location("m1247 m1055 m1315 m1305", "CALCULATION METHOD", "MISC", file) + buf("m1316 m1144:") +
           buf("2 (m1146)") + buf("1 (m1057)") + buf(phrase("m1315 m1305", "EXIT CRITERIA", "MISC"))},
      {2, "GTO", "GTOs INITIAL EXPONENT 2", "", "",
       location("m1305", "GTOs INITIAL EXPONENT 2", "GTO", file) + buf("m1317")},
      {3, "GTO", "GTOs EXPONENT FIXED 2", "", "",
       location("m1305", "GTOs EXPONENT FIXED 2", "GTO", file) + buf("m2354")},
      {4, "MTC", "LOWEST MONTECARLO EXP 1", "MTC", "HIGHEST MONTECARLO EXP 1",
       location("m1078 m1305", "LOWEST MONTECARLO EXP 1", "MTC", file) +
           buf(phrase("m1271", "HIGHEST MONTECARLO EXP 1", "MTC"))},
      {5, "MISC", "CALCULATION METHOD", "GTO", "NUMBER OF GAUSSIAN FUNCTIONS", buf("m1331")},
      {6, "GTO", "GTOs INITIAL EXPONENT 1", "", "",
       location("m1305", "GTOs INITIAL EXPONENT 1", "GTO", file) + buf("m1426")},
      {7, "FUNC", "FDP DATA FILE", "", "", location("m1305", "FDP DATA FILE", "FUNC", file) + buf("m1427")},
      {8, "FUNC", "A VALUE 2", "", "", location("m1305", "A VALUE 2", "FUNC", file) + buf("m2220")},
      {9, "TRIM", "FUNCTION DELTA VALUE 1", "", "",
       location("m1305", "FUNCTION DELTA VALUE 1", "TRIM", file) + buf("m2353")},
      {10, "TRIM", "FUNCTION DELTA VALUE 2", "", "",
       location("m1305", "FUNCTION DELTA VALUE 2", "TRIM", file) + buf("m2359")},
      {11, "A", "B", "", "", ""},
  };
  for (const auto& c : cases) {
    s.INPUT_ERROR = 0;
    ERR_MSG_INC_INPUT(s, file, c.s1, c.k1, c.s2, c.k2, c.code);
    EXPECT_EQ(res(), head + c.body) << c.code;
  }
}

TEST_F(Reports, LineBufferCountsCharactersNotBytes) {
  ERR_MSG_INC_INPUT(s, s.FILE_NAMES[DAT_FILE], "S", "\xC3\xA9", "", "", 2);  // the key is one letter, two bytes
  const std::string line = "m1305 \"\xC3\xA9\" m1306 [S] m1307";       // 25 characters
  const std::string expected = " m1311\n \n " + line + std::string(79 - 25, ' ') + "\n " + std::string(71, ' ') + "\n";
  EXPECT_EQ(res().substr(0, expected.size()), expected);
}

TEST_F(Reports, OnlyTheFirstInputErrorIsReported) {
  const std::string file = s.FILE_NAMES[DAT_FILE];
  s.INPUT_ERROR = 0;
  ERR_MSG_INC_INPUT(s, file, "MISC", "", "", "", 5);
  const std::string first = res();
  EXPECT_FALSE(exists(GR_FILE));
  EXPECT_FALSE(exists(FR_FILE));
  write_file(s.FILE_NAMES[GR_FILE], "written later");
  ERR_MSG_NUM_INPUT(s, file, "A", "B", 1, 0, 0);
  ERR_MSG_STR_INPUT(s, file, "A", "B", {"", "Y", "N"}, 2);
  ERR_MSG_INC_INPUT(s, file, "A", "B", "", "", 2);
  EXPECT_EQ(res(), first);
  EXPECT_TRUE(exists(GR_FILE));  // later calls touch nothing
}

TEST_F(Reports, FirstLineNeverLosesItsMarker) {
  s.LANGUAGE = "NoSuchLanguage";
  ERR_MSG_INC_INPUT(s, s.FILE_NAMES[DAT_FILE], "MISC", "", "", "", 5);
  EXPECT_EQ(res().substr(0, 25), " ERROR IN THE INPUT DATA\n");
  s.FILE_NAMES[LNG_FILE] = dir.file("no.lng");  // NUM_ERR_MSG rereads the language
  testing::internal::CaptureStdout();
  NUM_ERR_MSG(s);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(res().substr(0, 13), " MALFUNCTION\n");
  ERR_MSG_FILE(s, "x", 3);
  EXPECT_EQ(res().substr(0, 6), " ERROR");
}

TEST_F(Reports, MemoryAndLanguageFailures) {
  s.FILE_NAMES[LNG_FILE] = dir.file("gone.lng");
  ERR_MSG_MEMORY(s);
  EXPECT_EQ(res(), " ERROR: NO AVAILABLE MEMORY\n \n");
  EXPECT_FALSE(exists(FR_FILE));
  write_file(s.FILE_NAMES[GR_FILE], "old");
  ERR_MSG_LANGUAGE(s);
  EXPECT_EQ(res(), " ERROR: THE LANGUAGE FILE CANNOT BE READ\n \n " + dir.file("gone.lng") + "\n \n");
  EXPECT_EQ(read_file(s.FILE_NAMES[DIB_FILE]), "");
  EXPECT_FALSE(exists(GR_FILE));
}

TEST(LanguageFile, EveryEngineMessageInEveryLanguage) {
  const std::string lng = std::string(KRT_SOURCE_DIR) + "/data/language.lng";
  const int engine_messages[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1055, 1057, 1078, 1094, 1121, 1122,
                                 1123, 1144, 1146, 1247, 1271, 1275, 1281, 1282, 1300, 1305, 1306, 1307, 1308,
                                 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1316, 1317, 1318, 1319, 1320, 1321,
                                 1322, 1323, 1331, 1425, 1426, 1427, 2309, 2313, 2350, 2351, 2352, 2353,
                                 2354, 2355, 2356, 2357, 2358, 2359, 2460, 2461, 2462};
  EXPECT_EQ(KEYFILE_VALUE(lng, "language", "language").value(), "English");
  for (const char* language : {"English", "Español"}) {
    for (int n : engine_messages)
      EXPECT_NE(KEYFILE_VALUE(lng, language, std::to_string(n)).value(), "") << language << " " << n;
    EXPECT_NE(KEYFILE_VALUE(lng, language, "1000").value().find("MALFUNCTION"), std::string::npos) << language;
    for (const char* n : {"1281", "1318", "1321", "1311", "1390"})
      EXPECT_NE(KEYFILE_VALUE(lng, language, n).value().find("ERROR"), std::string::npos) << language << " " << n;
    // Each cause of a malfunction says it is one, and its advice is there.
    const std::string cause_word = std::string(language) == "English" ? "Cause: " : "Causa: ";
    for (const MALFUNCTION_CAUSE& cause : MALFUNCTION_CAUSES)
      EXPECT_EQ(KEYFILE_VALUE(lng, language, std::to_string(cause.message)).value().rfind(cause_word, 0), 0u)
          << language << " " << cause.name;
    for (const char* n : {"1006", "1275", "1485", "1488", "1489", "1491"})
      EXPECT_NE(KEYFILE_VALUE(lng, language, n).value(), "") << language << " " << n;
  }
}

// The program carries the shipped language file's texts for the messages a
// user's file lacks, so a message missing from the shipped file would still
// show as nothing. Every message the engine's code names by number, and
// every message of the test language file, is a text in both languages of
// the shipped file.
TEST(LanguageFile, EveryMessageTheEngineNamesIsShipped) {
  const std::string lng = std::string(KRT_SOURCE_DIR) + "/data/language.lng";
  std::set<int> named;
  for (const auto& e : fs::recursive_directory_iterator(std::string(KRT_SOURCE_DIR) + "/engine")) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    const std::string code = read_file(e.path().string());
    // msg(s, 1390), message(s, 2230), MESSAGE(s, 32), first_line(s, 1000, ...)
    for (const std::string call : {"msg(s, ", "message(s, ", "MESSAGE(s, ", "first_line(s, "})
      for (auto at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
        const bool whole_name = at == 0 || !(std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
        const std::size_t digits = at + call.size();
        if (whole_name && digits < code.size() && std::isdigit(static_cast<unsigned char>(code[digits])))
          named.insert(std::stoi(code.substr(digits)));
      }
  }
  EXPECT_GT(named.size(), 100u);
  std::istringstream fixture_file(read_file(fixture("lang/language.lng")));
  for (std::string l; std::getline(fixture_file, l);)
    if (!l.empty() && std::isdigit(static_cast<unsigned char>(l[0]))) named.insert(std::stoi(l));
  for (const char* language : {"English", "Español"})
    for (int n : named)
      EXPECT_FALSE(rtrim(KEYFILE_VALUE(lng, language, std::to_string(n)).value()).empty()) << language << " " << n;
}

// Both languages of the shipped language file hold the same messages.
TEST(LanguageFile, BothLanguagesHoldTheSameMessageNumbers) {
  std::istringstream lng(read_file(std::string(KRT_SOURCE_DIR) + "/data/language.lng"));
  std::map<std::string, std::set<std::string>> numbers;  // by section
  std::string section;
  for (std::string l; std::getline(lng, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty() && l[0] == '[') {
      section = l.substr(1, l.find(']') - 1);
    } else if (const auto eq = l.find('='); eq != std::string::npos) {
      EXPECT_TRUE(numbers[section].insert(l.substr(0, eq)).second) << section << " " << l.substr(0, eq) << " twice";
      // No shipped message is blank: a blank text in a user's file is one
      // the file lacks, shown with the program's own.
      EXPECT_FALSE(section != "language" && rtrim(l.substr(eq + 1)).empty()) << section << " " << l;
    }
  }
  ASSERT_GT(numbers["English"].size(), 0u);
  EXPECT_EQ(numbers["English"], numbers["Español"]);
}

TEST_F(Reports, AReportThatCannotBeWrittenStopsTheRun) {
  s.FILE_NAMES[RES_FILE] = dir.file("missing/folder/p.RES");
  EXPECT_THROW(NUM_ERR_MSG(s), RuntimeStop);
  // A name that leaves no room for a temporary file beside it: the earlier
  // report cannot be replaced, so it is taken away.
  s.FILE_NAMES[RES_FILE] = dir.file(std::string(250, 'p') + ".RES");
  write_file(s.FILE_NAMES[RES_FILE], " an earlier run's good report\n");
  EXPECT_THROW(NUM_ERR_MSG(s), RuntimeStop);
  // No part of the earlier result set is left.
  for (int f : {RES_FILE, DIB_FILE, GR_FILE, FR_FILE, PLT_FILE, GNU_FILE}) EXPECT_FALSE(exists(f)) << f;
  // A malfunction report put into place beside a graph description file
  // that cannot be emptied gives way to the error report of that file, which
  // stands alone: the earlier graph and reference terms go.
  s.FILE_NAMES[RES_FILE] = dir.file("p.RES");
  s.FILE_NAMES[DIB_FILE] = dir.file(std::string(250, 'p') + ".DIB");
  write_file(s.FILE_NAMES[DIB_FILE], "[GENERAL]\n");
  write_file(s.FILE_NAMES[FR_FILE], "an earlier run's\n");
  EXPECT_THROW(NUM_ERR_MSG(s), RuntimeStop);
  // Records of at most 80 characters, each after one blank, the path over
  // several of them.
  const std::string report = res(), head = " ERROR: THE RESULTS COULD NOT BE WRITTEN\n\n";
  EXPECT_EQ(report.substr(0, head.size()), head);
  EXPECT_EQ(report.substr(report.size() - 2), "\n\n");
  std::string joined;
  std::istringstream records(report.substr(head.size(), report.size() - head.size() - 1));
  for (std::string r; std::getline(records, r);) {
    EXPECT_LE(r.size(), 80u) << r;
    EXPECT_EQ(r[0], ' ') << r;
    joined += r.substr(1);
  }
  EXPECT_EQ(joined, "m1391 " + s.FILE_NAMES[DIB_FILE]);
  EXPECT_FALSE(exists(DIB_FILE));
  EXPECT_FALSE(exists(FR_FILE));
  // An error report there stays, alone.
  write_file(s.FILE_NAMES[DIB_FILE], "[GENERAL]\n");
  write_file(s.FILE_NAMES[FR_FILE], "an earlier run's\n");
  s.INPUT_ERROR = 0;
  EXPECT_THROW(ERR_MSG_INC_INPUT(s, s.FILE_NAMES[DAT_FILE], "MISC", "", "", "", 5), RuntimeStop);
  EXPECT_EQ(res().substr(0, 7), rec("m1311"));
  EXPECT_FALSE(exists(DIB_FILE));
  EXPECT_FALSE(exists(FR_FILE));
}

// Links and folders planted beside the report are never written through
// nor in the way: the report and the emptied graph description file replace
// a link standing in their place, and the file it points to stays as it was.
TEST_F(Reports, PlantedLinksAreNeverWrittenThrough) {
  TempDir outside;
  const std::string victim = outside.file("victim");
  write_file(victim, "not the engine's");
  for (const char* planted : {"p.RES.tmp", "p.DIB.tmp"}) fs::create_symlink(victim, dir.file(planted));
  fs::remove(s.FILE_NAMES[RES_FILE]);
  fs::remove(s.FILE_NAMES[DIB_FILE]);
  fs::create_symlink(victim, s.FILE_NAMES[RES_FILE]);
  fs::create_symlink(victim, s.FILE_NAMES[DIB_FILE]);
  NUM_ERR_MSG(s);
  EXPECT_EQ(read_file(victim), "not the engine's");
  for (int f : {RES_FILE, DIB_FILE}) EXPECT_FALSE(fs::is_symlink(s.FILE_NAMES[f])) << s.FILE_NAMES[f];
  EXPECT_EQ(res().substr(0, 7), rec("m1000"));
  EXPECT_EQ(read_file(s.FILE_NAMES[DIB_FILE]), "");
  // A folder under the name of a former temporary is no obstacle.
  fs::remove(dir.file("p.RES.tmp"));
  fs::create_directory(dir.file("p.RES.tmp"));
  ERR_MSG_FILE(s, "x", 3);
  EXPECT_EQ(res(), rec("m1321") + EMPTY + rec("m1457 x") + EMPTY);
  EXPECT_EQ(read_file(victim), "not the engine's");
}
