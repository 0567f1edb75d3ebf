// The main window's panels: the function-type tabs, the trimming and Monte
// Carlo check boxes, the method and exit options, the normalisation menu,
// the number-list fields and the plot.
#include <QFile>
#include <QFileInfo>

#include "foundation/estado.h"
#include "foundation/numeros.h"
#include "setup/ajuste_inicial.h"
#include "setup/caida_recorte.h"
#include "setup/descripcion_grafica.h"
#include "setup/listas_numeros.h"
#include "setup/pestanas.h"
#include "main/principal.h"

namespace krtview {

namespace {
// Captions of the first three tabs. ponerTitulosPestanas puts "T" before each while trimming is
// on, so "GTO" becomes "TGTO".
const char* const kTitulosPestana[3] = {"STO", "GTO", "GSTO"};

// The widget's font is copied, changed and set back, because changing the copy alone leaves the
// widget as it was.
void negrita(QWidget* w, bool on) {
  QFont f = w->font();
  f.setBold(on);
  w->setFont(f);
}
}  // namespace

// Default iterations of the selected method; "" when none is selected.
static QString iteracionesMetodo(int metodo) {
  // These are the iterations Tipo_Calculo_Click writes for the same methods, so a tab change and a
  // method click agree. For example, methods 1 to 3 give "100".
  if (metodo == 0) return QStringLiteral("500");
  if (metodo >= 1 && metodo <= 3) return QStringLiteral("100");
  if (metodo >= 4 && metodo <= 5) return QStringLiteral("2000");
  return QString();
}

// Only 1 checks the box. Any other value, 2 included, clears it.
void principal::ponerValorCasilla(QCheckBox* c, int valor) { c->setChecked(valor == 1); }

// The values the controls hold before the first load: those of a fresh
// start, which the load puts again (PonerAjusteInicial).
void principal::valoresDeDiseno() {
  // Each line edit is paired with a pointer into p, which lives until the function returns, so the
  // strings are read without copying.
  const PanelesAjuste p = PanelesIniciales();
  for (auto [campo, texto] : std::initializer_list<std::pair<QLineEdit*, const QString*>>{
           {Text12, &p.Text12}, {Text2, &p.Text2}, {Text1, &p.Text1}, {Text10, &p.Text10},
           {Textextend1, &p.Textextend1}, {Text11, &p.Text11}, {Text13, &p.Text13}, {Text14, &p.Text14},
           {Text15, &p.Text15}, {Text16, &p.Text16}, {Text17, &p.Text17}, {Text18, &p.Text18},
           {Text19, &p.Text19}, {Text20, &p.Text20}, {Text8, &p.Text8}, {Text6, &p.Text6}})
    campo->setText(*texto);
  Text3->setText(p.Text3);
  text4->setText(p.text4);
  // TipoCalculo counts from 1 and the buttons from 0: TipoCalculo 1 checks Tipo_Calculo[0].
  elegirMetodo(p.TipoCalculo - 1);
  text5->setText(p.text5);
  Vsalida->setValue(p.Vsalida.toInt());
  OPTMC[static_cast<std::size_t>(p.OPTMC)]->setChecked(true);
  ponerValorCasilla(Check3, p.Check3 ? 1 : 0);
  for (std::size_t k = 0; k < 3; ++k) ponerValorCasilla(Func_Dibujo[k], p.FuncDibujo[k]);
  // Trimming starts off, so its curve box stays disabled until Check1_Click turns trimming on.
  Func_Dibujo[1]->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Text6), static_cast<QWidget*>(Command17),
                     static_cast<QWidget*>(Command18), static_cast<QWidget*>(btrecorta),
                     static_cast<QWidget*>(btscan)})
    w->setEnabled(false);
  // All three links start in the button-text colour that MarcarEnlaceTrabajo uses for "nothing to
  // open".
  for (int i = 0; i < 3; ++i) PonerColorLabel9(i, 0x80000012u);
  PonerAspectoExpAut(false);
  Text23->hide();
  btstop->hide();
}

// Holds 1 or 0 per curve box, in the order Func_Dibujo[0] to [2].
Seleccion principal::SeleccionCurvas() const {
  return {Func_Dibujo[0]->isChecked() ? 1 : 0, Func_Dibujo[1]->isChecked() ? 1 : 0,
          Func_Dibujo[2]->isChecked() ? 1 : 0};
}

