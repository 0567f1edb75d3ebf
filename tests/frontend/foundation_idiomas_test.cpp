// Message lookup, the language list and the change of language.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "dialogs/tablaidiomas.h"
#include "foundation/ini.h"
#include "foundation/servicios_falsos.h"
#include "carpeta_bloqueada.h"

using namespace krtview;

namespace {

class Idiomas : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString lng;
  QByteArray configAnterior;
  // The user's own language file, in a configuration folder of the test's.
  QString propio() const { return dir.filePath(QStringLiteral("config/VEQ-KRT/language.ini")); }
  void SetUp() override {
    reiniciarEstado();
    configAnterior = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    lng = dir.filePath(QStringLiteral("language.lng"));
    QFile f(lng);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[language]\r\nlanguage=english\r\n\r\n"
            "[English]\r\n1=Language\r\n2=Edit languages\r\n3=No such language\r\n2580=Starts again.\r\n"
            "2581=Change now?\r\n"
            "1335=File error\r\n2300=Not written:\r\n2307=Not allowed.\r\n2312=Kept.\r\n7=only English\r\n\r\n"
            "[Spanish]\r\n1=Idioma\r\n2=Editar\r\n3=No existe\r\n4=Cambiado\r\n\r\n"
            "[ENGLISH]\r\n1=Upper\r\n");
    f.close();
    estado().FicheroIdioma = lng;
  }
  void TearDown() override {
    reiniciarEstado();
    if (configAnterior.isNull())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", configAnterior);
  }
  QByteArray Contenido(const QString& ruta) const {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
};

}  // namespace

TEST_F(Idiomas, LoadingFillsTheListAndTheMenu) {
  const auto menu = CargarIdiomas();
  const auto& g = estado();
  EXPECT_EQ(g.IdiomaActual, QStringLiteral("english"));
  ASSERT_EQ(g.NumIdiomas, 3);
  EXPECT_EQ(g.ListaIdiomas[2], QStringLiteral("Spanish"));
  ASSERT_EQ(menu.size(), 5u);
  const std::pair<const char*, bool> esperado[] = {
      {"English", true}, {"Spanish", false}, {"ENGLISH", true}, {"-", false}, {"Edit languages", false}};
  for (std::size_t i = 0; i < menu.size(); ++i) {
    EXPECT_EQ(menu[i].Caption, QString::fromUtf8(esperado[i].first));
    EXPECT_EQ(menu[i].Checked, esperado[i].second) << i;
    EXPECT_TRUE(menu[i].Visible && menu[i].Enabled);
  }
  EXPECT_EQ(Mensaje(1), QStringLiteral("Language"));  // the first section of the name
  EXPECT_EQ(Mensaje(99), QString());                    // a missing message is empty
}

// A message the section of the current language lacks, or holds blank as
// the language editor writes an untranslated text, is the program's own:
// the language's own text for English and Español, the English one for any
// other language or when the chosen language has no section. The file's
// texts stand wherever it has them; a file that cannot be read gives "".
TEST_F(Idiomas, AMessageTheFileLacksIsTheProgramsOwn) {
  const QString enviado = QStringLiteral(KRT_SOURCE_DIR "/data/language.lng");
  const auto propio = [&](const char* idioma, const char* n) {
    return LeerIni(enviado, QString::fromUtf8(idioma), QString::fromLatin1(n));
  };
  QFile f(lng);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("[language]\r\nlanguage=English\r\n"
          "[English]\r\n1148=My own heading\r\n2290=\r\n2317=  \r\n"
          "[Espa\xC3\xB1ol]\r\n1148=Mi encabezado\r\n"
          "[Deutsch]\r\n1148=Meine \xC3\x9C" "berschrift\r\n2290=\r\n");
  f.close();
  struct Caso {
    const char* idioma;
    int n;
    QString esperado;
  };
  const Caso casos[] = {
      {"English", 1148, QStringLiteral("My own heading")},
      {"English", 1523, propio("English", "1523")},  // absent
      {"English", 2290, propio("English", "2290")},  // blank
      {"English", 2317, propio("English", "2317")},  // blanks only
      {"ENGLISH", 1523, propio("English", "1523")},
      {"Español", 1148, QStringLiteral("Mi encabezado")},
      {"Español", 1523, propio("Español", "1523")},
      {"ESPAÑOL", 2290, propio("Español", "2290")},
      {"Deutsch", 1148, QString::fromUtf8("Meine Überschrift")},
      {"Deutsch", 1523, propio("English", "1523")},  // a language the program does not carry
      {"Deutsch", 2290, propio("English", "2290")},
      {"Klingon", 1523, propio("English", "1523")},  // no section of the chosen language
      {"", 1523, propio("English", "1523")},
      {"English", 99999, QString()},  // a number the program does not know either
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.idioma) + " " + std::to_string(c.n));
    estado().IdiomaActual = QString::fromUtf8(c.idioma);
    EXPECT_EQ(Mensaje(c.n), c.esperado);
  }
  EXPECT_FALSE(propio("English", "2290").isEmpty());
  EXPECT_NE(propio("English", "2290"), propio("Español", "2290"));
  // No file at all: the window still speaks, in English.
  estado().FicheroIdioma = dir.filePath(QStringLiteral("missing.lng"));
  EXPECT_EQ(Mensaje(1523), propio("English", "1523"));
}

