// Trimming options dialog: the fall type (soft, hard, none) and the fall
// width δ below the trimming radius R, for all terms at once (one total
// radius) or term by term (one radius per term, with a term chooser).
//
//   Recorte::Abrir(enlace);                 // the main window's trimming button
//   Recorte::Instancia(enlace).ElegirTipo(1); // preset, loads the dialog unseen
//   Recorte::Instancia(enlace).MostrarModo(true); // index labels of the mode
//
// Each opening fills the dialog from the shared state; the dialog edits a
// copy of the widths, and only OK stores the type, the width and the
// per-term widths. The width stays within 0 <= δ <= R, R being the
// radius the fit input uses: the largest item of the radius list, or the
// term's own item. With a fall chosen, OK refuses a width that is not a
// number of 0 or more (pasted, say) with words, showing its term, and the
// dialog stays open with the fall chosen.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace krtview {

class EnlacePrincipal;

class Recorte : public QWidget {
  Q_OBJECT
 public:
  // The loaded dialog, loaded unseen when there is none.
  static Recorte& Instancia(EnlacePrincipal& enlace);
  static Recorte* Cargada();
  // Fills the dialog from the shared state and shows it.
  static Recorte* Abrir(EnlacePrincipal& enlace);

  // Number of terms of the main window's function-type tab.
  int VerNumFuncionF();
  // Selects the fall type k (0 soft, 1 hard, 2 none), as Option1(k).Value.
  void ElegirTipo(int k);
  // Index labels and the term chooser of the radius mode.
  void MostrarModo(bool radioTotal);
  // The width field loses the focus while the window is taken down: its
  // signals no longer reach it by then.
  ~Recorte() override;

  std::array<QRadioButton*, 3> Option1{};
  QLineEdit* Text1 = nullptr;
  QToolButton* UpDown1Arriba = nullptr;
  QToolButton* UpDown1Abajo = nullptr;
  QSpinBox* UpDown2 = nullptr;
  QLabel* Label7 = nullptr;   // R - δ
  QLabel* Label9 = nullptr;   // R
  QLabel* Label24 = nullptr;  // chosen term
  QLabel* Label23 = nullptr;
  QLabel* Valorn = nullptr;
  QLabel* Label26 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label18 = nullptr;
  QLabel* Label22 = nullptr;
  QLabel* Label25 = nullptr;
  QLabel* Label28 = nullptr;
  std::array<QLabel*, 20> IndicesF{};
  // The term of each sum of the formulas, as the GSTO panel writes it.
  std::array<QLabel*, 3> TerminoFormula{};
  QWidget* Picture1 = nullptr;
  QWidget* Picture2 = nullptr;
  QStackedLayout* Formulas = nullptr;  // shows Picture1 or Picture2
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

  void Command1_Click();  // OK
  void Command2_Click();  // Cancel

  // The widths being edited (1..100).
  QString Ancho(int n) const { return anchos_[n]; }

 private:
  explicit Recorte(EnlacePrincipal& enlace);
  // The parts of the dialog, built once each by the constructor in this order.
  void crearTipos(QVBoxLayout* raiz);
  void crearIndices();
  void crearFormulas(QVBoxLayout* raiz);
  void crearCorte(QVBoxLayout* raiz);
  void conectar();
  void cargar();
  void Llenar();
  void CopiarAnchos();
  double Radio() const;
  int Termino() const;
  void Option1_Click(int indice);
  void Text1_Change();
  void PonerAncho(double ancho);
  void Paso(double paso);
  void TerminoElegido(int n);
  void PonerIndice(const QString& indice);
  void Limites();

  EnlacePrincipal& enlace_;
  std::array<QString, 101> anchos_;
  bool radioTotal_ = true;
  QList<QWidget*> lineasValor_;
  // The sum sign of the formulas with its index and limits, shown with one
  // radius for all terms.
  QList<QWidget*> simboloSuma_;
};

}  // namespace krtview
