#include "dialogs/ayudafrm.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "dialogs/creditos.h"
#include "dialogs/dibujos.h"
#include "dialogs/frmsplash.h"
#include "foundation/idiomas.h"

namespace krtview {

Ayudafrm::Ayudafrm(QWidget* principal) : VentanaInformativa(QStringLiteral("Ayudafrm")) {
  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setPixmap(QPixmap::fromImage(DibujarLogo({96, 96})));
  for (int i = 0; i < 3; ++i) {
    Label2[i] = new QLabel(this);
    Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
  }
  QFont f = Label2[0]->font();
  f.setPointSize(18);
  f.setBold(true);
  Label2[0]->setFont(f);
  f.setPointSize(Label2[2]->font().pointSize());
  Label2[2]->setFont(f);
  const QStringList creditos = LineasCreditos();
  for (int i = 0; i < 5; ++i) {
    Label1[i] = new QLabel(creditos.value(i), this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
  }
  Command1 = new QPushButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, &Ayudafrm::Command1_Click);

  auto* g = new QGridLayout(this);
  g->setContentsMargins(18, 18, 18, 14);
  g->setHorizontalSpacing(18);
  g->addWidget(Picture1, 0, 0, 3, 1, Qt::AlignTop);
  g->addWidget(Label2[0], 0, 1);
  g->addWidget(Label2[1], 1, 1);
  g->setRowMinimumHeight(2, 10);
  g->addWidget(Label2[2], 3, 1);
  auto* lineas = new QVBoxLayout;
  lineas->setSpacing(2);
  for (QLabel* l : Label1) lineas->addWidget(l);
  g->addLayout(lineas, 4, 1);
  g->setRowMinimumHeight(5, 12);
  g->addWidget(Command1, 6, 0, 1, 2, Qt::AlignRight);
  g->setColumnStretch(1, 1);

  // Load: texts, centred on the screen, the main window disabled.
  setWindowTitle(frmSplash::NombreProducto());
  Label2[0]->setText(frmSplash::NombreProducto());
  Label2[1]->setText(Mensaje(103));
  Label2[2]->setText(Mensaje(1303));
  Command1->setText(Mensaje(1038));
  g->setSizeConstraint(QLayout::SetFixedSize);
  TerminarCarga(principal);
}

Ayudafrm* Ayudafrm::Mostrar(QWidget* principal) {
  auto* w = new Ayudafrm(principal);
  w->show();
  return w;
}

void Ayudafrm::Command1_Click() { close(); }

}  // namespace krtview
