// Rules of the parameter list editor that need no window: which lists a mode
// edits, how a list becomes grid cells and back, the paste block, the copy
// text and the fixed-exponent marks.
//
//   auto cols = ColumnasLista2(tipo, pestana);        // fields and headers
//   QStringList celdas = ItemsDeLista(" 1, 2 ,3");    // {"1", "2", "3"}
//   auto bloque = BloquePegado("1\t\t2\r\n3\t4\t5");  // rows of cells, "" an empty cell
//   if (bloque.lineaDesigual > 0) MsgBox(TextoBloqueDesigual(bloque));
//   auto colocado = ColocarBloque(bloque.filas, fila, col, numCols, colMarcas);
//   if (colocado.fuera > 0) MsgBox(TextoBloqueNoCabe(colocado.fuera));
//   auto lista = ListaDeColumna(celdasFilas1a100);    // "1,2,3" and where it ended
//   auto falta = FaltaDeColumna(celdasFilas1a100);    // a cell OK must not pass
//   FaltaDeColumna(alfas, false).tipo                 // Negativo for a cell "-0.5"
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace krtview {

// The grid's item rows are 1..kFilasLista2.
inline constexpr int kFilasLista2 = 100;

// The fixed mark of the mode-1 mark column: nine blanks and a capital X.
inline const QString kMarcaFija = QStringLiteral("         X");

// One column of a mode: the main window field it edits and its header
// (message numbers joined by one blank).
struct ColumnaLista2 {
  QString campo;
  std::vector<int> cabecera;
  int ancho = 0;  // width in twips, 0 keeps the design width
};

// The columns of mode tipo (1..6); in mode 2 the tab (0 STO, 1 GTO) decides.
// Mode 1 has the exponent column and the mark column (campo empty).
std::vector<ColumnaLista2> ColumnasLista2(int tipo, int pestana);

// Caption message of the mode.
int TituloLista2(int tipo, int pestana);

// Items of a list as the grid shows them: cut at every ","; every item but
// the last is trimmed of blanks. An empty text gives one empty item.
QStringList ItemsDeLista(const QString& lista);

// Number of items of a list (0 for a blank text).
int ContarItems(const QString& lista);

// Number of items the limit of 100 is held against, counted as the check
// before a calculation counts them: a final "," ends the last item and opens
// none.
int ItemsParaElLimite(const QString& lista);

// Paste block: lines end at CR LF, LF or CR, and a final line end opens no
// line. In a text that holds a tab, tabs are the only cell borders: a line is
// cut at every tab, each cell trimmed of blanks, an empty cell kept as an
// empty cell. A text without tabs is cut at blanks (runs count once). A
// blank line is a row of empty cells. The block is as wide as the first line
// that holds cells; a later line that holds another number of cells makes the
// block ragged (lineaDesigual, counted from 1), and a ragged block is never
// pasted. A text of blanks alone gives no rows.
struct BloqueTexto {
  std::vector<QStringList> filas;  // every row as wide as the block
  int lineaAncho = 0;              // the line that sets the width
  int ancho = 0;
  int lineaDesigual = 0;           // 0 when every line fits the width
  int celdasDesigual = 0;          // the cells of that line
};
BloqueTexto BloquePegado(const QString& texto);

// The refusal of a ragged block, in the current language: nothing was
// pasted, why, and the cells of the line that sets the width and of the
// first line that differs.
QString TextoBloqueDesigual(const BloqueTexto& bloque);

struct EscrituraCelda {
  int fila;
  int col;
  QString texto;
  friend bool operator==(const EscrituraCelda&, const EscrituraCelda&) = default;
};

// The text a pasted cell is written as: its commas made points when that
// gives a number that is no thousands group ("0,5" -> "0.5", "1,5E-3" ->
// "1.5E-3"); otherwise as pasted ("2,500", "\"1,5\"", "abc"), so that OK names
// it as the user pasted it.
QString TextoDeCeldaPegada(const QString& pegado);

// A list of numbers separated by commas, as a list field of the main window
// holds it ("1.0,0.5,0.25") or as lists are commonly written, blanks beside
// the commas ("1.0, 0.5, 0.25"), pasted into the grid: its items one below
// the other, a column from the current cell ("1.0\n0.5\n0.25"). Empty where
// the text is anything else: one number ("0,5" and "1,2" are 0.5 and 1.2 in
// a cell), a thousands group ("2,500", 2.5 or 2500), an item that is no
// number (a blank inside one: "1,5 2,5" is a row of two), a text with blanks
// and a comma with none beside it ("0,5, 1": a decimal comma, perhaps), or
// text with tabs or line breaks (a block).
QString ColumnaDeLista(const QString& pegado);

// Where a paste puts its block with (fila0, col0) the current cell: block
// cell (L, k) goes to grid row fila0 + L, grid column col0 + k, every cell of
// the block in its own place: an empty cell empties its grid cell. The
// writes run column by column. fuera counts the values (cells not empty)
// that would lie past the last item row (100) or past the last grid column
// (numCols - 1); an empty cell there loses nothing and is left out. A value
// that would land in the mark column colMarcas (-1: none) is told by its
// row and text (filaMarca, textoMarca; the first one); empty cells leave the
// marks as they are. With any value outside or on a mark the paste writes
// nothing (escrituras is empty), so that no value is dropped unseen.
struct BloqueColocado {
  std::vector<EscrituraCelda> escrituras;
  int fuera = 0;
  int filaMarca = 0;
  QString textoMarca;
};
BloqueColocado ColocarBloque(const std::vector<QStringList>& bloque, int fila0, int col0, int numCols,
                             int colMarcas = -1);

// The refusal of a block that does not fit, in the current language: nothing
// was pasted, a list holds at most 100 rows, and how many values would not fit.
QString TextoBloqueNoCabe(int fuera);

// The refusal of a block with a value for the mark column, in the current
// language: nothing was pasted, marks are set by a click, and the first such
// value by its row.
QString TextoBloqueEnMarcas(const BloqueColocado& colocado);

// Copy text of a block of cells: one line per row, cells joined by a tab (so
// that an empty cell keeps its place when the text is pasted back, here or
// into a spreadsheet), every line ended by CR LF.
QString TextoCopia(const std::vector<QStringList>& filas);

// The list a column gives on accept: cells of rows 1..100 (index 0 is row 1)
// trimmed; numeric cells are joined by ","; the first non-numeric (or empty)
// cell ends the list. filaFin is the row that ended it (101 when all 100 rows
// are numbers), items the item count.
struct ListaColumna {
  QString lista;
  int items = 0;
  int filaFin = kFilasLista2 + 1;
};
ListaColumna ListaDeColumna(const QStringList& celdas);

// The first cell that keeps a column from giving every value it holds, or
// holds one its list cannot take: a cell that is not a number (trimmed, not
// empty), an empty cell with a value somewhere below it (the list would end
// there and drop the rest), a number below 0 in a list that takes no minus
// (admiteMenos false), or one not above 0 in a row that must hold one above
// 0 (debePositivo(fila): an initial exponent no Monte Carlo search varies).
// fila is the row (1..100), 0 with no fault.
struct FaltaColumna {
  enum Tipo { Ninguna, NoNumero, Hueco, Negativo, NoPositivo };
  Tipo tipo = Ninguna;
  int fila = 0;
  QString texto;  // the cell's text
};
FaltaColumna FaltaDeColumna(const QStringList& celdas, bool admiteMenos = true,
                            const std::function<bool(int fila)>& debePositivo = {});

// The refusal in the current language: the rule broken, then the cell by its
// row and its column's header, and what it holds: for a cell that is not a
// number as it stands (FaltaDeNumero: a thousands group with the numbers to
// write instead), for a number the cell's value.
QString TextoFaltaColumna(const FaltaColumna& falta, const QString& cabecera);

// The mark column after a paste: every cell that is not exactly the mark is
// emptied (all 100 rows).
QStringList LimpiarMarcas(const QStringList& marcas);

// Marks on accept of mode 1: exponentes and marcas are rows 1..100. Counts
// the listed exponents n and the marked ones among them k (only the exact
// mark counts). fijos[j - 1] is
// the new fixed state of exponent j for j = 1..n + 1 (the row that ended the
// list is never fixed); todosFijos when k = n > 0.
struct MarcasAceptadas {
  int n = 0;
  int k = 0;
  std::vector<bool> fijos;
  bool todosFijos = false;
};
MarcasAceptadas AceptarMarcas(const QStringList& exponentes, const QStringList& marcas);

}  // namespace krtview
