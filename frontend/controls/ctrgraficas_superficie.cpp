// The plot control's surface, its legends and the frame around the plot.
#include "controls/ctrgraficas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/ctrgraficas_comun.h"
#include "controls/inputcodes.h"

namespace krtview {

namespace {

// Cuts the segment a-b to the rectangle (Liang-Barsky); false when nothing is left.
bool recortar(QPointF& a, QPointF& b, const QRectF& r) {
  // t0 and t1 bound the part of a-b (t from 0 to 1) inside the rectangle. Each edge gives p and q:
  // p 0 means the segment is parallel to that edge and wholly outside when q < 0; p < 0 edges
  // raise t0, p > 0 edges lower t1, and the segment is gone once they cross. Example: a (-10,5), b
  // (10,5), rectangle x from 0 to 20: p -20, q -10 give t0 0.5, so a becomes (0,5) and b stays.
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  // The original start is kept because a is overwritten before b is computed from it.
  const QPointF a0 = a;
  a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
  b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
  return true;
}

}  // namespace

using namespace grafica;

// Keeps a line width within 1..kGrosorMaximo, so zero or negative widths still draw one pixel.
int GrosorDibujado(int grosor) { return std::clamp(grosor, 1, kGrosorMaximo); }

// Only indices 0 to 15 have a colour; any other index gives nullopt. paintEvent uses index 1 for
// the zoom band.
std::optional<QColor> ColorPaleta(int i) {
  static const int rgb[16][3] = {{0, 0, 0},       {0, 0, 128},     {0, 128, 0},   {0, 128, 128},
                                 {128, 0, 0},     {128, 0, 128},   {128, 128, 0}, {192, 192, 192},
                                 {128, 128, 128}, {0, 0, 255},     {0, 255, 0},   {0, 255, 255},
                                 {255, 0, 0},     {255, 0, 255},   {255, 255, 0}, {255, 255, 255}};
  if (i < 0 || i > 15) return std::nullopt;
  return QColor(rgb[i][0], rgb[i][1], rgb[i][2]);
}

// =============================================================== surface

SuperficieGrafica::SuperficieGrafica(ctrgraficas* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  // Tracking delivers moves with no button held, which the owner's MouseMove turns into the
  // coordinate tooltip.
  setMouseTracking(true);
  // A click takes the focus from a scale box; Tab passes by, as the surface
  // shows no focus and takes no key.
  setFocusPolicy(Qt::ClickFocus);
  // A 1x1 white image keeps the surface paintable before its first resize; asegurarImagen sizes it
  // afterwards.
  imagen_ = QImage(1, 1, QImage::Format_RGB32);
  imagen_.fill(Qt::white);
}

QPointF SuperficieGrafica::APixel(double x, double y) const {
  // ScaleLeft/ScaleTop are the plot values at the widget's top-left corner and
  // ScaleWidth/ScaleHeight the spans it shows; e.g. ScaleLeft 0, ScaleWidth 10, width 200 and x
  // 2.5 give 50 px. A negative ScaleHeight makes y grow upward.
  return QPointF((x - ScaleLeft) / ScaleWidth * width(), (y - ScaleTop) / ScaleHeight * height());
}

// Inverse of APixel; max(1, …) keeps a zero-sized widget from dividing by zero.
PuntoXY SuperficieGrafica::APlot(const QPointF& p) const {
  return {ScaleLeft + p.x() * ScaleWidth / std::max(1, width()),
          ScaleTop + p.y() * ScaleHeight / std::max(1, height())};
}

// Returned as a magnitude since ScaleHeight may be negative.
double SuperficieGrafica::AltoEnUnidades(double pixeles) const {
  return std::fabs(pixeles * ScaleHeight / std::max(1, height()));
}

// The image is replaced only when the widget size changes, and the new one is white, so a resize
// discards everything drawn before.
void SuperficieGrafica::asegurarImagen() {
  const QSize tam(std::max(1, width()), std::max(1, height()));
  if (imagen_.size() == tam) return;
  imagen_ = QImage(tam, QImage::Format_RGB32);
  imagen_.fill(Qt::white);
}

void SuperficieGrafica::Cls() {
  asegurarImagen();
  imagen_.fill(Qt::white);
  update();
}

// Dash styles apply only at widths of 1 or less; thicker pens stay solid with round caps, and
// DrawStyle 5 draws no outline at all.
QPen SuperficieGrafica::pluma(const QColor& color) const {
  QPen pen(color);
  pen.setWidth(std::max(1, DrawWidth));
  pen.setCapStyle(DrawWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  Qt::PenStyle s = Qt::SolidLine;
  if (DrawStyle == 5) {
    s = Qt::NoPen;
  } else if (DrawWidth <= 1) {
    switch (DrawStyle) {
      case 1: s = Qt::DashLine; break;
      case 2: s = Qt::DotLine; break;
      case 3: s = Qt::DashDotLine; break;
      case 4: s = Qt::DashDotDotLine; break;
      default: break;
    }
  }
  pen.setStyle(s);
  return pen;
}

void SuperficieGrafica::prepararPintor(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing, false);
  // In any mode other than 14 the painter keeps its default composition.
  if (DrawMode == 14) p.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination);
}