// MostrarResultado sets the flag and borrar_GraphText clears it. Dialogs read it through the
// link's HayResultado.
bool principal::HayResultado() const { return resultadoMostrado_; }

void principal::MostrarResultado(const QString& informe) {
  rtbres->setPlainText(informe);
  resultadoMostrado_ = true;
}

// The radius scan is switched off: its button back to the button face, the
// window enabled, no radii, not set up and not running, and the radius box
// open to typing where the trimming takes a typed radius.
void principal::apagarBarrido() {
  // The whole window is enabled again. PonerRadioSegunScan runs last because it reads ScanActivo,
  // which must already be false.
  auto& g = estado();
  btscan->setPalette(QPalette());
  setEnabled(true);
  g.RadioInicialScan = g.RadioFinalScan = g.IntervaloScan = 0.0;
  g.ScanActivo = false;
  g.ScanEnCurso = false;
  PonerRadioSegunScan();
}

void principal::PonerRadioSegunScan() {
  Text6->setEnabled(RadioEditable(Check1->isChecked(), SSTab4->currentIndex(), estado().ScanActivo));
}

// ---------------------------------------------------------------------------
// Options of the set-up dialogs, main-window side.

void principal::SeleccionarRecorte(int k) {
  // A repeated option returns at once. Callers that need the side effects of the other Seleccionar
  // methods get them only when the option actually changes.
  if (OpcionRecorte == k) return;
  OpcionRecorte = k;  // the dialog's own labels and picture follow when it loads
}

void principal::SeleccionarRadioCorte(int k) {
  if (OpcionRadioCorte == k) return;
  OpcionRadioCorte = k;
  auto& g = estado();
  // Option 0 is the mode that takes a typed radius: Command18 is locked, and the scan button opens
  // only while trimming is checked. Any other option stops the scan first.
  if (k == 0) {
    g.ModoRadioCorte = true;
    Label2->setText(Mensaje(1222));
    Command18->setEnabled(false);
    if (Check1->isChecked()) btscan->setEnabled(true);
  } else {
    apagarBarrido();
    g.ModoRadioCorte = false;
    Label2->setText(Mensaje(1223));
    Command18->setEnabled(true);
    btscan->setEnabled(false);
  }
}

void principal::SeleccionarNormalizacion(int k) {
  if (OpcionNormalizacion == k) return;
  OpcionNormalizacion = k;
  auto& g = estado();
  // Both the current flag and the saved one are set. Only k == 1 means normalised.
  g.NormGTO = g.NormGTOAnterior = (k == 1);
  Text21->setText(Mensaje(k == 1 ? 1218 : 1217));
}

void principal::SeleccionarNormalizacionBO(int k) {
  if (OpcionNormalizacionBO == k) return;
  OpcionNormalizacionBO = k;
  auto& g = estado();
  g.NormBO = g.NormBOAnterior = (k == 1);
  Text22->setText(Mensaje(k == 1 ? 1279 : 1280));
}

// Only the GTO and S-BO tabs take the menu's mark. The flags and box text are written again here
// because the Seleccionar calls skip everything when the option number has not changed.
void principal::NormalizacionDelMenuEnPestana() {
  auto& g = estado();
  const bool normalizada = Menu_Norm_Fr->isChecked();
  const int k = normalizada ? 1 : 0;
  if (SSTab4->currentIndex() == kGTO) {
    SeleccionarNormalizacion(k);
    g.NormGTO = g.NormGTOAnterior = normalizada;
    Text21->setText(Mensaje(normalizada ? 1218 : 1217));
  } else if (SSTab4->currentIndex() == kSBO) {
    SeleccionarNormalizacionBO(k);
    g.NormBO = g.NormBOAnterior = normalizada;
    Text22->setText(Mensaje(normalizada ? 1279 : 1280));
  }
}

// This goes through the menu handlers, so a choice made in a dialog also ends the menu's default
// marks.
void principal::NormalizacionElegida(bool normalizada) {
  if (normalizada)
    Menu_Norm_Fr_Click();
  else
    Menu_NoNorm_Fr_Click();
}

// ---------------------------------------------------------------------------
// Function-type tabs.

