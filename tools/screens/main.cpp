// krt-screens [--language-file <file>] <folder>: for each language of the
// program folder's language.lng (or of the file given, which the pictures
// and the engine's runs then use in its place; the file itself is only
// read), saves <folder>/<Language>/principal.png (the main window as
// it starts), one picture per tab of its two tab strips, plot.png (the
// plot of the bundled example after a run of the engine) with that run's
// report slater1s.RES, the main window
// after a fit in both plot views, with only G(r) checked and at the smallest
// size and at 1600 x 1000, the main window while a run is going, the exit
// question, the question before a change of language (with and without a project to
// reopen), the boxes of the input check for a term that does not decay, the
// boxes of project files refused and of files that cannot be written or
// removed, the box of a project file whose values were replaced, the New
// project box over 161 projects and over none, the
// main window with a long project name and a report over the
// plot, the language pop-up, the radius scan dialog and the pictures of the shell's small
// windows and of the Gaussian job's windows, the boxes of a paste refused by
// a whole-number field, and the notes a refused key shows beside its field
// (a list's, the nᵢ field's, a blank inside the trimming radius, the
// exit value's, the count of Gaussians' at the window's size and at its
// smallest, and the radius scan's final radius). Needs no display.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <tuple>
#include <utility>

#include "controls/rotulobarra.h"
#include "dialogs/lista2_reglas.h"
#include "dialogs/pantallas_inicio.h"
#include "dialogs/scan.h"
#include "foundation/ejecutar.h"
#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/ini.h"
#include "foundation/servicios_falsos.h"
#include "foundation/ventanas.h"
#include "gaussian/ventanas_gaussian.h"
#include "foundation/teclas_numero.h"
#include "setup/curvasprincipal.h"
#include "setup/descripcion_grafica.h"
#include "setup/listas.h"
#include "main/principal.h"
#include "setup/abrir_proyecto.h"
#include "setup/proyectos.h"
#include "setup/reinicio.h"
#include "setup/texto_fallo_entrada.h"
#include "setup/vista_previa_fdp.h"

namespace krtview {
bool GuardarPantallasDialogos(principal& w, const QString& carpeta);
}

using namespace krtview;

