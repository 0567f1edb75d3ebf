// The project file *.krt: the whole set-up of a fit as lines of text, in a
// fixed order (a reader finds each key in the first line that contains its
// text, so the order is part of the format). Lines end with CR LF.
//
//   if (!GuardarProyecto(carpeta + "project.krt", paneles, &fallo)) MostrarErrorArchivo(fallo);
#pragma once

#include <QByteArray>
#include <QString>

#include "foundation/fallo_archivo.h"
#include "setup/paneles_ajuste.h"

namespace krtview {

// The file's text for the panels and the shared state. With MCModificado
// clear, the Monte Carlo rows of the initial exponents first get their
// defaults (applied, from 0, to twice the exponent when the exponents are
// given), which stay in the shared state.
QByteArray TextoProyecto(const PanelesAjuste& p);


// The pairs of per-term radius and width a project file holds: at least ten,
// one per reference term of the panels' function tab (as the fit input
// counts them), one per term of the last fit input (terminosCalculados) and
// up to the last term whose radius or width reads back as other than a fresh
// start's (25 and 0); at most 100. Nothing of the window's term table is left out, and a
// file opened and saved again holds the same pairs.
int ParesDeRecorte(const PanelesAjuste& p, int terminosCalculados);

// Writes TextoProyecto whole in place of ruta (EscribirArchivoEntero); false
// (ruta unchanged, what failed in *fallo) on failure.
bool GuardarProyecto(const QString& ruta, const PanelesAjuste& p, FalloArchivo* fallo = nullptr);

}  // namespace krtview
