// The plot views after a real fit of a 1s Slater function F(r) = exp(-r):
// the radial distribution r^2 F^2 peaks at r = 1, and switching the view
// twice gives the function curves back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "main_fixture.h"

namespace krtview {
namespace {

class VistasMotorReal : public VentanaPrincipal {
 protected:
  void SetUp() override {
    VentanaPrincipal::SetUp();
    InstalarMotorReal();
    Arrancar();
  }
};

std::vector<PuntoXY> Puntos(int entrada) {
  const Curva& c = estado().Curvas[entrada];
  std::vector<PuntoXY> p;
  for (int k = 1; k <= c.NumPuntos; ++k) p.push_back(c.Puntos[k]);
  return p;
}

TEST_F(VistasMotorReal, DistributionOfASlaterFunctionPeaksAtTheBohrRadius) {
  Estado& g = estado();
  falsos.respuestasInputBox = {QStringLiteral("H1s")};
  w->Text8->setText(QStringLiteral("2.0,0.4,0.1"));
  w->Text3->setText(QStringLiteral("3"));
  w->Check3->setChecked(false);
  w->btcalcular->click();
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  ASSERT_TRUE(w->HayResultado());
  ASSERT_EQ(w->ctrgraficas1->NumGraf(), QStringLiteral("2"));
  const std::vector<PuntoXY> funcion1 = Puntos(1), funcion2 = Puntos(2);

  w->btfunction->click();
  ASSERT_EQ(g.TipoDibujo, 1);
  // F exactly within one grid step; three Gaussians come close to it.
  const double tolerancia[2] = {0.0, 0.1};
  for (int entrada = 1; entrada <= 2; ++entrada) {
    SCOPED_TRACE(entrada);
    const std::vector<PuntoXY> d = Puntos(entrada);
    ASSERT_GT(d.size(), 2u);
    const auto pico = std::max_element(d.begin(), d.end(), [](const PuntoXY& a, const PuntoXY& b) { return a.y < b.y; });
    const double paso = d[1].x - d[0].x;
    EXPECT_NEAR(pico->x, 1.0, paso + tolerancia[entrada - 1]);
  }

  w->btfunction->click();
  EXPECT_EQ(g.TipoDibujo, 0);
  const std::vector<PuntoXY> vuelta1 = Puntos(1), vuelta2 = Puntos(2);
  ASSERT_EQ(vuelta1.size(), funcion1.size());
  ASSERT_EQ(vuelta2.size(), funcion2.size());
  for (std::size_t k = 0; k < funcion1.size(); ++k) {
    EXPECT_DOUBLE_EQ(vuelta1[k].y, funcion1[k].y) << k;
    EXPECT_DOUBLE_EQ(vuelta2[k].y, funcion2[k].y) << k;
  }
}

}  // namespace
}  // namespace krtview
