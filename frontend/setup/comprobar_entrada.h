// The last check of the number lists before they leave the main window (a
// calculation, a save). It shows nothing: the verdict goes to ErrorCalculo
// and the callers show message 1342 (title 1311).
//
//   PanelesAjuste p = ...;                 // texts of the panels
//   if (!ComprobarDatos(p)) { MsgBox(Mensaje(1342), Critical, Mensaje(1311)); return; }
//   ... copy the tidied lists of p back into the fields ...
#pragma once

#include "setup/paneles_ajuste.h"

namespace krtview {

// Largest number of items of a list, and of Gaussians.
inline constexpr int kMaxElementosLista = 100;

// Drops one trailing "," of every list; then, with the verdict left in
// ErrorCalculo (true = refused) and returned (true = accepted):
// - every item of the lists of the selected function tab, of text4 and of
//   Text8 is a number (Text8 is not tested while ExpAutomaticos is "Y");
// - no list has more than 100 items and the Gaussian count is at most 100;
// - with trimming on, every item of Text6 is a number above 0 and not below
//   its fall width (DeltaRecorte, or the term's own delta per term);
// - no value that reaches the fit input or the project file, nor the data
//   file path, holds a line break.
bool ComprobarDatos(PanelesAjuste& p);

}  // namespace krtview
