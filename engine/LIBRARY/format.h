// The engine's one text formatter. Report writers and console lines compose
// their text from these forms and never format digits by hand.
//
// Fixed-width edit forms follow the usual rules of formatted output: the
// value is right-aligned in its field, and a value that does not fit fills
// the field with asterisks. Free-form (list-directed) output writes records:
// every record starts with one blank and holds at most 80 characters, the
// blank included; a longer line continues on the next record.
//
// New forms (exponential Ew.d, general Gw.d, quadruple-precision free-form
// fields) belong here too, next to the forms below, with their table tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace krt {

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
// digits, has a magnitude in [0.1, 1e15); else one digit, the point, 15
// digits, "E", the exponent's sign and three exponent digits.
//   1 -> "1.00000000000000"   0.00001 -> "1.000000000000000E-005"
std::string format_list_double(double value);

// One line of text as free-form records: " " + up to 79 characters + "\n"
// per record (characters counted as UTF-8 code points); an empty line is the
// record " \n". Trailing blanks of the line
// are kept.
std::string list_records(std::string_view line);

// Writes list_records(line) to the stream.
void write_list_line(std::ostream& out, std::string_view line);

}  // namespace krt
