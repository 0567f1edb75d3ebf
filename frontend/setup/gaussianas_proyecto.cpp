/*
 * Counts the Gaussians that a project file holds fixed marks and Monte Carlo rows for.
 */
#include "setup/gaussianas_proyecto.h"

#include <algorithm>
#include <cmath>

#include "foundation/numeros.h"
#include "setup/listas_numeros.h"

namespace krtview {

int GaussianasDelProyecto(const QString& numero, const QString& exponentes, bool automaticos) {
  // The count box is floored and kept within 0..100, e.g. 7.9 gives 7, -3 gives 0 and 250 gives
  // 100.
  const double enCaja = std::clamp(std::floor(Val(numero)), 0.0, 100.0);
  int n = static_cast<int>(enCaja);
  // With given exponents, the list can raise the count up to 100: a count of 2 with "1,2,3" gives
  // 3.
  if (!automaticos) n = std::max(n, static_cast<int>(std::min<qsizetype>(ElementosLista(exponentes).size(), 100)));
  return n;
}

}  // namespace krtview
