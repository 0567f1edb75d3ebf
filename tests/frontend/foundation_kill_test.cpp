// The front end's file writes killed at random moments: the language file
// (the current language stored, the language editor's save) and the project
// file always hold either the old or the new content, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "dialogs/tablaidiomas.h"
#include "foundation/ini.h"
#include "setup/proyecto_krt.h"
#include "archivos_prueba.h"
#include "paneles_prueba.h"

using namespace krtview;

namespace {

// A child writes the file over and over, alternating two versions
// (escribir(false) writes the first), until it is killed at a random moment.
// After every kill the file is one of the two versions.
void MatarEscrituras(const QString& ruta, const QByteArray& primera, const QByteArray& segunda,
                     const std::function<bool(bool)>& escribir) {
  std::mt19937 azar(2024);
  std::uniform_int_distribution<int> microsegundos(0, 4000);
  for (int muerte = 1; muerte <= 200; ++muerte) {
    PonerBytes(ruta, primera);
    std::fflush(nullptr);
    const pid_t hijo = fork();
    if (hijo == 0) {
      for (bool segundaVersion = true;; segundaVersion = !segundaVersion)
        if (!escribir(segundaVersion)) _exit(1);
    }
    ASSERT_GT(hijo, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(microsegundos(azar)));
    kill(hijo, SIGKILL);
    int estadoHijo = 0;
    waitpid(hijo, &estadoHijo, 0);
    ASSERT_TRUE(WIFSIGNALED(estadoHijo)) << "the writer failed on its own";
    const QByteArray queda = BytesDe(ruta);
    ASSERT_TRUE(queda == primera || queda == segunda) << "kill " << muerte << ": " << queda.toStdString();
  }
}

}  // namespace

TEST(KilledWrites, LanguageFileHoldsTheOldOrTheNewLanguage) {
  QTemporaryDir dir;
  const QString lng = dir.filePath(QStringLiteral("language.lng"));
  QByteArray texto = "[language]\r\nlanguage=English\r\n[English]\r\n";
  for (int n = 1; n <= 2000; ++n) texto += QByteArray::number(n) + "=message " + QByteArray::number(n) + "\r\n";
  texto += "[Espa\xc3\xb1ol]\r\n1=mensaje 1\r\n";
  PonerBytes(lng, texto);
  ASSERT_TRUE(EscribirIni(lng, QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("Español")));
  const QByteArray espanol = BytesDe(lng);
  MatarEscrituras(lng, texto, espanol, [&](bool segunda) {
    return EscribirIni(lng, QStringLiteral("language"), QStringLiteral("language"),
                       segunda ? QStringLiteral("Español") : QStringLiteral("English"));
  });
}

TEST(KilledWrites, LanguageEditorSaveHoldsTheOldOrTheNewTable) {
  QTemporaryDir dir;
  const QString lng = dir.filePath(QStringLiteral("language.lng"));
  QByteArray texto = "[language]\r\nlanguage=English\r\n[English]\r\n";
  for (int n = 1; n <= 2000; ++n) texto += QByteArray::number(n) + "=message " + QByteArray::number(n) + "\r\n";
  const TablaIdiomas vieja = LeerTablaIdiomas(texto);
  TablaIdiomas nueva = vieja;
  AnadirIdioma(nueva, QStringLiteral("Español"));
  const QByteArray primera = EscribirTablaIdiomas(vieja), segunda = EscribirTablaIdiomas(nueva);
  ASSERT_NE(primera, segunda);
  MatarEscrituras(lng, primera, segunda,
                  [&](bool s) { return GuardarTablaIdiomas(lng, s ? nueva : vieja); });
}

TEST(KilledWrites, ProjectFileHoldsTheOldOrTheNewSetUp) {
  QTemporaryDir dir;
  const QString krt = dir.filePath(QStringLiteral("project.krt"));
  PanelesAjuste vieja = PanelesNuevoProyecto(), nueva = PanelesNuevoProyecto();
  nueva.Text20 = QStringLiteral("7");
  nueva.text5 = QStringLiteral("500");
  const QByteArray primera = TextoProyecto(vieja), segunda = TextoProyecto(nueva);
  ASSERT_NE(primera, segunda);
  MatarEscrituras(krt, primera, segunda, [&](bool s) { return GuardarProyecto(krt, s ? nueva : vieja); });
}
