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

#include <optional>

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
    FueraDeRango,  // the field's value (`valor`) is no whole number from `minimo` to `maximo`
    CoeficienteCero,  // term `elemento` of two or more has the coefficient 0 (`valor`)
    Negativo,      // item `elemento` (`valor`) of a list that takes no minus is below 0
    ExponenteInicial,  // initial exponent `elemento` (`valor`) not above 0, and no Monte Carlo search varies it
    UnRadio,       // one radius for all terms, and the field holds a list (`valor`)
    Vacio,         // the field is empty, where a whole number from `minimo` to `maximo` is needed
  };
  Regla regla = NoNumero;
  // The field by its design name ("Text12", "text4", "Text3", ...), or
  // "FicheroFDP" / "NombreProyecto" for the data file and the project name.
  QString campo;
  int elemento = 0;  // the item, from 1 (NoNumero, NoDecae, ValorA, Radio, CoeficienteCero)
  QString valor;
  int minimo = 0, maximo = 0;  // the range (FueraDeRango)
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
//   its fall width (DeltaRecorte, or the term's own delta per term); with
//   one radius for all terms (ModoRadioCorte) Text6 holds one number, neither
//   a thousands group nor a list (a list left from the radii per term; the
//   S-BO tab, whose radii are its A values, always runs them per term);
// - the Gaussian count Text3 with automatic exponents and the iterations
//   text5 are not empty;
// - no value that reaches the fit input or the project file, nor the data
//   file path, holds a line break.
// A refusal fills *fallo (when given) with the first fault in that order.
bool ComprobarDatos(PanelesAjuste& p, FalloEntrada* fallo = nullptr);

// What a calculation needs beyond ComprobarDatos, on panels that passed it
// (a save keeps what the fields hold). The verdict is returned (true =
// accepted), the first fault goes to *fallo (when given):
// - no term of the function tab among two or more has a coefficient of
//   exactly 0: the comma separates the values of a list, so "0,5" typed for
//   0.5 makes two terms, 0 and 5, and a term of coefficient 0 adds nothing
//   (the field named is the coefficients' list);
// - no item of a list that takes no minus (ListaAdmiteNegativos) is below 0,
//   among the lists of the function tab, the Gaussians' powers text4 and,
//   with exponents given, the initial exponents Text8;
// - with exponents given, every initial exponent is above 0, unless the
//   Monte Carlo search varies it (MonteCarloVaria): then it may be 0;
// - every value the fit input file takes from a field for a whole-number key
//   lies in the range the engine accepts for that key (one shared table,
//   FILES/input_ranges.h), and is not blank: the Gaussian count Text3 with
//   automatic exponents (with exponents given their list sets the count), the
//   iterations text5 and, with the Monte Carlo search on, its points Combo2.
// It leaves ErrorCalculo alone.
bool ComprobarParaCalcular(const PanelesAjuste& p, FalloEntrada* fallo = nullptr);

// The lists whose values may be below 0, by their design names: the
// coefficients of every tab and the powers m of the S-BO terms.
bool ListaAdmiteNegativos(const QString& campo);

// Whether the Monte Carlo search of a calculation varies initial exponent j
// (from 1): the search is on (busqueda), the exponent is not fixed, and its
// row takes part (every row does while no intervals were accepted). Such an
// exponent may be 0; every other must be above 0.
bool MonteCarloVaria(int j, bool busqueda, bool fijo);

// The number of Gaussians a calculation fits: with exponents given
// (ExpAutomaticos "N") one for each initial exponent of Text8 (a blank list
// holds one), else the count Text3 as the fit input takes it (blank or 0 is 1).
int GaussianasDelCalculo(const PanelesAjuste& p);

// With exponents given, the count typed in Text3 when the list of initial
// exponents, which sets the count, holds another number of them; nullopt
// otherwise (also for a blank count, one of 0, or one that is no number).
std::optional<int> CuentaDistintaDeLosExponentes(const PanelesAjuste& p);

}  // namespace krtview
