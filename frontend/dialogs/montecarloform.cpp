#include "dialogs/montecarloform.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <tuple>

#include "controls/twips.h"
#include "dialogs/dialogo_comun.h"
#include "dialogs/enlace_principal.h"
#include "dialogs/montecarlo_reglas.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"
#include "foundation/ventanas.h"

namespace krtview {

namespace {
QPointer<MonteCarloForm> abierto;

// The up and down arrows beside a field: each click reports its step; the
// arrows hold no number of their own, so the field decides where they go.
class Flechas : public QAbstractSpinBox {
 public:
  Flechas(QWidget* padre, std::function<void(int)> alPaso) : QAbstractSpinBox(padre), alPaso_(std::move(alPaso)) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFixedWidth(18);
    setFocusPolicy(Qt::NoFocus);
  }
  void stepBy(int pasos) override {
    if (isEnabled() && pasos != 0) alPaso_(pasos > 0 ? 1 : -1);
  }

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  std::function<void(int)> alPaso_;
};

// Puts TEXT into an interval field showing its start: a number wider than
// the field shows its leading digits, as a user reads it, not its tail.
void MostrarDesdeInicio(QLineEdit* campo, const QString& texto) {
  campo->setText(texto);
  campo->setCursorPosition(0);
}

// The grid's columns: row number, exponent, start, its arrows, the β mark,
// end, its arrows, check box; a last empty column takes the spare width.
enum Columna { kNumero, kExponente, kInicio, kFlechasInicio, kMarca, kFin, kFlechasFin, kCasilla, kColumnas };
constexpr int kEspacio = 6;
}  // namespace

MonteCarloForm* MonteCarloForm::Abierto() { return SiVivo(abierto); }

MonteCarloForm* MonteCarloForm::Abrir(EnlacePrincipal& enlace) {
  if (Vivo(abierto)) {
    abierto->raise();
    return abierto;
  }
  const QString lista = enlace.Texto(QStringLiteral("Text8"));
  if (!ListaMonteCarloValida(lista)) return nullptr;
  if (ExponentesMonteCarlo(lista).size() > kFilasMonteCarlo) {
    servicios().MsgBox(Mensaje(1274), mb::Critical, QString());
    return nullptr;
  }
  abierto = new MonteCarloForm(enlace);
  abierto->show();
  return abierto;
}

