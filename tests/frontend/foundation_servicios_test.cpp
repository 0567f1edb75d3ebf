// Shared state tables and the recording services other tests rely on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <string>

#include "controls/chameleonbutton.h"
#include "controls/textextend.h"
#include "foundation/caja_entrada.h"
#include "foundation/estado.h"
#include "foundation/servicios_falsos.h"

using namespace krtview;

TEST(FoundationEstado, TablesKeepTheirBoundsAndStartZeroed) {
  reiniciarEstado();
  auto& g = estado();
  EXPECT_TRUE(g.TerminosF[0].alfa.isEmpty());
  g.TerminosF[100].alfa = QStringLiteral("1.5");
  EXPECT_THROW(g.TerminosF[101], std::out_of_range);
  EXPECT_THROW(g.CurvasPrincipal[0], std::out_of_range);
  EXPECT_THROW(g.Curvas[21], std::out_of_range);
  g.IntervaloMCInicial[99] = 2.0;  // one entry per possible Gaussian
  EXPECT_THROW(g.IntervaloMCFinal[100], std::out_of_range);
  g.AbscisasCurvas(3, 99999) = 7.0;
  EXPECT_THROW(g.AbscisasCurvas(4, 0), std::out_of_range);

  g.ListaIdiomas.ReDim(2);
  g.ListaIdiomas[2] = QStringLiteral("English");
  g.ListaIdiomas.ReDim(3);  // keeps what it held
  EXPECT_EQ(g.ListaIdiomas[2], QStringLiteral("English"));
  EXPECT_THROW(g.ListaIdiomas[4], std::out_of_range);
  EXPECT_THROW(g.ListaIdiomas[0], std::out_of_range);

  reiniciarEstado();
  EXPECT_TRUE(estado().TerminosF[100].alfa.isEmpty());
  EXPECT_EQ(estado().AbscisasCurvas(3, 99999), 0.0);
  EXPECT_EQ(estado().ListaIdiomas.Cuenta(), 0);
}

TEST(FoundationServicios, FakesAnswerFromQueuesAndRecord) {
  ServiciosFalsos f;
  f.respuestasMsgBox = {mb::No};
  EXPECT_EQ(servicios().MsgBox("q?", mb::YesNo + mb::Question, "t"), mb::No);
  EXPECT_EQ(servicios().MsgBox("again?", mb::YesNo, "t"), mb::Yes);  // empty queue: first button
  ASSERT_EQ(f.mensajes.size(), 2u);
  EXPECT_EQ(f.mensajes[0].texto, QStringLiteral("q?"));
  EXPECT_EQ(f.mensajes[0].estilo, mb::YesNo + mb::Question);

  f.respuestasInputBox = {QString(), std::nullopt};
  auto a = servicios().InputBox("name", "t", "");
  ASSERT_TRUE(a.has_value());  // an empty answer is not a Cancel
  EXPECT_TRUE(a->isEmpty());
  EXPECT_FALSE(servicios().InputBox("name", "t", "").has_value());

  f.respuestasArchivo = {QStringLiteral("/x/a.gjf")};
  EXPECT_EQ(servicios().AbrirArchivo("t", "/x", "*.gjf"), QStringLiteral("/x/a.gjf"));
  EXPECT_EQ(servicios().GuardarArchivo("t", "/x", "*.gjf"), QString());

  {
    auto p = servicios().NuevaImpresora();
    p->Print("hello");
    EXPECT_TRUE(p->EndDoc());
  }
  ASSERT_EQ(f.impresiones.size(), 1u);
  EXPECT_EQ(f.impresiones[0]->TextosDePagina(1), QStringList{QStringLiteral("hello")});
  EXPECT_TRUE(f.impresiones[0]->terminada);
}

TEST(FoundationServicios, FakeClockFiresTimersInTimeOrder) {
  ServiciosFalsos f;
  QStringList ticks;
  Temporizador a, b;
  QObject::connect(&a, &Temporizador::Timer, [&] { ticks << QStringLiteral("a%1").arg(f.RelojMs()); });
  QObject::connect(&b, &Temporizador::Timer, [&] {
    ticks << QStringLiteral("b%1").arg(f.RelojMs());
    b.SetEnabled(false);  // a handler may stop its own timer
  });
  a.SetInterval(1000);
  a.SetEnabled(true);
  b.SetInterval(1500);
  b.SetEnabled(true);
  f.AvanzarReloj(3500);
  EXPECT_EQ(ticks, (QStringList{"a1000", "b1500", "a2000", "a3000"}));
  a.SetInterval(0);  // interval 0: no ticks
  f.AvanzarReloj(5000);
  EXPECT_EQ(ticks.size(), 4);
}

