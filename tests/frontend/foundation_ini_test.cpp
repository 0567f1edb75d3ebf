// Key-file reader and writer, byte for byte, and the results reader of the radius scan.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/estado.h"
#include "foundation/ini.h"

using namespace krtview;

namespace {

// Each test gets its own temporary folder, removed with the fixture, so files written by one test
// never reach another; put writes raw bytes and bytes reads them back, giving "<missing>" for a
// file that cannot be opened so that the comparison fails visibly.
class KeyFile : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const QString& name = QStringLiteral("k.ini")) const { return dir.filePath(name); }
  // A failed open ends only this helper, since ASSERT returns from the void function it is in, not
  // from the calling test.
  void put(const QByteArray& bytes, const QString& name = QStringLiteral("k.ini")) {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray bytes(const QString& name = QStringLiteral("k.ini")) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
};

}  // namespace

TEST_F(KeyFile, WriterProducesTheExactBytes) {
  struct Caso {
    const char* nombre;
    QByteArray antes;
    const char *seccion, *clave, *valor;
    QByteArray despues;
  };
  // Two sections with blank lines and "\r\r\n" separators; the expected bytes below show that a
  // rewrite turns the leading "\r\r\n" into two CRLF lines, while an insertion leaves the
  // separator before [TRIM] byte for byte.
  const QByteArray dos = "\r\r\n[FUNC]\r\n\r\nA=1\r\n\r\nB=2\r\n\r\r\n[TRIM]\r\nX=5\r\n";
  const Caso casos[] = {
      {"new file", "", "FUNC", "A", "1", "\r\r\n[FUNC]\r\nA=1\r\n"},
      {"second key appended", "\r\r\n[FUNC]\r\nA=1\r\n", "FUNC", "B", "2", "\r\r\n[FUNC]\r\nA=1\r\nB=2\r\n"},
      {"replacement in place, empty lines above dropped, below kept", dos, "FUNC", "a", "9",
       "\r\n\r\n[FUNC]\r\na=9\r\n\r\nB=2\r\n\r\n\r\n[TRIM]\r\nX=5\r\n"},
      {"insertion before the next header", dos, "func", "C", "3",
       "\r\n\r\n[FUNC]\r\nA=1\r\nB=2\r\nC=3\r\n\r\r\n[TRIM]\r\nX=5\r\n"},
      {"insertion when the next header is the last line", "[FUNC]\r\nA=1\r\n[TRIM]", "FUNC", "C", "3",
       "[FUNC]\r\nA=1\r\nC=3\r\n\r\r\n[TRIM]\r\n"},
      {"append to the last section keeps the file as it was", "[FUNC]\nA=1\n\n", "FUNC", "B", "2",
       "[FUNC]\nA=1\n\nB=2\r\n"},
      {"append after a last line without line end", "[FUNC]\r\nA=1", "FUNC", "B", "2", "[FUNC]\r\nA=1\r\nB=2\r\n"},
      {"new section after others", "[FUNC]\r\nA=1\r\n", "MISC", "K", " v ", "[FUNC]\r\nA=1\r\n\r\r\n[MISC]\r\nK= v \r\n"},
      {"keys differing by a blank are different", "[S]\r\nKEY=1\r\n", "S", "KEY ", "2", "[S]\r\nKEY=1\r\nKEY =2\r\n"},
      {"only the first of two sections is written", "[S]\r\nA=1\r\n[S]\r\nB=1\r\n", "S", "B", "2",
       "[S]\r\nA=1\r\nB=2\r\n\r\r\n[S]\r\nB=1\r\n"},
      {"lone CR line ends", "[S]\rA=1\r[T]\rB=1\r", "S", "A", "2", "[S]\r\nA=2\r\n[T]\r\nB=1\r\n"},
  };
  // put rewrites k.ini for every case, so each case starts from its own bytes; the system text of
  // the failure is printed to tell why a write was refused.
  for (const auto& c : casos) {
    put(c.antes);
    FalloArchivo fallo;
    EXPECT_TRUE(EscribirIni(path(), c.seccion, c.clave, c.valor, &fallo)) << c.nombre << " " << fallo.sistema.toStdString();
    EXPECT_EQ(bytes(), c.despues) << c.nombre;
  }
}

