#include "dialogs/dibujos.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace krtview {

namespace {

const QColor kAzul(40, 90, 170);
const QColor kRojo(190, 50, 50);
const QColor kVerde(30, 140, 90);

QImage lienzo(QSize tamano, QColor fondo) {
  QImage img(tamano, QImage::Format_ARGB32_Premultiplied);
  img.fill(fondo);
  return img;
}

// A curve y = f(x) for x in [0, xmax] into the rectangle, values 0..ymax
// upwards.
template <typename F>
QPainterPath curva(const QRectF& r, double xmax, double ymax, F f) {
  QPainterPath p;
  const int pasos = 200;
  for (int k = 0; k <= pasos; ++k) {
    const double x = xmax * k / pasos;
    const QPointF q(r.left() + r.width() * x / xmax, r.bottom() - r.height() * f(x) / ymax);
    if (k == 0)
      p.moveTo(q);
    else
      p.lineTo(q);
  }
  return p;
}

// The classic three-Gaussian fit of a 1s Slater function of exponent 1:
// contraction coefficients of normalised Gaussians and their exponents.
struct Gaussiana {
  double c, b;
  // Height at r = 0 relative to the normalised exp(-r).
  double altura() const { return c * std::pow(2 * b / std::numbers::pi, 0.75) * std::sqrt(std::numbers::pi); }
  double operator()(double r) const { return altura() * std::exp(-b * r * r); }
};
constexpr Gaussiana kAjuste[3] = {{0.444635, 0.109818}, {0.535328, 0.405771}, {0.154329, 2.227660}};
double suma(double r) {
  double s = 0;
  for (const auto& g : kAjuste) s += g(r);
  return s;
}

void flecha(QPainter& p, QPointF desde, QPointF hasta) {
  p.drawLine(desde, hasta);
  const QPointF d = hasta - desde;
  const double largo = std::hypot(d.x(), d.y());
  if (largo <= 0) return;
  const QPointF u = d / largo, n(-u.y(), u.x());
  const double a = 6;
  p.drawLine(hasta, hasta - a * u + 0.5 * a * n);
  p.drawLine(hasta, hasta - a * u - 0.5 * a * n);
}

}  // namespace

QImage DibujarLogo(QSize tamano) {
  QImage img = lienzo(tamano, Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(img.rect()).adjusted(2, 2, -2, -2);
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(30, 60, 120));
  g.setColorAt(1, QColor(70, 130, 200));
  p.setPen(QPen(QColor(20, 40, 80), 2));
  p.setBrush(g);
  p.drawRoundedRect(r, r.width() * 0.18, r.height() * 0.18);

  const QRectF graf = r.adjusted(r.width() * 0.15, r.height() * 0.2, -r.width() * 0.12, -r.height() * 0.15);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 110), std::max(1.0, r.width() / 60)));
  for (const auto& ga : kAjuste) p.drawPath(curva(graf, 4, 1, ga));
  p.setPen(QPen(QColor(255, 210, 90), std::max(1.5, r.width() / 28), Qt::SolidLine, Qt::RoundCap));
  p.drawPath(curva(graf, 4, 1, [](double x) { return std::exp(-x); }));
  p.setPen(QPen(Qt::white, std::max(1.0, r.width() / 80)));
  p.drawLine(graf.bottomLeft(), graf.bottomRight());
  p.drawLine(graf.bottomLeft(), graf.topLeft());
  return img;
}

