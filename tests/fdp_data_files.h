// Tabulated data files and what each gives: the rows read, with the first
// and the last row's r and F(r), or the refusal: the row (0: the count) and
// the line of the file on which it begins, the message that says what is
// wrong, the value it names, the rule broken and the line short of a value;
// or nothing to fit, which names no row. The engine's reader and the
// front end's preview are both checked against this one table, so that the
// preview accepts exactly the files the engine fits and refuses the others
// in the same words.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace krt_fdp_cases {

using namespace std::string_view_literals;

// What a refusal says of a radius equal to the radius of the row before.
enum class Same { Apart, TooFewDigits, Repeated, HeldTwice };

struct DataFile {
  const char* what;
  std::string_view text;  // may hold NUL bytes
  int rows;  // rows read; 0: refused
  double first_r, first_f, last_r, last_f;
  int row;            // refused row
  int line;           // the line of the file on which it begins (0: none named)
  int message;        // what is wrong
  const char* value;  // the value named, "" for none
  int rule;           // the rule broken, 0 for none
  // A radius not above the one before: the radius of the row before, and
  // what the refusal says of a radius equal to it.
  const char* before = nullptr;
  Same same = Same::Apart;
  // A number written with a comma was read before the refusal: the file is
  // told the decimal mark.
  bool number_with_comma = false;
  // The first line of a row that went on over the next line, where the
  // rows before it stood on lines of their own, and the values it holds.
  int short_line = 0;
  int short_line_values = 0;
  // A file that ends early: the first and the last line row 1 took, where
  // they are two or more; the line of the count, where blank lines stand
  // before it; and whether a row went on over the next line, so that the
  // rows held are counted in values, four to a row.
  int row1_first_line = 0;
  int row1_last_line = 0;
  int count_line = 0;
  bool rows_over_lines = false;
  // A file that ends early where a row went on over the next line and left
  // values unread on its last line: no count of the rows it holds.
  bool values_left_unread = false;
  // The value named is a number written in quotes.
  bool number_in_quotes = false;
  // A file that ends early each line of whose rows holds this many numbers
  // (2 or 3): told what a row needs.
  int numbers_per_line = 0;
};

// An accepted file of N rows.
constexpr DataFile good(const char* what, std::string_view text, int n, double r1, double f1, double rn, double fn) {
  return {what, text, n, r1, f1, rn, fn, 0, 0, 0, "", 0};
}

// A file refused at ROW, which begins on LINE.
constexpr DataFile refused(const char* what, std::string_view text, int row, int line, int message, const char* value,
                           int rule, bool number_with_comma = false) {
  return {what, text, 0, 0, 0, 0, 0, row, line, message, value, rule, nullptr, Same::Apart, number_with_comma};
}

// A file refused at ROW, on LINE, for a radius VALUE not above the radius
// BEFORE of the row before.
constexpr DataFile not_rising(const char* what, std::string_view text, int row, int line, const char* value,
                              const char* before, Same same, bool number_with_comma = false) {
  return {what, text, 0, 0, 0, 0, 0, row, line, 1477, value, 1460, before, same, number_with_comma};
}

// A refusal that also names LINE as a line short of a value, holding
// VALUES values.
constexpr DataFile after_short_line(DataFile c, int line, int values) {
  c.short_line = line;
  c.short_line_values = values;
  return c;
}

// A file that ends early, whose row 1 took its values from lines FIRST to
// LAST.
constexpr DataFile row1_over(DataFile c, int first, int last) {
  c.row1_first_line = first;
  c.row1_last_line = last;
  return c;
}

// A file that ends early where a row went on over the next line: the rows
// it holds are counted in values, four to a row.
constexpr DataFile in_rows_of_four(DataFile c) {
  c.rows_over_lines = true;
  return c;
}

// A file that ends early where a row went on over the next line and left
// values unread on its last line (a table of three columns): the rows read
// are not the file's, and no count of them is given.
constexpr DataFile rows_not_counted(DataFile c) {
  c.rows_over_lines = true;
  c.values_left_unread = true;
  return c;
}

// A file that ends early, each line of its rows holding NUMBERS numbers:
// a table of fewer columns than a row's four.
constexpr DataFile columns(DataFile c, int numbers) {
  c.numbers_per_line = numbers;
  return c;
}

// The message of a line longer than any line of a table.
inline constexpr int kLineTooLong = 2560;

// A file refused at ROW (0: the count) for LINE, longer than any line of a
// table, which opens with VALUE as a refusal shows it.
inline DataFile too_long(const char* what, std::string_view text, int row, int line, const char* value) {
  return refused(what, text, row, line, kLineTooLong, value, 0);
}

// A refusal naming a number written in quotes, told so.
constexpr DataFile in_quotes(DataFile c) {
  c.number_in_quotes = true;
  return c;
}

// A file that ends early whose count stands on LINE, after blank lines.
constexpr DataFile count_on_line(DataFile c, int line) {
  c.count_line = line;
  return c;
}

// A file refused at ROW, on LINE, for a number WORD written with a comma,
// text following the row's fourth value.
constexpr DataFile comma_word(const char* what, std::string_view text, int row, int line, const char* word) {
  return refused(what, text, row, line, 1496, word, 1458, true);
}

// A count refused for a WORD that is a number written with a comma whose
// readings give other counts.
constexpr DataFile comma_count(const char* what, std::string_view text, int line, const char* word) {
  return refused(what, text, 0, line, 1496, word, 1462, true);
}

// What a refusal says, line by line, with MESSAGE(n) the text of message n
// (a std::string): the opening that names the row, or the line that gives
// the number of rows (none for a file that is not plain text); the line of
// the file on which it begins; what is wrong, with the value it names in
// quotes (for a radius, each radius under the words that say whose it is,
// and the advice on a radius written twice), and that a number is written
// in quotes; the rule; for a file that ends early, the rows it holds and the
// lines row 1 took; the line short of a value; and the decimal mark.
template <class Message>
std::vector<std::string> said(const DataFile& c, Message message) {
  const auto n = [](int k) { return " " + std::to_string(k) + " "; };
  // A quoted field is named as written, in its own quotes.
  const auto quoted = [](const char* v) {
    const std::string t(v);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return " " + t;
    return " \"" + t + "\"";
  };
  std::vector<std::string> lines;
  const bool not_plain_text = c.message == 1502 || c.message == 1503;
  if (c.row > 0)
    lines.push_back(message(1319) + n(c.row) + message(1320));
  else if (!not_plain_text)
    lines.push_back(message(c.line > 1 ? 1508 : 1504));
  // A line too long: that line, and how it opens.
  if (c.message == kLineTooLong) {
    lines.push_back(message(1505) + n(c.line) + message(kLineTooLong));
    lines.push_back(message(2561) + quoted(c.value));
    if (c.number_with_comma) lines.push_back(message(1495));
    return lines;
  }
  if (c.line != 0 && !(c.row == 0 && c.line == 1)) lines.push_back(message(1500) + n(c.line) + message(1501));
  if (c.before != nullptr) {
    lines.push_back(message(c.message));
    lines.push_back(message(1497) + quoted(c.value));
    lines.push_back(message(1493) + quoted(c.before));
  } else {
    const std::string what = c.count_line > 1 ? message(1514) + n(c.count_line) + message(1501) : message(c.message);
    lines.push_back(what + (*c.value != 0 ? quoted(c.value) : std::string()));
    if (c.number_in_quotes) lines.push_back(message(2200));
  }
  if (c.same == Same::TooFewDigits) lines.push_back(message(1494));
  if (c.same == Same::Repeated) lines.push_back(message(1498));
  if (c.same == Same::HeldTwice) lines.push_back(message(1499));
  if (c.rule != 0) lines.push_back(message(c.rule));
  if (c.message == 1461) {
    if (!c.rows_over_lines)
      lines.push_back(message(1509) + n(c.row - 1) + message(c.row == 2 ? 1511 : 1510));
    else if (!c.values_left_unread)
      lines.push_back(message(1515) + n(c.row - 1) + message(c.row == 2 ? 1517 : 1516));
    if (c.numbers_per_line != 0) lines.push_back(message(2564) + n(c.numbers_per_line) + message(2565));
    if (c.row1_first_line != 0)
      lines.push_back(message(1512) + n(c.row1_first_line) + message(1513) + n(c.row1_last_line) + message(1501));
  }
  if (c.short_line != 0)
    lines.push_back(message(1505) + n(c.short_line) + message(1506) + n(c.short_line_values) + message(1507));
  if (c.number_with_comma) lines.push_back(message(1495));
  return lines;
}

// The message of a table that is 0 at every r >= 0.
inline constexpr int kNothingToFit = 1427;

// A file refused for having nothing to fit, told the decimal mark when a
// number was written with a comma.
constexpr DataFile nothing_to_fit(const char* what, std::string_view text, bool number_with_comma = false) {
  return refused(what, text, 0, 0, kNothingToFit, "", 0, number_with_comma);
}

