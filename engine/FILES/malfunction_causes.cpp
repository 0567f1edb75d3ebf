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

real EXPONENT_AS_WIDE_AS_THE_FUNCTION(GLOBAL& s, int J) {
  if (J < 1 || J > s.NUM_GAUSSIANS || s.G.size() <= static_cast<std::size_t>(J)) return 0;
  // <r^2> = <F|r^2|F> / <F|F> of F(r); integrals that failed give no number.
  real moment[2];
  if (!REFERENCE_R2_MOMENTS(s, moment)) return 0;
  const real of_function = moment[1] / moment[0];
  // r^n exp(-beta r^2) under the weight r^w has <r^2> = (2n + w + 1) / (4 beta)
  // over r >= 0: a number of its exponent alone.
  const real beta = (2 * s.G[static_cast<std::size_t>(J)].R_POWER + s.WEIGHT_POWER + 1) / (4 * of_function);
  return isfinite(beta) && beta > 0 ? beta : real(0);
}

int ONLY_FREE_GAUSSIAN(const GLOBAL& s) {
  int only = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS && static_cast<std::size_t>(j) < s.G.size(); ++j) {
    if (s.G[static_cast<std::size_t>(j)].is_fixed()) continue;
    if (only != 0) return 0;
    only = j;
  }
  return only;
}

bool METHOD_6_HOLDS_G_AT_0_WHERE_F_IS_NOT(const GLOBAL& s) {
  if (s.CALC_METHOD != 6 || s.NUM_GAUSSIANS < 1 || static_cast<int>(s.G.size()) <= s.NUM_GAUSSIANS) return false;
  // A Gaussian with a power of r is 0 at r = 0 by itself: the zero sum of
  // the coefficients holds G(0) at 0 only where every one is s-type.
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    if (s.G[j].R_POWER != 0) return false;
  if (s.FDP_MODE && !(s.FDP_POINTS >= 1 && s.F[1].DATA_R <= 0)) return false;
  const real at_origin = abs(YCALC1(s, 0, 2));
  if (!isfinite(at_origin)) return false;
  real largest = at_origin;
  if (s.FDP_MODE) {
    for (int k = 1; k <= s.FDP_POINTS; ++k) {
      const RADIAL_TERM& row = s.F[static_cast<std::size_t>(k)];
      if (row.DATA_R >= 0) largest = max(largest, abs(row.DATA_F));
    }
  } else {
    constexpr int SAMPLES = 1000;
    const real rmax = INTEGRALS_RMAX(s);
    for (int k = 1; k <= SAMPLES; ++k) largest = max(largest, abs(YCALC1(s, rmax * k / SAMPLES, 2)));
  }
  return at_origin > ORIGIN_ZERO_SHARE * largest;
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
