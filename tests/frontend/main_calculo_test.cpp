// The Calculate road of the main window with stand-in engines (a shell script
// in the scratch program folder whose behaviour a file chooses) and with the
// real engine.
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "dialogs/funcionf.h"
#include "dialogs/scan_reglas.h"
#include "foundation/ejecutar.h"
#include "foundation/escritura.h"
#include "foundation/ini.h"
#include "foundation/numeros.h"
#include "foundation/ventanas.h"
#include "gaussian/ventanas_gaussian.h"
#include "setup/abrir_proyecto.h"
#include "setup/bloqueo_proyecto.h"
#include "setup/descripcion_grafica.h"
#include "setup/modelo_curvas.h"
#include "setup/proyecto_krt.h"
#include "setup/resultado_corrida.h"
#include "setup/texto_fallo_entrada.h"
#include "archivos_prueba.h"
#include "carpeta_bloqueada.h"
#include "main_fixture.h"

using namespace krtview;

namespace {

// good: a whole result set; error: an error report and an empty graph file;
// longerror: an error report whose lines fill the report's 80 columns;
// none: nothing;
// diskfull: no report, and the engine's last line names the report it could
// not write, as the engine says it where the disk is full; nomemory: no
// report, another last line;
// sleep: waits to be stopped; kill: ends by a signal;
// sleep3: good, except that run 3 waits to be stopped; badstyle: good with a
// style key of the graph file that is not a number.
const char* kMotor = R"sh(#!/bin/sh
bin=$(dirname "$0")
dat="$1"; d=$(dirname "$dat"); b=$(basename "$dat" .DAT)
n=$(( $(cat "$bin/runs" 2>/dev/null || echo 0) + 1 )); echo $n > "$bin/runs"
cp "$dat" "$bin/run$n.DAT"
echo $$ > "$bin/pid"
bueno() {
  printf 'RESULTS F(r) run %s\r\n' $n > "$d/$b.RES"
  printf '1.0\r\n0.99\r\n10\r\n0.%s\r\n2.5\r\n' $n > "$d/G(r).RES"
  printf '0.75\r\n' > "$d/F(r).RES"
  : > "$d/$b.DIB"
  for s in GENERAL "CURVE 1" "CURVE 2" "CURVE 3"; do
    printf '[%s]\r\nTITLE=%s\r\nNAME X AXE=r\r\nNAME Y AXE=F(r)\r\nPLOT POINTS=0\r\nTYPE OF FIT=1\r\nLINE THICKNESS=1\r\nLINE TYPE=0\r\nLINE COLOUR=1\r\n' "$s" "$s" >> "$d/$b.DIB"
  done
}
case "$(cat "$bin/modo")" in
  good) bueno ;;
  error) printf 'INPUT DATA ERROR\r\n' > "$d/$b.RES"; : > "$d/$b.DIB" ;;
  longerror) printf 'INPUT DATA ERROR\r\n\r\n   The entry "GTOs INITIAL EXPONENT 1" of [GTO] holds a value outside the range.\r\n Exponentes iniciales por Monte Carlo:  distribución uniforme; Puntos:      100\r\n' > "$d/$b.RES"; : > "$d/$b.DIB" ;;
  none) ;;
  diskfull) printf ' \n Reading the input data...\n FILE ERROR: CANNOT WRITE FILE: %s\n' "$d/$b.RES"; exit 2 ;;
  nomemory) printf ' Reading the input data...\n NO AVAILABLE MEMORY\n'; exit 3 ;;
  sleep) exec sleep 30 ;;
  kill) kill -9 $$ ;;
  sleep3) if [ $n -eq 3 ]; then exec sleep 30; fi; bueno ;;
  badstyle) bueno; sed -i 's/LINE COLOUR=1/LINE COLOUR=red/' "$d/$b.DIB" ;;
esac
)sh";

class Calculo : public VentanaPrincipal {
 protected:
  QString proyecto() const { return dir.filePath(QStringLiteral("proj/")); }
  QString motor() const { return QDir(programas()).filePath(QStringLiteral("VEQ-KRT")); }
  // The window shown on its FDP tab, and tabla.dat in the project folder
  // holding TEXTO; its path.
  QString tablaEnFDP(const QByteArray& texto) {
    w->SSTab4->setCurrentIndex(kFDP);
    w->show();
    const QString datos = proyecto() + QStringLiteral("tabla.dat");
    QFile f(datos);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    return datos;
  }

  void SetUp() override {
    VentanaPrincipal::SetUp();
    Arrancar();
    QDir().mkpath(proyecto());
    estado().CarpetaProyecto = proyecto();
    estado().NombreProyecto = QStringLiteral("p");
  }

  void instalarMotor(const char* modo) {
    ponerModo(modo);
    QFile f(motor());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(kMotor);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  void ponerModo(const char* modo) {
    QFile m(QDir(programas()).filePath(QStringLiteral("modo")));
    ASSERT_TRUE(m.open(QIODevice::WriteOnly | QIODevice::Truncate));
    m.write(modo);
  }
  int corridas() const {
    QFile f(QDir(programas()).filePath(QStringLiteral("runs")));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
  }
  QString claveCorrida(int n, const char* seccion, const char* clave) const {
    return LeerIni(QDir(programas()).filePath(QStringLiteral("run%1.DAT").arg(n)), QLatin1String(seccion),
                   QLatin1String(clave));
  }

  // Presses Calculate; with paraEnCorrida > 0 presses Stop once the engine's
  // run of that number (counted over the test) is under way.
  void calcular(int paraEnCorrida = 0) {
    QTimer sondeo;
    sondeo.setInterval(20);
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
      if (paraEnCorrida > 0 && EjecucionEnCurso() && corridas() == paraEnCorrida &&
          QFile::exists(QDir(programas()).filePath(QStringLiteral("pid")))) {
        // Stop stands in the place of Calculate while the engine runs.
        EXPECT_TRUE(w->btcalcular->isHidden());
        EXPECT_FALSE(w->btstop->isHidden());
        w->btstop->click();
        sondeo.stop();
      }
    });
    QFile::remove(QDir(programas()).filePath(QStringLiteral("pid")));
    sondeo.start();
    w->btcalcular->click();
  }

  // A fresh window in the project, panels set by `preparar`, then Calculate
  // pressed; the test reads the boxes shown from falsos.mensajes.
  void calcularTrasPreparar(const std::function<void()>& preparar) {
    Arrancar();
    estado().CarpetaProyecto = proyecto();
    falsos.mensajes.clear();
    preparar();
    w->btcalcular->click();
  }

  bool procesoVivo() const {
    QFile f(QDir(programas()).filePath(QStringLiteral("pid")));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const int pid = f.readAll().trimmed().toInt();
    return pid > 0 && ::kill(pid, 0) == 0;
  }
};

struct Paso {
  const char* que;
  const char* modo;     // stand-in engine; nullptr: no program at all
  int para = 0;         // Stop during this run (1 = the first)
  int corridas;         // runs of the engine this Calculate made
  QString resultado;    // text the result box holds ("" empty)
  bool fallo;           // failure box shown
  bool error;           // ErrorCalculo afterwards
  bool proyecto;        // project.krt written
  int mensaje;          // message box shown (0 none)
  QString exponente;    // the first fitted exponent afterwards
  int puntos = 0;       // points of the first drawn curve (2: the empty frame); 0 not checked
};

}  // namespace

TEST_F(Calculo, StandInEngineSequences) {
  const QString informe1 = QStringLiteral("RESULTS F(r) run 1\n");
  const auto ver = [&](const std::vector<Paso>& pasos, bool scan) {
    std::vector<Paso> copia = pasos;
    for (const Paso& p : copia) {
      SCOPED_TRACE(p.que);
      if (p.modo) {
        instalarMotor(p.modo);
      } else {
        QFile::remove(motor());
      }
      QFile::remove(proyecto() + QStringLiteral("project.krt"));
      falsos.mensajes.clear();
      if (scan) {
        estado().ScanActivo = true;
        estado().RadioInicialScan = 1.0;
        estado().RadioFinalScan = 2.0;
        estado().IteracionesScan = 4;
        estado().IntervaloScan = 0.25;
      }
      const int antes = corridas();
      calcular(p.para > 0 ? antes + p.para : 0);
      EXPECT_EQ(corridas() - antes, p.corridas);
      EXPECT_FALSE(procesoVivo());
      const QString texto = w->rtbres->toPlainText();
      if (p.resultado.isEmpty())
        EXPECT_TRUE(texto.isEmpty()) << texto.toStdString();
      else
        EXPECT_TRUE(texto.startsWith(p.resultado.trimmed())) << texto.toStdString();
      EXPECT_EQ(!w->MsgGraph->isHidden(), p.fallo);
      const Estado& g = estado();
      EXPECT_EQ(g.ErrorCalculo, p.error);
      EXPECT_FALSE(g.PararCalculo);
      EXPECT_FALSE(g.ScanEnCurso);
      EXPECT_FALSE(w->btcalcular->isHidden());
      EXPECT_TRUE(w->btstop->isHidden());
      EXPECT_TRUE(w->SSTab1->isEnabled());
      EXPECT_TRUE(w->Guardar->isEnabled());
      EXPECT_FALSE(w->CalculoEnCurso());
      EXPECT_EQ(w->btcalcular->text(), Mensaje(29));
      EXPECT_EQ(QFile::exists(proyecto() + QStringLiteral("project.krt")), p.proyecto);
      if (p.mensaje == 0) {
        EXPECT_TRUE(falsos.mensajes.empty());
      } else {
        ASSERT_EQ(falsos.mensajes.size(), 1u);
        EXPECT_TRUE(falsos.mensajes[0].texto.startsWith(Mensaje(p.mensaje)));
      }
      EXPECT_EQ(g.TerminosG[1].exponente, p.exponente);
      if (p.puntos) {
        EXPECT_EQ(g.Curvas[1].NumPuntos, p.puntos);
      }
    }
  };
  const QString parado = Mensaje(1129);
  // One run at a time.
  ver({
          {"good run", "good", 0, 1, informe1, false, false, true, 0, "0.1", 1000},
          {"error report", "error", 0, 1, QStringLiteral("INPUT DATA ERROR"), true, true, true, 0, ""},
          {"no report", "none", 0, 1, "", false, true, false, 1332, ""},
          {"killed by a signal", "kill", 0, 1, "", false, true, false, 1401, ""},
          {"good again", "good", 0, 1, QStringLiteral("RESULTS F(r) run 5"), false, false, true, 0, "0.5"},
          // Told before anything changes: the earlier run stays on show.
          {"missing program", nullptr, 0, 0, QStringLiteral("RESULTS F(r) run 5"), false, true, false, 1400, "0.5"},
          {"stopped single run", "sleep", 1, 1, parado, true, true, true, 0, ""},
          {"good after the stop", "good", 0, 1, QStringLiteral("RESULTS F(r) run 7"), false, false, true, 0, "0.7"},
          {"bad style key", "badstyle", 0, 1, QStringLiteral("RESULTS F(r) run 8"), false, false, true, 0, "0.8", 2},
      },
      false);
  // Scans of 1 to 2 in 4 steps: five runs when nothing stops them.
  ver({
          {"scan", "good", 0, 5, QStringLiteral("RESULTS F(r) run 13"), false, false, true, 0, "0.13", 1000},
          {"scan stopped in run 1", "sleep", 1, 1, parado, true, true, true, 0, ""},
          {"scan failing in its first run", "error", 0, 1, QStringLiteral("INPUT DATA ERROR"), true, true, true, 0,
           ""},
      },
      true);
  // The box shows the first radius as it shows every other one.
  EXPECT_EQ(w->Text6->text(), QStringLiteral("1.000000"));
  // Run 3 of the next scan is the third of its own.
  QFile::remove(QDir(programas()).filePath(QStringLiteral("runs")));
  ver({
          {"scan stopped in run 3", "sleep3", 3, 3, parado, true, true, true, 0, ""},
      },
      true);
  EXPECT_EQ(w->Text6->text(), QStringLiteral("1.500000"));  // the radius of the stopped run
  estado().ScanActivo = false;
  instalarMotor("good");
  calcular();
  EXPECT_TRUE(w->rtbres->toPlainText().startsWith(QStringLiteral("RESULTS F(r) run 4")));
  EXPECT_EQ(estado().TerminosG[1].exponente, QStringLiteral("0.4"));
}

// An engine that cannot start, or that a signal ended, is reported with its
// cause, all of it in the window's language; one that cannot start is found
// before anything changes, and the box says so.
TEST_F(Calculo, AFailedEngineIsReportedWithItsCauseInTheWindowsLanguage) {
  struct Caso {
    const char* que;
    std::function<void()> preparar;
    int mensaje, causa;
    bool nadaCambia;
  };
  const Caso casos[] = {
      {"no program", [&] { QFile::remove(motor()); }, 1400, 1541, true},
      {"a program that may not be run", [&] {
         instalarMotor("good");
         QFile(motor()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
       }, 1400, 1542, true},
      {"a text file allowed to run", [&] {
         PonerBytes(motor(), "VEQ-KRT: notes on the engine\n");
         QFile(motor()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
       }, 1400, 2840, true},
      {"a copy of a shared library allowed to run", [&] {
         PonerBytes(motor(), BytesDe(BibliotecaDe(reinterpret_cast<const void*>(&::qVersion))));
         QFile(motor()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
       }, 1400, 2840, true},
      {"killed by a signal", [&] { instalarMotor("kill"); }, 1401, 1544, false},
  };
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    for (const Caso& c : casos) {
      SCOPED_TRACE(testing::Message() << c.que << ", " << idioma);
      if (c.nadaCambia) {
        // An earlier run on show, its results on disk.
        instalarMotor("good");
        calcular();
        ASSERT_FALSE(estado().ErrorCalculo);
      }
      const QString antes = w->rtbres->toPlainText();
      c.preparar();
      falsos.mensajes.clear();
      calcular();
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(c.mensaje) + QLatin1Char(' ') + Mensaje(c.causa) +
                                              (c.nadaCambia ? "\n\n" + Mensaje(2394) : QString()));
      EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1333));
      if (c.nadaCambia) {
        EXPECT_EQ(w->rtbres->toPlainText(), antes);
        EXPECT_TRUE(QFile::exists(proyecto() + QStringLiteral("p.RES")));
        EXPECT_TRUE(QFile::exists(proyecto() + QStringLiteral("G(r).RES")));
      }
    }
  }
}

