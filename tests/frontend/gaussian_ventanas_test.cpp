// The Gaussian builder as the user drives it: the periodic table, the shell
// chooser, writing the job (with its markers on the main window), the
// built-in basis window and the executable chooser, against a fake main
// window; and one run end to end with the real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

#include <QApplication>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "controls/twips.h"
#include "foundation/ejecutar.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios_falsos.h"
#include "gaussian/elementos.h"
#include "gaussian/reescritura.h"
#include "gaussian/trabajo_gaussian.h"
#include "gaussian/ventanas_gaussian.h"
#include "gaussian_comun.h"

using namespace krtview;
using gaussian::Fbase;
using gaussian::GestionG;
using gaussian::Orbitales;
using TablaPeriodica = gaussian::Tabla;

namespace {

// Drives the Gaussian windows and the job writer through PrincipalFalso, a main window that
// records what they ask of it: the job markers, its enabled state and run requests. Before each
// test the Gaussian fixture resets the global state. It points that state at a temporary project
// folder holding a report p.RES built from kInforme, and chooses the oxygen 1S shell. Tests call
// entry points such as ModificarGjf, btgaussian_Click, PeriodTab_Click and bitAbrirGG_Click. They
// then check the messages and dialogs captured by ServiciosFalsos, the files under the project's
// Gaussian folder, and estado(). Looping tests call SetUp again for each case, so every case
// starts from the same state in the same folder.
class PrincipalFalso : public PrincipalGaussian {
 public:
  QWidget ventana;
  // Starts non-empty so btgaussian_Click finds a fit; GaussianButtonNeedsAFit empties it to get
  // the refusal.
  QString resultados = " F(r) = Sum ...";
  bool enlaceListo = false;
  QString tooltip = "old";
  bool ejecucion = false;
  int ejecuciones = 0;
  // By default a run request succeeds without running anything; only the executable test replaces
  // this with a real process.
  std::function<bool()> alEjecutar = [] { return true; };

  QWidget* VentanaPrincipal() override { return &ventana; }
  QString TextoResultados() override { return resultados; }
  void MarcarEnlaceTrabajo(bool listo, const QString& t) override {
    enlaceListo = listo;
    tooltip = t;
  }
  void ActivarEjecucion(bool activa) override { ejecucion = activa; }
  bool EjecucionActiva() override { return ejecucion; }
  // Counts every request so tests can prove a run happened exactly once, or not at all.
  bool Ejecutar_Gaussian() override {
    ++ejecuciones;
    return alEjecutar();
  }
  // Markers of a job left ready by an earlier rewriting.
  void TrabajoAnteriorListo() {
    // Sets all four markers a successful rewriting leaves, so the refusal tests can prove that
    // each one is cleared again.
    estado().EstadoGaussian = 1;
    enlaceListo = true;
    ejecucion = true;
    tooltip = "ready";
  }
};

// A report with CRLF endings and three exponent and coefficient rows. The success test therefore
// expects NumFunciones 3 and finds the last row at LineasAjuste[3].
const char* kInforme =
    " G(r) = Sum [Ci * r^Zi * EXP (-BETAi * r^2)]\r\n\r\n"
    " EXPONENTS AND COEFFICIENTS OF THE NORMALISED GAUSSIAN FUNCTIONS\r\n\r\n"
    "       Exponent             Coefficient\r\n"
    " ---------------------   ---------------------\r\n"
    "  2.227660584263421       0.154328967303171\r\n"
    "  0.405771156197053       0.535328142296786\r\n"
    "  0.109817510386735       0.444634542181054\r\n\r\n"
    " NORMALISATION CONSTANTS\r\n";

// An unreadable file gives "<missing>" rather than empty bytes, so it never equals an expected
// empty or real content by accident.
QByteArray Leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE inside a void helper returns from the helper only; the calling test carries on, with
// the failure recorded.
void Escribir(const QString& ruta, const QByteArray& b) {
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

class Gaussian : public ::testing::Test {
 public:
  // Loads the English language file so Mensaje(n) gives the texts the expectations are built from.
  void SetUp() override {
    reiniciarEstado();
    orbitales() = {};
    auto& g = estado();
    g.FicheroIdioma = KRT_SOURCE_DIR "/data/language.lng";
    g.IdiomaActual = "English";
    // The folder is stored with a trailing "/".
    g.CarpetaProyecto = proyecto.path() + "/";
    g.NombreProyecto = "p";
    // O with TipoCapa S and NumCapa 1 selects the 1S shell that the agua.gjf fixture carries for
    // oxygen.
    g.AtomoElegido = "O";
    g.TipoCapa = "S";
    g.NumCapa = 1;
    orbitales().TipoOrbital = "S";
    // The report is named after NombreProyecto "p"; SetUp rewrites it each time, so a case that
    // removed or spoiled it leaves no trace.
    Escribir(proyecto.filePath("p.RES"), kInforme);
  }
  void TearDown() override {
    // Deleting one window may delete another of the list (its child window),
    // so each is held by a guarded pointer.
    std::vector<QPointer<QWidget>> ventanas;
    // The list is copied before any deletion, because deleting a window can also destroy one of
    // its children that is listed here.
    for (QWidget* w : QApplication::topLevelWidgets()) ventanas.emplace_back(w);
    // Skips the main window, which the fixture owns as a member, and any window without an object
    // name.
    for (const QPointer<QWidget>& w : ventanas)
      if (w && w != &principal.ventana && w->objectName() != "") delete w.data();
  }
  // Gives the path the rewriting writes to: the job's own file name prefixed "Res_" inside the
  // project's Gaussian folder, e.g. "agua.gjf" gives <project>/Gaussian/Res_agua.gjf.
  QString Trabajo(const char* entrada) const { return proyecto.filePath(QString("Gaussian/Res_") + entrada); }

  // Declared first, so it is destroyed last, after principal and falsos; the temporary folder and
  // everything in it go with it.
  QTemporaryDir proyecto;
  PrincipalFalso principal;
  // Captures message boxes and dialogs in order; respuestasArchivo holds the answers the next file
  // dialogs return.
  ServiciosFalsos falsos;
};

}  // namespace

// ---------------------------------------------------------------------------
// Writing the job

TEST_F(Gaussian, SuccessfulRewriteWritesTheJobAndMarksItReady) {
  // Rewrites the fixture with the 1S shell chosen in SetUp, reading the three rows of kInforme.
  ModificarGjf(principal, prueba::RutaFixture("agua.gjf"));
  const QByteArray job = Leer(Trabajo("agua.gjf"));
  // The oxygen S shell is replaced by the fitted shell from CapaAjustada. The SP and hydrogen
  // shells follow unchanged, and ConFinales applies the line endings the writer uses.
  const std::string esperado = prueba::ConFinales(
      "%chk=agua.chk\n#P HF/GEN Opt GFINPUT\n\nwater\n\n0 1\nO 0.000 0.000 0.117\nH 0.000 0.757 -0.469\n"
      "H 0.000 -0.757 -0.469\n\nO 0\n" + prueba::CapaAjustada() +
      "SP   1 1.00\n      0.2700058226D+00  0.1000000000D+01  0.1000000000D+01\n****\nH 0\nS   1 1.00\n"
      "      0.1831915800D+00  0.1000000000D+01\n****\n" + prueba::FinTrabajo());
  EXPECT_EQ(job.toStdString(), esperado);
  ASSERT_EQ(falsos.mensajes.size(), 1u);  // the new Gaussian folder is not announced
  EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1094) + " Gaussian");
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1094) + " " + Trabajo("agua.gjf") + Mensaje(1093));
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::OKOnly);
  const auto& g = estado();
  // A success sets all four markers that TrabajoAnteriorListo imitates and that every refusal test
  // expects to be cleared.
  EXPECT_EQ(g.EstadoGaussian, 1);
  EXPECT_TRUE(principal.enlaceListo);
  EXPECT_TRUE(principal.ejecucion);
  EXPECT_EQ(principal.tooltip, Mensaje(1106));
  EXPECT_EQ(g.FicheroGjfGaussian, Trabajo("agua.gjf"));
  // The output name keeps the "Res_" prefix and swaps the extension to .out.
  EXPECT_EQ(g.NombreResGjf, "Res_agua.gjf");
  EXPECT_EQ(g.NombreOutGaussian, "Res_agua.out");
  EXPECT_EQ(g.LineasAjuste[3], "  0.109817510386735       0.444634542181054");
  EXPECT_EQ(orbitales().NumFunciones, 3);
}

