// The language editor: every message of every language side by side, one
// row per message number; the user edits any cell, adds one new language at
// a time, saves the whole file and prints it. One instance, modeless; the
// main window stays usable.
//
//   auto* e = frmIdioma::Mostrar(principal);   // the open one if there is one
//   connect(e, &frmIdioma::MenuIdiomasCambiado, ...);   // after each save
//   frmIdioma::Abierto()                       // the open editor or nullptr
//   e->close()                                 // asks to save; may be refused
//
// Cells: row 0 are the column headings, column 0 the message numbers;
// language i is column i. The cell editor txtidioma opens over a cell on a
// click, or on Enter or F2 at the grid's current cell; Enter moves it to the
// next row; Escape gives the cell back its text and ends the edit. Escape
// with no cell open closes the editor, Tab goes from the grid to the buttons,
// and Enter presses the focused button. A message number that is not a unique whole
// number is refused with a beep; line breaks become blanks.
//
// Messages the file lacks are shown too (CompletarConTextosPropios): in
// English and Español with the program's text in italics, which Save writes
// into the file; in a language of the user's as an empty cell showing the
// English text in grey, to be translated. Their tooltips say which.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <array>
#include <vector>

#include "dialogs/tablaidiomas.h"
#include "foundation/idiomas.h"

namespace krtview {

class frmIdioma : public QWidget {
  Q_OBJECT
 public:
  static frmIdioma* Mostrar(QWidget* principal);
  static frmIdioma* Abierto();

  // What the user does, callable as such.
  void MSFlexIdiomas_Click();               // opens the cell editor on the current cell
  void AbrirEditor(int fila, int columna);  // fila 0: the headings
  bool btguardar_Click();                   // true when saved or nothing to save
  void btnuevo_Click();
  void btimprimir_Click();

  QString Celda(int fila, int columna) const;
  int Filas() const;     // rows of messages (the heading row not counted)
  int Columnas() const;  // columns, the numbers' column included
  bool Modificado() const { return modificado_; }

 signals:
  // A save rewrote the language file: the main window refreshes its menu.
  void MenuIdiomasCambiado(const std::vector<krtview::ElementoMenuIdioma>& menu);

 protected:
  explicit frmIdioma(QWidget* principal);
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  friend void GuardarPantallasInicio(const QString& carpeta);
  void Form_Load();
  void AjustarAPantalla();
  void Colocar();
  std::array<QPushButton*, 3> BotonesDesdeLaDerecha() const { return {btimprimir, btnuevo, btguardar}; }
  std::array<int, 3> RotulosEnteros();
  int AnchoFilaBotones();
  void PonerCelda(int fila, int columna, const QString& texto);
  void txtidioma_Change(const QString& texto);
  void txtidioma_Enter();
  void CerrarEditor();
  TablaIdiomas TablaDesdeRejilla() const;

  TablaIdiomas tabla_;  // as loaded or last saved
  bool modificado_ = false;
  bool completado_ = false;  // the grid holds texts the program put in for the file's missing ones
  bool nuevoIdioma_ = false;
  bool guardadoRechazado_ = false;
  bool poniendoTexto_ = false;
  int filaEditor_ = -1;
  int columnaEditor_ = -1;
  QString claveAlAbrir_;           // the open cell's text when it was opened
  bool modificadoAlAbrir_ = false;  // modificado_ then

  QTableWidget* MSFlexIdiomas;
  QLineEdit* txtidioma;
  QPushButton* btguardar;
  QPushButton* btnuevo;
  QPushButton* btimprimir;
};

}  // namespace krtview
