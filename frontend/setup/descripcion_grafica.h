// The graph description file (.DIB) an engine run writes beside its input:
// [GENERAL] with the title and the axis names, and [CURVE n] with a curve's
// title, style and samples X(k), Y(k). The one reader of the format: the main
// window takes the titles and styles from it, the tools draw its samples.
//
//   const auto g = LeerGraficaDescrita(dib);
//   if (g) for (const CurvaDescrita& c : g->curvas) ... c.puntos ...
#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "foundation/estado.h"

namespace krtview {

inline constexpr int kMaxCurvasDescritas = 20;

struct CurvaDescrita {
  int numero = 0;  // n of [CURVE n]
  // The style keys as written ("" when missing).
  QString titulo, marcas, ajuste, grosor, tipoLinea, color, puntosDeclarados;
  // X(k), Y(k) for k = 1, 2, ... while both are present.
  std::vector<PuntoXY> puntos;
};

struct GraficaDescrita {
  QString titulo, ejeX, ejeY;           // "" when missing
  std::vector<CurvaDescrita> curvas;    // the sections [CURVE 1] to [CURVE 20] present, in order
};

// Nothing for a missing or unreadable file.
std::optional<GraficaDescrita> LeerGraficaDescrita(const QString& fichero);

}  // namespace krtview
