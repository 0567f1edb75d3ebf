#include "setup/caida_recorte.h"

#include <algorithm>

#include "foundation/numeros.h"
#include "setup/paneles_ajuste.h"

namespace krtview {

bool TipoConCaida(const QString& tipo) { return tipo == QLatin1String("S") || tipo == QLatin1String("H"); }

double AnchoCaida(const Estado& g, int termino) {
  if (!TipoConCaida(g.TipoRecorte)) return 0.0;
  if (g.ModoRadioCorte || termino < 1 || termino > 100) return std::max(g.DeltaRecorte, 0.0);
  const QString& ancho = g.TerminosF[termino].delta;
  return EsNumerico(ancho) ? std::max(ANumero(ancho), 0.0) : 0.0;
}

QString RadiosDeCorte(int pestana, const QString& radios, const QString& valoresA) {
  return pestana == kSBO ? valoresA : radios;
}

bool RadioEditable(bool recorte, int pestana, bool scan) { return recorte && pestana != kSBO && !scan; }

}  // namespace krtview