// Every refusal: its message and title, the earlier job file untouched, the
// job no longer marked ready.
TEST_F(Gaussian, RefusalsLeaveTheJobFileAndClearTheMarkers) {
  // An empty texto selects the file-system error check, which only compares the start of the text
  // and the title.
  struct Caso {
    const char* nombre;
    std::function<void(Gaussian&)> preparar;
    QString texto;  // "" = file-system error box
  };
  const QString informe = proyecto.filePath("p.RES");
  // Each case breaks one thing: the report is gone, the report has no table, carbon is not in the
  // job, the job has no 2S shell for oxygen, or the job path cannot be written.
  const std::vector<Caso> casos = {
      {"no_report", [&](Gaussian&) { QFile::remove(informe); }, Mensaje(2118) + " " + informe},
      {"report_without_table", [&](Gaussian&) { Escribir(informe, "MALFUNCTION\r\n"); },
       Mensaje(2119) + " " + informe},
      {"element_absent", [](Gaussian&) { estado().AtomoElegido = "C"; }, Mensaje(2114) + " C"},
      {"shell_absent", [](Gaussian&) { estado().NumCapa = 2; }, Mensaje(1102) + " O 2S"},
      {"job_not_writable",
       [&](Gaussian& t) {
         // Puts a directory, with a subfolder inside it, where the job file would be, so opening
         // that path for writing fails.
         QFile::remove(t.Trabajo("agua.gjf"));
         QDir().mkpath(t.Trabajo("agua.gjf") + "/x");
       },
       ""},
  };
  for (const auto& c : casos) {
    // Restores the state and the report, since earlier cases delete or overwrite p.RES or change
    // the chosen atom and shell.
    SetUp();
    QDir().mkpath(proyecto.filePath("Gaussian"));
    // An earlier job must exist so the test can prove a refusal does not touch it.
    Escribir(Trabajo("agua.gjf"), "earlier job\r\n");
    // Marks it ready first, so clearing the markers is visible.
    principal.TrabajoAnteriorListo();
    falsos.mensajes.clear();
    c.preparar(*this);
    // Read after preparar: for job_not_writable the path is a directory, so both reads give
    // "<missing>" and still compare equal.
    const QByteArray antes = Leer(Trabajo("agua.gjf"));
    ModificarGjf(principal, prueba::RutaFixture("agua.gjf"));
    ASSERT_EQ(falsos.mensajes.size(), 1u) << c.nombre;
    if (c.texto.isEmpty()) {
      // The box names the job file that could not be written.
      EXPECT_TRUE(falsos.mensajes[0].texto.startsWith(Mensaje(2300) + "\n" + Trabajo("agua.gjf") + "\n\n"))
          << c.nombre << falsos.mensajes[0].texto.toStdString();
      EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1335)) << c.nombre;
    } else {
      EXPECT_EQ(falsos.mensajes[0].texto, c.texto) << c.nombre;
      EXPECT_EQ(falsos.mensajes[0].titulo, "Error") << c.nombre;
    }
    // Every refusal, including the file-system one, uses the critical style.
    EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical) << c.nombre;
    EXPECT_EQ(Leer(Trabajo("agua.gjf")), antes) << c.nombre;
    // Each refusal clears all four markers, not only the file.
    EXPECT_EQ(estado().EstadoGaussian, 0) << c.nombre;
    EXPECT_FALSE(principal.enlaceListo) << c.nombre;
    EXPECT_FALSE(principal.ejecucion) << c.nombre;
    EXPECT_EQ(principal.tooltip, "") << c.nombre;
  }
}

