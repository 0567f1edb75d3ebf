// Formula text of the function-value window: a header block naming the
// function type, one line per term with its numbers written out and, for the
// trimmed view, the range of r where the formula holds.
//
//   int tipo = TipoFunc();                       // 1 STO, 2 GTO, 3 GSTO, 4 BO
//   QString t = FormulaF();                       // view 0, F(r)
//   QString t = FormulaFrec(text6);               // view 1, trimmed F(r)
//   QString t = FormulaG(m);                      // view 2, G(r) of m Gaussians
// Lines end with CR LF. The window appends two line breaks and the sketch.
#pragma once

#include <QString>

namespace krtview {

// Function type from the sums of A, α and β over the terms: 4 when the A
// values add up to anything but 0; else 3 (β and α), 2 (β only) or 1.
int TipoFunc();

// Header block: a dash line, the title line (Tipo 1..4 of the reference
// function, 5 for G(r); recortada for the trimmed titles) and a dash line.
QString CabeceraFuncion(int tipo, bool recortada);

QString FormulaF();
// listaRadios: the radius list of the main window (its largest item is the
// common radius).
QString FormulaFrec(const QString& listaRadios);
QString FormulaG(int m);

}  // namespace krtview
