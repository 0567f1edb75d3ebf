// Gauss-Jordan elimination with full pivoting. 1-based indices, matrices
// column after column (Matrix1).
#include "LIBRARY/linear.h"

#include <utility>
#include <vector>

#include "failure.h"

namespace krt {

namespace {

[[noreturn]] void singular() { throw SingularStop("singular matrix in gaussj"); }

}  // namespace

void GAUSSJ(Matrix1& A, int N, Matrix1& B, int M) {
  // Pivot bookkeeping sized from the order: how often each column was the
  // pivot column, and where the i-th pivot was found.
  std::vector<int> IPIV(static_cast<std::size_t>(N) + 1, 0);
  std::vector<int> INDXR(static_cast<std::size_t>(N) + 1, 0);
  std::vector<int> INDXC(static_cast<std::size_t>(N) + 1, 0);

  for (int i = 1; i <= N; ++i) {
    // Pivot search over the rows and columns not yet used; ties go to the
    // last candidate found, and a zero candidate is still taken.
    real big = 0;
    int irow = 0, icol = 0;
    for (int j = 1; j <= N; ++j) {
      if (IPIV[j] == 1) continue;
      for (int k = 1; k <= N; ++k) {
        if (IPIV[k] == 0) {
          if (abs(A(j, k)) >= big) {
            big = abs(A(j, k));
            irow = j;
            icol = k;
          }
        } else if (IPIV[k] > 1) {
          singular();
        }
      }
    }
    // No candidate at all happens only with undefined (NaN) entries.
    if (irow == 0) singular();
    ++IPIV[icol];

    if (irow != icol) {
      for (int l = 1; l <= N; ++l) std::swap(A(irow, l), A(icol, l));
      for (int l = 1; l <= M; ++l) std::swap(B(irow, l), B(icol, l));
    }
    INDXR[i] = irow;
    INDXC[i] = icol;
    if (A(icol, icol) == 0) singular();

    const real pivinv = 1 / A(icol, icol);
    A(icol, icol) = 1;
    for (int l = 1; l <= N; ++l) A(icol, l) *= pivinv;
    for (int l = 1; l <= M; ++l) B(icol, l) *= pivinv;

    for (int ll = 1; ll <= N; ++ll) {
      if (ll == icol) continue;
      const real dum = A(ll, icol);
      A(ll, icol) = 0;
      for (int l = 1; l <= N; ++l) A(ll, l) -= A(icol, l) * dum;
      for (int l = 1; l <= M; ++l) B(ll, l) -= B(icol, l) * dum;
    }
  }

  // Undo the row exchanges on the columns of the inverse.
  for (int l = N; l >= 1; --l) {
    if (INDXR[l] != INDXC[l]) {
      for (int k = 1; k <= N; ++k) std::swap(A(k, INDXR[l]), A(k, INDXC[l]));
    }
  }
}

void GAUSSJ(Matrix1& A, int N, Array1<real>& B) {
  Matrix1 rhs;
  rhs.alloc(N, 1);
  for (int i = 1; i <= N; ++i) rhs(i, 1) = B[i];
  GAUSSJ(A, N, rhs, 1);
  for (int i = 1; i <= N; ++i) B[i] = rhs(i, 1);
}

}  // namespace krt
