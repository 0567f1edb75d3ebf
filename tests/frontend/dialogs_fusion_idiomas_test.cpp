// A new build's language file goes into the program folder without losing
// the user's work in the one there: the language chosen, texts edited and
// languages added with the language editor.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <vector>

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
// older one of the build: the installed text stays (a blank one takes the
// build's), and so do the choice of language, the user's rows and languages.
// A chosen language the merged file lacks gives way to the build's choice.
TEST(FusionIdiomas, WithoutTheRecordTheInstalledTextsStay) {
  const QByteArray instalado =
      "[language]\nlanguage=Deutsch\n\n"
      "[English]\n1=Open\n2=Save\n3=Halt\n9=Mine\n\n"
      "[Español]\n1=Abrir\n2=Guardar\n3=\n\n"
      "[Deutsch]\n1=Öffnen\n";
  ResumenFusion resumen;
  TablaIdiomas r = FusionarIdiomas(LeerTablaIdiomas(instalado), nullptr, LeerTablaIdiomas(kAhora), &resumen);
  EXPECT_EQ(IdiomaElegido(r), QStringLiteral("Deutsch"));
  EXPECT_EQ(texto(r, "English", "2"), QStringLiteral("Save"));
  EXPECT_EQ(texto(r, "English", "3"), QStringLiteral("Halt"));
  EXPECT_EQ(texto(r, "Español", "3"), QStringLiteral("Parar"));
  EXPECT_EQ(texto(r, "English", "9"), QStringLiteral("Mine"));
  EXPECT_EQ(texto(r, "Deutsch", "1"), QString::fromUtf8("Öffnen"));
  EXPECT_EQ(resumen.sinRegistro, (QStringList{"English 2", "English 3", QString::fromUtf8("Español 2")}));
  EXPECT_EQ(resumen.nuevos, 3);  // Español 3, English 4 and Español 4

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

  using Hecho = ResumenInstalacion::Hecho;
  ResumenInstalacion hecho;
  ASSERT_TRUE(InstalarFicheroIdiomas(enviado, instalado, registro, nullptr, &hecho));
  EXPECT_EQ(hecho.hecho, Hecho::Copiado);
  EXPECT_EQ(BytesDe(instalado), kAntes);
  EXPECT_EQ(BytesDe(registro), kAntes);

  PonerBytes(enviado, kAhora);
  ASSERT_TRUE(InstalarFicheroIdiomas(enviado, instalado, registro, nullptr, &hecho));
  EXPECT_EQ(hecho.hecho, Hecho::Copiado);
  EXPECT_EQ(BytesDe(instalado), kAhora);

  // The language button writes the choice; the next build brings message 5.
  ASSERT_TRUE(EscribirIni(instalado, "language", "language", QString::fromUtf8("Español")));
  QByteArray conCinco = kAhora;
  conCinco.replace("4=Print\n", "4=Print\n5=Help\n").replace("4=Imprimir\n", "4=Imprimir\n5=Ayuda\n");
  PonerBytes(enviado, conCinco);
  ASSERT_TRUE(InstalarFicheroIdiomas(enviado, instalado, registro, nullptr, &hecho));
  EXPECT_EQ(hecho.hecho, Hecho::Fusionado);
  EXPECT_EQ(LeerIni(instalado, "language", "language"), QString::fromUtf8("Español"));
  EXPECT_EQ(LeerIni(instalado, QString::fromUtf8("Español"), "5"), QStringLiteral("Ayuda"));
  EXPECT_EQ(BytesDe(registro), conCinco);
  // Nothing new: the file stays as it is, the language button's next choice
  // too.
  ASSERT_TRUE(EscribirIni(instalado, "language", "language", "English"));
  const QByteArray elegido = BytesDe(instalado);
  ASSERT_TRUE(InstalarFicheroIdiomas(enviado, instalado, registro, nullptr, &hecho));
  EXPECT_EQ(hecho.hecho, Hecho::Nada);
  EXPECT_EQ(BytesDe(instalado), elegido);

  const QString carpeta = dir.filePath("other/language.lng");
  ASSERT_TRUE(QDir(dir.path()).mkpath("other/language.lng/inner"));
  FalloArchivo fallo;
  EXPECT_FALSE(InstalarFicheroIdiomas(enviado, carpeta, dir.filePath("other.rec"), &fallo));
  EXPECT_EQ(fallo.ruta, carpeta);
  EXPECT_TRUE(QFileInfo(carpeta).isDir());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("other.rec")));
}

