// The tabulated data file preview: the count line, row splitting,
// sampling, sorting, and the refusals with their messages as the window
// shows them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "../fdp_count_lines.h"
#include "foundation/estado.h"
#include "foundation/servicios_falsos.h"
#include "main_fixture.h"
#include "setup/vista_previa_fdp.h"

using namespace krtview;

namespace {

// Writes datos.dat in the folder.
QString escribirDatos(const QTemporaryDir& dir, const QByteArray& texto) {
  const QString ruta = dir.filePath(QStringLiteral("datos.dat"));
  QFile f(ruta);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(texto);
  return ruta;
}

// A file of n rows r, 10 r, 0, 0 from r = desde.
QByteArray filas(int n, int desde = 1) {
  QByteArray t = QByteArray::number(n) + "\n";
  for (int i = desde; i < desde + n; ++i) t += QByteArray::number(i) + " " + QByteArray::number(10 * i) + " 0 0\n";
  return t;
}

class FdpTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ServiciosFalsos falsos;
  void SetUp() override {
    reiniciarEstado();
    estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
    estado().IdiomaActual = QStringLiteral("English");
  }
  void TearDown() override { reiniciarEstado(); }
  QString archivo(const QByteArray& texto) { return escribirDatos(dir, texto); }
};

// The loader as the FDP tab runs it: the file chosen, its refusal's box.
class FdpVentana : public VentanaPrincipal {
 protected:
  QString archivo(const QByteArray& texto) { return escribirDatos(dir, texto); }
  void elegir(const QString& ruta) {
    falsos.respuestasArchivo = {ruta};
    w->Label11_Click();
  }
};

}  // namespace

// The same table of count lines as the engine's reader is checked against.
TEST(FdpCuenta, CountLinesAsTheEngineReadsThem) {
  for (const auto& c : krt_fdp_cases::kCountLines)
    EXPECT_EQ(FilasDeLaCuenta(QString::fromUtf8(c.line)), c.rows) << '"' << c.line << '"';
}