MonteCarloForm::MonteCarloForm(EnlacePrincipal& enlace) : enlace_(enlace) {
  setObjectName(QStringLiteral("MonteCarloForm"));
  PrepararDialogo(this, enlace_.Ventana());
  setWindowTitle(QStringLiteral("MonteCarlo (") + Mensaje(1270) + QStringLiteral(")"));
  auto& g = estado();
  const QStringList exps = ExponentesMonteCarlo(enlace_.Texto(QStringLiteral("Text8")));

  auto* raiz = new QVBoxLayout(this);
  auto* cabecera = new QWidget(this);
  cabecera->setObjectName(QStringLiteral("Cabecera"));
  std::vector<QLabel*> titulos;
  const QStringList textos = {QStringLiteral("Nº"), SinPuntuacionFinal(Mensaje(27)), Mensaje(1269),
                              QStringLiteral("Montecarlo")};
  const char* nombres[] = {"Label2", "Label3", "Label5", "Label6"};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(textos[i], cabecera);
    l->setObjectName(QString::fromLatin1(nombres[i]));
    titulos.push_back(l);
  }
  Picture1 = new QScrollArea(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFocusPolicy(Qt::NoFocus);  // its fields take the focus, not the viewport
  auto* tira = new QWidget;
  tira->setObjectName(QStringLiteral("FrameMC"));
  auto* rejilla = new QGridLayout(tira);
  for (qsizetype k = 0; k < exps.size(); ++k) {
    const int r = static_cast<int>(k);
    const size_t i = filas.size();
    Fila f{};
    f.EtiquetaExp = new QLabel(QString::number(k + 1), tira);
    f.Exponente = new QLabel(exps[k], tira);
    f.intINI = new QLineEdit(tira);
    f.UpDINI = new Flechas(tira, [this, i](int paso) { Flecha(i, false, paso); });
    f.EtiquetaInt = new QLabel(kMarcaIntervaloMC, tira);
    f.intFIN = new QLineEdit(tira);
    f.UpDFIN = new Flechas(tira, [this, i](int paso) { Flecha(i, true, paso); });
    f.MC_Check = new QCheckBox(tira);
    f.intINI->setObjectName(NombreIndice(QStringLiteral("intINI"), r));
    f.intFIN->setObjectName(NombreIndice(QStringLiteral("intFIN"), r));
    f.MC_Check->setObjectName(NombreIndice(QStringLiteral("MC_Check"), r));
    f.UpDINI->setObjectName(NombreIndice(QStringLiteral("UpDINI"), r));
    f.UpDFIN->setObjectName(NombreIndice(QStringLiteral("UpDFIN"), r));
    new FiltroNumero(f.intINI);
    new FiltroNumero(f.intFIN);
    int c = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{f.EtiquetaExp, f.Exponente, f.intINI, f.UpDINI, f.EtiquetaInt,
                                                      f.intFIN, f.UpDFIN})
      rejilla->addWidget(w, r, c++);
    rejilla->addWidget(f.MC_Check, r, kCasilla, Qt::AlignHCenter);
    // The stored rows while the intervals were accepted and the list kept, else the defaults.
    FilaMC fila = FilaPorDefecto(exps[k]);
    if (g.MCModificado && k < 100) fila = FilaGuardada(g.IntervaloMCInicial[r], g.IntervaloMCFinal[r], g.MCAplicado[r]);
    filas.push_back(f);
    mostradas_.push_back(fila);
    // The order rule waits until the user leaves the field, so that an end
    // typed over keeps every key.
    connect(f.intINI, &QLineEdit::textEdited, this, [this, i] { editado_ = {i, false}; });
    connect(f.intFIN, &QLineEdit::textEdited, this, [this, i] { editado_ = {i, true}; });
    connect(f.intINI, &QLineEdit::editingFinished, this, &MonteCarloForm::OrdenarEditado);
    connect(f.intFIN, &QLineEdit::editingFinished, this, &MonteCarloForm::OrdenarEditado);
    // A field left shows the start of its number again.
    for (QLineEdit* campo : {f.intINI, f.intFIN})
      connect(campo, &QLineEdit::editingFinished, campo, [campo] {
        if (!campo->hasFocus()) campo->setCursorPosition(0);
      });
    connect(f.MC_Check, &QCheckBox::toggled, this, [this, i](bool si) {
      for (QWidget* w : std::initializer_list<QWidget*>{filas[i].intINI, filas[i].UpDINI, filas[i].EtiquetaInt,
                                                        filas[i].intFIN, filas[i].UpDFIN})
        w->setEnabled(si);
    });
    MostrarDesdeInicio(f.intFIN, fila.fin);
    MostrarDesdeInicio(f.intINI, fila.inicio);
    f.MC_Check->setChecked(true);
    f.MC_Check->setChecked(fila.aplicado);
  }
  rejilla->setRowStretch(static_cast<int>(exps.size()), 1);
  AlinearColumnas(cabecera, rejilla, titulos, exps);
  Picture1->setWidget(tira);
  Picture1->setWidgetResizable(true);
  Picture1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll bar stands beside the rows whenever they do not all fit; the
  // scroll area brings the field the focus moves to into view.
  Picture1->setFixedHeight(twipsToPixels(3684));
  const bool desborda = tira->sizeHint().height() > Picture1->height() - 2 * Picture1->frameWidth();
  Picture1->setVerticalScrollBarPolicy(desborda ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  const int barra = desborda ? Picture1->verticalScrollBar()->sizeHint().width() : 0;
  Picture1->setMinimumWidth(tira->sizeHint().width() + 2 * Picture1->frameWidth() + barra);
  raiz->addWidget(cabecera);
  raiz->addWidget(Picture1);
  std::tie(Command1, Command2) = FilaAceptarCancelar(this, raiz);
  connect(Command1, &QPushButton::clicked, this, &MonteCarloForm::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &MonteCarloForm::Command2_Click);
  resize(std::max(sizeHint().width(), AnchoParaTitulo(this)), sizeHint().height());
  CentrarEnPantalla(this);
}

