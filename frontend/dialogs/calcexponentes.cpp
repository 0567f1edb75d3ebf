#include "dialogs/calcexponentes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/dialogo_comun.h"
#include "dialogs/enlace_principal.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/ventanas.h"

namespace krtview {

namespace {
QPointer<CalcExponentes> abierto;
}

CalcExponentes* CalcExponentes::Abierto() { return SiVivo(abierto); }

CalcExponentes* CalcExponentes::Abrir(EnlacePrincipal& enlace) {
  return Mostrar(Unica(abierto, [&] { return new CalcExponentes(enlace); }));
}

void CalcExponentes::PonerAspecto(EnlacePrincipal& enlace, bool automaticos) {
  const QString boton = QStringLiteral("calcExpAut");
  if (automaticos)
    enlace.PonerColoresBoton(boton, 0xFF8080, 0xFFFFFF);  // RGB(128, 128, 255), white text
  else
    enlace.PonerColoresBoton(boton, 0xC0C0C0, 0x000000);  // RGB(192, 192, 192), black text
  enlace.Habilitar(QStringLiteral("Text8"), !automaticos);
  enlace.Habilitar(QStringLiteral("Command3"), !automaticos);
}

CalcExponentes::CalcExponentes(EnlacePrincipal& enlace) : enlace_(enlace) {
  setObjectName(QStringLiteral("CalcExponentes"));
  PrepararDialogo(this, enlace_.Ventana());
  setWindowTitle(SinPuntuacionFinal(Mensaje(27)));
  auto* raiz = new QVBoxLayout(this);
  Label1 = new QLabel(Mensaje(1283), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  QPalette p = Label1->palette();
  p.setColor(QPalette::WindowText, QColor(0, 0, 255));
  Label1->setPalette(p);
  raiz->addWidget(Label1);
  auto* botones = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    Command1[i] = new QPushButton(Mensaje(1038 + i), this);
    Command1[i]->setObjectName(NombreIndice(QStringLiteral("Command1"), i));
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    botones->addWidget(Command1[i]);
    if (i == 0) botones->addStretch();
  }
  raiz->addLayout(botones);
  AceptarConEnter(this, Command1[0]);
  // Escape closes the dialog as its close box does, changing nothing; Cancel
  // also turns the automatic exponents off and resets the panel where they
  // are on.
  CancelarConEscape(this, [this] { close(); });
  const int ancho = std::max(360, AnchoParaTitulo(this));
  resize(ancho, hasHeightForWidth() ? heightForWidth(ancho) : sizeHint().height());
  // Its sentence stays whole: the window is never made smaller.
  setMinimumSize(size());
  CentrarEnPantalla(this);
}

void CalcExponentes::Command1_Click(int indice) {
  auto& g = estado();
  if (indice == 0) {
    PonerAspecto(enlace_, true);
    enlace_.PonerTexto(QStringLiteral("Text8"), Mensaje(1284));
    g.ExpAutomaticos = QStringLiteral("Y");
    for (int j = 1; j <= 100; ++j) g.ExpFijos[j] = false;
  } else if (g.ExpAutomaticos == QLatin1String("Y")) {
    PonerAspecto(enlace_, false);
    enlace_.PonerTexto(QStringLiteral("Text3"), QStringLiteral("1"));
    enlace_.PonerTexto(QStringLiteral("Text8"), QStringLiteral("1.0"));
    g.ExpAutomaticos = QStringLiteral("N");
    enlace_.PonerTexto(QStringLiteral("text4"), QStringLiteral("0"));
  }
  close();
}

}  // namespace krtview
