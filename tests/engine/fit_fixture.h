// Small fit states for the tests of the fit routines and the methods: the
// shared state as the input reader leaves it for a few reference terms and
// Gaussians, without a fit input file.
#pragma once

#include <vector>

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt::test {

// A reference term c |A - r|^p r^q exp(-alpha r - beta r^2), untrimmed.
inline RADIAL_TERM term(real coef, real alpha, real beta, real p = 0, real q = 0, real A = 0) {
  RADIAL_TERM t;
  t.FACTOR = 1;
  t.COEF = coef;
  t.ALPHA = alpha;
  t.BETA = beta;
  t.R_POWER = p;
  t.R_SECOND_POWER = q;
  t.A_VALUE = A;
  return t;
}

struct Gaussian {
  real beta;
  bool fixed = false;
  real power = 0;
};

inline real radial_scale(real rmax) {
  if (rmax >= 16) return 1.5Q * rmax;
  if (rmax >= 5) return 2 * rmax;
  if (rmax >= 1) return 5 * rmax;
  if (rmax >= 0.01Q) return 5;
  return 1;
}

// The state for the given reference terms and Gaussians, trimming type N,
// decay radius rmax.
inline GLOBAL fit_state(const std::vector<RADIAL_TERM>& terms, const std::vector<Gaussian>& gaussians,
                        real rmax = 30) {
  GLOBAL s;
  s.NUM_FUNCTIONS = static_cast<int>(terms.size());
  s.NUM_GAUSSIANS = static_cast<int>(gaussians.size());
  const int NG = s.NUM_GAUSSIANS;
  s.WEIGHT_POWER = 2;
  s.TRIM_TYPE = 'N';
  s.TRIM_ON = 'N';
  s.SAME_TRIM = 'Y';
  s.RMIN = 0;
  s.RMAX = rmax;
  s.R_SCALE = radial_scale(rmax);
  s.TRIM_RMAX = rmax;
  s.GRAPH_RMAX = rmax;
  s.NORMALIZED = 'N';
  s.AUTO_INITIAL_EXP = 'N';
  s.INITIAL_MC = 'N';
  s.PEEL_RATIO = 0.5Q;
  s.EXIT_WAIT = true;

  alloc1(s.F, s.NUM_FUNCTIONS);
  for (int k = 1; k <= s.NUM_FUNCTIONS; ++k) s.F[k] = terms[static_cast<std::size_t>(k - 1)];
  alloc1(s.G, NG);
  alloc1(s.GAUX, NG);
  alloc1(s.BETAI, NG);
  alloc1(s.DERV1AUX, NG);
  alloc1(s.MONTCARLOEXP, NG);
  alloc1(s.MONTCARLOYN, NG);
  alloc1(s.MONTCARLOINIEXP, NG);
  alloc1(s.MONTCARLOENDEXP, NG);
  for (int j = 1; j <= NG; ++j) {
    const Gaussian& g = gaussians[static_cast<std::size_t>(j - 1)];
    RADIAL_TERM& t = s.G[j];
    t.FACTOR = 1;
    t.R_POWER = g.power;
    t.BETA = g.beta;
    t.FIXED = g.fixed ? -1 : 0;
    t.TRIM_RADIUS = s.R_SCALE;
    s.BETAI[j] = g.beta;
  }
  return s;
}

// exp(-r), the 1s Slater function with exponent 1.
inline GLOBAL slater_state(const std::vector<Gaussian>& gaussians) {
  return fit_state({term(1, 1, 0)}, gaussians, 30);
}

// A state whose integrals do not belong together: F = 1 (a term without
// exponential factor, A value 1) cut at r = 25, trimming type T, while the
// overlaps of the Gaussians stop at R_SCALE = 5. Wide Gaussians then give a
// fit error far below 0 (-123 and the like), no integral of a square.
inline GLOBAL ranges_apart_state(real beta) {
  GLOBAL s = fit_state({term(1, 0, 0, 0, 0, 1)}, {{beta}}, 1);
  s.TRIM_TYPE = 'T';
  s.TRIM_ON = 'Y';
  s.F[1].TRIM_RADIUS = 25;
  return s;
}

// A uniform Monte Carlo search of 100 trials over [0, 1] for Gaussian 1,
// the range where ranges_apart_state's wide Gaussians lie.
inline void search_first_over_0_1(GLOBAL& s) {
  s.INITIAL_MC = 'Y';
  s.MC_TYPE = 1;
  s.MC_POINTS = 100;
  s.MONTCARLOYN[1] = 1;
  s.MONTCARLOINIEXP[1] = 0;
  s.MONTCARLOENDEXP[1] = 1;
}

}  // namespace krt::test
