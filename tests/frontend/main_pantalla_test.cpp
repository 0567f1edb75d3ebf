// The main window on screens of several sizes and scales: the decision of
// its smallest size, the share of its panels and its first size and place
// (a table over the free area, the scale and the frame), and the window
// that applies it on a screen too small for its panels whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "main_fixture.h"
#include "setup/lugar_ventana.h"

using namespace krtview;

namespace {

// The window's sizes as its layout gives them: 1105 x 660 with every panel
// whole (its panels need 1105 x 645), 547 x 443 without the input panel,
// which is 470 x 614 whole.
MedidasVentana Medidas(const QRect& disponible, double escala, const QMargins& marco = QMargins(1, 30, 1, 1)) {
  MedidasVentana m;
  m.disponible = disponible;
  m.escala = escala;
  m.marco = marco;
  m.entera = QSize(1105, 660);
  m.necesaria = QSize(1105, 645);
  m.sinEntradas = QSize(547, 443);
  m.entradas = QSize(470, 614);
  m.barra = 14;
  m.deseada = QSize(1105, 700);
  return m;
}

struct CasoPantalla {
  const char* que;
  MedidasVentana medidas;
  bool reducida;
  QSize minimo;
  int anchoEntradas;
  QSize tamano;
  QPoint esquina;
};

}  // namespace

TEST(LugarVentana, EachScreenGetsTheWindowWholeWithinItsFreeArea) {
  const std::vector<CasoPantalla> casos = {
      // Room for every panel whole: the smallest size as ever, the window
      // centred at its first size.
      {"1920x1080", Medidas(QRect(0, 0, 1920, 1080), 1), false, {1105, 660}, 470, {1105, 700}, {406, 174}},
      {"1366x768", Medidas(QRect(0, 0, 1366, 768), 1), false, {1105, 660}, 470, {1105, 700}, {129, 18}},
      // A panel at the top takes the free area's first 40 rows.
      {"1366x768 panel", Medidas(QRect(0, 40, 1366, 728), 1), false, {1105, 660}, 470, {1105, 697}, {129, 40}},
      // 150 %: 1280 x 720 pixels of the window, a frame of 20 of them.
      {"1920x1080 at 150 %", Medidas(QRect(0, 0, 1280, 720), 1.5), false, {1105, 660}, 470, {1105, 699}, {86, 0}},
      // The panels fit whole, the window's 660 rows do not: it may be lower.
      {"1280x720 panel", Medidas(QRect(0, 0, 1280, 680), 1), false, {1105, 649}, 470, {1105, 649}, {86, 0}},
      // Too narrow: the report scrolls sideways, the input panel keeps its width.
      {"1024x768", Medidas(QRect(0, 0, 1024, 768), 1), true, {1017, 443}, 470, {1022, 700}, {0, 18}},
      // Too low as well: the input panel scrolls, within the room left.
      {"1024x600", Medidas(QRect(0, 0, 1024, 600), 1), true, {1022, 443}, 475, {1022, 569}, {0, 0}},
      {"1024x600 thick frame", Medidas(QRect(0, 0, 1024, 600), 1, QMargins(5, 30, 5, 5)), true, {1014, 443}, 467,
       {1014, 565}, {0, 0}},
      // 175 %: 1097 x 617 pixels of the window, a frame of 18 of them.
      {"1920x1080 at 175 %", Medidas(QRect(0, 0, 1097, 617), 1.75), true, {1031, 443}, 484, {1095, 598}, {0, 0}},
      // Smaller than any the window is made for: the input panel keeps a few
      // columns, the rest scrolls.
      {"800x480", Medidas(QRect(0, 0, 800, 480), 1), true, {798, 443}, 251, {798, 449}, {0, 0}},
      {"600x480", Medidas(QRect(0, 0, 600, 480), 1), true, {598, 443}, 84, {598, 449}, {0, 0}},
      // A second screen to the right of the first.
      {"second 1024x768", Medidas(QRect(1920, 0, 1024, 768), 1), true, {1017, 443}, 470, {1022, 700}, {1920, 18}},
  };
  for (const CasoPantalla& c : casos) {
    SCOPED_TRACE(c.que);
    const LugarVentana l = DecidirLugarVentana(c.medidas);
    EXPECT_EQ(l.reducida, c.reducida);
    EXPECT_EQ(l.minimo, c.minimo);
    EXPECT_EQ(l.anchoEntradas, c.anchoEntradas);
    EXPECT_EQ(l.tamano, c.tamano);
    EXPECT_EQ(l.esquina, c.esquina);
    // The frame as the window opens lies within the free area.
    const QMargins marco = MarcoEnPixeles(c.medidas.marco, c.medidas.escala);
    EXPECT_TRUE(c.medidas.disponible.contains(QRect(l.esquina, l.tamano.grownBy(marco))));
    EXPECT_TRUE(l.tamano.expandedTo(l.minimo) == l.tamano);
  }
}

