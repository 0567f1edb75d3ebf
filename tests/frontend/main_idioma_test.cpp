// The language menu and button, the restart, the exit question and help.
#include <QApplication>
#include <QCloseEvent>

#include <functional>

#include "dialogs/calcexponentes.h"
#include "dialogs/ventanas_inicio.h"
#include "foundation/ini.h"
#include "setup/reinicio.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

// Refuses to close, as the language editor does when its question is
// answered Cancel.
class RechazaCierre : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Close) return false;
    e->ignore();
    return true;
  }
};

}  // namespace

// The question comes before anything changes: Cancel keeps the language,
// the window and the menu as they were; OK stores the language and restarts.
TEST_F(VentanaPrincipal, ChoosingAnotherLanguageAsksFirst) {
  Arrancar();
  ASSERT_EQ(estado().NumIdiomas, 2);
  const QByteArray antes = [&] {
    QFile f(lng());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  w->mostrarMenuIdioma = [this](QMenu*) { w->mnuidiomas[2]->trigger(); };  // Español
  // Nothing is stored while the question is on the screen.
  falsos.alMostrarMensaje = [&](const ServiciosFalsos::Mensaje&) {
    EXPECT_EQ(LeerIni(lng(), "language", "language"), "English");
  };
  for (const int respuesta : {mb::Cancel, mb::OK}) {
    SCOPED_TRACE(respuesta);
    falsos.mensajes.clear();
    falsos.respuestasMsgBox = {respuesta};
    w->Text12->setText("2,3");
    w->btidioma_Click();
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    // Still in the old language; with no project the restart starts with a new set-up.
    EXPECT_EQ(falsos.mensajes[0].texto, LeerIni(lng(), "English", "2580") + " " + LeerIni(lng(), "English", "1531") +
                                            "\n\n" + LeerIni(lng(), "English", "2581"));
    EXPECT_EQ(falsos.mensajes[0].estilo, mb::OKCancel + mb::Question);
    EXPECT_EQ(estado().IdiomaActual, "English");
    if (respuesta == mb::Cancel) {
      QFile f(lng());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), antes);
      EXPECT_FALSE(estado().CambioIdioma);
      EXPECT_TRUE(falsos.programasIniciados.empty());
      EXPECT_EQ(terminado, 0);
      EXPECT_TRUE(w->mnuidiomas[1]->isChecked());
      EXPECT_FALSE(w->mnuidiomas[2]->isChecked());
      EXPECT_EQ(w->Text12->text(), "2,3");
      continue;
    }
    falsos.alMostrarMensaje = nullptr;
    QFile f(lng());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("[language]\r\nlanguage=Español\r\n"));
    ASSERT_EQ(falsos.programasIniciados.size(), 1u);
    EXPECT_EQ(falsos.programasIniciados[0].programa, programas() + "/VEQ-KRTview");
    EXPECT_TRUE(falsos.programasIniciados[0].argumentos.isEmpty());
    EXPECT_EQ(terminado, 1);
  }
}

