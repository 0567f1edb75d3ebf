// How the program ends, on its real way out: the main window runs in a
// program of its own (tests/frontend/programas/ventana_real.cpp) with the
// real services, and must end after one exit question answered Yes, end
// without one on a restart, and take the engine with it when it is killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "foundation/estado.h"
#include "foundation/idiomas.h"

using namespace krtview;

namespace {

// The process has ended (gone, or a zombie waiting for its reaper).
bool terminado(qint64 pid) {
  QFile st(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!st.open(QIODevice::ReadOnly)) return true;
  const QByteArray s = st.readAll();
  return s.mid(s.lastIndexOf(')') + 2, 1) == "Z";
}

class SalidaReal : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QProcess ventana;

  QString programas() const { return dir.filePath(QStringLiteral("bin")); }
  QString enPrograma(const char* nombre) const { return QDir(programas()).filePath(QLatin1String(nombre)); }

  void SetUp() override {
    reiniciarEstado();
    ASSERT_TRUE(QDir().mkpath(programas()));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("home"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_SOURCE_DIR "/data/language.lng"), enPrograma("language.lng")));
    QFile(enPrograma("language.lng")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The engine waits to be stopped.
    script("VEQ-KRT", "echo $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 60");
    // The viewer started again writes its arguments, one a line, into "restarted".
    script("VEQ-KRTview", "d=$(dirname \"$0\"); printf '%s\\n' \"$@\" > \"$d/args\" && mv \"$d/args\" \"$d/restarted\"");
    estado().FicheroIdioma = enPrograma("language.lng");
    estado().IdiomaActual = QStringLiteral("English");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ventana.setProcessEnvironment(env);
    ventana.setProcessChannelMode(QProcess::SeparateChannels);
  }

  void TearDown() override {
    if (ventana.state() != QProcess::NotRunning) {
      ventana.kill();
      ventana.waitForFinished(-1);
    }
    const qint64 motor = pidMotor();
    if (motor > 0 && !terminado(motor)) ::kill(static_cast<pid_t>(motor), SIGKILL);
    reiniciarEstado();
  }

  void script(const char* nombre, const char* cuerpo) {
    QFile f(enPrograma(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("#!/bin/sh\n") + cuerpo + "\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  qint64 pidMotor() const {
    QFile f(enPrograma("pid"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
  }

  void iniciar(const char* modo, const QString& proyecto = QString()) {
    QStringList argumentos = {QLatin1String(modo), programas()};
    if (!proyecto.isEmpty()) argumentos << proyecto;
    ventana.start(QStringLiteral(KRT_VENTANA_REAL), argumentos);
    ASSERT_TRUE(ventana.waitForStarted(-1));
  }

  // Waits for the program to end on its own (a hang guard, not a timing);
  // the texts of the message boxes it showed, in order.
  std::vector<std::string> terminar() {
    if (!ventana.waitForFinished(60000)) {
      ADD_FAILURE() << "the program did not end";
      return {};
    }
    EXPECT_EQ(ventana.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ventana.exitCode(), 0);
    std::vector<std::string> cajas;
    bool fin = false;
    for (const QByteArray& l : ventana.readAllStandardOutput().split('\n')) {
      if (l.startsWith("box: ")) cajas.push_back(l.mid(5).toStdString());
      if (l == "end") fin = true;
    }
    EXPECT_TRUE(fin) << "the event loop did not return";
    return cajas;
  }
};

}  // namespace

// File > Exit and the close box: one question, Yes, and the program is gone.
TEST_F(SalidaReal, ExitAsksOnceAndEnds) {
  for (const char* modo : {"exit", "close"}) {
    SCOPED_TRACE(modo);
    iniciar(modo);
    EXPECT_EQ(terminar(), std::vector{Mensaje(1152).toStdString()});
  }
}

// Closed while the engine runs: one question; the engine is stopped and the
// program ends once the run has unwound.
TEST_F(SalidaReal, ClosingDuringARunAsksOnceStopsTheEngineAndEnds) {
  iniciar("run-close");
  EXPECT_EQ(terminar(), std::vector{Mensaje(1152).toStdString()});
  const qint64 motor = pidMotor();
  ASSERT_GT(motor, 0);
  EXPECT_TRUE(terminado(motor));
  // The run let go of its project folder.
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("home/Documents/VEQ-KRT/p"))).isDir());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("home/Documents/VEQ-KRT/p/.VEQ-KRT.lock"))));
}

