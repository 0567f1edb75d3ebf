// Small pieces every fit set-up dialog uses: placing a window in twips, the
// life of a single-instance dialog, and the key filter of the single-number
// boxes. Centring a window: CentrarEnPantalla (foundation/ventanas.h).
//
//   Colocar(boton, 480, 4920, 1455, 375);     // left, top, width, height in twips
//   new FiltroNumero(Text1);                   // a number typed key by key; Enter goes to OK
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "foundation/ventanas.h"

#include <functional>
#include <utility>
#include <vector>

class QBoxLayout;
class QPushButton;

namespace krtview {

void Colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto);

// A modeless dialog of the main window: deleted when it closes, the main
// window disabled while it is shown and its focus given back after
// (foundation/ventanas.h), Escape doing what the close box does unless the
// dialog binds it to its Cancel, and deleted with the main window when it
// outlives it (a dialog loaded unseen).
void PrepararDialogo(QWidget* dialogo, QWidget* principal);

// A window laid out in fixed places that a window manager may resize: its
// size now is its smallest, at which nothing moves; made larger, central
// grows with it, the buttons abajo keep their distance to the bottom edge and
// those of abajoDerecha to the bottom and right edges. alCambiar, when given,
// runs after each change of size.
void CrecerDesdeElDiseno(QWidget* ventana, QWidget* central, const std::vector<QWidget*>& abajo,
                         const std::vector<QWidget*>& abajoDerecha, std::function<void()> alCambiar = {});

// A dialog of which only one instance exists: the instance is gone once its
// window has closed, even while its deletion is still pending.
bool Vivo(const QWidget* w);

// The instance kept in p while it is alive, else nullptr.
template <class T>
T* SiVivo(const QPointer<T>& p) {
  return Vivo(p) ? p.data() : nullptr;
}

// The one instance kept in p, made by crear() when there is none.
template <class T, class Crear>
T& Unica(QPointer<T>& p, Crear crear) {
  if (!Vivo(p)) p = crear();
  return *p;
}

// Shows a dialog and brings it to the front.
template <class T>
T* Mostrar(T& dialogo) {
  dialogo.show();
  dialogo.raise();
  return &dialogo;
}

// The OK (message 1038) and Cancel (message 1039) buttons "Command1" and
// "Command2" at the two ends of a row added to the layout; OK is the default
// button (Enter in a field clicks it) and Escape in the dialog clicks Cancel.
std::pair<QPushButton*, QPushButton*> FilaAceptarCancelar(QWidget* dialogo, QBoxLayout* layout);

// Key filter of a number box of a value of 0 or more: Enter goes on to the
// dialog (its default button); Backspace, Delete, the moving keys and the
// editing shortcuts pass; a character passes when the text as it will be,
// the selection replaced, is still a number or one being begun (digits, one
// point, an exponent after E; digits only in a box for whole numbers:
// foundation/teclas_numero.h); any other beeps, is dropped and is told in a
// note beside the box. A box of one decimal number takes a comma, typed or
// pasted, as its point (controls/campo_un_numero.h); a box for whole numbers
// refuses it.
class FiltroNumero : public QObject {
 public:
  explicit FiltroNumero(QWidget* caja, bool entero = false);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  bool entero_;
};

}  // namespace krtview
