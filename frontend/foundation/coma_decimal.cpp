#include "foundation/coma_decimal.h"

namespace krtview {

int TeclaDeUnNumero(int tecla) { return tecla == ',' ? '.' : tecla; }

QString TextoDeUnNumero(const QString& texto) {
  QString t = texto;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t;
}

}  // namespace krtview
