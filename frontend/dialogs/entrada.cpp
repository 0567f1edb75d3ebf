#include "dialogs/entrada.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/dialogo_comun.h"
#include "dialogs/enlace_principal.h"
#include "dialogs/entrada_tabla.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios.h"
#include "foundation/ventanas.h"

namespace krtview {

namespace {
QPointer<Entrada> abierta;

QString Titulo(int pestana) {
  auto m = [](int n) { return Mensaje(n); };
  const QString comun = m(1135) + QStringLiteral(": ") + m(1132) + ' ';
  switch (pestana) {
    case 0:
    case 1:
      return comun + m(pestana == 0 ? 1136 : 1137) + QStringLiteral(", ") + m(1133) + QStringLiteral(" Ci ") +
             m(1138) + ' ' + m(1134) + QStringLiteral(" Xi.");
    case 2:
      return comun + m(1136) + ' ' + m(1138) + ' ' + m(1137) + QStringLiteral(", ") + m(1133) +
             QStringLiteral(" Ci ") + m(1138) + ' ' + m(1134) + QStringLiteral(" Xi.");
    default:
      return m(1135);
  }
}
}  // namespace

Entrada* Entrada::Abierta() { return SiVivo(abierta); }

Entrada* Entrada::Abrir(EnlacePrincipal& enlace) {
  estado().ModoEntrada = 1;
  return Mostrar(Unica(abierta, [&] { return new Entrada(enlace); }));
}

Entrada::Entrada(EnlacePrincipal& enlace) : enlace_(enlace), pestana_(enlace.Pestana()) {
  setObjectName(QStringLiteral("Entrada"));
  PrepararDialogo(this, enlace_.Ventana());
  setWindowTitle(Titulo(pestana_));
  Colocar(this, 0, 0, 8070, 5520);
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  // Blanks part the columns; Tab goes on to the buttons.
  Text1->setTabChangesFocus(true);
  Colocar(Text1, 120, 120, 7815, 4455);
  QStringList listas;
  for (const CampoEntrada& c : CamposEntrada(pestana_)) listas << enlace_.Texto(c.campo);
  Text1->setPlainText(TablaDeListas(pestana_, listas));
  for (int i = 0; i < 2; ++i) {
    Command1[i] = new QPushButton(Mensaje(1038 + i), this);
    Command1[i]->setObjectName(NombreIndice(QStringLiteral("Command1"), i));
    Colocar(Command1[i], i == 0 ? 720 : 5640, 4920, 1455, 375);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  // OK is the default button; the table keeps Enter for its lines.
  AceptarConEnter(this, Command1[0]);
  CrecerDesdeElDiseno(this, Text1, {Command1[0]}, {Command1[1]});
  CentrarEnPantalla(this);
}

void Entrada::Command1_Click(int indice) {
  if (indice == 0) {
    const ResultadoTabla r = ListasDeTabla(pestana_, Text1->toPlainText());
    if (r.estado == LecturaTabla::Invalida) {
      servicios().MsgBox(Mensaje(1342), mb::Critical, Mensaje(1311));
      return;
    }
    if (r.estado == LecturaTabla::Correcta) {
      const auto campos = CamposEntrada(pestana_);
      for (size_t c = 0; c < campos.size(); ++c) enlace_.PonerTexto(campos[c].campo, r.listas[static_cast<qsizetype>(c)]);
    }
  }
  close();
}

}  // namespace krtview
