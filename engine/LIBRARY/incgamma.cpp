// Incomplete gamma functions. Scalar routines.
#include "LIBRARY/incgamma.h"

#include <cstdio>

#include "LIBRARY/gamma.h"

namespace krt {

namespace {

// ITMAX caps the iterations of both GSER and GCF, EPS is their relative stopping tolerance, and
// FPMIN stands in for near-zero values in GCF.
const int ITMAX = 100;
const real EPS = from_float(3.0E-7f);
const real FPMIN = from_float(1.0E-30f);

// A warning on the console; the computation goes on with what it has.
void warn(const char* text) {
  std::printf(" %s\n", text);
  std::fflush(stdout);
}

}  // namespace

real GSER(real a, real x) {
  // At x = 0 the series is zero, and returning here keeps log(x) out of the factor below.
  if (x == 0) return 0;
  real ap = a;
  real sum = 1 / a;
  real del = sum;
  bool converged = false;
  for (int n = 1; n <= ITMAX; ++n) {
    ap = ap + 1;
    del = (del * x) / ap;
    sum = sum + del;
    if (abs(del) < abs(sum) * EPS) {
      converged = true;
      break;
    }
  }
  if (!converged) warn("A TOO LARGE, ITMAX TOO SMALL IN GSER");
  // The factor is x^a·e^-x/Gamma(a), taken through logarithms so that x^a and Gamma(a) are never
  // formed on their own.
  return sum * exp(-x + a * log(x) - log(DGAMMA(a)));
}

real GCF(real a, real x) {
  if (x == 0) return 1;
  real b = (x + 1) - a;
  real c = 1 / FPMIN;
  real d = 1 / b;
  real h = d;
  bool converged = false;
  for (int i = 1; i <= ITMAX; ++i) {
    const real an = -(i * (i - a));
    b = b + 2;
    d = an * d + b;
    // A d or c that comes near zero is set to FPMIN so that the next division stays finite.
    if (abs(d) < FPMIN) d = FPMIN;
    c = b + an / c;
    if (abs(c) < FPMIN) c = FPMIN;
    d = 1 / d;
    const real del = d * c;
    h = h * del;
    if (abs(del - 1) < EPS) {
      converged = true;
      break;
    }
  }
  if (!converged) warn("A TOO LARGE, ITMAX TOO SMALL IN GCF");
  return exp(-x + a * log(x) - log(DGAMMA(a))) * h;
}

real GAMMAP(real a, real x) {
  if (x < 0 || a <= 0) warn("BAD ARGUMENTS IN GAMMAP");
  // With a = 2, x = 2.5 lies below 3 and takes the series, while x = 4 takes 1 minus the continued
  // fraction.
  if (x < a + 1) return GSER(a, x);
  return 1 - GCF(a, x);
}

real DGAMI(real a, real x) { return DGAMMA(a) * GAMMAP(a, x); }

real DGAMIC(real a, real x) { return DGAMMA(a) * (1 - GAMMAP(a, x)); }

}  // namespace krt
