#include "setup/vista_previa_fdp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "foundation/idiomas.h"
#include "foundation/sistema.h"

namespace krtview {

namespace {

// A value of the table as the plot holds it: beyond the range of a double,
// the largest double of its sign.
double aDouble(long double v) {
  if (v > DBL_MAX) return DBL_MAX;
  if (v < -DBL_MAX) return -DBL_MAX;
  return static_cast<double>(v);
}

}  // namespace

LecturaFDP LeerDatosFDP(const QString& ruta) {
  LecturaFDP l;
  // Only a plain file is opened (a pipe or a device would block or never
  // end); one larger than any table is refused before it is read.
  if (!EsArchivoRegular(ruta)) return l;
  std::ifstream archivo(QFile::encodeName(ruta).toStdString(), std::ios::binary);
  if (!archivo) return l;
  const QFileInfo info(ruta);
  if (const krt::DataRefusal grande = krt::data_file_size_refusal(static_cast<std::uintmax_t>(info.size()));
      grande.fault != krt::DataFault::None) {
    l.resultado = LecturaFDP::FilaMala;
    l.rechazo = grande;
    return l;
  }
  // The engine's own line source: no more of a line is held than its values
  // must end within, whatever the file holds.
  krt::DataStreamLines lineas(archivo);
  // Every row is read and checked. Up to 1000 rows every row becomes a
  // point; above, point k = 0..999 is row 1 + floor(k (n - 1) / 999), so
  // the points spread evenly over the whole table, the first and the last
  // row among them, and no two of them more than ceil((n - 1) / 999) rows
  // apart.
  int& n = l.filas;
  std::size_t k = 0;
  long long siguiente = 1;  // the row that becomes point k
  const auto filaDelPunto = [&n](std::size_t punto) {
    return n <= 1000 ? static_cast<long long>(punto) + 1
                     : 1 + static_cast<long long>(punto) * (n - 1) / 999;
  };
  const krt::DataRefusal motivo = krt::read_data_table<long double>(
      lineas, [](std::string_view texto, long double& v) { v = krt::data_long_double(texto); },
      [&](int filas) { n = filas; },
      [&](int i, const std::array<long double, 4>& v) {
        if (k < 1000 && i == siguiente) {
          l.puntos[k++] = {aDouble(v[0]), aDouble(v[1])};
          siguiente = filaDelPunto(k);
        }
      });
  switch (motivo.fault) {
    case krt::DataFault::None:
      break;
    case krt::DataFault::Unreadable:
      return l;
    case krt::DataFault::NothingToFit:
      l.resultado = LecturaFDP::NadaQueAjustar;
      l.rechazo = motivo;
      return l;
    default:
      l.resultado = LecturaFDP::FilaMala;
      l.rechazo = motivo;
      return l;
  }
  // The rows' points in their order (the radii rise, negative ones
  // included), at the end; the slots before them copies of the first.
  const auto filas = l.puntos.begin() + static_cast<std::ptrdiff_t>(k);
  std::rotate(l.puntos.begin(), filas, l.puntos.end());
  std::fill(l.puntos.begin(), l.puntos.end() - static_cast<std::ptrdiff_t>(k), l.puntos[1000 - k]);
  l.resultado = LecturaFDP::Bien;
  return l;
}

ResultadoCargaFDP CargarDatosFDP(const QString& ruta) {
  Estado& g = estado();
  g.FDPAceptado = false;
  if (ruta.trimmed().isEmpty()) return {};
  g.FicheroFDP = ruta;
  const LecturaFDP l = LeerDatosFDP(ruta);
  if (l.resultado != LecturaFDP::Bien) {
    const int mensaje = l.resultado == LecturaFDP::FilaMala         ? 1319
                        : l.resultado == LecturaFDP::NadaQueAjustar ? 1427
                                                                    : 1321;
    return {CargaFDP::Rechazado, {mensaje, ruta, l.rechazo}};
  }
  for (int k = 1; k <= 1000; ++k) {
    const PuntoXY& p = l.puntos[static_cast<std::size_t>(k - 1)];
    for (int c = 1; c <= 2; ++c) {
      g.AbscisasCurvas(c, k) = p.x;
      g.OrdenadasCurvas(c, k) = p.y;
    }
  }
  g.FDPAceptado = true;
  return {CargaFDP::Aceptado, {}};
}

QString TextoRechazoFDP(const RechazoFDP& r) {
  QString texto;
  if (r.mensaje == 1319) {
    const auto mensaje = [](int n) { return Mensaje(n).toStdString(); };
    QStringList lineas;
    for (const std::string& palabras : krt::data_refusal_words(r.motivo, mensaje))
      lineas << QString::fromStdString(palabras);
    texto = lineas.join(QLatin1Char('\n'));
  } else {
    texto = Mensaje(r.mensaje);
    if (const int pista = krt::data_hint_message(r.motivo); pista != 0) texto += QLatin1Char('\n') + Mensaje(pista);
  }
  // Every refusal names the file.
  return texto + QLatin1Char('\n') + Mensaje(1457) + QLatin1Char(' ') + QDir::toNativeSeparators(r.fichero);
}

}  // namespace krtview
