// The set-up of a fresh start, from one place: the start-up load and File >
// New both take it from here, so a new project is what a fresh program is.
//
//   const PanelesAjuste p = PanelesIniciales();   // the panels' values
//   ReiniciarAjuste(estado());                    // the shared set-up state
//
// The shared state is rebuilt from a default-constructed Estado: a field
// added to it later starts fresh on File > New without being named here.
// Only what is not the fit set-up outlives the reset (see ReiniciarAjuste).
#pragma once

#include "foundation/estado.h"
#include "setup/paneles_ajuste.h"

namespace krtview {

// The panels of a fresh start: STO tab, one term C 1.0, α 1.0, n 0 on every
// tab (S-BO: A 1.0, m 3), trimming off at radius 25.0, one Gaussian of
// exponent 1.0 and power 0, method 1 with 500 iterations, exit option 1 at
// 1.0E-10, Monte Carlo on, uniform, 100 points, Romberg, the reference and
// fitted curves plotted, no fall, the reference function not normalised.
PanelesAjuste PanelesIniciales();

// The shared state of a fresh start's set-up: every term cut at radius 25
// with no fall, one radius for all terms, no trimming ("N", kept type "T"),
// the S-BO terms normalised and the Gaussian ones not, the normalisation
// menu at its per-tab defaults, no fixed or automatic exponents, the Monte
// Carlo rows 0 to 9 at 1 to 2 and applied, a search pending, no scan, the
// fit-criterion power off, no data file, no results. Everything else of
// the set-up is zero. What outlives it: the language, the work and project
// folders and the project's name, the plot's curves and their attributes
// (the window redraws them), the periodic table's view and the Gaussian job.
void ReiniciarAjuste(Estado& g);

}  // namespace krtview
