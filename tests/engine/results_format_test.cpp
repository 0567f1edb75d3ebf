// Number forms and free-form lines of the results writer, with the examples
// the report and number files are built from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LIBRARY/format.h"

namespace krt {
namespace {

// Parsing from text gives each case its exact quadruple-precision value. A double literal such as
// 0.1 would arrive already rounded.
real q(const char* t) { return from_text(t); }

// Each case reads as width and digits. A value that does not fit fills the field with asterisks:
// 1000 in width 3 gives "***". When the width leaves no room for the leading zero it is dropped:
// 0.25 in width 4 gives ".250". An exponent of three digits takes the place of the E: 1e-120 gives
// "-119". G switches to the E form once rounding carries past five digits: 99999.5 gives
// 0.10000E+06. Otherwise G keeps four trailing blanks where the exponent would stand.
TEST(ResultsFormat, EditForms) {
  struct Case {
    std::string got, want;
  };
  const std::vector<Case> cases = {
      {format_I(5, 3), "  5"},
      {format_I(1000, 3), "***"},
      {format_I(-12, 5), "  -12"},
      {format_FQ(q("0.5"), 6, 3), " 0.500"},
      {format_FQ(q("-0.25"), 6, 3), "-0.250"},
      {format_FQ(q("100"), 6, 3), "******"},
      {format_FQ(q("0.25"), 4, 3), ".250"},
      {format_FQ(q("-0.25"), 5, 3), "-.250"},
      {format_FQ(q("-0.25"), 4, 3), "****"},
      {format_FQ(q("3.5"), 6, 3), " 3.500"},
      {format_FQ(q("12.5"), 12, 8), " 12.50000000"},
      {format_FQ(q("-0.0001"), 6, 2), "  0.00"},
      {format_E(q("123.45"), 18, 11), " 0.12345000000E+03"},
      {format_E(q("-0.000123"), 18, 11), "-0.12300000000E-03"},
      {format_E(q("1e-120"), 18, 11), " 0.10000000000-119"},
      {format_E(q("0"), 18, 11), " 0.00000000000E+00"},
      {format_E(q("-0.5"), 17, 11), "-.50000000000E+00"},
      {format_E(q("0.999999999999"), 18, 11), " 0.10000000000E+01"},
      {format_G(q("0.5"), 12, 5), " 0.50000    "},
      {format_G(q("123.456"), 12, 5), "  123.46    "},
      {format_G(q("0.00123"), 12, 5), " 0.12300E-02"},
      {format_G(q("1.5e6"), 12, 5), " 0.15000E+07"},
      {format_G(q("0"), 12, 5), "  0.0000    "},
      {format_G(q("99999.5"), 12, 5), " 0.10000E+06"},
      {format_G(q("9.99996"), 12, 5), "  10.000    "},
      {format_G(q("0.099999"), 12, 5), " 0.99999E-01"},
      {format_G(q("-5"), 14, 7), " -5.000000    "},
  };
  // Every string was already built when the vector was made, so a failure names both texts.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The number field is 24 characters. A plain form such as 1.0 ends in five blanks where 1.0e-5
// puts "E-005". format_list_real trims the blanks away. format_list_quad fills 43 characters, with
// a four-digit exponent or six blanks in its place.
TEST(ResultsFormat, FreeFormFields) {
  struct Case {
    std::string got, want;
  };
  const std::vector<Case> cases = {
      {format_list_int(42), "          42"},
      {format_list_number_field(1.0), "   1.00000000000000     "},
      {format_list_number_field(1.0e-5), "  1.000000000000000E-005"},
      {format_list_number_field(-2.25), "  -2.25000000000000     "},
      {format_list_number_field(0.0), "   0.00000000000000     "},
      {format_list_number_field(1.5e20), "  1.500000000000000E+020"},
      {format_list_number_field(0.1), "  0.100000000000000     "},
      // Rounded once from the value: its double copy would end in ...140.
      {format_list_number_field(q("0.10981751035413949999999")), "  0.109817510354139     "},
      {format_list_real(q("0.10981751035413949999999")), "0.109817510354139"},
      {format_list_real(q("-1e-400")), "-1.000000000000000E-400"},
      {format_list_real(q("1e-1000")), "1.000000000000000E-1000"},
      // The 43-character field of the number files.
      {format_list_quad(q("1.0")), "   1." + std::string(32, '0') + "      "},
      {format_list_quad(q("0.5")), "  0.5" + std::string(32, '0') + "      "},
      {format_list_quad(q("-0.5")), " -0.5" + std::string(32, '0') + "      "},
      {format_list_quad(q("0")), "  0." + std::string(33, '0') + "E+0000"},
      {format_list_quad(q("0.05")), "  5." + std::string(33, '0') + "E-0002"},
      {format_list_quad(q("-0.05")), " -5." + std::string(33, '0') + "E-0002"},
      {format_list_quad(q("0.1")), "  0.1" + std::string(32, '0') + "      "},
      {format_list_quad(q("12.5")), "   12.5" + std::string(30, '0') + "      "},
      {format_list_quad(q("1e33")), "  1." + std::string(33, '0') + "E+0033"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  for (const auto& c : cases) {
    // Only the format_list_quad results are longer than 30 characters; the longest other want,
    // "-1.000000000000000E-400", has 23. So this checks the 43-character width of just those
    // cases.
    if (c.want.size() > 30) {
      EXPECT_EQ(c.got.size(), 43u) << c.got;
    }
  }
  // 33 significant digits come back.
  const real third = real(1) / 3;
  // A round trip of 1/3 through the text must lose less than 1e-33, which shows that all 33
  // printed digits are kept.
  EXPECT_LT(fabs(from_text(format_list_quad(third)) - third), from_text("1e-33"));
}

// Each line starts with one blank and holds at most 79 more characters. An empty FreeLine still
// gives one empty line.
TEST(ResultsFormat, FreeFormLines) {
  using L = std::vector<std::string>;
  const std::string t200(200, 'x'), t70(70, 'y');
  EXPECT_EQ(FreeLine().lines(), L{""});
  EXPECT_EQ(FreeLine().text(" ").lines(), L{"  "});
  EXPECT_EQ(FreeLine().text("").text("abc").lines(), L{" abc"});
  EXPECT_EQ(FreeLine().text("A").text(" ").text("B").lines(), L{" A B"});
  // 200 characters with no blank are cut into 79, 79 and 42.
  EXPECT_EQ(FreeLine().text(t200).lines(),
            (L{" " + t200.substr(0, 79), " " + t200.substr(79, 79), " " + t200.substr(158)}));
  // A long text breaks at a blank, as records do.
  const std::string words = std::string(70, 'w') + " " + std::string(20, 'v');
  // The 70 w's and their blank make a line of 72, and the v's go to the next line.
  EXPECT_EQ(FreeLine().text(words).lines(), (L{" " + std::string(70, 'w') + " ", " " + std::string(20, 'v')}));
  // A word that fills the line leaves the blank after it at the break.
  EXPECT_EQ(FreeLine().text(std::string(79, 'w') + " v").lines(), (L{" " + std::string(79, 'w'), " v"}));
  // 71 characters are on the line; the 24-character field begins the next.
  EXPECT_EQ(FreeLine().text(t70).num(1.0).lines(), (L{" " + t70, "   1.00000000000000     "}));
  // One blank plus 55 z's plus the 24-character field makes exactly 80, so the field stays on the
  // line. After 70 y's it would not fit, and the field starts the next line with no extra leading
  // blank.
  EXPECT_EQ(FreeLine().text(std::string(55, 'z')).num(1.0).lines(),
            L{" " + std::string(55, 'z') + "   1.00000000000000     "});
  // A text after a number gets one separating blank after the field's five trailing blanks.
  EXPECT_EQ(FreeLine().num(1.0).text("u").lines(), L{"   1.00000000000000      u"});
  // A text that no longer fits begins the next line after its blank.
  EXPECT_EQ(FreeLine().text(std::string(60, 'a')).text(std::string(30, 'b')).lines(),
            (L{" " + std::string(60, 'a'), " " + std::string(30, 'b')}));
}

}  // namespace
}  // namespace krt
