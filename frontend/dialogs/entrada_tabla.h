// The text table of the parameter lists: one line per term, one column per
// parameter of the function-type tab.
//
//   auto campos = CamposEntrada(pestana);            // fields, column order
//   QString t = TablaDeListas(pestana, listas);      // lists -> text
//   auto r = ListasDeTabla(pestana, texto);          // text -> lists, or a refusal
//   if (r.estado == LecturaTabla::Correcta) write r.listas into campos
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace krtview {

inline constexpr int kFilasEntrada = 100;

// One column: the main window field, its default when blank and its filler.
struct CampoEntrada {
  QString campo;
  QString porDefecto;  // "1", or "0" for powers of r
};

// Columns of the tab: STO α, C, r power; GTO β, C, r power; GSTO α, β, C,
// r power; S-BO A, C; FDP none.
std::vector<CampoEntrada> CamposEntrada(int pestana);

// The table text of the tab's lists (one per column, in column order): blank
// lists stand for their default, shorter lists are filled with their default
// up to the longest; items stand as typed, joined by one blank; every line
// ends with CR LF.
QString TablaDeListas(int pestana, const QStringList& listas);

enum class LecturaTabla {
  Correcta,    // listas holds one list per column
  Vacia,       // no line holds a token: nothing to write
  Invalida,    // ragged rows, too many values, over 100 rows or a token that is not a number
};

struct ResultadoTabla {
  LecturaTabla estado = LecturaTabla::Vacia;
  QStringList listas;
};

// Reads the table: lines end at CR LF, LF or CR (the last line counts without
// a line end); blank lines are skipped; tokens are separated by blanks, tabs,
// "," or ";" and each must be a number (sign and exponent included). Every
// row holds the same number of values, at most one per column; columns the
// rows do not reach take their default for every row.
ResultadoTabla ListasDeTabla(int pestana, const QString& texto);

// The number at the start of a text: skips leading characters that are none
// of a digit, ".", "+", "-", "D" and "E" and returns the rest up to the first
// blank; "" when none is found.
QString MiTrim(const QString& texto);

}  // namespace krtview
