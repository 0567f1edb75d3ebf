// The graph description file (.DIB) an engine run writes beside its input:
// [GENERAL] with the title and the axis names, and [CURVE n] with a curve's
// title, style and samples X(k), Y(k). The one reader of the format and the
// one place that names the file: the main window takes the titles and styles
// from it and judges a run's file by it, the tools draw its samples.
//
//   const auto g = LeerGraficaDescrita(FicheroDescripcionGrafica(carpeta, nombre));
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

  // The curve of [CURVE n]; nullptr when the file has no such section.
  const CurvaDescrita* curva(int n) const;
};

// The project's graph description file: <folder><name>.DIB, the one spelling
// the engine writes (file names are case-sensitive).
QString FicheroDescripcionGrafica(const QString& carpetaProyecto, const QString& nombreProyecto);

// Nothing for a missing or unreadable file.
std::optional<GraficaDescrita> LeerGraficaDescrita(const QString& fichero);

}  // namespace krtview
