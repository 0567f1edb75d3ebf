// Small builders shared by the numerical-library tests.
#pragma once

#include <initializer_list>
#include <string>

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt_test {

using krt::Array1;
using krt::Matrix1;
using krt::real;

// A rows x cols Matrix1 from its entries written row after row.
inline Matrix1 mat(int rows, int cols, std::initializer_list<real> row_major) {
  Matrix1 m;
  m.alloc(rows, cols);
  auto it = row_major.begin();
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) m(i, j) = *it++;
  return m;
}

// A 1-based vector (slot 0 unused) from its entries.
inline Array1<real> vec(std::initializer_list<real> values) {
  Array1<real> v(1, real(0));
  v.insert(v.end(), values.begin(), values.end());
  return v;
}

inline double d(real x) { return static_cast<double>(x); }

// |a - b| <= tol, printed in full on failure.
#define EXPECT_REAL_NEAR(a, b, tol)                                                                 \
  EXPECT_TRUE(krt::abs((a) - (b)) <= (tol)) << #a " = " << krt::to_text(a) << ", expected " \
                                            << krt::to_text(b) << " within " << krt::to_text(tol)

}  // namespace krt_test
