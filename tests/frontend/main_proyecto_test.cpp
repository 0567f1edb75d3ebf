// File > New: the project folder in the work folder, and the path helpers.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "carpeta_bloqueada.h"
#include "foundation/caja_entrada.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

struct CasoProyecto {
  const char* nombre;
  std::optional<QString> respuesta;  // nullopt: Cancel
  bool habiaProyecto;
  const char* carpeta;        // project folder afterwards, relative to the work folder ("" none)
  const char* proyecto;       // NombreProyecto afterwards
  std::optional<int> mensaje;  // message shown
  const char* menu;            // caption of the project menu item ("-" hidden)
};

const CasoProyecto kCasos[] = {
    {"dots", QStringLiteral("H2.sto"), false, "H2·sto/", "H2·sto", std::nullopt, "Project: H2·sto"},
    {"blanks", QStringLiteral("  He  "), false, "He/", "He", std::nullopt, "Project: He"},
    {"cancel, none open", std::nullopt, false, "", "", std::nullopt, "-"},
    {"cancel, one open", std::nullopt, true, "old/", "old", std::nullopt, "Project: old"},
    {"empty, none open", QStringLiteral(""), false, "", "", 56, "-"},
    {"empty, one open", QStringLiteral("   "), true, "old/", "old", 56, "Project: old"},
    {"existing, then cancelled", QStringLiteral("taken"), true, "old/", "old", 57, "Project: old"},
    {"existing, none open, then cancelled", QStringLiteral("taken"), false, "", "", 57, "-"},
    {"separator", QStringLiteral("a/b"), true, "old/", "old", 2314, "Project: old"},
    {"backslash", QStringLiteral("a\\b"), false, "", "", 2314, "-"},
    {"parent", QStringLiteral(".."), false, "··/", "··", std::nullopt, "Project: ··"},
    {"quote", QStringLiteral("a\"b"), false, "", "", 2314, "-"},
    {"line break", QStringLiteral("a\nb"), false, "", "", 2314, "-"},
    {"too long", QString(300, QLatin1Char('a')), false, "", "", 1522, "-"},
    {"too long, one open", QString(101, QChar(0xE9)), true, "old/", "old", 1522, "Project: old"},
};

}  // namespace

TEST_F(VentanaPrincipal, NewProjectPrompt) {
  for (const CasoProyecto& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    reiniciarEstado();
    estado().FicheroIdioma = lng();
    QDir(dir.filePath("home/Documents")).removeRecursively();
    Arrancar();
    auto& g = estado();
    QDir().mkpath(trabajo() + "/taken");
    if (c.habiaProyecto) {
      falsos.respuestasInputBox = {QStringLiteral("old")};
      w->CrearProyecto();
      ASSERT_EQ(g.NombreProyecto, "old");
    }
    falsos.mensajes.clear();
    falsos.dialogos.clear();
    falsos.respuestasInputBox = {c.respuesta};
    w->CrearProyecto();

    const QString esperada = QString::fromUtf8(c.carpeta).isEmpty() ? QString() : trabajo() + "/" + QString::fromUtf8(c.carpeta);
    EXPECT_EQ(g.CarpetaProyecto, esperada);
    EXPECT_EQ(g.NombreProyecto, QString::fromUtf8(c.proyecto));
    if (c.mensaje) {
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(*c.mensaje));
      EXPECT_EQ(falsos.mensajes[0].estilo, mb::Critical);
    } else {
      EXPECT_TRUE(falsos.mensajes.empty());
    }
    if (QString::fromUtf8(c.menu) == "-")
      EXPECT_FALSE(w->archivoc->isVisible());
    else
      EXPECT_EQ(w->archivoc->text(), QString::fromUtf8(c.menu));
    // Nothing is made outside the work folder.
    EXPECT_EQ(QDir(casa()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Documents"});
    EXPECT_EQ(QDir(casa() + "/Documents").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"VEQ-KRT"});
    EXPECT_FALSE(QDir(trabajo() + "/a").exists());
  }
}

// The New-project prompt greys the main window while it is open, as every
// dialog of the window does, and is itself usable; the window is enabled
// again however the prompt is answered. The real prompt: a prompt that went
// grey with its window would pass with the fake one.
TEST_F(VentanaPrincipal, NewProjectPromptGreysTheWindow) {
  Arrancar();
  w->show();
  ServiciosQt reales;
  InstalarServicios usar(reales);
  const struct {
    const char* que;
    std::optional<QString> respuesta;  // nullopt: Cancel
  } casos[] = {{"a name", QStringLiteral("H2")}, {"cancelled", std::nullopt}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    // No window manager gives the window back its activation once a prompt closes.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    bool gris = false, usable = false;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
      auto* otro = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!otro) return;
      reloj.stop();
      auto* pregunta = qobject_cast<CajaEntrada*>(otro);
      if (!pregunta) {
        ADD_FAILURE() << otro->windowTitle().toStdString();
        otro->reject();
        return;
      }
      gris = !w->isEnabled();
      // Usable, and kept in front of the window by the window manager.
      usable = pregunta->isEnabled() && pregunta->windowHandle()->transientParent() == w->windowHandle();
      if (c.respuesta) {
        pregunta->setTextValue(*c.respuesta);
        pregunta->accept();
      } else {
        pregunta->reject();
      }
    });
    reloj.start(10);
    w->Nuevo->trigger();
    reloj.stop();
    EXPECT_TRUE(gris);
    EXPECT_TRUE(usable);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(estado().NombreProyecto, "H2");
  }
}

