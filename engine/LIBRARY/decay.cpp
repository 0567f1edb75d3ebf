// Arrays follow the shared state: 1-based, slot 0 unused.
#include "LIBRARY/decay.h"

namespace krt {

real GET_LMAX_GAUSS(GLOBAL& s) {
  const int n = s.NUM_FUNCTIONS;
  real alpha_sum = 0, beta_sum = 0;
  for (int i = 1; i <= n; ++i) {
    alpha_sum += s.F[static_cast<std::size_t>(i)].ALPHA;
    beta_sum += s.F[static_cast<std::size_t>(i)].BETA;
  }
  if (alpha_sum == 0 && beta_sum == 0) {
    real best = 0;
    for (int i = 1; i <= n; ++i)
      if (s.F[static_cast<std::size_t>(i)].A_VALUE > best) best = s.F[static_cast<std::size_t>(i)].A_VALUE;
    s.GRAPH_RMAX = 2 * best;
    return best;
  }
  const real tiny = 1.0e-8Q, small = 1.0e-3Q, limit = 10000;
  real sum = 1, r = 1;
  bool graph_set = false;
  while (sum > tiny && r < limit) {
    sum = 0;
    for (int i = 1; i <= n; ++i) {
      const RADIAL_TERM& t = s.F[static_cast<std::size_t>(i)];
      sum += fabsq(t.COEF * expq(-t.ALPHA * r - t.BETA * (r * r)) * powq(r, t.R_POWER));
    }
    if (sum <= small && !graph_set) {
      s.GRAPH_RMAX = r;
      graph_set = true;
    }
    r = r + 1;
  }
  return r;
}

}  // namespace krt
