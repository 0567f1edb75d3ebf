// Number forms, number tests and text utilities.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <vector>

#include "FILES/units.h"
#include "LIBRARY/format.h"
#include "LIBRARY/text.h"
#include "engine_test_util.h"

using namespace krt;

TEST(Format, FixedAndIntegerFields) {
  struct Case {
    double x;
    int w, d;
    const char* text;
  } cases[] = {
      {5.25, 5, 2, " 5.25"},  {59.997, 5, 2, "60.00"}, {0.004, 5, 2, " 0.00"},   {-9.5, 5, 2, "-9.50"},
      {-10.0, 5, 2, "*****"}, {0.5, 3, 2, ".50"},      {-0.5, 4, 2, "-.50"},     {123.456, 8, 1, "   123.5"},
      {1e10, 5, 2, "*****"},  {15.5, 5, 2, "15.50"},   {-0.004, 5, 2, "-0.00"},
  };
  // Each field is w characters wide with d decimals, right-aligned, and rounding can carry a
  // digit: 59.997 becomes "60.00". A value that needs more room turns the whole field into w
  // asterisks: -10.0 needs "-10.00", six characters, in a field of 5. The zero before the point is
  // dropped only when it does not fit: 0.5 in width 3 gives ".50". A negative value that rounds to
  // zero keeps its sign, as "-0.00" shows.
  for (const auto& c : cases) EXPECT_EQ(format_F(c.x, c.w, c.d), c.text) << c.x;
  EXPECT_EQ(format_I(42, 5), "   42");
  EXPECT_EQ(format_I(-42, 3), "-42");
  // 12345 needs five characters in a field of 4, so the field is filled with asterisks, as
  // format_F does.
  EXPECT_EQ(format_I(12345, 4), "****");
  EXPECT_EQ(format_list_int(7, 7), "      7");
  // With no width given, the field is 12 characters wide here: two blanks and the ten characters
  // of -123456789.
  EXPECT_EQ(format_list_int(-123456789), "  -123456789");
}

TEST(Format, ListDirectedDouble) {
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {1, "1.00000000000000"},
      {0.5, "0.500000000000000"},
      {-2.25, "-2.25000000000000"},
      {123.456, "123.456000000000"},
      {0.00001, "1.000000000000000E-005"},
      {1.5e20, "1.500000000000000E+020"},
      {0, "0.000000000000000E+000"},
      {1e15, "1.000000000000000E+015"},
      {0.1, "0.100000000000000"},
      {0.01, "1.000000000000000E-002"},
      {0.09999999999999999, "0.100000000000000"},  // rounds up into the fixed range
      // No bare point: 15 digits before it take the exponent form.
      {999999999999999.0, "9.999999999999990E+014"},
      {390707636260606.0, "3.907076362606060E+014"},
      {99999999999999.0, "99999999999999.0"},
      {-1.25e-300, "-1.250000000000000E-300"},
  };
  // Values of magnitude from 0.1 to below 1e15 take the fixed form with 15 significant digits.
  // Everything else takes a mantissa with 16 significant digits and a signed three-digit exponent,
  // zero included. 999999999999999 has 15 digits before the point, so it falls outside the fixed
  // form.
  for (const auto& c : cases) EXPECT_EQ(REALTOSTR(c.x), c.text) << c.x;
}

