// Function-value calculator: after a fit, the value of F(r), of the trimmed
// F(r) or of G(r) at radii the user types, row by row, beside the formula of
// the chosen function and a sketch of its kind of curve.
//
//   FuncionF* w = FuncionF::Abrir(enlace);   // null (message 1119 1242) before a fit result
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;
class QTextEdit;

namespace krtview {

class EnlacePrincipal;

class FuncionF : public QWidget {
  Q_OBJECT
 public:
  // Opens the window when the result box shows a fit result; sets the
  // trimming indicator (0 trimming off, -1 one radius per term, 1 one radius).
  static FuncionF* Abrir(EnlacePrincipal& enlace);
  static FuncionF* Abierto();

  // The sketch of view i (0 F(r), 1 trimmed F(r), 2 G(r)).
  static QImage Boceto(int i);

  QTextEdit* RichTextBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Text2 = nullptr;
  QTableWidget* Tabla = nullptr;
  QMenu* EleFunc = nullptr;
  std::array<QAction*, 3> FuncOrig{};

  void FuncOrig_Click(int indice);
  int Vista() const;

 private:
  explicit FuncionF(EnlacePrincipal& enlace);
  void Text3_Change();
  void EscribirFormula(int vista);
  double Calcular(int vista, double r);
  EnlacePrincipal& enlace_;
};

}  // namespace krtview