namespace {

bool guardar(QWidget* w, const QString& ruta) {
  QApplication::processEvents();
  const bool ok = w->grab().save(ruta);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
  return ok;
}

// An error box with the title and text given, saved as ruta.
bool guardarCajaError(const QString& titulo, const QString& texto, const QString& ruta) {
  QMessageBox c(QMessageBox::Critical, titulo, texto, QMessageBox::Ok);
  c.show();
  const bool ok = guardar(&c, ruta);
  c.close();
  return ok;
}

// The language file given on the command line (a private copy), "" when none.
QString& archivoDado() {
  static QString ruta;
  return ruta;
}

// The language file the pictures are made with: the one given, else the
// program folder's.
QString archivoIdiomas() {
  return archivoDado().isEmpty() ? QDir(CarpetaProgramas()).filePath(QStringLiteral("language.lng")) : archivoDado();
}

std::unique_ptr<principal> ventanaNueva(const QString& idioma) {
  reiniciarEstado();
  estado().FicheroIdioma = archivoIdiomas();
  estado().IdiomaActual = idioma;
  auto w = std::make_unique<principal>();
  w->Form_Load();  // the load runs twice at start-up
  w->Form_Load();
  w->show();
  return w;
}

// The engine's samples of the three curves, spread over the 1000 points the
// main window draws (the window computes its own points in a full run).
void puntosDeMuestra(const QString& dib) {
  auto& g = estado();
  const auto leida = LeerGraficaDescrita(dib);
  if (!leida) return;
  for (const CurvaDescrita& c : leida->curvas) {
    const int s = c.numero;
    // The declared samples (a cut curve holds one more).
    const std::size_t n = std::min<std::size_t>(c.puntos.size(), std::max(0, c.puntosDeclarados.toInt()));
    if (s > 3 || n < 2) continue;
    const std::vector<PuntoXY> m(c.puntos.begin(), c.puntos.begin() + static_cast<std::ptrdiff_t>(n));
    const double r0 = m.front().x, r1 = m.back().x;
    std::size_t j = 0;
    for (int k = 1; k <= kPuntosCurva; ++k) {
      const double r = r0 + (r1 - r0) * (k - 1) / (kPuntosCurva - 1);
      while (j + 2 < m.size() && m[j + 1].x < r) ++j;
      const double t = m[j + 1].x > m[j].x ? (r - m[j].x) / (m[j + 1].x - m[j].x) : 0.0;
      g.AbscisasCurvas(s, k) = r;
      g.OrdenadasCurvas(s, k) = m[j].y + t * (m[j + 1].y - m[j].y);
    }
  }
}

// A program folder whose language file's header names idioma, in use while
// it lives: the engine writes its report and the graph titles in the
// language of that header, as it does beside a front end in that language.
class ProgramasEnIdioma {
 public:
  explicit ProgramasEnIdioma(const QString& idioma) {
    const QString lng = dir_.filePath(QStringLiteral("language.lng"));
    ok_ = QFile::copy(RutaMotor(), dir_.filePath(QStringLiteral("VEQ-KRT"))) && QFile::copy(archivoIdiomas(), lng) &&
          QFile::setPermissions(lng, QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
          EscribirIni(lng, QStringLiteral("language"), QStringLiteral("language"), idioma);
    if (ok_)
      RedirigirCarpetaProgramas(dir_.path());
    else
      std::fprintf(stderr, "cannot make a program folder in %s\n", qPrintable(idioma));
  }
  ~ProgramasEnIdioma() {
    if (ok_) RedirigirCarpetaProgramas(QString());
  }
  ProgramasEnIdioma(const ProgramasEnIdioma&) = delete;
  ProgramasEnIdioma& operator=(const ProgramasEnIdioma&) = delete;

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

bool grafica(const QString& idioma, const QString& destino) {
  const ProgramasEnIdioma programas(idioma);
  QTemporaryDir tmp;
  const QString dat = tmp.filePath(QStringLiteral("slater1s.DAT"));
  const QString fuente = QStringLiteral(KRT_EXAMPLES_DIR "/slater1s.DAT");
  if (!QFile::copy(fuente, dat)) {
    std::fprintf(stderr, "cannot copy the example %s\n", qPrintable(fuente));
    return false;
  }
  QProcess motor;
  motor.setStandardInputFile(QProcess::nullDevice());
  motor.start(RutaMotor(), {dat});
  if (!motor.waitForFinished(120000)) {
    std::fprintf(stderr, "the engine did not run\n");
    return false;
  }
  // The example's report too: the user guide of this language shows it.
  const QString informe = QDir(destino).filePath(QStringLiteral("slater1s.RES"));
  QFile::remove(informe);
  if (!QFile::copy(tmp.filePath(QStringLiteral("slater1s.RES")), informe)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(informe));
    return false;
  }
  auto w = ventanaNueva(idioma);
  auto& g = estado();
  g.CarpetaProyecto = tmp.path() + QLatin1Char('/');
  g.NombreProyecto = QStringLiteral("slater1s");
  QFile res(tmp.filePath(QStringLiteral("slater1s.RES")));
  if (res.open(QIODevice::ReadOnly)) w->MostrarResultado(QString::fromUtf8(res.readAll()));
  puntosDeMuestra(FicheroDescripcionGrafica(g.CarpetaProyecto, g.NombreProyecto));
  g.OmitirActualiza = true;
  w->LeerGrafica(1);
  for (int s = 1; s <= 3; ++s) EnvolventeCurvas(kPuntosCurva, s);
  EscalaCurvas(w->SeleccionCurvas());
  w->PonerLeyendas();
  w->SSTab2->setCurrentIndex(0);
  w->resize(1200, 760);
  return guardar(w->ctrgraficas1, QDir(destino).filePath(QStringLiteral("plot.png")));
}

// The set-up panel of a project opened with the fit-criterion power on.
bool criterio(const QString& idioma, const QString& destino) {
  QTemporaryDir trabajo;
  auto w = ventanaNueva(idioma);
  estado().CarpetaTrabajo = trabajo.path() + QLatin1Char('/');
  if (!w->AbrirProyecto(QStringLiteral(KRT_GOLDEN_DIR "/project_edited.krt"))) {
    std::fprintf(stderr, "cannot open the project with the fit-criterion power\n");
    return false;
  }
  w->SSTab1->setCurrentIndex(0);
  return guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-criterion.png")));
}

// The main window after a fit of the default set-up through Calculate, in
// both plot views, and the radius scan dialog over it, empty and over a
// stored scan.
bool calculo(const QString& idioma, const QString& destino) {
  const ProgramasEnIdioma programas(idioma);
  QTemporaryDir tmp;
  auto w = ventanaNueva(idioma);
  auto& g = estado();
  g.CarpetaProyecto = tmp.path() + QLatin1Char('/');
  g.NombreProyecto = QStringLiteral("H");
  const QSize primera = w->size();
  w->resize(1200, 760);
  w->btcalcular_Click();
  if (g.ErrorCalculo) {
    std::fprintf(stderr, "the calculation failed\n");
    return false;
  }
  // The report at the window's first size.
  w->resize(primera);
  w->SSTab2->setCurrentIndex(1);
  bool ok = guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-results.png")));
  w->resize(1200, 760);
  w->SSTab2->setCurrentIndex(0);
  ok &= guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-fit-functions.png")));
  // The same at the window's smallest size and at 1600 x 1000.
  w->resize(w->minimumSize());
  ok &= guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-fit-minimum.png")));
  w->resize(1600, 1000);
  ok &= guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-fit-1600x1000.png")));
  w->resize(1200, 760);
  // Only the fitted function G(r).
  w->Func_Dibujo[0]->setChecked(false);
  w->Func_Dibujo[1]->setChecked(false);
  ok &= guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-fit-g.png")));
  w->Func_Dibujo[0]->setChecked(true);
  w->btfunction_Click();
  ok &= guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-fit-distributions.png")));
  w->Check1->setChecked(true);
  // The dialog empty, then opened again over a stored scan of 5 to 10 in 5
  // steps, its step shown.
  const auto dialogoScan = [&](const char* nombre) {
    w->btscan_Click();
    // Taken before the picture, which runs the events that delete a dialog
    // closed before.
    QPointer<QWidget> dialogo;
    for (QWidget* v : QApplication::topLevelWidgets())
      if (v->objectName() == QLatin1String("Scan") && v->isVisible()) dialogo = v;
    const bool guardado = dialogo && guardar(dialogo, QDir(destino).filePath(QLatin1String(nombre)));
    if (dialogo) dialogo->close();
    return guardado;
  };
  ok &= dialogoScan("scan.png");
  g.RadioInicialScan = 5;
  g.RadioFinalScan = 10;
  g.IteracionesScan = 5;
  g.IntervaloScan = 1;
  ok &= dialogoScan("scan-stored.png");
  return ok;
}

// The main window while a run is going, Stop in the place of Calculate: a
// stand-in engine that waits is stopped once the picture is taken.
bool corrida(const QString& idioma, const QString& destino) {
  QTemporaryDir programas, proyecto;
  const QString lng = archivoIdiomas();
  const QString motor = QDir(programas.path()).filePath(QStringLiteral("VEQ-KRT"));
  QFile f(motor);
  if (!QFile::copy(lng, QDir(programas.path()).filePath(QStringLiteral("language.lng"))) ||
      !f.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "cannot make the stand-in engine\n");
    return false;
  }
  f.write("#!/bin/sh\nexec sleep 30\n");
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  auto w = ventanaNueva(idioma);
  RedirigirCarpetaProgramas(programas.path());
  auto& g = estado();
  g.CarpetaProyecto = proyecto.path() + QLatin1Char('/');
  g.NombreProyecto = QStringLiteral("H");
  w->resize(1200, 760);
  bool ok = false;
  QTimer::singleShot(800, w.get(), [&] {
    for (int i = 0; i < 3; ++i) w->ControlCalculo_Timer();  // the bar as after three seconds
    ok = guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-running.png")));
    w->btstop_Click();
  });
  w->btcalcular_Click();
  RedirigirCarpetaProgramas(QString());
  if (!ok) std::fprintf(stderr, "the run ended before its picture\n");
  return ok;
}

// The main window with a long project name, its menu bar caption cut to fit,
// and the engine's report on refused input over the plot.
bool nombreLargo(const QString& idioma, const QString& destino) {
  QString informe;
  {
    // The window below reads the real program folder's language file.
    const ProgramasEnIdioma programas(idioma);
    QTemporaryDir tmp;
    const QString dat = tmp.filePath(QStringLiteral("refused.DAT"));
    QProcess motor;
    motor.setStandardInputFile(QProcess::nullDevice());
    if (QFile::copy(QStringLiteral(KRT_EXAMPLES_DIR "/slater1s.DAT"), dat) &&
        EscribirIni(dat, QStringLiteral("MISC"), QStringLiteral("CALCULATION METHOD"), QStringLiteral("9")))
      motor.start(RutaMotor(), {dat});
    QFile res(tmp.filePath(QStringLiteral("refused.RES")));
    if (!motor.waitForFinished(120000) || !res.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "the engine wrote no report on refused input\n");
      return false;
    }
    // The report names the input by its path: the picture shows a fixed one,
    // so that it is the same from run to run. The report pads its records
    // with blanks to 80 columns; the longer path must not push them past.
    const QString leido =
        QString::fromUtf8(res.readAll()).replace(tmp.path(), QStringLiteral("/home/user/Documents/VEQ-KRT/Slater"));
    QStringList lineas = leido.split(QLatin1Char('\n'));
    for (QString& linea : lineas) {
      const bool cr = linea.endsWith(QLatin1Char('\r'));
      if (cr) linea.chop(1);
      while (linea.size() > 80 && linea.endsWith(QLatin1Char(' '))) linea.chop(1);
      if (cr) linea += QLatin1Char('\r');
    }
    informe = lineas.join(QLatin1Char('\n'));
  }
  auto w = ventanaNueva(idioma);
  w->resize(1280, 800);
  estado().NombreProyecto = QStringLiteral("Slater 1s, exponent 1.24, three Gaussians fitted by the Powell method "
                                           "with trimming beyond 6 bohr, after the Monte Carlo search, "
                                           "checked against the tabulated reference data");
  w->archivoc->setVisible(true);
  PonerRotuloBarra(w->menuBar(), w->archivoc, Mensaje(1276) + QLatin1Char(' ') + estado().NombreProyecto);
  w->rtbres->setPlainText(informe);
  w->MostrarMsgGraph(informe);
  return guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-long-name.png")));
}

