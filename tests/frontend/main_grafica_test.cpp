// The main window's plot: graph description reader, curve choice, legends,
// maxima and the normalisation of the radial distributions.
#include <cmath>

#include <QTemporaryDir>

#include "setup/curvasprincipal.h"
#include "setup/descripcion_grafica.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

// Curve s: r = 0.01·k, value = a·exp(−r) at points 1..1000.
void LlenarCurva(int s, double a) {
  auto& g = estado();
  for (int k = 1; k <= kPuntosCurva; ++k) {
    // Abscissas run 0.01 to 10.0, so for a positive a the largest value is a·exp(−0.01), at k = 1,
    // and the largest r is 10.
    g.AbscisasCurvas(s, k) = 0.01 * k;
    g.OrdenadasCurvas(s, k) = a * std::exp(-0.01 * k);
  }
}

}  // namespace

TEST(GraficaPrincipal, LargestNumberOfAList) {
  const struct {
    const char* lista;
    double mayor;
  } casos[] = {{"", 0}, {"3,abc,7.5", 7.5}, {"-1,-2", 0}, {"25.0", 25}, {"1,,30,2", 30}, {"1e2,5", 100}};
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(MayorValor(c.lista), c.mayor) << c.lista;
}

TEST(GraficaPrincipal, SlotsTakeTheSelectedCurvesInOrder) {
  reiniciarEstado();
  LlenarCurva(1, 1.0);
  LlenarCurva(2, 3.0);
  LlenarCurva(3, -2.0);
  auto& g = estado();
  const struct {
    Seleccion sel;
    std::vector<int> fuentes;
    double maximo;
  } casos[] = {
      {{1, 1, 1}, {1, 2, 3}, 3.0 * std::exp(-0.01)}, {{0, 1, 1}, {2, 3}, 3.0 * std::exp(-0.01)},
      {{0, 0, 1}, {3}, 0.0}, {{1, 0, 1}, {1, 3}, std::exp(-0.01)}, {{0, 0, 0}, {}, 0.0},
  };
  // Curve 3 is negative, so the selection {0,0,1} has a maximum of 0. The filled slots follow the
  // order of the selected sources, and an empty selection fills none.
  for (const auto& c : casos) {
    EXPECT_EQ(FuentesDeDibujo(c.sel), c.fuentes);
    EXPECT_DOUBLE_EQ(MaximoCurvas(c.sel), c.maximo);
    g.MaximoR = 10.0;
    const int n = LlenarCurvasDibujo(c.sel);
    ASSERT_EQ(n, static_cast<int>(c.fuentes.size()));
    for (int i = 1; i <= n; ++i) {
      const Curva& cv = g.Curvas[i];
      EXPECT_DOUBLE_EQ(cv.PosX, 6.5);
      // Each legend sits 5% of the maximum below the one before: the third slot of {1,1,1} sits at
      // 0.9·3·exp(−0.01).
      EXPECT_NEAR(cv.PosY, c.maximo * (1.0 - 0.05 * (i - 1)), 1e-13);  // kept as 15-digit text
      EXPECT_EQ(cv.NumPuntos, 1000);
      EXPECT_DOUBLE_EQ(cv.Puntos[1000].y, g.OrdenadasCurvas(c.fuentes[static_cast<std::size_t>(i - 1)], 1000));
    }
  }
}

TEST(GraficaPrincipal, MaximaGrowAndScaleOverTheSelectedCurves) {
  reiniciarEstado();
  auto& g = estado();
  LlenarCurva(1, 1.0);
  LlenarCurva(3, 2.0);
  g.CteNormCurva[3] = 0.5;
  g.MaximoFCurva[1] = 9.0;  // earlier maxima are kept
  // Only curve 3 is enveloped over its first 500 points. So its largest r is 0.01·500 = 5.0, and
  // its distribution maximum is CteNormCurva·r²·f² at the best of those points.
  EnvolventeCurvas(1000, 1);
  EnvolventeCurvas(500, 3);
  EXPECT_DOUBLE_EQ(g.MaximoFCurva[1], 9.0);
  EXPECT_DOUBLE_EQ(g.MaximoRCurva[3], 5.0);
  double d = 0;
  for (int k = 1; k <= 500; ++k) d = std::max(d, 0.5 * std::pow(0.01 * k, 2) * std::pow(2.0 * std::exp(-0.01 * k), 2));
  EXPECT_DOUBLE_EQ(g.MaximoDistCurva[3], d);
  // Maxima are taken over the selected curves only. Curve 2 was never filled, so the curves 2 and
  // 3 take R and F from curve 3.
  EscalaCurvas({0, 1, 1});
  EXPECT_DOUBLE_EQ(g.MaximoR, 5.0);
  EXPECT_DOUBLE_EQ(g.MaximoF, 2.0 * std::exp(-0.01));
  // Curve 1 alone brings back the kept 9.0. With no normalisation constant set for it, its
  // distribution maximum stays 0.
  EscalaCurvas({1, 0, 0});
  EXPECT_DOUBLE_EQ(g.MaximoF, 9.0);
  EXPECT_DOUBLE_EQ(g.MaximoDist, 0.0);
  ReiniciarCurvas(true);  // tabulated data keep their points
  EXPECT_DOUBLE_EQ(g.OrdenadasCurvas(1, 1), std::exp(-0.01));
  EXPECT_DOUBLE_EQ(g.MaximoFCurva[1], 0.0);
  ReiniciarCurvas(false);
  EXPECT_DOUBLE_EQ(g.OrdenadasCurvas(1, 1), 0.0);
}

