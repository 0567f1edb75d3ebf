#include "dialogs/ventanainformativa.h"

#include <QKeyEvent>

#include "foundation/ventanas.h"

namespace krtview {

VentanaInformativa::VentanaInformativa(const QString& nombre) : QWidget(nullptr, Qt::Dialog) {
  setObjectName(nombre);
  setAttribute(Qt::WA_DeleteOnClose);
}

void VentanaInformativa::TerminarCarga(QWidget* principal) {
  adjustSize();
  CentrarEnPantalla(this);
  new DeshabilitaPrincipal(this, principal);
}

void VentanaInformativa::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace krtview
