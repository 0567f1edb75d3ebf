// Where the plot's boxes and labels show their texts.
#include "controls/lugar_texto.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace krtview {

namespace {

// A line edit's room between its text area and its text line, pixels.
constexpr int kMargenHorizontal = 2;

}  // namespace

QRect LugarTextoLinea(const QRect& area, Qt::Alignment alineacion, int anchoTexto, int altoLinea) {
  const int top = area.y() + (area.height() - altoLinea + 1) / 2;
  const QRect linea(area.x() + kMargenHorizontal, top, area.width() - 2 * kMargenHorizontal, altoLinea);
  // The box counts one pixel after the text; a text that fits is moved
  // along the line as its alignment says.
  const int usado = anchoTexto + 1;
  int desplazamiento = 0;
  if (usado <= linea.width()) {
    if (alineacion & Qt::AlignRight)
      desplazamiento = linea.width() - usado - 1;
    else if (alineacion & Qt::AlignHCenter)
      desplazamiento = -((usado - linea.width()) / 2);
  }
  return QRect(linea.x() + desplazamiento, top, anchoTexto, altoLinea);
}

QRect LugarAreaTexto(const QLineEdit* caja, const QWidget* respecto) {
  QStyleOptionFrame opcion;
  opcion.initFrom(caja);
  opcion.rect = caja->rect();
  opcion.lineWidth = caja->hasFrame() ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, caja) : 0;
  opcion.midLineWidth = 0;
  opcion.state |= QStyle::State_Sunken;
  if (caja->isReadOnly()) opcion.state |= QStyle::State_ReadOnly;
  opcion.features = QStyleOptionFrame::None;
  const QRect area = caja->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, caja)
                         .marginsRemoved(caja->textMargins());
  return area.translated(caja->mapTo(respecto, QPoint(0, 0)));
}

QRect LugarTextoCaja(const QLineEdit* caja, const QWidget* respecto) {
  const QFontMetricsF fm(caja->font());
  const int ancho = static_cast<int>(std::lround(fm.horizontalAdvance(caja->text())));
  const Qt::Alignment alineacion = QStyle::visualAlignment(caja->layoutDirection(), caja->alignment());
  return LugarTextoLinea(LugarAreaTexto(caja, respecto), alineacion, ancho, QFontMetrics(caja->font()).height());
}

}  // namespace krtview
