// What an engine run left, how it is judged, the fitted files read back, the
// engine's last message when it left no report, and the radii of a radius
// scan.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "LIBRARY/format.h"
#include "carpeta_bloqueada.h"
#include "foundation/estado.h"
#include "foundation/numeros.h"
#include "limite_tamano.h"
#include "dialogs/scan_reglas.h"
#include "setup/escribir_dat.h"
#include "setup/resultado_corrida.h"

using namespace krtview;

namespace {

class CorridaTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString carpeta() const { return dir.path() + QLatin1Char('/'); }
  void escribir(const QString& nombre, const QByteArray& texto) {
    QFile f(dir.filePath(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
  }
  void SetUp() override {
    reiniciarEstado();
    estado().CarpetaProyecto = carpeta();
  }
  void TearDown() override { reiniciarEstado(); }
};

ResultadoEjecucion terminada() {
  ResultadoEjecucion r;
  r.Iniciado = true;
  return r;
}

}  // namespace

// The temporary files an engine killed while writing a result left behind go
// with the results before the next start, where their process is gone; those
// of a live process (another run writing), of another project, of another
// name, or a folder under such a name, stay, and so does one of no process
// here changed within the grace period (another computer's engine, in a
// shared folder, may be writing it).
TEST_F(CorridaTest, TemporariesOfEnginesGoneGoBeforeAStart) {
  QProcess fin;
  fin.start(QStringLiteral("true"), {});
  ASSERT_TRUE(fin.waitForStarted(-1));
  const QString gone = QString::number(fin.processId());
  ASSERT_TRUE(fin.waitForFinished(-1));
  QProcess vivo;
  vivo.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  ASSERT_TRUE(vivo.waitForStarted(-1));
  const QString live = QString::number(vivo.processId());
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-2 * kGraciaTemporalMs / 1000);
  struct Caso {
    QString nombre;
    bool viejo, queda;
  } casos[] = {
      {"p.RES." + gone + "-1.tmp", true, false},
      {"p.RES." + gone + "-1.tmp.x", true, true},
      {"G(r).RES." + gone + "-12.tmp", true, false},
      {"p.DIB." + gone + "-2.tmp", false, true},  // just written: perhaps another computer's
      {"p.RES." + live + "-1.tmp", true, true},
      {"other.RES." + gone + "-1.tmp", true, true},
      {"p.DAT." + gone + "-1.tmp", true, true},
      {"p.RES.x-1.tmp", true, true},
  };
  for (const Caso& c : casos) {
    escribir(c.nombre, "x");
    if (c.viejo) {
      QFile f(dir.filePath(c.nombre));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(antes, QFileDevice::FileModificationTime));
    }
  }
  const QString carpetaTemporal = "p.PLT." + gone + "-1.tmp";
  ASSERT_TRUE(QDir(dir.path()).mkdir(carpetaTemporal));
  EXPECT_TRUE(BorrarResultados(carpeta(), QStringLiteral("p")));
  for (const Caso& c : casos) EXPECT_EQ(QFile::exists(dir.filePath(c.nombre)), c.queda) << c.nombre.toStdString();
  EXPECT_TRUE(QFileInfo(dir.filePath(carpetaTemporal)).isDir());
  vivo.kill();
  vivo.waitForFinished(-1);
}

TEST_F(CorridaTest, EveryResultFileIsRemovedBeforeAStart) {
  const char* const resultados[] = {"p.RES", "p.DIB", "G(r).RES", "F(r).RES", "p.GNU", "p.PLT"};
  for (const char* f : resultados) escribir(f, "x");
  for (const char* f : {"p.DAT", "other.RES", "other.GNU", "project.krt"}) escribir(f, "x");
  EXPECT_TRUE(BorrarResultados(carpeta(), QStringLiteral("p")));
  for (const char* f : resultados) EXPECT_FALSE(QFile::exists(dir.filePath(f))) << f;
  for (const char* f : {"p.DAT", "other.RES", "other.GNU", "project.krt"})
    EXPECT_TRUE(QFile::exists(dir.filePath(f))) << f;
  EXPECT_TRUE(BorrarResultados(carpeta(), QStringLiteral("p")));  // nothing left to remove
  // One that cannot be removed is named, with the cause.
  escribir(QStringLiteral("p.RES"), "x");
  CarpetaBloqueada bloqueo(dir.path());
  if (!bloqueo.ok) GTEST_SKIP() << "cannot make a folder read-only here";
  FalloArchivo fallo;
  EXPECT_FALSE(BorrarResultados(carpeta(), QStringLiteral("p"), &fallo));
  EXPECT_EQ(fallo.operacion, FalloArchivo::Operacion::Borrar);
  EXPECT_EQ(fallo.ruta, dir.filePath(QStringLiteral("p.RES")));
  EXPECT_EQ(CausaDe(fallo), CausaFallo::Protegido);
}