inline constexpr DataFile kDataFiles[] = {
    good("printf %e (lower-case e)",
         "3\n2.500000e-01 1.500000e+00 -2.000000e+00 0.000000e+00\n5.000000e-01 1.000000e+00 -1.000000e+00 "
         "0.000000e+00\n7.500000e-01 5.000000e-01 -5.000000e-01 0.000000e+00\n",
         3, 0.25, 1.5, 0.75, 0.5),
    good("printf %E",
         "3\n2.500000E-01 1.500000E+00 -2.000000E+00 0.000000E+00\n5.000000E-01 1.000000E+00 -1.000000E+00 "
         "0.000000E+00\n7.500000E-01 5.000000E-01 -5.000000E-01 0.000000E+00\n",
         3, 0.25, 1.5, 0.75, 0.5),
    good("numpy.savetxt",
         "2.000000000000000000e+00\n"
         "2.500000000000000000e-01 1.500000000000000000e+00 -2.000000000000000000e+00 0.000000000000000000e+00\n"
         "5.000000000000000000e-01 1.000000000000000000e+00 -1.000000000000000000e+00 0.000000000000000000e+00\n",
         2, 0.25, 1.5, 0.5, 1),
    good("D and d exponents, a sign alone before the exponent",
         "3\n2.5D-01 1.5D+00 -2D0 0d0\n5.0d-1 1.0D0 -1.0-0 0\n7.5-1 5.0e-1 -5D-1 +0\n", 3, 0.25, 1.5, 0.75, 0.5),
    good("blank lines between the rows and after them", "3\n\n0.25 1.5 0 0\n \t\n\n0.5 1 0 0\n\n0.75 0.5 0 0\n\n\n", 3,
         0.25, 1.5, 0.75, 0.5),
    good("a fifth value on a row, and words after it", "2\n0.25 1.5 0 0 99\n0.5 1 0 0 ! the last row\n", 2, 0.25, 1.5,
         0.5, 1),
    good("commas, with and without blanks", "3\n0.25,1.5,0,0\n0.5 , 1 ,0,\t0\n0.75,0.5,0,0,\n", 3, 0.25, 1.5, 0.75,
         0.5),
    // Commas that separate values are read as before, text after the row
    // included, where no value comes from a number with a decimal comma.
    good("commas between values with points, words after the row",
         "2\n0.1,0.904837,-0.904837,0 ! e^(-r)\n0.2,0.818731,-0.818731,0 0,5\n", 2, 0.1, 0.904837, 0.2, 0.818731),
    good("a blank after each comma, words after the row",
         "2\n0.1, 0.904837, -0.904837, 0 F(r)\n0.2, 0.818731, -0.818731, 0 1,5\n", 2, 0.1, 0.904837, 0.2, 0.818731),
    good("values with exponents joined by a comma, text after the row",
         "2\n1e-1,904837e-6 -904837e-6 0 ! e^-r\n2e-1,818731e-6 -818731e-6 0 ! e^-r\n", 2, 0.1, 0.904837, 0.2, 0.818731),
    good("two values with points on either side of a comma, text after the row",
         "2\n0.1,0.904837 -0.904837 0 x\n0.2 0.818731,-0.818731 0 x\n", 2, 0.1, 0.904837, 0.2, 0.818731),
    good("rows of four whole numbers, text after them", "2\n1,2,3,4 ! first\n2,2,3,4 second\n", 2, 1, 2, 2, 2),
    good("rows over two lines and more", "3\n0.25 1.5\n0 0\n0.5\n1\n\n0\n0\n0.75, 0.5,\n0, 0\n", 3, 0.25, 1.5, 0.75, 0.5),
    good("a count followed by a word", "2 rows\n0.25 1.5 0 0\n0.5 1 0 0\n", 2, 0.25, 1.5, 0.5, 1),
    good("a count followed by a comma", "2,\n0.25 1.5 0 0\n0.5 1 0 0\n", 2, 0.25, 1.5, 0.5, 1),
    good("a count followed by three zeros", "2 0 0 0\n0.25 1.5 0 0\n0.5 1 0 0\n", 2, 0.25, 1.5, 0.5, 1),
    good("a count, a tab and a comment", "2\t! rows\n0.25 1.5 0 0\n0.5 1 0 0\n", 2, 0.25, 1.5, 0.5, 1),
    good("a table whose first radius is whole: it is the count", "2 1 0 0\n3 1 0 0\n4 0.5 0 0\n", 2, 3, 1, 4, 0.5),
    good("byte-order mark, blank lines before the count, CR LF",
         "\xEF\xBB\xBF\r\n \r\n2\r\n0.25 1.5 0 0\r\n0.5 1 0 0\r\n", 2, 0.25, 1.5, 0.5, 1),
    good("byte-order mark before the count", "\xEF\xBB\xBF" "2\n0.25 1.5 0 0\n0.5 1 0 0\n", 2, 0.25, 1.5, 0.5, 1),
    good("lone CR, tabs, plus signs", "2\r+0.25\t+1.5\t+0\t+0\r0.5\t1\t0\t0", 2, 0.25, 1.5, 0.5, 1),
    good("rows after the counted ones are not read", "2\n0.25 1.5 0 0\n0.5 1 0 0\nnot a row\n", 2, 0.25, 1.5, 0.5, 1),
    good("negative radii", "3\n-0.5 1 0 0\n0 2 0 0\n0.5 3 0 0\n", 3, -0.5, 1, 0.5, 3),
    // Radii that rise by steps of any size.
    good("radii doubling", "4\n0.5 1 0 0\n1 1 0 0\n2 1 0 0\n4 1 0 0\n", 4, 0.5, 1, 4, 1),
    good("unequal steps", "4\n1 2 3 4\n2 2 3 4\n3 2 3 4\n4.1 2 3 4\n", 4, 1, 2, 4.1, 2),
    good("a row left out", "5\n0.05 1 0 0\n0.1 1 0 0\n0.2 1 0 0\n0.25 1 0 0\n0.3 1 0 0\n", 5, 0.05, 1, 0.3, 1),
    good("printf %e on a step of 1/30",
         "8\n"
         "5.000000e-02 9.512294e-01 -9.512294e-01 0.000000e+00\n8.333333e-02 9.200444e-01 -9.200444e-01 0.000000e+00\n"
         "1.166667e-01 8.898818e-01 -8.898818e-01 0.000000e+00\n1.500000e-01 8.607080e-01 -8.607080e-01 0.000000e+00\n"
         "1.833333e-01 8.324906e-01 -8.324906e-01 0.000000e+00\n2.166667e-01 8.051983e-01 -8.051983e-01 0.000000e+00\n"
         "2.500000e-01 7.788008e-01 -7.788008e-01 0.000000e+00\n2.833333e-01 7.532687e-01 -7.532687e-01 0.000000e+00\n",
         8, 5.000000e-02, 9.512294e-01, 2.833333e-01, 7.532687e-01),
    good("printf %.3e on a step of 1/30",
         "8\n5.000e-02 9.512e-01 -9.512e-01 0.000e+00\n8.333e-02 9.200e-01 -9.200e-01 0.000e+00\n"
         "1.167e-01 8.899e-01 -8.899e-01 0.000e+00\n1.500e-01 8.607e-01 -8.607e-01 0.000e+00\n"
         "1.833e-01 8.325e-01 -8.325e-01 0.000e+00\n2.167e-01 8.052e-01 -8.052e-01 0.000e+00\n"
         "2.500e-01 7.788e-01 -7.788e-01 0.000e+00\n2.833e-01 7.533e-01 -7.533e-01 0.000e+00\n",
         8, 0.05, 0.9512, 0.2833, 0.7533),
    good("printf %g of a grid from 0 to 1 in sevenths",
         "8\n0 1 -1 0\n0.142857 0.866878 -0.866878 0\n0.285714 0.751477 -0.751477 0\n0.428571 0.651439 -0.651439 0\n"
         "0.571429 0.564718 -0.564718 0\n0.714286 0.489542 -0.489542 0\n0.857143 0.424373 -0.424373 0\n"
         "1 0.367879 -0.367879 0\n",
         8, 0, 1, 1, 0.367879),
    good("Fortran D25.16 of REAL radii from -0.5 on a step of 0.05, rows 8 to 15",
         "8\n  -0.1500000059604645D+00 1 0 0\n  -0.9999999403953552D-01 1 0 0\n  -0.4999998211860657D-01 1 0 0\n"
         "   0.0000000000000000D+00 1 0 0\n   0.5000001192092896D-01 1 0 0\n   0.1000000238418579D+00 1 0 0\n"
         "   0.1500000357627869D+00 1 0 0\n   0.1999999880790710D+00 1 0 0\n",
         8, -0.1500000059604645, 1, 0.1999999880790710, 1),
    // The verdicts are reached in quadruple precision in both programs,
    // whatever type a program reads the values in.
    good("radii rising by less than a long double tells apart",
         "3\n1 1 0 0\n1.00000000000000000001 1 0 0\n1.00000000000000000002 1 0 0\n", 3, 1, 1, 1, 1),
    good("radii down in the subnormal range", "4\n0 1 0 0\n1e-4940 1 0 0\n2e-4940 1 0 0\n3e-4940 1 0 0\n", 4, 0, 1, 0, 1),
    good("a value that only quadruple precision holds", "3\n1 0 0 0\n2 1e-4960 0 0\n3 0 0 0\n", 3, 1, 0, 3, 0),
    good("printf %f: six decimals",
         "8\n0.050000 0.951229 -0.951229 0.000000\n0.083333 0.920044 -0.920044 0.000000\n"
         "0.116667 0.889882 -0.889882 0.000000\n0.150000 0.860708 -0.860708 0.000000\n"
         "0.183333 0.832491 -0.832491 0.000000\n0.216667 0.805198 -0.805198 0.000000\n"
         "0.250000 0.778801 -0.778801 0.000000\n0.283333 0.753269 -0.753269 0.000000\n",
         8, 0.05, 0.951229, 0.283333, 0.753269),
    // Something to fit at r >= 0: a value or slope not 0 from the row whose
    // segment holds r = 0 on.
    good("values 0, a slope not", "3\n1 0 0 0\n2 0 1 0\n3 0 0 0\n", 3, 1, 0, 3, 0),
    good("a value above r = 0", "3\n-1 0 0 0\n1 0 0 0\n3 1 0 0\n", 3, -1, 0, 3, 1),
    good("a value at the row below 0 whose segment holds r = 0", "3\n-1 1 0 0\n1 0 0 0\n3 0 0 0\n", 3, -1, 1, 3, 0),

    refused("empty file", "", 0, 0, 1475, "", 1462),
    refused("blank lines only", " \n\t\n\n", 0, 0, 1475, "", 1462),
    refused("count that is a word", "three\n0.25 1.5 0 0\n", 0, 1, 1470, "three", 1462),
    refused("table without its count", "0.25 1.5 0 0\n0.5 1 0 0\n", 0, 1, 1472, "0.25", 1462),
    refused("fractional count", "2.5\n1 2 3 4\n2 2 3 4\n", 0, 1, 1472, "2.5", 1462),
    refused("count of one row", "1\n1 2 3 4\n", 0, 1, 1473, "1", 1462),
    refused("negative count", "-3 rows\n1 2 3 4\n", 0, 1, 1473, "-3", 1462),
    refused("count above the largest", "1000001\n1 2 3 4\n", 0, 1, 1474, "1000001", 1462),
    refused("a comma before the count", ",2\n1 2 3 4\n2 2 3 4\n", 0, 1, 1471, "", 1462),
    refused("a word in row 2", "3\n1 2 3 4\n2 x 3 4\n3 2 3 4\n", 2, 3, 1470, "x", 1458),
    refused("two commas with no value between them", "2\n1 2 3 4\n2,,3,4\n", 2, 3, 1471, "", 1458),
    refused("a comma opening a row", "2\n1 2 3 4\n,2,2,3,4\n", 2, 3, 1471, "", 1458),
    refused("semicolons do not separate", "2\n1;2;3;4\n2 2 3 4\n", 1, 2, 1470, "1;2;3;4", 1458),
    refused("a slash does not end a row", "2\n1 2 3 4\n2 1/2 3 4\n", 2, 3, 1470, "1/2", 1458),
    refused("a repeat count", "2\n1 2 3 4\n2 2*0.5 3 4\n", 2, 3, 1470, "2*0.5", 1458),
    refused("two decimal points", "2\n1 2 3 4\n2 1.2.3 3 4\n", 2, 3, 1470, "1.2.3", 1458),
    refused("an exponent letter without digits", "2\n1 2 3 4\n2 1.5e 3 4\n", 2, 3, 1470, "1.5e", 1458),
    refused("a sign alone", "2\n1 2 3 4\n2 - 3 4\n", 2, 3, 1470, "-", 1458),
    // Invisible characters are named as their bytes too: a no-break space
    // (no blank to the reader), a byte-order mark and a zero-width space.
    refused("a no-break space is not a blank", "2\n1 2 3 4\n2\xC2\xA0" "2 3 4 5\n", 2, 3, 1470, "2\\xC2\\xA02", 1458),
    refused("a byte-order mark inside a value", "2\n1 2 3 4\n2 \xEF\xBB\xBF" "31 3 4\n", 2, 3, 1470,
            "\\xEF\\xBB\\xBF31", 1458),
    refused("a zero-width space after a value", "2\n1 2 3 4\n2 5\xE2\x80\x8B 3 4\n", 2, 3, 1470, "5\\xE2\\x80\\x8B", 1458),
    refused("a value too large", "2\n1 2 3 4\n2 1E4932 3 4\n", 2, 3, 1476, "1E4932", 1458),
    refused("a long word, cut where it is named", "2\n1 2 3 4\n2 abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz 3 4\n",
            2, 3, 1470, "abcdefghijklmnopqrstuvwxyzabcdefghijklmn...", 1458),
    // Control characters and bytes that are not UTF-8 are named as \xHH.
    refused("NUL, vertical tab, form feed, DEL, a C1 control and a stray byte in a value",
            "2\n1 2 3 4\n2 1\x00\x0B\x0C\x7F\xC2\x85\xFF 3 4\n"sv, 2, 3, 1470, "1\\x00\\x0B\\x0C\\x7F\\xC2\\x85\\xFF",
            1458),
    refused("a long run of NUL bytes, cut before an \\xHH", "2\n1 2 3 4\n2 x\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00 3 4\n"sv,
            2, 3, 1470, "x\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00...", 1458),
    refused("the file ends before the count of rows", "4\n1 2 3 4\n2 2 3 4\n3 2 3 4\n", 4, 0, 1461, "", 0),
    in_rows_of_four(refused("the last row cut short", "2\n1 2 3 4\n2 2 3\n", 2, 3, 1461, "", 0)),
    count_on_line(refused("the file ends before a count after blank lines", "\n\n3\n1 2 3 4\n2 2 3 4\n", 3, 0, 1461, "", 0),
                  3),
    // A row that goes on over the next line where the rows before it stood
    // on lines of their own: a line short of a value, named on every
    // refusal after it.
    rows_not_counted(row1_over(after_short_line(refused("a row of three values takes the next row's radius",
                                                       "3\n1 2 3\n2 2 3 4\n3 2 3 4\n", 3, 0, 1461, "", 0),
                                               2, 3),
                              2, 3)),
    rows_not_counted(after_short_line(refused("a line short of a value in the middle",
                                             "3\n0.1 1.0 0 0\n0.2 0.9 0\n0.3 0.8 0 0\n", 3, 0, 1461, "", 0),
                                     3, 3)),
    after_short_line(refused("a short line, then a word", "4\n1 2 3 4\n2 2\n3 4\n3 2 3 4\n4 x 3 4\n", 4, 6, 1470, "x",
                             1458),
                     3, 2),
    after_short_line(refused("the short row itself refused", "3\n1 2 3 4\n2 2 3\nx 2 3 4\n3 2 3 4\n", 2, 3, 1470, "x",
                             1458),
                     3, 3),
    // A table of three columns, or of two, reads its rows over two lines:
    // the short line is named, and a file that ends early also says which
    // lines row 1 took, and how many rows it holds where no row left values
    // unread: the rows of a table of three columns are not its lines.
    // Each says too how many numbers its lines hold, and what a row needs.
    columns(rows_not_counted(row1_over(after_short_line(refused("a table of three columns",
                                                               "4\n0.1 0.904837 -0.904837\n0.2 0.818731 -0.818731\n"
                                                               "0.3 0.740818 -0.740818\n0.4 0.670320 -0.670320\n",
                                                               3, 0, 1461, "", 0),
                                                       2, 3),
                                      2, 3)),
            3),
    columns(rows_not_counted(row1_over(after_short_line(refused("a CSV table with an empty fourth field",
                                                               "3\n0.10,0.904837,-0.904837,\n0.20,0.818731,-0.818731,\n"
                                                               "0.30,0.740818,-0.740818,\n",
                                                               2, 4, 1461, "", 0),
                                                       2, 3),
                                      2, 3)),
            3),
    columns(in_rows_of_four(row1_over(after_short_line(refused("a table of two columns",
                                                               "4\n0.1 0.904837\n0.2 0.818731\n0.3 0.740818\n0.4 "
                                                               "0.670320\n",
                                                               3, 0, 1461, "", 0),
                                                       2, 2),
                                      2, 3)),
            2),
    // Lines of other makes among them: nothing is said of the columns.
    rows_not_counted(row1_over(after_short_line(refused("two columns, then a line of three",
                                                       "4\n0.1 0.904837\n0.2 0.818731\n0.3 0.740818 0\n0.4 0.670320\n",
                                                       3, 0, 1461, "", 0),
                                               2, 2),
                              2, 3)),
    refused("a table of five columns, the file ending early", "3\n1 2 3 4 5\n2 2 3 4 5\n", 3, 0, 1461, "", 0),
    after_short_line(refused("rows over two lines, then one that leaves values unread",
                             "4\n1 2 3\n4\n2 2 3\n4\n3 2 3\n4 9 9\nx 2 3\n4\n", 4, 8, 1470, "x", 1458),
                     6, 3),
    // Rows that all span lines, three values and one, are the table's own
    // layout.
    refused("every row over two lines, a word in row 3", "3\n1 2 3\n4\n2 2 3\n4\nx 2 3\n4\n", 3, 6, 1470, "x", 1458),
    in_rows_of_four(
        row1_over(refused("every row over two lines, the file ending early", "3\n1 2 3\n4\n2 2 3\n4\n", 3, 0, 1461, "", 0),
                  2, 3)),
    // A row that leaves values unread on its last line is short of a
    // value, whatever the rows before it did, row 1 refused itself too.
    after_short_line(refused("row 1 over two lines refused", "3\n1 2 3\nx 2 3 4\n3 2 3 4\n", 1, 2, 1470, "x", 1458), 2, 3),
    // A radius not above the one before is refused at its row. The refusal
    // names the row's radius and the radius of the row before, each as
    // such. Of a radius written as the same number as the one before it
    // says that the radii were written with too few digits where rounding
    // made the rows stand still (the radii step by at most two units of
    // their last digit next to them) and the rows around say so: another
    // such pair within the ten rows after it, F going on through the pair as
    // it changed before it, or, where F does not repeat or jump through the
    // pair, such a pair anywhere further. Otherwise that the row repeats the
    // row before, or that the table holds the radius twice.
    not_rising("a row repeated", "4\n1 2 3 4\n2 2 3 4\n2 2 3 4\n3 x 3 4\n", 3, 4, "2", "2", Same::Repeated),
    not_rising("a row repeated whole, printf %.17g",
               "4\n0.10000000000000001 0.90483741803595952 -0.90483741803595952 0\n"
               "0.20000000000000001 0.81873075307798182 -0.81873075307798182 0\n"
               "0.20000000000000001 0.81873075307798182 -0.81873075307798182 0\n"
               "0.30000000000000004 0.74081822068171788 -0.74081822068171788 0\n",
               3, 4, "0.20000000000000001", "0.20000000000000001", Same::Repeated),
    not_rising("a row repeated in other digits", "3\n1 2 3 4\n2 2 3 4\n2.0 2E0 3.00 4\n", 3, 4, "2.0", "2",
               Same::Repeated),
    not_rising("a radius falling", "3\n2 2 3 4\n1 2 3 4\n3 2 3 4\n", 2, 3, "1", "2", Same::Apart),
    not_rising("a radius falling, printf %.17g",
               "3\n0.20000000000000001 0.81873075307798182 -0.81873075307798182 0\n"
               "0.10000000000000001 0.90483741803595952 -0.90483741803595952 0\n"
               "0.30000000000000004 0.74081822068171788 -0.74081822068171788 0\n",
               2, 3, "0.10000000000000001", "0.20000000000000001", Same::Apart),
    not_rising("radii written apart, equal in quadruple precision",
               "2\n1 1 0 0\n1.00000000000000000000000000000000000001 1 0 0\n", 2, 3,
               "1.00000000000000000000000000000000000001", "1", Same::Apart),
    not_rising("printf %.3f on a step of 1e-5",
               "3\n0.000 1.000000 -1.000000 0\n0.000 0.999990 -0.999990 0\n0.000 0.999980 -0.999980 0\n", 2, 3, "0.000",
               "0.000", Same::TooFewDigits),
    // Rows alike in every value cannot be told from a row pasted again:
    // they are told what they show.
    not_rising("every column printf %.3f on a step of 1e-5: four rows alike in every value, as rows pasted",
               "4\n0.000 1.000 -1.000 0.000\n0.000 1.000 -1.000 0.000\n0.000 1.000 -1.000 0.000\n"
               "0.000 1.000 -1.000 0.000\n",
               2, 3, "0.000", "0.000", Same::Repeated),
    not_rising("printf %.3f on a step of 6e-4, refused at row 3",
               "6\n0.000 1.000000 -1.000000 0\n0.001 0.999400 -0.999400 0\n0.001 0.998801 -0.998801 0\n"
               "0.002 0.998202 -0.998202 0\n0.002 0.997603 -0.997603 0\n0.003 0.997004 -0.997004 0\n",
               3, 4, "0.001", "0.001", Same::TooFewDigits),
    not_rising("printf %.3f on a step of 6e-4, three rows: the third as if meant for 0.002 and typed as the second",
               "3\n0.000 1.000000 -1 0\n0.001 0.999400 -1 0\n0.001 0.998801 -1 0\n", 3, 4, "0.001", "0.001",
               Same::HeldTwice),
    not_rising("every column printf %g from r = 100 on a step of 1e-7: three rows alike, as rows pasted",
               "3\n100 3.72008e-44 -3.72008e-44 0\n100 3.72008e-44 -3.72008e-44 0\n100 3.72008e-44 -3.72008e-44 0\n", 2,
               3, "100", "100", Same::Repeated),
    not_rising("printf %.6f on a step of 0.01, the row at r = 1 twice with another F and slope",
               "5\n0.980000 0.375311 -0.375311 0.000000\n0.990000 0.371577 -0.371577 0.000000\n"
               "1.000000 0.367879 -0.367879 0.000000\n1.000000 0.735759 -0.735759 0.000000\n"
               "1.010000 0.728438 -0.728438 0.000000\n",
               4, 5, "1.000000", "1.000000", Same::HeldTwice),
    not_rising("printf %.6f on a step of 0.01, the row at r = 1 twice",
               "5\n0.980000 0.375311 -0.375311 0.000000\n0.990000 0.371577 -0.371577 0.000000\n"
               "1.000000 0.367879 -0.367879 0.000000\n1.000000 0.367879 -0.367879 0.000000\n"
               "1.010000 0.364219 -0.364219 0.000000\n",
               4, 5, "1.000000", "1.000000", Same::Repeated),
    not_rising("printf %.6f on a step of 0.01, the first row twice",
               "4\n0.000000 1.000000 -1.000000 0.000000\n0.000000 1.000000 -1.000000 0.000000\n"
               "0.010000 0.990050 -0.990050 0.000000\n0.020000 0.980199 -0.980199 0.000000\n",
               2, 3, "0.000000", "0.000000", Same::Repeated),
    not_rising("a table of two rows, the first twice", "2\n0.5 1 0 0\n0.5 1 0 0\n", 2, 3, "0.5", "0.5", Same::Repeated),
    // Writers of the shortest form write a round radius short (1, 1.0, 0):
    // a row entered twice there is not a want of digits.
    not_rising("printf %.17g on a step of 0.01, two halves joined at r = 1",
               "8\n0.96999999999999997 0.37908303810339883 -0.37908303810339883 0\n"
               "0.97999999999999998 0.37531109885139957 -0.37531109885139957 0\n"
               "0.98999999999999999 0.37157669102204571 -0.37157669102204571 0\n"
               "1 0.36787944117144233 -0.36787944117144233 0\n1 0.36787944117144233 -0.36787944117144233 0\n"
               "1.01 0.36421897957152333 -0.36421897957152333 0\n1.02 0.3605949401730783 -0.3605949401730783 0\n"
               "1.03 0.35700696056914738 -0.35700696056914738 0\n",
               5, 6, "1", "1", Same::Repeated),
    not_rising("Python's str on a step of 0.01, two halves joined at r = 1",
               "6\n0.98 0.37531109885139957 -0.37531109885139957 0\n0.99 0.3715766910220457 -0.3715766910220457 0\n"
               "1.0 0.36787944117144233 -0.36787944117144233 0\n1.0 0.36787944117144233 -0.36787944117144233 0\n"
               "1.01 0.36421897957152333 -0.36421897957152333 0\n1.02 0.3605949401730783 -0.3605949401730783 0\n",
               4, 5, "1.0", "1.0", Same::Repeated),
    not_rising("printf %g from r = 0 on a step of 0.01, the first row twice",
               "5\n0 1 -1 0\n0 1 -1 0\n0.01 0.99005 -0.99005 0\n0.02 0.980199 -0.980199 0\n0.03 0.970446 -0.970446 0\n", 2,
               3, "0", "0", Same::Repeated),
    not_rising("printf %g, joined at r = 1 with another F and slope after the joint",
               "6\n0.98 0.375311 -0.375311 0\n0.99 0.371577 -0.371577 0\n1 0.367879 -0.367879 0\n"
               "1 0.735759 -0.735759 0\n1.01 0.728438 -0.728438 0\n1.02 0.721190 -0.721190 0\n",
               4, 5, "1", "1", Same::HeldTwice),
    not_rising("printf %.1f on a step of 0.1, a row twice",
               "6\n0.1 0.904837 -0.904837 0\n0.2 0.818731 -0.818731 0\n0.2 0.818731 -0.818731 0\n"
               "0.3 0.740818 -0.740818 0\n0.4 0.670320 -0.670320 0\n0.5 0.606531 -0.606531 0\n",
               3, 4, "0.2", "0.2", Same::Repeated),
    not_rising("whole radii on a step of 1, r = 2 twice with other values",
               "5\n1 2 3 4\n2 2 3 4\n2 5 6 4\n3 2 3 4\n4 2 3 4\n", 3, 4, "2", "2", Same::HeldTwice),
    // Rounding shown by the rows after the refused one: within the ten rows
    // after it, a pair through which F goes on, or three more pairs where F
    // neither repeats nor jumps; where F does not repeat or jump through the
    // refused pair, as far as the table goes. Fewer pairs where F cannot
    // tell are no more than rows pasted twice.
    not_rising("printf %.2f of 0, 0.1, 0.2, then a stretch refined on a step of 1e-4",
               "8\n0.00 1.000000 -1 0\n0.10 0.904837 -1 0\n0.20 0.818731 -1 0\n0.20 0.818649 -1 0\n"
               "0.20 0.818567 -1 0\n0.20 0.818485 -1 0\n0.30 0.740818 -1 0\n0.40 0.670320 -1 0\n",
               4, 5, "0.20", "0.20", Same::TooFewDigits),
    not_rising("printf %.0f of 0.5, 1.5, 2.5 over eight rows, F flat: two more pairs, as rows pasted twice",
               "8\n0 1 0 0\n2 1 0 0\n2 1 0 0\n4 1 0 0\n4 1 0 0\n6 1 0 0\n6 1 0 0\n8 1 0 0\n", 3, 4, "2", "2",
               Same::Repeated),
    not_rising("printf %.0f of 0.5, 1.5, 2.5 over ten rows, F flat: three more pairs",
               "10\n0 1 0 0\n2 1 0 0\n2 1 0 0\n4 1 0 0\n4 1 0 0\n6 1 0 0\n6 1 0 0\n8 1 0 0\n8 1 0 0\n10 1 0 0\n",
               3, 4, "2", "2", Same::TooFewDigits),
    not_rising("the look ends at a row that does not read",
               "6\n0.00 1 0 0\n0.00 1 0 0\n0.01 1 0 0\nx 1 0 0\n0.02 1 0 0\n0.02 1 0 0\n", 2, 3, "0.00", "0.00",
               Same::Repeated),
    not_rising("the look goes ten rows on, F flat: a row pasted twice, twice",
               "13\n0 1 0 0\n0 1 0 0\n1 1 0 0\n2 1 0 0\n3 1 0 0\n4 1 0 0\n5 1 0 0\n6 1 0 0\n7 1 0 0\n8 1 0 0\n"
               "9 1 0 0\n9 1 0 0\n10 1 0 0\n",
               2, 3, "0", "0", Same::Repeated),
    not_rising("and no further, where F tells",
               "14\n0 1.00 0 0\n0 1.00 0 0\n1 0.90 0 0\n2 0.80 0 0\n3 0.70 0 0\n4 0.60 0 0\n5 0.50 0 0\n6 0.40 0 0\n"
               "7 0.30 0 0\n8 0.20 0 0\n9 0.10 0 0\n10 0.05 0 0\n10 0.04 0 0\n11 0.03 0 0\n",
               2, 3, "0", "0", Same::Repeated),
    not_rising("where F is flat, as far as the table goes: a row pasted twice, twice",
               "14\n0 1 0 0\n0 1 0 0\n1 1 0 0\n2 1 0 0\n3 1 0 0\n4 1 0 0\n5 1 0 0\n6 1 0 0\n7 1 0 0\n8 1 0 0\n"
               "9 1 0 0\n10 1 0 0\n10 1 0 0\n11 1 0 0\n",
               2, 3, "0", "0", Same::Repeated),
    // Radii written apart by more than two units of their last digit do not
    // stand still by rounding: shared end points, rows entered twice.
    not_rising("printf %.6f on a step of 0.01, the rows at 0.20 and 0.24 each twice",
               "8\n0.190000 0.826959 -0.826959 0\n0.200000 0.818731 -0.818731 0\n0.200000 0.818731 -0.818731 0\n"
               "0.210000 0.810584 -0.810584 0\n0.220000 0.802519 -0.802519 0\n0.230000 0.794534 -0.794534 0\n"
               "0.240000 0.786628 -0.786628 0\n0.240000 0.786628 -0.786628 0\n",
               3, 4, "0.200000", "0.200000", Same::Repeated),
    // F tells where the radii stood still by rounding: it changes through
    // the pair as it changed next to it, in the same direction by a third to
    // three times as much; a row entered twice repeats it, a joint jumps.
    not_rising("printf %.1f on a step of 0.04 from 0, F from the step after the pair: three rows, as a radius typed twice",
               "3\n0.0 1.000 -1 0\n0.0 0.961 -1 0\n0.1 0.923 -1 0\n", 2, 3, "0.0", "0.0", Same::HeldTwice),
    not_rising("printf %.1f on a step of 0.04 from 0, F from the step after the pair, the grid going on",
               "6\n0.0 1.000 -1 0\n0.0 0.961 -1 0\n0.1 0.923 -1 0\n0.1 0.887 -1 0\n0.2 0.852 -1 0\n0.2 0.819 -1 0\n",
               2, 3, "0.0", "0.0", Same::TooFewDigits),
    not_rising("printf %g joined at r = 1, F falling through the joint by far more than before it",
               "5\n0.98 0.375311 -0.375311 0\n0.99 0.371577 -0.371577 0\n1 0.367879 -0.367879 0\n"
               "1 0.100000 -0.100000 0\n1.01 0.099005 -0.099005 0\n",
               4, 5, "1", "1", Same::HeldTwice),
    not_rising("row 2 at the radius of row 1, row 3 not a number",
               "3\n0.000 1.000 0 0\n0.000 0.999 0 0\nx 0.998 0 0\n", 2, 3, "0.000", "0.000", Same::HeldTwice),
    // The line of the file counts every line: blank ones, those a row spans.
    after_short_line(not_rising("row 1 over two lines, row 3 falling",
                                "3\n0.1 0.9\n-0.9 0\n0.2 0.8 -0.8 0\n0.15 0.85 -0.85 0\n", 3, 5, "0.15", "0.2", Same::Apart),
                     2, 2),
    refused("blank lines before a row", "2\n\n\n1 2 3 4\n\n \t\n2 x 3 4\n", 2, 7, 1470, "x", 1458),
    refused("CR LF and lone CR line ends", "2\r\n1 2 3 4\r\r\n2 x 3 4\r\n", 2, 4, 1470, "x", 1458),
    refused("a count after a byte-order mark and blank lines", "\xEF\xBB\xBF\n\n2.5\n1 2 3 4\n2 2 3 4\n", 0, 3, 1472, "2.5",
            1462),
    // A file written in UTF-16 is named as such, not read as other text.
    refused("UTF-16, little-endian", "\xFF\xFE" "2\0\n\0" "1\0 \0" "1\0 \0" "0\0 \0" "0\0\n\0"sv, 0, 0, 1502, "", 0),
    refused("UTF-16, big-endian", "\xFE\xFF\0" "2\0\n\0" "1\0 \0" "1\0 \0" "0\0 \0" "0\0\n"sv, 0, 0, 1502, "", 0),
    refused("UTF-16, little-endian, without its byte-order mark", "2\0" "0\0\r\0\n\0" "1\0 \0" "1\0\n\0"sv, 0, 0, 1502, "",
            0),
    refused("UTF-16, big-endian, without its byte-order mark", "\0" "2\0" "0\0\n\0" "1\0 \0" "1\0\n"sv, 0, 0, 1502, "", 0),
    refused("UTF-32, little-endian", "\xFF\xFE\0\0" "2\0\0\0\n\0\0\0" "1\0\0\0"sv, 0, 0, 1503, "", 0),
    refused("UTF-32, big-endian", "\0\0\xFE\xFF\0\0\0" "2\0\0\0\n\0\0\0" "1"sv, 0, 0, 1503, "", 0),
    refused("UTF-32, little-endian, without its byte-order mark", "2\0\0\0" "0\0\0\0\n\0\0\0" "1\0\0\0"sv, 0, 0, 1503, "",
            0),
    // Its blank lines leave the NUL bytes of their line ends on lines of
    // their own.
    refused("UTF-16, little-endian, without its byte-order mark, after blank lines",
            "\n\0\n\0" "2\0\n\0" "1\0 \0" "1\0\n\0"sv, 0, 0, 1502, "", 0),
    refused("UTF-16, little-endian, without its byte-order mark, after a blank line, CR LF",
            "\r\0\n\0" "2\0\r\0\n\0" "1\0\r\0\n\0"sv, 0, 0, 1502, "", 0),
    refused("UTF-16, big-endian, without its byte-order mark, after blank lines",
            "\0\n\0\n\0" "2\0\n\0" "1"sv, 0, 0, 1502, "", 0),
    refused("UTF-32, little-endian, without its byte-order mark, after a blank line, CR LF",
            "\r\0\0\0\n\0\0\0" "2\0\0\0\n\0\0\0"sv, 0, 0, 1503, "", 0),
    refused("a NUL byte in the count line alone", "2\0" "0\n1 2 3 4\n"sv, 0, 1, 1470, "2\\x000", 1462),
    // Decimal commas split a number in two, and what follows a row's fourth
    // value goes unread: a row with text after its fourth value, one of
    // whose values comes from a number written with a decimal comma, is
    // refused naming that number, and the refusal says the decimal mark is
    // the point.
    comma_word("10e^(-r/10), printf %f with decimal commas",
                       "3\n1,000000 9,048374 -0,904837 0,000000\n2,000000 8,187308 -0,818731 0,000000\n"
                       "3,000000 7,408182 -0,740818 0,000000\n",
                       1, 2, "1,000000"),
    comma_word("e^(-r), printf %g %f %f 0 with decimal commas",
                       "3\n1 0,367879 -0,367879 0\n2 0,135335 -0,135335 0\n3 0,049787 -0,049787 0\n", 1, 2, "0,367879"),
    comma_word("e^(-r) from r = 1, every value with a decimal comma",
                       "2\n1,000000 0,367879 -0,367879 0,000000\n2,000000 0,135335 -0,135335 0,000000\n", 1, 2,
                       "1,000000"),
    comma_word("a decimal comma in the slope column only",
                       "3\n0.100000 0.904837 -0.904837 0.000000\n0.200000 0.818731 -0,818731 0.000000\n"
                       "0.300000 0.740818 -0.740818 0.000000\n",
                       2, 3, "-0,818731"),
    comma_word("a decimal comma in the F column only",
                       "2\n0.100000 0,904837 -0.904837 0.000000\n0.200000 0.818731 -0.818731 0.000000\n", 1, 2,
                       "0,904837"),
    comma_word("a decimal comma in the fourth value", "2\n0.1 0.9 -0.9 0,5\n0.2 0.8 -0.8 0\n", 1, 2, "0,5"),
    comma_word("a row over two lines, text after its fourth value", "2\n0.1 0,9\n-0.9 0 0\n0.2 0.8 -0.8 0\n", 1, 2,
               "0,9"),
    comma_word("decimal commas with exponents", "2\n1,5e-1 9,0E-1 -9D-1 0 0\n2 1 0 0\n", 1, 2, "1,5e-1"),
    // Thousands separators split a number as a decimal comma does.
    comma_word("a spreadsheet column with thousands separators",
               "2\n0.0\t2,500.0\t-2,500.0\t0\n1.0\t2,400.0\t-2,400.0\t0\n", 1, 2, "2,500.0"),
    comma_word("thousands after points, a decimal comma",
               "2\n1.000,0 5.000,0 -50,0000 0\n1.001,0 4.950,2 -49,5025 0\n", 1, 2, "1.000,0"),
    comma_word("a number grouped in millions", "2\n1 -1,500,000.25 0 0 x\n2 1 0 0\n", 1, 2, "-1,500,000.25"),
    // A count written with a comma is refused where its readings differ.
    comma_count("a count with a thousands separator", "2,500\n0.0 1 0 0\n1.0 2 0 0\n2.0 3 0 0\n", 1, "2,500"),
    comma_count("a count of a thousand with a separator", "1,000\n0.0 1 0 0\n1.0 2 0 0\n", 1, "1,000"),
    comma_count("a count with a decimal comma", "\n2,5 rows\n1 1 0 0\n2 1 0 0\n3 1 0 0\n", 2, "2,5"),
    // The decimal mark is told on every refusal of a file in which a
    // number written with a comma was read.
    nothing_to_fit("two decimal-comma columns", "3\n1,0 0,367879\n2,0 0,135335\n3,0 0,049787\n", true),
    refused("two decimal-comma columns, the file ending early", "3\n1,5 0,9\n2,5 0,8\n", 3, 0, 1461, "", 0, true),
    not_rising("a count read alike either way, a row falling", "2,0\n1 1 0 0\n0.5 1 0 0\n", 2, 3, "0.5", "1", Same::Apart,
               true),
    // Only a number written with a comma among the rows keeps the advice
    // back, not a count that reads alike every way.
    not_rising("a count read alike either way, a row twice",
               "6,0\n0.000000 1.000000 -1.000000 0\n0.010000 0.990050 -0.990050 0\n0.010000 0.990050 -0.990050 0\n"
               "0.020000 0.980199 -0.980199 0\n0.030000 0.970446 -0.970446 0\n0.040000 0.960789 -0.960789 0\n",
               3, 4, "0.010000", "0.010000", Same::Repeated, true),
    // A spreadsheet quotes a number that holds a comma: the quoted field is
    // named as written.
    in_quotes(refused("thousands in quotes", "2\n0.0,\"2,500.0\",\"-2,500.0\",0\n1.0,\"2,400.0\",\"-2,400.0\",0\n", 1,
                      2, 1470, "\"2,500.0\"", 1458, true)),
    in_quotes(refused("a decimal comma in quotes", "2\n0.1 \"0,9\" -0.9 0\n0.2 0.8 0 0\n", 1, 2, 1470, "\"0,9\"", 1458, true)),
    in_quotes(after_short_line(refused("a quoted number with a comma on the refused row's second line",
                                       "2\n0.1 0.9 -0.9\n\"1,000\" x\n0.2 0.8 0 0\n", 1, 2, 1470, "\"1,000\"", 1458, true),
                               2, 3)),
    in_quotes(refused("a quoted count with a comma", "\"2,500\"\n0.0 1 0 0\n1.0 2 0 0\n", 0, 1, 1470, "\"2,500\"", 1462, true)),
    refused("a quoted field with blanks in it", "2\n\"r (bohr)\" F dF x\n0.1 0.9 0 0\n", 1, 2, 1470, "\"r (bohr)\"", 1458),
    // Only what the row reads is looked at: quotes after its fourth value
    // are not.
    refused("a quoted number with a comma after a row's fourth value", "2\n0.1 0.9 -0.9 0\n0.2 x 0 0 \"1,000\"\n", 2, 3,
            1470, "x", 1458),
    // A number in quotes is named as quoted: its quotes keep it from being
    // read, as a CSV that quotes every field writes it.
    in_quotes(refused("quotes without a comma", "2\n0.1 \"0.9\" 0 0\n0.2 0.8 0 0\n", 1, 2, 1470, "\"0.9\"", 1458)),
    in_quotes(refused("every field in quotes, as csv.QUOTE_ALL writes them",
                      "2\n\"0.10\",\"0.95122942\",\"-0.95122942\",\"0\"\n\"0.20\",\"0.81873075\",\"-0.81873075\",\"0\"\n", 1, 2,
                      1470, "\"0.10\"", 1458)),
    in_quotes(refused("a count in quotes", "\"3\"\n0.1 0.9 0 0\n0.2 0.8 0 0\n0.3 0.7 0 0\n", 0, 1, 1470, "\"3\"", 1462)),
    in_quotes(refused("a number in quotes with blanks inside them", "2\n0.1 \" 0.9 \" 0 0\n0.2 0.8 0 0\n", 1, 2, 1470,
                      "\" 0.9 \"", 1458)),
    // A quoted field is cut where it is shown only where characters of it
    // are left out: its closing quote takes no room of its own.
    in_quotes(refused("a quoted number of 39 characters, shown whole",
                      "2\n0.1 \"0.9000000000000000000000000000000000001\" 0 0\n0.2 0.8 0 0\n", 1, 2, 1470,
                      "\"0.9000000000000000000000000000000000001\"", 1458)),
    in_quotes(refused("a quoted number of 40 characters, cut",
                      "2\n0.1 \"0.90000000000000000000000000000000000001\" 0 0\n0.2 0.8 0 0\n", 1, 2, 1470,
                      "\"0.9000000000000000000000000000000000000...\"", 1458)),
    refused("quoted fields between semicolons, cut where shown",
            "2\n\"1.000000000000000000e+03\";\"0.000000000000000000e+00\";\"0\";\"0\"\n1 1 0 0\n", 1, 2, 1470,
            "\"1.000000000000000000e+03\";\"0.0000000000...\"", 1458),
    refused("decimal commas between semicolons", "2\n0,1;0,9;-0,9;0\n0,2;0,8;-0,8;0\n", 1, 2, 1470, "1;0", 1458, true),
    refused("decimal commas in a row with a word", "2\n1 2 3 4\n2,5 x,5 0 0\n", 2, 3, 1470, "x", 1458, true),
    not_rising("decimal commas, two numbers to a line", "3\n0,1 0,9\n0,2 0,8\n0,3 0,7\n", 2, 3, "0", "0", Same::Apart,
               true),
    refused("commas between values with points are no decimal commas", "2\n1.0,2.0,3.0,4.0\n2.0,x,3.0,4.0\n", 2, 3, 1470,
            "x", 1458),
    nothing_to_fit("values and slopes 0", "3\n1 0 0 0\n2 0 0 0\n3 -0 0.0 5\n"),
    nothing_to_fit("a value below what quadruple precision holds", "3\n1 0 0 0\n2 1e-4970 0 0\n3 0 0 0\n"),
    nothing_to_fit("every row below r = 0", "3\n-3 1 0 0\n-2 1 0 0\n-1 1 0 0\n"),
    nothing_to_fit("the last row at r = 0", "3\n-2 1 0 0\n-1 1 0 0\n0 1 0 0\n"),
    nothing_to_fit("values and slopes 0 from the segment that holds r = 0",
                   "4\n-3 1 2 0\n-1 0 0 0\n1 0 0 0\n3 0 0 0\n"),
};

