// The main window's life cycle: the start-up load, the reset of a new
// project, the new-project prompt, the shut-down and restart, the language
// menu and help.
#include "main/principal.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cerrno>

#include "dialogs/ventanas_inicio.h"
#include "controls/rotulobarra.h"
#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/sistema.h"
#include "foundation/ventanas.h"
#include "setup/ajuste_inicial.h"
#include "setup/proyectos.h"
#include "setup/reinicio.h"

namespace krtview {


// A link's look: its own colour while it acts; while it is disabled (its
// panel locked, or the window), the disabled text of the controls around it.
QString principal::EstiloEnlace(const QColor& color, bool subrayado) const {
  return QStringLiteral("QLabel { color: %1;%2 } QLabel:disabled { color: %3; }")
      .arg(color.name(), subrayado ? QStringLiteral(" text-decoration: underline;") : QString(),
           palette().color(QPalette::Disabled, QPalette::WindowText).name());
}

void principal::PonerColorLabel9(int i, OleColor c) {
  Label9Color[static_cast<std::size_t>(i)] = c;
  const QColor color = (c & 0x80000000u) ? palette().color(QPalette::WindowText)
                                         : QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  Label9[static_cast<std::size_t>(i)]->setStyleSheet(EstiloEnlace(color, false));
}

// The data file link: blue, orange while the left button is held on it; a
// dotted frame while it has the focus.
void principal::PonerColorLabel11(bool pulsado) {
  const QColor color = pulsado ? QColor(0xff, 0x80, 0x00) : QColor(0x00, 0x00, 0xff);
  Label11->setStyleSheet(EstiloEnlace(color, true) + QStringLiteral(" QLabel { border: 1px dotted transparent; }"
                                                                    " QLabel:focus { border-color: %1; }")
                                                         .arg(color.name()));
}

void principal::Form_Load() {
  cargada_ = true;
  IniciarEstado();
  RotularPaneles();
  IniciarGraficaVacia();
  IniciarCalculo();
  RotularMenus();
}

// A fresh start: separators, work folder, no project, and the fresh set-up
// in the controls and the shared state.
void principal::IniciarEstado() {
  auto& g = estado();
  Command8->setEnabled(false);
  Command8->hide();
  // Number separators and the work folder.
  FijarSeparadores();
  g.CarpetaTrabajo = CarpetaTrabajoUsuario();
  g.CarpetaProyecto.clear();
  if (FalloArchivo fallo; !CrearCarpeta(g.CarpetaTrabajo, &fallo)) MostrarErrorArchivo(fallo);
  Frame7->hide();
  g.PrincipalIniciado = 1;
  PonerAjusteInicial();
}

void principal::PonerAjusteInicial() {
  const PanelesAjuste p = PanelesIniciales();
  // The controls first, each change running its handler as the user's would;
  // the handlers may touch the shared state, which is rebuilt after them.
  // The trimming box and the tabs before the lists, whose texts are final.
  ponerValorCasilla(Check1, p.Check1 ? 1 : 0);
  SSTab4->setCurrentIndex(p.SSTab4);
  SSTab1->setCurrentIndex(p.SSTab1);
  SSTab2->setCurrentIndex(p.SSTab2);
  for (auto [campo, texto] : std::initializer_list<std::pair<QLineEdit*, const QString*>>{
           {Text12, &p.Text12}, {Text2, &p.Text2}, {Text1, &p.Text1}, {Text10, &p.Text10},
           {Textextend1, &p.Textextend1}, {Text11, &p.Text11}, {Text13, &p.Text13}, {Text14, &p.Text14},
           {Text15, &p.Text15}, {Text16, &p.Text16}, {Text17, &p.Text17}, {Text18, &p.Text18},
           {Text19, &p.Text19}, {Text20, &p.Text20}, {Text6, &p.Text6}, {Text7, &p.Text7}, {Text8, &p.Text8}})
    campo->setText(*texto);
  Text3->setText(p.Text3);
  text4->setText(p.text4);
  // The method's handler sets its own exit option and iterations.
  elegirMetodo(p.TipoCalculo - 1);
  text5->setText(p.text5);
  elegirCsalida(p.Csalida);
  Vsalida->setValue(p.Vsalida.toInt());
  ponerValorCasilla(Check3, p.Check3 ? 1 : 0);
  // The engine refuses fewer than 100 points: the list starts there.
  Combo2->clear();
  Combo2->addItems({"100", "1000", "10000", "100000", "1000000"});
  Combo2->setCurrentText(p.Combo2);
  OPTMC[static_cast<std::size_t>(p.OPTMC)]->setChecked(true);
  if (Combo1->findText(p.Combo1) >= 0) Combo1->setCurrentText(p.Combo1);
  for (std::size_t k = 0; k < 3; ++k) ponerValorCasilla(Func_Dibujo[k], p.FuncDibujo[k]);

  // The shared state.
  ReiniciarAjuste(estado());
  estado().PestanaAnterior = SSTab4->tabText(SSTab4->currentIndex());

  // What shows the state: no fit-criterion power, user exponents, no scan,
  // the dialogs' options, the notices, the menu's marks, the trimming
  // controls of a clear box and no data file.
  ApagarCriterioPotencia();
  PonerAspectoExpAut(false);
  Text8->setEnabled(true);
  Command3->setEnabled(true);
  btscan->setPalette(QPalette());
  OpcionRecorte = OpcionRadioCorte = OpcionNormalizacion = OpcionNormalizacionBO = -1;
  SeleccionarRecorte(p.OpcionRecorte);
  TextoDeltaRecorte = QStringLiteral("0.0000");
  SeleccionarRadioCorte(0);
  SeleccionarNormalizacion(0);
  SeleccionarNormalizacionBO(1);
  Menu_Norm->setEnabled(true);
  Menu_Norm_Fr->setChecked(p.MenuNormFr);
  Menu_NoNorm_Fr->setChecked(!p.MenuNormFr);
  Check1->setEnabled(true);
  for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Command17), static_cast<QWidget*>(Command18),
                     static_cast<QWidget*>(btrecorta), static_cast<QWidget*>(btscan),
                     static_cast<QWidget*>(Func_Dibujo[1])})
    w->setEnabled(false);
  PonerRadioSegunScan();
  Text23->clear();
  Text23->hide();
  Label19->clear();
}

