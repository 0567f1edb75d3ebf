#include "setup/vista_previa_fdp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include "foundation/idiomas.h"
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

// The lines of a text file one after another, as the rows need them, so
// that what follows the last counted row is never read. Lines end at CR LF,
// a lone CR or a lone LF; a last line without an end counts.
class LectorLineas {
 public:
  explicit LectorLineas(const QString& ruta) : f_(ruta) {
    // Only a plain file: a pipe or a device would block or never end.
    abierto_ = EsArchivoRegular(ruta) && f_.open(QIODevice::ReadOnly);
  }
  bool abierto() const { return abierto_; }
  bool fallo() const { return f_.error() != QFileDevice::NoError; }

  // The next line; false at the end of the file or on a read error.
  bool siguiente(QString& linea) {
    for (;;) {
      const char* d = buffer_.constData() + inicio_;
      const qsizetype n = buffer_.size() - inicio_;
      qsizetype i = 0;
      while (i < n && d[i] != '\r' && d[i] != '\n') ++i;
      // A CR at the end of what has been read may be the first half of CR LF.
      const bool completa = i < n && !(d[i] == '\r' && i + 1 == n && !fin_);
      if (completa || (fin_ && n > 0)) {
        linea = QString::fromUtf8(d, i);
        qsizetype largo = i;
        if (i < n) largo += d[i] == '\r' && i + 1 < n && d[i + 1] == '\n' ? 2 : 1;
        inicio_ += largo;
        return true;
      }
      if (fin_ || !leerMas()) return false;
    }
  }

 private:
  bool leerMas() {
    buffer_.remove(0, inicio_);
    inicio_ = 0;
    const QByteArray trozo = f_.read(1 << 16);
    if (trozo.isEmpty()) fin_ = true;
    buffer_ += trozo;
    return !fallo();
  }

  QFile f_;
  bool abierto_ = false;
  bool fin_ = false;
  QByteArray buffer_;
  qsizetype inicio_ = 0;
};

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
  std::stable_sort(l.puntos.begin(), l.puntos.end(), [](const PuntoXY& a, const PuntoXY& b) { return a.x < b.x; });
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
  const QString archivo = QLatin1Char('\n') + Mensaje(1457) + QLatin1Char(' ') + QDir::toNativeSeparators(ruta);
  if (l.resultado == LecturaFDP::Ilegible) {
    servicios().MsgBox(Mensaje(1321) + archivo, mb::Critical, Mensaje(1311));
    return CargaFDP::Rechazado;
  }
  if (l.resultado == LecturaFDP::DemasiadasFilas) {
    servicios().MsgBox(Mensaje(1403) + QLatin1Char(' ') + QString::number(kMaxFilasFDP) + archivo, mb::Critical,
                       Mensaje(1311));
    return CargaFDP::Rechazado;
  }
  if (l.resultado == LecturaFDP::FilaMala) {
    const int regla = l.regla == LecturaFDP::EMayuscula    ? 1459
                      : l.regla == LecturaFDP::FaltanFilas ? 1461
                                                           : 1458;
    servicios().MsgBox(Mensaje(1319) + QLatin1Char(' ') + QString::number(l.fila) + QLatin1Char(' ') + Mensaje(1320) +
                           QLatin1Char('\n') + Mensaje(regla) + archivo,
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
