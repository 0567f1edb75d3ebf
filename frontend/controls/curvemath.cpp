/*
 * Builds the curves the plot control draws from a point list: a natural cubic spline, the
 * interpolating polynomial with coefficients found by repeated evaluation at 0 and deflation,
 * least-squares fits in powers of a basis solved by Gaussian elimination, and the trigonometric
 * series of the broken line through the points. Each coefficient routine returns nullopt when the
 * data give no usable curve. The Trazo functions call these routines and sample the result with
 * porIntervalos, which gives 50 steps per interval, or sobreElIntervalo, which gives 500 steps
 * over the whole x span. The evaluators expect coefficients from their matching routine.
 */
#include "controls/curvemath.h"

#include <cmath>

namespace krtview {

namespace {

const double kPi = 4.0 * std::atan(1.0);

bool finitos(const std::vector<double>& v) {
  for (double e : v)
    if (!std::isfinite(e)) return false;
  return true;
}

// Compares every pair, not only neighbours, in quadratic time.
bool abscisasRepetidas(const Puntos& p) {
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      if (p[i].x == p[j].x) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- spline

std::optional<Spline> SplineNatural(const Puntos& p) {
  const int n = static_cast<int>(p.size());
  if (n < 2) return std::nullopt;
  std::vector<double> h(n - 1), alfa(n, 0.0), l(n, 0.0), mu(n, 0.0), z(n, 0.0);
  for (int i = 0; i < n - 1; ++i) {
    h[i] = p[i + 1].x - p[i].x;
    if (h[i] == 0.0 || !std::isfinite(h[i])) return std::nullopt;
  }
  // Same as 3·((y[i+1]−y[i])/h[i] − (y[i]−y[i−1])/h[i−1]) over a common denominator, the right
  // side of the tridiagonal system for c.
  for (int i = 1; i < n - 1; ++i)
    alfa[i] = 3.0 * (p[i + 1].y * h[i - 1] - p[i].y * (p[i + 1].x - p[i - 1].x) + p[i - 1].y * h[i]) /
              (h[i] * h[i - 1]);
  // Forward elimination with diagonal 2·(h[i−1]+h[i]). Leaving mu[0] and z[0] at 0 gives c[0] 0,
  // and c[n−1] is never written, which is the natural end condition.
  l[0] = 1.0;
  for (int i = 1; i < n - 1; ++i) {
    l[i] = 2.0 * (p[i + 1].x - p[i - 1].x) - h[i - 1] * mu[i - 1];
    if (l[i] == 0.0) return std::nullopt;
    mu[i] = h[i] / l[i];
    z[i] = (alfa[i] - h[i - 1] * z[i - 1]) / l[i];
  }
  Spline s;
  s.x.resize(n);
  for (int i = 0; i < n; ++i) s.x[i] = p[i].x;
  s.a.assign(n - 1, 0.0);
  s.b.assign(n - 1, 0.0);
  s.d.assign(n - 1, 0.0);
  s.c.assign(n, 0.0);
  // Back substitution from the last interval. For (0,0),(1,1),(2,0): c[1] −1.5, then b[0] 1 − (0 −
  // 1.5)/3 = 1.5 and d[0] −1.5/3 = −0.5.
  for (int j = n - 2; j >= 0; --j) {
    s.a[j] = p[j].y;
    s.c[j] = z[j] - mu[j] * s.c[j + 1];
    s.b[j] = (p[j + 1].y - p[j].y) / h[j] - (2.0 * s.c[j] + s.c[j + 1]) * h[j] / 3.0;
    s.d[j] = (s.c[j + 1] - s.c[j]) / (3.0 * h[j]);
  }
  if (!finitos(s.a) || !finitos(s.b) || !finitos(s.c) || !finitos(s.d)) return std::nullopt;
  return s;
}

// intervalo must index an interval, 0 to n − 2; t is measured from that interval's left point.
double ValorSpline(const Spline& s, int j, double x) {
  const double t = x - s.x[j];
  return ((t * s.b[j] + s.a[j]) + std::pow(t, 2) * s.c[j]) + std::pow(t, 3) * s.d[j];
}

// ---------------------------------------------------------------- polynomial

double Valor_lagrange(const Puntos& w, int m, double x) {
  double suma = 0.0;
  for (int j = 0; j < m; ++j) {
    double L = 1.0;
    for (int i = 0; i < m; ++i)
      if (i != j) L = (x - w[i].x) * L / (w[j].x - w[i].x);
    suma += w[j].y * L;
  }
  return suma;
}

// Step i takes P(0) as cof[i]. Every y becomes (y − cof[i])/x, the quotient polynomial's value at
// that point, and the point with the smallest |x| is dropped, which is also where any x of 0 sits.
// Example (1,3),(2,5): cof[0] = 1, the ys become 2 and 2, (1,·) is dropped, and cof[1] = 2, giving
// 1 + 2x.
std::optional<std::vector<double>> CoeficientesLagrange(const Puntos& p) {
  const int n = static_cast<int>(p.size());
  if (n < 1 || abscisasRepetidas(p)) return std::nullopt;
  Puntos w = p;
  std::vector<double> cof(n, 0.0);
  for (int i = 0; i < n; ++i) {
    const int m = n - i;
    cof[i] = Valor_lagrange(w, m, 0.0);
    double xmin = 1e38;
    int k = -1;
    for (int e = 0; e < m; ++e) {
      if (std::fabs(w[e].x) < xmin) {
        xmin = std::fabs(w[e].x);
        k = e;
      }
      if (std::fabs(w[e].x) > 1e-38) w[e].y = (w[e].y - cof[i]) / w[e].x;
    }
    if (k < 0) return std::nullopt;  // every abscissa beyond 1e38
    w.erase(w.begin() + k);
  }
  if (!finitos(cof)) return std::nullopt;
  return cof;
}

double ValorPolinomio(const std::vector<double>& cof, double x) {
  double suma = 0.0;
  // Sums powers directly, so large x and many coefficients lose precision sooner than nested
  // evaluation would.
  for (std::size_t k = 0; k < cof.size(); ++k) suma += cof[k] * std::pow(x, static_cast<double>(k));
  return suma;
}

// ---------------------------------------------------------------- least squares

double Funcion_base(int tipo, double x, double L) {
  // For kinds 1 and 2, L must not be 0; Ecuaciones_normales checks this.
  switch (tipo) {
    case 0: return x;
    case 1: return std::sin(2.0 * kPi * x / L);
    case 2: return std::cos(2.0 * kPi * x / L);
    default: return 0.0;
  }
}

// Each pivot row is scaled to 1, rows below are cleared, and back substitution then finishes. Rows
// are swapped only when a pivot is exactly 0, so tiny pivots are kept.
std::optional<std::vector<double>> Resolver_sistema(std::vector<std::vector<double>> A, std::vector<double> r) {
  const int m = static_cast<int>(r.size());
  for (int i = 0; i < m; ++i) {
    if (A[i][i] == 0.0) {
      for (int k = i + 1; k < m; ++k) {
        if (A[k][i] != 0.0) {
          std::swap(A[k], A[i]);
          std::swap(r[k], r[i]);
          break;
        }
      }
    }
    if (A[i][i] == 0.0) return std::nullopt;  // singular
    const double h = A[i][i];
    for (int c = 0; c < m; ++c) A[i][c] /= h;
    r[i] /= h;
    for (int k = i + 1; k < m; ++k) {
      if (A[k][i] == 0.0) continue;
      // A[i][i] is 1 after the scaling above, so H is simply −A[k][i].
      const double H = -A[k][i] / A[i][i];
      for (int c = 0; c < m; ++c) A[k][c] += H * A[i][c];
      r[k] += H * r[i];
    }
  }
  // A is now upper triangular with a unit diagonal, so each solved r[b] is taken out of the rows
  // above it.
  for (int b = m - 1; b >= 0; --b) {
    for (int j = b - 1; j >= 0; --j) {
      r[j] -= A[j][b] * r[b];
      A[j][b] = 0.0;
    }
  }
  if (!finitos(r)) return std::nullopt;
  return r;
}

// Normal equations A[j][k] = Σ u^(j+k) and r[j] = Σ u^j·y. Kind 0, degree 1, points
// (0,1),(1,3),(2,5): A = [[3,3],[3,5]], r = [9,13], so c = [1,2].
std::optional<std::vector<double>> Ecuaciones_normales(int tipo, const Puntos& p, int grado) {
  if (grado < 0 || p.empty()) return std::nullopt;
  const int m = grado + 1;
  // L comes from the first and last points as given, so for sin and cos the basis period is that x
  // span.
  const double L = p.back().x - p.front().x;
  if (tipo != 0 && L == 0.0) return std::nullopt;
  std::vector<double> r(m, 0.0);
  std::vector<std::vector<double>> A(m, std::vector<double>(m, 0.0));
  for (const PuntoXY& q : p) {
    const double u = Funcion_base(tipo, q.x, L);
    for (int j = 0; j < m; ++j) r[j] += std::pow(u, j) * q.y;
    for (int j = 0; j < m; ++j)
      for (int k = 0; k < m; ++k) A[j][k] += std::pow(u, j) * std::pow(u, k);
  }
  return Resolver_sistema(std::move(A), std::move(r));
}

double ValorAjuste(int tipo, const std::vector<double>& c, double x, double L) {
  const double u = Funcion_base(tipo, x, L);
  double suma = 0.0;
  for (std::size_t k = 0; k < c.size(); ++k) suma += c[k] * std::pow(u, static_cast<double>(k));
  return suma;
}

// ---------------------------------------------------------------- series

std::optional<Serie> Coeficientes_serie(const Puntos& p, int grado) {
  // Each coefficient is the exact Fourier integral of the straight segments, integrated by parts:
  // the sums hold w times the integral, so 2·A/(w·T) gives (2/T)∫f·cos(wx). For k 0 the sum is the
  // trapezoid area, and divided by T it is the mean.
  if (grado < 0 || p.size() < 2) return std::nullopt;
  Serie s;
  s.T = p.back().x - p.front().x;
  if (s.T == 0.0 || !std::isfinite(s.T)) return std::nullopt;
  s.A.assign(grado + 1, 0.0);
  s.B.assign(grado + 1, 0.0);
  for (int k = 0; k <= grado; ++k) {
    const double w = 2.0 * kPi * k / s.T;
    double A = 0.0, B = 0.0;
    for (std::size_t j = 0; j + 1 < p.size(); ++j) {
      const double xa = p[j].x, ya = p[j].y, xb = p[j + 1].x, yb = p[j + 1].y;
      // A vertical segment has zero width and would divide by zero in the slope, so it adds
      // nothing.
      if (xa == xb) continue;
      const double pend = (yb - ya) / (xb - xa);
      if (k == 0) {
        A += (xb - xa) * (ya + (xb - xa) * pend / 2.0);
      } else {
        A += yb * std::sin(w * xb) - ya * std::sin(w * xa) + (pend / w) * (std::cos(w * xb) - std::cos(w * xa));
        B += ya * std::cos(w * xa) - yb * std::cos(w * xb) + (pend / w) * (std::sin(w * xb) - std::sin(w * xa));
      }
    }
    A /= s.T;
    B /= s.T;
    if (k > 0) {
      A = 2.0 * A / w;
      B = 2.0 * B / w;
    }
    s.A[k] = A;
    s.B[k] = B;
  }
  if (!finitos(s.A) || !finitos(s.B)) return std::nullopt;
  return s;
}

double ValorSerie(const Serie& s, double x) {
  double g = s.A[0];
  for (std::size_t k = 1; k < s.A.size(); ++k) {
    // The argument uses x itself, so the phase is counted from x = 0, not from the first point.
    const double arg = 2.0 * static_cast<double>(k) * kPi * x / s.T;
    g += std::cos(arg) * s.A[k] + std::sin(arg) * s.B[k];
  }
  return g;
}

// ---------------------------------------------------------------- strokes

namespace {

template <typename F>
Trazos porIntervalos(const Puntos& p, F valor) {
  Trazos t;
  // Each interval gives 51 points. The first is the data point itself, not a computed value, and x
  // grows by repeated addition, so the last sample can differ from p[j+1].x by rounding.
  for (std::size_t j = 0; j + 1 < p.size(); ++j) {
    Puntos linea;
    linea.reserve(51);
    double x = p[j].x;
    linea.push_back(p[j]);
    const double delta = (p[j + 1].x - p[j].x) / 50.0;
    for (int s = 1; s <= 50; ++s) {
      x += delta;
      linea.push_back({x, valor(static_cast<int>(j), x)});
    }
    t.push_back(std::move(linea));
  }
  return t;
}

template <typename F>
Trazos sobreElIntervalo(const Puntos& p, F valor) {
  // One polyline of 501 samples from the first x; a zero or non-finite span draws nothing.
  const double L = p.back().x - p.front().x;
  if (L == 0.0 || !std::isfinite(L)) return {};
  Puntos linea;
  linea.reserve(501);
  double x = p.front().x;
  linea.push_back({x, valor(x)});
  const double delta = L / 500.0;
  for (int s = 1; s <= 500; ++s) {
    x += delta;
    linea.push_back({x, valor(x)});
  }
  return {std::move(linea)};
}

}  // namespace

Trazos TrazoSpline(const Puntos& p) {
  auto s = SplineNatural(p);
  if (!s) return {};
  return porIntervalos(p, [&](int j, double x) { return ValorSpline(*s, j, x); });
}

Trazos TrazoLagrange(const Puntos& p) {
  // At least two points are needed for one interval to sample.
  if (p.size() < 2) return {};
  auto cof = CoeficientesLagrange(p);
  if (!cof) return {};
  return porIntervalos(p, [&](int, double x) { return ValorPolinomio(*cof, x); });
}

Trazos TrazoAjuste(int tipo, const Puntos& p, int grado) {
  if (p.size() < 2) return {};
  auto c = Ecuaciones_normales(tipo, p, grado);
  if (!c) return {};
  const double L = p.back().x - p.front().x;
  return sobreElIntervalo(p, [&](double x) { return ValorAjuste(tipo, *c, x, L); });
}

Trazos TrazoSerie(const Puntos& p, int grado) {
  auto s = Coeficientes_serie(p, grado);
  if (!s) return {};
  return sobreElIntervalo(p, [&](double x) { return ValorSerie(*s, x); });
}

bool GradoValido(int tipoAjuste, int grado, int numPuntos) {
  // Kinds 4 to 6 allow degrees below the point count; kind 7 compares with a real n/2, e.g. 5
  // points allow degree 2 but not 3.
  if (tipoAjuste >= 4 && tipoAjuste <= 6) return grado < numPuntos;
  if (tipoAjuste == 7) return numPuntos / 2.0 >= grado;
  return true;
}

}  // namespace krtview
