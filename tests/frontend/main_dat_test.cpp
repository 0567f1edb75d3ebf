// The fit input writer: the keys of each set-up in writing order, the tidied
// panels, the file as the key-file writer makes it, and the engine's own
// reader accepting it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>

#include "FILES/files.h"
#include "FILES/input.h"
#include "foundation/estado.h"
#include "foundation/ini.h"
#include "setup/escribir_dat.h"
#include "paneles_prueba.h"

using namespace krtview;

namespace {

// A new project's panels with method 1, criterion 3 and 1000 Monte Carlo points.
PanelesAjuste panelesIniciales() {
  // The start-up expected file shows what these panels produce: NORMALIZED Y, CALCULATION METHOD 1
  // and POINTS NUMBER 1000. Every case in this file starts from them, so a change here changes
  // every expected key list.
  PanelesAjuste p = PanelesNuevoProyecto();
  p.MenuNormFr = true;
  p.Combo2 = QStringLiteral("1000");
  // A method of 0 instead drops the CALCULATION METHOD key altogether, as the FDP and "no method"
  // cases check.
  p.TipoCalculo = 1;
  p.Csalida = 3;
  return p;
}

// Resets the shared state and sets the fields every expected file assumes. The table tests call it
// before each case because each case edits estado(), while the fixture's SetUp runs only once per
// test.
void estadoInicial() {
  reiniciarEstado();
  Estado& g = estado();
  // Gives "AUTO INITIAL EXP |N" in the start-up file; the automatic cases switch it to Y.
  g.ExpAutomaticos = QStringLiteral("N");
  // True means one radius for all terms; the one-radius-per-term cases set it false themselves.
  g.ModoRadioCorte = true;
  g.TipoRecorte = QStringLiteral("N");
  // Lets the first ClavesAjuste call ask for the Monte Carlo search. The first-run test shows that
  // call clears it, so any earlier write in a case must set it again.
  g.MCPendiente = true;
}

// Parses expected-file text into keys, one per non-empty line, in the order written. Each line
// must hold at least two '|' separators, split as section, key, value. For example,
// "FUNC|NORMALIZED|Y" becomes {"FUNC", "NORMALIZED", "Y"}. Spaces are not trimmed, so the key
// "AUTO INITIAL EXP " keeps its trailing space.
std::vector<ClaveDat> claves(const char* texto) {
  std::vector<ClaveDat> v;
  for (const QString& l : QString::fromUtf8(texto).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList c = l.split(QLatin1Char('|'));
    v.push_back({c[0], c[1], c[2]});
  }
  return v;
}

// Indexes by key name only, dropping section and order. If a name repeats, the later value wins.
// Order checks therefore go through posicion instead.
std::map<QString, QString> mapa(const std::vector<ClaveDat>& v) {
  std::map<QString, QString> m;
  for (const auto& c : v) m[c.clave] = c.valor;
  return m;
}

// Gives the index of the first key with this name, or -1 when none has it. The tests use -1 to
// assert that a key is absent.
int posicion(const std::vector<ClaveDat>& v, const QString& clave) {
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].clave == clave) return static_cast<int>(i);
  return -1;
}

// Reads the whole file, or gives an empty array when it cannot be opened.
QByteArray leer(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The engine's reader on the file: its input error code (0 = accepted).
int errorDelMotor(const QString& dat) {
  // Uses a fresh engine state on each call, so nothing from an earlier file's read carries over.
  krt::GLOBAL s;
  // The engine is pointed at the directory named by KRT_BIN_DIR, with a separator appended.
  s.PROGRAM_DIR = KRT_BIN_DIR "/";
  krt::SET_FILES(s, {dat.toStdString()});
  // A file-level error returns -1, which keeps it apart from the 0 the callers expect from
  // INPUT_ERROR.
  if (s.FILE_ERROR != 0) return -1;
  // Reads the file into s and leaves its verdict in INPUT_ERROR.
  krt::INPUT_DATA(s);
  return s.INPUT_ERROR;
}

// Each test gets its own temporary directory, and the shared state is reset before and after it.
// This keeps edits to estado() from reaching other tests.
class EscribirDatTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  void SetUp() override { estadoInicial(); }
  void TearDown() override { reiniciarEstado(); }
};

}  // namespace

