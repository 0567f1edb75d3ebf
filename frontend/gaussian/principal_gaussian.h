// What the Gaussian job builder reads and changes on the main window, and the
// main window's entry points into it.
//
//   class principal : ..., public PrincipalGaussian { ... };   // the main window implements it
//   btgaussian_Click(*this);    // Gaussian button: periodic table in pick mode after a fit
//   PeriodTab_Click(*this);     // menu: periodic table for browsing
//   bitAbrirGG_Click(*this);    // run button: executable chooser while a job is ready
#pragma once

#include <QString>
#include <QWidget>

namespace krtview {

class PrincipalGaussian {
 public:
  virtual ~PrincipalGaussian() = default;

  // The main window, disabled while a window of the builder is open; may be null.
  virtual QWidget* VentanaPrincipal() = 0;
  // Text of the result box: a fit exists when it holds "F(r)". The main
  // window gives it only while it shows the result of a run that ended well
  // (a failed run's report may name F(r) in its advice).
  virtual QString TextoResultados() = 0;
  // The job-file link (Label9(1) with btAbrirRes(1)): marked ready (blue) or
  // normal (button-text colour, and btAbrirRes(1) back to the button face),
  // with the tooltip of both.
  virtual void MarcarEnlaceTrabajo(bool listo, const QString& tooltip) = 0;
  // The run button bitAbrirGG: active (highlight) or inactive (button face).
  virtual void ActivarEjecucion(bool activa) = 0;
  virtual bool EjecucionActiva() = 0;
  // Runs the prepared job and returns when it has ended. False when it
  // failed in a way it did not report itself.
  virtual bool Ejecutar_Gaussian() = 0;
};

// Gaussian button: VistaTabla and ModoConsultaTabla to 0; the periodic table
// in pick mode when the result box holds a fit, else messages 1119/1120.
void btgaussian_Click(PrincipalGaussian& p);
// Periodic-table menu item: browse mode; VistaTabla keeps its value.
void PeriodTab_Click(PrincipalGaussian& p);
// Run button: the executable chooser while the button is active.
void bitAbrirGG_Click(PrincipalGaussian& p);

}  // namespace krtview