// Print prints what the window shows: under the plot, the report on show,
// the words of the run that ended last, never an earlier run's, and over it
// the title of that run's graph, or of the empty plot when it drew none;
// after a run that could not start, the earlier run still on show. In both
// languages.
TEST_F(Calculo, PrintShowsTheReportTheWindowShows) {
  // The title and the words printed below the picture, the date line left out.
  const auto impresas = [&] {
    falsos.impresiones.clear();
    QTest::mouseClick(w->ctrgraficas1->btprint(), Qt::LeftButton);
    EXPECT_EQ(falsos.impresiones.size(), 1u);
    QStringList palabras;
    if (falsos.impresiones.empty()) return palabras;
    for (const auto& t : falsos.impresiones[0]->textos)
      if (!t.texto.trimmed().isEmpty() && (t.y >= 9850 || palabras.isEmpty())) palabras << t.texto;
    if (!palabras.isEmpty()) palabras.removeLast();
    return palabras;
  };
  struct Paso {
    const char* que;
    const char* modo;  // nullptr: a text file in the engine's place
    int para;
    bool informe;      // a report on show
    bool grafica;      // the graph of a fit on show
  };
  const Paso pasos[] = {
      {"good", "good", 0, true, true},    {"error report", "error", 0, true, false},
      {"good", "good", 0, true, true},    {"stopped", "sleep", 1, true, false},
      {"good", "good", 0, true, true},    {"killed", "kill", 0, false, false},
      {"good", "good", 0, true, true},    {"no report", "none", 0, false, false},
      {"good", "good", 0, true, true},    {"cannot start", nullptr, 0, true, true},
  };
  for (const char* idioma : {"English", "Español"}) {
    estado().IdiomaActual = QString::fromUtf8(idioma);
    for (const Paso& p : pasos) {
      SCOPED_TRACE(testing::Message() << p.que << ", " << idioma);
      if (p.modo) {
        instalarMotor(p.modo);
      } else {
        PonerBytes(motor(), "not a program\n");
      }
      calcular(p.para > 0 ? corridas() + p.para : 0);
      const QString informe = w->rtbres->toPlainText();
      EXPECT_EQ(!informe.isEmpty(), p.informe);
      const QString titulo = p.grafica ? QStringLiteral("GENERAL") : Mensaje(51);  // the stand-in's graph title
      EXPECT_EQ(impresas(),
                QStringList{titulo} + informe.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
    }
  }
  EXPECT_TRUE(w->rtbres->toPlainText().startsWith(QStringLiteral("RESULTS F(r)")));
}

// A run is stopped only by a deliberate click on the Stop the user saw: the
// second click of a double click on Calculate, which falls on Stop, a double
// click, a key held down since Calculate, or any press sooner than a double
// click's interval after Stop was drawn (Enter too), stops nothing; a click
// or Space after it stops the run.
TEST_F(Calculo, OnlyADeliberateClickOnStopStopsTheRun) {
  w->show();
  instalarMotor("sleep");
  const auto raton = [&](QEvent::Type tipo) {
    const QPoint centro = w->btstop->rect().center();
    QMouseEvent e(tipo, centro, w->btstop->mapToGlobal(centro), Qt::LeftButton,
                  tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->btstop, &e);
  };
  const auto tecla = [&](bool repetida, Qt::Key cual = Qt::Key_Space) {
    const QString texto = cual == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QKeyEvent pulsa(QEvent::KeyPress, cual, Qt::NoModifier, texto, repetida);
    QApplication::sendEvent(w->btstop, &pulsa);
    QKeyEvent suelta(QEvent::KeyRelease, cual, Qt::NoModifier, texto, repetida);
    QApplication::sendEvent(w->btstop, &suelta);
  };
  const int intervalo = QApplication::doubleClickInterval();
  const struct {
    const char* que;
    int espera;  // ms on the clock since Stop was drawn
    std::function<void()> accion;
    bool para;
  } casos[] = {
      {"the second click of a double click on Calculate", 0,
       [&] { raton(QEvent::MouseButtonPress), raton(QEvent::MouseButtonRelease); }, false},
      {"a click just before the interval ends", intervalo - 1,
       [&] { raton(QEvent::MouseButtonPress), raton(QEvent::MouseButtonRelease); }, false},
      {"a double click once Stop is seen", intervalo,
       [&] { raton(QEvent::MouseButtonDblClick), raton(QEvent::MouseButtonRelease); }, false},
      {"Space held down since Calculate", intervalo, [&] { tecla(true); }, false},
      {"Space at once", 0, [&] { tecla(false); }, false},
      {"Enter at once", 0, [&] { tecla(false, Qt::Key_Return); }, false},
      {"a click once Stop is seen", intervalo,
       [&] { raton(QEvent::MouseButtonPress), raton(QEvent::MouseButtonRelease); }, true},
      {"Space once Stop is seen", intervalo, [&] { tecla(false); }, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    bool hecho = false;
    QTimer sondeo;
    sondeo.setInterval(20);
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
      if (hecho || !EjecucionEnCurso() || !QFile::exists(QDir(programas()).filePath(QStringLiteral("pid")))) return;
      hecho = true;
      falsos.AvanzarReloj(c.espera);
      c.accion();
      EXPECT_EQ(estado().PararCalculo, c.para);
      if (!c.para) {
        // The deliberate click the user makes next.
        falsos.AvanzarReloj(intervalo);
        w->btstop->click();
      }
    });
    QFile::remove(QDir(programas()).filePath(QStringLiteral("pid")));
    sondeo.start();
    w->btcalcular->click();
    sondeo.stop();
    EXPECT_TRUE(hecho);
    EXPECT_EQ(w->rtbres->toPlainText(), Mensaje(1129));
    EXPECT_FALSE(w->btcalcular->isHidden());
  }
}

// After a run stopped by a click on Stop, Calculate, back under the pointer,
// starts a run only on a deliberate click: the second click of the double
// click on Stop (its press and the double-click event the system makes of
// it), a click, Space or Enter sooner than a double click's interval after
// Calculate was drawn again, a double click, or Space held down since Stop,
// starts nothing; a click, Space or Enter after it starts the next run.
TEST_F(Calculo, OnlyADeliberateClickOnCalculateStartsTheNextRun) {
  w->show();
  const auto raton = [&](QEvent::Type tipo) {
    const QPoint centro = w->btcalcular->rect().center();
    QMouseEvent e(tipo, centro, w->btcalcular->mapToGlobal(centro), Qt::LeftButton,
                  tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->btcalcular, &e);
  };
  const auto clic = [&] { raton(QEvent::MouseButtonPress), raton(QEvent::MouseButtonRelease); };
  const auto tecla = [&](bool repetida, Qt::Key cual = Qt::Key_Space) {
    const QString texto = cual == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QKeyEvent pulsa(QEvent::KeyPress, cual, Qt::NoModifier, texto, repetida);
    QApplication::sendEvent(w->btcalcular, &pulsa);
    QKeyEvent suelta(QEvent::KeyRelease, cual, Qt::NoModifier, texto, repetida);
    QApplication::sendEvent(w->btcalcular, &suelta);
  };
  const int intervalo = QApplication::doubleClickInterval();
  const struct {
    const char* que;
    bool dibujado;  // Calculate drawn again before the clock moves on
    int espera;     // ms on the clock since then
    std::function<void()> accion;
    bool corre;
  } casos[] = {
      {"the second click of a double click on Stop", false, 0,
       [&] { raton(QEvent::MouseButtonPress), raton(QEvent::MouseButtonDblClick), raton(QEvent::MouseButtonRelease); },
       false},
      {"a click just before the interval ends", true, intervalo - 1, clic, false},
      {"a double click once Calculate is seen", true, intervalo,
       [&] { raton(QEvent::MouseButtonDblClick), raton(QEvent::MouseButtonRelease); }, false},
      {"Space held down since Stop", true, intervalo, [&] { tecla(true); }, false},
      {"Space at once", true, 0, [&] { tecla(false); }, false},
      {"Enter at once", true, 0, [&] { tecla(false, Qt::Key_Return); }, false},
      {"a click once Calculate is seen", true, intervalo, clic, true},
      {"Space once Calculate is seen", true, intervalo, [&] { tecla(false); }, true},
      {"Enter once Calculate is seen", true, intervalo, [&] { tecla(false, Qt::Key_Return); }, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    // A run stopped by a deliberate click on Stop, by mouse events.
    instalarMotor("sleep");
    bool parado = false;
    QTimer sondeo;
    sondeo.setInterval(20);
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
      if (parado || !EjecucionEnCurso() || !QFile::exists(QDir(programas()).filePath(QStringLiteral("pid")))) return;
      // Once Stop is drawn (a click before that stops nothing: the next tick tries again).
      falsos.AvanzarReloj(intervalo);
      QTest::mouseClick(w->btstop, Qt::LeftButton);
      parado = estado().PararCalculo;
    });
    QFile::remove(QDir(programas()).filePath(QStringLiteral("pid")));
    sondeo.start();
    w->btcalcular->click();
    sondeo.stop();
    ASSERT_TRUE(parado);
    ASSERT_EQ(w->rtbres->toPlainText(), Mensaje(1129));
    ASSERT_FALSE(w->btcalcular->isHidden());
    // Calculate is back; a run it started now would end at once.
    ponerModo("good");
    const int antes = corridas();
    if (c.dibujado) QTest::qWait(50);
    falsos.AvanzarReloj(c.espera);
    c.accion();
    EXPECT_EQ(corridas(), antes + (c.corre ? 1 : 0));
    EXPECT_EQ(w->rtbres->toPlainText() == Mensaje(1129), !c.corre);
    falsos.AvanzarReloj(intervalo);
  }
}

// A run that could write no report says why where the engine did: the file it
// could not write, in the file-error box; otherwise the missing report and the
// engine's last message. Nothing of the run is saved.
TEST_F(Calculo, ARunWithoutAReportPassesOnTheEnginesReason) {
  const QString krt = proyecto() + QStringLiteral("project.krt");
  PonerBytes(krt, "the earlier project");
  const struct {
    const char* modo;
    QString texto, titulo;
  } casos[] = {
      {"diskfull",
       Mensaje(2318) + "\n\n" + Mensaje(2300) + "\n" + proyecto() + "p.RES\n\n" + Mensaje(2310),
       Mensaje(1335)},
      {"nomemory", Mensaje(1332) + "\n\n" + Mensaje(2319) + "\nNO AVAILABLE MEMORY", Mensaje(1333)},
      {"none", Mensaje(1332), Mensaje(1333)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    instalarMotor(c.modo);
    falsos.mensajes.clear();
    calcular();
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto.toStdString(), c.texto.toStdString());
    EXPECT_EQ(falsos.mensajes[0].titulo, c.titulo);
    EXPECT_TRUE(estado().ErrorCalculo);
    EXPECT_EQ(BytesDe(krt), "the earlier project");
  }
}

// Writes that fail on the road of a calculation (the fit input file, the
// project file after the run) and File > Save keep the earlier file, and the
// box names the file and the cause; with room again all of them go through.
TEST_F(Calculo, FailedWritesKeepTheEarlierFilesAndNameThem) {
  instalarMotor("good");
  const QString dat = proyecto() + QStringLiteral("p.DAT");
  const QString krt = proyecto() + QStringLiteral("project.krt");
  const QString guardado = dir.filePath(QStringLiteral("saved.krt"));
  PonerBytes(dat, "the earlier input");
  PonerBytes(krt, "the earlier project");
  PonerBytes(guardado, "the saved project");
  const QString sinEspacio = "\n\n" + Mensaje(2306) + "\n\n" + Mensaje(2312);
  {
    FallosEscritura fallos;
    fallos.Fallar(QStringLiteral("p.DAT.part"), PasoEscritura::Vaciar, ENOSPC);
    falsos.mensajes.clear();
    calcular();
    EXPECT_EQ(corridas(), 0);  // no engine on an input not written
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2300) + "\n" + dat + sinEspacio);
    EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1335));
    EXPECT_EQ(BytesDe(dat), "the earlier input");
    EXPECT_FALSE(QFile::exists(dat + QStringLiteral(".part")));
  }
  {
    FallosEscritura fallos;
    fallos.Fallar(QStringLiteral("project.krt"), PasoEscritura::Vaciar, ENOSPC);
    fallos.Fallar(QStringLiteral("saved.krt"), PasoEscritura::Escribir, ENOSPC);
    falsos.mensajes.clear();
    calcular();
    EXPECT_EQ(corridas(), 1);
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2300) + "\n" + krt + sinEspacio);
    EXPECT_EQ(BytesDe(krt), "the earlier project");
    EXPECT_TRUE(w->rtbres->toPlainText().startsWith(QStringLiteral("RESULTS F(r) run 1")));
    falsos.mensajes.clear();
    falsos.respuestasArchivo = {guardado};
    w->Guardar->trigger();
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2300) + "\n" + guardado + sinEspacio);
    EXPECT_EQ(BytesDe(guardado), "the saved project");
  }
  falsos.mensajes.clear();
  calcular();
  falsos.respuestasArchivo = {guardado};
  w->Guardar->trigger();
  EXPECT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  EXPECT_TRUE(BytesDe(krt).startsWith(QByteArray(40, '*')));
  EXPECT_EQ(BytesDe(guardado), BytesDe(krt));
  EXPECT_TRUE(BytesDe(dat).contains("[FUNC]\r\n"));
}

// The fit input file is written before anything is removed, and the earlier
// run's results go all together or none goes. Where the input cannot be
// written (a folder stands under its name), one result cannot go (a folder
// under its name), the engine cannot be started (missing, not allowed to
// run), or a field holds what the engine would refuse (a value beyond the
// engine's range, a coefficient of 0 among other terms), no engine starts,
// the box names the file or field and the true cause, every result stays on
// disk and the window keeps showing that run. A run that starts, even one
// stopped at once, has removed them all, gnuplot's files included.
TEST_F(Calculo, ACalculateThatCannotStartChangesNothing) {
  instalarMotor("good");
  calcular();
  ASSERT_EQ(corridas(), 1);
  const QStringList resultados = ArchivosResultado(proyecto(), QStringLiteral("p"));
  ASSERT_EQ(resultados.size(), 6);
  std::map<QString, QByteArray> antes;
  for (const QString& r : resultados) {
    if (!QFile::exists(r)) PonerBytes(r, "the earlier run");  // the stand-in writes no gnuplot files
    antes[r] = BytesDe(r);
  }
  // What the window shows of the earlier run.
  const auto mostrado = [&] {
    const Estado& g = estado();
    return QStringList{w->rtbres->toPlainText(), QString::number(w->MsgGraph->isVisible()),
                       QString::number(w->Label9Color[0], 16), w->Label9[0]->toolTip(), g.TerminosG[1].exponente,
                       QString::number(g.Curvas[1].NumPuntos), QString::number(g.OrdenadasCurvas(3, 500)),
                       QString::number(g.MaximoF), w->btfunction->text()}
        .join(QLatin1Char('|'));
  };
  const QString earlier = mostrado();
  ASSERT_TRUE(earlier.startsWith(QStringLiteral("RESULTS F(r) run 1")));
  const QString dat = proyecto() + QStringLiteral("p.DAT");
  const QString cierre = "\n\n" + Mensaje(2394);
  struct Caso {
    QString que;
    std::function<void()> preparar, deshacer;
    QString mensaje, titulo;
  };
  std::vector<Caso> casos;
  // A folder that stands under a file's name.
  auto carpetaEn = [&](const QString& archivo, const QString& mensaje) {
    auto guardado = std::make_shared<QByteArray>();
    casos.push_back({archivo,
                     [=] {
                       *guardado = BytesDe(archivo);
                       ASSERT_TRUE(QFile::remove(archivo));
                       ASSERT_TRUE(QDir().mkdir(archivo));
                     },
                     [=] {
                       ASSERT_TRUE(QDir().rmdir(archivo));
                       PonerBytes(archivo, *guardado);
                     },
                     mensaje, Mensaje(1335)});
  };
  carpetaEn(dat, Mensaje(2300) + "\n" + dat + "\n\n" + Mensaje(2313));
  for (const QString& r : resultados) carpetaEn(r, Mensaje(2303) + "\n" + r + "\n\n" + Mensaje(2395) + cierre);
  const auto reinstalar = [&] { instalarMotor("good"); };
  casos.push_back({"no engine", [&] { QFile::remove(motor()); }, reinstalar,
                   Mensaje(1400) + " " + Mensaje(1541) + cierre, Mensaje(1333)});
  casos.push_back({"an engine that may not be run",
                   [&] { QFile(motor()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner); },
                   reinstalar, Mensaje(1400) + " " + Mensaje(1542) + cierre, Mensaje(1333)});
  // A field, set and put back; the box of the input check.
  auto campo = [&](const char* que, auto* caja, const char* valor, const QString& regla) {
    casos.push_back({que, [=] { caja->setText(QString::fromLatin1(valor)); },
                     [=, texto = caja->text()] { caja->setText(texto); }, Mensaje(1342) + "\n\n" + regla,
                     Mensaje(1311)});
  };
  const QString rango = Mensaje(2540) + " [0, 10000]; " + Mensaje(2541) + " ";
  campo("iterations 20000", w->text5, "20000", Mensaje(26) + ": " + rango + "20000");
  campo("iterations 10001", w->text5, "10001", Mensaje(26) + ": " + rango + "10001");
  campo("0,5 typed for 0.5", w->Text12, "0,5", "STO C\u1D62: " + Mensaje(2542) + " 1 (\"0\")");
  casos.push_back({"automatic exponents, Gaussians -2",
                   [&] {
                     estado().ExpAutomaticos = QStringLiteral("Y");
                     w->Text3->setText(QStringLiteral("-2"));
                   },
                   [&] {
                     estado().ExpAutomaticos = QStringLiteral("N");
                     w->Text3->setText(QStringLiteral("1"));
                   },
                   Mensaje(1342) + "\n\n" + Mensaje(24) + ": " + Mensaje(2540) + " [1, 100]; " + Mensaje(2541) +
                       " -2",
                   Mensaje(1311)});
  casos.push_back({"Monte Carlo points 50 from a project file",
                   [&] {
                     w->Check3->setChecked(true);
                     w->Combo2->addItem(QStringLiteral("50"));
                     w->Combo2->setCurrentText(QStringLiteral("50"));
                   },
                   [&] {
                     w->Check3->setChecked(false);
                     w->Combo2->setCurrentText(QStringLiteral("100"));
                   },
                   Mensaje(1342) + "\n\n" + SinPuntuacionFinal(Mensaje(1267)) + ": " + Mensaje(2540) +
                       " [100, 1000000]; " + Mensaje(2541) + " 50",
                   Mensaje(1311)});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que.toStdString());
    c.preparar();
    falsos.mensajes.clear();
    calcular();
    EXPECT_EQ(corridas(), 1);
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto.toStdString(), c.mensaje.toStdString());
    EXPECT_EQ(falsos.mensajes[0].titulo, c.titulo);
    for (const auto& [r, bytes] : antes) {
      if (r == c.que) continue;
      EXPECT_EQ(BytesDe(r), bytes) << r.toStdString();
    }
    EXPECT_EQ(QDir(proyecto()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".VEQ-KRT")),
              QStringList());
    EXPECT_EQ(mostrado().toStdString(), earlier.toStdString());
    EXPECT_FALSE(w->btcalcular->isHidden());
    EXPECT_TRUE(w->SSTab1->isEnabled());
    c.deshacer();
  }

  instalarMotor("sleep");
  calcular(2);
  EXPECT_EQ(corridas(), 2);
  for (const QString& r : resultados) EXPECT_FALSE(QFile::exists(r)) << r.toStdString();
  EXPECT_TRUE(QFileInfo(dat).isFile());
}