// The main window at its first size with the report of a run that ended as
// a malfunction over the plot, in the report's own lines: tabulated data
// holding 1e300, whose fit error no report can print.
bool malfuncion(const QString& idioma, const QString& destino) {
  QString informe;
  {
    const ProgramasEnIdioma programas(idioma);
    QTemporaryDir tmp;
    const QString dat = tmp.filePath(QStringLiteral("huge.DAT"));
    QFile tabla(tmp.filePath(QStringLiteral("huge.txt")));
    QProcess motor;
    motor.setStandardInputFile(QProcess::nullDevice());
    if (QFile::copy(QStringLiteral(KRT_EXAMPLES_DIR "/slater1s.DAT"), dat) && tabla.open(QIODevice::WriteOnly) &&
        tabla.write("3\n0 1e300 0 0\n1 1 0 0\n2 1 0 0\n") > 0 &&
        EscribirIni(dat, QStringLiteral("FUNC"), QStringLiteral("NUMBER OF FUNCTIONS"), QStringLiteral("-1")) &&
        EscribirIni(dat, QStringLiteral("FUNC"), QStringLiteral("FDP DATA FILE"), tabla.fileName())) {
      tabla.close();
      motor.start(RutaMotor(), {dat});
    }
    QFile res(tmp.filePath(QStringLiteral("huge.RES")));
    if (!motor.waitForFinished(120000) || !res.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "the engine wrote no report on the table of 1e300\n");
      return false;
    }
    informe = QString::fromUtf8(res.readAll());
  }
  auto w = ventanaNueva(idioma);
  w->rtbres->setPlainText(informe);
  w->MostrarMsgGraph(informe);
  return guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-malfunction.png")));
}

