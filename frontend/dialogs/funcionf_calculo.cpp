#include "dialogs/funcionf_calculo.h"

#include <cmath>

#include "dialogs/recorte_reglas.h"
#include "foundation/numeros.h"

namespace krtview {

namespace {

// Power with 0^0 = 1 (std::pow already gives 1 for a zero exponent).
double Potencia(double base, double exponente) { return exponente == 0.0 ? 1.0 : std::pow(base, exponente); }

bool TipoConCorte(const QString& tipo) {
  return tipo == QLatin1String("S") || tipo == QLatin1String("H") || tipo == QLatin1String("T");
}

}  // namespace

AjusteRecorte AjusteRecorteActual(const QString& listaRadios) {
  const Estado& g = estado();
  return {g.ModoRadioCorte, g.TipoRecorte, g.DeltaRecorte, MayorValor(listaRadios)};
}

double ValorTermino(const TerminoF& t, double r) {
  const double c = Val(t.coeficiente);
  const double a = Val(t.valorA);
  const double p = Val(t.potenciaR);
  const double q = Val(t.segundaPotenciaR);
  const double alfa = Val(t.alfa);
  const double beta = Val(t.beta);
  return c * Potencia(r, q) * Potencia(std::fabs(a - r), p) * std::exp(-alfa * r - beta * r * r);
}

double FactorCaida(double r, double radio, double delta, const QString& tipo) {
  if (!TipoConCorte(tipo)) return 1.0;
  if (r > radio) return 0.0;
  if (!(delta > 0.0) || r <= radio - delta) return 1.0;
  const double v = r - radio;
  const double x = v / delta;
  if (tipo == QLatin1String("S")) return -10 * x * x * x - 15 * x * x * x * x - 6 * x * x * x * x * x;
  if (tipo == QLatin1String("H")) return -3 * x - 3 * x * x - x * x * x;
  return 1.0;
}

double CalcularF(double r, const AjusteRecorte& ajuste) {
  const Estado& g = estado();
  double suma = 0.0;
  for (int i = 1; i <= std::min(g.NumFuncionesF, 100); ++i) {
    const TerminoF& t = g.TerminosF[i];
    if (!ajuste.radioTotal && r > Val(t.radioCorte)) continue;
    suma += ValorTermino(t, r);
  }
  return suma;
}

double CalcularFrec(double r, const AjusteRecorte& ajuste) {
  const Estado& g = estado();
  double suma = 0.0;
  const int n = std::min(g.NumFuncionesF, 100);
  if (ajuste.radioTotal) {
    for (int i = 1; i <= n; ++i) suma += ValorTermino(g.TerminosF[i], r);
    return suma * FactorCaida(r, ajuste.radio, ajuste.delta, ajuste.tipo);
  }
  for (int i = 1; i <= n; ++i) {
    const TerminoF& t = g.TerminosF[i];
    suma += ValorTermino(t, r) * FactorCaida(r, Val(t.radioCorte), Val(t.delta), ajuste.tipo);
  }
  return suma;
}

double CalcularG(double r, int m) {
  const Estado& g = estado();
  double suma = 0.0;
  for (int j = 1; j <= std::min(m, 100); ++j) {
    const TerminoG& t = g.TerminosG[j];
    if (!EsNumerico(t.exponente) || !EsNumerico(t.coeficiente)) continue;
    suma += ANumero(t.coeficiente) * Potencia(r, Val(t.potenciaR)) * std::exp(-ANumero(t.exponente) * r * r);
  }
  return suma;
}

int GaussianasLeidas() {
  const Estado& g = estado();
  int m = 0;
  while (m < 100 && EsNumerico(g.TerminosG[m + 1].exponente)) ++m;
  return m;
}

bool VerSiValido(const QString& entDatos) {
  const QString ultimo = entDatos.split(',').back();
  if (ultimo.isEmpty() || ultimo == QLatin1String(".") || ultimo == QLatin1String(",")) return true;
  return EsNumerico(ultimo);
}

}  // namespace krtview
