#include "dialogs/scan_reglas.h"

#include "foundation/idiomas.h"
#include "foundation/numeros.h"

namespace krtview {

bool PasosScanValidos(const QString& pasos) {
  const auto n = EnteroDeTexto(pasos);
  return n && *n >= 1 && *n <= kMaxPasosScan && !pasos.contains(QLatin1Char('.'));
}

QString FaltaScan(const QString& inicial, const QString& final, const QString& pasos, double anchoCaida) {
  // The rule, then the box's caption and what it holds.
  const auto caja = [](int regla, int rotulo, const QString& texto) {
    return Mensaje(regla) + u'\n' + Mensaje(rotulo) + QStringLiteral(" \"%1\"").arg(texto);
  };
  if (!EsNumerico(inicial)) return caja(2267, 1080, inicial);
  if (!EsNumerico(final)) return caja(2267, 1081, final);
  if (!PasosScanValidos(pasos)) return caja(2268, 1082, pasos);
  for (const QString& radio : {inicial, final})
    if (!(ANumero(radio) > 0.0) || ANumero(radio) < anchoCaida) return Mensaje(1465) + u' ' + radio.trimmed();
  if (ANumero(inicial) == ANumero(final)) return Mensaje(2269);
  return {};
}

}  // namespace krtview