TEST(Format, RecordsStartWithABlankHoldAtMost80CharactersAndBreakAtABlank) {
  std::string accents;  // 80 two-byte letters: 79 fill one record
  for (int i = 0; i < 80; ++i) accents += "\xC3\xA1";
  // The path holds no blank, so it can only be cut at the width, after 79 characters.
  const std::string path = "/home/user/projects/" + std::string(70, 'p') + "/data/rows.txt";  // 104 characters
  // The text before the padding is 82 characters and the padding adds 68, filling 150. Those
  // trailing blanks land in the second record and are kept there.
  const std::string padded_key =
      "for Stepping back check the key \"CALCULATION METHOD\" in section [MISC] of the file" + std::string(68, ' ');
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> records;  // without the leading blank and line end
  };
  // Each record holds at most 79 characters of the line after its leading blank, 80 in all. A run
  // without a blank is cut exactly at 79 characters.
  const std::vector<Case> cases = {
      {"empty", "", {""}},
      {"trailing blanks kept", "abc  ", {"abc  "}},
      {"no blank in reach", std::string(79, 'a') + std::string(10, 'b'), {std::string(79, 'a'), std::string(10, 'b')}},
      {"characters, not bytes", accents, {accents.substr(0, 158), accents.substr(158)}},
      // A word that fills the width breaks at the blanks after it: the next
      // record begins with the next word.
      {"a blank just past the width", std::string(79, 'a') + " b", {std::string(79, 'a'), "b"}},
      {"blanks just past the width", std::string(79, 'a') + "   b c", {std::string(79, 'a'), "b c"}},
      {"blanks just past the width, then none but blanks", std::string(79, 'a') + "   ",
       {std::string(79, 'a'), "   "}},
      {"a blank at the width", std::string(78, 'a') + " bc", {std::string(78, 'a') + " ", "bc"}},
      {"two blanks at the width", std::string(78, 'a') + "  bc", {std::string(78, 'a') + " ", "bc"}},
      // A word that ends at the width goes on with the words after it, so
      // that no record but one cut inside a word begins with a blank.
      {"a word ending at the width", "ab " + std::string(76, 'c') + " d", {"ab ", std::string(76, 'c') + " d"}},
      {"1508 in Spanish",
       "La línea que da el número de filas (la primera línea del archivo que no está en blanco) no es válida.",
       {"La línea que da el número de filas (la primera línea del archivo que no está ",
        "en blanco) no es válida."}},
      {"1462 in English",
       "The first line gives the number of rows, alone: a whole number from 2 to 1000000.",
       {"The first line gives the number of rows, alone: a whole number from 2 to ", "1000000."}},
      {"1462 in Spanish",
       "La primera línea da el número de filas, y nada más: un número entero de 2 a 1000000.",
       {"La primera línea da el número de filas, y nada más: un número entero de 2 a ", "1000000."}},
      {"1458 in English",
       "Each row holds four numbers (r, F(r), the slope dF/dr and a fourth number), separated by blanks or commas.",
       {"Each row holds four numbers (r, F(r), the slope dF/dr and a fourth number), ",
        "separated by blanks or commas."}},
      {"1458 in Spanish",
       "Cada fila tiene cuatro números (r, F(r), la pendiente dF/dr y un cuarto número), separados por blancos o "
       "comas.",
       {"Cada fila tiene cuatro números (r, F(r), la pendiente dF/dr y un cuarto ",
        "número), separados por blancos o comas."}},
      // A formula's argument stays on one record; a parenthesis of prose
      // may break.
      {"2622 in Spanish",
       "Dé exponentes iniciales de la escala de la función (unos 0.27 a^2 para exp(-a r)),",
       {"Dé exponentes iniciales de la escala de la función (unos 0.27 a^2 para ", "exp(-a r)),"}},
      {"a formula longer than the width", "f(" + std::string(40, 'a') + " " + std::string(40, 'b') + ")",
       {"f(" + std::string(40, 'a') + " " + std::string(36, 'b'), "bbbb)"}},
      {"a formula closed, then prose", std::string(70, 'a') + " g(x y) and more words to break",
       {std::string(70, 'a') + " g(x y) ", "and more words to break"}},
      {"a key phrase in the 150-character line buffer", padded_key,
       {"for Stepping back check the key \"CALCULATION METHOD\" in section [MISC] of the ",
        "file" + std::string(68, ' ')}},
      {"a long path after its label", "Data file: " + path,
       {"Data file: ", path.substr(0, 79), path.substr(79)}},
      {"a long path, then words", path + " is the data file",
       {path.substr(0, 79), path.substr(79) + " is the data file"}},
  };
  for (const Case& c : cases) {
    std::string expected;
    // An empty line still yields one record, a lone blank and a line end. Each expected record
    // gets its leading blank and line end added here.
    for (const std::string& r : c.records) expected += " " + r + "\n";
    EXPECT_EQ(list_records(c.line), expected) << c.what;
  }
}