void SuperficieGrafica::Linea(PuntoXY a, PuntoXY b, const QColor& color) {
  if (!finito(a) || !finito(b)) return;
  // A zero scale span turns finite plot values into non-finite pixels, which are skipped here.
  QPointF pa = APixel(a.x, a.y), pb = APixel(b.x, b.y);
  if (!std::isfinite(pa.x()) || !std::isfinite(pa.y()) || !std::isfinite(pb.x()) || !std::isfinite(pb.y()))
    return;
  // Clipping to the widget plus a 64 px margin keeps huge coordinates out of QPainter while lines
  // ending just outside still reach the edges.
  const double m = 64.0;
  if (!recortar(pa, pb, QRectF(-m, -m, width() + 2 * m, height() + 2 * m))) return;
  asegurarImagen();
  QPainter p(&imagen_);
  prepararPintor(p);
  p.setPen(pluma(color));
  p.drawLine(pa, pb);
  update();
}

void SuperficieGrafica::Circulo(PuntoXY c, double r, const QColor& color) {
  if (!finito(c) || !std::isfinite(r)) return;
  const QPointF pc = APixel(c.x, c.y);
  // The radius is converted with the horizontal scale only, so the circle stays round in pixels
  // whatever ScaleHeight is.
  const double rp = std::fabs(r / ScaleWidth * width());
  if (!std::isfinite(pc.x()) || !std::isfinite(pc.y()) || !std::isfinite(rp)) return;
  const double m = 64.0 + rp;
  // Skipped when the centre lies farther outside than the margin plus the radius, so no part could
  // show.
  if (pc.x() < -m || pc.y() < -m || pc.x() > width() + m || pc.y() > height() + m) return;
  asegurarImagen();
  QPainter p(&imagen_);
  prepararPintor(p);
  p.setPen(pluma(color));
  // FillStyle 0 fills with FillColor; any other value leaves the inside unpainted.
  if (FillStyle == 0)
    p.setBrush(FillColor);
  else
    p.setBrush(Qt::NoBrush);
  p.drawEllipse(pc, rp, rp);
  update();
}

void SuperficieGrafica::FijarBanda(std::optional<std::pair<PuntoXY, PuntoXY>> banda) {
  banda_ = banda;
  update();
}

// The band is drawn over the image on each paint and never into it, so FijarBanda(nullopt) removes
// it without redrawing curves; normalized() handles drags up or to the left.
void SuperficieGrafica::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, imagen_);
  if (banda_) {
    QPen pen(*ColorPaleta(1));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(APixel(banda_->first.x, banda_->first.y), APixel(banda_->second.x, banda_->second.y))
                   .normalized());
  }
}

