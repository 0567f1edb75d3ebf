// Text-table entry of the parameter lists of the main window's function-type
// tab: one line per term, one column per parameter, edited as free text.
//
//   Entrada::Abrir(enlace);   // ModoEntrada := 1 and show (one instance)
//
// OK writes every column back into its list; a table that cannot be read
// (ragged rows, too many values, over 100 rows, a token that is not a
// number) writes nothing and says so (message 1342, title 1311).
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QPlainTextEdit;
class QPushButton;

namespace krtview {

class EnlacePrincipal;

class Entrada : public QWidget {
  Q_OBJECT
 public:
  static Entrada* Abrir(EnlacePrincipal& enlace);
  static Entrada* Abierta();

  QPlainTextEdit* Text1 = nullptr;
  std::array<QPushButton*, 2> Command1{};
  void Command1_Click(int indice);

 private:
  explicit Entrada(EnlacePrincipal& enlace);
  EnlacePrincipal& enlace_;
  int pestana_;
};

}  // namespace krtview
