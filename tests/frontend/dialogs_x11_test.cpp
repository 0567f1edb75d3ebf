// Windows over the main window, on a real X server with a window manager.
// The windows that disable the main window: each is owned by the main window
// (its WM_TRANSIENT_FOR) and opens over its centre, away from the screen's,
// a click on the disabled main window leaves it above
// the main window, and it stays reachable (typed Escape reaches it and
// cancels it); once it has closed, the control that opened it has the focus
// again. A box that opens when a file dialog has just closed opens
// over the main window and is owned by it. The main window runs in a program
// of its own (tests/frontend/programas/ventana_real.cpp). A refused key's
// note in the maximized main window leaves the automatic exponents button
// above its field clear, and a click on the button through the note
// reaches it. On a 1024 x 600 screen a note low in the window lies wholly
// on the screen. On 1024 x 768 and 1024 x 600 screens the main window lies
// within the screen's free area, as it opens and maximized, with every
// control within reach.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "foundation/ini.h"

namespace {

const char* const kHerramientas[] = {"Xvfb", "openbox", "xdotool", "xprop"};

// A helper program run to its end; its standard output.
QString Salida(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStandardPaths::findExecutable(programa), argumentos);
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished(-1);
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The window ids an xprop property lists, in order.
QList<qulonglong> Ventanas(const QString& xprop) {
  QList<qulonglong> ids;
  static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
  for (auto m = id.globalMatch(xprop); m.hasNext();) ids << m.next().captured(0).toULongLong(nullptr, 16);
  return ids;
}

// Polls condicion for up to ms milliseconds (a guard against a hang).
template <class F>
bool Esperar(F condicion, int ms = 30000) {
  QElapsedTimer reloj;
  reloj.start();
  while (!condicion()) {
    if (reloj.elapsed() > ms) return false;
    QTest::qWait(20);
  }
  return true;
}

// A paste by the middle button into the window program's field: the field
// before ("set"), the desktop's selection ("\\n" a line break), the field
// afterwards, and whether a box refuses it.
struct PegadoCentral {
  const char* inicio;
  const char* seleccion;
  const char* texto;
  bool caja;
};

class X11Real : public ::testing::Test {
 protected:
  // The window program in mode modo ("selection", or "selection:NAME" for
  // another field); for each case the field is set, the desktop's selection
  // made and the field clicked with the middle button.
  void PegarConElBotonCentral(const QString& modo, std::initializer_list<PegadoCentral> casos);
  // The note of a refused key in the count of Gaussians, in English and in
  // Spanish, and real clicks on the automatic exponents button "A".
  void NotaDeLaCuenta();
  // The main window as the program opens it and maximized, in English and
  // in Spanish: whole on the screen, with every control within reach.
  void VentanaEnLaPantalla();

  QTemporaryDir dir;
  QProcess xvfb, openbox, ventana;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  QString programas;    // the program folder, with language.lng
  QString pantalla = QStringLiteral("1600x1000");  // the X server's screen
  QByteArray pendiente;  // the window program's output not yet taken

