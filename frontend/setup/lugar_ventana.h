// The main window's size and place on a screen: how small it may be made
// there, the size it opens at and where, and whether its panels keep their
// whole size or scroll. A plain decision over the screen's free area, its
// scale and the window's smallest sizes; the window measures those and
// applies the answer.
//
//   const LugarVentana l = DecidirLugarVentana(medidas);
//   w->setMinimumSize(l.minimo);
//   w->resize(l.tamano);
//   w->move(l.esquina);
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace krtview {

struct MedidasVentana {
  QRect disponible;     // the screen's free area (QScreen::availableGeometry), in the window's pixels
  double escala = 1;    // device pixels per pixel of the window
  QMargins marco;       // the window manager's frame around the client area, in device pixels
  QSize entera;         // the smallest window with every panel whole
  QSize necesaria;      // what its panels need whole (at most entera)
  QSize sinEntradas;    // the smallest window with no room for the input panel, the report scrolling sideways
  QSize entradas;       // the input panel whole
  int barra = 0;        // the thickness of a scroll bar
  QSize deseada;        // the first size where the screen holds it
};

struct LugarVentana {
  bool reducida = false;  // the input panel scrolls and the report may scroll sideways
  QSize minimo;           // the smallest client area
  int anchoEntradas = 0;  // the input panel's width on the screen, its scroll bar included
  QSize tamano;           // the client area as the window opens
  QPoint esquina;         // the frame's top left corner as the window opens
};

// The frame, in the window's pixels (whole pixels, rounded up).
QMargins MarcoEnPixeles(const QMargins& marcoDispositivo, double escala);

// Where the panels fit whole (with the frame, within the free area), the
// window keeps its smallest size; elsewhere it may be made as small as the
// free area, the input panel scrolling within its room and the report
// sideways. It opens at the wished size, bounded by the free area, centred
// in the free area, frame included.
LugarVentana DecidirLugarVentana(const MedidasVentana& m);

}  // namespace krtview
