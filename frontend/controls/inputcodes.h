// Key, mouse and pointer codes of the controls' events: key codes are the
// desktop's virtual-key numbers (space 32, arrows 37 to 40, letters 65 to 90),
// the shift state is a mask (1 Shift, 2 Ctrl, 4 Alt), mouse buttons are 1
// left, 2 right, 4 middle, and pointer shapes are the numbered shapes 0 to 15
// plus 99 for a custom picture.
#pragma once

#include <QCursor>
#include <QPixmap>
#include <Qt>

class QKeyEvent;
class QWidget;

namespace krtview {

// Virtual-key number of a key event (0 when the key has none).
int virtualKeyCode(const QKeyEvent* e);
// Shift mask of keyboard modifiers.
int shiftMask(Qt::KeyboardModifiers m);
// Mouse button code: 1 left, 2 right, 4 middle, 0 for any other.
int mouseButtonCode(Qt::MouseButton b);
// Mouse button code of a set of held buttons (sum of the codes).
int mouseButtonsCode(Qt::MouseButtons b);

// The character of a key event that counts as a typed character: a single
// character without Ctrl, Alt or Meta held, printable or backspace (8),
// carriage return (13) or escape (27).  Returns 0 for any other key.
int typedCharacter(const QKeyEvent* e);

// True when n is a pointer shape (0 to 15, or 99 for a custom picture).
constexpr bool validPointerShape(int n) { return (n >= 0 && n <= 15) || n == 99; }
// Applies a pointer shape to a widget; shape 0 leaves the widget's default,
// 99 uses the picture (or the default when there is none).
void applyPointerShape(QWidget* w, int shape, const QPixmap& picture);

}  // namespace krtview