// File > Save project onto links in a loop: refused with the loop named, the
// links left as they were.
TEST_F(Calculo, SavingOntoLinksInALoopIsRefused) {
  const QString a = dir.filePath(QStringLiteral("a.krt")), b = dir.filePath(QStringLiteral("b.krt"));
  ASSERT_TRUE(QFile::link(b, a));
  ASSERT_TRUE(QFile::link(a, b));
  falsos.mensajes.clear();
  falsos.respuestasArchivo = {a};
  w->Guardar->trigger();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  const QString flecha = QString::fromUtf8("\n→ ");
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2300) + "\n" + a + "\n\n" + Mensaje(2392) + "\n" + a + flecha + b + flecha + a);
  EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1335));
  EXPECT_EQ(QFileInfo(a).symLinkTarget(), b);
  EXPECT_EQ(QFileInfo(b).symLinkTarget(), a);
}

// An empty lock file may be one that another window has just created and is
// about to write: Calculate leaves it alone and writes nothing. Past the grace
// period, as a crash between its creation and its writing leaves it, it holds
// nothing: Calculate runs and leaves no lock behind.
TEST_F(Calculo, AnEmptyLockFileBlocksCalculateOnlyWhileItMayBeWritten) {
  instalarMotor("good");
  const QString bloqueo = proyecto() + BloqueoProyecto::NombreArchivo();
  PonerBytes(bloqueo, QByteArray());
  falsos.mensajes.clear();
  calcular();
  EXPECT_EQ(corridas(), 0);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1520) + " p\n\n" + Mensaje(1521) + "\n" + bloqueo);
  EXPECT_FALSE(QFile::exists(proyecto() + QStringLiteral("p.DAT")));
  EXPECT_EQ(BytesDe(bloqueo), QByteArray());
  {
    QFile f(bloqueo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addMSecs(-kGraciaBloqueoVacioMs - 60 * 1000),
                              QFileDevice::FileModificationTime));
  }
  falsos.mensajes.clear();
  calcular();
  EXPECT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  EXPECT_EQ(corridas(), 1);
  EXPECT_FALSE(QFile::exists(bloqueo));
}

// A project folder deleted under the window: Calculate says that the folder
// is gone, naming the file it could not make there, and writes nothing.
TEST_F(Calculo, ADeletedProjectFolderIsToldAsSuch) {
  instalarMotor("good");
  ASSERT_TRUE(QDir(proyecto()).removeRecursively());
  falsos.mensajes.clear();
  calcular();
  EXPECT_EQ(corridas(), 0);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto,
            Mensaje(2300) + "\n" + proyecto() + BloqueoProyecto::NombreArchivo() + "\n\n" + Mensaje(2304));
  EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1335));
  EXPECT_FALSE(QFileInfo::exists(proyecto()));
}

// Each scan run starts from the previous run's exponents at the next radius
// and names the radius they were fitted at; the Monte Carlo search is asked
// for on the first run only. With automatic initial exponents on, every run
// asks for them (the later ones run the previous exponents beside them) and
// the project keeps them on.
TEST_F(Calculo, ScanFeedsEachRunTheExponentsOfThePreviousOne) {
  for (const char* automaticos : {"N", "Y"}) {
    SCOPED_TRACE(automaticos);
    instalarMotor("good");
    QFile::remove(QDir(programas()).filePath(QStringLiteral("runs")));
    w->Check1->setChecked(true);
    w->Check3->setChecked(true);
    Estado& g = estado();
    g.ExpAutomaticos = QLatin1String(automaticos);
    g.ScanActivo = true;
    g.RadioInicialScan = 1.0;
    g.RadioFinalScan = 2.0;
    g.IteracionesScan = 4;
    g.IntervaloScan = 0.25;
    calcular();
    ASSERT_EQ(corridas(), 5);
    const char* radios[] = {"1", "1.25", "1.5", "1.75", "2"};
    const char* anteriores[] = {"1", "1.25", "1.5", "1.75"};
    const bool primeraAutomatica = g.ExpAutomaticos == QLatin1String("Y");
    for (int n = 1; n <= 5; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(claveCorrida(n, "TRIM", "FUNCTION TRIMMING RADIUS 1"), QLatin1String(radios[n - 1]));
      EXPECT_EQ(claveCorrida(n, "MTC", "INITIAL MONTECARLO"), n == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
      EXPECT_EQ(claveCorrida(n, "GTO", "AUTO INITIAL EXP "), primeraAutomatica ? QStringLiteral("Y") : QStringLiteral("N"));
      EXPECT_EQ(claveCorrida(n, "GTO", "GTOs INITIAL EXPONENT 1"),
                n == 1 ? QStringLiteral("1.0") : QStringLiteral("0.%1").arg(n - 1));
      EXPECT_EQ(claveCorrida(n, "GTO", "INITIAL EXP FITTED AT RADIUS"),
                n == 1 ? QString() : QLatin1String(anteriores[n - 2]));
    }
    EXPECT_EQ(w->Text6->text(), QStringLiteral("2.000000"));
    EXPECT_EQ(g.ExpAutomaticos, QLatin1String(automaticos));
    EXPECT_EQ(LeerClave(proyecto() + QStringLiteral("project.krt"), QStringLiteral("AUTOMATIC EXP")),
              QLatin1String(automaticos));
  }
}

// Refusals before any run: nothing is written and the engine never starts.
TEST_F(Calculo, RefusalsStartNothing) {
  instalarMotor("good");
  struct Caso {
    const char* que;
    std::function<void()> preparar;
    int mensaje;
  };
  const Caso casos[] = {
      {"bad list", [&] { w->Text12->setText(QStringLiteral("1,,2")); }, 1342},
      {"FDP tab without data", [&] { w->SSTab4->setCurrentIndex(kFDP); }, 1329},
      {"method 6 with one Gaussian", [&] { w->Tipo_Calculo[5]->setChecked(true); }, 1331},
      // The one initial exponent sets the count, whatever the count typed.
      {"method 6 with one initial exponent and a count of 3", [&] {
         w->Tipo_Calculo[5]->setChecked(true);
         w->Text3->setText(QStringLiteral("3"));
         w->Text8->setText(QStringLiteral("1.0"));
       }, 1331},
      {"101 Gaussians", [&] {
         estado().ExpAutomaticos = QStringLiteral("Y");
         w->Text3->setText(QStringLiteral("101"));
       }, 1342},
      {"trimming radius inside its fall", [&] {
         w->Check1->setChecked(true);
         w->Text6->setText(QStringLiteral("0.4"));
         estado().ModoRadioCorte = true;
         estado().TipoRecorte = QStringLiteral("S");
         estado().DeltaRecorte = 0.5;
       }, 1342},
      {"line break in the data file path", [&] {
         w->SSTab4->setCurrentIndex(kFDP);
         estado().FDPAceptado = true;
         estado().FicheroFDP = QStringLiteral("/data/a\nFDP DATA FILE=/etc/passwd");
       }, 1342},
      // As a project file can hold it: radii 1E-14 apart in a million steps.
      {"scan step finer than a radius is written", [&] {
         w->Check1->setChecked(true);
         Estado& g = estado();
         g.ScanActivo = true;
         g.RadioInicialScan = 5.0;
         g.RadioFinalScan = 5.00000000000001;
         g.IteracionesScan = 1000000;
       }, 2450},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    calcularTrasPreparar(c.preparar);
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_TRUE(falsos.mensajes[0].texto.startsWith(Mensaje(c.mensaje))) << falsos.mensajes[0].texto.toStdString();
    EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1311));
    EXPECT_EQ(corridas(), 0);
    EXPECT_FALSE(QFile::exists(proyecto() + QStringLiteral("p.DAT")));
  }
  // No project and the prompt cancelled: the engine does not start.
  Arrancar();
  estado().CarpetaProyecto.clear();
  w->btcalcular->click();
  EXPECT_EQ(corridas(), 0);
  EXPECT_TRUE(w->MsgGraph->isHidden());
}

// With initial exponents given, their list sets the number of Gaussians: a
// count typed otherwise is told in a box before the run (which fits one
// Gaussian for each exponent), the field then shows the count fitted, and the
// next Calculate runs without the box.
TEST_F(Calculo, ACountTheExponentListOverridesIsTold) {
  instalarMotor("good");
  w->Text3->setText(QStringLiteral("3"));
  w->Text8->setText(QStringLiteral("1.5"));
  falsos.mensajes.clear();
  calcular();
  ASSERT_EQ(corridas(), 1);
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto.toStdString(),
            (Mensaje(2543) + "\n\n" + Mensaje(2544) + " 3\n" + Mensaje(2545) + " 1\n\n" + Mensaje(2546)).toStdString());
  EXPECT_EQ(falsos.mensajes[0].estilo, static_cast<int>(mb::Information));
  EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(24));
  EXPECT_EQ(claveCorrida(1, "GTO", "NUMBER OF GAUSSIAN FUNCTIONS"), QStringLiteral("1"));
  EXPECT_EQ(w->Text3->text(), QStringLiteral("1"));
  EXPECT_TRUE(w->rtbres->toPlainText().startsWith(QStringLiteral("RESULTS F(r) run 1")));
  falsos.mensajes.clear();
  calcular();
  EXPECT_EQ(corridas(), 2);
  EXPECT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
}

// Closing the window while the engine runs: the question, the engine
// stopped, nothing read or written, then the program ends.
TEST_F(Calculo, ClosingDuringARun) {
  instalarMotor("sleep");
  falsos.respuestasMsgBox = {mb::Yes};
  QTimer sondeo;
  sondeo.setInterval(20);
  QObject::connect(&sondeo, &QTimer::timeout, [&] {
    if (EjecucionEnCurso() && QFile::exists(QDir(programas()).filePath(QStringLiteral("pid")))) {
      EXPECT_FALSE(w->menuBar()->isEnabled());
      EXPECT_FALSE(w->Nuevo->isEnabled());
      EXPECT_FALSE(w->btidioma->isEnabled());
      // The bar climbs by 10 a second and wraps after 100.
      EXPECT_FALSE(w->ProgresoCalculo->isHidden());
      falsos.AvanzarReloj(3000);
      EXPECT_EQ(w->ProgresoCalculo->value(), 30);
      falsos.AvanzarReloj(8000);
      EXPECT_EQ(w->ProgresoCalculo->value(), 10);
      w->close();
      sondeo.stop();
    }
  });
  sondeo.start();
  w->btcalcular->click();
  EXPECT_EQ(terminado, 1);
  EXPECT_FALSE(procesoVivo());
  EXPECT_TRUE(w->ProgresoCalculo->isHidden());
  EXPECT_EQ(w->ProgresoCalculo->value(), 0);
  EXPECT_FALSE(w->ControlCalculo->Enabled());
  EXPECT_FALSE(QFile::exists(proyecto() + QStringLiteral("project.krt")));
  EXPECT_TRUE(w->rtbres->toPlainText().isEmpty());
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1152));
}

// Two windows on one project: while the first window's run goes on, the
// second's Calculate is refused with the project's name and leaves the folder
// as it is; once the run has ended the project is free again.
TEST_F(Calculo, ASecondWindowLeavesAProjectInUseAlone) {
  auto segunda = std::make_unique<principal>();
  segunda->terminarPrograma = [] {};
  segunda->LlenarMenuIdiomas(CargarIdiomas());
  segunda->Form_Load();
  segunda->Text8->setText(QStringLiteral("0.5"));  // its own set-up, unlike the first window's
  estado().CarpetaProyecto = proyecto();
  const QString bloqueo = proyecto() + BloqueoProyecto::NombreArchivo();
  // Every file of the folder with its bytes.
  auto carpeta = [&] {
    std::map<QString, QByteArray> archivos;
    for (const QFileInfo& i : QDir(proyecto()).entryInfoList(QDir::Files | QDir::Hidden)) {
      QFile f(i.filePath());
      archivos[i.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    }
    return archivos;
  };
  instalarMotor("sleep");
  std::map<QString, QByteArray> durante, tras;
  QTimer sondeo;
  sondeo.setInterval(20);
  QObject::connect(&sondeo, &QTimer::timeout, [&] {
    if (!EjecucionEnCurso() || !QFile::exists(QDir(programas()).filePath(QStringLiteral("pid")))) return;
    sondeo.stop();
    EXPECT_TRUE(QFile::exists(bloqueo));
    durante = carpeta();
    falsos.mensajes.clear();
    segunda->btcalcular->click();
    tras = carpeta();
    EXPECT_FALSE(segunda->CalculoEnCurso());
    EXPECT_FALSE(segunda->btcalcular->isHidden());
    EXPECT_TRUE(segunda->SSTab1->isEnabled());
    w->btstop->click();
  });
  QFile::remove(QDir(programas()).filePath(QStringLiteral("pid")));
  sondeo.start();
  w->btcalcular->click();
  ASSERT_FALSE(durante.empty());
  EXPECT_EQ(tras, durante);
  EXPECT_EQ(corridas(), 1);
  ASSERT_GE(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1520) + " p\n\n" + Mensaje(1521) + "\n" + bloqueo);
  EXPECT_EQ(falsos.mensajes[0].estilo, mb::Exclamation);
  // The stopped run has let go of the folder: the second window calculates.
  EXPECT_FALSE(QFile::exists(bloqueo));
  instalarMotor("good");
  falsos.mensajes.clear();
  segunda->btcalcular->click();
  EXPECT_TRUE(falsos.mensajes.empty());
  EXPECT_EQ(corridas(), 2);
  EXPECT_EQ(claveCorrida(2, "GTO", "GTOs INITIAL EXPONENT 1"), QStringLiteral("0.5"));
  EXPECT_FALSE(QFile::exists(bloqueo));
}