  // The X server with its window manager and the program folder; the test
  // is skipped when a tool is missing.
  void SetUp() override {
    for (const char* h : kHerramientas)
      if (QStandardPaths::findExecutable(QString::fromLatin1(h)).isEmpty())
        GTEST_SKIP() << h << " is not installed (tools/deps.sh installs it)";
    ASSERT_TRUE(dir.isValid());
    programas = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(programas));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("home"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_SOURCE_DIR "/data/language.lng"),
                            QDir(programas).filePath(QStringLiteral("language.lng"))));
    Servidor();
  }

  // The main window's program in the given mode, on the X server.
  void Arrancar(const QString& modo) {
    QProcessEnvironment envVentana = env;
    envVentana.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ventana.setProcessEnvironment(envVentana);
    ventana.start(QStringLiteral(KRT_VENTANA_REAL), {modo, programas});
    ASSERT_TRUE(ventana.waitForStarted(-1));
  }

  // The window program in mode modo, speaking idioma (set in its
  // language.lng first).
  void ArrancarEnIdioma(const char* idioma, const QString& modo) {
    ASSERT_TRUE(krtview::EscribirIni(QDir(programas).filePath(QStringLiteral("language.lng")),
                                     QStringLiteral("language"), QStringLiteral("language"),
                                     QString::fromUtf8(idioma)));
    Arrancar(modo);
  }

  // A real click into the field the window program names ("field x y") and
  // texto typed into it.
  void TeclearEnElCampo(const QString& texto) {
    const auto campo = Linea(QStringLiteral("field "));
    ASSERT_TRUE(campo) << ventana.readAllStandardError().toStdString();
    const QStringList xy = campo->split(QLatin1Char(' '));
    ASSERT_EQ(xy.size(), 2);
    Xdotool({QStringLiteral("mousemove"), xy[0], xy[1], QStringLiteral("click"), QStringLiteral("1")});
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), texto});
  }

  // A line to the window program's standard input.
  void Orden(const QString& orden) {
    ventana.write(orden.toUtf8() + '\n');
    ventana.waitForBytesWritten(5000);
  }

  // The window program quits; its output left unread goes with it.
  void Salir() {
    ventana.write("quit\n");
    ventana.waitForBytesWritten(5000);
    EXPECT_TRUE(ventana.waitForFinished(20000));
    pendiente.clear();
  }

  // The rest of the next line of the window program's output that starts
  // with prefijo (the lines before it are dropped); nullopt when none comes
  // within ms milliseconds.
  std::optional<QString> Linea(const QString& prefijo, int ms = 20000) {
    std::optional<QString> hallada;
    Esperar(
        [&] {
          ventana.waitForReadyRead(50);
          pendiente += ventana.readAllStandardOutput();
          for (qsizetype salto; !hallada && (salto = pendiente.indexOf('\n')) >= 0;) {
            const QString linea = QString::fromUtf8(pendiente.left(salto));
            pendiente.remove(0, salto + 1);
            if (linea.startsWith(prefijo)) hallada = linea.mid(prefijo.size());
          }
          return hallada || ventana.state() == QProcess::NotRunning;
        },
        ms);
    return hallada;
  }

  // Where a window's client area lies on the screen.
  QRect Geometria(qulonglong ventanaX) {
    const QString s = Salida(QStringLiteral("xdotool"),
                             {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(ventanaX)},
                             env);
    auto valor = [&s](const char* clave) {
      const QRegularExpression re(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(clave)),
                                  QRegularExpression::MultilineOption);
      return re.match(s).captured(1).toInt();
    };
    return QRect(valor("X"), valor("Y"), valor("WIDTH"), valor("HEIGHT"));
  }

  void TearDown() override {
    for (QProcess* p : {&ventana, &openbox, &xvfb}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->kill();
      p->waitForFinished(-1);
    }
  }

  // Xvfb on a free display (it names the display itself) and openbox on it.
  // Where openbox cannot manage the screen (on a busy machine, servers
  // started side by side by other tests), a new server is started, up to
  // three times.
  void Servidor() {
    QString salidas;
    for (int servidor = 1; servidor <= 3; ++servidor) {
      if (ServidorConGestor(salidas)) return;
      for (QProcess* p : {&openbox, &xvfb}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->kill();
        p->waitForFinished(-1);
      }
    }
    FAIL() << "openbox did not start" << salidas.toStdString();
  }

  // One server and its window manager; what went wrong is added to SALIDAS.
  bool ServidorConGestor(QString& salidas) {
    xvfb.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                pantalla + QStringLiteral("x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray numero;
    Esperar([&] {
      numero += xvfb.readAllStandardOutput();
      return numero.contains('\n') || xvfb.state() == QProcess::NotRunning;
    });
    if (!numero.contains('\n')) {
      salidas += QStringLiteral("\nXvfb did not start: ") + QString::fromUtf8(xvfb.readAllStandardError());
      return false;
    }
    env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(numero.trimmed()));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    // On a busy machine openbox may take long to manage the screen, or end
    // before it does: it is started again, up to three times in a minute.
    openbox.setProcessEnvironment(env);
    int arranques = 0;
    const bool gestor = Esperar(
        [&] {
          if (openbox.state() == QProcess::NotRunning) {
            if (arranques > 0)
              salidas += QStringLiteral("\nopenbox ended (%1): ").arg(openbox.exitCode()) +
                         QString::fromUtf8(openbox.readAllStandardError());
            if (arranques == 3) return true;
            ++arranques;
            openbox.start(QStandardPaths::findExecutable(QStringLiteral("openbox")), {QStringLiteral("--sm-disable")});
            openbox.waitForStarted(-1);
          }
          return Salida(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                        env)
              .contains(QLatin1String("window id"));
        },
        60000);
    if (gestor && openbox.state() != QProcess::NotRunning) return true;
    salidas += QStringLiteral("\nopenbox: ") + QString::fromUtf8(openbox.readAllStandardError()) +
               QStringLiteral("\nXvfb on ") + env.value(QStringLiteral("DISPLAY")) + QStringLiteral(": ") +
               QString::fromUtf8(xvfb.readAllStandardError());
    return false;
  }

  QString Propiedad(qulonglong ventanaX, const char* nombre) {
    return Salida(QStringLiteral("xprop"),
                  {QStringLiteral("-id"), QString::number(ventanaX), QString::fromLatin1(nombre)}, env);
  }
  QString Raiz(const char* nombre) {
    return Salida(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(nombre)}, env);
  }
  void Xdotool(const QStringList& argumentos) { Salida(QStringLiteral("xdotool"), argumentos, env); }
};

