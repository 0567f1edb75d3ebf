// Windows shown modeless while the main window is disabled.
//
//   auto* w = new Acerca();                       // top level, no parent
//   new DeshabilitaPrincipal(w, principalWidget); // owned by w
//   w->show();                                    // main window disabled now
//   ... every way w closes (its buttons, the close box, hide(), delete)
//   enables the main window again.
//
// Qt disables the children of a disabled widget, child windows included, so
// such a window has no parent; this guard ties the main window's enabled
// state to the window's life instead.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace krtview {

class DeshabilitaPrincipal : public QObject {
 public:
  // Watches ventana (and becomes its child). The main window is disabled
  // when ventana is shown, and enabled when ventana closes (a close it
  // refuses does not count), is hidden by the program, or is destroyed. A null principal makes the guard do nothing.
  DeshabilitaPrincipal(QWidget* ventana, QWidget* principal);
  ~DeshabilitaPrincipal() override;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void habilitar(bool si);
  QPointer<QWidget> principal_;
  bool deshabilitada_ = false;  // this guard holds the main window disabled
};

// Moves a top-level window to the centre of its screen (the primary screen
// when it has none yet), at its current or hinted size.
void CentrarEnPantalla(QWidget* ventana);

// Shows the window, lets it lay out and paints it into
// <carpeta>/<nombre>.png; false when the picture cannot be written.
bool GuardarPantalla(QWidget& ventana, const QString& carpeta, const QString& nombre);

}  // namespace krtview
