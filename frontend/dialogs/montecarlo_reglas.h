// Rules of the Monte Carlo intervals dialog that need no window.
//
//   QStringList exps = ExponentesMonteCarlo(text8);      // trimmed items
//   FilaMC f = FilaPorDefecto("0.123");                  // "0" .. "0.246", checked
//   QString t = OrdenarAlEditar(inicio, fin, editadoFin); // the edited field's text once left
//   FilaMC g = PasoFlecha(f, true, +1);                  // the end's up arrow
//   FaltaMC falta = PrimeraFalta(filas);                 // falta.fila < 0: all valid
//   QString aviso = TextoFalta(falta);                   // the refusal's words
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace krtview {

// Rows the dialog offers: one per initial exponent.
inline constexpr int kFilasMonteCarlo = 100;

// Highest value the arrows step an end to.
inline constexpr int kTopeFlechaMC = 100;

// The interval's mark between the start and the end field: the exponent β.
inline const QString kMarcaIntervaloMC = QStringLiteral("< β <");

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

// Default row of an exponent, as the run takes it while no interval was
// accepted: start 0, end twice the exponent (1 for an exponent that is not
// above 0), checked; each end as the shortest text that reads back as the
// number (TextoExacto).
FilaMC FilaPorDefecto(const QString& exponente);

// The row shown for an interval the run holds (start, end, checked), each end
// as the shortest text that reads back as the number.
FilaMC FilaGuardada(double inicio, double fin, bool aplicado);

// The rows hold the numbers and marks of the rows shown at opening (texts
// that read as the same numbers count as the same): OK then changes nothing.
bool SinCambios(const std::vector<FilaMC>& mostradas, const std::vector<FilaMC>& leidas);

// Order rule, applied when the user leaves an edited field and on OK: the
// text the edited field ends with. When both texts are numbers and the end
// lies below the start, the edited field takes the other field's text; any
// other text (an emptied field among them) stays, for OK to name.
QString OrdenarAlEditar(const QString& inicio, const QString& fin, bool editadoFin);

// One arrow click on the start (fin false) or end field: the field steps by
// one whole number from the number in it (7 up: 8; 7.5 up: 8; 6.0 down: 5),
// never below 0 nor above kTopeFlechaMC (a number already above it only
// steps down). Then, when both texts are numbers and the end is not above
// the start, the stepped field takes the other field's text.
FilaMC PasoFlecha(const FilaMC& fila, bool fin, int paso);

// The first fault of the rows: a start or an end that is not a number, a
// start or an end below 0, or an end not above its start. Checked or not,
// every row counts (the engine checks every row).
struct FaltaMC {
  enum Tipo { Ninguna, NoNumero, Negativo, Orden };
  Tipo tipo = Ninguna;
  int fila = -1;       // index of the row, -1 with no fault
  bool enFin = false;  // the end field holds the fault (NoNumero, Negativo)
  FilaMC valores;      // the row as it stands
};
FaltaMC PrimeraFalta(const std::vector<FilaMC>& filas);

// The refusal in the current language: the rule broken, then the row by its
// number as the dialog shows it and what it holds; for a row whose box is
// off, how to edit it.
QString TextoFalta(const FaltaMC& falta);

}  // namespace krtview