// One file mixes CRLF, LF and lone CR line ends, two sections whose names differ only in case, and
// UTF-8 names, so every lookup rule below is checked against the same bytes.
TEST_F(KeyFile, ReaderRules) {
  put("A=before any section\r\n[General]\r\n\r\nNUMBER OF FUNCTIONS=3\r\nx=a=b=c\r\nsp=  two  \r\n"
      "no equals sign here\r\nKEY=1\r\n[Twice]\nK1=first\n[TWICE]\rK1=second\rK2=only second\r[lf]\nv=lf\n"
      "[Secci\xc3\xb3n]\n\xc3\x91" "ame=e\xc3\xb1" "e\nK=kelvin\n");
  struct Caso {
    const char *seccion, *clave, *valor;
  };
  const Caso casos[] = {
      {"general", "Number Of Functions", "3"},  // letter case does not count
      {"General", "x", "a=b=c"},                // everything after the first "="
      {"General", "sp", "  two  "},             // blanks are kept
      {"General", "KEY ", ""},                  // but they count in keys
      {"General", "A", ""},                     // lines before the first header
      {"Twice", "K1", "first"},                 // only the first section of a name
      {"Twice", "K2", ""},
      {"LF", "v", "lf"},
      {"Missing", "K1", ""},
      {"SECCI\xc3\x93N", "\xc3\xb1" "AME", "e\xc3\xb1" "e"},  // letters beyond ASCII too
      {"secci\xc3\xb3n", "\xe2\x84\xaa", "kelvin"},          // the Kelvin sign is a k in lower case
  };
  // The whole file read at once answers every lookup as LeerIni does.
  const auto todas = LeerClavesIni(path());
  // ASSERT rather than EXPECT because the loop dereferences todas.
  ASSERT_TRUE(todas.has_value());
  for (const auto& c : casos) {
    EXPECT_EQ(LeerIni(path(), c.seccion, c.clave), QString::fromUtf8(c.valor)) << c.clave;
    EXPECT_EQ(todas->Valor(c.seccion, c.clave), QString::fromUtf8(c.valor)) << c.clave;
  }
  // K2 exists only in the second section named Twice, which lookups never reach, so it counts as
  // absent.
  EXPECT_TRUE(todas->TieneClave("twice", "k1"));
  EXPECT_FALSE(todas->TieneClave("Twice", "K2"));
  EXPECT_FALSE(LeerClavesIni(path("missing.ini")).has_value());
  EXPECT_TRUE(ExisteSeccion(path(), "TWICE"));
  // A trailing blank makes a different section name, as it does for keys.
  EXPECT_FALSE(ExisteSeccion(path(), "Twice "));

  // A header that ends in blanks keeps its "]" in the name.
  put("[S]  \r\nk=1\r\n");
  // Worked example: the header line "[S]  " answers to the name "S] ", so asking for "S" finds
  // nothing.
  EXPECT_EQ(LeerIni(path(), "S] ", "k"), QStringLiteral("1"));
  EXPECT_EQ(LeerIni(path(), "S", "k"), QString());
}

// The fourth write uses lower-case section and key; since lookup ignores case it replaces A in
// place, so A then reads "one" and C is untouched.
TEST_F(KeyFile, WriteThenReadRoundTrip) {
  put("");
  ASSERT_TRUE(EscribirIni(path(), "FUNC", "A", "1"));
  ASSERT_TRUE(EscribirIni(path(), "TRIM", "B", "x y"));
  ASSERT_TRUE(EscribirIni(path(), "FUNC", "C", "3"));
  ASSERT_TRUE(EscribirIni(path(), "func", "a", "one"));
  EXPECT_EQ(LeerIni(path(), "FUNC", "A"), QStringLiteral("one"));
  EXPECT_EQ(LeerIni(path(), "FUNC", "C"), QStringLiteral("3"));
  EXPECT_EQ(LeerIni(path(), "TRIM", "B"), QStringLiteral("x y"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"k.ini"});  // no scratch file left
}

