#include "setup/vista_previa_fdp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include "foundation/idiomas.h"
#include "foundation/lineas.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"
#include "foundation/sistema.h"

namespace krtview {

namespace {

bool esNumeroDecimal(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^-?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:E-?[0-9]+)?$"));
  return re.match(t).hasMatch();
}

bool caracterDeNumero(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('E') ||
         c == QLatin1Char('-');
}


}  // namespace

std::vector<double> separardorEspacios(const QString& linea) {
  std::vector<double> numeros;
  QString pendiente;
  auto cerrar = [&] {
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
  LectorLineas lector(ruta);
  if (!lector.abierto()) return l;
  QString linea;
  if (!lector.siguiente(linea) && lector.fallo()) return l;  // an empty file gives an empty count line
  const QString cuenta = linea.trimmed();
  if (!EsNumerico(cuenta) || ANumero(cuenta) < 0.5) return l;
  if (ANumero(cuenta) > kMaxFilasFDP + 0.5) {  // rounds to more rows than the engine reads
    l.resultado = LecturaFDP::DemasiadasFilas;
    return l;
  }
  const int n = static_cast<int>(RedondearPar(ANumero(cuenta)));
  if (n < 1) return l;  // ".5" rounds to no rows at all
  const int paso = std::max(1, n / 1000);
  int k = 0;
  for (int i = 1; i <= n; ++i) {
    if (!lector.siguiente(linea)) {
      if (lector.fallo()) return l;
      l.resultado = LecturaFDP::FilaMala;  // the file ends before its count
      l.fila = i;
      l.regla = LecturaFDP::FaltanFilas;
      return l;
    }
    const std::vector<double> v = separardorEspacios(linea);
    if (v.size() != 4) {
      l.resultado = LecturaFDP::FilaMala;
      l.fila = i;
      // A lower-case e splits 1.5e-3 into two numbers.
      static const QRegularExpression eMinuscula(QStringLiteral("[0-9.]e[-+]?[0-9]"));
      if (eMinuscula.match(linea).hasMatch()) l.regla = LecturaFDP::EMayuscula;
      return l;
    }
    if ((i == 1 || i % paso == 0) && k < 1000) l.puntos[static_cast<std::size_t>(k++)] = {v[0], v[1]};
    if (i == n && n > 1000) l.puntos[999] = {v[0], v[1]};
  }
  // Sorted by r, the slots no row filled (r = 0, F = 0) standing in front of
  // the rows at r = 0, so that a table starting at r = 0 keeps F(0) and the
  // filling below copies that row.
  const auto filas = l.puntos.begin() + k;
  std::stable_sort(l.puntos.begin(), filas, [](const PuntoXY& a, const PuntoXY& b) { return a.x < b.x; });
  const auto ceroOMas =
      std::partition_point(l.puntos.begin(), filas, [](const PuntoXY& p) { return p.x < 0.0; });
  std::rotate(ceroOMas, filas, l.puntos.end());
  if (n < 1000)
    for (int i = 0; i < 1000 - n; ++i) l.puntos[static_cast<std::size_t>(i)] = l.puntos[static_cast<std::size_t>(1000 - n)];
  l.resultado = LecturaFDP::Bien;
  return l;
}

CargaFDP CargarDatosFDP(const QString& ruta) {
  Estado& g = estado();
  g.FDPAceptado = false;
  if (ruta.trimmed().isEmpty()) return CargaFDP::SinNombre;
  g.FicheroFDP = ruta;
  const LecturaFDP l = LeerDatosFDP(ruta);
  // Every refusal names the file.
  const auto archivo = [&ruta]() -> QString {
    return QLatin1Char('\n') + Mensaje(1457) + QLatin1Char(' ') + QDir::toNativeSeparators(ruta);
  };
  if (l.resultado == LecturaFDP::Ilegible) {
    servicios().MsgBox(Mensaje(1321) + archivo(), mb::Critical, Mensaje(1311));
    return CargaFDP::Rechazado;
  }
  if (l.resultado == LecturaFDP::DemasiadasFilas) {
    servicios().MsgBox(Mensaje(1403) + QLatin1Char(' ') + QString::number(kMaxFilasFDP) + archivo(), mb::Critical,
                       Mensaje(1311));
    return CargaFDP::Rechazado;
  }
  if (l.resultado == LecturaFDP::FilaMala) {
    const int regla = l.regla == LecturaFDP::EMayuscula    ? 1459
                      : l.regla == LecturaFDP::FaltanFilas ? 1461
                                                           : 1458;
    servicios().MsgBox(Mensaje(1319) + QLatin1Char(' ') + QString::number(l.fila) + QLatin1Char(' ') + Mensaje(1320) +
                           QLatin1Char('\n') + Mensaje(regla) + archivo(),
                       mb::Critical, Mensaje(1311));
    return CargaFDP::Rechazado;
  }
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
