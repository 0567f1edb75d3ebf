// Full-search Jacobi, inversion through the eigen-decomposition, trace and
// matrix printing. 1-based indices, matrices column after column (Matrix1).
#include "LIBRARY/matinv.h"

#include <iostream>
#include <string>
#include <utility>

namespace krt {

namespace {

// The quadruple-precision value nearest to 10^-15.
const real THRESHOLD = 1e-15Q;

// AUX·TTᵀ then TT·(that): V·D·Vᵀ with the plain ascending sums.
void sandwich(int n, const Matrix1& AUX, const Matrix1& TT, Matrix1& SR) {
  // With AUX diagonal, P1 = AUX·TTᵀ and P2 = TT·P1 give TT·AUX·TTᵀ, and SR receives it only after
  // both products.
  Matrix1 P1, P2;
  P1.alloc(n, n);
  P2.alloc(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      real s = 0;
      for (int k = 1; k <= n; ++k) s = s + AUX(i, k) * TT(j, k);
      P1(i, j) = s;
    }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      real s = 0;
      for (int k = 1; k <= n; ++k) s = s + TT(i, k) * P1(k, j);
      P2(i, j) = s;
    }
  SR = P2;
}

// MATINV (root false) and MATINVR (root true).
void invert(std::int32_t N, const Matrix1& SS, Matrix1& SR, bool root) {
  const int n = N;
  Matrix1 AUX, TT;
  AUX.alloc(n, n);
  TT.alloc(n, n);
  // JACOBI overwrites its matrix, so SS is copied and left untouched.
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) AUX(i, j) = SS(i, j);
  JACOBI(n, AUX, TT, 0);
  // Entries below THRESHOLD become exact zeros, both off the diagonal and on it.
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      if (abs(AUX(i, j)) < THRESHOLD) AUX(i, j) = 0;
  for (int i = 1; i <= n; ++i) {
    // Each replaced eigenvalue gets its own small positive value.
    if (abs(AUX(i, i)) < THRESHOLD) AUX(i, i) = i * THRESHOLD;
    // When root is true the eigenvalues go to the power -1/2, so SR becomes the inverse square
    // root of SS.
    AUX(i, i) = root ? 1 / sqrt(AUX(i, i)) : 1 / AUX(i, i);
  }
  sandwich(n, AUX, TT, SR);
}

}  // namespace