// Tables too long to write out, made as the programs named write them.
inline const std::vector<DataFile>& long_data_files() {
  struct Table {
    std::string text, first, last;  // the file, its first and last radius
  };
  static const std::vector<Table> tables = [] {
    const auto table = [](const std::vector<std::string>& radii) {
      std::string text = std::to_string(radii.size()) + "\n";
      for (const std::string& r : radii) text += r + " 1 0 0\n";
      return Table{text, radii.front(), radii.back()};
    };
    const auto printed = [](const char* format, double r) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, format, r);
      return std::string(buffer);
    };
    // C's "float r = 0; r += 0.1f" written with "%.9g" (as Fortran's REAL
    // r = r + h written list-directed): the rounding of the running sum adds
    // up from row to row.
    std::vector<std::string> running_sum;
    float r = 0;
    for (int i = 0; i < 80; ++i, r += 0.1f) running_sum.push_back(printed("%.9g", static_cast<double>(r)));
    // printf "%g" from 100 on a step of 0.00125: six digits, so the steps
    // written are 0.001 or 0.002.
    std::vector<std::string> six_digits;
    for (int i = 0; i < 80; ++i) six_digits.push_back(printed("%g", 100 + i * 0.00125));
    // A logarithmic grid r = 0.001 * 1.1^i.
    std::vector<std::string> logarithmic;
    for (int i = 0; i < 120; ++i) logarithmic.push_back(printed("%.6e", 0.001 * std::pow(1.1, i)));
    // printf "%.3f" from 8 to 12 on a step of 0.001 without the row at 11.000.
    std::vector<std::string> three_decimals;
    for (int i = 0; i <= 4000; ++i)
      if (i != 3000) three_decimals.push_back(printed("%.3f", 8 + i * 0.001));
    // printf "%g" from 100 to 101 on a step of 0.001 without the row at 100.004.
    std::vector<std::string> left_out;
    for (int i = 0; i <= 1000; ++i)
      if (i != 4) left_out.push_back(printed("%g", 100 + i * 0.001));
    // printf "%e" of e^(-r)'s radii from -0.5 to 10 on a step of 0.05.
    std::vector<std::string> negative;
    for (int i = 0; i <= 210; ++i) negative.push_back(printed("%e", -0.5 + i * 0.05));
    return std::vector<Table>{table(running_sum), table(six_digits),     table(logarithmic),
                              table(three_decimals), table(left_out), table(negative)};
  }();
  const auto read = [](const char* what, const Table& t) {
    const int rows = std::stoi(t.text);
    return good(what, t.text, rows, std::stod(t.first), 1, std::stod(t.last), 1);
  };
  static const std::vector<DataFile> files = {
      read("C float running sum on a step of 0.1, written with %.9g", tables[0]),
      read("printf %g from 100 on a step of 0.00125", tables[1]),
      read("a logarithmic grid, printf %.6e", tables[2]),
      read("printf %.3f from 8 to 12 without the row at 11.000", tables[3]),
      read("printf %g from 100 to 101 without the row at 100.004", tables[4]),
      read("printf %e from -0.5 to 10 on a step of 0.05", tables[5]),
  };
  return files;
}

