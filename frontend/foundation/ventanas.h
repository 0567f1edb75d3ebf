// Windows shown modeless while the main window is disabled.
//
//   auto* w = new Acerca();                       // top level, no parent
//   new DeshabilitaPrincipal(w, principalWidget); // owned by w
//   w->show();                                    // main window disabled now
//   ... every way w closes (its buttons, the close box, hide(), delete)
//   enables the main window again.
//
// Qt disables the children of a disabled widget, child windows included, so
// such a window has no parent; this guard ties the main window's enabled
// state to the window's life instead, and makes the main window the owner of
// the window for the window manager (PonerDueno), so that a click on the
// disabled main window never buries it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMenuBar;
class QPushButton;

namespace krtview {

// Makes principal's window the owner of the top-level window ventana for the
// window manager: ventana becomes a dialog window whose transient parent is
// principal's window, set each time ventana is shown, so the window manager
// keeps it above principal's window (raising the owner raises it too); each
// time the program shows it, it opens centred over that window. On
// the Qt side ventana keeps no parent, so disabling principal leaves it
// enabled. Call it before ventana is first shown; a null principal does
// nothing.
void PonerDueno(QWidget* ventana, QWidget* principal);

// Escape pressed in ventana and left unused by the control with the focus
// (an open cell editor takes its own) runs cancelar; with Ctrl, Alt or Shift
// held it does nothing. cancelar does what the window's close box does:
// clicking Cancel where Cancel only closes, closing the window where Cancel
// changes more.
void CancelarConEscape(QWidget* ventana, std::function<void()> cancelar);

// Makes aceptar the default button of ventana, as in a dialog: it is drawn
// as the default one, and Enter (the main or the keypad's) pressed in ventana
// and left unused by the control with the focus (a field, an option) clicks
// it. The focus goes to aceptar first, as a click's does, so a field is left
// before OK acts; when leaving it holds the focus (a box tells why), nothing
// is clicked. Every push button of ventana takes Enter itself while it has
// the focus, so Enter on a focused Cancel cancels. With Ctrl, Alt or Shift
// held Enter does nothing.
void AceptarConEnter(QWidget* ventana, QPushButton* aceptar);

// The same for a default button that is no push button (an owner-drawn one,
// which draws itself as the default): Enter left unused in ventana gives boton
// the focus and runs pulsar, while boton is shown and enabled.
void AceptarConEnter(QWidget* ventana, QWidget* boton, std::function<void()> pulsar);

// In every group of options of ventana (a button group, or the auto-exclusive
// options of one parent) Tab stops at the option chosen, whoever chose it (the
// user, the program, a project opened), and the arrows move among the
// options, as in the dialogs users know. Options made later are not covered.
void TabEnLaOpcionElegida(QWidget* ventana);

// The menu bar by keyboard: F10 opens its first menu; Alt pressed and
// released alone enters the bar (the arrows move along it, Enter or Down
// opens a menu, Escape leaves); Alt with the underlined letter of a title
// (PonerAceleradores) opens that menu.
void MenusConTeclado(QMenuBar* barra);

// Underlines a letter of each title of barra's menus, for Alt+letter
// (ConAceleradores). Call it once the titles are set.
void PonerAceleradores(QMenuBar* barra);

// The captions with an accelerator each: "&" before the caption's first letter
// not taken by an earlier caption, else before the first free letter that
// begins a later word, else before any free letter; a caption without a free
// letter gets none. An "&" of a caption shows as written ("&&").
//   ConAceleradores({"Archivo", "Ayuda"}) == {"&Archivo", "A&yuda"}
QStringList ConAceleradores(const QStringList& rotulos);

// Enter (the main or the keypad's) on boton while it has the focus presses
// it, as Space does, also in a window that is no dialog (the main window).
// With Ctrl, Alt or Shift held, or held down to repeat, it does nothing.
void EnterPulsa(QPushButton* boton);

class DeshabilitaPrincipal : public QObject {
 public:
  // Watches ventana (and becomes its child). The main window is disabled
  // when ventana is shown, and enabled when ventana closes (a close it
  // refuses does not count), is hidden by the program, or is destroyed; the
  // control of the main window that had the focus then (the one that opened
  // ventana, as a rule) has it again, as after a dialog. The push buttons of
  // ventana take Enter while they have the focus, as a dialog's do, and Tab
  // stops at the chosen option of each group (TabEnLaOpcionElegida). The main
  // window owns ventana (PonerDueno). A null principal makes the guard do
  // nothing.
  DeshabilitaPrincipal(QWidget* ventana, QWidget* principal);
  ~DeshabilitaPrincipal() override;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void habilitar(bool si);
  QPointer<QWidget> principal_;
  QPointer<QWidget> foco_;  // the main window's focus when it was disabled
  bool deshabilitada_ = false;  // this guard holds the main window disabled
};

// The program's title, carried by the message boxes that have no title of
// their own: message 6, or "VEQ-KRT view" when the language file lacks it.
QString TituloPrograma();

// A caption that leads on to a field, as a title: without its closing ":" or
// "," and the blanks around it.
QString SinPuntuacionFinal(QString rotulo);

// The width a window needs for a window manager's title bar to show its whole
// title: the title in the bold application font, with room for the frame's
// icon and buttons.
int AnchoParaTitulo(const QWidget* ventana);

// Moves a top-level window to the centre of its screen (the primary screen
// when it has none yet), at its current or hinted size.
void CentrarEnPantalla(QWidget* ventana);

// The smallest size of a window whose layout holds wrapped sentences: as
// narrow as its layout allows and, at that width, as tall as its sentences
// need, within the window's largest size; a window manager then never
// shrinks it over a cut sentence (Qt itself leaves such a window without a
// smallest size). A window without a layout is left as it is.
void MinimoConTextosEnteros(QWidget* ventana);

// Moves a top-level window over the centre of principal's window, within
// the free area of that window's screen; to the screen's centre when
// principal is null or not shown.
void CentrarSobre(QWidget* ventana, const QWidget* principal);

// Shows the window, lets it lay out and paints it into
// <carpeta>/<nombre>.png; false when the picture cannot be written.
bool GuardarPantalla(QWidget& ventana, const QString& carpeta, const QString& nombre);

}  // namespace krtview