void SuperficieGrafica::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  asegurarImagen();
}

// The owner receives plot coordinates and the numeric button codes of inputcodes.
void SuperficieGrafica::mousePressEvent(QMouseEvent* e) {
  const PuntoXY q = APlot(e->position());
  owner_->pctgrafico_MouseDown(mouseButtonCode(e->button()), q.x, q.y);
}

void SuperficieGrafica::mouseMoveEvent(QMouseEvent* e) {
  const PuntoXY q = APlot(e->position());
  owner_->pctgrafico_MouseMove(mouseButtonsCode(e->buttons()), q.x, q.y);
}

void SuperficieGrafica::mouseReleaseEvent(QMouseEvent* e) {
  const PuntoXY q = APlot(e->position());
  owner_->pctgrafico_MouseUp(mouseButtonCode(e->button()), q.x, q.y);
}

// =============================================================== legends

EtiquetaLeyenda::EtiquetaLeyenda(ctrgraficas* owner, int indice, QWidget* parent)
    : QLabel(parent), owner_(owner), indice_(indice) {
  setObjectName(QStringLiteral("lbleyenda%1").arg(indice));
  setMouseTracking(true);
  setAttribute(Qt::WA_TranslucentBackground);
}

// A left press starts a drag: the owner learns the grab offset, the label keeps the grab point and
// its start position, and raise() puts it above sibling widgets.
void EtiquetaLeyenda::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  owner_->lbleyenda_MouseMove(indice_, tw(p.x()), tw(p.y()));
  arrastrando_ = true;
  agarre_ = p;
  origen_ = pos();
  raise();
}

void EtiquetaLeyenda::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (!arrastrando_) {
    owner_->lbleyenda_MouseMove(indice_, tw(p.x()), tw(p.y()));
    return;
  }
  // The pointer position is label-local, so moving by its distance from the grab point keeps the
  // grab point under the pointer.
  move(pos() + p - agarre_);
}

// The label is put back at its start; only a drop inside the surface then calls
// pctgrafico_DragDrop, which places it from plot coordinates.
void EtiquetaLeyenda::mouseReleaseEvent(QMouseEvent* e) {
  if (!arrastrando_ || e->button() != Qt::LeftButton) return;
  arrastrando_ = false;
  // The drop point in the surface's coordinates.
  auto* sup = owner_->pctgrafico();
  const QPoint enSup = mapTo(sup, e->position().toPoint());
  move(origen_);
  if (!sup->rect().contains(enSup)) return;
  const PuntoXY q = sup->APlot(QPointF(enSup));
  owner_->pctgrafico_DragDrop(q.x, q.y);
}

// =============================================================== plot region

void RegionGrafica::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  // Lineh and Linev hold twips; each end is divided by kTwipsPerPixel before drawing.
  auto linea = [&](const QLineF& l) {
    p.drawLine(QLineF(l.x1() / kTwipsPerPixel, l.y1() / kTwipsPerPixel, l.x2() / kTwipsPerPixel,
                      l.y2() / kTwipsPerPixel));
  };
  for (const QLineF& l : Lineh) linea(l);
  for (const QLineF& l : Linev) linea(l);
  if (marco) DibujarMarco(p, marco->geometry(), palette().color(QPalette::WindowText));
}

// Four one-pixel bars just outside sup: top, bottom, left, right. The horizontal bars are W + 2
// wide so they also fill the corners.
void grafica::DibujarMarco(QPainter& p, const QRect& sup, const QColor& color) {
  const QRectF r(sup);
  const double L = r.left(), T = r.top(), W = r.width(), H = r.height();
  for (const QRectF& barra : {QRectF(L - 1, T - 1, W + 2, 1), QRectF(L - 1, T + H, W + 2, 1), QRectF(L - 1, T, 1, H),
                              QRectF(L + W, T, 1, H)})
    p.fillRect(barra, color);
}

}  // namespace krtview