// Every message the front end's code names by number (Mensaje(n) and the
// constants kMsg... = n) is a text in both languages of the shipped file:
// the program carries that file's texts, so a message it lacks would show
// as nothing.
TEST(IdiomasInstalados, EveryMessageTheFrontEndNamesIsShipped) {
  const QString enviado = QStringLiteral(KRT_SOURCE_DIR "/data/language.lng");
  const QRegularExpression uso(QStringLiteral(R"(\bMensaje\(\s*([0-9]+)\s*\)|\bkMsg\w*\s*=\s*([0-9]+)\b)"));
  QSet<int> nombrados;
  QDirIterator it(QStringLiteral(KRT_SOURCE_DIR "/frontend"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString codigo = QString::fromUtf8(f.readAll());
    for (auto m = uso.globalMatch(codigo); m.hasNext();) {
      const auto u = m.next();
      nombrados.insert((u.captured(1).isEmpty() ? u.captured(2) : u.captured(1)).toInt());
    }
  }
  EXPECT_GT(nombrados.size(), 200);
  for (const char* idioma : {"English", "Español"})
    for (int n : nombrados)
      EXPECT_FALSE(LeerIni(enviado, QString::fromUtf8(idioma), QString::number(n)).trimmed().isEmpty())
          << idioma << " " << n;
}

TEST_F(Idiomas, MenuKeepsEightLanguagesAtMost) {
  QFile f(lng);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray b = "[language]\r\nlanguage=L9\r\n";
  for (int i = 1; i <= 9; ++i) b += "[L" + QByteArray::number(i) + "]\r\n1=x\r\n";
  f.write(b);
  f.close();
  const auto menu = CargarIdiomas();
  EXPECT_EQ(estado().NumIdiomas, 8);
  EXPECT_EQ(estado().ListaIdiomas.UBound(), 8);
  EXPECT_EQ(menu.size(), 10u);
}

// The question comes first: Cancel stores nothing; OK stores the language,
// which takes effect at the restart.
TEST_F(Idiomas, ChangeIsAskedThenStoredAndTakesEffectAtRestart) {
  ServiciosFalsos f;
  CargarIdiomas();
  f.alMostrarMensaje = [&](const ServiciosFalsos::Mensaje&) {
    EXPECT_EQ(LeerIni(lng, "language", "language"), QStringLiteral("english"));
  };
  for (const int respuesta : {mb::Cancel, mb::OK}) {
    SCOPED_TRACE(respuesta);
    f.mensajes.clear();
    f.respuestasMsgBox = {respuesta};
    EXPECT_EQ(CambiarIdioma(QStringLiteral("Spanish")), respuesta == mb::OK);
    ASSERT_EQ(f.mensajes.size(), 1u);
    EXPECT_EQ(f.mensajes[0].texto, QStringLiteral("Starts again. Change now?"));  // still the old language
    EXPECT_EQ(f.mensajes[0].titulo, QStringLiteral("Language"));
    EXPECT_EQ(f.mensajes[0].estilo, mb::OKCancel + mb::Question);
    EXPECT_EQ(estado().CambioIdioma, respuesta == mb::OK);
    EXPECT_EQ(LeerIni(lng, "language", "language"),
              respuesta == mb::OK ? QStringLiteral("Spanish") : QStringLiteral("english"));
  }
  EXPECT_EQ(estado().IdiomaActual, QStringLiteral("english"));
  EXPECT_EQ(Mensaje(7), QStringLiteral("only English"));
  f.alMostrarMensaje = nullptr;

  f.mensajes.clear();
  EXPECT_FALSE(CambiarIdioma(QStringLiteral("Klingon")));
  ASSERT_EQ(f.mensajes.size(), 1u);
  EXPECT_EQ(f.mensajes[0].texto, QStringLiteral("No such language"));
  EXPECT_EQ(f.mensajes[0].estilo, mb::Critical);
  EXPECT_FALSE(estado().CambioIdioma);
  EXPECT_EQ(LeerIni(lng, "language", "language"), QStringLiteral("Spanish"));
}

// Where a change of language is kept: the header of a language file the
// user may replace (and the user's own file too when there is one, which
// would outvote it); the user's own file alone where the language file may
// not be replaced; without a place of the user's own, the header, whose
// failure is then told.
TEST(DestinoIdiomas, TheHeaderWhereItMayBeWrittenElseTheUsersOwnFile) {
  const struct {
    bool escribible, propioExiste, propioConocido;
    DestinoIdioma destino;
  } casos[] = {
      {true, false, true, {true, false}},   // a program folder of the user's: as always
      {true, true, true, {true, true}},     // ... whose own file goes on naming the language spoken
      {false, false, true, {false, true}},  // an install shared by all users: the user's file, made
      {false, true, true, {false, true}},
      {false, false, false, {true, false}},  // no home folder: the header is tried
      {true, false, false, {true, false}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.escribible << c.propioExiste << c.propioConocido);
    EXPECT_EQ(DestinoDelIdioma(c.escribible, c.propioExiste, c.propioConocido), c.destino);
  }
}

// A language file the user may not replace (its folder refuses new files)
// stays as it is: the question says that the choice is kept for the user
// alone and where, OK keeps it in the user's own file, made with its folder,
// and it is the language spoken from then on; a second change rewrites it.
// When that file cannot be written either, the failure names it and
// nothing changes. Back in a folder the user may write, a change goes into
// the header as always, and into the user's file, which would outvote it.
TEST_F(Idiomas, AChangeIsKeptInTheUsersOwnFileWhereTheLanguageFileMayNotBeReplaced) {
  ServiciosFalsos f;
  const QString sub = dir.filePath(QStringLiteral("sub"));
  const QString otra = sub + QStringLiteral("/language.lng");
  ASSERT_TRUE(QDir().mkpath(sub));
  ASSERT_TRUE(QFile::copy(lng, otra));
  estado().FicheroIdioma = otra;
  CargarIdiomas();
  const QByteArray instalado = Contenido(otra);
  {
    CarpetaBloqueada bloqueo(sub);
    if (!bloqueo.ok) GTEST_SKIP() << "cannot make a folder read-only here";
    for (const char* idioma : {"Spanish", "English"}) {
      SCOPED_TRACE(idioma);
      f.mensajes.clear();
      EXPECT_TRUE(CambiarIdioma(QString::fromUtf8(idioma)));
      ASSERT_EQ(f.mensajes.size(), 1u);
      EXPECT_EQ(f.mensajes[0].texto, "Starts again.\n\n" + Mensaje(2990) + "\n" + propio() + "\n\nChange now?");
      EXPECT_TRUE(estado().CambioIdioma);
      EXPECT_EQ(Contenido(propio()), "[language]\r\nlanguage=" + QByteArray(idioma) + "\r\n");
      EXPECT_EQ(Contenido(otra), instalado);
      EXPECT_EQ(IdiomaElegido(), QString::fromUtf8(idioma));
    }
    ASSERT_TRUE(CambiarIdioma(QStringLiteral("Spanish")));
    CargarIdiomas();
    EXPECT_EQ(estado().IdiomaActual, QStringLiteral("Spanish"));
    estado().IdiomaActual = QStringLiteral("english");  // the texts below are English ones

    CarpetaBloqueada tampoco(QFileInfo(propio()).absolutePath());
    ASSERT_TRUE(tampoco.ok);
    f.mensajes.clear();
    EXPECT_FALSE(CambiarIdioma(QStringLiteral("English")));
    ASSERT_EQ(f.mensajes.size(), 2u);  // the question, then the failure
    EXPECT_EQ(f.mensajes[1].texto, "Not written:\n" + propio() + "\n\nNot allowed.\n\nKept.");
    EXPECT_EQ(f.mensajes[1].titulo, QStringLiteral("File error"));
    EXPECT_FALSE(estado().CambioIdioma);
    EXPECT_EQ(Contenido(propio()), "[language]\r\nlanguage=Spanish\r\n");
    EXPECT_EQ(Contenido(otra), instalado);
  }
  f.mensajes.clear();
  EXPECT_TRUE(CambiarIdioma(QStringLiteral("English")));
  ASSERT_EQ(f.mensajes.size(), 1u);
  EXPECT_EQ(f.mensajes[0].texto, QStringLiteral("Starts again. Change now?"));
  EXPECT_EQ(LeerIni(otra, "language", "language"), QStringLiteral("English"));
  EXPECT_EQ(Contenido(propio()), "[language]\r\nlanguage=English\r\n");
  EXPECT_EQ(IdiomaElegido(), QStringLiteral("English"));
}

// A language file that cannot be replaced, and no place of the user's own
// (no home folder): the failure is told and nothing changes.
TEST_F(Idiomas, ChangeThatCannotBeStoredReportsAndChangesNothing) {
  ServiciosFalsos f;
  CargarIdiomas();
  const QString sub = dir.filePath(QStringLiteral("sub"));
  const QString otra = sub + QStringLiteral("/language.lng");
  ASSERT_TRUE(QDir().mkpath(sub));
  ASSERT_TRUE(QFile::copy(lng, otra));
  estado().FicheroIdioma = otra;
  CarpetaBloqueada bloqueo(sub);
  if (!bloqueo.ok) GTEST_SKIP() << "cannot make a folder read-only here";
  const QByteArray casa = qgetenv("HOME");
  qunsetenv("HOME");
  qunsetenv("XDG_CONFIG_HOME");
  const bool cambiado = CambiarIdioma(QStringLiteral("Spanish"));
  qputenv("HOME", casa);
  EXPECT_FALSE(cambiado);
  ASSERT_EQ(f.mensajes.size(), 2u);  // the question, then the failure
  EXPECT_EQ(f.mensajes[0].texto, QStringLiteral("Starts again. Change now?"));
  EXPECT_EQ(f.mensajes[1].texto, "Not written:\n" + otra + "\n\nNot allowed.\n\nKept.");
  EXPECT_EQ(f.mensajes[1].titulo, QStringLiteral("File error"));
  EXPECT_EQ(f.mensajes[1].estilo, mb::Critical);
  EXPECT_FALSE(estado().CambioIdioma);
  EXPECT_EQ(LeerIni(otra, "language", "language"), QStringLiteral("english"));
}

// The texts of a language are read once: a change made on disk by another
// program is not seen, a second text does not read the file again, and the
// language editor's save is seen at once.
TEST_F(Idiomas, TextsAreReadOnceAndAgainAfterTheEditorSaves) {
  CargarIdiomas();
  EXPECT_EQ(Mensaje(1), QStringLiteral("Language"));
  {
    QFile f(lng);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[language]\r\nlanguage=english\r\n[English]\r\n1=Other\r\n2=Other too\r\n[Spanish]\r\n1=Otro\r\n");
  }
  EXPECT_EQ(Mensaje(1), QStringLiteral("Language"));
  EXPECT_EQ(Mensaje(2), QStringLiteral("Edit languages"));
  // Another language is read when it is asked for.
  estado().IdiomaActual = QStringLiteral("Spanish");
  EXPECT_EQ(Mensaje(1), QStringLiteral("Otro"));
  estado().IdiomaActual = QStringLiteral("english");

  auto tabla = LeerFicheroIdiomas(lng);
  ASSERT_TRUE(tabla.has_value());
  ASSERT_EQ(tabla->filas[0].clave, QStringLiteral("1"));
  tabla->filas[0].textos[0] = QStringLiteral("Saved");
  ASSERT_TRUE(GuardarTablaIdiomas(lng, *tabla));
  EXPECT_EQ(Mensaje(1), QStringLiteral("Saved"));
  EXPECT_EQ(Mensaje(2), QStringLiteral("Other too"));
}

// A message of 16 MB: the file is read once for all the lookups, not once
// for each. The file is rewritten after the first lookup: every later
// lookup still gives what was read, until the messages are dropped.
TEST_F(Idiomas, ALongMessageIsReadOnce) {
  auto escribir = [&](const QByteArray& despues) {
    QFile f(lng);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[language]\r\nlanguage=English\r\n[English]\r\n1=Short\r\n2=");
    f.write(QByteArray(16 << 20, 'x'));
    f.write("\r\n3=" + despues + "\r\n");
  };
  escribir("After");
  CargarIdiomas();
  ASSERT_EQ(Mensaje(3), QStringLiteral("After"));
  escribir("Rewritten");
  for (int i = 0; i < 300; ++i) ASSERT_EQ(Mensaje(3), QStringLiteral("After"));
  EXPECT_EQ(Mensaje(2).size(), 16 << 20);
  OlvidarMensajes();
  EXPECT_EQ(Mensaje(3), QStringLiteral("Rewritten"));
}

TEST_F(Idiomas, PipesAndDevicesReadAsAMissingFile) {
  // Refused before they are opened: neither blocks nor reads without end.
  const QString tuberia = dir.filePath(QStringLiteral("tuberia.lng"));
  ASSERT_EQ(mkfifo(tuberia.toLocal8Bit().constData(), 0600), 0);
  estado().FicheroIdioma = dir.filePath(QStringLiteral("missing.lng"));
  const auto menuSinArchivo = CargarIdiomas();
  for (const QString& ruta : {tuberia, QStringLiteral("/dev/null")}) {
    SCOPED_TRACE(ruta.toStdString());
    reiniciarEstado();
    estado().FicheroIdioma = ruta;
    EXPECT_EQ(CargarIdiomas().size(), menuSinArchivo.size());
    EXPECT_EQ(estado().NumIdiomas, 0);
    // No file read: the program's own English text, as for a missing file.
    EXPECT_EQ(Mensaje(1), TextoPropio(QStringLiteral("English"), QStringLiteral("1")));
    EXPECT_FALSE(Mensaje(1).isEmpty());
    EXPECT_FALSE(ExisteSeccion(ruta, QStringLiteral("English")));
    EXPECT_FALSE(LeerFicheroIdiomas(ruta).has_value());
  }
  FalloArchivo fallo;
  EXPECT_FALSE(EscribirIni(tuberia, QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("x"), &fallo));
  EXPECT_EQ(fallo.ruta, tuberia);
  EXPECT_EQ(CausaDe(fallo), CausaFallo::NoEsArchivo);
}

TEST(IdiomasInstalados, ShippedLanguageFileHasBothLanguagesInStep) {
  reiniciarEstado();
  estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
  const auto menu = CargarIdiomas();
  ASSERT_EQ(estado().NumIdiomas, 2);
  EXPECT_EQ(estado().ListaIdiomas[1], QStringLiteral("English"));
  EXPECT_EQ(estado().ListaIdiomas[2], QString::fromUtf8("Español"));
  for (int n : {1, 2, 3, 4, 9, 1039, 1109, 1335, 2300, 2319}) {
    estado().IdiomaActual = QStringLiteral("English");
    EXPECT_FALSE(Mensaje(n).isEmpty()) << n;
    estado().IdiomaActual = QString::fromUtf8("Español");
    EXPECT_FALSE(Mensaje(n).isEmpty()) << n;
  }
  reiniciarEstado();
}

// Dates as each language writes them; a language without the pattern
// writes mm-dd-yyyy.
TEST(IdiomasInstalados, DatesAsTheLanguageWritesThem) {
  reiniciarEstado();
  estado().FicheroIdioma = QStringLiteral(KRT_BIN_DIR "/language.lng");
  const QDate fecha(2026, 12, 5);
  const std::pair<const char*, const char*> casos[] = {
      {"English", "12-05-2026"}, {"Español", "05/12/2026"}, {"Klingon", "12-05-2026"}};
  for (const auto& [idioma, texto] : casos) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    EXPECT_EQ(FechaDelIdioma(fecha), QString::fromUtf8(texto)) << idioma;
  }
  reiniciarEstado();
}

