// The front end's own model curves: term values, fall factors, the trimmed
// F(r), the three working curves and their normalisation constants.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/estado.h"
#include "setup/modelo_curvas.h"
#include "setup/paneles_ajuste.h"

using namespace krtview;

namespace {

TerminoF termino(const char* c, const char* alfa, const char* beta = "0", const char* p = "0", const char* q = "0",
                 const char* a = "0", const char* radio = "", const char* delta = "") {
  TerminoF t;
  t.coeficiente = QLatin1String(c);
  t.alfa = QLatin1String(alfa);
  t.beta = QLatin1String(beta);
  t.potenciaR = QLatin1String(p);
  t.segundaPotenciaR = QLatin1String(q);
  t.valorA = QLatin1String(a);
  t.radioCorte = QLatin1String(radio);
  t.delta = QLatin1String(delta);
  return t;
}

class CurvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reiniciarEstado();
    estado().ModoRadioCorte = true;
    estado().PotenciaCriterio = 2.0;
  }
  void TearDown() override { reiniciarEstado(); }
};

}  // namespace

TEST_F(CurvasTest, TermValues) {
  struct Caso {
    TerminoF t;
    double r, valor;
  };
  const Caso casos[] = {
      {termino("2", "1", "0.5", "0", "0"), 0.0, 2.0},                 // powers 0 at r = 0
      {termino("1", "0", "0", "1", "0", "0"), 2.5, 2.5},              // |0 - r|^1 = r
      {termino("1", "0", "0", "2", "0", "3"), 3.0, 0.0},              // at r = A
      {termino("1", "0", "0", "0", "0", "3"), 3.0, 1.0},              // power 0 at r = A is 1
      {termino("3", "0.5", "0.1", "1", "2", "1"), 2.0, 3 * 4 * 1 * std::exp(-1.0 - 0.4)},
  };
  for (const Caso& c : casos) EXPECT_NEAR(ValorTermino(c.t, c.r), c.valor, 1e-14);
}

TEST_F(CurvasTest, CommonRadiusFalls) {
  Estado& g = estado();
  g.NumFuncionesF = 2;
  g.TerminosF[1] = termino("1", "0");
  g.TerminosF[2] = termino("2", "0");  // the untrimmed sum is 3 everywhere
  g.DeltaRecorte = 1.0;
  struct Caso {
    const char* tipo;
    double x, valor;
  };
  const Caso casos[] = {
      {"S", 4.0, 3.0}, {"S", 4.5, 1.5}, {"S", 5.0, 0.0}, {"H", 4.5, 3 * 0.875},
      {"H", 4.0, 3.0}, {"T", 4.5, 3.0}, {"T", 5.0, 3.0},
  };
  for (const Caso& c : casos) {
    g.TipoRecorte = QLatin1String(c.tipo);
    EXPECT_NEAR(CalcY(c.x, QStringLiteral("2,5")), c.valor, 1e-12) << c.tipo << " " << c.x;
  }
  g.DeltaRecorte = 0.0;
  g.TipoRecorte = QStringLiteral("S");
  EXPECT_NEAR(CalcY(4.9, QStringLiteral("5")), 3.0, 1e-12);
}

// One radius per term: each term fades over its own width before its own
// radius and adds nothing beyond it; the untrimmed curve counts each term up
// to its own radius.
TEST_F(CurvasTest, RadiusPerTerm) {
  Estado& g = estado();
  g.ModoRadioCorte = false;
  g.NumFuncionesF = 2;
  g.TerminosF[1] = termino("1", "0", "0", "0", "0", "0", "2", "1");
  g.TerminosF[2] = termino("2", "0", "0", "0", "0", "0", "4", "0");
  struct Caso {
    const char* tipo;
    double x, valor;
  };
  const Caso casos[] = {
      {"S", 1.0, 3.0}, {"S", 1.5, 2.5}, {"S", 2.5, 2.0}, {"H", 2.5, 2.0}, {"T", 2.5, 2.0},
      {"T", 1.5, 3.0}, {"S", 4.0, 2.0}, {"S", 4.5, 0.0}, {"N", 4.5, 3.0},
  };
  for (const Caso& c : casos) {
    g.TipoRecorte = QLatin1String(c.tipo);
    EXPECT_NEAR(CalcY(c.x, QStringLiteral("2,4")), c.valor, 1e-12) << c.tipo << " " << c.x;
  }

  g.TipoRecorte = QStringLiteral("S");
  g.LimiteGrafica = 0.5;
  PanelesCurvas p{kSTO, QStringLiteral("2,4"), QStringLiteral("0"), true};
  CalcularCurvas(12, 0.0, p);
  EXPECT_EQ(g.OrdenadasCurvas(1, 5), 3.0);  // r = 2
  EXPECT_EQ(g.OrdenadasCurvas(1, 6), 2.0);  // r = 2.5: term 1 beyond its radius
  EXPECT_EQ(g.OrdenadasCurvas(1, 10), 0.0);  // r = 4.5
}

