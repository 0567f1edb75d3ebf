// Arrays follow the shared state: 1-based, slot 0 unused.
#include "LIBRARY/decay.h"

namespace krt {

namespace {

const RADIAL_TERM& term(const GLOBAL& s, int i) { return s.F[static_cast<std::size_t>(i)]; }

// Σ |C exp(-alpha r - beta r^2) r^p| over the terms.
real absolute_sum(const GLOBAL& s, real r) {
  real sum = 0;
  for (int i = 1; i <= s.NUM_FUNCTIONS; ++i) {
    const RADIAL_TERM& t = term(s, i);
    sum += fabsq(t.COEF * expq(-t.ALPHA * r - t.BETA * (r * r)) * powq(r, t.R_POWER));
  }
  return sum;
}

// The first multiple k·L (k = 1, 2, ..., below 10000) of the length L at
// which the sum is at most `threshold`; 0 when there is none.
real first_multiple_below(const GLOBAL& s, real length, real threshold) {
  for (real k = 1; k < 10000; k = k + 1)
    if (absolute_sum(s, k * length) <= threshold) return k * length;
  return 0;
}

// Whether a function that falls below the decay threshold first at the
// whole radius WHOLE_RADIUS keeps the grid of whole radii: one of
// Slater-type terms alone (no term with a Gaussian factor) that falls there
// between WHOLE_RADII_FROM and WHOLE_RADII_TO.
bool followed_on_whole_radii(const GLOBAL& s, real whole_radius) {
  for (int i = 1; i <= s.NUM_FUNCTIONS; ++i)
    if (term(s, i).BETA != 0) return false;
  return whole_radius >= WHOLE_RADII_FROM && whole_radius <= WHOLE_RADII_TO;
}

}  // namespace

real DECAY_LENGTH(const RADIAL_TERM& t) {
  if (t.BETA > 0) return (sqrtq(t.ALPHA * t.ALPHA + 4 * t.BETA) - t.ALPHA) / (2 * t.BETA);
  if (t.ALPHA > 0) return 1 / t.ALPHA;
  return 1;
}

real FUNCTION_SIZE(const GLOBAL& s, real* length) {
  real size = 0, own_length = 1;
  for (int i = 1; i <= s.NUM_FUNCTIONS; ++i) {
    const RADIAL_TERM& t = term(s, i);
    const real L = DECAY_LENGTH(t);
    const real own = fabsq(t.COEF) * powq(L, t.R_POWER);
    if (own > size) {
      size = own;
      own_length = L;
    }
  }
  if (length != nullptr) *length = own_length;
  return size;
}

real GET_LMAX_GAUSS(GLOBAL& s) {
  const int n = s.NUM_FUNCTIONS;
  s.FINE_DECAY_RMAX = 0;
  s.DECAY_STEP = 1;
  real alpha_sum = 0, beta_sum = 0;
  for (int i = 1; i <= n; ++i) {
    alpha_sum += term(s, i).ALPHA;
    beta_sum += term(s, i).BETA;
  }
  if (alpha_sum == 0 && beta_sum == 0) {
    real best = 0;
    for (int i = 1; i <= n; ++i)
      if (term(s, i).A_VALUE > best) best = term(s, i).A_VALUE;
    s.GRAPH_RMAX = 2 * best;
    return best;
  }
  // Both thresholds are relative to the size of the function, so that C·F
  // has the radii of F for every C.
  // A size that is 0 (no term has a coefficient) or beyond the range of
  // numbers (a term that hardly decays) leaves them absolute.
  real length = 1;
  real size = FUNCTION_SIZE(s, &length);
  if (!(size > 0 && isfinite(size))) size = 1;
  const real tiny = 1.0e-8Q * size, small = 1.0e-3Q * size, limit = 10000;
  real sum = 0, r = 1;
  bool graph_set = false;
  do {
    sum = absolute_sum(s, r);
    if (sum <= small && !graph_set) {
      s.GRAPH_RMAX = r;
      graph_set = true;
    }
    r = r + 1;
  } while (sum > tiny && r < limit);
  // A function of Slater-type terms that decays between WHOLE_RADII_FROM and
  // WHOLE_RADII_TO on whole radii keeps them. Every other function is
  // followed in steps of its own decay length instead, as the function of
  // unit length is in steps of 1: the plot ends where it has fallen to the
  // graph threshold, and the decay radius on that grid is the result (and
  // FINE_DECAY_RMAX), so that the range of the integrals and the automatic
  // initial exponents of F(lambda r) are those of F(r) over lambda and
  // times lambda^2. Where the function does not fall below the threshold
  // within 10000 of its lengths, the whole radii stand.
  if (!followed_on_whole_radii(s, sum <= tiny ? r - 1 : limit)) {
    if (const real fine = first_multiple_below(s, length, tiny); fine > 0) {
      if (const real graph = first_multiple_below(s, length, small); graph > 0) s.GRAPH_RMAX = graph;
      s.FINE_DECAY_RMAX = fine + length;
      s.DECAY_STEP = length;
      return s.FINE_DECAY_RMAX;
    }
  }
  return r;
}

real DATA_DECAY_RADIUS(const GLOBAL& s) {
  const int n = s.FDP_POINTS;
  real size = 0;
  for (int i = 1; i <= n; ++i)
    if (term(s, i).DATA_R >= 0) size = fmaxq(size, fabsq(term(s, i).DATA_F));
  if (!(size > 0 && isfinite(size))) return 0;
  const real tiny = 1.0e-8Q * size;
  // From the last row backwards to the last one above the threshold (one at
  // r >= 0 is, the row of the size): the table stays below it from the row
  // after that on.
  int last = n;
  while (last >= 1 && !(fabsq(term(s, last).DATA_F) > tiny)) --last;
  return last < n ? term(s, last + 1).DATA_R : real(0);
}

}  // namespace krt
