// The main window's end of the Gaussian job: its buttons, the markers the
// job builder sets, and the run of a written job.
#include <QDateTime>
#include <QFileInfo>

#include "foundation/ejecutar.h"
#include "foundation/estado.h"
#include "foundation/fallo_archivo.h"
#include "foundation/idiomas.h"
#include "gaussian/trabajo_gaussian.h"
#include "main/principal.h"

namespace krtview {

namespace {

constexpr OleColor kAzul = 0xFF0000u;            // a link whose file can be opened
constexpr OleColor kTextoBoton = 0x80000012u;    // button text: nothing to open
constexpr OleColor kResaltado = 0x8000000Du;     // highlight: a job is ready

// Modification times of the outputs that may exist before a run; a missing
// file has none.
struct Salidas {
  QString nombre[2];
  QDateTime antes[2];
};

Salidas SalidasDe(const QString& carpeta, const QString& trabajo) {
  Salidas s;
  const QString base = trabajo.left(std::max<qsizetype>(trabajo.size() - 3, 0));
  s.nombre[0] = base + QStringLiteral("log");
  s.nombre[1] = base + QStringLiteral("out");
  for (int i = 0; i < 2; ++i) {
    const QFileInfo f(carpeta + s.nombre[i]);
    if (f.exists()) s.antes[i] = f.lastModified();
  }
  return s;
}

// The output the run wrote: a file that did not exist before, or one whose
// time changed; "" when there is none.
QString SalidaEscrita(const QString& carpeta, const Salidas& s) {
  for (int i = 0; i < 2; ++i) {
    const QFileInfo f(carpeta + s.nombre[i]);
    if (f.isFile() && (!s.antes[i].isValid() || f.lastModified() != s.antes[i])) return s.nombre[i];
  }
  return QString();
}

}  // namespace

void principal::MarcarEnlaceTrabajo(bool listo, const QString& tooltip) {
  PonerColorLabel9(1, listo ? kAzul : kTextoBoton);
  Label9[1]->setToolTip(tooltip);
  btAbrirRes[1]->setToolTip(tooltip);
  if (!listo) btAbrirRes[1]->setPalette(QPalette());
}

void principal::ActivarEjecucion(bool activa) {
  bitAbrirGGColor = activa ? kResaltado : kColorBotonJob;
  QPalette paleta;
  if (activa) paleta.setColor(QPalette::Button, paleta.color(QPalette::Highlight));
  bitAbrirGG->setPalette(paleta);
}

void principal::btgaussian_Click() { krtview::btgaussian_Click(*this); }
void principal::PeriodTab_Click() { krtview::PeriodTab_Click(*this); }
void principal::bitAbrirGG_Click() { krtview::bitAbrirGG_Click(*this); }

bool principal::Ejecutar_Gaussian() {
  Estado& g = estado();
  // The job runs where the builder wrote it, with that folder as the
  // program's working folder.
  const QString carpeta = g.CarpetaProyecto + QStringLiteral("Gaussian/");
  const QFileInfo trabajo(g.FicheroGjfGaussian);
  if (g.NombreResGjf.isEmpty() || !trabajo.isFile() ||
      trabajo.absoluteFilePath() != QFileInfo(carpeta + g.NombreResGjf).absoluteFilePath()) {
    MostrarErrorArchivo(FalloArchivo{FalloArchivo::Operacion::Leer, carpeta + g.NombreResGjf});
    return true;
  }
  g.CarpetaGaussian = carpeta;
  const Salidas salidas = SalidasDe(carpeta, g.NombreResGjf);

  auto* aviso = new frmmensaje(this);
  aviso->show();
  const ResultadoEjecucion r = EjecutarYEsperar(g.RutaGaussian, {g.NombreResGjf}, carpeta);
  aviso->Terminado();

  if (r.Cancelado) return true;  // the user stopped it: nothing to report
  if (!r.Iniciado || r.Anormal || r.CodigoSalida != 0) return false;
  const QString salida = SalidaEscrita(carpeta, salidas);
  if (salida.isEmpty()) return false;

  g.NombreOutGaussian = salida;
  g.EstadoGaussian = 3;
  btAbrirRes[2]->setToolTip(Mensaje(1107));
  Label9[2]->setToolTip(Mensaje(1107));
  PonerColorLabel9(2, kAzul);
  ActivarEjecucion(false);
  return true;
}

}  // namespace krtview
