// A main window on the fakes, with a scratch program folder (its own copy
// of the shipped language file) and a scratch home.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/ini.h"
#include "foundation/servicios_falsos.h"
#include "main/principal.h"
#include "setup/proyectos.h"

namespace krtview {

class VentanaPrincipal : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  ServiciosFalsos falsos;
  std::unique_ptr<principal> w;
  int terminado = 0;
  QByteArray homeAnterior, configAnterior;

  QString programas() const { return dir.filePath(QStringLiteral("bin")); }
  QString casa() const { return dir.filePath(QStringLiteral("home")); }
  QString lng() const { return QDir(programas()).filePath(QStringLiteral("language.lng")); }
  QString trabajo() const { return QDir(casa()).filePath(QStringLiteral("Documents/VEQ-KRT")); }

  void SetUp() override {
    reiniciarEstado();
    QDir().mkpath(programas());
    QDir().mkpath(casa());
    homeAnterior = qgetenv("HOME");
    configAnterior = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(casa()));
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_SOURCE_DIR "/data/language.lng"), lng()));
    QFile(lng()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    RedirigirCarpetaProgramas(programas());
    estado().FicheroIdioma = lng();
  }

  void TearDown() override {
    w.reset();
    RedirigirCarpetaProgramas(QString());
    qputenv("HOME", homeAnterior);
    if (!configAnterior.isEmpty()) qputenv("XDG_CONFIG_HOME", configAnterior);
  }

  // Start-up as the splash does it: the language menu loads the window, the
  // splash runs the load a second time.
  void Arrancar() {
    w = std::make_unique<principal>();
    w->terminarPrograma = [this] { ++terminado; };
    w->LlenarMenuIdiomas(CargarIdiomas());
    w->Form_Load();
  }

  // Start-up in the language IDIOMA, which the language file then names.
  void ArrancarEnIdioma(const QString& idioma) {
    ASSERT_TRUE(EscribirIni(lng(), QStringLiteral("language"), QStringLiteral("language"), idioma));
    Arrancar();
  }

  // Start-up in the language IDIOMA, the window shown at the size TAMANO.
  void MostrarEnIdioma(const QString& idioma, QSize tamano) {
    ASSERT_NO_FATAL_FAILURE(ArrancarEnIdioma(idioma));
    w->resize(tamano);
    w->show();
  }

  // A new program: the shared state of a start and a new window, in the
  // language the language file names.
  void nuevaSesion() {
    reiniciarEstado();
    estado().FicheroIdioma = lng();
    Arrancar();
  }

  // The visible top-level window of that name, or null.
  QWidget* Ventana(const QString& nombre) {
    for (QWidget* v : QApplication::topLevelWidgets())
      if (v->objectName() == nombre && v->isVisible()) return v;
    return nullptr;
  }

  // Takes down every top-level window but the main one (the dialogs a test
  // left open).
  void CerrarDialogos() {
    QList<QPointer<QWidget>> ventanas;
    for (QWidget* v : QApplication::topLevelWidgets())
      if (v != w.get() && !v->parentWidget()) ventanas << v;
    for (const auto& v : ventanas) delete v.data();
  }

  // The real engine in the scratch program folder, where Calculate runs it.
  void InstalarMotorReal() {
    const QString motor = QDir(programas()).filePath(QStringLiteral("VEQ-KRT"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_ENGINE_EXE), motor));
    QFile(motor).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  // Writes a language file whose message n reads "#n" for the numbers given.
  void IdiomaDeNumeros(int desde, int hasta, const QString& seccion = QStringLiteral("Numbers")) {
    QFile f(lng());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray t = "[language]\r\nlanguage=" + seccion.toUtf8() + "\r\n\r\n[" + seccion.toUtf8() + "]\r\n";
    for (int n = desde; n <= hasta; ++n) t += QByteArray::number(n) + "=#" + QByteArray::number(n) + "\r\n";
    f.write(t);
  }
};

}  // namespace krtview
