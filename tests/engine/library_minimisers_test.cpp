// Downhill simplex, Powell's direction set with its line search, and
// Polak-Ribiere conjugate gradients, on closed-form functions.
#include <gtest/gtest.h>

#include <string>

#include "LIBRARY/minimisers.h"
#include "library_child.h"
#include "library_test_util.h"

using namespace krt_test;
using krt::Function1;
using krt::Gradient;
using krt::Objective;

namespace {

// A closed-form test function with its gradient, counting its evaluations.
struct Problem {
  const char* name;
  int n;
  real (*value)(const Array1<real>&, int n);
  void (*gradient)(const Array1<real>&, Array1<real>&, int n);
  real (*minimum)(int i, int n);  // coordinate i of the minimiser
  real (*start)(int i, int n);    // coordinate i of the start point
};

// Quadratic bowl: sum of w_i (x_i - c_i)^2 with weights 1 to 3.
real bowl_w(int i) { return real(1 + i % 3); }
real bowl_c(int i, int) { return real(i % 5) / 4 - 0.5Q; }
real bowl(const Array1<real>& x, int n) {
  real s = 0;
  for (int i = 1; i <= n; ++i) {
    const real d = x[i] - bowl_c(i, n);
    s += bowl_w(i) * d * d;
  }
  return s;
}
void bowl_grad(const Array1<real>& x, Array1<real>& g, int n) {
  for (int i = 1; i <= n; ++i) g[i] = 2 * bowl_w(i) * (x[i] - bowl_c(i, n));
}

// Rosenbrock-type valley: sum of k (x_{i+1} - x_i^2)^2 + (1 - x_i)^2, with the
// classic k = 100 in two dimensions and a gentler k = 1 above, where the
// simplex would need far too many steps otherwise.
real valley_k(int n) { return n == 2 ? real(100) : real(1); }
real valley(const Array1<real>& x, int n) {
  const real k = valley_k(n);
  real s = 0;
  for (int i = 1; i < n; ++i) {
    const real a = x[i + 1] - x[i] * x[i], b = 1 - x[i];
    s += k * a * a + b * b;
  }
  return s;
}
void valley_grad(const Array1<real>& x, Array1<real>& g, int n) {
  const real k = valley_k(n);
  for (int i = 1; i <= n; ++i) g[i] = 0;
  for (int i = 1; i < n; ++i) {
    const real a = x[i + 1] - x[i] * x[i], b = 1 - x[i];
    g[i] += -4 * k * a * x[i] - 2 * b;
    g[i + 1] += 2 * k * a;
  }
}
real one(int, int) { return 1; }
real zero(int, int) { return 0; }
real classic_start(int i, int n) { return n == 2 ? (i == 1 ? -1.2Q : real(1)) : real(0); }

std::vector<Problem> problems() {
  std::vector<Problem> list;
  for (int n : {2, 25, 60}) {
    list.push_back({"bowl", n, bowl, bowl_grad, bowl_c, zero});
    list.push_back({"valley", n, valley, valley_grad, one, classic_start});
  }
  return list;
}

Objective counted(const Problem& p, long& calls) {
  return [&p, &calls](const Array1<real>& x) {
    ++calls;
    return p.value(x, p.n);
  };
}

Array1<real> start_point(const Problem& p) {
  Array1<real> x;
  krt::alloc1(x, p.n);
  for (int i = 1; i <= p.n; ++i) x[i] = p.start(i, p.n);
  return x;
}

real distance_to_minimum(const Problem& p, const Array1<real>& x) {
  real m = 0;
  for (int i = 1; i <= p.n; ++i) m = krt::max(m, krt::abs(x[i] - p.minimum(i, p.n)));
  return m;
}

// A simplex around x: x itself and x moved by step along each axis.
void build_simplex(const Array1<real>& x, int n, real step, const Objective& f, Matrix1& P, Array1<real>& Y) {
  P.alloc(n + 1, n);
  krt::alloc1(Y, n + 1);
  for (int i = 1; i <= n + 1; ++i) {
    Array1<real> v = x;
    if (i > 1) v[i - 1] += step;
    for (int j = 1; j <= n; ++j) P(i, j) = v[j];
    Y[i] = f(v);
  }
}

}  // namespace