// Captions of the panels, the run buttons and the tabs.
void principal::RotularPaneles() {
  Label11->setText(QStringLiteral(" ") + Mensaje(1330));
  FormatoFDP->setText(Mensaje(2566));
  textextend2->setHeaderCaption(Mensaje(1340));
  Check3->setText(Mensaje(1272));
  OPTMC[0]->setText(Mensaje(1264));
  OPTMC[1]->setText(Mensaje(1265));
  Label20->setText(Mensaje(1267));
  Label18->setText(Mensaje(1261));
  Label1->setText(Mensaje(20));
  Label4->setText(Mensaje(23) + QStringLiteral(":"));
  Text3->setHeaderCaption(Mensaje(24));
  text4->setHeaderCaption(Mensaje(25));
  text5->setHeaderCaption(Mensaje(26));
  Label10->setText(Mensaje(27) + QStringLiteral("\n") + Mensaje(28));
  btcalcular->setText(Mensaje(29));
  btstop->setText(Mensaje(29));
  btstop->setEncabezado(Mensaje(1440));
  {
    // Both run buttons take the height of Stop's caption during a run.
    const int alto = btstop->AltoPara(Mensaje(32));
    btstop->setFixedHeight(alto);
    btcalcular->setFixedHeight(alto);
  }
  btidioma->setText(Mensaje(1));
  bthelp->setText(Mensaje(30));
  ctrgraficas1->setImgToolTip(Mensaje(50));
  ctrgraficas1->setTituloCaption(Mensaje(51));
  ctrgraficas1->setCopyCaption(Mensaje(52));
  ctrgraficas1->setPrintCaption(Mensaje(13));
  Label15->setText(Mensaje(1144));
  Csalida[1]->setText(Mensaje(1145));
  Csalida[2]->setText(Mensaje(1146));
  Csalida[3]->setText(Mensaje(1057));
  Label16->setText(Mensaje(1147));
  Text21->setText(Mensaje(1217));
  Text22->setText(Mensaje(1279));
  // Run button shown, tab captions.
  btstop->hide();
  btcalcular->show();
  SSTab3->setTabText(0, QString());
  SSTab2->setTabText(0, Mensaje(1173));
  SSTab2->setTabText(1, Mensaje(1174));
  for (int t = 0; t < 3; ++t) {
    SSTab1->setCurrentIndex(t);
    SSTab1->setTabText(t, Mensaje(1035 + t));
  }
  SSTab1->setCurrentIndex(0);
  SSTab4->setCurrentIndex(0);
  SSTab2->setCurrentIndex(0);
  // Captions of the function, trimming and method panels.
  Check1->setText(Mensaje(1040));
  Label2->setText(Mensaje(1222));
  btrecorta->setText(Mensaje(1043));
  btscan->setText(Mensaje(1044));
  bitAbrirGG->setText(Mensaje(29));
  Label8->setText(Mensaje(1045));
  Func_Dibujo[0]->setText(Mensaje(1046));
  Func_Dibujo[1]->setText(Mensaje(1048));
  Func_Dibujo[2]->setText(Mensaje(1047));
  btfunction->setText(Mensaje(1049));
  Label5->setText(Mensaje(1050));
  btgaussian->setText(Mensaje(1053));
  Label6->setText(Mensaje(1054));
  const int metodos[6] = {1056, 1258, 1259, 1260, 1055, 1392};
  for (int i = 0; i < 6; ++i) Tipo_Calculo[static_cast<std::size_t>(i)]->setText(Mensaje(metodos[i]));
  Label9[0]->setText(Mensaje(1052));
  Label9[1]->setText(Mensaje(1125));
  Label9[2]->setText(Mensaje(1126));
}

