// The tabulated data file preview: row splitting, sampling, sorting and the
// refusals with their messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/estado.h"
#include "foundation/servicios_falsos.h"
#include "setup/vista_previa_fdp.h"

using namespace krtview;

namespace {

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
  QString archivo(const QByteArray& texto) {
    const QString ruta = dir.filePath(QStringLiteral("datos.dat"));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
    return ruta;
  }
  static QByteArray filas(int n, int desde = 1) {
    QByteArray t = QByteArray::number(n) + "\n";
    for (int i = desde; i < desde + n; ++i) t += QByteArray::number(i) + " " + QByteArray::number(10 * i) + " 0 0\n";
    return t;
  }
};

}  // namespace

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

TEST_F(FdpTest, LoaderVerdicts) {
  struct Caso {
    const char* nombre;
    QByteArray texto;
    CargaFDP resultado;
    QString mensaje;  // "" = none
  };
  // Every refusal ends naming the file; a refused row says which rule it breaks.
  const QString deArchivo = QStringLiteral("\nData file: ") + dir.filePath(QStringLiteral("datos.dat"));
  const QString ilegible = QStringLiteral("ERROR: THE DATA FILE CANNOT BE READ") + deArchivo;
  const QString demasiadas =
      QStringLiteral("The data file holds more rows than a fit accepts. Largest number of rows: 1000000") + deArchivo;
  auto fila = [&](int n, const char* regla) {
    return QStringLiteral("The entry %1 is not valid here.\n").arg(n) + QString::fromUtf8(regla) + deArchivo;
  };
  const char* cuatro =
      "Each row holds four numbers (r, F(r), the slope dF/dr and a fourth number), separated by blanks or commas.";
  const Caso casos[] = {
      {"good", filas(5), CargaFDP::Aceptado, QString()},
      {"commas between the numbers", "1\n1,2,3,4\n", CargaFDP::Aceptado, QString()},
      {"lone CR and mixed line ends", "3\r1 2 3 4\r\n2 3 4 5\n3 4 5 6", CargaFDP::Aceptado, QString()},
      {"rows after the counted ones are not read", "1\n1 2 3 4\nnot a row\n", CargaFDP::Aceptado, QString()},
      {"count above the engine's limit", "1000001\n1 2 3 4\n", CargaFDP::Rechazado, demasiadas},
      {"count rounding above the limit", "1000000.6\n1 2 3 4\n", CargaFDP::Rechazado, demasiadas},
      {"count far above the limit", "1E+300\n", CargaFDP::Rechazado, demasiadas},
      {"empty file", "", CargaFDP::Rechazado, ilegible},
      {"count followed by a word", "3 rows\n", CargaFDP::Rechazado, ilegible},
      {"count 0", "0\n", CargaFDP::Rechazado, ilegible},
      {"negative count", "-2\n1 2 3 4\n", CargaFDP::Rechazado, ilegible},
      {"count rounding to 0", ".5\n1 2 3 4\n", CargaFDP::Rechazado, ilegible},
      {"fewer rows than the count", "5\n1 2 3 4\n2 3 4 5\n3 4 5 6\n", CargaFDP::Rechazado,
       fila(4, "The file ends before the number of rows given on its first line.")},
      {"five numbers", "2\n1 2 3 4\n1 2 3 4 5\n", CargaFDP::Rechazado, fila(2, cuatro)},
      {"empty line inside", "2\n\n1 2 3 4\n", CargaFDP::Rechazado, fila(1, cuatro)},
      {"a word", "2\n1 2 3 4\n2 x 4 5\n", CargaFDP::Rechazado, fila(2, cuatro)},
      {"lower-case exponent", "2\n1 2 3 4\n1.5e-3 1 2 3\n", CargaFDP::Rechazado,
       fila(2, "Powers of ten are written with a capital E, as in 1.5E-03: a lower-case e splits the number in two.")},
      {"lower-case exponent with a sign", "1\n1 2.5e+02 2 3\n", CargaFDP::Rechazado,
       fila(1, "Powers of ten are written with a capital E, as in 1.5E-03: a lower-case e splits the number in two.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    falsos.mensajes.clear();
    estado().FDPAceptado = true;
    const QString ruta = archivo(c.texto);
    EXPECT_EQ(CargarDatosFDP(ruta), c.resultado);
    EXPECT_EQ(estado().FDPAceptado, c.resultado == CargaFDP::Aceptado);
    EXPECT_EQ(estado().FicheroFDP, ruta);
    if (c.mensaje.isEmpty()) {
      EXPECT_TRUE(falsos.mensajes.empty());
    } else {
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      EXPECT_EQ(falsos.mensajes[0].texto, c.mensaje);
      EXPECT_EQ(falsos.mensajes[0].titulo, QStringLiteral("ERROR IN THE INPUT DATA"));
      EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
    }
  }
  // A missing file, then a blank name that keeps the previous path.
  EXPECT_EQ(CargarDatosFDP(dir.filePath(QStringLiteral("none.dat"))), CargaFDP::Rechazado);
  EXPECT_EQ(CargarDatosFDP(QStringLiteral("  ")), CargaFDP::SinNombre);
  EXPECT_EQ(estado().FicheroFDP, dir.filePath(QStringLiteral("none.dat")));

  // The accepted points land in curves 1 and 2.
  ASSERT_EQ(CargarDatosFDP(archivo("2\n0.2 4 0 0\n0.1 3 0 0\n")), CargaFDP::Aceptado);
  EXPECT_EQ(estado().AbscisasCurvas(1, 1000), 0.2);
  EXPECT_EQ(estado().OrdenadasCurvas(2, 999), 3.0);
  EXPECT_EQ(estado().OrdenadasCurvas(1, 1), 3.0);
}

TEST_F(FdpTest, PipesAndDevicesAreRefusedAtOnce) {
  const QString tuberia = dir.filePath(QStringLiteral("tuberia"));
  ASSERT_EQ(mkfifo(tuberia.toLocal8Bit().constData(), 0600), 0);
  for (const QString& ruta : {tuberia, QStringLiteral("/dev/zero")})
    EXPECT_EQ(LeerDatosFDP(ruta).resultado, LecturaFDP::Ilegible) << ruta.toStdString();
}
