#include "LIBRARY/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <string>
#include <vector>

#include <quadmath.h>

namespace krt {

namespace {

thread_local NonFiniteWatch* watching = nullptr;

}  // namespace

NonFiniteWatch::NonFiniteWatch() : outer_(watching) { watching = this; }

NonFiniteWatch::~NonFiniteWatch() {
  watching = outer_;
  if (outer_ != nullptr) outer_->count_ += count_;
}

void NonFiniteWatch::seen() {
  if (watching != nullptr) ++watching->count_;
}

namespace {

std::string right_align(const std::string& text, int w) {
  if (w <= 0) return std::string();
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

}  // namespace

std::string format_I(std::int64_t value, int w) { return right_align(std::to_string(value), w); }

std::string format_list_int(std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string format_F(double value, int w, int d) {
  if (w <= 0) return std::string();
  if (!std::isfinite(value)) NonFiniteWatch::seen();
  if (std::isnan(value)) return right_align("NaN", w);
  if (std::isinf(value)) return right_align(value < 0 ? "-Infinity" : "Infinity", w);
  if (d < 0) d = 0;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", d, value);
  std::string text = buf;
  if (static_cast<int>(text.size()) > w) {
    // The optional zero before the point goes first when room is short.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  }
  return right_align(text, w);
}

std::string format_list_double(double value) { return format_list_real(value); }

namespace {

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t record_piece(std::string_view text, std::size_t width) {
  // end: the byte after the first `count` characters; cut: the last such
  // end within reach that splits no word and no formula.
  std::size_t end = 0, count = 0, cut = 0;
  // Parentheses opened right after a letter or digit hold a formula's
  // argument, as in exp(-a r): no record breaks inside them.
  int formula = 0;
  std::vector<bool> opened;
  while (end < text.size() && count < width) {
    const char c = text[end];
    if (c == '(') {
      const bool argument = end > 0 && std::isalnum(static_cast<unsigned char>(text[end - 1]));
      opened.push_back(argument);
      if (argument) ++formula;
    } else if (c == ')' && !opened.empty()) {
      if (opened.back()) --formula;
      opened.pop_back();
    }
    ++end;
    while (end < text.size() && continuation_byte(text[end])) ++end;
    ++count;
    // A cut after a blank leaves no word in two, and the next record
    // begins with the next word, not with the blank: a word that ends just
    // at the width goes on the next record with the words after it.
    if ((text[end - 1] == ' ' && formula == 0) || end == text.size()) cut = end;
  }
  if (end == text.size()) return end;  // the rest fits
  return cut > 0 ? cut : end;          // no blank in reach: cut at the width
}

std::size_t next_record(std::string_view text, std::size_t piece) {
  const std::size_t word = text.find_first_not_of(' ', piece);
  return word == std::string_view::npos ? piece : word;
}

std::string crlf_lines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 40 + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

std::string list_records(std::string_view line) {
  // Characters are counted as UTF-8 code points, so a record never splits a
  // character.
  constexpr std::size_t body = LIST_RECORD_WIDTH - 1;
  if (line.empty()) return " \n";
  std::string out;
  out.reserve(line.size() + 2 * (line.size() / body + 1));
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t piece = record_piece(line.substr(pos), body);
    out += ' ';
    out.append(line.substr(pos, piece));
    out += '\n';
    pos += next_record(line.substr(pos), piece);
  }
  return out;
}

void write_list_line(std::ostream& out, std::string_view line) { out << list_records(line); }

// ---------------------------------------------------------------------------
// Quadruple-precision forms and the free-form line of the report.


namespace {

std::string qprint(const char* fmt, int prec, real v) {
  char small[128];
  int n = quadmath_snprintf(small, sizeof small, fmt, prec, v);
  if (n < 0) return std::string();
  if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  quadmath_snprintf(big.data(), big.size(), fmt, prec, v);
  big.resize(static_cast<std::size_t>(n));
  return big;
}

std::string stars(int w) { return std::string(static_cast<std::size_t>(w < 0 ? 0 : w), '*'); }

std::string right(const std::string& t, int w) {
  if (static_cast<int>(t.size()) > w) return stars(w);
  return std::string(static_cast<std::size_t>(w) - t.size(), ' ') + t;
}

// Text of a value that is not finite, right-aligned.
std::string not_finite(real v, int w) {
  NonFiniteWatch::seen();
  std::string t = isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
  if (static_cast<int>(t.size()) > w && !isnan(v)) t = v < 0 ? "-Inf" : "Inf";
  return right(t, w);
}

// Significant digits of |v| rounded to n digits and the decimal exponent x
// with |v| ~ d.ddd * 10^x (v non-zero and finite).
void sig_digits(real v, int n, std::string& digits, int& x) {
  std::string t = qprint("%.*Qe", n - 1, fabsq(v));
  std::size_t e = t.find('e');
  digits.clear();
  for (std::size_t i = 0; i < e; ++i)
    if (t[i] != '.') digits += t[i];
  x = std::atoi(t.c_str() + e + 1);
}

bool all_zero_digits(const std::string& t) {
  for (char c : t)
    if (c >= '1' && c <= '9') return false;
  return true;
}

}  // namespace

std::string format_FQ(real v, int w, int d) {
  if (!isfinite(v)) return not_finite(v, w);
  std::string t = qprint("%.*Qf", d, fabsq(v));
  // A value that rounds to zero is written without its sign.
  bool neg = v < 0 && !all_zero_digits(t);
  if (neg) t = "-" + t;
  if (static_cast<int>(t.size()) > w) {
    std::size_t z = neg ? 1 : 0;
    if (t.size() > z + 1 && t[z] == '0' && t[z + 1] == '.') t.erase(z, 1);
  }
  return right(t, w);
}

std::string format_E(real v, int w, int d) {
  if (!isfinite(v)) return not_finite(v, w);
  std::string digits;
  int e = 0;
  bool neg = false;
  if (v == 0) {
    digits.assign(static_cast<std::size_t>(d), '0');
  } else {
    int x = 0;
    sig_digits(v, d, digits, x);
    e = x + 1;
    neg = v < 0;
  }
  std::string expo;
  char buf[16];
  if (e >= -99 && e <= 99) {
    std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  } else if (e >= -999 && e <= 999) {
    std::snprintf(buf, sizeof buf, "%c%03d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  } else {
    return stars(w);
  }
  expo = buf;
  std::string t = std::string(neg ? "-" : "") + "0." + digits + expo;
  if (static_cast<int>(t.size()) > w) t = std::string(neg ? "-" : "") + "." + digits + expo;
  return right(t, w);
}

std::string format_G(real v, int w, int d) {
  if (!isfinite(v)) return not_finite(v, w);
  if (v == 0) return format_FQ(v, w - 4, d - 1) + "    ";
  std::string digits;
  int x = 0;
  sig_digits(v, d, digits, x);
  if (x >= -1 && x < d) {
    int k = x < 0 ? 0 : x + 1;
    return format_FQ(v, w - 4, d - k) + "    ";
  }
  return format_E(v, w, d);
}

namespace {

// Free-form field with n significant digits: fixed form in a field of fw
// characters followed by tail blanks when the rounded magnitude lies in
// [0.1, 10^n); else one digit, the point, n digits, E, sign and ew exponent
// digits, right-aligned in fw + tail characters.
std::string free_field(real v, int n, int fw, int tail, int ew, bool zero_fixed) {
  int w = fw + tail;
  if (!isfinite(v)) return not_finite(v, w);
  if (v == 0 && zero_fixed) return format_FQ(v, fw, n - 1) + std::string(static_cast<std::size_t>(tail), ' ');
  if (v != 0) {
    std::string digits;
    int x = 0;
    sig_digits(v, n, digits, x);
    if (x >= -1 && x < n) {
      int k = x < 0 ? 0 : x + 1;
      return format_FQ(v, fw, n - k) + std::string(static_cast<std::size_t>(tail), ' ');
    }
  }
  std::string digits;
  int x = 0;
  if (v == 0) {
    digits.assign(static_cast<std::size_t>(n + 1), '0');
  } else {
    sig_digits(v, n + 1, digits, x);
  }
  std::string ex = std::to_string(x < 0 ? -x : x);
  if (static_cast<int>(ex.size()) < ew) ex.insert(0, static_cast<std::size_t>(ew) - ex.size(), '0');
  std::string t = std::string(v < 0 ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "E" +
                  (x < 0 ? "-" : "+") + ex;
  return right(t, w);
}

}  // namespace

std::string format_list_number_field(real v) { return free_field(v, 15, 19, 5, 3, true); }

bool same_list_number_field(real a, real b) { return format_list_number_field(a) == format_list_number_field(b); }

std::string format_list_real(real value) {
  if (!isfinite(value)) NonFiniteWatch::seen();
  if (isnan(value)) return "NaN";
  if (!isfinite(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value != 0) {
    // Decimal exponent of the value rounded to 15 significant digits.
    std::string digits;
    int exp10 = 0;
    sig_digits(value, 15, digits, exp10);
    // Fixed with a digit after the point at least: no number ends in a
    // bare point.
    if (exp10 >= -1 && exp10 <= 13) {
      const int before = exp10 >= 0 ? exp10 + 1 : 0;  // digits before the point
      return qprint("%.*Qf", 15 - before, value);
    }
  }
  const std::string text = qprint("%.*Qe", 15, value);
  const std::size_t epos = text.find('e');
  const int exp10 = std::atoi(text.c_str() + epos + 1);
  char ebuf[16];
  std::snprintf(ebuf, sizeof ebuf, "E%c%03d", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10);
  return text.substr(0, epos) + ebuf;
}

std::string format_list_quad(real v) { return free_field(v, 33, 37, 6, 4, false); }

// ---------------------------------------------------------------------------

namespace {

// Characters of a UTF-8 text (continuation bytes do not count).
std::size_t chars(const std::string& t) {
  std::size_t n = 0;
  for (unsigned char c : t)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void FreeLine::new_line() {
  done_.push_back(cur_);
  cur_.clear();
  started_ = false;
  last_number_ = false;
}

FreeLine& FreeLine::text(const std::string& t) {
  if (started_) {
    std::string add = (last_number_ ? " " : "") + t;
    if (chars(cur_) + chars(add) <= 80) {
      cur_ += add;
      last_number_ = false;
      return *this;
    }
    new_line();
  }
  std::string rest = t;
  while (chars(rest) > 79) {
    const std::size_t b = record_piece(rest, 79);
    done_.push_back(" " + rest.substr(0, b));
    rest.erase(0, next_record(rest, b));
  }
  cur_ = " " + rest;
  started_ = true;
  last_number_ = false;
  return *this;
}

FreeLine& FreeLine::number(const std::string& field) {
  if (started_ && chars(cur_) + chars(field) > 80) new_line();
  cur_ += field;
  started_ = true;
  last_number_ = true;
  return *this;
}

std::vector<std::string> FreeLine::lines() const {
  std::vector<std::string> out = done_;
  out.push_back(cur_);
  return out;
}

}  // namespace krt