// The plot starts as an empty frame.
void principal::IniciarGraficaVacia() {
  auto& g = estado();
  ctrgraficas1->setImgWebPage(QString());
  ctrgraficas1->setLeyendXCaption(QStringLiteral("r"));
  ctrgraficas1->setLeyendYCaption(QStringLiteral("F(r)"));
  ctrgraficas1->setPie(true);
  ctrgraficas1->setBotones(true);
  ctrgraficas1->setLogo(true);
  ctrgraficas1->setNumGraf(QStringLiteral("1"));
  g.TipoDibujo = 0;
  {
    Curva c;
    c.Visible = -1;
    c.NumPuntos = 2;
    c.Puntos.ReDim(2);
    c.Puntos[1] = {0.0, 0.0};
    c.Puntos[2] = {1.0, 1.0};
    g.Curvas[1] = c;
  }
  ctrgraficas1->actualiza();
}

// Integration method, no trimming box, and no run started: no progress, no
// message over the plot.
void principal::IniciarCalculo() {
  auto& g = estado();
  Combo1->clear();
  Combo1->addItems({QStringLiteral("Romberg"), Mensaje(1051)});
  Combo1->setCurrentText(QStringLiteral("Romberg"));
  g.DeltaRecorte = 0.0;
  g.TipoRecorte = QStringLiteral("N");
  g.EstadoGaussian = 0;
  btAbrirRes[1]->setToolTip(QString());
  ProgresoCalculo->setValue(0);
  g.PararCalculo = false;
  UpDown2->setEnabled(true);
  Vsalida->setEnabled(true);
  MsgGraph->hide();
}

// Captions of the menus.
void principal::RotularMenus() {
  Menu_NoNorm_Fr->setText(Mensaje(1336));
  Menu_Norm_Fr->setText(Mensaje(1337));
  Menu_Norm->setTitle(Mensaje(1338));
  PeriodTab->setText(Mensaje(1087));
  archivo->setTitle(Mensaje(1094));
  Nuevo->setText(Mensaje(1168));
  Abrir->setText(Mensaje(1169));
  Guardar->setText(Mensaje(1170));
  Ver->setTitle(Mensaje(1171));
  Ayuda->setText(Mensaje(1172));
  AyudaMenu->setTitle(Mensaje(1172));
  AcercaDe->setText(Mensaje(1304));
  SalKRT->setText(Mensaje(1210));
  PonerAceleradores(menuBar());
}