// The language pop-up of the language button, the running language checked.
bool menuIdiomas(principal& w, const QString& idioma, const QString& destino) {
  auto& g = estado();
  std::vector<ElementoMenuIdioma> menu = CargarIdiomas();
  g.IdiomaActual = idioma;
  for (int k = 1; k <= g.NumIdiomas; ++k) menu[static_cast<std::size_t>(k - 1)].Checked = g.ListaIdiomas[k] == idioma;
  menu.back().Caption = Mensaje(2);
  w.LlenarMenuIdiomas(menu);
  w.mnuidioma->popup(w.btidioma->mapToGlobal(QPoint(0, 0)));
  const bool ok = guardar(w.mnuidioma, QDir(destino).filePath(QStringLiteral("menu-language.png")));
  w.mnuidioma->hide();
  return ok;
}

// A question with the platform's own buttons: the exit question.
bool pregunta(const QString& destino) {
  QMessageBox caja(QMessageBox::Question, Mensaje(1151), Mensaje(1152), QMessageBox::Yes | QMessageBox::No);
  caja.show();
  const bool ok = guardar(&caja, QDir(destino).filePath(QStringLiteral("messagebox.png")));
  caja.close();
  return ok;
}

// The question before a change of language, with and without a project
// file for the restart to open.
bool avisosIdioma(const QString& destino) {
  QTemporaryDir casa;
  const QString proyecto = casa.filePath(QStringLiteral("Documents/VEQ-KRT/H2/project.krt"));
  QDir().mkpath(QFileInfo(proyecto).path());
  QFile(proyecto).open(QIODevice::WriteOnly);
  bool ok = true;
  for (const auto& [archivo, nombre] : {std::pair{proyecto, "messagebox-language-project.png"},
                                        std::pair{QString(), "messagebox-language.png"}}) {
    QMessageBox caja(QMessageBox::Question, Mensaje(1), PreguntaCambioIdioma(archivo),
                     QMessageBox::Ok | QMessageBox::Cancel);
    caja.show();
    ok &= guardar(&caja, QDir(destino).filePath(QLatin1String(nombre)));
    caja.close();
  }
  return ok;
}

// The boxes of data files refused by the preview: a file written with
// decimal commas, whose refusal names the number read as two values, the
// rule and the decimal mark; a table of three columns, whose refusal names
// the lines row 1 took and the short line; and a CSV with every field in
// quotes, whose refusal says that the number it names is written in quotes.
bool rechazoDatos(const QString& destino) {
  QTemporaryDir carpeta;
  bool ok = true;
  for (const auto& [texto, nombre] :
       {std::pair{"3\n0,100000 0,904837 -0,904837 0\n0,200000 0,818731 -0,818731 0\n0,300000 0,740818 -0,740818 0\n",
                  "messagebox-data-file.png"},
        std::pair{"4\n0.1 0.904837 -0.904837\n0.2 0.818731 -0.818731\n0.3 0.740818 -0.740818\n"
                  "0.4 0.670320 -0.670320\n",
                  "messagebox-data-file-columns.png"},
        std::pair{"3\n\"0.10\",\"0.90483742\",\"-0.90483742\",\"0\"\n\"0.20\",\"0.81873075\",\"-0.81873075\",\"0\"\n",
                  "messagebox-data-file-quotes.png"}}) {
    const QString ruta = carpeta.filePath(QStringLiteral("orbital-2s.dat"));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    archivo.write(texto);
    archivo.close();
    // Read without the loader, so the window's data file stays as it was.
    const RechazoFDP rechazo{1319, ruta, LeerDatosFDP(ruta).rechazo};
    QMessageBox caja(QMessageBox::Critical, Mensaje(1311), TextoRechazoFDP(rechazo), QMessageBox::Ok);
    caja.show();
    ok &= guardar(&caja, QDir(destino).filePath(QLatin1String(nombre)));
    caja.close();
  }
  return ok;
}