// The program a change of language starts opens the project file that holds
// the open project as it was last opened, calculated or saved, and the box
// says so, naming the file; with no such file (no project, a new one, the
// file gone) it starts with a new set-up, and the box says that.
TEST_F(VentanaPrincipal, TheRestartOpensTheProjectAsLastOpenedCalculatedOrSaved) {
  Arrancar();
  const QString motor = QDir(programas()).filePath(QStringLiteral("VEQ-KRT"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_ENGINE_EXE), motor));
  QFile(motor).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString abierto = dir.filePath(QStringLiteral("abierto.krt"));
  const QString guardado = dir.filePath(QStringLiteral("guardado.krt"));
  const QString calculado = trabajo() + QStringLiteral("/H2/project.krt");
  auto copiar = [&] {
    QFile::remove(abierto);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_SOURCE_DIR "/tests/frontend/golden/project_new.krt"), abierto));
  };
  const struct {
    const char* nombre;
    std::function<void()> hacer;
    QString abre;  // "": a new set-up
  } pasos[] = {
      {"no project yet", [] {}, QString()},
      {"opened",
       [&] {
         copiar();
         ASSERT_TRUE(w->AbrirProyecto(abierto));
       },
       abierto},
      {"saved under another name",
       [&] {
         falsos.respuestasArchivo = {guardado};
         w->Guardar->trigger();
       },
       guardado},
      {"calculated", [&] { w->btcalcular->click(); }, calculado},
      {"a new project", [&] {
         falsos.respuestasInputBox = {QStringLiteral("otro")};
         w->Nuevo_Click();
       },
       QString()},
      {"opened, then its file removed",
       [&] {
         copiar();
         ASSERT_TRUE(w->AbrirProyecto(abierto));
         QFile::remove(abierto);
       },
       QString()},
  };
  w->mostrarMenuIdioma = [this](QMenu*) { w->mnuidiomas[2]->trigger(); };  // Español
  for (const auto& paso : pasos) {
    SCOPED_TRACE(paso.nombre);
    paso.hacer();
    for (const auto& m : falsos.mensajes) ADD_FAILURE() << m.texto.toStdString();
    falsos.mensajes.clear();
    falsos.programasIniciados.clear();
    terminado = 0;
    w->btidioma_Click();
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto,
              paso.abre.isEmpty()
                  ? Mensaje(2580) + " " + Mensaje(1531) + "\n\n" + Mensaje(2581)
                  : Mensaje(2580) + " " + Mensaje(1530) + "\n\n" + Mensaje(1523) + " " + paso.abre + "\n\n" +
                        Mensaje(2581));
    // It names the three ways the file came to hold the project, in either language.
    if (!paso.abre.isEmpty()) {
      EXPECT_TRUE(falsos.mensajes[0].texto.contains(QStringLiteral("as it was last opened, calculated or saved")));
      EXPECT_TRUE(LeerIni(lng(), "Español", "1530").contains(QStringLiteral("se abrió, se calculó o se guardó")));
    }
    ASSERT_EQ(falsos.programasIniciados.size(), 1u);
    EXPECT_EQ(falsos.programasIniciados[0].argumentos,
              paso.abre.isEmpty() ? QStringList() : QStringList{paso.abre});
    EXPECT_EQ(terminado, 1);
    // English again in the language file, so that the next step changes the language too.
    falsos.mensajes.clear();
    ASSERT_TRUE(EscribirIni(lng(), QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("English")));
    estado().CambioIdioma = false;
  }
}

// With automatic exponents the exponent field shows the window's own words
// for them (message 1284), not the words the project file was saved with:
// in the program a change of language restarts, which opens the project,
// and when a project saved in English is opened in a Spanish window.
TEST_F(VentanaPrincipal, AutomaticExponentsSpeakTheWindowsLanguage) {
  const QString ingles = LeerIni(lng(), "English", "1284");
  const QString espanol = LeerIni(lng(), QString::fromUtf8("Español"), "1284");
  ASSERT_NE(ingles, espanol);
  // An English window turns the automatic exponents on and saves its project.
  Arrancar();
  falsos.respuestasInputBox = {QStringLiteral("H2")};
  w->CrearProyecto();
  w->calcExpAut_Click();
  ASSERT_TRUE(CalcExponentes::Abierto());
  CalcExponentes::Abierto()->Command1_Click(0);
  ASSERT_EQ(w->Text8->text(), ingles);
  const QString archivo = dir.filePath(QStringLiteral("h2.krt"));
  falsos.respuestasArchivo = {archivo};
  w->Guardar->trigger();
  ASSERT_EQ(LeerIni(archivo, QStringLiteral("GTO TAB"), QStringLiteral("EXPONENTS")), ingles);
  // Spanish chosen: the program restarts with the project file.
  w->mostrarMenuIdioma = [this](QMenu*) { w->mnuidiomas[2]->trigger(); };  // Español
  w->btidioma_Click();
  ASSERT_EQ(falsos.programasIniciados.size(), 1u);
  const std::optional<QString> arranque = ProyectoDeArranque(falsos.programasIniciados[0].argumentos);
  ASSERT_EQ(arranque, archivo);

  const struct {
    const char* que;
    std::function<void()> abrir;
  } caminos[] = {
      {"the program restarted in Spanish", [&] { ASSERT_TRUE(w->AbrirProyecto(*arranque)); }},
      {"File > Open in a Spanish window",
       [&] {
         falsos.respuestasArchivo = {archivo};
         w->Abrir->trigger();
       }},
  };
  for (const auto& c : caminos) {
    SCOPED_TRACE(c.que);
    reiniciarEstado();
    estado().FicheroIdioma = lng();
    Arrancar();
    ASSERT_EQ(estado().IdiomaActual, QString::fromUtf8("Español"));
    falsos.mensajes.clear();
    c.abrir();
    EXPECT_TRUE(falsos.mensajes.empty());
    EXPECT_EQ(estado().ExpAutomaticos, "Y");
    EXPECT_FALSE(w->Text8->isEnabled());
    EXPECT_EQ(w->Text8->text(), espanol);
  }
}