// A full-HD screen.
class X11FullHd : public X11Real {
 protected:
  X11FullHd() { pantalla = QStringLiteral("1920x1080"); }
};

// A 1024 x 600 screen.
class X11Pequena : public X11Real {
 protected:
  X11Pequena() { pantalla = QStringLiteral("1024x600"); }
};

// A 1024 x 768 screen.
class X11Xga : public X11Real {
 protected:
  X11Xga() { pantalla = QStringLiteral("1024x768"); }
};

// "X Y W H" as a rectangle.
QRect Rectangulo(const QString& texto) {
  const QStringList v = texto.split(QLatin1Char(' '));
  return v.size() == 4 ? QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()) : QRect();
}

}  // namespace

TEST_F(X11Real, WindowsThatDisableTheMainWindowStayAboveItAndReachable) {
  Arrancar(QStringLiteral("dialogs"));
  if (HasFatalFailure()) return;

  // The windows that Escape cancels; the others are closed by the program.
  const std::set<std::string> conEscape = {"CalcExponentes", "Recorte", "Lista2", "Tabla", "Ayudafrm",
                                           "CajaEntrada", "Normalizacion"};
  // The control that opened a dialog has the focus again once the main
  // window is active.
  const std::map<std::string, std::string> focoEsperado = {
      {"Recorte", "btrecorta"}, {"Lista2", "Command6"}, {"Normalizacion", "Command16"}};
  std::map<std::string, std::string> focos;
  std::string ultima;
  std::set<std::string> vistas;
  bool fin = false;
  QElapsedTimer reloj;
  reloj.start();
  while (!fin && reloj.elapsed() < 180000 && ventana.state() != QProcess::NotRunning) {
    ventana.waitForReadyRead(100);
    pendiente += ventana.readAllStandardOutput();
    while (pendiente.contains('\n')) {
      const int salto = pendiente.indexOf('\n');
      const QString linea = QString::fromUtf8(pendiente.left(salto));
      pendiente.remove(0, salto + 1);
      const QStringList partes = linea.split(QLatin1Char(' '));
      if (linea == QLatin1String("done")) fin = true;
      if (partes.size() == 2 && partes[0] == QLatin1String("focus")) focos[ultima] = partes[1].toStdString();
      if (partes.size() != 4 || partes[0] != QLatin1String("dialog")) continue;
      const std::string nombre = partes[1].toStdString();
      ultima = nombre;
      SCOPED_TRACE(nombre);
      vistas.insert(nombre);
      const qulonglong dialogo = partes[2].toULongLong(), principal = partes[3].toULongLong();
      EXPECT_EQ(Ventanas(Propiedad(dialogo, "WM_TRANSIENT_FOR")), QList<qulonglong>{principal});
      const QRect marco = Geometria(principal), sitio = Geometria(dialogo);
      EXPECT_GT((marco.center() - QRect(0, 0, 1600, 1000).center()).manhattanLength(), 200) << "the main window is centred";
      EXPECT_LE((sitio.center() - marco.center()).manhattanLength(), 60)
          << sitio.x() << "," << sitio.y() << " " << sitio.width() << "x" << sitio.height() << " over " << marco.x() << ","
          << marco.y() << " " << marco.width() << "x" << marco.height();

      // A click on the disabled main window, away from the centred dialog:
      // the window manager makes the main window active and raises it; the
      // prompt, modal to the window manager too, keeps the focus itself.
      Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(principal), QStringLiteral("8"),
               QStringLiteral("60"), QStringLiteral("click"), QStringLiteral("1")});
      const qulonglong activa = nombre == "CajaEntrada" ? dialogo : principal;
      EXPECT_TRUE(Esperar([&] { return Ventanas(Raiz("_NET_ACTIVE_WINDOW")) == QList<qulonglong>{activa}; }))
          << Raiz("_NET_ACTIVE_WINDOW").toStdString();
      const QList<qulonglong> pila = Ventanas(Raiz("_NET_CLIENT_LIST_STACKING"));  // bottom to top
      ASSERT_TRUE(pila.contains(dialogo) && pila.contains(principal)) << Raiz("_NET_CLIENT_LIST_STACKING").toStdString();
      EXPECT_GT(pila.indexOf(dialogo), pila.indexOf(principal));

      if (conEscape.count(nombre)) {
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(dialogo)});
        Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Escape")});
      } else {
        ventana.write("close\n");
        ventana.waitForBytesWritten(5000);
      }
      const QByteArray esperada = "closed " + partes[1].toUtf8() + '\n';
      auto cerrada = [&] {
        ventana.waitForReadyRead(50);
        pendiente += ventana.readAllStandardOutput();
        return pendiente.contains(esperada);
      };
      if (!Esperar(cerrada, 20000)) {
        ADD_FAILURE() << "still open";
        ventana.write("close\n");  // on to the next window
        ventana.waitForBytesWritten(5000);
      }
      // Escape closes the automatic exponents dialog as its close box does:
      // the automatic exponents it opened with stay on.
      if (nombre == "CalcExponentes") {
        EXPECT_TRUE(pendiente.contains("automatic Y\nclosed CalcExponentes\n")) << pendiente.toStdString();
      }
    }
  }
  EXPECT_TRUE(fin) << pendiente.toStdString() << "\n" << ventana.readAllStandardError().toStdString();
  EXPECT_EQ(vistas, (std::set<std::string>{"CalcExponentes", "Recorte", "Lista2", "Ayudafrm", "Tabla", "Normalizacion",
                                           "CajaEntrada"}));
  for (const auto& [nombre, control] : focoEsperado) EXPECT_EQ(focos[nombre], control) << nombre;
}

