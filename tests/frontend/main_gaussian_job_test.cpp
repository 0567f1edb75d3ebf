// The Gaussian job from the main window: runs of a recording stand-in for
// the quantum-chemistry program, the buttons that lead to it and the result
// viewers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "foundation/ejecutar.h"
#include "gaussian/trabajo_gaussian.h"
#include "gaussian/ventanas_gaussian.h"
#include "main_fixture.h"

namespace krtview {
namespace {

// Records its argument count, first argument and working folder, then acts
// as the file "modo" beside it says.
const char* kPrograma = R"sh(#!/bin/sh
d=$(dirname "$0")
printf '%s\n%s\n%s\n' "$#" "$1" "$PWD" > "$d/registro"
case "$(cat "$d/modo")" in
  log) echo done > "${1%gjf}log" ;;
  out) echo done > "${1%gjf}out" ;;
  exit1) echo done > "${1%gjf}log"; exit 1 ;;
  none) ;;
  sleep) exec sleep 30 ;;
esac
)sh";

class TrabajoGaussian : public VentanaPrincipal {
 protected:
  QString carpetaPrograma;

  void SetUp() override {
    VentanaPrincipal::SetUp();
    Arrancar();
    preparar(QStringLiteral("proj"), QStringLiteral("bin"));
  }

