// The function-type tabs, the method and Monte Carlo options and the
// normalisation menu.
#include <QTabBar>
#include <QtTest/QTest>

#include "setup/pestanas.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

// One ordered pair of tabs: the set-up has the trimming on wherever the
// first tab allows it (on S-BO the tab forces it, on FDP it cannot be on);
// the user's own trimming is "H" with a fall width of 0.5.
struct Cambio {
  int desde, hasta;
  bool recorte, recorteActivo;
  const char* radios;
  const char* tipo;
  double delta;
  bool unRadio, veniaDeBO, veniaDeFDP, restaurar, menuNorm, normalizada;
  const char* pestana0;
  const char* integracion;
};

// Worked out from the steps of the tab change, with the trimming check box's
// handler selecting tabs 0 to 2 and back (each selection a nested change).
const Cambio kCambios[] = {
    {0, 1, true, true, "25.0", "H", 0.5, true, false, false, false, true, true, "TSTO", "Romberg"},
    {0, 2, true, true, "25.0", "H", 0.5, true, false, false, false, true, false, "TSTO", "Romberg"},
    {0, 3, true, false, "1.0", "T", 0.0, false, true, false, true, true, true, "TSTO", "Romberg"},
    {0, 4, false, false, "25.0", "N", 0.5, true, false, true, false, false, false, "STO", "Romberg"},
    {1, 0, true, true, "25.0", "H", 0.5, true, false, false, false, true, false, "TSTO", "X"},
    {1, 2, true, true, "25.0", "H", 0.5, true, false, false, false, true, false, "TSTO", "Romberg"},
    {1, 3, true, false, "1.0", "T", 0.0, false, true, false, true, true, true, "TSTO", "Romberg"},
    {1, 4, false, false, "25.0", "N", 0.5, true, false, true, false, false, false, "STO", "Romberg"},
    {2, 0, true, true, "25.0", "H", 0.5, true, false, false, false, true, false, "TSTO", "X"},
    {2, 1, true, true, "25.0", "H", 0.5, true, false, false, false, true, true, "TSTO", "Romberg"},
    {2, 3, true, false, "1.0", "T", 0.0, false, true, false, true, true, true, "TSTO", "Romberg"},
    {2, 4, false, false, "25.0", "N", 0.5, true, false, true, false, false, false, "STO", "Romberg"},
    {3, 0, false, true, "25.0", "N", 0.5, true, false, false, false, true, false, "STO", "Romberg"},
    {3, 1, false, true, "25.0", "N", 0.5, true, false, false, false, true, true, "STO", "Romberg"},
    {3, 2, false, true, "25.0", "N", 0.5, true, false, false, false, true, false, "STO", "Romberg"},
    {3, 4, false, false, "25.0", "N", 0.5, true, false, true, false, false, false, "STO", "Romberg"},
    {4, 0, false, true, "25.0", "H", 0.5, true, false, false, false, true, false, "STO", "X"},
    {4, 1, false, true, "25.0", "H", 0.5, true, false, false, false, true, true, "STO", "Romberg"},
    {4, 2, false, true, "25.0", "H", 0.5, true, false, false, false, true, false, "STO", "Romberg"},
    {4, 3, true, false, "1.0", "T", 0.0, false, true, false, true, true, true, "TSTO", "Romberg"},
};

}  // namespace