void principal::ValoresPorDefecto(int Modo) {
  auto& g = estado();
  const QString anterior = g.CarpetaProyecto;
  if (Modo == 1) CrearProyecto();
  Text23->clear();
  Text23->hide();
  g.FicheroFDP.clear();
  g.FDPAceptado = false;
  Label19->clear();
  if (g.CarpetaProyecto == anterior) return;
  PonerVentanaInicial();
}

void principal::PonerVentanaInicial() {
  auto& g = estado();
  PonerAjusteInicial();
  ReiniciarCurvas(SSTab4->currentIndex() == kFDP);
  for (int c = 1; c <= 3; ++c) {
    g.FactorCurva[c] = g.MarcasCurva[c] = g.AjusteCurva[c] = g.GrosorCurva[c] = QStringLiteral("1");
    g.TipoLineaCurva[c] = g.ColorCurva[c] = QStringLiteral("0");
    g.CurvasPrincipal[c].Titulo.clear();
  }
  rtbres->clear();
  resultadoMostrado_ = false;
  VaciarMsgGraph();
  LeerGrafica(0);
  // No report of this project is on show, so none is offered.
  PonerColorLabel9(0, systemOleColor(kColorBtnText));
  Label9[0]->setToolTip(QString());
  btAbrirRes[0]->setToolTip(QString());
}

void principal::Nuevo_Click() { ValoresPorDefecto(1); }

void principal::CrearProyecto() {
  auto& g = estado();
  const QString carpetaAnterior = g.CarpetaProyecto;
  const QString nombreAnterior = g.NombreProyecto;
  auto volver = [&] {
    g.CarpetaProyecto = carpetaAnterior;
    g.NombreProyecto = nombreAnterior;
  };
  const QString pregunta = Mensaje(54) + QStringLiteral("\n") + Mensaje(2700) + QStringLiteral(" ") +
                           QDir::toNativeSeparators(g.CarpetaTrabajo);
  // The prompt greys the window while it is open, as every dialog of the
  // window does; a window another window held disabled stays so.
  auto preguntar = [&](const QString& tecleado) {
    const bool habilitada = isEnabled();
    setEnabled(false);
    const auto r = servicios().InputBox(pregunta, Mensaje(55), tecleado, Mensaje(58) + QLatin1Char(':'),
                                        CarpetasDeProyectos(g.CarpetaTrabajo));
    setEnabled(habilitada);
    return r;
  };
  // A name refused (none, too long, one no folder can take, or one a project
  // already has) is told, and the prompt asks again with the name as typed,
  // until a name is taken or the prompt is cancelled; Cancel leaves the
  // project that was open, or none.
  QString nombre;
  for (QString tecleado;;) {
    const auto respuesta = preguntar(tecleado);
    if (!respuesta) {
      volver();
      return;
    }
    tecleado = *respuesta;
    const auto propuesto = NombreCarpetaProyecto(*respuesta);
    int rechazo = 0;
    if (!propuesto)
      rechazo = 2314;
    else if (propuesto->isEmpty())
      rechazo = 56;
    else if (NombreProyectoDemasiadoLargo(*propuesto))
      rechazo = 1522;
    else if (QFileInfo::exists(QDir(g.CarpetaTrabajo).filePath(*propuesto)))
      rechazo = 57;
    if (rechazo == 0) {
      nombre = *propuesto;
      break;
    }
    servicios().MsgBox(Mensaje(rechazo), mb::Critical, Mensaje(55));
  }
  FalloArchivo fallo;
  if (!CrearCarpeta(g.CarpetaTrabajo, &fallo)) {
    volver();
    MostrarErrorArchivo(fallo);
    return;
  }
  const QString carpeta = QDir(g.CarpetaTrabajo).filePath(nombre);
  if (errno = 0; !QDir(g.CarpetaTrabajo).mkdir(nombre)) {
    fallo = FalloDelSistema(FalloArchivo::Operacion::CrearCarpeta, carpeta);
    volver();
    MostrarErrorArchivo(fallo);
    return;
  }
  // The window holds another project: no file holds it yet.
  proyectoGuardado_.clear();
  g.NombreProyecto = nombre;
  g.CarpetaProyecto = carpeta + QLatin1Char('/');
  archivoc->setVisible(true);
  PonerRotuloBarra(menuBar(), archivoc, Mensaje(1276) + QStringLiteral(" ") + g.NombreProyecto);
}

