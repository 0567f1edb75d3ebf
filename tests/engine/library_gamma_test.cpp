// Gamma function, factorials, incomplete gamma functions and coordinate
// conversions.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "LIBRARY/coords.h"
#include "LIBRARY/gamma.h"
#include "LIBRARY/incgamma.h"
#include "library_child.h"
#include "library_test_util.h"

using namespace krt_test;

namespace {
const real PI = M_PIq;
const real SQRT_PI = krt::sqrt(M_PIq);
}  // namespace

TEST(Dgamma, WorkedValues) {
  // Whole arguments are factorials, exactly; others are within a few units
  // of the last place of quadruple precision (about 2e-34 relative).
  EXPECT_EQ(krt::DGAMMA(1), 1);
  EXPECT_EQ(krt::DGAMMA(2), 1);
  EXPECT_EQ(krt::DGAMMA(3), 2);
  EXPECT_EQ(krt::DGAMMA(4), 6);
  EXPECT_EQ(krt::DGAMMA(10), 362880);
  EXPECT_EQ(krt::DGAMMA(38), krt::DFACT(37));
  EXPECT_EQ(krt::to_text(krt::DGAMMA(38)), "1.37637530912263450463159795815809024e+43");  // 37!
  struct Case {
    real x, expected;
  } cases[] = {
      {0.5Q, SQRT_PI},
      {1.5Q, SQRT_PI / 2},
      {-0.5Q, -2 * SQRT_PI},
      {10.5Q, 1133278.3889487855673345741655888924755Q},
      {1.0000000005Q, 0.99999999971139216779649756841530221Q},  // near 1, not 1
      {40, 20397882081197443358640281739902897356800000000.0Q},  // 39!
  };
  for (auto c : cases) EXPECT_REAL_NEAR(krt::DGAMMA(c.x), c.expected, krt::fabs(c.expected) * 1e-33Q) << "x = " << d(c.x);
}

TEST(Factorials, Tables) {
  struct IntCase {
    std::int32_t n;
    real dfacti, dfact;
    std::int32_t nfact;
  } cases[] = {
      {-3, 1, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {2, 1, 2, 2}, {5, 15, 120, 120}, {6, 15, 720, 720}, {7, 105, 5040, 5040},
      {12, 10395, 479001600, 479001600},
      // 13! does not fit in 32 bits.
      {13, 135135, 6227020800.0Q, std::numeric_limits<std::int32_t>::max()},
      {20, 654729075, 2432902008176640000.0Q, std::numeric_limits<std::int32_t>::max()},
  };
  for (auto c : cases) {
    EXPECT_EQ(krt::DFACTI(c.n), c.dfacti) << "n = " << c.n;
    EXPECT_EQ(krt::DFACT(c.n), c.dfact) << "n = " << c.n;
    EXPECT_EQ(krt::NFACT(c.n), c.nfact) << "n = " << c.n;
  }
  EXPECT_EQ(krt::DSFACT(0), 0.886226925452758Q);
  EXPECT_EQ(krt::DSFACT(-2), 0.886226925452758Q);
  EXPECT_EQ(krt::DSFACT(1), 0.886226925452758Q * 1.5Q);
  EXPECT_REAL_NEAR(krt::DSFACT(1), 1.329340388179137Q, 1e-15Q);
  EXPECT_EQ(krt::DSFACT(3), 0.886226925452758Q * 1.5Q * 2.5Q * 3.5Q);
}

TEST(IncompleteGamma, ClosedForms) {
  // P(1, x) = 1 - e^-x; P(2, x) = 1 - e^-x (1 + x). The series serves
  // x < a + 1, the continued fraction from x = a + 1 on.
  struct Case {
    real a, x, p;
  } cases[] = {
      {1, 0.5Q, 1 - krt::exp(-0.5Q)},
      {1, 1.999Q, 1 - krt::exp(-1.999Q)},
      {1, 2, 1 - krt::exp(real(-2))},
      {1, 7, 1 - krt::exp(real(-7))},
      {2, 1, 1 - krt::exp(real(-1)) * 2},
      {2, 2.9Q, 1 - krt::exp(-2.9Q) * 3.9Q},
      {2, 3, 1 - krt::exp(real(-3)) * 4},
      {2, 10, 1 - krt::exp(real(-10)) * 11},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "a = " << d(c.a) << ", x = " << d(c.x));
    EXPECT_REAL_NEAR(krt::GAMMAP(c.a, c.x), c.p, 1e-6Q);
    EXPECT_REAL_NEAR(krt::DGAMI(c.a, c.x), krt::DGAMMA(c.a) * c.p, 1e-6Q);
    EXPECT_REAL_NEAR(krt::DGAMIC(c.a, c.x), krt::DGAMMA(c.a) * (1 - c.p), 1e-6Q);
  }
  EXPECT_EQ(krt::GAMMAP(2.5Q, 0), 0);
  EXPECT_EQ(krt::GSER(2.5Q, 0), 0);
  EXPECT_EQ(krt::GCF(2.5Q, 0), 1);
}