TEST_F(VentanaPrincipal, TabChangesBetweenEveryOrderedPairOfTabs) {
  for (const Cambio& c : kCambios) {
    SCOPED_TRACE(testing::Message() << "tab " << c.desde << " -> " << c.hasta);
    reiniciarEstado();
    estado().FicheroIdioma = lng();
    Arrancar();
    auto& g = estado();
    g.TipoRecorteAnterior = "H";
    g.DeltaRecorte = g.DeltaRecorteAnterior = 0.5;
    g.NormBOAnterior = false;
    w->Text17->setText("1.0");
    w->SSTab4->setCurrentIndex(c.desde);
    if (c.desde <= 2) w->Check1->setChecked(true);
    w->text5->setText("777");
    w->Combo1->setCurrentText("X");

    w->SSTab4->setCurrentIndex(c.hasta);

    EXPECT_EQ(w->Check1->isChecked(), c.recorte);
    EXPECT_EQ(w->Check1->isEnabled(), c.recorteActivo);
    EXPECT_EQ(w->Text6->text(), c.radios);
    EXPECT_EQ(g.TipoRecorte, c.tipo);
    EXPECT_DOUBLE_EQ(g.DeltaRecorte, c.delta);
    EXPECT_EQ(g.ModoRadioCorte, c.unRadio);
    EXPECT_EQ(g.VeniaDeBO, c.veniaDeBO);
    EXPECT_EQ(g.VeniaDeFDP, c.veniaDeFDP);
    EXPECT_EQ(g.RestaurarRadio, c.restaurar);
    EXPECT_EQ(w->Menu_Norm->isEnabled(), c.menuNorm);
    EXPECT_EQ(w->Menu_Norm_Fr->isChecked(), c.normalizada);
    EXPECT_NE(w->Menu_Norm_Fr->isChecked(), w->Menu_NoNorm_Fr->isChecked());
    EXPECT_EQ(w->SSTab4->tabText(0), c.pestana0);
    EXPECT_EQ(w->Combo1->currentText(), c.integracion);
    // On S-BO the tab's box shows the menu's mark, whatever it kept before.
    EXPECT_EQ(g.NormBO, c.hasta != 3 || c.normalizada);
    if (c.hasta == 3) {
      EXPECT_EQ(w->Text22->text(), Mensaje(1279));
    }
    EXPECT_EQ(w->text5->text(), "500");  // the default of method 1
    EXPECT_EQ(w->SSTab4->currentIndex(), c.hasta);
    // The trimmed F is offered only while trimming is on (S-BO trims without it).
    EXPECT_EQ(w->Func_Dibujo[1]->isEnabled(), c.recorte && c.hasta != 3);
    if (!c.recorte) {
      EXPECT_FALSE(w->Func_Dibujo[1]->isChecked());
    }
  }
}

TEST_F(VentanaPrincipal, TrimmedCurveIsNotOfferedWhileTrimmingIsOff) {
  Arrancar();
  ASSERT_FALSE(w->Check1->isChecked());
  for (int t : {1, 2, 0, 3, 1, 4, 2, 0}) {
    w->SSTab4->setCurrentIndex(t);
    EXPECT_EQ(w->Check1->isChecked(), t == 3) << t;  // S-BO trims at its values A
    EXPECT_FALSE(w->Func_Dibujo[1]->isEnabled()) << t;
    EXPECT_FALSE(w->Func_Dibujo[1]->isChecked()) << t;
  }
  w->Check1->setChecked(true);
  EXPECT_TRUE(w->Func_Dibujo[1]->isEnabled());
  w->SSTab4->setCurrentIndex(1);
  EXPECT_TRUE(w->Func_Dibujo[1]->isEnabled());
}

TEST_F(VentanaPrincipal, LeavingSBoForGstoKeepsTheTrimmedCaptionInMemory) {
  // The trimming box is cleared after the tab change has noted the caption,
  // and the renaming selects no other tab: the note keeps "TGSTO".
  Arrancar();
  w->SSTab4->setCurrentIndex(3);
  w->SSTab4->setCurrentIndex(2);
  EXPECT_EQ(w->SSTab4->tabText(2), "GSTO");
  EXPECT_EQ(estado().PestanaAnterior, "TGSTO");
}

