// The last check of the number lists before they leave the main window (a
// calculation, a save). It shows nothing: the verdict goes to ErrorCalculo,
// the first fault found to the caller, and the callers show message 1342
// (title 1311) with the field and the rule it breaks.
//
//   PanelesAjuste p = ...;                 // texts of the panels
//   FalloEntrada f;
//   if (!ComprobarDatos(p, &f)) { MsgBox(Mensaje(1342) + name of f.campo + rule of f, ...); return; }
//   ... copy the tidied lists of p back into the fields ...
#pragma once

#include <QString>

#include "setup/paneles_ajuste.h"

namespace krtview {

// Largest number of items of a list, and of Gaussians.
inline constexpr int kMaxElementosLista = 100;

// The first fault of a refused set-up.
struct FalloEntrada {
  enum Regla {
    NoNumero,      // item `elemento` (`valor`) is not a number
    Demasiados,    // more than 100 items, or Gaussians (`valor`: how many)
    NoDecae,       // term `elemento` has α and β both 0 (`valor`: its α, or β on GTO)
    ValorA,        // S-BO term `elemento` has an A value (`valor`) not above 0
    Radio,         // trimming radius `elemento` (`valor`) not above 0, or inside its fall
    SaltoDeLinea,  // the text holds a line break
  };
  Regla regla = NoNumero;
  // The field by its design name ("Text12", "text4", "Text3", ...), or
  // "FicheroFDP" / "NombreProyecto" for the data file and the project name.
  QString campo;
  int elemento = 0;  // the item, from 1 (NoNumero, NoDecae, ValorA, Radio)
  QString valor;
};

// Drops one trailing "," of every list; then, with the verdict left in
// ErrorCalculo (true = refused) and returned (true = accepted):
// - every item of the lists of the selected function tab, of text4 and of
//   Text8 is a number (Text8 is not tested while ExpAutomaticos is "Y");
// - no list has more than 100 items and the Gaussian count is at most 100;
// - every term of the function tab decays, as the fit input takes the terms
//   (a blank field or a missing item is its column's default): a term of
//   coefficient other than 0 without an exponential factor (α and β both 0,
//   always so on S-BO) ends at its A value, which must be above 0 (the
//   field named is α on STO and GSTO, β on GTO, A on S-BO);
// - with trimming on, every item of Text6 is a number above 0 and not below
//   its fall width (DeltaRecorte, or the term's own delta per term);
// - no value that reaches the fit input or the project file, nor the data
//   file path, holds a line break.
// A refusal fills *fallo (when given) with the first fault in that order.
bool ComprobarDatos(PanelesAjuste& p, FalloEntrada* fallo = nullptr);

}  // namespace krtview
