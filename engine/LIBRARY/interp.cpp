// Neville's polynomial interpolation. 1-based indices.
#include "LIBRARY/interp.h"

#include <vector>

#include "failure.h"

namespace krt {

void POLINT(const Array1<real>& XA, const Array1<real>& YA, int FIRST, int N, real X, real& Y, real& DY) {
  // xa(i), ya(i) for i = 1..N are XA(FIRST + i - 1), YA(FIRST + i - 1).
  auto xa = [&](int i) { return XA[static_cast<std::size_t>(FIRST + i - 1)]; };
  auto ya = [&](int i) { return YA[static_cast<std::size_t>(FIRST + i - 1)]; };
  // C and D hold the tableau's differences one column at a time, indexed 1..N like the points.
  std::vector<real> C(static_cast<std::size_t>(N) + 1), D(static_cast<std::size_t>(N) + 1);

  int ns = 1;
  real dif = abs(X - xa(1));
  for (int i = 1; i <= N; ++i) {
    const real dift = abs(X - xa(i));
    if (dift < dif) {
      ns = i;
      dif = dift;
    }
    C[i] = ya(i);
    D[i] = ya(i);
  }
  Y = ya(ns);
  --ns;
  for (int m = 1; m <= N - 1; ++m) {
    for (int i = 1; i <= N - m; ++i) {
      const real ho = xa(i) - X;
      const real hp = xa(i + m) - X;
      const real w = C[i + 1] - D[i];
      const real den = ho - hp;
      // den is xa(i) - xa(i + m), which is zero only when two abscissas coincide.
      if (den == 0) throw RuntimeStop("failure in polint");
      const real q = w / den;
      D[i] = hp * q;
      C[i] = ho * q;
    }
    // Choosing C or D keeps the path near the centre of the tableau. With N = 4 and the third
    // point nearest, ns is 2: m = 1 takes D[2], m = 2 takes D[1], and m = 3 takes C[1].
    if (2 * ns < N - m) {
      DY = C[ns + 1];
    } else {
      DY = D[ns];
      --ns;
    }
    Y += DY;
  }
}

void POLINT(const Array1<real>& XA, const Array1<real>& YA, int N, real X, real& Y, real& DY) {
  POLINT(XA, YA, 1, N, X, Y, DY);
}

}  // namespace krt