// Files with lines far longer than any row of four values: a line may be of
// any length, but on one longer than 4096 bytes the values read from it
// must end within its first 4096 bytes; each file is read no further than
// the line at which it is refused.
inline const std::vector<DataFile>& long_line_files() {
  static const std::vector<std::string> texts = [] {
    // A row with a note after it that fills its line to LENGTH bytes.
    const auto row_with_note = [](const char* row, std::size_t length) {
      std::string line = std::string(row) + " !";
      return line + std::string(length - line.size(), 'x');
    };
    // A row of COLUMNS numbers written to the last digit of a double, the
    // first four R, F, the slope and 0 (the 30 columns take 732
    // bytes a line, 200 of them well over 4096).
    const auto wide_row = [](double r, double f, int columns) {
      std::string line;
      for (int k = 0; k < columns; ++k) {
        char number[40];
        const double v = k == 0 ? r : k == 1 ? f : k == 2 ? -f : k == 3 ? 0 : 1.0 / (k + 3);
        std::snprintf(number, sizeof number, "%s%.17e", k == 0 ? "" : " ", v);
        line += number;
      }
      return line;
    };
    // A row whose fourth value ends at byte END of a line of 5000 bytes.
    const auto row_ending_at = [](std::size_t end) {
      const std::string row = "1 2 3 4";
      return std::string(end - row.size(), ' ') + row + " " + std::string(5000 - end - 1, 'x');
    };
    return std::vector<std::string>{
        "2\r\n" + row_with_note("1 2 3 4", 20000) + "\r\n2 2 3 4\r\n",
        "2\n" + wide_row(1, 2, 30) + "\n" + wide_row(2, 0.5, 30) + "\n",
        "2\n" + wide_row(1, 2, 200) + "\n" + wide_row(2, 0.5, 200) + "\n",
        "2\n" + row_ending_at(4096) + "\n2 2 3 4\n",
        "2\n" + row_ending_at(4097) + "\n2 2 3 4\n",
        std::string(5000, '0'),  // no line end
        "2\n1 2 3 4\n" + std::string(5000, ' ') + "\n2 2 3 4\n",
        "2\n1 2 3 4\n" + std::string(5000, ' ') + "2 2 3 4\n",
        "2\n1 2\n" + std::string(4200, ' ') + "3 4\n2 2 3 4\n",
        "2\n1 2" + std::string(5000, ' ') + "\n3 4\n2 2 3 4\n",
        "2 rows" + std::string(9000, ' ') + "of a table\n1 2 3 4\n2 2 3 4\n",
        "2\n1,5 2 3\n" + std::string(5000, '\0') + "\n",
        "2\n1 2" + std::string(5000, ' ') + "3\n4\n2 2 3 4\n",
    };
  }();
  // A refusal shows the first 40 characters of the line.
  const auto opening = [](const std::string& line) { return line.substr(0, 40) + "..."; };
  static const std::string late_row_opening = opening(texts[4].substr(2));
  static const std::string zeros = opening(texts[5]);
  static const std::string blanks = opening(texts[7].substr(10));
  static const std::string second_line_opening = opening(texts[8].substr(6));
  static const std::string short_row_opening = opening(texts[12].substr(2));
  static const std::string nul_bytes = [] {
    std::string shown;
    for (int k = 0; k < 10; ++k) shown += "\\x00";
    return shown + "...";
  }();
  static const std::vector<DataFile> files = {
      good("a row with a note of 20000 bytes after it", texts[0], 2, 1, 2, 2, 2),
      good("30 columns of full-precision numbers", texts[1], 2, 1, 2, 2, 0.5),
      good("200 columns of full-precision numbers", texts[2], 2, 1, 2, 2, 0.5),
      good("a long line whose row ends at its 4096th byte", texts[3], 2, 1, 2, 2, 2),
      too_long("a long line whose row ends a byte later", texts[4], 1, 2, late_row_opening.c_str()),
      too_long("a count line of zeros without an end", texts[5], 0, 1, zeros.c_str()),
      good("a blank line of 5000 bytes between the rows", texts[6], 2, 1, 2, 2, 2),
      too_long("a row after 5000 blanks", texts[7], 2, 3, blanks.c_str()),
      too_long("the second line of a row, its values after 4200 blanks", texts[8], 1, 3,
               second_line_opening.c_str()),
      good("a row's first two values on a line of 5000 bytes, the others on the next", texts[9], 2, 1, 2, 2, 2),
      good("a count with a long note after it", texts[10], 2, 1, 2, 2, 2),
      [] {
        DataFile c = too_long("NUL bytes after a row with a decimal comma", texts[11], 2, 3, nul_bytes.c_str());
        c.number_with_comma = true;
        return c;
      }(),
      too_long("a row's third value after 5000 blanks on its first line", texts[12], 1, 2, short_row_opening.c_str()),
  };
  return files;
}