// The headings and the rows share their column widths and spacing, the
// headings shifted by the viewport's frame, so that each heading stands over
// its column; the exponent's heading wraps over two lines or more.
void MonteCarloForm::AlinearColumnas(QWidget* cabecera, QGridLayout* rejilla, const std::vector<QLabel*>& titulos,
                                     const QStringList& exps) {
  const QFontMetrics fm(font());
  int anchoExp = fm.horizontalAdvance(QStringLiteral("0.000000"));
  for (const QString& e : exps) anchoExp = std::max(anchoExp, fm.horizontalAdvance(e));
  const int anchoTitulo = fm.horizontalAdvance(titulos[1]->text());
  int anchos[kColumnas] = {};
  anchos[kNumero] = std::max(fm.horizontalAdvance(titulos[0]->text()),
                             fm.horizontalAdvance(QString::number(std::max<qsizetype>(exps.size(), 1))));
  anchos[kExponente] = std::max(anchoExp, (anchoTitulo + 1) / 2 + 2 * fm.averageCharWidth());
  // The interval fields hold the widest end shown whole (an end is the
  // shortest exact text of its number: 17442987.392238 for an exponent of
  // 8721493.696119), and at least ten digits.
  int anchoExtremo = fm.horizontalAdvance(QStringLiteral("0000.00000"));
  for (const FilaMC& fila : mostradas_)
    anchoExtremo = std::max({anchoExtremo, fm.horizontalAdvance(fila.inicio), fm.horizontalAdvance(fila.fin)});
  anchos[kInicio] = anchos[kFin] = anchoExtremo + 12;
  anchos[kFlechasInicio] = anchos[kFlechasFin] = 18;
  anchos[kMarca] = fm.horizontalAdvance(kMarcaIntervaloMC);
  anchos[kCasilla] = std::max(fm.horizontalAdvance(titulos[3]->text()), QCheckBox().sizeHint().width());
  // The interval's heading spans start to end; they widen when it needs more.
  int tramo = (kCasilla - kInicio - 1) * kEspacio;
  for (int c = kInicio; c < kCasilla; ++c) tramo += anchos[c];
  const int falta = fm.horizontalAdvance(titulos[2]->text()) - tramo;
  if (falta > 0) anchos[kInicio] = anchos[kFin] = anchos[kInicio] + (falta + 1) / 2;

  auto* arriba = new QGridLayout(cabecera);
  arriba->addWidget(titulos[0], 0, kNumero, Qt::AlignLeft | Qt::AlignBottom);
  arriba->addWidget(titulos[1], 0, kExponente, Qt::AlignBottom);
  arriba->addWidget(titulos[2], 0, kInicio, 1, kCasilla - kInicio, Qt::AlignHCenter | Qt::AlignBottom);
  arriba->addWidget(titulos[3], 0, kCasilla, Qt::AlignHCenter | Qt::AlignBottom);
  titulos[1]->setWordWrap(true);
  titulos[1]->setFixedWidth(anchos[kExponente]);
  rejilla->setContentsMargins(kEspacio, kEspacio, kEspacio, kEspacio);
  const int izquierda = kEspacio + Picture1->frameWidth();
  arriba->setContentsMargins(izquierda, 0, 0, 0);
  for (QGridLayout* l : {arriba, rejilla}) {
    l->setHorizontalSpacing(kEspacio);
    for (int c = 0; c < kColumnas; ++c) l->setColumnMinimumWidth(c, anchos[c]);
    l->setColumnStretch(kColumnas, 1);
  }
  for (const Fila& f : filas) {
    f.intINI->setFixedWidth(anchos[kInicio]);
    f.intFIN->setFixedWidth(anchos[kFin]);
  }
}

FilaMC MonteCarloForm::Leer(size_t k) const {
  return {filas[k].intINI->text(), filas[k].intFIN->text(), filas[k].MC_Check->isChecked()};
}

void MonteCarloForm::Flecha(size_t k, bool fin, int paso) {
  const FilaMC nueva = PasoFlecha(Leer(k), fin, paso);
  QLineEdit* campo = fin ? filas[k].intFIN : filas[k].intINI;
  MostrarDesdeInicio(campo, fin ? nueva.fin : nueva.inicio);
  if (editado_ && *editado_ == std::make_pair(k, fin)) editado_.reset();
}

void MonteCarloForm::OrdenarEditado() {
  if (!editado_) return;
  const auto [k, fin] = *editado_;
  editado_.reset();
  QLineEdit* campo = fin ? filas[k].intFIN : filas[k].intINI;
  const QString nuevo = OrdenarAlEditar(filas[k].intINI->text(), filas[k].intFIN->text(), fin);
  if (nuevo != campo->text()) MostrarDesdeInicio(campo, nuevo);
}

MonteCarloForm::~MonteCarloForm() {
  for (const Fila& f : filas)
    for (QObject* campo : {static_cast<QObject*>(f.intINI), static_cast<QObject*>(f.intFIN)})
      disconnect(campo, nullptr, this, nullptr);
}

void MonteCarloForm::Command1_Click() {
  OrdenarEditado();
  std::vector<FilaMC> leidas;
  for (size_t k = 0; k < filas.size(); ++k) leidas.push_back(Leer(k));
  const FaltaMC falta = PrimeraFalta(leidas);
  if (falta.tipo != FaltaMC::Ninguna) {
    // The row comes into view, its field ready to be typed over when it can be.
    const Fila& f = filas[static_cast<size_t>(falta.fila)];
    QLineEdit* campo = falta.enFin ? f.intFIN : f.intINI;
    Picture1->ensureWidgetVisible(campo);
    servicios().MsgBox(TextoFalta(falta), mb::Critical, Mensaje(1115));
    if (campo->isEnabled()) {
      campo->setFocus();
      campo->selectAll();
    }
    return;
  }
  // The rows as they were shown: the run keeps what it had.
  if (SinCambios(mostradas_, leidas)) {
    close();
    return;
  }
  auto& g = estado();
  g.MCModificado = true;
  bool alguna = false;
  for (size_t k = 0; k < leidas.size() && k < 100; ++k) {
    const int i = static_cast<int>(k);
    g.IntervaloMCInicial[i] = ANumero(leidas[k].inicio);
    g.IntervaloMCFinal[i] = ANumero(leidas[k].fin);
    g.MCAplicado[i] = leidas[k].aplicado;
    alguna = alguna || leidas[k].aplicado;
  }
  // No row searched: the main window's Monte Carlo box goes off (its handler
  // clears the accepted mark).
  if (!alguna) enlace_.PonerValor(QStringLiteral("Check3"), 0);
  close();
}

void MonteCarloForm::Command2_Click() { close(); }

}  // namespace krtview
