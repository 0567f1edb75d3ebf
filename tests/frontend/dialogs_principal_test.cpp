// The fit set-up dialogs on the real main window: its openers, the presets of
// start-up and of a new project, tab changes, and a set-up made through the
// dialogs alone written by the fit input writer and run by the engine.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <tuple>

#include "dialogs/calcexponentes.h"
#include "dialogs/entrada.h"
#include "dialogs/funcionf.h"
#include "dialogs/lista2.h"
#include "dialogs/lista2_reglas.h"
#include "dialogs/montecarloform.h"
#include "dialogs/normalizacion.h"
#include "dialogs/recorte.h"
#include "foundation/ini.h"
#include "setup/escribir_dat.h"
#include "setup/proyecto_krt.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

// Fixture on the main window; TearDown calls CerrarDialogos before the base TearDown, so dialogs
// left open by a test, including one stopped by a failed ASSERT, are dealt with while the main
// window still exists.
class DialogosPrincipal : public VentanaPrincipal {
 protected:
  void TearDown() override {
    CerrarDialogos();
    VentanaPrincipal::TearDown();
  }

  // The panels as the fit input writer reads them.
  PanelesAjuste Paneles() {
    // Each field takes the control's current text, check state or index at the moment of the call,
    // so call it after the dialogs have done their work.
    PanelesAjuste p;
    p.SSTab4 = w->SSTab4->currentIndex();
    p.Text1 = w->Text1->text();
    p.Text2 = w->Text2->text();
    p.Text12 = w->Text12->text();
    p.Text10 = w->Text10->text();
    p.Textextend1 = w->Textextend1->text();
    p.Text11 = w->Text11->text();
    p.Text13 = w->Text13->text();
    p.Text14 = w->Text14->text();
    p.Text15 = w->Text15->text();
    p.Text16 = w->Text16->text();
    p.Text17 = w->Text17->text();
    p.Text18 = w->Text18->text();
    p.Text19 = w->Text19->text();
    p.Text20 = w->Text20->text();
    p.MenuNormFr = w->Menu_Norm_Fr->isChecked();
    p.Text6 = w->Text6->text();
    p.Check1 = w->Check1->isChecked();
    p.Text7 = w->Text7->text();
    p.Text3 = w->Text3->text();
    p.text4 = w->text4->text();
    p.Text8 = w->Text8->text();
    p.text5 = w->text5->text();
    p.Check3 = w->Check3->isChecked();
    // Only the second OPTMC button is read: checked gives 1, anything else 0.
    p.OPTMC = w->OPTMC[1]->isChecked() ? 1 : 0;
    p.Combo2 = w->Combo2->currentText();
    // The last checked button of the six wins and is stored one-based, so button 0 gives 1; with
    // none checked TipoCalculo keeps the value PanelesAjuste starts with.
    for (int i = 0; i < 6; ++i)
      if (w->Tipo_Calculo[i]->isChecked()) p.TipoCalculo = i + 1;
    // Index 0 of Csalida is never read; the stored value is the button's own index, 1 to 3.
    for (int i = 1; i <= 3; ++i)
      if (w->Csalida[i]->isChecked()) p.Csalida = i;
    p.Vsalida = QString::number(w->Vsalida->value());
    p.textextend2 = w->textextend2->text();
    p.Combo1 = w->Combo1->currentText();
    // Each of the three drawing boxes becomes 1 or 0.
    for (int i = 0; i < 3; ++i) p.FuncDibujo[i] = w->Func_Dibujo[i]->isChecked() ? 1 : 0;
    p.OpcionRecorte = w->OpcionRecorte;
    return p;
  }
};

// Linear search in which the first matching key wins; an absent key yields a marker text, so a
// comparison fails showing that marker rather than matching an expected empty value.
QString Valor(const std::vector<ClaveDat>& claves, const QString& clave) {
  for (const ClaveDat& c : claves)
    if (c.clave == clave) return c.valor;
  return QStringLiteral("<missing>");
}

}  // namespace

