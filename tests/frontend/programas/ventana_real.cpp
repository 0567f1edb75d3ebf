// The main window as the program runs it, in a program of its own, for the
// tests of how the program ends: the real services (real message boxes, the
// real start of programs) and the window's own way out. A watcher answers
// every message box with its default button and prints its text as
// "box: <text>"; "end" is printed when the event loop has returned.
//
//   krt-ventana-real MODE PROGRAM-FOLDER [PROJECT-FILE]
//
// With a project file the window opens it once shown, as the program does
// with its argument.
//
// MODE: exit      File > Exit
//       close     the window's close box
//       run-close Calculate, then the close box while the engine runs
//       language  another language from the language button (the restart)
//       run       Calculate, then nothing (the test kills this program)
//       run-once  Calculate, then the program ends when Calculate returns
//       dialogs   moves the main window to the screen's top left corner, then
//                 opens, one after the other, the windows that disable the
//                 main window; for each it prints "dialog NAME DIALOG-ID
//                 MAIN-ID" (native window ids) once the window is on the
//                 screen, and "closed NAME" once it has closed, by a key the
//                 test typed or by a line "close" on stdin; then "done"
//                 (the New-project prompt by the name of the services'
//                 input box, CajaEntrada). The automatic exponents dialog opens with
//                 automatic exponents on; before its "closed" line comes
//                 "automatic Y" or "automatic N", whether they still are.
//       refusals  each line on stdin opens a file chooser: "project" that of
//                 File > Open, "data" that of the data file; "quit" ends the
//                 program. The boxes are left to the test. It prints "main
//                 ID", "filedialog ID" and "box ID" (native window ids) once
//                 the main window, a file dialog or a message box is on the
//                 screen, and "returned" when the chooser's handler returns.
//       editor    the language editor from the language button; once the
//                 window manager has placed it, it prints "editor ID WxH"
//                 and, for each button, " NAME:X,Y,W,H" (in the window).
//       selection the STO coefficients in view ("selection:text5" the
//                 iterations, "selection:Vsalida" the exit value); once the
//                 window is placed it prints "field X Y", the field's centre
//                 on the screen. Lines
//                 on stdin: "set TEXT" writes the field ("set"), "select
//                 TEXT" makes TEXT the selected text of the desktop, "\n" a
//                 line break ("selected yes", or "no" without a selection),
//                 "text" prints "text " and the field's text, "quit" ends.
//       note      the window maximized, the count of Gaussians in view
//                 ("note:text5" the iterations); once the window is placed
//                 it prints "field X Y", the field's centre on the screen,
//                 and "button X Y W H", where the automatic exponents button
//                 "A" lies. Once a typed key has been refused it prints
//                 "note X Y W H", where its note lies, "window X Y W H",
//                 where the window's client area does, and "screen X Y W H",
//                 the available area of the field's screen. Lines on stdin:
//                 "cover" moves the note over the
//                 centre of "A" ("covered"), "quit" ends. It prints
//                 "automatic-dialog" when the automatic exponents dialog has
//                 opened.
//       screen    the window as the program opens it; once the window
//                 manager has framed it, it prints "placed ID" (its native
//                 window id). Lines on stdin: "report" prints "client X Y W
//                 H" (the window's client area), "available X Y W H" (the
//                 free area of its
//                 screen), "focus NAME" (the control with the focus) and,
//                 for Calculate, Language, Help, the initial exponents and
//                 the plot, "control NAME X Y W H VX VY VW VH", where it lies
//                 and the part of it in sight, then "reported"; "focus NAME"
//                 gives the focus to the field NAME (text5, the iterations)
//                 and prints "focused"; "maximize" maximizes the window and
//                 prints "maximized" once the window manager has; "quit" ends.
// The program folder holds language.lng and the programs the window starts
// (VEQ-KRT, VEQ-KRTview); the work folder is under $HOME.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

#include <cstdio>

#include "controls/chameleonbutton.h"
#include "controls/textextend.h"
#include "dialogs/calcexponentes.h"
#include "dialogs/frmidioma.h"
#include "foundation/ejecutar.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "main/principal.h"
#include "setup/proyectos.h"
#include "setup/reinicio.h"

using namespace krtview;

