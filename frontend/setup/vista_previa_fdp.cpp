#include "setup/vista_previa_fdp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include "foundation/idiomas.h"
#include "foundation/lineas.h"
#include "foundation/numeros.h"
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

// Only blanks and tabs, as the engine sees a blank line.
bool enBlanco(const QString& linea) {
  for (QChar c : linea)
    if (c != u' ' && c != u'\t') return false;
  return true;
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

int FilasDeLaCuenta(QStringView linea) {
  const auto blanco = [](QChar c) { return c == u' ' || c == u'\t'; };
  const auto cifra = [](QChar c) { return c >= u'0' && c <= u'9'; };
  while (!linea.isEmpty() && blanco(linea.front())) linea = linea.sliced(1);
  while (!linea.isEmpty() && blanco(linea.back())) linea.chop(1);
  qsizetype i = 0;
  const qsizetype n = linea.size();
  bool negativo = false;
  if (i < n && (linea[i] == u'+' || linea[i] == u'-')) negativo = linea[i++] == u'-';
  // The value is cifras x 10^escala.
  QByteArray cifras;
  long long escala = 0;
  while (i < n && cifra(linea[i])) cifras += linea[i++].toLatin1();
  if (i < n && linea[i] == u'.')
    for (++i; i < n && cifra(linea[i]); ++i, --escala) cifras += linea[i].toLatin1();
  if (cifras.isEmpty()) return 0;
  if (i < n) {
    const QChar c = linea[i];
    if (c == u'E' || c == u'e' || c == u'D' || c == u'd') ++i;
    else if (c != u'+' && c != u'-') return 0;
    bool abajo = false;
    if (i < n && (linea[i] == u'+' || linea[i] == u'-')) abajo = linea[i++] == u'-';
    long long potencia = 0;
    const qsizetype desde = i;
    for (; i < n && cifra(linea[i]); ++i)
      if (potencia < 1000000000) potencia = 10 * potencia + (linea[i].unicode() - u'0');
    if (i == desde || i != n) return 0;
    escala += abajo ? -potencia : potencia;
  }
  qsizetype primera = 0;
  while (primera < cifras.size() && cifras[primera] == '0') ++primera;
  if (primera == cifras.size()) return 0;  // zero
  cifras.remove(0, primera);
  while (escala < 0 && cifras.back() == '0') {
    cifras.chop(1);
    ++escala;
  }
  if (escala < 0 || negativo) return 0;  // a fraction, or below zero
  if (cifras.size() + escala > 7) return -1;  // 10^7 or more
  long long valor = 0;
  for (char c : cifras) valor = 10 * valor + (c - '0');
  for (long long k = 0; k < escala; ++k) valor *= 10;
  if (valor > kMaxFilasFDP) return -1;
  return valor < 2 ? 0 : static_cast<int>(valor);
}

LecturaFDP LeerDatosFDP(const QString& ruta) {
  LecturaFDP l;
  LectorLineas lector(ruta);
  if (!lector.abierto()) return l;
  QString linea;
  // The count line: the first line that is not blank.
  bool hayCuenta = lector.siguiente(linea);
  if (hayCuenta && linea.startsWith(QChar(0xFEFF))) linea.remove(0, 1);  // a byte-order mark
  while (hayCuenta && enBlanco(linea)) hayCuenta = lector.siguiente(linea);
  if (lector.fallo()) return l;
  const int n = hayCuenta ? FilasDeLaCuenta(linea) : 0;
  if (n < 0) {
    l.resultado = LecturaFDP::DemasiadasFilas;
    return l;
  }
  if (n == 0) {
    l.resultado = LecturaFDP::FilaMala;
    l.fila = 0;
    l.regla = LecturaFDP::Cuenta;
    return l;
  }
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

ResultadoCargaFDP CargarDatosFDP(const QString& ruta) {
  Estado& g = estado();
  g.FDPAceptado = false;
  if (ruta.trimmed().isEmpty()) return {};
  g.FicheroFDP = ruta;
  const LecturaFDP l = LeerDatosFDP(ruta);
  if (l.resultado != LecturaFDP::Bien) {
    RechazoFDP r;
    r.fichero = ruta;
    if (l.resultado == LecturaFDP::Ilegible) r.mensaje = 1321;
    if (l.resultado == LecturaFDP::DemasiadasFilas) r.mensaje = 1403;
    if (l.resultado == LecturaFDP::FilaMala) {
      r.mensaje = 1319;
      r.fila = l.fila;
      r.regla = l.regla == LecturaFDP::EMayuscula    ? 1459
                : l.regla == LecturaFDP::FaltanFilas ? 1461
                : l.regla == LecturaFDP::Cuenta      ? 1462
                                                     : 1458;
    }
    return {CargaFDP::Rechazado, r};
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
  QString texto = Mensaje(r.mensaje);
  if (r.mensaje == 1403) texto += QLatin1Char(' ') + QString::number(kMaxFilasFDP);
  if (r.mensaje == 1319)
    texto += QLatin1Char(' ') + QString::number(r.fila) + QLatin1Char(' ') + Mensaje(1320) + QLatin1Char('\n') +
             Mensaje(r.regla);
  // Every refusal names the file.
  return texto + QLatin1Char('\n') + Mensaje(1457) + QLatin1Char(' ') + QDir::toNativeSeparators(r.fichero);
}

}  // namespace krtview
