// Curve mathematics of the plot control, as pure functions on point lists:
// the natural cubic spline, the interpolating polynomial, the least-squares
// fits in powers of x, sin(2πx/L) or cos(2πx/L), the trigonometric series of
// a broken line, and the sampled strokes the control draws for each kind.
//
// Points are taken in the order given (nothing is sorted). Every coefficient
// routine answers std::nullopt when the data give no usable curve (a division
// by zero, a singular system, a result that is not finite); the control then
// draws nothing for that curve.
//
//   auto s = SplineNatural({{0, 0}, {1, 1}, {2, 0}});   // s->c[1] == -1.5
//   ValorSpline(*s, 0, 0.5);                             // 0.6875
//   auto cof = CoeficientesLagrange(pts);                 // P(x) = Σ cof[k] x^k
//   auto c = Ecuaciones_normales(0, pts, 1);              // straight line fit
#pragma once

#include <optional>
#include <vector>

#include "foundation/estado.h"

namespace krtview {

using Puntos = std::vector<PuntoXY>;
// A drawn curve: one or more polylines.
using Trazos = std::vector<Puntos>;

// Natural cubic spline; on interval j (x[j] .. x[j+1], 0-based) the value is
// a[j] + b[j]·t + c[j]·t² + d[j]·t³ with t = x − x[j]. c has one entry per
// point (c.back() == 0), the others one per interval.
struct Spline {
  std::vector<double> x, a, b, c, d;
};

// Needs at least two points and no two consecutive points with equal x.
std::optional<Spline> SplineNatural(const Puntos& p);
double ValorSpline(const Spline& s, int intervalo, double x);

// Value at x of the interpolating polynomial through the first m points of w
// (Lagrange's formula). Equal abscissas give a value that is not finite.
double Valor_lagrange(const Puntos& w, int m, double x);

// Coefficients cof[0..n-1] of the interpolating polynomial in powers of x,
// found by evaluating at 0 and deflating. Needs distinct abscissas.
std::optional<std::vector<double>> CoeficientesLagrange(const Puntos& p);
double ValorPolinomio(const std::vector<double>& cof, double x);

// Basis of the least-squares fits: kind 0 x, 1 sin(2πx/L), 2 cos(2πx/L);
// 0 for any other kind.
double Funcion_base(int tipo, double x, double L);

// Gauss elimination with the pivot row normalised to 1; rows are exchanged
// only for an exactly zero pivot. nullopt when the matrix is singular or the
// solution is not finite.
std::optional<std::vector<double>> Resolver_sistema(std::vector<std::vector<double>> A, std::vector<double> r);

// Least-squares coefficients c[0..grado] of f(x) = Σ c[k]·u(x)^k, u the basis
// of the kind, L = x(last) − x(first). nullopt when the fit has no solution.
std::optional<std::vector<double>> Ecuaciones_normales(int tipo, const Puntos& p, int grado);
double ValorAjuste(int tipo, const std::vector<double>& c, double x, double L);

// Trigonometric series of the broken line through the points over one period
// T = x(last) − x(first): A[0] is its mean, A[k], B[k] its cosine and sine
// coefficients for k = 1..grado (phase taken from x itself).
struct Serie {
  std::vector<double> A, B;
  double T = 0.0;
};
std::optional<Serie> Coeficientes_serie(const Puntos& p, int grado);
double ValorSerie(const Serie& s, double x);

// Strokes of each curve kind, in drawing order. Spline and polynomial: one
// polyline of 50 steps per interval, each starting at its own data point.
// Fits and series: one polyline of 500 steps from the first point over the
// x span. An empty result means nothing is drawn.
Trazos TrazoSpline(const Puntos& p);
Trazos TrazoLagrange(const Puntos& p);
Trazos TrazoAjuste(int tipo, const Puntos& p, int grado);
Trazos TrazoSerie(const Puntos& p, int grado);

// Degree rules: kinds 4 to 6 need grado < n, kind 7 needs n / 2 >= grado
// (real division). Other kinds always pass.
bool GradoValido(int tipoAjuste, int grado, int numPuntos);

}  // namespace krtview
