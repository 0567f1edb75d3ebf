// Typed key readers: conversions, checks and the report of every code.
#include <gtest/gtest.h>

#include "FILES/typed.h"
#include "engine_test_util.h"

using namespace krt;
using namespace krt_test;

namespace {

// A value of the fit input file as read: the blanks and tabs around it are
// not part of it.
std::string as_read(std::string v) {
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.pop_back();
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.erase(0, 1);
  return v;
}

class Typed : public testing::Test {
 protected:
  void SetUp() override { s = state_in(dir); }
  // Writes "[S]\nK=<value>\n" as the fit input file of a new run (a run
  // reads its fit input file once).
  void value(const std::string& v) {
    s = state_in(dir);
    write_file(s.FILE_NAMES[DAT_FILE], "[S]\nK=" + v + "\n");
    std::filesystem::remove(s.FILE_NAMES[RES_FILE]);
  }
  std::string res() const { return read_file(s.FILE_NAMES[RES_FILE]); }
  TempDir dir;
  GLOBAL s;
};

}  // namespace

TEST_F(Typed, Integers) {
  struct Case {
    const char* text;
    int min, max;
    bool mandatory;
    int value;
    const char* report;  // "" for none, else the explanation line's start
  } cases[] = {
      {"5", 1, 10, false, 5, ""},
      {" 5", 1, 10, false, 5, ""},       // leading blank accepted
      {"2.0", 1, 10, false, 2, ""},
      {"2E0", 1, 10, false, 2, ""},
      {"", 0, 10, false, 0, ""},          // blank: 0 without a report where 0 is in range
      {"", 1, 10, false, 0, " m1312 [1,10]"},  // blank, 0 out of range: refused as a 0 is
      {"0", 1, 10, false, 0, " m1312 [1,10]"},
      {"", -1, 100, false, 0, ""},
      {"", 0, 10, true, 0, " m1312 [0,10]"},  // blank mandatory key: out of range
      {"2.5", 1, 10, false, 0, " m1308 m1309"},
      {"abc", 1, 10, false, 0, " m1308 m1309"},
      {",5", 1, 10, false, 0, " m1308 m1309"},  // no number before the separator
      {"200 500", 1, 1000, false, 0, " m1308 m2352"},  // one key, one number
      {"200 steps", 1, 1000, false, 0, " m1308 m1309"},
      {"3,0", 1, 10, false, 0, " m2244 \"3,0\""},      // the decimal mark is the point
      {"100", 100, -1, false, 100, ""},
      {"1000000", 100, -1, false, 1000000, ""},
      {"99", 100, -1, false, 0, " m1312 [100, 1000000]"},
      {"1000001", 100, -1, false, 0, " m1312 [100, 1000000]"},
      {"1E12", -1, 100, false, 0, " m1312 [-1,100]"},  // checked before any conversion
      {"-1E30", -1, 100, false, 0, " m1312 [-1,100]"},
      {"0", -1, 100, false, 0, ""},
  };
  for (const auto& c : cases) {
    value(c.text);
    EXPECT_EQ(READVALUE_INT(s, s.FILE_NAMES[DAT_FILE], "S", "K", c.min, c.max, c.mandatory), c.value) << c.text;
    const std::string report = res();
    EXPECT_EQ(s.INPUT_ERROR, *c.report ? 1 : 0) << c.text;
    if (*c.report) {
      EXPECT_NE(report.find("\"K\" m1306 [S]"), std::string::npos) << c.text;
      EXPECT_NE(report.find(std::string(c.report)), std::string::npos) << c.text << "\n" << report;
    }
  }
}

TEST_F(Typed, Reals) {
  struct Case {
    const char* text;
    const char* value;
    bool error;
  } cases[] = {
      {"1D-6", "1e-6", false}, {"1,5", "0", true},      {"", "0", false},      {" -2.5", "-2.5", false},
      {"3,0", "0", true},      {"1,0E-10", "0", true},  {"2,500", "0", true},  {"1,2,3", "0", true},
      {"1 2", "0", true},      {"1.5 au", "0", true},   {"2 3,5", "0", true},  {"\t0.5\t", "0.5", false},
      {"1.5-3", "1.5e-3", false}, {"x", "0", true},      {",x", "0", true},     {"1.5x", "0", true},
      {"0.1", "0.1", false},
  };
  for (const auto& c : cases) {
    value(c.text);
    const real v = READVALUE_REAL(s, s.FILE_NAMES[DAT_FILE], "S", "K");
    EXPECT_EQ(to_text(v), to_text(from_text(c.value))) << c.text;
    EXPECT_EQ(s.INPUT_ERROR, c.error ? 1 : 0) << c.text;
    if (c.error) {
      // A number written with a comma is named, and told the decimal mark.
      const std::string text(c.text);
      const std::size_t at = text.find(',');
      const bool comma = at != std::string::npos && c.text[0] != ',';
      const std::string word = comma ? text.substr(text.rfind(' ', at) == std::string::npos ? 0 : text.rfind(' ', at) + 1) : "";
      // A second number after the first is told so; any other text is no number.
      const std::string told = comma ? " m2244 \"" + word + "\"" : text == "1 2" ? " m1308 m2352" : " m1308 m1310";
      EXPECT_NE(res().find(told), std::string::npos) << c.text << "\n" << res();
      if (comma) {
        EXPECT_NE(res().find(" m2245 "), std::string::npos) << c.text;
      }
    }
  }
}

TEST_F(Typed, Options) {
  struct Case {
    const char* text;
    bool error;
  } cases[] = {
      {"Y", false}, {"N", false}, {"Y   ", false}, {"y", true}, {"YES", true}, {" Y\t", false}, {"", true},
  };
  for (const auto& c : cases) {
    value(c.text);
    EXPECT_EQ(READVALUE_GEN(s, s.FILE_NAMES[DAT_FILE], "S", "K", "Y,N", 2), as_read(c.text)) << c.text;
    EXPECT_EQ(s.INPUT_ERROR, c.error ? 1 : 0) << c.text;
    if (c.error) {
      EXPECT_NE(res().find(" m1313 Y m1314 N"), std::string::npos) << c.text;
    }
  }
  value("H");
  READVALUE_GEN(s, s.FILE_NAMES[DAT_FILE], "S", "K", "N,T,H,S", 4);
  EXPECT_EQ(s.INPUT_ERROR, 0);
  READVALUE_GEN(s, s.FILE_NAMES[DAT_FILE], "S", "K", "N,T,H,S", 2);  // only the first NOPT count
  EXPECT_EQ(s.INPUT_ERROR, 1);
}
