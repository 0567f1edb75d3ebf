// Printing of a long text as word-wrapped A4 pages in Courier New 10, each
// page with a centred header (title, subtitle) and a centred page number
// "Página: n" at the bottom. The word ".../..." standing alone forces a new
// page. Tabs stop every 10 widths of "0" from the left margin.
//
//   ImprimirTexto(texto, titulo, subtitulo);   // default printer (or PDF);
//                                              // shows message 9 on failure
//   ImprimirTexto(impresora, texto, titulo, subtitulo);  // on a given printer
#pragma once

#include <QString>

#include "foundation/impresora.h"

namespace krtview {

// Prints the text as one job on a new printer from the services. On any
// failure (a refused job, a PDF file that cannot be written) shows message 9
// in a plain box and returns false; a job that went to a PDF file for want
// of a printer is told where it went (AvisarImpresionEnPdf). The fourth
// argument has no effect.
bool ImprimirTexto(const QString& texto, const QString& titulo, const QString& subtitulo, int sinUso = 0);

// After a finished job: when it went to a PDF file because no printer is
// set up, says so and names the file (message 1456, information icon).
void AvisarImpresionEnPdf(const Impresora& p);

// The same on the given printer, without any message; false on failure.
bool ImprimirTexto(Impresora& p, const QString& texto, const QString& titulo, const QString& subtitulo);

// The header block at the pen: two blank lines, the centred title, the
// centred subtitle (after a blank line, when not empty), a blank line and an
// empty line.
void ImprimirCabecera(Impresora& p, const QString& titulo, const QString& subtitulo);

// Ends the line, prints the centred page footer and starts a new page.
void ImprimirPie(Impresora& p);

}  // namespace krtview
