#include "foundation/ventanas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "foundation/idiomas.h"

namespace krtview {

namespace {
// Sets the transient parent of the watched window's native window whenever
// the window is shown: the native window exists by then and is not yet
// mapped, so the window manager reads the owner when the window appears.
class Dueno : public QObject {
 public:
  Dueno(QWidget* ventana, QWidget* principal) : QObject(ventana), ventana_(ventana), principal_(principal) {
    ventana->installEventFilter(this);
    if (ventana->isVisible()) poner();
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (objeto == ventana_ && evento->type() == QEvent::Show) poner();
    return QObject::eventFilter(objeto, evento);
  }

 private:
  void poner() {
    QWindow* propia = ventana_->windowHandle();
    QWindow* duena = principal_ ? principal_->window()->windowHandle() : nullptr;
    if (propia && duena && propia != duena) propia->setTransientParent(duena);
  }
  QWidget* ventana_;
  QPointer<QWidget> principal_;
};

// A key pressed without Ctrl, Alt or Shift (the keypad's keys count as the
// main ones).
bool TeclaSola(const QKeyEvent& k) { return (k.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

class EscapeCancela : public QObject {
 public:
  EscapeCancela(QWidget* ventana, std::function<void()> cancelar)
      : QObject(ventana), cancelar_(std::move(cancelar)) {
    ventana->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(evento);
      if (k->key() == Qt::Key_Escape && TeclaSola(*k)) {
        cancelar_();
        return true;
      }
    }
    return QObject::eventFilter(objeto, evento);
  }

 private:
  std::function<void()> cancelar_;
};

class EnterAcepta : public QObject {
 public:
  EnterAcepta(QWidget* ventana, QPushButton* aceptar) : QObject(ventana), aceptar_(aceptar) {
    ventana->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(evento);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && TeclaSola(*k)) {
        if (aceptar_ && aceptar_->isVisible() && aceptar_->isEnabled()) aceptar_->click();
        return true;
      }
    }
    return QObject::eventFilter(objeto, evento);
  }

 private:
  QPointer<QPushButton> aceptar_;
};
}  // namespace

void PonerDueno(QWidget* ventana, QWidget* principal) {
  if (!ventana || !principal || !ventana->isWindow()) return;
  // Only a dialog window carries its owner to the window manager (X11's
  // WM_TRANSIENT_FOR); the frame hints stay as they are.
  if ((ventana->windowType() == Qt::Window || ventana->windowType() == Qt::Widget) && !ventana->isVisible()) ventana->setWindowFlag(Qt::Dialog);
  new Dueno(ventana, principal);
}

void CancelarConEscape(QWidget* ventana, std::function<void()> cancelar) {
  new EscapeCancela(ventana, std::move(cancelar));
}

namespace {

class EnterEnBoton : public QObject {
 public:
  explicit EnterEnBoton(QPushButton* boton) : QObject(boton), boton_(boton) { boton->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(evento);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && TeclaSola(*k)) {
        if (!k->isAutoRepeat() && boton_->isEnabled()) boton_->click();
        return true;
      }
    }
    return QObject::eventFilter(objeto, evento);
  }

 private:
  QPushButton* boton_;
};

}  // namespace

void EnterPulsa(QPushButton* boton) { new EnterEnBoton(boton); }

void AceptarConEnter(QWidget* ventana, QPushButton* aceptar) {
  for (QPushButton* b : ventana->findChildren<QPushButton*>()) b->setAutoDefault(true);
  aceptar->setDefault(true);
  new EnterAcepta(ventana, aceptar);
}

DeshabilitaPrincipal::DeshabilitaPrincipal(QWidget* ventana, QWidget* principal)
    : QObject(ventana), principal_(principal) {
  PonerDueno(ventana, principal);
  ventana->installEventFilter(this);
  if (ventana->isVisible()) habilitar(false);
}

DeshabilitaPrincipal::~DeshabilitaPrincipal() { habilitar(true); }

bool DeshabilitaPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
  switch (evento->type()) {
    case QEvent::Show:
      // Enter on a focused push button presses it, as in a dialog.
      if (auto* ventana = qobject_cast<QWidget*>(objeto))
        for (QPushButton* b : ventana->findChildren<QPushButton*>()) b->setAutoDefault(true);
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
  if (!principal_) return;
  // Disabling takes the focus from the control that had it (the one that
  // opened this window, as a rule); it gets it back with the window.
  if (!si) foco_ = principal_->window()->focusWidget();
  principal_->setEnabled(si);
  if (si && foco_ && foco_->isVisible() && foco_->isEnabled() && foco_->window() == principal_->window())
    foco_->setFocus(Qt::OtherFocusReason);
  if (si) foco_ = nullptr;
}

QString TituloPrograma() {
  const QString titulo = Mensaje(6);
  return titulo.trimmed().isEmpty() ? QStringLiteral("VEQ-KRT view") : titulo;
}

QString SinPuntuacionFinal(QString rotulo) {
  rotulo = rotulo.trimmed();
  while (rotulo.endsWith(QLatin1Char(':')) || rotulo.endsWith(QLatin1Char(','))) {
    rotulo.chop(1);
    rotulo = rotulo.trimmed();
  }
  return rotulo;
}

int AnchoParaTitulo(const QWidget* ventana) {
  QFont negrita = QApplication::font();
  negrita.setBold(true);
  constexpr int kMarcoYBotones = 120;
  return QFontMetrics(negrita).horizontalAdvance(ventana->windowTitle()) + kMarcoYBotones;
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