TEST(FoundationServicios, QtMessageAndInputBoxesMapAnswers) {
  ServiciosQt qt;
  // Answer each box from inside its own event loop.
  auto responder = [](std::function<void(QWidget*)> accion) {
    QTimer::singleShot(0, [accion] {
      QWidget* w = QApplication::activeModalWidget();
      if (w) accion(w);
    });
  };
  const std::pair<QMessageBox::StandardButton, int> casos[] = {
      {QMessageBox::No, mb::No}, {QMessageBox::Yes, mb::Yes}, {QMessageBox::Cancel, mb::Cancel}};
  for (const auto& [boton, respuesta] : casos) {
    responder([boton](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_TRUE(box);
      EXPECT_EQ(box->icon(), QMessageBox::Warning);
      box->button(boton)->click();
    });
    EXPECT_EQ(qt.MsgBox("Save?", mb::YesNoCancel + mb::Exclamation, "T"), respuesta);
  }

  responder([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_FALSE(qt.InputBox("Name", "T", "x").has_value());
  responder([](QWidget* w) {
    auto* d = qobject_cast<CajaEntrada*>(w);
    d->setTextValue(QString());
    d->accept();
  });
  const auto vacia = qt.InputBox("Name", "T", "x");
  ASSERT_TRUE(vacia.has_value());
  EXPECT_TRUE(vacia->isEmpty());
}

// A long question wraps within the screen and reads as written ("&" too);
// the items of a long list scroll within the screen, one a line, each as
// written.
TEST(FoundationServicios, QtInputBoxWrapsALongQuestionAndShowsAmpersands) {
  ServiciosQt qt;
  QStringList nombres;
  for (int i = 0; i < 60; ++i) nombres << QStringLiteral("project-%1").arg(i);
  nombres << QStringLiteral("Fe & Co");
  const QString pregunta = QStringLiteral("Name of the new project\n\nExisting projects:\n") + nombres.join(", ");
  for (const bool conLista : {false, true}) {
    SCOPED_TRACE(conLista);
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<CajaEntrada*>(QApplication::activeModalWidget());
      ASSERT_TRUE(d);
      const QRect pantalla = d->screen()->availableGeometry();
      EXPECT_LE(d->width(), pantalla.width());
      EXPECT_LE(d->frameGeometry().right(), pantalla.right());
      EXPECT_LE(d->frameGeometry().bottom(), pantalla.bottom());
      EXPECT_TRUE(d->Pregunta->wordWrap());
      EXPECT_EQ(d->Pregunta->textFormat(), Qt::PlainText);
      if (conLista) {
        ASSERT_TRUE(d->Lista);
        EXPECT_EQ(d->Lista->count(), 61);
        EXPECT_EQ(d->Lista->item(60)->text(), "Fe & Co");
        EXPECT_EQ(d->Encabezado->text(), "Taken:");
      } else {
        EXPECT_EQ(d->Pregunta->text(), pregunta);
        EXPECT_FALSE(d->Lista);
      }
      d->reject();
    });
    const auto r = conLista ? qt.InputBox("Name", "T", "", "Taken:", nombres) : qt.InputBox(pregunta, "T", "");
    EXPECT_FALSE(r.has_value());
  }
}

