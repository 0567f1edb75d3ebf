#include "dialogs/recorte.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

#include "controls/olecolor.h"
#include "dialogs/dialogo_comun.h"
#include "dialogs/enlace_principal.h"
#include "dialogs/recorte_reglas.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"
#include "foundation/ventanas.h"
#include "dialogs/scan_reglas.h"
#include "setup/caida_recorte.h"
#include "setup/curvasprincipal.h"
#include "setup/formulas_funcion.h"
#include "setup/paneles_ajuste.h"

namespace krtview {

namespace {
QPointer<Recorte> cargada;

const QString kPatron = QStringLiteral("#0.0000");

void Subindice(QLabel* l) {
  QFont f = l->font();
  f.setPointSizeF(f.pointSizeF() * 0.75);
  l->setFont(f);
  l->setAlignment(Qt::AlignBottom);
}

QLabel* Rotulo(QWidget* padre, const char* nombre, const QString& texto) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

QLabel* Pieza(QWidget* padre, QHBoxLayout* fila, const QString& texto, bool pequena = false) {
  auto* l = new QLabel(texto, padre);
  if (pequena) Subindice(l);
  fila->addWidget(l);
  return l;
}
}  // namespace

Recorte* Recorte::Cargada() { return SiVivo(cargada); }

Recorte& Recorte::Instancia(EnlacePrincipal& enlace) {
  return Unica(cargada, [&] { return new Recorte(enlace); });
}

Recorte* Recorte::Abrir(EnlacePrincipal& enlace) {
  Recorte& r = Instancia(enlace);
  r.Llenar();
  return Mostrar(r);
}

Recorte::Recorte(EnlacePrincipal& enlace) : enlace_(enlace) {
  setObjectName(QStringLiteral("Recorte"));
  PrepararDialogo(this, enlace_.Ventana());
  setWindowTitle(Mensaje(1079));
  CopiarAnchos();
  radioTotal_ = estado().ModoRadioCorte;

  auto* raiz = new QVBoxLayout(this);
  crearTipos(raiz);
  crearIndices();
  crearFormulas(raiz);
  crearCorte(raiz);
  std::tie(Command1, Command2) = FilaAceptarCancelar(this, raiz);
  conectar();
  cargar();

  // One size whatever is chosen: the size of the layout.
  raiz->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  CentrarEnPantalla(this);
}

// The fall types: soft, hard, none.
void Recorte::crearTipos(QVBoxLayout* raiz) {
  auto* caida = new QGroupBox(Mensaje(1127), this);
  caida->setObjectName(QStringLiteral("Label16"));
  auto* filaTipos = new QHBoxLayout(caida);
  auto* grupo = new QButtonGroup(this);
  for (int k = 0; k < 3; ++k) {
    Option1[k] = new QRadioButton(Mensaje(1075 + k), caida);
    Option1[k]->setObjectName(NombreIndice(QStringLiteral("Option1"), k));
    grupo->addButton(Option1[k], k);
    filaTipos->addWidget(Option1[k]);
    connect(Option1[k], &QRadioButton::toggled, this, [this, k](bool si) {
      if (si) Option1_Click(k);
    });
  }
  raiz->addWidget(caida);
}

// The index labels the formulas and the value rows show, and the formulas'
// limit labels, all set as subscripts.
void Recorte::crearIndices() {
  for (int i = 0; i < 20; ++i) {
    IndicesF[i] = new QLabel(QStringLiteral("i"), this);
    IndicesF[i]->setObjectName(NombreIndice(QStringLiteral("IndicesF"), i));
  }
  Label13 = Rotulo(this, "Label13", "");
  Label14 = Rotulo(this, "Label14", "");
  Label15 = Rotulo(this, "Label15", "");
  Label18 = Rotulo(this, "Label18", "");
  Label22 = Rotulo(this, "Label22", "n");
  Label25 = Rotulo(this, "Label25", "n");
  Label28 = Rotulo(this, "Label28", "n");
  Label26 = Rotulo(this, "Label26", "S");
  for (QLabel* l : IndicesF) Subindice(l);
  for (QLabel* l : {Label13, Label14, Label15, Label18, Label22, Label25, Label28, Label26}) Subindice(l);
}

// The two formula pictures: trimmed and plain integral of the sum.
void Recorte::crearFormulas(QVBoxLayout* raiz) {
  // The sum of the terms, each written as the GSTO panel writes its term;
  // the index labels inside the term are not shown: the term's own text
  // carries its index (PonerIndice).
  int termino = 0;
  auto sumando = [&](QWidget* p, QHBoxLayout* f, int i0, QLabel* hasta) {
    simboloSuma_ << Pieza(p, f, QStringLiteral(" Σ"));
    f->addWidget(IndicesF[i0]);
    simboloSuma_ << IndicesF[i0] << Pieza(p, f, QStringLiteral("=1…"), true);
    f->addWidget(hasta);
    simboloSuma_ << hasta;
    for (int k = i0 + 1; k <= i0 + 4; ++k) IndicesF[k]->hide();
    QLabel* t = Rotulo(p, "", QString());
    t->setObjectName(NombreIndice(QStringLiteral("TerminoFormula"), termino));
    t->setTextFormat(Qt::RichText);
    TerminoFormula[termino++] = t;
    f->addWidget(t);
    Pieza(p, f, QStringLiteral(" dr"));
  };
  // A picture of rows set at their own height from its top; a row opens
  // with the integral from desde to hasta, each a limit label or null for 0.
  auto imagen = [this](const char* nombre) {
    auto* p = new QWidget(this);
    p->setObjectName(QString::fromLatin1(nombre));
    auto* filas = new QVBoxLayout(p);
    filas->setContentsMargins(0, 0, 0, 0);
    return p;
  };
  auto integral = [](QWidget* p, QLabel* desde, QLabel* hasta) {
    auto* f = new QHBoxLayout;
    f->setSpacing(0);
    Pieza(p, f, QStringLiteral("∫"));
    if (desde)
      f->addWidget(desde);
    else
      Pieza(p, f, QStringLiteral("0"), true);
    Pieza(p, f, QStringLiteral("…"), true);
    f->addWidget(hasta);
    static_cast<QVBoxLayout*>(p->layout())->addLayout(f);
    return f;
  };
  // Trimmed: the sum taken whole up to r₀ − δ, then falling to r₀; one
  // integral a row.
  Picture1 = imagen("Picture1");
  {
    QHBoxLayout* f = integral(Picture1, nullptr, Label13);
    sumando(Picture1, f, 0, Label22);
    Pieza(Picture1, f, QStringLiteral("  +"));
    f->addStretch();
    f = integral(Picture1, Label15, Label14);
    Pieza(Picture1, f, QStringLiteral(" f"));
    f->addWidget(Label26);
    Pieza(Picture1, f, QStringLiteral("(r, δ"));
    f->addWidget(IndicesF[15]);
    Pieza(Picture1, f, QStringLiteral(")"));
    sumando(Picture1, f, 5, Label28);
    f->addStretch();
  }
  Picture2 = imagen("Picture2");
  {
    QHBoxLayout* f = integral(Picture2, nullptr, Label18);
    sumando(Picture2, f, 10, Label25);
    f->addStretch();
  }
  for (QWidget* p : {Picture1, Picture2}) static_cast<QVBoxLayout*>(p->layout())->addStretch();
  // The two pictures share one place as large as the larger, so choosing a
  // fall type never resizes the dialog.
  auto* formulas = new QWidget(this);
  formulas->setObjectName(QStringLiteral("Formulas"));
  Formulas = new QStackedLayout(formulas);
  Formulas->addWidget(Picture1);
  Formulas->addWidget(Picture2);
  raiz->addWidget(formulas);
}

// The trimming group: R and R − δ, the width δ with its arrows, and the term chooser.
void Recorte::crearCorte(QVBoxLayout* raiz) {
  auto* corte = new QGroupBox(Mensaje(1128), this);
  corte->setObjectName(QStringLiteral("Label17"));
  auto* rejilla = new QVBoxLayout(corte);
  // A row "name index = value unit" (message 1130); returns the value's label.
  auto filaValor = [&](const QString& nombre, QLabel* indice, const char* etiqueta) {
    auto* fila = new QHBoxLayout;
    lineasValor_ << Pieza(corte, fila, nombre);
    fila->addWidget(indice);
    lineasValor_ << Pieza(corte, fila, QStringLiteral("="));
    QLabel* valor = Rotulo(this, etiqueta, "");
    fila->addWidget(valor);
    lineasValor_ << Pieza(corte, fila, Mensaje(1130));
    fila->addStretch();
    rejilla->addLayout(fila);
    return valor;
  };
  Label9 = filaValor(QStringLiteral("r₀"), IndicesF[19], "Label9");
  Label7 = filaValor(QStringLiteral("r₀ − δ"), IndicesF[16], "Label7");
  auto* filaD = new QHBoxLayout;
  auto* label10 = Pieza(corte, filaD, Mensaje(1078) + QStringLiteral(" δ"));
  label10->setObjectName(QStringLiteral("Label10"));
  lineasValor_ << label10;
  filaD->addWidget(IndicesF[17]);
  filaD->addWidget(IndicesF[18]);
  Text1 = new QLineEdit(QStringLiteral("0.0000"), corte);
  Text1->setObjectName(QStringLiteral("Text1"));
  new FiltroNumero(Text1);
  filaD->addWidget(Text1);
  UpDown1Arriba = new QToolButton(corte);
  UpDown1Arriba->setObjectName(QStringLiteral("UpDown1Arriba"));
  UpDown1Arriba->setArrowType(Qt::UpArrow);
  UpDown1Abajo = new QToolButton(corte);
  UpDown1Abajo->setObjectName(QStringLiteral("UpDown1Abajo"));
  UpDown1Abajo->setArrowType(Qt::DownArrow);
  filaD->addWidget(UpDown1Arriba);
  filaD->addWidget(UpDown1Abajo);
  filaD->addStretch();
  auto* filaN = new QHBoxLayout;
  Label23 = Rotulo(this, "Label23", Mensaje(1339));
  Valorn = Rotulo(this, "Valorn", QStringLiteral("i ="));
  Label24 = Rotulo(this, "Label24", QStringLiteral("n"));
  UpDown2 = new QSpinBox(corte);
  UpDown2->setObjectName(QStringLiteral("UpDown2"));
  UpDown2->setRange(1, 1);
  filaN->addWidget(Label23);
  filaN->addWidget(Valorn);
  filaN->addWidget(Label24);
  filaN->addWidget(UpDown2);
  filaN->addStretch();
  rejilla->addLayout(filaD);
  rejilla->addLayout(filaN);
  raiz->addWidget(corte);
}

Recorte::~Recorte() { disconnect(Text1, nullptr, this, nullptr); }

// The edits, arrows, term chooser and buttons to their handlers.
void Recorte::conectar() {
  connect(Text1, &QLineEdit::textChanged, this, &Recorte::Text1_Change);
  // A width left is written with four decimals; a width OK refuses stays as
  // typed, for its message.
  connect(Text1, &QLineEdit::editingFinished, this, [this] {
    if (AnchoAdmitido(Text1->text())) Text1->setText(Formato(Val(Text1->text()), kPatron));
  });
  connect(UpDown1Arriba, &QToolButton::clicked, this, [this] { Paso(0.1); });
  connect(UpDown1Abajo, &QToolButton::clicked, this, [this] { Paso(-0.1); });
  connect(UpDown2, &QSpinBox::valueChanged, this, &Recorte::TerminoElegido);
  connect(Command1, &QPushButton::clicked, this, &Recorte::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Recorte::Command2_Click);
}

// The radius and width of the mode; the term chooser's bounds; the fall type
// the main window noted.
void Recorte::cargar() {
  auto& g = estado();
  MostrarModo(radioTotal_);
  Label9->setText(Formato(Radio(), kPatron));
  Text1->setText(Formato(LimitarAncho(radioTotal_ ? AnchoCaida(g, 0) : Val(anchos_[1]), Radio()), kPatron));
  Limites();
  if (const int k = enlace_.OpcionAnotada(QStringLiteral("Recorte")); k >= 0) ElegirTipo(k);
}

int Recorte::VerNumFuncionF() {
  return krtview::VerNumFuncionF(enlace_.Pestana(), enlace_.Texto("Text2"), enlace_.Texto("Textextend1"),
                                 enlace_.Texto("Text14"), enlace_.Texto("Text15"));
}

int Recorte::Termino() const { return radioTotal_ ? 0 : UpDown2->value(); }

double Recorte::Radio() const {
  const QString radios = enlace_.Texto(QStringLiteral("Text6"));
  return radioTotal_ ? MayorValor(radios) : RadioDelTermino(radios, UpDown2->value());
}

void Recorte::Limites() {
  const bool admitido = AnchoAdmitido(Text1->text());
  Label7->setText(admitido ? Formato(Val(Label9->text()) - Val(Text1->text()), kPatron) : QString());
  Label13->setText(Label7->text());
  Label15->setText(Label7->text());
  Label18->setText(Label7->text());
  Label14->setText(Label9->text());
}

void Recorte::PonerIndice(const QString& indice) {
  Label24->setText(indice);
  for (QLabel* l : IndicesF) l->setText(indice);
  for (QLabel* l : TerminoFormula) l->setText(TerminoFuncion(kGSTO, indice));
  Label22->setText(indice);
  Label28->setText(indice);
  Label25->setText(indice);
}

void Recorte::MostrarModo(bool radioTotal) {
  radioTotal_ = radioTotal;
  // One radius for all terms: the formulas integrate the sum of the terms,
  // Σ over i = 1…n. One radius per term: they integrate the term chosen, to
  // its own radius, and show no sum.
  for (QWidget* w : simboloSuma_) w->setVisible(radioTotal);
  PonerIndice(radioTotal ? QStringLiteral("n") : QStringLiteral("1"));
  // In total mode the formulas index the terms by i.
  if (radioTotal) {
    for (QLabel* l : IndicesF) l->setText(QStringLiteral("i"));
    for (QLabel* l : TerminoFormula) l->setText(TerminoFuncion(kGSTO, QStringLiteral("i")));
  }
  IndicesF[17]->hide();
  IndicesF[18]->hide();
  Label23->setEnabled(!radioTotal);
  Valorn->setEnabled(!radioTotal);
  Label24->setEnabled(!radioTotal);
  UpDown2->setEnabled(!radioTotal);
}

// The per-term widths that will run: none for a cut, whatever widths an
// earlier fall left.
void Recorte::CopiarAnchos() {
  const auto& g = estado();
  const bool caida = TipoConCaida(g.TipoRecorte);
  for (int n = 1; n <= 100; ++n)
    anchos_[n] = caida && !g.TerminosF[n].delta.isEmpty() ? g.TerminosF[n].delta : QStringLiteral("0");
}

void Recorte::Llenar() {
  auto& g = estado();
  // The widths as the shared state holds them now: a dialog loaded unseen
  // (by the radius mode) may have outlived an opened or a new project.
  CopiarAnchos();
  radioTotal_ = g.ModoRadioCorte;
  MostrarModo(radioTotal_);
  // The fall that will run, and its widths.
  double suma = 0;
  if (radioTotal_) {
    suma = AnchoCaida(g, 0);
  } else {
    UpDown2->blockSignals(true);
    UpDown2->setRange(1, MaximoTermino(VerNumFuncionF()));
    UpDown2->setValue(1);
    UpDown2->blockSignals(false);
    for (int n = 1; n <= std::min(VerNumFuncionF(), 100); ++n) suma += Val(anchos_[n]);
  }
  Label9->setText(Formato(Radio(), kPatron));
  ElegirTipo(suma > 0 ? (g.TipoRecorte == QLatin1String("S") ? 0 : 1) : 2);
  Text1->setText(Formato(LimitarAncho(radioTotal_ ? suma : Val(anchos_[1]), Radio()), kPatron));
  Limites();
}

void Recorte::ElegirTipo(int k) {
  if (k < 0 || k > 2) k = 2;
  if (Option1[k]->isChecked())
    Option1_Click(k);
  else
    Option1[k]->setChecked(true);
}

void Recorte::Option1_Click(int indice) {
  enlace_.AnotarOpcion(QStringLiteral("Recorte"), indice);
  for (int k = 0; k < 3; ++k) {
    QPalette p = Option1[k]->palette();
    p.setColor(QPalette::WindowText, k == indice ? QColor(0, 0, 255) : palette().color(QPalette::ButtonText));
    Option1[k]->setPalette(p);
  }
  const bool conCaida = indice != 2;
  for (QWidget* w : lineasValor_) w->setEnabled(conCaida);
  Label7->setEnabled(conCaida);
  Label9->setEnabled(conCaida);
  IndicesF[15]->setEnabled(conCaida);
  IndicesF[16]->setEnabled(conCaida);
  Text1->setEnabled(conCaida);
  UpDown1Arriba->setEnabled(conCaida);
  UpDown1Abajo->setEnabled(conCaida);
  Formulas->setCurrentWidget(conCaida ? Picture1 : Picture2);
  if (conCaida) Label26->setText(indice == 0 ? QStringLiteral("S") : QStringLiteral("H"));
}

void Recorte::PonerAncho(double ancho) { Text1->setText(Formato(LimitarAncho(ancho, Radio()), kPatron)); }

void Recorte::Text1_Change() {
  const QString t = Text1->text();
  // A width that is not a number of 0 or more (an emptied box among them,
  // so that what is typed next is the width) is kept as typed, for OK to
  // refuse; R − δ shows nothing meanwhile.
  if (!AnchoAdmitido(t)) {
    if (!radioTotal_) anchos_[Termino()] = t;
    Limites();
    return;
  }
  const double radio = Radio();
  if (Val(t) > radio) {
    PonerAncho(radio);
    return;
  }
  if (!radioTotal_) anchos_[Termino()] = TextoCorto(Val(t));
  Label9->setText(Formato(radio, kPatron));
  Limites();
}

void Recorte::Paso(double paso) {
  const double ancho = Val(Text1->text());
  if (paso < 0 && ancho <= 0) return;
  if (paso > 0 && !(Radio() > ancho)) return;
  PonerAncho(ancho + paso);
}

void Recorte::TerminoElegido(int n) {
  if (radioTotal_) return;
  PonerIndice(QString::number(n));
  Label9->setText(Formato(Radio(), kPatron));
  Text1->setText(AnchoAdmitido(anchos_[n]) ? Formato(LimitarAncho(Val(anchos_[n]), Radio()), kPatron) : anchos_[n]);
  Limites();
}

void Recorte::Command1_Click() {
  auto& g = estado();
  const int opcion = Option1[0]->isChecked() ? 0 : Option1[1]->isChecked() ? 1 : 2;
  // A fall keeps its width: one OK cannot take is named and shown, and the
  // dialog stays open with the fall chosen.
  if (opcion != 2) {
    const int hasta = radioTotal_ ? 0 : MaximoTermino(VerNumFuncionF());
    for (int n = radioTotal_ ? 0 : 1; n <= hasta; ++n) {
      const QString ancho = n == Termino() ? Text1->text() : anchos_[n];
      if (AnchoAdmitido(ancho)) continue;
      if (n != Termino()) UpDown2->setValue(n);
      servicios().MsgBox(TextoAnchoRechazado(ancho, n), mb::Critical, Mensaje(1115));
      Text1->setFocus();
      Text1->selectAll();
      return;
    }
  }
  // The radius scan set must still run outside its fall, by the scan's rule.
  if (radioTotal_ && opcion != 2) {
    const double ancho = LimitarAncho(Val(Text1->text()), Radio());
    if (const QString falta = FaltaScanConCaida(g, ancho); !falta.isEmpty()) {
      servicios().MsgBox(falta, mb::Critical, Mensaje(1115));
      Text1->setFocus();
      Text1->selectAll();
      return;
    }
  }
  enlace_.BorrarGrafica();
  QString tipo;
  if (radioTotal_) {
    const double ancho = opcion == 2 ? 0.0 : LimitarAncho(Val(Text1->text()), Radio());
    g.DeltaRecorte = g.DeltaRecorteAnterior = ancho;
    tipo = TipoAceptado(opcion, ancho);
  } else {
    const QString radios = enlace_.Texto(QStringLiteral("Text6"));
    double suma = 0;
    for (int n = 1; n <= 100; ++n) {
      const double ancho = opcion == 2 ? 0.0 : LimitarAncho(Val(anchos_[n]), RadioDelTermino(radios, n));
      g.TerminosF[n].delta = TextoCorto(ancho);
      suma += ancho;
    }
    tipo = TipoAceptado(opcion, suma);
  }
  // A cut keeps no width in either mode: the state holds the fall that runs.
  if (tipo == QLatin1String("T")) {
    ElegirTipo(2);
    g.DeltaRecorte = g.DeltaRecorteAnterior = 0.0;
    for (int n = 1; n <= 100; ++n) g.TerminosF[n].delta = QStringLiteral("0");
  }
  g.TipoRecorte = g.TipoRecorteAnterior = tipo;
  enlace_.PonerValor(NombreIndice(QStringLiteral("Func_Dibujo"), 0), 0);
  enlace_.PonerValor(NombreIndice(QStringLiteral("Func_Dibujo"), 1), 1);
  enlace_.PonerValor(NombreIndice(QStringLiteral("Func_Dibujo"), 2), 1);
  close();
}

void Recorte::Command2_Click() { close(); }

}  // namespace krtview