// A FIFO with no writer would block a plain read forever. The test finishing with one message for
// both the pipe and /dev/null shows the input is refused without waiting on it.
TEST_F(Gaussian, PipeOrDeviceAsInputIsUnreadableAtOnce) {
  const QString tuberia = proyecto.filePath("tuberia.gjf");
  // 0600 gives the owner read and write on the pipe; mkfifo returns 0 on success.
  ASSERT_EQ(mkfifo(tuberia.toLocal8Bit().constData(), 0600), 0);
  for (const QString& ruta : {tuberia, QString("/dev/null")}) {
    SCOPED_TRACE(ruta.toStdString());
    falsos.mensajes.clear();
    principal.TrabajoAnteriorListo();
    ModificarGjf(principal, ruta);
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2120) + " " + ruta);
    EXPECT_EQ(falsos.mensajes[0].titulo, "Error");
    EXPECT_EQ(estado().EstadoGaussian, 0);
    EXPECT_FALSE(principal.ejecucion);
  }
}

TEST_F(Gaussian, GaussianFolderThatCannotBeCreatedIsReported) {
  // A regular file named Gaussian stops the folder from being created, which must be reported and
  // clear the markers.
  Escribir(proyecto.filePath("Gaussian"), "a file in the way");
  principal.TrabajoAnteriorListo();
  ModificarGjf(principal, prueba::RutaFixture("agua.gjf"));
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1335));
  EXPECT_EQ(estado().EstadoGaussian, 0);
  EXPECT_FALSE(principal.ejecucion);
}

// A job with no basis does not refuse. It opens the built-in basis window over a disabled main
// window and writes nothing until the user accepts.
TEST_F(Gaussian, InputWithoutBasisHandsOverToBuiltInBasesCancelAndAccept) {
  for (bool aceptar : {false, true}) {
    SetUp();
    principal.TrabajoAnteriorListo();
    falsos.mensajes.clear();
    ModificarGjf(principal, prueba::RutaFixture("agua_sin_base.gjf"));
    Fbase* f = Fbase::Abierta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(principal.ventana.isEnabled());
    EXPECT_EQ(estado().EstadoGaussian, 0);
    EXPECT_FALSE(principal.ejecucion);
    // The label names the atom O and the shell 1S taken from the state SetUp chose.
    EXPECT_EQ(f->Label4->text(), Mensaje(1065) + " O " + Mensaje(1066) + " 1S" + Mensaje(1067) + " " + Mensaje(1068));
    if (aceptar) {
      // Both combo choices are made before Command2 accepts; the job written must match the stored
      // fixture byte for byte.
      f->Combo1->setCurrentText("STO-3G*");
      f->Combo2->setCurrentText("STO-3G");
      QTest::mouseClick(f->Command2, Qt::LeftButton);
      EXPECT_EQ(Leer(Trabajo("agua_sin_base.gjf")).toStdString(), prueba::LeerFixture("gaussian_agua_sto3g.gjf"));
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      // On this path the success message text is the bare job path.
      EXPECT_EQ(falsos.mensajes[0].texto, Trabajo("agua_sin_base.gjf"));
      EXPECT_EQ(estado().EstadoGaussian, 1);
      EXPECT_TRUE(principal.enlaceListo);
      EXPECT_TRUE(principal.ejecucion);
    } else {
      f->close();  // the title bar acts as Cancel
      EXPECT_FALSE(QFile::exists(Trabajo("agua_sin_base.gjf")));
      EXPECT_TRUE(falsos.mensajes.empty());
      EXPECT_EQ(estado().EstadoGaussian, 0);
      EXPECT_FALSE(principal.ejecucion);
    }
    // Lets queued events run before checking that the window is gone and the main window is usable
    // again.
    QApplication::processEvents();
    EXPECT_EQ(Fbase::Abierta(), nullptr);
    EXPECT_TRUE(principal.ventana.isEnabled());
  }
}

// 3-21g* is refused by name, the window stays open and no job is written. Command3 then closes it
// and enables the main window.
TEST_F(Gaussian, BuiltInBasisRefusalKeepsTheWindowOpen) {
  ModificarGjf(principal, prueba::RutaFixture("agua_sin_base.gjf"));
  Fbase* f = Fbase::Abierta();
  ASSERT_NE(f, nullptr);
  f->Combo1->setCurrentText("3-21g*");
  f->Command2_Click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2121) + " 3-21g*");
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(QFile::exists(Trabajo("agua_sin_base.gjf")));
  f->Command3_Click();
  EXPECT_TRUE(principal.ventana.isEnabled());
}

// ---------------------------------------------------------------------------
// Shell chooser

