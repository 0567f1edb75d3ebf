/*
 * Checks that quad reals widen floats without rounding and that pow follows the zero-base rules.
 */
#include <gtest/gtest.h>

#include "quad.h"

using namespace krt;

TEST(Quad, SinglePrecisionConstantsWidenExactly) {
  // The widened value keeps the float's own rounding error, not the decimal 1e-14.
  EXPECT_EQ(to_text(from_float(1.0E-14f), 18), "9.99999982451670044e-15");
}

TEST(Quad, PowerRulesAtZero) {
  EXPECT_EQ(pow(real(0), real(0)), real(1));
  EXPECT_EQ(pow(real(0), real(2.5)), real(0));
}
