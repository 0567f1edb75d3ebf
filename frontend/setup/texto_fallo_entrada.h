// The words of a refused input: how a message names the field at fault and
// what it says of the fault. One formatter for the check before a calculation
// or a save and for the list editor's opening.
//
//   QString campo = NombreCampoFallo("Text12", tabText, rotulo);  // "STO Cᵢ"
//   QString t = TextoFallo({FalloEntrada::Demasiados, "Text12", 0, "101"}, campo);
//   // "STO Cᵢ: At most 100 are allowed; it holds: 101"
#pragma once

#include <QString>

#include <functional>

#include "setup/comprobar_entrada.h"

namespace krtview {

// The name of a field in a message: a term list by its function tab's caption
// (pestana gives it for the tab) and its symbol ("STO Cᵢ"); the Gaussians'
// count, powers, initial exponents and iterations, the fit-criterion power,
// the data file and the project name by their captions; the trimming radii,
// the Monte Carlo points, the exit value and the integral type by the caption
// of the label beside them (rotulo gives a label's text by its name). Any
// other name stands for itself.
QString NombreCampoFallo(const QString& campo, const std::function<QString(int pestana)>& pestana,
                         const std::function<QString(const QString& etiqueta)>& rotulo);

// The field's name, ": " and the rule the fault breaks with the item at fault.
QString TextoFallo(const FalloEntrada& fallo, const QString& nombreCampo);

// The note before a run whose list of initial exponents sets the number of
// Gaussians (ajustadas) where another number was typed (tecleada).
QString TextoCuentaDeLosExponentes(int tecleada, int ajustadas);

}  // namespace krtview