// A failed run's report shown over the plot keeps its own lines: at the
// window's first size and at its smallest, each of its lines of up to 80
// columns shows whole on one line of the box, which lies within the plot;
// the Results box shows them whole too.
TEST_F(Calculo, AReportOverThePlotKeepsItsOwnLines) {
  instalarMotor("longerror");
  w->show();
  calcular();
  ASSERT_FALSE(w->MsgGraph->isHidden());
  for (const QSize tam : {w->size(), w->minimumSize()}) {
    SCOPED_TRACE(testing::Message() << tam.width() << "x" << tam.height());
    w->resize(tam);
    QApplication::processEvents();
    const QTextDocument* d = w->MsgGraph->document();
    ASSERT_EQ(d->blockCount(), 5);  // the last one empty, after the last line end
    EXPECT_EQ(d->findBlockByNumber(3).text().size(), 79);
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) EXPECT_EQ(b.layout()->lineCount(), 1) << b.blockNumber();
    EXPECT_EQ(w->MsgGraph->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(w->ctrgraficas1->rect().contains(w->MsgGraph->geometry()));
    w->SSTab2->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(w->rtbres->toPlainText(), w->MsgGraph->toPlainText());
    EXPECT_EQ(w->rtbres->horizontalScrollBar()->maximum(), 0);
    w->SSTab2->setCurrentIndex(0);
  }
}

// The failure box over the plot goes with its report: File > New, File > Open
// and the trimming box empty it and hide it, and the next failing Calculate
// shows it again with the new report.
TEST_F(Calculo, TheFailureBoxLeavesThePlotWithItsReport) {
  instalarMotor("longerror");
  const QString krt = dir.filePath(QStringLiteral("other.krt"));
  ASSERT_TRUE(krtview::GuardarProyecto(krt, w->PanelesActuales()));
  w->show();
  const struct {
    const char* que;
    std::function<void()> vaciar;
  } casos[] = {
      {"File > New", [&] {
         falsos.respuestasInputBox = {QStringLiteral("fresh")};
         w->Nuevo->trigger();
       }},
      {"File > Open", [&] {
         falsos.respuestasArchivo = {krt};
         w->Abrir->trigger();
       }},
      {"trimming box", [&] { w->Check1->click(); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    calcular();
    ASSERT_FALSE(w->MsgGraph->isHidden());
    ASSERT_FALSE(w->MsgGraph->toPlainText().isEmpty());
    c.vaciar();
    EXPECT_TRUE(w->MsgGraph->toPlainText().isEmpty()) << w->MsgGraph->toPlainText().toStdString();
    EXPECT_TRUE(w->MsgGraph->isHidden());
  }
  calcular();
  EXPECT_FALSE(w->MsgGraph->isHidden());
  EXPECT_TRUE(w->MsgGraph->toPlainText().startsWith(QStringLiteral("INPUT DATA ERROR")));
  EXPECT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
}

// The main window's file dialogs speak the window's language: their titles
// and the names in their filters come from its section of the language
// file, so no title reads the same in both windows.
TEST_F(Calculo, FileDialogsSpeakTheWindowsLanguage) {
  std::map<QString, QStringList> titulos;
  for (const QString& idioma : {QStringLiteral("English"), QString::fromUtf8("Español")}) {
    SCOPED_TRACE(idioma.toStdString());
    ASSERT_NO_FATAL_FAILURE(ArrancarEnIdioma(idioma));
    estado().CarpetaProyecto = proyecto();
    estado().NombreProyecto = QStringLiteral("p");
    const auto m = [&](int n) { return LeerIni(lng(), idioma, QString::number(n)); };
    const QString todos = QStringLiteral(";;") + m(1537) + QStringLiteral(" (*)");
    const struct {
      const char* que;
      std::function<void()> abrir;
      int titulo;
      QString filtro;
    } casos[] = {
        {"data file link", [&] { w->Label11_Click(); }, 1532, m(1535) + QStringLiteral(" (*.dat)") + todos},
        {"File > Open", [&] { w->Abrir->trigger(); }, 1533, m(1536) + QStringLiteral(" (*.krt)") + todos},
        {"File > Save", [&] { w->Guardar->trigger(); }, 1534, m(1536) + QStringLiteral(" (*.krt)")},
    };
    for (const auto& c : casos) {
      SCOPED_TRACE(c.que);
      falsos.dialogos.clear();
      falsos.respuestasArchivo = {QString()};
      c.abrir();
      ASSERT_EQ(falsos.dialogos.size(), 1u);
      EXPECT_FALSE(m(c.titulo).isEmpty());
      EXPECT_EQ(falsos.dialogos[0].titulo, m(c.titulo));
      EXPECT_EQ(falsos.dialogos[0].filtroOPregunta, c.filtro);
      titulos[idioma] << falsos.dialogos[0].titulo;
    }
    w.reset();
  }
  const QStringList& ingles = titulos[QStringLiteral("English")];
  const QStringList& espanol = titulos[QString::fromUtf8("Español")];
  ASSERT_EQ(ingles.size(), espanol.size());
  for (qsizetype i = 0; i < ingles.size(); ++i) EXPECT_NE(ingles[i], espanol[i]) << ingles[i].toStdString();
}

// Menu Save: the input check, the dialog, the name as chosen.
TEST_F(Calculo, SaveThroughTheMenu) {
  falsos.respuestasArchivo = {QString()};
  w->Guardar->trigger();
  EXPECT_EQ(QDir(proyecto()).entryList(QDir::Files).size(), 0);
  const QString ruta = proyecto() + QStringLiteral("saved.krt");
  falsos.respuestasArchivo = {ruta};
  w->Guardar->trigger();
  QFile f(ruta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray t = f.readAll();
  EXPECT_TRUE(t.contains("\r\nFILE NAME=p\r\n"));
  EXPECT_TRUE(t.contains("\r\nSTOCi=1.0\r\n"));
  EXPECT_TRUE(w->archivoc->isVisible());
  w->Text12->setText(QStringLiteral("1,,2"));
  falsos.mensajes.clear();
  w->Guardar->trigger();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1342) + "\n\nSTO C\u1D62: " + Mensaje(1463) + " 2 (\"\")");
}

// The input check's box names the field and the rule, in the window's words
// and language.
TEST_F(Calculo, InputCheckNamesTheField) {
  instalarMotor("good");
  const struct {
    const char* que;
    std::function<void()> preparar;
    QString campoYRegla;
  } casos[] = {
      {"150 Gaussians", [&] {
         estado().ExpAutomaticos = QStringLiteral("Y");
         w->Text3->setText(QStringLiteral("150"));
       }, Mensaje(24) + ": " + Mensaje(1464) + " 150"},
      {"S-BO powers n", [&] {
         w->SSTab4->setCurrentIndex(kSBO);
         w->Text19->setText(QStringLiteral("3,,1"));
       }, "S-BO n\u1D62: " + Mensaje(1463) + " 2 (\"\")"},
      {"STO term with alpha 0", [&] {
         w->SSTab4->setCurrentIndex(kSTO);
         w->Text2->setText(QStringLiteral("1,0"));
       }, "STO \u03B1\u1D62: " + Mensaje(2223) + " 2 (\"0\")"},
      {"S-BO term with A 0", [&] {
         w->SSTab4->setCurrentIndex(kSBO);
         w->Text17->setText(QStringLiteral("0"));
       }, "S-BO A\u1D62: " + Mensaje(2224) + " 1 (\"0\")"},
      {"trimming radius inside its fall", [&] {
         w->Check1->setChecked(true);
         w->Text6->setText(QStringLiteral("0.4"));
         estado().ModoRadioCorte = true;
         estado().TipoRecorte = QStringLiteral("S");
         estado().DeltaRecorte = 0.5;
       }, "Trimming radius (one for all terms): " + Mensaje(1465) + " 1 (\"0.4\")"},
      // The radii per term left in the field when one radius trims all.
      {"a list as the one trimming radius", [&] {
         w->Check1->setChecked(true);
         estado().ModoRadioCorte = true;
         w->Text6->setText(QStringLiteral("2,5"));
       }, "Trimming radius (one for all terms): " + Mensaje(2812) + " \"2,5\""},
      {"STO alpha below 0", [&] { w->Text2->setText(QStringLiteral("1,-0.5")); },
       "STO \u03B1\u1D62: " + Mensaje(2810) + " 2 (\"-0.5\")"},
      {"initial exponent 0 without the Monte Carlo search", [&] {
         w->Check3->setChecked(false);
         w->Text8->setText(QStringLiteral("0"));
       },
       SinPuntuacionFinal(Mensaje(27)) + ": " + Mensaje(2811) + " 1 (\"0\")"},
      // The count of automatic exponents, emptied by the keys and left, or 0:
      // named, never run as 1.
      {"emptied count with automatic exponents", [&] {
         estado().ExpAutomaticos = QStringLiteral("Y");
         w->show();
         w->Text3->Txt()->setFocus();
         w->Text3->Txt()->selectAll();
         QTest::keyClick(w->Text3->Txt(), Qt::Key_Backspace);
         w->btcalcular->setFocus();
         EXPECT_EQ(w->Text3->text(), QString());
       }, Mensaje(24) + ": " + Mensaje(2813) + " " + Mensaje(2540) + " [1, 100]."},
      {"count 0 with automatic exponents", [&] {
         estado().ExpAutomaticos = QStringLiteral("Y");
         w->Text3->setText(QStringLiteral("0"));
       }, Mensaje(24) + ": " + Mensaje(2540) + " [1, 100]; " + Mensaje(2541) + " 0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    calcularTrasPreparar(c.preparar);
    ASSERT_EQ(falsos.mensajes.size(), 1u);
    EXPECT_EQ(falsos.mensajes[0].texto.toStdString(), (Mensaje(1342) + "\n\n" + c.campoYRegla).toStdString());
    EXPECT_EQ(corridas(), 0);
  }
}

// An initial exponent of 0 that the Monte Carlo search replaces is searched
// from 0 to 1, as the search's dialog shows it, never in the empty interval
// 0 to 0 that the engine refuses.
TEST_F(Calculo, AnInitialExponentTheSearchReplacesIsSearchedFromZeroToOne) {
  instalarMotor("good");
  w->Text8->setText(QStringLiteral("0,2"));
  w->Check3->setChecked(true);
  calcular();
  ASSERT_EQ(corridas(), 1) << (falsos.mensajes.empty() ? std::string() : falsos.mensajes[0].texto.toStdString());
  EXPECT_EQ(claveCorrida(1, "MTC", "INITIAL MONTECARLO"), QStringLiteral("Y"));
  EXPECT_EQ(claveCorrida(1, "MTC", "HIGHEST MONTECARLO EXP 1"), QStringLiteral("1"));
  EXPECT_EQ(claveCorrida(1, "MTC", "HIGHEST MONTECARLO EXP 2"), QStringLiteral("4"));
}

// Menu Save: a name typed without an extension gets ".krt", so that File >
// Open lists it; with no project open the name is asked first, and what
// Save writes, Open takes back.
TEST_F(Calculo, SaveAddsTheExtensionAndNamesTheProjectFirst) {
  Estado& g = estado();
  const struct {
    const char* escrito;
    const char* guardado;
  } nombres[] = {{"my2p", "my2p.krt"}, {"my2p.krt", "my2p.krt"}, {"copy.", "copy.krt"}, {"old.KRT", "old.KRT"}};
  for (const auto& n : nombres) {
    SCOPED_TRACE(n.escrito);
    falsos.respuestasArchivo = {proyecto() + QLatin1String(n.escrito)};
    w->Guardar->trigger();
    EXPECT_TRUE(QFile::exists(proyecto() + QLatin1String(n.guardado)));
  }
  EXPECT_FALSE(QFile::exists(proyecto() + QStringLiteral("my2p")));

  // No project: the prompt of File > New; Cancel saves nothing.
  g.CarpetaProyecto.clear();
  g.NombreProyecto.clear();
  falsos.dialogos.clear();
  falsos.respuestasInputBox = {std::nullopt};
  w->Guardar->trigger();
  ASSERT_EQ(falsos.dialogos.size(), 1u);
  EXPECT_EQ(falsos.dialogos[0].tipo, "InputBox");
  EXPECT_TRUE(g.CarpetaProyecto.isEmpty());
  // A name: its folder, then the file dialog there; Open accepts the file.
  falsos.dialogos.clear();
  falsos.respuestasInputBox = {QStringLiteral("H2s")};
  const QString ruta = QDir(g.CarpetaTrabajo).filePath(QStringLiteral("H2s/fit"));
  falsos.respuestasArchivo = {ruta};
  w->Text12->setText(QStringLiteral("2.5"));
  w->Guardar->trigger();
  ASSERT_EQ(falsos.dialogos.size(), 2u);
  EXPECT_EQ(falsos.dialogos[1].tipo, "Guardar");
  EXPECT_EQ(falsos.dialogos[1].carpetaOInicial, g.CarpetaTrabajo + "/H2s/");
  ASSERT_TRUE(QFile::exists(ruta + ".krt"));
  EXPECT_EQ(LeerClave(ruta + ".krt", QStringLiteral("FILE NAME")), "H2s");
  w->Text12->setText(QStringLiteral("1.0"));
  falsos.mensajes.clear();
  EXPECT_TRUE(w->AbrirProyecto(ruta + ".krt"));
  for (const auto& m : falsos.mensajes) ADD_FAILURE() << m.texto.toStdString();
  EXPECT_EQ(g.NombreProyecto, "H2s");
  EXPECT_EQ(w->Text12->text(), "2.5");
}

// Puts the shell script `guion` in the program folder bin in place of the
// engine, which it finds as bin/engine.
static void EnvolverMotor(const QString& bin, const char* guion) {
  ASSERT_TRUE(QFile::rename(QDir(bin).filePath(QStringLiteral("VEQ-KRT")), QDir(bin).filePath(QStringLiteral("engine"))));
  QFile f(QDir(bin).filePath(QStringLiteral("VEQ-KRT")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(guion);
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The real engine, headless, in a scratch home: a new project through the
// Calculate prompt, the fitted exponents, the result box and the front end's
// own G(r) against the engine's graph file.
class CalculoMotorReal : public VentanaPrincipal {
 protected:
  void SetUp() override {
    VentanaPrincipal::SetUp();
    ASSERT_TRUE(QFile::copy(QStringLiteral(KRT_ENGINE_EXE), QDir(programas()).filePath(QStringLiteral("VEQ-KRT"))));
    QFile(QDir(programas()).filePath(QStringLiteral("VEQ-KRT")))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Arrancar();
  }

  // The engine behind a wrapper that keeps each run's fit input, fitted
  // expansion and report in the program folder (run<n>.DAT, gr<n>.RES,
  // res<n>.RES), and the project "scan" to run in.
  void motorQueGuardaCadaCorrida() {
    ASSERT_NO_FATAL_FAILURE(EnvolverMotor(programas(), R"sh(#!/bin/sh
bin=$(dirname "$0"); d=$(dirname "$1")
n=$(( $(cat "$bin/runs" 2>/dev/null || echo 0) + 1 )); echo $n > "$bin/runs"
cp "$1" "$bin/run$n.DAT"
"$bin/engine" "$@"
cp "$d/G(r).RES" "$bin/gr$n.RES"
cp "$d/scan.RES" "$bin/res$n.RES"
)sh"));
    QDir().mkpath(trabajo() + QStringLiteral("/scan"));
    estado().CarpetaProyecto = trabajo() + QStringLiteral("/scan/");
    estado().NombreProyecto = QStringLiteral("scan");
  }

  // Run n's initial exponents are those run n - 1 fitted, as its expansion
  // file lists them.
  void empiezaDondeAcaboLaAnterior(int n, int gaussianas) {
    const QString dat = QDir(programas()).filePath(QStringLiteral("run%1.DAT").arg(n));
    QFile gr(QDir(programas()).filePath(QStringLiteral("gr%1.RES").arg(n - 1)));
    ASSERT_TRUE(gr.open(QIODevice::ReadOnly));
    const QList<QByteArray> l = gr.readAll().split('\n');
    ASSERT_GT(l.size(), 1 + 2 * gaussianas);
    for (int j = 1; j <= gaussianas; ++j)
      EXPECT_EQ(LeerIni(dat, QStringLiteral("GTO"), QStringLiteral("GTOs INITIAL EXPONENT %1").arg(j)).trimmed(),
                QString::fromUtf8(l[1 + 2 * j]).trimmed());
  }

  // Curve 3 of the window at points 1, 11, ..., 991 against the graph file's
  // fitted curve (100 intervals over the same range).
  void curvaComoElMotor() {
    const Estado& g = estado();
    const auto dib = LeerGraficaDescrita(FicheroDescripcionGrafica(g.CarpetaProyecto, g.NombreProyecto));
    ASSERT_TRUE(dib.has_value());
    const CurvaDescrita* ajustada = dib->curva(3);
    ASSERT_NE(ajustada, nullptr);
    ASSERT_EQ(ajustada->puntosDeclarados, QStringLiteral("101"));
    ASSERT_GE(ajustada->puntos.size(), 100u);
    for (int i = 1; i <= 100; ++i) {
      const int k = 1 + 10 * (i - 1);
      const PuntoXY& p = ajustada->puntos[static_cast<std::size_t>(i - 1)];
      EXPECT_NEAR(g.AbscisasCurvas(3, k), p.x, 1e-10) << k;
      EXPECT_NEAR(g.OrdenadasCurvas(3, k), p.y, 1e-10) << k;
    }
  }
};

// A double click on Calculate, as a user makes it on the real clock: the
// second click falls on Stop, which has just taken Calculate's place, and
// stops nothing; the fit runs to its end.
TEST_F(CalculoMotorReal, ADoubleClickOnCalculateRunsTheFitToItsEnd) {
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  estado().CarpetaProyecto = dir.filePath(QStringLiteral("p/"));
  estado().NombreProyecto = QStringLiteral("p");
  QDir().mkpath(estado().CarpetaProyecto);
  ServiciosQt reales;
  InstalarServicios usar(reales);
  bool segundo = false;
  // The second click as soon as Stop is drawn, while the engine runs: a
  // press, then the double click the system makes of it, and the release.
  struct AlDibujar : QObject {
    std::function<void()> f;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && f) QTimer::singleShot(0, std::exchange(f, nullptr));
      return false;
    }
  } alDibujar;
  alDibujar.f = [&] {
    segundo = EjecucionEnCurso() && !w->btstop->isHidden();
    QTest::mousePress(w->btstop, Qt::LeftButton);
    QTest::mouseDClick(w->btstop, Qt::LeftButton);
    QTest::mouseRelease(w->btstop, Qt::LeftButton);
  };
  w->btstop->installEventFilter(&alDibujar);
  QTest::mouseClick(w->btcalcular, Qt::LeftButton);
  w->btstop->removeEventFilter(&alDibujar);
  EXPECT_TRUE(segundo);
  EXPECT_FALSE(estado().ErrorCalculo);
  EXPECT_TRUE(w->HayResultado()) << w->rtbres->toPlainText().toStdString();
  EXPECT_NE(w->rtbres->toPlainText(), Mensaje(1129));
}

// A double click on Stop, as a user makes it on the real clock, during a
// long real run: the first click stops the run, and the second, which falls
// on Calculate as it comes back, starts none; the window tells of the stop.
TEST_F(CalculoMotorReal, ADoubleClickOnStopStopsTheRunAndStartsNoOther) {
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  estado().CarpetaProyecto = dir.filePath(QStringLiteral("p/"));
  estado().NombreProyecto = QStringLiteral("p");
  QDir().mkpath(estado().CarpetaProyecto);
  estado().ExpAutomaticos = QStringLiteral("Y");
  w->Text3->setText(QStringLiteral("12"));
  w->text5->setText(QStringLiteral("10000"));
  ServiciosQt reales;
  InstalarServicios usar(reales);
  const int intervalo = QApplication::doubleClickInterval();
  struct AlDibujar : QObject {
    std::function<void()> f;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && f) QTimer::singleShot(0, std::exchange(f, nullptr));
      return false;
    }
  } stopDibujado, calcularDibujado;
  bool primero = false, segundo = false;
  int corridas = 0;
  // The first click once Stop has been seen a while; the run is still on.
  std::function<void()> segundoClic;
  stopDibujado.f = [&] {
    QTimer::singleShot(intervalo + 100, [&] {
      primero = EjecucionEnCurso();
      QTest::mouseClick(w->btstop, Qt::LeftButton);
      calcularDibujado.f = segundoClic;
    });
  };
  // The second as soon as Calculate is back and drawn: its press and the
  // double click the system makes of it, and the release.
  segundoClic = [&] {
    segundo = !EjecucionEnCurso() && !w->btcalcular->isHidden();
    QTest::mousePress(w->btcalcular, Qt::LeftButton);
    QTest::mouseDClick(w->btcalcular, Qt::LeftButton);
    QTest::mouseRelease(w->btcalcular, Qt::LeftButton);
  };
  // A run the second click started is counted and ended.
  QTimer vigia;
  vigia.setInterval(20);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (segundo && EjecucionEnCurso()) {
      ++corridas;
      DetenerEjecucion();
    }
  });
  vigia.start();
  w->btstop->installEventFilter(&stopDibujado);
  w->btcalcular->installEventFilter(&calcularDibujado);
  QTest::mouseClick(w->btcalcular, Qt::LeftButton);
  EXPECT_TRUE(primero);
  EXPECT_EQ(w->rtbres->toPlainText(), Mensaje(1129));
  QTest::qWait(2 * intervalo);
  vigia.stop();
  w->btstop->removeEventFilter(&stopDibujado);
  w->btcalcular->removeEventFilter(&calcularDibujado);
  EXPECT_TRUE(segundo);
  EXPECT_EQ(corridas, 0);
  EXPECT_FALSE(EjecucionEnCurso());
  EXPECT_EQ(w->rtbres->toPlainText(), Mensaje(1129));
}

