// Curve mathematics of the plot control: spline, interpolating polynomial,
// least-squares fits, trigonometric series and the strokes drawn from them.
#include <cmath>
#include <gtest/gtest.h>

#include "controls/curvemath.h"

using namespace krtview;

namespace {
const Puntos kTres = {{0, 0}, {1, 1}, {2, 0}};
}

TEST(PlotCurveMath, NaturalSplineThroughThreePoints) {
  auto s = SplineNatural(kTres);
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->c[0], 0.0);
  EXPECT_DOUBLE_EQ(s->c[1], -1.5);
  EXPECT_DOUBLE_EQ(s->c[2], 0.0);
  EXPECT_DOUBLE_EQ(ValorSpline(*s, 0, 0.5), 0.6875);
  EXPECT_DOUBLE_EQ(ValorSpline(*s, 1, 1.5), 0.6875);  // symmetric
  // Two points: the straight line.
  auto r = SplineNatural({{1, 2}, {3, 6}});
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(ValorSpline(*r, 0, 2.0), 4.0);
  EXPECT_DOUBLE_EQ(r->d[0], 0.0);
}

TEST(PlotCurveMath, InterpolatingPolynomial) {
  auto cof = CoeficientesLagrange(kTres);
  ASSERT_TRUE(cof);
  ASSERT_EQ(cof->size(), 3u);
  EXPECT_NEAR((*cof)[0], 0.0, 1e-14);
  EXPECT_NEAR((*cof)[1], 2.0, 1e-14);
  EXPECT_NEAR((*cof)[2], -1.0, 1e-14);
  EXPECT_NEAR(ValorPolinomio(*cof, 0.5), 0.75, 1e-14);
  EXPECT_NEAR(Valor_lagrange(kTres, 3, 0.5), 0.75, 1e-14);
  // No point at the origin, decreasing x: 1 + x + x² through x = 3, 2, -1.
  const Puntos q = {{3, 13}, {2, 7}, {-1, 1}};
  auto c2 = CoeficientesLagrange(q);
  ASSERT_TRUE(c2);
  for (double x : {-2.0, 0.0, 0.5, 4.0}) EXPECT_NEAR(ValorPolinomio(*c2, x), 1 + x + x * x, 1e-12) << x;
}

TEST(PlotCurveMath, LeastSquares) {
  const Puntos p = {{0, 0}, {1, 1}, {2, 3}};
  auto c = Ecuaciones_normales(0, p, 1);
  ASSERT_TRUE(c);
  EXPECT_NEAR((*c)[0], -1.0 / 6.0, 1e-14);
  EXPECT_NEAR((*c)[1], 1.5, 1e-14);
  // Degree 0 is the mean of the y values, for every basis.
  for (int kind : {0, 1, 2}) {
    auto m = Ecuaciones_normales(kind, {{0, 1}, {0.3, 2}, {2, 6}}, 0);
    ASSERT_TRUE(m) << kind;
    EXPECT_NEAR((*m)[0], 3.0, 1e-14) << kind;
  }
  // Degree n-1 reproduces the interpolating polynomial.
  auto full = Ecuaciones_normales(0, kTres, 2);
  ASSERT_TRUE(full);
  EXPECT_NEAR(ValorAjuste(0, *full, 0.5, 2.0), 0.75, 1e-12);
  // The sine basis: u = sin(2πx/L).
  EXPECT_NEAR(Funcion_base(1, 0.5, 2.0), 1.0, 1e-15);
  EXPECT_NEAR(Funcion_base(2, 0.5, 2.0), 0.0, 1e-15);
  EXPECT_EQ(Funcion_base(9, 0.5, 2.0), 0.0);
}

TEST(PlotCurveMath, SolverExchangesOnlyForZeroPivot) {
  // Zero first pivot: the rows are exchanged.
  auto x = Resolver_sistema({{0, 1}, {2, 0}}, {3, 4});
  ASSERT_TRUE(x);
  EXPECT_DOUBLE_EQ((*x)[0], 2.0);
  EXPECT_DOUBLE_EQ((*x)[1], 3.0);
  // Singular: no solution.
  EXPECT_FALSE(Resolver_sistema({{1, 2}, {2, 4}}, {1, 2}));
}

