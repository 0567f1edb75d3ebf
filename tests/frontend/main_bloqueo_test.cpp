// The hold a run takes on its project folder: taken, refused while a live
// process holds it, taken over when the holder is gone, released.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "archivos_prueba.h"
#include "carpeta_bloqueada.h"
#include "setup/bloqueo_proyecto.h"

using namespace krtview;

namespace {

class Bloqueo : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QProcess vivo;  // a live process of another program

  QString archivo() const { return QDir(dir.path()).filePath(BloqueoProyecto::NombreArchivo()); }

  void SetUp() override {
    vivo.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(vivo.waitForStarted(-1));
  }
  void TearDown() override {
    vivo.kill();
    vivo.waitForFinished(-1);
  }

  // The pid of a process that has ended.
  static qint64 pidTerminado() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    EXPECT_TRUE(p.waitForStarted(-1));
    const qint64 pid = p.processId();
    EXPECT_TRUE(p.waitForFinished(-1));
    return pid;
  }

  // A lock file as another program left it: pid, program, host, and the
  // machine's and the boot's ids when given.
  void escribir(qint64 pid, const QByteArray& programa, const QByteArray& host, const QByteArray& arranque,
                int diasAtras) {
    QFile f(archivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray t = QByteArray::number(pid) + '\n' + programa + '\n' + host + '\n';
    if (!arranque.isEmpty()) t += QSysInfo::machineUniqueId() + '\n' + arranque + '\n';
    f.write(t);
    f.setFileTime(QDateTime::currentDateTime().addDays(-diasAtras), QFileDevice::FileModificationTime);
  }
};

}  // namespace

