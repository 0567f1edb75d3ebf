// File > Open: a project file checked as a whole, then applied through the
// window's controls in the order of the key table, so every change handler
// runs as for the user's own change, on the window as a fresh start shows
// it. A refused file or a cancelled dialog changes nothing.
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "dialogs/extras.h"
#include "controls/rotulobarra.h"
#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/sistema.h"
#include "setup/abrir_proyecto.h"
#include "setup/caida_recorte.h"
#include "setup/listas_numeros.h"
#include "main/principal.h"
#include "setup/vista_previa_fdp.h"

namespace krtview {

namespace {
constexpr OleColor kAutomatico = 0xFF8080u;
constexpr OleColor kGris = 0xC0C0C0u;
constexpr OleColor kBlanco = 0xFFFFFFu;
}  // namespace

// The automatic-exponents button: blue with white text when on, grey with
// black text when off, the same at start-up, after File > New and after a
// project is opened.
void principal::PonerAspectoExpAut(bool automaticos) {
  calcExpAut->setBackColor(automaticos ? kAutomatico : kGris);
  calcExpAut->setBackOver(automaticos ? kAutomatico : kGris);
  calcExpAut->setForeColor(automaticos ? kBlanco : 0);
  calcExpAut->setForeOver(automaticos ? kBlanco : 0);
}

void principal::Abrir_Click() {
  Estado& g = estado();
  if (FalloArchivo fallo; !CrearCarpeta(g.CarpetaTrabajo, &fallo)) {
    MostrarErrorArchivo(fallo);
    return;
  }
  const QString inicio = ExisteCarpeta(g.CarpetaProyecto) ? g.CarpetaProyecto : g.CarpetaTrabajo;
  // Title "Open project", filter "Project files".
  const QString ruta =
      servicios().AbrirArchivo(Mensaje(1533), inicio, FiltroArchivos(Mensaje(1536), QStringLiteral("*.krt")));
  if (ruta.isEmpty()) return;
  AbrirProyecto(ruta);
}

bool principal::AbrirProyecto(const QString& ruta) {
  Estado& g = estado();
  FalloArchivo fallo;
  auto leido = LeerArchivoProyecto(ruta, &fallo);
  if (!leido) {
    MostrarErrorArchivo(fallo);
    return false;
  }
  LecturaProyecto& l = *leido;
  if (!ProyectoLeidoEntero(l, ruta)) return false;
  const QString carpeta = QDir(g.CarpetaTrabajo).filePath(l.NombreProyecto);
  if (!CrearCarpeta(carpeta, &fallo)) {
    MostrarErrorArchivo(fallo);
    return false;
  }

  // The window drops the project it held and starts from a fresh start's
  // set-up, the one File > New gives: whatever the file does not hold is
  // then what it is when the file is opened first.
  g.NombreProyecto = l.NombreProyecto;
  g.CarpetaProyecto = carpeta + QLatin1Char('/');
  PonerVentanaInicial();
  archivoc->setVisible(true);

  AplicarOpcionesPrincipales(l);
  AplicarNormalizaciones(l);
  AplicarRecorte(l);
  AplicarScanYDibujo(l);
  AplicarMonteCarlo(l);
  AplicarMetodo(l);

  PonerRotuloBarra(menuBar(), archivoc, Mensaje(1276) + QStringLiteral(" ") + g.NombreProyecto);

  // The data file is loaded again, as the file says: the panels set above
  // may have visited another function tab (turning the trimming on or off
  // does), which drops the table held.
  if (l.FDPAceptado) {
    cargarFDP(g.FicheroFDP);
  } else {
    Text23->hide();
    Label19->clear();
  }
  proyectoGuardado_ = QFileInfo(ruta).absoluteFilePath();

  // Where a value of the file could not be taken, the value in its place is
  // told now, before it is calculated with or saved.
  AnotarCamposSustituidos(l);
  if (const QString texto = TextoValoresSustituidos(l, ruta); !texto.isEmpty())
    servicios().MsgBox(texto, mb::Exclamation, Mensaje(1533));
  return true;
}

// The fields set from the file's text that hold another text now: their
// change check refused the file's (a Gaussian count "three", exponents with
// a NUL byte), and the text they held stands in its place.
void principal::AnotarCamposSustituidos(LecturaProyecto& l) {
  const std::pair<const char*, const QLineEdit*> listas[] = {
      {"STOCi", Text12}, {"STOALPHA", Text2}, {"STOPOT", Text1}, {"GTOCi", Text10}, {"GTOBETA", Textextend1},
      {"GTOPOT", Text11}, {"GENCi", Text13}, {"GENALPHA", Text14}, {"GENBETA", Text15}, {"GENPOT", Text16},
      {"BOCi", Text18}, {"BO_A", Text17}, {"BO_POTR", Text19}, {"BO_Xi", Text20}, {"WEIGHT", Text7}};
  for (const auto& [clave, campo] : listas) AnotarCampoSustituido(l, QString::fromLatin1(clave), campo->text());
  // On the S-BO tab the radius box shows the terms' values A, whatever radius the file holds.
  if (SSTab4->currentIndex() != kSBO) AnotarCampoSustituido(l, QStringLiteral("RADIUS"), Text6->text());
  AnotarCampoSustituido(l, QStringLiteral("FITTING GTO NUMBER"), Text3->text());
  AnotarCampoSustituido(l, QStringLiteral("XPOT"), text4->text());
  AnotarCampoSustituido(l, QStringLiteral("ITERATIONS"), text5->text());
  // With automatic exponents the field shows the window's words for them.
  if (l.ExpAutomaticos != QLatin1String("Y")) AnotarCampoSustituido(l, QStringLiteral("EXPONENTS"), Text8->text());
  if (l.ConCriterioPotencia) AnotarCampoSustituido(l, QStringLiteral("FIT CRITERIA POW "), textextend2->text());
  // The exit value: a number out of the box's range, or not whole, is not what it shows.
  if (EsNumerico(l.p.Vsalida) && ANumero(l.p.Vsalida) != Vsalida->value())
    AnotarCampoSustituido(l, QStringLiteral("EXIT"), QString::number(Vsalida->value()));
  if (Combo2->currentText() != l.p.Combo2)
    AnotarCampoSustituido(l, QStringLiteral("MC NPOINTS"), Combo2->currentText());
}

// True when the file was read whole; otherwise shows why it was refused.
bool principal::ProyectoLeidoEntero(const LecturaProyecto& l, const QString& ruta) {
  if (l.fallo == FalloProyecto::Ninguno) return true;
  servicios().MsgBox(TextoProyectoRechazado(l, ruta), mb::Critical, windowTitle());
  return false;
}

// Main options, the function tab and the data file; the normalisation menu
// after the tab, whose change sets its default marks. The project's mark is a
// choice made: later tab changes leave it, as after a click on the menu.
void principal::AplicarOpcionesPrincipales(const LecturaProyecto& l) {
  Estado& g = estado();
  const PanelesAjuste& p = l.p;
  SSTab1->setCurrentIndex(p.SSTab1);
  SSTab2->setCurrentIndex(p.SSTab2);
  if (l.pestanaFuncion) SSTab4->setCurrentIndex(*l.pestanaFuncion);
  for (auto [campo, texto] : std::initializer_list<std::pair<QLineEdit*, const QString*>>{
           {Text12, &p.Text12}, {Text2, &p.Text2}, {Text1, &p.Text1}, {Text10, &p.Text10},
           {Textextend1, &p.Textextend1}, {Text11, &p.Text11}, {Text13, &p.Text13}, {Text14, &p.Text14},
           {Text15, &p.Text15}, {Text16, &p.Text16}, {Text18, &p.Text18}, {Text17, &p.Text17},
           {Text19, &p.Text19}, {Text20, &p.Text20}})
    campo->setText(*texto);
  g.FicheroFDP = l.FicheroFDP;
  if (l.FDPAceptado) {
    SSTab4->setCurrentIndex(4);
    g.FDPAceptado = true;
    Menu_Norm->setEnabled(false);
  } else {
    g.FDPAceptado = false;
    Menu_Norm->setEnabled(true);
  }
  Menu_Norm_Fr->setChecked(p.MenuNormFr);
  Menu_NoNorm_Fr->setChecked(!p.MenuNormFr);
  g.NormMenuPorDefecto = false;
}

// B-O and Gaussian normalisation, the automatic exponents and the fixed marks.
// The box of the project's tab shows the menu's mark, which is what its fit
// input took.
void principal::AplicarNormalizaciones(const LecturaProyecto& l) {
  Estado& g = estado();
  SeleccionarNormalizacionBO(l.NormBO ? 1 : 0);
  g.NormBO = l.NormBO;
  Text22->setText(Mensaje(l.NormBO ? 1279 : 1280));
  g.NormBOAnterior = l.NormBOAnterior;
  g.ExpAutomaticos = l.ExpAutomaticos;
  const bool automaticos = g.ExpAutomaticos == QLatin1String("Y");
  PonerAspectoExpAut(automaticos);
  Text8->setEnabled(!automaticos);
  Command3->setEnabled(!automaticos);
  if (automaticos) Text8->setText(Mensaje(1284));
  AplicarNormalizacionGTO(l);
  for (int i = 1; i <= l.numeroGaussianas; ++i) g.ExpFijos[i] = l.ExpFijos[static_cast<std::size_t>(i)];
}

void principal::AplicarNormalizacionGTO(const LecturaProyecto& l) {
  Estado& g = estado();
  SeleccionarNormalizacion(l.NormGTO ? 1 : 0);
  g.NormGTO = l.NormGTO;
  Text21->setText(Mensaje(l.NormGTO ? 1218 : 1217));
  g.NormGTOAnterior = l.NormGTOAnterior;
  NormalizacionDelMenuEnPestana();
}

// Trimming: on or off, radii and the trimming box. The radius mode saved is
// also the mode the other tabs come back to (a tab change restores it, the
// trimming box's renaming of the tabs too); on the S-BO tab, whose mode is
// forced, the other tabs come back to one radius for all terms.
void principal::AplicarRecorte(const LecturaProyecto& l) {
  Estado& g = estado();
  const PanelesAjuste& p = l.p;
  g.ModoRadioCorteAnterior = SSTab4->currentIndex() == kSBO || l.ModoRadioCorte;
  if (Check1->isChecked() != l.CortesHabilitados) {
    Check1->setChecked(l.CortesHabilitados);
    // Turning the trimming on or off renames the tabs, visiting the GTO tab,
    // whose box takes the menu's mark: the file's Gaussian marks come back.
    AplicarNormalizacionGTO(l);
  }
  // On the S-BO tab the box shows the values A the terms are cut at, whatever
  // radius the file holds, as after a Calculate.
  Text6->setText(RadiosDeCorte(SSTab4->currentIndex(), p.Text6, Text17->text()));
  if (l.peso) Text7->setText(*l.peso);
  SeleccionarRadioCorte(l.ModoRadioCorte ? 0 : 1);
  g.ModoRadioCorte = l.ModoRadioCorte;
  if (!Check1->isChecked()) {
    // Per-term radii only matter while trimming is on.
    Text6->setEnabled(false);
    Command18->setEnabled(false);
    btscan->setEnabled(false);
  }
  g.TipoRecorte = l.TipoRecorte;
  g.TipoRecorteAnterior = l.TipoRecorteAnterior;
  g.DeltaRecorte = l.DeltaRecorte;
  g.DeltaRecorteAnterior = l.DeltaRecorteAnterior;
  for (int i = 1; i <= 100; ++i) {
    g.TerminosF[i].radioCorte = l.radioCorte[static_cast<std::size_t>(i)];
    g.TerminosF[i].delta = l.delta[static_cast<std::size_t>(i)];
  }
  SeleccionarRecorte(p.OpcionRecorte);
}

// Radius scan, exit criterion and plot options. A scan set greys the radius
// box, as the scan dialog's OK does.
void principal::AplicarScanYDibujo(const LecturaProyecto& l) {
  Estado& g = estado();
  const PanelesAjuste& p = l.p;
  g.RadioInicialScan = l.RadioInicialScan;
  g.RadioFinalScan = l.RadioFinalScan;
  g.IteracionesScan = l.IteracionesScan;
  g.IntervaloScan = l.IntervaloScan;
  g.ScanActivo = l.ScanActivo;
  g.ScanEnCurso = l.ScanEnCurso;
  PonerRadioSegunScan();
  {
    QPalette paleta;
    if (l.ScanEnCurso) paleta.setColor(QPalette::Button, paleta.color(QPalette::Highlight));
    btscan->setPalette(paleta);
  }
  elegirCsalida(p.Csalida);
  Vsalida->setValue(EnteroDeTexto(p.Vsalida).value_or(8));
  // The trimmed F is ticked only where its box is offered; a project saved
  // with it ticked while the trimming was off shows F in its place, as
  // turning the trimming off does.
  const bool recortada = p.FuncDibujo[1] == 1 && Func_Dibujo[1]->isEnabledTo(this);
  const bool enSuLugar = p.FuncDibujo[1] == 1 && !recortada;
  ponerValorCasilla(Func_Dibujo[0], enSuLugar ? 1 : p.FuncDibujo[0]);
  ponerValorCasilla(Func_Dibujo[1], recortada ? 1 : 0);
  ponerValorCasilla(Func_Dibujo[2], p.FuncDibujo[2]);
  g.TipoDibujo = l.TipoDibujo;
}

// Monte Carlo, with the hidden fit-criterion power.
void principal::AplicarMonteCarlo(const LecturaProyecto& l) {
  Estado& g = estado();
  const PanelesAjuste& p = l.p;
  ponerValorCasilla(Check3, p.Check3 ? 1 : 0);
  if (Combo2->findText(p.Combo2) < 0) Combo2->addItem(p.Combo2);
  Combo2->setCurrentText(p.Combo2);
  if (l.ConCriterioPotencia) {
    PonerCriterioPotencia(true);
    textextend2->setText(p.textextend2);
  } else {
    ApagarCriterioPotencia();
  }
  OPTMC[static_cast<std::size_t>(p.OPTMC)]->setChecked(true);
  for (int i = 0; i < l.numeroGaussianas; ++i) {
    g.IntervaloMCInicial[i] = l.IntervaloMCInicial[static_cast<std::size_t>(i)];
    g.IntervaloMCFinal[i] = l.IntervaloMCFinal[static_cast<std::size_t>(i)];
    g.MCAplicado[i] = l.MCAplicado[static_cast<std::size_t>(i)];
  }
}

// The method's handler sets its own exit criterion: the stored one is put
// back after it. With automatic exponents the exponent field shows the
// window's own words for them (message 1284 in the current language), not
// the words the file stored, which are those of the language it was saved in.
void principal::AplicarMetodo(const LecturaProyecto& l) {
  Estado& g = estado();
  const PanelesAjuste& p = l.p;
  elegirMetodo(p.TipoCalculo - 1);
  elegirCsalida(p.Csalida);
  Text3->setText(p.Text3);
  // A count the field cannot take ("three", 2.5): with initial exponents of
  // one's own, the count of their list stands in for it, as it will run (a
  // blank list is one Gaussian).
  if (Text3->text() != p.Text3 && l.ExpAutomaticos == QLatin1String("N"))
    Text3->setText(QString::number(std::clamp<qsizetype>(ElementosLista(p.Text8).size(), 1, 100)));
  text4->setText(p.text4);
  text5->setText(p.text5);
  Text8->setText(l.ExpAutomaticos == QLatin1String("Y") ? Mensaje(1284) : p.Text8);
  g.MCModificado = l.MCModificado;
}

void principal::AbrirExtras() { Extras::Mostrar(this); }

}  // namespace krtview
