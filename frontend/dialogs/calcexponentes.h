// Automatic initial exponents dialog: OK lets the engine choose the initial
// Gaussian exponents (ExpAutomaticos "Y", every fixed mark cleared); Cancel
// goes back to typed exponents when the automatic choice is on. OK is the
// default button (Enter); Escape closes the dialog as its close box does,
// changing nothing.
//
//   CalcExponentes::Abrir(enlace);   // the main window's calcExpAut button
//   CalcExponentes::PonerAspecto(enlace, true);   // the looks of the mode
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace krtview {

class EnlacePrincipal;

class CalcExponentes : public QWidget {
  Q_OBJECT
 public:
  static CalcExponentes* Abrir(EnlacePrincipal& enlace);
  static CalcExponentes* Abierto();

  // The main window's controls in the look of the mode: calcExpAut's
  // colours, Text8 and Command3 enabled only with typed exponents.
  static void PonerAspecto(EnlacePrincipal& enlace, bool automaticos);

  QLabel* Label1 = nullptr;
  std::array<QPushButton*, 2> Command1{};
  void Command1_Click(int indice);

 private:
  explicit CalcExponentes(EnlacePrincipal& enlace);
  EnlacePrincipal& enlace_;
};

}  // namespace krtview
