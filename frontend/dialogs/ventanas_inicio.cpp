// Placeholder windows until the shell's windows are built.
#include "dialogs/ventanas_inicio.h"

#include <QPointer>

#include "foundation/ventanas.h"

namespace krtview {

frmSplash::frmSplash(LlenarMenu llenarMenu, std::function<void()> mostrarPrincipal)
    : llenarMenu_(std::move(llenarMenu)), mostrarPrincipal_(std::move(mostrarPrincipal)) {
  setAttribute(Qt::WA_DeleteOnClose);
}

frmSplash* frmSplash::Iniciar(LlenarMenu llenarMenu, std::function<void()> mostrarPrincipal) {
  auto* s = new frmSplash(std::move(llenarMenu), std::move(mostrarPrincipal));
  if (s->llenarMenu_) s->llenarMenu_(CargarIdiomas());
  if (s->mostrarPrincipal_) s->mostrarPrincipal_();
  s->close();
  return nullptr;
}

Ayudafrm::Ayudafrm(QWidget* principal) {
  setAttribute(Qt::WA_DeleteOnClose);
  new DeshabilitaPrincipal(this, principal);
}
Ayudafrm* Ayudafrm::Mostrar(QWidget* principal) {
  auto* w = new Ayudafrm(principal);
  w->show();
  return w;
}

Extras::Extras(QWidget* principal) {
  setAttribute(Qt::WA_DeleteOnClose);
  new DeshabilitaPrincipal(this, principal);
}
Extras* Extras::Mostrar(QWidget* principal) {
  auto* w = new Extras(principal);
  w->show();
  return w;
}

namespace {
QPointer<frmIdioma> editorAbierto;
}

frmIdioma::frmIdioma(QWidget*) { setAttribute(Qt::WA_DeleteOnClose); }
frmIdioma* frmIdioma::Mostrar(QWidget* principal) {
  if (!editorAbierto) editorAbierto = new frmIdioma(principal);
  editorAbierto->show();
  return editorAbierto;
}
frmIdioma* frmIdioma::Abierto() { return editorAbierto; }

}  // namespace krtview