void principal::Form_Unload(int& Cancel) {
  // The language editor asks its own question first; its Cancel stops us.
  auto editorCerrado = [] {
    frmIdioma* editor = frmIdioma::Abierto();
    return editor == nullptr || editor->close();
  };
  if (Cancel <= 1) {
    if (servicios().MsgBox(Mensaje(1152), mb::YesNo + mb::Question, Mensaje(1151)) != mb::Yes ||
        !editorCerrado()) {
      Cancel = 1;
      return;
    }
    Cancel = 0;
    saliendo_ = true;
    terminarPrograma();
    return;
  }
  if (!editorCerrado()) {
    Cancel = 1;
    return;
  }
  // The new program opens the project as it was last opened, calculated or saved.
  if (!servicios().IniciarPrograma(RutaVisor(), ArgumentosReinicio(proyectoGuardado_), CarpetaProgramas())) {
    servicios().MsgBox(Mensaje(33), mb::Critical, windowTitle());
    Cancel = 1;
    return;
  }
  Cancel = 0;
  saliendo_ = true;
  terminarPrograma();
}

void principal::SalKRT_Click() {
  int Cancel = 0;
  Form_Unload(Cancel);
}

void principal::LlenarMenuIdiomas(const std::vector<ElementoMenuIdioma>& menu) {
  if (!cargada_) Form_Load();
  const int n = std::min(static_cast<int>(menu.size()), 10);
  // The languages stand in front of the separator.
  int idiomas = n;
  for (int k = 1; k <= n; ++k)
    if (menu[static_cast<std::size_t>(k - 1)].Caption == QLatin1String("-")) {
      idiomas = k - 1;
      break;
    }
  for (int k = 1; k <= n; ++k) {
    const ElementoMenuIdioma& e = menu[static_cast<std::size_t>(k - 1)];
    QAction* a = mnuidiomas[static_cast<std::size_t>(k)];
    // "-" is the separator; only the languages carry a check mark.
    const bool separador = e.Caption == QLatin1String("-");
    a->setSeparator(separador);
    a->setText(separador ? QString() : e.Caption);
    a->setCheckable(k <= idiomas);
    marcaIdioma_[static_cast<std::size_t>(k)] = e.Checked;
    a->setChecked(e.Checked);
    a->setEnabled(e.Enabled);
    a->setVisible(e.Visible);
  }
  // A shorter menu (a language removed in the editor) leaves no old items.
  for (int k = n + 1; k <= 10; ++k) mnuidiomas[static_cast<std::size_t>(k)]->setVisible(false);
}

void principal::mnuidiomas_Click(int Index) {
  auto& g = estado();
  if (Index < 1 || Index > 10 || marcaIdioma_[static_cast<std::size_t>(Index)]) return;
  if (Index == g.NumIdiomas + 2) {
    frmIdioma* editor = frmIdioma::Mostrar(this);
    if (editor)
      connect(editor, &frmIdioma::MenuIdiomasCambiado, this, &principal::LlenarMenuIdiomas, Qt::UniqueConnection);
  } else if (Index <= g.NumIdiomas) {
    CambiarIdioma(g.ListaIdiomas[Index], PreguntaCambioIdioma(proyectoGuardado_));
  }
}

void principal::btidioma_Click() {
  mostrarMenuIdioma(mnuidioma);
  if (estado().CambioIdioma) {
    int Cancel = 2;
    Form_Unload(Cancel);
  }
}

