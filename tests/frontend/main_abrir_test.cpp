// File > Open: the reader on plain bytes (refusals, values, encodings), and
// the main window opening saved projects (round trip, state, refusals).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "main/abrir_proyecto.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

const QByteArray kMarco(40, '*');

// A small valid file with the lines given after the header and the name.
QByteArray Fichero(const QByteArray& lineas, const QByteArray& nombre = "H2") {
  return kMarco + "\r\n[PROJECT PATH]\r\n" + kMarco + "\r\nFILE NAME=" + nombre + "\r\n" + lineas;
}

TEST(LeerProyecto, RefusedFiles) {
  struct Caso {
    const char* nombre;
    QByteArray bytes;
    FalloProyecto fallo;
    const char* clave;
  };
  const Caso casos[] = {
      {"no header", "FILE NAME=H2\r\n" + kMarco + "\r\n", FalloProyecto::Cabecera, ""},
      {"short frame", QByteArray(39, '*') + "\r\nFILE NAME=H2\r\n", FalloProyecto::Cabecera, ""},
      {"tab options 7", Fichero("TAB OPTIONS=7\r\n"), FalloProyecto::Valor, "TAB OPTIONS"},
      {"huge count", Fichero("FITTING GTO NUMBER=1000000000\r\n"), FalloProyecto::Valor, "FITTING GTO NUMBER"},
      {"101 Gaussians", Fichero("FITTING GTO NUMBER=101\r\n"), FalloProyecto::Valor, "FITTING GTO NUMBER"},
      {"name leaves the folder", Fichero("", "../x"), FalloProyecto::Valor, "FILE NAME"},
      {"empty name", Fichero("", ""), FalloProyecto::Valor, "FILE NAME"},
      {"name with a separator", Fichero("", "a/b"), FalloProyecto::Valor, "FILE NAME"},
      {"name with a quote", Fichero("", "a\"b"), FalloProyecto::Valor, "FILE NAME"},
      {"draw not numeric", Fichero("DRAW1=x\r\n"), FalloProyecto::Valor, "DRAW1"},
      {"function tab 5", Fichero("FUNCTION OPTION=5\r\n"), FalloProyecto::Valor, "FUNCTION OPTION"},
      {"cutting type not numeric", Fichero("CUTTING TYPE=soft\r\n"), FalloProyecto::Valor, "CUTTING TYPE"},
      {"method not numeric", Fichero("CALCULATION METHOD=\r\n"), FalloProyecto::Valor, "CALCULATION METHOD"},
      {"power switch not numeric", Fichero("WITH FIT CRITERIA =on\r\n"), FalloProyecto::Valor, "WITH FIT CRITERIA "},
      {"empty file", QByteArray(), FalloProyecto::Lectura, ""},
      {"criterion 9", Fichero("CRITERIA=9\r\n"), FalloProyecto::Lectura, ""},
      {"data flag not numeric", Fichero("FDP ACCEPTED=yes\r\n"), FalloProyecto::Lectura, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const LecturaProyecto l = LeerProyecto(c.bytes);
    EXPECT_EQ(l.fallo, c.fallo);
    EXPECT_EQ(l.claveRechazada, QString::fromLatin1(c.clave));
  }
}

TEST(LeerProyecto, ValuesAndFallbacks) {
  // Missing keys: what a new project starts with.
  {
    const LecturaProyecto l = LeerProyecto(Fichero(""));
    ASSERT_EQ(l.fallo, FalloProyecto::Ninguno);
    EXPECT_EQ(l.p.OpcionRecorte, 2);
    EXPECT_EQ(l.p.TipoCalculo, 1);
    EXPECT_TRUE(l.NormBO);
    EXPECT_FALSE(l.NormGTO);
    EXPECT_FALSE(l.ScanActivo);
    EXPECT_TRUE(l.ModoRadioCorte);
    EXPECT_FALSE(l.MCModificado);
    EXPECT_EQ(l.TipoRecorte, "N");
    EXPECT_EQ(l.p.Text6, "25.0");
    EXPECT_EQ(l.p.Vsalida, "8");
    EXPECT_EQ(l.p.Combo2, "100");
    EXPECT_FALSE(l.pestanaFuncion.has_value());
    EXPECT_FALSE(l.peso.has_value());
  }
  struct Caso {
    QByteArray linea;
    std::function<void(const LecturaProyecto&)> comprobar;
  };
  const Caso casos[] = {
      {"BOX=H", [](const LecturaProyecto& l) { EXPECT_EQ(l.TipoRecorte, "H"); }},
      {"BOX=N", [](const LecturaProyecto& l) { EXPECT_EQ(l.TipoRecorte, "N"); }},
      {"BOX=Q", [](const LecturaProyecto& l) { EXPECT_EQ(l.TipoRecorte, "T"); }},
      {"MC NPOINTS=20", [](const LecturaProyecto& l) { EXPECT_EQ(l.p.Combo2, "100"); }},
      {"MC NPOINTS=2000000", [](const LecturaProyecto& l) { EXPECT_EQ(l.p.Combo2, "100"); }},
      {"MC NPOINTS=1000000", [](const LecturaProyecto& l) { EXPECT_EQ(l.p.Combo2, "1000000"); }},
      {"CALCULATION METHOD=9", [](const LecturaProyecto& l) { EXPECT_EQ(l.p.TipoCalculo, 1); }},
      {"CUTTING TYPE=7", [](const LecturaProyecto& l) { EXPECT_EQ(l.p.OpcionRecorte, 2); }},
      {"DRAW2=5", [](const LecturaProyecto& l) { EXPECT_EQ(l.p.FuncDibujo[1], 0); }},
      {"FUNCTION OPTION=GTO", [](const LecturaProyecto& l) { EXPECT_FALSE(l.pestanaFuncion.has_value()); }},
      {"EXPONENTS=1.0=2", [](const LecturaProyecto& l) { EXPECT_EQ(l.p.Text8, "1.0=2"); }},
      {"FUNC_REC 1=25.0", [](const LecturaProyecto& l) { EXPECT_EQ(l.radioCorte[1], "25"); }},
      {"FUNC_DELTA 3=abc", [](const LecturaProyecto& l) { EXPECT_EQ(l.delta[3], "0"); }},
      {"FDP ACCEPTED=1", [](const LecturaProyecto& l) { EXPECT_FALSE(l.FDPAceptado); }},  // no path
      {"SCAN_C=00", [](const LecturaProyecto& l) { EXPECT_TRUE(l.ScanEnCurso); }},
      {"NUM_IT=12.5", [](const LecturaProyecto& l) { EXPECT_EQ(l.IteracionesScan, 12); }},
      {"WEIGHT=x", [](const LecturaProyecto& l) { EXPECT_FALSE(l.peso.has_value()); }},
      {"MC TYPE=TRIANGULAR", [](const LecturaProyecto& l) { EXPECT_EQ(l.p.OPTMC, 1); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea.toStdString());
    const LecturaProyecto l = LeerProyecto(Fichero(c.linea + "\r\n"));
    ASSERT_EQ(l.fallo, FalloProyecto::Ninguno);
    c.comprobar(l);
  }
}

TEST(LeerProyecto, ExactKeysNumberedRowsAndCounts) {
  // A name holding other keys' text leaves them alone; the first line of a
  // key counts; numbered keys past 10 are their own.
  QByteArray t = "RI=3\r\nRI=4\r\nSCAN=1\r\nFITTING GTO NUMBER=3 Gaussians\r\n";
  t += "FIXED EXP 1=Y\r\nFIXED EXP 3=Y\r\nFIXED EXP 4=Y\r\n";
  t += "MC FINAL INTERVAL 2=7.5\r\n";
  for (int i = 1; i <= 12; ++i)
    t += "FUNC_REC " + QByteArray::number(i) + "=" + QByteArray::number(20 + i) + "\r\nFUNC_DELTA " +
         QByteArray::number(i) + "=" + QByteArray::number(i) + ".5\r\n";
  const LecturaProyecto l = LeerProyecto(Fichero(t, "PRIMA SCAN"));
  ASSERT_EQ(l.fallo, FalloProyecto::Ninguno);
  EXPECT_EQ(l.NombreProyecto, "PRIMA SCAN");
  EXPECT_EQ(l.RadioInicialScan, 3.0);
  EXPECT_TRUE(l.ScanActivo);
  EXPECT_EQ(l.numeroGaussianas, 3);
  EXPECT_TRUE(l.ExpFijos[1]);
  EXPECT_FALSE(l.ExpFijos[2]);
  EXPECT_TRUE(l.ExpFijos[3]);
  EXPECT_FALSE(l.ExpFijos[4]);  // beyond the count
  EXPECT_EQ(l.IntervaloMCFinal[0], 2.0);
  EXPECT_EQ(l.IntervaloMCFinal[1], 7.5);
  EXPECT_EQ(l.radioCorte[1], "21");
  EXPECT_EQ(l.radioCorte[11], "31");
  EXPECT_EQ(l.delta[12], "12.5");
  EXPECT_EQ(l.radioCorte[13], "25");
}

TEST(LeerProyecto, Windows1252WithCrLfAndLoneCr) {
  // "H2·sto" written by a system whose text is Windows-1252, one line ended
  // by a lone CR.
  QByteArray t = kMarco + "\r\nFILE NAME=H2\xB7sto\r\nSTOCi=1.0,2.0\rSTOPOT=0,1\r\nEXPONENTS=\x80\r\n";
  const LecturaProyecto l = LeerProyecto(t);
  ASSERT_EQ(l.fallo, FalloProyecto::Ninguno);
  EXPECT_EQ(l.NombreProyecto, QString::fromUtf8("H2·sto"));
  EXPECT_EQ(l.p.Text12, "1.0,2.0");
  EXPECT_EQ(l.p.Text1, "0,1");
  EXPECT_EQ(l.p.Text8, QString::fromUtf8("€"));
  // The same name in UTF-8 reads the same.
  EXPECT_EQ(LeerProyecto(Fichero("", "H2\xC2\xB7sto")).NombreProyecto, QString::fromUtf8("H2·sto"));
}

}  // namespace
