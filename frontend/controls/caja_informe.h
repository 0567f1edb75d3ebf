// A text box that shows a report of the engine as the engine wrote it: its
// own lines, never wrapped again, in a fixed-width font, so that its columns
// line up; at its width, the report's 80 columns show beside the vertical
// scroll bar.
//
//   PrepararCajaInforme(rtbres);
//   rtbres->setMinimumWidth(AnchoCajaInforme(rtbres));
#pragma once

#include <QTextEdit>

namespace krtview {

// Columns of a report line.
inline constexpr int kColumnasInforme = 80;

// Read-only, fixed-width font, no wrapping.
void PrepararCajaInforme(QTextEdit* caja);

// The width of the box that shows kColumnasInforme columns of its font
// beside the vertical scroll bar, within its frame and margins.
int AnchoCajaInforme(const QTextEdit* caja);

// The height of the box that shows LINEAS lines of its font beside the
// horizontal scroll bar, within its frame and margins.
int AltoCajaInforme(const QTextEdit* caja, int lineas);

}  // namespace krtview