TEST_F(CurvasTest, WorkingCurves) {
  Estado& g = estado();
  g.NumFuncionesF = 1;
  g.TerminosF[1] = termino("1", "1");
  g.TipoRecorte = QStringLiteral("T");
  g.TerminosG[1].exponente = QStringLiteral("0.5");
  g.TerminosG[1].coeficiente = QStringLiteral("2");
  g.TerminosG[1].potenciaR = QStringLiteral("1");
  g.TerminosG[2].exponente = QStringLiteral("");  // not fitted: adds nothing
  g.TerminosG[2].coeficiente = QStringLiteral("5");
  g.LimiteGrafica = 0.25;
  PanelesCurvas p{kSTO, QStringLiteral("1"), QStringLiteral("2"), true};
  CalcularCurvas(8, 0.0, p);

  for (int k = 1; k <= 8; ++k) {
    const double r = 0.25 * (k - 1);
    EXPECT_DOUBLE_EQ(g.AbscisasCurvas(1, k), r);
    EXPECT_NEAR(g.OrdenadasCurvas(1, k), std::exp(-r), 1e-15);
    EXPECT_NEAR(g.OrdenadasCurvas(3, k), 2 * r * std::exp(-0.5 * r * r), 1e-15);
  }
  // Curve 2 follows F up to R = 1, drops to 0 there and stays 0 two places on.
  EXPECT_NEAR(g.OrdenadasCurvas(2, 5), std::exp(-1.0), 1e-15);
  EXPECT_DOUBLE_EQ(g.AbscisasCurvas(2, 6), 1.0);
  EXPECT_NEAR(g.OrdenadasCurvas(2, 6), std::exp(-1.0), 1e-15);
  EXPECT_DOUBLE_EQ(g.AbscisasCurvas(2, 7), 1.0);
  EXPECT_EQ(g.OrdenadasCurvas(2, 7), 0.0);
  EXPECT_DOUBLE_EQ(g.AbscisasCurvas(2, 8), 1.25);
  EXPECT_DOUBLE_EQ(g.AbscisasCurvas(2, 10), 1.75);

  // r0 beyond R: the drop comes first.
  CalcularCurvas(3, 2.0, p);
  EXPECT_DOUBLE_EQ(g.AbscisasCurvas(2, 1), 1.0);
  EXPECT_DOUBLE_EQ(g.AbscisasCurvas(2, 2), 1.0);
  EXPECT_EQ(g.OrdenadasCurvas(2, 2), 0.0);
  EXPECT_DOUBLE_EQ(g.AbscisasCurvas(2, 3), 2.0);

  // S-BO: curve 1 drops to 0 beyond the largest radius.
  g.ModoRadioCorte = false;
  g.TerminosF[1].radioCorte = QStringLiteral("1");
  p.SSTab4 = kSBO;
  CalcularCurvas(8, 0.0, p);
  EXPECT_DOUBLE_EQ(g.AbscisasCurvas(1, 6), 1.0);  // 1.25 - step: the curve drops at R
  EXPECT_EQ(g.OrdenadasCurvas(1, 6), 0.0);
  EXPECT_DOUBLE_EQ(g.AbscisasCurvas(1, 7), 1.5);

  // Tabulated data: curves 1 and 2 keep their points.
  g.OrdenadasCurvas(1, 1) = 42.0;
  g.OrdenadasCurvas(2, 1) = 43.0;
  p.SSTab4 = kFDP;
  CalcularCurvas(8, 0.0, p);
  EXPECT_EQ(g.OrdenadasCurvas(1, 1), 42.0);
  EXPECT_EQ(g.OrdenadasCurvas(2, 1), 43.0);
}

TEST_F(CurvasTest, NormalisationConstants) {
  Estado& g = estado();
  g.NumFuncionesF = 1;
  g.TerminosF[1] = termino("1", "1");
  g.TipoRecorte = QStringLiteral("T");
  g.LimiteGrafica = 0.02;
  PanelesCurvas p{kSTO, QStringLiteral("100"), QStringLiteral("0"), false};
  CalcularCurvas(1000, 0.0, p);
  CalcularCteNorm(p);
  // Integral of r^2 e^{-2r} over 0..20 is 1/4 (trapezoids of width 0.02).
  EXPECT_NEAR(g.CteNormCurva[1], 4.0, 4e-3);
  EXPECT_EQ(g.CteNormCurva[3], 1.0);  // G(r) = 0: the constant is 1
  EXPECT_DOUBLE_EQ(MayorLimite(p), 2.0 * g.AbscisasCurvas(1, 1000));
  p.Check1 = true;
  EXPECT_EQ(MayorLimite(p), 100.0);
  // The hidden power criterion weighs with r^P.
  g.PotenciaCriterio = 0.0;
  p.Check1 = false;
  CalcularCteNorm(p);
  EXPECT_NEAR(g.CteNormCurva[1], 2.0, 4e-3);
}
