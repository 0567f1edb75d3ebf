#include "FILES/malfunction_causes.h"

#include "NUMERICALINT/numericalint.h"

namespace krt {

const MALFUNCTION_CAUSE* FIND_CAUSE(int message) {
  for (const auto& c : MALFUNCTION_CAUSES)
    if (c.message == message) return &c;
  return nullptr;
}

bool STARTED_FROM_A_SEARCH(const GLOBAL& s) {
  if (s.INITIAL_MC != 'Y') return false;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    if (static_cast<std::size_t>(j) < s.MONTCARLOYN.size() && static_cast<std::size_t>(j) < s.G.size() &&
        s.MONTCARLOYN[j] == 1 && !s.G[j].is_fixed())
      return true;
  return false;
}

real EXPONENT_AS_WIDE_AS_THE_FUNCTION(GLOBAL& s) {
  if (s.NUM_GAUSSIANS < 1 || s.G.size() < 2) return 0;
  // <r^2> = <F|r^2|F> / <F|F> of F(r); integrals that failed give no number.
  real moment[2];
  if (!REFERENCE_R2_MOMENTS(s, moment)) return 0;
  const real of_function = moment[1] / moment[0];
  // r^n exp(-beta r^2) under the weight r^w has <r^2> = (2n + w + 1) / (4 beta)
  // over r >= 0: a number of its exponent alone.
  const real beta = (2 * s.G[1].R_POWER + s.WEIGHT_POWER + 1) / (4 * of_function);
  return isfinite(beta) && beta > 0 ? beta : real(0);
}

}  // namespace krt