// The box of the input check before a run, for a term that does not decay:
// an STO term with alpha 0, and an S-BO term with an A value of 0.
bool comprobacionEntrada(principal& w, const QString& destino) {
  bool ok = true;
  for (const auto& [pestana, nombre] : {std::pair{kSTO, "messagebox-input-check.png"},
                                        std::pair{kSBO, "messagebox-input-check-sbo.png"}}) {
    w.SSTab4->setCurrentIndex(pestana);
    QLineEdit* campo = pestana == kSTO ? w.Text2 : w.Text17;
    const QString antes = campo->text();
    campo->setText(QStringLiteral("1.5,0"));
    w.ComprobarDatos();
    QMessageBox caja(QMessageBox::Critical, Mensaje(1311), w.TextoFalloEntrada(), QMessageBox::Ok);
    caja.show();
    ok &= guardar(&caja, QDir(destino).filePath(QLatin1String(nombre)));
    caja.close();
    campo->setText(antes);
  }
  w.SSTab4->setCurrentIndex(kSTO);
  estado().ErrorCalculo = false;
  return ok;
}

// The list editor's boxes: a block pasted so that one value would lie past
// row 100, a ragged block, a block with a value for the mark column, a cell
// holding a thousands group, a negative α and an initial exponent of 0, a
// list of 101 STO coefficients that the editor does not open; and the main
// window's refusals of a spreadsheet cell with a decimal comma pasted into a
// list and of a quoted value pasted as the one trimming radius.
bool cajasListas(principal& w, const QString& destino) {
  bool ok = true;
  auto caja = [&](const QString& titulo, const QString& texto, const char* nombre) {
    ok &= guardarCajaError(titulo, texto, QDir(destino).filePath(QLatin1String(nombre)));
  };
  caja(Mensaje(1115), TextoBloqueNoCabe(1), "messagebox-paste-past-row-100.png");
  caja(Mensaje(1115), TextoBloqueDesigual(BloquePegado(QStringLiteral("1\t2\r\n3\r\n"))),
       "messagebox-paste-ragged-block.png");
  caja(Mensaje(1115), TextoBloqueEnMarcas(ColocarBloque(BloquePegado(QStringLiteral("1.5\t7")).filas, 1, 0, 2, 1)),
       "messagebox-paste-into-marks.png");
  const QStringList miles = {QStringLiteral("0.5"), QStringLiteral("2,500")};
  caja(Mensaje(1115), TextoFaltaColumna(FaltaDeColumna(miles), Mensaje(1029)), "messagebox-list-thousands-group.png");
  caja(Mensaje(1115),
       TextoFaltaColumna(FaltaDeColumna({QStringLiteral("1.0"), QStringLiteral("-0.5")}, false),
                         Mensaje(1028) + u' ' + Mensaje(1136)),
       "messagebox-list-negative.png");
  caja(Mensaje(1115),
       TextoFaltaColumna(FaltaDeColumna({QStringLiteral("0")}, false, [](int) { return true; }), Mensaje(1028)),
       "messagebox-list-exponent-zero.png");
  caja(w.windowTitle(),
       TextoFalloPegado(PegarEnLista(QStringLiteral("1.0"), 0, 3, QStringLiteral("1,5\r\n"), true),
                        w.NombreCampo(QStringLiteral("Text12"))),
       "messagebox-paste-cell-with-comma.png");
  caja(w.windowTitle(),
       TextoFalloPegado(PegarUnNumero(QStringLiteral("25.0"), 0, 4, QStringLiteral("\"1,5\"")),
                        w.NombreCampo(QStringLiteral("Text6"))),
       "messagebox-paste-quoted-radius.png");
  const FalloEntrada demasiados{FalloEntrada::Demasiados, QStringLiteral("Text12"), 0, QStringLiteral("101")};
  caja(Mensaje(6), TextoFallo(demasiados, w.NombreCampo(demasiados.campo)), "messagebox-list-too-long.png");
  caja(w.windowTitle(),
       TextoFalloPegado(PegarEntero(QStringLiteral("7"), 1, 1, QStringLiteral("1.5E-3"), false, 1, 0),
                        w.NombreCampo(QStringLiteral("text5"))),
       "messagebox-paste-whole-number.png");
  caja(w.windowTitle(),
       TextoFalloPegado(PegarEntero(QStringLiteral("10"), 0, 2, QStringLiteral("31"), false, 1, 30),
                        w.NombreCampo(QStringLiteral("Vsalida"))),
       "messagebox-paste-exit-value-range.png");
  return ok;
}

