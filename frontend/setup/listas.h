// Typing discipline of the number-list fields of the main window: which keys a
// field accepts, how a changed text is repaired at once and how it is
// completed when the field loses the focus. Pure functions on texts; the
// window calls them from the fields' key, change and leave handlers.
//
//   auto j = JuzgarTecla(texto, inicio, fin, '.', ReglaDeTecla(regla)); // foundation/teclas_numero.h
//   auto r = PasoReparacion("1.5.", "0.0", "1.0", false, &pitido); // "1.5", beep
//   PasoReparacion("", "0.0", "1.0", true, &pitido);               // nullopt: typed over
//   TextoAlSalir("", regla);                                       // the default
//   VerSiValido("1,");   // true: an item is being begun
//   PegarEnLista("", 0, 0, "1.0 0.5 0.25", false).inserto   // "1.0,0.5,0.25"
#pragma once

#include <QString>

#include <optional>

#include "foundation/tablas.h"
#include "foundation/teclas_numero.h"

namespace krtview {

// What a field does when it loses the focus.
enum class Completado { Nada, Coeficientes, Exponentes, Potencias };

// One member of the family: key filter, empty and lone defaults, completion.
struct ReglaLista {
  bool conFiltro = true;       // false: every key reaches the text
  bool admiteMenos = false;    // "-" passes the filter
  QString vacio;               // text that replaces an emptied text
  QString solo;                // text that replaces one character that is no number
  Completado alSalir = Completado::Nada;
};

// The rule of the keys typed into a list field: a list whose values may be
// below 0 or not (a field with no key filter takes a minus).
ReglaTecla ReglaDeTecla(const ReglaLista& regla);

// The rule of the keys typed into the trimming radii: with one radius for
// all terms the field holds one number ("," standing for its point); with
// one radius per term a list, "," separating the radii. Neither takes a
// minus.
ReglaTecla ReglaTeclaRadios(bool unRadio);

// Acceptance test while typing: the last item is a number or one being
// begun (NumeroEmpezado: "", ".", "-", "-.", "1.5E-"; ".5" is 0.5).
bool VerSiValido(const QString& EntDatos);

// One step of the repair of a changed text: the text it becomes, or nullopt
// when it stands. *pitido is set when the step removes a character.
// An empty text takes the empty default and a one-character text that is no
// number the lone default, except while the field is being typed in
// (enEdicion: it holds the focus), so that what is typed next replaces what
// was cleared: then an empty text stands and a lone character meets the other
// steps (a lone "." or "," is removed with a beep, a lone "-" stands as an
// item begun). The defaults go in when the field is left (TextoAlSalir).
std::optional<QString> PasoReparacion(const QString& texto, const QString& vacio, const QString& solo, bool enEdicion,
                                      bool* pitido);

// The default an empty text (vacio) or a one-character text that is no number
// (solo) takes once its field is left; nullopt when none is due.
std::optional<QString> DefectoPendiente(const QString& texto, const QString& vacio, const QString& solo);

// The text a list field ends with when it is left, and before a calculation or
// a save reads it: the default still due (DefectoPendiente), then the
// completion of the field (CompletarLista), every number begun with its
// point written with its zero (ConCeroInicial).
QString TextoAlSalir(const QString& texto, const ReglaLista& regla);

// The repair of the initial exponents (no empty default, no list test). A lone
// character that is no number becomes "1.0", except while the field is being
// typed in: then a lone "." or "," is removed with a beep.
std::optional<QString> PasoReparacionExponentes(const QString& texto, bool enEdicion, bool* pitido);

// A text holding a control character (a pasted line break, a tab) is refused
// as a whole.
bool TieneControl(const QString& texto);

// Completion on leaving a field.
QString CompletarLista(const QString& texto, Completado como);

// The completion of a coefficient list replaces what the user wrote: a lone
// coefficient of 0 or below (no function) is taken as 1.0.
bool CoeficienteSustituido(const QString& texto, const ReglaLista& regla);

// What a paste does to a list field: taken whole or refused whole.
enum class FalloPegado {
  Ninguno,
  NoNumero,    // a value that is no number as a list holds it
  Negativo,    // a minus in a list of values above zero
  ComaDudosa,  // commas inside values separated by blanks: decimal commas or separators?
  ComaEnCelda, // the one comma of a lone value copied as a cell, with its line end
  ItemVacio,   // an empty cell, or an item left empty between two commas
  Bloque,      // several lines of several values
  Une,         // a value that would run into the number beside the caret
  UnNumero,    // not one number, where the field holds one
  Entero,      // not digits alone, or no whole number with the field's text, where the field holds one
  FueraDeRango,  // a whole number outside the field's range
};
struct PegadoLista {
  QString inserto;  // what goes in at the caret, for the selection ("" with no fault: nothing)
  FalloPegado fallo = FalloPegado::Ninguno;
  QString pieza;  // the value at fault, as pasted
  int desde = 0, hasta = 0;  // the range, for FueraDeRango
};

// A paste into a list field whose text is texto, over the selection from
// inicio to fin: values separated by commas, blanks, tabs or line breaks (a
// row or a column of a spreadsheet) become the list's items, in order, each
// where it was; a value may carry an exponent (1.5E-3). Nothing is cut or
// silently read another way: a value that is no number (a quoted one among
// them, named whole), an empty cell, a block of rows and columns, commas
// that may be decimal commas ("0,5 1,5", or a lone cell "1,5" copied with its
// line end), a minus where admiteMenos is false, a value
// that would run into the number beside the caret and make no number, or
// several values whose first or last would run into it at all, refuses the
// whole paste. One value joins the number beside it as typed digits do.
//
//   PegarEnLista("", 0, 0, "1.0 0.5\t.25\n", false).inserto   -> "1.0,0.5,.25"
//   PegarEnLista("", 0, 0, "0,5 1,5", false).fallo          -> ComaDudosa
//   PegarEnLista("", 0, 0, "1,5\r\n", false).fallo           -> ComaEnCelda
//   PegarEnLista("", 0, 0, "1,5", false).inserto             -> "1,5"  (two values)
PegadoLista PegarEnLista(const QString& texto, int inicio, int fin, const QString& pegado, bool admiteMenos);

// A paste into a field that holds one number above zero: a comma is its
// point (a thousands group, "2,500", is no number); the field's text must
// stay one number. A refusal names the text as pasted.
PegadoLista PegarUnNumero(const QString& texto, int inicio, int fin, const QString& pegado);

// A paste into a field that holds one whole number (a count, the
// iterations, the exit value): the text pasted, blanks around it aside, is
// digits alone (after a minus where admiteMenos), and the field's text with
// it is one whole number, within desde..hasta where the field has a range
// (desde > hasta: none). Nothing is read another way: a point, a comma, an
// exponent or a letter refuses the whole paste, named as pasted. Digits
// join the number beside the caret as typed digits do.
//
//   PegarEntero("", 0, 0, " 12\n", false, 1, 0).inserto   -> "12"
//   PegarEntero("7", 1, 1, "1.5E-3", false, 1, 0).fallo   -> Entero
//   PegarEntero("", 0, 0, "31", false, 1, 30).fallo       -> FueraDeRango
PegadoLista PegarEntero(const QString& texto, int inicio, int fin, const QString& pegado, bool admiteMenos,
                        int desde, int hasta);

// The words of a refused paste: the field's name, that nothing was pasted
// (the list, or the field of one number, is as it was), what is wrong with
// which value (quoted once, as pasted; for a field of one whole number, what
// it holds and, where it has one, its range), and how lists are written.
QString TextoFalloPegado(const PegadoLista& p, const QString& nombreCampo);

// Completion of the initial exponents (a lone character that is no number
// counts as "1.0"): the completed text, the number of
// items for the Gaussian count (nullopt: the count is not changed), and
// whether the list holds more than 100 items (message 1274). When every
// exponent of the list is marked fixed, the last one is freed in ExpFijos.
struct ExponentesCompletados {
  QString texto;
  std::optional<int> numero;
  bool demasiados = false;
};
ExponentesCompletados CompletarExponentes(const QString& texto, Tabla<bool, 0, 100>& ExpFijos);

}  // namespace krtview
