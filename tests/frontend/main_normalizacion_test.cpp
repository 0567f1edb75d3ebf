// The normalisation of the reference function and the trimming-radius mode
// as a project keeps them: set in one session, calculated with the real
// engine or saved, opened in a new session, calculated again; the fit input
// each run was given tells what was fitted.
#include <QTest>

#include <functional>

#include "dialogs/normalizacion.h"
#include "dialogs/recorte.h"
#include "foundation/ini.h"
#include "setup/abrir_proyecto.h"
#include "setup/reinicio.h"
#include "main_fixture.h"

namespace krtview {
namespace {

class ProyectoGuardado : public VentanaPrincipal {
 protected:
  void SetUp() override {
    VentanaPrincipal::SetUp();
    InstalarMotorReal();
  }

  // A new project of that name, as File > New makes it.
  void nuevoProyecto(const QString& nombre) {
    falsos.respuestasInputBox = {nombre};
    w->Nuevo->trigger();
    ASSERT_EQ(estado().NombreProyecto, nombre);
  }

  // Calculate, which ends well; the project file the run saved.
  QString calcular() {
    falsos.mensajes.clear();
    w->btcalcular->click();
    for (const auto& m : falsos.mensajes) ADD_FAILURE() << m.texto.toStdString();
    EXPECT_FALSE(estado().ErrorCalculo) << w->rtbres->toPlainText().toStdString();
    return estado().CarpetaProyecto + QStringLiteral("project.krt");
  }

  // A key of the fit input file the last run was given.
  QString dat(const char* seccion, const QString& clave) const {
    const Estado& g = estado();
    return LeerIni(g.CarpetaProyecto + g.NombreProyecto + QStringLiteral(".DAT"), QLatin1String(seccion), clave);
  }
  QString normalizadoEnDat() const { return dat("FUNC", QStringLiteral("NORMALIZED")); }

