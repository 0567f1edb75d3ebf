// The project file writer: golden files for two set-ups, and the lines the
// edge cases turn on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "foundation/estado.h"
#include "setup/proyecto_krt.h"
#include "paneles_prueba.h"

using namespace krtview;

namespace {

// Every case in GoldenFiles and EdgeCases starts from these panels, so a change to these three
// overrides must be matched in both golden files.
PanelesAjuste panelesIniciales() {
  PanelesAjuste p = PanelesNuevoProyecto();
  p.Combo2 = QStringLiteral("100");
  p.Csalida = 1;
  p.OpcionRecorte = 2;
  return p;
}

// Clears the shared global state, then fills the project and all twelve terms. Cases that set
// NumFuncionesF to 12 rely on every term already having radius "25" and delta "0".
void estadoInicial() {
  reiniciarEstado();
  Estado& g = estado();
  g.NombreProyecto = QStringLiteral("H2");
  g.CarpetaProyecto = QStringLiteral("/home/u/Documents/VEQ-KRT/H2/");
  g.ExpAutomaticos = QStringLiteral("N");
  g.ModoRadioCorte = true;
  g.TipoRecorte = QStringLiteral("N");
  g.TipoRecorteAnterior = QStringLiteral("T");
  g.NormBO = g.NormBOAnterior = true;
  g.IteracionesScan = 200;
  g.RadioFinalScan = 25;
  // Terms are indexed 1 to 12 here, not 0 to 11.
  for (int i = 1; i <= 12; ++i) {
    g.TerminosF[i].radioCorte = QStringLiteral("25");
    g.TerminosF[i].delta = QStringLiteral("0");
  }
}

// Gives an empty array when the file cannot be opened, so GoldenFiles asserts non-empty and a
// missing golden file fails instead of being compared with nothing.
QByteArray leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Splits on LF and drops one trailing CR, so CR LF output compares as bare lines. A final line end
// leaves an empty last element.
QList<QByteArray> lineas(const QByteArray& t) {
  QList<QByteArray> l = t.split('\n');
  for (auto& x : l) x.chop(x.endsWith('\r') ? 1 : 0);
  return l;
}

// Matches whole lines only, so "FITTING GTO NUMBER=" passes only when the value is empty.
bool tieneLinea(const QByteArray& t, const char* linea) { return lineas(t).contains(QByteArray(linea)); }
// The prefixes passed in end with a blank, so "FUNC_REC " cannot also count some longer key.
int cuentaPrefijo(const QByteArray& t, const char* prefijo) {
  int n = 0;
  for (const auto& l : lineas(t)) n += l.startsWith(prefijo);
  return n;
}

// Both SetUp and TearDown reset the global state, so values set by a case cannot leak into other
// tests.
class ProyectoTest : public ::testing::Test {
 protected:
  void SetUp() override { estadoInicial(); }
  void TearDown() override { reiniciarEstado(); }
};

}  // namespace

TEST_F(ProyectoTest, GoldenFiles) {
  struct Caso {
    const char* golden;
    std::function<void(PanelesAjuste&)> preparar;
  };
  const Caso casos[] = {
      {"project_new.krt", [](PanelesAjuste&) {}},
      {"project_edited.krt",
       [](PanelesAjuste& p) {
         Estado& g = estado();
         p.SSTab1 = 1;
         p.SSTab2 = 1;
         p.SSTab4 = kGTO;
         p.MenuNormFr = true;
         p.Text10 = QStringLiteral("1,2");
         p.Text3 = QStringLiteral("3");
         p.Text8 = QStringLiteral("1.5,0.3,2");
         p.text4 = QStringLiteral("0,1,0");
         p.Check1 = true;
         p.Text6 = QStringLiteral("4.5");
         p.Check3 = true;
         p.OPTMC = 1;
         p.Combo2 = QStringLiteral("5000");
         p.TipoCalculo = 4;
         p.Csalida = 3;
         p.FuncDibujo = {0, 1, 1};
         p.OpcionRecorte = 0;
         p.textextend2 = QStringLiteral("3");
         // Marks the second of Text8's three exponents as fixed.
         g.ExpFijos[2] = true;
         g.NormGTO = true;
         g.TipoRecorte = QStringLiteral("S");
         g.DeltaRecorte = 0.25;
         g.ScanActivo = true;
         g.RadioInicialScan = 1.0;
         g.RadioFinalScan = 2.0;
         g.IteracionesScan = 4;
         g.IntervaloScan = 0.25;
         g.ConCriterioPotencia = true;
         g.TipoDibujo = 1;
         g.FicheroFDP = QStringLiteral("/data/h2.dat");
       }},
  };
  // The state is reset again for each case because the preparers write into the shared global
  // state, and one case's changes would otherwise carry into the next.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    estadoInicial();
    PanelesAjuste p = panelesIniciales();
    c.preparar(p);
    const QByteArray golden = leer(QStringLiteral(KRT_TEST_DATA_DIR "/frontend/golden/") + QLatin1String(c.golden));
    ASSERT_FALSE(golden.isEmpty());
    // The comparison is byte for byte, so CR LF line ends and number formatting must match
    // exactly.
    EXPECT_EQ(TextoProyecto(p), golden);
  }
}

