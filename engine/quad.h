// Quadruple-precision arithmetic for the engine: the real type, elementary
// functions that read like maths, and conversions to and from text.
#pragma once

#include <quadmath.h>

#include <string>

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

}  // namespace krt
