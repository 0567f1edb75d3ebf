// Gamma function and factorials.
#include "LIBRARY/gamma.h"

#include <limits>

namespace krt {

real DGAMMA(real x) {
  // Lanczos series; the last two coefficients are double-precision constants.
  static const real COF[7] = {0,
                              76.18009173Q,
                              -86.50532033Q,
                              24.01409822Q,
                              -1.231739516Q,
                              from_double(0.120858003E-2),
                              from_double(-0.536382E-5)};
  const real STP = 2.50662827465Q;

  real g = 1;
  if ((x > 0.999999999Q && x < 1.000000001Q) || (x > 1.999999999Q && x < 2.000000001Q)) return 1;
  real z = x;
  while (z < 0) {
    g = g / z;
    z = z + 1;
  }
  real y = z - 1;
  real t = y + 5.5Q;
  t = (y + 0.5Q) * log(t) - t;
  real s = 1;
  for (int j = 1; j <= 6; ++j) {
    y = y + 1;
    s = s + COF[j] / y;
  }
  return g * exp(t + log(STP * s));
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