TEST_F(VentanaPrincipal, SBoTabTrimsAtTheValuesAAndGivesThemBack) {
  Arrancar();
  w->Text17->setText("2.5,3");
  w->SSTab4->setCurrentIndex(3);
  EXPECT_EQ(w->Text6->text(), "2.5,3");
  EXPECT_FALSE(w->Text6->isEnabled());
  EXPECT_EQ(w->OpcionRadioCorte, 1);
  EXPECT_EQ(w->OpcionRecorte, 2);
  EXPECT_FALSE(w->Func_Dibujo[1]->isChecked());
  EXPECT_FALSE(w->Func_Dibujo[1]->isEnabled());
  EXPECT_TRUE(w->Func_Dibujo[0]->isChecked() && w->Func_Dibujo[2]->isChecked());
  w->Text17->setText("4");  // the values A follow into the radii
  EXPECT_EQ(w->Text6->text(), "4");
  w->SSTab4->setCurrentIndex(1);
  EXPECT_EQ(w->Text6->text(), "25.0");
  EXPECT_FALSE(w->Check1->isChecked());
  EXPECT_FALSE(estado().ScanActivo);
}

// A table is fitted untrimmed, as the guide tells: choosing the FDP tab
// unticks trimming, greyed out there, puts the radius back to 25.0 and
// switches a radius scan off; on another tab trimming stays off until ticked.
TEST_F(VentanaPrincipal, ChoosingTheDataTabSwitchesTrimmingOff) {
  Arrancar();
  w->Check1->setChecked(true);
  w->Text6->setText("3.5");
  auto& g = estado();
  g.ScanActivo = g.ScanEnCurso = true;
  g.RadioInicialScan = 3.5;
  g.RadioFinalScan = 5;
  w->SSTab4->setCurrentIndex(4);
  EXPECT_FALSE(w->Check1->isChecked());
  EXPECT_FALSE(w->Check1->isEnabled());
  EXPECT_EQ(w->Text6->text(), "25.0");
  EXPECT_FALSE(g.ScanActivo);
  EXPECT_EQ(g.RadioInicialScan, 0.0);
  EXPECT_EQ(g.TipoRecorte, "N");
  w->SSTab4->setCurrentIndex(0);
  EXPECT_FALSE(w->Check1->isChecked());
  EXPECT_TRUE(w->Check1->isEnabled());
  EXPECT_EQ(w->SSTab4->tabText(0), "STO");
}

TEST_F(VentanaPrincipal, LeavingTheDataTabGivesUpTheDataFile) {
  Arrancar();
  w->SSTab4->setCurrentIndex(4);
  estado().FDPAceptado = true;
  w->Text23->setText("/data/f.dat");
  w->Text23->show();
  w->Label19->setText("12 points");
  w->SSTab4->setCurrentIndex(2);
  EXPECT_FALSE(estado().FDPAceptado);
  EXPECT_EQ(w->Text23->text(), "");
  EXPECT_FALSE(w->Text23->isVisibleTo(w.get()));
  EXPECT_EQ(w->Label19->text(), "");
}

TEST_F(VentanaPrincipal, TabStripFontFollowsTheTab) {
  Arrancar();
  const struct {
    bool recorte;
    int pestana;
    int puntos;
  } casos[] = {{true, 2, 7}, {true, 1, 8}, {false, 0, 8}, {false, 3, 8}};
  for (const auto& c : casos) {
    w->SSTab4->setCurrentIndex(0);
    w->Check1->setChecked(c.recorte);
    w->SSTab4->setCurrentIndex(c.pestana);
    EXPECT_EQ(w->SSTab4->tabBar()->font().pointSize(), c.puntos) << c.pestana;
  }
}

