// principal: the main window of VEQ-KRTview. Its controls are the working
// storage of a fit set-up: the number lists of the reference terms and of the
// Gaussians, the trimming, method, exit-criterion and Monte Carlo options,
// the plot and the result text. The set-up dialogs and the tests reach them
// as public members with their design names (objectName too).
//
//   auto* w = new principal();      // built, not loaded
//   w->LlenarMenuIdiomas(CargarIdiomas());   // first touch: runs Form_Load
//   w->Form_Load();                 // second run, just before it is shown
//   w->show();
//
// Every change made by code runs the same handler as the user's change, at
// once and nested: tab changes, check boxes, option buttons and list texts.
#pragma once

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "controls/botonrotulado.h"
#include "controls/chameleonbutton.h"
#include "controls/ctrgraficas.h"
#include "controls/textextend.h"
#include "foundation/idiomas.h"
#include "foundation/servicios.h"
#include "gaussian/principal_gaussian.h"
#include "setup/comprobar_entrada.h"
#include "setup/curvasprincipal.h"
#include "setup/listas.h"
#include "setup/paneles_ajuste.h"
#include "setup/resultado_corrida.h"

namespace krtview {

class BloqueoProyecto;
struct LecturaProyecto;
struct LugarVentana;

class principal : public QMainWindow, public PrincipalGaussian {
  Q_OBJECT
 public:
  explicit principal(QWidget* parent = nullptr);
  ~principal() override;

  // ---------------- containers ----------------
  QTabWidget* SSTab1;  // 0 functions and Gaussians, 1 trimming and exit, 2 method and plot
  // Holds SSTab1: it scrolls where the screen leaves the input panel too
  // little room (AjustarAPantalla), and is the panel's own size elsewhere.
  QScrollArea* desplazamientoEntradas;
  QTabWidget* SSTab4;  // "STO", "GTO", "GSTO", "S-BO", "FDP"
  QTabWidget* SSTab5;  // "GTO": the fitted Gaussians
  QTabWidget* SSTab2;  // 0 plot, 1 results report
  QTabWidget* SSTab3;  // run buttons
  QGroupBox* Frame2;   // trimming and exit criterion
  QGroupBox* Frame3;   // methods
  QGroupBox* Frame6;   // Monte Carlo search
  QGroupBox* Frame5;   // Monte Carlo points and distribution
  QGroupBox* Frame7;   // Gaussian job (hidden)
  QFrame* GraficaContainer;
  QFrame* LetreroContainer;
  QFrame* botoncontainer;

  // ---------------- function-type tabs ----------------
  QLabel* Label1;
  QLineEdit *Text12, *Text2, *Text1;                       // STO
  QLineEdit *Text10, *Textextend1, *Text11;                // GTO
  QLineEdit* Text21;                                       // GTO normalisation notice
  QLineEdit *Text13, *Text14, *Text15, *Text16;            // GSTO
  QLineEdit *Text17, *Text18, *Text19, *Text20;            // S-BO
  QLineEdit* Text22;                                       // S-BO normalisation notice
  QLabel *Label11, *Label19;                               // FDP
  QLabel* FormatoFDP;  // FDP: what a data file holds, its four values named
  void PonerColorLabel11(bool pulsado);
  QLineEdit* Text23;
  QPushButton *Command6, *Command9, *Command2, *Command10, *Command16, *Command7, *Command11, *Command15,
      *Command13, *Command1;
  std::map<int, chameleonButton*> chameleonButton1;         // 0, 1, 2, 3 tab panels; 5 Gaussian panel
  std::array<QLabel*, 4> Label12{}, Label13{}, Label14{};   // formula of each kind of term
  QFrame *Shape1, *Shape2;

  // ---------------- fitted Gaussians ----------------
  textextend *Text3, *text4, *text5, *textextend2;
  QLineEdit* Text8;
  QLineEdit* Text7;  // weight of the project file; hidden
  QLabel *Label10, *Label4;
  QPushButton *Command3, *Command5, *Command12, *Command8;
  chameleonButton* calcExpAut;
  void PonerAspectoExpAut(bool automaticos);

  // ---------------- trimming and exit criterion ----------------
  QCheckBox* Check1;
  QLabel* Label2;
  QLineEdit* Text6;
  QPushButton *Command17, *Command18, *btrecorta, *btscan;
  QLabel *Label15, *Label16, *Label17;
  std::array<QRadioButton*, 4> Csalida{};  // 1..3
  QButtonGroup* grupoCsalida;
  QSpinBox* Vsalida;
  QSpinBox* UpDown2;  // the spinner of Vsalida: the same control

