// Speed of the numerical library on closed-form problems of the sizes a fit
// can reach: Gauss-Jordan at order 200, Jacobi eigenvalues at order 100, and
// the three minimisers on a 60-dimensional Rosenbrock valley.
#include <chrono>
#include <cstdio>
#include <functional>

#include "LIBRARY/eigen.h"
#include "LIBRARY/linear.h"
#include "LIBRARY/minimisers.h"

using namespace krt;

namespace {

// Times one run of WORK on the steady clock, so a change of the system clock during the run cannot
// skew the printed seconds.
double seconds(const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Counts calls of valley; each minimiser's block resets it to 0 just before its run, so the
// printed count covers that run alone.
long evaluations = 0;

// Rosenbrock sum over 1-based entries (element 0 unused, hence n = size - 1), zero only at all
// ones; e.g. n = 2, x = (0, 0): a = 0, b = 1, f = 1.
real valley(const Array1<real>& x) {
  ++evaluations;
  const int n = static_cast<int>(x.size()) - 1;
  real s = 0;
  for (int i = 1; i < n; ++i) {
    const real a = x[i + 1] - x[i] * x[i], b = 1 - x[i];
    s += 100 * a * a + b * b;
  }
  return s;
}

// Each term 100a² + b² adds -400·a·x[i] - 2b to g[i] and 200a to g[i+1], so g must be zeroed first
// because neighbouring terms accumulate into the same entry.
void valley_grad(const Array1<real>& x, Array1<real>& g) {
  const int n = static_cast<int>(x.size()) - 1;
  for (int i = 1; i <= n; ++i) g[i] = 0;
  for (int i = 1; i < n; ++i) {
    const real a = x[i + 1] - x[i] * x[i], b = 1 - x[i];
    g[i] += -400 * a * x[i] - 2 * b;
    g[i + 1] += 200 * a;
  }
}

}  // namespace

int main() {
  {
    const int n = 200;
    Matrix1 A;
    A.alloc(n, n);
    Array1<real> b;
    alloc1(b, n);
    // Diagonal n far exceeds each row's off-diagonal sum (1/(i+j) terms, about 4.4 at most), so
    // the system is strictly diagonally dominant and nonsingular.
    for (int i = 1; i <= n; ++i) {
      b[i] = i;
      for (int j = 1; j <= n; ++j) A(i, j) = i == j ? real(n) : real(1) / (i + j);
    }
    std::printf("GAUSSJ order %d: %.3f s\n", n, seconds([&] { GAUSSJ(A, n, b); }));
  }
  {
    const int n = 100;
    Matrix1 B, X;
    B.alloc(n, n);
    Array1<real> V;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) B(i, j) = real(1) / (i + j - 1) + (i == j ? 1 : 0);
    std::printf("JACOBI_KALDE order %d: %.3f s\n", n, seconds([&] { JACOBI_KALDE(n, B, X, V, 0); }));
  }
  const int n = 60;
  auto start = [&] {
    Array1<real> p;
    alloc1(p, n);
    return p;
  };
  {
    Array1<real> p = start();
    // Passed by reference and printed after the call as the iterations made.
    std::int32_t iter = 20000;
    real fret = 0;
    evaluations = 0;
    const double t = seconds([&] { FRPRMN(p, n, 1e-20Q, iter, fret, valley, valley_grad); });
    std::printf("FRPRMN n=%d: %d iterations, %ld evaluations, f = %.3e, %.3f s\n", n, iter, evaluations,
                static_cast<double>(fret), t);
  }
  {
    Array1<real> p = start();
    Matrix1 XI;
    XI.alloc(n, n);
    for (int i = 1; i <= n; ++i) XI(i, i) = 1;
    std::int32_t iter = 20000;
    real fret = 0;
    evaluations = 0;
    const double t = seconds([&] { POWELL(p, XI, n, 1e-20Q, iter, fret, valley); });
    std::printf("POWELL n=%d: %d iterations, %ld evaluations, f = %.3e, %.3f s\n", n, iter, evaluations,
                static_cast<double>(fret), t);
  }
  {
    Matrix1 P;
    P.alloc(n + 1, n);
    Array1<real> Y;
    alloc1(Y, n + 1);
    // Vertex 1 is the start; vertex i > 1 is the start moved 0.5 along axis i - 1. These valley
    // calls come before the counter is reset, so they are not counted.
    for (int i = 1; i <= n + 1; ++i) {
      Array1<real> v = start();
      if (i > 1) v[i - 1] += 0.5Q;
      for (int j = 1; j <= n; ++j) P(i, j) = v[j];
      Y[i] = valley(v);
    }
    std::int32_t iter = 200000;
    evaluations = 0;
    const double t = seconds([&] { AMOEBA(P, Y, n, 0, iter, valley); });
    real lowest = Y[1];
    for (int i = 2; i <= n + 1; ++i) lowest = min(lowest, Y[i]);
    std::printf("AMOEBA n=%d: %d evaluations counted, lowest f = %.3e, %.3f s\n", n, iter, static_cast<double>(lowest),
                t);
  }
}