// Every dialog of the Qt services outlives the window that was active when
// it opened: that window closes itself from a timer and is deleted
// (WA_DeleteOnClose) while the dialog is open over it; the dialog stays
// open, is answered afterwards and gives its answer.
TEST(FoundationServicios, QtDialogsOutliveTheWindowUnderThem) {
  ServiciosQt qt;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString datos = dir.filePath(QStringLiteral("datos.dat"));
  {
    QFile f(datos);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  struct Caso {
    const char* que;
    std::function<QString()> abrir;            // opens the dialog; its answer as text
    std::function<void(QDialog*)> responder;   // answers the open dialog
    QString respuesta;
  };
  // Types the path into the file dialog's name field and accepts.
  const auto archivo = [](const QString& ruta) {
    return [ruta](QDialog* d) {
      auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(nombre);
      nombre->setText(ruta);
      d->accept();
    };
  };
  const Caso casos[] = {
      {"message box", [&] { return QString::number(qt.MsgBox("Failed", mb::OKCancel + mb::Critical, "T")); },
       [](QDialog* d) {
         auto* box = qobject_cast<QMessageBox*>(d);
         ASSERT_TRUE(box);
         box->button(QMessageBox::Cancel)->click();
       },
       QString::number(mb::Cancel)},
      {"input box", [&] { return qt.InputBox("Name", "T", "").value_or(QStringLiteral("<cancelled>")); },
       [](QDialog* d) {
         auto* caja = qobject_cast<CajaEntrada*>(d);
         ASSERT_TRUE(caja);
         caja->setTextValue(QStringLiteral("H2"));
         caja->accept();
       },
       QStringLiteral("H2")},
      {"open dialog", [&] { return qt.AbrirArchivo("T", dir.path(), "Data (*.dat)"); }, archivo(datos), datos},
      {"save dialog", [&] { return qt.GuardarArchivo("T", dir.path(), "Project (*.krt)"); },
       archivo(dir.filePath(QStringLiteral("nuevo"))), dir.filePath(QStringLiteral("nuevo.krt"))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    QPointer<QWidget> ventana = new QWidget;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setGeometry(100, 100, 400, 300);
    ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
    QWindow* nativa = ventana->windowHandle();
    QPointer<QDialog> dialogo;
    bool encima = false, cerrada = false, abiertaTrasElCierre = false;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
      if (!cerrada) {
        dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogo) return;
        encima = dialogo->windowHandle() && dialogo->windowHandle()->transientParent() == nativa;
        cerrada = true;
        ventana->close();
        return;
      }
      if (ventana) return;  // its deletion is still pending
      reloj.stop();
      abiertaTrasElCierre = dialogo && dialogo->isVisible();
      if (!abiertaTrasElCierre) return;
      c.responder(dialogo);
      if (dialogo && dialogo->isVisible()) {
        ADD_FAILURE() << "the answer left the dialog open";
        dialogo->reject();
      }
    });
    reloj.start(10);
    EXPECT_EQ(c.abrir(), c.respuesta);
    reloj.stop();
    EXPECT_TRUE(encima);
    EXPECT_TRUE(abiertaTrasElCierre);
    EXPECT_TRUE(ventana.isNull());
    delete ventana.data();
  }
}

// With no window active, a dialog opens over the window that was active last
// and is still shown: after a dialog of these services has closed (as the
// file dialog before the refusal of the file chosen), over the window that
// opened it; a window hidden or deleted since is passed over for the one
// active before it; a deleted window is never taken.
TEST(FoundationServicios, WithNoActiveWindowADialogOpensOverTheWindowActiveLast) {
  ServiciosQt qt;
  // The name of the window the message box opened now is transient for, or
  // "none" (the box is answered at once).
  const auto sobre = [&qt] {
    std::string padre = "no box";
    QTimer::singleShot(0, [&padre] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      const QWindow* p = box->windowHandle()->transientParent();
      padre = p ? p->objectName().toStdString() : "none";
      box->button(QMessageBox::Ok)->click();
    });
    qt.MsgBox(QStringLiteral("Refused"), mb::Critical, QStringLiteral("T"));
    return padre;
  };
  // Shows w, named nombre, and makes it the active window.
  const auto mostrar = [](QWidget& w, const char* nombre) {
    w.setGeometry(40, 40, 300, 200);
    w.show();
    w.windowHandle()->setObjectName(QString::fromLatin1(nombre));
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w)) << nombre;
  };
  // Closes w, which deletes itself on closing.
  const auto borrar = [](QPointer<QWidget>& w) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
  };
  {
    QWidget principal;
    mostrar(principal, "principal");
    QTimer::singleShot(0, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    EXPECT_FALSE(qt.InputBox(QStringLiteral("Name"), QStringLiteral("T"), QString()).has_value());
    EXPECT_EQ(sobre(), "principal");
  }
  {
    QWidget principal, otra;
    mostrar(principal, "principal");
    mostrar(otra, "otra");
    otra.hide();
    EXPECT_EQ(sobre(), "principal");
  }
  {
    QWidget principal;
    mostrar(principal, "principal");
    QPointer<QWidget> otra = new QWidget;
    otra->setAttribute(Qt::WA_DeleteOnClose);
    mostrar(*otra, "otra");
    borrar(otra);
    EXPECT_EQ(sobre(), "principal");
  }
  {
    QPointer<QWidget> sola = new QWidget;
    sola->setAttribute(Qt::WA_DeleteOnClose);
    mostrar(*sola, "sola");
    borrar(sola);
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    const bool otras = std::any_of(ventanas.begin(), ventanas.end(), [](const QWidget* w) { return w->isVisible(); });
    const std::string padre = sobre();
    EXPECT_NE(padre, "sola");
    if (!otras) {  // no window is left to open over
      EXPECT_EQ(padre, "none");
    }
  }
}

