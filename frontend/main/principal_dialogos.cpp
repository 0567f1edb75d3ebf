// The main window's openers of the fit set-up dialogs. The dialogs reach the
// window's controls through one link that finds them by name and keeps the
// window's record of the dialogs' chosen options up to date.
#include "dialogs/calcexponentes.h"
#include "dialogs/enlace_principal.h"
#include "dialogs/entrada.h"
#include "dialogs/funcionf.h"
#include "dialogs/lista2.h"
#include "dialogs/montecarloform.h"
#include "dialogs/normalizacion.h"
#include "dialogs/recorte.h"
#include "foundation/estado.h"
#include "main/principal.h"

namespace krtview {

namespace {

// Links the dialogs to this window. As a QObject child of the window it is deleted with it, and
// the EnlacePorNombres base is built on the same window.
class EnlaceVentana : public QObject, public EnlacePorNombres {
 public:
  // The object name set below is the key Enlace searches for. With another name, each opener would
  // create a new link instead of reusing this one.
  explicit EnlaceVentana(principal* p) : QObject(p), EnlacePorNombres(p), p_(p) {
    setObjectName(QStringLiteral("enlaceDialogos"));
  }
  void BorrarGrafica() override { p_->borrar_GraphText(); }
  // Each known dialog name stores its number straight into the window's field, with none of the
  // label and button changes that SeleccionarRadioCorte and its siblings make. An unknown name is
  // ignored.
  void AnotarOpcion(const QString& dialogo, int opcion) override {
    if (dialogo == QLatin1String("Recorte")) p_->OpcionRecorte = opcion;
    if (dialogo == QLatin1String("RadioCorte")) p_->OpcionRadioCorte = opcion;
    if (dialogo == QLatin1String("Normalizacion")) p_->OpcionNormalizacion = opcion;
    if (dialogo == QLatin1String("NormalizacionBO")) p_->OpcionNormalizacionBO = opcion;
  }
  // An unknown dialog name gives -1.
  int OpcionAnotada(const QString& dialogo) override {
    if (dialogo == QLatin1String("Recorte")) return p_->OpcionRecorte;
    if (dialogo == QLatin1String("RadioCorte")) return p_->OpcionRadioCorte;
    if (dialogo == QLatin1String("Normalizacion")) return p_->OpcionNormalizacion;
    if (dialogo == QLatin1String("NormalizacionBO")) return p_->OpcionNormalizacionBO;
    return -1;
  }
  void ElegirNormalizacion(bool normalizada) override { p_->NormalizacionElegida(normalizada); }
  void RadioSegunScan() override { p_->PonerRadioSegunScan(); }
  bool HayResultado() override { return p_->HayResultado(); }
  QString NombreCampo(const QString& campo) override { return p_->NombreCampo(campo); }

 private:
  principal* p_;
};

// Only direct children named "enlaceDialogos" are searched, so the window holds one link that
// every opener shares, created on first use. The cast relies on no other child taking that name.
EnlacePrincipal& Enlace(principal* p) {
  if (auto* e = p->findChild<QObject*>(QStringLiteral("enlaceDialogos"), Qt::FindDirectChildrenOnly))
    return *static_cast<EnlaceVentana*>(e);
  return *new EnlaceVentana(p);
}

}  // namespace

// The number tells Lista2 which list to edit. Command2 and Command6 both open list 2.
void principal::Command3_Click() { Lista2::Abrir(Enlace(this), 1); }
void principal::Command2_Click() { Lista2::Abrir(Enlace(this), 2); }
void principal::Command6_Click() { Lista2::Abrir(Enlace(this), 2); }
void principal::Command7_Click() { Lista2::Abrir(Enlace(this), 3); }
void principal::Command15_Click() { Lista2::Abrir(Enlace(this), 4); }
void principal::Command18_Click() { Lista2::Abrir(Enlace(this), 5); }
void principal::Command5_Click() { Lista2::Abrir(Enlace(this), 6); }
void principal::Command4_Click() { MonteCarloForm::Abrir(Enlace(this)); }
void principal::calcExpAut_Click() { CalcExponentes::Abrir(Enlace(this)); }
void principal::Command16_Click() { Normalizacion::Abrir(Enlace(this)); }
void principal::Command1_Click() { NormalizacionBO::Abrir(Enlace(this)); }
void principal::Command17_Click() { RadioCorte::Abrir(Enlace(this)); }
void principal::btrecorta_Click() { Recorte::Abrir(Enlace(this)); }
void principal::AbrirEntrada() { Entrada::Abrir(Enlace(this)); }
void principal::AbrirFuncionF() { FuncionF::Abrir(Enlace(this)); }

}  // namespace krtview
