// Polynomial interpolation and extrapolation by Neville's scheme (POLINT).
//
// Indexing: 1-based, slot 0 unused (XA(1..N), YA(1..N)).
#pragma once

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// Value Y at X of the polynomial of degree N - 1 through the points
// (XA(i), YA(i)), i = 1..N, and the last correction DY as its error estimate.
// With N = 1, Y = YA(1) and DY is left as the caller had it. Two equal
// abscissas throw RuntimeStop("failure in polint"). Any N >= 1 is served.
void POLINT(const Array1<real>& XA, const Array1<real>& YA, int N, real X, real& Y, real& DY);

// The same on the N points starting at index FIRST: XA(FIRST..FIRST+N-1).
void POLINT(const Array1<real>& XA, const Array1<real>& YA, int FIRST, int N, real X, real& Y, real& DY);

}  // namespace krt