// Calculate's boxes before a run: a value beyond the range the engine takes,
// an emptied count, a coefficient of 0 among other terms, a negative α, an
// initial exponent of 0, a list as the one trimming radius, an engine that
// cannot be started, and the note on the count the list of initial
// exponents sets.
bool cajasCalculo(principal& w, const QString& destino) {
  bool ok = true;
  auto caja = [&](QMessageBox::Icon icono, const QString& titulo, const QString& texto, const char* nombre) {
    QMessageBox c(icono, titulo, texto, QMessageBox::Ok);
    c.show();
    ok &= guardar(&c, QDir(destino).filePath(QLatin1String(nombre)));
    c.close();
  };
  const FalloEntrada iteraciones{FalloEntrada::FueraDeRango, QStringLiteral("text5"), 0, QStringLiteral("20000"), 0,
                                 10000};
  caja(QMessageBox::Critical, Mensaje(1311),
       Mensaje(1342) + QStringLiteral("\n\n") + TextoFallo(iteraciones, w.NombreCampo(iteraciones.campo)),
       "messagebox-iterations-beyond-range.png");
  const FalloEntrada cero{FalloEntrada::CoeficienteCero, QStringLiteral("Text12"), 1, QStringLiteral("0")};
  caja(QMessageBox::Critical, Mensaje(1311),
       Mensaje(1342) + QStringLiteral("\n\n") + TextoFallo(cero, w.NombreCampo(cero.campo)),
       "messagebox-zero-coefficient.png");
  const std::pair<FalloEntrada, const char*> rechazos[] = {
      {{FalloEntrada::Vacio, QStringLiteral("Text3"), 0, QString(), 1, 100}, "messagebox-count-empty.png"},
      {{FalloEntrada::Negativo, QStringLiteral("Text2"), 2, QStringLiteral("-0.5")}, "messagebox-negative-alpha.png"},
      {{FalloEntrada::ExponenteInicial, QStringLiteral("Text8"), 1, QStringLiteral("0")},
       "messagebox-initial-exponent-zero.png"},
      {{FalloEntrada::UnRadio, QStringLiteral("Text6"), 0, QStringLiteral("2,5")}, "messagebox-radius-list.png"},
  };
  for (const auto& [fallo, nombre] : rechazos)
    caja(QMessageBox::Critical, Mensaje(1311),
         Mensaje(1342) + QStringLiteral("\n\n") + TextoFallo(fallo, w.NombreCampo(fallo.campo)), nombre);
  caja(QMessageBox::Critical, Mensaje(1333),
       Mensaje(1400) + QLatin1Char(' ') + TextoFalloEjecucion(FalloEjecucion::NoEjecutable) + QStringLiteral("\n\n") +
           Mensaje(2394),
       "messagebox-engine-cannot-start.png");
  caja(QMessageBox::Critical, Mensaje(1333),
       Mensaje(1400) + QLatin1Char(' ') + TextoFalloEjecucion(FalloEjecucion::NoPrograma) + QStringLiteral("\n\n") +
           Mensaje(2394),
       "messagebox-engine-no-program.png");
  caja(QMessageBox::Information, SinPuntuacionFinal(Mensaje(24)), TextoCuentaDeLosExponentes(3, 1),
       "messagebox-gaussians-from-exponents.png");
  return ok;
}

// The notes beside fields that refused a typed key, drawn over the main
// window where they show: a minus after the α of the STO tab, a letter in
// the nᵢ field, a digit after a blank in the trimming radius (above the
// field, clear of the trimming options button below it), and a comma in the
// exit value's box.
bool notaTecla(principal& w, const QString& destino) {
  w.SSTab1->setCurrentIndex(0);
  w.SSTab4->setCurrentIndex(kSTO);
  bool ok = true;
  const auto foto = [&](QLineEdit* campo, const QString& texto, int tecla, const ReglaTecla& regla, const char* nombre) {
    const QString antes = campo->text();
    campo->setText(texto);
    campo->setCursorPosition(static_cast<int>(texto.size()));
    AvisarTecla(campo, JuzgarTeclaEn(campo, tecla, regla), tecla);
    QApplication::processEvents();
    QWidget* nota = w.findChild<QWidget*>(kNombreDeNota);
    if (!nota || !nota->isVisible()) {
      std::fprintf(stderr, "the note beside the field did not show\n");
      ok = false;
    } else {
      // The note stands in the window, above its widgets.
      const QString ruta = QDir(destino).filePath(QLatin1String(nombre));
      if (!w.grab().save(ruta)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
        ok = false;
      }
      delete nota;
    }
    campo->setText(antes);
  };
  foto(w.Text2, QStringLiteral("0.5"), '-', {ReglaTecla::Lista, false}, "note-key-refused.png");
  foto(w.text4->Txt(), QStringLiteral("0"), 'x', {ReglaTecla::Lista, false}, "note-key-refused-n.png");
  const bool recorte = w.Check1->isChecked();
  w.Check1->setChecked(true);
  w.SSTab1->setCurrentIndex(1);
  foto(w.Text6, QStringLiteral("1 "), '5', {ReglaTecla::UnNumero, false}, "note-blank-in-number.png");
  if (auto* salida = w.Vsalida->findChild<QLineEdit*>()) {
    foto(salida, salida->text(), ',', {ReglaTecla::Entero, false}, "note-key-refused-exit-value.png");
  } else {
    std::fprintf(stderr, "the exit value's box holds no field\n");
    ok = false;
  }
  w.SSTab1->setCurrentIndex(0);
  w.Check1->setChecked(recorte);
  // A point in the count of Gaussians, at the window's size and at its
  // smallest: the note stays clear of the automatic exponents button "A".
  const QSize tamano = w.size();
  foto(w.Text3->Txt(), QStringLiteral("3"), '.', {ReglaTecla::Entero, false}, "note-count-refused.png");
  w.resize(w.minimumSize());
  foto(w.Text3->Txt(), QStringLiteral("3"), '.', {ReglaTecla::Entero, false}, "note-count-refused-minimum.png");
  w.resize(tamano);
  // A blank inside the final radius of the radius scan dialog, over a
  // stored scan.
  Estado& g = estado();
  const auto antes = std::tuple(g.RadioInicialScan, g.RadioFinalScan, g.IteracionesScan, g.IntervaloScan);
  g.RadioInicialScan = 5;
  g.RadioFinalScan = 10;
  g.IteracionesScan = 5;
  g.IntervaloScan = 1;
  w.btscan_Click();
  QPointer<Scan> scan;
  for (QWidget* v : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<Scan*>(v); d && d->isVisible()) scan = d;
  if (!scan) {
    std::fprintf(stderr, "the radius scan dialog did not open\n");
    ok = false;
  } else {
    scan->Text2->setFocus();
    scan->Text2->setText(QStringLiteral("10 "));
    scan->Text2->setCursorPosition(3);
    AvisarTecla(scan->Text2, JuzgarTeclaEn(scan->Text2, '5', {ReglaTecla::UnNumero, false}), '5');
    QApplication::processEvents();
    ok &= guardar(scan, QDir(destino).filePath(QStringLiteral("note-scan-final-radius.png")));
    scan->close();
    QApplication::processEvents();
  }
  std::tie(g.RadioInicialScan, g.RadioFinalScan, g.IteracionesScan, g.IntervaloScan) = antes;
  return ok;
}