// A box that opens while no window of the program is active, as the refusal
// of a file does right after its file dialog has closed, opens over the main
// window and is owned by it, wherever the main window is: here in the
// screen's top left corner, away from the screen's centre. Both file
// choosers are answered by typing the refused file's path and Enter; the box
// is answered with Enter.
TEST_F(X11Real, ARefusalAfterAFileDialogOpensOverTheMainWindow) {
  const QString proyecto = dir.filePath(QStringLiteral("refused.krt"));
  const QString datos = dir.filePath(QStringLiteral("refused.dat"));
  for (const QString& ruta : {proyecto, datos}) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("neither a project nor a table\n");
  }
  Arrancar(QStringLiteral("refusals"));
  if (HasFatalFailure()) return;
  const qulonglong principal = Linea(QStringLiteral("main ")).value_or(QString()).toULongLong();
  ASSERT_NE(principal, 0u) << ventana.readAllStandardError().toStdString();
  Xdotool({QStringLiteral("windowmove"), QString::number(principal), QStringLiteral("0"), QStringLiteral("0")});
  ASSERT_TRUE(Esperar([&] { return Geometria(principal).topLeft().manhattanLength() < 100; }));
  const QRect marco = Geometria(principal);
  const QRect pantalla(0, 0, 1600, 1000);
  ASSERT_GT((marco.center() - pantalla.center()).manhattanLength(), 200) << "the main window is too near the centre";

  for (const auto& [orden, ruta] : {std::pair{"project", proyecto}, std::pair{"data", datos}}) {
    SCOPED_TRACE(orden);
    ventana.write(QByteArray(orden) + '\n');
    ventana.waitForBytesWritten(5000);
    const auto dialogo = Linea(QStringLiteral("filedialog "));
    ASSERT_TRUE(dialogo);
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), *dialogo});
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), ruta});
    Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
    auto caja = Linea(QStringLiteral("box "), 5000);
    if (!caja) {
      // The name field's completion list took the first Enter.
      Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
      caja = Linea(QStringLiteral("box "));
    }
    ASSERT_TRUE(caja);
    EXPECT_EQ(Ventanas(Propiedad(caja->toULongLong(), "WM_TRANSIENT_FOR")), QList<qulonglong>{principal});
    const QRect sitio = Geometria(caja->toULongLong());
    EXPECT_TRUE(marco.contains(sitio)) << sitio.x() << "," << sitio.y() << " " << sitio.width() << "x" << sitio.height();
    EXPECT_LE((sitio.center() - marco.center()).manhattanLength(), 60);
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), *caja});
    Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
    EXPECT_TRUE(Linea(QStringLiteral("returned")));
  }
  ventana.write("quit\n");
  ventana.waitForBytesWritten(5000);
  EXPECT_TRUE(ventana.waitForFinished(20000));
}