TEST_F(VentanaPrincipal, NewProjectPromptListsTheExistingProjects) {
  Arrancar();
  // None yet: no list, and no heading over nothing.
  falsos.respuestasInputBox = {std::nullopt};
  w->CrearProyecto();
  ASSERT_EQ(falsos.dialogos.size(), 1u);
  EXPECT_TRUE(falsos.dialogos[0].lista.isEmpty());
  for (const char* p : {"gamma", "alpha", "beta", "fe & co, 2"}) QDir().mkpath(trabajo() + "/" + p);
  falsos.dialogos.clear();
  falsos.respuestasInputBox = {std::nullopt};
  w->CrearProyecto();
  ASSERT_EQ(falsos.dialogos.size(), 1u);
  // The prompt names the work folder; the projects in it are listed by
  // name, one item each, under their heading.
  EXPECT_EQ(falsos.dialogos[0].filtroOPregunta,
            Mensaje(54) + "\n" + Mensaje(2700) + " " + QDir::toNativeSeparators(trabajo()));
  EXPECT_EQ(falsos.dialogos[0].encabezado, Mensaje(58) + ":");
  EXPECT_EQ(falsos.dialogos[0].lista, QStringList({"alpha", "beta", "fe & co, 2", "gamma"}));
  EXPECT_EQ(falsos.dialogos[0].titulo, Mensaje(55));
  EXPECT_EQ(lista_carpetas(dir.filePath("nowhere")), "");
}

