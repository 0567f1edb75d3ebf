/*
 * Reads a points file whose first line gives a row count and whose next rows each hold exactly
 * four numbers, keeping the first two of each row as an (x, y) point. LeerDatosFDP thins the rows
 * to at most 1000 points, sorts them by x and fills the slots left empty by a short file.
 * CargarDatosFDP copies those points into the shared state's curves and raises its accepted flag,
 * or shows a message box and leaves the flag false.
 */
#include "main/vista_previa_fdp.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {

bool esNumeroDecimal(const QString& t) {
  // Only an upper-case E marks an exponent: "1.5E-3" is one number, while "1e3" reads as two
  // numbers, 1 and 3.
  static const QRegularExpression re(QStringLiteral("^-?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:E-?[0-9]+)?$"));
  return re.match(t).hasMatch();
}

bool caracterDeNumero(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('E') ||
         c == QLatin1Char('-');
}

// Lines of a text file, any line end; nullopt when it cannot be read.
std::optional<QStringList> lineas(const QString& ruta) {
  // Only a plain file: a pipe or a device would block or never end.
  if (!QFileInfo(ruta).isFile()) return std::nullopt;
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray todo = f.readAll();
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  todo.replace("\r\n", "\n").replace('\r', '\n');
  QStringList l = QString::fromUtf8(todo).split(QLatin1Char('\n'));
  // Without this, a final line end would leave an empty last line.
  if (todo.endsWith('\n')) l.removeLast();
  return l;
}

}  // namespace

std::vector<double> separardorEspacios(const QString& linea) {
  std::vector<double> numeros;
  QString pendiente;
  auto cerrar = [&] {
    // A token that is no number is not cleared, so the next characters join it: "- 5" reads as -5.
    if (esNumeroDecimal(pendiente)) {
      numeros.push_back(ANumero(pendiente));
      pendiente.clear();
    }
  };
  for (QChar c : linea) {
    if (caracterDeNumero(c))
      pendiente += c;
    else
      cerrar();
  }
  cerrar();
  return numeros;
}

LecturaFDP LeerDatosFDP(const QString& ruta) {
  LecturaFDP l;
  const auto texto = lineas(ruta);
  if (!texto) return l;
  const QString cuenta = texto->value(0).trimmed();
  if (!EsNumerico(cuenta) || ANumero(cuenta) < 0.5 || ANumero(cuenta) > std::numeric_limits<int>::max()) return l;
  const int n = static_cast<int>(RedondearPar(ANumero(cuenta)));
  if (n < 1) return l;  // ".5" rounds to no rows at all
  // Example: 2500 rows give a step of 2, so rows 1, 2, 4 and so on fill the 1000 slots by row
  // 1998, and row 2500 then takes slot 999.
  const int paso = std::max(1, n / 1000);
  int k = 0;
  for (int i = 1; i <= n; ++i) {
    if (i >= texto->size()) {  // the file ends before its count
      l.resultado = LecturaFDP::FilaMala;
      l.fila = i;
      return l;
    }
    const std::vector<double> v = separardorEspacios((*texto)[i]);
    if (v.size() != 4) {
      l.resultado = LecturaFDP::FilaMala;
      l.fila = i;
      return l;
    }
    if ((i == 1 || i % paso == 0) && k < 1000) l.puntos[static_cast<std::size_t>(k++)] = {v[0], v[1]};
    if (i == n && n > 1000) l.puntos[999] = {v[0], v[1]};
  }
  std::stable_sort(l.puntos.begin(), l.puntos.end(), [](const PuntoXY& a, const PuntoXY& b) { return a.x < b.x; });
  // With fewer than 1000 rows, the first 1000 − n slots after sorting take the point at index 1000
  // − n; for 500 rows, slots 0 to 499 get slot 500's point.
  if (n < 1000)
    for (int i = 0; i < 1000 - n; ++i) l.puntos[static_cast<std::size_t>(i)] = l.puntos[static_cast<std::size_t>(1000 - n)];
  l.resultado = LecturaFDP::Bien;
  return l;
}

CargaFDP CargarDatosFDP(const QString& ruta) {
  Estado& g = estado();
  // Cleared first, so every early return leaves the data unaccepted.
  g.FDPAceptado = false;
  if (ruta.trimmed().isEmpty()) return CargaFDP::SinNombre;
  g.FicheroFDP = ruta;
  const LecturaFDP l = LeerDatosFDP(ruta);
  if (l.resultado == LecturaFDP::Ilegible) {
    servicios().MsgBox(Mensaje(1321), mb::Critical, Mensaje(1311));
    return CargaFDP::Rechazado;
  }
  if (l.resultado == LecturaFDP::FilaMala) {
    servicios().MsgBox(Mensaje(1319) + QLatin1Char(' ') + QString::number(l.fila) + QLatin1Char(' ') + Mensaje(1320),
                       mb::Critical, Mensaje(1311));
    return CargaFDP::Rechazado;
  }
  // Curves 1 and 2 get the same points; the state's indices start at 1.
  for (int k = 1; k <= 1000; ++k) {
    const PuntoXY& p = l.puntos[static_cast<std::size_t>(k - 1)];
    for (int c = 1; c <= 2; ++c) {
      g.AbscisasCurvas(c, k) = p.x;
      g.OrdenadasCurvas(c, k) = p.y;
    }
  }
  g.FDPAceptado = true;
  return CargaFDP::Aceptado;
}

}  // namespace krtview