// A language change, its question answered OK, starts the program again and
// ends this one without the exit question; the new program is given the open
// project's file, and the question says what it opens.
TEST_F(SalidaReal, LanguageChangeRestartsWithoutTheExitQuestion) {
  const QString proyecto = dir.filePath(QStringLiteral("H2.krt"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_SOURCE_DIR "/tests/frontend/golden/project_new.krt"), proyecto));
  const struct {
    const char* nombre;
    QString abierto;
    QString aviso;  // the first line of the box
  } casos[] = {
      {"no project", QString(), Mensaje(2580) + " " + Mensaje(1531)},
      {"a project opened", proyecto, Mensaje(2580) + " " + Mensaje(1530)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    QFile::remove(enPrograma("restarted"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_SOURCE_DIR "/data/language.lng"), enPrograma("language.lng.new")));
    QFile::remove(enPrograma("language.lng"));
    ASSERT_TRUE(QFile::rename(enPrograma("language.lng.new"), enPrograma("language.lng")));
    QFile(enPrograma("language.lng")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    iniciar("language", c.abierto);
    EXPECT_EQ(terminar(), std::vector{c.aviso.toStdString()});
    for (int i = 0; i < 500 && !QFile::exists(enPrograma("restarted")); ++i) QTest::qWait(20);
    QFile marca(enPrograma("restarted"));
    ASSERT_TRUE(marca.open(QIODevice::ReadOnly));
    // printf prints one line even without an argument.
    EXPECT_EQ(QString::fromUtf8(marca.readAll()), c.abierto + "\n");
  }
}

// The front end killed while the engine runs: the engine, outside the front
// end's process group, ends with it and writes nothing more.
TEST_F(SalidaReal, KilledFrontEndTakesTheEngineWithIt) {
  iniciar("run");
  for (int i = 0; i < 1500 && pidMotor() <= 0; ++i) QTest::qWait(20);
  const qint64 motor = pidMotor();
  ASSERT_GT(motor, 0) << "the engine did not start";
  ::kill(static_cast<pid_t>(ventana.processId()), SIGKILL);
  ASSERT_TRUE(ventana.waitForFinished(-1));
  EXPECT_EQ(ventana.exitStatus(), QProcess::CrashExit);
  for (int i = 0; i < 1000 && !terminado(motor); ++i) QTest::qWait(20);
  EXPECT_TRUE(terminado(motor));
}

// Two programs on one project: while the first one's run goes on, the
// second's Calculate is refused and writes nothing into the folder; the
// lock a killed program left behind is taken over by the next run.
TEST_F(SalidaReal, ASecondProgramLeavesAProjectInUseAlone) {
  const QString proyecto = dir.filePath(QStringLiteral("home/Documents/VEQ-KRT/p/"));
  const QString bloqueo = proyecto + QStringLiteral(".VEQ-KRT.lock");
  auto carpeta = [&] {
    std::map<QString, QByteArray> archivos;
    for (const QFileInfo& i : QDir(proyecto).entryInfoList(QDir::Files | QDir::Hidden)) {
      QFile f(i.filePath());
      archivos[i.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    }
    return archivos;
  };
  // A second program: Calculate once, then it ends; its first box.
  auto otra = [&] {
    QProcess p;
    p.setProcessEnvironment(ventana.processEnvironment());
    p.start(QStringLiteral(KRT_VENTANA_REAL), {QStringLiteral("run-once"), programas()});
    EXPECT_TRUE(p.waitForFinished(60000));
    for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
      if (l.startsWith("box: ")) return QString::fromUtf8(l.mid(5));
    return QString();
  };
  iniciar("run");
  for (int i = 0; i < 1500 && pidMotor() <= 0; ++i) QTest::qWait(20);
  const qint64 motor = pidMotor();
  ASSERT_GT(motor, 0) << "the engine did not start";
  EXPECT_TRUE(QFile::exists(bloqueo));
  const auto antes = carpeta();
  EXPECT_EQ(otra(), Mensaje(1520) + QStringLiteral(" p"));  // the first line of the box
  EXPECT_EQ(carpeta(), antes);
  EXPECT_EQ(pidMotor(), motor);  // no second engine

  // The first program killed: its lock stays, stale, and is taken over.
  ::kill(static_cast<pid_t>(ventana.processId()), SIGKILL);
  ASSERT_TRUE(ventana.waitForFinished(-1));
  EXPECT_TRUE(QFile::exists(bloqueo));
  script("VEQ-KRT", ": > \"$(dirname \"$0\")/ran\"");
  EXPECT_NE(otra(), Mensaje(1520) + QStringLiteral(" p"));
  EXPECT_TRUE(QFile::exists(enPrograma("ran")));
  EXPECT_FALSE(QFile::exists(bloqueo));
}
