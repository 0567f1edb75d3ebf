// The language editor's window: rows by message number, edits, new
// languages, saving, the close question and printing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "FILES/builtin_messages.h"
#include "carpeta_bloqueada.h"
#include "dialogs/frmidioma.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/ini.h"
#include "foundation/servicios_falsos.h"

using namespace krtview;

namespace {

// English keys 1, 5, 10, 2; Spanish reordered, without 5 and 10.
const QByteArray kFichero =
    "[language]\r\nlanguage=English\r\n\r\n"
    "[English]\r\n1=Language\r\n5=Name it\r\n10=Save changes in\r\n2=Edit\r\n\r\n"
    "[Spanish]\r\n2=Editar\r\n1=Idioma\r\n";

class DialogsShellIdioma : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString carpeta, lng;
  ServiciosFalsos falsos;
  QPointer<frmIdioma> editor;
  std::vector<std::vector<ElementoMenuIdioma>> menus;  // every menu refresh

  // The program carries no texts here unless a test gives it some: the
  // rows are the file's.
  void SetUp() override {
    krt::CARRY_LANGUAGE_FILE("");
    Abrir(kFichero);
  }
  void TearDown() override {
    Cerrar();
    reiniciarEstado();
    krt::CARRY_LANGUAGE_FILE(std::nullopt);
  }
  void Cerrar() {
    if (editor) {
      falsos.respuestasMsgBox = {mb::No};
      editor->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A new editor on the given file.
  void Abrir(const QByteArray& contenido) {
    Cerrar();
    reiniciarEstado();
    carpeta = dir.filePath(QStringLiteral("programa"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    lng = carpeta + QStringLiteral("/language.lng");
    Escribir(contenido);
    estado().FicheroIdioma = lng;
    CargarIdiomas();
    editor = frmIdioma::Mostrar(nullptr);
    QObject::connect(editor, &frmIdioma::MenuIdiomasCambiado,
                     [this](const std::vector<ElementoMenuIdioma>& m) { menus.push_back(m); });
  }
  void Escribir(const QByteArray& b) {
    QFile f(lng);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(b) == b.size());
  }
  QByteArray Contenido() const {
    QFile f(lng);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QLineEdit* Editor() const { return editor->findChild<QLineEdit*>(QStringLiteral("txtidioma")); }
  // Opens the cell editor as a click does, types the text and presses Enter.
  void Teclear(int fila, int columna, const QString& texto) {
    editor->AbrirEditor(fila, columna);
    ASSERT_TRUE(Editor()->isVisible());
    Editor()->setText(texto);
    QTest::keyClick(Editor(), Qt::Key_Return);
  }
  void Pulsar(const char* boton) {
    QTest::mouseClick(editor->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
  }
};

}  // namespace

TEST_F(DialogsShellIdioma, ShowsRowsByNumberAndSavesTheEdits) {
  ASSERT_EQ(editor->Filas(), 4);
  ASSERT_EQ(editor->Columnas(), 3);
  const char* esperado[4][3] = {
      {"1", "Language", "Idioma"}, {"5", "Name it", ""}, {"10", "Save changes in", ""}, {"2", "Edit", "Editar"}};
  for (int f = 0; f < 4; ++f)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(editor->Celda(f + 1, c), QString::fromUtf8(esperado[f][c])) << f << c;
  EXPECT_FALSE(editor->Modificado());

  // A click on a cell opens the editor there; Enter goes down a row.
  auto* rejilla = editor->findChild<QTableWidget*>(QStringLiteral("MSFlexIdiomas"));
  rejilla->setCurrentCell(1, 2);
  editor->MSFlexIdiomas_Click();
  ASSERT_TRUE(Editor()->isVisible());
  EXPECT_FALSE(editor->Modificado());  // opening the editor is no change
  Editor()->setText(QStringLiteral("Nómbrelo"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_TRUE(Editor()->isVisible());
  EXPECT_EQ(rejilla->currentRow(), 2);
  Editor()->setText(QStringLiteral("línea\r\nrota"));  // a pasted line break
  QTest::keyClick(Editor(), Qt::Key_Return);
  Teclear(4, 2, QStringLiteral("Editar idiomas"));
  EXPECT_FALSE(Editor()->isVisible());  // Enter on the last row ends the edit
  EXPECT_TRUE(editor->Modificado());

  // Meanwhile another language was chosen from the menu: the save keeps it.
  ASSERT_TRUE(EscribirIni(lng, QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("Spanish")));
  Pulsar("btguardar");
  EXPECT_EQ(Contenido(),
            QByteArray("[language]\r\nlanguage=Spanish\r\n\r\n"
                       "[English]\r\n1=Language\r\n5=Name it\r\n10=Save changes in\r\n2=Edit\r\n\r\n"
                       "[Spanish]\r\n1=Idioma\r\n5=Nómbrelo\r\n10=línea rota\r\n2=Editar idiomas\r\n\r\n"));
  EXPECT_FALSE(editor->Modificado());
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_EQ(menus[0].size(), 4u);
  EXPECT_TRUE(menus[0][0].Checked);  // the running language keeps the mark
  EXPECT_FALSE(menus[0][1].Checked);
  EXPECT_EQ(menus[0][3].Caption, QStringLiteral("Edit"));
  EXPECT_EQ(estado().IdiomaActual, QStringLiteral("English"));
  EXPECT_TRUE(falsos.mensajes.empty());
}

// The messages the file lacks are shown with the program's texts: a number
// no row holds gets a row after its predecessor; in a language the program
// carries the cell holds its text, in italics, which Save writes even when
// nothing was typed; in a language of the user's the cell stays empty,
// showing the English text, and is saved empty until translated. Closing
// asks nothing for them.
TEST_F(DialogsShellIdioma, MessagesTheFileLacksAreShownToBeTranslated) {
  krt::CARRY_LANGUAGE_FILE(
      "[language]\nlanguage=English\n"
      "[English]\n1=Language\n5=Name it\n7=Program's seven\n10=Save changes in\n2=Edit\n"
      "[Espa\xC3\xB1ol]\n1=Idioma\n5=N\xC3\xB3mbrelo\n7=Siete del programa\n10=Guardar cambios en\n2=Editar\n");
  Abrir("[language]\r\nlanguage=English\r\n\r\n"
        "[English]\r\n1=My language\r\n5=\r\n10=Save changes in\r\n2=Edit\r\n\r\n"
        "[Espa\xC3\xB1ol]\r\n1=Idioma\r\n2=Editar\r\n\r\n"
        "[Deutsch]\r\n1=Sprache\r\n99=Eigene\r\n");
  auto* rejilla = editor->findChild<QTableWidget*>(QStringLiteral("MSFlexIdiomas"));
  const char* esperado[][4] = {{"1", "My language", "Idioma", "Sprache"},
                               {"5", "Name it", "Nómbrelo", ""},
                               {"7", "Program's seven", "Siete del programa", ""},
                               {"10", "Save changes in", "Guardar cambios en", ""},
                               {"2", "Edit", "Editar", ""},
                               {"99", "", "", "Eigene"}};
  ASSERT_EQ(editor->Filas(), 6);
  for (int f = 0; f < 6; ++f)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(editor->Celda(f + 1, c), QString::fromUtf8(esperado[f][c])) << f << c;
  // Italic: the program's text put in; a tooltip says so. Empty with the
  // English text shown: the user's language lacks it.
  const QTableWidgetItem* puesto = rejilla->item(2, 2);
  EXPECT_TRUE(puesto->font().italic());
  EXPECT_EQ(puesto->toolTip(), TextoPropio(QStringLiteral("English"), QStringLiteral("2470")));
  EXPECT_FALSE(rejilla->item(0, 1)->font().italic());  // the user's own text
  EXPECT_TRUE(rejilla->item(0, 1)->toolTip().isEmpty());
  const QTableWidgetItem* falta = rejilla->item(2, 3);
  EXPECT_EQ(falta->text(), QString());
  EXPECT_EQ(falta->data(Qt::UserRole + 1).toString(), QStringLiteral("Program's seven"));
  EXPECT_FALSE(rejilla->item(5, 3)->data(Qt::UserRole + 1).isValid());  // a message of the user's
  EXPECT_FALSE(editor->Modificado());

  // A typed text is no longer the program's.
  Teclear(3, 2, QStringLiteral("Siete"));
  EXPECT_FALSE(rejilla->item(2, 2)->font().italic());
  Teclear(3, 2, QStringLiteral("Siete del programa"));
  EXPECT_TRUE(rejilla->item(2, 2)->font().italic());
  Cerrar();

  // Closing asks nothing for them; Save with nothing typed writes the
  // program's texts, and the user's stay.
  falsos.mensajes.clear();
  Abrir(Contenido());
  EXPECT_TRUE(editor->close());
  EXPECT_TRUE(falsos.mensajes.empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Abrir(Contenido());
  Pulsar("btguardar");
  EXPECT_EQ(Contenido(),
            QByteArray("[language]\r\nlanguage=English\r\n\r\n"
                       "[English]\r\n1=My language\r\n5=Name it\r\n7=Program's seven\r\n"
                       "10=Save changes in\r\n2=Edit\r\n99=\r\n\r\n"
                       "[Espa\xC3\xB1ol]\r\n1=Idioma\r\n5=N\xC3\xB3mbrelo\r\n7=Siete del programa\r\n"
                       "10=Guardar cambios en\r\n2=Editar\r\n99=\r\n\r\n"
                       "[Deutsch]\r\n1=Sprache\r\n5=\r\n7=\r\n10=\r\n2=\r\n99=Eigene\r\n\r\n"));
}

// With the texts the program really carries: a language file kept from an
// earlier version, without the messages added since, shows them in the
// editor with the program's words.
TEST_F(DialogsShellIdioma, AFileFromAnEarlierVersionShowsTheNewMessages) {
  krt::CARRY_LANGUAGE_FILE(std::nullopt);
  QFile enviado(QStringLiteral(KRT_SOURCE_DIR "/data/language.lng"));
  ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
  QByteArray antiguo;
  for (const QByteArray& l : enviado.readAll().split('\n'))
    if (!l.startsWith("2290=") && !l.startsWith("2317=")) antiguo += l + '\n';
  Abrir(antiguo);
  auto* rejilla = editor->findChild<QTableWidget*>(QStringLiteral("MSFlexIdiomas"));
  for (const char* n : {"2290", "2317"}) {
    int fila = 0;
    while (fila < editor->Filas() && editor->Celda(fila + 1, 0) != QLatin1String(n)) ++fila;
    ASSERT_LT(fila, editor->Filas()) << n;
    EXPECT_LT(editor->Celda(fila, 0).toInt(), editor->Celda(fila + 1, 0).toInt());  // after its predecessor
    for (int c : {1, 2}) {
      const QString idioma = editor->Celda(0, c);
      EXPECT_EQ(editor->Celda(fila + 1, c), LeerIni(enviado.fileName(), idioma, QString::fromLatin1(n)));
      EXPECT_TRUE(rejilla->item(fila, c)->font().italic());
      EXPECT_EQ(rejilla->item(fila, c)->toolTip(), LeerIni(enviado.fileName(), QStringLiteral("English"), "2470"));
    }
  }
}

// The texts are read once per language, and a save of the editor is seen
// by the next text shown.
TEST_F(DialogsShellIdioma, TheSavedTextsAreShownAtOnce) {
  EXPECT_EQ(Mensaje(2), QStringLiteral("Edit"));
  Teclear(4, 1, QStringLiteral("Edit languages"));
  Pulsar("btguardar");
  EXPECT_FALSE(editor->Modificado());
  EXPECT_EQ(Mensaje(2), QStringLiteral("Edit languages"));
}

TEST_F(DialogsShellIdioma, OneEditorAtATime) {
  EXPECT_EQ(frmIdioma::Mostrar(nullptr), editor.data());
  EXPECT_EQ(frmIdioma::Abierto(), editor.data());
  editor->close();  // nothing changed: no question
  EXPECT_TRUE(falsos.mensajes.empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frmIdioma::Abierto(), nullptr);
}

TEST_F(DialogsShellIdioma, CloseAsksAboutUnsavedChanges) {
  const struct {
    int respuesta;
    bool cierra;
    bool guarda;
  } casos[] = {{mb::Yes, true, true}, {mb::No, true, false}, {mb::Cancel, false, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.respuesta);
    Abrir(kFichero);
    menus.clear();
    falsos.mensajes.clear();
    Teclear(1, 1, QStringLiteral("Tongue"));
    falsos.respuestasMsgBox = {c.respuesta};
    EXPECT_EQ(editor->close(), c.cierra);
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto, QStringLiteral("Save changes in Language?"));
    EXPECT_EQ(falsos.mensajes[0].estilo, mb::YesNoCancel + mb::Exclamation);
    EXPECT_EQ(falsos.mensajes[0].titulo, QStringLiteral("Language"));
    EXPECT_EQ(Contenido().contains("1=Tongue"), c.guarda);
    EXPECT_EQ(menus.size(), c.guarda ? 1u : 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor.isNull(), c.cierra);
    if (editor) {
      EXPECT_TRUE(editor->Modificado());
    }
  }
}

TEST_F(DialogsShellIdioma, MessageNumberEditsMustStayUniqueWholeNumbers) {
  const struct {
    const char* clave;
    const char* queda;
  } casos[] = {{"5", "10"}, {"x", "10"}, {"", "10"}, {"010", "10"}, {"-3", "10"}, {"99", "99"}};
  int pitidos = 0;
  for (const auto& c : casos) {
    const QString antes = editor->Celda(3, 0);
    Teclear(3, 0, QString::fromLatin1(c.clave));
    EXPECT_EQ(editor->Celda(3, 0), QString::fromLatin1(c.queda)) << c.clave;
    if (QString::fromLatin1(c.queda) == antes) ++pitidos;
    EXPECT_EQ(falsos.pitidos, pitidos) << c.clave;
  }
  // The renamed key goes into every language.
  Pulsar("btguardar");
  EXPECT_TRUE(Contenido().contains("99=Save changes in\r\n"));
  EXPECT_TRUE(Contenido().contains("[Spanish]\r\n1=Idioma\r\n5=\r\n99=\r\n"));
}

TEST_F(DialogsShellIdioma, NewLanguageNeedsAFreeName) {
  const QByteArray antes = Contenido();
  Pulsar("btnuevo");
  ASSERT_EQ(editor->Columnas(), 4);
  EXPECT_TRUE(Editor()->isVisible());  // typing goes into the new heading
  Pulsar("btnuevo");                   // one new language at a time
  EXPECT_EQ(editor->Columnas(), 4);

  for (const char* nombre : {"", "  ", "Klingon]", "[Klingon", "spanish", "Language"}) {
    falsos.mensajes.clear();
    Teclear(0, 3, QString::fromLatin1(nombre));
    Teclear(1, 3, QStringLiteral("Sprache"));
    Pulsar("btguardar");
    ASSERT_EQ(falsos.mensajes.size(), 1u) << nombre;
    EXPECT_EQ(falsos.mensajes[0].texto, QStringLiteral("Name it"));
    EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
    EXPECT_EQ(falsos.mensajes[0].titulo, QStringLiteral("Language"));
    EXPECT_EQ(Contenido(), antes) << nombre;
    EXPECT_TRUE(Editor()->isVisible());  // back on the heading
    EXPECT_TRUE(editor->Modificado());
    EXPECT_TRUE(menus.empty());
  }

  Teclear(0, 3, QStringLiteral(" Deutsch "));
  Pulsar("btguardar");
  EXPECT_TRUE(Contenido().endsWith("[Deutsch]\r\n1=Sprache\r\n5=\r\n10=\r\n2=\r\n\r\n"));
  EXPECT_EQ(editor->Celda(0, 3), QStringLiteral("Deutsch"));
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_EQ(menus[0].size(), 5u);
  EXPECT_EQ(menus[0][2].Caption, QStringLiteral("Deutsch"));
  EXPECT_EQ(estado().NumIdiomas, 3);
  EXPECT_EQ(estado().ListaIdiomas[3], QStringLiteral("Deutsch"));
  Pulsar("btnuevo");  // saved: another may follow
  EXPECT_EQ(editor->Columnas(), 5);
}

TEST_F(DialogsShellIdioma, NoNinthLanguage) {
  QByteArray b = "[language]\r\nlanguage=L1\r\n";
  for (int i = 1; i <= 8; ++i) b += "[L" + QByteArray::number(i) + "]\r\n1=x\r\n";
  Abrir(b);
  ASSERT_EQ(editor->Columnas(), 9);
  Pulsar("btnuevo");
  EXPECT_EQ(editor->Columnas(), 9);
}

TEST_F(DialogsShellIdioma, FailedSaveKeepsTheFileAndTheChanges) {
  Abrir("[language]\r\nlanguage=English\r\n[English]\r\n1=Language\r\n1335=File error\r\n2300=Not written:\r\n"
        "2307=Not allowed.\r\n2312=Kept.\r\n2991=Part of the program folder.\r\n");
  const QByteArray antes = Contenido();
  Teclear(1, 1, QStringLiteral("Tongue"));
  {
    CarpetaBloqueada bloqueo(carpeta);
    if (!bloqueo.ok) GTEST_SKIP() << "cannot make a folder read-only here";
    Pulsar("btguardar");
  }
  EXPECT_EQ(Contenido(), antes);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  // The box names the file and the cause: the program folder refuses new
  // files, so that the advice to allow writing or to work in another folder
  // would not hold; it says who may change the texts, and where the
  // language is chosen.
  EXPECT_EQ(falsos.mensajes[0].texto, "Not written:\n" + lng + "\n\nPart of the program folder.\n\nKept.");
  EXPECT_EQ(falsos.mensajes[0].titulo, QStringLiteral("File error"));
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
  EXPECT_TRUE(editor->Modificado());
  EXPECT_TRUE(menus.empty());
  // Closing still asks, and Yes with a failing save keeps the window open.
  CarpetaBloqueada otra(carpeta);
  falsos.respuestasMsgBox = {mb::Yes};
  EXPECT_FALSE(editor->close());
  EXPECT_EQ(Contenido(), antes);
}

TEST_F(DialogsShellIdioma, PrintsTheWholeFile) {
  Abrir("[language]\r\nlanguage=English\r\n[English]\r\n6=Title\r\n72=Part\r\n8=Printed\r\n9=Not printed\r\n"
        "2341=dd.MM.yyyy\r\n");
  Pulsar("btimprimir");
  ASSERT_EQ(falsos.impresiones.size(), 1u);
  const QStringList pagina = falsos.impresiones[0]->TextosDePagina(1);
  EXPECT_TRUE(pagina.contains(QStringLiteral("Title  Part")));
  EXPECT_TRUE(
      pagina.contains(QStringLiteral("Printed ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
  EXPECT_TRUE(pagina.contains(QStringLiteral("72=Part")));
  EXPECT_TRUE(falsos.mensajes.empty());

  falsos.impresoraFalla = true;
  Pulsar("btimprimir");
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, QStringLiteral("Not printed"));
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::OKOnly);
}

TEST_F(DialogsShellIdioma, FileWithoutSectionsOrUnreadable) {
  // An empty file gets the header before the first language.
  Abrir("");
  Pulsar("btnuevo");
  Teclear(0, 1, QStringLiteral("Deutsch"));
  Pulsar("btguardar");
  EXPECT_EQ(Contenido(), QByteArray("[language]\r\nlanguage=\r\n\r\n[Deutsch]\r\n\r\n"));

  // A file that cannot be read (a folder stands under its name) is reported
  // and cannot be overwritten.
  Cerrar();
  falsos.mensajes.clear();
  estado().FicheroIdioma = dir.filePath(QStringLiteral("folder.lng"));
  ASSERT_TRUE(QDir().mkpath(estado().FicheroIdioma));
  editor = frmIdioma::Mostrar(nullptr);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
  EXPECT_FALSE(editor->findChild<QPushButton*>(QStringLiteral("btguardar"))->isEnabled());
  EXPECT_FALSE(editor->findChild<QPushButton*>(QStringLiteral("btnuevo"))->isEnabled());
}

// No language file beside the program: the box says so, where it belongs
// and what Save does (not that a file was deleted); the editor shows the
// program's own texts and Save writes them there as a new file.
TEST_F(DialogsShellIdioma, NoFileStartsFromTheProgramsOwnTexts) {
  krt::CARRY_LANGUAGE_FILE(
      "[language]\nlanguage=English\n\n[English]\n1=Language\n2=Edit\n2582=No file here:\n2583=Save makes it.\n\n"
      "[Español]\n1=Idioma\n2=Editar\n2582=No hay archivo:\n2583=Guardar lo crea.\n");
  Cerrar();
  QFile::remove(lng);
  reiniciarEstado();
  estado().FicheroIdioma = lng;
  falsos.mensajes.clear();
  editor = frmIdioma::Mostrar(nullptr);
  QObject::connect(editor, &frmIdioma::MenuIdiomasCambiado,
                   [this](const std::vector<ElementoMenuIdioma>& m) { menus.push_back(m); });
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, "No file here:\n" + QDir::toNativeSeparators(lng) + "\n\nSave makes it.");
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Information);
  ASSERT_EQ(editor->Columnas(), 3);
  EXPECT_EQ(editor->Celda(1, 2), QStringLiteral("Idioma"));
  EXPECT_TRUE(editor->findChild<QPushButton*>(QStringLiteral("btnuevo"))->isEnabled());
  Pulsar("btguardar");
  EXPECT_EQ(Contenido(), QByteArray("[language]\r\nlanguage=English\r\n\r\n"
                                    "[English]\r\n1=Language\r\n2=Edit\r\n2582=No file here:\r\n"
                                    "2583=Save makes it.\r\n\r\n"
                                    "[Español]\r\n1=Idioma\r\n2=Editar\r\n2582=No hay archivo:\r\n"
                                    "2583=Guardar lo crea.\r\n\r\n"));
  EXPECT_EQ(menus.size(), 1u);
  EXPECT_EQ(falsos.mensajes.size(), 1u);
}

// The window fits the screen with its frame, and every button lies whole in
// it whatever the captions' length: a caption the screen cannot hold is
// shortened, whole in its tooltip, and the short ones keep their width.
TEST_F(DialogsShellIdioma, WindowAndButtonsStayOnTheScreen) {
  const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
  const QString largo = QStringLiteral("Save the whole language file now ").repeated(8).trimmed();
  for (const QString& guardar : {QStringLiteral("Save"), QStringLiteral("Save every language to the file"), largo}) {
    SCOPED_TRACE(guardar.size());
    Abrir("[language]\r\nlanguage=English\r\n[English]\r\n11=New language\r\n12=" + guardar.toUtf8() +
          "\r\n13=Print\r\n");
    QCoreApplication::processEvents();
    EXPECT_TRUE(zona.contains(editor->geometry())) << editor->x() << "," << editor->y() << " " << editor->width();
    QRect anterior;
    for (const char* nombre : {"btguardar", "btnuevo", "btimprimir"}) {
      const auto* b = editor->findChild<QPushButton*>(QString::fromLatin1(nombre));
      EXPECT_TRUE(editor->rect().contains(b->geometry())) << nombre;
      EXPECT_TRUE(anterior.isNull() || anterior.right() < b->x()) << nombre;  // side by side, no overlap
      anterior = b->geometry();
    }
    const auto* b = editor->findChild<QPushButton*>(QStringLiteral("btguardar"));
    const bool entero = b->text() == guardar;
    EXPECT_EQ(entero, guardar != largo);
    EXPECT_EQ(b->toolTip(), entero ? QString() : guardar);
    if (!entero) {
      EXPECT_TRUE(b->text().endsWith(QChar(0x2026)));
    }
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("btimprimir"))->text(), QStringLiteral("Print"));
  }
}
