// The start-up splash: sets up the language layer, fills the main window's
// language menu, shows the product's texts and leaves after five ticks of its
// one-second timer or at once on a click, showing the main window.
//
//   frmSplash::Iniciar(llenarMenu, mostrarPrincipal);
//       llenarMenu(CargarIdiomas()) runs once during the load;
//       mostrarPrincipal() runs once when the splash leaves (however often
//       ticks and clicks arrive); the splash deletes itself.
#pragma once

#include <QLabel>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "foundation/idiomas.h"
#include "foundation/servicios.h"

class QFrame;

namespace krtview {

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  using LlenarMenu = std::function<void(const std::vector<ElementoMenuIdioma>&)>;
  // Creates, loads and shows the splash (it deletes itself when it leaves).
  static frmSplash* Iniciar(LlenarMenu llenarMenu, std::function<void()> mostrarPrincipal);

  // Fixed texts of the splash.
  static QString NombreProducto() { return QStringLiteral("VEQ-KRT view"); }
  static QString Plataforma() { return QStringLiteral("Linux"); }

  // Leaves the splash (once): it closes, then the main window is loaded and
  // shown.
  void Salir();

 protected:
  frmSplash(LlenarMenu llenarMenu, std::function<void()> mostrarPrincipal);
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  friend void GuardarPantallasInicio(const QString& carpeta);
  void Form_Load();
  void PonerTextos();
  void Timer1_Timer();

  LlenarMenu llenarMenu_;
  std::function<void()> mostrarPrincipal_;
  bool saliendo_ = false;
  int ticks_ = 0;

  QFrame* fraMainFrame;
  QLabel* Image1;
  QLabel* Image2;
  QLabel* lblCompanyProduct;
  QLabel* lblProductName;
  QLabel* lblProductDescription;
  QLabel* lblPlatform;
  QLabel* lblWarning;
  QLabel* lblVersion;
  std::array<QLabel*, 4> Label{};  // Label1 to Label4
  Temporizador* Timer1;
};

}  // namespace krtview