TEST_F(VentanaPrincipal, MethodOptionsSetIterationsAndExitCriterion) {
  Arrancar();
  const struct {
    int metodo;
    const char* iteraciones;
    int salida;  // selected exit option, 0 none
    const char* activas;  // enabled state of Csalida(1..3) and of the exit value
  } casos[] = {
      {1, "100", 0, "0001"}, {0, "500", 1, "1111"}, {4, "2000", 3, "0111"},
      {2, "100", 0, "0001"}, {5, "2000", 3, "0111"}, {3, "100", 0, "0001"},
  };
  for (const auto& c : casos) {
    w->Tipo_Calculo[static_cast<std::size_t>(c.metodo)]->setChecked(true);
    EXPECT_EQ(w->text5->text(), c.iteraciones) << c.metodo;
    EXPECT_EQ(w->grupoCsalida->checkedId() == -1 ? 0 : w->grupoCsalida->checkedId(), c.salida) << c.metodo;
    QString activas;
    for (int i = 1; i <= 3; ++i) activas += w->Csalida[static_cast<std::size_t>(i)]->isEnabled() ? '1' : '0';
    activas += w->Vsalida->isEnabled() ? '1' : '0';
    EXPECT_EQ(activas, c.activas) << c.metodo;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(w->Tipo_Calculo[static_cast<std::size_t>(i)]->font().bold(), i == c.metodo);
  }
  // "Change of the error" switches the exit value off, the others on.
  w->Tipo_Calculo[4]->setChecked(true);
  w->Csalida[2]->setChecked(true);
  EXPECT_FALSE(w->Vsalida->isEnabled());
  EXPECT_FALSE(w->Label16->isEnabled());
  w->Csalida[3]->setChecked(true);
  EXPECT_TRUE(w->Vsalida->isEnabled());
  EXPECT_TRUE(w->Label17->isEnabled());
}

// Switching trimming renames the tabs by selecting each one; the user's
// number of iterations survives it on every tab where trimming can change,
// and reaches the fit input file.
TEST_F(VentanaPrincipal, SwitchingTrimmingKeepsTheIterationsTyped) {
  Arrancar();
  for (int t : {0, 1, 2}) {
    SCOPED_TRACE(t);
    w->SSTab4->setCurrentIndex(t);
    w->text5->setText("777");
    w->Check1->setChecked(!w->Check1->isChecked());
    EXPECT_EQ(w->text5->text(), "777");
    w->Check1->setChecked(!w->Check1->isChecked());
    EXPECT_EQ(w->text5->text(), "777");
    EXPECT_EQ(w->SSTab4->currentIndex(), t);
  }
}

TEST_F(VentanaPrincipal, MonteCarloControls) {
  Arrancar();
  auto& g = estado();
  g.MCModificado = true;
  w->Check3->setChecked(false);
  EXPECT_FALSE(g.MCModificado);
  for (QWidget* c : {static_cast<QWidget*>(w->Combo2), static_cast<QWidget*>(w->OPTMC[0]),
                     static_cast<QWidget*>(w->OPTMC[1]), static_cast<QWidget*>(w->Label20),
                     static_cast<QWidget*>(w->Command4)})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  g.MCModificado = true;
  w->Check3->setChecked(true);
  EXPECT_TRUE(w->Combo2->isEnabled());
  EXPECT_TRUE(g.MCModificado);
  w->OPTMC[1]->setChecked(true);
  EXPECT_TRUE(w->OPTMC[1]->font().bold());
  EXPECT_FALSE(w->OPTMC[0]->font().bold());
  // Typing into the point count changes nothing.
  w->Combo2->setFocus();
  QTest::keyClicks(w->Combo2, "1");
  EXPECT_EQ(w->Combo2->currentText(), "100");
}

TEST_F(VentanaPrincipal, NormalisationMenuFollowsTheTabsUntilTheUserPicks) {
  Arrancar();
  const struct {
    int pestana;
    bool normalizada;
  } porDefecto[] = {{1, true}, {0, false}, {3, true}, {2, false}, {1, true}, {4, true}};
  for (const auto& c : porDefecto) {
    w->SSTab4->setCurrentIndex(c.pestana);
    EXPECT_EQ(w->Menu_Norm_Fr->isChecked(), c.normalizada) << c.pestana;
    EXPECT_EQ(w->Menu_NoNorm_Fr->isChecked(), !c.normalizada) << c.pestana;
  }
  EXPECT_FALSE(w->Menu_Norm->isEnabled());  // FDP
  w->SSTab4->setCurrentIndex(0);
  // Clicking the item already checked also ends the defaults.
  w->Menu_NoNorm_Fr->trigger();
  EXPECT_TRUE(w->Menu_NoNorm_Fr->isChecked());
  EXPECT_FALSE(estado().NormMenuPorDefecto);
  w->SSTab4->setCurrentIndex(1);
  EXPECT_FALSE(w->Menu_Norm_Fr->isChecked());
  w->Menu_Norm_Fr->trigger();
  EXPECT_TRUE(w->Menu_Norm_Fr->isChecked());
  EXPECT_FALSE(w->Menu_NoNorm_Fr->isChecked());
  w->SSTab4->setCurrentIndex(0);
  EXPECT_TRUE(w->Menu_Norm_Fr->isChecked());
}

