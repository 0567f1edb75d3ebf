// Incomplete gamma functions: DGAMI, DGAMIC, GAMMAP, GSER, GCF. Scalar
// routines. Their warnings ("BAD ARGUMENTS IN GAMMAP", "A TOO LARGE, ITMAX
// TOO SMALL IN GSER", "A TOO LARGE, ITMAX TOO SMALL IN GCF") are printed on
// the console and the computation goes on with the values at hand; nothing
// waits for input.
#pragma once

#include "quad.h"

namespace krt {

real DGAMI(real a, real x);   // lower gamma(a, x) = DGAMMA(a)·GAMMAP(a, x)
real DGAMIC(real a, real x);  // upper Gamma(a, x) = DGAMMA(a)·(1 - GAMMAP(a, x))
real GAMMAP(real a, real x);  // regularised P(a, x): series below a + 1, else continued fraction
real GSER(real a, real x);    // P(a, x) by the power series
real GCF(real a, real x);     // 1 - P(a, x) by the continued fraction

}  // namespace krt
