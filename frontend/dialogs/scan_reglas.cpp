#include "dialogs/scan_reglas.h"

#include <QStringList>

#include "foundation/idiomas.h"
#include "foundation/numeros.h"

namespace krtview {

bool PasosScanValidos(const QString& pasos) {
  const auto n = EnteroDeTexto(pasos);
  return n && *n >= 1 && *n <= kMaxPasosScan && !pasos.contains(QLatin1Char('.'));
}

namespace {
// The rule and the first radius not above 0 or below the fall width.
QString RadioMalo(const QStringList& radios, double anchoCaida) {
  for (const QString& radio : radios)
    if (!(ANumero(radio) > 0.0) || ANumero(radio) < anchoCaida) return Mensaje(1465) + u' ' + radio.trimmed();
  return {};
}
}  // namespace

QString FaltaScan(const QString& inicial, const QString& final, const QString& pasos, double anchoCaida) {
  // The rule, then the box's caption and what it holds.
  const auto caja = [](int regla, int rotulo, const QString& texto) {
    return Mensaje(regla) + u'\n' + Mensaje(rotulo) + QStringLiteral(" \"%1\"").arg(texto);
  };
  if (!EsNumerico(inicial)) return caja(2267, 1080, inicial);
  if (!EsNumerico(final)) return caja(2267, 1081, final);
  if (!PasosScanValidos(pasos)) return caja(2268, 1082, pasos);
  if (QString radio = RadioMalo({inicial, final}, anchoCaida); !radio.isEmpty()) return radio;
  if (ANumero(inicial) == ANumero(final)) return Mensaje(2269);
  return {};
}

QString FaltaScanConCaida(const Estado& g, double anchoCaida) {
  if (!g.ScanActivo) return {};
  const QString radio = RadioMalo({TextoCorto(g.RadioInicialScan), TextoCorto(g.RadioFinalScan)}, anchoCaida);
  return radio.isEmpty() ? radio : Mensaje(2320) + QStringLiteral("\n\n") + radio;
}

}  // namespace krtview