TEST(IncompleteGamma, WarningsPrintAndGoOnWithoutInput) {
  const auto child = run_in_child([] {
    const real bad = krt::GAMMAP(-1, 1);  // bad arguments
    const real ser = krt::GSER(1, 400);   // 100 terms are not enough
    const real cf = krt::GCF(10000, 10000);  // nor here
    (void)bad;
    (void)ser;
    (void)cf;
    return 0;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0);
  EXPECT_NE(child.out.find(" BAD ARGUMENTS IN GAMMAP\n"), std::string::npos) << child.out;
  EXPECT_NE(child.out.find(" A TOO LARGE, ITMAX TOO SMALL IN GSER\n"), std::string::npos) << child.out;
  EXPECT_NE(child.out.find(" A TOO LARGE, ITMAX TOO SMALL IN GCF\n"), std::string::npos) << child.out;
}

TEST(Coordinates, CartesianToPolarTable) {
  struct Case {
    real x, y, z, r, c, phi;
  } cases[] = {
      {0, 0, 0, 0, 0, PI / 2},       // the origin
      {0, -1, 0, 1, 0, -PI / 2},     // x = 0: phi by the sign of y
      {0, 2, 0, 2, 0, PI / 2},
      {0, 0, 3, 3, 1, PI / 2},       // on the z axis
      {0, 0, -3, 3, -1, PI / 2},
      {-1, 0, 0, 1, 0, PI},          // atan2 of a zero y and a negative x
      {1, 1, 0, krt::sqrt(real(2)), 0, PI / 4},
      {1e-2000Q, -1, 0, 1, 0, -PI / 2},  // x·x is 0: treated as x = 0
      {1, -1, krt::sqrt(real(2)), 2, krt::sqrt(real(2)) / 2, -PI / 4},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << d(c.x) << ", " << d(c.y) << ", " << d(c.z) << ")");
    Array1<real> pol;
    krt::CAR2POLAR(vec({c.x, c.y, c.z}), pol);
    EXPECT_REAL_NEAR(pol[1], c.r, 1e-33Q);
    EXPECT_REAL_NEAR(pol[2], c.c, 1e-33Q);
    EXPECT_REAL_NEAR(pol[3], c.phi, 1e-33Q);
  }
}

TEST(Coordinates, RoundTripsAndSpheroidal) {
  const Array1<real> points[] = {vec({1, 2, 3}), vec({-0.5Q, 0.25Q, -4}), vec({0, -2, 1}), vec({3, 0, 0})};
  for (const auto& p : points) {
    Array1<real> pol, back;
    krt::CAR2POLAR(p, pol);
    krt::POLAR2CAR(pol, back);
    for (int k = 1; k <= 3; ++k) EXPECT_REAL_NEAR(back[k], p[k], 1e-32Q);
  }
  Array1<real> car;
  krt::POLAR2CAR(vec({2, -1, 0.7Q}), car);  // c = -1: on the z axis
  EXPECT_EQ(car[1], 0);
  EXPECT_EQ(car[2], 0);
  EXPECT_EQ(car[3], -2);

  struct Case {
    real lambda, mu, phi, R, x, y, z;
  } cases[] = {
      {1, 0.5Q, 0.3Q, 4, 0, 0, 1},  // lambda = 1: on the segment between the foci
      {2, 1, 1, 4, 0, 0, 4},        // mu = 1: on the z axis beyond a focus
      {2, 0, 0, 2, krt::sqrt(real(3)), 0, 0},
      {3, 0.5Q, PI / 2, 2, 0, krt::sqrt(real(6)), 1.5Q},
  };
  for (auto c : cases) {
    krt::SPHER2CAR(vec({c.lambda, c.mu, c.phi}), c.R, car);
    EXPECT_REAL_NEAR(car[1], c.x, 1e-32Q);
    EXPECT_REAL_NEAR(car[2], c.y, 1e-32Q);
    EXPECT_REAL_NEAR(car[3], c.z, 1e-32Q);
  }
}