TEST_F(CalculoMotorReal, SlaterFunctionWithThreeAutomaticExponents) {
  falsos.respuestasInputBox = {QStringLiteral("H2")};
  Estado& g = estado();
  w->Text3->setText(QStringLiteral("3"));
  g.ExpAutomaticos = QStringLiteral("Y");
  w->Csalida[3]->setChecked(true);
  w->Check3->setChecked(false);
  w->btcalcular->click();
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  EXPECT_EQ(g.CarpetaProyecto, trabajo() + QStringLiteral("/H2/"));
  EXPECT_FALSE(g.ErrorCalculo);

  QFile res(g.CarpetaProyecto + QStringLiteral("H2.RES"));
  ASSERT_TRUE(res.open(QIODevice::ReadOnly));
  EXPECT_EQ(w->rtbres->toPlainText(), QString::fromUtf8(res.readAll()).replace(QStringLiteral("\r\n"), "\n"));
  // The fitted exponents, largest first (the files may list them in either order).
  const double esperados[] = {2.227660584, 0.4057711562, 0.1098175104};
  std::vector<double> e;
  for (int j = 1; j <= 3; ++j) e.push_back(ANumero(g.TerminosG[j].exponente));
  std::sort(e.begin(), e.end(), std::greater<>());
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(e[j], esperados[j], 5e-9 * esperados[j]) << j;
  curvaComoElMotor();
  EXPECT_TRUE(QFile::exists(g.CarpetaProyecto + QStringLiteral("project.krt")));
  EXPECT_TRUE(w->HayResultado());
}

TEST_F(CalculoMotorReal, PowersAndTypedExponentsWithoutIterations) {
  Estado& g = estado();
  QDir().mkpath(trabajo() + QStringLiteral("/p"));
  g.CarpetaProyecto = trabajo() + QStringLiteral("/p/");
  g.NombreProyecto = QStringLiteral("p");
  w->Text8->setText(QStringLiteral("0.2,2.0"));
  w->text4->setText(QStringLiteral("0,1"));
  w->text5->setText(QStringLiteral("0"));
  w->Check3->setChecked(false);
  w->btcalcular->click();
  // The count of 1 left in its field: the two exponents set it, and a note says so.
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, TextoCuentaDeLosExponentes(1, 2));
  EXPECT_FALSE(g.ErrorCalculo);
  EXPECT_EQ(w->Text3->text(), QStringLiteral("2"));
  EXPECT_EQ(g.TerminosG[2].potenciaR, QStringLiteral("1"));
  // Without iterations the exponents stay as typed; exponent j meets power j
  // only when the fitted expansion file keeps the input order.
  if (ANumero(g.TerminosG[1].exponente) == 2.0 && ANumero(g.TerminosG[2].exponente) == 0.2)
    GTEST_SKIP() << "this engine lists the fitted Gaussians by exponent, not in the order of the input";
  EXPECT_EQ(ANumero(g.TerminosG[1].exponente), 0.2);
  EXPECT_EQ(ANumero(g.TerminosG[2].exponente), 2.0);
  curvaComoElMotor();
}

// An S-BO term with second power 0, C r^2 |2 - r|^0, normalised: the engine
// draws and reports the term the window draws, r^2 on [0, 2] with the
// coefficient sqrt(7 / 2^7).
TEST_F(CalculoMotorReal, AnSBOTermWithoutSecondPowerIsTheTermTheWindowDraws) {
  Estado& g = estado();
  QDir().mkpath(trabajo() + QStringLiteral("/bo"));
  g.CarpetaProyecto = trabajo() + QStringLiteral("/bo/");
  g.NombreProyecto = QStringLiteral("bo");
  w->SSTab4->setCurrentIndex(kSBO);
  w->Text17->setText(QStringLiteral("2.0"));
  w->Text18->setText(QStringLiteral("1.0"));
  w->Text19->setText(QStringLiteral("2"));
  w->Text20->setText(QStringLiteral("0"));
  w->text5->setText(QStringLiteral("0"));
  w->Check3->setChecked(false);
  w->btcalcular->click();
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  ASSERT_FALSE(g.ErrorCalculo) << w->rtbres->toPlainText().toStdString();
  EXPECT_NEAR(ANumero(g.TerminosF[1].coeficiente), std::sqrt(7.0 / 128), 1e-15);
  const QString informe = w->rtbres->toPlainText();
  EXPECT_TRUE(informe.contains(QStringLiteral("\n  1     0.2338536      2.00     2.0000000      0.00\n")))
      << informe.toStdString();
  const auto dib = LeerGraficaDescrita(FicheroDescripcionGrafica(g.CarpetaProyecto, g.NombreProyecto));
  ASSERT_TRUE(dib.has_value());
  const CurvaDescrita* referencia = dib->curva(1);
  ASSERT_NE(referencia, nullptr);
  int dentro = 0;
  for (const PuntoXY& p : referencia->puntos) {
    if (p.x >= 2.0) continue;
    ++dentro;
    EXPECT_NEAR(p.y, ValorTermino(g.TerminosF[1], p.x), 1e-14) << p.x;
  }
  EXPECT_GE(dentro, 40);
}

// A project file with three Gaussians and a blank exponent list, as the
// project writer writes such a panel, opens; Calculate gives the real engine
// a whole fit input (the blank list is "1.0", and the count follows it as for
// typed exponents), the run ends well, and the project file it saves opens
// and runs again.
TEST_F(CalculoMotorReal, AProjectWithABlankExponentListRunsAndRunsAgain) {
  Estado& g = estado();
  g.NombreProyecto = QStringLiteral("blanco");
  PanelesAjuste p = w->PanelesActuales();
  p.Text3 = QStringLiteral("3");
  p.text4 = QStringLiteral("0,0,1");
  p.Text8.clear();
  g.ExpAutomaticos.clear();
  const QString krt = dir.filePath(QStringLiteral("blanco.krt"));
  ASSERT_TRUE(krtview::GuardarProyecto(krt, p));
  {
    QFile f(krt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    ASSERT_TRUE(t.contains("\r\nFITTING GTO NUMBER=3\r\nXPOT=0,0,1\r\n")) << t.constData();
    ASSERT_TRUE(t.contains("\r\nEXPONENTS=\r\nAUTOMATIC EXP=\r\n")) << t.constData();
  }
  ASSERT_TRUE(w->AbrirProyecto(krt));
  ASSERT_EQ(w->Text3->text(), QStringLiteral("3"));
  const QString dat = trabajo() + QStringLiteral("/blanco/blanco.DAT");
  const QString guardado = trabajo() + QStringLiteral("/blanco/project.krt");
  for (const QString& abrir : {QString(), guardado}) {
    SCOPED_TRACE(abrir.isEmpty() ? "the project as written" : "the project the run saved");
    if (!abrir.isEmpty()) {
      ASSERT_TRUE(w->AbrirProyecto(abrir));
    }
    falsos.mensajes.clear();
    w->btcalcular->click();
    // The count of 3 the file holds is told to give way to the list's one.
    if (abrir.isEmpty()) {
      ASSERT_EQ(falsos.mensajes.size(), 1u);
      EXPECT_EQ(falsos.mensajes[0].texto, TextoCuentaDeLosExponentes(3, 1));
    } else {
      ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
    }
    EXPECT_FALSE(g.ErrorCalculo) << w->rtbres->toPlainText().toStdString();
    EXPECT_TRUE(w->HayResultado());
    EXPECT_EQ(LeerIni(dat, QStringLiteral("GTO"), QStringLiteral("NUMBER OF GAUSSIAN FUNCTIONS")), QStringLiteral("1"));
    EXPECT_EQ(LeerIni(dat, QStringLiteral("GTO"), QStringLiteral("GTOs INITIAL EXPONENT 1")), QStringLiteral("1.0"));
    EXPECT_EQ(LeerIni(dat, QStringLiteral("GTO"), QStringLiteral("GTOs EXPONENT FIXED 1")), QStringLiteral("N"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("1.0"));
    EXPECT_EQ(w->text4->text(), QStringLiteral("0"));
    EXPECT_EQ(LeerClave(guardado, QStringLiteral("EXPONENTS")), QStringLiteral("1.0"));
  }
}

// A run of the real engine that ends as a malfunction naming its cause (the
// tabulated radii are so far apart that <F|F> overflows the report's
// numbers): the result box and the plot's message show the engine's report,
// cause included, and no box says only that the engine ended abnormally.
TEST_F(CalculoMotorReal, AMalfunctionShowsItsCause) {
  Estado& g = estado();
  QDir().mkpath(trabajo() + QStringLiteral("/lejos"));
  g.CarpetaProyecto = trabajo() + QStringLiteral("/lejos/");
  g.NombreProyecto = QStringLiteral("lejos");
  const QString datos = g.CarpetaProyecto + QStringLiteral("tabla.dat");
  {
    QFile f(datos);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("5\n1E160 1 0 0\n2E160 0.5 0 0\n3E160 0.33 0 0\n4E160 0.25 0 0\n5E160 0.2 0 0\n");
  }
  w->SSTab4->setCurrentIndex(kFDP);
  falsos.respuestasArchivo = {datos};
  w->Label11_Click();
  ASSERT_TRUE(g.FDPAceptado);
  g.ExpAutomaticos = QStringLiteral("N");
  w->Text3->setText(QStringLiteral("2"));
  w->Text8->setText(QStringLiteral("1E-320,4E-320"));
  w->text5->setText(QStringLiteral("0"));
  w->Check3->setChecked(false);
  w->btcalcular->click();
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  EXPECT_TRUE(g.ErrorCalculo);
  const QString informe = w->rtbres->toPlainText();
  EXPECT_TRUE(informe.contains(Mensaje(1000))) << informe.toStdString();
  // The cause, up to where the report's line goes on over the next.
  const QString causa = Mensaje(2794).section(QLatin1Char(':'), 0, 1);
  EXPECT_TRUE(informe.contains(causa)) << informe.toStdString();
  EXPECT_FALSE(w->MsgGraph->isHidden());
  EXPECT_TRUE(w->MsgGraph->toPlainText().contains(causa));
  // The report's lines end with CR LF, as every file of the engine: no CR
  // shows.
  EXPECT_FALSE(informe.contains(QLatin1Char('\r')));
  EXPECT_FALSE(w->MsgGraph->toPlainText().contains(QLatin1Char('\r')));
  EXPECT_FALSE(w->HayResultado());
}

// Method 6 on exp(-r) fails (it holds G(0) at 0, where F(0) is 1), and its
// report names F(r) in its advice: that report is no result, and the switch
// to the radial distributions leaves the failed run's empty plot as it is,
// in the window and in its picture, until a run ends well.
TEST_F(CalculoMotorReal, TheViewSwitchWaitsForARunThatEndsWell) {
  falsos.respuestasInputBox = {QStringLiteral("m6")};
  Estado& g = estado();
  w->Tipo_Calculo[5]->setChecked(true);
  w->Text3->setText(QStringLiteral("3"));
  g.ExpAutomaticos = QStringLiteral("Y");
  w->Check3->setChecked(false);
  w->btcalcular->click();
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  ASSERT_TRUE(g.ErrorCalculo);
  ASSERT_TRUE(w->rtbres->toPlainText().contains(QStringLiteral("F(r) is not 0 at r = 0")))
      << w->rtbres->toPlainText().toStdString();
  EXPECT_FALSE(w->HayResultado());
  ctrgraficas* plot = w->ctrgraficas1;
  plot->ComponerImagen();  // the picture's pen takes its colour
  const QImage antes = plot->ComponerImagen();
  w->btfunction->click();
  EXPECT_EQ(g.TipoDibujo, 0);
  EXPECT_EQ(w->btfunction->text(), Mensaje(1049));
  EXPECT_EQ(plot->LeyendYCaption(), QStringLiteral("F(r)"));
  for (int i = 1; i <= 20; ++i) {
    if (plot->lbleyenda(i)) {
      EXPECT_TRUE(plot->lbleyenda(i)->isHidden()) << i;
    }
  }
  EXPECT_EQ(plot->ComponerImagen(), antes);
  // Nor do the Gaussian job and the function values take the failure's text
  // for a fit: each says there is none and opens nothing.
  w->btgaussian_Click();
  w->AbrirFuncionF();
  ASSERT_EQ(falsos.mensajes.size(), 2u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1119) + " " + Mensaje(1120));
  EXPECT_EQ(falsos.mensajes[1].texto, Mensaje(1119) + ' ' + Mensaje(1242));
  EXPECT_EQ(gaussian::Tabla::Abierta(), nullptr);
  EXPECT_EQ(FuncionF::Abierto(), nullptr);
  falsos.mensajes.clear();
  // A run that ends well shows a result, which the switch draws.
  w->Tipo_Calculo[0]->setChecked(true);
  w->btcalcular->click();
  ASSERT_FALSE(g.ErrorCalculo) << w->rtbres->toPlainText().toStdString();
  EXPECT_TRUE(w->HayResultado());
  w->btfunction->click();
  EXPECT_EQ(g.TipoDibujo, 1);
  EXPECT_EQ(plot->LeyendYCaption(), QStringLiteral("D(F,r)"));
  w->AbrirFuncionF();
  ASSERT_NE(FuncionF::Abierto(), nullptr);
  FuncionF::Abierto()->close();
}

// A radius scan with the real engine behind a wrapper that keeps each run's
// files.
TEST_F(CalculoMotorReal, RadiusScan) {
  const QString bin = programas();
  ASSERT_NO_FATAL_FAILURE(motorQueGuardaCadaCorrida());
  Estado& g = estado();
  w->Check1->setChecked(true);
  g.TipoRecorte = QStringLiteral("T");
  w->Tipo_Calculo[2]->setChecked(true);
  w->Text8->setText(QStringLiteral("0.5,3.0"));
  w->Text3->setText(QStringLiteral("2"));
  w->text5->setText(QStringLiteral("20"));
  g.ScanActivo = true;
  // Radii about 3: cut at 1 to 2, exp(-r) leaves two Gaussians nothing to
  // tell apart, and Powell merges their exponents into one (a malfunction).
  // A falling scan at a step of 5E-07, which six decimals cannot hold: each
  // run's radius is initial + k (final - initial) / 4, written whole.
  g.RadioInicialScan = 3.000002;
  g.RadioFinalScan = 3.0;
  g.IteracionesScan = 4;
  g.IntervaloScan = 5e-7;
  w->btcalcular->click();
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  EXPECT_FALSE(g.ErrorCalculo);
  const char* radios[] = {"3.000002", "3.0000015", "3.000001", "3.0000005", "3"};
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const QString dat = QDir(bin).filePath(QStringLiteral("run%1.DAT").arg(n));
    ASSERT_TRUE(QFile::exists(dat));
    EXPECT_EQ(LeerIni(dat, QStringLiteral("TRIM"), QStringLiteral("FUNCTION TRIMMING RADIUS 1")), QLatin1String(radios[n - 1]));
    EXPECT_EQ(LeerIni(dat, QStringLiteral("TRIM"), QStringLiteral("TRIMMING TYPE")), QStringLiteral("T"));
    if (n == 1) continue;
    empiezaDondeAcaboLaAnterior(n, 2);
    // Each radius with every digit that tells it from the next.
    QFile res(QDir(bin).filePath(QStringLiteral("res%1.RES").arg(n)));
    ASSERT_TRUE(res.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(res.readAll()).contains(Mensaje(2897) + ' ' + radios[n - 2] + "\r\n"));
  }
  EXPECT_FALSE(QFile::exists(QDir(bin).filePath(QStringLiteral("run6.DAT"))));
  EXPECT_EQ(w->Text6->text(), QStringLiteral("3.000000"));
  EXPECT_TRUE(w->HayResultado());
}