void principal::SSTab4_Click(int /*PreviousTab*/) {
  auto& g = estado();
  const int T = SSTab4->currentIndex();
  g.PestanaAnterior = SSTab4->tabText(T);

  // From the tab index and the trimming box, EfectoDePestana gives what this click does: whether
  // the data is dropped, the tab font size, a default normalisation, Romberg, free trimming and
  // whether the menu is enabled.
  const EfectoPestana efecto = EfectoDePestana(T, Check1->isChecked());
  // The default marks of the normalisation menu, while the user has not
  // picked one.
  auto marcasPorDefecto = [&] {
    // The marks follow the tab only until the user picks from the menu, which clears
    // NormMenuPorDefecto, and only when the tab has a default.
    if (g.NormMenuPorDefecto && efecto.normalizada) {
      Menu_Norm_Fr->setChecked(*efecto.normalizada);
      Menu_NoNorm_Fr->setChecked(!*efecto.normalizada);
    }
  };

  // Leaving the data drops the accepted distribution and empties its text and label.
  if (efecto.abandonaDatos) {
    g.FDPAceptado = false;
    Text23->clear();
    Text23->hide();
    Label19->clear();
  }

  // A size of 0 or less leaves the tab bar's font as it was.
  if (efecto.puntosFuente > 0) {
    QFont fuente = SSTab4->tabBar()->font();
    fuente.setPointSize(efecto.puntosFuente);
    SSTab4->tabBar()->setFont(fuente);
  }
  if (T == 2) marcasPorDefecto();

  // The normalisation box of the GTO or S-BO tab shows the menu's mark, which
  // is what the fit input takes.
  if (T == 1 || T == 3) {
    marcasPorDefecto();
    NormalizacionDelMenuEnPestana();
  }
  // Outside the GTO tab there is no GTO normalisation. Outside the S-BO tab, BO normalisation is
  // forced on.
  if (T != 1) g.NormGTO = false;
  if (T != 3) g.NormBO = true;

  // The user's trimming values are saved first, because the calls below overwrite them. They are
  // written back into the Anterior fields at the end, so that the else branch can restore them on
  // another tab.
  if (T == 3) {
    // The S-BO terms are trimmed at their own values A, with no fall.
    const double delta = g.DeltaRecorte;
    const QString tipoAnterior = g.TipoRecorteAnterior;
    const bool modo = g.ModoRadioCorte;
    g.DeltaRecorte = 0.0;
    g.TipoRecorte = QStringLiteral("T");
    SeleccionarRecorte(2);
    SeleccionarRadioCorte(1);
    ponerValorCasilla(Check1, 1);
    // RadiosDeCorte builds the radius text for this tab from the values A in Text17.
    Text6->setText(RadiosDeCorte(T, Text6->text(), Text17->text()));
    g.RestaurarRadio = true;
    Check1->setEnabled(false);
    Text6->setEnabled(false);
    ponerValorCasilla(Func_Dibujo[1], 0);
    ponerValorCasilla(Func_Dibujo[0], 1);
    ponerValorCasilla(Func_Dibujo[2], 1);
    Func_Dibujo[1]->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Command17),
                       static_cast<QWidget*>(btrecorta), static_cast<QWidget*>(btscan),
                       static_cast<QWidget*>(Command18)})
      w->setEnabled(false);
    // These are stored only here because SeleccionarRadioCorte(1) above sets ModoRadioCorte to
    // false.
    g.ModoRadioCorteAnterior = modo;
    g.TipoRecorteAnterior = tipoAnterior;
    g.DeltaRecorteAnterior = delta;
  } else {
    // The user's own trimming settings.
    SeleccionarRecorte(2);
    // A true mode maps to option 0 and false to option 1. The labels and buttons change only if
    // that option differs from the current one.
    g.ModoRadioCorte = g.ModoRadioCorteAnterior;
    SeleccionarRadioCorte(g.ModoRadioCorte ? 0 : 1);
    // The trimmed curve is offered only while the trimming is on.
    Func_Dibujo[1]->setEnabled(Check1->isChecked());
    Check1->setEnabled(true);
    // Only the S-BO branch sets RestaurarRadio, so this runs on the first tab change away from
    // S-BO and puts the radius back to 25.0.
    if (g.RestaurarRadio) {
      Text6->setText(QStringLiteral("25.0"));
      g.RestaurarRadio = false;
      const QString titulo = SSTab4->tabText(T);
      // These captions are compared exactly, so a tab renamed with "T" by ponerTitulosPestanas,
      // such as "TGTO", does not match. PestanaAnterior already holds this tab's title, set above.
      if (titulo == QLatin1String("GSTO") || titulo == QLatin1String("GTO") ||
          g.PestanaAnterior == QLatin1String("STO")) {
        ponerValorCasilla(Check1, 0);
        for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(btrecorta),
                           static_cast<QWidget*>(btscan), static_cast<QWidget*>(Command17),
                           static_cast<QWidget*>(Command18), static_cast<QWidget*>(Text6)})
          w->setEnabled(false);
        g.DeltaRecorte = 0.0;
        g.TipoRecorte = QStringLiteral("N");
        apagarBarrido();
      } else {
        for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Text6),
                           static_cast<QWidget*>(btrecorta), static_cast<QWidget*>(btscan),
                           static_cast<QWidget*>(Command17)})
          w->setEnabled(true);
        Command18->setEnabled(!g.ModoRadioCorte);
      }
    }
    // "T" gives option 2, "H" option 1 and "S" option 0. Any other letter keeps option 2, chosen
    // at the start of this branch.
    g.TipoRecorte = g.TipoRecorteAnterior;
    if (g.TipoRecorte == QLatin1String("T"))
      SeleccionarRecorte(2);
    else if (g.TipoRecorte == QLatin1String("H"))
      SeleccionarRecorte(1);
    else if (g.TipoRecorte == QLatin1String("S"))
      SeleccionarRecorte(0);
    g.DeltaRecorte = g.DeltaRecorteAnterior;
    // Keeps the shortened text of the restored delta.
    TextoDeltaRecorte = TextoCorto(g.DeltaRecorte);
  }

  // Every tab click puts the selected method's default iterations back into text5. That is why
  // ponerTitulosPestanas saves and restores them.
  const QString iteraciones = iteracionesMetodo(grupoMetodo->checkedId());
  if (efecto.romberg) Combo1->setCurrentText(QStringLiteral("Romberg"));
  text5->setText(iteraciones);
  if (T == 0) marcasPorDefecto();

  // On tab 4 trimming is always off and locked. On other tabs the box is enabled only when the tab
  // frees trimming, and otherwise keeps its state.
  if (T == 4) {
    Check1->setEnabled(false);
    ponerValorCasilla(Check1, 0);
  } else if (efecto.recorteLibre) {
    Check1->setEnabled(true);
  }
  Menu_Norm->setEnabled(efecto.menuNormalizacion);

  g.PestanaAnterior = SSTab4->tabText(T);

  // VeniaDeBO and VeniaDeFDP record whether the last tab was 3 or above 3. Coming from either to
  // tabs 0 to 2 unchecks trimming.
  if (T <= 2) {
    if (g.VeniaDeBO || g.VeniaDeFDP) ponerValorCasilla(Check1, 0);
    g.VeniaDeBO = g.VeniaDeFDP = false;
  } else if (T == 3) {
    g.VeniaDeBO = true;
    g.VeniaDeFDP = false;
  } else {
    g.VeniaDeBO = false;
    g.VeniaDeFDP = true;
  }
}