TEST_F(ProyectoTest, EdgeCases) {
  struct Caso {
    const char* nombre;
    std::function<void(PanelesAjuste&)> preparar;
    std::function<void(const QByteArray&)> comprobar;
  };
  const Caso casos[] = {
      {"empty exponent list",
       [](PanelesAjuste& p) {
         p.Text8.clear();
         p.Text3.clear();
       },
       [](const QByteArray& t) {
         // Text3 was cleared, so the count line is written with an empty value.
         EXPECT_TRUE(tieneLinea(t, "FITTING GTO NUMBER="));  // the Gaussian count box as it stands
         EXPECT_EQ(cuentaPrefijo(t, "FIXED EXP "), 0);
         EXPECT_EQ(cuentaPrefijo(t, "MC INITIAL INTERVAL "), 0);
       }},
      {"middle exponent fixed",
       [](PanelesAjuste& p) {
         p.Text8 = QStringLiteral("1,2,3");
         estado().ExpFijos[2] = true;
       },
       [](const QByteArray& t) {
         EXPECT_TRUE(tieneLinea(t, "FIXED EXP 1=N"));
         EXPECT_TRUE(tieneLinea(t, "FIXED EXP 2=Y"));
         EXPECT_TRUE(tieneLinea(t, "FIXED EXP 3=N"));
       }},
      {"three terms give ten pairs", [](PanelesAjuste&) { estado().NumFuncionesF = 3; },
       [](const QByteArray& t) {
         EXPECT_EQ(cuentaPrefijo(t, "FUNC_REC "), 10);
         EXPECT_EQ(cuentaPrefijo(t, "FUNC_DELTA "), 10);
       }},
      {"twelve terms give twelve pairs, the width of term 11 kept",
       [](PanelesAjuste&) {
         estado().NumFuncionesF = 12;
         // Term 11 gets a width other than the "0" that every term starts with, so the line shows
         // that term 11's own value is written.
         estado().TerminosF[11].delta = QStringLiteral("2");
       },
       [](const QByteArray& t) {
         EXPECT_EQ(cuentaPrefijo(t, "FUNC_REC "), 12);
         EXPECT_EQ(cuentaPrefijo(t, "FUNC_DELTA "), 12);
         EXPECT_TRUE(tieneLinea(t, "FUNC_DELTA 11=2"));
       }},
      {"automatic exponents: the Gaussians counted by their number, not by the field's words",
       [](PanelesAjuste& p) {
         Estado& g = estado();
         g.ExpAutomaticos = QStringLiteral("Y");
         // Text8 holds words, not numbers, so the three FIXED EXP and MC rows follow Text3's "3".
         p.Text8 = QStringLiteral("Chosen by the program");
         p.Text3 = QStringLiteral("3");
         g.ExpFijos[2] = true;
         g.MCModificado = true;
         // Interval arrays are zero-based while the written keys start at 1: IntervaloMCInicial[0]
         // = 0.1 appears as "MC INITIAL INTERVAL 1=0.1", and 4.0 is written as "4".
         g.IntervaloMCInicial[0] = 0.1;
         g.IntervaloMCFinal[0] = 0.6;
         g.IntervaloMCInicial[1] = 0.0;
         g.IntervaloMCFinal[1] = 4.0;
       },
       [](const QByteArray& t) {
         EXPECT_EQ(cuentaPrefijo(t, "FIXED EXP "), 3);
         EXPECT_TRUE(tieneLinea(t, "FIXED EXP 2=Y"));
         EXPECT_EQ(cuentaPrefijo(t, "MC INITIAL INTERVAL "), 3);
         EXPECT_TRUE(tieneLinea(t, "MC INITIAL INTERVAL 1=0.1"));
         EXPECT_TRUE(tieneLinea(t, "MC FINAL INTERVAL 1=0.6"));
         EXPECT_TRUE(tieneLinea(t, "MC FINAL INTERVAL 2=4"));
       }},
      {"given exponents beyond the count box each keep their mark and row",
       [](PanelesAjuste& p) {
         p.Text8 = QStringLiteral("1,2,3");
         // With a count of 2 below the three given exponents, row 3 is still written. Its unedited
         // final interval is twice the exponent: 3 gives 6.
         p.Text3 = QStringLiteral("2");
         estado().ExpFijos[3] = true;
       },
       [](const QByteArray& t) {
         EXPECT_TRUE(tieneLinea(t, "FIXED EXP 3=Y"));
         EXPECT_TRUE(tieneLinea(t, "MC FINAL INTERVAL 3=6"));
         EXPECT_EQ(cuentaPrefijo(t, "MC APPLYED "), 3);
       }},
      {"a count box above the given exponents: the rows past the list keep their values",
       [](PanelesAjuste& p) {
         p.Text8 = QStringLiteral("1.5");
         p.Text3 = QStringLiteral("2");
         // Only one exponent is given: row 1 is derived (1.5 gives 3) and row 2 keeps the 5.0 held
         // in the state.
         estado().IntervaloMCFinal[1] = 5.0;
       },
       [](const QByteArray& t) {
         EXPECT_TRUE(tieneLinea(t, "MC FINAL INTERVAL 1=3"));
         EXPECT_TRUE(tieneLinea(t, "MC FINAL INTERVAL 2=5"));
       }},
      {"no Calculate yet: a width on term 11 keeps its pair",
       [](PanelesAjuste&) {
         // A count of 0 stands for no Calculate yet. The width set on term 11 still makes eleven
         // pairs appear.
         estado().NumFuncionesF = 0;
         estado().TerminosF[11].radioCorte = QStringLiteral("9");
         estado().TerminosF[11].delta = QStringLiteral("1");
       },
       [](const QByteArray& t) {
         EXPECT_EQ(cuentaPrefijo(t, "FUNC_REC "), 11);
         EXPECT_TRUE(tieneLinea(t, "FUNC_REC 11=9"));
         EXPECT_TRUE(tieneLinea(t, "FUNC_DELTA 11=1"));
       }},
      {"no Calculate yet: twelve terms in the tab's lists give twelve pairs",
       [](PanelesAjuste& p) {
         p.SSTab4 = kGSTO;
         p.Text14 = QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1");
       },
       [](const QByteArray& t) { EXPECT_EQ(cuentaPrefijo(t, "FUNC_DELTA "), 12); }},
      {"no trimming option and no method chosen",
       [](PanelesAjuste& p) {
         // The out-of-range trimming option and method are written as 2 and 1.
         p.OpcionRecorte = -1;
         p.TipoCalculo = 0;
       },
       [](const QByteArray& t) {
         EXPECT_TRUE(tieneLinea(t, "CUTTING TYPE=2"));
         EXPECT_TRUE(tieneLinea(t, "CALCULATION METHOD=1"));
       }},
      {"unedited Monte Carlo rows of typed exponents",
       [](PanelesAjuste& p) {
         p.Text8 = QStringLiteral("1.5,0.3");
         // MCModificado stays false, so the rows are derived from the exponents: the 9.0 becomes
         // 0.6 (twice 0.3), and the state itself is overwritten too.
         estado().IntervaloMCFinal[1] = 9.0;
       },
       [](const QByteArray& t) {
         EXPECT_TRUE(tieneLinea(t, "MC INITIAL INTERVAL 1=0"));
         EXPECT_TRUE(tieneLinea(t, "MC FINAL INTERVAL 1=3"));
         EXPECT_TRUE(tieneLinea(t, "MC FINAL INTERVAL 2=0.6"));
         EXPECT_TRUE(tieneLinea(t, "MC APPLYED 2=1"));
         EXPECT_EQ(estado().IntervaloMCFinal[1], 0.6);  // the defaults stay in memory
       }},
      {"edited Monte Carlo rows are kept",
       [](PanelesAjuste& p) {
         p.Text8 = QStringLiteral("1.5");
         estado().MCModificado = true;
         // With MCModificado set, the typed 9.0 survives instead of being replaced by 2 × 1.5.
         estado().IntervaloMCFinal[0] = 9.0;
       },
       [](const QByteArray& t) { EXPECT_TRUE(tieneLinea(t, "MC FINAL INTERVAL 1=9")); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    estadoInicial();
    PanelesAjuste p = panelesIniciales();
    c.preparar(p);
    const QByteArray t = TextoProyecto(p);
    c.comprobar(t);
    // Every line ends with CR LF; the frames are 40 asterisks.
    EXPECT_TRUE(t.startsWith(QByteArray(40, '*') + "\r\n[PROJECT PATH]\r\n"));
    // Equal counts of CR LF and LF mean no line ends in a bare LF.
    EXPECT_EQ(t.count("\r\n"), t.count('\n'));
  }
}

TEST_F(ProyectoTest, SavedThroughAScratchFile) {
  QTemporaryDir dir;
  // The file is written under exactly this name.
  const QString ruta = dir.filePath(QStringLiteral("saved"));  // no extension is added
  PanelesAjuste p = panelesIniciales();
  ASSERT_TRUE(GuardarProyecto(ruta, p));
  EXPECT_EQ(leer(ruta), TextoProyecto(p));
  // Only the saved file is left in the folder, so no scratch file remains after a successful save.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("saved")});
  FalloArchivo error;
  // A missing parent folder makes the save fail. The error records the full path asked for, and
  // its cause is CarpetaAusente.
  EXPECT_FALSE(GuardarProyecto(dir.filePath(QStringLiteral("missing/project.krt")), p, &error));
  EXPECT_EQ(error.ruta, dir.filePath(QStringLiteral("missing/project.krt")));
  EXPECT_EQ(CausaDe(error), CausaFallo::CarpetaAusente);
}