// True when TEXT ends inside parentheses opened right after a letter or a
// digit, the argument of a formula such as exp(-a r).
bool inside_a_formula(const std::string& text) {
  // This keeps one flag for each parenthesis still open, true when a letter or digit stands right
  // before it. For example, "exp(-a r" leaves one true flag, while "función (unos" leaves a false
  // one.
  std::vector<bool> opened;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') opened.push_back(i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])));
    // A ')' with nothing open is ignored, so stray closing parentheses in prose never make the
    // stack underflow.
    if (text[i] == ')' && !opened.empty()) opened.pop_back();
  }
  // An argument parenthesis still open anywhere in the stack means the text ends inside a formula,
  // even when prose parentheses are open inside or around it.
  for (bool argument : opened)
    if (argument) return true;
  return false;
}

// Every message of the language file, in every language, as records: each
// holds at most 80 characters, the pieces give the message back, and each
// ends with the blank it breaks at, the next beginning with a word, never
// inside a formula's parentheses.
TEST(Format, NoMessageOfTheLanguageFileIsCutInsideAWord) {
  std::istringstream lng(krt_test::read_file(std::string(KRT_SOURCE_DIR) + "/data/language.lng"));
  int messages = 0;
  for (std::string l; std::getline(lng, l);) {
    // This strips the carriage return of lines ending in CR LF, so it is not counted as a
    // character or compared against the records.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const auto eq = l.find('=');
    // Blank lines, section headers in brackets, and lines without '=' hold no message.
    if (l.empty() || l[0] == '[' || eq == std::string::npos) continue;
    // The message is everything after the first '=', so any '=' inside the message stays in it.
    const std::string text = l.substr(eq + 1);
    std::istringstream records(list_records(text));
    std::string joined, previous;
    for (std::string r; std::getline(records, r);) {
      // Every record, the first included, must begin with the blank that list_records puts in
      // front of it.
      ASSERT_EQ(r[0], ' ') << text;
      std::size_t characters = 0;
      // This counts characters rather than bytes by skipping UTF-8 continuation bytes, those of
      // the form 10xxxxxx.
      for (unsigned char c : r) characters += (c & 0xC0) != 0x80;
      EXPECT_LE(characters, 80u) << text;
      // The first record has no break before it, and a record holding only its blank carries no
      // word to check.
      if (!previous.empty() && r.size() > 1) {
        EXPECT_EQ(previous.back(), ' ') << "cut inside a word: " << previous << "|" << r;
        EXPECT_NE(r[1], ' ') << "a record that begins with a blank: " << previous << "|" << r;
        // joined holds all records before this one, so the check asks whether the break just made
        // lies inside an open formula argument.
        EXPECT_FALSE(inside_a_formula(joined)) << "cut inside a formula: " << previous << "|" << r;
      }
      previous = r;
      // Dropping each leading blank lets the joined pieces reproduce the message exactly, trailing
      // blanks included.
      joined += r.substr(1);
    }
    EXPECT_EQ(joined, text);
    ++messages;
  }
  // If no message were read, every check above would pass without testing anything.
  EXPECT_GT(messages, 0);
}

TEST(Text, IntegersToText) {
  EXPECT_EQ(INTTOSTR(0), "0");
  EXPECT_EQ(INTTOSTR(-32768), "-32768");
  EXPECT_EQ(INTTOSTR(7), "7");
  EXPECT_EQ(INTTOSTR(123456), "123456");  // 32-bit values are not cut
  // This is written as a subtraction because the literal 2147483648 does not fit an int.
  EXPECT_EQ(INTTOSTR(-2147483647 - 1), "-2147483648");
}