// A scan from automatic initial exponents: the first run takes them (both
// starts); each later run runs the exponents fitted at the radius before
// beside the two automatic starts, and its report names the three, the
// radius as the range lines write radii. From automatic exponents alone, the
// run at 4.5 ended with merged exponents and stopped the scan there.
TEST_F(CalculoMotorReal, RadiusScanFromAutomaticExponents) {
  const QString bin = programas();
  ASSERT_NO_FATAL_FAILURE(motorQueGuardaCadaCorrida());
  Estado& g = estado();
  w->Check1->setChecked(true);
  w->Tipo_Calculo[0]->setChecked(true);
  w->Text3->setText(QStringLiteral("3"));
  g.ExpAutomaticos = QStringLiteral("Y");
  g.ScanActivo = true;
  g.RadioInicialScan = 3.0;
  g.RadioFinalScan = 6.0;
  g.IteracionesScan = 4;
  g.IntervaloScan = 0.75;
  w->btcalcular->click();
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  EXPECT_FALSE(g.ErrorCalculo);
  const char* anteriores[] = {"3.000", "3.750", "4.500", "5.250"};
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const QString dat = QDir(bin).filePath(QStringLiteral("run%1.DAT").arg(n));
    ASSERT_TRUE(QFile::exists(dat));
    QFile res(QDir(bin).filePath(QStringLiteral("res%1.RES").arg(n)));
    ASSERT_TRUE(res.open(QIODevice::ReadOnly));
    const QString informe = QString::fromUtf8(res.readAll());
    EXPECT_FALSE(informe.contains(QStringLiteral("MALFUNCTION")));
    EXPECT_EQ(LeerIni(dat, QStringLiteral("GTO"), QStringLiteral("AUTO INITIAL EXP ")), QStringLiteral("Y"));
    if (n == 1) {
      EXPECT_TRUE(informe.contains(Mensaje(2890)));
      continue;
    }
    EXPECT_FALSE(informe.contains(Mensaje(2890)));
    EXPECT_TRUE(informe.contains(Mensaje(2904).section(QLatin1Char(' '), 0, 5))) << informe.toStdString();
    // The start kept or the line of the scan's start, with its radius.
    const QString radio = QLatin1String(anteriores[n - 2]);
    EXPECT_TRUE(informe.contains(Mensaje(2905) + QLatin1Char(' ') + radio + "\r\n") ||
                informe.contains(Mensaje(2908) + QLatin1Char(' ') + radio + QLatin1Char(':')))
        << informe.toStdString();
    empiezaDondeAcaboLaAnterior(n, 3);
  }
  EXPECT_FALSE(QFile::exists(QDir(bin).filePath(QStringLiteral("run6.DAT"))));
  EXPECT_EQ(w->Text6->text(), QStringLiteral("6.000000"));
  EXPECT_TRUE(w->HayResultado());
  EXPECT_EQ(g.ExpAutomaticos, QStringLiteral("Y"));
  EXPECT_EQ(LeerClave(g.CarpetaProyecto + QStringLiteral("project.krt"), QStringLiteral("AUTOMATIC EXP")),
            QStringLiteral("Y"));
}

// Ne 2s, an atomic orbital written as its 28 s-type primitives, by four
// Gaussians from automatic exponents, scanned from 1.78427 to 2.2303375: the
// fit at 1.78427 has another shape than the one at 2.2303375 wants. Going on
// from it alone ended at 6.79e-3; the run keeps the automatic start's fit,
// which ends at 3.11e-3, as a fresh fit there does, and says so.
TEST_F(CalculoMotorReal, AScanRunEndsAsWellAsAFreshFitWhereTheFitBeforeHasAnotherShape) {
  const QString bin = programas();
  ASSERT_NO_FATAL_FAILURE(motorQueGuardaCadaCorrida());
  Estado& g = estado();
  w->SSTab4->setCurrentIndex(kGTO);
  w->Menu_NoNorm_Fr_Click();
  w->Textextend1->setText(QStringLiteral(
      "0.01,0.022,0.0484,0.10648,0.234256,0.5153632,1.13379904,2.494357888,5.4875873536,12.072692178,26.559922791,"
      "58.431830141,128.55002631,282.81005788,622.18212734,1368.8006802,3011.3614963,6624.9952919,14574.989642,"
      "32064.977213,70542.949869,155194.48971,341427.87736,751141.3302,1652510.9264,3635524.0382,7998152.884,"
      "17595936.345"));
  w->Text10->setText(QStringLiteral(
      "5.232395612955565e-06,-3.889837333303698e-05,0.00018720569022632533,0.0004690440478466062,"
      "0.08016420629614789,0.5694798980128738,1.2722005524006288,1.1808495998528348,-0.471143059603436,"
      "-2.5062462336624964,-3.2778507658536147,-3.058255509391132,-2.4295638893417846,-1.7740975625725974,"
      "-1.236127411839837,-0.8481064161265519,-0.5742907693448115,-0.38952705825631545,-0.2620195546720307,"
      "-0.1776540664173409,-0.11885339626798402,-0.08138469039554111,-0.05296041410028379,-0.03896083608932669,"
      "-0.020521431505974543,-0.023788770931032013,-0.0003517826793242201,-0.019661713990162474"));
  w->Text11->setText(QStringLiteral("0"));
  w->Check1->setChecked(true);
  g.TipoRecorte = QStringLiteral("T");
  w->Tipo_Calculo[0]->setChecked(true);
  w->Csalida[1]->setChecked(true);
  w->Vsalida->setValue(10);
  w->text5->setText(QStringLiteral("500"));
  w->Check3->setChecked(false);
  w->Text3->setText(QStringLiteral("4"));
  g.ExpAutomaticos = QStringLiteral("Y");
  g.ScanActivo = true;
  g.RadioInicialScan = 1.78427;
  g.RadioFinalScan = 2.2303375;
  g.IteracionesScan = 1;
  g.IntervaloScan = 2.2303375 - 1.78427;
  w->btcalcular->click();
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  EXPECT_FALSE(g.ErrorCalculo);
  const QString dat = QDir(bin).filePath(QStringLiteral("run2.DAT"));
  EXPECT_EQ(LeerIni(dat, QStringLiteral("TRIM"), QStringLiteral("FUNCTION TRIMMING RADIUS 1")), QStringLiteral("2.2303375"));
  EXPECT_EQ(LeerIni(dat, QStringLiteral("GTO"), QStringLiteral("INITIAL EXP FITTED AT RADIUS")), QStringLiteral("1.78427"));
  empiezaDondeAcaboLaAnterior(2, 4);
  QFile res(QDir(bin).filePath(QStringLiteral("res2.RES")));
  ASSERT_TRUE(res.open(QIODevice::ReadOnly));
  const QString informe = QString::fromUtf8(res.readAll());
  // The final error as the report prints it.
  const QString final = informe.section(Mensaje(1020), 1, 1).section(QLatin1Char('='), 1, 1).section(QLatin1Char('\r'), 0, 0);
  ASSERT_TRUE(EsNumerico(final)) << informe.toStdString();
  EXPECT_LT(ANumero(final), 3.2e-3) << informe.toStdString();
  EXPECT_GT(ANumero(final), 3.0e-3) << informe.toStdString();
  // An automatic start kept; the scan's start ended higher, named with its radius.
  EXPECT_TRUE(informe.contains(Mensaje(2891)) || informe.contains(Mensaje(2892))) << informe.toStdString();
  EXPECT_TRUE(informe.contains(Mensaje(2908) + QStringLiteral(" 1.78427: ") + Mensaje(2909)))
      << informe.toStdString();
  EXPECT_EQ(w->Text6->text(), QStringLiteral("2.2303375"));
  EXPECT_TRUE(w->HayResultado());
}

// A scan's later run that ends badly: exp(-r) cut at 5, then at 3.5, by four
// Gaussians typed 0.2, 1, 5 and 25, Taylor, 50 iterations. The run at 3.5,
// from the fit at 5, ends with merged exponents. The report, in the result
// box and over the plot, names its radius, where its start came from and the
// last radius that ended well, and how other initial exponents or a search
// reach it: both ways, followed, end well at 3.5 (a scan started there from
// the typed exponents, and one on from 5 in smaller steps).
TEST_F(CalculoMotorReal, AScansFailedRunSaysWhereTheScanStandsAndWhatReachesIt) {
  const QString bin = programas();
  ASSERT_NO_FATAL_FAILURE(motorQueGuardaCadaCorrida());
  Estado& g = estado();
  w->Check1->setChecked(true);
  g.TipoRecorte = QStringLiteral("T");
  w->Tipo_Calculo[0]->setChecked(true);
  w->Csalida[3]->setChecked(true);
  w->Vsalida->setValue(10);
  w->Text8->setText(QStringLiteral("0.2,1,5,25"));
  w->Text3->setText(QStringLiteral("4"));
  w->text5->setText(QStringLiteral("50"));
  w->Check3->setChecked(false);
  const auto barrer = [&](double inicial, double final, int pasos) {
    QFile::remove(QDir(bin).filePath(QStringLiteral("runs")));
    g.ScanActivo = true;
    g.RadioInicialScan = inicial;
    g.RadioFinalScan = final;
    g.IteracionesScan = pasos;
    g.IntervaloScan = (final - inicial) / pasos;
    w->btcalcular->click();
  };
  const auto informeDe = [&](int n) {
    QFile res(QDir(bin).filePath(QStringLiteral("res%1.RES").arg(n)));
    return res.open(QIODevice::ReadOnly) ? QString::fromUtf8(res.readAll()) : QString();
  };
  // Lines of the report as written, their leading blanks and line ends dropped.
  const auto lineas = [](const QString& informe) {
    QStringList l = informe.split(QLatin1Char('\n'));
    for (QString& x : l) x = x.trimmed();
    return l;
  };

  barrer(5.0, 3.5, 1);
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  EXPECT_TRUE(g.ErrorCalculo);
  EXPECT_FALSE(w->HayResultado());
  EXPECT_EQ(w->Text6->text(), QStringLiteral("3.500000"));
  const QString informe = w->rtbres->toPlainText();
  ASSERT_TRUE(informe.contains(Mensaje(1410).left(20))) << informe.toStdString();
  const QStringList l = lineas(informe);
  for (const QString& esperada :
       {Mensaje(2920) + QStringLiteral(" 3.500"), Mensaje(2897) + QStringLiteral(" 5.000"),
        Mensaje(2921) + QStringLiteral(" 5.000"), Mensaje(2922), Mensaje(2923) + QStringLiteral(" 3.500;"), Mensaje(2924)})
    EXPECT_TRUE(l.contains(esperada)) << esperada.toStdString() << "\n" << informe.toStdString();
  EXPECT_FALSE(w->MsgGraph->isHidden());
  EXPECT_TRUE(w->MsgGraph->toPlainText().contains(Mensaje(2920) + QStringLiteral(" 3.500")));

  // A scan started at 3.5: its first run takes the typed exponents there.
  barrer(3.5, 3.0, 1);
  EXPECT_EQ(LeerIni(QDir(bin).filePath(QStringLiteral("run1.DAT")), QStringLiteral("TRIM"),
                    QStringLiteral("FUNCTION TRIMMING RADIUS 1")),
            QStringLiteral("3.5"));
  EXPECT_FALSE(informeDe(1).contains(QStringLiteral("MALFUNCTION"))) << informeDe(1).toStdString();
  // On from 5 in smaller steps: the run at 3.5 starts from the fit at 4.
  falsos.mensajes.clear();
  barrer(5.0, 3.5, 3);
  ASSERT_TRUE(falsos.mensajes.empty()) << falsos.mensajes[0].texto.toStdString();
  EXPECT_FALSE(g.ErrorCalculo) << w->rtbres->toPlainText().toStdString();
  EXPECT_EQ(w->Text6->text(), QStringLiteral("3.500000"));
  EXPECT_TRUE(informeDe(4).contains(Mensaje(2897) + QStringLiteral(" 4.000\r\n"))) << informeDe(4).toStdString();
}

