#include "setup/lugar_ventana.h"

#include <algorithm>
#include <cmath>

namespace krtview {

namespace {

// The input panel keeps room for a few columns of its fields where the
// screen leaves it less.
constexpr int kBarrasMinimasEntradas = 6;

}  // namespace

QMargins MarcoEnPixeles(const QMargins& marcoDispositivo, double escala) {
  const double e = escala > 0 ? escala : 1;
  const auto px = [e](int v) { return std::max(0, static_cast<int>(std::ceil(v / e - 1e-9))); };
  return {px(marcoDispositivo.left()), px(marcoDispositivo.top()), px(marcoDispositivo.right()),
          px(marcoDispositivo.bottom())};
}

LugarVentana DecidirLugarVentana(const MedidasVentana& m) {
  const QMargins marco = MarcoEnPixeles(m.marco, m.escala);
  const QSize bordes(marco.left() + marco.right(), marco.top() + marco.bottom());
  // The largest client area whose frame lies within the free area.
  const QSize cabe = (m.disponible.size() - bordes).expandedTo(QSize(1, 1));

  LugarVentana l;
  l.reducida = m.necesaria.width() > cabe.width() || m.necesaria.height() > cabe.height();
  if (!l.reducida) {
    l.minimo = m.entera.boundedTo(cabe);
    l.anchoEntradas = m.entradas.width();
  } else {
    // The panel with its scroll bar where it is cut below, within the room
    // the rest of the window leaves it.
    const bool cortadaAbajo = m.necesaria.height() > cabe.height();
    const int resto = cabe.width() - m.sinEntradas.width();
    const int minimo = kBarrasMinimasEntradas * std::max(1, m.barra);
    l.anchoEntradas = std::max(std::min(m.entradas.width() + (cortadaAbajo ? m.barra : 0), resto), minimo);
    l.minimo = QSize(m.sinEntradas.width() + l.anchoEntradas, m.sinEntradas.height()).boundedTo(cabe);
  }
  l.tamano = m.deseada.boundedTo(cabe).expandedTo(l.minimo);
  const QSize conMarco = l.tamano + bordes;
  l.esquina = m.disponible.topLeft() +
              QPoint(std::max(0, (m.disponible.width() - conMarco.width()) / 2),
                     std::max(0, (m.disponible.height() - conMarco.height()) / 2));
  return l;
}

}  // namespace krtview