// The boxes of files that cannot be used: a project file with only its
// first line of a project, one that lacks a key, a save onto links in a loop
// and through a link onto a read-only disk, and a Calculate that cannot
// remove an earlier result.
bool cajasArchivo(const QString& destino) {
  QTemporaryDir carpeta;
  bool ok = true;
  auto caja = [&](const QString& titulo, const QString& texto, const char* nombre) {
    ok &= guardarCajaError(titulo, texto, QDir(destino).filePath(QLatin1String(nombre)));
  };
  const QByteArray marco(40, '*');
  const QString otro = carpeta.filePath(QStringLiteral("notes.krt"));
  caja(Mensaje(6), TextoProyectoRechazado(LeerProyecto(marco + "\r\nMeeting notes, 3 May\r\n"), otro),
       "messagebox-project-no-settings.png");
  const QString corto = carpeta.filePath(QStringLiteral("H2.krt"));
  caja(Mensaje(6),
       TextoProyectoRechazado(LeerProyecto(marco + "\r\n[PROJECT PATH]\r\n" + marco + "\r\nTAB OPTIONS=0\r\n"), corto),
       "messagebox-project-key-missing.png");
  const QString a = carpeta.filePath(QStringLiteral("a.krt")), b = carpeta.filePath(QStringLiteral("b.krt"));
  QFile::link(b, a);
  QFile::link(a, b);
  FalloArchivo fallo;
  EscribirArchivoEntero(a, "x", &fallo);
  caja(Mensaje(1335), TextoErrorArchivo(fallo), "messagebox-link-loop.png");
  const QString enlace = carpeta.filePath(QStringLiteral("project.krt"));
  const QString lejos = carpeta.filePath(QStringLiteral("cdrom/H2/project.krt"));
  QDir().mkpath(QFileInfo(lejos).path());
  QFile(lejos).open(QIODevice::WriteOnly);
  QFile::link(lejos, enlace);
  {
    FallosEscritura fallos;
    fallos.Fallar(QStringLiteral("project.krt"), PasoEscritura::Abrir, EROFS);
    EscribirArchivoEntero(enlace, "x", &fallo);
  }
  caja(Mensaje(1335), TextoErrorArchivo(fallo), "messagebox-link-read-only.png");
  const QString gr = carpeta.filePath(QStringLiteral("G(r).RES"));
  QDir().mkdir(gr);
  caja(Mensaje(1335),
       TextoErrorArchivo(FalloArchivo(FalloArchivo::Operacion::Borrar, gr, EISDIR)) + QStringLiteral("\n\n") +
           Mensaje(2394),
       "messagebox-result-not-removed.png");
  return ok;
}

// The New project box as File > New opens it, over a work folder of 161
// projects (names with blanks among them) and over an empty one.
bool nuevoProyecto(const QString& idioma, const QString& destino) {
  bool ok = true;
  for (const auto& [proyectos, nombre] : {std::pair{161, "newproject.png"}, std::pair{0, "newproject-empty.png"}}) {
    QTemporaryDir trabajo;
    for (int i = 1; i <= proyectos; ++i)
      QDir(trabajo.path()).mkdir(i % 7 == 3 ? QStringLiteral("Hydrogen 1s, %1 Gaussians").arg(i)
                                            : QStringLiteral("H2-%1").arg(i, 3, 10, QLatin1Char('0')));
    auto w = ventanaNueva(idioma);
    estado().CarpetaTrabajo = trabajo.path();
    bool guardado = false;
    QTimer::singleShot(300, w.get(), [&] {
      QWidget* caja = QApplication::activeModalWidget();
      guardado = caja && guardar(caja, QDir(destino).filePath(QLatin1String(nombre)));
      if (auto* d = qobject_cast<QDialog*>(caja)) d->reject();
    });
    w->Nuevo_Click();
    if (!guardado) std::fprintf(stderr, "the New project box was not shown\n");
    ok &= guardado;
  }
  return ok;
}