QImage DibujarAjusteGaussiano(QSize tamano) {
  QImage img = lienzo(tamano, Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF graf = QRectF(img.rect()).adjusted(18, 10, -10, -18);
  p.setPen(QPen(Qt::darkGray, 1));
  flecha(p, graf.bottomLeft(), graf.bottomRight() + QPointF(6, 0));
  flecha(p, graf.bottomLeft(), graf.topLeft() - QPointF(0, 6));
  QFont f = p.font();
  f.setPixelSize(11);
  f.setItalic(true);
  p.setFont(f);
  p.drawText(QPointF(graf.right() - 6, graf.bottom() + 14), QStringLiteral("r"));

  const double xmax = 4.5, ymax = 1.05;
  for (int k = 0; k < 3; ++k) {
    QColor c = kVerde;
    c.setAlpha(70 + 50 * k);
    p.setPen(QPen(c, 1.2, Qt::DashLine));
    p.drawPath(curva(graf, xmax, ymax, kAjuste[k]));
  }
  p.setPen(QPen(kAzul, 2.4));
  p.drawPath(curva(graf, xmax, ymax, [](double x) { return std::exp(-x); }));
  p.setPen(QPen(kRojo, 1.4, Qt::DotLine));
  p.drawPath(curva(graf, xmax, ymax, suma));
  return img;
}

QString SimboloOrbital(Orbital o) {
  switch (o) {
    case Orbital::s: return QStringLiteral("s");
    case Orbital::px: return QStringLiteral("px");
    case Orbital::pz: return QStringLiteral("pz");
    case Orbital::dz2: return QStringLiteral("dz²");
    case Orbital::dxz: return QStringLiteral("dxz");
    case Orbital::dx2y2: return QStringLiteral("dx²−y²");
  }
  return QString();
}

double LongitudLobulo(Orbital o, double angulo) {
  const double h = std::sin(angulo), v = std::cos(angulo);  // horizontal, vertical parts
  switch (o) {
    case Orbital::s: return 1.0;
    case Orbital::px: return h;
    case Orbital::pz: return v;
    case Orbital::dz2: return (3 * v * v - 1) / 2;
    case Orbital::dxz: return 2 * h * v;
    case Orbital::dx2y2: return h * h - v * v;
  }
  return 0.0;
}

QImage DibujarOrbital(Orbital o, QSize tamano) {
  QImage img = lienzo(tamano, Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centro = QRectF(img.rect()).center();
  const double radio = 0.40 * std::min(tamano.width(), tamano.height());

  // Axes first, lobes over them, the axes' names last.
  p.setPen(QPen(Qt::gray, 1));
  flecha(p, centro - QPointF(radio * 1.15, 0), centro + QPointF(radio * 1.15, 0));
  flecha(p, centro + QPointF(0, radio * 1.15), centro - QPointF(0, radio * 1.15));

  for (int signo : {1, -1}) {
    QPainterPath lobulos;
    const int pasos = 720;
    for (int k = 0; k <= pasos; ++k) {
      const double t = 2 * std::numbers::pi * k / pasos;
      const double largo = radio * std::max(0.0, signo * LongitudLobulo(o, t));
      const QPointF q = centro + QPointF(largo * std::sin(t), -largo * std::cos(t));
      if (k == 0)
        lobulos.moveTo(q);
      else
        lobulos.lineTo(q);
    }
    const QColor base = signo > 0 ? kAzul : kRojo;
    QRadialGradient g(centro, radio);
    g.setColorAt(0, base.lighter(170));
    g.setColorAt(1, base);
    p.setPen(QPen(base.darker(130), 1));
    p.setBrush(g);
    p.drawPath(lobulos);
  }

  QFont f = p.font();
  f.setPixelSize(std::max(9, tamano.height() / 14));
  f.setItalic(true);
  p.setFont(f);
  p.setPen(Qt::darkGray);
  const bool planoXY = o == Orbital::dx2y2;
  p.drawText(centro + QPointF(radio * 1.15 - 8, 14), QStringLiteral("x"));
  p.drawText(centro + QPointF(6, -radio * 1.15 + 6), planoXY ? QStringLiteral("y") : QStringLiteral("z"));
  f.setPixelSize(std::max(11, tamano.height() / 9));
  f.setItalic(false);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(QRectF(img.rect()).adjusted(6, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, SimboloOrbital(o));
  return img;
}

}  // namespace krtview