TEST(GraficaPrincipal, NormalisationOfTheRadialDistribution) {
  reiniciarEstado();
  auto& g = estado();
  for (int s = 1; s <= 3; ++s)
    for (int k = 1; k <= 1000; ++k) {
      // Points sit at r = 0, 0.01, …, 9.99, with a constant value 1, so the expected integrals are
      // those of r².
      g.AbscisasCurvas(s, k) = 0.01 * (k - 1);
      g.OrdenadasCurvas(s, k) = 1.0;
    }
  // ∫ r² dr over 0..9.99 by trapezoids; the trimmed curve stops at 2.
  double todo = 0, hasta2 = 0;
  for (int k = 1; k <= 999; ++k) {
    const double r0 = 0.01 * (k - 1), r1 = 0.01 * k, t = (r0 * r0 + r1 * r1) * 0.01 * 0.5;
    todo += t;
    // A trapezoid counts toward the cut when its left end is at most 2, so the step from 2.00 to
    // 2.01 is included.
    if (r0 <= 2.0) hasta2 += t;
  }
  // Curve 1 ignores the cut and uses its whole range; curve 2 stops at it.
  EXPECT_DOUBLE_EQ(CteNormalizacion(1, 2.0), 1.0 / todo);
  EXPECT_DOUBLE_EQ(CteNormalizacion(2, 2.0), 1.0 / hasta2);
  // A cut at 0 keeps only the first trapezoid: (0 + 0.0001)·0.01·0.5 = 5e-7, so the constant is
  // 2e6.
  EXPECT_DOUBLE_EQ(CteNormalizacion(2, 0.0), 1.0 / ((0.0 + 0.0001) * 0.01 * 0.5));
  for (int k = 1; k <= 1000; ++k) g.OrdenadasCurvas(3, k) = 0.0;
  // A curve that is all zeros gives 0, not a division by zero.
  EXPECT_DOUBLE_EQ(CteNormalizacion(3, 2.0), 0.0);
}

TEST(GraficaPrincipal, GraphDescriptionReaderTakesEverySampleOfEveryCurve) {
  QTemporaryDir dir;
  const QString dib = dir.filePath("g.DIB");
  QFile f(dib);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Mixed line ends, keys in any letter case, a repeated section ignored,
  // a sample without its Y ends the samples, curves 1..20 only.
  f.write("[general]\nTitle=FIT\rNAME X AXE=r\r\n"
          "[CURVE 2]\r\nTITLE=T\r\nN POINTS=2\r\nLINE THICKNESS=4\r\nx(1)=0.5\r\nY(1)=2\r\nX(2)=1E+000\r\n"
          "Y(2)=-3.5E-002\r\nX(3)=2\r\nX(4)=3\r\nY(4)=1\r\n"
          "[CURVE 2]\r\nTITLE=again\r\n[CURVE 21]\r\nTITLE=no\r\n[CURVE 1]\r\nTITLE=F\r\n");
  f.close();
  // Curve 1 comes first although it is written last, so curves are ordered by number. Curve 21 is
  // dropped, and the second [CURVE 2] does not replace the title T.
  const auto g = LeerGraficaDescrita(dib);
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(g->titulo, "FIT");
  EXPECT_EQ(g->ejeX, "r");
  EXPECT_EQ(g->ejeY, "");
  ASSERT_EQ(g->curvas.size(), 2u);
  EXPECT_EQ(g->curvas[0].numero, 1);
  EXPECT_EQ(g->curvas[0].titulo, "F");
  EXPECT_TRUE(g->curvas[0].puntos.empty());
  const CurvaDescrita& c = g->curvas[1];
  EXPECT_EQ(c.numero, 2);
  EXPECT_EQ(c.titulo, "T");
  EXPECT_EQ(c.grosor, "4");
  // The declared count is kept as text. The samples read stop at the first X without a Y, so
  // sample 4 is never reached.
  EXPECT_EQ(c.puntosDeclarados, "2");
  ASSERT_EQ(c.puntos.size(), 2u);
  EXPECT_EQ(c.puntos[0], (PuntoXY{0.5, 2.0}));
  EXPECT_EQ(c.puntos[1], (PuntoXY{1.0, -0.035}));
  // A missing file gives no value at all.
  EXPECT_FALSE(LeerGraficaDescrita(dir.filePath("none.DIB")).has_value());
}

