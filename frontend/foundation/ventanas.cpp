#include "foundation/ventanas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStyleOption>
#include <QWindow>

#include <algorithm>
#include <vector>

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
    if (objeto == ventana_ && evento->type() == QEvent::Show) {
      // The program shows it (a window given back from its icon comes back
      // where it was): over the owner, wherever the owner stands now.
      if (!evento->spontaneous() && principal_ && principal_->window() != ventana_)
        CentrarSobre(ventana_, principal_->window());
      poner();
    }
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
  EnterAcepta(QWidget* ventana, QWidget* aceptar, std::function<void()> pulsar)
      : QObject(ventana), ventana_(ventana), aceptar_(aceptar), pulsar_(std::move(pulsar)) {
    ventana->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(evento);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && TeclaSola(*k)) {
        if (!k->isAutoRepeat() && aceptar_ && aceptar_->isVisible() && aceptar_->isEnabled()) {
          // The field is left first, as a click on the button leaves it.
          aceptar_->setFocus(Qt::OtherFocusReason);
          if (aceptar_ && ventana_->focusWidget() == aceptar_) pulsar_();
        }
        return true;
      }
    }
    return QObject::eventFilter(objeto, evento);
  }

 private:
  QWidget* ventana_;
  QPointer<QWidget> aceptar_;
  std::function<void()> pulsar_;
};

// The options that share a choice with boton: its button group's, or the
// auto-exclusive option buttons of its parent.
QList<QAbstractButton*> Companeras(QAbstractButton* boton) {
  if (QButtonGroup* grupo = boton->group(); grupo && grupo->exclusive()) return grupo->buttons();
  QList<QAbstractButton*> todas;
  if (!boton->autoExclusive() || !boton->parentWidget()) return todas;
  for (QAbstractButton* b : boton->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (b->autoExclusive() && b->isCheckable() && !b->group()) todas << b;
  return todas;
}

// Tab stops at boton, chosen, and passes its companions by.
void ParadaEn(QAbstractButton* boton) {
  if (!boton->isChecked()) return;
  for (QAbstractButton* b : Companeras(boton))
    b->setFocusPolicy(static_cast<Qt::FocusPolicy>(b == boton ? b->focusPolicy() | Qt::TabFocus
                                                              : b->focusPolicy() & ~Qt::TabFocus));
}

// The first menu of the bar that can open.
QAction* PrimerMenu(const QMenuBar* barra) {
  for (QAction* a : barra->actions())
    if (a->menu() && a->isVisible() && a->isEnabled()) return a;
  return nullptr;
}

// The application's style, but the menu bar is entered with Alt alone, and
// the title the keys are on is lit while the bar has the keyboard (as the
// title of an open menu is), not only once its menu opens.
class EstiloMenuConAlt : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* widget,
                QStyleHintReturn* vuelta) const override {
    if (pista == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(pista, opcion, widget, vuelta);
  }
  void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* pintor,
                   const QWidget* widget) const override {
    if (elemento == CE_MenuBarItem && widget && widget->hasFocus() && (opcion->state & State_Selected)) {
      if (const auto* titulo = qstyleoption_cast<const QStyleOptionMenuItem*>(opcion)) {
        QStyleOptionMenuItem encendido = *titulo;
        encendido.state |= State_Sunken;
        QProxyStyle::drawControl(elemento, &encendido, pintor, widget);
        return;
      }
    }
    QProxyStyle::drawControl(elemento, opcion, pintor, widget);
  }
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
  new EnterAcepta(ventana, aceptar, [aceptar] { aceptar->click(); });
}

void AceptarConEnter(QWidget* ventana, QWidget* boton, std::function<void()> pulsar) {
  new EnterAcepta(ventana, boton, std::move(pulsar));
}

void TabEnLaOpcionElegida(QWidget* ventana) {
  for (QRadioButton* r : ventana->findChildren<QRadioButton*>()) {
    if (r->property("krtParadaElegida").toBool()) continue;
    r->setProperty("krtParadaElegida", true);
    QObject::connect(r, &QAbstractButton::toggled, r, [r](bool elegida) {
      if (elegida) ParadaEn(r);
    });
    ParadaEn(r);
  }
}