TEST_F(VentanaPrincipal, LanguageMenuItemsThatChangeNothing) {
  Arrancar();
  const struct {
    const char* que;
    int item;  // 0: the menu closes without a choice
  } casos[] = {{"checked language", 1}, {"separator", 3}, {"nothing chosen", 0}};
  for (const auto& c : casos) {
    w->mostrarMenuIdioma = [this, &c](QMenu*) {
      if (c.item) w->mnuidiomas[static_cast<std::size_t>(c.item)]->trigger();
    };
    w->btidioma_Click();
    EXPECT_TRUE(falsos.mensajes.empty()) << c.que;
    EXPECT_TRUE(falsos.programasIniciados.empty()) << c.que;
    EXPECT_EQ(terminado, 0) << c.que;
    EXPECT_TRUE(w->mnuidiomas[1]->isChecked()) << c.que;
  }
}

TEST_F(VentanaPrincipal, LastLanguageItemOpensTheEditorWithoutRestart) {
  Arrancar();
  w->mostrarMenuIdioma = [this](QMenu*) { w->mnuidiomas[4]->trigger(); };
  w->btidioma_Click();
  ASSERT_NE(frmIdioma::Abierto(), nullptr);
  EXPECT_FALSE(estado().CambioIdioma);
  EXPECT_EQ(terminado, 0);
  EXPECT_TRUE(w->isEnabled());
  // A save of the editor refreshes the menu.
  std::vector<ElementoMenuIdioma> menu = {{"English", true, true, true}, {"Deutsch", false, true, true},
                                          {"Español", false, true, true}, {"-", false, true, true},
                                          {"Edit", false, true, true}};
  emit frmIdioma::Abierto()->MenuIdiomasCambiado(menu);
  EXPECT_EQ(w->mnuidiomas[2]->text(), "Deutsch");
  EXPECT_TRUE(w->mnuidiomas[4]->isSeparator());
  EXPECT_TRUE(w->mnuidiomas[4]->text().isEmpty());
  EXPECT_TRUE(w->mnuidiomas[5]->isVisible());
  // Only the languages carry a check mark.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(w->mnuidiomas[static_cast<std::size_t>(k)]->isCheckable(), k <= 3) << k;
  // A shorter menu leaves none of the longer one's items behind.
  menu.erase(menu.begin() + 1);
  emit frmIdioma::Abierto()->MenuIdiomasCambiado(menu);
  EXPECT_TRUE(w->mnuidiomas[3]->isSeparator());
  EXPECT_FALSE(w->mnuidiomas[5]->isVisible());
  frmIdioma::Abierto()->close();
}

TEST_F(VentanaPrincipal, FailedRestartIsReportedAndTheProgramGoesOn) {
  Arrancar();
  falsos.iniciarProgramaFunciona = false;
  w->mostrarMenuIdioma = [this](QMenu*) { w->mnuidiomas[2]->trigger(); };
  w->btidioma_Click();
  ASSERT_EQ(falsos.mensajes.size(), 2u);
  EXPECT_EQ(falsos.mensajes[1].texto, Mensaje(33));
  EXPECT_EQ(falsos.mensajes[1].estilo, mb::Critical);
  EXPECT_EQ(terminado, 0);
}