  // ---------------- method, Monte Carlo, plot options, Gaussian job ----------------
  QLabel *Label6, *Label18, *Label20, *Label8, *Label5, *Label7;
  std::array<QRadioButton*, 6> Tipo_Calculo{};
  QButtonGroup* grupoMetodo;
  QCheckBox* Check3;
  QPushButton* Command4;
  QComboBox* Combo2;
  std::array<QRadioButton*, 2> OPTMC{};
  QButtonGroup* grupoMC;
  std::array<QCheckBox*, 3> Func_Dibujo{};
  QPushButton* btfunction;
  QComboBox* Combo1;
  QPushButton *btgaussian, *bitAbrirGG;
  std::array<QLabel*, 3> Label9{};
  std::array<OleColor, 3> Label9Color{};  // text colours of the links; blue (&HFF0000) when one opens a file
  void PonerColorLabel9(int i, OleColor c);
  QString EstiloEnlace(const QColor& color, bool subrayado) const;
  std::array<QPushButton*, 3> btAbrirRes{};

  // ---------------- run, results and plot ----------------
  QPushButton *btcalcular, *btidioma, *bthelp;
  BotonRotulado* btstop;  // its caption wraps under the heading message 1440
  QProgressBar* ProgresoCalculo;
  Temporizador* ControlCalculo;
  QTextEdit* rtbres;
  // The report of a run that ended badly, over the plot, in the report's
  // own lines; shown only while it holds one.
  QTextEdit* MsgGraph;
  void MostrarMsgGraph(const QString& texto);
  void VaciarMsgGraph();
  void ColocarMsgGraph();
  ctrgraficas* ctrgraficas1;

  // ---------------- menus ----------------
  QMenu *archivo, *Menu_Norm, *Ver, *AyudaMenu, *mnuidioma;
  QAction *Nuevo, *Abrir, *Guardar, *SalKRT, *Menu_Norm_Fr, *Menu_NoNorm_Fr, *PeriodTab, *Ayuda, *AcercaDe,
      *espacio, *archivoc;
  std::array<QAction*, 11> mnuidiomas{};  // 1..10

  // ---------------- options of the set-up dialogs ----------------
  // The option buttons of the trimming, radius-mode and normalisation dialogs
  // as this window selected them (-1: none); the dialogs show these when they
  // load. Selecting one runs the main-window side of the dialog's option
  // handler.
  int OpcionRecorte = -1;          // 0 soft fall "S", 1 hard fall "H", 2 none "T"
  QString TextoDeltaRecorte;       // the fall width box of the trimming dialog
  int OpcionRadioCorte = -1;       // 0 one radius, 1 one radius per term
  int OpcionNormalizacion = -1;    // 0 Gaussian terms not normalised, 1 normalised
  int OpcionNormalizacionBO = -1;  // 0 S-BO terms not normalised, 1 normalised
  void SeleccionarRecorte(int k);
  void SeleccionarRadioCorte(int k);
  // The radius box greyed while a radius scan is set, and open to typing
  // otherwise wherever the trimming takes a typed radius (RadioEditable):
  // run wherever the scan setting comes in or goes (the scan dialog, a
  // project opened, File > New, the scan switched off).
  void PonerRadioSegunScan();
  void SeleccionarNormalizacion(int k);
  void SeleccionarNormalizacionBO(int k);
  // On the GTO and S-BO tabs the tab's normalisation box ("N") and the
  // normalisation menu show one choice: the box of the selected tab takes the
  // menu's mark. A choice made in a box goes to the menu as a click on the
  // matching item.
  void NormalizacionDelMenuEnPestana();
  void NormalizacionElegida(bool normalizada);

