// File > Open: the reader on plain bytes (refusals, values, encodings), and
// the main window opening saved projects (round trip, state, refusals).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <random>

#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/ini.h"
#include "archivos_prueba.h"
#include "dialogs/normalizacion.h"
#include "dialogs/scan.h"
#include "paneles_prueba.h"
#include "setup/abrir_proyecto.h"
#include "setup/escribir_dat.h"
#include "setup/proyecto_krt.h"
#include "setup/proyectos.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

const QByteArray kMarco(40, '*');

// The keys that must hold a number, as a new project writes them.
const char* const kClavesNumericas[] = {
    "TAB OPTIONS=0", "TAB GRAFICA=0", "NORMALIZED=0", "CUTTING OPTION=0", "CUTTING TYPE=2",
    "DRAW1=1",       "DRAW2=0",       "DRAW3=1",      "DRAW TYPE=0",      "MC OPTION=1",
    "MC NPOINTS=100", "WITH FIT CRITERIA =0", "CALCULATION METHOD=1"};

QByteArray LineasNumericas() {
  QByteArray t;
  for (const char* l : kClavesNumericas) t += QByteArray(l) + "\r\n";
  return t;
}

// A small valid file with the lines given after the header and the name
// (the first line of a key counts), then the keys that must hold a number.
QByteArray Fichero(const QByteArray& lineas, const QByteArray& nombre = "H2") {
  return kMarco + "\r\n[PROJECT PATH]\r\n" + kMarco + "\r\nFILE NAME=" + nombre + "\r\n" + lineas +
         LineasNumericas();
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
      // The rule of File > New: what it would make of the name is the name.
      {"name a dot", Fichero("", "."), FalloProyecto::Valor, "FILE NAME"},
      {"name a blank", Fichero("", " "), FalloProyecto::Valor, "FILE NAME"},
      {"name with a dot", Fichero("", "H2.sto"), FalloProyecto::Valor, "FILE NAME"},
      {"name with a blank at its end", Fichero("", "H2 "), FalloProyecto::Valor, "FILE NAME"},
      {"name with a tab", Fichero("", "H2\tx"), FalloProyecto::Valor, "FILE NAME"},
      {"draw not numeric", Fichero("DRAW1=x\r\n"), FalloProyecto::Valor, "DRAW1"},
      {"function tab 5", Fichero("FUNCTION OPTION=5\r\n"), FalloProyecto::Valor, "FUNCTION OPTION"},
      {"cutting type not numeric", Fichero("CUTTING TYPE=soft\r\n"), FalloProyecto::Valor, "CUTTING TYPE"},
      {"method not numeric", Fichero("CALCULATION METHOD=\r\n"), FalloProyecto::Valor, "CALCULATION METHOD"},
      {"power switch not numeric", Fichero("WITH FIT CRITERIA =on\r\n"), FalloProyecto::Valor, "WITH FIT CRITERIA "},
      {"empty file", QByteArray(), FalloProyecto::Vacio, ""},
      {"the frame, then other lines", kMarco + "\r\nx=1\r\nlorem ipsum\r\nFILE=a\r\n", FalloProyecto::SinAjustes, ""},
      {"the frame alone", kMarco + "\r\n", FalloProyecto::SinAjustes, ""},
      {"no name line", Fichero("").replace("FILE NAME=H2\r\n", ""), FalloProyecto::Valor, "FILE NAME"},
      {"criterion 9", Fichero("CRITERIA=9\r\n"), FalloProyecto::Valor, "CRITERIA"},
      {"criterion not numeric", Fichero("CRITERIA=zz\r\n"), FalloProyecto::Valor, "CRITERIA"},
      {"data flag not numeric", Fichero("FDP ACCEPTED=yes\r\n"), FalloProyecto::Valor, "FDP ACCEPTED"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const LecturaProyecto l = LeerProyecto(c.bytes);
    EXPECT_EQ(l.fallo, c.fallo);
    EXPECT_EQ(l.claveRechazada, QString::fromLatin1(c.clave));
  }
}

// A key that must hold a number refuses the file when no line holds it, as
// in a file cut short: every saved project cut anywhere before its last value
// is refused, naming a key that is missing or holds no number.
TEST(LeerProyecto, AFileWithoutANumericKeyIsRefused) {
  for (const char* linea : kClavesNumericas) {
    const QByteArray l(linea);
    SCOPED_TRACE(linea);
    QByteArray t = Fichero("");
    t.replace(l + "\r\n", "");
    const LecturaProyecto r = LeerProyecto(t);
    EXPECT_EQ(r.fallo, FalloProyecto::Valor);
    EXPECT_EQ(r.claveRechazada, QString::fromLatin1(l.left(l.indexOf('='))));
    EXPECT_TRUE(r.claveAusente);
  }
  reiniciarEstado();
  estado().NombreProyecto = QStringLiteral("H2");
  PanelesAjuste p = PanelesNuevoProyecto();
  p.Combo2 = QStringLiteral("100");
  const QByteArray entero = TextoProyecto(p);
  ASSERT_EQ(LeerProyecto(entero).fallo, FalloProyecto::Ninguno);
  ASSERT_TRUE(entero.endsWith("CALCULATION METHOD=1\r\n"));
  // Cut before its first key, it holds nothing of a project.
  const qsizetype primeraClave = entero.indexOf("FILE NAME=") + 10;
  for (qsizetype n = 41; n < entero.size() - 2; ++n) {
    const LecturaProyecto r = LeerProyecto(entero.left(n));
    ASSERT_EQ(r.fallo, n < primeraClave ? FalloProyecto::SinAjustes : FalloProyecto::Valor)
        << "cut after " << n << " bytes";
    if (n < primeraClave) continue;
    EXPECT_TRUE(r.claveAusente || r.valorRechazado.isEmpty() || r.claveRechazada == QLatin1String("FILE NAME"));
  }
  reiniciarEstado();
}

