#include "setup/listas_numeros.h"

namespace krtview {

QStringList ElementosLista(const QString& lista) {
  if (lista.isEmpty()) return {};
  return lista.split(QLatin1Char(','));
}

}  // namespace krtview