// A box without a title of its own carries the program's title, the one of
// the main window and of the boxes that name it (message 6), in either
// language; without a language file, the product name.
TEST(FoundationServicios, UntitledBoxesCarryTheProgramsTitle) {
  ServiciosQt qt;
  reiniciarEstado();
  struct Caso {
    const char* fichero;
    const char* idioma;
  };
  for (const Caso& c : {Caso{KRT_SOURCE_DIR "/data/language.lng", "English"},
                        Caso{KRT_SOURCE_DIR "/data/language.lng", "Español"}, Caso{"/nonexistent.lng", "English"}}) {
    estado().FicheroIdioma = QString::fromUtf8(c.fichero);
    estado().IdiomaActual = QString::fromUtf8(c.idioma);
    QString titulo;
    QTimer::singleShot(0, [&titulo] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        titulo = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
      }
    });
    qt.MsgBox("Notice", mb::OKOnly, QString());
    EXPECT_EQ(titulo, "VEQ-KRT view") << c.idioma;
  }
  reiniciarEstado();
}

// A note goes where it covers no control of the window and lies wholly on
// the part of the window the screen shows: above its field, else to its
// right, below, to its left, else beside another control, each place moved
// onto the screen where it would run off it; where every place covers some,
// the least covered, and never the field while any place does not. A window
// taller than a 1024 x 600 screen runs off its bottom, and one wider off its
// right edge: the note stays on the screen. A note larger than the part on
// the screen starts at its top left corner.
TEST(FoundationServicios, ANoteHidesNoControlAndStaysOnTheScreen) {
  const QRect ventana(0, 0, 600, 400), grande(0, 0, 1920, 1080), pequena(0, 0, 1024, 600);
  // The window at its smallest on the small screen, below its title bar.
  const QRect alta(0, 22, 1024, 690);
  const QSize tresLineas(200, 60);
  const QRect campo(100, 200, 150, 20);
  const struct {
    const char* nombre;
    QRect campo;
    QList<QRect> controles;
    QPoint lugar;
    QRect ventana = QRect(0, 0, 600, 400);
    QRect pantalla = QRect(0, 0, 1920, 1080);
    QSize nota = QSize(200, 40);
  } casos[] = {
      {"above", campo, {QRect(100, 230, 150, 20)}, {100, 158}},
      {"to the right: a field above", campo, {QRect(100, 170, 150, 20)}, {252, 200}},
      {"below: fields above and to the right", campo, {QRect(100, 170, 150, 20), QRect(260, 200, 60, 20)}, {100, 222}},
      {"to the left", QRect(350, 200, 150, 20),
       {QRect(350, 170, 150, 20), QRect(350, 230, 150, 20), QRect(505, 200, 60, 20)}, {148, 200}},
      {"kept within the window at its top", QRect(100, 5, 150, 20), {}, {252, 5}},
      {"kept within the window at its right edge", QRect(500, 200, 90, 20), {}, {400, 158}},
      {"beside a control: the free place nearest the field", QRect(0, 200, 150, 20),
       {QRect(0, 170, 150, 20), QRect(0, 230, 150, 20), QRect(155, 200, 30, 24)}, {152, 158}},
      {"the least covered", campo,
       {QRect(0, 150, 600, 48), QRect(252, 199, 348, 30), QRect(0, 222, 600, 10), QRect(0, 199, 99, 30)},
       {100, 222}},
      {"a large screen takes the window whole", QRect(300, 560, 150, 20), {QRect(300, 530, 150, 20)}, {452, 560},
       alta, grande, tresLineas},
      {"1024 x 600, by the bottom: to the right, moved up onto the screen", QRect(300, 560, 150, 20),
       {QRect(300, 530, 150, 20)}, {452, 540}, alta, pequena, tresLineas},
      {"1024 x 600, by the bottom: below runs off, to the left", QRect(600, 560, 150, 20),
       {QRect(600, 530, 150, 20), QRect(752, 560, 100, 20)}, {398, 540}, alta, pequena, tresLineas},
      {"1024 x 600, the field running off the bottom", QRect(600, 590, 150, 20), {QRect(600, 560, 150, 20)},
       {752, 540}, alta, pequena, tresLineas},
      {"a window past the screen's right edge: below, moved onto the screen", QRect(900, 300, 100, 20),
       {QRect(900, 270, 100, 20)}, {824, 322}, QRect(0, 0, 1280, 800), pequena},
      {"a screen with a panel on top: not under the panel", QRect(100, 60, 150, 20), {}, {252, 60}, ventana,
       QRect(0, 30, 1024, 570)},
      {"a note taller than the window's part on the screen: its top at the part's", QRect(400, 520, 150, 20), {},
       {552, 500}, QRect(-100, 500, 1200, 400), pequena, QSize(200, 120)},
      {"a window off the screen keeps the note within it", QRect(2100, 200, 150, 20), {}, {2100, 158},
       QRect(2000, 0, 600, 400), grande},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const QPoint p = LugarDeNota(c.campo, c.nota, c.ventana, c.pantalla, c.controles);
    EXPECT_EQ(p, c.lugar);
    const QRect visible = c.ventana.intersected(c.pantalla);
    const QRect zona = visible.isEmpty() ? c.ventana : visible;
    if (zona.height() >= c.nota.height() && zona.width() >= c.nota.width())
      EXPECT_TRUE(zona.contains(QRect(p, c.nota)));
    else
      EXPECT_TRUE(zona.contains(p));  // its start shows
    EXPECT_FALSE(QRect(p, c.nota).intersects(c.campo));
  }
}