// Writing to a file that does not exist fails, names the file in err.ruta, and does not create it.
TEST_F(KeyFile, FailuresAreReturnedAndChangeNothing) {
  FalloArchivo err;
  EXPECT_FALSE(EscribirIni(path("missing.ini"), "S", "K", "V", &err));
  EXPECT_EQ(err.ruta, path("missing.ini"));
  EXPECT_FALSE(QFile::exists(path("missing.ini")));  // never created
  EXPECT_FALSE(CrearSeccion(path("missing.ini"), "S"));
  EXPECT_EQ(LeerIni(path("missing.ini"), "S", "K"), QString());
  EXPECT_FALSE(ExisteSeccion(path("missing.ini"), "S"));

  // A file that cannot be replaced (its folder refuses new files, even for root).
  const QString procFile = QStringLiteral("/proc/self/comm");
  // Skipped where /proc is absent; reading before and after shows that the refused write left the
  // content as it was.
  if (QFile::exists(procFile)) {
    const QString before = LeerIni(procFile, "S", "K");
    EXPECT_FALSE(EscribirIni(procFile, "S", "K", "V", &err));
    EXPECT_EQ(LeerIni(procFile, "S", "K"), before);
  }
}

// Four sections are written but 3 is expected: the [language] header section is not counted, and
// "English" and "english" are listed separately in file order.
TEST_F(KeyFile, SectionList) {
  Arreglo<QString> nombres;
  put("[language]\r\nlanguage=English\r\n\r\n[English]\r\n1=a\r\n\r\r\n[Español]\r\n1=b\r\n[english]\r\n");
  EXPECT_EQ(LeerSecciones(path(), nombres), 3);
  ASSERT_EQ(nombres.UBound(), 3);
  EXPECT_EQ(nombres[1], QStringLiteral("English"));
  EXPECT_EQ(nombres[2], QString::fromUtf8("Español"));
  EXPECT_EQ(nombres[3], QStringLiteral("english"));

  put("[language]\r\nlanguage=x\r\n");
  // A file holding only [language] gives 0 and leaves the array unchanged; no sections at all, or
  // no file, gives -1.
  EXPECT_EQ(LeerSecciones(path(), nombres), 0);
  EXPECT_EQ(nombres.UBound(), 3);  // left as it was
  put("no sections\r\n");
  EXPECT_EQ(LeerSecciones(path(), nombres), -1);
  EXPECT_EQ(LeerSecciones(path("missing.ini"), nombres), -1);
}

TEST_F(KeyFile, ResultsOfOneScanRun) {
  reiniciarEstado();
  estado().CarpetaProyecto = dir.path() + QLatin1Char('/');
  estado().LimiteR = 7.0;
  put("1.0\r\n2.0\r\n25.0\r\n   0.5\r\n   1.2\r\n   0.1\r\n   3.4\r\n", "G(r).RES");
  struct Caso {
    QByteArray informe;
    int n;
    const char* resultado;
    bool error;
  };
  const Caso casos[] = {
      {"  VEQ-KRT results\r\nmore\r\n", 2, "   0.5,   0.1", false},
      {"  VEQ-KRT results\r\n", 1, "   0.5", false},
      {"  VEQ-KRT results\r\n", 3, "   0.5,   0.1", false},  // the file ends: no more exponents
      {"*** NUMERICAL MALFUNCTION ***\r\n", 2, "ERROR", true},
      {"INPUT ERROR in key X\r\n", 2, "ERROR", true},
      {"Error in key X\r\n", 2, "   0.5,   0.1", false},  // letter case counts
      {"", 2, "", false},
  };
  for (const auto& c : casos) {
    // Reset for every case, so an error flagged by one report does not carry into the next check.
    estado().ErrorCalculo = false;
    put(c.informe, "p.RES");
    EXPECT_EQ(LeerResultados(path("p.RES"), c.n), QString::fromUtf8(c.resultado)) << c.informe.constData();
    EXPECT_EQ(estado().ErrorCalculo, c.error) << c.informe.constData();
  }
  // 25.0 is the third line of G(r).RES, replacing the 7.0 set above.
  EXPECT_EQ(estado().LimiteR, 25.0);

  estado().LimiteR = 7.0;
  // A third line that is not a number gives an empty result and leaves LimiteR as it was.
  put("1.0\r\n2.0\r\nabc\r\n0.5\r\n1.2\r\n", "G(r).RES");
  put("ok\r\n", "p.RES");
  EXPECT_EQ(LeerResultados(path("p.RES"), 1), QString());
  EXPECT_EQ(estado().LimiteR, 7.0);

  // Without G(r).RES the result is likewise empty and LimiteR is kept.
  QFile::remove(path("G(r).RES"));
  EXPECT_EQ(LeerResultados(path("p.RES"), 1), QString());
  EXPECT_EQ(estado().LimiteR, 7.0);
  reiniciarEstado();
}
