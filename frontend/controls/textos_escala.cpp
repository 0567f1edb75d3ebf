#include "controls/textos_escala.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/numeros.h"

namespace krtview {

namespace {

// The value rounded to six significant digits.
double SeisCifras(double v) {
  char texto[40];
  std::snprintf(texto, sizeof texto, "%.5e", v);
  return std::strtod(texto, nullptr);
}

}  // namespace

QString TextoLimiteEscala(double v, const QString& patron) {
  QString texto = Formato(v, patron);
  if (!std::isfinite(v) || v == 0.0) return texto;
  const double buscado = SeisCifras(v);
  // The decimals of the mantissa end where the exponent begins, or at the end.
  qsizetype fin = patron.size();
  for (qsizetype i = 0; i + 1 < patron.size(); ++i)
    if ((patron[i] == QLatin1Char('E') || patron[i] == QLatin1Char('e')) &&
        (patron[i + 1] == QLatin1Char('+') || patron[i + 1] == QLatin1Char('-'))) {
      fin = i;
      break;
    }
  QString mas = patron;
  if (!mas.left(fin).contains(QLatin1Char('.'))) {
    mas.insert(fin, QLatin1Char('.'));
    ++fin;
  }
  // Six significant digits need at most 15 decimals between 1E-4 and 1E+4,
  // where the fixed patterns serve; the exponent forms need at most five.
  for (int extra = 0; extra < 16 && SeisCifras(Val(texto)) != buscado; ++extra) {
    mas.insert(fin, QLatin1Char('0'));
    ++fin;
    texto = Formato(v, mas);
  }
  return texto;
}

QString TextoLimiteMasAncho() { return QStringLiteral("-0.000123457"); }

}  // namespace krtview
