/*
 * Evaluates the three functions of the value window at one radius, from the term tables in the
 * shared state, parsing each term's numbers from their text on every call.
 */
#include "dialogs/funcionf_calculo.h"

#include <cmath>

#include "foundation/estado.h"
#include "foundation/numeros.h"
#include "setup/curvasprincipal.h"
#include "setup/modelo_curvas.h"

namespace krtview {

namespace {
bool CortaEnSuRadio(const QString& tipo) {
  return tipo == QLatin1String("S") || tipo == QLatin1String("H") || tipo == QLatin1String("T");
}
}  // namespace

double CalcularF(double r, const QString& /*listaRadios*/) {
  const Estado& g = estado();
  double suma = 0.0;
  for (int i = 1; i <= std::min(g.NumFuncionesF, 100); ++i) {
    const TerminoF& t = g.TerminosF[i];
    // With one radius per term (ModoRadioCorte false), a term is dropped once r passes its
    // radioCorte; with a common radius every term counts.
    if (!g.ModoRadioCorte && r > Val(t.radioCorte)) continue;
    suma += ValorTermino(t, r);
  }
  return suma;
}

double CalcularFrec(double r, const QString& listaRadios) {
  const Estado& g = estado();
  // For types S, H and T with a common radius the result is 0 beyond the largest listed radius;
  // otherwise CalcY computes it.
  if (g.ModoRadioCorte && CortaEnSuRadio(g.TipoRecorte) && r > MayorValor(listaRadios)) return 0.0;
  return CalcY(r, listaRadios);
}

double CalcularG(double r, int m) {
  const Estado& g = estado();
  double suma = 0.0;
  for (int j = 1; j <= std::min(m, 100); ++j) {
    const TerminoG& t = g.TerminosG[j];
    // Slots whose exponent or coefficient is not numeric are skipped rather than read as 0.
    if (!EsNumerico(t.exponente) || !EsNumerico(t.coeficiente)) continue;
    const double n = Val(t.potenciaR);
    suma += ANumero(t.coeficiente) * (n == 0.0 ? 1.0 : std::pow(r, n)) * std::exp(-ANumero(t.exponente) * r * r);
  }
  return suma;
}

int GaussianasLeidas() {
  const Estado& g = estado();
  int m = 0;
  while (m < 100 && EsNumerico(g.TerminosG[m + 1].exponente)) ++m;
  return m;
}

}  // namespace krtview