// The controls a note must not hide: the standard ones, and those made
// otherwise that Tab reaches (an owner-drawn button, a label that opens a
// file); never a label, a panel the mouse goes through or a container that
// hands its focus to a control inside it. Nor, beside a field, the field,
// what holds it, or a hidden control.
TEST(FoundationServicios, TheControlsANoteMustNotHide) {
  QWidget ventana;
  ventana.resize(500, 300);
  auto* boton = new QPushButton(QStringLiteral("OK"), &ventana);
  auto* dibujado = new chameleonButton(&ventana);
  dibujado->setCaption(QStringLiteral("A"));
  auto* panel = new chameleonButton(&ventana);
  panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* etiqueta = new QLabel(QStringLiteral("Number of Gaussians"), &ventana);
  auto* enlace = new QLabel(QStringLiteral("Open a data file"), &ventana);
  enlace->setFocusPolicy(Qt::StrongFocus);
  auto* pestanas = new QTabWidget(&ventana);
  pestanas->addTab(new QWidget, QStringLiteral("GTO"));
  auto* campo = new textextend(&ventana);
  campo->setHeader(true);
  auto* otro = new textextend(&ventana);
  otro->setHeader(true);
  auto* oculto = new QPushButton(&ventana);
  int x = 0;
  for (QWidget* w :
       std::initializer_list<QWidget*>{boton, dibujado, panel, etiqueta, enlace, pestanas, campo, otro, oculto})
    w->setGeometry(x += 50, 10, 40, 60);
  const struct {
    const char* nombre;
    const QWidget* w;
    bool control;
  } casos[] = {
      {"a push button", boton, true},
      {"an owner-drawn button", dibujado, true},
      {"a panel the mouse goes through", panel, false},
      {"a label", etiqueta, false},
      {"a label that takes the focus", enlace, true},
      {"a tab widget", pestanas, false},
      {"its tab bar", pestanas->tabBar(), true},
      {"a field with its caption strip", otro, false},
      {"its text box", otro->Txt(), true},
  };
  for (const auto& c : casos) EXPECT_EQ(EsControlDeVentana(c.w), c.control) << c.nombre;

  ventana.show();
  oculto->hide();
  const QList<QRect> controles = ControlesDeVentana(&ventana, campo->Txt());
  const auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  for (const auto& c : casos)
    EXPECT_EQ(controles.contains(global(c.w)), c.control) << c.nombre;
  for (const QWidget* w : std::initializer_list<const QWidget*>{campo, campo->Txt(), oculto})
    EXPECT_FALSE(controles.contains(global(w)));

  // The note stands by the whole box of a field: with its caption strip,
  // with a spin box's arrows.
  auto* giratoria = new QSpinBox(&ventana);
  auto* suelto = new QLineEdit(&ventana);
  EXPECT_EQ(CajaDeCampo(campo->Txt()), campo);
  EXPECT_EQ(CajaDeCampo(giratoria->findChild<QLineEdit*>()), giratoria);
  EXPECT_EQ(CajaDeCampo(suelto), suelto);
}
