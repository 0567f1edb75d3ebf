#include "foundation/coma_decimal.h"

#include "foundation/entrada_numero.h"

namespace krtview {

int TeclaDeUnNumero(int tecla) { return tecla == ',' ? '.' : tecla; }

QString TextoDeUnNumero(const QString& texto) {
  // A thousands group keeps its comma: the field's check names it.
  if (EsGrupoDeMiles(texto)) return texto;
  QString t = texto;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t;
}

}  // namespace krtview
