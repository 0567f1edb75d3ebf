/*
 * Splits comma lists into their items and writes the zero of every number that begins with its
 * point.
 */
#include "setup/listas_numeros.h"

namespace krtview {

QStringList ElementosLista(const QString& lista) {
  if (lista.isEmpty()) return {};
  return lista.split(QLatin1Char(','));
}

QString ConCeroInicial(const QString& lista) {
  QStringList items = ElementosLista(lista);
  bool cambio = false;
  for (QString& item : items) {
    const qsizetype punto = item.startsWith(QLatin1Char('-')) ? 1 : 0;
    // For "-.5", punto is 1 and a digit follows the point, so "0" goes in at 1, giving "-0.5". A
    // lone "." or "-." stays as it is.
    if (item.size() > punto + 1 && item[punto] == QLatin1Char('.') && item[punto + 1] >= QLatin1Char('0') && item[punto + 1] <= QLatin1Char('9')) {
      item.insert(punto, QLatin1Char('0'));
      cambio = true;
    }
  }
  // A list with no item changed comes back exactly as given.
  return cambio ? items.join(QLatin1Char(',')) : lista;
}

}  // namespace krtview