TEST(SeparadorEspacios, Rows) {
  struct Caso {
    const char* linea;
    std::vector<double> numeros;
  };
  const Caso casos[] = {
      {"1 2.5 -3 4", {1, 2.5, -3, 4}},
      {"1,2;3\t4", {1, 2, 3, 4}},
      {"1.0E+02 5", {100, 5}},
      {"1.5e-3", {1.5, -3}},
      {"-", {}},
      {"1.2.3 4", {}},  // the pending text never reads as a number
      {"", {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(separardorEspacios(QLatin1String(c.linea)), c.numeros) << c.linea;
}

TEST_F(FdpTest, SamplingSortingAndFilling) {
  // Three rows out of order: points 998..1000 sorted, the rest copies of the first.
  auto l = LeerDatosFDP(archivo("3\r\n0.5 5 0 0\r\n0.1 1 0 0\r\n0.3 3 0 0\r\n"));
  ASSERT_EQ(l.resultado, LecturaFDP::Bien);
  EXPECT_EQ(l.puntos[997], (PuntoXY{0.1, 1}));
  EXPECT_EQ(l.puntos[998], (PuntoXY{0.3, 3}));
  EXPECT_EQ(l.puntos[999], (PuntoXY{0.5, 5}));
  EXPECT_EQ(l.puntos[0], (PuntoXY{0.1, 1}));

  // A table starting at r = 0 keeps F(0): the row at r = 0 heads the rows
  // and is the one copied in front of them.
  l = LeerDatosFDP(archivo("3\n0.5 1 0 0\n0 2 0 0\n1 0.5 0 0\n"));
  ASSERT_EQ(l.resultado, LecturaFDP::Bien);
  EXPECT_EQ(l.puntos[0], (PuntoXY{0, 2}));
  EXPECT_EQ(l.puntos[997], (PuntoXY{0, 2}));
  EXPECT_EQ(l.puntos[998], (PuntoXY{0.5, 1}));
  EXPECT_EQ(l.puntos[999], (PuntoXY{1, 0.5}));

  l = LeerDatosFDP(archivo(filas(1000)));
  ASSERT_EQ(l.resultado, LecturaFDP::Bien);
  EXPECT_EQ(l.puntos[0].x, 1);
  EXPECT_EQ(l.puntos[999].x, 1000);

  l = LeerDatosFDP(archivo(filas(1500)));
  ASSERT_EQ(l.resultado, LecturaFDP::Bien);
  EXPECT_EQ(l.puntos[998].x, 999);
  EXPECT_EQ(l.puntos[999].x, 1500);

  l = LeerDatosFDP(archivo(filas(2500)));
  ASSERT_EQ(l.resultado, LecturaFDP::Bien);
  EXPECT_EQ(l.puntos[0].x, 1);
  EXPECT_EQ(l.puntos[1].x, 2);
  EXPECT_EQ(l.puntos[2].x, 4);
  EXPECT_EQ(l.puntos[998].x, 1996);
  EXPECT_EQ(l.puntos[999].x, 2500);
}

TEST_F(FdpVentana, LoaderVerdicts) {
  Arrancar();
  w->SSTab4->setCurrentIndex(4);
  struct Caso {
    const char* nombre;
    QByteArray texto;
    bool aceptado;
    QString mensaje;  // "" = none
  };
  // Every refusal ends naming the file; a refused row says which rule it breaks.
  const QString deArchivo = QStringLiteral("\nData file: ") + dir.filePath(QStringLiteral("datos.dat"));
  const QString demasiadas =
      QStringLiteral("The data file holds more rows than a fit accepts. Largest number of rows: 1000000") + deArchivo;
  auto fila = [&](int n, const char* regla) {
    return QStringLiteral("The entry %1 is not valid here.\n").arg(n) + QString::fromUtf8(regla) + deArchivo;
  };
  const char* cuatro =
      "Each row holds four numbers (r, F(r), the slope dF/dr and a fourth number), separated by blanks or commas.";
  const char* cuenta = "The first line gives the number of rows, alone: a whole number from 2 to 1000000.";
  const Caso casos[] = {
      {"good", filas(5), true, QString()},
      {"commas between the numbers", "2\n1,2,3,4\n2,3,4,5\n", true, QString()},
      {"lone CR and mixed line ends", "3\r1 2 3 4\r\n2 3 4 5\n3 4 5 6", true, QString()},
      {"rows after the counted ones are not read", "2\n1 2 3 4\n2 3 4 5\nnot a row\n", true, QString()},
      {"byte-order mark and blank lines before the count", "\xEF\xBB\xBF\n \t\n2\n1 2 3 4\n2 3 4 5\n", true,
       QString()},
      {"count 2.0", "2.0\n1 2 3 4\n2 3 4 5\n", true, QString()},
      {"count above the engine's limit", "1000001\n1 2 3 4\n", false, demasiadas},
      {"count far above the limit", "1E+300\n", false, demasiadas},
      {"empty file", "", false, fila(0, cuenta)},
      {"blank lines only", "\n \n", false, fila(0, cuenta)},
      {"table without its count line", "0.1 1 0 0\n0.2 2 0 0\n0.3 3 0 0\n", false, fila(0, cuenta)},
      {"fractional count", "2.5\n1 2 3 4\n2 3 4 5\n3 4 5 6\n", false, fila(0, cuenta)},
      {"fractional count above the limit", "1000000.6\n1 2 3 4\n", false, fila(0, cuenta)},
      {"count of one row", "1\n1 2 3 4\n", false, fila(0, cuenta)},
      {"count followed by a word", "3 rows\n", false, fila(0, cuenta)},
      {"count 0", "0\n", false, fila(0, cuenta)},
      {"negative count", "-2\n1 2 3 4\n", false, fila(0, cuenta)},
      {"fewer rows than the count", "5\n1 2 3 4\n2 3 4 5\n3 4 5 6\n", false,
       fila(4, "The file ends before the number of rows given on its first line.")},
      {"five numbers", "2\n1 2 3 4\n1 2 3 4 5\n", false, fila(2, cuatro)},
      {"empty line inside", "2\n\n1 2 3 4\n", false, fila(1, cuatro)},
      {"a word", "2\n1 2 3 4\n2 x 4 5\n", false, fila(2, cuatro)},
      {"lower-case exponent", "2\n1 2 3 4\n1.5e-3 1 2 3\n", false,
       fila(2, "Powers of ten are written with a capital E, as in 1.5E-03: a lower-case e splits the number in two.")},
      {"lower-case exponent with a sign", "2\n1 2.5e+02 2 3\n2 1 1 1\n", false,
       fila(1, "Powers of ten are written with a capital E, as in 1.5E-03: a lower-case e splits the number in two.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    falsos.mensajes.clear();
    estado().FDPAceptado = true;
    const QString ruta = archivo(c.texto);
    elegir(ruta);
    EXPECT_EQ(estado().FDPAceptado, c.aceptado);
    EXPECT_EQ(estado().FicheroFDP, ruta);
    EXPECT_EQ(w->Text23->isHidden(), !c.aceptado);
    EXPECT_EQ(w->Label19->text().isEmpty(), !c.aceptado);
    if (c.mensaje.isEmpty()) {
      EXPECT_TRUE(falsos.mensajes.empty()) << falsos.mensajes.front().texto.toStdString();
    } else {
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      EXPECT_EQ(falsos.mensajes[0].texto, c.mensaje);
      EXPECT_EQ(falsos.mensajes[0].titulo, QStringLiteral("ERROR IN THE INPUT DATA"));
      EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
    }
  }
  // A missing file, then Cancel, which keeps the previous path.
  falsos.mensajes.clear();
  const QString ninguno = dir.filePath(QStringLiteral("none.dat"));
  elegir(ninguno);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, QStringLiteral("ERROR: THE DATA FILE CANNOT BE READ\nData file: ") + ninguno);
  elegir(QString());
  EXPECT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(estado().FicheroFDP, ninguno);
}

TEST_F(FdpTest, LoaderKeepsThePointsAndReturnsTheRefusal) {
  // The accepted points land in curves 1 and 2.
  ASSERT_EQ(CargarDatosFDP(archivo("2\n0.2 4 0 0\n0.1 3 0 0\n")).carga, CargaFDP::Aceptado);
  EXPECT_EQ(estado().AbscisasCurvas(1, 1000), 0.2);
  EXPECT_EQ(estado().OrdenadasCurvas(2, 999), 3.0);
  EXPECT_EQ(estado().OrdenadasCurvas(1, 1), 3.0);
  // A refusal is a value; the loader shows nothing itself.
  const QString ruta = archivo("2\n1 2 3 4\n1 x 3 4\n");
  const ResultadoCargaFDP r = CargarDatosFDP(ruta);
  EXPECT_EQ(r.carga, CargaFDP::Rechazado);
  EXPECT_EQ(r.rechazo, (RechazoFDP{1319, ruta, 2, 1458}));
  EXPECT_TRUE(falsos.mensajes.empty());
  EXPECT_EQ(CargarDatosFDP(QStringLiteral("  ")).carga, CargaFDP::SinNombre);
}

TEST_F(FdpTest, PipesAndDevicesAreRefusedAtOnce) {
  const QString tuberia = dir.filePath(QStringLiteral("tuberia"));
  ASSERT_EQ(mkfifo(tuberia.toLocal8Bit().constData(), 0600), 0);
  for (const QString& ruta : {tuberia, QStringLiteral("/dev/zero")})
    EXPECT_EQ(LeerDatosFDP(ruta).resultado, LecturaFDP::Ilegible) << ruta.toStdString();
}
