// The plot control's layout: plot area, axis titles, scale boxes, ticks and footer.
#include "controls/ctrgraficas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "controls/ctrgraficas_comun.h"
#include "controls/textextend.h"
#include "controls/textos_escala.h"

namespace krtview {

namespace {

// Height of the footer, twips.
constexpr double kAltoPie = 1300.0;

using grafica::px;
using grafica::tw;

void colocar(QWidget* w, double left, double top, double ancho, double alto) {
  w->setGeometry(px(left), px(top), std::max(0, px(ancho)), std::max(0, px(alto)));
}

}  // namespace

void ctrgraficas::colocarPie() {
  const double W = tw(frmpie_->width());
  lbcomentario_->adjustSize();
  const double anchoT = tw(lbcomentario_->width()), altoT = tw(lbcomentario_->height());
  const double leftT = (W - anchoT) / 2;
  colocar(lbcomentario_, leftT, (kAltoPie - altoT) / 2, anchoT, altoT);
  const double anchoB = tw(btclipb_->width()), altoB = tw(btclipb_->height());
  colocar(btclipb_, (leftT + W + anchoT - anchoB) / 2, (kAltoPie / 2 - altoB) / 2, anchoB, altoB);
  const double anchoP = tw(btprint_->width()), altoP = tw(btprint_->height());
  colocar(btprint_, (leftT + W + anchoT - anchoP) / 2, (kAltoPie * 3 / 2 - altoP) / 2, anchoP, altoP);
  const double anchoL = tw(imgLogo_->width()), altoL = tw(imgLogo_->height());
  colocar(imgLogo_, (leftT - anchoL) / 2, (kAltoPie - altoL) / 2, anchoL, altoL);
}

int ctrgraficas::anchoCajaEscala() const {
  // The longest text the scale's own texts give, or a longer one typed into
  // a box, with the box's frame and margins.
  const QLineEdit* t = txtescala_[0]->Txt();
  const int marco = t->hasFrame() ? 2 * t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t) : 0;
  const QMargins m = t->textMargins();
  int texto = 0;
  for (const QString& ancho : TextosLimiteMasAnchos()) texto = std::max(texto, t->fontMetrics().horizontalAdvance(ancho));
  const double limites[] = {vistaMax_.y, vistaMin_.y, vistaMin_.x, vistaMax_.x};
  for (int k = 1; k <= 4; ++k)
    texto = std::max(texto, t->fontMetrics().horizontalAdvance(TextoCaja(k, limites[k - 1])));
  return texto + marco + m.left() + m.right() + 8;
}

void ctrgraficas::Colocar_controles() {
  const double W = tw(width()), H = tw(height());
  // The footer along the bottom when shown; the plot region above it.
  double altoF = H;
  if (pie_) {
    altoF = H - kAltoPie;
    colocar(frmpie_, 0, altoF, W, kAltoPie);
    colocarPie();
  }
  colocar(frmgrafico_, 0, 0, W, altoF);
  // The plot area. The scale boxes beside it hold their longest value whole:
  // a narrow control moves the area's left edge right (the right edge stays).
  const double pH = altoF * 0.8;
  const double ancho = std::max((W - W * 0.85) * 3 / 4 * 0.9, tw(anchoCajaEscala()));
  const double pL = std::max((W - W * 0.85) * 3 / 4, ancho / 0.9);
  const double pW = std::max(0.0, W * 0.85 + (W - W * 0.85) * 3 / 4 - pL);
  const double pT = (altoF - pH) / 3;
  colocar(pctgrafico_, pL, pT, pW, pH);
  const double B = pT + pH;
  // Axis titles: y centred left of the area, x centred below it.
  lby_->setText(leyendaY_);
  lby_->adjustSize();
  colocar(lby_, (pL - tw(lby_->width())) / 2, pH / 2, tw(lby_->width()), tw(lby_->height()));
  lbx_->setText(leyendaX_);
  lbx_->adjustSize();
  const double altoX = tw(lbx_->height());
  colocar(lbx_, (pW - tw(lbx_->width())) / 2 + pL, (altoF - B - altoX) / 2 + B, tw(lbx_->width()), altoX);
  // Scale boxes: y boxes at the left edge; the x minimum centred under
  // the area's left edge, the x maximum ending at its right edge, both
  // within the control.
  auto* t1 = txtescala(1);
  const double h1 = tw(t1->height());
  colocar(t1, 10, pT - h1 / 2, ancho, h1);
  auto* t2 = txtescala(2);
  colocar(t2, 10, B - tw(t2->height()) / 2, ancho, tw(t2->height()));
  auto* t3 = txtescala(3);
  const double h3 = tw(t3->height());
  colocar(t3, std::max(0.0, pL - ancho / 2), (altoF - B - h3) / 2 + B, ancho, h3);
  auto* t4 = txtescala(4);
  const double h4 = tw(t4->height());
  colocar(t4, std::max(0.0, std::min(pW + pL, W) - ancho), (altoF - B - h4) / 2 + B, ancho, h4);
  // Eleven tick marks along each axis.
  const double t1W = tw(t1->width()), t1L = tw(t1->x());
  for (int k = 0; k <= 10; ++k) {
    const double x1 = t1W - t1L + 50;
    const double y = k < 10 ? pH / 10 * k + pT : pH + pT - 20;
    frmgrafico_->Lineh[k] = QLineF(x1, y, pL + x1 - t1W, y);
    const double x = k < 10 ? pW / 10 * k + pL : pW + pL - 20;
    frmgrafico_->Linev[k] = QLineF(x, B, x, (altoF - B - altoX) / 2 + B - 250);
  }
  frmgrafico_->update();
  // The surface's scale follows the view box.
  escribirEscalas();
  pctgrafico_->ScaleLeft = vistaMin_.x;
  pctgrafico_->ScaleTop = vistaMax_.y;
  if (vistaMin_.y != vistaMax_.y) {
    pctgrafico_->ScaleHeight = vistaMin_.y - vistaMax_.y;
    if (vistaMin_.x != vistaMax_.x) {
      pctgrafico_->ScaleWidth = vistaMax_.x - vistaMin_.x;
      Fijar_escala(vistaMin_, vistaMax_);
    }
  }
  // Legends keep their places in plot units.
  for (auto* l : lbleyenda_)
    if (l) {
      const QPointF p = pctgrafico_->APixel(l->Left, l->Top);
      if (std::isfinite(p.x()) && std::isfinite(p.y()) && std::fabs(p.x()) < 1e6 && std::fabs(p.y()) < 1e6)
        l->move(p.toPoint());
    }
}

}  // namespace krtview
