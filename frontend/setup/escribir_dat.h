// The fit input file <project>.DAT: which panel, list item or shared
// variable feeds each key, in which order the keys are written, and how the
// values become text.
//
//   std::vector<ClaveDat> claves = ClavesAjuste(paneles, exponentes);  // tidies paneles
//   ... copy the tidied lists of paneles back into the fields ...
//   if (!EscribirDat(rutaDat, claves, &fallo)) { MostrarErrorArchivo(fallo); stop; }
//
// ClavesAjuste also fills what the plots and the trimming dialog read: the
// term table TerminosF, NumFuncionesF, NumeroFunciones, the r powers of
// TerminosG, TipoRecorte, the Monte Carlo defaults, MCPendiente,
// PotenciaCriterio and TipoDibujo.
#pragma once

#include <QString>

#include <vector>

#include "foundation/fallo_archivo.h"
#include "setup/paneles_ajuste.h"

namespace krtview {

struct ClaveDat {
  QString seccion;
  QString clave;
  QString valor;
  friend bool operator==(const ClaveDat&, const ClaveDat&) = default;
};

// Tidies the panels (blank fields get their defaults, term lists are padded to
// one length, the r powers of the Gaussians and per-term radii to their
// counts) and returns the keys in writing order. exponentes is the comma list
// of initial exponents used when ExpAutomaticos is "N": Text8 on a plain run,
// the previous run's exponents during a radius scan; a blank one stands for
// the tidied Text8. Every Gaussian of the count gets its initial exponent and
// its fixed mark (a list shorter than the count is padded with its last
// item), so the engine never misses one of its keys.
//
// radioAnterior, on a radius scan's run after the first, is the trimming
// radius (the radius box's text) whose run fitted exponentes: this run
// starts from them, and the file says at which radius they were fitted
// (INITIAL EXP FITTED AT RADIUS, with the digits the radius needs). With
// automatic initial exponents off they are its one start; with them on the
// file keeps AUTO INITIAL EXP Y and the engine runs them beside its two
// automatic starts. ExpAutomaticos stays as it is, and with it the project
// file and the Monte Carlo rows, so that only the scan's first run takes the
// Monte Carlo search.
std::vector<ClaveDat> ClavesAjuste(PanelesAjuste& p, const QString& exponentes,
                                   const QString& radioAnterior = QString());

// The value of FUNCTION TRIMMING RADIUS for a term trimmed at radio with the
// fall width ancho: where its fall begins, radio - ancho, with the 15
// significant digits of TextoCorto.
QString RadioCorteDat(double radio, double ancho);

// Writes the keys as EscribirIni sets them, one after another in an empty
// file, into a fresh scratch file beside ruta (<ruta>.part, written whole by
// EscribirArchivoEntero) and renames that into place, so a link standing
// under the name is replaced, never written through: a reader sees either the
// old file or the whole new one. False (and what failed in *fallo) when
// anything fails; ruta is then unchanged and no scratch file is left.
bool EscribirDat(const QString& ruta, const std::vector<ClaveDat>& claves, FalloArchivo* fallo = nullptr);

}  // namespace krtview
