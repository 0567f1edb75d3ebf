#include "controls/textos_escala.h"

#include <QStringList>

#include "foundation/numeros.h"

namespace krtview {

QString TextoLimiteEscala(double v) { return TextoCifras(v, 6); }

QStringList TextosLimiteMasAnchos() {
  return {QStringLiteral("-0.000888888"), QStringLiteral("-8.88888E-88"), QStringLiteral("-888888")};
}

}  // namespace krtview
