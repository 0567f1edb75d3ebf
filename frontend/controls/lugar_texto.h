// Where the plot's boxes and labels show their texts, so that a picture of
// the plot can draw each text on the pixels the window shows it on.
#pragma once

#include <QRect>
#include <Qt>

class QLabel;
class QLineEdit;
class QWidget;

namespace krtview {

// The line a one-line text box draws its text on, as the box lays it out:
// `area` is the box's text area (LugarAreaTexto), `alineacion` its
// alignment, `anchoTexto` the text's advance rounded to pixels and
// `altoLinea` the font's height. The line is centred in the area's height
// (one pixel lower where the room left is odd) and kept two pixels in from
// its sides; a text that fits stands at the alignment's side (the box keeps
// one pixel for the caret after it), one that does not fit starts at the
// left (the box shows its start). Same coordinates as `area`.
QRect LugarTextoLinea(const QRect& area, Qt::Alignment alineacion, int anchoTexto, int altoLinea);

// The text area of a line edit, its rectangle less the frame its style draws
// and its text margins, in coordinates of `respecto` (the box or one of its
// ancestors).
QRect LugarAreaTexto(const QLineEdit* caja, const QWidget* respecto);

// The line `caja` draws its own text on, in coordinates of `respecto`.
QRect LugarTextoCaja(const QLineEdit* caja, const QWidget* respecto);

}  // namespace krtview