// ---- Reaching the minimum ---------------------------------------------------

TEST(Minimisers, SimplexReachesTheMinimum) {
  for (const auto& p : problems()) {
    SCOPED_TRACE(testing::Message() << p.name << " in " << p.n << " dimensions");
    long calls = 0;
    const Objective f = counted(p, calls);
    Array1<real> x = start_point(p);
    // The simplex method is restarted around its best vertex, as a caller
    // does when a simplex has collapsed.
    real best = f(x);
    for (int restart = 0; restart < 30 && best > 1e-12Q; ++restart) {
      Matrix1 P;
      Array1<real> Y;
      build_simplex(x, p.n, 0.5Q, f, P, Y);
      std::int32_t iter = 400 * p.n;
      krt::AMOEBA(P, Y, p.n, 1e-9Q, iter, f);
      for (int j = 1; j <= p.n; ++j) x[j] = P(1, j);
      best = Y[1];
      EXPECT_EQ(Y[1], p.value(x, p.n));  // row 1 holds the lowest vertex
    }
    EXPECT_LE(best, 1e-12Q);
    EXPECT_LT(distance_to_minimum(p, x), 1e-4Q);
  }
}

TEST(Minimisers, PowellReachesTheMinimum) {
  for (const auto& p : problems()) {
    SCOPED_TRACE(testing::Message() << p.name << " in " << p.n << " dimensions");
    long calls = 0;
    const Objective f = counted(p, calls);
    Array1<real> x = start_point(p);
    Matrix1 XI;
    XI.alloc(p.n, p.n);
    for (int i = 1; i <= p.n; ++i) XI(i, i) = 1;
    std::int32_t iter = 1000;
    real fret = -1;
    krt::POWELL(x, XI, p.n, 1e-12Q, iter, fret, f);
    EXPECT_LT(iter, 1000);  // ended by the tolerance
    EXPECT_EQ(fret, p.value(x, p.n));
    EXPECT_LE(fret, 1e-12Q);
    EXPECT_LT(distance_to_minimum(p, x), 1e-5Q);
  }
}

TEST(Minimisers, ConjugateGradientsReachTheMinimum) {
  for (const auto& p : problems()) {
    SCOPED_TRACE(testing::Message() << p.name << " in " << p.n << " dimensions");
    long calls = 0;
    const Objective f = counted(p, calls);
    const Gradient g = [&p](const Array1<real>& x, Array1<real>& grad) { p.gradient(x, grad, p.n); };
    Array1<real> x = start_point(p);
    std::int32_t iter = 5000;
    real fret = -1;
    krt::FRPRMN(x, p.n, 1e-16Q, iter, fret, f, g);
    EXPECT_LT(iter, 5000);
    EXPECT_EQ(fret, p.value(x, p.n));
    EXPECT_LE(fret, 1e-16Q);
    EXPECT_LT(distance_to_minimum(p, x), 1e-6Q);
  }
}

