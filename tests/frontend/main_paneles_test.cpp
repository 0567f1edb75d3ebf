// Small handlers of the input panels: clear buttons, exit criterion, the
// Monte Carlo opener, the hidden fit-criterion power switch, the trimming
// check box and the trimming dialog opened from the main window.
#include <gtest/gtest.h>

#include <QApplication>

#include <functional>

#include "dialogs/calcexponentes.h"
#include "dialogs/recorte.h"
#include "foundation/sistema.h"
#include "main_fixture.h"
#include "setup/escribir_dat.h"
#include "setup/proyecto_krt.h"

namespace krtview {
namespace {

TEST_F(VentanaPrincipal, ClearButtonsPutTheirPanelsBack) {
  Arrancar();
  for (QLineEdit* campo : {w->Text12, w->Text2, w->Text10, w->Textextend1, w->Text13, w->Text14, w->Text15,
                           w->Text17, w->Text18})
    campo->setText(QStringLiteral("2.5,3.5"));
  for (QLineEdit* campo : {w->Text1, w->Text11, w->Text16, w->Text19, w->Text20}) campo->setText(QStringLiteral("1,2"));
  w->Text8->setText(QStringLiteral("4.0,5.0"));
  w->Text3->setText(QStringLiteral("2"));
  w->text4->setText(QStringLiteral("1"));
  w->text5->setText(QStringLiteral("50"));
  struct Caso {
    void (principal::*boton)();
    std::vector<std::pair<QString, QString>> textos;  // object name, text after the click
  };
  const Caso casos[] = {
      {&principal::Command9_Click, {{"Text12", "1.0"}, {"Text2", "1.0"}, {"Text1", "0"}}},
      {&principal::Command10_Click, {{"Text10", "1.0"}, {"Textextend1", "1.0"}, {"Text11", "0"}}},
      {&principal::Command11_Click, {{"Text13", "1.0"}, {"Text14", "1.0"}, {"Text15", "1.0"}, {"Text16", "0"}}},
      // The S-BO powers stay.
      {&principal::Command13_Click, {{"Text17", "1.0"}, {"Text18", "1.0"}, {"Text19", "1,2"}, {"Text20", "1,2"}}},
      {&principal::Command12_Click, {{"text4", "0"}, {"text5", "2000"}, {"Text8", "1.0"}, {"Text3", "1"}}},
  };
  for (const Caso& c : casos) {
    (w.get()->*c.boton)();
    for (const auto& [nombre, texto] : c.textos) {
      SCOPED_TRACE(nombre.toStdString());
      if (auto* t = w->findChild<textextend*>(nombre)) {
        EXPECT_EQ(t->text(), texto);
      } else {
        auto* l = w->findChild<QLineEdit*>(nombre);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->text(), texto);
      }
    }
  }
}

// The automatic-exponents button "A" looks disabled whenever it cannot be
// pressed, as its neighbours do: while a run holds the panels and while a
// dialog holds the main window, with typed exponents (black on grey) and
// with automatic ones (white on blue). Its caption then holds none of its
// text colour; enabled again, it looks as it did.
TEST_F(VentanaPrincipal, AutomaticExponentsButtonLooksDisabledWhileItCannotBePressed) {
  Arrancar();
  chameleonButton* a = w->calcExpAut;
  // The caption's pixels in colour c.
  const auto pixelesDe = [a](OleColor c) {
    const QImage& imagen = a->surface();
    const QRect r = a->captionRect().toQRect().intersected(imagen.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (imagen.pixelColor(x, y).rgb() == toQColor(c).rgb()) ++n;
    return n;
  };
  struct Bloqueo {
    const char* que;
    std::function<void()> poner, quitar;
  };
  const Bloqueo bloqueos[] = {
      {"a run", [&] { w->DesactivarPaneles(); }, [&] { w->ActivarPaneles(); }},
      {"a dialog", [&] { w->calcExpAut_Click(); }, [&] { CalcExponentes::Abierto()->close(); }},
  };
  for (const bool automaticos : {false, true}) {
    for (const Bloqueo& b : bloqueos) {
      SCOPED_TRACE(testing::Message() << b.que << (automaticos ? ", automatic" : ", typed"));
      w->PonerAspectoExpAut(automaticos);
      const QImage antes = a->surface();
      const OleColor texto = a->foreColor();
      ASSERT_GT(pixelesDe(texto), 0);
      b.poner();
      EXPECT_FALSE(a->canBePressed());
      EXPECT_EQ(pixelesDe(texto), 0);
      EXPECT_NE(a->surface(), antes);
      b.quitar();
      EXPECT_TRUE(a->canBePressed());
      EXPECT_EQ(a->surface(), antes);
    }
  }
}

TEST_F(VentanaPrincipal, ExitCriterionEnablesTheExitValue) {
  Arrancar();
  // Index: the option chosen; whether the exit value can be edited after it.
  const std::pair<int, bool> pasos[] = {{2, false}, {1, true}, {2, false}, {3, true}};
  for (auto [indice, activo] : pasos) {
    SCOPED_TRACE(indice);
    w->Csalida[static_cast<std::size_t>(indice)]->setChecked(true);
    for (QWidget* c : {static_cast<QWidget*>(w->Label16), static_cast<QWidget*>(w->Label17),
                       static_cast<QWidget*>(w->Vsalida), static_cast<QWidget*>(w->UpDown2)})
      EXPECT_EQ(c->isEnabled(), activo) << c->objectName().toStdString();
  }
}

TEST_F(VentanaPrincipal, MonteCarloOpenerNeedsNumbersOnly) {
  Arrancar();
  QStringList mas;
  for (int i = 1; i <= 101; ++i) mas << QStringLiteral("1.0");
  struct Caso {
    QString exponentes;
    bool abre;
    bool aviso;  // message 1274
  };
  const Caso casos[] = {
      {"1.5, 2.0", true, false}, {"1.5,,2.0", false, false}, {"1.5,", false, false},
      {"1.5,x", false, false},   {mas.join(','), false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.exponentes.left(20).toStdString());
    falsos.mensajes.clear();
    w->Text8->setText(c.exponentes);
    w->Command4_Click();
    QWidget* v = Ventana("MonteCarloForm");
    EXPECT_EQ(v != nullptr, c.abre);
    EXPECT_EQ(falsos.mensajes.size(), c.aviso ? 1u : 0u);
    if (c.aviso) {
      EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1274));
    }
    if (v) v->close();
    EXPECT_TRUE(w->isEnabled());
  }
}