// The box that tells, as a project file is opened, which of its values the
// window could not take and what stands in their place.
bool valoresSustituidos(const QString& idioma, const QString& destino) {
  QTemporaryDir carpeta;
  const QString ruta = carpeta.filePath(QStringLiteral("H2.krt"));
  QFile f(ruta);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray marco(40, '*');
  f.write(marco + "\r\n[PROJECT PATH]\r\n" + marco + "\r\nFILE NAME=H2\r\nTAB OPTIONS=0\r\nTAB GRAFICA=0\r\n" +
          "NORMALIZED=0\r\nCUTTING OPTION=0\r\nCUTTING TYPE=2\r\nDRAW1=1\r\nDRAW2=0\r\nDRAW3=1\r\nDRAW TYPE=0\r\n" +
          "MC OPTION=1\r\nMC NPOINTS=100\r\nWITH FIT CRITERIA =0\r\nCALCULATION METHOD=9\r\n" +
          "FITTING GTO NUMBER=three\r\nITERATIONS=abc\r\n" + QByteArray("EXPONENTS=1.0\0,0.5", 18) + "\r\n");
  f.close();
  QString texto;
  {
    auto w = ventanaNueva(idioma);
    estado().CarpetaTrabajo = carpeta.path();
    ServiciosFalsos falsos;
    if (!w->AbrirProyecto(ruta) || falsos.mensajes.size() != 1) {
      std::fprintf(stderr, "the project with values replaced gave no box\n");
      return false;
    }
    texto = falsos.mensajes[0].texto;
  }
  QMessageBox c(QMessageBox::Warning, Mensaje(1533), texto, QMessageBox::Ok);
  c.show();
  const bool ok = guardar(&c, QDir(destino).filePath(QStringLiteral("messagebox-project-values-replaced.png")));
  c.close();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The main window makes its work folder in the user's documents, and the
  // user's own choice of language would outvote the language of each
  // picture for the window and the engine: a scratch home holds neither.
  QTemporaryDir casa;
  qputenv("HOME", casa.path().toLocal8Bit());
  qunsetenv("XDG_CONFIG_HOME");
  QApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  QString dado;
  if (args.size() == 3 && args[0] == QLatin1String("--language-file")) {
    dado = args[1];
    args = args.mid(2);
  }
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: krt-screens [--language-file <file>] <folder>\n");
    return 2;
  }
  const QString carpeta = args[0];
  // The file given is read through a private copy, so that no window can
  // write into it.
  QTemporaryDir copia;
  if (!dado.isEmpty()) {
    archivoDado() = copia.filePath(QStringLiteral("language.lng"));
    if (!QFile::copy(dado, archivoDado()) ||
        !QFile::setPermissions(archivoDado(), QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(dado));
      return 1;
    }
  }
  Arreglo<QString> idiomas{1};
  const int n = LeerSecciones(archivoIdiomas(), idiomas);
  bool ok = n > 0;
  for (int i = 1; i <= n; ++i) {
    const QString destino = QDir(carpeta).filePath(idiomas[i]);
    QDir().mkpath(destino);
    // Qt's own buttons and dialogs in the language of the pictures, as the
    // program loads them at its start.
    const std::unique_ptr<QTranslator> qt = TraduccionQt(idiomas[i]);
    if (qt) QCoreApplication::installTranslator(qt.get());
    auto w = ventanaNueva(idiomas[i]);
    ok &= guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal.png")));
    ok &= menuIdiomas(*w, idiomas[i], destino);
    const char* pestanas1[3] = {"functions", "trimming", "method"};
    for (int t = 0; t < 3; ++t) {
      w->SSTab1->setCurrentIndex(t);
      ok &= guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-%1.png").arg(pestanas1[t])));
    }
    w->SSTab1->setCurrentIndex(0);
    const char* pestanas4[5] = {"sto", "gto", "gsto", "sbo", "fdp"};
    for (int t = 0; t < 5; ++t) {
      w->SSTab4->setCurrentIndex(t);
      ok &= guardar(w.get(), QDir(destino).filePath(QStringLiteral("principal-%1.png").arg(pestanas4[t])));
    }
    w->SSTab4->setCurrentIndex(0);
    ok &= comprobacionEntrada(*w, destino);
    ok &= cajasListas(*w, destino);
    ok &= cajasCalculo(*w, destino);
    ok &= notaTecla(*w, destino);
    ok &= GuardarPantallasDialogos(*w, destino);
    w.reset();
    ok &= criterio(idiomas[i], destino);
    ok &= grafica(idiomas[i], destino);
    ok &= calculo(idiomas[i], destino);
    ok &= corrida(idiomas[i], destino);
    ok &= nombreLargo(idiomas[i], destino);
    ok &= malfuncion(idiomas[i], destino);
    ok &= pregunta(destino);
    ok &= avisosIdioma(destino);
    ok &= rechazoDatos(destino);
    ok &= cajasArchivo(destino);
    ok &= nuevoProyecto(idiomas[i], destino);
    ok &= valoresSustituidos(idiomas[i], destino);
    estado().IdiomaActual = idiomas[i];
    GuardarPantallasInicio(destino);  // the shell's small windows
    ok &= GuardarPantallasGaussian(destino);  // the Gaussian job's windows
    if (qt) QCoreApplication::removeTranslator(qt.get());
  }
  return ok ? 0 : 1;
}
