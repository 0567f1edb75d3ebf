// The fall of the trimming as everything that runs or shows it takes it:
// the fit input writer, the input check, the plot, the function-value window,
// the trimming options dialog and the radius scan; and the radii of the S-BO
// tab, whose terms are cut at their values A.
//
//   double d = AnchoCaida(estado(), i);   // the width term i runs with
//   Text6 = RadiosDeCorte(pestana, Text6, Text17);  // what the radius box shows
//   Text6->setEnabled(RadioEditable(Check1, pestana, ScanActivo));
//
// A soft ("S") or hard ("H") fall runs with its widths: the common width
// DeltaRecorte with one radius for all terms, each term's own width
// (TerminosF(i).delta) with one radius per term. A cut at the trimming radius
// ("T") and no trimming ("N") have no width, whatever widths an earlier fall
// left in the state: a cut cuts at the radius typed.
#pragma once

#include <QString>

#include "foundation/estado.h"

namespace krtview {

// A fall with a width: "S" or "H".
bool TipoConCaida(const QString& tipo);

// The fall width term `termino` (from 1) runs with; with one radius for all
// terms (or termino 0) the common width. 0 for a type without a fall, and
// for a width that is not a number of 0 or more.
double AnchoCaida(const Estado& g, int termino);

// The trimming radii of the function tab pestana, as the fit runs them and
// the radius box shows them: on the S-BO tab each term is cut plainly at its
// own value A, so the radii are the list of values A (valoresA); on any other
// tab the radii typed (radios). The fit input writer, the change to the S-BO
// tab and File > Open take the box's text from here; an edit of the values A
// copies them into the box as they are typed.
QString RadiosDeCorte(int pestana, const QString& radios, const QString& valoresA);

// Whether the radius box takes a typed radius: while the trimming is on
// (recorte), on a tab whose radii are typed (not S-BO, whose terms are cut
// at their values A), and while no radius scan is set (scan), whose radii
// the box shows as each run starts. The box is greyed otherwise.
bool RadioEditable(bool recorte, int pestana, bool scan);

}  // namespace krtview
