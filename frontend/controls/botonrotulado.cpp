#include "controls/botonrotulado.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

#include <algorithm>

namespace krtview {

namespace {
constexpr int kMarca = 12;     // side of the stop mark, pixels
constexpr int kSeparacion = 6;  // between the mark and the text
constexpr int kMargen = 4;      // around the text
const QColor kRojo(200, 30, 30);
}  // namespace

BotonRotulado::BotonRotulado(QWidget* padre) : QPushButton(padre) {}

void BotonRotulado::setEncabezado(const QString& texto) {
  encabezado_ = texto;
  updateGeometry();
  update();
}

QStringList BotonRotulado::lineas(const QString& texto, int ancho) const {
  QStringList r;
  if (texto.isEmpty()) return r;
  QTextLayout disposicion(texto, font());
  QTextOption opcion;
  opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  disposicion.setTextOption(opcion);
  disposicion.beginLayout();
  for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
    l.setLineWidth(std::max(1, ancho));
    r << texto.mid(l.textStart(), l.textLength()).trimmed();
  }
  disposicion.endLayout();
  return r;
}

BotonRotulado::Medidas BotonRotulado::medir() const {
  QStyleOptionButton o;
  initStyleOption(&o);
  Medidas m;
  m.contenido = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this);
  m.area = m.contenido.adjusted(kMargen + kMarca + kSeparacion, kMargen, -kMargen, -kMargen);
  m.negrita = font();
  m.negrita.setBold(true);
  m.cabecera = encabezado_.isEmpty() ? 0 : QFontMetrics(m.negrita).height();
  m.salto = fontMetrics().lineSpacing();
  return m;
}

QStringList BotonRotulado::LineasTexto() const { return lineas(text(), medir().area.width()); }

int BotonRotulado::AltoPara(const QString& texto) const {
  const Medidas m = medir();
  const int marco = height() - m.contenido.height();  // the bevel around the contents
  const int n = static_cast<int>(lineas(texto, m.area.width()).size());
  return std::max(kMarca, m.cabecera + n * m.salto) + 2 * kMargen + marco;
}

QSize BotonRotulado::sizeHint() const { return {width(), AltoPara(text())}; }

QSize BotonRotulado::minimumSizeHint() const { return {kMarca + 2 * kSeparacion + 2 * kMargen, AltoPara(text())}; }

void BotonRotulado::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton o;
  initStyleOption(&o);
  o.text.clear();
  o.icon = QIcon();
  p.drawControl(QStyle::CE_PushButton, o);
  const Medidas m = medir();
  const QRect& contenido = m.contenido;
  const QRect& area = m.area;
  const int cabecera = m.cabecera;
  const int salto = m.salto;
  const QStringList l = lineas(text(), area.width());
  const int alto = cabecera + static_cast<int>(l.size()) * salto;
  int y = area.top() + std::max(0, (area.height() - alto) / 2);
  // The stop mark beside the heading.
  const QRect marca(contenido.left() + kMargen, y + (std::max(cabecera, salto) - kMarca) / 2, kMarca, kMarca);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(isEnabled() ? kRojo : palette().color(QPalette::Disabled, QPalette::ButtonText));
  p.drawRoundedRect(marca, 2, 2);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  if (cabecera > 0) {
    p.setFont(m.negrita);
    p.drawText(QRect(area.left(), y, area.width(), cabecera), Qt::AlignLeft | Qt::AlignVCenter, encabezado_);
    p.setFont(font());
    y += cabecera;
  }
  for (const QString& linea : l) {
    p.drawText(QRect(area.left(), y, area.width(), salto), Qt::AlignLeft | Qt::AlignVCenter, linea);
    y += salto;
  }
}

}  // namespace krtview
