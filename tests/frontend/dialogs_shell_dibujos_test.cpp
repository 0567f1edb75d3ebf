// The orbital pictures of the spherical-harmonics pages: lobes of the right
// sign in the right directions.
#include <gtest/gtest.h>

#include <QColor>

#include <cmath>
#include <numbers>

#include "dialogs/dibujos.h"

using namespace krtview;

TEST(DialogsShellDibujos, LobesPointWhereTheFunctionHasItsSign) {
  constexpr double pi = std::numbers::pi;
  // Angle from the vertical axis towards the right; +1 blue lobe, -1 red
  // lobe, 0 no lobe (a node).
  const struct {
    Orbital o;
    double angulo;
    int signo;
  } casos[] = {
      {Orbital::s, 0, 1},       {Orbital::s, 2.0, 1},        {Orbital::pz, 0, 1},        {Orbital::pz, pi, -1},
      {Orbital::pz, pi / 2, 0}, {Orbital::px, pi / 2, 1},    {Orbital::px, -pi / 2, -1}, {Orbital::dz2, 0, 1},
      {Orbital::dz2, pi, 1},    {Orbital::dz2, pi / 2, -1},  {Orbital::dxz, pi / 4, 1},  {Orbital::dxz, -pi / 4, -1},
      {Orbital::dxz, 0, 0},     {Orbital::dx2y2, pi / 2, 1}, {Orbital::dx2y2, 0, -1},    {Orbital::dx2y2, pi / 4, 0},
  };
  const QSize tam(160, 160);
  const double radio = 0.40 * 160;
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << SimboloOrbital(c.o).toStdString() << " at " << c.angulo);
    const double v = LongitudLobulo(c.o, c.angulo);
    EXPECT_EQ((v > 1e-9) - (v < -1e-9), c.signo);
    const QImage img = DibujarOrbital(c.o, tam);
    // Half way along a lobe, or far out along a node; off the axes' lines.
    const double largo = c.signo == 0 ? 0.9 * radio : 0.5 * radio * std::max(std::abs(v), 0.6);
    const QPoint p(qRound(80 + largo * std::sin(c.angulo) + 2 * std::cos(c.angulo)),
                   qRound(80 - largo * std::cos(c.angulo) + 2 * std::sin(c.angulo)));
    const QColor col = img.pixelColor(p);
    if (c.signo > 0) {
      EXPECT_GT(col.blue(), col.red() + 40);
    } else if (c.signo < 0) {
      EXPECT_GT(col.red(), col.blue() + 40);
    } else {
      EXPECT_GT(std::min({col.red(), col.green(), col.blue()}), 150);
    }
  }
}
