// Pasting as a user does through a field's context menu, for the tests of the
// windows whose fields take a paste.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

namespace krtview {

// Pastes by the Paste entry of the field's context menu, opened by the
// keyboard on DESTINO (the field, or the box that holds it).
inline void PegarPorElMenu(QWidget* destino, QLineEdit* campo) {
  QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), campo->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(destino, &e);
  auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(m, nullptr);
  QAction* pegar = nullptr;
  for (QAction* a : m->actions())
    if (a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) pegar = a;
  ASSERT_NE(pegar, nullptr);
  pegar->trigger();
  m->close();
}

}  // namespace krtview
