// Exponent derivatives of the fit error from its overlap integrals (see
// numericalder.h). Arrays of the state are 1-based.
#include "NUMERICALDER/numericalder.h"

#include <cstdint>

#include "NUMERICALINT/numericalint.h"

namespace krt {

namespace {

// <F|r^e|g_i> - Σ_j c_j <g_i|r^e|g_j>: the overlap of F - G with Gaussian i
// under the weight raised by r^e, each part summed as the Taylor system sums it.
real residual_overlap(GLOBAL& s, int i, real e) {
  s.EXTRA_POWER = e;
  const real FG = INTEGRALXCOEF1(s, 'F', 0, 'G', i, 0);
  s.EXTRA_POWER = e;
  const real GG = INTEGRALXCOEF1(s, 'G', i, 'G', 0, 0);
  return FG - GG;
}

// Runs fn, hands EXTRA_POWER back as it was, and flags NUM_ERROR when an
// overlap taken meanwhile failed (not finite, or not converged).
template <class Fn>
void with_overlaps(GLOBAL& s, Fn&& fn) {
  const real e0 = s.EXTRA_POWER;
  const std::int64_t failed = s.FAILED_INTEGRALS;
  fn();
  s.EXTRA_POWER = e0;
  if (s.FAILED_INTEGRALS != failed) s.NUM_ERROR = 1;
}

real gradient_element(GLOBAL& s, int i) {
  return (2 * s.G[static_cast<std::size_t>(i)].COEF) * residual_overlap(s, i, 2);
}

real second_derivative(GLOBAL& s, int i, int j) {
  // One order of the pair for (i, j) and (j, i): the same bits.
  const int a = i < j ? i : j, b = i < j ? j : i;
  const real ca = s.G[static_cast<std::size_t>(a)].COEF, cb = s.G[static_cast<std::size_t>(b)].COEF;
  s.EXTRA_POWER = 4;
  const real gab = INTEGRATE(s, 'G', a, 'G', b, 0);
  if (a != b) return ((2 * ca) * cb) * gab;
  // d²g_a/dβ_a² = r^4 g_a: the term of F - G against it.
  return (2 * ca) * (ca * gab - residual_overlap(s, a, 4));
}

}  // namespace

real F_DERIVATIVE(GLOBAL& s, int i) {
  real v = 0;
  with_overlaps(s, [&] { v = gradient_element(s, i); });
  return v;
}

real S_DERIVATIVE(GLOBAL& s, int i, int j) {
  real v = 0;
  with_overlaps(s, [&] { v = second_derivative(s, i, j); });
  return v;
}

void F_DERIVATIVES(GLOBAL& s, Array1<real>& D) {
  const int n = s.NUM_GAUSSIANS;
  if (static_cast<int>(D.size()) < n + 1) alloc1(D, n);
  with_overlaps(s, [&] {
    // Integrated together into the cache; the loop below adds them in its order.
    prefetch_overlaps(s, {{'F', 'G', {2}}, {'G', 'G', {2}}});
    for (int i = 1; i <= n; ++i) D[static_cast<std::size_t>(i)] = gradient_element(s, i);
  });
}

void DERIVATIVES(GLOBAL& s) {
  const int n = s.NUM_GAUSSIANS;
  alloc1(s.DERV1, n);
  s.DERV2.alloc(n, n);
  with_overlaps(s, [&] {
    prefetch_overlaps(s, {{'F', 'G', {2, 4}}, {'G', 'G', {2, 4}}});
    // Row i: the gradient element, then (i, j) for j >= i, mirrored.
    for (int i = 1; i <= n; ++i) {
      s.DERV1[static_cast<std::size_t>(i)] = gradient_element(s, i);
      for (int j = i; j <= n; ++j) {
        const real v = second_derivative(s, i, j);
        s.DERV2(i, j) = v;
        s.DERV2(j, i) = v;
      }
    }
  });
}

}  // namespace krt
