// Quadruple-precision arithmetic for the engine: the real type, elementary
// functions that read like maths, and conversions to and from text.
#pragma once

#include <quadmath.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace krt {

using real = __float128;

inline real sqrt(real x) { return sqrtq(x); }
inline real exp(real x) { return expq(x); }
inline real log(real x) { return logq(x); }
inline real log10(real x) { return log10q(x); }
inline real abs(real x) { return fabsq(x); }
inline real fabs(real x) { return fabsq(x); }
inline real pow(real x, real y) { return powq(x, y); }
inline real pow(real x, int n) { return powq(x, static_cast<real>(n)); }
inline real sin(real x) { return sinq(x); }
inline real cos(real x) { return cosq(x); }
inline real atan2(real y, real x) { return atan2q(y, x); }
inline real floor(real x) { return floorq(x); }
inline real ceil(real x) { return ceilq(x); }
inline real trunc(real x) { return truncq(x); }
inline real fmod(real x, real y) { return fmodq(x, y); }
inline real tgamma(real x) { return tgammaq(x); }
inline real lgamma(real x) { return lgammaq(x); }
inline bool isfinite(real x) { return finiteq(x) != 0; }
inline bool isnan(real x) { return isnanq(x) != 0; }
inline real max(real a, real b) { return a > b ? a : b; }
inline real min(real a, real b) { return a < b ? a : b; }
// The same bits: tells -0 from 0 and one NaN from another, unlike ==.
inline bool same_bits(real a, real b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A constant written in single precision, widened exactly: 1.0E-14 as a
// single-precision constant is 9.99999982451670044E-15 here.
constexpr real from_float(float v) { return static_cast<real>(v); }
// A constant written in double precision, widened exactly.
constexpr real from_double(double v) { return static_cast<real>(v); }

// Exact text of a quadruple-precision value with the given number of
// significant digits (printf %.*Qe), for tests and debugging.
inline std::string to_text(real x, int digits = 36) {
  char buf[128];
  quadmath_snprintf(buf, sizeof buf, "%.*Qe", digits - 1, x);
  return buf;
}

// Plain C-library parse of a whole decimal text ("1.5e-3"); no Fortran rules.
inline real from_text(const std::string& s) { return strtoflt128(s.c_str(), nullptr); }


// ---------------------------------------------------------------------------
// List-directed (free-form) reading of one real value from a text.
//
// Leading blanks are skipped; the value ends at a blank, a comma, a slash or
// the end of the text. A value is an optional sign, digits with an optional
// decimal point (at least one digit), and an optional exponent introduced by
// E or D (either case) or by a sign alone: "1.5D-3", "1.5E-3" and "1.5-3" are
// the same number. "." is the only decimal separator. A comma or a slash
// before any value ends the read without a value and without an error.
enum class ListStatus { Value, Null, End, Error };

struct ListReal {
  ListStatus status = ListStatus::End;
  real value = 0;
  std::size_t next = 0;  // position just after the value (or the separator)
};

inline bool list_blank(char c) { return c == ' ' || c == '\t'; }
inline bool list_separator(char c) { return list_blank(c) || c == ',' || c == '/'; }

// Parses one whole numeric token (no separators inside) into v. False when the
// token is not a number in the form above, or when it overflows.
inline bool parse_real_token(std::string_view tok, real& v) {
  std::size_t i = 0, n = tok.size();
  std::string mant;
  if (i < n && (tok[i] == '+' || tok[i] == '-')) mant += tok[i++];
  int digits = 0;
  while (i < n && tok[i] >= '0' && tok[i] <= '9') { mant += tok[i++]; ++digits; }
  if (i < n && tok[i] == '.') {
    mant += tok[i++];
    while (i < n && tok[i] >= '0' && tok[i] <= '9') { mant += tok[i++]; ++digits; }
  }
  if (digits == 0) return false;
  std::string expo;
  if (i < n) {
    char c = tok[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      ++i;
      if (i < n && (tok[i] == '+' || tok[i] == '-')) expo += tok[i++];
    } else if (c == '+' || c == '-') {
      expo += tok[i++];
    } else {
      return false;
    }
    int edigits = 0;
    while (i < n && tok[i] >= '0' && tok[i] <= '9') { expo += tok[i++]; ++edigits; }
    if (edigits == 0 || i != n) return false;
  }
  std::string text = mant;
  if (!expo.empty()) text += "e" + expo;
  real x = strtoflt128(text.c_str(), nullptr);
  if (finiteq(x) == 0) return false;
  v = x;
  return true;
}

// Reads the first value of text from position pos on.
inline ListReal read_list_real(std::string_view text, std::size_t pos = 0) {
  ListReal r;
  std::size_t i = pos, n = text.size();
  while (i < n && list_blank(text[i])) ++i;
  if (i >= n) { r.status = ListStatus::End; r.next = n; return r; }
  if (text[i] == ',' || text[i] == '/') { r.status = ListStatus::Null; r.next = i + 1; return r; }
  std::size_t j = i;
  while (j < n && !list_separator(text[j])) ++j;
  r.next = j;
  r.status = parse_real_token(text.substr(i, j - i), r.value) ? ListStatus::Value : ListStatus::Error;
  return r;
}

}  // namespace krt
