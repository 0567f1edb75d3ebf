// Gauss-Jordan elimination and polynomial interpolation.
#include <gtest/gtest.h>

#include <cstdio>

#include "LIBRARY/interp.h"
#include "LIBRARY/linear.h"
#include "failure.h"
#include "library_child.h"
#include "library_test_util.h"

using namespace krt_test;
using krt::GAUSSJ;
using krt::POLINT;
using krt::RuntimeStop;

namespace {
const real EPS = 1e-30Q;
}

TEST(Gaussj, InvertsAndSolvesTable) {
  struct Case {
    const char* name;
    Matrix1 A;
    Matrix1 inverse;
    Array1<real> b, x;
  };
  const real t = 1 / 3.0Q;
  Case cases[] = {
      {"order 1", mat(1, 1, {4}), mat(1, 1, {0.25Q}), vec({3}), vec({0.75Q})},
      {"symmetric 2x2", mat(2, 2, {2, 1, 1, 2}), mat(2, 2, {2 * t, -t, -t, 2 * t}), vec({3, 3}), vec({1, 1})},
      // A permutation needs row exchanges and the final unscrambling.
      {"permutation", mat(3, 3, {0, 1, 0, 0, 0, 1, 1, 0, 0}), mat(3, 3, {0, 0, 1, 1, 0, 0, 0, 1, 0}),
       vec({1, 2, 3}), vec({3, 1, 2})},
      {"general 3x3", mat(3, 3, {1, 2, 3, 0, 1, 4, 5, 6, 0}), mat(3, 3, {-24, 18, 5, 20, -15, -4, -5, 4, 1}),
       vec({14, 14, 17}), vec({1, 2, 3})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = c.A.rows;
    Matrix1 A = c.A;
    Array1<real> b = c.b;
    GAUSSJ(A, n, b);
    for (int i = 1; i <= n; ++i) {
      EXPECT_REAL_NEAR(b[i], c.x[i], 1e-31Q);
      for (int j = 1; j <= n; ++j) EXPECT_REAL_NEAR(A(i, j), c.inverse(i, j), 1e-31Q);
    }
  }
}

TEST(Gaussj, SeveralRightHandSidesAndOnlyTheLeadingBlock) {
  // Declared 3 x 3 and 3 x 3; only the leading 2 x 2 and 2 x 2 are used.
  Matrix1 A = mat(3, 3, {2, 1, 7, 1, 2, 7, 7, 7, 7});
  Matrix1 B = mat(3, 3, {3, 1, 9, 3, -1, 9, 9, 9, 9});
  GAUSSJ(A, 2, B, 2);
  EXPECT_REAL_NEAR(B(1, 1), real(1), EPS);
  EXPECT_REAL_NEAR(B(2, 1), real(1), EPS);
  EXPECT_REAL_NEAR(B(1, 2), real(1), EPS);
  EXPECT_REAL_NEAR(B(2, 2), real(-1), EPS);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(A(k, 3), 7);
    EXPECT_EQ(A(3, k), 7);
    EXPECT_EQ(B(k, 3), 9);
    EXPECT_EQ(B(3, k), 9);
  }
}

TEST(Gaussj, OrderAboveOneHundred) {
  // A diagonally dominant system of order 120 (2·NG unknowns for 60 Gaussians).
  const int n = 120;
  Matrix1 A;
  A.alloc(n, n);
  Array1<real> x, b;
  krt::alloc1(x, n);
  krt::alloc1(b, n);
  for (int i = 1; i <= n; ++i) {
    x[i] = real(i) / n;
    for (int j = 1; j <= n; ++j) A(i, j) = i == j ? real(2 * n) : real(1) / (i + j);
  }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) b[i] += A(i, j) * x[j];
  Matrix1 inv = A;
  GAUSSJ(inv, n, b);
  for (int i = 1; i <= n; ++i) EXPECT_REAL_NEAR(b[i], x[i], 1e-30Q);
  // A·A⁻¹ = I.
  for (int i = 1; i <= n; i += 17)
    for (int j = 1; j <= n; j += 13) {
      real s = 0;
      for (int k = 1; k <= n; ++k) s += A(i, k) * inv(k, j);
      EXPECT_REAL_NEAR(s, real(i == j ? 1 : 0), 1e-30Q);
    }
}

