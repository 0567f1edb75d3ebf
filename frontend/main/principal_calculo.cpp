// The main window's calculation road: the Calculate button, the fit input
// file and the engine run, Stop and the progress bar, the radius scan, the
// results read back, the plot views after a run, the tabulated data file and
// the project file (menu Save and after every calculation).
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>

#include <algorithm>
#include <cmath>

#include "controls/caja_informe.h"
#include "dialogs/scan.h"
#include "dialogs/scan_reglas.h"
#include "foundation/ejecutar.h"
#include "foundation/escritura.h"
#include "foundation/idiomas.h"
#include "foundation/ini.h"
#include "foundation/estado.h"
#include "foundation/numeros.h"
#include "foundation/sistema.h"
#include "foundation/ventanas.h"
#include "setup/bloqueo_proyecto.h"
#include "setup/caida_recorte.h"
#include "setup/comprobar_entrada.h"
#include "setup/descripcion_grafica.h"
#include "setup/escribir_dat.h"
#include "setup/listas_numeros.h"
#include "setup/modelo_curvas.h"
#include "main/principal.h"
#include "setup/proyecto_krt.h"
#include "setup/proyectos.h"
#include "setup/texto_fallo_entrada.h"
#include "setup/vista_previa_fdp.h"

namespace krtview {

namespace {

constexpr OleColor kAzul = 0xFF0000u;

int numeroGaussianas(const QString& texto3) {
  return static_cast<int>(std::clamp<long long>(RedondearPar(Val(texto3)), 0, 100));
}

QString rutaInforme() {
  const Estado& g = estado();
  return g.CarpetaProyecto + g.NombreProyecto + QStringLiteral(".RES");
}

QString leerTexto(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

PanelesAjuste principal::PanelesActuales() const {
  // The lists as the fit input and the project file hold them: a number
  // typed from its point (".5") is written with its zero.
  PanelesAjuste p;
  p.SSTab1 = SSTab1->currentIndex();
  p.SSTab2 = SSTab2->currentIndex();
  p.SSTab4 = SSTab4->currentIndex();
  p.Text1 = ConCeroInicial(Text1->text());
  p.Text2 = ConCeroInicial(Text2->text());
  p.Text12 = ConCeroInicial(Text12->text());
  p.Text10 = ConCeroInicial(Text10->text());
  p.Textextend1 = ConCeroInicial(Textextend1->text());
  p.Text11 = ConCeroInicial(Text11->text());
  p.Text13 = ConCeroInicial(Text13->text());
  p.Text14 = ConCeroInicial(Text14->text());
  p.Text15 = ConCeroInicial(Text15->text());
  p.Text16 = ConCeroInicial(Text16->text());
  p.Text17 = ConCeroInicial(Text17->text());
  p.Text18 = ConCeroInicial(Text18->text());
  p.Text19 = ConCeroInicial(Text19->text());
  p.Text20 = ConCeroInicial(Text20->text());
  p.MenuNormFr = Menu_Norm_Fr->isChecked();
  p.Text6 = ConCeroInicial(Text6->text());
  p.Check1 = Check1->isChecked();
  p.Text7 = Text7->text();
  p.Text3 = Text3->text();
  p.text4 = ConCeroInicial(text4->text());
  p.Text8 = ConCeroInicial(Text8->text());
  p.text5 = text5->text();
  p.Check3 = Check3->isChecked();
  p.OPTMC = OPTMC[0]->isChecked() ? 0 : 1;
  p.Combo2 = Combo2->currentText();
  p.TipoCalculo = 0;
  for (int k = 0; k < 6; ++k)
    if (p.TipoCalculo == 0 && Tipo_Calculo[static_cast<std::size_t>(k)]->isChecked()) p.TipoCalculo = k + 1;
  p.Csalida = 0;
  for (int k = 1; k <= 3; ++k)
    if (p.Csalida == 0 && Csalida[static_cast<std::size_t>(k)]->isChecked()) p.Csalida = k;
  p.Vsalida = QString::number(Vsalida->value());
  p.textextend2 = textextend2->text();
  p.Combo1 = Combo1->currentText();
  for (int k = 0; k < 3; ++k) p.FuncDibujo[static_cast<std::size_t>(k)] = Func_Dibujo[static_cast<std::size_t>(k)]->isChecked();
  p.OpcionRecorte = OpcionRecorte;
  return p;
}

void principal::DevolverPaneles(const PanelesAjuste& p) {
  auto poner = [](auto* campo, const QString& texto) {
    if (campo->text() != texto) campo->setText(texto);
  };
  poner(Text8, p.Text8);
  poner(Text1, p.Text1);
  poner(text4, p.text4);
  poner(Text2, p.Text2);
  poner(Text12, p.Text12);
  poner(Text17, p.Text17);
  poner(Text18, p.Text18);
  poner(Text19, p.Text19);
  poner(Text20, p.Text20);
  poner(Text10, p.Text10);
  poner(Textextend1, p.Textextend1);
  poner(Text11, p.Text11);
  poner(Text13, p.Text13);
  poner(Text14, p.Text14);
  poner(Text15, p.Text15);
  poner(Text16, p.Text16);
  poner(Text3, p.Text3);
  poner(Text6, p.Text6);
}

void principal::ComprobarDatos() {
  // A field emptied and not yet left reads as its default, as once left.
  PonerDefectosPendientes();
  PanelesAjuste p = PanelesActuales();
  falloEntrada_ = FalloEntrada();
  krtview::ComprobarDatos(p, &falloEntrada_);
  const bool error = estado().ErrorCalculo;
  DevolverPaneles(p);  // the dropped trailing commas
  estado().ErrorCalculo = error;
}

QString principal::NombreCampo(const QString& campo) const {
  return NombreCampoFallo(
      campo, [this](int t) { return SSTab4->tabText(t); },
      [this](const QString& etiqueta) {
        for (const QLabel* l : {Label2, Label20, Label16, Label5})
          if (l->objectName() == etiqueta) return l->text();
        return QString();
      });
}

QString principal::TextoFalloEntrada() const {
  return Mensaje(1342) + QStringLiteral("\n\n") + TextoFallo(falloEntrada_, NombreCampo(falloEntrada_.campo));
}

void principal::DesactivarPaneles() { habilitarPaneles(false); }
void principal::ActivarPaneles() { habilitarPaneles(true); }

// The panels, and the Calculate button in place of Stop, while no engine runs.
void principal::habilitarPaneles(bool si) {
  const bool stopOculto = btstop->isHidden(), calcularOculto = btcalcular->isHidden();
  SSTab1->setEnabled(si);
  SSTab2->setEnabled(si);
  if (si) rtbres->setEnabled(true);
  LetreroContainer->setEnabled(si);
  GraficaContainer->setEnabled(si);
  btstop->setVisible(!si);
  btcalcular->setVisible(si);
  if (!si && stopOculto) botonEnSuSitio(btstop, guardaStop_);
  if (si && calcularOculto) botonEnSuSitio(btcalcular, guardaCalcular_);
  botoncontainer->setEnabled(si);
  // Nothing may open, save or switch projects or languages under the run.
  menuBar()->setEnabled(si);
  for (QAction* a : {Nuevo, Abrir, Guardar}) a->setEnabled(si);
  btidioma->setEnabled(si);
  mnuidioma->setEnabled(si);
}

// Every way out of the road once the panels are locked comes through here.
void principal::terminarCalculo() {
  Estado& g = estado();
  ControlCalculo->SetEnabled(false);
  ProgresoCalculo->setValue(0);
  ProgresoCalculo->setVisible(false);
  ActivarPaneles();
  btcalcular->setText(Mensaje(29));
  btstop->setText(Mensaje(29));
  g.PararCalculo = false;
  g.ScanEnCurso = false;
  calculando_ = false;
}

bool principal::cerrarDuranteCalculo() {
  // The usual exit question; on Yes the engine is stopped and the window
  // closes once the road has returned.
  bool salir = false;
  auto terminar = terminarPrograma;
  terminarPrograma = [&salir] { salir = true; };
  int Cancel = 0;
  Form_Unload(Cancel);
  terminarPrograma = terminar;
  if (!salir) return false;
  cerrarAlTerminar_ = true;
  estado().PararCalculo = true;
  estado().ScanEnCurso = false;
  DetenerEjecucion();
  return true;
}

Corrida principal::Ejecutar_Motor(const QString& exponentes, const QString& radioAnterior) {
  Estado& g = estado();
  const QString radio = Text6->text();
  PanelesAjuste p = PanelesActuales();
  const std::vector<ClaveDat> claves = ClavesAjuste(p, exponentes, radioAnterior);
  DevolverPaneles(p);
  const int n = numeroGaussianas(p.Text3);
  // A scan's later run that cannot start leaves the folder with the results
  // of the radius before: the box says so.
  const QString scanDetenido =
      radioAnterior.isEmpty() ? QString() : QStringLiteral("\n\n") + TextoScanDetenidoAntes(radio, radioAnterior);

  // An engine that cannot be started (missing, not allowed to run) is told
  // before anything is written or removed: the earlier run stays.
  const FalloEjecucion arranque = FalloAntesDeIniciar(RutaMotor(), g.CarpetaProyecto);
  if (arranque != FalloEjecucion::Ninguno) {
    servicios().MsgBox(Mensaje(1400) + QLatin1Char(' ') + TextoFalloEjecucion(arranque) + QStringLiteral("\n\n") +
                           Mensaje(2394) + scanDetenido,
                       mb::Critical, Mensaje(1333));
    return Corrida::NoEscrita;
  }
  // The input first: when it cannot be written the earlier results stay.
  // Then nothing an earlier run left may pass for this run's results: they
  // go all together or, when one cannot, none goes and no engine starts.
  // Either way the window keeps showing what it showed.
  const QString dat = g.CarpetaProyecto + g.NombreProyecto + QStringLiteral(".DAT");
  FalloArchivo fallo;
  if (!EscribirDat(dat, claves, &fallo)) {
    servicios().MsgBox(TextoErrorArchivo(fallo) + scanDetenido, mb::Critical, Mensaje(1335));
    return Corrida::NoEscrita;
  }
  if (!BorrarResultados(g.CarpetaProyecto, g.NombreProyecto, &fallo)) {
    servicios().MsgBox(TextoErrorArchivo(fallo) + QStringLiteral("\n\n") + Mensaje(2394) + scanDetenido,
                       mb::Critical, Mensaje(1335));
    return Corrida::NoEscrita;
  }

  // The run starts: the earlier run's curves, report, links and messages go.
  ReiniciarCurvas(SSTab4->currentIndex() == kFDP);
  for (int i = 0; i < 3; ++i) PonerColorLabel9(i, systemOleColor(kColorBtnText));
  ActivarEjecucion(false);
  MsgGraph->hide();
  g.TipoDibujo = 0;
  btfunction->setText(Mensaje(g.ConCriterioPotencia ? 1341 : 1049));
  btcalcular->setText(Mensaje(32));
  btstop->setText(Mensaje(32));
  rtbres->clear();
  resultadoMostrado_ = false;
  // The empty plot's title, not the earlier fit's, over the empty frame and
  // on its printout, until this run's graph is read.
  ctrgraficas1->setTituloCaption(Mensaje(51));
  ctrgraficas1->setNumGraf(QStringLiteral("3"));
  LlenarMarcoVacio(3);
  ctrgraficas1->actualiza();
  DesactivarPaneles();

  ControlCalculo->SetEnabled(true);
  ProgresoCalculo->setVisible(true);
  const ResultadoEjecucion r = EjecutarYEsperar(RutaMotor(), {dat}, g.CarpetaProyecto);
  ProgresoCalculo->setValue(100);
  ControlCalculo->SetEnabled(false);
  ProgresoCalculo->setVisible(false);
  ProgresoCalculo->setValue(0);
  ultimaEjecucion_ = r;
  return JuzgarCorrida(r, g.CarpetaProyecto, g.NombreProyecto, n);
}

void principal::btcalcular_Click() {
  if (calculando_) return;
  Estado& g = estado();
  // Check the data and refuse a run the data cannot make. Until a run
  // starts, the window keeps showing the earlier one.
  ComprobarDatos();
  if (!g.ErrorCalculo && !ComprobarParaCalcular(PanelesActuales(), &falloEntrada_)) g.ErrorCalculo = true;
  if (g.ErrorCalculo) {
    servicios().MsgBox(TextoFalloEntrada(), mb::Critical, Mensaje(1311));
    return;
  }
  // A radius scan set before a wider fall was accepted runs no radius inside
  // it, and each of its radii is written as a number of its own.
  const int pasosScan = static_cast<int>(std::clamp<long long>(RedondearPar(g.IteracionesScan), 0, kMaxPasosScan));
  QString faltaScan = FaltaScanConCaida(g, AnchoCaida(g, 0));
  if (faltaScan.isEmpty() && g.ScanActivo)
    faltaScan = FaltaPasoScan(g.RadioInicialScan, g.RadioFinalScan, pasosScan, AnchoCaida(g, 0));
  if (!faltaScan.isEmpty()) {
    g.ErrorCalculo = true;
    servicios().MsgBox(faltaScan, mb::Critical, Mensaje(1311));
    return;
  }
  if (SSTab4->currentIndex() == kFDP && !g.FDPAceptado) {
    g.ErrorCalculo = true;
    servicios().MsgBox(Mensaje(1329), mb::Critical, Mensaje(1311));
  }
  // Method 6 needs two Gaussians, counted as the run counts them.
  if (!g.ErrorCalculo && GaussianasDelCalculo(PanelesActuales()) < 2 && Tipo_Calculo[5]->isChecked()) {
    g.ErrorCalculo = true;
    servicios().MsgBox(Mensaje(1331), mb::Critical, Mensaje(1311));
  }
  if (g.ErrorCalculo) return;

  // The project, held by this run until it returns, however it ends; one
  // another run holds is left alone. Then the window is set for the run.
  if (g.CarpetaProyecto.isEmpty()) CrearProyecto();
  if (g.CarpetaProyecto.isEmpty()) return;
  BloqueoProyecto bloqueo(g.CarpetaProyecto);
  if (!tomarProyecto(bloqueo)) return;
  g.OmitirActualiza = true;
  g.MCPendiente = true;
  const int pestana = SSTab4->currentIndex();
  if (pestana != kGTO) g.NormGTO = false;
  if (pestana != kSBO) g.NormBO = true;
  if (pestana == kSBO) g.ModoRadioCorte = false;

  // With exponents given, their list sets the number of Gaussians: a count
  // typed otherwise is told before the run, once, as the field then shows
  // the count fitted.
  if (const auto tecleada = CuentaDistintaDeLosExponentes(PanelesActuales()))
    servicios().MsgBox(TextoCuentaDeLosExponentes(*tecleada, GaussianasDelCalculo(PanelesActuales())),
                       mb::Information, SinPuntuacionFinal(Mensaje(24)));

  // The first run, then the scan's runs, each judged before the next.
  calculando_ = true;
  cerrarAlTerminar_ = false;
  g.PararCalculo = false;
  g.ScanEnCurso = g.ScanActivo;
  if (g.ScanActivo) Text6->setText(TextoRadioScan(g.RadioInicialScan));
  Corrida corrida = Ejecutar_Motor(Text8->text());
  if (corrida == Corrida::NoEscrita) {
    // No run started: the earlier one stays on show, its results on disk.
    terminarCalculo();
    g.ErrorCalculo = true;
    return;
  }
  if (g.ScanActivo && corrida == Corrida::Buena) {
    const int n = numeroGaussianas(Text3->text());
    for (double radio : RadiosScan(g.RadioInicialScan, g.RadioFinalScan, pasosScan)) {
      if (!g.ScanActivo || !g.ScanEnCurso || g.PararCalculo || cerrarAlTerminar_) break;
      // Each run goes on from the exponents fitted at the radius before it.
      const QString radioAnterior = Text6->text();
      Text6->setText(TextoRadioScan(radio));
      corrida = Ejecutar_Motor(LeerResultados(rutaInforme(), n), radioAnterior);
      if (corrida == Corrida::NoEscrita) {
        // Nothing of this run was written or removed: the folder holds the
        // whole results of the radius before, which the window shows, at
        // its radius, as the box that told why said.
        Text6->setText(radioAnterior);
        corrida = Corrida::Buena;
        break;
      }
      if (corrida != Corrida::Buena) break;
    }
  }
  const bool detenido = g.PararCalculo || corrida == Corrida::Detenida;
  terminarCalculo();
  if (cerrarAlTerminar_) {
    // The window closes: nothing is read or written.
    cerrarAlTerminar_ = false;
    terminarPrograma();
    return;
  }
  activateWindow();

  // The outcome: the Gaussians read or cleared, the refusal or the report shown.
  graficaValida_ = false;
  const int n = numeroGaussianas(Text3->text());
  const bool buena = !detenido && corrida == Corrida::Buena;
  g.ErrorCalculo = !buena;
  if (buena) {
    LeerGaussianas(g.CarpetaProyecto, n);
  } else {
    BorrarGaussianas();
  }
  if (corrida == Corrida::NoEscrita) return;
  if (!detenido && (corrida == Corrida::NoIniciada || corrida == Corrida::Anormal)) {
    const bool iniciada = corrida != Corrida::NoIniciada;
    QString texto = Mensaje(iniciada ? 1401 : 1400);
    const QString causa = TextoFalloEjecucion(ultimaEjecucion_.Fallo);
    if (!causa.isEmpty()) texto += QLatin1Char(' ') + causa;
    servicios().MsgBox(texto, mb::Critical, Mensaje(1333));
    return;
  }
  g.LimiteGrafica = 0.01;
  const PanelesCurvas curvas{SSTab4->currentIndex(), Text6->text(), Text3->text(), Check1->isChecked()};
  CalcularCurvas(1000, 0.0, curvas);
  if (detenido) {
    g.PararCalculo = false;
    rtbres->setPlainText(Mensaje(1129));
    MostrarMsgGraph(Mensaje(1129));
  } else if (corrida == Corrida::SinInforme) {
    informarSinInforme();
    return;
  } else if (corrida == Corrida::Fallida) {
    rtbres->setPlainText(leerTexto(rutaInforme()));
    MostrarMsgGraph(rtbres->toPlainText());
  } else {
    MostrarResultado(leerTexto(rutaInforme()));
    graficaValida_ = DescripcionGraficaValida(FicheroDescripcionGrafica(g.CarpetaProyecto, g.NombreProyecto));
    LeerGrafica(graficaValida_ ? 1 : 0);
  }

  // Links, coefficients back, curves, project file.
  PonerColorLabel9(0, kAzul);
  g.EstadoGaussian = 2;
  btAbrirRes[0]->setToolTip(Mensaje(1108));
  Label9[0]->setToolTip(Mensaje(1108));
  // The coefficients the engine used for the reference terms; the choices
  // of normalisation stay as the user left them, for the project file.
  if (buena) LeerTerminosF(g.CarpetaProyecto, g.NumFuncionesF);
  RehacerGraf();
  ctrgraficas1->Actualizar_texto();
  GuardarProyecto(g.CarpetaProyecto + QStringLiteral("project.krt"));
}

// A run that left no report: where the engine said which file it could not
// write (a full disk, a folder gone or write-protected), that file's error;
// otherwise that the report is missing, with the engine's last message.
void principal::informarSinInforme() {
  const QString ultimo = UltimoMensajeMotor(ultimaEjecucion_.Salida);
  const QString archivo = ArchivoNoEscritoPorMotor(ultimo);
  if (!archivo.isEmpty()) {
    const FalloArchivo fallo{FalloArchivo::Operacion::Escribir, archivo};
    servicios().MsgBox(Mensaje(2318) + QStringLiteral("\n\n") + TextoErrorArchivo(fallo), mb::Critical,
                       Mensaje(1335));
    return;
  }
  QString texto = Mensaje(1332);
  if (!ultimo.isEmpty()) texto += QStringLiteral("\n\n") + Mensaje(2319) + QLatin1Char('\n') + ultimo;
  servicios().MsgBox(texto, mb::Critical, Mensaje(1333));
}

bool principal::tomarProyecto(BloqueoProyecto& bloqueo) {
  switch (bloqueo.Tomar()) {
    case BloqueoProyecto::Tomado:
      return true;
    case BloqueoProyecto::Ocupado:
      servicios().MsgBox(Mensaje(1520) + QLatin1Char(' ') + estado().NombreProyecto + QStringLiteral("\n\n") +
                             Mensaje(1521) + QLatin1Char('\n') + bloqueo.Ruta(),
                         mb::Exclamation, Mensaje(1333));
      return false;
    case BloqueoProyecto::Fallo:
      break;
  }
  MostrarErrorArchivo(bloqueo.FalloDeEscritura());
  return false;
}

void principal::botonEnSuSitio(QPushButton* boton, BotonDeCorrida& guarda) {
  guarda.mostrado = servicios().RelojMs();
  guarda.dibujado = !boton->isVisible();  // on no screen, nothing waits for its drawing
  guarda.alguna = true;
}

bool principal::pulsacionSinEfecto(BotonDeCorrida& guarda, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::Paint && !guarda.dibujado) {
    guarda.dibujado = true;
    guarda.mostrado = servicios().RelojMs();
  }
  if (tipo == QEvent::MouseButtonDblClick) return true;
  if (tipo == QEvent::KeyPress) {
    const auto* k = static_cast<const QKeyEvent*>(evento);
    const bool pulsa = k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                       k->key() == Qt::Key_Select;
    if (!pulsa) return false;
    // A key held down since before the button took its place repeats here.
    if (k->isAutoRepeat()) return guarda.alguna;
  } else if (tipo != QEvent::MouseButtonPress) {
    return false;
  }
  // Calculate before any run counts at once.
  if (!guarda.alguna) return false;
  return !guarda.dibujado || servicios().RelojMs() - guarda.mostrado < QApplication::doubleClickInterval();
}

void principal::btstop_Click() {
  Estado& g = estado();
  g.PararCalculo = true;
  g.ScanEnCurso = false;
  // Only the engine this window started ends, whatever the bar shows.
  DetenerEjecucion();
}

void principal::RehacerGraf() {
  Estado& g = estado();
  const PanelesCurvas curvas{SSTab4->currentIndex(), Text6->text(), Text3->text(), Check1->isChecked()};
  g.LimiteGrafica = g.LimiteR / 1000.0;
  CalcularCurvas(1000, 0.0, curvas);
  CalcularCteNorm(curvas);
  for (int s = 1; s <= 3; ++s) EnvolventeCurvas(kPuntosCurva, s);
  EscalaCurvas(SeleccionCurvas());
  if (HayResultado() && graficaValida_) PonerLeyendas();
}

void principal::btfunction_Click() {
  if (!HayResultado()) return;
  CurvasDistribucion();
  ctrgraficas1->Actualizar_texto();
}

void principal::CurvasDistribucion() {
  // The other view than TipoDibujo names: the distributions after the functions, and back.
  construirVista(estado().TipoDibujo == 0 ? Vista::Distribuciones : Vista::Funciones, EjeFunciones::SiempreF);
}

void principal::construirVista(Vista vista, EjeFunciones eje) {
  Estado& g = estado();
  const bool distribucion = vista == Vista::Distribuciones;
  // The empty frame.
  ctrgraficas1->clear();
  ctrgraficas1->setNumGraf(QStringLiteral("3"));
  LlenarMarcoVacio(3);
  ctrgraficas1->actualiza();
  // The checked curves; none keeps the view.
  const Seleccion sel = SeleccionCurvas();
  const int n = CurvasElegidas(sel);
  ctrgraficas1->setNumGraf(QString::number(n));
  if (n == 0) return;
  // The curves into their slots.
  if (distribucion)
    LlenarCurvasDistribucion(sel);
  else
    LlenarCurvasDibujo(sel);
  // Captions and the view state.
  ctrgraficas1->setLeyendXCaption(QStringLiteral("r"));
  ctrgraficas1->setLeyendYCaption(EjeYVista(sel, vista, eje));
  g.TipoDibujo = distribucion ? 1 : 0;
  if (distribucion)
    btfunction->setText(Mensaje(1090) + QLatin1Char(' ') + Mensaje(1091));
  else
    btfunction->setText(Mensaje(g.ConCriterioPotencia ? 1341 : 1049));
  // The report printed under the picture, then the redraw.
  ctrgraficas1->setTextResult(rtbres->toPlainText());
  ctrgraficas1->actualiza();
}

void principal::btscan_Click() {
  Scan::EnlacePrincipal e;
  e.principal = this;
  e.PonerText6 = [this](const QString& t) { Text6->setText(t); };
  e.RadioSegunScan = [this] { PonerRadioSegunScan(); };
  e.ColorBtscan = [this](OleColor c) {
    QPalette paleta;
    if (c == systemOleColor(kColorHighlight)) paleta.setColor(QPalette::Button, paleta.color(QPalette::Highlight));
    btscan->setPalette(paleta);
  };
  Scan::Mostrar(e);
}

void principal::Label11_Click() {
  // Title "Open data file", filter "Data files". Cancel leaves the accepted
  // table, its display and its curves as they were.
  const QString ruta =
      servicios().AbrirArchivo(Mensaje(1532), QString(), FiltroArchivos(Mensaje(1535), QStringLiteral("*.dat")));
  if (ruta.isEmpty()) return;
  // A file chosen drops the table held, whether the new one is accepted or not.
  Estado& g = estado();
  for (int c = 1; c <= 2; ++c) g.CurvasPrincipal[c].Puntos.ReDim(kPuntosCurva);
  g.FDPAceptado = false;
  Label19->clear();
  Text23->clear();
  Text23->hide();
  cargarFDP(ruta);
}

void principal::cargarFDP(const QString& ruta) {
  const ResultadoCargaFDP r = CargarDatosFDP(ruta);
  if (r.carga == CargaFDP::Rechazado) servicios().MsgBox(TextoRechazoFDP(r.rechazo), mb::Critical, Mensaje(1311));
  const bool aceptado = r.carga == CargaFDP::Aceptado;
  Label19->setText(aceptado ? Mensaje(1328) : QString());
  Text23->setText(aceptado ? estado().FicheroFDP : QString());
  Text23->setVisible(aceptado);
}

bool principal::GuardarProyecto(const QString& ruta) {
  FalloArchivo fallo;
  if (krtview::GuardarProyecto(ruta, PanelesActuales(), &fallo)) {
    proyectoGuardado_ = QFileInfo(ruta).absoluteFilePath();
    return true;
  }
  MostrarErrorArchivo(fallo);
  return false;
}

void principal::Guardar_Click() {
  Estado& g = estado();
  ComprobarDatos();
  if (g.ErrorCalculo) {
    servicios().MsgBox(TextoFalloEntrada(), mb::Critical, Mensaje(1311));
    return;
  }
  // The file names its project, and File > Open refuses a file without one:
  // with none open the project is named first, as for a calculation.
  if (g.CarpetaProyecto.isEmpty()) CrearProyecto();
  if (g.CarpetaProyecto.isEmpty()) return;
  const QString carpeta = ExisteCarpeta(g.CarpetaProyecto) ? g.CarpetaProyecto : g.CarpetaTrabajo;
  // Title "Save project", filter "Project files".
  QString ruta = servicios().GuardarArchivo(Mensaje(1534), carpeta, Mensaje(1536) + QStringLiteral(" (*.krt)"));
  if (ruta.isEmpty()) return;
  // File > Open lists "*.krt": a name typed without an extension gets it.
  if (QFileInfo(ruta).suffix().isEmpty())
    ruta += ruta.endsWith(QLatin1Char('.')) ? QStringLiteral("krt") : QStringLiteral(".krt");
  archivoc->setVisible(true);
  GuardarProyecto(ruta);
}

void principal::MostrarMsgGraph(const QString& texto) {
  MsgGraph->setPlainText(texto);
  ColocarMsgGraph();
  MsgGraph->show();
  MsgGraph->raise();
}

void principal::VaciarMsgGraph() {
  MsgGraph->clear();
  MsgGraph->hide();
}

void principal::ColocarMsgGraph() {
  // As wide as the report's 80 columns and 18 of its lines high, centred
  // over the plot below its top scale; within the plot, with scroll bars,
  // where the plot is smaller.
  const QSize plot = ctrgraficas1->size();
  const int ancho = std::min(AnchoCajaInforme(MsgGraph), std::max(plot.width() - 16, 0));
  const int alto = std::min(AltoCajaInforme(MsgGraph, 18), std::max(plot.height() - 48, 0));
  MsgGraph->setGeometry((plot.width() - ancho) / 2, 40, ancho, alto);
}

}  // namespace krtview
