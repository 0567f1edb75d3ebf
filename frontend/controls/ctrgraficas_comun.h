// Helpers shared by the files of ctrgraficas: twips and pixels, finite points.
#pragma once

#include <QColor>
#include <QRect>

#include <cmath>

#include "controls/ctrgraficas.h"
#include "controls/twips.h"

class QPainter;

namespace krtview::grafica {

inline double tw(int pixeles) { return pixelsToTwips(pixeles); }
inline int px(double twips) { return twipsToPixels(twips); }

inline bool finito(const PuntoXY& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The one-pixel frame around the surface's rectangle `sup`, in the window and
// in the pictures: four bars just outside it, each a whole pixel of the
// region, so that at a fractional screen scale, where the surface covers
// the device pixel its last row only partly reaches, the frame still shows
// on all four sides.
void DibujarMarco(QPainter& p, const QRect& sup, const QColor& color);

}  // namespace krtview::grafica
