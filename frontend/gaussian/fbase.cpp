// The built-in basis sets, offered when the input has no basis section.

#include "gaussian/ventanas_gaussian.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPointer>

#include "foundation/estado.h"
#include "gaussian/basegeneral.h"
#include "gaussian/piezas_ventanas.h"
#include "gaussian/trabajo_gaussian.h"

namespace krtview::gaussian {

namespace {
QPointer<Fbase> fbaseAbierta;
}  // namespace

Fbase* Fbase::Mostrar(PrincipalGaussian& principal) { return Mostrada(new Fbase(principal)); }

Fbase* Fbase::Abierta() { return fbaseAbierta; }

Fbase::Fbase(PrincipalGaussian& principal) : VentanaGaussian("Fbase", principal) {
  fbaseAbierta = this;
  const auto& g = estado();
  setWindowTitle(Mensaje(23));
  auto* caja = new QVBoxLayout(this);
  Label1 = new QLabel(Mensaje(1059) + " " + Mensaje(1060) + " " + Mensaje(1061), this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  caja->addWidget(Label1);
  auto* rejilla = new QGridLayout;
  Label2 = new QLabel(Mensaje(1062) + " " + Mensaje(1063) + " " + g.AtomoElegido, this);
  Label2->setObjectName("Label2");
  Label3 = new QLabel(Mensaje(1064), this);
  Label3->setObjectName("Label3");
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  Combo2 = new QComboBox(this);
  Combo2->setObjectName("Combo2");
  for (QComboBox* c : {Combo1, Combo2}) {
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
  }
  for (const auto& f : gaussian::FamiliasBase()) {
    Combo1->addItem(QString::fromStdString(f) + "*");
    Combo2->addItem(QString::fromStdString(f));
  }
  Combo1->setCurrentText("STO-2G*");
  Combo2->setCurrentText("STO-2G");
  rejilla->addWidget(Label2, 0, 0);
  rejilla->addWidget(Combo1, 0, 1);
  rejilla->addWidget(Label3, 1, 0);
  rejilla->addWidget(Combo2, 1, 1);
  caja->addLayout(rejilla);
  Label4 = new QLabel(Mensaje(1065) + " " + g.AtomoElegido + " " + Mensaje(1066) + " " + QString::number(g.NumCapa) +
                          g.TipoCapa + Mensaje(1067) + " " + Mensaje(1068),
                      this);
  Label4->setObjectName("Label4");
  Label4->setWordWrap(true);
  Label4->setStyleSheet("color:#0000ff;");
  caja->addWidget(Label4);
  FilaAceptarCancelar(this, caja, Command2, Command3);
  connect(Command2, &QPushButton::clicked, this, &Fbase::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Fbase::Command3_Click);
  setFixedWidth(px(7200));
  adjustSize();
  // Its texts stay whole: the window keeps the size they need.
  setFixedHeight(height());
  Centrar(this);
}

void Fbase::Command2_Click() {
  const QString f1 = QString::fromStdString(gaussian::FamiliaSinMarca(Combo1->currentText().toStdString()));
  if (!IntroducirFb(principal_, f1, Combo2->currentText())) return;  // refused: the window stays open
  terminado_ = true;
  close();
}

void Fbase::Command3_Click() { close(); }

void Fbase::closeEvent(QCloseEvent* e) {
  // Cancel, or the title bar: the job is not ready.
  if (!terminado_) CancelarFb(principal_);
  terminado_ = true;
  QWidget::closeEvent(e);
}

}  // namespace krtview::gaussian