TEST(Gaussj, SingularMatricesStop) {
  const Matrix1 cases[] = {
      mat(2, 2, {1, 2, 2, 4}),            // dependent rows
      mat(3, 3, {1, 2, 3, 0, 0, 0, 4, 5, 6}),  // zero row
      mat(2, 2, {0, 1, 0, 1}),            // zero column
      mat(1, 1, {0}),
  };
  for (const auto& c : cases) {
    Matrix1 A = c;
    Array1<real> b;
    krt::alloc1(b, c.rows);
    try {
      GAUSSJ(A, c.rows, b);
      ADD_FAILURE() << "no stop for a singular matrix of order " << c.rows;
    } catch (const RuntimeStop& stop) {
      EXPECT_STREQ(stop.what(), "singular matrix in gaussj");
    }
  }
}

TEST(Gaussj, SingularMatrixEndsTheProcessWithItsMessage) {
  // The child ends as the engine's main does on a run-time stop.
  const auto child = run_in_child([] {
    try {
      Matrix1 A = mat(2, 2, {1, 1, 1, 1});
      Array1<real> b = vec({1, 2});
      GAUSSJ(A, 2, b);
      return 0;
    } catch (const RuntimeStop& stop) {
      std::printf(" %s\n", stop.what());
      return 2;
    }
  });
  ASSERT_TRUE(child.exited);
  EXPECT_NE(child.status, 0);
  EXPECT_EQ(child.out, " singular matrix in gaussj\n");
}

TEST(Polint, ReproducesPolynomialsAndExtrapolates) {
  // Romberg's data: abscissas 1, 1/4, 1/16, ... and x = 0; a polynomial of
  // degree 4 through five points is reproduced exactly.
  auto p = [](real h) { return 3 - 2 * h + h * h / 2 + 5 * h * h * h - h * h * h * h; };
  Array1<real> xa = vec({1, 0.25Q, 0.0625Q, 0.015625Q, 0.00390625Q}), ya;
  krt::alloc1(ya, 5);
  for (int i = 1; i <= 5; ++i) ya[i] = p(xa[i]);
  struct Case {
    real x;
  } cases[] = {{0}, {0.5Q}, {2}, {-1}};
  for (auto c : cases) {
    real y = 0, dy = 0;
    POLINT(xa, ya, 5, c.x, y, dy);
    EXPECT_REAL_NEAR(y, p(c.x), 1e-28Q) << "x = " << d(c.x);
  }
  // The error estimate is the last correction added: small but not zero.
  real y = 0, dy = 0;
  POLINT(xa, ya, 5, 0, y, dy);
  EXPECT_NE(dy, 0);
  EXPECT_LT(krt::abs(dy), real(1e-3));

  // A window of the arrays: points 2..4 of a longer table.
  Array1<real> xs = vec({9, 1, 2, 3, 9}), ys = vec({9, 1, 4, 9, 9});
  POLINT(xs, ys, 2, 3, 2.5Q, y, dy);
  EXPECT_REAL_NEAR(y, 6.25Q, 1e-32Q);
}

TEST(Polint, OnePointAndTies) {
  real y = 0, dy = 42;
  POLINT(vec({2}), vec({7}), 1, 5, y, dy);
  EXPECT_EQ(y, 7);
  EXPECT_EQ(dy, 42);  // left as the caller had it

  // Ties for the nearest abscissa go to the first: x = 1.5 between 1 and 2.
  // With a straight line the result is exact either way; the correction's
  // sign shows which point the path started from.
  POLINT(vec({1, 2}), vec({10, 20}), 2, 1.5Q, y, dy);
  EXPECT_EQ(y, 15);
  EXPECT_EQ(dy, 5);  // started from point 1 (value 10) and added +5
}

TEST(Polint, EqualAbscissasStop) {
  real y, dy;
  try {
    POLINT(vec({1, 2, 1}), vec({1, 2, 3}), 3, 0.5Q, y, dy);
    ADD_FAILURE() << "no stop for equal abscissas";
  } catch (const RuntimeStop& stop) {
    EXPECT_STREQ(stop.what(), "failure in polint");
  }
}