// The language editor opens whole on a 1920x1080 screen, its title bar on the
// screen too, with its buttons inside it also when the Save button's caption
// is longer than the window.
TEST_F(X11FullHd, LanguageEditorOpensWholeOnTheScreen) {
  const QString lng = QDir(programas).filePath(QStringLiteral("language.lng"));
  QFile f(lng);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray texto = f.readAll();
  f.close();
  ASSERT_TRUE(texto.contains("\n12=Save\n"));
  texto.replace("\n12=Save\n", "\n12=Save every change of every language to the language file on the disk now\n");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(texto);
  f.close();
  Arrancar(QStringLiteral("editor"));
  if (HasFatalFailure()) return;
  // "editor <window> <width>x<height> <button>:<x>,<y>,<width>,<height> ..."
  const auto linea = Linea(QStringLiteral("editor "));
  ASSERT_TRUE(linea) << ventana.readAllStandardError().toStdString();
  const QStringList partes = linea->split(QLatin1Char(' '));
  ASSERT_EQ(partes.size(), 5);
  const QRect cliente = Geometria(partes[0].toULongLong());
  const QRect pantallaEntera(0, 0, 1920, 1080);
  EXPECT_TRUE(pantallaEntera.contains(cliente)) << cliente.x() << "," << cliente.y() << " " << cliente.width() << "x"
                                                << cliente.height();
  EXPECT_GE(cliente.top(), 16);  // room for the title bar above
  for (int i = 2; i < 5; ++i) {
    SCOPED_TRACE(partes[i].toStdString());
    const QStringList v = partes[i].section(QLatin1Char(':'), 1).split(QLatin1Char(','));
    ASSERT_EQ(v.size(), 4);
    const QRect boton(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
    EXPECT_TRUE(QRect(QPoint(0, 0), cliente.size()).contains(boton));
  }
  ventana.kill();
}

// The middle button's paste of the selected text (the desktop's primary
// selection) meets the paste rules of a list field, as Ctrl+V does: several
// values go in whole, never cut at the first blank, and one spreadsheet cell
// holding a decimal comma is refused in a box, the list left as it was.
TEST_F(X11Real, TheMiddleButtonPastesByThePasteRules) {
  PegarConElBotonCentral(QStringLiteral("selection"),
                         {{"2,", "1.0 0.5 0.25", "2,1.0,0.5,0.25", false}, {"2,", "1,5\\n", "2,", true}});
}

// So does it in the fields of one whole number: the iterations and the exit
// value take digits alone, and refuse any other text in a box, never joined
// to the number beside the pointer.
TEST_F(X11Real, TheMiddleButtonPastesWholeNumbersOnly) {
  PegarConElBotonCentral(QStringLiteral("selection:text5"),
                         {{"7", "1.5E-3", "7", true}, {"7", "abc", "7", true}, {"", "12", "12", false}});
  if (HasFatalFailure() || IsSkipped()) return;
  PegarConElBotonCentral(QStringLiteral("selection:Vsalida"),
                         {{"10", "1,5", "10", true}, {"10", ".8", "10", true}});
}

void X11Real::PegarConElBotonCentral(const QString& modo, std::initializer_list<PegadoCentral> casos) {
  Arrancar(modo);
  if (HasFatalFailure()) return;
  const auto campo = Linea(QStringLiteral("field "));
  ASSERT_TRUE(campo) << ventana.readAllStandardError().toStdString();
  const QStringList xy = campo->split(QLatin1Char(' '));
  ASSERT_EQ(xy.size(), 2);
  const auto orden = [&](const QString& o) {
    ventana.write(o.toUtf8() + '\n');
    ventana.waitForBytesWritten(5000);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.seleccion);
    orden(QStringLiteral("set ") + QLatin1String(c.inicio));
    ASSERT_TRUE(Linea(QStringLiteral("set")));
    orden(QStringLiteral("select ") + QLatin1String(c.seleccion));
    const auto seleccion = Linea(QStringLiteral("selected "));
    ASSERT_TRUE(seleccion);
    if (*seleccion != QLatin1String("yes")) GTEST_SKIP() << "the X server keeps no selection";
    Xdotool({QStringLiteral("mousemove"), xy[0], xy[1], QStringLiteral("click"), QStringLiteral("2")});
    if (c.caja) {
      const auto caja = Linea(QStringLiteral("box: "));
      ASSERT_TRUE(caja);
      EXPECT_TRUE(caja->contains(QLatin1String("Nothing was pasted"))) << caja->toStdString();
    }
    QString texto;
    EXPECT_TRUE(Esperar(
        [&] {
          orden(QStringLiteral("text"));
          texto = Linea(QStringLiteral("text ")).value_or(QString());
          return texto == QLatin1String(c.texto);
        },
        10000))
        << texto.toStdString();
  }
  orden(QStringLiteral("quit"));
  EXPECT_TRUE(ventana.waitForFinished(20000));
}

