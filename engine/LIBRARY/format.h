// The engine's one text formatter. Report writers and console lines compose
// their text from these forms and never format digits by hand.
//
// Fixed-width edit forms follow the usual rules of formatted output: the
// value is right-aligned in its field, and a value that does not fit fills
// the field with asterisks. Free-form (list-directed) output writes records:
// every record starts with one blank and holds at most 80 characters, the
// blank included; a longer line continues on the next record, broken at a
// blank so that no word or number is cut in two (a text without a blank in
// reach, a long path say, is cut at the width).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "quad.h"

namespace krt {

// Counts, on the calling thread while it lives, the numbers that the forms of
// this file write as NaN or Infinity (the results writer puts no result in
// place that holds one). An inner watch passes its count on to the one it
// was made inside.
class NonFiniteWatch {
 public:
  NonFiniteWatch();
  ~NonFiniteWatch();
  NonFiniteWatch(const NonFiniteWatch&) = delete;
  NonFiniteWatch& operator=(const NonFiniteWatch&) = delete;
  long count() const { return count_; }
  // A form wrote a number that is not finite.
  static void seen();

 private:
  long count_ = 0;
  NonFiniteWatch* outer_;
};

// Longest record of free-form output, the leading blank included.
inline constexpr std::size_t LIST_RECORD_WIDTH = 80;

// Iw: the integer right-aligned in w characters; w asterisks when it does not
// fit.
std::string format_I(std::int64_t value, int w);

// Free-form integer field: right-aligned in `width` characters (the field of
// a 16-bit integer is 7, of a 32-bit integer 12); never cut.
std::string format_list_int(std::int64_t value, int width = 12);

// Fw.d of a double: d decimals, rounded to nearest, right-aligned in w
// characters; the leading zero of a value below 1 is dropped only when the
// field is too narrow for it; w asterisks when the value does not fit.
std::string format_F(double value, int w, int d);

// The free-form form of a double-precision value, without blanks around it:
// fixed-point with 15 significant digits when the value, rounded to 15
// digits, has a magnitude in [0.1, 1e14), so that a digit follows the point;
// else one digit, the point, 15 digits, "E", the exponent's sign and three
// exponent digits.
//   1 -> "1.00000000000000"   0.00001 -> "1.000000000000000E-005"
std::string format_list_double(double value);
// The same form of a quadruple-precision value, its digits rounded once from
// the value itself (an exponent beyond 999 takes four digits). A double
// gives the text of format_list_double.
std::string format_list_real(real value);

// The byte length of the first record's piece of TEXT, at most WIDTH
// characters (UTF-8 code points): all of TEXT when it fits; else the longest
// piece that ends with a blank, so that no word is cut and the blank it
// breaks at stays at the end of the piece, the next one beginning with a
// word; a blank inside parentheses opened right after a letter or digit (a
// formula's argument, as in exp(-a r)) is no break; without such a piece
// (one word longer than the width), WIDTH characters.
std::size_t record_piece(std::string_view text, std::size_t width);

// Where the record after the first record's piece of PIECE bytes of TEXT
// begins: at the next word, the blanks before it left at the break (a word
// that fills a record, followed by a blank, leaves no record beginning with
// that blank); just after the piece where no word follows.
std::size_t next_record(std::string_view text, std::size_t piece);

// One line of text as free-form records: " " + a piece of up to 79
// characters (record_piece) + "\n" per record, the next beginning where
// next_record says; an empty line is the record " \n". Every character of
// the line is kept, its trailing blanks included, but blanks that stand
// between a record's piece and the next word, where the line breaks; so
// the pieces joined give back a line whose breaks fall after a blank.
std::string list_records(std::string_view line);

// Writes list_records(line) to the stream.
void write_list_line(std::ostream& out, std::string_view line);

// Text whose lines end with LF (or CR LF) as every file of the engine holds
// it: each line ended by CR LF.
std::string crlf_lines(std::string_view text);

// Forms on quadruple-precision values and the free-form line of the results
// report. Every edit form is right-aligned; a value that does not fit fills
// its field with asterisks.

// Fw.d of a quadruple-precision value (digits of the exact binary value).
std::string format_FQ(real v, int w, int d);
// Ew.d: "0." and d significant digits, then "E+nn", or the sign and three
// digits without the "E" when the exponent needs three; the 0 before the
// point is left out when the field has no room for it.
//   E18.11 of 123.45 -> " 0.12345000000E+03", of 1e-120 -> " 0.10000000000-119"
std::string format_E(real v, int w, int d);
// Gw.d: F(w-4).(d-k) and four blanks when the value rounded to d digits is
// zero or lies in [0.1, 10^d) (k digits before the point), else Ew.d.
//   G12.5 of 123.456 -> "  123.46    ", of 0.00123 -> " 0.12300E-02"
std::string format_G(real v, int w, int d);

// Free-form field of a number in a report line, the field of a double, 24
// characters: the fixed form in 19 characters and 5 blanks when the value is
// zero or rounds (15 digits) into [0.1, 1e15), else d.ddddddddddddddddE+nnn
// right-aligned. The digits are rounded once from the value given.
//   1.0 -> "   1.00000000000000     ", 1e-5 -> "  1.000000000000000E-005"
std::string format_list_number_field(real v);
// The two values read alike in that field: to the digits a report prints.
bool same_list_number_field(real a, real b);
// The 43-character field of a quadruple-precision value in the number files:
// 33 significant digits in 37 characters and 6 blanks when the value rounds
// into [0.1, 1e33), else d.(33 digits)E+nnnn right-aligned (zero included).
std::string format_list_quad(real v);

// A free-form line of the report built from text and number items: a text
// that begins a line gets one blank before it, a text after a number one
// blank, a text after a text none; a number field is appended as it is; an
// item that does not fit the rest of the line begins the next; a text longer
// than 79 characters at the start of a line is cut into pieces as records
// are (record_piece), each after one blank. Lines hold at most 80 characters (UTF-8 code points).
class FreeLine {
 public:
  FreeLine& text(const std::string& t);
  FreeLine& number(const std::string& field);  // a ready field (format_list_*)
  FreeLine& num(real v) { return number(format_list_number_field(v)); }
  // The lines; an item-less line is one empty line.
  std::vector<std::string> lines() const;

 private:
  void new_line();
  std::vector<std::string> done_;
  std::string cur_;
  bool started_ = false;
  bool last_number_ = false;
};

}  // namespace krt
