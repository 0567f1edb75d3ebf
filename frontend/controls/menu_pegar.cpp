#include "controls/menu_pegar.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace krtview {

void MenuContextualConPegar(QLineEdit* campo, const QPoint& donde, std::function<void()> pegar) {
  QMenu* menu = campo->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The line edit names its Paste action with its own translated caption.
  const QString nombre = QLineEdit::tr("&Paste");
  for (QAction* a : menu->actions()) {
    if (a->text().section(u'\t', 0, 0) != nombre) continue;
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    QObject::connect(a, &QAction::triggered, campo, [pegar] { pegar(); });
  }
  menu->popup(donde);
}

}  // namespace krtview
