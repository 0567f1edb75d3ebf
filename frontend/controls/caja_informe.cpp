#include "controls/caja_informe.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>

#include <cmath>

namespace krtview {

namespace {

// What the box takes beside its text on each side: the frame and the
// document's margin.
qreal Borde(const QTextEdit* caja) { return caja->frameWidth() + caja->document()->documentMargin(); }

int Barra(const QTextEdit* caja) { return caja->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, caja); }

}  // namespace

void PrepararCajaInforme(QTextEdit* caja) {
  caja->setReadOnly(true);
  caja->setLineWrapMode(QTextEdit::NoWrap);
  QFont fuente(QStringLiteral("DejaVu Sans Mono"), 9);
  fuente.setStyleHint(QFont::TypeWriter);
  if (!QFontInfo(fuente).fixedPitch()) {
    const int puntos = fuente.pointSize();
    fuente = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fuente.setPointSize(puntos);
  }
  caja->setFont(fuente);
  caja->document()->setDefaultFont(fuente);
}

int AnchoCajaInforme(const QTextEdit* caja) {
  const QFontMetricsF fm(caja->document()->defaultFont());
  // One column more for the cursor at the end of a full line.
  const qreal texto = fm.horizontalAdvance(QString(kColumnasInforme + 1, QLatin1Char('0')));
  return static_cast<int>(std::ceil(texto + 2 * Borde(caja))) + Barra(caja);
}

int AltoCajaInforme(const QTextEdit* caja, int lineas) {
  const QFontMetricsF fm(caja->document()->defaultFont());
  return static_cast<int>(std::ceil(lineas * fm.lineSpacing() + 2 * Borde(caja))) + Barra(caja);
}

}  // namespace krtview