TEST_F(VentanaPrincipal, ExitQuestionWithAndWithoutTheLanguageEditor) {
  const struct {
    const char* que;
    bool editor, editorCancela;
    int respuesta;
    int preguntas;  // exit questions asked
    bool termina;
  } casos[] = {
      {"yes", false, false, mb::Yes, 1, true},
      {"no", false, false, mb::No, 1, false},
      {"editor closes, yes", true, false, mb::Yes, 1, true},
      {"editor closes, no", true, false, mb::No, 1, false},
      {"editor cancels", true, true, mb::Yes, 1, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    reiniciarEstado();
    estado().FicheroIdioma = lng();
    Arrancar();
    terminado = 0;
    falsos.mensajes.clear();
    RechazaCierre rechazo;
    if (c.editor) {
      frmIdioma* e = frmIdioma::Mostrar(w.get());
      if (c.editorCancela) e->installEventFilter(&rechazo);
    }
    falsos.respuestasMsgBox = {c.respuesta};
    w->Text12->setText("2,3");
    QCloseEvent cierre;
    QApplication::sendEvent(w.get(), &cierre);
    EXPECT_EQ(cierre.isAccepted(), c.termina);
    EXPECT_EQ(terminado, c.termina ? 1 : 0);
    ASSERT_EQ(falsos.mensajes.size(), static_cast<std::size_t>(c.preguntas));
    EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1152));
    EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1151));
    EXPECT_EQ(falsos.mensajes[0].estilo, mb::YesNo + mb::Question);
    EXPECT_EQ(w->Text12->text(), "2,3");
    if (frmIdioma* e = frmIdioma::Abierto()) {
      e->removeEventFilter(&rechazo);
      e->close();
    }
  }
  // The menu item asks the same question.
  falsos.mensajes.clear();
  falsos.respuestasMsgBox = {mb::No};
  w->SalKRT->trigger();
  EXPECT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(terminado, 0);
}

TEST_F(VentanaPrincipal, HelpDocumentOfTheStoredLanguage) {
  Arrancar();
  const QString pdf = programas() + "/english.PDF";  // matched without regard to case
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  w->bthelp->click();
  ASSERT_EQ(falsos.documentosAbiertos, QStringList{pdf});
  EXPECT_TRUE(falsos.mensajes.empty());

  // No viewer: the document is there, and the box says where.
  falsos.abrirDocumentoFunciona = false;
  w->Ayuda->trigger();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1455) + "\n" + pdf);
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Information);

  // Missing: message 31, and nothing is handed to the desktop.
  falsos.abrirDocumentoFunciona = true;
  QFile::remove(pdf);
  w->bthelp->click();
  ASSERT_EQ(falsos.mensajes.size(), 2u);
  EXPECT_EQ(falsos.mensajes[1].texto, Mensaje(31));
  EXPECT_EQ(falsos.documentosAbiertos.size(), 2u);
}

// The guide of the language stored in the file's header; a language without
// a guide of its own (one of the user's) opens the English guide, as its
// window shows the English texts.
TEST_F(VentanaPrincipal, HelpFallsBackToTheEnglishGuide) {
  Arrancar();
  const struct {
    const char* idioma;
    QStringList guias;  // in the program folder
    const char* abre;   // nullptr: message 31
  } casos[] = {
      {"Deutsch", {"English.pdf"}, "English.pdf"},
      {"Deutsch", {"deutsch.pdf", "English.pdf"}, "deutsch.pdf"},
      {"Español", {"English.pdf"}, "English.pdf"},
      {"Deutsch", {"Español.pdf"}, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    ASSERT_TRUE(EscribirIni(lng(), "language", "language", QString::fromUtf8(c.idioma)));
    for (const QString& g : c.guias) {
      QFile f(programas() + "/" + g);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    falsos.documentosAbiertos.clear();
    falsos.mensajes.clear();
    w->bthelp->click();
    if (c.abre) {
      EXPECT_EQ(falsos.documentosAbiertos, QStringList{programas() + "/" + QString::fromUtf8(c.abre)});
      EXPECT_TRUE(falsos.mensajes.empty());
    } else {
      EXPECT_TRUE(falsos.documentosAbiertos.isEmpty());
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(31));
    }
    for (const QString& g : c.guias) QFile::remove(programas() + "/" + g);
  }
}

TEST_F(VentanaPrincipal, AboutBoxDisablesTheWindowUntilItCloses) {
  Arrancar();
  w->show();
  w->AcercaDe->trigger();
  EXPECT_FALSE(w->isEnabled());
  for (QWidget* t : QApplication::topLevelWidgets())
    if (qobject_cast<Ayudafrm*>(t)) t->close();
  EXPECT_TRUE(w->isEnabled());
}