void principal::AbrirAyuda() {
  const QString ruta = RutaAyuda();
  if (ruta.isEmpty() || !ExisteArchivo(ruta)) {
    servicios().MsgBox(Mensaje(31), mb::Information, windowTitle());
    return;
  }
  // The document is there but nothing opens it: say where it is.
  if (!servicios().AbrirDocumento(ruta))
    servicios().MsgBox(Mensaje(1455) + QLatin1Char('\n') + QDir::toNativeSeparators(ruta), mb::Information,
                       windowTitle());
}

void principal::bthelp_Click() { AbrirAyuda(); }
void principal::Ayuda_Click() { AbrirAyuda(); }
void principal::AcercaDe_Click() { Ayudafrm::Mostrar(this); }

void principal::Label9_Click(int Index) {
  auto& g = estado();
  if (Index < 0 || Index > 2 || g.EstadoGaussian == 0 || Label9Color[static_cast<std::size_t>(Index)] != 0xFF0000u)
    return;
  const QString ruta = Index == 0   ? g.CarpetaProyecto + g.NombreProyecto + QStringLiteral(".RES")
                       : Index == 1 ? g.FicheroGjfGaussian
                                    : g.CarpetaGaussian + g.NombreOutGaussian;
  servicios().AbrirDocumento(ruta);
}

void principal::btAbrirRes_Click(int Index) { Label9_Click(Index); }

bool principal::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == ctrgraficas1 && evento->type() == QEvent::Resize) ColocarMsgGraph();
  // A press on Calculate or Stop that is no deliberate click on it is
  // dropped (its release then clicks nothing).
  if (objeto == btstop && pulsacionSinEfecto(guardaStop_, evento)) return true;
  if (objeto == btcalcular && pulsacionSinEfecto(guardaCalcular_, evento)) return true;
  // Enter on the focused "A" button presses it, as Space does and as Enter
  // presses the window's other buttons.
  if (objeto == calcExpAut && evento->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(evento);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      if (!k->isAutoRepeat() && calcExpAut->isEnabled()) calcExpAut_Click();
      return true;
    }
  }
  auto* enlace = qobject_cast<QWidget*>(objeto);
  const bool esEnlace =
      enlace != nullptr && (enlace == Label11 || std::find(Label9.begin(), Label9.end(), enlace) != Label9.end());
  if (!esEnlace) return QMainWindow::eventFilter(objeto, evento);
  // A link acts as a button does: a left press that begins over it while it
  // is enabled arms it (the second press of a double click comes as a
  // double click), and the left release that ends that press opens its
  // file when it falls over the link and the link is still enabled. The
  // filter sees a link's mouse events before a disabled widget drops them:
  // a press on a link whose panel is locked (a run), or whose window another
  // window holds, arms nothing. The release, wherever it falls, goes to the
  // link that had the press and disarms it.
  switch (evento->type()) {
    case QEvent::KeyPress: {
      // The focused data file link opens on Enter or Space, as a button does.
      const auto* k = static_cast<QKeyEvent*>(evento);
      const bool tecla = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space;
      if (enlace == Label11 && tecla && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
          enlace->isEnabled()) {
        if (!k->isAutoRepeat()) Label11_Click();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton || !enlace->isEnabled()) break;
      enlacePulsado_ = enlace;
      if (enlace == Label11) PonerColorLabel11(true);
      break;
    case QEvent::MouseButtonRelease: {
      const auto* raton = static_cast<QMouseEvent*>(evento);
      if (raton->button() != Qt::LeftButton || enlacePulsado_ != enlace) break;
      enlacePulsado_ = nullptr;
      if (enlace == Label11) PonerColorLabel11(false);
      if (!enlace->isEnabled() || !enlace->rect().contains(raton->position().toPoint())) break;
      if (enlace == Label11) Label11_Click();
      for (int i = 0; i < 3; ++i)
        if (enlace == Label9[static_cast<std::size_t>(i)]) Label9_Click(i);
      break;
    }
    default:
      break;
  }
  return QMainWindow::eventFilter(objeto, evento);
}

void principal::ControlCalculo_Timer() {
  if (ProgresoCalculo->value() >= 100) ProgresoCalculo->setValue(0);
  ProgresoCalculo->setValue(std::min(100, ProgresoCalculo->value() + 10));
}

}  // namespace krtview