  // ---------------- life cycle ----------------
  void Form_Load();
  bool Cargada() const { return cargada_; }
  void ValoresPorDefecto(int Modo);
  // The set-up of a fresh start (setup/ajuste_inicial.h) in the controls,
  // the shared state and the dialogs' options: the start-up load and File >
  // New after a project was made.
  void PonerAjusteInicial();
  // The whole window as a fresh start shows it, on the project it names: the
  // fresh set-up, no curves, no report, no result offered. File > New on a
  // new project and File > Open before the file's values.
  void PonerVentanaInicial();
  // The window's smallest size, first size and place for the screen it
  // opens on (the program calls it before it shows the window): on a screen
  // whose free area holds the panels whole they keep their sizes and the
  // window its smallest size; on a smaller one (or a larger scale) the window
  // may be made as small as the free area, the input panel scrolls and the
  // report scrolls sideways. Once the window manager has framed the window,
  // and on another screen, the smallest size is decided again with the real
  // frame, and a window whose frame runs off the free area is brought into it.
  void AjustarAPantalla();
  // Cancel <= 1: the exit question; 2: restart after a language change.
  // Cancel comes back as 1 when the program goes on.
  void Form_Unload(int& Cancel);
  // Fills the language menu; the first touch loads the window.
  void LlenarMenuIdiomas(const std::vector<ElementoMenuIdioma>& menu);

  // Seams of the shell: how the program ends and how the language pop-up
  // menu is shown (tests replace them). The program's own end leaves the
  // event loops without closing the windows again, so nothing asks twice.
  std::function<void()> terminarPrograma;
  std::function<void(QMenu*)> mostrarMenuIdioma;
  // Where the language menu opens: at the pointer when the pointer is over
  // the language button (a click), else under the button (a key pressed it).
  QPoint SitioMenuIdioma() const;

  // ---------------- handlers ----------------
  void Nuevo_Click();
  void Abrir_Click();
  void Guardar_Click();
  void SalKRT_Click();
  void CrearProyecto();
  void SSTab4_Click(int PreviousTab);
  void Tipo_Calculo_Click(int Index);
  void OPTMC_Click(int Index);
  void Csalida_Click(int Index);
  void Check1_Click();
  void Check3_Click();
  void Combo2_KeyPress(int& KeyAscii);
  void Func_Dibujo_Click(int Index);
  void Menu_Norm_Fr_Click();
  void Menu_NoNorm_Fr_Click();
  void mnuidiomas_Click(int Index);
  void PeriodTab_Click();
  void Label9_Click(int Index);
  void btAbrirRes_Click(int Index);
  void btidioma_Click();
  void bthelp_Click();
  void Ayuda_Click();
  void AcercaDe_Click();
  void AbrirAyuda();
  // Later parts of the window: the calculation, the plot views, the dialogs
  // and the Gaussian job.
  void btcalcular_Click();
  void btstop_Click();
  void ControlCalculo_Timer();
  void btfunction_Click();
  void btgaussian_Click();
  void bitAbrirGG_Click();
  void btrecorta_Click();
  void btscan_Click();
  void calcExpAut_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  // The hidden switch of the fit-criterion power: flips it.
  void Command8_Click();
  // The fit panel laid out, and ConCriterioPotencia set, for the power on or
  // off, whatever the panel showed before.
  void PonerCriterioPotencia(bool encender);
  // The hidden feature off and its power back at "2": after every load of
  // the window and on every new project.
  void ApagarCriterioPotencia();
  void Command9_Click();
  void Command10_Click();
  void Command11_Click();
  void Command12_Click();
  void Command13_Click();
  void Command15_Click();
  void Command16_Click();
  void Command17_Click();
  void Command18_Click();
  void Label11_Click();
  // Openers no control calls: the text-table entry of the tab's lists, and
  // the function values of a fit result (message 1119 1242 without one).
  void AbrirEntrada();
  void AbrirFuncionF();

  // ---------------- plot ----------------
  Seleccion SeleccionCurvas() const;
  void LeerGrafica(int modo);
  void borrar_GraphText();
  void PonerLeyendas();
  void CurvasDistribucion();
  void RehacerGraf();

  // A calculation result is shown: the report of a run that ended well (a
  // failed or stopped run's text is none), until the next run, a new
  // project or a cleared plot.
  bool HayResultado() const;
  // Shows the report of a run that ended well: HayResultado from now on.
  void MostrarResultado(const QString& informe);

  // ---------------- opening a project (principal_abrir.cpp) ----------------
  // Reads, checks and applies a project file; false when it was refused (the
  // reason shown, nothing changed).
  bool AbrirProyecto(const QString& ruta);
  void AbrirExtras();  // the extras window; no control opens it

