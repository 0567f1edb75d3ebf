// The plot control's mouse: zoom by a dragged box, the full view, moved legends.
#include "controls/ctrgraficas.h"

#include <cmath>

#include "controls/ctrgraficas_comun.h"
#include "foundation/estado.h"
#include "foundation/numeros.h"

namespace krtview {

using namespace grafica;

// Left button (code 1) keeps the current view in vistaAntesMin_/vistaAntesMax_ so a click without
// a drag can restore it, and takes the press point as one corner of the zoom box. Right button (2)
// sets the view to the data bounds, which MouseUp then applies. DrawMode 14 makes the surface
// paint with the source-or-not-destination raster op until MouseUp sets 13.
void ctrgraficas::pctgrafico_MouseDown(int boton, double x, double y) {
  pctgrafico_->DrawMode = 14;
  if (boton == 1) {
    vistaAntesMin_ = vistaMin_;
    vistaAntesMax_ = vistaMax_;
    vistaMin_ = {x, y};
  } else if (boton == 2) {
    vistaMin_ = datosMin_;
    vistaMax_ = datosMax_;
  }
}

void ctrgraficas::pctgrafico_MouseMove(int botones, double x, double y) {
  // With no button, or with a combination such as left plus right (3), only the tooltip with the
  // plot coordinates changes; only a left drag moves the zoom band.
  if (botones != 1 && botones != 2 && botones != 4) {
    auto f = [](double v) { return Formato(v, Formato_numero(v)); };
    pctgrafico_->setToolTip(QStringLiteral("(") + f(x) + QStringLiteral(",") + f(y) + QStringLiteral(")"));
    return;
  }
  if (botones == 1) {
    banda_[0] = vistaMin_;
    banda_[1] = {x, y};
    pctgrafico_->FijarBanda(std::make_pair(banda_[0], banda_[1]));
  }
}

// The band is cleared first. Each axis is then ordered so vistaMin_ holds the lower value, e.g. a
// press at x 5 and a release at x 2 give min 2 and max 5; equal values leave min equal to max.
void ctrgraficas::pctgrafico_MouseUp(int boton, double x, double y) {
  pctgrafico_->FijarBanda(std::nullopt);
  if (boton == 1) {
    if (x > vistaMin_.x) {
      vistaMax_.x = x;
    } else {
      vistaMax_.x = vistaMin_.x;
      vistaMin_.x = x;
    }
    if (y > vistaMin_.y) {
      vistaMax_.y = y;
    } else {
      vistaMax_.y = vistaMin_.y;
      vistaMin_.y = y;
    }
    if (vistaMin_.x == vistaMax_.x || vistaMin_.y == vistaMax_.y) {
      // A click without a drag: the view stays as it was.
      vistaMin_ = vistaAntesMin_;
      vistaMax_ = vistaAntesMax_;
      pctgrafico_->DrawMode = 13;
      return;
    }
  }
  pctgrafico_->DrawMode = 13;
  // A right click reaches here with the data bounds; a zero-width range on either axis is never
  // passed to Fijar_escala, and the plot is redrawn only when Fijar_escala returns true.
  if (vistaMin_.x != vistaMax_.x && vistaMin_.y != vistaMax_.y) {
    if (Fijar_escala(vistaMin_, vistaMax_)) dibuja();
  }
}

// Records which legend the pointer is over and the grab offset inside it in twips, rounded;
// pctgrafico_DragDrop uses both.
void ctrgraficas::lbleyenda_MouseMove(int indice, double xTwips, double yTwips) {
  leyendaActiva_ = indice;
  desplazamientoX_ = static_cast<int>(std::lround(xTwips));
  desplazamientoY_ = static_cast<int>(std::lround(yTwips));
}

void ctrgraficas::pctgrafico_DragDrop(double x, double y) {
  EtiquetaLeyenda* l = lbleyenda(leyendaActiva_);
  if (!l) return;
  auto* s = pctgrafico_;
  const double PW = tw(s->width()), PH = tw(s->height());
  if (PW <= 0 || PH <= 0) return;
  // The twip offset becomes plot units by the ratio of scale span to surface size in twips, so the
  // legend's corner keeps its distance from the pointer, e.g. ScaleWidth 100 over 1500 twips with
  // an offset of 300 twips puts left 20 units before x.
  const double left = x - s->ScaleWidth * desplazamientoX_ / PW;
  const double top = y - s->ScaleHeight * desplazamientoY_ / PH;
  l->Left = left;
  l->Top = top;
  l->move(s->APixel(left, top).toPoint());
  // The new corner is also written into the curve's entry in the shared state.
  Curva& c = estado().Curvas[leyendaActiva_];
  c.PosX = left;
  c.PosY = top;
}

}  // namespace krtview
