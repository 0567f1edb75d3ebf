// The shell chooser: after an element was picked, the shell its function fills.

#include "gaussian/ventanas_gaussian.h"

#include <QPointer>

#include <string>

#include "foundation/estado.h"
#include "foundation/servicios.h"
#include "gaussian/piezas_ventanas.h"
#include "gaussian/reescritura.h"
#include "gaussian/trabajo_gaussian.h"

namespace krtview::gaussian {

namespace {
QPointer<Orbitales> orbitalesAbierta;

const Orbitales::Capa kCapas[41] = {
    {"1s", "S", 1},   {"2s", "S", 2},   {"2p", "P", 1},   {"3s", "S", 3},   {"3p", "P", 2},   {"3d", "D", 1},
    {"4s", "S", 4},   {"4p", "P", 3},   {"4d", "D", 2},   {"4f", "F", 1},   {"7s", "S", 7},   {"5s", "S", 5},
    {"5p", "P", 4},   {"5d", "D", 3},   {"5f", "F", 2},   {"6s", "S", 6},   {"6p", "P", 5},   {"6d", "D", 4},
    {"7p", "P", 6},   {"5g", "G", 1},   {"6f", "F", 3},   {"6g", "G", 2},   {"6h", "H", 1},   {"7d", "D", 5},
    {"7f", "F", 4},   {"7g", "G", 3},   {"4sp", "SP", 3}, {"2sp", "SP", 1}, {"3sp", "SP", 2}, {"3pd", "PD", 1},
    {"4pd", "PD", 2}, {"4df", "DF", 1}, {"5sp", "SP", 4}, {"5pd", "PD", 3}, {"5df", "DF", 2}, {"6sp", "SP", 5},
    {"6pd", "PD", 4}, {"6df", "DF", 3}, {"7sp", "SP", 6}, {"7pd", "PD", 5}, {"7df", "DF", 4}};
}  // namespace

Orbitales::Capa Orbitales::CapaDeBoton(int index) { return kCapas[index]; }

Orbitales* Orbitales::Mostrar(PrincipalGaussian& principal) { return Mostrada(new Orbitales(principal)); }

Orbitales* Orbitales::Abierta() { return orbitalesAbierta; }

Orbitales::Orbitales(PrincipalGaussian& principal) : VentanaGaussian("Orbitales", principal) {
  orbitalesAbierta = this;
  setFixedSize(px(6660), px(4725));
  Label2 = Etiqueta(this, "Label2", Mensaje(1073) + " " + Mensaje(1074), 120, 150, 6495, 1095, 13.5, true);
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setStyleSheet("color:#0000ff;");
  Label1 = Etiqueta(this, "Label1", Mensaje(1176) + ":", 1920, 1440, 2535, 495, 12, true);
  setWindowTitle(Mensaje(1176));
  const QString columnas[] = {"s", "p", "d", "f", "g", "h", "sp", "pd", "df"};
  const int izquierdas[] = {720, 1080, 1440, 1800, 2160, 2520, 4560, 4920, 5280};
  for (int i = 0; i < 41; ++i) {
    const QString caption = kCapas[i].caption;
    const int n = caption.left(1).toInt();
    const QString letras = caption.mid(1);
    int col = 0;
    while (columnas[col] != letras) ++col;
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString("Command1_%1").arg(i));
    b->setFont(Fuente(8));
    Colocar(b, izquierdas[col], 1920 + 360 * (n - 1), 375, 375);
    const QColor fondo = letras.size() == 2 ? QColor(128, 255, 128)
                         : (i >= 19 && i <= 25) ? QColor(255, 128, 128)
                                                : QColor(128, 128, 255);
    ColorBotonQt(b, fondo);
    connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    Command1[static_cast<std::size_t>(i)] = b;
  }
  Centrar(this);
}

void Orbitales::Command1_Click(int index) {
  const Capa c = kCapas[index];
  if (std::string(c.tipo).size() != 1) {
    // The fit gives one coefficient per Gaussian: combined shells need two.
    servicios().MsgBox(Mensaje(gaussian::msg::kCapaDoble), mb::Exclamation, Mensaje(1176));
    return;
  }
  auto& g = estado();
  orbitales().TipoOrbital = c.tipo;
  g.TipoCapa = c.tipo;
  g.NumCapa = c.ordinal;
  PrincipalGaussian& p = principal_;
  close();
  ElegirFicheroGjf(p);
}

}  // namespace krtview::gaussian