  // A project with a written job, and the stand-in in its own folder.
  void preparar(const QString& proyecto, const QString& programa) {
    Estado& g = estado();
    g.CarpetaProyecto = dir.filePath(proyecto) + QLatin1Char('/');
    g.NombreProyecto = QStringLiteral("h2o");
    QDir().mkpath(g.CarpetaProyecto + QStringLiteral("Gaussian"));
    g.NombreResGjf = QStringLiteral("Res_h2o.gjf");
    g.FicheroGjfGaussian = g.CarpetaProyecto + QStringLiteral("Gaussian/Res_h2o.gjf");
    QFile job(g.FicheroGjfGaussian);
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    job.write("%chk=h2o\r\n# HF\r\n");
    job.close();
    carpetaPrograma = dir.filePath(programa);
    QDir().mkpath(carpetaPrograma);
    g.RutaGaussian = QDir(carpetaPrograma).filePath(QStringLiteral("g 03"));
    QFile f(g.RutaGaussian);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(kPrograma);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    MarcarTrabajoListo(*w, true);
  }
  // The executable chooser's file, naming the stand-in.
  void escribirPat() {
    QFile pat(estado().CarpetaProyecto + QStringLiteral("GaussDir.pat"));
    ASSERT_TRUE(pat.open(QIODevice::WriteOnly));
    pat.write(estado().RutaGaussian.toUtf8() + "\r\n");
  }
  void modo(const char* m) {
    QFile f(QDir(carpetaPrograma).filePath(QStringLiteral("modo")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(m);
  }
  QStringList registro() const {
    QFile f(QDir(carpetaPrograma).filePath(QStringLiteral("registro")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // Stops the running job as soon as the stand-in's record is complete.
  void cancelarTrasElRegistro() {
    vigilante.disconnect();
    QObject::connect(&vigilante, &QTimer::timeout, [this] {
      QFile f(QDir(carpetaPrograma).filePath(QStringLiteral("registro")));
      if (!f.open(QIODevice::ReadOnly) || f.readAll().count('\n') < 3) return;
      vigilante.stop();
      DetenerEjecucion();
    });
    vigilante.start(10);
  }
  QTimer vigilante;
  QString salida(const char* extension) const {
    return estado().CarpetaProyecto + QStringLiteral("Gaussian/Res_h2o.") + QLatin1String(extension);
  }
};

TEST_F(TrabajoGaussian, RunsOfTheStandIn) {
  Estado& g = estado();
  struct Caso {
    const char* nombre;
    const char* modo;
    std::function<void()> antes;
    bool devuelve;    // false: the chooser reports message 1209
    QString salida;   // the output name taken; "" when the job failed
  };
  const Caso casos[] = {
      {"log written", "log", [] {}, true, "Res_h2o.log"},
      {"out written", "out", [] {}, true, "Res_h2o.out"},
      {"exit code 1", "exit1", [] {}, false, ""},
      {"no output", "none", [] {}, false, ""},
      {"a stale output only", "none",
       [&] {
         QFile f(salida("log"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("old");
         f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
       },
       false, ""},
      // Cancelled once the stand-in has written its record, however long it
      // takes to get there.
      {"cancelled", "sleep", [&] { cancelarTrasElRegistro(); }, true, ""},
      {"missing executable", "log", [&] { g.RutaGaussian = dir.filePath(QStringLiteral("bin/nowhere")); }, false,
       ""},
  };
  const QString actual = QDir::currentPath();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QFile::remove(salida("log"));
    QFile::remove(salida("out"));
    QFile::remove(QDir(carpetaPrograma).filePath(QStringLiteral("registro")));
    g.RutaGaussian = QDir(carpetaPrograma).filePath(QStringLiteral("g 03"));
    g.NombreOutGaussian = QStringLiteral("before");
    MarcarTrabajoListo(*w, true);
    w->PonerColorLabel9(2, 0x80000012u);
    modo(c.modo);
    c.antes();
    falsos.mensajes.clear();

    EXPECT_EQ(w->Ejecutar_Gaussian(), c.devuelve);
    vigilante.stop();
    EXPECT_TRUE(falsos.mensajes.empty());
    EXPECT_EQ(QDir::currentPath(), actual);
    if (QString(c.nombre) != "missing executable") {
      EXPECT_EQ(registro(), (QStringList{"1", "Res_h2o.gjf", g.CarpetaProyecto + "Gaussian"}));
    }
    if (c.salida.isEmpty()) {
      EXPECT_EQ(g.EstadoGaussian, 1);
      EXPECT_EQ(g.NombreOutGaussian, "before");
      EXPECT_EQ(w->Label9Color[2], 0x80000012u);
      EXPECT_TRUE(w->EjecucionActiva());  // the job can be run again
    } else {
      EXPECT_EQ(g.EstadoGaussian, 3);
      EXPECT_EQ(g.NombreOutGaussian, c.salida);
      EXPECT_EQ(g.CarpetaGaussian, g.CarpetaProyecto + "Gaussian/");
      EXPECT_EQ(w->Label9Color[2], 0xFF0000u);
      EXPECT_EQ(w->Label9[2]->toolTip(), Mensaje(1107));
      EXPECT_EQ(w->btAbrirRes[2]->toolTip(), Mensaje(1107));
      EXPECT_FALSE(w->EjecucionActiva());
    }
    // The running window lets the main window go about two seconds later.
    EXPECT_FALSE(w->isEnabled());
    falsos.AvanzarReloj(3000);
    EXPECT_TRUE(w->isEnabled());
  }
}

TEST_F(TrabajoGaussian, BlanksInPathsAndTheChooserReportsFailures) {
  Estado& g = estado();
  preparar(QStringLiteral("my project"), QStringLiteral("program files"));
  modo("log");
  EXPECT_TRUE(w->Ejecutar_Gaussian());
  EXPECT_EQ(registro(), (QStringList{"1", "Res_h2o.gjf", g.CarpetaProyecto + "Gaussian"}));
  EXPECT_EQ(g.EstadoGaussian, 3);
  falsos.AvanzarReloj(3000);

  // Through the chooser's Accept: a failed run shows message 1209.
  MarcarTrabajoListo(*w, true);
  modo("exit1");
  escribirPat();
  w->bitAbrirGG_Click();
  auto* elegir = gaussian::GestionG::Abierta();
  ASSERT_NE(elegir, nullptr);
  elegir->Command2_Click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1209));
  EXPECT_EQ(falsos.mensajes[0].titulo, "Ggaussian");
  EXPECT_EQ(g.EstadoGaussian, 1);
  falsos.AvanzarReloj(3000);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The real box on the chooser's road: with a program that fails, message
// 1209 opens over the running window, which closes itself about two seconds
// after the run. The box stays open once that window is gone, and answers.
TEST_F(TrabajoGaussian, TheFailureBoxOutlivesTheRunningWindow) {
  Estado& g = estado();
  ServiciosQt reales;
  InstalarServicios usar(reales);
  w->show();
  modo("exit1");
  escribirPat();
  w->bitAbrirGG_Click();
  auto* elegir = gaussian::GestionG::Abierta();
  ASSERT_NE(elegir, nullptr);
  QPointer<QWidget> corriendo;  // the running window the box opened over
  bool visto = false;
  QString texto;  // the box's text, read once that window is gone
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (!visto) {
      visto = true;
      for (QWidget* v : QApplication::topLevelWidgets())
        if (qobject_cast<frmmensaje*>(v) && v->isVisible()) corriendo = v;
      if (corriendo) {
        EXPECT_EQ(box->windowHandle()->transientParent(), corriendo->windowHandle());
      } else {
        ADD_FAILURE() << "no running window under the box";
      }
      return;
    }
    if (corriendo) return;  // it closes itself about two seconds after the run
    reloj.stop();
    texto = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  reloj.start(10);
  elegir->Command2_Click();
  reloj.stop();
  EXPECT_EQ(texto, Mensaje(1209));
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(g.EstadoGaussian, 1);
}

TEST_F(TrabajoGaussian, MissingJobFileIsAFileError) {
  Estado& g = estado();
  modo("log");
  QFile::remove(g.FicheroGjfGaussian);
  EXPECT_TRUE(w->Ejecutar_Gaussian());
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(2302) + "\n" + g.FicheroGjfGaussian + "\n\n" + Mensaje(2305));
  EXPECT_EQ(falsos.mensajes[0].titulo, Mensaje(1335));
  EXPECT_TRUE(registro().isEmpty());  // nothing was started
  EXPECT_EQ(g.EstadoGaussian, 1);
}

TEST_F(TrabajoGaussian, ButtonsAndViewers) {
  Estado& g = estado();
  // Right after start-up the run button does nothing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Arrancar();
  w->bitAbrirGG_Click();
  EXPECT_EQ(gaussian::GestionG::Abierta(), nullptr);
  // No fit: the Gaussian button explains and opens nothing.
  w->btgaussian_Click();
  ASSERT_EQ(falsos.mensajes.size(), 1u);
  EXPECT_EQ(falsos.mensajes[0].texto, Mensaje(1119) + " " + Mensaje(1120));
  EXPECT_EQ(gaussian::Tabla::Abierta(), nullptr);
  w->MostrarResultado(QStringLiteral(" F(r) = fit"));
  w->btgaussian_Click();
  ASSERT_NE(gaussian::Tabla::Abierta(), nullptr);
  EXPECT_EQ(g.ModoConsultaTabla, 0);
  gaussian::Tabla::Abierta()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The menu's periodic table is for browsing, with or without a fit.
  w->rtbres->clear();
  w->PeriodTab->trigger();
  ASSERT_NE(gaussian::Tabla::Abierta(), nullptr);
  EXPECT_EQ(g.ModoConsultaTabla, 1);
  gaussian::Tabla::Abierta()->close();

  // Viewers: state, colour of the label and index decide.
  g.CarpetaProyecto = QStringLiteral("/p/");
  g.FicheroGjfGaussian = QStringLiteral("/p/Gaussian/Res_h2o.gjf");
  g.CarpetaGaussian = QStringLiteral("/p/Gaussian/");
  g.NombreOutGaussian = QStringLiteral("Res_h2o.log");
  struct Caso {
    int estado;
    bool azul;
    int indice;
    QString abre;
  };
  const Caso casos[] = {
      {0, true, 1, ""},
      {1, false, 1, ""},
      {1, true, 1, "/p/Gaussian/Res_h2o.gjf"},
      {2, true, 0, "/p/h2o.RES"},
      {3, true, 2, "/p/Gaussian/Res_h2o.log"},
      {3, true, 3, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.indice);
    falsos.documentosAbiertos.clear();
    g.EstadoGaussian = c.estado;
    for (int i = 0; i < 3; ++i) w->PonerColorLabel9(i, c.azul ? 0xFF0000u : 0x80000012u);
    w->btAbrirRes_Click(c.indice);
    EXPECT_EQ(falsos.documentosAbiertos, c.abre.isEmpty() ? QStringList() : QStringList{c.abre});
  }
}

}  // namespace
}  // namespace krtview
