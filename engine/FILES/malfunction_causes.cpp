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
  const real extra = s.EXTRA_POWER;
  const int num_error = s.NUM_ERROR;
  // <r^2> = <F|r^2|F> / <F|F> of F(r) and of Gaussian 1 at its exponent.
  auto second_moment = [&](char kind, int count) {
    real moment[2] = {0, 0};
    for (int m = 0; m < 2; ++m)
      for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= count; ++j) {
          s.EXTRA_POWER = real(2 * m);
          const real c = kind == 'F' ? s.F[i].COEF * s.F[j].COEF : real(1);
          moment[m] += c * INTEGRATE(s, kind, i, kind, j, 0);
        }
    return moment[1] / moment[0];
  };
  const real of_function = second_moment('F', s.NUM_FUNCTIONS);
  const real of_gaussian = second_moment('G', 1);
  s.EXTRA_POWER = extra;
  s.NUM_ERROR = num_error;
  // A Gaussian's <r^2> is inversely proportional to its exponent.
  const real beta = s.G[1].BETA * of_gaussian / of_function;
  return isfinite(beta) && beta > 0 ? beta : real(0);
}

}  // namespace krt