TEST_F(Gaussian, ShellButtonsGiveKindAndOrdinal) {
  // ordinal counts shells of the same kind from the lowest, e.g. 6f is the third f shell after 4f
  // and 5f, and 7p the sixth p after 2p.
  struct Boton {
    int indice;
    const char* caption;
    const char* tipo;
    int ordinal;
  };
  for (const Boton& b : {Boton{0, "1s", "S", 1}, Boton{10, "7s", "S", 7}, Boton{5, "3d", "D", 1},
                         Boton{22, "6h", "H", 1}, Boton{20, "6f", "F", 3}, Boton{18, "7p", "P", 6}}) {
    // The chooser disables the main window while it is open.
    Orbitales* o = Orbitales::Mostrar(principal);
    EXPECT_FALSE(principal.ventana.isEnabled());
    EXPECT_EQ(o->Command1[static_cast<std::size_t>(b.indice)]->text(), b.caption);
    // Cancels the file dialog that follows a button press, so FicheroGjfElegido stays empty and
    // the chooser closes.
    falsos.respuestasArchivo = {""};  // the input dialog cancelled
    falsos.dialogos.clear();
    QTest::mouseClick(o->Command1[static_cast<std::size_t>(b.indice)], Qt::LeftButton);
    ASSERT_EQ(falsos.dialogos.size(), 1u);
    EXPECT_EQ(falsos.dialogos[0].titulo, Mensaje(1538));
    // The kind goes to both the state and the orbitals record.
    EXPECT_EQ(estado().TipoCapa, b.tipo) << b.caption;
    EXPECT_EQ(orbitales().TipoOrbital, b.tipo) << b.caption;
    EXPECT_EQ(estado().NumCapa, b.ordinal) << b.caption;
    EXPECT_EQ(estado().FicheroGjfElegido, "");
    EXPECT_TRUE(principal.ventana.isEnabled());
    QApplication::processEvents();
    EXPECT_EQ(Orbitales::Abierta(), nullptr);
  }
}

// Buttons 26, 27, 29, 31 and 40 are refused with one message each, and the chooser stays open.
// NumCapa keeps its value and no file dialog opens.
TEST_F(Gaussian, CombinedShellsAreRefusedAtTheChooser) {
  Orbitales* o = Orbitales::Mostrar(principal);
  estado().NumCapa = 1;
  for (int i : {26, 27, 29, 31, 40}) {
    falsos.mensajes.clear();
    o->Command1_Click(i);
    ASSERT_EQ(falsos.mensajes.size(), 1u) << i;
    EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2117));
    EXPECT_TRUE(o->isVisible());
  }
  EXPECT_EQ(estado().NumCapa, 1);
  EXPECT_TRUE(falsos.dialogos.empty());
}

// ---------------------------------------------------------------------------
// Periodic table

TEST_F(Gaussian, GaussianButtonNeedsAFit) {
  // An empty results text means no fit. The table is not opened, and VistaTabla is reset from 4 to
  // 0.
  principal.resultados = "";
  estado().VistaTabla = 4;
  btgaussian_Click(principal);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1119) + " " + Mensaje(1120));
  EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1115));
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
  EXPECT_EQ(TablaPeriodica::Abierta(), nullptr);
  EXPECT_EQ(estado().VistaTabla, 0);
}

// Runs twice, picking by mouse click and by the space key, which must give the same element.
TEST_F(Gaussian, PickByClickAndByKeyTakesThePressedButton) {
  for (bool teclado : {false, true}) {
    principal.resultados = "F(r)";
    btgaussian_Click(principal);
    TablaPeriodica* t = TablaPeriodica::Abierta();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(principal.ventana.isEnabled());
    EXPECT_FALSE(t->OpcTabla->menuAction()->isEnabled());
    EXPECT_TRUE(t->Label1->isVisible());
    // Choosing mode is 7125 by 5955 twips, with the table 960 twips down. Browse mode is 5055 high
    // with the table at 10.
    EXPECT_EQ(t->AnchoTwips(), 7125);
    EXPECT_EQ(t->AltoTwips(), 5955);
    EXPECT_EQ(t->TopTablaTwips(), 960);
    EXPECT_FALSE(t->lbventana->isVisible());
    // Hovering over button 1 shows Mensaje(2000) as its name, which matches the names read from
    // Mensaje(1999 + z).
    t->lbatomo_MouseMove(1);  // the pointer last over hydrogen
    EXPECT_EQ(t->lbventnombre->text(), Mensaje(2000));
    // lbatomo is indexed by atomic number, so 53 is iodine, expected as "I" below.
    QPushButton* yodo = t->lbatomo[53];
    if (teclado) {
      yodo->setFocus();
      QTest::keyClick(yodo, Qt::Key_Space);
    } else {
      QTest::mouseClick(yodo, Qt::LeftButton);
    }
    EXPECT_EQ(estado().AtomoElegido, "I") << teclado;
    QApplication::processEvents();
    EXPECT_EQ(TablaPeriodica::Abierta(), nullptr);
    // Picking an element closes the table and opens the shell chooser. The main window stays
    // disabled until the chooser closes too.
    Orbitales* o = Orbitales::Abierta();
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(principal.ventana.isEnabled());
    o->close();
    QApplication::processEvents();
    EXPECT_TRUE(principal.ventana.isEnabled());
  }
}

