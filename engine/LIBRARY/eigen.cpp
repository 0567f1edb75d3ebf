// Jacobi eigenvalues with recorded column maxima. 1-based indices, matrices
// column after column (Matrix1).
#include "LIBRARY/eigen.h"

#include <utility>
#include <vector>

namespace krt {

namespace {

// The quadruple-precision value nearest to 10^-15.
const real THRESHOLD = 1e-15Q;

// Record of column k: the largest |A(i, k)| over i != k and its row. The
// comparison is strict, so the lowest row wins ties; an all-zero column
// records 0 and keeps its row as it was.
void record_column(const Matrix1& A, int n, int k, Array1<real>& V, std::vector<int>& IV) {
  real m = 0;
  for (int i = 1; i <= n; ++i) {
    if (i == k) continue;
    if (abs(A(i, k)) > m) {
      m = abs(A(i, k));
      IV[k] = i;
    }
  }
  V[k] = m;
}

}  // namespace

void JACOBI_KALDE(std::int32_t N, const Matrix1& B, Matrix1& X, Array1<real>& V, std::int32_t SORT_FLAG) {
  const int n = N;
  Matrix1 A;
  A.alloc(n, n);
  X.alloc(n, n);
  alloc1(V, n);
  std::vector<int> IV(static_cast<std::size_t>(n) + 1, 0);
  if (n < 1) return;

  for (int i = 1; i <= n; ++i) {
    for (int j = i; j <= n; ++j) {
      A(i, j) = B(i, j);
      A(j, i) = B(j, i);
      X(i, j) = 0;
      X(j, i) = 0;
    }
    X(i, i) = 1;
  }
  for (int k = 1; k <= n; ++k) record_column(A, n, k, V, IV);

  // The records normally bring the matrix to diagonal form well within a few
  // sweeps; the bound only ends a run that cannot converge (undefined values).
  const long long max_rotations = 50LL * n * n + 100;
  for (long long rot = 0; rot < max_rotations; ++rot) {
    real m = V[1];
    int c0 = 1;
    for (int k = 2; k <= n; ++k) {
      if (V[k] > m) {
        m = V[k];
        c0 = k;
      }
    }
    if (m < THRESHOLD) break;
    const int r0 = IV[c0];
    const int p = c0 < r0 ? c0 : r0;
    const int q = c0 < r0 ? r0 : c0;

    const real app = A(p, p), aqq = A(q, q), apq = A(p, q);
    // A record that has gone out of date can name an element that is now
    // exactly zero: nothing to rotate, only the two records are renewed.
    if (apq != 0) {
      const real t1 = 2 * apq;
      const real t2 = aqq - app;
      const real r = sqrt(t1 * t1 + t2 * t2);
      const real c = sqrt((0.5Q * (r + abs(t2))) / r);
      real s = t1 / ((2 * r) * c);
      if (t2 < 0) s = -s;

      for (int k = 1; k <= n; ++k) {
        const real x1 = X(k, p), x2 = X(k, q);
        X(k, p) = x1 * c - x2 * s;
        X(k, q) = x1 * s + x2 * c;
        if (k != p && k != q) {
          const real a1 = A(k, p), a2 = A(k, q);
          A(k, p) = a1 * c - a2 * s;
          A(p, k) = A(k, p);
          A(k, q) = a1 * s + a2 * c;
          A(q, k) = A(k, q);
        }
      }
      A(p, q) = 0;
      A(q, p) = 0;
      const real d = s * (s * t2 - t1 * c);
      A(p, p) = app + d;
      A(q, q) = aqq - d;
    }
    record_column(A, n, p, V, IV);
    record_column(A, n, q, V, IV);
  }

  for (int k = 1; k <= n; ++k) V[k] = A(k, k);
  if (SORT_FLAG == 1) return;
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (V[j] < V[i]) {
        std::swap(V[i], V[j]);
        for (int k = 1; k <= n; ++k) std::swap(X(k, i), X(k, j));
      }
    }
  }
}

}  // namespace krt