// Each opener must show its dialog as a window-modal child of the main window, with buttons fully
// inside it, and a second call must not add a second window.
TEST_F(DialogosPrincipal, EachOpenerShowsItsDialogOnce) {
  Arrancar();
  w->show();
  w->Check1->setChecked(true);  // the trimming controls are in use
  // A result must be shown for AbrirFuncionF to open a window; the final lines check that with no
  // result it opens none.
  w->MostrarResultado(QStringLiteral("F(r) fitted"));
  // Each opener is paired with the objectName of the top-level window it should show; seven
  // buttons share the list editor Lista2.
  const std::vector<std::pair<std::function<void()>, const char*>> abridores = {
      {[&] { w->Command3_Click(); }, "Lista2"},       {[&] { w->Command2_Click(); }, "Lista2"},
      {[&] { w->Command6_Click(); }, "Lista2"},       {[&] { w->Command7_Click(); }, "Lista2"},
      {[&] { w->Command15_Click(); }, "Lista2"},      {[&] { w->Command18_Click(); }, "Lista2"},
      {[&] { w->Command5_Click(); }, "Lista2"},       {[&] { w->Command4_Click(); }, "MonteCarloForm"},
      {[&] { w->calcExpAut_Click(); }, "CalcExponentes"}, {[&] { w->Command16_Click(); }, "Normalizacion"},
      {[&] { w->Command1_Click(); }, "NormalizacionBO"},  {[&] { w->Command17_Click(); }, "RadioCorte"},
      {[&] { w->btrecorta_Click(); }, "Recorte"},     {[&] { w->AbrirEntrada(); }, "Entrada"},
      {[&] { w->AbrirFuncionF(); }, "FuncionF"},
  };
  for (const auto& [abrir, nombre] : abridores) {
    abrir();
    QWidget* v = Ventana(nombre);
    ASSERT_TRUE(v) << nombre;
    EXPECT_FALSE(w->isEnabled()) << nombre;
    // Owned by the main window for the window manager, and usable.
    EXPECT_EQ(v->windowType(), Qt::Dialog) << nombre;
    // ASSERT, because the handle is dereferenced on the next line.
    ASSERT_TRUE(v->windowHandle()) << nombre;
    EXPECT_EQ(v->windowHandle()->transientParent(), w->windowHandle()) << nombre;
    EXPECT_TRUE(v->isEnabled()) << nombre;
    // Every button stands whole inside its window.
    for (const QAbstractButton* b : v->findChildren<QAbstractButton*>()) {
      // Hidden buttons are skipped, since their geometry need not fit.
      if (!b->isVisibleTo(v)) continue;
      // The button's rectangle, mapped into window coordinates, must lie inside the window; for
      // example, a 100-wide button at x = 300 in a 380-wide window ends at 400 and fails.
      EXPECT_TRUE(v->rect().contains(QRect(b->mapTo(v, QPoint(0, 0)), b->size())))
          << nombre << " " << b->objectName().toStdString();
    }
    abrir();  // a second opening shows the same window
    int abiertas = 0;
    // The bool adds 0 or 1 for each visible top-level widget with that name, so two copies of a
    // dialog give 2.
    for (QWidget* t : QApplication::topLevelWidgets()) abiertas += t->objectName() == nombre && t->isVisible();
    EXPECT_EQ(abiertas, 1) << nombre;
    v->close();
    EXPECT_TRUE(w->isEnabled()) << nombre;
  }
  // After every opener has run, including AbrirEntrada twice, the shared state's ModoEntrada reads
  // 1.
  EXPECT_EQ(estado().ModoEntrada, 1);
  // Clearing the result makes the FuncionF opener refuse and post two messages joined by a space.
  w->borrar_GraphText();  // no result shown
  w->AbrirFuncionF();
  EXPECT_EQ(Ventana("FuncionF"), nullptr);
  EXPECT_EQ(falsos.mensajes.back().texto, Mensaje(1119) + ' ' + Mensaje(1242));
}