// Renames the first three tabs, selecting each in turn as the captions are
// set, then selects the tab that was shown. Renaming is no change of
// function: the number of iterations the user set, which each selection
// puts back to the method's default, is kept.
void principal::ponerTitulosPestanas(bool recorte) {
  // The tab that was shown is restored last, after the three renames have selected tabs 0, 1 and
  // 2.
  const int mostrada = SSTab4->currentIndex();
  const QString iteraciones = text5->text();
  for (int t = 0; t < 3; ++t) {
    SSTab4->setCurrentIndex(t);
    SSTab4->setTabText(t, (recorte ? QStringLiteral("T") : QString()) + QString::fromLatin1(kTitulosPestana[t]));
  }
  SSTab4->setCurrentIndex(mostrada);
  text5->setText(iteraciones);
}

// ---------------------------------------------------------------------------
// Trimming, exit criterion, method and Monte Carlo.

void principal::Check1_Click() {
  auto& g = estado();
  // borrar_GraphText puts the default curve marks, and the branches below then override them.
  g.PestanaAnterior = SSTab4->tabText(SSTab4->currentIndex());
  borrar_GraphText();
  // With trimming on, the trimmed curve replaces curve 0: the marks go 0, 1, 1. With trimming off
  // they are 1, 0, 1.
  if (Check1->isChecked()) {
    g.TipoRecorte = QStringLiteral("T");
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Text6),
                       static_cast<QWidget*>(btrecorta), static_cast<QWidget*>(Command17),
                       static_cast<QWidget*>(Func_Dibujo[1])})
      w->setEnabled(true);
    ponerValorCasilla(Func_Dibujo[0], 0);
    ponerValorCasilla(Func_Dibujo[1], 1);
    ponerValorCasilla(Func_Dibujo[2], 1);
    ponerTitulosPestanas(true);
    Command18->setEnabled(!g.ModoRadioCorte);
    // The scan button opens only when the saved radius mode is set.
    if (g.ModoRadioCorteAnterior) btscan->setEnabled(true);
  } else {
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(btrecorta),
                       static_cast<QWidget*>(btscan), static_cast<QWidget*>(Command17),
                       static_cast<QWidget*>(Command18)})
      w->setEnabled(false);
    Text6->setText(QStringLiteral("25.0"));
    Text6->setEnabled(false);
    g.DeltaRecorte = 0.0;
    // apagarBarrido's last step sets Text6's enabled state again from RadioEditable, now with
    // trimming unchecked.
    apagarBarrido();
    ponerValorCasilla(Func_Dibujo[1], 0);
    Func_Dibujo[1]->setEnabled(false);
    ponerValorCasilla(Func_Dibujo[0], 1);
    ponerValorCasilla(Func_Dibujo[2], 1);
    ponerTitulosPestanas(false);
    g.TipoRecorte = QStringLiteral("N");
  }
}