  // ---------------- the Gaussian job (principal_gaussian_job.cpp) ----------------
  QWidget* VentanaPrincipal() override { return this; }
  QString TextoResultados() override { return HayResultado() ? rtbres->toPlainText() : QString(); }
  void MarcarEnlaceTrabajo(bool listo, const QString& tooltip) override;
  void ActivarEjecucion(bool activa) override;
  bool EjecucionActiva() override { return bitAbrirGGColor != kColorBotonJob; }
  // Runs the job file in <project folder>Gaussian/ and waits; false for a
  // failure its caller reports (start failure, exit code, no output).
  bool Ejecutar_Gaussian() override;
  static constexpr OleColor kColorBotonJob = 0x8000000Fu;  // button face: no job ready
  OleColor bitAbrirGGColor = kColorBotonJob;

  // ---------------- the calculation road (principal_calculo.cpp) ----------------
  // The set-up as the panels hold it, and the tidied set-up written back
  // (only the fields that changed, each running its change handling).
  PanelesAjuste PanelesActuales() const;
  void DevolverPaneles(const PanelesAjuste& p);
  // The input check on the panels; the verdict is left in ErrorCalculo.
  void ComprobarDatos();
  // The box text of the last refusal of the check: message 1342, then the
  // field as the window names it and the rule it breaks.
  QString TextoFalloEntrada() const;
  // How the messages name a field ("STO Cᵢ" for a term list): NombreCampoFallo
  // on the window's captions.
  QString NombreCampo(const QString& campo) const;
  void DesactivarPaneles();
  void ActivarPaneles();
  // Writes the fit input file, runs the engine and waits; the verdict on the
  // run. radioAnterior names the radius of a scan's run before this one,
  // whose fitted exponentes this one starts from (ClavesAjuste).
  Corrida Ejecutar_Motor(const QString& exponentes, const QString& radioAnterior = QString());
  // Writes the project file; a failure shows the file error.
  bool GuardarProyecto(const QString& ruta);
  // The engine is running (between the start of a calculation and its end).
  bool CalculoEnCurso() const { return calculando_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void moveEvent(QMoveEvent* e) override;

 private:
  // The panels whole (the input panel its own size, the report its 80
  // columns) or sharing a small screen (the input panel anchoEntradas wide,
  // scrolling; the report scrolling sideways; narrower margins).
  void RepartirPaneles(bool reducida, int anchoEntradas);
  // The screen's smallest size and the panels' share decided for the frame
  // given (device pixels); returns where and how large the window opens.
  LugarVentana DecidirParaPantalla(const QScreen* pantalla, const QMargins& marco);
  QGridLayout* rejilla_ = nullptr;
  QSize minimoEntero_;    // the smallest window with every panel whole
  QSize primeraDeseada_;  // the first size where the screen holds it
  QSize necesaria_;       // what the panels need whole
  QSize sinEntradas_;     // the smallest window with no room for the input panel
  const QScreen* pantallaAjustada_ = nullptr;  // the screen AjustarAPantalla decided for
  bool marcoPendiente_ = false;                // decided with a frame not yet seen
  void construir();
  void construirMenus();
  // Builds a plot view of the checked curves (the distributions or the
  // functions) behind an empty frame; with no box checked only the frame is
  // left and the view, its captions and TipoDibujo stay as they were.
  void construirVista(Vista vista, EjeFunciones eje);
  QWidget* construirPestanasFuncion();
  QWidget* construirGaussianas();
  QWidget* construirRecorte();
  QWidget* construirMetodo();
  QLineEdit* campoLista(const QString& nombre, QWidget* padre, const ReglaLista& regla);
  void cambioLista(QLineEdit* campo, const ReglaLista& regla);
  void cambioText6();
  void cambioText8();
  void cambioText17();
  void salidaLista(QLineEdit* campo, const ReglaLista& regla);
  // A paste into a list field (nombre: its design name): taken whole at the
  // caret, through the field's own change rules, or refused whole in a box
  // that names the field and the value at fault. The trimming radius, while
  // it holds one number, takes one number.
  void pegarEnLista(QLineEdit* campo, const QString& nombre, const QString& pegado, bool admiteMenos);
  // A paste into a field of one whole number (PegarEntero), in the range
  // desde..hasta when desde <= hasta; a refusal is told in a box.
  void pegarEnEntero(QLineEdit* campo, const QString& nombre, const QString& pegado, bool admiteMenos, int desde = 1,
                     int hasta = 0);
  void salidaText4();
  void salidaText6();
  void salidaText8();
  // The defaults still due in list fields left empty (or holding a lone
  // character) while they were typed in go in, as on leaving them.
  void PonerDefectosPendientes();
  bool rechazarControl(QLineEdit* campo);
  void ponerTitulosPestanas(bool recorte);
  void valoresDeDiseno();
  void apagarBarrido();
  void elegirCsalida(int k);  // 0: none
  void elegirMetodo(int k);
  void ponerValorCasilla(QCheckBox* c, int valor);
  // Never called: the initial exponents split at their commas (at most 100
  // items, blanks trimmed; true when the text holds no comma), and a check
  // box's bold caption following its value.
  bool partirExponentes(std::vector<QString>& items) const;
  static void negritaSegunValor(QCheckBox* c);

  // The steps of Form_Load, in its order.
  void IniciarEstado();
  void RotularPaneles();
  void IniciarGraficaVacia();
  void IniciarCalculo();
  void RotularMenus();

  // The steps of AbrirProyecto: the check of the file read, then its groups
  // of keys applied in the order of the key table.
  bool ProyectoLeidoEntero(const LecturaProyecto& l, const QString& ruta);
  void AplicarOpcionesPrincipales(const LecturaProyecto& l);
  void AplicarNormalizaciones(const LecturaProyecto& l);
  // The Gaussian terms' normalisation marks and their box.
  void AplicarNormalizacionGTO(const LecturaProyecto& l);
  void AplicarRecorte(const LecturaProyecto& l);
  void AplicarScanYDibujo(const LecturaProyecto& l);
  void AplicarMonteCarlo(const LecturaProyecto& l);
  void AplicarMetodo(const LecturaProyecto& l);
  // The values of the file the window's fields did not take, noted in l.
  void AnotarCamposSustituidos(LecturaProyecto& l);

  bool cargada_ = false;
  // The exit was answered Yes (or the restart begun): later close events of
  // the window, such as those of the application's own quit, close it
  // without a question.
  bool saliendo_ = false;
  // The project file that holds the open project as it was last opened,
  // calculated or saved; "" while no file holds it (no project, or one
  // made by File > New and not yet calculated or saved). The program a
  // change of language starts opens it.
  QString proyectoGuardado_;
  // The calculation road: running, and a close asked for while it ran.
  bool calculando_ = false;
  bool cerrarAlTerminar_ = false;
  ResultadoEjecucion ultimaEjecucion_;
  FalloEntrada falloEntrada_;  // the last refusal of the input check
  bool graficaValida_ = false;  // the last run's graph description was read
  bool resultadoMostrado_ = false;  // rtbres holds a good run's report (HayResultado)
  bool cerrarDuranteCalculo();
  void habilitarPaneles(bool si);
  // Calculate and Stop take each other's place. A press on either is a
  // deliberate click on the button the user saw only from a double click's
  // interval after that button, having taken the other's place, was first
  // drawn (on the services' clock; from when it was put in place, for a
  // window not on the screen): the second click of a double click on one,
  // which falls on the other, and a click made before the button was drawn
  // and handled once it was, start and stop nothing; nor does a double-click
  // event, or a key held down since the other button (pulsacionSinEfecto).
  struct BotonDeCorrida {
    qint64 mostrado = 0;
    bool dibujado = true;
    bool alguna = false;  // it has taken the other's place since the window was made
  };
  BotonDeCorrida guardaCalcular_, guardaStop_;
  void botonEnSuSitio(QPushButton* boton, BotonDeCorrida& guarda);
  bool pulsacionSinEfecto(BotonDeCorrida& guarda, QEvent* evento);
  void terminarCalculo();
  // Holds the project folder for a run; false (with its message) when
  // another run holds it or the folder takes no lock.
  bool tomarProyecto(BloqueoProyecto& bloqueo);
  void informarSinInforme();
  // Loads the tabulated data file: shown in the tab when accepted, the
  // reason in a box when refused, nothing shown otherwise.
  void cargarFDP(const QString& ruta);
  // The link (Label11 or a Label9) a left press armed, until the release
  // that ends that press; nullptr when none is held.
  QWidget* enlacePulsado_ = nullptr;
  std::map<QLineEdit*, QString> ultimoTexto_;  // last text each list field accepted
  std::vector<std::pair<QLineEdit*, ReglaLista>> listas_;  // the term lists and their rules
  // The powers of r of the Gaussians: empty default "0.0", lone default "1.0", no completion.
  const ReglaLista reglaText4_{true, false, QStringLiteral("0.0"), QStringLiteral("1.0"), Completado::Nada};
  std::array<bool, 11> marcaIdioma_{};         // check marks of the language items
};

}  // namespace krtview
