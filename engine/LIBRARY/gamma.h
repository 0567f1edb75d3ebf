// Gamma function and factorials: DGAMMA, DFACTI, DFACT, NFACT, DSFACT.
// Scalar routines; no arrays.
#pragma once

#include <cstdint>

#include "quad.h"

namespace krt {

// Gamma(x) to quadruple precision: for a whole x from 1 to 38 the factorial
// (x - 1)!, exact; otherwise the library's quadruple-precision Gamma
// function, within a few units of the last place (a pole, 0 or a negative
// whole number, gives an infinity or NaN).
real DGAMMA(real x);

// Product of the odd integers 1·3·5·... not above n; 1 for n <= 0.
real DFACTI(std::int32_t n);

// n! in quadruple precision; 1 for n <= 0.
real DFACT(std::int32_t n);

// n! as a 32-bit integer; 1 for n <= 0. From n = 13 on n! does not fit in 32
// bits and the result is INT32_MAX.
std::int32_t NFACT(std::int32_t n);

// 0.886226925452758·1.5·2.5·...·(n + 0.5), Gamma(n + 3/2) to the digits of the
// start value; the start value for n <= 0.
real DSFACT(std::int32_t n);

}  // namespace krt