TEST(PlotCurveMath, TrigonometricSeries) {
  // A triangle wave sampled over one period: mean 0.5.
  const Puntos p = {{0, 0}, {1, 1}, {2, 0}};
  auto s = Coeficientes_serie(p, 1);
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->A[0], 0.5, 1e-14);
  // Fourier cosine coefficient of the triangle: -4/π².
  EXPECT_NEAR(s->A[1], -4.0 / (M_PI * M_PI), 1e-12);
  EXPECT_NEAR(s->B[1], 0.0, 1e-12);
  EXPECT_NEAR(ValorSerie(*s, 0.0), 0.5 - 4.0 / (M_PI * M_PI), 1e-12);
  // Uneven spacing: A[0] is the mean of the broken line, not of the y values.
  auto u = Coeficientes_serie({{0, 0}, {3, 3}, {4, 0}}, 0);
  ASSERT_TRUE(u);
  EXPECT_NEAR(u->A[0], 1.5, 1e-14);
}

TEST(PlotCurveMath, DegenerateDataDrawNothing) {
  const Puntos mismaX = {{1, 0}, {1, 2}, {1, 5}};
  const Puntos dosIguales = {{0, 0}, {1, 1}, {1, 2}, {3, 0}};
  EXPECT_FALSE(SplineNatural(dosIguales));
  EXPECT_FALSE(CoeficientesLagrange({{0, 1}, {2, 0}, {0, 3}}));  // equal x, not consecutive
  EXPECT_FALSE(Coeficientes_serie(mismaX, 1));
  EXPECT_FALSE(Ecuaciones_normales(1, mismaX, 1));                // L = 0 for the sine basis
  EXPECT_FALSE(Ecuaciones_normales(0, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}, 2));  // singular
  EXPECT_TRUE(TrazoSpline(dosIguales).empty());
  EXPECT_TRUE(TrazoLagrange(dosIguales).empty());
  EXPECT_TRUE(TrazoAjuste(0, mismaX, 1).empty());
  EXPECT_TRUE(TrazoAjuste(0, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}, 2).empty());
  EXPECT_TRUE(TrazoSerie(mismaX, 1).empty());
  EXPECT_TRUE(TrazoSpline({{0, 1}}).empty());
}

TEST(PlotCurveMath, StrokesAndDegreeRules) {
  // 50 steps per interval, each interval from its own data point.
  const Trazos s = TrazoSpline(kTres);
  ASSERT_EQ(s.size(), 2u);
  ASSERT_EQ(s[0].size(), 51u);
  EXPECT_EQ(s[1].front().x, 1.0);
  EXPECT_NEAR(s[0][25].y, 0.6875, 1e-12);
  EXPECT_NEAR(s[1].back().x, 2.0, 1e-12);
  // Fits: one polyline of 500 steps from the first point over the span.
  const Trazos a = TrazoAjuste(0, {{0, 0}, {1, 1}, {2, 3}}, 1);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(a[0].size(), 501u);
  EXPECT_NEAR(a[0][0].y, -1.0 / 6.0, 1e-14);
  EXPECT_NEAR(a[0][500].x, 2.0, 1e-12);
  EXPECT_NEAR(a[0][500].y, 3.0 - 1.0 / 6.0, 1e-12);

  struct Caso {
    int tipo, grado, n;
    bool valido;
  };
  const Caso casos[] = {{4, 3, 3, false}, {4, 3, 4, true}, {5, 2, 2, false}, {6, 0, 1, true},
                        {7, 2, 5, true},  {7, 3, 5, false}, {1, 99, 2, true}};
  for (const Caso& c : casos) EXPECT_EQ(GradoValido(c.tipo, c.grado, c.n), c.valido) << c.tipo << " " << c.grado;
}