// Escape in a window with a Cancel cancels it: nothing it showed is taken,
// and the main window is enabled again. In an open cell of the list editor
// Escape only gives the cell its text back.
TEST_F(DialogosPrincipal, EscapeCancelsTheWindowsThatHaveACancel) {
  Arrancar();
  w->show();
  auto& g = estado();
  w->Check1->setChecked(true);
  w->Text8->setText(QStringLiteral("1.5,2.5"));
  // Captured before any dialog is edited, so the checks after the loop show that the cancelled
  // edits were not taken.
  const QString tipo = g.TipoRecorte, exponentes = w->Text8->text();
  struct Caso {
    std::function<void()> abrir;
    const char* nombre;
    std::function<QWidget*(QWidget*)> cambiar;  // edits the window; the widget that gets Escape
  };
  // Recorte and Lista2 are edited before Escape; the Monte Carlo and table windows get Escape
  // unedited.
  const std::vector<Caso> casos = {
      {[&] { w->btrecorta_Click(); }, "Recorte",
       [](QWidget* v) -> QWidget* {
         auto* r = qobject_cast<Recorte*>(v);
         r->Option1[0]->click();
         r->Text1->setText(QStringLiteral("0.5"));
         return r->Text1;
       }},
      {[&] { w->Command3_Click(); }, "Lista2",
       [](QWidget* v) -> QWidget* {
         auto* l = qobject_cast<Lista2*>(v);
         l->MSFlexGrid1->item(0, 0)->setText(QStringLiteral("9.5"));
         return l->MSFlexGrid1;
       }},
      {[&] { w->Command4_Click(); }, "MonteCarloForm", [](QWidget* v) -> QWidget* { return v; }},
      {[&] { w->PeriodTab->trigger(); }, "Tabla", [](QWidget* v) -> QWidget* { return v; }},
  };
  for (const Caso& c : casos) {
    c.abrir();
    // QPointer becomes null if the dialog deletes itself on closing, which the check below accepts
    // as closed.
    QPointer<QWidget> v = Ventana(c.nombre);
    ASSERT_TRUE(v) << c.nombre;
    QTest::keyClick(c.cambiar(v), Qt::Key_Escape);
    // Lets the close, and any deletion it posts, run before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(!v || !v->isVisible()) << c.nombre;
    EXPECT_TRUE(w->isEnabled()) << c.nombre;
  }
  // The cancelled Recorte left TipoRecorte alone, and the 9.5 typed into the list never reached
  // Text8.
  EXPECT_EQ(g.TipoRecorte, tipo);
  EXPECT_EQ(w->Text8->text(), exponentes);

  w->Command3_Click();
  auto* l = qobject_cast<Lista2*>(Ventana("Lista2"));
  ASSERT_TRUE(l);
  l->MSFlexGrid1->setCurrentCell(0, 0);
  l->MSFlexGrid1->editItem(l->MSFlexGrid1->item(0, 0));
  // The line edit the grid opened for the cell being edited.
  auto* editor = l->MSFlexGrid1->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  editor->setText(QStringLiteral("7"));
  QTest::keyClick(editor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(l->isVisible());
  // Escape in the open cell editor keeps the dialog open and restores 1.5, the first item of
  // Text8's "1.5,2.5".
  EXPECT_EQ(l->MSFlexGrid1->item(0, 0)->text(), "1.5");
  // A second Escape, now on the grid itself, closes the list editor.
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_Escape);
  EXPECT_FALSE(Ventana("Lista2"));
}

