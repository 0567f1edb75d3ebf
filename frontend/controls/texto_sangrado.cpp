#include "controls/texto_sangrado.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace krtview {

void PonerTextoSangrado(QTextEdit* caja, const QString& texto) {
  caja->setPlainText(texto);
  QTextDocument* documento = caja->document();
  const QFontMetricsF fm(documento->defaultFont());
  QTextCursor cursor(documento);
  for (QTextBlock b = documento->begin(); b.isValid(); b = b.next()) {
    const QString linea = b.text();
    qsizetype blancos = 0;
    while (blancos < linea.size() && linea[blancos] == QLatin1Char(' ')) ++blancos;
    if (blancos == 0 || blancos == linea.size()) continue;
    // The whole line moves right by its blanks' width and its first line
    // back by as much: the blanks stay, the wrapped lines start under the text.
    const qreal ancho = fm.horizontalAdvance(linea.left(blancos));
    QTextBlockFormat formato = b.blockFormat();
    formato.setLeftMargin(ancho);
    formato.setTextIndent(-ancho);
    cursor.setPosition(b.position());
    cursor.setBlockFormat(formato);
  }
}

}  // namespace krtview