TEST_F(VentanaPrincipal, FitCriterionPowerSwitchTwiceRestoresThePanel) {
  Arrancar();
  auto arribas = [&] {
    return std::vector<int>{w->chameleonButton1[5]->y(), w->chameleonButton1[5]->height(), w->Text3->y(),
                            w->text4->y(), w->Command5->y(), w->text5->y(), w->Label10->y(), w->Command8->y()};
  };
  const std::vector<int> antes = arribas();
  w->Command8_Click();
  EXPECT_TRUE(estado().ConCriterioPotencia);
  EXPECT_FALSE(w->textextend2->isHidden());
  EXPECT_EQ(w->btfunction->text(), Mensaje(1341));
  EXPECT_EQ(w->Text3->y(), TwipsAPixeles(940));
  EXPECT_EQ(w->chameleonButton1[5]->height(), TwipsAPixeles(630));
  EXPECT_NE(arribas(), antes);
  w->Command8_Click();
  EXPECT_FALSE(estado().ConCriterioPotencia);
  EXPECT_TRUE(w->textextend2->isHidden());
  EXPECT_EQ(w->btfunction->text(), Mensaje(1049));
  EXPECT_EQ(arribas(), antes);
}

// No control of the Gaussian panel covers another, with the fit-criterion
// power on (a project opened with it), off after File > New, and on again;
// the automatic-exponents button stays inside its panel.
TEST_F(VentanaPrincipal, GaussianPanelControlsNeverOverlap) {
  Arrancar();
  w->show();
  auto comprobar = [&](const char* caso) {
    QApplication::processEvents();
    const std::vector<QWidget*> controles = {w->calcExpAut, w->Text3,   w->text4,   w->text5,    w->textextend2,
                                             w->Command5,   w->Label10, w->Text8,   w->Command3, w->Command12};
    for (std::size_t i = 0; i < controles.size(); ++i) {
      if (controles[i]->isHidden()) continue;
      for (std::size_t j = i + 1; j < controles.size(); ++j) {
        if (controles[j]->isHidden()) continue;
        EXPECT_FALSE(controles[i]->geometry().intersects(controles[j]->geometry()))
            << caso << ": " << controles[i]->objectName().toStdString() << " and "
            << controles[j]->objectName().toStdString();
      }
    }
    EXPECT_TRUE(w->chameleonButton1[5]->geometry().contains(w->calcExpAut->geometry())) << caso;
  };
  comprobar("start");
  ASSERT_TRUE(w->AbrirProyecto(QStringLiteral(KRT_SOURCE_DIR "/tests/frontend/golden/project_edited.krt")));
  ASSERT_TRUE(estado().ConCriterioPotencia);
  EXPECT_FALSE(w->textextend2->isHidden());
  comprobar("opened");
  falsos.respuestasInputBox = {QStringLiteral("nuevo")};
  w->Nuevo_Click();
  ASSERT_FALSE(estado().ConCriterioPotencia);
  comprobar("new");
  w->Command8_Click();
  ASSERT_TRUE(estado().ConCriterioPotencia);
  comprobar("on again");
}

