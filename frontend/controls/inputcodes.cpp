/*
 * Turns Qt key, modifier and mouse values into the numeric codes the controls' handlers compare
 * against, and puts numbered pointer shapes on widgets. Each function is a stateless mapping:
 * unknown keys and buttons give 0, and unknown shapes give the widget's default cursor.
 */
#include "controls/inputcodes.h"

#include <QKeyEvent>
#include <QWidget>

namespace krtview {

int virtualKeyCode(const QKeyEvent* e) {
  const int k = e->key();
  // Qt's codes for letters and digits already equal the upper-case ASCII and digit codes, so they
  // pass through.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;           // same codes 65..90
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;           // 48..57
  // Relies on Qt's function keys being consecutive: F1 gives 112, F24 gives 135.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    // Shift+Tab reports the same code as Tab; the Shift shows only in shiftMask.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    default: return 0;
  }
}

int shiftMask(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

int mouseButtonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// Held buttons are OR-ed bits, e.g. left and middle together give 5.
int mouseButtonsCode(Qt::MouseButtons b) {
  int s = 0;
  if (b & Qt::LeftButton) s |= 1;
  if (b & Qt::RightButton) s |= 2;
  if (b & Qt::MiddleButton) s |= 4;
  return s;
}

int typedCharacter(const QKeyEvent* e) {
  // Chords with Ctrl, Alt or Meta never count as typed text.
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  const QString t = e->text();
  if (t.size() != 1) return 0;
  const int c = t.at(0).unicode();
  // Backspace, carriage return and escape pass despite being below 32; other control characters
  // and DEL give 0.
  if (c == 8 || c == 13 || c == 27) return c;
  if (c < 32 || c == 127) return 0;
  return c;
}

void applyPointerShape(QWidget* w, int shape, const QPixmap& picture) {
  static const Qt::CursorShape shapes[16] = {
      Qt::ArrowCursor,       Qt::ArrowCursor,     Qt::CrossCursor,   Qt::IBeamCursor,
      Qt::ArrowCursor,       Qt::SizeAllCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor,
      Qt::SizeFDiagCursor,   Qt::SizeHorCursor,   Qt::UpArrowCursor, Qt::WaitCursor,
      Qt::ForbiddenCursor,   Qt::BusyCursor,      Qt::WhatsThisCursor, Qt::SizeAllCursor};
  // The range check runs before the table lookup; shape 0, and 99 without a picture, both fall
  // back to the widget's default cursor.
  if (shape == 0 || (shape == 99 && picture.isNull()) || !validPointerShape(shape))
    w->unsetCursor();
  else if (shape == 99)
    w->setCursor(QCursor(picture));
  else
    w->setCursor(shapes[shape]);
}

}  // namespace krtview