// A scan's run whose fit input cannot be written (as on a disk that filled
// after the run before): nothing of that run is written or removed, and the
// window shows what the folder holds, the whole results of the radius before
// at its radius, with the file's error and where the scan stopped.
TEST_F(CalculoMotorReal, AScanThatCannotWriteItsNextRunShowsTheRunBefore) {
  const QString bin = programas();
  // The engine's runs, and after the first a folder in the way of the next
  // fit input file's scratch file.
  ASSERT_NO_FATAL_FAILURE(EnvolverMotor(bin, R"sh(#!/bin/sh
bin=$(dirname "$0"); d=$(dirname "$1")
n=$(( $(cat "$bin/runs" 2>/dev/null || echo 0) + 1 )); echo $n > "$bin/runs"
"$bin/engine" "$@"
[ $n = 1 ] && mkdir "$1.part"
exit 0
)sh"));
  QDir().mkpath(trabajo() + QStringLiteral("/scan"));
  Estado& g = estado();
  g.CarpetaProyecto = trabajo() + QStringLiteral("/scan/");
  g.NombreProyecto = QStringLiteral("scan");
  w->Check1->setChecked(true);
  w->Tipo_Calculo[0]->setChecked(true);
  w->Text3->setText(QStringLiteral("2"));
  w->Text8->setText(QStringLiteral("0.5,3.0"));
  w->text5->setText(QStringLiteral("20"));
  w->Check3->setChecked(false);
  g.ScanActivo = true;
  g.RadioInicialScan = 6.0;
  g.RadioFinalScan = 5.0;
  g.IteracionesScan = 2;
  g.IntervaloScan = -0.5;
  w->btcalcular->click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  const QString caja = falsos.mensajes[0].texto;
  EXPECT_TRUE(caja.contains(g.CarpetaProyecto + QStringLiteral("scan.DAT"))) << caja.toStdString();
  EXPECT_TRUE(caja.endsWith(TextoScanDetenidoAntes(QStringLiteral("5.500000"), QStringLiteral("6.000000"))))
      << caja.toStdString();
  EXPECT_EQ(QFile(QDir(bin).filePath(QStringLiteral("runs"))).exists(), true);
  // The results of 6, from the folder, at 6.
  EXPECT_EQ(w->Text6->text(), QStringLiteral("6.000000"));
  EXPECT_FALSE(g.ErrorCalculo);
  EXPECT_TRUE(w->HayResultado());
  QFile res(g.CarpetaProyecto + QStringLiteral("scan.RES"));
  ASSERT_TRUE(res.open(QIODevice::ReadOnly));
  EXPECT_EQ(w->rtbres->toPlainText(), QString::fromUtf8(res.readAll()).remove(QLatin1Char('\r')));
  EXPECT_TRUE(w->MsgGraph->isHidden());
  EXPECT_EQ(LeerIni(g.CarpetaProyecto + QStringLiteral("scan.DAT"), QStringLiteral("TRIM"),
                    QStringLiteral("FUNCTION TRIMMING RADIUS 1")),
            QStringLiteral("6"));
  ASSERT_NO_FATAL_FAILURE(curvaComoElMotor());
}

// A project folder made read-only while a run goes on, then writable again:
// the window could not remove its hold when the run ended, and that hold is
// its own: the next Calculate runs, and no box speaks of another window.
TEST_F(CalculoMotorReal, AHoldTheWindowCouldNotRemoveIsItsOwn) {
  ASSERT_NO_FATAL_FAILURE(EnvolverMotor(programas(), R"sh(#!/bin/sh
bin=$(dirname "$0"); d=$(dirname "$1")
"$bin/engine" "$@"
[ -e "$bin/hecho" ] && exit 0
touch "$bin/hecho"
if [ "$(id -u)" = 0 ]; then chattr +i "$d" 2>/dev/null; else chmod a-w "$d"; fi
exit 0
)sh"));
  QDir().mkpath(trabajo() + QStringLiteral("/solo"));
  Estado& g = estado();
  g.CarpetaProyecto = trabajo() + QStringLiteral("/solo/");
  g.NombreProyecto = QStringLiteral("solo");
  w->Text3->setText(QStringLiteral("2"));
  w->Text8->setText(QStringLiteral("0.5,3.0"));
  w->text5->setText(QStringLiteral("20"));
  w->Check3->setChecked(false);
  w->btcalcular->click();
  const QString bloqueo = g.CarpetaProyecto + BloqueoProyecto::NombreArchivo();
  {
    // Writable again, however the wrapper took the writes away.
    CarpetaBloqueada otraVez(g.CarpetaProyecto);
  }
  if (!QFile::exists(bloqueo)) GTEST_SKIP() << "the folder could not be made read-only here";
  EXPECT_TRUE(w->HayResultado());
  falsos.mensajes.clear();
  w->btcalcular->click();
  for (const auto& m : falsos.mensajes) ADD_FAILURE() << m.texto.toStdString();
  EXPECT_FALSE(g.ErrorCalculo);
  EXPECT_TRUE(w->HayResultado());
  EXPECT_FALSE(QFile::exists(bloqueo));
}

// One click on Stop ends a ten-Gaussian run of the real engine at once,
// whatever it is doing: the Monte Carlo search, the method, a step of a
// radius scan, or the front end between two steps (the click waits in the
// queue and ends the step that starts next). A wrapper runs the engine under
// its own process id, its console into a file of the run, so that the test
// sees the phase. Were the click unheard, the search would reach the method
// and every run would end with the report of its end.
TEST_F(CalculoMotorReal, OneStopClickEndsTheRunInEveryPhase) {
  const QString bin = programas();
  ASSERT_NO_FATAL_FAILURE(EnvolverMotor(bin, R"sh(#!/bin/sh
bin=$(dirname "$0")
n=$(( $(cat "$bin/runs" 2>/dev/null || echo 0) + 1 )); echo $n > "$bin/runs"
echo $$ > "$bin/pid$n"
exec "$bin/engine" "$@" > "$bin/out$n"
)sh"));
  const auto leer = [&bin](const QString& nombre) {
    QFile f(QDir(bin).filePath(nombre));  // a name in the program folder, or a whole path
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  const auto corridas = [&] { return leer(QStringLiteral("runs")).trimmed().toInt(); };
  const auto consola = [&](int n) { return leer(QStringLiteral("out%1").arg(n)); };
  const QString leyendo = Mensaje(1322).trimmed(), metodo = Mensaje(32).trimmed();

  struct Fase {
    const char* nombre;
    bool montecarlo;
    bool scan;
    int corrida;                        // the run that the click ends
    std::function<bool(int)> momento;   // the click now, in that run (polled)
  };
  int esperas = 0;  // polls since the engine began to read its input
  const std::vector<Fase> fases = {
      {"Monte Carlo search", true, false, 1,
       [&](int n) { return consola(n).contains(leyendo) && !consola(n).contains(metodo) && ++esperas > 10; }},
      {"the method", false, false, 1, [&](int n) { return consola(n).contains(metodo); }},
      {"a step of the scan", false, true, 2, [&](int n) { return consola(n).contains(metodo); }},
      {"between two steps of the scan", false, true, 2, nullptr},
  };
  Estado& g = estado();
  for (const Fase& f : fases) {
    SCOPED_TRACE(f.nombre);
    for (const QString& viejo : QDir(bin).entryList({QStringLiteral("runs"), QStringLiteral("out*"), QStringLiteral("pid*")}))
      QFile::remove(QDir(bin).filePath(viejo));
    Arrancar();
    falsos.mensajes.clear();
    QDir().mkpath(trabajo() + QStringLiteral("/diez"));
    g.CarpetaProyecto = trabajo() + QStringLiteral("/diez/");
    g.NombreProyecto = QStringLiteral("diez");
    g.ExpAutomaticos = QStringLiteral("N");
    w->Tipo_Calculo[0]->setChecked(true);
    w->Text8->setText(QStringLiteral("0.02,0.06,0.15,0.4,1.0,2.5,6.0,15.0,40.0,100.0"));
    w->Text3->setText(QStringLiteral("10"));
    w->Check3->setChecked(f.montecarlo);
    w->Combo2->setCurrentText(QStringLiteral("1000"));
    if (f.scan) {
      // Ten iterations a step: each step ends well in a few seconds.
      w->text5->setText(QStringLiteral("10"));
      w->Check1->setChecked(true);
      g.TipoRecorte = QStringLiteral("T");
      g.ScanActivo = true;
      g.RadioInicialScan = 30.0;
      g.RadioFinalScan = 40.0;
      g.IteracionesScan = 10;
      g.IntervaloScan = 1.0;
    }
    int clics = 0;
    const auto pulsar = [&](bool enCola) {
      ++clics;
      // The user saw Stop before clicking it.
      falsos.AvanzarReloj(QApplication::doubleClickInterval());
      const QPoint centro = w->btstop->rect().center();
      for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        auto* e = new QMouseEvent(tipo, centro, w->btstop->mapToGlobal(centro), Qt::LeftButton,
                                  tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        if (enCola) {
          QCoreApplication::postEvent(w->btstop, e);
        } else {
          QApplication::sendEvent(w->btstop, e);
          delete e;
        }
      }
    };
    QTimer sondeo;
    sondeo.setInterval(20);
    esperas = 0;
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
      if (clics == 0 && f.momento && EjecucionEnCurso() && corridas() == f.corrida && f.momento(f.corrida)) pulsar(false);
    });
    // Between two steps: the scan writes the next radius into the radius
    // field just before it starts that step's engine.
    const QString segundo = Formato(31.0, QStringLiteral("#0.000000"));
    QObject::connect(w->Text6, &QLineEdit::textChanged, [&](const QString& t) {
      if (clics == 0 && !f.momento && t == segundo) pulsar(true);
    });
    sondeo.start();
    w->btcalcular->click();
    sondeo.stop();
    ASSERT_EQ(clics, 1);
    EXPECT_TRUE(falsos.mensajes.empty());
    // The run clicked was the last (a step stopped as it starts may end
    // before the wrapper counts it); it was cut short: its report is none
    // or the one the engine writes before it computes, not the one of a
    // run that ended (well or not); no engine is left.
    EXPECT_LE(corridas(), f.corrida);
    EXPECT_GE(corridas(), f.corrida - 1);
    EXPECT_FALSE(QFile::exists(g.CarpetaProyecto + QStringLiteral("G(r).RES")));
    const QString informe = leer(g.CarpetaProyecto + QStringLiteral("diez.RES"));
    EXPECT_TRUE(informe.isEmpty() || informe.contains(Mensaje(1002))) << informe.toStdString();
    for (int n = 1; n <= corridas(); ++n) {
      const int pid = leer(QStringLiteral("pid%1").arg(n)).trimmed().toInt();
      ASSERT_GT(pid, 0);
      EXPECT_NE(::kill(pid, 0), 0) << n;
    }
    EXPECT_FALSE(EjecucionEnCurso());
    EXPECT_TRUE(w->rtbres->toPlainText().startsWith(Mensaje(1129)));
    EXPECT_FALSE(w->btcalcular->isHidden());
    if (f.montecarlo) {
      EXPECT_FALSE(consola(f.corrida).contains(metodo)) << "the method began after the click";
    }
  }
}

// The view button switches between the functions and the radial
// distributions N r^P F(r)^2 of the checked curves.
TEST_F(Calculo, PlotViews) {
  Estado& g = estado();
  w->MostrarResultado(QStringLiteral("RESULTS F(r)"));
  for (int k = 1; k <= kPuntosCurva; ++k)
    for (int s = 1; s <= 3; ++s) {
      g.AbscisasCurvas(s, k) = 2.0;
      g.OrdenadasCurvas(s, k) = s == 3 ? 1.5 : 0.5;
    }
  g.CteNormCurva[2] = 3.0;
  g.CteNormCurva[3] = 1.0;
  g.PotenciaCriterio = 2.0;
  g.MaximoR = 10.0;
  g.MaximoDist = 2.0;
  w->Func_Dibujo[0]->setChecked(false);
  w->Func_Dibujo[1]->setChecked(true);
  w->Func_Dibujo[2]->setChecked(true);
  g.TipoDibujo = 0;
  g.MaximoR = 10.0;  // the boxes' clicks rescaled
  g.MaximoDist = 2.0;
  w->btfunction->click();
  EXPECT_EQ(g.TipoDibujo, 1);
  EXPECT_EQ(w->ctrgraficas1->NumGraf(), QStringLiteral("2"));
  EXPECT_EQ(w->ctrgraficas1->LeyendYCaption(), QStringLiteral("D(F,r)"));
  EXPECT_EQ(w->btfunction->text(), Mensaje(1090) + QLatin1Char(' ') + Mensaje(1091));
  EXPECT_DOUBLE_EQ(g.Curvas[1].Puntos[1].y, 3.0);  // 3 x 2^2 x 0.5^2
  EXPECT_DOUBLE_EQ(g.Curvas[2].Puntos[1].y, 9.0);  // 1 x 2^2 x 1.5^2
  EXPECT_DOUBLE_EQ(g.Curvas[1].PosX, 6.5);
  EXPECT_DOUBLE_EQ(g.Curvas[1].PosY, 2.0);
  EXPECT_DOUBLE_EQ(g.Curvas[2].PosY, 1.9);
  w->btfunction->click();
  EXPECT_EQ(g.TipoDibujo, 0);
  EXPECT_EQ(w->ctrgraficas1->LeyendYCaption(), QStringLiteral("F(r)"));
  EXPECT_EQ(w->btfunction->text(), Mensaje(1049));
  EXPECT_DOUBLE_EQ(g.Curvas[2].Puntos[1].y, 1.5);
  // No box checked: the view and the caption stay.
  for (QCheckBox* c : w->Func_Dibujo) c->setChecked(false);
  w->btfunction->click();
  EXPECT_EQ(g.TipoDibujo, 0);
  EXPECT_EQ(w->btfunction->text(), Mensaje(1049));
  // Without a result the button does nothing.
  w->Func_Dibujo[2]->setChecked(true);
  w->borrar_GraphText();
  w->btfunction->click();
  EXPECT_EQ(g.TipoDibujo, 0);
}

// Every set of checked boxes, in both views, reached by a box change and by
// the view button: the curve in each slot, the count, the captions and the
// view state.
TEST_F(Calculo, PlotViewsByTheCheckedBoxes) {
  Estado& g = estado();
  w->MostrarResultado(QStringLiteral("RESULTS F(r)"));
  // Curve s is s everywhere, and its distribution s^2: a slot names its curve.
  for (int s = 1; s <= 3; ++s) {
    for (int k = 1; k <= kPuntosCurva; ++k) {
      g.AbscisasCurvas(s, k) = 0.01 * k;
      g.OrdenadasCurvas(s, k) = s;
    }
    g.CteNormCurva[s] = 1.0;
  }
  g.PotenciaCriterio = 0.0;
  const QString funciones = Mensaje(1049), distribuciones = Mensaje(1090) + QLatin1Char(' ') + Mensaje(1091);
  auto marcar = [&](const std::array<int, 3>& casillas) {
    for (QCheckBox* c : w->Func_Dibujo) c->setChecked(false);
    for (int i = 0; i < 3; ++i) w->Func_Dibujo[static_cast<std::size_t>(i)]->setChecked(casillas[i] == 1);
  };
  struct Vista {
    const char* como;
    int tipo;
    const char* ejeY;
  };
  auto comprobar = [&](const std::vector<int>& curvas, const Vista& v) {
    SCOPED_TRACE(v.como);
    EXPECT_EQ(w->ctrgraficas1->NumGraf(), QString::number(curvas.size()));
    for (std::size_t i = 0; i < curvas.size(); ++i) {
      const double y = curvas[i];
      EXPECT_DOUBLE_EQ(g.Curvas[static_cast<int>(i) + 1].Puntos[500].y, v.tipo == 1 ? y * y : y) << i;
    }
    EXPECT_EQ(g.TipoDibujo, v.tipo);
    EXPECT_EQ(w->ctrgraficas1->LeyendXCaption(), QStringLiteral("r"));
    EXPECT_EQ(w->ctrgraficas1->LeyendYCaption(), QLatin1String(v.ejeY));
    EXPECT_EQ(w->btfunction->text(), v.tipo == 1 ? distribuciones : funciones);
  };
  struct Caso {
    std::array<int, 3> casillas;
    std::vector<int> curvas;  // the curve of each slot
    const char* ejeFunciones;  // y caption of the function view built by a box change
  };
  const Caso casos[] = {
      {{1, 0, 0}, {1}, "F(r)"},       {{0, 1, 0}, {2}, "F(r)"},       {{0, 0, 1}, {3}, "G(r)"},
      {{1, 1, 0}, {1, 2}, "F(r)"},    {{1, 0, 1}, {1, 3}, "F(r)"},    {{0, 1, 1}, {2, 3}, "F(r)"},
      {{1, 1, 1}, {1, 2, 3}, "F(r)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.casillas[0] << c.casillas[1] << c.casillas[2]);
    g.TipoDibujo = 0;
    marcar(c.casillas);
    comprobar(c.curvas, {"functions, by the boxes", 0, c.ejeFunciones});
    w->btfunction->click();
    comprobar(c.curvas, {"distributions, by the button", 1, "D(F,r)"});
    marcar(c.casillas);
    comprobar(c.curvas, {"distributions, by the boxes", 1, "D(F,r)"});
    w->btfunction->click();
    comprobar(c.curvas, {"functions, by the button", 0, "F(r)"});
  }
  // No box checked: an empty frame; the view and its captions stay as the
  // last box left them, in either view.
  for (int tipo : {0, 1}) {
    SCOPED_TRACE(tipo);
    marcar({1, 1, 1});
    if (tipo == 1) w->btfunction->click();
    w->Func_Dibujo[0]->setChecked(false);
    w->Func_Dibujo[1]->setChecked(false);
    const QString eje = w->ctrgraficas1->LeyendYCaption(), boton = w->btfunction->text();
    EXPECT_EQ(eje, tipo == 1 ? QStringLiteral("D(F,r)") : QStringLiteral("G(r)"));
    w->Func_Dibujo[2]->setChecked(false);
    EXPECT_EQ(w->ctrgraficas1->NumGraf(), QStringLiteral("0"));
    EXPECT_EQ(g.Curvas[1].NumPuntos, 2);
    EXPECT_EQ(g.TipoDibujo, tipo);
    EXPECT_EQ(w->ctrgraficas1->LeyendYCaption(), eje);
    EXPECT_EQ(w->btfunction->text(), boton);
    w->btfunction->click();
    EXPECT_EQ(g.TipoDibujo, tipo);
    EXPECT_EQ(w->btfunction->text(), boton);
  }
}

// The limits typed into the scale boxes stay over the curves a box ticks or
// unticks, in either view, where they still leave each axis an interval;
// the boxes keep showing them as typed.
TEST_F(Calculo, TypedScaleLimitsOutliveTheCurveBoxes) {
  Estado& g = estado();
  w->MostrarResultado(QStringLiteral("RESULTS F(r)"));
  // Curve s rises from 0 to s over r from 0 to 10.
  for (int s = 1; s <= 3; ++s) {
    for (int k = 1; k <= kPuntosCurva; ++k) {
      g.AbscisasCurvas(s, k) = 10.0 * (k - 1) / (kPuntosCurva - 1);
      g.OrdenadasCurvas(s, k) = s * (k - 1.0) / (kPuntosCurva - 1);
    }
    g.CteNormCurva[s] = 1.0;
  }
  g.PotenciaCriterio = 0.0;
  ctrgraficas* plot = w->ctrgraficas1;
  auto teclear = [&](int caja, const char* texto) {
    QLineEdit* t = plot->txtescala(caja)->Txt();
    t->setFocus();
    plot->txtescala(caja)->setText(QString::fromLatin1(texto));
    QTest::keyClick(t, Qt::Key_Return);
  };
  // A typed bottom above every value of the curves ticked now leaves the y
  // axis no interval: their own range is drawn.
  for (QCheckBox* c : w->Func_Dibujo) c->setChecked(false);
  w->Func_Dibujo[2]->setChecked(true);
  teclear(2, "2");  // the bottom, below curve 3's top
  w->Func_Dibujo[0]->setChecked(true);
  EXPECT_EQ(plot->VistaMin().y, 2.0);
  w->Func_Dibujo[2]->setChecked(false);  // curve 1 alone: from 0 to 1
  EXPECT_EQ(plot->VistaMin().y, 0.0);
  EXPECT_EQ(plot->VistaMax().y, 1.0);
  for (int tipo : {0, 1}) {
    SCOPED_TRACE(tipo);
    for (QCheckBox* c : w->Func_Dibujo) c->setChecked(false);
    g.TipoDibujo = 0;
    w->Func_Dibujo[0]->setChecked(true);
    if (tipo == 1) w->btfunction->click();
    teclear(1, "0.75");  // the top
    teclear(3, "2.5");   // the left end
    EXPECT_EQ(plot->VistaMax().y, 0.75);
    EXPECT_EQ(plot->VistaMin().x, 2.5);
    for (int caja : {2, 1}) {
      w->Func_Dibujo[caja]->setChecked(true);
      EXPECT_EQ(plot->VistaMax().y, 0.75) << caja;
      EXPECT_EQ(plot->VistaMin().x, 2.5) << caja;
      EXPECT_EQ(plot->VistaMax().x, 10.0) << caja;
      EXPECT_EQ(plot->txtescala(1)->text(), QStringLiteral("0.75"));
      EXPECT_EQ(plot->txtescala(3)->text(), QStringLiteral("2.5"));
    }
    w->Func_Dibujo[2]->setChecked(false);
    EXPECT_EQ(plot->VistaMax().y, 0.75);
    EXPECT_EQ(plot->VistaMin().x, 2.5);
    EXPECT_EQ(g.TipoDibujo, tipo);
  }
  EXPECT_TRUE(falsos.mensajes.empty());
}

// The data file link on the FDP tab: its colour while held, the file dialog,
// and the display of an accepted or refused file.
TEST_F(Calculo, DataFileLink) {
  const QString datos = tablaEnFDP("2\n0.1 1 0 0\n0.2 2 0 0\n");
  falsos.respuestasArchivo = {datos};
  QTest::mousePress(w->Label11, Qt::LeftButton);
  EXPECT_TRUE(w->Label11->styleSheet().contains(QStringLiteral("#ff8000")));
  QTest::mouseRelease(w->Label11, Qt::LeftButton);
  EXPECT_FALSE(w->Label11->styleSheet().contains(QStringLiteral("#ff8000")));
  ASSERT_EQ(falsos.dialogos.size(), 1u);
  EXPECT_EQ(falsos.dialogos[0].titulo, Mensaje(1532));
  EXPECT_TRUE(estado().FDPAceptado);
  EXPECT_EQ(w->Label19->text(), Mensaje(1328));
  EXPECT_EQ(w->Text23->text(), datos);
  EXPECT_FALSE(w->Text23->isHidden());
  EXPECT_EQ(estado().OrdenadasCurvas(1, 1000), 2.0);

  // A refused file: the message, the display cleared, the path kept.
  {
    QFile f(datos);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("x\n");
  }
  falsos.respuestasArchivo = {datos};
  w->Label11_Click();
  EXPECT_FALSE(estado().FDPAceptado);
  EXPECT_TRUE(w->Label19->text().isEmpty());
  EXPECT_TRUE(w->Text23->isHidden());
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto,
            Mensaje(1504) + "\n" + Mensaje(1470) +
                " \"x\"\n" + Mensaje(1462) + "\n" + Mensaje(1457) + " " + datos);
  // Cancelled: nothing more.
  w->Label11_Click();
  EXPECT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(estado().FicheroFDP, datos);
}

// The links (the data file and the three result files) act only while they
// are enabled: during a run, and while the window is disabled, a click opens
// nothing and the accepted data file stays; they then look as disabled as
// the controls around them.
TEST_F(Calculo, LinksOfLockedPanelsDoNothing) {
  w->SSTab4->setCurrentIndex(kFDP);
  w->show();
  const QString primera = proyecto() + QStringLiteral("primera.dat");
  const QString segunda = proyecto() + QStringLiteral("segunda.dat");
  for (const QString& ruta : {primera, segunda}) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ruta == primera ? "3\n0.1 3 -1 0\n0.2 2 -1 0\n0.3 1 -1 0\n" : "2\n0.1 1 0 0\n0.2 2 0 0\n");
  }
  auto& g = estado();
  g.FicheroGjfGaussian = proyecto() + QStringLiteral("a.gjf");
  g.CarpetaGaussian = proyecto();
  g.NombreOutGaussian = QStringLiteral("a.out");
  const QColor apagado = w->palette().color(QPalette::Disabled, QPalette::WindowText);
  // Clicks every link, each set to open its file; the dialogs and documents
  // they opened.
  const auto pulsar = [&] {
    g.EstadoGaussian = 3;
    for (int i = 0; i < 3; ++i) w->PonerColorLabel9(i, 0xFF0000u);
    falsos.dialogos.clear();
    falsos.documentosAbiertos.clear();
    falsos.respuestasArchivo = {segunda};
    QTest::mouseClick(w->Label11, Qt::LeftButton);
    for (QLabel* l : w->Label9) QTest::mouseClick(l, Qt::LeftButton);
    return QStringLiteral("%1 dialogs, %2 documents")
        .arg(falsos.dialogos.size())
        .arg(falsos.documentosAbiertos.size())
        .toStdString();
  };
  const auto sinTocar = [&](const char* cuando) {
    EXPECT_EQ(pulsar(), "0 dialogs, 0 documents") << cuando;
    EXPECT_EQ(g.FicheroFDP, primera) << cuando;
    EXPECT_TRUE(g.FDPAceptado) << cuando;
    EXPECT_FALSE(w->Text23->isHidden()) << cuando;
    for (QLabel* l : {w->Label11, w->Label9[0], w->Label9[1], w->Label9[2]})
      EXPECT_EQ(l->palette().color(QPalette::WindowText), apagado) << cuando << " " << l->objectName().toStdString();
  };
  falsos.respuestasArchivo = {primera};
  QTest::mouseClick(w->Label11, Qt::LeftButton);
  ASSERT_EQ(g.FicheroFDP, primera);
  ASSERT_TRUE(g.FDPAceptado);

  // During a run of the real road (a stand-in engine that waits to be stopped).
  instalarMotor("sleep");
  bool visto = false;
  QTimer sondeo;
  sondeo.setInterval(20);
  QObject::connect(&sondeo, &QTimer::timeout, [&] {
    if (!EjecucionEnCurso() || !QFile::exists(QDir(programas()).filePath(QStringLiteral("pid")))) return;
    sondeo.stop();
    visto = true;
    sinTocar("during a run");
    w->btstop->click();
  });
  QFile::remove(QDir(programas()).filePath(QStringLiteral("pid")));
  sondeo.start();
  w->btcalcular->click();
  ASSERT_TRUE(visto);
  EXPECT_EQ(corridas(), 1);
  EXPECT_EQ(claveCorrida(1, "FUNC", "FDP DATA FILE"), primera);

  // While another window holds this one.
  w->setEnabled(false);
  sinTocar("window disabled");
  w->setEnabled(true);

  // Free again: each link opens its dialog or document.
  EXPECT_EQ(pulsar(), "1 dialogs, 3 documents");
  EXPECT_EQ(g.FicheroFDP, segunda);
  EXPECT_NE(w->Label11->palette().color(QPalette::WindowText), apagado);
}

