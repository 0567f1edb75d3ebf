// Jacobi eigenvalues (recorded column maxima and full search), inversion
// through the eigen-decomposition, trace and matrix printing.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "LIBRARY/eigen.h"
#include "LIBRARY/matinv.h"
#include "library_test_util.h"

using namespace krt_test;

namespace {

const real H = krt::sqrt(0.5Q);  // sqrt(1/2)

// A symmetric n x n matrix with entries that need many rotations.
Matrix1 test_matrix(int n) {
  Matrix1 m;
  m.alloc(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= i; ++j) {
      const real v = i == j ? real(i % 7) - 2 : real(((i * 31 + j * 17) % 13) - 6) / (1 + (i + j) % 5);
      m(i, j) = v;
      m(j, i) = v;
    }
  return m;
}

// B·x_k = v_k·x_k for every k, the x_k orthonormal.
void expect_eigensystem(const Matrix1& B, const Matrix1& X, const std::vector<real>& v, real tol) {
  const int n = B.rows;
  for (int k = 1; k <= n; ++k) {
    for (int i = 1; i <= n; ++i) {
      real s = 0;
      for (int j = 1; j <= n; ++j) s += B(i, j) * X(j, k);
      EXPECT_REAL_NEAR(s, v[k] * X(i, k), tol) << "pair " << k << ", row " << i;
    }
    for (int l = k; l <= n; ++l) {
      real s = 0;
      for (int i = 1; i <= n; ++i) s += X(i, k) * X(i, l);
      EXPECT_REAL_NEAR(s, real(k == l ? 1 : 0), tol) << "columns " << k << ", " << l;
    }
  }
}

std::vector<real> diagonal(const Matrix1& A) {
  std::vector<real> v(static_cast<std::size_t>(A.rows) + 1);
  for (int k = 1; k <= A.rows; ++k) v[k] = A(k, k);
  return v;
}

// Number of characters (code points) of a UTF-8 text.
std::size_t chars(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

TEST(JacobiKalde, WorkedExamples) {
  struct Case {
    const char* name;
    Matrix1 B;
    int flag;
    Array1<real> v;
    Matrix1 X;
  } cases[] = {
      {"(2 1; 1 2)", mat(2, 2, {2, 1, 1, 2}), 0, vec({1, 3}), mat(2, 2, {H, H, -H, H})},
      {"(2 1; 1 2), flag 1", mat(2, 2, {2, 1, 1, 2}), 1, vec({1, 3}), mat(2, 2, {H, H, -H, H})},
      {"(1 2; 2 1)", mat(2, 2, {1, 2, 2, 1}), 0, vec({-1, 3}), mat(2, 2, {H, H, -H, H})},
      {"order 1", mat(1, 1, {-4.5Q}), 0, vec({-4.5Q}), mat(1, 1, {1})},
      {"diagonal, flag 1", mat(3, 3, {3, 0, 0, 0, 1, 0, 0, 0, 2}), 1, vec({3, 1, 2}),
       mat(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1})},
      // Sorted ascending, the identity's columns exchanged alike.
      {"diagonal, flag 0", mat(3, 3, {3, 0, 0, 0, 1, 0, 0, 0, 2}), 0, vec({1, 2, 3}),
       mat(3, 3, {0, 0, 1, 1, 0, 0, 0, 1, 0})},
      {"diagonal, flag 2", mat(3, 3, {3, 0, 0, 0, 1, 0, 0, 0, 2}), 2, vec({1, 2, 3}),
       mat(3, 3, {0, 0, 1, 1, 0, 0, 0, 1, 0})},
      {"diagonal, flag -1", mat(3, 3, {3, 0, 0, 0, 1, 0, 0, 0, 2}), -1, vec({1, 2, 3}),
       mat(3, 3, {0, 0, 1, 1, 0, 0, 0, 1, 0})},
      // Off-diagonal entries below 1e-15: no rotation at all.
      {"below threshold", mat(2, 2, {2, 9e-16Q, 9e-16Q, 1}), 1, vec({2, 1}), mat(2, 2, {1, 0, 0, 1})},
      // A record equal to the threshold still rotates.
      {"at threshold", mat(2, 2, {1, 1e-15Q, 1e-15Q, 1}), 1, vec({1 - 1e-15Q, 1 + 1e-15Q}),
       mat(2, 2, {H, H, -H, H})},
      // The first column is already diagonal; the block below still rotates.
      {"block diagonal", mat(3, 3, {5, 0, 0, 0, 2, 1, 0, 1, 2}), 0, vec({1, 3, 5}),
       mat(3, 3, {0, 0, 1, H, H, 0, -H, H, 0})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix1 before = c.B;
    const int n = c.B.rows;
    Matrix1 X;
    Array1<real> V;
    krt::JACOBI_KALDE(n, c.B, X, V, c.flag);
    EXPECT_EQ(c.B.data, before.data);  // the input is not changed
    for (int k = 1; k <= n; ++k) {
      EXPECT_REAL_NEAR(V[k], c.v[k], 1e-33Q);
      for (int i = 1; i <= n; ++i) EXPECT_REAL_NEAR(X(i, k), c.X(i, k), 1e-33Q);
    }
  }
}

TEST(JacobiKalde, LargerMatricesConverge) {
  // The 7 x 7 matrix meets a pivot whose record is out of date and whose
  // element is exactly zero between equal diagonal entries; it is skipped
  // instead of dividing zero by zero.
  const Matrix1 stale = mat(7, 7, {1,  0,  0,  -2, -1, -1, -2,  //
                                   0,  1,  -2, 2,  1,  -2, 0,   //
                                   0,  -2, 1,  -2, 2,  -2, 1,   //
                                   -2, 2,  -2, 1,  -2, 0,  -2,  //
                                   -1, 1,  2,  -2, 1,  0,  0,   //
                                   -1, -2, -2, 0,  0,  1,  -1,  //
                                   -2, 0,  1,  -2, 0,  -1, 1});
  const Matrix1 cases[] = {stale, test_matrix(12), test_matrix(60)};
  for (const auto& B : cases) {
    SCOPED_TRACE(testing::Message() << "order " << B.rows);
    const int n = B.rows;
    Matrix1 X;
    Array1<real> V;
    krt::JACOBI_KALDE(n, B, X, V, 0);
    std::vector<real> v(V.begin(), V.end());
    for (int k = 1; k < n; ++k) EXPECT_LE(V[k], V[k + 1]);
    expect_eigensystem(B, X, v, 1e-13Q);
    // The sum of the eigenvalues is the trace.
    real sum = 0;
    for (int k = 1; k <= n; ++k) sum += V[k];
    EXPECT_REAL_NEAR(sum, krt::TRACE(n, B), 1e-25Q);
  }
  Matrix1 X;
  Array1<real> V;
  // Undefined entries cannot be diagonalised, but the call still returns.
  krt::JACOBI_KALDE(3, mat(3, 3, {1, INFINITY, 0, INFINITY, 1, NAN, 0, NAN, 1}), X, V, 0);
  krt::JACOBI_KALDE(7, stale, X, V, 0);
  EXPECT_REAL_NEAR(V[1], -4.2943777741305756743Q, 1e-18Q);
  EXPECT_REAL_NEAR(V[7], 6.4955071958007645062Q, 1e-18Q);
}

TEST(Jacobi, WorkedExamplesAndSorting) {
  struct Case {
    const char* name;
    Matrix1 A;
    int flag;
    Array1<real> diag;
    Matrix1 T;
  } cases[] = {
      {"flag 0", mat(2, 2, {2, 1, 1, 2}), 0, vec({1, 3}), mat(2, 2, {H, H, -H, H})},
      {"flag -1", mat(2, 2, {2, 1, 1, 2}), -1, vec({1, 3}), mat(2, 2, {H, H, -H, H})},
      {"flag 1", mat(2, 2, {2, 1, 1, 2}), 1, vec({3, 1}), mat(2, 2, {H, H, H, -H})},
      {"order 1", mat(1, 1, {7}), 1, vec({7}), mat(1, 1, {1})},
      // No rotation below the threshold; the sorting exchanges equal values too.
      {"below threshold, descending", mat(3, 3, {1, 5e-16Q, 0, 5e-16Q, 2, 0, 0, 0, 2}), 1, vec({2, 2, 1}),
       mat(3, 3, {0, 0, 1, 0, 1, 0, 1, 0, 0})},
      {"below threshold, ascending", mat(3, 3, {2, 0, 0, 0, 2, 0, 0, 0, 1}), -1, vec({1, 2, 2}),
       mat(3, 3, {0, 0, 1, 0, 1, 0, 1, 0, 0})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = c.A.rows;
    Matrix1 A = c.A, T;
    krt::JACOBI(n, A, T, c.flag);
    for (int k = 1; k <= n; ++k) {
      EXPECT_REAL_NEAR(A(k, k), c.diag[k], 1e-33Q);
      for (int i = 1; i <= n; ++i) EXPECT_REAL_NEAR(T(i, k), c.T(i, k), 1e-33Q);
    }
  }
  // A larger matrix ends diagonal, its eigenvectors in T.
  const Matrix1 B = test_matrix(20);
  Matrix1 A = B, T;
  krt::JACOBI(20, A, T, -1);
  for (int i = 1; i <= 20; ++i)
    for (int j = 1; j <= 20; ++j)
      if (i != j) {
        EXPECT_LT(krt::abs(A(i, j)), 1e-15Q);
      }
  expect_eigensystem(B, T, diagonal(A), 1e-13Q);
}

TEST(Matinv, InverseAndInverseSquareRoot) {
  const real r3 = 1 / krt::sqrt(real(3));
  struct Case {
    const char* name;
    bool root;
    Matrix1 SS, SR;
    real tol;
  } cases[] = {
      {"identity", false, mat(2, 2, {1, 0, 0, 1}), mat(2, 2, {1, 0, 0, 1}), 1e-33Q},
      {"diagonal", false, mat(2, 2, {2, 0, 0, 4}), mat(2, 2, {0.5Q, 0, 0, 0.25Q}), 1e-33Q},
      {"(2 1; 1 2)", false, mat(2, 2, {2, 1, 1, 2}), mat(2, 2, {2 / 3.0Q, -1 / 3.0Q, -1 / 3.0Q, 2 / 3.0Q}), 1e-33Q},
      // Eigenvalue 0 at position 1 becomes 1e-15; eigenvalue 2 gives 0.5.
      {"singular (1 1; 1 1)", false, mat(2, 2, {1, 1, 1, 1}),
       mat(2, 2, {5e14Q + 0.25Q, -5e14Q + 0.25Q, -5e14Q + 0.25Q, 5e14Q + 0.25Q}), 1e-16Q},
      {"root, diagonal", true, mat(2, 2, {4, 0, 0, 9}), mat(2, 2, {0.5Q, 0, 0, 1 / 3.0Q}), 1e-33Q},
      {"root, (2 1; 1 2)", true, mat(2, 2, {2, 1, 1, 2}),
       mat(2, 2, {0.5Q + 0.5Q * r3, -0.5Q + 0.5Q * r3, -0.5Q + 0.5Q * r3, 0.5Q + 0.5Q * r3}), 1e-33Q},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix1 before = c.SS;
    Matrix1 SR;
    if (c.root) {
      krt::MATINVR(2, c.SS, SR);
    } else {
      krt::MATINV(2, c.SS, SR);
    }
    EXPECT_EQ(c.SS.data, before.data);
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) EXPECT_REAL_NEAR(SR(i, j), c.SR(i, j), c.tol);
  }
  // A negative eigenvalue has no real inverse square root: NaN shows it.
  Matrix1 SR;
  krt::MATINVR(2, mat(2, 2, {-4, 0, 0, 1}), SR);
  EXPECT_TRUE(krt::isnan(SR(1, 1)));

  // A larger positive definite matrix: SR·SS = I, and SR² = SS⁻¹ for the root,
  // to the accuracy the rotations stop at (off-diagonal entries below 1e-15).
  Matrix1 S = test_matrix(10);
  for (int i = 1; i <= 10; ++i) S(i, i) += 20;
  Matrix1 inv, root;
  krt::MATINV(10, S, inv);
  krt::MATINVR(10, S, root);
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) {
      real p = 0, q = 0;
      for (int k = 1; k <= 10; ++k) {
        p += inv(i, k) * S(k, j);
        q += root(i, k) * root(k, j);
      }
      EXPECT_REAL_NEAR(p, real(i == j ? 1 : 0), 1e-15Q);
      EXPECT_REAL_NEAR(q, inv(i, j), 1e-15Q);
    }
}

TEST(Matinv, TraceAndMatout) {
  EXPECT_EQ(krt::TRACE(2, mat(2, 2, {1, 0, 0, 1})), 2);
  EXPECT_EQ(krt::TRACE(0, mat(1, 1, {5})), 0);
  EXPECT_EQ(krt::TRACE(2, mat(3, 3, {1, 9, 9, 9, 2.5Q, 9, 9, 9, 9})), 3.5Q);

  const Matrix1 A = mat(1, 2, {0.5Q, -12.25Q});
  const std::string fields = "     0.5000000000000   -12.2500000000000";
  std::ostringstream framed, plain, run_on;
  krt::MATOUT(1, 2, A, -1, framed);
  krt::MATOUT(1, 2, A, 0, plain);
  krt::MATOUT(1, 2, A, 3, run_on);
  EXPECT_EQ(framed.str(), "┌" + std::string(40, ' ') + " ┐\n│" + fields + " │\n└" + std::string(40, ' ') + " ┘\n");
  std::istringstream lines(framed.str());
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(chars(line), 43u);
  EXPECT_EQ(plain.str(), fields + " \n");
  EXPECT_EQ(run_on.str(), fields);

  // A value that does not fit its field of 20 fills it with asterisks.
  std::ostringstream wide;
  krt::MATOUT(1, 1, mat(1, 1, {-1e10Q}), 0, wide);
  EXPECT_EQ(wide.str(), std::string(20, '*') + " \n");
}
