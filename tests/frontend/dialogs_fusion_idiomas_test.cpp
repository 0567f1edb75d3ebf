// A new build's language file goes into the program folder without losing
// the user's work in the one there: the language chosen, texts edited and
// languages added with the language editor.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "archivos_prueba.h"
#include "dialogs/fusion_idiomas.h"
#include "foundation/ini.h"

using namespace krtview;

namespace {

// The build before: two languages, messages 1 to 3.
const QByteArray kAntes =
    "[language]\nlanguage=English\n\n"
    "[English]\n1=Open\n2=Save\n3=Stop\n\n"
    "[Español]\n1=Abrir\n2=Guardar\n3=Parar\n";
// The build now: message 2 reworded, message 4 new.
const QByteArray kAhora =
    "[language]\nlanguage=English\n\n"
    "[English]\n1=Open\n2=Save project\n3=Stop\n4=Print\n\n"
    "[Español]\n1=Abrir\n2=Guardar proyecto\n3=Parar\n4=Imprimir\n";

QString texto(const TablaIdiomas& t, const QString& idioma, const QString& clave) {
  const qsizetype i = t.idiomas.indexOf(idioma);
  for (const auto& f : t.filas)
    if (f.clave == clave) return i < 0 ? QStringLiteral("<no language>") : f.textos.value(i);
  return QStringLiteral("<no row>");
}

}  // namespace

// What the user made of the installed file against what each build wrote.
TEST(FusionIdiomas, TheUsersWorkIsKeptAndTheBuildsTextsComeIn) {
  const QByteArray instalado =
      "[language]\r\nlanguage=Español\r\n\r\n"
      "[English]\r\n1=Open\r\n2=Save\r\n3=Halt\r\n9=Mine\r\n\r\n"
      "[Español]\r\n1=Abrir\r\n2=Guardar\r\n3=Parar\r\n9=Mío\r\n\r\n"
      "[Deutsch]\r\n1=Öffnen\r\n3=Anhalten\r\n\r\n";
  const TablaIdiomas antes = LeerTablaIdiomas(kAntes);
  const TablaIdiomas r = FusionarIdiomas(LeerTablaIdiomas(instalado), &antes, LeerTablaIdiomas(kAhora));

  EXPECT_EQ(IdiomaElegido(r), QString::fromUtf8("Español"));
  ASSERT_EQ(r.idiomas, (QStringList{"English", QString::fromUtf8("Español"), "Deutsch"}));
  struct Caso {
    const char* idioma;
    const char* clave;
    const char* esperado;
  };
  const Caso casos[] = {
      {"English", "1", "Open"},                // untouched everywhere
      {"English", "2", "Save project"},        // reworded by the build, untouched by the user
      {"Español", "2", "Guardar proyecto"},
      {"English", "3", "Halt"},                // edited by the user
      {"English", "4", "Print"},               // new in this build
      {"Español", "4", "Imprimir"},
      {"English", "9", "Mine"},                // a row of the user's own
      {"Español", "9", "Mío"},
      {"Deutsch", "1", "Öffnen"},              // a language of the user's own
      {"Deutsch", "3", "Anhalten"},
      {"Deutsch", "4", ""},                    // new message: to be written in the editor
  };
  for (const auto& c : casos)
    EXPECT_EQ(texto(r, QString::fromUtf8(c.idioma), c.clave), QString::fromUtf8(c.esperado))
        << c.idioma << " " << c.clave;
  // The build's rows first, in its order, then the user's own.
  QStringList claves;
  for (const auto& f : r.filas) claves.append(f.clave);
  EXPECT_EQ(claves, (QStringList{"1", "2", "3", "4", "9"}));
}

// Without the record of the last build nothing tells an edited text from an
// older one of the build: the build's texts win, while the choice of
// language, the user's rows and languages stay. A chosen language the merged
// file lacks gives way to the build's choice.
TEST(FusionIdiomas, WithoutTheRecordTheBuildsTextsWin) {
  const QByteArray instalado =
      "[language]\nlanguage=Deutsch\n\n"
      "[English]\n1=Open\n2=Save\n3=Halt\n9=Mine\n\n"
      "[Español]\n1=Abrir\n2=Guardar\n3=Parar\n\n"
      "[Deutsch]\n1=Öffnen\n";
  TablaIdiomas r = FusionarIdiomas(LeerTablaIdiomas(instalado), nullptr, LeerTablaIdiomas(kAhora));
  EXPECT_EQ(IdiomaElegido(r), QStringLiteral("Deutsch"));
  EXPECT_EQ(texto(r, "English", "2"), QStringLiteral("Save project"));
  EXPECT_EQ(texto(r, "English", "3"), QStringLiteral("Stop"));
  EXPECT_EQ(texto(r, "English", "9"), QStringLiteral("Mine"));
  EXPECT_EQ(texto(r, "Deutsch", "1"), QString::fromUtf8("Öffnen"));

  const QByteArray sinDeutsch = "[language]\nlanguage=Klingon\n\n[English]\n1=Open\n";
  r = FusionarIdiomas(LeerTablaIdiomas(sinDeutsch), nullptr, LeerTablaIdiomas(kAhora));
  EXPECT_EQ(IdiomaElegido(r), QStringLiteral("English"));
}