void JACOBI(std::int32_t N, Matrix1& A, Matrix1& T, std::int32_t SORT_FLAG) {
  const int n = N;
  T.alloc(n, n);
  for (int k = 1; k <= n; ++k) T(k, k) = 1;

  // The loop runs at most 5·n² rotations, which is 80 for n = 4. It also ends once the largest
  // off-diagonal magnitude falls below THRESHOLD.
  const long long limit = 5LL * n * n;
  for (long long rot = 0; rot < limit; ++rot) {
    real g = 0;
    int P = 0, Q = 0;
    // Only the strict lower triangle is searched, so A is taken as symmetric. The strict < keeps
    // the first of equal maxima.
    for (int i = 2; i <= n; ++i)
      for (int j = 1; j <= i - 1; ++j)
        if (g < abs(A(i, j))) {
          g = abs(A(i, j));
          P = i;
          Q = j;
        }
    if (g < THRESHOLD) break;

    const real mean = 0.5Q * (A(P, P) + A(Q, Q));
    const real half = 0.5Q * (A(P, P) - A(Q, Q));
    const real e = A(P, Q);
    // Because g ≥ THRESHOLD, e is non-zero and rad > 0. cs and sn are the cosine and sine of twice
    // the angle, c follows by the half-angle formula, and s = sn/(2c).
    const real rad = sqrt(half * half + e * e);
    const real cs = abs(half) / rad;
    real sn = e / rad;
    if (A(Q, Q) <= A(P, P)) sn = -sn;
    const real c = sqrt((1 + cs) / 2);
    const real s = (0.5Q * sn) / c;

    // Rows and columns P and Q are rotated together, and each new value is mirrored so that A
    // stays symmetric.
    for (int k = 1; k <= n; ++k) {
      if (k == P || k == Q) continue;
      const real a1 = A(k, P), a2 = A(k, Q);
      A(k, P) = a1 * c - a2 * s;
      A(P, k) = A(k, P);
      A(k, Q) = a1 * s + a2 * c;
      A(Q, k) = A(k, Q);
    }
    A(P, P) = (mean + half * cs) - e * sn;
    A(Q, Q) = (mean - half * cs) + e * sn;
    A(P, Q) = 0;
    A(Q, P) = 0;
    // Rotating columns P and Q of T turns its columns into the eigenvectors of the original A.
    for (int k = 1; k <= n; ++k) {
      const real t1 = T(k, P), t2 = T(k, Q);
      T(k, P) = c * t1 - s * t2;
      T(k, Q) = s * t1 + c * t2;
    }
  }

  // SORT_FLAG > 0 orders the eigenvalues descending and < 0 ascending, and equal values are still
  // exchanged. Only the diagonal and T's columns move.
  if (SORT_FLAG == 0) return;
  for (int i = 1; i <= n - 1; ++i)
    for (int j = i + 1; j <= n; ++j) {
      const bool exchange = SORT_FLAG > 0 ? A(i, i) <= A(j, j) : A(i, i) >= A(j, j);
      if (exchange) {
        std::swap(A(i, i), A(j, j));
        for (int k = 1; k <= n; ++k) std::swap(T(k, i), T(k, j));
      }
    }
}

void MATINV(std::int32_t N, const Matrix1& SS, Matrix1& SR) { invert(N, SS, SR, false); }

void MATINVR(std::int32_t N, const Matrix1& SS, Matrix1& SR) { invert(N, SS, SR, true); }

real TRACE(std::int32_t N, const Matrix1& M) {
  real s = 0;
  for (int i = 1; i <= N; ++i) s = s + M(i, i);
  return s;
}

void MATOUT(std::int32_t M, std::int32_t N, const Matrix1& A, std::int32_t FRAME, std::ostream& out) {
  // Single-line box-drawing characters, written as UTF-8.
  static const char* const UPPER_LEFT = "\u250C";
  static const char* const UPPER_RIGHT = "\u2510";
  static const char* const VERTICAL = "\u2502";
  static const char* const LOWER_LEFT = "\u2514";
  static const char* const LOWER_RIGHT = "\u2518";
  const std::string blanks(static_cast<std::size_t>(N > 0 ? N : 0) * 20, ' ');

  if (FRAME == -1) out << UPPER_LEFT << blanks << ' ' << UPPER_RIGHT << '\n';
  for (int i = 1; i <= M; ++i) {
    if (FRAME == -1) out << VERTICAL;
    for (int j = 1; j <= N; ++j) {
      char buf[128];
      const int len = quadmath_snprintf(buf, sizeof buf, "%20.13Qf", A(i, j));
      // A field longer than 20 characters becomes asterisks. For example, 1e8 prints as 23
      // characters: 9 digits, the point and 13 decimals.
      if (len < 0 || len > 20) {
        out << std::string(20, '*');
      } else {
        out << buf;
      }
    }
    // FRAME -1 ends each row with a blank and a bar, and 0 ends it with a blank. Any other value
    // writes no line end between rows.
    if (FRAME == -1) {
      out << ' ' << VERTICAL << '\n';
    } else if (FRAME == 0) {
      out << ' ' << '\n';
    }
  }
  if (FRAME == -1) out << LOWER_LEFT << blanks << ' ' << LOWER_RIGHT << '\n';
  out.flush();
}

void MATOUT(std::int32_t M, std::int32_t N, const Matrix1& A, std::int32_t FRAME) {
  MATOUT(M, N, A, FRAME, std::cout);
}

}  // namespace krt