TEST_F(Bloqueo, TakenRefusedWhileHeldAndReleased) {
  {
    BloqueoProyecto a(dir.path());
    ASSERT_EQ(a.Tomar(), BloqueoProyecto::Tomado);
    EXPECT_TRUE(a.Activo());
    EXPECT_EQ(a.Ruta(), archivo());
    EXPECT_EQ(a.Tomar(), BloqueoProyecto::Tomado);  // taking it again changes nothing
    // The file names this process and this computer.
    QFile f(archivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = f.readAll().split('\n');
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas[0], QByteArray::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(lineas[2], QSysInfo::machineHostName().toUtf8());
    f.close();

    // Held by a live process (this one): refused, the file left as it is.
    BloqueoProyecto b(dir.path());
    EXPECT_EQ(b.Tomar(), BloqueoProyecto::Ocupado);
    EXPECT_FALSE(b.Activo());
    EXPECT_TRUE(QFile::exists(archivo()));
    b.Soltar();  // not held by b: nothing happens
    EXPECT_TRUE(QFile::exists(archivo()));

    a.Soltar();
    EXPECT_FALSE(QFile::exists(archivo()));
    EXPECT_EQ(b.Tomar(), BloqueoProyecto::Tomado);
  }
  // Released with the object that held it.
  EXPECT_FALSE(QFile::exists(archivo()));
}

TEST_F(Bloqueo, LeftByAnotherProgram) {
  const QByteArray host = QSysInfo::machineHostName().toUtf8();
  const QByteArray arranque = QSysInfo::bootUniqueId();
  struct Caso {
    const char* que;
    qint64 pid;
    QByteArray programa, host, arranque;
    int diasAtras;
    BloqueoProyecto::Resultado esperado;
  };
  const Caso casos[] = {
      {"live process", vivo.processId(), "sleep", host, arranque, 0, BloqueoProyecto::Ocupado},
      {"live process, days old", vivo.processId(), "sleep", host, arranque, 3, BloqueoProyecto::Ocupado},
      {"live process, older file format", vivo.processId(), "sleep", host, QByteArray(), 0, BloqueoProyecto::Ocupado},
      {"process gone", pidTerminado(), "VEQ-KRTview", host, arranque, 0, BloqueoProyecto::Tomado},
      {"pid taken by another program", vivo.processId(), "VEQ-KRTview", host, arranque, 0, BloqueoProyecto::Tomado},
      {"left before the computer restarted", vivo.processId(), "sleep", host, "another-boot", 0,
       BloqueoProyecto::Tomado},
      // This very process, held by none of its objects: a hold it could not
      // remove (its folder write-protected when the run ended) is its own.
      {"this process, held by none of its objects", QCoreApplication::applicationPid(),
       QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8(), host, arranque, 0,
       BloqueoProyecto::Tomado},
      // Another computer's process cannot be looked at: the hold stands.
      {"another computer", pidTerminado(), "VEQ-KRTview", "elsewhere.example", QByteArray(), 3,
       BloqueoProyecto::Ocupado},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    escribir(c.pid, c.programa, c.host, c.arranque, c.diasAtras);
    BloqueoProyecto b(dir.path());
    EXPECT_EQ(b.Tomar(), c.esperado);
    if (c.esperado == BloqueoProyecto::Tomado) {
      // Taken over: the file now names this process.
      QFile f(archivo());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
    }
    b.Soltar();
    QFile::remove(archivo());
  }
}

// A lock that names no process (empty, or holding no process id) is stale
// only once no one holds it and it is older than the grace period: until then
// its maker may still be between creating it and writing it.
TEST_F(Bloqueo, ALockThatNamesNoProcessIsStaleOnlyOnceNoOneCanBeWritingIt) {
  const qint64 viejo = kGraciaBloqueoVacioMs + 60 * 1000;
  const struct {
    const char* que;
    qint64 edadMs;  // the age of its last change
    BloqueoProyecto::Resultado esperado;
  } edades[] = {
      {"just made", 0, BloqueoProyecto::Ocupado},
      {"within the grace period", kGraciaBloqueoVacioMs - 5000, BloqueoProyecto::Ocupado},
      {"past the grace period", viejo, BloqueoProyecto::Tomado},
      {"dated far ahead", -viejo, BloqueoProyecto::Tomado},
  };
  for (const QByteArray& contenido : {QByteArray(), QByteArray("\n"), QByteArray("no pid\nVEQ-KRTview\n")}) {
    for (const auto& e : edades) {
      SCOPED_TRACE(contenido.toStdString() + " " + e.que);
      PonerBytes(archivo(), contenido);
      QFile f(archivo());
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addMSecs(-e.edadMs), QFileDevice::FileModificationTime));
      f.close();
      BloqueoProyecto b(dir.path());
      ASSERT_EQ(b.Tomar(), e.esperado);
      if (e.esperado == BloqueoProyecto::Tomado)
        EXPECT_EQ(BytesDe(archivo()).split('\n').value(0), QByteArray::number(QCoreApplication::applicationPid()));
      else
        EXPECT_EQ(BytesDe(archivo()), contenido);
      b.Soltar();
      QFile::remove(archivo());
    }
  }
  // Held by its maker: never stale, however old.
  PonerBytes(archivo(), QByteArray());
  {
    QFile f(archivo());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addMSecs(-viejo), QFileDevice::FileModificationTime));
  }
  const int fd = ::open(QFile::encodeName(archivo()).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  {
    BloqueoProyecto b(dir.path());
    EXPECT_EQ(b.Tomar(), BloqueoProyecto::Ocupado);
    EXPECT_TRUE(QFile::exists(archivo()));
  }
  ::close(fd);
  BloqueoProyecto b(dir.path());
  EXPECT_EQ(b.Tomar(), BloqueoProyecto::Tomado);
  b.Soltar();
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// Two lockers of one folder, the second trying the moment the first one's
// lock comes to stand under its name: where links are taken it stands whole
// and held; where they are not, it stands empty and unheld, and is left alone
// all the same. Either way the first one holds the folder, the second waits
// for its release, and no scratch file stays behind.
TEST_F(Bloqueo, ASecondLockerInTheFirstOnesGapLeavesItAlone) {
  const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
  for (const bool sinEnlaces : {false, true}) {
    SCOPED_TRACE(sinEnlaces ? "no links" : "links");
    PruebaBloqueo prueba;
    prueba.sinEnlaces = sinEnlaces;
    BloqueoProyecto a(dir.path()), b(dir.path());
    int vistos = 0;
    QByteArray enElHueco;
    prueba.creado = [&] {
      if (vistos++) return;
      enElHueco = BytesDe(archivo());
      EXPECT_EQ(b.Tomar(), BloqueoProyecto::Ocupado);
      EXPECT_TRUE(QFile::exists(archivo()));
    };
    ASSERT_EQ(a.Tomar(), BloqueoProyecto::Tomado);
    EXPECT_EQ(vistos, 1);
    EXPECT_EQ(enElHueco.isEmpty(), sinEnlaces);
    EXPECT_EQ(BytesDe(archivo()).split('\n').value(0), pid);
    EXPECT_EQ(b.Tomar(), BloqueoProyecto::Ocupado);
    EXPECT_FALSE(b.Activo());
    a.Soltar();
    EXPECT_FALSE(QFile::exists(archivo()));
    ASSERT_EQ(b.Tomar(), BloqueoProyecto::Tomado);
    EXPECT_EQ(vistos, 2);
    b.Soltar();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  }
}

// Scratch names an earlier process of this one's id left (a file, a folder)
// are passed over and left alone; only when every name is taken does the
// lock fail, naming the scratch file in the way.
TEST_F(Bloqueo, LeftoverScratchNamesNeverBlock) {
  const QString prefijo = archivo() + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()) +
                          QLatin1Char('-');
  PonerBytes(prefijo + QStringLiteral("1"), "left behind");
  ASSERT_TRUE(QDir().mkdir(prefijo + QStringLiteral("2")));
  {
    BloqueoProyecto b(dir.path());
    ASSERT_EQ(b.Tomar(), BloqueoProyecto::Tomado);
    EXPECT_TRUE(QFile::exists(archivo()));
  }
  EXPECT_FALSE(QFile::exists(archivo()));
  EXPECT_EQ(BytesDe(prefijo + QStringLiteral("1")), "left behind");
  EXPECT_TRUE(QFileInfo(prefijo + QStringLiteral("2")).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);

  for (int n = 3; n <= kBorradoresBloqueo; ++n) PonerBytes(prefijo + QString::number(n), QByteArray());
  BloqueoProyecto b(dir.path());
  EXPECT_EQ(b.Tomar(), BloqueoProyecto::Fallo);
  EXPECT_FALSE(QFile::exists(archivo()));
  EXPECT_EQ(b.FalloDeEscritura().ruta, prefijo + QString::number(kBorradoresBloqueo));
  EXPECT_EQ(b.FalloDeEscritura().codigo, EEXIST);
}

// A folder that takes no lock file fails, naming the file and the cause. The
// folder that is gone is checked first: it needs no way to lock a folder.
TEST_F(Bloqueo, AFolderThatTakesNoFileFails) {
  {
    const QString borrada = dir.filePath(QStringLiteral("deleted"));
    BloqueoProyecto b(borrada);
    EXPECT_EQ(b.Tomar(), BloqueoProyecto::Fallo);
    EXPECT_EQ(CausaDe(b.FalloDeEscritura()), CausaFallo::CarpetaAusente);
  }
  CarpetaBloqueada bloqueada(dir.path());
  if (!bloqueada.ok) GTEST_SKIP() << "no way to make a folder refuse new files here";
  BloqueoProyecto b(dir.path());
  EXPECT_EQ(b.Tomar(), BloqueoProyecto::Fallo);
  EXPECT_FALSE(QFile::exists(archivo()));
  EXPECT_EQ(b.FalloDeEscritura().ruta, archivo());
  EXPECT_EQ(CausaDe(b.FalloDeEscritura()), CausaFallo::Protegido);
}