// The note of a refused key in the count of Gaussians leaves the automatic
// exponents button "A" above the field clear, and a real click on "A" where
// the note covers it (moved over it, as it stands where a window has no free
// place for it) opens the automatic exponents dialog.
void X11Real::NotaDeLaCuenta() {
  for (const char* idioma : {"English", "Español"}) {
    SCOPED_TRACE(idioma);
    ArrancarEnIdioma(idioma, QStringLiteral("note"));
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(TeclearEnElCampo(QStringLiteral("3.")));
    const QRect boton = Rectangulo(Linea(QStringLiteral("button ")).value_or(QString()));
    ASSERT_FALSE(boton.isEmpty());
    const QRect nota = Rectangulo(Linea(QStringLiteral("note ")).value_or(QString()));
    ASSERT_FALSE(nota.isEmpty()) << "no note";
    const QRect cliente = Rectangulo(Linea(QStringLiteral("window ")).value_or(QString()));
    EXPECT_TRUE(cliente.contains(nota));
    EXPECT_FALSE(nota.intersects(boton)) << nota.x() << "," << nota.y() << " " << nota.width() << "x" << nota.height();
    ventana.write("cover\n");
    ventana.waitForBytesWritten(5000);
    ASSERT_TRUE(Linea(QStringLiteral("covered")));
    const QPoint a = boton.center();
    Xdotool({QStringLiteral("mousemove"), QString::number(a.x()), QString::number(a.y()), QStringLiteral("click"),
             QStringLiteral("1")});
    EXPECT_TRUE(Linea(QStringLiteral("automatic-dialog"), 10000)) << "the click on A through the note was lost";
    Salir();
  }
}

TEST_F(X11FullHd, TheCountsNoteLeavesTheAutomaticExponentsButtonUsable) { NotaDeLaCuenta(); }
TEST_F(X11Pequena, TheCountsNoteLeavesTheAutomaticExponentsButtonUsable) { NotaDeLaCuenta(); }

