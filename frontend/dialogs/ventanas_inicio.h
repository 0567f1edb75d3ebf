// Small windows of the application shell: the start-up splash, the About box,
// the spherical-harmonics pages and the language editor.
//
//   frmSplash* s = frmSplash::Iniciar(llenarMenu, mostrarPrincipal);
//       llenarMenu(items) is called once during the splash's load with the
//       language menu (CargarIdiomas); mostrarPrincipal() once when it leaves.
//   Ayudafrm::Mostrar(principal);   // About box, main window disabled meanwhile
//   Extras::Mostrar(principal);     // spherical-harmonics pages, likewise
//   frmIdioma::Mostrar(principal);  // language editor, one instance, modeless
//   frmIdioma::Abierto()            // the open editor or nullptr; its close()
//                                   // asks to save and may be refused
//   connect(editor, &frmIdioma::MenuIdiomasCambiado, ...) after a save
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "foundation/idiomas.h"

namespace krtview {

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  using LlenarMenu = std::function<void(const std::vector<ElementoMenuIdioma>&)>;
  // Creates, loads and shows the splash (it deletes itself when it leaves).
  static frmSplash* Iniciar(LlenarMenu llenarMenu, std::function<void()> mostrarPrincipal);

 protected:
  frmSplash(LlenarMenu llenarMenu, std::function<void()> mostrarPrincipal);

 private:
  LlenarMenu llenarMenu_;
  std::function<void()> mostrarPrincipal_;
};

class Ayudafrm : public QWidget {
  Q_OBJECT
 public:
  static Ayudafrm* Mostrar(QWidget* principal);

 protected:
  explicit Ayudafrm(QWidget* principal);
};

class Extras : public QWidget {
  Q_OBJECT
 public:
  static Extras* Mostrar(QWidget* principal);

 protected:
  explicit Extras(QWidget* principal);
};

class frmIdioma : public QWidget {
  Q_OBJECT
 public:
  static frmIdioma* Mostrar(QWidget* principal);
  static frmIdioma* Abierto();

 signals:
  // A save rewrote the language file: the main window refreshes its menu.
  void MenuIdiomasCambiado(const std::vector<krtview::ElementoMenuIdioma>& menu);

 protected:
  explicit frmIdioma(QWidget* principal);
};

}  // namespace krtview