// One result that cannot be moved (here made immutable, which binds root too)
// keeps every other where it was: the ones moved aside before it come back.
TEST_F(CorridaTest, ResultsGoAsOneSetOrNone) {
  const char* const resultados[] = {"p.RES", "p.DIB", "G(r).RES", "F(r).RES", "p.GNU", "p.PLT"};
  for (const char* f : resultados) escribir(f, f);
  const int fd = ::open(QFile::encodeName(dir.filePath(QStringLiteral("F(r).RES"))).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  auto inmutable = [fd](bool on) {
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return false;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    return ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  };
  if (!inmutable(true)) {
    ::close(fd);
    GTEST_SKIP() << "cannot make a file immutable here";
  }
  FalloArchivo fallo;
  const bool borrados = BorrarResultados(carpeta(), QStringLiteral("p"), &fallo);
  inmutable(false);
  ::close(fd);
  EXPECT_FALSE(borrados);
  EXPECT_EQ(fallo.ruta, dir.filePath(QStringLiteral("F(r).RES")));
  EXPECT_EQ(CausaDe(fallo), CausaFallo::Protegido);
  QStringList quedan = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  quedan.sort();
  EXPECT_EQ(quedan.join(' ').toStdString(), "F(r).RES G(r).RES p.DIB p.GNU p.PLT p.RES");
  for (const char* f : resultados) EXPECT_EQ(QFile(dir.filePath(f)).size(), qint64(qstrlen(f))) << f;
  EXPECT_TRUE(BorrarResultados(carpeta(), QStringLiteral("p")));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(CorridaTest, VerdictTable) {
  const QByteArray gr2 = "1.0\n0.99\n12.5\n 0.8 \n0.5\n0.1\n0.6\n";  // 3 + 2*2 numbers
  struct Caso {
    const char* nombre;
    ResultadoEjecucion r;
    QByteArray informe;  // "" = no report
    QByteArray gr;       // "" = no file
    int n;
    Corrida esperada;
  };
  ResultadoEjecucion noIniciada;
  noIniciada.Fallo = FalloEjecucion::NoEncontrado;
  ResultadoEjecucion senal = terminada();
  senal.Anormal = true;
  ResultadoEjecucion detenida = terminada();
  detenida.Cancelado = true;
  detenida.Anormal = true;
  const Caso casos[] = {
      {"good run", terminada(), "RESULTS OF THE FIT\r\n", gr2, 2, Corrida::Buena},
      {"not started, stale files present", noIniciada, "RESULTS\n", gr2, 2, Corrida::NoIniciada},
      {"killed by a signal", senal, "RESULTS\n", gr2, 2, Corrida::Anormal},
      {"stopped, no report", detenida, "", "", 2, Corrida::Detenida},
      {"stopped, report written", detenida, "RESULTS\n", gr2, 2, Corrida::Detenida},
      {"no report", terminada(), "", gr2, 2, Corrida::SinInforme},
      {"error report", terminada(), "  INPUT ERROR in key X\n", "", 2, Corrida::Fallida},
      {"malfunction report", terminada(), "NUMERICAL MALFUNCTION\n", gr2, 2, Corrida::Fallida},
      {"error further down is no failure", terminada(), "RESULTS\nERROR ESTIMATE 1E-8\n", gr2, 2, Corrida::Buena},
      {"lone CR line ends", terminada(), "RESULTS\rERROR ESTIMATE 1E-8\r", gr2, 2, Corrida::Buena},
      {"fitted file missing", terminada(), "RESULTS\n", "", 2, Corrida::Anormal},
      {"one Gaussian too few", terminada(), "RESULTS\n", gr2, 3, Corrida::Anormal},
      {"one Gaussian too many", terminada(), "RESULTS\n", gr2, 1, Corrida::Anormal},
      {"a line that is not a number", terminada(), "RESULTS\n", "1\n1\n5\nNaN?\n1\n", 1, Corrida::Anormal},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    BorrarResultados(carpeta(), QStringLiteral("p"));
    if (!c.informe.isEmpty()) escribir(QStringLiteral("p.RES"), c.informe);
    if (!c.gr.isEmpty()) escribir(QStringLiteral("G(r).RES"), c.gr);
    EXPECT_EQ(JuzgarCorrida(c.r, carpeta(), QStringLiteral("p"), c.n), c.esperada);
  }
}

TEST_F(CorridaTest, FittedFilesAreReadOnlyWhenWhole) {
  Estado& g = estado();
  g.TerminosG[1].exponente = QStringLiteral("old");
  escribir(QStringLiteral("G(r).RES"), "1.0\n0.99\n12.5\n");
  EXPECT_FALSE(LeerGaussianas(carpeta(), 1));
  EXPECT_EQ(g.TerminosG[1].exponente, QStringLiteral("old"));
  EXPECT_EQ(g.LimiteR, 0.0);

  escribir(QStringLiteral("G(r).RES"), "1.0\r\n0.99\r\n12.5\r\n 0.8 \r\n0.5\r\n0.1\r\n0.6\r\n");
  EXPECT_TRUE(LeerGaussianas(carpeta(), 2));
  EXPECT_EQ(g.LimiteR, 12.5);
  EXPECT_EQ(g.TerminosG[1].exponente, QStringLiteral("0.8"));
  EXPECT_EQ(g.TerminosG[1].coeficiente, QStringLiteral("0.5"));
  EXPECT_EQ(g.TerminosG[2].exponente, QStringLiteral("0.1"));
  EXPECT_EQ(g.TerminosG[2].coeficiente, QStringLiteral("0.6"));

  BorrarGaussianas();
  EXPECT_TRUE(g.TerminosG[1].exponente.isEmpty());
  EXPECT_TRUE(g.TerminosG[2].coeficiente.isEmpty());

  g.TerminosF[1].coeficiente = QStringLiteral("1.0");
  escribir(QStringLiteral("F(r).RES"), "0.25\n0.75\n");
  EXPECT_FALSE(LeerTerminosF(carpeta(), 3));
  EXPECT_EQ(g.TerminosF[1].coeficiente, QStringLiteral("1.0"));
  EXPECT_TRUE(LeerTerminosF(carpeta(), 2));
  EXPECT_EQ(g.TerminosF[1].coeficiente, QStringLiteral("0.25"));
  EXPECT_EQ(g.TerminosF[2].coeficiente, QStringLiteral("0.75"));
  QFile::remove(dir.filePath(QStringLiteral("F(r).RES")));
  EXPECT_FALSE(LeerTerminosF(carpeta(), 2));
}

// Radius k is initial + k (final - initial) / N, computed from k: every
// radius lies between the two, the last is the final one, and each is
// written, into the radius box and the fit input file, as a number of its
// own with the digits of the step. Where the six decimals the box showed
// before held the radius, it shows the same text.
TEST(RadiosScan, EveryRadiusBetweenTheTwoAtTheStep) {
  struct Caso {
    double inicial, final;
    int pasos;
    std::vector<std::pair<int, const char*>> textos;  // radius k as the box shows it
  };
  const Caso casos[] = {
      {5.0, 6.5, 1000000, {{1, "5.0000015"}, {2, "5.000003"}, {500000, "5.750000"}, {999999, "6.4999985"}, {1000000, "6.500000"}}},
      {6.5, 5.0, 1000000, {{1, "6.4999985"}, {999999, "5.0000015"}, {1000000, "5.000000"}}},
      {5.0, 5.000002, 4, {{1, "5.0000005"}, {2, "5.000001"}, {3, "5.0000015"}, {4, "5.000002"}}},
      {1.0, 2.0, 10, {{1, "1.100000"}, {3, "1.300000"}, {6, "1.600000"}, {7, "1.700000"}, {9, "1.900000"}, {10, "2.000000"}}},
      {1.0, 2.0, 1000000, {{1, "1.000001"}, {999999, "1.999999"}}},
      {10.0, 5.0, 3, {{1, "8.33333333333333"}, {2, "6.66666666666667"}, {3, "5.000000"}}},
      {1.0, 3.0, 1, {{1, "3.000000"}}},
      {1.0, 3.0, 0, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.inicial << " to " << c.final << " in " << c.pasos);
    const std::vector<double> r = RadiosScan(c.inicial, c.final, c.pasos);
    ASSERT_EQ(r.size(), static_cast<std::size_t>(c.pasos));
    if (r.empty()) continue;
    EXPECT_EQ(r.back(), c.final);
    const double menor = std::min(c.inicial, c.final), mayor = std::max(c.inicial, c.final);
    const long double paso = (static_cast<long double>(c.final) - c.inicial) / c.pasos;
    // The number a text holds (the texts are plain decimals; QString's reader
    // would take most of the test's time).
    const auto leer = [](const QString& t) {
      const QByteArray b = t.toLatin1();
      double v = 0;
      std::from_chars(b.constData(), b.constData() + b.size(), v);
      return v;
    };
    QString caja = TextoRadioScan(c.inicial), dat = RadioCorteDat(c.inicial, 0.0);
    int fuera = 0, repetidos = 0, desviados = 0;
    for (int k = 1; k <= c.pasos; ++k) {
      const double radio = r[static_cast<std::size_t>(k - 1)];
      if (radio < menor || radio > mayor) ++fuera;
      const QString t = TextoRadioScan(radio), d = RadioCorteDat(leer(t), 0.0);
      if (t == caja || d == dat) ++repetidos;
      if (std::fabs(leer(t) - (c.inicial + k * paso)) > 1e-14L * mayor) ++desviados;
      caja = t;
      dat = d;
    }
    EXPECT_EQ(fuera, 0);
    EXPECT_EQ(repetidos, 0);
    EXPECT_EQ(desviados, 0);
    for (const auto& [k, texto] : c.textos) EXPECT_EQ(TextoRadioScan(r[static_cast<std::size_t>(k - 1)]), texto) << k;
    EXPECT_EQ(FaltaPasoScan(c.inicial, c.final, c.pasos, 0.0), QString());
  }
}

TEST_F(CorridaTest, GraphDescriptionStyles) {
  QByteArray dib = "[GENERAL]\r\nTITLE=t\r\n";
  for (int c = 1; c <= 3; ++c)
    dib += "[CURVE " + QByteArray::number(c) +
           "]\r\nPLOT POINTS=0\r\nTYPE OF FIT=1\r\nLINE THICKNESS=1\r\nLINE TYPE=0\r\nLINE COLOUR=" +
           QByteArray::number(c) + "\r\n";
  const QString ruta = dir.filePath(QStringLiteral("p.DIB"));
  escribir(QStringLiteral("p.DIB"), dib);
  EXPECT_TRUE(DescripcionGraficaValida(ruta));
  for (const char* malo : {"LINE COLOUR=x", "LINE COLOUR=1.5", "LINE COLOUR="}) {
    escribir(QStringLiteral("p.DIB"), QByteArray(dib).replace("LINE COLOUR=3", malo));
    EXPECT_FALSE(DescripcionGraficaValida(ruta)) << malo;
  }
  escribir(QStringLiteral("p.DIB"), "");
  EXPECT_FALSE(DescripcionGraficaValida(ruta));
  EXPECT_FALSE(DescripcionGraficaValida(dir.filePath(QStringLiteral("none.DIB"))));
}

// The engine's last message, read back from its own records, names the file
// it could not write: a path with blanks or without, shorter or longer than a
// record, after other lines; another last message is given whole.
TEST(MensajeMotor, TheLastMessageNamesTheFileNotWritten) {
  const std::string largo = "/home/u/Documents/VEQ-KRT/" + std::string(90, 'a') + "/p.RES";
  for (const std::string& ruta : {std::string("/tmp/p/p.RES"), largo,
                                  std::string("/home/u/Documents/VEQ-KRT/a project whose name goes on and on over "
                                              "the width of a record/p.DIB")}) {
    SCOPED_TRACE(ruta);
    for (const char* marca : {"FILE ERROR: CANNOT WRITE FILE: ", "FILE ERROR: WHEN TRYING TO WRITE FILE: "}) {
      const std::string salida = krt::list_records("") + krt::list_records("Reading the input data...") +
                                 krt::list_records(marca + ruta);
      const QString mensaje = UltimoMensajeMotor(QByteArray::fromStdString(salida));
      EXPECT_EQ(mensaje.toStdString(), marca + ruta);
      EXPECT_EQ(ArchivoNoEscritoPorMotor(mensaje).toStdString(), ruta);
    }
  }
  const QByteArray memoria = QByteArray::fromStdString(krt::list_records("Reading the input data...") +
                                                       krt::list_records("NO AVAILABLE MEMORY") + " \n");
  EXPECT_EQ(UltimoMensajeMotor(memoria), QStringLiteral("NO AVAILABLE MEMORY"));
  EXPECT_EQ(ArchivoNoEscritoPorMotor(QStringLiteral("NO AVAILABLE MEMORY")), QString());
  EXPECT_EQ(UltimoMensajeMotor(QByteArray()), QString());
}

// The real engine on a disk that takes no byte: no report, and its last
// message names the report it could not write.
TEST(MensajeMotor, TheEngineOnAFullDiskNamesItsReport) {
  QTemporaryDir dir;
  const QString dat = dir.filePath(QStringLiteral("p.DAT"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_SOURCE_DIR "/data/examples/slater1s.DAT"), dat));
  ResultadoEjecucion r;
  {
    LimiteTamano limite(0);
    ASSERT_TRUE(limite.ok);
    r = EjecutarYEsperar(QStringLiteral(KRT_ENGINE_EXE), {dat}, dir.path());
  }
  EXPECT_EQ(JuzgarCorrida(r, dir.path(), QStringLiteral("p"), 3), Corrida::SinInforme);
  EXPECT_NE(r.CodigoSalida, 0);
  EXPECT_EQ(ArchivoNoEscritoPorMotor(UltimoMensajeMotor(r.Salida)), dir.filePath(QStringLiteral("p.RES")))
      << r.Salida.toStdString();
}
