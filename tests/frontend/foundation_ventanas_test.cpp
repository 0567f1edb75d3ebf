// The main window is disabled while a modeless window is open, and enabled
// again however that window ends.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QWidget>

#include "foundation/ventanas.h"

using namespace krtview;

namespace {
class Negativa : public QWidget {
 protected:
  void closeEvent(QCloseEvent* e) override { e->ignore(); }
};
}  // namespace

TEST(FoundationVentanas, EveryWayOfClosingEnablesTheMainWindow) {
  QWidget principal;
  enum Fin { Cerrar, Ocultar, Destruir };
  for (Fin fin : {Cerrar, Ocultar, Destruir}) {
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_DeleteOnClose);
    new DeshabilitaPrincipal(w, &principal);
    EXPECT_TRUE(principal.isEnabled());
    w->show();
    EXPECT_FALSE(principal.isEnabled()) << fin;
    if (fin == Cerrar) w->close();
    if (fin == Ocultar) {
      w->hide();
      EXPECT_TRUE(principal.isEnabled());
      w->show();
      EXPECT_FALSE(principal.isEnabled());
    }
    if (fin != Cerrar) delete w;
    EXPECT_TRUE(principal.isEnabled()) << fin;
  }
}

TEST(FoundationVentanas, RefusedCloseKeepsTheMainWindowDisabled) {
  QWidget principal;
  Negativa w;
  new DeshabilitaPrincipal(&w, &principal);
  w.show();
  EXPECT_FALSE(w.close());
  EXPECT_FALSE(principal.isEnabled());
}

// A window that opens the next one as it closes: destroying the first later
// must not enable the main window under the second.
TEST(FoundationVentanas, NextWindowKeepsTheMainWindowDisabledWhenTheFirstIsDestroyed) {
  QWidget principal;
  auto* primera = new QWidget;
  new DeshabilitaPrincipal(primera, &principal);
  primera->show();
  primera->close();
  QWidget segunda;
  new DeshabilitaPrincipal(&segunda, &principal);
  segunda.show();
  delete primera;
  EXPECT_FALSE(principal.isEnabled());
  segunda.close();
  EXPECT_TRUE(principal.isEnabled());
}
