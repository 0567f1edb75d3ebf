// Gamma function and factorials.
#include "LIBRARY/gamma.h"

#include <limits>

namespace krt {

real DGAMMA(real x) {
  // A whole argument n is (n - 1)!: up to 37! every partial product of the
  // factorial is exact in quadruple precision, and so is the result.
  if (x >= 1 && x <= 38 && x == trunc(x)) return DFACT(static_cast<std::int32_t>(x) - 1);
  return tgamma(x);
}

real DFACTI(std::int32_t n) {
  real r = 1;
  if (n <= 0) return r;
  for (std::int32_t i = 1; i <= n; i += 2) r = r * i;
  return r;
}

real DFACT(std::int32_t n) {
  real r = 1;
  for (std::int32_t i = 1; i <= n; ++i) r = r * i;
  return r;
}

std::int32_t NFACT(std::int32_t n) {
  std::int64_t r = 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    r *= i;
    if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(r);
}

real DSFACT(std::int32_t n) {
  real r = 0.886226925452758Q;
  for (std::int32_t i = 1; i <= n; ++i) r = r * (i + 0.5Q);
  return r;
}

}  // namespace krt