// The links act as buttons do: only a left press that began over the link
// while it was enabled, released over it, opens its file. A press begun
// while the panels were locked, a release off the link and a right click
// open nothing, and the data file link is left in its colour at rest.
TEST_F(Calculo, LinksActOnlyOnTheirOwnLeftClick) {
  const QString datos = tablaEnFDP("2\n0.1 1 0 0\n0.2 2 0 0\n");
  auto& g = estado();
  g.FicheroGjfGaussian = proyecto() + QStringLiteral("a.gjf");
  g.CarpetaGaussian = proyecto();
  g.NombreOutGaussian = QStringLiteral("a.out");
  g.EstadoGaussian = 3;
  for (int i = 0; i < 3; ++i) w->PonerColorLabel9(i, 0xFF0000u);
  const auto naranja = [&] { return w->Label11->styleSheet().contains(QStringLiteral("#ff8000")); };
  const auto dentro = [](QWidget* l) { return l->rect().center(); };
  const auto fuera = [](QWidget* l) { return QPoint(l->width() + 8, l->height() / 2); };
  struct Caso {
    const char* que;
    Qt::MouseButton boton;
    bool bloqueadaAlPulsar;            // the panels locked at the press, free again before the release
    QPoint (*suelta)(QWidget*);        // where the button comes up
    bool abre;
  };
  const Caso casos[] = {
      {"left click", Qt::LeftButton, false, dentro, true},
      {"pressed while locked, released when free", Qt::LeftButton, true, dentro, false},
      {"released off the link", Qt::LeftButton, false, fuera, false},
      {"right click", Qt::RightButton, false, dentro, false},
  };
  for (const Caso& c : casos) {
    for (QLabel* l : {w->Label11, w->Label9[0], w->Label9[1], w->Label9[2]}) {
      SCOPED_TRACE(std::string(c.que) + " on " + l->objectName().toStdString());
      falsos.dialogos.clear();
      falsos.documentosAbiertos.clear();
      falsos.respuestasArchivo = {datos};
      if (c.bloqueadaAlPulsar) w->DesactivarPaneles();
      QTest::mousePress(l, c.boton, {}, dentro(l));
      // Held by the left button, the data file link turns orange.
      EXPECT_EQ(naranja(), l == w->Label11 && c.boton == Qt::LeftButton && !c.bloqueadaAlPulsar);
      if (c.bloqueadaAlPulsar) w->ActivarPaneles();
      QTest::mouseRelease(l, c.boton, {}, c.suelta(l));
      EXPECT_EQ(falsos.dialogos.size() + static_cast<std::size_t>(falsos.documentosAbiertos.size()), c.abre ? 1u : 0u);
      EXPECT_FALSE(naranja());
    }
  }
}

// Cancel in the data file's dialog leaves the accepted table, its display
// and its curves as they were.
TEST_F(Calculo, CancelledDataFileDialogKeepsTheTable) {
  const QString datos = tablaEnFDP("3\n0.1 3 -1 0\n0.2 2 -1 0\n0.3 1 -1 0\n");
  auto& g = estado();
  const auto curvas = [&] {
    std::vector<double> v;
    for (int c = 1; c <= 2; ++c) {
      v.push_back(g.CurvasPrincipal[c].Puntos.Cuenta());
      for (int k = 1; k <= 1000; ++k) v.insert(v.end(), {g.AbscisasCurvas(c, k), g.OrdenadasCurvas(c, k)});
    }
    return v;
  };
  falsos.respuestasArchivo = {datos};
  QTest::mouseClick(w->Label11, Qt::LeftButton);
  ASSERT_TRUE(g.FDPAceptado);
  const std::vector<double> antes = curvas();

  falsos.respuestasArchivo.clear();  // the dialog answers "": Cancel
  QTest::mouseClick(w->Label11, Qt::LeftButton);
  ASSERT_EQ(falsos.dialogos.size(), 2u);
  EXPECT_TRUE(g.FDPAceptado);
  EXPECT_EQ(g.FicheroFDP, datos);
  EXPECT_EQ(w->Label19->text(), Mensaje(1328));
  EXPECT_EQ(w->Text23->text(), datos);
  EXPECT_FALSE(w->Text23->isHidden());
  EXPECT_EQ(curvas(), antes);
}