// A name refused is told, and the prompt asks again with the name as typed,
// until a name is taken or the prompt is cancelled. Cancelled, File > New
// leaves the project that was open as it was, its report included.
TEST_F(VentanaPrincipal, NewProjectAsksAgainUntilANameIsTaken) {
  Arrancar();
  QDir().mkpath(trabajo() + "/taken");
  const struct {
    const char* que;
    std::vector<std::optional<QString>> respuestas;
    std::vector<int> mensajes;
    const char* proyecto;  // afterwards
  } casos[] = {
      {"refused names, then a free one",
       {QStringLiteral("taken"), QStringLiteral("a/b"), QStringLiteral(""), QString(201, QLatin1Char('x')),
        QStringLiteral("H2.sto")},
       {57, 2314, 56, 1522},
       "H2·sto"},
      {"a taken name, then Cancel", {QStringLiteral("taken"), std::nullopt}, {57}, "old"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    QDir(trabajo() + "/old").removeRecursively();
    falsos.respuestasInputBox = {QStringLiteral("old")};
    w->CrearProyecto();
    ASSERT_EQ(estado().NombreProyecto, "old");
    w->rtbres->setPlainText(QStringLiteral("RESULTS F(r) of old"));
    falsos.mensajes.clear();
    falsos.dialogos.clear();
    falsos.respuestasInputBox = {c.respuestas.begin(), c.respuestas.end()};
    w->Nuevo->trigger();
    ASSERT_EQ(falsos.dialogos.size(), c.respuestas.size());
    ASSERT_EQ(falsos.mensajes.size(), c.mensajes.size());
    for (std::size_t i = 0; i < c.mensajes.size(); ++i) {
      EXPECT_EQ(falsos.mensajes[i].texto, Mensaje(c.mensajes[i])) << i;
      // Asked again with the name typed, to be changed.
      EXPECT_EQ(falsos.dialogos[i + 1].carpetaOInicial, c.respuestas[i].value_or("?")) << i;
    }
    EXPECT_EQ(falsos.dialogos[0].carpetaOInicial, "");
    EXPECT_EQ(estado().NombreProyecto, QString::fromUtf8(c.proyecto));
    EXPECT_EQ(estado().CarpetaProyecto, trabajo() + "/" + QString::fromUtf8(c.proyecto) + "/");
    EXPECT_EQ(w->archivoc->text(), Mensaje(1276) + " " + QString::fromUtf8(c.proyecto));
    EXPECT_EQ(w->rtbres->toPlainText().isEmpty(), QString::fromUtf8(c.proyecto) != "old");
    QDir(trabajo() + "/H2·sto").removeRecursively();
  }
}

// The real box, on a small screen, over a work folder of 161 projects: the
// box, its field and its buttons stay within the screen, the projects scroll
// in a list, one name a line, a name with blanks unbroken. With none, the
// box shows neither list nor heading. A name typed and Enter make the
// project.
TEST_F(VentanaPrincipal, NewProjectBoxStaysWithinTheScreen) {
  Arrancar();
  w->show();
  ServiciosQt reales;
  InstalarServicios usar(reales);
  const QString largo = QStringLiteral("Hydrogen 1s fitted with six Gaussians for the second paper");
  for (const int proyectos : {0, 161}) {
    SCOPED_TRACE(proyectos);
    QDir(trabajo()).removeRecursively();
    QDir().mkpath(trabajo());
    for (int i = 1; i < proyectos; ++i) QDir().mkpath(trabajo() + QStringLiteral("/project %1").arg(i, 3, 10, QLatin1Char('0')));
    if (proyectos > 0) QDir().mkpath(trabajo() + "/" + largo);
    bool visto = false;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
      auto* caja = qobject_cast<CajaEntrada*>(QApplication::activeModalWidget());
      if (!caja) return;
      reloj.stop();
      visto = true;
      const QRect pantalla = caja->screen()->availableGeometry();
      EXPECT_TRUE(pantalla.contains(caja->frameGeometry()));
      // However many projects, no taller than a 1024 x 600 screen holds
      // below a panel and a title bar.
      EXPECT_LE(caja->frameGeometry().height(), 480);
      for (QWidget* parte : {static_cast<QWidget*>(caja->Campo), static_cast<QWidget*>(caja->Botones->button(QDialogButtonBox::Ok)),
                             static_cast<QWidget*>(caja->Botones->button(QDialogButtonBox::Cancel))}) {
        EXPECT_TRUE(parte->isVisible());
        EXPECT_TRUE(pantalla.contains(QRect(parte->mapToGlobal(QPoint(0, 0)), parte->size())));
      }
      if (proyectos == 0) {
        EXPECT_FALSE(caja->Lista);
        EXPECT_FALSE(caja->Encabezado);
      } else {
        ASSERT_TRUE(caja->Lista && caja->Encabezado);
        EXPECT_EQ(caja->Encabezado->text(), Mensaje(58) + ":");
        ASSERT_EQ(caja->Lista->count(), proyectos);
        const int linea = QFontMetrics(caja->Lista->font()).height();
        const QListWidgetItem* item = caja->Lista->findItems(largo, Qt::MatchExactly).value(0);
        ASSERT_TRUE(item);
        EXPECT_LT(caja->Lista->visualItemRect(item).height(), 2 * linea);
        EXPECT_GT(caja->Lista->verticalScrollBar()->maximum(), 0);  // it scrolls
      }
      // Typing goes to the name; Enter takes it.
      EXPECT_EQ(caja->focusWidget(), caja->Campo);
      QTest::keyClicks(caja->focusWidget(), QStringLiteral("H2 at 1.4 bohr"));
      QTest::keyClick(caja->focusWidget(), Qt::Key_Return);
      if (caja->isVisible()) {
        ADD_FAILURE() << "Enter did not take the name";
        caja->reject();
      }
    });
    reloj.start(10);
    w->Nuevo->trigger();
    reloj.stop();
    EXPECT_TRUE(visto);
    EXPECT_EQ(estado().NombreProyecto, QString::fromUtf8("H2 at 1·4 bohr"));
    EXPECT_TRUE(QDir(trabajo() + QString::fromUtf8("/H2 at 1·4 bohr")).exists());
  }
}

TEST_F(VentanaPrincipal, NewProjectInAReadOnlyWorkFolderKeepsThePreviousProject) {
  Arrancar();
  falsos.respuestasInputBox = {QStringLiteral("first")};
  w->CrearProyecto();
  {
    CarpetaBloqueada bloqueo(trabajo());
    if (!bloqueo.ok) GTEST_SKIP() << "the folder cannot be made read-only here";
    falsos.mensajes.clear();
    falsos.respuestasInputBox = {QStringLiteral("second")};
    w->CrearProyecto();
  }
  EXPECT_EQ(estado().NombreProyecto, "first");
  EXPECT_EQ(estado().CarpetaProyecto, trabajo() + "/first/");
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  // The box names the folder and the cause.
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2301) + "\n" + trabajo() + "/second\n\n" + Mensaje(2307));
  EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1335));
  EXPECT_FALSE(QDir(trabajo() + "/second").exists());
}

TEST(RutasDeProyecto, FileNameOfAPath) {
  const struct {
    const char* ruta;
    const char* nombre;
  } casos[] = {{"/home/u/a.krt", "a.krt"}, {"C:\\p\\b.krt", "b.krt"}, {"c.krt", "c.krt"}, {"/home/u/", ""}, {"x\\", ""}};
  for (const auto& c : casos) EXPECT_EQ(obtenerNombreArchivo(c.ruta), c.nombre) << c.ruta;
}