TEST(LugarVentana, TheFrameIsTakenInWholePixelsOfTheWindow) {
  EXPECT_EQ(MarcoEnPixeles(QMargins(1, 30, 1, 1), 1), QMargins(1, 30, 1, 1));
  EXPECT_EQ(MarcoEnPixeles(QMargins(1, 30, 1, 1), 1.75), QMargins(1, 18, 1, 1));
  EXPECT_EQ(MarcoEnPixeles(QMargins(0, 30, 3, 2), 1.5), QMargins(0, 20, 2, 2));
  EXPECT_EQ(MarcoEnPixeles(QMargins(2, 24, 2, 2), 0), QMargins(2, 24, 2, 2));
}

// On a screen too small for the panels whole (the headless screen, 800 x
// 600), in both languages: the window may be made as small as the screen's
// free area; there the bottom row and the plot lie whole within it, the
// input panel scrolls, and Tab from the iterations brings the initial
// exponents, below the panel's room, into sight.
TEST_F(VentanaPrincipal, OnASmallScreenEveryControlIsWithinReach) {
  for (const QString& idioma : {QStringLiteral("English"), QString::fromUtf8("Español")}) {
    SCOPED_TRACE(idioma.toStdString());
    ASSERT_NO_FATAL_FAILURE(ArrancarEnIdioma(idioma));
    const QRect zona = w->screen()->availableGeometry();
    if (zona.width() >= w->minimumWidth() && zona.height() >= w->minimumHeight())
      GTEST_SKIP() << "the screen holds the whole window";
    w->AjustarAPantalla();
    EXPECT_TRUE(zona.contains(QRect(w->pos(), w->size())));
    EXPECT_LE(w->minimumWidth(), zona.width());
    EXPECT_LE(w->minimumHeight(), zona.height());
    w->resize(w->minimumSize());
    w->show();
    QApplication::processEvents();
    const auto dentro = [&](const QWidget* c) {
      return w->rect().contains(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()));
    };
    for (const QWidget* c : {static_cast<QWidget*>(w->btcalcular), static_cast<QWidget*>(w->btidioma),
                             static_cast<QWidget*>(w->bthelp), static_cast<QWidget*>(w->ctrgraficas1)})
      EXPECT_TRUE(dentro(c)) << c->objectName().toStdString();
    EXPECT_GT(w->desplazamientoEntradas->verticalScrollBar()->maximum(), 0);
    w->SSTab1->setCurrentIndex(0);
    w->text5->Txt()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->text5->Txt(), Qt::Key_Tab);
    ASSERT_EQ(w->focusWidget(), w->Text8);
    QApplication::processEvents();
    // Its rows whole and its beginning in sight (on this screen the panel is
    // narrower than the field).
    const QRect vista = w->desplazamientoEntradas->viewport()->rect();
    const QRect campo(w->Text8->mapTo(w->desplazamientoEntradas->viewport(), QPoint(0, 0)), w->Text8->size());
    EXPECT_TRUE(vista.contains(campo.topLeft()) && vista.contains(campo.bottomLeft()))
        << campo.x() << "," << campo.y() << " in " << vista.width() << "x" << vista.height();
    w.reset();
  }
}
