// The context menu of a line edit whose pastes go through rules of their
// own: the line edit's own menu (Undo, Cut, Copy, Paste, Delete, Select All,
// in the words the line edit has for them), its Paste calling a handler
// instead of putting the clipboard's text straight into the line edit.
//
//   if (evento->type() == QEvent::ContextMenu) {
//     MenuContextualConPegar(campo, static_cast<QContextMenuEvent*>(evento)->globalPos(),
//                            [this] { pegar_(QApplication::clipboard()->text()); });
//     return true;
//   }
#pragma once

#include <functional>

class QLineEdit;
class QPoint;

namespace krtview {

// Opens the menu at donde (global coordinates); it deletes itself once
// closed. pegar is never called once the line edit is gone.
void MenuContextualConPegar(QLineEdit* campo, const QPoint& donde, std::function<void()> pegar);

}  // namespace krtview
