// Writing the Gaussian job for the chosen element and shell: the steps
// between the shell chooser and the run button, without windows.
//
//   ModificarGjf(principal, "/home/u/h2o.gjf");   // job file, or the built-in
//                                                // basis window when the input has no basis
//   IntroducirFb(principal, "STO-3G", "3-21G");   // that window's Accept
//
// The job goes to <project folder>Gaussian/Res_<input name>, written to a
// temporary file and renamed into place only when complete. A success marks
// the main window's job link and run button; any refusal, a hand-over to the
// built-in basis or its cancelling leaves EstadoGaussian 0, the link normal
// and the run button inactive. Refusals of the input show a critical box
// titled "Error"; file-system failures show the file error naming the file or
// folder (title message 1335).
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "gaussian/principal_gaussian.h"
#include "gaussian/reescritura.h"

namespace krtview {

// Window-level state of the shell chooser, kept while it is closed: the
// chosen kind, the fitted rows and the molecule of the last rewriting.
struct EstadoOrbitales {
  QString TipoOrbital;
  int NumFunciones = 0;
  std::vector<std::string> ListaAtomos;
  int NumAtomos = 0;
  // What the built-in basis writer needs of the last hand-over.
  std::string cabecera;
  std::string resto;
  std::vector<std::string> filas;
};
EstadoOrbitales& orbitales();

// Text of a refusal in the current language.
QString TextoFallo(const gaussian::Fallo& f);

// The results report of the project: <folder><project>.RES as the engine
// writes it (a lower-case .res is taken when that is the only one).
QString RutaInforme();

// The file dialog for the input file, then ModificarGjf; a cancelled dialog
// changes nothing but FicheroGjfElegido.
void ElegirFicheroGjf(PrincipalGaussian& p);
void ModificarGjf(PrincipalGaussian& p, const QString& ficheroGjf);
// Writes the job with built-in basis sets; true when written (false: the
// refusal was shown and nothing was written).
bool IntroducirFb(PrincipalGaussian& p, const QString& baseElegida1, const QString& baseElegida2);
// The hand-over window was cancelled: the job is not ready.
void CancelarFb(PrincipalGaussian& p);

// The main window's Gaussian markers: ready (EstadoGaussian 1, link blue,
// run button active, tooltips message 1106) or not (EstadoGaussian 0, link
// normal, run button inactive, tooltip cleared).
void MarcarTrabajoListo(PrincipalGaussian& p, bool listo);

// The output name: the job name less its last three characters, then "out".
QString NombreOut(const QString& nombre);

}  // namespace krtview
