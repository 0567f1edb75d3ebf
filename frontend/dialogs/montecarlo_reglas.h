// Rules of the Monte Carlo intervals dialog that need no window.
//
//   QStringList exps = ExponentesMonteCarlo(text8);      // trimmed items
//   FilaMC f = FilaPorDefecto("0.5");                    // "0.0" .. "1.0", checked
//   int mala = PrimeraFilaInvalida(filas);               // -1 when all rows are valid
//   QString t = OrdenarAlEditar(inicio, fin, editadoFin); // the edited field's new text
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace krtview {

// Rows the dialog offers: one per initial exponent.
inline constexpr int kFilasMonteCarlo = 100;

struct FilaMC {
  QString inicio;
  QString fin;
  bool aplicado = true;
  friend bool operator==(const FilaMC&, const FilaMC&) = default;
};

// The exponents of the list, cut at "," and trimmed.
QStringList ExponentesMonteCarlo(const QString& text8);

// Every item is a number (the rule of the main window's opening button).
bool ListaMonteCarloValida(const QString& text8);

// Default row of an exponent: start "0.0", end twice the exponent with one
// decimal ("1" for an exponent that is not above 0), checked.
FilaMC FilaPorDefecto(const QString& exponente);

// Order rule while typing: the text the edited field ends with. An empty text
// becomes "0.0"; when both texts are numbers and the end lies below the start,
// the edited field takes the other field's text.
QString OrdenarAlEditar(const QString& inicio, const QString& fin, bool editadoFin);

// Index of the first row whose end is not above its start, or whose start or
// end is not a number; -1 when every row is valid. Checked or not, every row
// counts (the engine checks every row).
int PrimeraFilaInvalida(const std::vector<FilaMC>& filas);

}  // namespace krtview