  // File > Save under that file.
  QString guardar(const QString& nombre) {
    const QString ruta = dir.filePath(nombre);
    falsos.respuestasArchivo = {ruta};
    w->Guardar->trigger();
    EXPECT_TRUE(QFileInfo::exists(ruta));
    return ruta;
  }
};

// A project saved with "Reference function normalised" on a tab whose
// first-use default is "not normalised" opens normalised in any new session,
// and the next Calculate fits the normalised function. The trimming is on,
// whose box renames the tabs by selecting each of them.
TEST_F(ProyectoGuardado, ANormalisedProjectOpensNormalisedInAnySession) {
  const struct {
    const char* nombre;
    std::function<void(const QString&)> abrir;  // opens the project file in the new session
  } sesiones[] = {
      {"started with the file as argument",
       [&](const QString& ruta) {
         const auto proyecto = ProyectoDeArranque({ruta});
         ASSERT_TRUE(proyecto);
         ASSERT_TRUE(w->AbrirProyecto(*proyecto));
       }},
      {"File > Open in a new window",
       [&](const QString& ruta) {
         falsos.respuestasArchivo = {ruta};
         w->Abrir->trigger();
       }},
  };
  int proyectos = 0;
  for (int pestana : {kSTO, kGSTO}) {
    for (const auto& sesion : sesiones) {
      SCOPED_TRACE(testing::Message() << "tab " << pestana << ", " << sesion.nombre);
      nuevaSesion();
      nuevoProyecto(QStringLiteral("normal%1").arg(++proyectos));
      w->SSTab4->setCurrentIndex(pestana);
      w->Check1->setChecked(true);
      w->Menu_Norm_Fr->trigger();
      const QString ruta = calcular();
      ASSERT_EQ(normalizadoEnDat(), "Y");
      ASSERT_EQ(LeerClave(ruta, QStringLiteral("NORMALIZED")), "1");

      nuevaSesion();
      sesion.abrir(ruta);
      EXPECT_EQ(w->SSTab4->currentIndex(), pestana);
      EXPECT_TRUE(w->Check1->isChecked());
      EXPECT_TRUE(w->Menu_Norm_Fr->isChecked());
      EXPECT_FALSE(w->Menu_NoNorm_Fr->isChecked());
      calcular();
      EXPECT_EQ(normalizadoEnDat(), "Y");
    }
  }
}

// The box of a change of language promises to open the project again as it
// was: the program it starts, in the other language, opens it normalised.
TEST_F(ProyectoGuardado, ANormalisedProjectOpensNormalisedAfterAChangeOfLanguage) {
  nuevaSesion();
  nuevoProyecto(QStringLiteral("idioma"));
  w->Check1->setChecked(true);
  w->Menu_Norm_Fr->trigger();
  calcular();
  w->mostrarMenuIdioma = [this](QMenu*) { w->mnuidiomas[2]->trigger(); };  // Español
  falsos.programasIniciados.clear();
  w->btidioma_Click();
  ASSERT_EQ(falsos.programasIniciados.size(), 1u);
  const auto proyecto = ProyectoDeArranque(falsos.programasIniciados[0].argumentos);
  ASSERT_TRUE(proyecto);

  nuevaSesion();
  ASSERT_EQ(estado().IdiomaActual, QString::fromUtf8("Español"));
  ASSERT_TRUE(w->AbrirProyecto(*proyecto));
  EXPECT_TRUE(w->Menu_Norm_Fr->isChecked());
  calcular();
  EXPECT_EQ(normalizadoEnDat(), "Y");
}

// On the GTO and S-BO tabs the tab's "N" box and the normalisation menu are
// one choice: the last one made in either is shown by both, written to the
// fit input, kept in the project and shown again when it is opened in a new
// session; a run leaves it as it was.
TEST_F(ProyectoGuardado, TheTabsNormalisationBoxAndTheMenuAreOneChoice) {
  const struct {
    int pestana;
    QPushButton* principal::*boton;
    QLineEdit* principal::*aviso;
    int normalizados, noNormalizados;  // the notices
    const char* clave;                 // of the project file
  } casos[] = {
      {kGTO, &principal::Command16, &principal::Text21, 1218, 1217, "NORMGTO"},
      {kSBO, &principal::Command1, &principal::Text22, 1279, 1280, "NORMBO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clave);
    auto aviso = [&] { return (w.get()->*c.aviso)->text(); };
    // The box's dialog opened, its option picture clicked, the dialog closed.
    auto elegirEnLaCaja = [&](bool normalizada) {
      (w.get()->*c.boton)->click();
      Normalizacion* d = c.pestana == kGTO ? Normalizacion::Cargada() : NormalizacionBO::Cargada();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->Opcion(), w->Menu_Norm_Fr->isChecked() ? 1 : 0);  // it shows the menu's choice
      QTest::mouseClick(d->findChild<QWidget*>(normalizada ? "chameleonButton3" : "chameleonButton2"),
                        Qt::LeftButton);
      d->close();
    };

    nuevaSesion();
    nuevoProyecto(QString::fromLatin1(c.clave));
    w->SSTab4->setCurrentIndex(c.pestana);
    EXPECT_TRUE(w->Menu_Norm_Fr->isChecked());  // the tab's first-use default
    EXPECT_EQ(aviso(), Mensaje(c.normalizados));
    elegirEnLaCaja(false);
    EXPECT_EQ(aviso(), Mensaje(c.noNormalizados));
    EXPECT_TRUE(w->Menu_NoNorm_Fr->isChecked());
    EXPECT_FALSE(w->Menu_Norm_Fr->isChecked());
    const QString ruta = calcular();
    EXPECT_EQ(normalizadoEnDat(), "N");
    EXPECT_EQ(aviso(), Mensaje(c.noNormalizados));
    EXPECT_EQ(LeerClave(ruta, QString::fromLatin1(c.clave)), "0");
    EXPECT_EQ(LeerClave(ruta, QStringLiteral("NORMALIZED")), "0");

    nuevaSesion();
    ASSERT_TRUE(w->AbrirProyecto(ruta));
    EXPECT_EQ(aviso(), Mensaje(c.noNormalizados));
    EXPECT_TRUE(w->Menu_NoNorm_Fr->isChecked());
    calcular();
    EXPECT_EQ(normalizadoEnDat(), "N");
    // The menu, then the box again.
    w->Menu_Norm_Fr->trigger();
    EXPECT_EQ(aviso(), Mensaje(c.normalizados));
    calcular();
    EXPECT_EQ(normalizadoEnDat(), "Y");
    EXPECT_EQ(LeerClave(ruta, QString::fromLatin1(c.clave)), "1");
    elegirEnLaCaja(false);
    EXPECT_TRUE(w->Menu_NoNorm_Fr->isChecked());
    calcular();
    EXPECT_EQ(normalizadoEnDat(), "N");
  }
}

// Opening a project sets the trimming-radius mode it saved, which a tick of
// "Trim" then keeps, whatever project was open before: in the session whose
// dialog made the project before one radius per term, and in a new session
// that opened that project. A project saved on the S-BO tab, whose mode is
// forced, gives the other tabs one radius for all terms, as a new set-up does.
TEST_F(ProyectoGuardado, OpeningAProjectSetsItsTrimmingRadiusMode) {
  auto dosTerminos = [&] {
    w->Text12->setText(QStringLiteral("1,2"));
    w->Text2->setText(QStringLiteral("1,2"));
    w->Text1->setText(QStringLiteral("0,0"));
  };
  nuevaSesion();
  // One radius for all terms, the trimming off.
  nuevoProyecto(QStringLiteral("unRadio"));
  dosTerminos();
  const QString unRadio = guardar(QStringLiteral("unRadio.krt"));
  ASSERT_EQ(LeerClave(unRadio, QStringLiteral("R_RECT")), "1");
  // A project on the S-BO tab.
  nuevoProyecto(QStringLiteral("caja"));
  w->SSTab4->setCurrentIndex(kSBO);
  const QString caja = guardar(QStringLiteral("caja.krt"));
  ASSERT_EQ(LeerClave(caja, QStringLiteral("R_RECT")), "0");
  // One radius per term, chosen in the dialog.
  nuevoProyecto(QStringLiteral("porTermino"));
  w->SSTab4->setCurrentIndex(kSTO);
  dosTerminos();
  w->Check1->setChecked(true);
  w->Command17->click();
  RadioCorte* modo = RadioCorte::Cargada();
  ASSERT_NE(modo, nullptr);
  QTest::mouseClick(modo->findChild<QWidget*>("Picture2"), Qt::LeftButton);
  modo->close();
  ASSERT_FALSE(estado().ModoRadioCorte);
  w->Text6->setText(QStringLiteral("5,7"));
  const QString porTermino = guardar(QStringLiteral("porTermino.krt"));
  ASSERT_EQ(LeerClave(porTermino, QStringLiteral("R_RECT")), "0");

  const struct {
    bool sesionNueva;
    QString abrir;
  } casos[] = {{false, unRadio}, {true, unRadio}, {true, caja}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << (c.sesionNueva ? "a new session, " : "the same session, ")
                                    << c.abrir.toStdString());
    if (c.sesionNueva) {
      nuevaSesion();
      ASSERT_TRUE(w->AbrirProyecto(porTermino));
      ASSERT_FALSE(estado().ModoRadioCorte);
    }
    ASSERT_TRUE(w->AbrirProyecto(c.abrir));
    w->SSTab4->setCurrentIndex(kSTO);
    dosTerminos();
    w->Check1->setChecked(false);
    w->Check1->setChecked(true);
    EXPECT_TRUE(estado().ModoRadioCorte);
    EXPECT_EQ(w->Label2->text(), Mensaje(1222));
    EXPECT_FALSE(w->Command18->isEnabled());
    w->Text6->setText(QStringLiteral("6"));
    calcular();
    EXPECT_EQ(dat("TRIM", QStringLiteral("FUNCTION TRIMMING RADIUS 1")), "6");
    EXPECT_EQ(dat("TRIM", QStringLiteral("FUNCTION TRIMMING RADIUS 2")), "6");
  }
}

// A cut with one radius per term cuts at the radii typed, whatever widths a
// fall accepted before left: the dialog shows the cut, the fit input holds
// the radii and no width. A clear and a tick of the trimming box keep the
// fall they found, the dialog showing the one that runs. A fall widened
// after a radius scan was accepted is refused by OK, and by Calculate when
// it comes from elsewhere.
TEST_F(ProyectoGuardado, ACutPerTermCutsAtTheRadiiTypedAndAScanStaysOutsideItsFall) {
  auto modo = [&](bool unRadio) {
    w->Command17->click();
    RadioCorte* d = RadioCorte::Cargada();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->findChild<QWidget*>(unRadio ? "Picture1" : "Picture2"), Qt::LeftButton);
    d->close();
    ASSERT_EQ(estado().ModoRadioCorte, unRadio);
  };
  auto recorte = [&] {
    w->btrecorta->click();
    Recorte* r = Recorte::Cargada();
    EXPECT_NE(r, nullptr);
    return r;
  };
  // A hard fall, δ 1.0 and 0.5, with one radius per term.
  auto caidaPorTermino = [&] {
    w->SSTab4->setCurrentIndex(kSTO);
    w->Text12->setText(QStringLiteral("1,2"));
    w->Text2->setText(QStringLiteral("1,2"));
    w->Text1->setText(QStringLiteral("0,0"));
    w->Check1->setChecked(true);
    modo(false);
    w->Text6->setText(QStringLiteral("4,3"));
    Recorte* r = recorte();
    ASSERT_NE(r, nullptr);
    r->Option1[1]->click();
    r->Text1->setText(QStringLiteral("1.0"));
    r->UpDown2->setValue(2);
    r->Text1->setText(QStringLiteral("0.5"));
    r->Command1->click();
    ASSERT_EQ(estado().TipoRecorte, "H");
  };
  auto unRadioYCorte = [&] {
    modo(true);
    Recorte* r = recorte();
    ASSERT_NE(r, nullptr);
    r->Option1[2]->click();
    r->Command1->click();
    modo(false);
  };
  auto quitarYPonerRecorte = [&] {
    w->Check1->setChecked(false);
    w->Check1->setChecked(true);
  };
  // What the dialog shows and the fit input holds afterwards, radii 4.5 and
  // 3.5 typed: the same fall.
  const struct {
    const char* camino;
    std::function<void()> despues;
    int opcion;
    const char *ancho, *tipo, *radio1, *radio2, *delta1, *delta2;
  } caminos[] = {
      {"one radius and a cut, back to one radius per term", unRadioYCorte, 2, "0.0000", "T", "4.5", "3.5", "0", "0"},
      {"then the trimming box cleared and ticked",
       [&] {
         unRadioYCorte();
         quitarYPonerRecorte();
       },
       2, "0.0000", "T", "4.5", "3.5", "0", "0"},
      {"the trimming box cleared and ticked keeps the fall", quitarYPonerRecorte, 1, "1.0000", "H", "3.5", "3",
       "1", "0.5"},
  };
  int proyectos = 0;
  for (const auto& c : caminos) {
    SCOPED_TRACE(c.camino);
    nuevaSesion();
    nuevoProyecto(QStringLiteral("corte%1").arg(++proyectos));
    caidaPorTermino();
    c.despues();
    w->Text6->setText(QStringLiteral("4.5,3.5"));
    Recorte* r = recorte();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Option1[c.opcion]->isChecked());
    EXPECT_EQ(r->Text1->text(), c.ancho);
    r->close();
    calcular();
    EXPECT_EQ(dat("TRIM", QStringLiteral("TRIMMING TYPE")), c.tipo);
    EXPECT_EQ(dat("TRIM", QStringLiteral("FUNCTION TRIMMING RADIUS 1")), c.radio1);
    EXPECT_EQ(dat("TRIM", QStringLiteral("FUNCTION TRIMMING RADIUS 2")), c.radio2);
    EXPECT_EQ(dat("TRIM", QStringLiteral("FUNCTION DELTA VALUE 1")), c.delta1);
    EXPECT_EQ(dat("TRIM", QStringLiteral("FUNCTION DELTA VALUE 2")), c.delta2);
  }

  // A scan from 1 to 2, then a fall of δ 1.5: OK refuses it by the scan's rule.
  nuevaSesion();
  nuevoProyecto(QStringLiteral("barrido"));
  w->Check1->setChecked(true);
  auto& g = estado();
  g.ScanActivo = true;
  g.RadioInicialScan = 1;
  g.RadioFinalScan = 2;
  g.IteracionesScan = 2;
  g.IntervaloScan = 0.5;
  Recorte* r = recorte();
  ASSERT_NE(r, nullptr);
  r->Option1[0]->click();
  r->Text1->setText(QStringLiteral("1.5"));
  falsos.mensajes.clear();
  r->Command1->click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2320) + "\n\n" + Mensaje(1465) + " 1");
  EXPECT_TRUE(r->isVisible());
  EXPECT_EQ(g.DeltaRecorte, 0.0);
  r->Text1->setText(QStringLiteral("1.0"));
  falsos.mensajes.clear();
  r->Command1->click();
  EXPECT_TRUE(falsos.mensajes.empty());
  EXPECT_EQ(g.DeltaRecorte, 1.0);
  // A wider fall the dialog did not check (an opened project's, say):
  // Calculate refuses to run the scan's radius inside it.
  g.DeltaRecorte = 1.5;
  falsos.mensajes.clear();
  w->btcalcular->click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2320) + "\n\n" + Mensaje(1465) + " 1");
  EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1311));
  EXPECT_FALSE(QFileInfo::exists(g.CarpetaProyecto + QStringLiteral("barrido.DAT")));
}

}  // namespace
}  // namespace krtview