// The build's own step on real files: a fresh folder gets the file byte for
// byte; a file the user left alone takes the new one byte for byte; the
// language button's choice survives the next build; a folder standing under
// the file's name stops the build and is left as it was.
TEST(FusionIdiomas, InstallingIntoTheProgramFolder) {
  QTemporaryDir dir;
  const QString enviado = dir.filePath("shipped.lng");
  const QString instalado = dir.filePath("bin/language.lng");
  const QString registro = dir.filePath("installed.lng");
  ASSERT_TRUE(QDir(dir.path()).mkdir("bin"));
  PonerBytes(enviado, kAntes);

  bool fusionado = true;
  ASSERT_TRUE(InstalarFicheroIdiomas(enviado, instalado, registro, nullptr, &fusionado));
  EXPECT_FALSE(fusionado);
  EXPECT_EQ(BytesDe(instalado), kAntes);
  EXPECT_EQ(BytesDe(registro), kAntes);

  PonerBytes(enviado, kAhora);
  ASSERT_TRUE(InstalarFicheroIdiomas(enviado, instalado, registro, nullptr, &fusionado));
  EXPECT_FALSE(fusionado);
  EXPECT_EQ(BytesDe(instalado), kAhora);

  // The language button writes the choice; the next build brings message 5.
  ASSERT_TRUE(EscribirIni(instalado, "language", "language", QString::fromUtf8("Español")));
  QByteArray conCinco = kAhora;
  conCinco.replace("4=Print\n", "4=Print\n5=Help\n").replace("4=Imprimir\n", "4=Imprimir\n5=Ayuda\n");
  PonerBytes(enviado, conCinco);
  ASSERT_TRUE(InstalarFicheroIdiomas(enviado, instalado, registro, nullptr, &fusionado));
  EXPECT_TRUE(fusionado);
  EXPECT_EQ(LeerIni(instalado, "language", "language"), QString::fromUtf8("Español"));
  EXPECT_EQ(LeerIni(instalado, QString::fromUtf8("Español"), "5"), QStringLiteral("Ayuda"));
  EXPECT_EQ(BytesDe(registro), conCinco);
  // Nothing new: the file stays as it is.
  const QByteArray fusion = BytesDe(instalado);
  ASSERT_TRUE(InstalarFicheroIdiomas(enviado, instalado, registro, nullptr, &fusionado));
  EXPECT_EQ(BytesDe(instalado), fusion);

  const QString carpeta = dir.filePath("other/language.lng");
  ASSERT_TRUE(QDir(dir.path()).mkpath("other/language.lng/inner"));
  FalloArchivo fallo;
  EXPECT_FALSE(InstalarFicheroIdiomas(enviado, carpeta, dir.filePath("other.rec"), &fallo));
  EXPECT_EQ(fallo.ruta, carpeta);
  EXPECT_TRUE(QFileInfo(carpeta).isDir());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("other.rec")));
}

// The program folder of this build went through the tool: the shipped
// file's every message is there.
TEST(FusionIdiomas, TheProgramFolderHoldsEveryShippedMessage) {
  const TablaIdiomas enviado = LeerTablaIdiomas(BytesDe(KRT_SOURCE_DIR "/data/language.lng"));
  const TablaIdiomas instalado = LeerTablaIdiomas(BytesDe(KRT_BIN_DIR "/language.lng"));
  ASSERT_FALSE(enviado.filas.empty());
  for (const QString& idioma : enviado.idiomas) {
    for (const auto& f : enviado.filas) {
      if (f.textos.value(enviado.idiomas.indexOf(idioma)).isEmpty()) continue;
      ASSERT_FALSE(texto(instalado, idioma, f.clave).isEmpty()) << idioma.toStdString() << " " << f.clave.toStdString();
    }
  }
}
