// A caption at the end of a menu bar (an action without a menu, such as the
// project's name) that never moves into the bar's overflow menu, where it
// would be out of sight: shown whole when it fits, else cut in the middle
// with "…"; the whole text is its tool tip. It is fitted again whenever the
// bar changes size; while the bar is not shown it holds the whole text.
//
//   PonerRotuloBarra(menuBar(), archivoc, Mensaje(1276) + " " + nombre);
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QString>

namespace krtview {

// Sets the caption (taken as plain text: an "&" is shown, not a shortcut).
void PonerRotuloBarra(QMenuBar* barra, QAction* accion, const QString& texto);

// The whole caption last set.
QString RotuloBarra(const QAction* accion);

}  // namespace krtview