// A name takes at most 200 bytes of UTF-8 (an accented letter two).
TEST(LeerProyecto, NamesUpToTwoHundredBytes) {
  const std::pair<QString, bool> casos[] = {{QString(200, QLatin1Char('a')), true},
                                            {QString(201, QLatin1Char('a')), false},
                                            {QString(100, QChar(0xE9)), true},
                                            {QString(101, QChar(0xE9)), false}};
  for (const auto& [nombre, aceptado] : casos) {
    SCOPED_TRACE(nombre.size());
    EXPECT_EQ(NombreProyectoDemasiadoLargo(nombre), !aceptado);
    const LecturaProyecto l = LeerProyecto(Fichero("", nombre.toUtf8()));
    EXPECT_EQ(l.fallo, aceptado ? FalloProyecto::Ninguno : FalloProyecto::Valor);
    if (!aceptado) {
      EXPECT_EQ(l.valorRechazado, nombre);
    }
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
      {"NUM_IT=12.5", [](const LecturaProyecto& l) { EXPECT_EQ(l.IteracionesScan, 200); }},  // no whole number
      {"NUM_IT= 12", [](const LecturaProyecto& l) { EXPECT_EQ(l.IteracionesScan, 12); }},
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

// A value of the file that cannot be taken is noted with the value put in
// its place, as saving writes it; a value taken as it is, or only written
// another way, is not.
TEST(LeerProyecto, ValuesNotTakenAreNotedWithTheValueInTheirPlace) {
  const struct {
    QByteArray linea;
    const char* clave;   // nullptr: nothing noted
    const char* puesto;
  } casos[] = {
      {"CALCULATION METHOD=9", "CALCULATION METHOD", "1"},
      {"MC NPOINTS=20", "MC NPOINTS", "100"},
      {"CUTTING TYPE=7", "CUTTING TYPE", "2"},
      {"DRAW2=5", "DRAW2", "0"},
      {"DRAW TYPE=3", "DRAW TYPE", "0"},
      {"CUTTING OPTION=2", "CUTTING OPTION", "1"},
      {"FUNCTION OPTION=GTO", "FUNCTION OPTION", "0"},
      {"BOX=Q", "BOX", "T"},
      {"SCAN_C=00", "SCAN_C", "1"},
      {"NORMBO=no", "NORMBO", "1"},
      {"AUTOMATIC EXP=yes", "AUTOMATIC EXP", "N"},
      {"FIXED EXP 1=fixed", "FIXED EXP 1", "N"},
      {"FUNC_DELTA 3=abc", "FUNC_DELTA 3", "0"},
      {"FUNC_REC 2=", "FUNC_REC 2", "25"},
      {"RF=far", "RF", "25"},
      {"NUM_IT=abc", "NUM_IT", "200"},
      {"EXIT=eight", "EXIT", "8"},
      {"MC TYPE=GAUSS", "MC TYPE", "TRIANGULAR"},
      {"MC APPLYED 1=yes", "MC APPLYED 1", "1"},
      {"MC FINAL INTERVAL 1=wide", "MC FINAL INTERVAL 1", "2"},
      // Taken as they are, or written another way.
      {"FUNC_REC 1=25.0", nullptr, nullptr},
      {"MC TYPE=TRIANGULAR", nullptr, nullptr},
      {"BOX=N", nullptr, nullptr},
      {"SCAN=0", nullptr, nullptr},
      {"MC NPOINTS=1000000", nullptr, nullptr},
      {"MC APPLYED 1=1.0", nullptr, nullptr},
      {"CUTTING OPTION=1", nullptr, nullptr},
      {"RI=2.5E0", nullptr, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea.toStdString());
    const LecturaProyecto l = LeerProyecto(Fichero(c.linea + "\r\n"));
    ASSERT_EQ(l.fallo, FalloProyecto::Ninguno);
    if (!c.clave) {
      EXPECT_TRUE(l.sustituidos.empty()) << l.sustituidos[0].clave.toStdString();
      continue;
    }
    ASSERT_EQ(l.sustituidos.size(), 1u);
    EXPECT_EQ(l.sustituidos[0].clave, c.clave);
    EXPECT_EQ(l.sustituidos[0].enArchivo, c.linea.mid(c.linea.indexOf('=') + 1));
    EXPECT_EQ(l.sustituidos[0].puesto, c.puesto);
  }
  // Keys the file lacks take a new project's values without a word.
  EXPECT_TRUE(LeerProyecto(Fichero("")).sustituidos.empty());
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

// The fixed marks and Monte Carlo rows read are those the writer counts:
// the Gaussian count box, and with given exponents at least their list.
TEST(LeerProyecto, GaussiansCountedAsTheWriterCountsThem) {
  const struct {
    const char* lineas;
    int gaussianas;
  } casos[] = {
      {"AUTOMATIC EXP=Y\r\nFITTING GTO NUMBER=3\r\nEXPONENTS=Chosen by the program\r\n", 3},
      {"AUTOMATIC EXP=Y\r\nFITTING GTO NUMBER=0\r\nEXPONENTS=1,2\r\n", 0},
      {"AUTOMATIC EXP=N\r\nFITTING GTO NUMBER=2\r\nEXPONENTS=1,2,3\r\n", 3},
      {"AUTOMATIC EXP=N\r\nFITTING GTO NUMBER=4\r\nEXPONENTS=1.5\r\n", 4},
      {"FITTING GTO NUMBER=1\r\n", 1},  // no list: a new project's one exponent
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lineas);
    QByteArray t = c.lineas;
    for (int i = 1; i <= 4; ++i) t += "FIXED EXP " + QByteArray::number(i) + "=Y\r\n";
    const LecturaProyecto l = LeerProyecto(Fichero(t));
    ASSERT_EQ(l.fallo, FalloProyecto::Ninguno);
    EXPECT_EQ(l.numeroGaussianas, c.gaussianas);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(l.ExpFijos[static_cast<std::size_t>(i)], i <= c.gaussianas) << i;
  }
}

TEST(LeerProyecto, Windows1252WithCrLfAndLoneCr) {
  // "H2·sto" written by a system whose text is Windows-1252, one line ended
  // by a lone CR.
  QByteArray t = kMarco + "\r\nFILE NAME=H2\xB7sto\r\nSTOCi=1.0,2.0\rSTOPOT=0,1\r\nEXPONENTS=\x80\r\n" + LineasNumericas();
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

namespace krtview {
namespace {

class Abrir : public VentanaPrincipal {
 protected:
  void SetUp() override {
    VentanaPrincipal::SetUp();
    Arrancar();
    proyecto(QStringLiteral("H2"));
  }
  // A project of that name in the work folder.
  void proyecto(const QString& nombre) {
    Estado& g = estado();
    g.NombreProyecto = nombre;
    g.CarpetaProyecto = QDir(g.CarpetaTrabajo).filePath(nombre) + QLatin1Char('/');
    QDir().mkpath(g.CarpetaProyecto);
  }
  QString guardar(const QString& nombre) {
    const QString ruta = dir.filePath(nombre);
    EXPECT_TRUE(w->GuardarProyecto(ruta));
    return ruta;
  }
  QString datos() {
    const QString ruta = dir.filePath(QStringLiteral("datos.dat"));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("3\r\n0.1 1 0 0\r\n0.3 3 0 0\r\n0.5 5 0 0\r\n");
    return ruta;
  }
  // Another project with a result on show: what opening must replace.
  void otroProyecto() {
    proyecto(QStringLiteral("otro"));
    w->SSTab4->setCurrentIndex(1);
    w->Check1->setChecked(true);
    w->Tipo_Calculo[2]->setChecked(true);
    w->Check3->setChecked(false);
    w->Text8->setText(QStringLiteral("1,2,3,4,5,6,7"));
    w->Text3->setText(QStringLiteral("7"));
    for (int i = 1; i <= 7; ++i) estado().ExpFijos[i] = true;
    w->rtbres->setPlainText(QStringLiteral(" F(r) = earlier result"));
  }
};

TEST_F(Abrir, SaveOpenSaveGivesTheSameBytes) {
  Estado& g = estado();
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
  };
  const Caso casos[] = {
      {"STO, twelve terms, one radius per term, a width on term 11",
       [&] {
         w->SSTab4->setCurrentIndex(0);
         w->Text12->setText(QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
         w->Text2->setText(QStringLiteral("1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5,1.5"));
         w->Text1->setText(QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,1"));
         w->Check1->setChecked(true);
         w->SeleccionarRadioCorte(1);
         w->Text6->setText(QStringLiteral("20,21,22,23,24,25,26,27,28,29,30,31"));
         for (int i = 1; i <= 12; ++i) g.TerminosF[i].radioCorte = QString::number(19 + i);
         g.TerminosF[11].delta = QStringLiteral("2");
         g.TerminosF[2].delta = QStringLiteral("1.5");
         w->SeleccionarRecorte(1);
         g.TipoRecorte = QStringLiteral("H");
       }},
      {"GTO, radius scan on, Monte Carlo intervals edited",
       [&] {
         w->SSTab4->setCurrentIndex(1);
         w->SSTab1->setCurrentIndex(1);
         w->Check1->setChecked(true);
         w->Text6->setText(QStringLiteral("12.5"));
         g.ScanActivo = g.ScanEnCurso = true;
         g.RadioInicialScan = 5;
         g.RadioFinalScan = 10.5;
         g.IteracionesScan = 3;
         g.IntervaloScan = 0.25;
         g.DeltaRecorte = 2.5;
         g.TipoRecorte = QStringLiteral("S");
         w->SeleccionarRecorte(0);
         w->SeleccionarNormalizacion(1);
         w->Text8->setText(QStringLiteral("1.5,0.3"));
         w->Text3->setText(QStringLiteral("2"));
         g.ExpFijos[2] = true;
         g.MCModificado = true;
         g.IntervaloMCInicial[0] = 0.5;
         g.IntervaloMCFinal[0] = 3.25;
         g.MCAplicado[1] = false;
       }},
      {"GSTO, automatic exponents, method 5, distributions, fit-criterion power",
       [&] {
         w->SSTab4->setCurrentIndex(2);
         w->SSTab1->setCurrentIndex(2);
         w->SSTab2->setCurrentIndex(1);
         g.ExpAutomaticos = QStringLiteral("Y");
         // The exponent field holds the window's words for them, as the
         // window shows it with automatic exponents, an opened project too.
         w->Text8->setText(Mensaje(1284));
         w->Tipo_Calculo[4]->setChecked(true);
         w->Csalida[2]->setChecked(true);
         w->Vsalida->setValue(12);
         g.TipoDibujo = 1;
         w->Command8_Click();
         w->textextend2->setText(QStringLiteral("3"));
       }},
      {"S-BO, coefficients of non-normalised components, triangular Monte Carlo",
       [&] {
         w->SSTab4->setCurrentIndex(3);
         w->SeleccionarNormalizacionBO(0);
         w->OPTMC[1]->setChecked(true);
         w->Combo2->setCurrentText(QStringLiteral("10000"));
         w->Menu_Norm_Fr_Click();
       }},
      {"FDP, an accepted data file",
       [&] {
         w->SSTab4->setCurrentIndex(4);
         falsos.respuestasArchivo = {datos()};
         w->Label11_Click();
         ASSERT_TRUE(g.FDPAceptado);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    reiniciarEstado();
    g.FicheroIdioma = lng();
    Arrancar();
    proyecto(QStringLiteral("H2"));
    c.preparar();
    const QByteArray primero = BytesDe(guardar(QStringLiteral("uno.krt")));
    otroProyecto();
    ASSERT_TRUE(w->AbrirProyecto(dir.filePath(QStringLiteral("uno.krt"))))
        << (falsos.mensajes.empty() ? std::string() : falsos.mensajes.back().texto.toStdString());
    EXPECT_TRUE(falsos.mensajes.empty()) << falsos.mensajes.front().texto.toStdString();
    EXPECT_EQ(QString::fromUtf8(BytesDe(guardar(QStringLiteral("dos.krt")))), QString::fromUtf8(primero));
    if (primero.contains("FUNC_REC 12=")) {  // the width of term 11 is not lost on the way
      EXPECT_TRUE(primero.contains("FUNC_DELTA 11=2\r\n"));
      EXPECT_EQ(g.TerminosF[11].delta, QStringLiteral("2"));
    }
    falsos.mensajes.clear();
  }
}

// The fit input as text, one key a line, for a readable difference.
std::string TextoEntrada(const std::vector<ClaveDat>& claves) {
  QString t;
  for (const ClaveDat& c : claves) t += QLatin1Char('[') + c.seccion + QStringLiteral("] ") + c.clave + '=' + c.valor + '\n';
  return t.toStdString();
}

// Set-ups generated across every tab and option, made through the window as
// the user makes them: the project file opened and saved again gives back
// its bytes, and the fit input of the opened project is the one of the
// set-up that was saved, opened once or twice.
TEST_F(Abrir, GeneratedSetUpsSurviveOpenAndSave) {
  Estado& g = estado();
  std::mt19937 azar(20261216);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  auto moneda = [&] { return entre(0, 1) == 1; };
  auto uno = [&](const QStringList& de) { return de[entre(0, static_cast<int>(de.size()) - 1)]; };
  auto lista = [&](int n, const QStringList& de) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << uno(de);
    return l.join(QLatin1Char(','));
  };
  // Numbers whose text every writer keeps as it stands.
  const QStringList reales = {"0.5", "1.25", "2", "3.75", "0.125", "7", "1.5", "10"};
  const QStringList potencias = {"0", "1", "2"};
  // The fit input a Calculate would write now; the set-up is left as it is
  // (the shared values the writer fills are put back).
  auto entrada = [&] {
    const auto terminosF = g.TerminosF;
    const auto terminosG = g.TerminosG;
    const auto inicial = g.IntervaloMCInicial;
    const auto final_ = g.IntervaloMCFinal;
    const auto aplicado = g.MCAplicado;
    const int numFuncionesF = g.NumFuncionesF, numeroFunciones = g.NumeroFunciones, tipoDibujo = g.TipoDibujo;
    const QString tipoRecorte = g.TipoRecorte;
    const bool pendiente = g.MCPendiente;
    const double potencia = g.PotenciaCriterio;
    PanelesAjuste p = w->PanelesActuales();
    const std::string t = TextoEntrada(ClavesAjuste(p, QString()));
    g.TerminosF = terminosF;
    g.TerminosG = terminosG;
    g.IntervaloMCInicial = inicial;
    g.IntervaloMCFinal = final_;
    g.MCAplicado = aplicado;
    g.NumFuncionesF = numFuncionesF;
    g.NumeroFunciones = numeroFunciones;
    g.TipoDibujo = tipoDibujo;
    g.TipoRecorte = tipoRecorte;
    g.MCPendiente = pendiente;
    g.PotenciaCriterio = potencia;
    return t;
  };
  const QString datosTabla = datos();
  bool automaticosConMarcas = false, anchoMasAllaDeDiez = false;

  for (int caso = 0; caso < 300; ++caso) {
    SCOPED_TRACE(caso);
    proyecto(QStringLiteral("H2"));
    w->PonerVentanaInicial();
    falsos.mensajes.clear();

    // Every tab's term lists, the tab shown holding up to 14 terms.
    const int pestana = entre(0, 9) == 0 ? kFDP : entre(kSTO, kSBO);
    const int terminos = entre(1, 14);
    for (const ListaTermino& l : kListasTermino) {
      const bool entero = QString::fromUtf8(l.simbolo).startsWith(QStringLiteral("n")) ||
                          QString::fromUtf8(l.simbolo).startsWith(QStringLiteral("m"));
      const int n = l.pestana == pestana ? (entre(0, 3) == 0 ? entre(1, terminos) : terminos) : entre(1, 4);
      w->findChild<QLineEdit*>(QString::fromLatin1(l.nombre))->setText(lista(n, entero ? potencias : reales));
    }
    w->SSTab4->setCurrentIndex(pestana);
    if (pestana == kFDP) {
      falsos.respuestasArchivo = {datosTabla};
      w->Label11_Click();
      ASSERT_TRUE(g.FDPAceptado);
    }
    if (w->Menu_Norm->isEnabled()) {
      if (moneda()) w->Menu_Norm_Fr_Click();
      else w->Menu_NoNorm_Fr_Click();
    }
    if (pestana != kGTO) w->SeleccionarNormalizacion(entre(0, 1));
    if (pestana != kSBO) w->SeleccionarNormalizacionBO(entre(0, 1));

    // Trimming on the tabs that offer it: one radius or one per term, each
    // with its fall, and the radius scan.
    if (pestana <= kGSTO && moneda()) {
      w->Check1->setChecked(true);
      const bool porTermino = moneda();
      w->SeleccionarRadioCorte(porTermino ? 1 : 0);
      const int tipo = entre(0, 2);
      w->SeleccionarRecorte(tipo);
      g.TipoRecorte = g.TipoRecorteAnterior = QStringList{"S", "H", "T"}[tipo];
      if (porTermino) {
        w->Text6->setText(lista(terminos, reales));
        const int hasta = std::min(14, terminos + entre(0, 3));
        for (int i = 1; i <= hasta; ++i) {
          g.TerminosF[i].radioCorte = uno(reales);
          g.TerminosF[i].delta = tipo == 2 ? QStringLiteral("0") : uno({"0", "0.5", "1"});
          anchoMasAllaDeDiez = anchoMasAllaDeDiez || (i > 10 && g.TerminosF[i].delta != QLatin1String("0"));
        }
      } else {
        w->Text6->setText(uno(reales));
        g.DeltaRecorte = g.DeltaRecorteAnterior = tipo == 2 ? 0.0 : 0.25 * entre(1, 4);
        if (moneda()) {
          g.ScanActivo = true;
          g.RadioInicialScan = 0.5 * entre(1, 10);
          g.RadioFinalScan = g.RadioInicialScan + 0.25 * entre(1, 40);
          g.IteracionesScan = entre(1, 300);
          g.IntervaloScan = 0.125 * entre(1, 8);
        }
      }
    }
    w->Text7->setText(uno({"", "1", "0.5"}));

    // The Gaussians: given or automatic exponents, fixed marks, powers.
    const int gaussianas = entre(1, 8);
    const bool automaticos = entre(0, 2) == 0;
    if (automaticos) {
      g.ExpAutomaticos = QStringLiteral("Y");
      w->PonerAspectoExpAut(true);
      w->Text8->setText(Mensaje(1284));
    } else {
      w->Text8->setText(lista(gaussianas, reales));
    }
    w->Text3->setText(QString::number(gaussianas));
    w->text4->setText(lista(gaussianas, potencias));
    for (int i = 1; i <= gaussianas; ++i) {
      g.ExpFijos[i] = entre(0, 2) == 0;
      automaticosConMarcas = automaticosConMarcas || (automaticos && i > 1 && g.ExpFijos[i]);
    }

    // Method, exit criterion, iterations.
    const int metodo = entre(0, 5);
    w->Tipo_Calculo[static_cast<std::size_t>(metodo)]->setChecked(true);
    if (metodo == 0) w->Csalida[static_cast<std::size_t>(entre(1, 3))]->setChecked(true);
    if (metodo >= 4) w->Csalida[static_cast<std::size_t>(entre(2, 3))]->setChecked(true);
    w->Vsalida->setValue(entre(6, 14));
    w->text5->setText(QString::number(100 * entre(1, 50)));

    // Monte Carlo: the search, its points and rows.
    w->Check3->setChecked(entre(0, 3) != 0);
    if (w->Check3->isChecked()) {
      w->OPTMC[static_cast<std::size_t>(entre(0, 1))]->setChecked(true);
      w->Combo2->setCurrentText(uno({"100", "1000", "10000"}));
      if (moneda()) {
        g.MCModificado = true;
        for (int k = 0; k < gaussianas; ++k) {
          g.IntervaloMCInicial[k] = 0.1 * entre(0, 3);
          g.IntervaloMCFinal[k] = 0.5 * entre(2, 9);
          g.MCAplicado[k] = entre(0, 3) != 0;
        }
      }
    }
    if (entre(0, 3) == 0) {
      w->Command8_Click();
      w->textextend2->setText(uno({"3", "4"}));
    }

    // Tabs and plot.
    w->SSTab1->setCurrentIndex(entre(0, 2));
    w->SSTab2->setCurrentIndex(entre(0, 1));
    g.TipoDibujo = entre(0, 1);
    for (QCheckBox* c : w->Func_Dibujo)
      if (c->isEnabledTo(w.get())) c->setChecked(moneda());

    const QByteArray primero = BytesDe(guardar(QStringLiteral("uno.krt")));
    const std::string hecha = entrada();
    otroProyecto();
    ASSERT_TRUE(w->AbrirProyecto(dir.filePath(QStringLiteral("uno.krt"))));
    const std::string abierta = entrada();
    const QByteArray segundo = BytesDe(guardar(QStringLiteral("dos.krt")));
    ASSERT_TRUE(w->AbrirProyecto(dir.filePath(QStringLiteral("dos.krt"))));
    EXPECT_EQ(QString::fromUtf8(segundo).toStdString(), QString::fromUtf8(primero).toStdString());
    EXPECT_EQ(abierta, hecha);
    EXPECT_EQ(entrada(), abierta);
    EXPECT_TRUE(falsos.mensajes.empty()) << falsos.mensajes.front().texto.toStdString();
    if (HasFailure()) return;  // one set-up's differences tell the fault
  }
  // The generator reaches the set-ups that lost values.
  EXPECT_TRUE(automaticosConMarcas);
  EXPECT_TRUE(anchoMasAllaDeDiez);
}

// A value the window cannot take is told as the file opens: one box lists
// each key replaced, its text in the file and the value shown in its place,
// which saving then writes. A file without such values opens without a word
// (the round trips above).
TEST_F(Abrir, ValuesTheWindowCannotTakeAreToldAsTheFileOpens) {
  const auto linea = [](const QString& clave, const QString& archivo, const QString& puesto) {
    return clave + ": \"" + archivo + "\" " + Mensaje(2842) + ", \"" + puesto + "\" " + Mensaje(2843);
  };
  const struct {
    QByteArray lineas;
    const char* clave;
    QString archivo;  // as the box quotes it
    const char* puesto;
    std::function<QString(principal&)> campo;  // what the window shows
  } casos[] = {
      {"FITTING GTO NUMBER=three", "FITTING GTO NUMBER", "three", "1", [](principal& v) { return v.Text3->text(); }},
      {"FITTING GTO NUMBER=nan", "FITTING GTO NUMBER", "nan", "1", [](principal& v) { return v.Text3->text(); }},
      {"FITTING GTO NUMBER=3x", "FITTING GTO NUMBER", "3x", "1", [](principal& v) { return v.Text3->text(); }},
      {"AUTOMATIC EXP=Y\r\nFITTING GTO NUMBER=five", "FITTING GTO NUMBER", "five", "1",
       [](principal& v) { return v.Text3->text(); }},
      {"ITERATIONS=abc", "ITERATIONS", "abc", "500", [](principal& v) { return v.text5->text(); }},
      // A whole number written with a point is none: never rounded unseen.
      {"ITERATIONS=12.5", "ITERATIONS", "12.5", "500", [](principal& v) { return v.text5->text(); }},
      {"ITERATIONS=1E3", "ITERATIONS", "1E3", "500", [](principal& v) { return v.text5->text(); }},
      {"FITTING GTO NUMBER=2.5", "FITTING GTO NUMBER", "2.5", "1", [](principal& v) { return v.Text3->text(); }},
      // With initial exponents of one's own, the count their list gives.
      {"AUTOMATIC EXP=N\r\nEXPONENTS=0.5,1.0,2.0\r\nFITTING GTO NUMBER=three", "FITTING GTO NUMBER", "three", "3",
       [](principal& v) { return v.Text3->text(); }},
      {"AUTOMATIC EXP=N\r\nEXPONENTS=0.5\r\nFITTING GTO NUMBER=three", "FITTING GTO NUMBER", "three", "1",
       [](principal& v) { return v.Text3->text(); }},
      {"NUM_IT=12.5", "NUM_IT", "12.5", "200",
       [](principal&) { return QString::number(estado().IteracionesScan); }},
      {"CALCULATION METHOD=9", "CALCULATION METHOD", "9", "1",
       [](principal& v) { return QString::number(v.Tipo_Calculo[0]->isChecked()); }},
      {QByteArray("EXPONENTS=1.0\0,2.0", 18), "EXPONENTS", QStringLiteral("1.0\\x00,2.0"), "1.0",
       [](principal& v) { return v.Text8->text(); }},
      {"STOCi=1.0,one", "STOCi", "1.0,one", "1.0,", [](principal& v) { return v.Text12->text(); }},
      {"WEIGHT=heavy", "WEIGHT", "heavy", "", [](principal& v) { return v.Text7->text(); }},
  };
  const QString ruta = dir.filePath(QStringLiteral("malo.krt"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.lineas.toStdString());
    PonerBytes(ruta, Fichero(c.lineas + "\r\n"));
    falsos.mensajes.clear();
    ASSERT_TRUE(w->AbrirProyecto(ruta));
    EXPECT_EQ(c.campo(*w), c.puesto);
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto.toStdString(),
              (Mensaje(2841) + "\n\n" + linea(c.clave, c.archivo, c.puesto) + "\n\n" + Mensaje(1523) + " " + ruta)
                  .toStdString());
    EXPECT_EQ(falsos.mensajes[0].estilo, mb::Exclamation);
    EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1533));
  }
  // Saved, the project holds what the window showed.
  PonerBytes(ruta, Fichero("FITTING GTO NUMBER=three\r\n"));
  ASSERT_TRUE(w->AbrirProyecto(ruta));
  EXPECT_EQ(LeerClave(guardar(QStringLiteral("guardado.krt")), QStringLiteral("FITTING GTO NUMBER")), "1");

  // Many at once, in Spanish: one box, the keys in the order of the file's
  // table, those past the twelfth counted.
  estado().IdiomaActual = QString::fromUtf8("Español");
  QByteArray muchas = "FITTING GTO NUMBER=three\r\nITERATIONS=abc\r\nBOX=Q\r\n";
  for (int i = 1; i <= 12; ++i) muchas += "FUNC_REC " + QByteArray::number(i) + "=x\r\n";
  PonerBytes(ruta, Fichero(muchas));
  falsos.mensajes.clear();
  ASSERT_TRUE(w->AbrirProyecto(ruta));
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  const QStringList lineas = falsos.mensajes[0].texto.split(QLatin1Char('\n'));
  ASSERT_EQ(lineas.size(), 17);
  EXPECT_EQ(lineas[0], Mensaje(2841));
  EXPECT_EQ(lineas[2], linea("BOX", "Q", "T"));
  EXPECT_EQ(lineas[3], linea("FUNC_REC 1", "x", "25"));
  EXPECT_EQ(lineas[13], linea("FUNC_REC 11", "x", "25"));
  EXPECT_EQ(lineas[14], Mensaje(2844) + " 3");  // FUNC_REC 12 and the two fields
  EXPECT_EQ(lineas[16], Mensaje(1523) + " " + ruta);
  EXPECT_EQ(Mensaje(2842), "en el archivo");
}

TEST_F(Abrir, StateAfterOpening) {
  Estado& g = estado();
  w->SSTab4->setCurrentIndex(2);
  w->SSTab1->setCurrentIndex(1);
  w->Check1->setChecked(true);
  w->Text6->setText(QStringLiteral("12.5"));
  g.ScanActivo = g.ScanEnCurso = true;
  w->SeleccionarRecorte(0);
  w->Menu_Norm_Fr->trigger();
  w->Csalida[3]->setChecked(true);
  w->Combo2->setCurrentText(QStringLiteral("1000"));
  const QString ruta = guardar(QStringLiteral("uno.krt"));
  otroProyecto();
  ASSERT_TRUE(w->AbrirProyecto(ruta));

  EXPECT_EQ(w->SSTab4->currentIndex(), 2);
  EXPECT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_EQ(w->SSTab4->tabText(2), "TGSTO");
  EXPECT_EQ(w->SSTab4->tabText(0), "TSTO");
  EXPECT_TRUE(w->Check1->isChecked());
  EXPECT_EQ(w->Text6->text(), "12.5");
  EXPECT_FALSE(w->Text6->isEnabled());  // greyed by the scan set
  EXPECT_EQ(w->OpcionRecorte, 0);
  EXPECT_TRUE(w->Menu_Norm_Fr->isChecked());
  EXPECT_EQ(w->btscan->palette().color(QPalette::Button), QPalette().color(QPalette::Highlight));
  EXPECT_TRUE(w->Csalida[3]->isChecked());
  EXPECT_EQ(w->Combo2->currentText(), "1000");
  EXPECT_EQ(w->archivoc->text(), Mensaje(1276) + " H2");
  EXPECT_EQ(g.NombreProyecto, "H2");
  EXPECT_EQ(w->rtbres->toPlainText(), "");  // the earlier result is gone
  EXPECT_FALSE(g.ExpFijos[1]);
  EXPECT_FALSE(g.ExpFijos[2]);  // beyond the file's one Gaussian: a fresh start's
  // The project's mark holds on the other tabs; the GTO tab's box shows it.
  w->SSTab4->setCurrentIndex(0);
  EXPECT_TRUE(w->Menu_Norm_Fr->isChecked());
  w->SSTab4->setCurrentIndex(1);
  EXPECT_EQ(w->Text21->text(), Mensaje(1218));
}

TEST_F(Abrir, RefusedFilesAndCancelChangeNothing) {
  Estado& g = estado();
  const QString datosAceptados = datos();
  falsos.respuestasArchivo = {datosAceptados};
  w->SSTab4->setCurrentIndex(4);
  w->Label11_Click();
  ASSERT_TRUE(g.FDPAceptado);
  w->rtbres->setPlainText(QStringLiteral(" F(r) = earlier result"));
  const QString carpetaAntes = QDir::currentPath();
  int numero = 0;
  auto fichero = [&](const QByteArray& bytes) {
    const QString ruta = dir.filePath(QStringLiteral("malo%1.krt").arg(++numero));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return ruta;
  };
  struct Caso {
    const char* nombre;
    QString ruta;
    QString mensaje;
    std::optional<QString> valor;  // a refused value: the box names the file and the value
  };
  const QString vacio = fichero(QByteArray()), sinCabecera = fichero("FILE NAME=x\r\n");
  const QString sinMetodo = fichero(Fichero("", "x").replace("CALCULATION METHOD=1\r\n", ""));
  const QString sinNombre = fichero(Fichero("", "x").replace("FILE NAME=x\r\n", ""));
  const QString basura = fichero(kMarco + "\r\n\x01\x02 not a project\r\n%PDF-1.4\r\n");
  const QString ausente = dir.filePath(QStringLiteral("missing.krt"));
  const QString archivo = "\n\n" + Mensaje(2317) + " ";
  const Caso casos[] = {
      {"empty", vacio, Mensaje(1148) + archivo + vacio + "\n" + Mensaje(2315), std::nullopt},
      {"bad header", sinCabecera, Mensaje(1148) + archivo + sinCabecera, std::nullopt},
      {"cut short", sinMetodo, Mensaje(2391) + " CALCULATION METHOD\n\n" + Mensaje(1523) + " " + sinMetodo,
       std::nullopt},
      {"no name", sinNombre, Mensaje(2391) + " FILE NAME\n\n" + Mensaje(1523) + " " + sinNombre, std::nullopt},
      {"the frame, then something else", basura, Mensaje(1148) + archivo + basura + "\n" + Mensaje(2390),
       std::nullopt},
      {"criterion zz", fichero(Fichero("CRITERIA=zz\r\n", "x")), Mensaje(1316) + " CRITERIA: 0, 1, 2, 3", "zz"},
      {"data flag yes", fichero(Fichero("FDP ACCEPTED=yes\r\n", "x")), Mensaje(1316) + " FDP ACCEPTED: 0, 1",
       "yes"},
      {"tab 7", fichero(Fichero("TAB OPTIONS=7\r\n", "x")), Mensaje(1316) + " TAB OPTIONS: 0, 1, 2", "7"},
      {"huge count", fichero(Fichero("FITTING GTO NUMBER=1000000000\r\n", "x")),
       Mensaje(1316) + QString::fromUtf8(" FITTING GTO NUMBER: 0 … 100"), "1000000000"},
      {"name outside", fichero(Fichero("", "../x")), Mensaje(1316) + " FILE NAME: " + Mensaje(1149), "../x"},
      {"empty name", fichero(Fichero("", "")), Mensaje(1316) + " FILE NAME: " + Mensaje(1149), ""},
      {"name a dot", fichero(Fichero("", ".")), Mensaje(1316) + " FILE NAME: " + Mensaje(1149), "."},
      {"name a blank", fichero(Fichero("", " ")), Mensaje(1316) + " FILE NAME: " + Mensaje(1149), " "},
      // A long value is cut after 100 characters.
      {"name too long", fichero(Fichero("", QByteArray(300, 'a'))), Mensaje(1316) + " FILE NAME: " + Mensaje(1522),
       QString(100, QLatin1Char('a')) + QChar(0x2026)},
      {"draw x", fichero(Fichero("DRAW1=x\r\n", "x")), Mensaje(1316) + " DRAW1: 0, 1", "x"},
      {"vanished", ausente, Mensaje(2302) + "\n" + ausente + "\n\n" + Mensaje(2305), std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    falsos.mensajes.clear();
    EXPECT_FALSE(w->AbrirProyecto(c.ruta));
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    QString mensaje = c.mensaje;
    if (c.valor) mensaje += "\n\n" + Mensaje(1523) + " " + c.ruta + "\n" + Mensaje(1524) + " \"" + *c.valor + "\"";
    EXPECT_EQ(falsos.mensajes[0].texto.toStdString(), mensaje.toStdString());
    EXPECT_EQ(falsos.mensajes[0].estilo & mb::Critical, mb::Critical);
    EXPECT_EQ(g.NombreProyecto, "H2");
    EXPECT_TRUE(g.FDPAceptado);
    EXPECT_EQ(g.FicheroFDP, datosAceptados);
    EXPECT_EQ(w->rtbres->toPlainText(), " F(r) = earlier result");
    EXPECT_FALSE(QFileInfo::exists(QDir(g.CarpetaTrabajo).filePath(QStringLiteral("x"))));
    EXPECT_EQ(QDir::currentPath(), carpetaAntes);
  }
  // Cancel in the file dialog.
  falsos.mensajes.clear();
  falsos.respuestasArchivo = {QString()};
  w->Abrir_Click();
  EXPECT_TRUE(falsos.mensajes.empty());
  EXPECT_TRUE(g.FDPAceptado);
  EXPECT_EQ(w->rtbres->toPlainText(), " F(r) = earlier result");
}

// A project saved with the trimmed F ticked while the trimming was off opens
// with F in its place; with the trimming on it opens as saved.
TEST_F(Abrir, TrimmedCurveTickedOnlyWhereItIsOffered) {
  const struct {
    const char* recorte;
    bool f, recortada, g;
  } casos[] = {{"0", true, false, true}, {"1", false, true, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.recorte);
    const QString ruta = dir.filePath(QStringLiteral("dibujo.krt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Fichero(QByteArray("CUTTING OPTION=") + c.recorte + "\r\nDRAW1=0\r\nDRAW2=1\r\nDRAW3=1\r\n"));
    f.close();
    ASSERT_TRUE(w->AbrirProyecto(ruta));
    EXPECT_EQ(w->Func_Dibujo[0]->isChecked(), c.f);
    EXPECT_EQ(w->Func_Dibujo[1]->isChecked(), c.recortada);
    EXPECT_EQ(w->Func_Dibujo[1]->isEnabled(), c.recortada);
    EXPECT_EQ(w->Func_Dibujo[2]->isChecked(), c.g);
  }
}

// An S-BO project cuts each term at its value A: opened, its radius box
// shows those values from the start, whatever radius the file holds, and a
// Calculate writes them as the trimming radii and leaves the box as it was.
TEST_F(Abrir, AnSBOProjectShowsTheRadiiItRunsWith) {
  const QByteArray terminos = "FUNCTION OPTION=3\r\nBOCi=1,2\r\nBO_A=2.5,3.5\r\nBO_POTR=0,0\r\nBO_Xi=3,3\r\n";
  const struct {
    const char* que;
    QByteArray lineas;
  } casos[] = {
      {"a radius of 25.0 kept in the file", "CUTTING OPTION=1\r\nRADIUS=25.0\r\nR_RECT=1\r\n"},
      {"no radius in the file", "CUTTING OPTION=1\r\n"},
      {"a radius of its own, one per term", "CUTTING OPTION=1\r\nRADIUS=7,8\r\nR_RECT=0\r\n"},
      {"the trimming off in the file", "RADIUS=25.0\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    const QString ruta = dir.filePath(QStringLiteral("bo.krt"));
    PonerBytes(ruta, Fichero(terminos + c.lineas));
    otroProyecto();
    ASSERT_TRUE(w->AbrirProyecto(ruta));
    ASSERT_EQ(w->SSTab4->currentIndex(), kSBO);
    EXPECT_EQ(w->Text6->text(), "2.5,3.5");
    // A stand-in engine that writes nothing: the input is written, and the
    // run leaves no report.
    const QString motor = QDir(programas()).filePath(QStringLiteral("VEQ-KRT"));
    PonerBytes(motor, "#!/bin/sh\nexit 0\n");
    QFile(motor).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    falsos.mensajes.clear();
    w->btcalcular->click();
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_TRUE(falsos.mensajes[0].texto.startsWith(Mensaje(1332))) << falsos.mensajes[0].texto.toStdString();
    const QString dat = estado().CarpetaProyecto + QStringLiteral("H2.DAT");
    EXPECT_EQ(LeerIni(dat, QStringLiteral("TRIM"), QStringLiteral("FUNCTION TRIMMING RADIUS 1")), "2.5");
    EXPECT_EQ(LeerIni(dat, QStringLiteral("TRIM"), QStringLiteral("FUNCTION TRIMMING RADIUS 2")), "3.5");
    EXPECT_EQ(w->Text6->text(), "2.5,3.5");
  }
}

// The radius box is greyed exactly while a radius scan is set, however the
// scan came in: a project file with SCAN=1 opened by File > Open, or as the
// restart in another language opens it, greys it as the scan dialog's OK
// does; one with SCAN=0 leaves it open to typing. Whatever then switches the
// scan off opens it again (the scan dialog's Cancel, one radius per term);
// File > New greys it with the trimming, and the trimming checked opens it.
TEST_F(Abrir, TheRadiusBoxIsGreyedWhileAScanIsSet) {
  const QByteArray recorte = "CUTTING OPTION=1\r\nRADIUS=4.0\r\nR_RECT=1\r\nRI=2\r\nRF=3\r\nNUM_IT=4\r\nINTR=0.25\r\n";
  const QString conScan = dir.filePath(QStringLiteral("con_scan.krt"));
  const QString sinScan = dir.filePath(QStringLiteral("sin_scan.krt"));
  PonerBytes(conScan, Fichero(recorte + "SCAN=1\r\nSCAN_C=1\r\n"));
  PonerBytes(sinScan, Fichero(recorte + "SCAN=0\r\nSCAN_C=0\r\n"));
  // The scan dialog's OK greys it.
  w->Check1->setChecked(true);
  w->btscan_Click();
  auto* dialogo = qobject_cast<Scan*>(Ventana(QStringLiteral("Scan")));
  ASSERT_NE(dialogo, nullptr);
  dialogo->Text1->setText(QStringLiteral("2"));
  dialogo->Text2->setText(QStringLiteral("3"));
  dialogo->Text3->setText(QStringLiteral("4"));
  dialogo->Command1_Click();
  EXPECT_TRUE(estado().ScanActivo);
  EXPECT_FALSE(w->Text6->isEnabled());

  // File > Open through its dialog, and the call the restarted program makes
  // with the project file it is given.
  const std::pair<const char*, std::function<void(const QString&)>> maneras[] = {
      {"File > Open",
       [this](const QString& ruta) {
         falsos.respuestasArchivo = {ruta};
         w->Abrir_Click();
       }},
      {"the restart in another language", [this](const QString& ruta) { ASSERT_TRUE(w->AbrirProyecto(ruta)); }},
  };
  for (const bool scan : {true, false}) {
    for (const auto& [como, abrir] : maneras) {
      // From a window whose radius box is open to typing, and from one a
      // scan greyed.
      for (const bool antes : {false, true}) {
        SCOPED_TRACE(testing::Message() << (scan ? "SCAN=1, " : "SCAN=0, ") << como << (antes ? ", over a scan" : ""));
        w->Check1->setChecked(true);
        estado().ScanActivo = antes;
        w->PonerRadioSegunScan();
        ASSERT_EQ(w->Text6->isEnabled(), !antes);
        ASSERT_NO_FATAL_FAILURE(abrir(scan ? conScan : sinScan));
        EXPECT_EQ(estado().ScanActivo, scan);
        EXPECT_TRUE(w->Check1->isChecked());
        EXPECT_EQ(w->Text6->text(), "4.0");
        EXPECT_EQ(w->Text6->isEnabled(), !scan);
      }
    }
  }

  struct Apagado {
    const char* como;
    std::function<void()> hacer;
    bool recorte;  // the trimming still on
  };
  const Apagado apagados[] = {
      {"the scan dialog's Cancel",
       [this] {
         w->btscan_Click();
         auto* s = qobject_cast<Scan*>(Ventana(QStringLiteral("Scan")));
         ASSERT_NE(s, nullptr);
         s->Command2_Click();
       },
       true},
      {"the scan dialog closed", [this] {
         w->btscan_Click();
         QWidget* s = Ventana(QStringLiteral("Scan"));
         ASSERT_NE(s, nullptr);
         s->close();
       },
       true},
      {"one radius per term",
       [this] {
         w->Command17_Click();
         auto* rc = qobject_cast<RadioCorte*>(Ventana(QStringLiteral("RadioCorte")));
         ASSERT_NE(rc, nullptr);
         rc->ElegirOpcion(1);
         rc->close();
       },
       true},
      {"File > New",
       [this] {
         falsos.respuestasInputBox = {QStringLiteral("nuevo")};
         w->Nuevo_Click();
       },
       false},
  };
  for (const Apagado& a : apagados) {
    SCOPED_TRACE(a.como);
    ASSERT_TRUE(w->AbrirProyecto(conScan));
    ASSERT_FALSE(w->Text6->isEnabled());
    ASSERT_NO_FATAL_FAILURE(a.hacer());
    QCoreApplication::processEvents();
    EXPECT_FALSE(estado().ScanActivo);
    EXPECT_EQ(w->Text6->isEnabled(), a.recorte);
    if (!a.recorte) {
      w->Check1->setChecked(true);
      EXPECT_TRUE(w->Text6->isEnabled());
    }
    CerrarDialogos();
  }
}

TEST_F(Abrir, Windows1252FileOpensIntoItsProjectFolder) {
  Estado& g = estado();
  const QString ruta = dir.filePath(QStringLiteral("h2.krt"));
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(kMarco + "\r\n[PROJECT PATH]\r\n" + kMarco + "\r\nFILE NAME=H2\xB7sto\r\nFUNCTION OPTION=1\r\n" +
          "GTOCi=0.5,0.5\r\nGTOBETA=1.2,0.3\r\nGTOPOT=0,0\r\n" + LineasNumericas());
  f.close();
  EXPECT_EQ(LeerClave(ruta, QStringLiteral("GTOBETA")), "1.2,0.3");
  EXPECT_EQ(LeerClave(ruta, QStringLiteral("GTOBET")), "");
  ASSERT_TRUE(w->AbrirProyecto(ruta));
  EXPECT_EQ(g.NombreProyecto, QString::fromUtf8("H2·sto"));
  EXPECT_EQ(g.CarpetaProyecto, g.CarpetaTrabajo + QString::fromUtf8("/H2·sto/"));
  EXPECT_TRUE(QFileInfo(g.CarpetaProyecto).isDir());
  EXPECT_EQ(w->archivoc->text(), Mensaje(1276) + QString::fromUtf8(" H2·sto"));
  EXPECT_EQ(w->SSTab4->currentIndex(), 1);
  EXPECT_EQ(w->Textextend1->text(), "1.2,0.3");
}

TEST_F(Abrir, OpenFromTheMenuMakesTheProjectFolderInTheWorkFolder) {
  Estado& g = estado();
  const QString ruta = guardar(QStringLiteral("copia.krt"));
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray t = f.readAll();
  f.close();
  t.replace("FILE NAME=H2", "FILE NAME=RI nuevo");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(t);
  f.close();
  g.RadioInicialScan = 9;
  falsos.respuestasArchivo = {ruta};
  w->Abrir_Click();
  ASSERT_TRUE(falsos.mensajes.empty());
  EXPECT_EQ(falsos.dialogos.back().carpetaOInicial, g.CarpetaTrabajo + "/H2/");
  EXPECT_EQ(g.NombreProyecto, "RI nuevo");
  EXPECT_TRUE(QFileInfo(QDir(g.CarpetaTrabajo).filePath(QStringLiteral("RI nuevo"))).isDir());
  EXPECT_EQ(g.RadioInicialScan, 0.0);  // the file's RI, not the name's
}

}  // namespace
}  // namespace krtview

namespace {

// A device of tamano bytes, the text given and then zeros, as a large file of
// zeros is; it counts the bytes read from it and can fail at a byte.
class Ceros : public QIODevice {
 public:
  Ceros(QByteArray inicio, qint64 tamano, bool secuencial, qint64 falloEn = -1)
      : inicio_(std::move(inicio)), tamano_(tamano), secuencial_(secuencial), falloEn_(falloEn) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return secuencial_; }
  qint64 size() const override { return secuencial_ ? 0 : tamano_; }
  qint64 leidos = 0;

 protected:
  qint64 readData(char* datos, qint64 n) override {
    n = std::min(n, tamano_ - leidos);
    if (falloEn_ >= 0 && leidos + n > falloEn_) return -1;
    for (qint64 i = 0; i < n; ++i) {
      const qint64 k = leidos + i;
      datos[i] = k < inicio_.size() ? inicio_[static_cast<qsizetype>(k)] : '\0';
    }
    leidos += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray inicio_;
  qint64 tamano_;
  bool secuencial_;
  qint64 falloEn_;
};

}  // namespace

// A file far larger than any project file is refused before it is read when
// its size is known, and from its first line otherwise; only a file with the
// frame is read on, and never past the largest size.
TEST(LeerProyecto, ALargeFileIsRefusedWithoutBeingRead) {
  const qint64 mucho = 300LL * 1024 * 1024;
  const QByteArray valido = Fichero("");
  struct Caso {
    const char* que;
    QByteArray inicio;
    qint64 tamano;
    bool secuencial;
    FalloProyecto fallo;
    qint64 maximoLeido;
  };
  const Caso casos[] = {
      {"300 MB of zeros", {}, mucho, false, FalloProyecto::Grande, 0},
      {"300 MB of zeros, size unknown", {}, mucho, true, FalloProyecto::Cabecera, kPrimeraLineaProyecto},
      {"a project followed by 300 MB of zeros", valido, mucho, false, FalloProyecto::Grande, 0},
      {"the same, size unknown", valido, mucho, true, FalloProyecto::Grande, kMaximoProyecto + 1},
      {"zeros up to the largest size", {}, kMaximoProyecto, false, FalloProyecto::Cabecera, kPrimeraLineaProyecto},
      {"a project padded to the largest size", valido, kMaximoProyecto, true, FalloProyecto::Ninguno,
       kMaximoProyecto},
      {"a first line longer than the bytes judged", QByteArray(kPrimeraLineaProyecto, 'x') + kMarco, 10000, false,
       FalloProyecto::Cabecera, kPrimeraLineaProyecto},
      {"the project alone", valido, valido.size(), true, FalloProyecto::Ninguno, valido.size()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Ceros d(c.inicio, c.tamano, c.secuencial);
    const auto l = LeerProyecto(d);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->fallo, c.fallo);
    EXPECT_LE(d.leidos, c.maximoLeido);
  }
  // A read that fails is no verdict on the file.
  Ceros falla(valido, 100000, false, 50000);
  EXPECT_FALSE(LeerProyecto(falla).has_value());
}

// A language file kept from an earlier version, without the messages added
// since and with a message the user edited: the box that refuses a 9 MB
// file has every word, the program's own where the file lacks them (in the
// language chosen, in English for a language of the user's), and the user's
// edit.
TEST_F(Abrir, ALanguageFileFromAnEarlierVersionLacksNoWordOfABox) {
  const QString enviado = QStringLiteral(KRT_SOURCE_DIR "/data/language.lng");
  const QString grande = dir.filePath(QStringLiteral("nine.krt"));
  {
    QFile f(grande);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(9LL * 1024 * 1024));
  }
  for (const char* elegido : {"English", "Español", "Deutsch"}) {
    SCOPED_TRACE(elegido);
    const QString idioma = QString::fromUtf8(elegido);
    // The shipped file with a section "Deutsch" (the English texts); the
    // messages from 2200 on dropped, message 1148 the user's.
    QFile f(enviado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray antiguo, ingles;
    QByteArray seccion;
    for (QByteArray l : f.readAll().split('\n')) {
      if (l.startsWith('[')) seccion = l.mid(1, l.indexOf(']') - 1);
      if (l.startsWith("language=")) l = "language=" + idioma.toUtf8();
      if (!l.isEmpty() && l[0] >= '0' && l[0] <= '9' && l.left(l.indexOf('=')).toInt() >= 2200) continue;
      if (l.startsWith("1148=") && seccion == idioma.toUtf8()) l = "1148=My own words for it";
      antiguo += l + '\n';
      if (seccion == "English" && !l.startsWith('[')) ingles += l + '\n';
    }
    antiguo += "[Deutsch]\n";
    if (idioma == QLatin1String("Deutsch")) antiguo += "1148=My own words for it\n";
    antiguo += ingles;
    QFile nuevo(lng());
    ASSERT_TRUE(nuevo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    nuevo.write(antiguo);
    nuevo.close();
    estado().IdiomaActual = idioma;
    OlvidarMensajes();
    const QString propio = IdiomaPropio(idioma).isEmpty() ? QStringLiteral("English") : idioma;
    const auto palabras = [&](const char* n) { return LeerIni(enviado, propio, QString::fromLatin1(n)); };
    falsos.mensajes.clear();
    EXPECT_FALSE(w->AbrirProyecto(grande));
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto, "My own words for it\n\n" + palabras("2317") + " " + grande + "\n" +
                                            palabras("2290") + " 8 MB.");
    EXPECT_FALSE(palabras("2290").isEmpty());
  }
}

// File > Open of a 300 MB file of zeros (a sparse file: no disk is filled) is
// refused at once, naming the largest size; one within it, from its first
// line.
TEST_F(Abrir, ALargeFileOfZerosIsRefusedAtOnce) {
  const QString grande = dir.filePath(QStringLiteral("zeros.krt"));
  const QString menor = dir.filePath(QStringLiteral("fewer zeros.krt"));
  for (const auto& [ruta, tamano] : {std::pair{grande, 300LL * 1024 * 1024}, std::pair{menor, kMaximoProyecto}}) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(tamano));
  }
  const QString archivo = "\n\n" + Mensaje(2317) + " ";
  falsos.mensajes.clear();
  EXPECT_FALSE(w->AbrirProyecto(grande));
  EXPECT_FALSE(w->AbrirProyecto(menor));
  ASSERT_EQ(falsos.mensajes.size(), 2u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1148) + archivo + grande + "\n" + Mensaje(2290) + " 8 MB.");
  EXPECT_EQ(falsos.mensajes[1].texto, Mensaje(1148) + archivo + menor);
  EXPECT_EQ(estado().NombreProyecto, "H2");
}
