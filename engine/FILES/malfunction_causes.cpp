#include "FILES/malfunction_causes.h"

#include "LIBRARY/model.h"
#include "NUMERICALINT/numericalint.h"

namespace krt {

const MALFUNCTION_CAUSE* FIND_CAUSE(int message) {
  for (const auto& c : MALFUNCTION_CAUSES)
    if (c.message == message) return &c;
  return nullptr;
}

namespace {

// Whether a Monte Carlo search asked for replaces the exponent of Gaussian j,
// a free one marked for it.
bool searched(const GLOBAL& s, int j) {
  return s.INITIAL_MC == 'Y' && static_cast<std::size_t>(j) < s.MONTCARLOYN.size() &&
         static_cast<std::size_t>(j) < s.G.size() && s.MONTCARLOYN[j] == 1 && !s.G[j].is_fixed();
}

}  // namespace

bool STARTED_FROM_A_SEARCH(const GLOBAL& s) {
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    if (searched(s, j)) return true;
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

bool REPEATED_PAIR(const GLOBAL& s, int& i, int& j) {
  int first_i = 0, first_j = 0;
  for (int b = 2; b <= s.NUM_GAUSSIANS && static_cast<std::size_t>(b) < s.G.size(); ++b)
    for (int a = 1; a < b; ++a) {
      if (!SAME_GAUSSIAN(s, a, b)) continue;
      if (!searched(s, a) && !searched(s, b)) {
        i = a;
        j = b;
        return true;
      }
      if (first_i == 0) {
        first_i = a;
        first_j = b;
      }
    }
  i = first_i;
  j = first_j;
  return first_i > 0;
}

}  // namespace krt
