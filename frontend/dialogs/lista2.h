// Parameter list editor: one or more of the main window's number lists as
// columns of a grid, one item per row; in mode 1 also the fixed marks of the
// initial exponents.
//
//   Lista2::Abrir(enlace, 1);   // TipoLista := 1 and show (one instance)
//
// Cells are edited in place; Enter moves one row down; Tab and Shift+Tab (Ctrl
// held or not) leave the grid for OK and Cancel and back, an open edit kept.
// Ctrl+V pastes a block of blank-separated columns
// from the clipboard (a block that would run past row 100 or the last column
// is refused whole, with how many values would not fit), a list written with
// commas ("0.5,1,2" or "0.5, 1, 2") down the column, Ctrl+C copies the
// selection, Delete empties it. A cell
// holds one number: a comma typed into it or pasted is its decimal point. In mode
// 1 a click on the mark column toggles the mark. OK writes every column back
// into its field, or, while a cell would keep a value from its list (a cell
// that is not a number, an empty cell above values), names and shows that
// cell and stays open; Cancel and the close box change nothing.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QPushButton;
class QTableWidget;

namespace krtview {

class EnlacePrincipal;

class Lista2 : public QWidget {
  Q_OBJECT
 public:
  // Opens the editor in mode tipo (1..6); refuses a list of more than 100
  // items, named as the check before a calculation names it ("STO Cᵢ: At
  // most 100 are allowed; it holds: 101"). The open editor, or null when
  // refused.
  static Lista2* Abrir(EnlacePrincipal& enlace, int tipo);
  static Lista2* Abierta();

  QTableWidget* MSFlexGrid1 = nullptr;
  std::array<QPushButton*, 2> Command1{};

  // Accept (index 0) and cancel (1).
  void Command1_Click(int indice);
  // Blanks the corner cell's caption.
  void Header();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  Lista2(EnlacePrincipal& enlace, int tipo);
  // A block pasted into the cells from the current one (the clipboard's
  // text by default); refused whole, in words, when the cells cannot take it.
  void Pegar();
  void Pegar(const QString& texto);
  void Copiar();
  void Borrar();
  void AlternarMarca(int fila, int col);
  QStringList Columna(int col) const;

  EnlacePrincipal& enlace_;
  int tipo_;
  int pestana_;
};

}  // namespace krtview