// Whole files for a few set-ups, written out by hand: the writer's file is
// byte for byte what EscribirIni makes of these keys, and the engine accepts
// it.
TEST_F(EscribirDatTest, WholeFilesEqualTheKeyFileWriterAndTheEngineAcceptsThem) {
  // Each case holds a name for the trace, and a function that edits the panels and the shared
  // state. It also holds either the whole expected file or nullptr, which marks the FDP case that
  // is checked key by key.
  struct Caso {
    const char* nombre;
    std::function<void(PanelesAjuste&)> preparar;
    const char* esperado;
  };
  // A small data table for the FDP case; the block closes the file so its contents are on disk
  // before the writer is pointed at it.
  const QString fdp = dir.filePath(QStringLiteral("tabla.txt"));
  {
    QFile f(fdp);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("3\n0.1 0.9 0 0\n0.5 0.6 0 0\n1.0 0.3 0 0\n");
  }
  const Caso casos[] = {
      {"start-up defaults", [](PanelesAjuste&) {},
       "FUNC|NUMBER OF FUNCTIONS|1\nFUNC|NORMALIZED|Y\nFUNC|R POWER OF FUNCTION 1|0\n"
       "FUNC|R SECOND POWER OF FUNCTION 1|0\nFUNC|FUNCTION ALPHA EXPONENT 1|1.0\nFUNC|FUNCTION BETA EXPONENT 1|0\n"
       "FUNC|FUNCTION COEFFICIENT 1|1.0\nFUNC|A VALUE 1|0\n"
       "TRIM|FUNCTION TRIMMING RADIUS 1|25\nTRIM|FUNCTION DELTA VALUE 1|0\nTRIM|TRIMMING TYPE|N\n"
       "GTO|NUMBER OF GAUSSIAN FUNCTIONS|1\nGTO|R POWER OF GTO 1|0\nGTO|GTOs INITIAL EXPONENT 1|1.0\n"
       "GTO|GTOs EXPONENT FIXED 1|N\nGTO|AUTO INITIAL EXP |N\n"
       "MTC|INITIAL MONTECARLO|N\nMTC|MONTECARLO TYPE|0\nMTC|POINTS NUMBER|1000\nMTC|MONTECARLO EXP GTO 1|1\n"
       "MTC|LOWEST MONTECARLO EXP 1|0\nMTC|HIGHEST MONTECARLO EXP 1|2\n"
       "MISC|NUMBER OF ITERATIONS|2000\nMISC|CALCULATION METHOD|1\nMISC|EXIT CRITERIA|1\nMISC|EXIT VALUE|1D-8\n"
       "MISC|GRAPH POINTS|100\n"},
      {"GTO tab, two terms, Monte Carlo, two Gaussians",
       [](PanelesAjuste& p) {
         // With two coefficients in Text10, the file counts two functions. Compare the second BETA
         // exponent, 1, with the typed 0.3 for the first.
         p.SSTab4 = kGTO;
         p.Text10 = QStringLiteral("1,0.5");
         p.Textextend1 = QStringLiteral("0.3");
         // Together with OPTMC 1, the expected MONTECARLO TYPE is 2. The first-run test, which
         // leaves OPTMC as it is, expects 1.
         p.Check3 = true;
         p.OPTMC = 1;
         // Two exponents give two Gaussians. The highest Monte Carlo exponent written is twice
         // each one: 0.5 gives 1 and 2 gives 4.
         p.Text8 = QStringLiteral("0.5,2");
         p.TipoCalculo = 3;
         p.Csalida = 2;
         // The index matches the key number, so this gives "GTOs EXPONENT FIXED 2|Y" while
         // Gaussian 1 stays N.
         estado().ExpFijos[2] = true;
       },
       "FUNC|NUMBER OF FUNCTIONS|2\nFUNC|R POWER OF FUNCTION 1|0\nFUNC|R POWER OF FUNCTION 2|0\nFUNC|NORMALIZED|Y\n"
       "FUNC|R SECOND POWER OF FUNCTION 1|0\nFUNC|R SECOND POWER OF FUNCTION 2|0\n"
       "FUNC|FUNCTION ALPHA EXPONENT 1|0\nFUNC|FUNCTION ALPHA EXPONENT 2|0\n"
       "FUNC|FUNCTION BETA EXPONENT 1|0.3\nFUNC|FUNCTION BETA EXPONENT 2|1\n"
       "FUNC|FUNCTION COEFFICIENT 1|1\nFUNC|FUNCTION COEFFICIENT 2|0.5\nFUNC|A VALUE 1|0\nFUNC|A VALUE 2|0\n"
       "TRIM|FUNCTION TRIMMING RADIUS 1|25\nTRIM|FUNCTION TRIMMING RADIUS 2|25\n"
       "TRIM|FUNCTION DELTA VALUE 1|0\nTRIM|FUNCTION DELTA VALUE 2|0\nTRIM|TRIMMING TYPE|N\n"
       "GTO|NUMBER OF GAUSSIAN FUNCTIONS|2\nGTO|R POWER OF GTO 1|0\nGTO|R POWER OF GTO 2|0\n"
       "GTO|GTOs INITIAL EXPONENT 1|0.5\nGTO|GTOs EXPONENT FIXED 1|N\nGTO|GTOs INITIAL EXPONENT 2|2\n"
       "GTO|GTOs EXPONENT FIXED 2|Y\nGTO|AUTO INITIAL EXP |N\n"
       "MTC|INITIAL MONTECARLO|Y\nMTC|MONTECARLO TYPE|2\nMTC|POINTS NUMBER|1000\n"
       "MTC|MONTECARLO EXP GTO 1|1\nMTC|LOWEST MONTECARLO EXP 1|0\nMTC|HIGHEST MONTECARLO EXP 1|1\n"
       "MTC|MONTECARLO EXP GTO 2|1\nMTC|LOWEST MONTECARLO EXP 2|0\nMTC|HIGHEST MONTECARLO EXP 2|4\n"
       "MISC|NUMBER OF ITERATIONS|2000\nMISC|CALCULATION METHOD|3\nMISC|EXIT CRITERIA|2\nMISC|EXIT VALUE|1D-8\n"
       "MISC|GRAPH POINTS|100\n"},
      // The S-BO term's radius is its A (2), whatever the radius list holds.
      {"S-BO tab, one radius per term, automatic exponents",
       [](PanelesAjuste& p) {
         p.SSTab4 = kSBO;
         // The one A value becomes "A VALUE 1|2" and sets the term's radius.
         p.Text17 = QStringLiteral("2");
         p.Text6 = QStringLiteral("3");
         p.Check1 = true;
         // With automatic exponents, both Gaussians are written with initial exponent 1.0 and
         // highest Monte Carlo exponent 1. The start-up file instead writes 2 for its typed 1.0.
         p.Text3 = QStringLiteral("2");
         p.Text8 = QStringLiteral("automatic");
         Estado& g = estado();
         g.ModoRadioCorte = false;
         g.TipoRecorte = QStringLiteral("S");
         // With the fall type S, this width pulls the written radius to 1.5, which is the A value
         // 2 less 0.5.
         g.TerminosF[1].delta = QStringLiteral("0.5");
         g.ExpAutomaticos = QStringLiteral("Y");
       },
       "FUNC|NUMBER OF FUNCTIONS|1\nFUNC|NORMALIZED|Y\nFUNC|R POWER OF FUNCTION 1|0\n"
       "FUNC|R SECOND POWER OF FUNCTION 1|3\nFUNC|FUNCTION ALPHA EXPONENT 1|0\nFUNC|FUNCTION BETA EXPONENT 1|0\n"
       "FUNC|FUNCTION COEFFICIENT 1|1.0\nFUNC|A VALUE 1|2\n"
       "TRIM|FUNCTION TRIMMING RADIUS 1|1.5\nTRIM|FUNCTION DELTA VALUE 1|0.5\nTRIM|TRIMMING TYPE|S\n"
       "GTO|NUMBER OF GAUSSIAN FUNCTIONS|2\nGTO|R POWER OF GTO 1|0\nGTO|R POWER OF GTO 2|0\n"
       "GTO|GTOs INITIAL EXPONENT 1|1.0\nGTO|GTOs EXPONENT FIXED 1|N\nGTO|GTOs INITIAL EXPONENT 2|1.0\n"
       "GTO|GTOs EXPONENT FIXED 2|N\nGTO|AUTO INITIAL EXP |Y\n"
       "MTC|INITIAL MONTECARLO|N\nMTC|MONTECARLO TYPE|0\nMTC|POINTS NUMBER|1000\n"
       "MTC|MONTECARLO EXP GTO 1|1\nMTC|LOWEST MONTECARLO EXP 1|0\nMTC|HIGHEST MONTECARLO EXP 1|1\n"
       "MTC|MONTECARLO EXP GTO 2|1\nMTC|LOWEST MONTECARLO EXP 2|0\nMTC|HIGHEST MONTECARLO EXP 2|1\n"
       "MISC|NUMBER OF ITERATIONS|2000\nMISC|CALCULATION METHOD|1\nMISC|EXIT CRITERIA|1\nMISC|EXIT VALUE|1D-8\n"
       "MISC|GRAPH POINTS|100\n"},
      {"FDP tab after an STO write",
       [&](PanelesAjuste& p) {
         // A separate STO write runs first so that the state holds its terms. Its keys are
         // discarded; only what it leaves in estado() matters.
         PanelesAjuste sto = panelesIniciales();
         ClavesAjuste(sto, sto.Text8);  // the term count of the last analytic write
         // That write cleared the flag, so it is set again for the FDP write to start as the other
         // cases do.
         estado().MCPendiente = true;
         p.SSTab4 = kFDP;
         // The path comes back as the value of "FDP DATA FILE".
         estado().FicheroFDP = fdp;
         // With no method and no criterion, CALCULATION METHOD is absent and EXIT CRITERIA is
         // written as 0.
         p.TipoCalculo = 0;
         p.Csalida = 0;
       },
       nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Resets before each case, since preparar edits the shared state that the next case would
    // otherwise inherit.
    estadoInicial();
    PanelesAjuste p = panelesIniciales();
    c.preparar(p);
    // The panel's own exponent list is passed as the run's argument. The first-run test shows that
    // a later run can pass a different list.
    const std::vector<ClaveDat> obtenidas = ClavesAjuste(p, p.Text8);
    std::vector<ClaveDat> esperadas;
    if (c.esperado) {
      esperadas = claves(c.esperado);
      // Compares the whole list, so section, value and order must all match.
      EXPECT_EQ(obtenidas, esperadas);
    } else {
      // FDP: the term keys give way to the data file; the trimming of the
      // last analytic write stays; no method and no criterion.
      const auto m = mapa(obtenidas);
      EXPECT_EQ(obtenidas.at(0), (ClaveDat{"FUNC", "NUMBER OF FUNCTIONS", "-1"}));
      EXPECT_EQ(obtenidas.at(1), (ClaveDat{"FUNC", "FDP DATA FILE", fdp}));
      EXPECT_EQ(obtenidas.at(2).clave, QStringLiteral("FUNCTION TRIMMING RADIUS 1"));
      EXPECT_EQ(m.count(QStringLiteral("NORMALIZED")), 0u);
      EXPECT_EQ(m.count(QStringLiteral("CALCULATION METHOD")), 0u);
      EXPECT_EQ(m.at(QStringLiteral("EXIT CRITERIA")), QStringLiteral("0"));
      // The FDP keys serve as their own reference, so the byte check below only confirms that
      // EscribirDat and EscribirIni agree on them.
      esperadas = obtenidas;
    }

    const QString dat = dir.filePath(QStringLiteral("fit.DAT"));
    const QString referencia = dir.filePath(QStringLiteral("reference.DAT"));
    {
      QFile f(referencia);
      // The reference path is reused by every case, so it is truncated to empty before the keys
      // are added one at a time.
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    // Adding the keys one by one, in expected order, through the key-file writer gives the exact
    // bytes EscribirDat must produce.
    for (const ClaveDat& k : esperadas) ASSERT_TRUE(EscribirIni(referencia, k.seccion, k.clave, k.valor));
    // Removes the previous case's output, so a stale file cannot pass the comparison.
    QFile::remove(dat);
    ASSERT_TRUE(EscribirDat(dat, obtenidas));
    EXPECT_EQ(leer(dat), leer(referencia));
    // EscribirDat writes to a ".part" scratch file and renames it, as the failed-write test shows.
    // After a success, no scratch file may remain.
    EXPECT_FALSE(QFile::exists(dat + QStringLiteral(".part")));
    if (c.esperado) {
      EXPECT_EQ(errorDelMotor(dat), 0);
    } else {
      // With a method the engine reads the file; the trimming keys of the
      // last analytic write stay in it and are not read.
      ASSERT_TRUE(EscribirIni(dat, QStringLiteral("MISC"), QStringLiteral("CALCULATION METHOD"), QStringLiteral("3")));
      EXPECT_EQ(errorDelMotor(dat), 0);
    }
  }
}

// The panels come back tidied, and the shared tables follow the keys.
TEST_F(EscribirDatTest, TidiedPanelsAndSharedTables) {
  struct Caso {
    const char* nombre;
    std::function<void(PanelesAjuste&)> preparar;
    std::function<void(const PanelesAjuste&, const std::vector<ClaveDat>&)> comprobar;
  };
  // Looks up a key by name. Because .at throws on a missing key, a key the writer left out fails
  // the case rather than comparing against an empty value.
  auto valor = [](const std::vector<ClaveDat>& v, const char* k) { return mapa(v).at(QLatin1String(k)); };
  const Caso casos[] = {
      {"STO lists padded to the longest",
       [](PanelesAjuste& p) {
         // Text1 has three entries, so the other lists are padded with 1 up to three. Text1's
         // third entry, 2, becomes term 3's r power in the state.
         p.Text12 = QStringLiteral("2,3");
         p.Text2 = QStringLiteral("0.5");
         p.Text1 = QStringLiteral("1,0,2");
       },
       [&](const PanelesAjuste& p, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(p.Text2, QStringLiteral("0.5,1,1"));
         EXPECT_EQ(p.Text12, QStringLiteral("2,3,1"));
         EXPECT_EQ(estado().NumFuncionesF, 3);
         for (int i = 1; i <= 3; ++i) {
           EXPECT_EQ(valor(v, qPrintable(QStringLiteral("FUNCTION BETA EXPONENT %1").arg(i))), QStringLiteral("0"));
           EXPECT_EQ(valor(v, qPrintable(QStringLiteral("A VALUE %1").arg(i))), QStringLiteral("0"));
         }
         EXPECT_EQ(estado().TerminosF[3].potenciaR, QStringLiteral("2"));
       }},
      {"S-BO fields blank",
       [](PanelesAjuste& p) {
         p.SSTab4 = kSBO;
         // The blanks are refilled and concatenate to "1103". The file gets R POWER 0 and SECOND
         // POWER 3, while the state's term holds 3 and 0 in the other order.
         p.Text17 = p.Text18 = p.Text19 = p.Text20 = QString();
       },
       [&](const PanelesAjuste& p, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(p.Text17 + p.Text18 + p.Text19 + p.Text20, QStringLiteral("1103"));
         EXPECT_EQ(valor(v, "R POWER OF FUNCTION 1"), QStringLiteral("0"));
         EXPECT_EQ(valor(v, "R SECOND POWER OF FUNCTION 1"), QStringLiteral("3"));
         EXPECT_EQ(estado().TerminosF[1].potenciaR, QStringLiteral("3"));
         EXPECT_EQ(estado().TerminosF[1].segundaPotenciaR, QStringLiteral("0"));
       }},
      {"GTO writes the powers before NORMALIZED",
       [](PanelesAjuste& p) { p.SSTab4 = kGTO; },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         // On the GTO tab the r power comes right after NUMBER OF FUNCTIONS, and NORMALIZED comes
         // next. This differs from the start-up file's order.
         EXPECT_EQ(posicion(v, "R POWER OF FUNCTION 1"), 1);
         EXPECT_EQ(posicion(v, "NORMALIZED"), 2);
       }},
      {"blank Gaussian count", [](PanelesAjuste& p) { p.Text3 = QStringLiteral(" "); },
       [](const PanelesAjuste& p, const std::vector<ClaveDat>&) { EXPECT_EQ(p.Text3, QStringLiteral("1")); }},
      {"Gaussian count 0.4 with automatic exponents",
       [](PanelesAjuste& p) {
         // A count of 0.4 comes back as 1, and automatic exponents still write "AUTO INITIAL EXP
         // |Y".
         p.Text3 = QStringLiteral("0.4");
         estado().ExpAutomaticos = QStringLiteral("Y");
       },
       [&](const PanelesAjuste& p, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(p.Text3, QStringLiteral("1"));
         EXPECT_EQ(valor(v, "AUTO INITIAL EXP "), QStringLiteral("Y"));
       }},
      {"count follows the typed exponents",
       [](PanelesAjuste& p) {
         // A count of 3 with only two exponents typed is cut to 2, both in the panel and in the
         // file.
         p.Text3 = QStringLiteral("3");
         p.Text8 = QStringLiteral("1,2");
       },
       [&](const PanelesAjuste& p, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(p.Text3, QStringLiteral("2"));
         EXPECT_EQ(valor(v, "NUMBER OF GAUSSIAN FUNCTIONS"), QStringLiteral("2"));
       }},
      {"r powers cut to the count",
       [](PanelesAjuste& p) {
         p.Text8 = QStringLiteral("1,2");
         // There are three r powers for two Gaussians, so the list is cut to the first two.
         p.text4 = QStringLiteral("0,1,2");
       },
       [](const PanelesAjuste& p, const std::vector<ClaveDat>&) { EXPECT_EQ(p.text4, QStringLiteral("0,1")); }},
      {"r powers padded with the first",
       [](PanelesAjuste& p) {
         p.Text8 = QStringLiteral("1,2,3");
         // One r power for three Gaussians is repeated, and the state's third Gaussian takes it
         // too.
         p.text4 = QStringLiteral("1");
       },
       [](const PanelesAjuste& p, const std::vector<ClaveDat>&) {
         EXPECT_EQ(p.text4, QStringLiteral("1,1,1"));
         EXPECT_EQ(estado().TerminosG[3].potenciaR, QStringLiteral("1"));
       }},
      {"one radius per term",
       [](PanelesAjuste& p) {
         p.Text1 = QStringLiteral("0,0,0");
         // Only one radius is typed for three terms, so the missing ones are filled with 25. With
         // fall type H and term 2's width 0.5, that term is written as 24.5 while the state keeps
         // 25.
         p.Text6 = QStringLiteral("4");
         p.Check1 = true;
         estado().ModoRadioCorte = false;
         estado().TipoRecorte = QStringLiteral("H");
         estado().TerminosF[2].delta = QStringLiteral("0.5");
       },
       [&](const PanelesAjuste& p, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(p.Text6, QStringLiteral("4,25,25"));
         EXPECT_EQ(valor(v, "FUNCTION TRIMMING RADIUS 1"), QStringLiteral("4"));
         EXPECT_EQ(valor(v, "FUNCTION TRIMMING RADIUS 2"), QStringLiteral("24.5"));
         EXPECT_EQ(valor(v, "FUNCTION DELTA VALUE 2"), QStringLiteral("0.5"));
         EXPECT_EQ(estado().TerminosF[2].radioCorte, QStringLiteral("25"));
       }},
      // A cut cuts at the radius typed, whatever widths a fall chosen
      // before left in the state, with one radius per term as with one.
      {"cut, one radius per term, widths of an earlier fall",
       [](PanelesAjuste& p) {
         p.Text1 = QStringLiteral("0,0");
         // With the cut type T, the deltas left in the state are ignored: each radius is written
         // as typed and each width as 0.
         p.Text6 = QStringLiteral("4.5,3.5");
         p.Check1 = true;
         estado().ModoRadioCorte = false;
         estado().TipoRecorte = QStringLiteral("T");
         estado().DeltaRecorte = 1.0;
         estado().TerminosF[1].delta = QStringLiteral("1");
         estado().TerminosF[2].delta = QStringLiteral("0.5");
       },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(valor(v, "FUNCTION TRIMMING RADIUS 1"), QStringLiteral("4.5"));
         EXPECT_EQ(valor(v, "FUNCTION TRIMMING RADIUS 2"), QStringLiteral("3.5"));
         EXPECT_EQ(valor(v, "FUNCTION DELTA VALUE 1"), QStringLiteral("0"));
         EXPECT_EQ(valor(v, "FUNCTION DELTA VALUE 2"), QStringLiteral("0"));
         EXPECT_EQ(valor(v, "TRIMMING TYPE"), QStringLiteral("T"));
       }},
      {"cut, one radius, width of an earlier fall",
       [](PanelesAjuste& p) {
         p.Text6 = QStringLiteral("4.5");
         p.Check1 = true;
         estado().TipoRecorte = QStringLiteral("T");
         estado().DeltaRecorte = 1.0;
       },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(valor(v, "FUNCTION TRIMMING RADIUS 1"), QStringLiteral("4.5"));
         EXPECT_EQ(valor(v, "FUNCTION DELTA VALUE 1"), QStringLiteral("0"));
       }},
      // A term whose A the padding filled in is trimmed at that A, as a
      // typed one is: the radii are the tidied A values.
      {"S-BO, an A value padded",
       [](PanelesAjuste& p) {
         p.SSTab4 = kSBO;
         p.Text17 = QStringLiteral("1.0");
         // Text18 has two entries against Text17's one, so Text17 is padded with 1. Text6 follows
         // it, and both radii are written as 1.
         p.Text18 = QStringLiteral("1.0,1.0");
         p.Text19 = p.Text20 = QStringLiteral("0,0");
         p.Text6 = QStringLiteral("1.0");  // the window's mirror of the A values
         p.Check1 = true;
         estado().ModoRadioCorte = false;
         estado().TipoRecorte = QStringLiteral("T");
       },
       [&](const PanelesAjuste& p, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(p.Text17, QStringLiteral("1.0,1"));
         EXPECT_EQ(p.Text6, QStringLiteral("1.0,1"));
         EXPECT_EQ(valor(v, "A VALUE 2"), QStringLiteral("1"));
         EXPECT_EQ(valor(v, "FUNCTION TRIMMING RADIUS 1"), QStringLiteral("1"));
         EXPECT_EQ(valor(v, "FUNCTION TRIMMING RADIUS 2"), QStringLiteral("1"));
         EXPECT_EQ(valor(v, "FUNCTION DELTA VALUE 2"), QStringLiteral("0"));
         EXPECT_EQ(estado().TerminosF[2].radioCorte, QStringLiteral("1"));
       }},
      {"S-BO, A values longer than the radius list",
       [](PanelesAjuste& p) {
         p.SSTab4 = kSBO;
         p.Text17 = QStringLiteral("2,3.5,4");
         // The S-BO tab replaces the radius list with the A values, so three radii are written
         // where one was typed.
         p.Text6 = QStringLiteral("25.0");
         estado().ModoRadioCorte = false;
         estado().TipoRecorte = QStringLiteral("T");
       },
       [&](const PanelesAjuste& p, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(p.Text6, QStringLiteral("2,3.5,4"));
         EXPECT_EQ(valor(v, "FUNCTION TRIMMING RADIUS 3"), QStringLiteral("4"));
       }},
      {"one radius for all",
       [](PanelesAjuste& p) {
         p.Text1 = QStringLiteral("0,0");
         // Both terms get one radius: 7 less the width 0.5 gives 6.5, and the width is written for
         // each term.
         p.Text6 = QStringLiteral("3,7");
         p.Check1 = true;
         estado().DeltaRecorte = 0.5;
         estado().TipoRecorte = QStringLiteral("S");
       },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         for (const char* k : {"FUNCTION TRIMMING RADIUS 1", "FUNCTION TRIMMING RADIUS 2"})
           EXPECT_EQ(valor(v, k), QStringLiteral("6.5"));
         EXPECT_EQ(valor(v, "FUNCTION DELTA VALUE 2"), QStringLiteral("0.5"));
         EXPECT_EQ(valor(v, "TRIMMING TYPE"), QStringLiteral("S"));
       }},
      {"trimming off on GSTO",
       [](PanelesAjuste& p) {
         // Trimming is not switched on here, so on the GSTO tab the type is forced to N both in
         // the file and in the state.
         p.SSTab4 = kGSTO;
         estado().TipoRecorte = QStringLiteral("H");
       },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(valor(v, "TRIMMING TYPE"), QStringLiteral("N"));
         EXPECT_EQ(estado().TipoRecorte, QStringLiteral("N"));
       }},
      {"trimming off on S-BO keeps the type",
       [](PanelesAjuste& p) {
         // Trimming is also off here, but the S-BO tab writes the state's type unchanged.
         p.SSTab4 = kSBO;
         estado().TipoRecorte = QStringLiteral("H");
       },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(valor(v, "TRIMMING TYPE"), QStringLiteral("H"));
       }},
      {"automatic exponents, three Gaussians",
       [](PanelesAjuste& p) {
         p.Text3 = QStringLiteral("3");
         estado().ExpAutomaticos = QStringLiteral("Y");
       },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         int iniciales = 0, fijos = 0, filas = 0;
         for (const auto& c : v) {
           // Each match adds 1. Checking for exactly three of each means no Gaussian's key may be
           // missing or written twice.
           iniciales += c.clave.startsWith(QLatin1String("GTOs INITIAL EXPONENT ")) && c.valor == "1.0";
           fijos += c.clave.startsWith(QLatin1String("GTOs EXPONENT FIXED "));
           filas += c.clave.startsWith(QLatin1String("MONTECARLO EXP GTO "));
         }
         EXPECT_EQ(iniciales, 3);
         EXPECT_EQ(fijos, 3);
         EXPECT_EQ(filas, 3);
       }},
      {"blank after a comma is kept; Monte Carlo defaults from the exponents",
       [](PanelesAjuste& p) { p.Text8 = QStringLiteral("2.5, 0.5"); },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         // The space after the comma is kept in the value. The highest Monte Carlo exponents are
         // twice 2.5 and twice 0.5, that is 5 and 1.
         EXPECT_EQ(valor(v, "GTOs INITIAL EXPONENT 2"), QStringLiteral(" 0.5"));
         EXPECT_EQ(valor(v, "HIGHEST MONTECARLO EXP 1"), QStringLiteral("5"));
         EXPECT_EQ(valor(v, "HIGHEST MONTECARLO EXP 2"), QStringLiteral("1"));
         EXPECT_EQ(valor(v, "LOWEST MONTECARLO EXP 1"), QStringLiteral("0"));
       }},
      {"edited Monte Carlo rows are written as they stand",
       [](PanelesAjuste&) {
         // Edited rows are indexed from 0 and written under key number 1. A row not applied is
         // written as 0, and the interval 0.25 to 7.0 is written as 0.25 and 7.
         estado().MCModificado = true;
         estado().MCAplicado[0] = false;
         estado().IntervaloMCInicial[0] = 0.25;
         estado().IntervaloMCFinal[0] = 7.0;
       },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(valor(v, "MONTECARLO EXP GTO 1"), QStringLiteral("0"));
         EXPECT_EQ(valor(v, "LOWEST MONTECARLO EXP 1"), QStringLiteral("0.25"));
         EXPECT_EQ(valor(v, "HIGHEST MONTECARLO EXP 1"), QStringLiteral("7"));
       }},
      {"no method, no criterion, no power criterion",
       [](PanelesAjuste& p) {
         p.TipoCalculo = 0;
         p.Csalida = 0;
         // With no method, this value is reset to 2 and no FIT CRITERIA POW key is written.
         estado().PotenciaCriterio = 3.0;
       },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(posicion(v, "CALCULATION METHOD"), -1);
         EXPECT_EQ(posicion(v, "FIT CRITERIA POW"), -1);
         EXPECT_EQ(valor(v, "EXIT CRITERIA"), QStringLiteral("0"));
         EXPECT_EQ(estado().PotenciaCriterio, 2.0);
       }},
      {"power criterion in use",
       [](PanelesAjuste& p) {
         // With the power criterion in use, the panel's 4 is written as FIT CRITERIA POW and also
         // stored in the state as 4.0.
         estado().ConCriterioPotencia = true;
         p.textextend2 = QStringLiteral("4");
       },
       [&](const PanelesAjuste&, const std::vector<ClaveDat>& v) {
         EXPECT_EQ(valor(v, "FIT CRITERIA POW"), QStringLiteral("4"));
         EXPECT_EQ(estado().PotenciaCriterio, 4.0);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    estadoInicial();
    PanelesAjuste p = panelesIniciales();
    c.preparar(p);
    // The checks read both the keys and the panels, since ClavesAjuste tidies the panels in place.
    const auto v = ClavesAjuste(p, p.Text8);
    c.comprobar(p, v);
  }
}