// Qt's own texts follow the language of the language file: a message box's
// Yes and No and the file dialog's labels in Spanish, by the name the
// language file gives the language.
TEST(TraduccionQt, QtTextsSpeakTheLanguageOfTheFile) {
  auto textos = [] {
    QMessageBox caja;
    caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return QStringList{caja.button(QMessageBox::Yes)->text(), caja.button(QMessageBox::No)->text(),
                       QCoreApplication::translate("QFileDialog", "File &name:")};
  };
  const QStringList ingles = textos();
  ASSERT_EQ(ingles, (QStringList{"&Yes", "&No", "File &name:"}));
  for (const char* nombre : {"Español", "español", "Spanish"}) {
    SCOPED_TRACE(nombre);
    const std::unique_ptr<QTranslator> t = TraduccionQt(QString::fromUtf8(nombre));
    ASSERT_NE(t, nullptr);
    QCoreApplication::installTranslator(t.get());
    const QStringList espanol = textos();
    QCoreApplication::removeTranslator(t.get());
    EXPECT_EQ(espanol[0], QString::fromUtf8("&Sí"));
    EXPECT_EQ(espanol[1], "&No");
    EXPECT_NE(espanol[2], ingles[2]);
  }
  EXPECT_EQ(textos(), ingles);
  EXPECT_EQ(TraduccionQt(QStringLiteral("Klingon")), nullptr);
  EXPECT_EQ(TraduccionQt(QString()), nullptr);
}