void MenusConTeclado(QMenuBar* barra) {
  auto* estilo = new EstiloMenuConAlt(QApplication::style()->name());
  estilo->setParent(barra);
  barra->setStyle(estilo);
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), barra->window());
  QObject::connect(f10, &QShortcut::activated, barra, [barra] {
    if (QAction* primero = PrimerMenu(barra)) barra->setActiveAction(primero);
  });
}

void PonerAceleradores(QMenuBar* barra) {
  QList<QMenu*> menus;
  QStringList titulos;
  for (QAction* a : barra->actions()) {
    if (!a->menu()) continue;
    menus << a->menu();
    titulos << a->menu()->title().remove(QLatin1Char('&'));
  }
  const QStringList con = ConAceleradores(titulos);
  for (qsizetype i = 0; i < menus.size(); ++i) menus[i]->setTitle(con[i]);
}

QStringList ConAceleradores(const QStringList& rotulos) {
  QString usadas;
  QStringList con;
  for (const QString& rotulo : rotulos) {
    // The letters in order of preference: the first, those that begin a
    // later word, then any.
    std::vector<qsizetype> candidatas;
    for (qsizetype i = 0; i < rotulo.size(); ++i)
      if (rotulo[i].isLetter() && (candidatas.empty() || !rotulo[i - 1].isLetterOrNumber())) candidatas.push_back(i);
    for (qsizetype i = 0; i < rotulo.size(); ++i)
      if (rotulo[i].isLetter()) candidatas.push_back(i);
    qsizetype elegida = -1;
    for (qsizetype i : candidatas)
      if (!usadas.contains(rotulo[i].toLower())) {
        elegida = i;
        break;
      }
    QString texto;
    for (qsizetype i = 0; i < rotulo.size(); ++i) {
      if (i == elegida) texto += QLatin1Char('&');
      texto += rotulo[i];
      if (rotulo[i] == QLatin1Char('&')) texto += QLatin1Char('&');
    }
    if (elegida >= 0) usadas += rotulo[elegida].toLower();
    con << texto;
  }
  return con;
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
      // Enter on a focused push button presses it, and Tab stops at the
      // options chosen, as in a dialog.
      if (auto* ventana = qobject_cast<QWidget*>(objeto)) {
        for (QPushButton* b : ventana->findChildren<QPushButton*>()) b->setAutoDefault(true);
        TabEnLaOpcionElegida(ventana);
      }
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

void MinimoConTextosEnteros(QWidget* ventana) {
  QLayout* layout = ventana->layout();
  if (!layout) return;
  layout->activate();
  const int ancho = layout->totalMinimumSize().width();
  const int alto = layout->hasHeightForWidth() ? layout->totalMinimumHeightForWidth(ancho)
                                               : layout->totalMinimumSize().height();
  ventana->setMinimumSize(QSize(ancho, alto).boundedTo(ventana->maximumSize()));
}

void CentrarSobre(QWidget* ventana, const QWidget* principal) {
  if (!principal || !principal->isVisible()) {
    CentrarEnPantalla(ventana);
    return;
  }
  const QRect sobre = principal->frameGeometry();
  // The window's frame, taken as thick as the main window's until it has its own.
  const QRect cliente = principal->geometry();
  const QMargins marco(cliente.left() - sobre.left(), cliente.top() - sobre.top(), sobre.right() - cliente.right(),
                       sobre.bottom() - cliente.bottom());
  const QSize tam = (ventana->size().isEmpty() ? ventana->sizeHint() : ventana->size()).grownBy(marco);
  QPoint esquina = sobre.center() - QPoint(tam.width() / 2, tam.height() / 2);
  if (const QScreen* pantalla = principal->screen()) {
    const QRect zona = pantalla->availableGeometry();
    esquina.setX(std::max(zona.left(), std::min(esquina.x(), zona.right() + 1 - tam.width())));
    esquina.setY(std::max(zona.top(), std::min(esquina.y(), zona.bottom() + 1 - tam.height())));
  }
  ventana->move(esquina);
}

bool GuardarPantalla(QWidget& ventana, const QString& carpeta, const QString& nombre) {
  ventana.show();
  QCoreApplication::processEvents();
  return ventana.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

}  // namespace krtview