// Only the first run of a calculation asks for the Monte Carlo search.
TEST_F(EscribirDatTest, MonteCarloSearchOnTheFirstRunOnly) {
  PanelesAjuste p = panelesIniciales();
  p.Check3 = true;
  // The order of the two calls matters: the first call clears MCPendiente, which is what turns the
  // search off for the second.
  auto primera = mapa(ClavesAjuste(p, p.Text8));
  EXPECT_EQ(primera.at(QStringLiteral("INITIAL MONTECARLO")), QStringLiteral("Y"));
  EXPECT_EQ(primera.at(QStringLiteral("MONTECARLO TYPE")), QStringLiteral("1"));
  EXPECT_FALSE(estado().MCPendiente);
  // A later run passes its own exponent list. It becomes Gaussian 1's initial exponent while the
  // point count stays at 1000.
  auto segunda = mapa(ClavesAjuste(p, QStringLiteral("0.7")));
  EXPECT_EQ(segunda.at(QStringLiteral("INITIAL MONTECARLO")), QStringLiteral("N"));
  EXPECT_EQ(segunda.at(QStringLiteral("MONTECARLO TYPE")), QStringLiteral("0"));
  EXPECT_EQ(segunda.at(QStringLiteral("POINTS NUMBER")), QStringLiteral("1000"));
  EXPECT_EQ(segunda.at(QStringLiteral("GTOs INITIAL EXPONENT 1")), QStringLiteral("0.7"));
}

