#include "dialogs/scan.h"

#include <QCloseEvent>
#include <QGridLayout>

#include <algorithm>
#include <cmath>

#include "dialogs/dialogo_comun.h"
#include "dialogs/scan_reglas.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "foundation/servicios.h"
#include "foundation/ventanas.h"
#include "setup/caida_recorte.h"

namespace krtview {

Scan::Scan(EnlacePrincipal enlace) : enlace_(std::move(enlace)) {
  setObjectName(QStringLiteral("Scan"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Mensaje(2872));
  auto etiqueta = [this](const char* nombre) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(nombre));
    return l;
  };
  auto caja = [this](const char* nombre, bool entero) {
    auto* t = new QLineEdit(this);
    t->setObjectName(QLatin1String(nombre));
    new FiltroNumero(t, entero);
    return t;
  };
  Rci = etiqueta("Rci");
  Rcf = etiqueta("Rcf");
  Label1 = etiqueta("Label1");
  Label2 = etiqueta("Label2");
  Label3 = etiqueta("Label3");
  Label3->setText(QStringLiteral("0"));
  Text1 = caja("Text1", false);
  Text2 = caja("Text2", false);
  Text3 = caja("Text3", true);
  UpDown1Arriba = new QToolButton(this);
  UpDown1Arriba->setObjectName(QStringLiteral("UpDown1Arriba"));
  UpDown1Arriba->setArrowType(Qt::UpArrow);
  UpDown1Abajo = new QToolButton(this);
  UpDown1Abajo->setObjectName(QStringLiteral("UpDown1Abajo"));
  UpDown1Abajo->setArrowType(Qt::DownArrow);
  Command1 = new QPushButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));

  auto* rejilla = new QGridLayout(this);
  rejilla->addWidget(Rci, 0, 0);
  rejilla->addWidget(Text1, 0, 1, 1, 2);
  rejilla->addWidget(Rcf, 1, 0);
  rejilla->addWidget(Text2, 1, 1, 1, 2);
  rejilla->addWidget(Label1, 2, 0);
  rejilla->addWidget(Text3, 2, 1);
  auto* flechas = new QVBoxLayout;
  flechas->setSpacing(0);
  flechas->addWidget(UpDown1Arriba);
  flechas->addWidget(UpDown1Abajo);
  rejilla->addLayout(flechas, 2, 2);
  rejilla->addWidget(Label2, 3, 0);
  rejilla->addWidget(Label3, 3, 1, 1, 2);
  rejilla->addWidget(Command1, 4, 1);
  rejilla->addWidget(Command2, 4, 2);

  Rci->setText(Mensaje(1080));
  Rcf->setText(Mensaje(1081));
  Label1->setText(Mensaje(1082));
  Label2->setText(Mensaje(1402));
  Command1->setText(Mensaje(1038));
  Command2->setText(Mensaje(1039));

  connect(Text1, &QLineEdit::textChanged, this, [this] { mostrarPaso(); });
  connect(Text2, &QLineEdit::textChanged, this, [this] { mostrarPaso(); });
  // An emptied count, or one of 0, stays as typed, so that the next keys
  // make the count; OK names one the scan cannot take.
  connect(Text3, &QLineEdit::textChanged, this, [this] { mostrarPaso(); });
  connect(UpDown1Arriba, &QToolButton::clicked, this, [this] { paso(1); });
  connect(UpDown1Abajo, &QToolButton::clicked, this, [this] { paso(-1); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // Enter in a box clicks OK. Escape closes the dialog as its close box does:
  // the scan goes off and the stored radii stay for the next opening (Cancel
  // also clears them).
  AceptarConEnter(this, Command1);
  CancelarConEscape(this, [this] { close(); });

  // The stored scan fills the boxes through their change handlers, as typing
  // would: the step label shows the step of the stored radii and count, and
  // an accept without an edit stores that step again.
  const Estado& g = estado();
  if (g.RadioInicialScan > 0.0) {
    Text1->setText(TextoCorto(g.RadioInicialScan));
    Text2->setText(TextoCorto(g.RadioFinalScan));
    Text3->setText(TextoCorto(g.IteracionesScan));
  }

  adjustSize();
  CentrarEnPantalla(this);
}

Scan* Scan::Mostrar(EnlacePrincipal enlace) {
  QWidget* principal = enlace.principal;
  auto* s = new Scan(std::move(enlace));
  new DeshabilitaPrincipal(s, principal);
  s->show();
  return s;
}

void Scan::mostrarPaso() {
  // No step stands for boxes that make none (a count of 0 or emptied among
  // them).
  if (!EsNumerico(Text1->text()) || !EsNumerico(Text2->text()) || !PasosScanValidos(Text3->text())) {
    Label3->clear();
    return;
  }
  Label3->setText(TextoPasoScan(Text1->text(), Text2->text(), ANumero(Text3->text())));
}

void Scan::paso(int d) {
  // From a box that holds no count the arrows go to the first count, 1.
  const auto n = EnteroDeTexto(Text3->text());
  const int v = n ? std::clamp(*n + d, 1, kMaxPasosScan) : 1;
  Text3->setText(QString::number(v));
}

void Scan::Command1_Click() {
  const QString a = Text1->text(), b = Text2->text(), n = Text3->text();
  Estado& g = estado();
  // An entry the scan cannot take is told why; the dialog stays open with it.
  if (const QString falta = FaltaScan(a, b, n, AnchoCaida(g, 0)); !falta.isEmpty()) {
    servicios().MsgBox(falta, mb::Critical, Mensaje(1115));
    return;
  }
  if (enlace_.principal) enlace_.principal->setEnabled(true);
  if (enlace_.PonerText6) enlace_.PonerText6(a);
  g.ScanActivo = true;
  g.ScanEnCurso = true;
  g.RadioInicialScan = ANumero(a);
  g.RadioFinalScan = ANumero(b);
  g.IteracionesScan = *EnteroDeTexto(n);
  // The stored step is its size, as the project file holds it: the radii
  // go from the initial one to the final one.
  g.IntervaloScan = std::fabs(ANumero(Label3->text()));
  if (enlace_.ColorBtscan) enlace_.ColorBtscan(systemOleColor(kColorHighlight));
  if (enlace_.RadioSegunScan) enlace_.RadioSegunScan();
  chivato_ = true;
  close();
}

void Scan::Command2_Click() {
  Estado& g = estado();
  g.RadioInicialScan = 0.0;
  g.RadioFinalScan = 0.0;
  g.IntervaloScan = 0.0;
  chivato_ = false;
  apagar();
  close();
}

void Scan::apagar() {
  Estado& g = estado();
  if (enlace_.ColorBtscan) enlace_.ColorBtscan(systemOleColor(kColorBtnFace));
  if (enlace_.principal) enlace_.principal->setEnabled(true);
  g.ScanActivo = false;
  g.ScanEnCurso = false;
  if (enlace_.RadioSegunScan) enlace_.RadioSegunScan();
}

void Scan::closeEvent(QCloseEvent* e) {
  if (!chivato_) apagar();
  QWidget::closeEvent(e);
}

}  // namespace krtview
