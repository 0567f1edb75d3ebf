// Helpers shared by the files of ctrgraficas: twips and pixels, finite points.
#pragma once

#include <cmath>

#include "controls/ctrgraficas.h"
#include "controls/twips.h"

namespace krtview::grafica {

inline double tw(int pixeles) { return pixelsToTwips(pixeles); }
inline int px(double twips) { return twipsToPixels(twips); }

inline bool finito(const PuntoXY& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace krtview::grafica