TEST_F(VentanaPrincipal, GraphDescriptionGivesTitlesAndStyles) {
  Arrancar();
  auto& g = estado();
  const QString carpeta = dir.filePath("p");
  QDir().mkpath(carpeta);
  g.CarpetaProyecto = carpeta + "/";
  g.NombreProyecto = "h2";
  const QByteArray descripcion =
      "[GENERAL]\r\nTITLE=FIT\r\nNAME X AXE=radius\r\nNAME Y AXE=value\r\n"
      "[CURVE 1]\r\nTITLE=F\r\nPLOT POINTS=0\r\nTYPE OF FIT=1\r\nLINE THICKNESS=2\r\nLINE TYPE=0\r\nLINE COLOUR=12\r\n"
      "[CURVE 2]\r\nTITLE=T\r\nPLOT POINTS=0\r\nTYPE OF FIT=1\r\nLINE THICKNESS=1\r\nLINE TYPE=2\r\nLINE COLOUR=10\r\n"
      "[CURVE 3]\r\nTITLE=G\r\nPLOT POINTS=1\r\nTYPE OF FIT=2\r\nLINE THICKNESS=3\r\nLINE TYPE=1\r\nLINE COLOUR=9\r\n";
  QFile f(carpeta + "/h2.DIB");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(descripcion);
  f.close();
  LlenarCurva(1, 1.0);
  LlenarCurva(3, 0.5);
  w->LeerGrafica(1);
  EXPECT_EQ(w->ctrgraficas1->TituloCaption(), "FIT");
  EXPECT_EQ(w->ctrgraficas1->LeyendXCaption(), "radius");
  // Only curves 1 and 3 hold points, so there are two slots. The second slot takes curve 3's
  // description: title G, marks, fit type 2 and colour 9.
  EXPECT_EQ(w->ctrgraficas1->NumGraf(), "2");
  EXPECT_EQ(g.Curvas[1].Titulo, "F");
  EXPECT_EQ(g.Curvas[1].Grosor, 2);
  EXPECT_EQ(g.Curvas[2].Titulo, "G");
  EXPECT_EQ(g.Curvas[2].Marcas, 1);
  EXPECT_EQ(g.Curvas[2].TipoAjuste, 2);
  EXPECT_EQ(g.Curvas[2].Color, 9);
  EXPECT_GT(g.CteNormCurva[1], 0.0);

  // An emptied file (a failed run) gives the empty frame.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.close();
  // The same name with no content yields the frame titled with message 51, whose first slot has
  // two points and colour 15.
  w->LeerGrafica(1);
  EXPECT_EQ(w->ctrgraficas1->TituloCaption(), Mensaje(51));
  EXPECT_EQ(g.Curvas[1].NumPuntos, 2);
  EXPECT_EQ(g.Curvas[1].Color, 15);

  // The project's file is the one the engine writes, <name>.DIB: a file of
  // another spelling beside it is not read.
  ASSERT_TRUE(f.remove());
  QFile otro(carpeta + "/h2.dib");
  ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
  otro.write(descripcion);
  otro.close();
  // The name is matched with its exact case, so h2.dib is not taken for h2.DIB.
  w->LeerGrafica(1);
  EXPECT_EQ(w->ctrgraficas1->TituloCaption(), Mensaje(51));
  EXPECT_EQ(g.Curvas[1].NumPuntos, 2);
}

TEST_F(VentanaPrincipal, CurveBoxesBeforeAnyRunOnlyRescale) {
  Arrancar();
  auto& g = estado();
  g.MaximoFCurva[2] = 4.0;
  g.MaximoFCurva[3] = 2.0;
  const Curva antes = g.Curvas[1];
  w->Func_Dibujo[1]->setEnabled(true);
  w->Func_Dibujo[1]->setChecked(true);
  // Before any run, checking a box only recomputes MaximoF from the stored maxima (4.0, then 2.0
  // once unchecked). The drawing slots keep their points.
  EXPECT_DOUBLE_EQ(g.MaximoF, 4.0);
  EXPECT_EQ(g.Curvas[1].NumPuntos, antes.NumPuntos);
  w->Func_Dibujo[1]->setChecked(false);
  EXPECT_DOUBLE_EQ(g.MaximoF, 2.0);
}

TEST_F(VentanaPrincipal, ProgressTimerClimbsAndWraps) {
  Arrancar();
  w->ControlCalculo->SetEnabled(true);
  falsos.AvanzarReloj(3000);
  // Each 100 ms of fake clock adds 1, so 3000 ms reads 30.
  EXPECT_EQ(w->ProgresoCalculo->value(), 30);
  w->ProgresoCalculo->setValue(100);
  falsos.AvanzarReloj(1000);
  // At 100 the bar starts over, so ten more ticks read 10, not 100.
  EXPECT_EQ(w->ProgresoCalculo->value(), 10);
}
