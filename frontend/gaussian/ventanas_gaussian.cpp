// What the Gaussian builder's windows share, the main window's ways into them,
// and the pictures of every window. Each window has its own file: tabla.cpp,
// orbitales.cpp, fbase.cpp, gestiong.cpp.

#include "gaussian/ventanas_gaussian.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/servicios.h"
#include "foundation/ventanas.h"

namespace krtview {

namespace gaussian {

VentanaGaussian::VentanaGaussian(const char* nombre, PrincipalGaussian& principal)
    : QWidget(nullptr), principal_(principal) {
  setObjectName(nombre);
  setAttribute(Qt::WA_DeleteOnClose);
  new DeshabilitaPrincipal(this, principal.VentanaPrincipal());
  // Escape closes it as its close box does, unless the window gives Escape
  // to its Cancel.
  CancelarConEscape(this, [this] { close(); });
}

}  // namespace gaussian

QString RutaGaussianPorDefecto() {
  const QString r = QStandardPaths::findExecutable("g03");
  return r.isEmpty() ? QString("g03") : r;
}

using gaussian::Fbase;
using gaussian::GestionG;
using gaussian::Orbitales;
using TablaPeriodica = gaussian::Tabla;

// ---------------------------------------------------------------------------
// Entry points of the main window.

void btgaussian_Click(PrincipalGaussian& p) {
  auto& g = estado();
  g.VistaTabla = 0;
  g.ModoConsultaTabla = 0;
  const QString t = p.TextoResultados();
  if (!t.isEmpty() && t.contains("F(r)")) {
    TablaPeriodica::Mostrar(p);
    return;
  }
  servicios().MsgBox(Mensaje(1119) + " " + Mensaje(1120), mb::Critical, Mensaje(1115));
}

void PeriodTab_Click(PrincipalGaussian& p) {
  estado().ModoConsultaTabla = 1;
  TablaPeriodica::Mostrar(p);
}

void bitAbrirGG_Click(PrincipalGaussian& p) {
  if (p.EjecucionActiva()) GestionG::Mostrar(p);
}

// ---------------------------------------------------------------------------
// Screens

namespace {
class PrincipalMuda : public PrincipalGaussian {
 public:
  QWidget* VentanaPrincipal() override { return nullptr; }
  QString TextoResultados() override { return "F(r)"; }
  void MarcarEnlaceTrabajo(bool, const QString&) override {}
  void ActivarEjecucion(bool) override {}
  bool EjecucionActiva() override { return false; }
  bool Ejecutar_Gaussian() override { return true; }
};
}  // namespace

bool GuardarPantallasGaussian(const QString& carpeta) {
  auto& g = estado();
  const Estado antes = g;  // the windows below are set up through the shared state
  PrincipalMuda p;
  QTemporaryDir proyecto;
  bool ok = true;
  QDir().mkpath(carpeta);

  g.ModoConsultaTabla = 0;
  g.VistaTabla = 0;
  {
    TablaPeriodica* t = TablaPeriodica::Mostrar(p);
    t->lbatomo_MouseMove(8);
    ok &= GuardarPantalla(*t, carpeta, "tabla_eleccion");
    delete t;
  }
  g.ModoConsultaTabla = 1;
  struct Vista {
    const char* nombre;
    void (TablaPeriodica::*accion)();
    int z;
  };
  const Vista vistas[] = {{"tabla_consulta", nullptr, 0},
                          {"tabla_propiedades", &TablaPeriodica::PropFis_Click, 26},
                          {"tabla_caracter_metalico", &TablaPeriodica::CarMet_Click, 57},
                          {"tabla_energia_ionizacion", &TablaPeriodica::EnerIoniz_Click, 80},
                          {"tabla_solo", &TablaPeriodica::SoloTab_Click, 0},
                          {"tabla_numeracion", &TablaPeriodica::NumTab_Click, 103}};
  for (const Vista& v : vistas) {
    g.VistaTabla = 0;
    TablaPeriodica* t = TablaPeriodica::Mostrar(p);
    if (v.accion) (t->*v.accion)();
    if (v.z) t->lbatomo_MouseMove(v.z);
    ok &= GuardarPantalla(*t, carpeta, v.nombre);
    delete t;
  }

  g.AtomoElegido = "O";
  g.NumCapa = 2;
  g.TipoCapa = "P";
  {
    Orbitales* o = Orbitales::Mostrar(p);
    ok &= GuardarPantalla(*o, carpeta, "orbitales");
    delete o;
    Fbase* f = Fbase::Mostrar(p);
    ok &= GuardarPantalla(*f, carpeta, "fbase");
    delete f;
  }
  g.CarpetaProyecto = proyecto.path() + "/";
  {
    GestionG* w = GestionG::Mostrar(p);
    ok &= GuardarPantalla(*w, carpeta, "gestiong");
    delete w;
  }
  g = antes;
  return ok;
}

}  // namespace krtview
