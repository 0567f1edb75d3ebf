// The main window on the user's screen: its smallest size, the share of its
// panels, and its first size and place, decided by DecidirLugarVentana from
// the screen's free area, its scale and the window's own smallest sizes.
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "controls/caja_informe.h"
#include "main/principal.h"
#include "setup/lugar_ventana.h"

namespace krtview {

namespace {

constexpr int kMargenEntero = 6;    // the window's margins and spacing with every panel whole
constexpr int kMargenReducido = 2;  // and on a small screen

// The frame a window manager puts around a window (device pixels), taken
// until the window's own is known: a title bar, thin borders and a handle
// below.
constexpr QMargins kMarcoSupuesto(2, 30, 2, 6);

}  // namespace

void principal::RepartirPaneles(bool reducida, int anchoEntradas) {
  const int margen = reducida ? kMargenReducido : kMargenEntero;
  rejilla_->setContentsMargins(margen, margen, margen, margen);
  rejilla_->setSpacing(margen);
  if (reducida) {
    desplazamientoEntradas->setFixedWidth(anchoEntradas);
    desplazamientoEntradas->setMinimumHeight(0);
    rtbres->setMinimumWidth(0);
  } else {
    // The panel's own size: nothing to scroll.
    desplazamientoEntradas->setFixedWidth(SSTab1->minimumWidth());
    desplazamientoEntradas->setMinimumHeight(SSTab1->minimumSizeHint().height());
    // The report's full width shows at every size of the window.
    rtbres->setMinimumWidth(AnchoCajaInforme(rtbres));
  }
  // The containers of the report take in its new width at once.
  for (QWidget* w = rtbres->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) w->updateGeometry();
}

LugarVentana principal::DecidirParaPantalla(const QScreen* pantalla, const QMargins& marco) {
  MedidasVentana m;
  m.disponible = pantalla->availableGeometry();
  m.escala = pantalla->devicePixelRatio();
  m.marco = marco;
  m.entera = minimoEntero_;
  m.deseada = primeraDeseada_;
  m.barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, desplazamientoEntradas);
  m.entradas = QSize(SSTab1->minimumWidth(), SSTab1->minimumSizeHint().height());
  if (sinEntradas_.isEmpty()) {
    // Measured once, in the window's language.
    // The window's smallest size is its centre's and the menu bar's.
    const auto centro = [this] { return centralWidget()->minimumSizeHint(); };
    RepartirPaneles(false, 0);
    const QSize entero = centro();
    necesaria_ = minimumSizeHint().expandedTo(entero);
    const QSize menus = necesaria_ - entero;
    // The rest of the window, the input panel given no room (one pixel: a
    // width of 0 would leave it its own smallest).
    RepartirPaneles(true, 1);
    sinEntradas_ = centro() + menus - QSize(1, 0);
  }
  m.necesaria = necesaria_;
  m.sinEntradas = sinEntradas_;

  const LugarVentana l = DecidirLugarVentana(m);
  RepartirPaneles(l.reducida, l.anchoEntradas);
  setMinimumSize(l.minimo);
  pantallaAjustada_ = pantalla;
  return l;
}

void principal::AjustarAPantalla() {
  const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!pantalla) return;
  const LugarVentana l = DecidirParaPantalla(pantalla, kMarcoSupuesto);
  resize(l.tamano);
  move(l.esquina);
  marcoPendiente_ = true;
}

void principal::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  if (!pantallaAjustada_ || !isVisible()) return;
  const QScreen* pantalla = screen();
  const QRect cliente = geometry(), conMarco = frameGeometry();
  const bool enmarcada = conMarco != cliente;
  if (!pantalla || (pantalla == pantallaAjustada_ && !(marcoPendiente_ && enmarcada))) return;
  if (enmarcada) marcoPendiente_ = false;
  // The frame as the window manager drew it (device pixels).
  const double escala = pantalla->devicePixelRatio();
  const auto px = [escala](int v) { return static_cast<int>(v * escala + 0.5); };
  const QMargins marco = enmarcada ? QMargins(px(cliente.left() - conMarco.left()), px(cliente.top() - conMarco.top()),
                                              px(conMarco.right() - cliente.right()),
                                              px(conMarco.bottom() - cliente.bottom()))
                                   : kMarcoSupuesto;
  DecidirParaPantalla(pantalla, marco);
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  // A frame that runs off the free area is brought into it.
  const QRect zona = pantalla->availableGeometry();
  const QMargins m = MarcoEnPixeles(marco, escala);
  const QSize cabe = zona.size() - QSize(m.left() + m.right(), m.top() + m.bottom());
  const QSize tam = size().boundedTo(cabe).expandedTo(minimumSize());
  if (tam != size()) resize(tam);
  const QRect marcoNuevo(frameGeometry().topLeft(), tam.grownBy(m));
  if (!zona.contains(marcoNuevo)) {
    QPoint esquina = marcoNuevo.topLeft();
    esquina.setX(std::max(zona.left(), std::min(esquina.x(), zona.right() + 1 - marcoNuevo.width())));
    esquina.setY(std::max(zona.top(), std::min(esquina.y(), zona.bottom() + 1 - marcoNuevo.height())));
    move(esquina);
  }
}

}  // namespace krtview
