// Layout pieces the Gaussian job builder's windows share: positions in
// twips, fonts, labels, coloured buttons, centring and the Accept/Cancel row.
// Only the builder's window files include this.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/twips.h"
#include "foundation/idiomas.h"
#include "foundation/ventanas.h"

namespace krtview::gaussian {

inline int px(double twips) { return twipsToPixels(twips); }

inline void Colocar(QWidget* w, int l, int t, int ancho, int alto) {
  w->setGeometry(px(l), px(t), px(ancho), px(alto));
}

inline QFont Fuente(double puntos, bool negrita = false) {
  QFont f = QApplication::font();
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  return f;
}

inline QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int ancho,
                        int alto, double puntos = 8, bool negrita = false) {
  auto* e = new QLabel(texto, padre);
  e->setObjectName(nombre);
  e->setFont(Fuente(puntos, negrita));
  Colocar(e, l, t, ancho, alto);
  return e;
}

inline void ColorBotonQt(QPushButton* b, const QColor& c) {
  const QColor fondo = c.isValid() ? c : QApplication::palette().color(QPalette::Button);
  b->setStyleSheet(QString("QPushButton{background-color:%1;color:black;border:1px solid #808080;}"
                           "QPushButton:focus{border:1px solid black;}")
                       .arg(fondo.name()));
}

inline void Centrar(QWidget* w) {
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect r = s->availableGeometry();
    w->move(r.x() + (r.width() - w->width()) / 2, r.y() + (r.height() - w->height()) / 2);
  }
}

// The Accept (message 1038) and Cancel (1039) buttons at the bottom of a
// window; Accept is the default button (Enter), Escape clicks Cancel.
inline void FilaAceptarCancelar(QWidget* ventana, QVBoxLayout* caja, QPushButton*& aceptar, QPushButton*& cancelar) {
  auto* botones = new QHBoxLayout;
  aceptar = new QPushButton(Mensaje(1038), ventana);
  aceptar->setObjectName("Command2");
  cancelar = new QPushButton(Mensaje(1039), ventana);
  cancelar->setObjectName("Command3");
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(cancelar);
  caja->addLayout(botones);
  AceptarConEnter(ventana, aceptar);
  CancelarConEscape(ventana, [cancelar] { cancelar->click(); });
}

// Shows a new window and hands it back.
template <class W>
inline W* Mostrada(W* w) {
  w->show();
  return w;
}

}  // namespace krtview::gaussian
