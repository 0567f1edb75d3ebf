#include "controls/rotulobarra.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace krtview {

namespace {

const char* const kVigilada = "krtRotuloVigilado";

void mostrar(QAction* accion, QString texto) {
  texto.replace(QLatin1Char('&'), QStringLiteral("&&"));
  if (accion->text() != texto) accion->setText(texto);
}

// Cuts the caption until its item ends inside the bar. The bar lays out its
// items as it likes (margins, spacing of the style): each pass measures by
// how much the item overruns and takes that off the text.
void ajustar(QMenuBar* barra, QAction* accion) {
  const QString texto = RotuloBarra(accion);
  mostrar(accion, texto);
  if (!barra->isVisible() || !accion->isVisible() || texto.isEmpty()) return;
  const int borde = barra->style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, barra);
  const QFontMetrics fm = barra->fontMetrics();
  int ancho = fm.horizontalAdvance(texto);
  for (int pasada = 0; pasada < 8 && ancho > 0; ++pasada) {
    const QRect r = barra->actionGeometry(accion);
    const int exceso = r.x() + r.width() - (barra->width() - borde);
    if (exceso <= 0) return;
    ancho = std::max(0, ancho - exceso - 1);
    mostrar(accion, fm.elidedText(texto, Qt::ElideMiddle, ancho));
  }
}

// Fits the captions of its bar again when the bar changes size.
class AjusteRotulo : public QObject {
 public:
  AjusteRotulo(QMenuBar* barra, QAction* accion) : QObject(barra), barra_(barra), accion_(accion) {
    barra->installEventFilter(this);
  }
 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (objeto == barra_ && accion_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::Show))
      ajustar(barra_, accion_);
    return QObject::eventFilter(objeto, evento);
  }

 private:
  QMenuBar* barra_;
  QPointer<QAction> accion_;
};

}  // namespace

void PonerRotuloBarra(QMenuBar* barra, QAction* accion, const QString& texto) {
  accion->setData(texto);
  accion->setToolTip(texto);
  if (!accion->property(kVigilada).toBool()) {
    accion->setProperty(kVigilada, true);
    new AjusteRotulo(barra, accion);
  }
  ajustar(barra, accion);
}

QString RotuloBarra(const QAction* accion) { return accion->data().toString(); }

}  // namespace krtview