// Tables too long to write out with a radius written twice, made as users
// make them, each refused at its first pair of rows that hold one radius.
inline const std::vector<DataFile>& long_radius_twice_files() {
  struct Table {
    std::string what, text, radius;
    int row;
    Same same;
  };
  static const std::vector<Table> tables = [] {
    const auto printed = [](const char* format, double v) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, format, v);
      return std::string(buffer);
    };
    // Python's repr: the shortest digits that read back as the double, in
    // fixed notation where the first digit stands at 10^-4 to 10^15 (10.0,
    // 0.0001), else as d.ddde-05; ".0" on a whole number.
    const auto repr = [&](double v) {
      std::string t;
      int digits = 1;
      for (; digits < 17; ++digits) {
        t = printed(("%." + std::to_string(digits - 1) + "e").c_str(), v);
        if (std::stod(t) == v) break;
      }
      t = printed(("%." + std::to_string(digits - 1) + "e").c_str(), v);
      const int exponent = std::stoi(t.substr(t.find('e') + 1));
      if (exponent < -4 || exponent >= 16) return t;
      t = printed(("%." + std::to_string(std::max(digits - 1 - exponent, 0)) + "f").c_str(), v);
      if (t.find('.') == std::string::npos) t += ".0";
      return t;
    };
    // Fortran's Ew.d edit descriptor: 0.ddd E+ee.
    const auto fortran_e = [&](double v, int d) {
      if (v == 0) return "0." + std::string(static_cast<std::size_t>(d), '0') + "E+00";
      const std::string t = printed(("%." + std::to_string(d - 1) + "E").c_str(), v);  // -d.ddE+ee
      const std::size_t e = t.find('E');
      const bool negative = t[0] == '-';
      const std::string digits = t.substr(negative ? 1 : 0, 1) + t.substr(negative ? 3 : 2, e - (negative ? 3 : 2));
      const int exponent = std::stoi(t.substr(e + 1)) + 1;
      return (negative ? "-0." : "0.") + digits + (exponent < 0 ? "E-" : "E+") + (std::abs(exponent) < 10 ? "0" : "") +
             std::to_string(std::abs(exponent));
    };
    // A writer of numbers: a printf format, "repr", "str" (Python's str of
    // the number rounded to ten decimals) or "E11.3" (Fortran).
    const auto written = [&](const std::string& writer, double v) {
      if (writer == "repr") return repr(v);
      if (writer == "str") return repr(std::round(v * 1e10) / 1e10);
      if (writer == "E11.3") return fortran_e(v, 3);
      return printed(writer.c_str(), v);
    };
    // Rows of r, F = e^(-r) and its slope at radii R, the radius written by
    // RWRITER and F and the slope by FWRITER. Where TYPED holds a row's
    // index, that row's radius is written as the radius of the row before
    // (a slip of the hand), its values its own.
    const auto table = [&](const std::string& what, const std::vector<double>& radii, const std::string& rwriter,
                           const std::string& fwriter, Same same, std::size_t typed = 0) {
      Table t{what, std::to_string(radii.size()) + "\n", "", 0, same};
      std::string before;
      for (std::size_t i = 0; i < radii.size(); ++i) {
        const std::string r = written(rwriter, radii[typed != 0 && i == typed ? i - 1 : i]);
        t.text += r + " " + written(fwriter, std::exp(-radii[i])) + " " + written(fwriter, -std::exp(-radii[i])) + " 0\n";
        if (t.row == 0 && i > 0 && r == before) {
          t.row = static_cast<int>(i) + 1;
          t.radius = r;
        }
        before = r;
      }
      return t;
    };
    // numpy.linspace(start, stop, n).
    const auto linspace_from = [](double start, double stop, int n) {
      std::vector<double> r;
      const double step = (stop - start) / (n - 1);
      for (int i = 0; i < n - 1; ++i) r.push_back(i * step + start);
      r.push_back(stop);
      return r;
    };
    const auto linspace = [&](double stop, int n) { return linspace_from(0, stop, n); };
    const auto steps = [](double from, double step, int n) {
      std::vector<double> r;
      for (int i = 0; i < n; ++i) r.push_back(from + i * step);
      return r;
    };
    // A grid with the rows at radii AGAIN entered once more.
    const auto entered_again = [](std::vector<double> r, std::initializer_list<double> again) {
      for (const double a : again) r.push_back(a);
      std::stable_sort(r.begin(), r.end());
      return r;
    };
    // Segments of six points sharing their end points, and tables on 0.01
    // joined at their shared end points.
    std::vector<double> segments, joined;
    for (const auto& [a, b] : {std::pair{0.0, 0.5}, {0.5, 1.5}, {1.5, 3.5}, {3.5, 7.5}})
      for (int i = 0; i <= 5; ++i) segments.push_back(a + (b - a) * i / 5);
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i <= 100; ++i) joined.push_back(k + i * 0.01);
    std::vector<double> on_001 = steps(0, 0.01, 100);
    on_001[20] = 0.2;  // as a user types them
    on_001[24] = 0.24;
    std::vector<Table> t{
        // Rounding: a grid finer than the last written digit.
        table("numpy.linspace(0, 10, 1024), radii printf %.2f, F and slope %.8f", linspace(10, 1024), "%.2f", "%.8f",
              Same::TooFewDigits),
        table("numpy.linspace(0, 20, 2048), radii printf %.2f, F and slope %.8f", linspace(20, 2048), "%.2f", "%.8f",
              Same::TooFewDigits),
        table("every column printf %.2f on a step of 0.0099 from 0, F too coarse to tell", steps(0, 0.0099, 1000),
              "%.2f", "%.2f", Same::TooFewDigits),
        table("numpy.linspace(0, 15, 3751), every column printf %.3e: finer than the last digit from r = 10 on",
              linspace(15, 3751), "%.3e", "%.3e", Same::TooFewDigits),
        table("a step of 0.04 from 0, every column Fortran E11.3: 0.996E+01 does not make the unit of 0.100E+02 finer",
              steps(0, 0.04, 301), "E11.3", "E11.3", Same::TooFewDigits),
        // Where F goes on through the refused pair and the radii step by
        // more than one unit next to it, the collisions further on show the
        // rounding, however far on they come.
        table("numpy.linspace(0.5, 5, 491), radii printf %.3g, F and slope %.8f: 0.996, 1.01, 1.01, 1.02",
              linspace_from(0.5, 5, 491), "%.3g", "%.8f", Same::TooFewDigits),
        table("numpy.linspace(0.2, 20, 2140), radii printf %.2e, F and slope %.8f", linspace_from(0.2, 20, 2140), "%.2e",
              "%.8f", Same::TooFewDigits),
        table("bin centres 0.05, 0.15, ... over 40 rows written printf %.1f: 0.1, 0.2, 0.2, 0.4, then 2.0, 2.5, ... twice",
              steps(0.05, 0.1, 40), "%.1f", "%.6f", Same::TooFewDigits),
        // A row entered twice, or a radius typed as the radius of the row
        // before: the words of what the table shows.
        table("bin centres 0.05, 0.15, ... over 10 rows written printf %.1f: 0.1, 0.2, 0.2, 0.4 and no more",
              steps(0.05, 0.1, 10), "%.1f", "%.6f", Same::HeldTwice),
        table("four segments of six points sharing their end points, every column printf %.18e", segments, "%.18e",
              "%.18e", Same::Repeated),
        table("four segments of six points sharing their end points, every column printf %g", segments, "%g", "%g",
              Same::Repeated),
        table("four segments of six points sharing their end points, every column Python's repr", segments, "repr",
              "repr", Same::Repeated),
        table("four segments of six points sharing their end points, every column Python's str", segments, "str", "str",
              Same::Repeated),
        table("three printf %g tables on 0.01 joined at r = 1 and r = 2", joined, "%g", "%g", Same::Repeated),
        table("whole radii 1 to 10, the fourth row's radius typed 3", steps(1, 1, 10), "%g", "%.6f", Same::HeldTwice, 3),
        table("printf %.1f from 0.1 to 2.0, the radius 0.5 typed 0.4", steps(0.1, 0.1, 20), "%.1f", "%.6f",
              Same::HeldTwice, 4),
        table("printf %.2f on 0.01, the radius 0.31 typed 0.30", steps(0, 0.01, 60), "%.2f", "%.6f", Same::HeldTwice, 31),
        // A radius just past a power of ten typed as the one before, by a
        // writer that drops trailing zeros: the steps next to the pair are
        // measured in the finest digit of the four rows, whatever its decade.
        table("printf %g on 0.5, the radius 1.5 typed 1: 0.5, 1, 1, 2", steps(0.5, 0.5, 10), "%g", "%.6f",
              Same::HeldTwice, 2),
        table("printf %g on 0.05, the radius 1.05 typed 1: 0.95, 1, 1, 1.1", steps(0.8, 0.05, 12), "%g", "%.6f",
              Same::HeldTwice, 5),
        table("Python's repr on 0.05, the radius 1.05 typed 1.0: 0.95, 1.0, 1.0, 1.1",
              {0.8, 0.85, 0.9, 0.95, 1.0, 1.05, 1.1, 1.15, 1.2, 1.25}, "repr", "repr", Same::HeldTwice, 5),
        table("printf %g on 0.5, the radius 10.5 typed 10: 9.5, 10, 10, 11", steps(8, 0.5, 12), "%g", "%.6f",
              Same::HeldTwice, 5),
        table("printf %g on 0.005, the radius 0.105 typed 0.1: 0.095, 0.1, 0.1, 0.11", steps(0.08, 0.005, 12), "%g",
              "%.6f", Same::HeldTwice, 5),
        table("Python's repr on 0.5, the radius 10.5 typed 10.0: 9.5, 10.0, 10.0, 11.0", steps(8, 0.5, 12), "repr",
              "repr", Same::HeldTwice, 5),
        table("printf %.2f on 0.01, F %.8f, the rows at 0.20 and 0.24 each entered twice",
              entered_again(on_001, {0.2, 0.24}), "%.2f", "%.8f", Same::Repeated),
        table("printf %g on 0.01, F %.8f, the rows at 0.20 and 0.24 each entered twice",
              entered_again(on_001, {0.2, 0.24}), "%g", "%.8f", Same::Repeated),
        table("printf %.6f on 0.01, the row at 0.20 entered three times", entered_again(on_001, {0.2, 0.2}), "%.6f",
              "%.6f", Same::Repeated),
        table("printf %.2f on 0.01 to r = 30, F and slope %.6f (0 in the tail), the rows at 20 and 25 each entered twice",
              entered_again(steps(0, 0.01, 3001), {20, 25}), "%.2f", "%.6f", Same::Repeated),
    };
    return t;
  }();
  static const std::vector<DataFile> files = [] {
    std::vector<DataFile> f;
    for (const Table& t : tables)
      f.push_back(not_rising(t.what.c_str(), t.text, t.row, t.row + 1, t.radius.c_str(), t.radius.c_str(), t.same));
    return f;
  }();
  return files;
}

}  // namespace krt_fdp_cases