// The hidden fit-criterion power, switched on by a project that holds it, is
// off again, its power back at 2 and the panel as at start-up, after File >
// New and after the window's load; the next fit input then has no power key
// and the project file says the feature is off.
TEST_F(VentanaPrincipal, FitCriterionPowerIsOffAfterNewAndAfterTheLoad) {
  const QString editado = QStringLiteral(KRT_SOURCE_DIR "/tests/frontend/golden/project_edited.krt");
  const struct {
    const char* nombre;
    std::function<void()> apagar;
  } casos[] = {
      {"File > New",
       [&] {
         falsos.respuestasInputBox = {QStringLiteral("nuevo")};
         w->Nuevo_Click();
         ASSERT_EQ(estado().NombreProyecto, QStringLiteral("nuevo"));
       }},
      {"the window's load", [&] { w->Form_Load(); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    reiniciarEstado();
    estado().FicheroIdioma = lng();
    Arrancar();
    auto panel = [&] {
      return std::vector<int>{w->chameleonButton1[5]->y(), w->chameleonButton1[5]->height(), w->calcExpAut->y(),
                              w->Text3->y(), w->text4->y(), w->Command5->y(), w->text5->y(), w->Label10->y(),
                              w->Label10->height(), w->Command8->y()};
    };
    const std::vector<int> inicio = panel();
    ASSERT_TRUE(w->AbrirProyecto(editado));
    ASSERT_TRUE(estado().ConCriterioPotencia);
    ASSERT_EQ(w->textextend2->text(), QStringLiteral("3"));
    c.apagar();
    EXPECT_FALSE(estado().ConCriterioPotencia);
    EXPECT_TRUE(w->textextend2->isHidden());
    EXPECT_EQ(w->textextend2->text(), QStringLiteral("2"));
    EXPECT_EQ(w->btfunction->text(), Mensaje(1049));
    EXPECT_EQ(panel(), inicio);
    PanelesAjuste p = w->PanelesActuales();
    for (const ClaveDat& k : ClavesAjuste(p, p.Text8)) EXPECT_NE(k.clave, QStringLiteral("FIT CRITERIA POW"));
    EXPECT_EQ(estado().PotenciaCriterio, 2.0);
    const QByteArray proyecto = TextoProyecto(w->PanelesActuales());
    EXPECT_TRUE(proyecto.contains("\r\nWITH FIT CRITERIA =0\r\n"));
    EXPECT_FALSE(proyecto.contains("FIT CRITERIA POW"));
  }
}

TEST_F(VentanaPrincipal, TrimmingOnAndOff) {
  Arrancar();
  auto& g = estado();
  w->SSTab4->setCurrentIndex(2);
  w->Check1->setChecked(true);
  EXPECT_EQ(w->SSTab4->currentIndex(), 2);
  EXPECT_EQ(w->SSTab4->tabText(2), "TGSTO");
  EXPECT_EQ(g.TipoRecorte, "T");
  for (QWidget* c : {static_cast<QWidget*>(w->Label2), static_cast<QWidget*>(w->Text6),
                     static_cast<QWidget*>(w->btrecorta), static_cast<QWidget*>(w->Command17),
                     static_cast<QWidget*>(w->Func_Dibujo[1]), static_cast<QWidget*>(w->btscan)})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  EXPECT_FALSE(w->Func_Dibujo[0]->isChecked());
  EXPECT_TRUE(w->Func_Dibujo[1]->isChecked());

  w->Text6->setText(QStringLiteral("12.0"));
  g.DeltaRecorte = 2.0;
  g.RadioInicialScan = 3;
  g.ScanActivo = g.ScanEnCurso = true;
  w->Check1->setChecked(false);
  EXPECT_EQ(w->SSTab4->tabText(2), "GSTO");
  EXPECT_EQ(w->SSTab4->tabText(0), "STO");
  EXPECT_EQ(g.TipoRecorte, "N");
  EXPECT_EQ(w->Text6->text(), "25.0");
  EXPECT_EQ(g.DeltaRecorte, 0.0);
  EXPECT_EQ(g.RadioInicialScan, 0.0);
  EXPECT_FALSE(g.ScanActivo);
  EXPECT_FALSE(g.ScanEnCurso);
  EXPECT_FALSE(w->Func_Dibujo[1]->isChecked());
  EXPECT_TRUE(w->Func_Dibujo[0]->isChecked());
  for (QWidget* c : {static_cast<QWidget*>(w->Label2), static_cast<QWidget*>(w->Text6),
                     static_cast<QWidget*>(w->btrecorta), static_cast<QWidget*>(w->Command17),
                     static_cast<QWidget*>(w->Command18), static_cast<QWidget*>(w->btscan)})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_F(VentanaPrincipal, TrimmingDialogFromTheMainWindow) {
  Arrancar();
  auto& g = estado();
  w->Check1->setChecked(true);
  // One radius for all terms, with a fall width.
  w->Text6->setText(QStringLiteral("25.0"));
  g.DeltaRecorte = 2.5;
  g.TipoRecorte = QStringLiteral("S");
  w->btrecorta_Click();
  Recorte* r = Recorte::Cargada();
  ASSERT_TRUE(r);
  EXPECT_FALSE(w->isEnabled());
  EXPECT_EQ(r->Text1->text(), "2.5000");
  EXPECT_EQ(r->Label7->text(), "22.5000");
  EXPECT_TRUE(r->Option1[0]->isChecked());
  r->close();
  EXPECT_TRUE(w->isEnabled());


  // One radius per term: term 1 keeps a width below its radius; a width
  // above it is cut to the radius.
  w->SeleccionarRadioCorte(1);
  w->Text6->setText(QStringLiteral("25.0,30.0"));
  g.TerminosF[1].delta = QStringLiteral("3");
  w->btrecorta_Click();
  r = Recorte::Cargada();
  ASSERT_TRUE(r);
  EXPECT_EQ(g.TerminosF[1].delta, "3");
  EXPECT_EQ(r->Text1->text(), "3.0000");
  EXPECT_EQ(r->Label7->text(), "22.0000");  // R - width
  r->close();
  w->Text6->setText(QStringLiteral("9.5"));
  g.TerminosF[1].delta = QStringLiteral("12");
  w->btrecorta_Click();
  r = Recorte::Cargada();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Text1->text(), "9.5000");
  EXPECT_EQ(r->Label7->text(), "0.0000");
  r->close();

  // 150 radii, one per term: the table ends at 100 terms.
  w->SeleccionarRadioCorte(1);
  QStringList radios;
  for (int i = 1; i <= 150; ++i) radios << QString::number(10 + i % 7);
  w->Text6->setText(radios.join(','));
  w->btrecorta_Click();
  ASSERT_TRUE(Recorte::Cargada());
  Recorte::Cargada()->close();
  EXPECT_TRUE(w->isEnabled());
}

TEST_F(VentanaPrincipal, ExtrasOpenerKeepsTheMainWindowUsable) {
  Arrancar();
  w->AbrirExtras();
  QWidget* v = Ventana("Extras");
  ASSERT_TRUE(v);
  v->close();
  EXPECT_TRUE(w->isEnabled());
}

}  // namespace
}  // namespace krtview