// After each iteration a minimiser tells its lowest point and the objective
// there; the search takes the same course whether it is told or not, and
// ends at once where the one told says so, at the point it was told.
TEST(Minimisers, EachTellsItsLowestPointAfterEveryIterationAndEndsWhenAsked) {
  const Problem p{"valley", 2, valley, valley_grad, one, classic_start};
  const Gradient g = [&p](const Array1<real>& x, Array1<real>& grad) { p.gradient(x, grad, p.n); };
  struct Told {
    std::vector<Array1<real>> points;
    std::vector<real> values;
  };
  // Runs minimiser `which` from the classic start; AFTER ends it after
  // `stop_after` iterations (0: never). Returns the end point, with its value.
  const auto run = [&](int which, int stop_after, Told* told, real& value) {
    long calls = 0;
    const Objective f = counted(p, calls);
    krt::IterationEnd after = nullptr;
    if (told != nullptr)
      after = [told, stop_after](const Array1<real>& x, real v) {
        told->points.push_back(x);
        told->values.push_back(v);
        return stop_after > 0 && static_cast<int>(told->values.size()) >= stop_after;
      };
    Array1<real> x = start_point(p);
    std::int32_t iter = 500;
    if (which == 0) {
      Matrix1 P;
      Array1<real> Y;
      build_simplex(x, p.n, 0.5Q, f, P, Y);
      krt::AMOEBA(P, Y, p.n, 1e-9Q, iter, f, after);
      int low = 1;
      for (int i = 2; i <= p.n + 1; ++i)
        if (Y[i] < Y[low]) low = i;
      for (int j = 1; j <= p.n; ++j) x[j] = P(low, j);
      value = Y[low];
    } else if (which == 1) {
      Matrix1 XI;
      XI.alloc(p.n, p.n);
      for (int i = 1; i <= p.n; ++i) XI(i, i) = 1;
      krt::POWELL(x, XI, p.n, 1e-12Q, iter, value, f, after);
    } else {
      krt::FRPRMN(x, p.n, 1e-16Q, iter, value, f, g, after);
    }
    return x;
  };
  for (int which : {0, 1, 2}) {
    SCOPED_TRACE(which == 0 ? "simplex" : which == 1 ? "Powell" : "conjugate gradients");
    real alone = 0, watched = 0, stopped = 0;
    Told all, three;
    const Array1<real> end_alone = run(which, 0, nullptr, alone);
    const Array1<real> end_watched = run(which, 0, &all, watched);
    EXPECT_EQ(end_watched, end_alone);
    EXPECT_EQ(watched, alone);
    ASSERT_GT(all.values.size(), 3u);
    for (std::size_t k = 0; k < all.values.size(); ++k) EXPECT_EQ(all.values[k], p.value(all.points[k], p.n)) << k;
    const Array1<real> end_stopped = run(which, 3, &three, stopped);
    ASSERT_EQ(three.values.size(), 3u);
    EXPECT_EQ(end_stopped, three.points.back());
    EXPECT_EQ(stopped, three.values.back());
    EXPECT_EQ(three.points.back(), all.points[2]);
  }
}

// ---- Counter contracts -------------------------------------------------------

