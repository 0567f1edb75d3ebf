// Typing discipline of the number-list fields of the main window: which keys a
// field accepts, how a changed text is repaired at once and how it is
// completed when the field loses the focus. Pure functions on texts; the
// window calls them from the fields' key, change and leave handlers.
//
//   int c = FiltroTeclaLista(campo->text(), '.', false, &pitido);  // 0 = dropped
//   auto r = PasoReparacion("1.5.", "0.0", "1.0", &pitido);        // "1.5", beep
//   VerSiValido("1,");   // true: an item is being begun
#pragma once

#include <QString>

#include <optional>

#include "foundation/tablas.h"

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

// Character codes of the keys the filters treat specially.
inline constexpr int kTeclaEnter = 13;
inline constexpr int kTeclaRetroceso = 8;

// A list text reads as a number ("," is never part of one).
bool LeeComoNumero(const QString& texto);

// Key filter of the list fields. texto is the field's text before the key;
// returns the key's code, or 0 when the key is dropped; *pitido is set when
// the drop sounds the beep (Enter is dropped silently).
int FiltroTeclaLista(const QString& texto, int tecla, bool admiteMenos, bool* pitido);

// Key filter of the trimming radii: with one radius for all terms only a
// number can be typed (digits, one "." or "," standing for it: the key's code
// comes back as "."); with one radius per term the list filter applies, and
// "," separates the radii.
int FiltroTeclaRadios(const QString& texto, int tecla, bool unRadio, bool* pitido);

// Acceptance test while typing: the last item is empty, ".", "-" or a number.
bool VerSiValido(const QString& EntDatos);

// One step of the repair of a changed text: the text it becomes, or nullopt
// when it stands. *pitido is set when the step removes a character.
std::optional<QString> PasoReparacion(const QString& texto, const QString& vacio, const QString& solo, bool* pitido);

// The repair of the initial exponents (no empty default, no list test).
std::optional<QString> PasoReparacionExponentes(const QString& texto, bool* pitido);

// A text holding a control character (a pasted line break, a tab) is refused
// as a whole.
bool TieneControl(const QString& texto);

// Completion on leaving a field.
QString CompletarLista(const QString& texto, Completado como);

// Completion of the initial exponents: the completed text, the number of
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