TEST(Text, IsNumber) {
  struct Case {
    const char* text;
    bool number;
  } cases[] = {
      {"", false},          {"   ", false},     {"1D-5", true},     {"2.5E3", true},  {"-7", true},
      {"+.5", true},        {"1.5x", false},    {"1.5 abc", true},  {",5", true},     {"/", true},
      {"1.5-3", true},      {"abc", false},     {".", false},       {"1E", false},    {"1,5", true},
      {"  42  ", true},     {"-", false},       {"1.5d+2", true},   {"1e99999", false},
  };
  // A number followed by a blank and other text counts, but a letter attached to it does not
  // ("1.5x"). An exponent may be written with D, with E, or with a sign alone ("1.5-3"). A bare
  // sign, a bare point, an exponent with no digits, and an exponent out of range are all rejected.
  for (const auto& c : cases) EXPECT_EQ(ISNUMBER(c.text), c.number) << '"' << c.text << '"';
}

TEST(Text, ListDirectedReadValues) {
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {
      {"1D-6", "1e-6"}, {"1.5-3", "1.5e-3"}, {"1+3", "1e3"},  {"1,5", "1"},
      {"  -2.5E2 x", "-250"}, {"7/8", "7"}, {"0.1", "0.1"},
  };
  for (const auto& c : cases) {
    ListReal r = read_list_real(c.text);
    ASSERT_EQ(r.status, ListStatus::Value) << c.text;
    // Comparing the full texts checks every digit of the quadruple value, not only the ones a
    // double would hold.
    EXPECT_EQ(to_text(r.value), to_text(from_text(c.value))) << c.text;
  }
  // Quadruple precision all the way: 0.1 is not the double 0.1.
  EXPECT_NE(read_list_real("0.1").value, from_double(0.1));
  // A leading comma gives a null value, while blanks alone give the end of the input.
  EXPECT_EQ(read_list_real(",x").status, ListStatus::Null);
  EXPECT_EQ(read_list_real("  ").status, ListStatus::End);
}

TEST(Text, IsIntIsParAndDigitConversions) {
  EXPECT_TRUE(ISINT(3));
  EXPECT_TRUE(ISINT(-3));
  EXPECT_FALSE(ISINT(2.5Q));
  EXPECT_FALSE(ISINT(-0.5Q));
  // Per these cases, NaN and infinity both count as integers.
  EXPECT_TRUE(ISINT(nanq("")));
  EXPECT_TRUE(ISINT(1.0Q / 0.0Q));
  EXPECT_TRUE(ISPAR(0));
  // Evenness holds for negative values too.
  EXPECT_TRUE(ISPAR(-4));
  EXPECT_FALSE(ISPAR(7));
  EXPECT_FALSE(ISPAR(-7));
  EXPECT_EQ(STRTODBLE("12.25"), 12.25Q);
  EXPECT_EQ(STRTODBLE("-3.5"), -3.5Q);
  EXPECT_EQ(STRTODBLE("abc"), 0);
  EXPECT_EQ(STRTODBLE("1E2"), 312);  // no exponents: "E" counts by its code (21)
  EXPECT_EQ(STRTOINT(" 123"), 123);
  EXPECT_EQ(STRTOINT("-45"), -45);
  EXPECT_EQ(STRTOINT("x"), 0);
  EXPECT_EQ(STRTOINT("40000"), static_cast<std::int16_t>(40000 - 65536));  // 16-bit wrap
}

TEST(Text, ElapsedTimeTexts) {
  struct Case {
    double t;
    const char* text;
  } cases[] = {
      {5.25, " 5.25 ''"},        {75.5, "1 '15.50 ''"},  {3725, "1 H2 ' 5.00 ''"},
      {90061, "1 D1 H1 ' 1.00 ''"}, {0.004, " 0.00 ''"}, {59.997, "60.00 ''"},
      {60.0, "1 ' 0.00 ''"},     {3600, "1 H 0.00 ''"},  {-5, "-5.00 ''"},
      {-70, "-1 '***** ''"},  // -10 s do not fit the field
  };
  // Days, hours and minutes come first, each followed by its mark, and the seconds take a field of
  // width 5 with 2 decimals. For example, 3725 s gives 1 H, 2 ', and 5.00 ''. Rounding 59.997
  // gives "60.00" and does not carry into the minutes.
  for (const auto& c : cases) EXPECT_EQ(CAL_TIME(c.t), c.text) << c.t;
  std::int32_t d, h, m;
  double sec;
  // This overload splits 90061.5 s into 86400 + 3600 + 60 + 1.5, so its parts are 1 day, 1 hour, 1
  // minute and 1.5 s.
  CAL_TIME(90061.5, d, h, m, sec);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 1);
  EXPECT_DOUBLE_EQ(sec, 1.5);
}

