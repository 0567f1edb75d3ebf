#include "setup/modelo_curvas.h"

#include <algorithm>
#include <cmath>

#include "foundation/numeros.h"
#include "setup/caida_recorte.h"
#include "setup/paneles_ajuste.h"
#include "setup/curvasprincipal.h"
#include "setup/listas_numeros.h"

namespace krtview {

namespace {

// A power with exponent 0 is 1 whatever the base.
double potencia(double base, double exponente) { return exponente == 0.0 ? 1.0 : std::pow(base, exponente); }

bool cortaEnSuRadio(const QString& tipo) {
  return tipo == QLatin1String("S") || tipo == QLatin1String("H") || tipo == QLatin1String("T");
}

// Sum of the terms at r; with per-term radii a term beyond its own radius
// adds nothing.
double sumaTerminos(double r, bool porTermino) {
  const Estado& g = estado();
  double s = 0.0;
  for (int i = 1; i <= g.NumFuncionesF; ++i) {
    const TerminoF& t = g.TerminosF[i];
    if (porTermino && r > Val(t.radioCorte)) continue;
    s += ValorTermino(t, r);
  }
  return s;
}

}  // namespace

double ValorTermino(const TerminoF& t, double r) {
  const double c = Val(t.coeficiente), alfa = Val(t.alfa), beta = Val(t.beta);
  const double p = Val(t.potenciaR), q = Val(t.segundaPotenciaR), a = Val(t.valorA);
  return c * potencia(r, q) * potencia(std::abs(a - r), p) * std::exp(-alfa * r - beta * r * r);
}

double FactorCaida(const QString& tipo, double r, double radio, double d) {
  const double u = r - radio;
  if (tipo == QLatin1String("S"))
    return -10.0 * std::pow(u, 3) / std::pow(d, 3) - 15.0 * std::pow(u, 4) / std::pow(d, 4) -
           6.0 * std::pow(u, 5) / std::pow(d, 5);
  if (tipo == QLatin1String("H")) return -3.0 * u / d - 3.0 * u * u / (d * d) - u * u * u / (d * d * d);
  return 1.0;
}

double CalcY(double x, const QString& text6) {
  const Estado& g = estado();
  if (g.ModoRadioCorte) {
    double s = sumaTerminos(x, false);
    const double radio = MayorValor(text6), d = AnchoCaida(g, 0);
    if (x > radio - d && d > 0.0) s *= FactorCaida(g.TipoRecorte, x, radio, d);
    return s;
  }
  double s = 0.0;
  for (int i = 1; i <= g.NumFuncionesF; ++i) {
    const TerminoF& t = g.TerminosF[i];
    const double radio = Val(t.radioCorte), d = AnchoCaida(g, i);
    if (x > radio && cortaEnSuRadio(g.TipoRecorte)) continue;
    double v = ValorTermino(t, x);
    if (d > 0.0 && x > radio - d) v *= FactorCaida(g.TipoRecorte, x, radio, d);
    s += v;
  }
  return s;
}

void CalcularCurvas(int n, double r0, const PanelesCurvas& p) {
  Estado& g = estado();
  const double paso = g.LimiteGrafica;
  const double radio = MayorValor(p.Text6);
  if (p.SSTab4 < kFDP) {
    // Curve 1: F(r) as defined.
    double r = r0;
    bool fuera = false;
    for (int k = 1; k <= n; ++k) {
      g.AbscisasCurvas(1, k) = r;
      g.OrdenadasCurvas(1, k) = 0.0;
      if (p.SSTab4 == kSBO && r > radio) {
        if (!fuera) g.AbscisasCurvas(1, k) = r - paso;
        fuera = true;
      } else {
        g.OrdenadasCurvas(1, k) = sumaTerminos(r, !g.ModoRadioCorte);
      }
      r += paso;
    }
    // Curve 2: the trimmed F(r), with its drop to 0 at the largest radius.
    r = r0;
    bool caido = false;
    for (int k = 1; k <= n; ++k) {
      if (!caido && r <= radio) {
        g.AbscisasCurvas(2, k) = r;
        g.OrdenadasCurvas(2, k) = CalcY(r, p.Text6);
      } else if (!caido) {
        caido = true;
        g.AbscisasCurvas(2, k) = radio;
        g.OrdenadasCurvas(2, k) = CalcY(radio, p.Text6);
        g.AbscisasCurvas(2, k + 1) = radio;
        g.OrdenadasCurvas(2, k + 1) = 0.0;
        g.AbscisasCurvas(2, k + 2) = r;
        g.OrdenadasCurvas(2, k + 2) = 0.0;
      } else {
        g.AbscisasCurvas(2, k + 2) = r;
        g.OrdenadasCurvas(2, k + 2) = 0.0;
      }
      r += paso;
    }
  }
  // Curve 3: G(r); a Gaussian whose texts are not numbers adds nothing.
  const int m = std::min(static_cast<int>(RedondearPar(Val(p.Text3))), Tabla<TerminoG, 0, 100>::UBound);
  double r = r0;
  for (int k = 1; k <= n; ++k) {
    double s = 0.0;
    for (int j = 1; j <= m; ++j) {
      const TerminoG& t = g.TerminosG[j];
      if (!EsNumerico(t.exponente) || !EsNumerico(t.coeficiente)) continue;
      s += ANumero(t.coeficiente) * potencia(r, Val(t.potenciaR)) * std::exp(-ANumero(t.exponente) * r * r);
    }
    g.AbscisasCurvas(3, k) = r;
    g.OrdenadasCurvas(3, k) = s;
    r += paso;
  }
}

double MayorLimite(const PanelesCurvas& p) {
  if (p.Check1) return MayorValor(p.Text6);
  return 2.0 * estado().AbscisasCurvas(1, 1000);
}

void CalcularCteNorm(const PanelesCurvas& p) {
  Estado& g = estado();
  const double limite = MayorLimite(p);
  for (int s = 1; s <= 3; ++s) {
    const double a = IntegralCuadradoCurva(s, g.PotenciaCriterio, limite);
    g.CteNormCurva[s] = a > 0.0 ? 1.0 / a : 1.0;
  }
}

}  // namespace krtview