// Every Gaussian the file counts has its initial exponent, its fixed mark
// and, with the Monte Carlo search asked for, its row, whatever list of
// exponents the run starts from; the engine's reader accepts each file.
TEST_F(EscribirDatTest, EveryCountedGaussianHasTheKeysTheEngineRequires) {
  const struct {
    const char* nombre;
    const char* Text3;
    const char* text4;
    const char* Text8;
    const char* exponentes;  // the run's argument
    const char* esperados;   // the initial exponents written
  } casos[] = {
      // A project's panel with a blank exponent list: the field's default
      // "1.0" is its list, and the count follows it, as for typed exponents.
      {"blank exponents, three Gaussians", "3", "0,0,1", "", "", "1.0"},
      {"blank exponents typed as blanks", "2", "0", "  ", "  ", "1.0"},
      // A radius scan: the previous run's exponents, fewer than the count.
      {"scan run left one exponent too few", "3", "0", "1,2,3", "0.5,0.7", "0.5,0.7,0.7"},
      {"scan run left none", "2", "0", "1,2", "", "1,2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    estadoInicial();
    PanelesAjuste p = panelesIniciales();
    p.Check3 = true;  // the search asks for one row per Gaussian
    p.Text3 = QLatin1String(c.Text3);
    p.text4 = QLatin1String(c.text4);
    p.Text8 = QLatin1String(c.Text8);
    const std::vector<ClaveDat> v = ClavesAjuste(p, QLatin1String(c.exponentes));
    const auto m = mapa(v);
    const QStringList esperados = QString::fromLatin1(c.esperados).split(QLatin1Char(','));
    // The written count and the panel's count must both equal the number of expected exponents.
    EXPECT_EQ(m.at(QStringLiteral("NUMBER OF GAUSSIAN FUNCTIONS")), QString::number(esperados.size()));
    EXPECT_EQ(p.Text3, QString::number(esperados.size()));
    for (int j = 1; j <= esperados.size(); ++j) {
      EXPECT_EQ(m.at(QStringLiteral("GTOs INITIAL EXPONENT %1").arg(j)), esperados[j - 1]) << j;
      EXPECT_EQ(m.at(QStringLiteral("GTOs EXPONENT FIXED %1").arg(j)), QStringLiteral("N")) << j;
      EXPECT_EQ(m.count(QStringLiteral("MONTECARLO EXP GTO %1").arg(j)), 1u) << j;
    }
    const QString dat = dir.filePath(QStringLiteral("fit.DAT"));
    // Each file is also written out and read by the engine, so a Gaussian without its keys would
    // show up as an input error.
    ASSERT_TRUE(EscribirDat(dat, v));
    EXPECT_EQ(errorDelMotor(dat), 0);
  }
}

// A failed write is reported and leaves no scratch file behind.
TEST_F(EscribirDatTest, FailedWriteIsReported) {
  PanelesAjuste p = panelesIniciales();
  const auto v = ClavesAjuste(p, p.Text8);
  FalloArchivo error;
  // The folder does not exist, so the write fails with the cause CarpetaAusente.
  EXPECT_FALSE(EscribirDat(dir.filePath(QStringLiteral("missing/fit.DAT")), v, &error));
  EXPECT_EQ(CausaDe(error), CausaFallo::CarpetaAusente);
  // A folder in the file's place: the scratch file is written, the rename fails.
  const QString dat = dir.filePath(QStringLiteral("fit.DAT"));
  // Creating fit.DAT/x leaves a folder where the file should go, so the rename onto it fails.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("fit.DAT/x")));
  EXPECT_FALSE(EscribirDat(dat, v, &error));
  EXPECT_FALSE(QFile::exists(dat + QStringLiteral(".part")));
  // The failed write removed its scratch file and left the folder where it was.
  EXPECT_TRUE(QFileInfo(dat).isDir());
}
