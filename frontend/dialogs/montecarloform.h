// Monte Carlo intervals dialog: for each initial exponent of the main
// window's list, whether the initial Monte Carlo search varies it and within
// which interval.
//
//   MonteCarloForm::Abrir(enlace);   // the main window's "+" button (Command4)
//
// OK checks every row first (end above start, both numbers; message 1271 and
// the dialog stays open) and only then stores the rows.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace krtview {

class EnlacePrincipal;

class MonteCarloForm : public QWidget {
  Q_OBJECT
 public:
  // Shows the dialog when every item of the exponent list is a number; else
  // opens nothing. The open dialog or null.
  static MonteCarloForm* Abrir(EnlacePrincipal& enlace);
  static MonteCarloForm* Abierto();

  struct Fila {
    QLabel* EtiquetaExp;
    QLabel* Exponente;
    QLineEdit* intINI;
    QSpinBox* UpDINI;
    QLabel* EtiquetaInt;
    QLineEdit* intFIN;
    QSpinBox* UpDFIN;
    QCheckBox* MC_Check;
  };
  std::vector<Fila> filas;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

  void Command1_Click();
  void Command2_Click();

 private:
  explicit MonteCarloForm(EnlacePrincipal& enlace);
  void Ordenar(size_t k, bool editadoFin);
  EnlacePrincipal& enlace_;
};

}  // namespace krtview