TEST(Text, CaseFoldingAndComparison) {
  std::string a = std::string("key\0x", 5), b = "KEY X  ";
  // Trailing blanks do not count, so "KEY X" matches "KEY X  ".
  EXPECT_TRUE(COMPARESTR(a, b));
  EXPECT_EQ(a, "KEY X");  // folded in place, zero character made a blank
  std::string c = "Grüße", d = "GRüSSE";
  EXPECT_FALSE(COMPARESTR(c, d));  // only a-z fold
  std::string e = " KEY", f = "KEY";
  // A leading blank does count, so " KEY" and "KEY" differ.
  EXPECT_FALSE(COMPARESTR(e, f));
  std::string g = "MiXeD";
  CMAYMIN(g, 0);
  EXPECT_EQ(g, "mixed");
  CMAYMIN(g, 7);
  EXPECT_EQ(g, "mixed");
}

TEST(Text, SplitOptionLists) {
  std::vector<std::string> parts;
  // Parts are stored from index 1 onward.
  SPLIT("N,T,H,S", ",", parts);
  EXPECT_EQ(std::vector<std::string>(parts.begin() + 1, parts.begin() + 5),
            (std::vector<std::string>{"N", "T", "H", "S"}));
  // Two commas in a row yield no empty part here: "a,,b" gives a at 1 and b at 2.
  SPLIT("a,,b", ",", parts);
  EXPECT_EQ(parts[1], "a");
  EXPECT_EQ(parts[2], "b");
  EXPECT_EQ(parts[3], "H");  // beyond the last part: kept from before
  SPLIT(",a", ",", parts);
  // A comma at the very start, by contrast, does give an empty first part.
  EXPECT_EQ(parts[1], "");
  EXPECT_EQ(parts[2], "a");
  // Blanks around each part are removed.
  SPLIT("  x , y", ",", parts);
  EXPECT_EQ(parts[1], "x");
  EXPECT_EQ(parts[2], "y");
}

TEST(Text, RulesAndBlankLinesOnAUnit) {
  std::ostringstream out;
  // Text written to the unit is collected in out, where the expectation below reads it.
  UnitGuard unit(GET_UNIT(), &out);
  CHARDASH(7, unit.unit(), 6);
  CHARDASH(4, unit.unit(), 9);  // keeps what the buffer held
  BLANKLINES(0, unit.unit());
  SPLITTER(3, 2, 1, unit.unit());
  EXPECT_EQ(out.str(), " <<<>>>>\n <<<>\n   \n ===\n   \n");
}

TEST(Text, FileNameExtraction) {
  GLOBAL s;
  // The call with a final 1 echoes to standard output, so the echo is captured and compared here.
  testing::internal::CaptureStdout();
  GETFILENAME(s, "C:\\data\\run 1.txt", 1);
  const std::string echoed = testing::internal::GetCapturedStdout();
  // The directory is removed, and so is the blank inside the name.
  EXPECT_EQ(std::string(s.FDP_FILE_GLOBAL.begin(), s.FDP_FILE_GLOBAL.end()), "run1.txt");
  // The echo prints the name's characters one per record, from last to first, each record starting
  // with a blank.
  EXPECT_EQ(echoed, " t\n x\n t\n .\n 1\n n\n u\n r\n");
  GETFILENAME(s, "abc def", 0);
  EXPECT_EQ(std::string(s.FDP_FILE_GLOBAL.begin(), s.FDP_FILE_GLOBAL.end()), "abc");
}