// Browse mode leaves the menu enabled and has no prompt. Clicking iron (26) keeps AtomoElegido "O"
// and the table open.
TEST_F(Gaussian, BrowseClickPicksNothing) {
  PeriodTab_Click(principal);
  TablaPeriodica* t = TablaPeriodica::Abierta();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->OpcTabla->menuAction()->isEnabled());
  EXPECT_FALSE(t->Label1->isVisible());
  EXPECT_EQ(t->AltoTwips(), 5055);
  EXPECT_EQ(t->TopTablaTwips(), 10);
  QTest::mouseClick(t->lbatomo[26], Qt::LeftButton);
  EXPECT_EQ(estado().AtomoElegido, "O");
  EXPECT_EQ(TablaPeriodica::Abierta(), t);
}

// The extracted table's rows, with its slips mended against reference data
// (Blue Obelisk elements.xml): every other cell is as extracted.
TEST_F(Gaussian, ElementRowsMatchTheExtractedTableWithItsSlipsMended) {
  // Column 0 of each row is Z; kSimbolo starts at 1 so the enum indexes the split cells directly,
  // up to column 6, the ionisation energy.
  enum Columna { kSimbolo = 1, kMasa, kConfiguracion, kEbullicion, kFusion };
  struct Enmienda {
    int z;
    Columna columna;
    QString extraido, enmendado;
  };
  // Each entry checks that the row still holds the extracted value before replacing it, so a
  // changed fixture is noticed.
  const std::vector<Enmienda> enmiendas = {
      {33, kEbullicion, "817.0 ºC", "613.0 ºC"},  // As sublimes; 817 ºC is its melting point
      {33, kFusion, "613.0 ºC", "817.0 ºC"},
      {46, kFusion, "106.4 ºC", "1551.9 ºC"},  // Pd 1825 K
      {57, kConfiguracion, "[Ar]5d1", "[Xe]5d1,6s2"},
      {64, kMasa, "157.95", "157.25"},
      {65, kEbullicion, "9254.0 ºC", "3226.9 ºC"},  // Tb 3500 K
      {66, kMasa, "162.9", "162.5"},
      {67, kMasa, "184.93", "164.93"},
      {73, kFusion, "180.0 ºC", "3019.9 ºC"},  // Ta 3293 K
      {80, kFusion, "-38,84 ºC", "-38.8 ºC"},
      {81, kFusion, "303,5 ºC", "303.5 ºC"},
      {82, kFusion, "327,4 ºC", "327.4 ºC"},
      {89, kConfiguracion, "[Ar]6d1", "[Rn]6d1,7s2"},
      {103, kSimbolo, "Lw", "Lr"},
  };
  QFile f(prueba::RutaFixture("elementos.tsv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  int z = 0;
  std::size_t enmendadas = 0;
  while (!f.atEnd()) {
    // chopped(1) drops the newline that Text mode leaves, so the last line of the file must end
    // with one.
    QStringList c = QString::fromUtf8(f.readLine()).chopped(1).split('\t');
    ASSERT_EQ(c.size(), 7);
    // Rows must run in order of Z from 1; row 1 is hydrogen.
    ++z;
    for (const Enmienda& m : enmiendas) {
      if (m.z != z) continue;
      EXPECT_EQ(c[m.columna], m.extraido) << z;
      c[m.columna] = m.enmendado;
      ++enmendadas;
    }
    ASSERT_EQ(c[0].toInt(), z);
    const Elemento e = DatosElemento(z);
    EXPECT_EQ(e.Simbolo, c[1]) << z;
    // The mass is checked both as shown by TextoSimple and as a float parsed from the cell.
    EXPECT_EQ(TextoSimple(e.Masa), c[2]) << z;
    EXPECT_EQ(e.Masa, c[2].toFloat()) << z;
    EXPECT_EQ(e.Configuracion, c[3]) << z;
    EXPECT_EQ(e.PuntoEbullicion, c[4]) << z;
    EXPECT_EQ(e.PuntoFusion, c[5]) << z;
    EXPECT_EQ(e.EnergiaIonizacion, c[6]) << z;
    EXPECT_EQ(TextoSimple(e.NumeroAtomico), QString::number(z));
    // Names come from the messages, at 1999 + z, so hydrogen is Mensaje(2000).
    EXPECT_EQ(e.Nombre, Mensaje(1999 + z)) << z;
    EXPECT_FALSE(e.Nombre.isEmpty()) << z;
  }
  EXPECT_EQ(z, 103);
  // Each amendment must match exactly one row.
  EXPECT_EQ(enmendadas, enmiendas.size());
}

// Every atomic mass is the element's standard atomic weight (IUPAC, abridged)
// within 0.05, as far as the older compilation's weights lie from today's
// (Ge 72.59 against 72.630); an element with none (no stable isotope but
// Th, Pa and U) shows the mass number of one of its isotopes.
TEST_F(Gaussian, AtomicMassesAreTheStandardWeights) {
  // 0: no standard atomic weight.
  const double estandar[103] = {
      1.008,  4.0026, 6.94,   9.0122, 10.81,  12.011, 14.007, 15.999, 18.998, 20.180,  // H-Ne
      22.990, 24.305, 26.982, 28.085, 30.974, 32.06,  35.45,  39.948, 39.098, 40.078,  // Na-Ca
      44.956, 47.867, 50.942, 51.996, 54.938, 55.845, 58.933, 58.693, 63.546, 65.38,   // Sc-Zn
      69.723, 72.630, 74.922, 78.971, 79.904, 83.798, 85.468, 87.62,  88.906, 91.224,  // Ga-Zr
      92.906, 95.95,  0,      101.07, 102.91, 106.42, 107.87, 112.41, 114.82, 118.71,  // Nb-Sn
      121.76, 127.60, 126.90, 131.29, 132.91, 137.33, 138.91, 140.12, 140.91, 144.24,  // Sb-Nd
      0,      150.36, 151.96, 157.25, 158.93, 162.50, 164.93, 167.26, 168.93, 173.05,  // Pm-Yb
      174.97, 178.49, 180.95, 183.84, 186.21, 190.23, 192.22, 195.08, 196.97, 200.59,  // Lu-Hg
      204.38, 207.2,  208.98, 0,      0,      0,      0,      0,      0,      232.04,  // Tl-Th
      231.04, 238.03, 0,      0,      0,      0,      0,      0,      0,      0,       // Pa-Fm
      0,      0,      0,                                                               // Md-Lr
  };
  // A zero entry has no weight to compare, so the mass must be a whole number, e.g. technetium
  // (43) must equal its own rounding.
  for (int z = 1; z <= 103; ++z) {
    const double masa = DatosElemento(z).Masa;
    if (estandar[z - 1] > 0)
      EXPECT_NEAR(masa, estandar[z - 1], 0.05) << z;
    else
      EXPECT_EQ(masa, std::round(masa)) << z;
  }
}

TEST_F(Gaussian, ViewsColourSizeAndLegend) {
  estado().ModoConsultaTabla = 1;
  // ModoConsultaTabla 1 opens the table without choosing an element.
  TablaPeriodica* t = TablaPeriodica::Mostrar(principal);
  // Counts buttons by colour over all 103 elements, with an invalid colour counted as "face"; each
  // expected map below sums to 103.
  const auto Cuenta = [&] {
    std::map<QString, int> r;
    for (int z = 1; z <= 103; ++z) ++r[t->ColorBoton(z).isValid() ? t->ColorBoton(z).name() : "face"];
    return r;
  };
  struct Vista {
    QAction* accion;
    int vista, ancho, alto, top;
    QWidget* leyenda;
    std::map<QString, int> colores;
  };
  // Each view gives its action, the VistaTabla it sets, its size and table top in twips, its
  // legend (none in the table-only view) and its colour counts.
  const std::vector<Vista> vistas = {
      {t->PropFis, 1, 7125, 5910, 960, t->tab1,
       {{"#8080ff", 11}, {"#80ff80", 2}, {"#ffff80", 13}, {"#ff8080", 77}}},
      {t->CarMet, 2, 7740, 6570, 960, t->tab2,
       {{"#ffc080", 31}, {"face", 1}, {"#8080ff", 6}, {"#ffff80", 6}, {"#ff80ff", 10}, {"#80ff80", 15},
        {"#ffffff", 6}, {"#80ffff", 14}, {"#ff8080", 14}}},
      {t->EnerIoniz, 4, 7125, 5910, 960, t->tab3,
       {{"#c0c0ff", 2}, {"#ffff00", 23}, {"#c0ffc0", 33}, {"#ffc0c0", 13}, {"#ffc080", 2}, {"#ff0000", 2},
        {"#ffffff", 28}}},
      {t->SoloTab, 3, 7125, 5055, 10, nullptr, {{"face", 103}}},
  };
  for (const Vista& v : vistas) {
    v.accion->trigger();
    EXPECT_EQ(estado().VistaTabla, v.vista);
    EXPECT_EQ(t->AnchoTwips(), v.ancho) << v.vista;
    EXPECT_EQ(t->AltoTwips(), v.alto) << v.vista;
    EXPECT_EQ(t->TopTablaTwips(), v.top) << v.vista;
    EXPECT_EQ(Cuenta(), v.colores) << v.vista;
    // Only the view's own legend is shown; the others are hidden.
    for (QWidget* l : {t->tab1, t->tab2, t->tab3}) EXPECT_EQ(l->isVisible(), l == v.leyenda) << v.vista;
    EXPECT_FALSE(t->Picture2->isVisible());
    // The rotated caption belongs to view 2 only, the metallic-character view.
    EXPECT_EQ(t->RotuloVisible(), v.vista == 2);
  }
  // Magnesium (736 kJ/mol) and mercury (1007 kJ/mol) take the bands their energies fall in.
  t->EnerIoniz->trigger();
  // The ionisation view bands by energy: 736 falls in 700-1000, light green, and 1007 in
  // 1000-1500, light red.
  EXPECT_EQ(t->ColorBoton(12), QColor(192, 255, 192));  // 700-1000
  EXPECT_EQ(t->ColorBoton(80), QColor(255, 192, 192));  // 1000-1500
  t->CarMet->trigger();
  EXPECT_EQ(t->ColorBoton(57), QColor(255, 192, 128));  // lanthanum
}

TEST_F(Gaussian, RotatedCaptionIsPaintedBesideTheDownArrow) {
  estado().ModoConsultaTabla = 1;
  TablaPeriodica* t = TablaPeriodica::Mostrar(principal);
  // Counts dark pixels, grey below 100, in a 20-pixel strip near the right edge. The strip starts
  // a third of the way down and spans up to 120 rows, where the caption beside the arrow sits.
  const auto Oscuros = [&] {
    const QImage img = t->lienzo->grab().toImage();
    int n = 0;
    for (int x = img.width() - 22; x < img.width() - 2; ++x)
      for (int y = img.height() / 3; y < img.height() / 3 + 120 && y < img.height(); ++y)
        if (qGray(img.pixel(x, y)) < 100) ++n;
    return n;
  };
  t->CarMet->trigger();
  // More than 30 dark pixels after switching views, and again after repaint, shows the caption is
  // drawn in each paint rather than once.
  EXPECT_GT(Oscuros(), 30);
  t->lienzo->repaint();
  EXPECT_GT(Oscuros(), 30);  // drawn again on every paint
}

TEST_F(Gaussian, NumberingToggles) {
  estado().ModoConsultaTabla = 1;
  TablaPeriodica* t = TablaPeriodica::Mostrar(principal);
  EXPECT_FALSE(t->NumTab->isChecked());
  for (QWidget* e : t->numeracion) EXPECT_FALSE(e->isVisible());
  // Numbering starts off, with the window label 670 twips down; turning it on shows every
  // numbering widget and moves the label up to 240.
  EXPECT_EQ(t->lbventana->y(), twipsToPixels(670));
  t->NumTab->trigger();
  EXPECT_TRUE(t->NumTab->isChecked());
  for (QWidget* e : t->numeracion) EXPECT_TRUE(e->isVisible()) << e->objectName().toStdString();
  EXPECT_EQ(t->lbventana->y(), twipsToPixels(240));
  t->NumTab->trigger();
  EXPECT_FALSE(t->NumTab->isChecked());
  for (QWidget* e : t->numeracion) EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(t->lbventana->y(), twipsToPixels(670));
}

// Closing in the ionisation view and reopening in browse mode brings back VistaTabla 4 with its
// legend, colours and size.
TEST_F(Gaussian, BrowseReopeningAfterTheIonisationViewRestoresItFully) {
  PeriodTab_Click(principal);
  TablaPeriodica::Abierta()->EnerIoniz->trigger();
  TablaPeriodica::Abierta()->close();
  QApplication::processEvents();
  EXPECT_TRUE(principal.ventana.isEnabled());
  PeriodTab_Click(principal);
  TablaPeriodica* t = TablaPeriodica::Abierta();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(estado().VistaTabla, 4);
  EXPECT_TRUE(t->tab3->isVisible());
  EXPECT_EQ(t->ColorBoton(2), QColor(255, 0, 0));
  EXPECT_EQ(t->AltoTwips(), 5910);
  EXPECT_EQ(t->TopTablaTwips(), 960);
  // The energy box stays hidden until the pointer is over an element; mercury (80) then shows
  // 1007.
  EXPECT_FALSE(t->Picture4->isVisible());
  t->lbatomo_MouseMove(80);
  EXPECT_TRUE(t->Picture4->isVisible());
  EXPECT_EQ(t->EIon->text(), "1007");
  // After switching to table-only, hovering over hydrogen still fills the energy box, now with
  // 1310.
  t->SoloTab->trigger();
  t->lbatomo_MouseMove(1);
  EXPECT_TRUE(t->Picture4->isVisible());  // the table-only view keeps the energy box
  EXPECT_EQ(t->EIon->text(), "1310");
}

TEST_F(Gaussian, ScreensOfEveryWindowAndView) {
  QTemporaryDir d;
  // Writes one PNG per window and view under the given folder; every named file must load as an
  // image.
  ASSERT_TRUE(GuardarPantallasGaussian(d.path()));
  for (const char* n : {"tabla_eleccion", "tabla_consulta", "tabla_propiedades", "tabla_caracter_metalico",
                        "tabla_energia_ionizacion", "tabla_solo", "tabla_numeracion", "orbitales", "fbase",
                        "gestiong"}) {
    QImage img(d.filePath(QString(n) + ".png"));
    EXPECT_FALSE(img.isNull()) << n;
  }
  // Taking the pictures changes the chosen element and project folder, then puts them back.
  EXPECT_EQ(estado().AtomoElegido, "O");  // the state is left as it was
  EXPECT_EQ(estado().CarpetaProyecto, proyecto.path() + "/");
}

// ---------------------------------------------------------------------------
// Executable chooser

TEST_F(Gaussian, ExecutablePathFileIsReadOrCreated) {
  // GaussDir.pat in the project folder holds the executable path on its first line.
  const QString pat = proyecto.filePath("GaussDir.pat");
  struct Caso {
    const char* nombre;
    std::optional<QByteArray> contenido;
    QString mostrado;
    QByteArray despues;
  };
  const QString defecto = RutaGaussianPorDefecto();
  // A missing or empty file shows the default path and is rewritten with it plus CRLF. A file with
  // several lines shows its first line and is left unchanged.
  for (const Caso& c : {Caso{"missing", std::nullopt, defecto, defecto.toUtf8() + "\r\n"},
                        Caso{"empty", QByteArray(), defecto, defecto.toUtf8() + "\r\n"},
                        Caso{"multi_line", QByteArray("/opt/g03/g03\nsecond\r\n"), "/opt/g03/g03",
                             "/opt/g03/g03\nsecond\r\n"}}) {
    QFile::remove(pat);
    if (c.contenido) Escribir(pat, *c.contenido);
    // The chooser opens only while running is enabled; the last check shows that with it off no
    // window appears.
    principal.ejecucion = true;
    bitAbrirGG_Click(principal);
    GestionG* w = GestionG::Abierta();
    ASSERT_NE(w, nullptr) << c.nombre;
    EXPECT_EQ(w->Text1->text(), c.mostrado) << c.nombre;
    EXPECT_EQ(estado().RutaGaussian, c.mostrado);
    EXPECT_EQ(Leer(pat), c.despues) << c.nombre;
    EXPECT_EQ(w->Label1->text(), Mensaje(1069));
    w->close();  // the title bar acts as Cancel
    QApplication::processEvents();
    // Cancelling writes nothing, so the file matches what opening left.
    EXPECT_EQ(Leer(pat), c.despues) << c.nombre;
    EXPECT_TRUE(principal.ventana.isEnabled());
  }
  principal.ejecucion = false;
  bitAbrirGG_Click(principal);
  EXPECT_EQ(GestionG::Abierta(), nullptr);
}

// Accept refuses a directory, a missing path and a file without execute permission. Each time it
// leaves GaussDir.pat as it was and keeps the window and the disabled main window.
TEST_F(Gaussian, AcceptNeedsAnExecutableFile) {
  const QString pat = proyecto.filePath("GaussDir.pat");
  Escribir(pat, "/nowhere/g03\r\n");
  Escribir(proyecto.filePath("plain"), "not a program");
  principal.ejecucion = true;
  GestionG* w = GestionG::Mostrar(principal);
  for (const QString& ruta : {proyecto.path(), proyecto.filePath("missing"), proyecto.filePath("plain")}) {
    // The browse button shows the file dialog, and its answer goes into Text1 unchecked; the check
    // comes only on accept.
    falsos.respuestasArchivo = {ruta};
    falsos.mensajes.clear();
    falsos.dialogos.clear();
    w->Command1_Click();
    ASSERT_EQ(falsos.dialogos.size(), 1u);
    EXPECT_EQ(falsos.dialogos[0].titulo, Mensaje(1539));
    EXPECT_EQ(w->Text1->text(), ruta);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1209));
    EXPECT_EQ(falsos.mensajes[0].titulo, "Ggaussian");
    EXPECT_EQ(Leer(pat), "/nowhere/g03\r\n");
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(principal.ventana.isEnabled());
  }
  falsos.mensajes.clear();
  // An empty answer means the dialog was cancelled, which gives its own message instead of
  // changing Text1.
  falsos.respuestasArchivo = {""};
  w->Command1_Click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1092));
  // No refusal or cancel ever asks the main window to run.
  EXPECT_EQ(principal.ejecuciones, 0);
  w->Command3_Click();
  EXPECT_TRUE(principal.ventana.isEnabled());
}

