// Windows of the Gaussian job builder: the periodic table Tabla, the shell
// chooser Orbitales, the built-in basis window Fbase and the executable
// chooser GestionG. Each is a top-level window that deletes itself when it
// closes, closes on Escape (the table without an element picked) and keeps
// the main window disabled while it is open.
//
//   gaussian::Tabla::Mostrar(principal);     // mode from estado().ModoConsultaTabla
//   Orbitales::Mostrar(principal); // after an element was picked
//   Fbase::Mostrar(principal);     // when the input has no basis section
//   GestionG::Mostrar(principal);  // the run button
//   GuardarPantallasGaussian("/tmp/shots");   // PNG of every window and view
//
// Controls keep their design names as members and object names, so tests
// find and drive them.
#pragma once

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <vector>

#include "gaussian/principal_gaussian.h"

namespace krtview::gaussian {

// What every window of the builder shares: it deletes itself when it closes,
// closes on Escape as its close box does (a window with Cancel gives Escape to
// it), keeps the main window disabled while it is open and knows the main
// window.
class VentanaGaussian : public QWidget {
 protected:
  VentanaGaussian(const char* nombre, PrincipalGaussian& principal);
  PrincipalGaussian& principal_;
};

// The periodic table.
class Tabla : public VentanaGaussian {
  Q_OBJECT
 public:
  static Tabla* Mostrar(PrincipalGaussian& principal);
  static Tabla* Abierta();  // the open table or nullptr

  // Handlers, callable as the user's actions.
  void lbatomo_MouseMove(int z);
  void lbatomo_Click(int z);
  void PropFis_Click();
  void CarMet_Click();
  void EnerIoniz_Click();
  void SoloTab_Click();
  void NumTab_Click();
  void MostrarModo();
  void ColoresPorDefecto();

  // Back colour of element button z (invalid: the button face).
  QColor ColorBoton(int z) const { return colores_[static_cast<std::size_t>(z)]; }
  // Outer size of the window as designed, in twips.
  int AnchoTwips() const { return anchoTw_; }
  int AltoTwips() const { return altoTw_; }
  // Top of the table frame, in twips.
  int TopTablaTwips() const { return topTablaTw_; }
  // The rotated caption of the metallic-character view is drawn.
  bool RotuloVisible() const;

  QMenuBar* barraMenu;
  QMenu* OpcTabla;
  QAction *PropFis, *CarMet, *EnerIoniz, *SoloTab, *NumTab;
  QWidget* lienzo;
  QGroupBox* frmtp;
  std::array<QPushButton*, 104> lbatomo{};
  QFrame* lbventana;
  QLabel *lbvent1, *lbvent3, *lbvent4, *lbvent5;
  QLabel *lbventnombre, *lbventsimb, *lbventcn, *lbventmatom, *LbEE;
  QFrame* Picture2;
  QLabel *Label15, *Label16, *PtF, *PtE;
  QFrame* Picture4;
  QLabel *Label30, *EIon;
  QLabel* Label1;
  QWidget *tab1, *tab2, *tab3;
  std::array<QLabel*, 22> Label13{};
  std::array<QFrame*, 20> Picture1{};
  QLabel *Label22, *Label23, *Label14;
  std::vector<QWidget*> numeracion;  // group and period labels

 private:
  explicit Tabla(PrincipalGaussian& principal);
  // The parts of the window, built once each by the constructor in this order.
  void crearMenu();
  void crearBotones();
  void crearPaneles();
  void crearLeyendas();
  void crearNumeracion();
  void ponerTextos();
  void abrirEnModo();
  void fijarTamano(int anchoTw, int altoTw);
  void fijarTopTabla(int topTw);
  void pintarBoton(int z, const QColor& c);
  void RotuloCaracterMetalico();
  void pintarLienzo(QPainter& p);
  bool eventFilter(QObject* o, QEvent* e) override;
  std::array<QColor, 104> colores_{};
  int anchoTw_ = 0, altoTw_ = 0, topTablaTw_ = 0;
  QString rotulo_;
  bool rotuloDibujado_ = false;
  friend class LienzoTabla;
};

// The shell chooser.
class Orbitales : public VentanaGaussian {
  Q_OBJECT
 public:
  static Orbitales* Mostrar(PrincipalGaussian& principal);
  static Orbitales* Abierta();
  void Command1_Click(int index);
  // Caption, kind and ordinal of grid button index (0..40).
  struct Capa {
    const char* caption;
    const char* tipo;
    int ordinal;
  };
  static Capa CapaDeBoton(int index);

  QLabel *Label1, *Label2;
  std::array<QPushButton*, 41> Command1{};

 private:
  explicit Orbitales(PrincipalGaussian& principal);
};

// Built-in basis sets for an input without a basis section.
class Fbase : public VentanaGaussian {
  Q_OBJECT
 public:
  static Fbase* Mostrar(PrincipalGaussian& principal);
  static Fbase* Abierta();
  void Command2_Click();  // Accept
  void Command3_Click();  // Cancel

  QLabel *Label1, *Label2, *Label3, *Label4;
  QComboBox *Combo1, *Combo2;
  QPushButton *Command2, *Command3;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  explicit Fbase(PrincipalGaussian& principal);
  bool terminado_ = false;
};

// The executable chooser.
class GestionG : public VentanaGaussian {
  Q_OBJECT
 public:
  static GestionG* Mostrar(PrincipalGaussian& principal);
  static GestionG* Abierta();
  void Command1_Click();  // change
  void Command2_Click();  // Accept
  void Command3_Click();  // Cancel

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton *Command1, *Command2, *Command3;

 private:
  explicit GestionG(PrincipalGaussian& principal);
};

}  // namespace krtview::gaussian

namespace krtview {

// The executable used when GaussDir.pat holds none: g03 found on PATH, else "g03".
QString RutaGaussianPorDefecto();

// Saves <carpeta>/<name>.png of every window of the builder and every view
// of the periodic table, in the current language. False when a file could
// not be written.
bool GuardarPantallasGaussian(const QString& carpeta);

}  // namespace krtview