TEST(Amoeba, BudgetAndToleranceEndings) {
  const Problem p{"bowl", 3, bowl, bowl_grad, bowl_c, zero};
  struct Case {
    const char* name;
    std::int32_t budget;
    real ftol;
    std::int32_t counter;
    bool lowest_to_row_1;
  } cases[] = {
      {"budget 0", 0, 1e-9Q, 0, false},
      {"negative budget", -3, 1e-9Q, 0, false},
      {"tolerance above the spread", 50, 10, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    long calls = 0;
    const Objective f = counted(p, calls);
    Matrix1 P;
    Array1<real> Y;
    build_simplex(start_point(p), p.n, 0.5Q, f, P, Y);
    // Make row 3 the lowest, and row 4 its equal: the later row counts as
    // the lowest.
    for (int j = 1; j <= p.n; ++j) P(3, j) = P(4, j) = bowl_c(j, p.n);
    Y[3] = Y[4] = 0;
    const Matrix1 P0 = P;
    const Array1<real> Y0 = Y;
    calls = 0;
    std::int32_t iter = c.budget;
    krt::AMOEBA(P, Y, p.n, c.ftol, iter, f);
    EXPECT_EQ(iter, c.counter);
    EXPECT_EQ(calls, 0);
    if (c.lowest_to_row_1) {
      Matrix1 expected = P0;
      Array1<real> expected_y = Y0;
      std::swap(expected_y[1], expected_y[4]);
      for (int j = 1; j <= p.n; ++j) std::swap(expected(1, j), expected(4, j));
      EXPECT_EQ(P.data, expected.data);
      EXPECT_EQ(Y, expected_y);
    } else {
      EXPECT_EQ(P.data, P0.data);
      EXPECT_EQ(Y, Y0);
    }
  }
}

TEST(Amoeba, CounterCountsEveryEvaluation) {
  // With tolerance 0 only the budget ends the search. The counter is the
  // number of evaluations made: from the budget up to the budget plus n + 1
  // (a shrink adds n at once). A rippled bowl makes contractions fail.
  const int n = 3;
  long calls = 0;
  const Objective f = [&calls](const Array1<real>& x) {
    ++calls;
    real s = 0;
    for (int i = 1; i <= n; ++i) s += x[i] * x[i] + krt::sin(40 * x[i]);
    return s;
  };
  Array1<real> x0 = vec({0.3Q, 0.3Q, 0.3Q});
  for (std::int32_t budget = 1; budget <= 60; ++budget) {
    Matrix1 P;
    Array1<real> Y;
    build_simplex(x0, n, 0.5Q, f, P, Y);
    calls = 0;
    std::int32_t iter = budget;
    krt::AMOEBA(P, Y, n, 0, iter, f);
    EXPECT_EQ(iter, calls) << "budget " << budget;
    EXPECT_GE(iter, budget);
    EXPECT_LE(iter, budget + n + 1);
    // Here the iteration that starts at 4 ends in a shrink: 4 + 2 + 3.
    if (budget == 5) {
      EXPECT_EQ(iter, 9);
    }
  }
}

TEST(Powell, CounterContract) {
  const Problem p{"valley", 2, valley, valley_grad, one, classic_start};
  struct Case {
    const char* name;
    std::int32_t budget;
    real ftol;
    std::int32_t counter;  // -1: less than the budget
  } cases[] = {
      {"budget 0: one full iteration", 0, 0, 1},
      {"negative budget", -5, 0, 1},
      {"tolerance 0 ends at the budget", 3, 0, 3},
      {"tolerance ends early", 500, 1e-6Q, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    long calls = 0;
    const Objective f = counted(p, calls);
    Array1<real> x = start_point(p);
    const real f0 = p.value(x, p.n);
    Matrix1 XI;
    XI.alloc(2, 2);
    XI(1, 1) = XI(2, 2) = 1;
    std::int32_t iter = c.budget;
    real fret = 0;
    krt::POWELL(x, XI, p.n, c.ftol, iter, fret, f);
    if (c.counter >= 0) {
      EXPECT_EQ(iter, c.counter);
    } else {
      EXPECT_GE(iter, 1);
      EXPECT_LT(iter, c.budget);
    }
    EXPECT_EQ(fret, p.value(x, p.n));
    EXPECT_LT(fret, f0);
  }
}

TEST(Powell, DirectionSetUpdate) {
  // On a tilted quadratic the first iteration's extrapolation succeeds: the
  // direction of largest decrease is dropped and the displacement of the
  // iteration becomes the last direction.
  const Objective f = [](const Array1<real>& x) {
    return (x[1] - 1) * (x[1] - 1) + 10 * (x[1] - x[2]) * (x[1] - x[2]);
  };
  Array1<real> x = vec({0, 0});
  Matrix1 XI;
  XI.alloc(2, 2);
  XI(1, 1) = XI(2, 2) = 1;
  std::int32_t iter = 2;
  real fret = 0;
  krt::POWELL(x, XI, 2, 0, iter, fret, f);
  EXPECT_EQ(iter, 2);
  // The unit directions are no longer both in place.
  const bool unchanged = XI(1, 1) == 1 && XI(2, 1) == 0 && XI(1, 2) == 0 && XI(2, 2) == 1;
  EXPECT_FALSE(unchanged);
  // The new last direction points along the valley x1 = x2.
  EXPECT_GT(XI(1, 2) * XI(2, 2), 0);
}

TEST(Frprmn, CounterContract) {
  const Problem p{"valley", 2, valley, valley_grad, one, classic_start};
  struct Case {
    const char* name;
    std::int32_t budget;
    real ftol;
    std::int32_t counter;  // -1: less than the budget
  } cases[] = {
      {"tolerance 0 ends at the budget", 3, 0, 3},
      {"tolerance ends early", 500, 1e-6Q, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    long calls = 0;
    const Objective f = counted(p, calls);
    const Gradient g = [&p](const Array1<real>& x, Array1<real>& grad) { p.gradient(x, grad, p.n); };
    Array1<real> x = start_point(p);
    std::int32_t iter = c.budget;
    real fret = 0;
    krt::FRPRMN(x, p.n, c.ftol, iter, fret, f, g);
    if (c.counter >= 0) {
      EXPECT_EQ(iter, c.counter);
    } else {
      EXPECT_GE(iter, 1);
      EXPECT_LT(iter, c.budget);
    }
    EXPECT_EQ(fret, p.value(x, p.n));
  }
}

TEST(Frprmn, NoIterationAndZeroGradients) {
  long calls = 0, grads = 0;
  // |x|^2 outside the unit ball, exactly 0 inside: a zero gradient there.
  const Objective flat = [&calls](const Array1<real>& x) {
    ++calls;
    real r2 = 0;
    for (std::size_t i = 1; i < x.size(); ++i) r2 += x[i] * x[i];
    return r2 > 1 ? (r2 - 1) * (r2 - 1) : real(0);
  };
  const Gradient flat_grad = [&grads](const Array1<real>& x, Array1<real>& g) {
    ++grads;
    real r2 = 0;
    for (std::size_t i = 1; i < x.size(); ++i) r2 += x[i] * x[i];
    for (std::size_t i = 1; i < x.size(); ++i) g[i] = r2 > 1 ? 4 * (r2 - 1) * x[i] : real(0);
  };
  struct Case {
    const char* name;
    Array1<real> start;
    std::int32_t budget;
    std::int32_t counter;
    real fret;
    long max_calls;  // no line search along a zero direction
  } cases[] = {
      // No iteration: the counter and the value are not written.
      {"budget 0", vec({3, 4}), 0, 0, -7, 1},
      {"negative budget", vec({3, 4}), -4, -4, -7, 1},
      // Zero gradient at the start: iteration 1 ends at once.
      {"stationary start", vec({0.5Q, 0.25Q}), 10, 1, 0, 1},
      // The first line search lands inside the flat region; the zero gradient
      // there ends iteration 2 without a line search.
      {"zero gradient later", vec({3, 4}), 10, 2, 0, 60},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls = grads = 0;
    Array1<real> x = c.start;
    std::int32_t iter = c.budget;
    real fret = -7;
    krt::FRPRMN(x, 2, 0, iter, fret, flat, flat_grad);
    EXPECT_EQ(iter, c.counter);
    EXPECT_EQ(fret, c.fret);
    EXPECT_LE(calls, c.max_calls);
    if (c.max_calls == 1) {
      EXPECT_EQ(x, c.start);
      EXPECT_EQ(grads, 1);
    }
  }
}

// ---- Line search --------------------------------------------------------------

TEST(LineSearch, LinminMovesAlongTheLine) {
  // The minimum lies at negative t: f(1) > f(0) turns the bracket search round.
  const Objective f = [](const Array1<real>& x) { return (x[1] + 3) * (x[1] + 3) + (x[2] - 2 * x[1]) * (x[2] - 2 * x[1]); };
  Array1<real> x = vec({0, 0}), xi = vec({1, 2});
  real fret = 1;
  krt::LINMIN(x, xi, 2, fret, f);
  EXPECT_REAL_NEAR(x[1], real(-3), 1e-3Q);
  EXPECT_REAL_NEAR(x[2], real(-6), 2e-3Q);
  // XI comes back as the displacement made; FRET is the value at the new P.
  EXPECT_EQ(xi[1], x[1]);
  EXPECT_EQ(xi[2], x[2]);
  EXPECT_EQ(fret, f(x));
}

TEST(LineSearch, MnbrakBracketsAndIsBounded) {
  struct Case {
    const char* name;
    Function1 f;
    bool bracket;    // a true bracket comes back
    long max_calls;  // the bound on the expansion
  } cases[] = {
      {"quadratic ahead", [](real t) { return (t - 7) * (t - 7); }, true, 50},
      {"quadratic behind", [](real t) { return (t + 7) * (t + 7); }, true, 50},
      {"constant line", [](real) { return real(5); }, false, 2 * krt::MNBRAK_MAX_STEPS + 3},
      {"falling for ever", [](real t) { return -t; }, false, 2 * krt::MNBRAK_MAX_STEPS + 3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    long calls = 0;
    const Function1 f = [&](real t) {
      ++calls;
      return c.f(t);
    };
    real a = 0, b = 1, cx, fa, fb, fc;
    krt::MNBRAK(a, b, cx, fa, fb, fc, f);
    EXPECT_LE(calls, c.max_calls);
    EXPECT_EQ(fa, c.f(a));
    EXPECT_EQ(fb, c.f(b));
    EXPECT_EQ(fc, c.f(cx));
    EXPECT_TRUE(krt::isfinite(a) && krt::isfinite(b) && krt::isfinite(cx));
    if (c.bracket) {
      EXPECT_GT((b - a) * (cx - b), 0);  // b between a and c
      EXPECT_LT(fb, fa);
      EXPECT_LT(fb, fc);
    }
  }
  // A rise at the third point ends the search at once.
  long calls = 0;
  real a = 0, b = 1, cx, fa, fb, fc;
  krt::MNBRAK(a, b, cx, fa, fb, fc, [&](real t) {
    ++calls;
    return (t - 1.2Q) * (t - 1.2Q);
  });
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(cx, 1 + krt::from_float(1.618034f));
}

TEST(LineSearch, BrentFindsTheMinimum) {
  const Function1 f = [](real t) { return (t - 2) * (t - 2) * (1 + (t - 2) * (t - 2)); };
  real xmin_forward = 0, xmin_reversed = 0;
  const real v = krt::BRENT(0, 1, 10, krt::from_float(1.0E-4f), xmin_forward, f);
  const real w = krt::BRENT(10, 1, 0, krt::from_float(1.0E-4f), xmin_reversed, f);
  EXPECT_REAL_NEAR(xmin_forward, real(2), 1e-3Q);
  EXPECT_EQ(v, f(xmin_forward));
  // The bracket given high end first behaves as with the ends exchanged.
  EXPECT_EQ(xmin_reversed, xmin_forward);
  EXPECT_EQ(w, v);

  // A bracket no wider than 2·t1: one evaluation at b, returned as it is.
  long calls = 0;
  real xmin = 0;
  const real b = 1 + 1e-11Q;
  krt::BRENT(1, b, 1 + 2e-11Q, 0, xmin, [&](real t) {
    ++calls;
    return f(t);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(xmin, b);
}

TEST(LineSearch, BrentAtItsIterationLimitReportsAndReturnsWithoutInput) {
  // A cusp over a huge bracket with no relative tolerance keeps BRENT busy
  // for all of its 100 iterations. It runs in a child whose standard input is
  // open and empty: a read would block there. It tells the innermost notice
  // alive, once, and prints nothing itself.
  const auto child = run_in_child([] {
    long calls = 0;
    real best = 1e300Q;
    const Function1 f = [&](real t) {
      ++calls;
      const real v = krt::sqrt(krt::abs(t - 0.3Q));
      best = krt::min(best, v);
      return v;
    };
    int outer_told = 0, inner_told = 0;
    const krt::LineSearchNotice outer([&outer_told] { ++outer_told; });
    real xmin = 0;
    real v = 0;
    {
      const krt::LineSearchNotice inner([&inner_told] { ++inner_told; });
      v = krt::BRENT(-1e30Q, 0, 1e30Q, 0, xmin, f);
    }
    // 1 + 100 evaluations, and the best point found is returned.
    bool ok = calls == 101 && v == best && v == f(xmin) && inner_told == 1 && outer_told == 0;
    krt::BRENT(-1e30Q, 0, 1e30Q, 0, xmin, f);
    ok = ok && inner_told == 1 && outer_told == 1;
    std::fflush(stdout);
    return ok ? 0 : 1;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.out, "");
}
