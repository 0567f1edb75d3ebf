#include "dialogs/montecarloform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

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
}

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
  auto* cabeza = new QGridLayout;
  const QStringList titulos = {QStringLiteral("Nº"), SinPuntuacionFinal(Mensaje(27)), Mensaje(1269), QStringLiteral("Montecarlo")};
  const char* nombres[] = {"Label2", "Label3", "Label5", "Label6"};
  const int columnas[] = {0, 1, 2, 7};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(titulos[i], this);
    l->setObjectName(QString::fromLatin1(nombres[i]));
    cabeza->addWidget(l, 0, columnas[i], 1, i == 2 ? 5 : 1);
  }
  auto* vista = new QScrollArea(this);
  vista->setObjectName(QStringLiteral("Picture1"));
  auto* tira = new QWidget;
  tira->setObjectName(QStringLiteral("FrameMC"));
  auto* rejilla = new QGridLayout(tira);
  for (qsizetype k = 0; k < exps.size(); ++k) {
    const int r = static_cast<int>(k);
    Fila f{};
    f.EtiquetaExp = new QLabel(QString::number(k + 1), tira);
    f.Exponente = new QLabel(exps[k], tira);
    f.intINI = new QLineEdit(tira);
    f.UpDINI = new QSpinBox(tira);
    f.EtiquetaInt = new QLabel(QStringLiteral("< ß <"), tira);
    f.intFIN = new QLineEdit(tira);
    f.UpDFIN = new QSpinBox(tira);
    f.MC_Check = new QCheckBox(tira);
    f.intINI->setObjectName(NombreIndice(QStringLiteral("intINI"), r));
    f.intFIN->setObjectName(NombreIndice(QStringLiteral("intFIN"), r));
    f.MC_Check->setObjectName(NombreIndice(QStringLiteral("MC_Check"), r));
    f.UpDINI->setObjectName(NombreIndice(QStringLiteral("UpDINI"), r));
    f.UpDFIN->setObjectName(NombreIndice(QStringLiteral("UpDFIN"), r));
    for (QSpinBox* s : {f.UpDINI, f.UpDFIN}) {
      s->setRange(0, 100);
      s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
      s->setFixedWidth(18);
      s->setFocusPolicy(Qt::NoFocus);
    }
    new FiltroNumero(f.intINI);
    new FiltroNumero(f.intFIN);
    int c = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{f.EtiquetaExp, f.Exponente, f.intINI, f.UpDINI, f.EtiquetaInt,
                                                      f.intFIN, f.UpDFIN, f.MC_Check})
      rejilla->addWidget(w, r, c++);
    // The stored rows while the intervals were accepted and the list kept, else the defaults.
    FilaMC fila = FilaPorDefecto(exps[k]);
    if (g.MCModificado && k < 100)
      fila = {TextoCorto(g.IntervaloMCInicial[r]), TextoCorto(g.IntervaloMCFinal[r]), g.MCAplicado[r]};
    const size_t i = filas.size();
    filas.push_back(f);
    connect(f.intINI, &QLineEdit::textChanged, this, [this, i] { Ordenar(i, false); });
    connect(f.intFIN, &QLineEdit::textChanged, this, [this, i] { Ordenar(i, true); });
    connect(f.UpDINI, &QSpinBox::valueChanged, this, [this, i](int v) {
      filas[i].intINI->setText(QString::number(v));
      if (ANumero(filas[i].intFIN->text()) <= ANumero(filas[i].intINI->text()))
        filas[i].intINI->setText(filas[i].intFIN->text());
    });
    connect(f.UpDFIN, &QSpinBox::valueChanged, this, [this, i](int v) {
      filas[i].intFIN->setText(QString::number(v));
      if (ANumero(filas[i].intFIN->text()) <= ANumero(filas[i].intINI->text()))
        filas[i].intFIN->setText(filas[i].intINI->text());
    });
    connect(f.MC_Check, &QCheckBox::toggled, this, [this, i](bool si) {
      for (QWidget* w : std::initializer_list<QWidget*>{filas[i].intINI, filas[i].UpDINI, filas[i].EtiquetaInt,
                                                        filas[i].intFIN, filas[i].UpDFIN})
        w->setEnabled(si);
    });
    f.intFIN->setText(fila.fin);
    f.intINI->setText(fila.inicio);
    f.MC_Check->setChecked(true);
    f.MC_Check->setChecked(fila.aplicado);
  }
  rejilla->setRowStretch(static_cast<int>(exps.size()), 1);
  vista->setWidget(tira);
  vista->setWidgetResizable(true);
  vista->setVerticalScrollBarPolicy(exps.size() > 10 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  vista->setFixedHeight(twipsToPixels(3684));
  raiz->addLayout(cabeza);
  raiz->addWidget(vista);
  std::tie(Command1, Command2) = FilaAceptarCancelar(this, raiz);
  connect(Command1, &QPushButton::clicked, this, &MonteCarloForm::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &MonteCarloForm::Command2_Click);
  resize(560, sizeHint().height());
  CentrarEnPantalla(this);
}

void MonteCarloForm::Ordenar(size_t k, bool editadoFin) {
  QLineEdit* editado = editadoFin ? filas[k].intFIN : filas[k].intINI;
  const QString nuevo = OrdenarAlEditar(filas[k].intINI->text(), filas[k].intFIN->text(), editadoFin);
  if (nuevo != editado->text()) editado->setText(nuevo);
}

void MonteCarloForm::Command1_Click() {
  std::vector<FilaMC> leidas;
  for (const Fila& f : filas) leidas.push_back({f.intINI->text(), f.intFIN->text(), f.MC_Check->isChecked()});
  if (PrimeraFilaInvalida(leidas) >= 0) {
    servicios().MsgBox(Mensaje(1271), mb::Critical, Mensaje(1115));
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