namespace {

void imprimir(const QString& linea) {
  std::printf("%s\n", linea.toUtf8().constData());
  std::fflush(stdout);
}

// Reads standard input and hands each of its lines, without the line end,
// to the order, as it comes.
void AlLeerOrdenes(QObject* padre, std::function<void(const QByteArray&)> orden) {
  auto* entrada = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, padre);
  auto leido = std::make_shared<QByteArray>();
  QObject::connect(entrada, &QSocketNotifier::activated, [entrada, leido, orden] {
    char b[256];
    const ssize_t n = ::read(STDIN_FILENO, b, sizeof b);
    if (n <= 0) {
      entrada->setEnabled(false);
      return;
    }
    leido->append(b, n);
    for (qsizetype salto; (salto = leido->indexOf('\n')) >= 0;) {
      const QByteArray linea = leido->left(salto);
      leido->remove(0, salto + 1);
      orden(linea);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  const QString modo = QString::fromLocal8Bit(argv[1]);
  const QString programas = QString::fromLocal8Bit(argv[2]);
  RedirigirCarpetaProgramas(programas);
  estado().FicheroIdioma = QDir(programas).filePath(QStringLiteral("language.lng"));

  // Every box gets its default button, as a user pressing Enter (the test
  // answers them itself in the mode "refusals").
  QTimer vigilante;
  QObject::connect(&vigilante, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* caja = qobject_cast<QMessageBox*>(w);
      if (caja == nullptr || !caja->isVisible() || caja->property("respondida").toBool()) continue;
      caja->setProperty("respondida", true);
      imprimir(QStringLiteral("box: ") + caja->text());
      if (QAbstractButton* b = caja->defaultButton()) b->click();
    }
  });
  if (modo != QLatin1String("refusals")) vigilante.start(20);

  principal ventana;
  ventana.LlenarMenuIdiomas(CargarIdiomas());
  ventana.Form_Load();
  ventana.AjustarAPantalla();
  // In the mode "dialogs" the main window stands away from the screen's centre.
  if (modo == QLatin1String("dialogs")) ventana.move(0, 0);
  ventana.show();
  if (const auto proyecto = ProyectoDeArranque(QCoreApplication::arguments().mid(3)))
    if (!ventana.AbrirProyecto(*proyecto)) return 3;

  const QString pid = QDir(programas).filePath(QStringLiteral("pid"));
  QTimer sondeo;
  // The windows of the mode "dialogs", the one being shown and that window.
  std::vector<std::pair<QString, std::function<void()>>> abridores;
  std::size_t actual = 0;
  bool mostrada = false;  // the current window was on the screen
  QPointer<QWidget> abierta;
  if (modo == QLatin1String("exit")) {
    QTimer::singleShot(0, [&] { ventana.SalKRT->trigger(); });
  } else if (modo == QLatin1String("close")) {
    QTimer::singleShot(0, [&] { ventana.close(); });
  } else if (modo == QLatin1String("language")) {
    ventana.mostrarMenuIdioma = [&ventana](QMenu*) { ventana.mnuidiomas[2]->trigger(); };
    QTimer::singleShot(0, [&] { ventana.btidioma->click(); });
  } else if (modo == QLatin1String("editor")) {
    // The language editor from the language menu; its window and buttons
    // are named once it is on the screen.
    ventana.mostrarMenuIdioma = [&ventana](QMenu*) { ventana.mnuidiomas[estado().NumIdiomas + 2]->trigger(); };
    QTimer::singleShot(0, [&] { ventana.btidioma->click(); });
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
      frmIdioma* e = frmIdioma::Abierto();
      if (!e || !e->windowHandle() || !e->windowHandle()->isExposed()) return;
      sondeo.stop();
      // After the window manager has placed it.
      QTimer::singleShot(500, &app, [e] {
        QStringList botones;
        for (const char* b : {"btguardar", "btnuevo", "btimprimir"})
          if (auto* w = e->findChild<QWidget*>(QLatin1String(b))) {
            const QRect r(w->mapTo(e, QPoint(0, 0)), w->size());
            botones << QStringLiteral("%1:%2,%3,%4,%5")
                           .arg(QLatin1String(b))
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height());
          }
        imprimir(QStringLiteral("editor %1 %2x%3 %4")
                     .arg(e->winId())
                     .arg(e->width())
                     .arg(e->height())
                     .arg(botones.join(QLatin1Char(' '))));
      });
    });
    sondeo.start(20);
  } else if (modo == QLatin1String("run") || modo == QLatin1String("run-close") || modo == QLatin1String("run-once")) {
    Estado& g = estado();
    const QString carpeta = QDir(g.CarpetaTrabajo).filePath(QStringLiteral("p"));
    QDir().mkpath(carpeta);
    g.CarpetaProyecto = carpeta + QLatin1Char('/');
    g.NombreProyecto = QStringLiteral("p");
    QTimer::singleShot(0, [&] {
      ventana.btcalcular->click();
      if (modo == QLatin1String("run-once")) QApplication::exit(0);
    });
    if (modo == QLatin1String("run-close")) {
      QObject::connect(&sondeo, &QTimer::timeout, [&] {
        if (EjecucionEnCurso() && QFile::exists(pid)) {
          sondeo.stop();
          ventana.close();
        }
      });
      sondeo.start(20);
    }
  } else if (modo == QLatin1String("dialogs")) {
    // The opener, on the tab pages brought to the front, takes the focus.
    auto enfocar = [](QWidget* c) {
      for (QWidget* p = c; p && p->parentWidget(); p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())) t->setCurrentWidget(p);
      c->setFocus();
    };
    abridores = {
        {QStringLiteral("CalcExponentes"),
         [&] {
           ventana.calcExpAut_Click();
           CalcExponentes::Abierto()->Command1_Click(0);  // automatic exponents on
           ventana.calcExpAut_Click();
         }},
        {QStringLiteral("Recorte"),
         [&] {
           ventana.Check1->setChecked(true);
           enfocar(ventana.btrecorta);
           ventana.btrecorta_Click();
         }},
        {QStringLiteral("Lista2"),
         [&] {
           enfocar(ventana.Command6);
           ventana.Command6_Click();
         }},
        {QStringLiteral("Ayudafrm"), [&] { ventana.AcercaDe->trigger(); }},
        {QStringLiteral("Tabla"), [&] { ventana.PeriodTab->trigger(); }},
        {QStringLiteral("Normalizacion"),
         [&] {
           enfocar(ventana.Command16);
           ventana.Command16_Click();
         }},
        // The New-project prompt, the input box of the shared services.
        {QStringLiteral("CajaEntrada"), [&] { ventana.Nuevo_Click(); }},
    };
    auto buscar = [&]() -> QWidget* {
      const QString& nombre = abridores[actual].first;
      for (QWidget* w : QApplication::topLevelWidgets())
        if ((w->objectName() == nombre || QLatin1String(w->metaObject()->className()) == nombre) && w->isVisible())
          return w;
      return nullptr;
    };
    QTimer::singleShot(0, [&] { abridores[0].second(); });
    QObject::connect(&sondeo, &QTimer::timeout, [&, buscar] {
      if (actual >= abridores.size()) return;
      if (!mostrada) {
        QWidget* w = buscar();
        if (!w || !w->windowHandle() || !w->windowHandle()->isExposed()) return;
        abierta = w;
        mostrada = true;
        imprimir(QStringLiteral("dialog %1 %2 %3")
                     .arg(abridores[actual].first)
                     .arg(w->winId())
                     .arg(ventana.winId()));
      } else if (!abierta || !abierta->isVisible() || abierta->property("krtCerrado").toBool()) {
        if (abridores[actual].first == QLatin1String("CalcExponentes"))
          imprimir(QStringLiteral("automatic ") + estado().ExpAutomaticos);
        imprimir(QStringLiteral("closed ") + abridores[actual].first);
        abierta = nullptr;
        mostrada = false;
        // The control with the focus once the main window is active again
        // (or after three seconds).
        QElapsedTimer espera;
        espera.start();
        while (!ventana.isActiveWindow() && espera.elapsed() < 3000)
          QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QWidget* foco = QApplication::focusWidget();
        imprimir(QStringLiteral("focus ") + (foco ? foco->objectName() : QStringLiteral("-")));
        if (++actual < abridores.size()) {
          // Opened from a timer of its own: a window that waits in an event
          // loop of its own (the prompt) would hold this poll's timer still.
          QTimer::singleShot(0, &app, [&] { abridores[actual].second(); });
        } else {
          imprimir(QStringLiteral("done"));
          QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
      }
    });
    sondeo.start(20);
    auto* entrada = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(entrada, &QSocketNotifier::activated, [&abierta, entrada] {
      char b[256];
      const ssize_t n = ::read(STDIN_FILENO, b, sizeof b);
      if (n <= 0) {
        entrada->setEnabled(false);
        return;
      }
      if (abierta) abierta->close();
    });
  } else if (modo == QLatin1String("selection") || modo.startsWith(QLatin1String("selection:"))) {
    // The field: the STO coefficients, or the one named after the colon.
    const QString nombre = modo.section(QLatin1Char(':'), 1);
    QLineEdit* campo = nombre == QLatin1String("text5")     ? ventana.text5->Txt()
                       : nombre == QLatin1String("Vsalida") ? ventana.Vsalida->findChild<QLineEdit*>()
                                                            : ventana.Text12;
    ventana.SSTab1->setCurrentIndex(nombre == QLatin1String("Vsalida") ? 1 : 0);
    ventana.SSTab4->setCurrentIndex(kSTO);
    QObject::connect(&sondeo, &QTimer::timeout, [&, campo] {
      if (!ventana.windowHandle() || !ventana.windowHandle()->isExposed()) return;
      sondeo.stop();
      // After the window manager has placed it.
      QTimer::singleShot(500, &app, [campo] {
        const QPoint c = campo->mapToGlobal(campo->rect().center());
        imprimir(QStringLiteral("field %1 %2").arg(c.x()).arg(c.y()));
      });
    });
    sondeo.start(20);
    AlLeerOrdenes(&app, [&ventana, campo](const QByteArray& linea) {
      const QString orden = QString::fromUtf8(linea);
      const QString resto = orden.section(QLatin1Char(' '), 1).replace(QLatin1String("\\n"), QLatin1String("\n"));
      if (orden.startsWith(QLatin1String("set"))) {
        if (campo->parent() == ventana.Vsalida)
          ventana.Vsalida->setValue(resto.toInt());
        else
          campo->setText(resto);
        campo->deselect();
        imprimir(QStringLiteral("set"));
      } else if (orden.startsWith(QLatin1String("select"))) {
        QClipboard* portapapeles = QApplication::clipboard();
        portapapeles->setText(resto, QClipboard::Selection);
        imprimir(QStringLiteral("selected ") +
                 (portapapeles->supportsSelection() ? QStringLiteral("yes") : QStringLiteral("no")));
      } else if (orden == QLatin1String("text")) {
        imprimir(QStringLiteral("text ") + campo->text());
      } else if (orden == QLatin1String("quit")) {
        QCoreApplication::exit(0);
      }
    });
  } else if (modo == QLatin1String("note") || modo == QLatin1String("note:text5")) {
    // The field: the count of Gaussians, or the iterations.
    QLineEdit* campo = modo == QLatin1String("note:text5") ? ventana.text5->Txt() : ventana.Text3->Txt();
    ventana.SSTab1->setCurrentIndex(0);
    ventana.showMaximized();
    const auto rectangulo = [](const QWidget* w) {
      const QPoint p = w->mapToGlobal(QPoint(0, 0));
      return QStringLiteral("%1 %2 %3 %4").arg(p.x()).arg(p.y()).arg(w->width()).arg(w->height());
    };
    bool colocada = false, notaVista = false, dialogoVisto = false;
    QObject::connect(&sondeo, &QTimer::timeout, [&, rectangulo, campo] {
      if (!colocada) {
        if (!ventana.windowHandle() || !ventana.windowHandle()->isExposed()) return;
        colocada = true;
        // After the window manager has placed it.
        QTimer::singleShot(500, &app, [&ventana, rectangulo, campo] {
          const QPoint c = campo->mapToGlobal(campo->rect().center());
          imprimir(QStringLiteral("field %1 %2").arg(c.x()).arg(c.y()));
          imprimir(QStringLiteral("button ") + rectangulo(ventana.calcExpAut));
        });
      }
      QWidget* nota = ventana.findChild<QWidget*>(kNombreDeNota);
      if (!notaVista && nota && nota->isVisible()) {
        notaVista = true;
        imprimir(QStringLiteral("note ") + rectangulo(nota));
        imprimir(QStringLiteral("window ") + rectangulo(&ventana));
        const QRect pantalla = campo->screen()->availableGeometry();
        imprimir(QStringLiteral("screen %1 %2 %3 %4")
                     .arg(pantalla.x())
                     .arg(pantalla.y())
                     .arg(pantalla.width())
                     .arg(pantalla.height()));
      }
      if (!dialogoVisto && CalcExponentes::Abierto()) {
        dialogoVisto = true;
        imprimir(QStringLiteral("automatic-dialog"));
      }
    });
    sondeo.start(20);
    AlLeerOrdenes(&app, [&ventana](const QByteArray& linea) {
      if (linea == "cover") {
        if (QWidget* nota = ventana.findChild<QWidget*>(kNombreDeNota)) {
          // The note stands in the window.
          const QPoint a = ventana.calcExpAut->mapTo(&ventana, ventana.calcExpAut->rect().center());
          nota->move(a - QPoint(nota->width() / 2, nota->height() / 2));
        }
        imprimir(QStringLiteral("covered"));
      } else if (linea == "quit") {
        QCoreApplication::exit(0);
      }
    });
  } else if (modo == QLatin1String("screen")) {
    const auto rectangulo = [](const QRect& r) {
      return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // The window is framed once the window manager has put its frame around it.
    const auto enmarcada = [&ventana] {
      return ventana.windowHandle() && ventana.windowHandle()->isExposed() &&
             ventana.frameGeometry() != ventana.geometry();
    };
    QObject::connect(&sondeo, &QTimer::timeout, [&, enmarcada] {
      if (!enmarcada()) return;
      sondeo.stop();
      // After the window manager has placed it.
      QTimer::singleShot(500, &app, [&ventana] { imprimir(QStringLiteral("placed %1").arg(ventana.winId())); });
    });
    sondeo.start(20);
    AlLeerOrdenes(&app, [&, rectangulo, enmarcada](const QByteArray& linea) {
      if (linea == "report") {
        QApplication::processEvents();
        imprimir(QStringLiteral("client ") + rectangulo(ventana.geometry()));
        imprimir(QStringLiteral("available ") + rectangulo(ventana.screen()->availableGeometry()));
        const QWidget* foco = QApplication::focusWidget();
        imprimir(QStringLiteral("focus ") + (foco ? foco->objectName() : QStringLiteral("-")));
        const std::pair<const char*, QWidget*> controles[] = {{"btcalcular", ventana.btcalcular},
                                                               {"btidioma", ventana.btidioma},
                                                               {"bthelp", ventana.bthelp},
                                                               {"Text8", ventana.Text8},
                                                               {"ctrgraficas1", ventana.ctrgraficas1}};
        for (const auto& [nombre, c] : controles) {
          // The part of it its containers (the scrolling input panel among
          // them) and the window leave in sight.
          const QPoint origen = c->mapToGlobal(QPoint(0, 0));
          QRect visto(origen, c->size());
          for (const QWidget* p = c->parentWidget(); p; p = p->parentWidget())
            visto &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
          imprimir(QStringLiteral("control %1 %2 %3")
                       .arg(QLatin1String(nombre), rectangulo(QRect(origen, c->size())), rectangulo(visto)));
        }
        imprimir(QStringLiteral("reported"));
      } else if (linea.startsWith("focus ")) {
        ventana.SSTab1->setCurrentIndex(0);
        if (linea == "focus text5") ventana.text5->Txt()->setFocus(Qt::TabFocusReason);
        ventana.activateWindow();
        QApplication::processEvents();
        imprimir(QStringLiteral("focused"));
      } else if (linea == "maximize") {
        // Maximized once the window manager has framed it again and its
        // frame has kept still for half a second.
        ventana.showMaximized();
        auto* espera = new QTimer(&app);
        auto quieta = std::make_shared<QElapsedTimer>();
        auto ultimo = std::make_shared<QRect>();
        quieta->start();
        QObject::connect(espera, &QTimer::timeout, [&ventana, espera, enmarcada, quieta, ultimo] {
          if (ventana.frameGeometry() != *ultimo || !ventana.isMaximized() || !enmarcada()) {
            *ultimo = ventana.frameGeometry();
            quieta->restart();
          } else if (quieta->elapsed() > 500) {
            espera->stop();
            espera->deleteLater();
            imprimir(QStringLiteral("maximized"));
          }
        });
        espera->start(20);
      } else if (linea == "quit") {
        QCoreApplication::exit(0);
      }
    });
  } else if (modo == QLatin1String("refusals")) {
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed() ||
            w->property("krtVisto").toBool())
          continue;
        const char* clase = w == &ventana                   ? "main"
                            : qobject_cast<QFileDialog*>(w) ? "filedialog"
                            : qobject_cast<QMessageBox*>(w) ? "box"
                                                            : nullptr;
        if (!clase) continue;
        w->setProperty("krtVisto", true);
        imprimir(QStringLiteral("%1 %2").arg(QLatin1String(clase)).arg(w->winId()));
      }
    });
    sondeo.start(20);
    AlLeerOrdenes(&app, [&app, &ventana](const QByteArray& linea) {
      const QByteArray orden = linea.trimmed();
      // From a timer of its own: the chooser waits in an event loop of its
      // own, which must not hold this notifier still.
      QTimer::singleShot(0, &app, [&ventana, orden] {
        if (orden == "quit") {
          QCoreApplication::exit(0);  // without the window's exit question
          return;
        }
        if (orden == "project") ventana.Abrir_Click();
        if (orden == "data") ventana.Label11_Click();
        imprimir(QStringLiteral("returned"));
      });
    });
  } else {
    return 2;
  }
  const int codigo = app.exec();
  imprimir(QStringLiteral("end"));
  return codigo;
}