// Each program folder a build meets: what the file becomes and what the
// console is told. The user's words are never lost unseen; nothing is said
// when nothing changed.
TEST(FusionIdiomas, WhatEachProgramFolderBecomesAndWhatTheConsoleSays) {
  using Hecho = ResumenInstalacion::Hecho;
  const QByteArray editado = QByteArray(kAntes).replace("3=Stop", "3=Halt").replace("=English", "=Español");
  const QByteArray otraEleccion = QByteArray(kAhora).replace("=English", "=Español");
  const char* kSinLinea = nullptr;
  struct Caso {
    const char* nombre;
    const char* registro;   // nullptr: a folder of the version before the record
    const char* instalado;  // nullptr: no file yet
    Hecho hecho;
    // Texts of the file afterwards, "language key text".
    std::vector<std::array<const char*, 3>> textos;
    const char* linea1;     // a part of each line said, nullptr: no such line
    const char* linea2;
  };
  const Caso casos[] = {
      {"fresh folder", nullptr, nullptr, Hecho::Copiado, {{"English", "2", "Save project"}},
       "the build's language file installed", kSinLinea},
      {"no record, the user's edits", nullptr, editado.constData(), Hecho::Fusionado,
       {{"English", "3", "Halt"}, {"English", "2", "Save"}, {"English", "4", "Print"}, {"Español", "1", "Abrir"}},
       "kept: the language chosen (Español); added: 2 new texts",
       "so 3 texts that differ from the build's are kept as they stand (English 2, English 3, Español 2)"},
      {"no record, nothing edited, the build's words", nullptr, kAhora.constData(), Hecho::Nada,
       {{"English", "2", "Save project"}}, kSinLinea, kSinLinea},
      {"record, a rewording by the build and an edit by the user", kAntes.constData(), editado.constData(),
       Hecho::Fusionado,
       {{"English", "2", "Save project"}, {"Español", "2", "Guardar proyecto"}, {"English", "3", "Halt"},
        {"English", "4", "Print"}},
       "kept: the language chosen (Español), 1 text you edited (English 3); added: 2 new texts; taken: 2 texts "
       "reworded by the build",
       kSinLinea},
      {"record, nothing edited", kAntes.constData(), kAntes.constData(), Hecho::Copiado,
       {{"English", "2", "Save project"}}, "the build's language file installed", kSinLinea},
      {"record of this very build, the language switched since", kAhora.constData(),
       otraEleccion.constData(), Hecho::Nada, {{"English", "2", "Save project"}},
       kSinLinea, kSinLinea},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    QTemporaryDir dir;
    const QString enviado = dir.filePath("shipped.lng"), instalado = dir.filePath("language.lng"),
                  registro = dir.filePath("installed.lng");
    PonerBytes(enviado, kAhora);
    if (c.registro) PonerBytes(registro, c.registro);
    if (c.instalado) PonerBytes(instalado, c.instalado);
    const QByteArray antes = c.instalado ? QByteArray(c.instalado) : QByteArray();

    ResumenInstalacion hecho;
    ASSERT_TRUE(InstalarFicheroIdiomas(enviado, instalado, registro, nullptr, &hecho));
    EXPECT_EQ(hecho.hecho, c.hecho);
    if (c.hecho == Hecho::Nada) {
      EXPECT_EQ(BytesDe(instalado), antes);
    }
    const TablaIdiomas t = LeerTablaIdiomas(BytesDe(instalado));
    for (const auto& [idioma, clave, esperado] : c.textos)
      EXPECT_EQ(texto(t, QString::fromUtf8(idioma), clave), QString::fromUtf8(esperado)) << idioma << " " << clave;
    EXPECT_EQ(BytesDe(registro), kAhora);

    const QStringList lineas = LineasInstalacion(instalado, enviado, hecho);
    const char* esperadas[] = {c.linea1, c.linea2};
    for (int k = 0; k < 2; ++k) {
      if (!esperadas[k]) {
        EXPECT_LE(lineas.size(), k) << lineas.join('\n').toStdString();
        break;
      }
      ASSERT_GT(lineas.size(), k);
      EXPECT_TRUE(lineas[k].startsWith(instalado + QStringLiteral(": "))) << lineas[k].toStdString();
      EXPECT_TRUE(lineas[k].contains(QString::fromUtf8(esperadas[k]))) << lineas[k].toStdString();
    }
    if (!c.linea2 && c.linea1) {
      EXPECT_EQ(lineas.size(), 1);
    }

    // The next build with the same file changes and says nothing.
    const QByteArray despues = BytesDe(instalado);
    ASSERT_TRUE(InstalarFicheroIdiomas(enviado, instalado, registro, nullptr, &hecho));
    EXPECT_EQ(hecho.hecho, Hecho::Nada);
    EXPECT_TRUE(LineasInstalacion(instalado, enviado, hecho).isEmpty());
    EXPECT_EQ(BytesDe(instalado), despues);
  }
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