// A real job is written first, so a run is enabled and FicheroGjfGaussian names it.
TEST_F(Gaussian, StandInExecutableRunsOnceAndItsOutputIsMarkedReady) {
  ModificarGjf(principal, prueba::RutaFixture("agua.gjf"));
  ASSERT_TRUE(principal.ejecucion);
  const QString programa = proyecto.filePath("g03");
  // The script appends its first argument to runs.txt in its own folder, so the test can see what
  // it was called with.
  Escribir(programa, "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/runs.txt\"\n");
  // The owner execute bit makes the script pass the executable check that the plain file in
  // AcceptNeedsAnExecutableFile failed.
  QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
  bool salidaLista = false;
  // Runs the chosen program on the job and waits. salidaLista holds only when it started and
  // exited with 0, while the return value reports only that it started.
  principal.alEjecutar = [&] {
    const ResultadoEjecucion r = EjecutarYEsperar(estado().RutaGaussian, {estado().FicheroGjfGaussian});
    salidaLista = r.Iniciado && r.CodigoSalida == 0;
    return r.Iniciado;
  };
  bitAbrirGG_Click(principal);
  GestionG* w = GestionG::Abierta();
  ASSERT_NE(w, nullptr);
  falsos.respuestasArchivo = {programa};
  w->Command1_Click();
  falsos.mensajes.clear();
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  EXPECT_TRUE(falsos.mensajes.empty());
  EXPECT_EQ(principal.ejecuciones, 1);
  EXPECT_TRUE(salidaLista);
  // One line in runs.txt proves a single run, with the job path as its argument.
  EXPECT_EQ(Leer(proyecto.filePath("runs.txt")), Trabajo("agua.gjf").toUtf8() + "\n");
  // Accepting saves the chosen path to GaussDir.pat with CRLF.
  EXPECT_EQ(Leer(proyecto.filePath("GaussDir.pat")), programa.toUtf8() + "\r\n");
  QApplication::processEvents();
  EXPECT_EQ(GestionG::Abierta(), nullptr);
  EXPECT_TRUE(principal.ventana.isEnabled());
}

