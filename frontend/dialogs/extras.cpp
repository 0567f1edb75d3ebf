#include "dialogs/extras.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/dibujos.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"

namespace krtview {

namespace {

constexpr int kLado = 150;  // side of one orbital picture, pixels

QLabel* dibujo(QWidget* padre, Orbital o) {
  auto* l = new QLabel(padre);
  l->setObjectName(QStringLiteral("orbital_") + SimboloOrbital(o));
  l->setPixmap(QPixmap::fromImage(DibujarOrbital(o, {kLado, kLado})));
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  return l;
}

}  // namespace

Extras::Extras(QWidget* principal) : VentanaInformativa(QStringLiteral("Extras")) {
  for (int i = 0; i < 5; ++i) {
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    Label1[i]->setWordWrap(true);
    Label1[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  for (int i : {0, 3}) {
    QFont f = Label1[i]->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Label1[i]->setFont(f);
  }

  // Page 1: the heading, s, px and pz; page 2: the heading of the d
  // functions, dz², dxz and dx²−y².
  const Orbital paginas[2][3] = {{Orbital::s, Orbital::px, Orbital::pz}, {Orbital::dz2, Orbital::dxz, Orbital::dx2y2}};
  for (int p = 0; p < 2; ++p) {
    Picture1[p] = new QWidget(this);
    Picture1[p]->setObjectName(QStringLiteral("Picture1_%1").arg(p));
    auto* g = new QGridLayout(Picture1[p]);
    g->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < 3; ++k) g->addWidget(dibujo(Picture1[p], paginas[p][k]), 1, k, Qt::AlignCenter);
    Label1[p == 0 ? 0 : 3]->setParent(Picture1[p]);
    g->addWidget(Label1[p == 0 ? 0 : 3], 0, 0, 1, 3);
  }
  Label1[1]->setParent(Picture1[0]);
  Label1[2]->setParent(Picture1[0]);
  Label1[4]->setParent(Picture1[1]);
  auto* g0 = static_cast<QGridLayout*>(Picture1[0]->layout());
  g0->addWidget(Label1[1], 2, 0);
  g0->addWidget(Label1[2], 2, 1, 1, 2);
  static_cast<QGridLayout*>(Picture1[1]->layout())->addWidget(Label1[4], 2, 0, 1, 3);

  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  const QStringList flechas{QStringLiteral(">>"), QStringLiteral("<<")};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = new QPushButton(flechas[i], this);
    Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(14, 14, 14, 12);
  auto* paginasLayout = new QGridLayout;
  paginasLayout->addWidget(Picture1[0], 0, 0);
  paginasLayout->addWidget(Picture1[1], 0, 0);
  v->addLayout(paginasLayout);
  v->addSpacing(8);
  v->addWidget(Label2);
  v->addStretch(1);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(Command1[1]);
  botones->addWidget(Command1[0]);
  v->addLayout(botones);

  // Load: first page, texts, centred, the main window disabled.
  setWindowTitle(Mensaje(1196));
  const int mensajes[5] = {1196, 1197, 1201, 1198, 1199};
  for (int i = 0; i < 5; ++i) Label1[i]->setText(Mensaje(mensajes[i]));
  MostrarPagina(0);
  // The explanation wraps to the width of the pictures; the taller of the
  // two explanations sets the height, so the window keeps its size.
  Label2->setFixedWidth(Picture1[0]->sizeHint().width());
  int alto = 0;
  for (int m : {1200, 1202})
    alto = std::max(
        alto,
        Label2->fontMetrics().boundingRect(QRect(0, 0, Label2->width(), 10000), Qt::TextWordWrap, Mensaje(m)).height());
  Label2->setMinimumHeight(alto);
  TerminarCarga(principal);
}

Extras* Extras::Mostrar(QWidget* principal) {
  auto* w = new Extras(principal);
  w->show();
  return w;
}

void Extras::MostrarPagina(int pagina) {
  estado().PaginaExtras = pagina;
  Label2->setText(Mensaje(pagina == 0 ? 1200 : 1202));
  Picture1[0]->setVisible(pagina == 0);
  Picture1[1]->setVisible(pagina != 0);
}

void Extras::Command1_Click(int) { MostrarPagina(estado().PaginaExtras != 0 ? 0 : 1); }

}  // namespace krtview