// Options 1 and 3 enable the exit value controls and option 2 disables them. Any other index, 0
// included, changes nothing.
void principal::Csalida_Click(int Index) {
  if (Index != 1 && Index != 2 && Index != 3) return;
  const bool on = Index != 2;
  Label16->setEnabled(on);
  Label17->setEnabled(on);
  Vsalida->setEnabled(on);
  UpDown2->setEnabled(on);
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted while
// all three are cleared. Any k other than 0 must be 1 to 3.
void principal::elegirCsalida(int k) {
  if (k == 0) {
    grupoCsalida->setExclusive(false);
    for (int i = 1; i <= 3; ++i) Csalida[static_cast<std::size_t>(i)]->setChecked(false);
    grupoCsalida->setExclusive(true);
  } else {
    Csalida[static_cast<std::size_t>(k)]->setChecked(true);
  }
}

void principal::elegirMetodo(int k) { Tipo_Calculo[static_cast<std::size_t>(k)]->setChecked(true); }

// Method 0 opens the three exit options and picks option 1. Methods 1 to 3 close and clear them
// but force the value controls on. Methods 4 and 5 close option 1 and pick option 3.
void principal::Tipo_Calculo_Click(int Index) {
  for (QRadioButton* b : Tipo_Calculo) negrita(b, false);
  if (Index >= 0 && Index <= 5) negrita(Tipo_Calculo[static_cast<std::size_t>(Index)], true);
  if (Index == 0) {
    for (int i = 1; i <= 3; ++i) Csalida[static_cast<std::size_t>(i)]->setEnabled(true);
    elegirCsalida(1);
    text5->setText(QStringLiteral("500"));
  } else if (Index >= 1 && Index <= 3) {
    text5->setText(QStringLiteral("100"));
    for (QWidget* w : {static_cast<QWidget*>(Label16), static_cast<QWidget*>(Label17),
                       static_cast<QWidget*>(Vsalida), static_cast<QWidget*>(UpDown2)})
      w->setEnabled(true);
    for (int i = 1; i <= 3; ++i) Csalida[static_cast<std::size_t>(i)]->setEnabled(false);
    elegirCsalida(0);
  } else if (Index == 4 || Index == 5) {
    Csalida[1]->setEnabled(false);
    Csalida[2]->setEnabled(true);
    Csalida[3]->setEnabled(true);
    elegirCsalida(3);
    text5->setText(QStringLiteral("2000"));
  }
}

// There are two Monte Carlo options here, so any nonzero index bolds OPTMC[1].
void principal::OPTMC_Click(int Index) {
  negrita(OPTMC[0], Index == 0);
  negrita(OPTMC[1], Index != 0);
}

void principal::Check3_Click() {
  const bool on = Check3->isChecked();
  // MCModificado is cleared only when Monte Carlo is switched off.
  if (!on) estado().MCModificado = false;
  for (QWidget* w : {static_cast<QWidget*>(Label20), static_cast<QWidget*>(Combo2), static_cast<QWidget*>(OPTMC[0]),
                     static_cast<QWidget*>(OPTMC[1]), static_cast<QWidget*>(Command4)})
    w->setEnabled(on);
}

// Setting KeyAscii to 0 drops every key press, so Combo2 cannot be typed into.
void principal::Combo2_KeyPress(int& KeyAscii) { KeyAscii = 0; }

void principal::Menu_Norm_Fr_Click() {
  // Clicking the menu always leaves this mark set and the other cleared. Clearing
  // NormMenuPorDefecto stops SSTab4_Click from putting default marks.
  if (!Menu_Norm_Fr->isChecked()) {
    Menu_Norm_Fr->setChecked(true);
    Menu_NoNorm_Fr->setChecked(false);
  }
  estado().NormMenuPorDefecto = false;
  NormalizacionDelMenuEnPestana();
}

void principal::Menu_NoNorm_Fr_Click() {
  if (!Menu_NoNorm_Fr->isChecked()) {
    Menu_NoNorm_Fr->setChecked(true);
    Menu_Norm_Fr->setChecked(false);
  }
  estado().NormMenuPorDefecto = false;
  NormalizacionDelMenuEnPestana();
}

// Clear buttons of the panels.
void principal::Command9_Click() {
  Text12->setText(QStringLiteral("1.0"));
  Text2->setText(QStringLiteral("1.0"));
  Text1->setText(QStringLiteral("0"));
}
void principal::Command10_Click() {
  Text10->setText(QStringLiteral("1.0"));
  Textextend1->setText(QStringLiteral("1.0"));
  Text11->setText(QStringLiteral("0"));
}
void principal::Command11_Click() {
  Text13->setText(QStringLiteral("1.0"));
  Text14->setText(QStringLiteral("1.0"));
  Text15->setText(QStringLiteral("1.0"));
  Text16->setText(QStringLiteral("0"));
}
void principal::Command13_Click() {
  Text17->setText(QStringLiteral("1.0"));
  Text18->setText(QStringLiteral("1.0"));
}
void principal::Command12_Click() {
  text4->setText(QStringLiteral("0"));
  text5->setText(QStringLiteral("2000"));
  Text8->setText(QStringLiteral("1.0"));
  Text3->setText(QStringLiteral("1"));
}

// ---------------------------------------------------------------------------
// Number-list fields.

bool principal::rechazarControl(QLineEdit* campo) {
  // Text with no control characters becomes the field's last good text. Otherwise the field beeps
  // and returns to that text, which is empty if none was stored yet. A true return tells the
  // caller to stop.
  if (!TieneControl(campo->text())) {
    ultimoTexto_[campo] = campo->text();
    return false;
  }
  servicios().Beep();
  campo->setText(ultimoTexto_[campo]);
  return true;
}

void principal::cambioLista(QLineEdit* campo, const ReglaLista& regla) {
  if (rechazarControl(campo)) return;
  // Text17's text is copied into Text6 before the repair step below.
  if (campo == Text17) cambioText17();  // the values A are the S-BO trimming radii
  bool pitido = false;
  // While the field holds the focus an emptied text stays empty, so that
  // what is typed replaces it; the default goes in when the field is left.
  if (auto nuevo = PasoReparacion(campo->text(), regla.vacio, regla.solo, campo->hasFocus(), &pitido)) {
    // nuevo is empty when the text needs no repair. pitido is set by the repair step when the
    // change should beep.
    campo->setText(*nuevo);
    if (pitido) servicios().Beep();
  }
}

void principal::cambioText17() { Text6->setText(Text17->text()); }

void principal::cambioText6() {
  if (rechazarControl(Text6)) return;
  // While focused, the field may stay empty for typing. Once left, emptiness becomes "0.0".
  if (Text6->text().isEmpty() && !Text6->hasFocus()) Text6->setText(QStringLiteral("0.0"));
}

void principal::cambioText8() {
  if (rechazarControl(Text8)) return;
  bool pitido = false;
  auto nuevo = PasoReparacionExponentes(Text8->text(), Text8->hasFocus(), &pitido);
  // Every accepted edit of the exponents clears MCModificado, repaired or not.
  estado().MCModificado = false;
  if (nuevo) {
    Text8->setText(*nuevo);
    if (pitido) servicios().Beep();
  }
}

// The notice appears only when CoeficienteSustituido reports that a coefficient was replaced, and
// it quotes the text from before the change.
void principal::salidaLista(QLineEdit* campo, const ReglaLista& regla) {
  const QString antes = campo->text();
  const QString nuevo = TextoAlSalir(antes, regla);
  if (nuevo == antes) return;
  campo->setText(nuevo);
  if (CoeficienteSustituido(antes, regla))
    servicios().MsgBox(NombreCampo(campo->objectName()) + QStringLiteral(": ") + Mensaje(2509) + u' ' + antes +
                           u'\n' + Mensaje(2510),
                       mb::Information, windowTitle());
}

void principal::pegarEnLista(QLineEdit* campo, const QString& nombre, const QString& pegado, bool admiteMenos) {
  // With no selection both ends are the cursor: a cursor at 5 gives inicio = fin = 5, a pure
  // insertion.
  const int inicio = campo->hasSelectedText() ? campo->selectionStart() : campo->cursorPosition();
  const int fin = campo->hasSelectedText() ? campo->selectionEnd() : campo->cursorPosition();
  // In typed-radius mode Text6 takes a single number. Every other case is pasted as a list, with
  // minus signs allowed only when admiteMenos is set.
  const PegadoLista r = campo == Text6 && estado().ModoRadioCorte
                            ? PegarUnNumero(campo->text(), inicio, fin, pegado)
                            : PegarEnLista(campo->text(), inicio, fin, pegado, admiteMenos);
  if (r.fallo != FalloPegado::Ninguno) {
    servicios().MsgBox(TextoFalloPegado(r, NombreCampo(nombre)), mb::Exclamation, windowTitle());
    return;
  }
  // A paste that adds nothing leaves the field alone.
  if (r.inserto.isEmpty()) return;
  campo->insert(r.inserto);  // an edit of the user's: it can be undone, and the change rules run
}

void principal::pegarEnEntero(QLineEdit* campo, const QString& nombre, const QString& pegado, bool admiteMenos,
                              int desde, int hasta) {
  const int inicio = campo->hasSelectedText() ? campo->selectionStart() : campo->cursorPosition();
  const int fin = campo->hasSelectedText() ? campo->selectionEnd() : campo->cursorPosition();
  // desde and hasta bound the integer that the paste may leave in the field.
  const PegadoLista r = PegarEntero(campo->text(), inicio, fin, pegado, admiteMenos, desde, hasta);
  if (r.fallo != FalloPegado::Ninguno) {
    servicios().MsgBox(TextoFalloPegado(r, NombreCampo(nombre)), mb::Exclamation, windowTitle());
    return;
  }
  if (!r.inserto.isEmpty()) campo->insert(r.inserto);
}

void principal::salidaText4() {
  const QString nuevo = TextoAlSalir(text4->text(), reglaText4_);
  if (nuevo != text4->text()) text4->setText(nuevo);
}

void principal::salidaText6() {
  // An empty radius becomes "0.0". The text is written only when it differs, so no change signal
  // fires for nothing.
  const QString nuevo = Text6->text().isEmpty() ? QStringLiteral("0.0") : ConCeroInicial(Text6->text());
  if (nuevo != Text6->text()) Text6->setText(nuevo);
}

// Each field whose default is still pending is handled as if it had been left. Text6 is always
// handled.
void principal::PonerDefectosPendientes() {
  for (const auto& [campo, regla] : listas_)
    if (DefectoPendiente(campo->text(), regla.vacio, regla.solo)) salidaLista(campo, regla);
  if (DefectoPendiente(text4->text(), reglaText4_.vacio, reglaText4_.solo)) salidaText4();
  salidaText6();
}

void principal::salidaText8() {
  // When there are too many exponents, the first page is shown with focus in Text8 and the text is
  // left as it was.
  const auto r = CompletarExponentes(Text8->text(), estado().ExpFijos);
  if (r.demasiados) {
    servicios().MsgBox(Mensaje(1274), mb::Critical, windowTitle());
    SSTab1->setCurrentIndex(0);
    Text8->setFocus();
    return;
  }
  if (r.texto != Text8->text()) Text8->setText(r.texto);
  // When the completion counts the exponents, that count goes into Text3.
  if (r.numero) Text3->setText(QString::number(*r.numero));
}

// ---------------------------------------------------------------------------
// Plot.

void principal::LeerGrafica(int modo) {
  auto& g = estado();
  const Seleccion sel = SeleccionCurvas();
  const QString fichero = FicheroDescripcionGrafica(g.CarpetaProyecto, g.NombreProyecto);
  // The description is read only in mode 1 and only when the file has content. A missing file has
  // size 0 and gets the empty frame.
  const bool leer = modo == 1 && QFileInfo(fichero).size() > 0;
  if (!leer) {
    ctrgraficas1->setTituloCaption(Mensaje(51));
    ctrgraficas1->setLeyendXCaption(QStringLiteral("r"));
    ctrgraficas1->setLeyendYCaption(QStringLiteral("F(r)"));
    ctrgraficas1->setPie(true);
    ctrgraficas1->setBotones(true);
    ctrgraficas1->setLogo(true);
    const int n = CurvasElegidas(sel);
    ctrgraficas1->setNumGraf(QString::number(n));
    LlenarMarcoVacio(n);
  } else {
    const DescripcionGrafica d = LeerDescripcionGrafica(fichero);
    ctrgraficas1->setTituloCaption(d.titulo);
    ctrgraficas1->setLeyendXCaption(d.ejeX);
    ctrgraficas1->setLeyendYCaption(d.ejeY);
    ctrgraficas1->setPie(true);
    ctrgraficas1->setBotones(true);
    ctrgraficas1->setLogo(true);
    // The largest radius in Text6 sets the normalisation constants of curves 1 to 3, and their
    // maxima are reset to 0.
    const double radio = MayorValor(Text6->text());
    for (int s = 1; s <= 3; ++s) {
      g.CteNormCurva[s] = CteNormalizacion(s, radio);
      g.MaximoRCurva[s] = g.MaximoFCurva[s] = g.MaximoDistCurva[s] = 0.0;
    }
    const int n = CurvasElegidas(sel);
    ctrgraficas1->setNumGraf(QString::number(n));
    // With no curve chosen, this returns before the result text and the refresh, and
    // OmitirActualiza keeps its value.
    if (n == 0) return;
    LlenarCurvasDibujo(sel);
  }
  ctrgraficas1->setTextResult(rtbres->toPlainText());
  // OmitirActualiza skips a single refresh and is then cleared.
  if (!g.OmitirActualiza) ctrgraficas1->actualiza();
  g.OmitirActualiza = false;
}

void principal::borrar_GraphText() {
  // Back to the default look: curves 0 and 2 marked, drawing type 0, no result. LeerGrafica(0)
  // draws the empty frame.
  EstilosPorDefecto();
  ponerValorCasilla(Func_Dibujo[0], 1);
  ponerValorCasilla(Func_Dibujo[1], 0);
  ponerValorCasilla(Func_Dibujo[2], 1);
  estado().TipoDibujo = 0;
  rtbres->clear();
  resultadoMostrado_ = false;
  VaciarMsgGraph();
  LeerGrafica(0);
}

void principal::PonerLeyendas() {
  // After a calculation error the legends are left untouched.
  if (estado().ErrorCalculo) return;
  construirVista(Vista::Funciones, EjeFunciones::SegunCasillas);
}

void principal::Func_Dibujo_Click(int /*Index*/) {
  auto& g = estado();
  g.OmitirActualiza = false;
  EscalaCurvas(SeleccionCurvas());
  if (!HayResultado()) return;
  // The limits typed into the scale boxes stay over the curves chosen now.
  const auto limites = ctrgraficas1->LimitesTecleados();
  // While the distribution curves are rebuilt, TipoDibujo is 0, and it is set back to 1
  // afterwards.
  if (g.TipoDibujo == 1) {
    g.TipoDibujo = 0;
    CurvasDistribucion();
    g.TipoDibujo = 1;
  } else {
    PonerLeyendas();
  }
  // The limits read before the redraw are put back, so typed scales survive a change of curves.
  ctrgraficas1->PonerLimitesTecleados(limites);
  ctrgraficas1->Actualizar_texto();
}

}  // namespace krtview
