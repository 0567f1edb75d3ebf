#include "dialogs/scan_reglas.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "setup/escribir_dat.h"
#include "setup/resultado_corrida.h"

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
  return FaltaPasoScan(ANumero(inicial), ANumero(final), *EnteroDeTexto(pasos), anchoCaida);
}

QString FaltaPasoScan(double inicial, double final, int pasos, double anchoCaida) {
  if (pasos < 1) return {};
  const double paso = std::fabs(final - inicial) / pasos;
  const auto falta = [paso] {
    return Mensaje(2450) + u'\n' + Mensaje(1402) + u' ' + TextoCorto(paso) + QStringLiteral("\n\n") + Mensaje(2451);
  };
  // One unit of the 15th significant digit of the larger radius: the finest
  // step the texts of the radii can hold.
  const double mayor = std::max(std::fabs(inicial), std::fabs(final));
  double unidad = 0.0;
  if (mayor > 0.0 && std::isfinite(mayor)) {
    int e = static_cast<int>(std::floor(std::log10(mayor)));
    if (std::pow(10.0, e + 1) <= mayor) ++e;
    if (std::pow(10.0, e) > mayor) --e;
    unidad = std::pow(10.0, e - 14);
  }
  if (!(paso > 0.0) || paso < unidad) return falta();
  // Four units and more keep successive texts apart whatever the rounding of
  // the radii and of the texts; below that, each pair is compared as written.
  if (paso >= 4 * unidad) return {};
  QString caja = TextoRadioScan(inicial), dat = RadioCorteDat(ANumero(caja), anchoCaida);
  for (double radio : RadiosScan(inicial, final, pasos)) {
    const QString c = TextoRadioScan(radio), d = RadioCorteDat(ANumero(c), anchoCaida);
    if (c == caja || d == dat) return falta();
    caja = c;
    dat = d;
  }
  return {};
}

QString FaltaScanConCaida(const Estado& g, double anchoCaida) {
  if (!g.ScanActivo) return {};
  const QString radio = RadioMalo({TextoCorto(g.RadioInicialScan), TextoCorto(g.RadioFinalScan)}, anchoCaida);
  return radio.isEmpty() ? radio : Mensaje(2320) + QStringLiteral("\n\n") + radio;
}

}  // namespace krtview
