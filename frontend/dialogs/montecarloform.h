// Monte Carlo intervals dialog: for each initial exponent of the main
// window's list, whether the initial Monte Carlo search varies it and within
// which interval.
//
//   MonteCarloForm::Abrir(enlace);   // the main window's "+" button (Command4)
//
// A field the user edits is put in order when the user leaves it (and on
// OK), never at a key. Each arrow steps its field by one from the number in
// it. OK checks every row first (both ends numbers of 0 or more, the end above
// the start); a fault is named with its row, which is brought into view, and
// the dialog stays open. Only then are the rows stored, unless they hold the
// numbers shown at opening: then nothing changes. Each end is shown as the
// number the run uses, in its shortest exact text.
#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "dialogs/montecarlo_reglas.h"

class QAbstractSpinBox;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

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
    QAbstractSpinBox* UpDINI;  // up and down arrows of intINI (stepBy)
    QLabel* EtiquetaInt;
    QLineEdit* intFIN;
    QAbstractSpinBox* UpDFIN;  // up and down arrows of intFIN (stepBy)
    QCheckBox* MC_Check;
  };
  std::vector<Fila> filas;
  QScrollArea* Picture1 = nullptr;  // the rows' viewport
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

  void Command1_Click();
  void Command2_Click();
  // The fields lose the focus while the window is taken down: their
  // signals no longer reach it by then.
  ~MonteCarloForm() override;

 private:
  explicit MonteCarloForm(EnlacePrincipal& enlace);
  void AlinearColumnas(QWidget* cabecera, QGridLayout* rejilla, const std::vector<QLabel*>& titulos,
                       const QStringList& exps);
  FilaMC Leer(size_t k) const;
  void Flecha(size_t k, bool fin, int paso);
  // Puts the field the user edited last in order, when there is one.
  void OrdenarEditado();
  EnlacePrincipal& enlace_;
  std::optional<std::pair<size_t, bool>> editado_;  // row and field (true: end)
  std::vector<FilaMC> mostradas_;                   // the rows as shown at opening
};

}  // namespace krtview
