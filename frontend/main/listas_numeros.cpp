#include "main/listas_numeros.h"

#include "foundation/numeros.h"

namespace krtview {

QStringList ElementosLista(const QString& lista) {
  if (lista.isEmpty()) return {};
  return lista.split(QLatin1Char(','));
}

double MayorValor(const QString& lista) {
  double m = 0.0;
  for (const QString& e : ElementosLista(lista))
    if (EsNumerico(e) && ANumero(e) > m) m = ANumero(e);
  return m;
}

}  // namespace krtview
