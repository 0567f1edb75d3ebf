/*
 * Builds the message that says why an entry is not one number. An ambiguous thousands group gets
 * both of its readings, the decimal one with trailing zeros dropped and the whole one with its
 * comma removed.
 */
#include "foundation/entrada_numero.h"

#include <QRegularExpression>

#include "foundation/idiomas.h"
#include "foundation/numeros.h"

namespace krtview {

bool EsGrupoDeMiles(const QString& texto) {
  // Anchored at both ends, so a second comma, a point or any other character makes the match fail.
  static const QRegularExpression re(QStringLiteral("^[ \\t]*[+-]?[1-9][0-9]{0,2},[0-9]{3}[ \\t]*$"));
  return re.match(texto).hasMatch();
}

QString Entrecomillado(const QString& texto) {
  if (texto.size() >= 2 && texto.startsWith(u'"') && texto.endsWith(u'"')) return texto;
  return u'"' + texto + u'"';
}

QString FaltaDeNumero(const QString& texto) {
  if (EsNumerico(texto)) return {};
  if (texto.trimmed().isEmpty()) return Mensaje(2520);
  if (EsGrupoDeMiles(texto)) {
    const QString t = texto.trimmed();
    // The two readings: the comma a decimal point (its trailing zeros
    // dropped: 2,500 is 2.5, 1,000 is 1) or a thousands separator.
    QString decimal = QString(t).replace(u',', u'.');
    while (decimal.endsWith(u'0')) decimal.chop(1);
    // A group of zeros leaves a bare point, as "1,000" becomes "1." here, so the point goes too.
    if (decimal.endsWith(u'.')) decimal.chop(1);
    return Entrecomillado(texto) + u' ' + Mensaje(2522) + u' ' + decimal + u' ' + Mensaje(2523) + u' ' +
           QString(t).remove(u',') + u'.';
  }
  return Entrecomillado(texto) + u' ' + Mensaje(2521);
}

}  // namespace krtview