// The window on a 1024 x 768 and on a 1024 x 600 screen, as it opens and
// maximized: its frame lies within the screen's free area; Calculate,
// Language, Help and the plot lie whole in sight there, and Tab from the
// iterations reaches the initial exponents, low in the input panel, and
// brings them whole into sight (on the smaller screen the panel scrolls).
void X11Real::VentanaEnLaPantalla() {
  const auto texto = [](const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  };
  for (const char* idioma : {"English", "Español"}) {
    SCOPED_TRACE(idioma);
    ArrancarEnIdioma(idioma, QStringLiteral("screen"));
    if (HasFatalFailure()) return;
    const qulonglong id = Linea(QStringLiteral("placed ")).value_or(QString()).toULongLong();
    ASSERT_NE(id, 0u) << ventana.readAllStandardError().toStdString();
    for (const bool maximizada : {false, true}) {
      SCOPED_TRACE(maximizada ? "maximized" : "as it opens");
      if (maximizada) {
        Orden(QStringLiteral("maximize"));
        ASSERT_TRUE(Linea(QStringLiteral("maximized")));
      }
      Orden(QStringLiteral("focus text5"));
      ASSERT_TRUE(Linea(QStringLiteral("focused")));
      Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Tab")});
      // The report once the focus has come to the initial exponents.
      QRect marco, disponible;
      std::map<QString, std::pair<QRect, QRect>> controles;  // where each lies, the part in sight
      QString foco;
      Esperar(
          [&] {
            Orden(QStringLiteral("report"));
            marco = Rectangulo(Linea(QStringLiteral("client ")).value_or(QString()));
            disponible = Rectangulo(Linea(QStringLiteral("available ")).value_or(QString()));
            foco = Linea(QStringLiteral("focus ")).value_or(QString());
            for (int i = 0; i < 5; ++i) {
              const QStringList v = Linea(QStringLiteral("control ")).value_or(QString()).split(QLatin1Char(' '));
              if (v.size() == 9)
                controles[v[0]] = {Rectangulo(v.mid(1, 4).join(QLatin1Char(' '))),
                                   Rectangulo(v.mid(5, 4).join(QLatin1Char(' ')))};
            }
            Linea(QStringLiteral("reported"));
            return foco == QLatin1String("Text8");
          },
          10000);
      EXPECT_EQ(foco, QStringLiteral("Text8"));
      ASSERT_FALSE(disponible.isEmpty());
      // The frame as the window manager draws it now: "left, right, top, bottom".
      static const QRegularExpression numeros(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
      const auto extensiones = numeros.match(Propiedad(id, "_NET_FRAME_EXTENTS"));
      ASSERT_TRUE(extensiones.hasMatch()) << Propiedad(id, "_NET_FRAME_EXTENTS").toStdString();
      marco = marco.marginsAdded(QMargins(extensiones.captured(1).toInt(), extensiones.captured(3).toInt(),
                                          extensiones.captured(2).toInt(), extensiones.captured(4).toInt()));
      EXPECT_TRUE(disponible.contains(marco)) << texto(marco) << " off " << texto(disponible);
      EXPECT_EQ(controles.size(), 5u);
      for (const auto& [nombre, sitio] : controles) {
        EXPECT_EQ(texto(sitio.second), texto(sitio.first)) << nombre.toStdString() << " is not whole in sight";
        EXPECT_TRUE(disponible.contains(sitio.first)) << nombre.toStdString() << " " << texto(sitio.first);
      }
    }
    Salir();
  }
}

TEST_F(X11Xga, TheWindowLiesWholeOnTheScreenWithEveryControlInReach) { VentanaEnLaPantalla(); }
TEST_F(X11Pequena, TheWindowLiesWholeOnTheScreenWithEveryControlInReach) { VentanaEnLaPantalla(); }

// On a 1024 x 600 screen the note of a blank typed inside the iterations
// ("1 5"), a field low in the window, lies wholly on the screen, in English
// and in Spanish.
TEST_F(X11Pequena, TheIterationsNoteLiesWhollyOnTheScreen) {
  for (const char* idioma : {"English", "Español"}) {
    SCOPED_TRACE(idioma);
    ArrancarEnIdioma(idioma, QStringLiteral("note:text5"));
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(TeclearEnElCampo(QStringLiteral("1 5")));
    const QRect nota = Rectangulo(Linea(QStringLiteral("note ")).value_or(QString()));
    ASSERT_FALSE(nota.isEmpty()) << "no note";
    const QRect cliente = Rectangulo(Linea(QStringLiteral("window ")).value_or(QString()));
    const QRect disponible = Rectangulo(Linea(QStringLiteral("screen ")).value_or(QString()));
    const auto texto = [](const QRect& r) {
      return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    EXPECT_TRUE(QRect(0, 0, 1024, 600).contains(nota)) << texto(nota);
    EXPECT_TRUE(disponible.contains(nota)) << texto(nota) << " off " << texto(disponible);
    EXPECT_TRUE(cliente.contains(nota)) << texto(nota) << " off " << texto(cliente);
    Salir();
  }
}
