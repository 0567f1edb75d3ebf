// The main window is disabled while a modeless window is open, and enabled
// again however that window ends; such a window opens over the main window;
// the letters the menus' titles underline.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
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

// A window the main window owns opens over the main window's centre, wherever
// that stands, and within the screen when the main window is near its edge.
TEST(FoundationVentanas, AnOwnedWindowOpensOverTheMainWindow) {
  const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget principal;
  principal.resize(300, 200);
  struct Caso {
    QPoint donde;      // the main window's top left
    bool centrada;     // the window can lie over its centre
  };
  for (const Caso& c : {Caso{zona.topLeft() + QPoint(20, 30), true},
                        Caso{zona.bottomRight() - QPoint(100, 80), false}}) {
    principal.move(c.donde);
    principal.show();
    QWidget ventana;
    ventana.resize(240, 160);
    new DeshabilitaPrincipal(&ventana, &principal);
    ventana.show();
    const QRect sitio = ventana.frameGeometry();
    if (c.centrada) {
      EXPECT_LE((sitio.center() - principal.frameGeometry().center()).manhattanLength(), 2);
    } else {
      EXPECT_TRUE(zona.contains(ventana.geometry())) << sitio.x() << "," << sitio.y();
    }
    ventana.close();
  }
}

TEST(FoundationVentanas, EachMenuTitleUnderlinesALetterOfItsOwn) {
  const std::vector<std::pair<QStringList, QStringList>> casos = {
      {{"File", "Normalisation", "View", "Help"}, {"&File", "&Normalisation", "&View", "&Help"}},
      {{"Archivo", "Normalización", "Ver", "Ayuda"}, {"&Archivo", "&Normalización", "&Ver", "A&yuda"}},
      // a later word's first letter before any other, an "&" shown as written
      {{"Save & quit", "Send quickly"}, {"&Save && quit", "Send &quickly"}},
      {{"file", "File", "FILE"}, {"&file", "F&ile", "FI&LE"}},
      {{"#1094", "", "1s shell"}, {"#1094", "", "1&s shell"}},
      {{"ab", "ba", "ab"}, {"&ab", "&ba", "ab"}},
  };
  for (const auto& [rotulos, esperados] : casos) EXPECT_EQ(ConAceleradores(rotulos), esperados) << rotulos.join('|').toStdString();
}
