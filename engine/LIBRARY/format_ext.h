// Number forms of the results writer: the exponential and general edit forms,
// the fixed form on quadruple-precision values, the free-form number fields
// of double and quadruple precision, and the free-form line of at most 80
// characters. Every form is right-aligned in its field; a value that cannot
// be shown fills the field with asterisks, as the edit forms do.
#pragma once

#include <string>
#include <vector>

#include "quad.h"

namespace krt {

// Iw: an integer right-aligned in w characters.
std::string form_I(long long v, int w);
// Fw.d: the value rounded to d decimals; the 0 before the point is left out
// when the field has no room for it.
std::string form_F(real v, int w, int d);
// Ew.d: "0." and d significant digits, then "E+nn" (or "+nnn" without the E
// when the exponent needs three digits).
std::string form_E(real v, int w, int d);
// Gw.d: Fw-4 with d-k decimals and four blanks when the value rounded to d
// digits lies in [0.1, 10^d) or is zero, else Ew.d.
std::string form_G(real v, int w, int d);

// Free-form number fields.
std::string free_int(long long v);   // 12 characters
std::string free_double(double v);   // 24 characters
std::string free_quad(real v);       // 43 characters (the number files)

// A free-form line: text and number items laid out into lines of at most 80
// characters (a text that begins a line is preceded by one blank; a text
// after a number by one blank; a number field is appended as it is; an item
// that does not fit ends the line; a long text is cut into 79-character
// pieces).
class FreeLine {
 public:
  FreeLine& text(const std::string& t);
  FreeLine& number(const std::string& field);  // a field from free_*
  FreeLine& num(double v) { return number(free_double(v)); }
  // The finished lines (at least one; an empty item list gives one empty line).
  std::vector<std::string> lines() const;

 private:
  void new_line();
  std::vector<std::string> done_;
  std::string cur_;
  bool started_ = false;  // cur_ holds at least one item
  bool last_number_ = false;
};

}  // namespace krt
