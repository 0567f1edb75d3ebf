// A program installed for all users, run by one of them: the program folder
// (a path with a blank and "ñ") refuses every write, and the main window runs
// in a program of its own (tests/frontend/programas/ventana_real.cpp) with
// the real services and the real engine beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "carpeta_bloqueada.h"
#include "foundation/ini.h"

using namespace krtview;

namespace {

const QString kEnviado = QStringLiteral(KRT_SOURCE_DIR "/data/language.lng");

QString Texto(const char* idioma, int n) { return LeerIni(kEnviado, QString::fromUtf8(idioma), QString::number(n)); }

QByteArray Contenido(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

// The user chooses Español: the question says that the choice is kept for
// the user alone and where; the language file beside the program stays as
// it is; the program starts again. The new program speaks Español, and so
// does the engine it runs: its report is written in Español.
TEST(InstalacionCompartida, TheUsersChoiceOfLanguageIsKeptForThemAndSpokenAfterTheRestart) {
  QTemporaryDir dir;
  const QString programas = dir.filePath(QStringLiteral("Programas compartidos ñ/bin"));
  const QString casa = dir.filePath(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkpath(programas));
  ASSERT_TRUE(QDir().mkpath(casa));
  const QString lng = QDir(programas).filePath(QStringLiteral("language.lng"));
  const QString motor = QDir(programas).filePath(QStringLiteral("VEQ-KRT"));
  const QString visor = QDir(programas).filePath(QStringLiteral("VEQ-KRTview"));
  const auto lectura = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  const auto ejecucion = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
  ASSERT_TRUE(QFile::copy(kEnviado, lng));
  ASSERT_TRUE(QFile::setPermissions(lng, lectura));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_ENGINE_EXE), motor));
  ASSERT_TRUE(QFile::setPermissions(motor, lectura | ejecucion));
  {
    // The program started again writes its arguments, one a line, into
    // "restarted" in the home folder.
    QFile f(visor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$HOME/args\" && mv \"$HOME/args\" \"$HOME/restarted\"\n");
  }
  ASSERT_TRUE(QFile::setPermissions(visor, lectura | ejecucion));
  const QByteArray instalado = Contenido(lng);
  CarpetaBloqueada bloqueo(programas);
  if (!bloqueo.ok) GTEST_SKIP() << "cannot make a folder read-only here";

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), casa);
  env.remove(QStringLiteral("XDG_CONFIG_HOME"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The program in MODE; what it printed.
  auto correr = [&](const char* modo) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QStringLiteral(KRT_VENTANA_REAL), {QLatin1String(modo), programas});
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished(-1);
      ADD_FAILURE() << modo << ": the program did not end";
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << modo;
    EXPECT_EQ(p.exitCode(), 0) << modo;
    const QString salida = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(salida == QLatin1String("end\n") || salida.endsWith(QStringLiteral("\nend\n")))
        << modo << ": " << salida.toStdString();
    return salida;
  };
  const QString propio = casa + QStringLiteral("/.config/VEQ-KRT/language.ini");

  // English, as the program folder's language file says; the question says
  // where the choice goes.
  const QString pregunta = Texto("English", 2580) + ' ' + Texto("English", 1531) + "\n\n" +
                           Texto("English", 2990) + '\n' + propio + "\n\n" + Texto("English", 2581);
  EXPECT_EQ(correr("language"), "box: " + pregunta + "\nend\n");
  for (int i = 0; i < 500 && !QFile::exists(casa + QStringLiteral("/restarted")); ++i) QTest::qWait(20);
  EXPECT_EQ(Contenido(casa + QStringLiteral("/restarted")), QByteArray("\n"));  // with no project
  EXPECT_EQ(Contenido(propio), QByteArray("[language]\r\nlanguage=Espa\xC3\xB1ol\r\n"));
  EXPECT_EQ(Contenido(lng), instalado);
  QStringList enPrograma = QDir(programas).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  enPrograma.sort();
  EXPECT_EQ(enPrograma,
            (QStringList{QStringLiteral("VEQ-KRT"), QStringLiteral("VEQ-KRTview"), QStringLiteral("language.lng")}));

  // The program started again speaks Español: its exit question.
  EXPECT_EQ(correr("exit"), "box: " + Texto("Español", 1152) + "\nend\n");
  // Its engine writes the report in Español.
  EXPECT_EQ(correr("run-once"), QStringLiteral("end\n"));
  const QString informe = QString::fromUtf8(Contenido(casa + QStringLiteral("/Documents/VEQ-KRT/p/p.RES")));
  EXPECT_TRUE(informe.contains(Texto("Español", 1285))) << informe.toStdString();
  EXPECT_FALSE(informe.contains(Texto("English", 1285))) << informe.toStdString();
  EXPECT_EQ(Contenido(lng), instalado);
}