TEST_F(DialogosPrincipal, PresetsAfterStartUpAndAfterNew) {
  Arrancar();
  auto& g = estado();
  // Start-up: the dialogs load with the options the window selected.
  w->Check1->setChecked(true);
  w->btrecorta_Click();
  auto* r = qobject_cast<Recorte*>(Ventana("Recorte"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Option1[2]->isChecked());
  EXPECT_EQ(r->IndicesF[0]->text(), "i");
  r->close();
  w->Command17_Click();
  auto* rc = qobject_cast<RadioCorte*>(Ventana("RadioCorte"));
  ASSERT_TRUE(rc);
  EXPECT_TRUE(rc->Option1[0]->isChecked());
  // After these choices, the per-term radius, GTO normalisation on and BO normalisation off are
  // all the reverse of the start-up state.
  rc->ElegirOpcion(1);  // one radius per term
  rc->close();
  w->Command16_Click();
  auto* n = qobject_cast<Normalizacion*>(Ventana("Normalizacion"));
  EXPECT_TRUE(n->Option1[0]->isChecked());
  n->ElegirOpcion(1);
  n->close();
  w->Command1_Click();
  auto* bo = qobject_cast<NormalizacionBO*>(Ventana("NormalizacionBO"));
  EXPECT_TRUE(bo->Option1[1]->isChecked());
  EXPECT_EQ(w->Text22->text(), Mensaje(1279));
  bo->ElegirOpcion(0);
  bo->close();
  EXPECT_FALSE(g.ModoRadioCorte);
  EXPECT_TRUE(g.NormGTO);
  EXPECT_FALSE(g.NormBO);

  // New project: the options of start-up come back, in the dialogs too.
  falsos.respuestasInputBox = {QStringLiteral("nuevo")};
  w->Nuevo_Click();
  // New restores the start-up options to the shared state and to the three labels.
  EXPECT_TRUE(g.ModoRadioCorte);
  EXPECT_FALSE(g.NormGTO);
  EXPECT_TRUE(g.NormBO);
  EXPECT_EQ(w->Label2->text(), Mensaje(1222));
  EXPECT_EQ(w->Text21->text(), Mensaje(1217));
  EXPECT_EQ(w->Text22->text(), Mensaje(1279));
  w->Command17_Click();
  rc = qobject_cast<RadioCorte*>(Ventana("RadioCorte"));
  EXPECT_TRUE(rc->Option1[0]->isChecked());
  rc->close();
  w->Command16_Click();
  n = qobject_cast<Normalizacion*>(Ventana("Normalizacion"));
  EXPECT_TRUE(n->Option1[0]->isChecked());
  n->close();
  w->Command1_Click();
  bo = qobject_cast<NormalizacionBO*>(Ventana("NormalizacionBO"));
  EXPECT_TRUE(bo->Option1[1]->isChecked());
  bo->close();
}

// The normalisation dialogs write the function of each option as the tab's
// panel writes it, the normalised one with the constant Nᵢ at each Cᵢ.
TEST_F(DialogosPrincipal, NormalisationDialogsWriteTheFunctionAsThePanel) {
  Arrancar();
  // Each pass uses its tab's own opener and dialog: Command16 and Normalizacion for GTO, Command1
  // and NormalizacionBO for SBO.
  for (int pestana : {kGTO, kSBO}) {
    SCOPED_TRACE(pestana);
    w->SSTab4->setCurrentIndex(pestana);
    (pestana == kGTO ? w->Command16 : w->Command1)->click();
    QWidget* d = Ventana(pestana == kGTO ? "Normalizacion" : "NormalizacionBO");
    ASSERT_TRUE(d);
    QString panel = w->Label12[static_cast<std::size_t>(pestana)]->text();
    EXPECT_EQ(d->findChild<QWidget*>("chameleonButton2")->property("formula").toString(), panel);
    // QString::replace edits panel in place; a panel formula "C<sub>i</sub> …" is expected as
    // "N<sub>i</sub> C<sub>i</sub> …" on the normalised button.
    EXPECT_EQ(d->findChild<QWidget*>("chameleonButton3")->property("formula").toString(),
              panel.replace("C<sub>i</sub>", "N<sub>i</sub> C<sub>i</sub>"));
    d->close();
  }
}

TEST_F(DialogosPrincipal, PerTermModeSurvivesATabChange) {
  Arrancar();
  auto& g = estado();
  w->Check1->setChecked(true);
  w->Command17_Click();
  auto* rc = qobject_cast<RadioCorte*>(Ventana("RadioCorte"));
  // A click on Picture2 chooses one radius per term, as the next check shows.
  QTest::mouseClick(rc->findChild<QWidget*>("Picture2"), Qt::LeftButton);
  rc->close();
  EXPECT_FALSE(g.ModoRadioCorte);
  w->SSTab4->setCurrentIndex(1);  // STO -> GTO
  // Switching tabs keeps the per-term mode.
  EXPECT_FALSE(g.ModoRadioCorte);
  // A cancelled per-term width edit leaves every width as it was.
  w->Check1->setChecked(true);
  w->Textextend1->setText("1,2");
  w->btrecorta_Click();
  auto* r = qobject_cast<Recorte*>(Ventana("Recorte"));
  ASSERT_TRUE(r);
  r->Option1[0]->click();
  r->UpDown2->setValue(2);
  r->Text1->setText("0.5");
  // Closing the width dialog with Command2 after typing a width for term 2 must change no term.
  r->Command2_Click();
  // TerminosF is indexed from 1 here; all 100 terms must still hold the width "0".
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(g.TerminosF[i].delta, "0") << i;
}

TEST_F(DialogosPrincipal, SetUpThroughTheDialogsRunsWithTheEngine) {
  const QString motor = QDir(programas()).filePath(QStringLiteral("VEQ-KRT"));
  // QFile::copy fails when the target already exists, and the ASSERT then stops the test.
  ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_ENGINE_EXE), motor));
  QFile(motor).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  Arrancar();
  auto& g = estado();
  // Two STO terms; trimming on with one radius per term.
  w->Text2->setText("1.0,2.0");
  w->Text12->setText("1.0,0.5");
  w->Text1->setText("0,0");
  w->Check1->setChecked(true);
  w->Command17_Click();
  qobject_cast<RadioCorte*>(Ventana("RadioCorte"))->ElegirOpcion(1);
  Ventana("RadioCorte")->close();

  // The radii through the list editor (a pasted column).
  w->Command18_Click();
  auto* l = qobject_cast<Lista2*>(Ventana("Lista2"));
  ASSERT_TRUE(l);
  l->MSFlexGrid1->setCurrentCell(0, 0);
  // The fake clipboard holds a column, 6 then 8; pasting at cell (0,0) fills it downward, and OK
  // joins it into "6,8".
  falsos.portapapelesTexto = "6\r\n8\r\n";
  QTest::keyClick(l->MSFlexGrid1, Qt::Key_V, Qt::ControlModifier);
  l->Command1_Click(0);
  EXPECT_EQ(w->Text6->text(), "6,8");

  // Hard falls of widths 1 and 2.
  w->btrecorta_Click();
  auto* r = qobject_cast<Recorte*>(Ventana("Recorte"));
  // Choose the hard fall; the width for term 1 is typed before UpDown2 moves to term 2, so each
  // width lands on its own term.
  r->Option1[1]->click();
  r->Text1->setText("1");
  r->UpDown2->setValue(2);
  r->Text1->setText("2");
  r->Command1_Click();
  EXPECT_EQ(g.TipoRecorte, "H");

  // Two Gaussians; the second exponent fixed in the list editor.
  w->Text8->setText("0.5,2.0");
  w->Command3_Click();
  l = qobject_cast<Lista2*>(Ventana("Lista2"));
  // Clicking the mark cell of row 2 fixes the second exponent, which the fit input shows as "GTOs
  // EXPONENT FIXED 2 = Y".
  QTest::mouseClick(l->MSFlexGrid1->viewport(), Qt::LeftButton, {},
                    l->MSFlexGrid1->visualItemRect(l->MSFlexGrid1->item(1, 1)).center());
  l->Command1_Click(0);
  EXPECT_EQ(w->Text3->text(), "2");
  EXPECT_TRUE(g.ExpFijos[2]);

  // Monte Carlo on, its first interval edited.
  w->Check3->setChecked(true);
  w->Command4_Click();
  auto* m = qobject_cast<MonteCarloForm*>(Ventana("MonteCarloForm"));
  ASSERT_TRUE(m);
  // Only row 1's end is edited, to 3; row 2 keeps its default end of 4, twice the exponent 2.0.
  m->filas[0].intFIN->setText("3");
  m->Command1_Click();
  EXPECT_TRUE(g.MCModificado);
  w->text5->setText("50");

  // Calculate: the calculation road writes the fit input and runs the real engine.
  const QString carpeta = trabajo() + QStringLiteral("/dialogos/");
  QDir().mkpath(carpeta);
  g.CarpetaProyecto = carpeta;
  g.NombreProyecto = QStringLiteral("dialogos");
  w->btcalcular->click();
  // The first message is printed if the calculation posted any.
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  EXPECT_FALSE(g.ErrorCalculo);
  const QString dat = carpeta + QStringLiteral("dialogos.DAT");
  // The radii are written less the fall width: 6 − 1 = 5 and 8 − 2 = 6.
  const std::vector<std::tuple<const char*, const char*, const char*>> esperadas = {
      {"TRIM", "FUNCTION TRIMMING RADIUS 1", "5"},  {"TRIM", "FUNCTION TRIMMING RADIUS 2", "6"},
      {"TRIM", "FUNCTION DELTA VALUE 1", "1"},      {"TRIM", "FUNCTION DELTA VALUE 2", "2"},
      {"TRIM", "TRIMMING TYPE", "H"},               {"GTO", "GTOs EXPONENT FIXED 1", "N"},
      {"GTO", "GTOs EXPONENT FIXED 2", "Y"},        {"GTO", "AUTO INITIAL EXP ", "N"},
      {"MTC", "INITIAL MONTECARLO", "Y"},           {"MTC", "MONTECARLO EXP GTO 1", "1"},
      {"MTC", "LOWEST MONTECARLO EXP 1", "0"},      {"MTC", "HIGHEST MONTECARLO EXP 1", "3"},
      {"MTC", "MONTECARLO EXP GTO 2", "1"},         {"MTC", "HIGHEST MONTECARLO EXP 2", "4"},
  };
  for (const auto& [seccion, clave, valor] : esperadas)
    EXPECT_EQ(LeerIni(dat, QLatin1String(seccion), QLatin1String(clave)), QLatin1String(valor)) << clave;
  // The engine fitted without an error report, and the project file keeps
  // what the dialogs set.
  const QString informe = w->rtbres->toPlainText();
  EXPECT_TRUE(w->HayResultado()) << informe.left(2000).toStdString();
  // Only the first line of the report is searched for ERROR; at most 2000 characters are printed
  // on failure.
  EXPECT_FALSE(informe.section('\n', 0, 0).contains("ERROR")) << informe.left(2000).toStdString();
  const QString krt = carpeta + QStringLiteral("project.krt");
  QFile proyecto(krt);
  ASSERT_TRUE(proyecto.open(QIODevice::ReadOnly));
  const QString texto = QString::fromUtf8(proyecto.readAll());
  // The project file, written by the same calculation, keeps the dialogs' choices under its own
  // key names.
  for (const char* linea : {"R_RECT=0", "FUNC_DELTA 1=1", "FUNC_DELTA 2=2", "CUTTING TYPE=1", "FIXED EXP 1=N",
                            "FIXED EXP 2=Y", "MC MODIFYED=1", "MC INITIAL INTERVAL 1=0", "MC FINAL INTERVAL 1=3",
                            "AUTOMATIC EXP=N"})
    EXPECT_TRUE(texto.contains(QLatin1String(linea))) << linea;

  // After the good run the function values open on the fitted set-up.
  w->AbrirFuncionF();
  auto* f = qobject_cast<FuncionF*>(Ventana("FuncionF"));
  ASSERT_TRUE(f);
  // After a good run the function-values dialog opens with RecorteFuncionF at −1.
  EXPECT_EQ(g.RecorteFuncionF, -1.0);
  // Entering r = 1 must yield a computed value other than "0" in Text2.
  f->Text3->setText("1");
  EXPECT_NE(f->Text2->text(), "0");
}

TEST_F(DialogosPrincipal, AutomaticExponentsReachTheFitInput) {
  Arrancar();
  w->Text8->setText("0.5,2.0");
  w->calcExpAut_Click();
  // OK in the automatic-exponent dialog disables the exponent field and its list button, and shows
  // message 1284 in place of a list.
  qobject_cast<CalcExponentes*>(Ventana("CalcExponentes"))->Command1_Click(0);
  EXPECT_FALSE(w->Text8->isEnabled());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_EQ(w->Text8->text(), Mensaje(1284));
  PanelesAjuste p = Paneles();
  // The message text in Text8 is passed as the exponent list; the writer still gives the first
  // initial exponent as "1.0" and marks the exponents as automatic.
  const auto claves = ClavesAjuste(p, p.Text8);
  EXPECT_EQ(Valor(claves, "AUTO INITIAL EXP "), "Y");
  EXPECT_EQ(Valor(claves, "GTOs INITIAL EXPONENT 1"), "1.0");
  EXPECT_TRUE(QString::fromUtf8(TextoProyecto(p)).contains("AUTOMATIC EXP=Y"));
}