// A choice in the GTO tab's box is the menu's: it ends the menu's first-use
// defaults, and the box shows it again when the tab comes back.
TEST_F(VentanaPrincipal, GaussianNormalisationIsKeptForTheGtoTab) {
  Arrancar();
  w->SSTab4->setCurrentIndex(1);
  w->NormalizacionElegida(false);  // the user's choice in the dialog
  EXPECT_EQ(w->Text21->text(), "The Gaussian-type terms are not normalised.");
  EXPECT_TRUE(w->Menu_NoNorm_Fr->isChecked());
  EXPECT_FALSE(estado().NormMenuPorDefecto);
  w->SSTab4->setCurrentIndex(3);
  EXPECT_FALSE(estado().NormGTO);
  EXPECT_EQ(w->Text22->text(), "The terms are not normalised.");
  w->SSTab4->setCurrentIndex(1);
  EXPECT_FALSE(estado().NormGTO);
  EXPECT_TRUE(w->Menu_NoNorm_Fr->isChecked());
  EXPECT_EQ(w->Text21->text(), "The Gaussian-type terms are not normalised.");
}

TEST_F(VentanaPrincipal, ResultFileLinksOpenOnlyBlueLinksOfAJob) {
  Arrancar();
  auto& g = estado();
  g.CarpetaProyecto = "/w/p/";
  g.NombreProyecto = "p";
  g.FicheroGjfGaussian = "/w/p/Gaussian/Res_a.gjf";
  g.CarpetaGaussian = "/w/p/Gaussian/";
  g.NombreOutGaussian = "Res_a.out";
  const struct {
    int estadoGaussian;
    OleColor color;
    int enlace;
    const char* abierto;  // "" nothing
  } casos[] = {
      {0, 0xFF0000u, 0, ""},
      {2, 0x80000012u, 0, ""},
      {2, 0xFF0000u, 0, "/w/p/p.RES"},
      {1, 0xFF0000u, 1, "/w/p/Gaussian/Res_a.gjf"},
      {3, 0xFF0000u, 2, "/w/p/Gaussian/Res_a.out"},
  };
  for (const auto& c : casos) {
    falsos.documentosAbiertos.clear();
    g.EstadoGaussian = c.estadoGaussian;
    w->PonerColorLabel9(c.enlace, c.color);
    w->btAbrirRes[static_cast<std::size_t>(c.enlace)]->click();
    EXPECT_EQ(falsos.documentosAbiertos.join(""), c.abierto) << c.enlace;
  }
}

TEST(PestanasDeFuncion, WhatEachTabFixes) {
  const struct {
    int pestana;
    bool recorte;
    bool abandona;
    int puntos;
    std::optional<bool> normalizada;
    bool romberg, menu, recorteLibre;
  } casos[] = {
      {0, true, true, 8, false, false, true, true},  {1, false, true, 8, true, true, true, true},
      {2, true, true, 7, false, true, true, true},   {2, false, true, 0, false, true, true, true},
      {3, true, true, 8, true, true, true, false},   {4, false, false, 8, std::nullopt, true, false, false},
  };
  for (const auto& c : casos) {
    const EfectoPestana e = EfectoDePestana(c.pestana, c.recorte);
    EXPECT_EQ(e.abandonaDatos, c.abandona) << c.pestana;
    EXPECT_EQ(e.puntosFuente, c.puntos) << c.pestana;
    EXPECT_EQ(e.normalizada, c.normalizada) << c.pestana;
    EXPECT_EQ(e.romberg, c.romberg) << c.pestana;
    EXPECT_EQ(e.menuNormalizacion, c.menu) << c.pestana;
    EXPECT_EQ(e.recorteLibre, c.recorteLibre) << c.pestana;
  }
}
