// The executable chooser: the Gaussian program kept with the project in GaussDir.pat.

#include "gaussian/ventanas_gaussian.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/lineas.h"
#include "foundation/servicios.h"
#include "foundation/sistema.h"
#include "gaussian/piezas_ventanas.h"

namespace krtview::gaussian {

namespace {
QPointer<GestionG> gestionAbierta;

QString RutaPat() { return QDir(estado().CarpetaProyecto).filePath("GaussDir.pat"); }

// Keeps the program's path; a failure shows the file error.
bool EscribirPat(const QString& ruta) {
  FalloArchivo fallo;
  if (EscribirArchivoEntero(RutaPat(), ruta.toUtf8() + "\r\n", &fallo)) return true;
  MostrarErrorArchivo(fallo);
  return false;
}
}  // namespace

GestionG* GestionG::Mostrar(PrincipalGaussian& principal) { return Mostrada(new GestionG(principal)); }

GestionG* GestionG::Abierta() { return gestionAbierta; }

GestionG::GestionG(PrincipalGaussian& principal) : VentanaGaussian("GestionG", principal) {
  gestionAbierta = this;
  setWindowTitle("Gaussian");
  auto& g = estado();
  auto* caja = new QVBoxLayout(this);
  Label1 = new QLabel(Mensaje(1069), this);
  Label1->setObjectName("Label1");
  caja->addWidget(Label1);
  auto* fila = new QHBoxLayout;
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setReadOnly(true);  // shows the path; only the change button sets it
  Command1 = new QPushButton(Mensaje(1070), this);
  Command1->setObjectName("Command1");
  fila->addWidget(Text1, 1);
  fila->addWidget(Command1);
  caja->addLayout(fila);
  FilaAceptarCancelar(this, caja, Command2, Command3);
  connect(Command1, &QPushButton::clicked, this, &GestionG::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &GestionG::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &GestionG::Command3_Click);

  // The path kept with the project: the first line of GaussDir.pat.
  QString ruta;
  if (const auto leido = LeerArchivoRegular(RutaPat())) {
    LectorLineas lector{QByteArrayView(*leido)};
    lector.siguiente(ruta);
  }
  if (ruta.isEmpty()) {
    ruta = RutaGaussianPorDefecto();
    EscribirPat(ruta);
  }
  g.RutaGaussian = ruta;
  Text1->setText(ruta);
  setFixedWidth(px(6600));
  adjustSize();
  setFixedHeight(height());
  Centrar(this);
}

void GestionG::Command1_Click() {
  // Title "Choose the Gaussian executable"; the program's own name names
  // its files.
  const QString f = servicios().AbrirArchivo(Mensaje(1539), CarpetaPrograma(),
                                             FiltroArchivos(QStringLiteral("Gaussian"), QStringLiteral("*g03*")));
  if (f.isEmpty()) {
    servicios().MsgBox(Mensaje(1092), mb::OKOnly, "Ggaussian");
    return;
  }
  estado().RutaGaussian = f;
  Text1->setText(f);
}

void GestionG::Command2_Click() {
  const QString ruta = estado().RutaGaussian;
  const QFileInfo info(ruta);
  if (!info.isFile() || !info.isExecutable()) {
    servicios().MsgBox(Mensaje(1209), mb::OKOnly, "Ggaussian");
    return;
  }
  if (!EscribirPat(ruta)) return;
  PrincipalGaussian& p = principal_;
  close();
  if (!p.Ejecutar_Gaussian()) servicios().MsgBox(Mensaje(1209), mb::OKOnly, "Ggaussian");
}

void GestionG::Command3_Click() { close(); }

}  // namespace krtview::gaussian
