#include "foundation/ventanas.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace krtview {

DeshabilitaPrincipal::DeshabilitaPrincipal(QWidget* ventana, QWidget* principal)
    : QObject(ventana), principal_(principal) {
  ventana->installEventFilter(this);
  if (ventana->isVisible()) habilitar(false);
}

DeshabilitaPrincipal::~DeshabilitaPrincipal() { habilitar(true); }

bool DeshabilitaPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
  switch (evento->type()) {
    case QEvent::Show:
      habilitar(false);
      break;
    case QEvent::Hide:
      // Closing hides the window (a close the window refuses does not);
      // minimising hides it spontaneously and does not end it.
      if (!evento->spontaneous()) habilitar(true);
      break;
    default:
      break;
  }
  return QObject::eventFilter(objeto, evento);
}

void DeshabilitaPrincipal::habilitar(bool si) {
  // Only a guard that disabled the main window enables it again: a window
  // destroyed after closing must not enable it under the next window.
  if (si && !deshabilitada_) return;
  deshabilitada_ = !si;
  if (principal_) principal_->setEnabled(si);
}

void CentrarEnPantalla(QWidget* ventana) {
  QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const QSize tam = ventana->size().isEmpty() ? ventana->sizeHint() : ventana->size();
  const QRect zona = pantalla->availableGeometry();
  ventana->move(zona.left() + (zona.width() - tam.width()) / 2, zona.top() + (zona.height() - tam.height()) / 2);
}

bool GuardarPantalla(QWidget& ventana, const QString& carpeta, const QString& nombre) {
  ventana.show();
  QCoreApplication::processEvents();
  return ventana.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

}  // namespace krtview