// ---------------------------------------------------------------------------
// End to end with the real engine: exp(-r) fitted by three Gaussians.

TEST_F(Gaussian, RealFitGoesIntoTheJob) {
  // The example input is copied as p.DAT and the kInforme report removed, so the only p.RES read
  // is the one the engine writes.
  ASSERT_TRUE(QFile::copy(KRT_SOURCE_DIR "/data/examples/slater1s.DAT", proyecto.filePath("p.DAT")));
  QFile::remove(proyecto.filePath("p.RES"));
  // The engine runs on p.DAT with the project folder as its working directory.
  const ResultadoEjecucion r = EjecutarYEsperar(KRT_ENGINE_EXE, {proyecto.filePath("p.DAT")}, proyecto.path());
  ASSERT_TRUE(r.Iniciado);
  ASSERT_EQ(r.CodigoSalida, 0);
  const auto filas = gaussian::LeerFilasAjuste(Leer(proyecto.filePath("p.RES")).toStdString());
  ASSERT_TRUE(filas);
  ASSERT_EQ(filas->size(), 3u);
  ModificarGjf(principal, prueba::RutaFixture("agua.gjf"));
  const std::string job = Leer(Trabajo("agua.gjf")).toStdString();
  // Expects oxygen's block to start with an S shell of three primitives, one fitted row each
  // indented four spaces. The SP shell right after shows the fit took the old 1S shell's place.
  std::string esperado = "O 0\r\nS   3 1.00\r\n";
  for (const auto& f : *filas) esperado += "    " + f + "\r\n";
  EXPECT_NE(job.find(esperado + "SP   1 1.00\r\n"), std::string::npos) << job;
  // An empty string from ComprobarBases is the expected result for the whole job text.
  EXPECT_EQ(prueba::ComprobarBases(job), "");
  EXPECT_EQ(estado().EstadoGaussian, 1);
}
