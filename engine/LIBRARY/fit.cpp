// Fit routines of the engine library (see fit.h). Arrays are 1-based with
// slot 0 unused; matrices are Matrix1 (1-based, column after column).
#include "LIBRARY/fit.h"

#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "FILES/keyfile.h"
#include "LIBRARY/format.h"
#include "LIBRARY/gamma.h"
#include "LIBRARY/linear.h"
#include "LIBRARY/model.h"
#include "LIBRARY/text.h"
#include "NUMERICALINT/numericalint.h"
#include "failure.h"

namespace krt {

namespace {

// One-column right-hand side for GAUSSJ.
Matrix1 column(int n) {
  Matrix1 b;
  b.alloc(n, 1);
  return b;
}

bool finite_nonnegative(real x) { return isfinite(x) && x >= 0; }

real infinite_error() { return static_cast<real>(std::numeric_limits<double>::infinity()); }

// INITIAL_COEF; false, the coefficients unchanged, where the system is
// singular.
bool least_squares_fit(GLOBAL& s) {
  try {
    INITIAL_COEF(s);
  } catch (const SingularStop&) {
    s.EXTRA_POWER = 0;
    return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Linear coefficients and fit error
// ---------------------------------------------------------------------------

void INITIAL_COEF(GLOBAL& s) {
  const int NG = s.NUM_GAUSSIANS;
  const int NF = s.NUM_FUNCTIONS;
  Matrix1 MATGG;
  MATGG.alloc(NG, NG);
  Matrix1 MATFG = column(NG);
  prefetch_overlaps(s, {{'G', 'G', {0}}, {'F', 'G', {0}}});
  for (int i = 1; i <= NG; ++i) {
    for (int j = 1; j <= NG; ++j) {
      s.EXTRA_POWER = 0;
      MATGG(i, j) = INTEGRATE(s, 'G', i, 'G', j, 0);
    }
  }
  for (int i = 1; i <= NG; ++i) {
    s.EXTRA_POWER = 0;
    MATFG(i, 1) = 0;
    for (int k = 1; k <= NF; ++k) MATFG(i, 1) += s.F[k].COEF * INTEGRATE(s, 'F', k, 'G', i, 0);
  }
  GAUSSJ(MATGG, NG, MATFG, 1);
  for (int i = 1; i <= NG; ++i) s.G[i].COEF = MATFG(i, 1);
}

int TAYLOR_ORDER(const GLOBAL& s) {
  int order = s.NUM_GAUSSIANS;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    if (!s.G[j].is_fixed()) ++order;
  return order;
}

std::vector<int> TAYLOR_STEP_ROWS(const GLOBAL& s) {
  std::vector<int> rows(static_cast<std::size_t>(s.NUM_GAUSSIANS) + 1, 0);
  int row = s.NUM_GAUSSIANS;
  for (int i = 1; i <= s.NUM_GAUSSIANS; ++i)
    if (!s.G[i].is_fixed()) rows[static_cast<std::size_t>(i)] = ++row;
  return rows;
}

int FILL_TAYLOR_SYSTEM(GLOBAL& s, Matrix1& AA, Matrix1& MATFG) {
  const int NG = s.NUM_GAUSSIANS;
  const std::vector<int> step = TAYLOR_STEP_ROWS(s);
  const int order = TAYLOR_ORDER(s);
  AA.alloc(order, order);
  MATFG = column(order);
  prefetch_overlaps(s, {{'G', 'G', {0, 2, 4}}, {'F', 'G', {0, 2}}});
  for (int i = 1; i <= NG; ++i) {
    const int si = step[static_cast<std::size_t>(i)];
    for (int j = 1; j <= NG; ++j) {
      const int sj = step[static_cast<std::size_t>(j)];
      s.EXTRA_POWER = 0;
      AA(i, j) = INTEGRATE(s, 'G', i, 'G', j, 0);
      s.EXTRA_POWER = 2;
      const real r2 = INTEGRATE(s, 'G', i, 'G', j, 0);
      if (si > 0) AA(si, j) = r2;
      if (sj > 0) AA(i, sj) = r2;
      s.EXTRA_POWER = 4;
      if (si > 0 && sj > 0) AA(si, sj) = INTEGRATE(s, 'G', i, 'G', j, 0);
    }
    s.EXTRA_POWER = 0;
    MATFG(i, 1) = INTEGRALXCOEF1(s, 'F', 0, 'G', i, 0);
    s.EXTRA_POWER = 2;
    if (si > 0) MATFG(si, 1) = INTEGRALXCOEF1(s, 'F', 0, 'G', i, 0);
  }
  s.EXTRA_POWER = 0;
  return order;
}

void KRT_COEFFICIENTS_CALCULATION(GLOBAL& s) { INITIAL_COEF(s); }

real REFERENCE_ERR(GLOBAL& s) {
  real FF = 0;
  for (int i = 1; i <= s.NUM_FUNCTIONS; ++i) {
    for (int j = 1; j <= s.NUM_FUNCTIONS; ++j) {
      s.EXTRA_POWER = 0;
      FF += (s.F[i].COEF * s.F[j].COEF) * INTEGRATE(s, 'F', i, 'F', j, 0);
    }
  }
  s.EXTRA_POWER = 0;
  return FF;
}

real CALCULATE_ERR(GLOBAL& s) {
  const int NG = s.NUM_GAUSSIANS;
  real GG = 0, FG = 0;
  prefetch_overlaps(s, {{'F', 'F', {0}}, {'G', 'G', {0}}, {'F', 'G', {0}}});
  const real FF = REFERENCE_ERR(s);
  for (int i = 1; i <= NG; ++i) {
    for (int j = i + 1; j <= NG; ++j) {
      s.EXTRA_POWER = 0;
      GG += (s.G[i].COEF * s.G[j].COEF) * INTEGRATE(s, 'G', i, 'G', j, 0);
    }
  }
  GG = 2 * GG;
  for (int i = 1; i <= NG; ++i) {
    s.EXTRA_POWER = 0;
    GG += (s.G[i].COEF * s.G[i].COEF) * INTEGRATE(s, 'G', i, 'G', i, 0);
  }
  for (int i = 1; i <= NG; ++i) {
    s.EXTRA_POWER = 0;
    FG += INTEGRALXCOEF(s, 'F', 0, 'G', i, 0);
  }
  s.EXTRA_POWER = 0;
  real E = (FF + GG) - (2 * FG);
  // Rounding may leave a tiny negative error; beyond 1.0E-8 of <F|F> (the
  // error of G = 0, so that the bound follows the function's size and scale)
  // it stays as it is.
  if (abs(E) <= 1.0E-8Q * abs(FF) && E < 0) E = abs(E);
  return E;
}

bool FIT_MISSED_THE_FUNCTION(real E, real REFERENCE) {
  return REFERENCE > 0 && E >= (1 - MISSED_FUNCTION_SHARE) * REFERENCE;
}

bool FIT_LEFT_MOST_OF_THE_FUNCTION(real E, real REFERENCE) {
  return REFERENCE > 0 && E >= (1 - LEFT_MOST_SHARE) * REFERENCE;
}

// ---------------------------------------------------------------------------
// Normalisation and closing constants
// ---------------------------------------------------------------------------

real gaussian_norm_factor(real Z, real beta) {
  const real M = 2 * (Z + 1) + 1;
  real D;
  if (ISINT(Z)) {
    const int n = static_cast<int>(trunc(Z));
    D = DFACTI(2 * n + 1);
  } else {
    // (2Z+1)!! continued to real Z.
    D = pow(real(2), Z + 1) * DGAMMA(Z + 1.5Q) / sqrtq(M_PIq);
  }
  const real K = pow(NORM_C2 * pow(real(2), M) / D, real(-0.5));
  return K * pow(beta, -(M / 4));
}

namespace {

// exp(-beta r^2) alone, with beta > 0: the closed form of the Gaussian-type
// terms holds.
bool gaussian_closed_form(const RADIAL_TERM& t) {
  return t.ALPHA == 0 && t.R_POWER == 0 && t.R_SECOND_POWER == 0 && isfinite(t.BETA) && t.BETA > 0;
}

// |R - r|^p r^q on [0, R], cut at R: the closed form of the terms without an
// exponential factor holds.
bool polynomial_closed_form(const GLOBAL& s, const RADIAL_TERM& t) {
  const real R = t.TRIM_RADIUS;
  return t.ALPHA == 0 && t.BETA == 0 && s.TRIM_TYPE == 'T' && isfinite(R) && R > 0 &&
         (t.R_POWER == 0 || t.A_VALUE == R) && 2 * t.R_SECOND_POWER + 3 > 0 && 2 * t.R_POWER + 1 > 0;
}

}  // namespace

void STEWARDESFACTOR(GLOBAL& s) {
  const int NF = s.NUM_FUNCTIONS;
  alloc1(s.REVSTWFACTOR, NF);
  for (int k = 1; k <= NF; ++k) {
    const RADIAL_TERM& t = s.F[k];
    s.REVSTWFACTOR[k] = gaussian_closed_form(t) ? gaussian_norm_factor(real(0), t.BETA) : real(1);
  }
}

void NORMALIZE(GLOBAL& s) {
  if (s.FDP_MODE) return;
  if (s.NORMALIZED == 'Y') {
    // Each term takes the closed form that holds for it, else its numerical
    // norm 1/sqrt(<F_k|F_k>) with its trimming.
    STEWARDESFACTOR(s);
    for (int k = 1; k <= s.NUM_FUNCTIONS; ++k) {
      RADIAL_TERM& t = s.F[k];
      if (gaussian_closed_form(t)) {
        t.COEF = t.COEF / s.REVSTWFACTOR[k];
      } else if (polynomial_closed_form(s, t)) {
        const real p = t.R_POWER, q = t.R_SECOND_POWER, R = t.TRIM_RADIUS;
        const real a = 2 * q + 2 * p;
        const real N2 = DGAMMA(a + 4) / ((pow(R, a + 3) * DGAMMA(2 * q + 3)) * DGAMMA(2 * p + 1));
        t.COEF = sqrt(N2) * t.COEF;
      } else {
        s.EXTRA_POWER = 0;
        const real I = INTEGRATE(s, 'F', k, 'F', k, 0);
        // A term of zero or undefined norm cannot be normalised: it keeps its
        // coefficient.
        if (isfinite(I) && I > 0) t.COEF = (real(1) / sqrt(I)) * t.COEF;
      }
    }
    s.EXTRA_POWER = 0;
  }
}

real GNORMCTE(GLOBAL& s) {
  s.EXTRA_POWER = 0;
  s.NONNEG_LIMITS = 1;
  real S = 0;
  for (int i = 1; i <= s.NUM_GAUSSIANS; ++i) {
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
      s.EXTRA_POWER = 0;
      S += (s.G[i].COEF * s.G[j].COEF) * INTEGRATE(s, 'G', i, 'G', j, 0);
    }
  }
  return real(1) / sqrt(S);
}

real FNORMCTE(GLOBAL& s) {
  s.EXTRA_POWER = 0;
  real S = 0;
  for (int i = 1; i <= s.NUM_FUNCTIONS; ++i) {
    for (int j = 1; j <= s.NUM_FUNCTIONS; ++j) {
      s.EXTRA_POWER = 0;
      S += (s.F[i].COEF * s.F[j].COEF) * INTEGRATE(s, 'F', i, 'F', j, 0);
    }
  }
  return real(1) / sqrt(S);
}

void STEWARDFACTOR(GLOBAL& s) {
  alloc1(s.STWFACTOR, s.NUM_GAUSSIANS);
  s.STW_DONE = true;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    s.STWFACTOR[j] = gaussian_norm_factor(s.G[j].R_POWER, s.G[j].BETA);
}

// ---------------------------------------------------------------------------
// Objective and gradient of the minimisers
// ---------------------------------------------------------------------------

real FUNK(GLOBAL& s, const Array1<real>& BETA_VAL) {
  const int NG = s.NUM_GAUSSIANS;
  for (int j = 1; j <= NG; ++j) s.G[j].BETA = s.G[j].is_fixed() ? s.BETAI[j] : BETA_VAL[j];

  Matrix1 S2, S4, MAT_S, A;
  S2.alloc(NG, NG);
  S4.alloc(NG, NG);
  MAT_S.alloc(2 * NG, NG);
  A.alloc(NG, NG);
  Array1<real> F2, F4, MAT_F;
  alloc1(F2, NG);
  alloc1(F4, NG);
  alloc1(MAT_F, 2 * NG);
  Matrix1 y = column(NG);

  prefetch_overlaps(s, 'G', 'G', {0, 2});
  prefetch_overlaps(s, 'F', 'G', {0, 2});
  for (int i = 1; i <= NG; ++i) {
    for (int j = 1; j <= NG; ++j) {
      s.EXTRA_POWER = 0;
      S2(i, j) = INTEGRATE(s, 'G', i, 'G', j, 0);
      MAT_S(i, j) = S2(i, j);
      s.EXTRA_POWER = 2;
      S4(i, j) = INTEGRATE(s, 'G', i, 'G', j, 0);
      MAT_S(NG + i, j) = S4(i, j);
    }
    s.EXTRA_POWER = 0;
    F2[i] = INTEGRALXCOEF1(s, 'F', 0, 'G', i, 0);
    MAT_F[i] = F2[i];
    s.EXTRA_POWER = 2;
    F4[i] = INTEGRALXCOEF1(s, 'F', 0, 'G', i, 0);
    MAT_F[NG + i] = F4[i];
  }
  s.EXTRA_POWER = 0;

  for (int l = 1; l <= NG; ++l) {
    for (int m = 1; m <= NG; ++m) {
      real sum = 0;
      for (int k = 1; k <= 2 * NG; ++k) sum += MAT_S(k, l) * MAT_S(k, m);
      A(l, m) = sum;
    }
    real sum = 0;
    for (int k = 1; k <= 2 * NG; ++k) sum += MAT_S(k, l) * MAT_F[k];
    y(l, 1) = sum;
  }
  GAUSSJ(A, NG, y, 1);
  for (int j = 1; j <= NG; ++j) s.G[j].COEF = y(j, 1);

  real V = 0;
  for (int l = 1; l <= NG; ++l) {
    real u = 0, w = 0;
    for (int m = 1; m <= NG; ++m) u += S2(l, m) * s.G[m].COEF;
    for (int m = 1; m <= NG; ++m) w += S4(l, m) * s.G[m].COEF;
    const real d2 = u - F2[l];
    const real d4 = w - F4[l];
    V = (V + d2 * d2) + d4 * d4;
  }
  return V;
}

real SCALED_FUNK(GLOBAL& s, const Array1<real>& BETA_VAL, real FF) {
  const real V = FUNK(s, BETA_VAL);
  return FF > 0 && isfinite(FF) ? V / FF : V;
}

void DFUNK(GLOBAL& s, Array1<real>& X, Array1<real>& GRAD) {
  const real h = DFUNK_STEP;
  for (int i = 1; i <= s.NUM_GAUSSIANS; ++i) {
    X[i] = X[i] + h;
    const real fp = FUNK(s, X);
    X[i] = X[i] - 2 * h;
    const real fm = FUNK(s, X);
    GRAD[i] = (fp - fm) / (2 * h);
    X[i] = X[i] + h;
  }
}

// ---------------------------------------------------------------------------
// Automatic initial exponents
// ---------------------------------------------------------------------------

namespace {

// The radius within which all but the fraction PEEL_WEIGHT_TAIL of the
// weight of F over 0 < r < R lies, the weight measured as the fit error
// measures it, r^2 F(r)^2; 0 where F has no weight there. The radii of the
// sum crowd towards the origin (r = R (k/N)^2), where the core orbitals of
// a table on a long range have their weight; between two of them the
// radius is taken linearly in the tail's share, so that F(lambda r) has
// the radius of F(r) over lambda whatever R it starts from.
real weight_radius(const GLOBAL& s, real R) {
  constexpr int N = 4000;
  std::vector<real> r(N + 1), cum(N + 1);
  real total = 0, before = 0;
  for (int k = 0; k <= N; ++k) {
    const real t = real(k) / N;
    r[k] = R * (t * t);
    const real f = k == 0 ? real(0) : YCALC1(s, r[k], 0);
    const real w = r[k] * r[k] * (f * f);
    if (k > 0) total = total + (r[k] - r[k - 1]) * (w + before) / 2;
    before = w;
    cum[k] = total;
  }
  if (!(total > 0) || !isfinite(total)) return 0;
  const real goal = PEEL_WEIGHT_TAIL * total;
  for (int k = 1; k <= N; ++k) {
    if (total - cum[k] <= goal) {
      const real a = total - cum[k - 1], b = total - cum[k];
      const real t = a > b ? (a - goal) / (a - b) : real(1);
      return r[k - 1] + t * (r[k] - r[k - 1]);
    }
  }
  return 0;
}

}  // namespace

real PEEL_START_RADIUS(const GLOBAL& s) {
  // From the decay: TRIM_RMAX, or the decay radius of tabulated data on
  // their rows when that comes first (the rows may run far past it). From
  // the weight: within that, where F has almost all its weight, since the
  // outer part of the range holds only the far tail, which Gaussians started
  // there would describe instead of the function.
  real R = s.TRIM_RMAX;
  if (s.FINE_DECAY_RMAX > 0 && s.FINE_DECAY_RMAX < R) R = s.FINE_DECAY_RMAX;
  if (s.AUTOMATIC_START != PEEL_FROM_WEIGHT) return R;
  if (const real Rw = weight_radius(s, R); Rw > 0 && Rw < R) R = Rw;
  return R;
}

void INITIAL_EXP(GLOBAL& s) {
  if (s.AUTO_INITIAL_EXP != 'Y') return;
  PEEL_EXPONENTS(s, PEEL_START_RADIUS(s));
}

void PEEL_EXPONENTS(GLOBAL& s, real R) {
  const int NG = s.NUM_GAUSSIANS;
  Array1<real> BETA2, COEFF2;
  alloc1(BETA2, NG);
  alloc1(COEFF2, NG);
  for (int i = 1; i <= NG; ++i) {
    if (i == NG) s.PEEL_RATIO = 0;
    const real q = s.PEEL_RATIO;
    const real d = (R - R * q) * 0.01Q / 2;
    const real r1 = R - d;
    const real r2 = R * q + d;
    // The Gaussian being computed is r^Z exp(-beta r^2): peel F(r) / r^Z, so
    // that the exponent and the coefficient below are those of a plain
    // Gaussian of the remaining function.
    const real Z = s.G[i].R_POWER;
    real F1 = YCALC1(s, r1, 0) / pow(r1, Z);
    real F2 = YCALC1(s, r2, 0) / pow(r2, Z);
    for (int k = 1; k <= i - 1; ++k) {
      F1 = F1 - COEFF2[k] * exp(-BETA2[k] * (r1 * r1));
      F2 = F2 - COEFF2[k] * exp(-BETA2[k] * (r2 * r2));
    }
    BETA2[i] = (real(1) / (r2 * r2 - R * R)) * log(abs(F1 / F2));
    const bool rises = !isfinite(BETA2[i]) || BETA2[i] <= 0;
    const bool too_slow = !rises && i > 1 && BETA2[i] <= PEEL_MIN_GROWTH * BETA2[i - 1];
    if (rises || too_slow) {
      // The remaining function does not fall over this interval, or falls so
      // slowly that its Gaussian would be hardly narrower than the outer
      // one's (or wider): the fit would start from two Gaussians that are
      // nearly one. The intervals halve, so the exponents of a falling
      // function grow about fourfold from one to the next: take four times
      // the outer one's where it does not fall, PEEL_SLOW_GROWTH times where
      // it falls too slowly, or 1/R^2 for the outermost interval.
      BETA2[i] = i > 1 ? (rises ? real(4) : PEEL_SLOW_GROWTH) * BETA2[i - 1] : real(1) / (R * R);
      write_list_line(console(), rtrim(MESSAGE(s, rises ? 1009 : 2762)) + " " + std::to_string(i) + ".");
      write_list_line(console(), rtrim(MESSAGE(s, 1031)) + " " + trim(format_list_real(BETA2[i])));
      console().flush();
    }
    COEFF2[i] = F2 * exp(BETA2[i] * (r2 * r2));
    // A peeled exponent must be a usable start.
    if (!finite_nonnegative(BETA2[i]) || !isfinite(COEFF2[i])) {
      s.NUM_ERROR = 1;
      return;
    }
    R = R * q;
  }
  for (int i = 1; i <= NG; ++i) {
    s.G[i].BETA = BETA2[i];
    s.BETAI[i] = s.G[i].BETA;
  }
}

// ---------------------------------------------------------------------------
// Monte Carlo search of initial exponents
// ---------------------------------------------------------------------------

real DRAND_TRIANG(MinStdRandom& gen, real a, real b, int flag) {
  const real h = 0.5Q * (b - a);
  const real u = static_cast<real>(gen.next(flag));
  real t;
  if (u <= 0.5Q)
    t = h * sqrt(2 * u);
  else
    t = h * (2 - sqrt(2 * (1 - u)));
  return a + t;
}

bool MC_TRIAL_KEPT(real E, real E_best) { return isfinite(E) && E >= 0 && E < E_best; }

bool SEARCH_REPLACES(const GLOBAL& s, int j) {
  return s.INITIAL_MC == 'Y' && s.MONTCARLOYN[j] == 1 && !s.G[j].is_fixed() && (s.MC_TYPE == 1 || s.MC_TYPE == 2);
}

void START_COEF(GLOBAL& s) {
  try {
    INITIAL_COEF(s);
    return;
  } catch (const SingularStop&) {
    // Gaussians that repeat one another, each pair with one the search
    // replaces, stop nothing: the search starts from the fit of the distinct
    // ones. Elsewhere the system is singular whatever the search draws.
    bool replaced = s.INITIAL_MC == 'Y';
    for (int j = 1; j <= s.NUM_GAUSSIANS && replaced; ++j)
      if (const int i = REPEATED_GAUSSIAN(s, j); i > 0) replaced = SEARCH_REPLACES(s, i) || SEARCH_REPLACES(s, j);
    if (!replaced) throw;
  }
  const Array1<RADIAL_TERM> all = s.G;
  const int NG = s.NUM_GAUSSIANS;
  std::vector<int> distinct;
  for (int j = 1; j <= NG; ++j)
    if (REPEATED_GAUSSIAN(s, j) == 0) distinct.push_back(j);
  Array1<RADIAL_TERM> G;
  alloc1(G, static_cast<int>(distinct.size()));
  for (std::size_t k = 0; k < distinct.size(); ++k) G[k + 1] = all[static_cast<std::size_t>(distinct[k])];
  s.G = std::move(G);
  s.NUM_GAUSSIANS = static_cast<int>(distinct.size());
  // A system of distinct Gaussians that is singular all the same stops the
  // run, the state as it was.
  try {
    INITIAL_COEF(s);
  } catch (const SingularStop&) {
    s.G = all;
    s.NUM_GAUSSIANS = NG;
    throw;
  }
  const Array1<RADIAL_TERM> fitted = std::move(s.G);
  s.G = all;
  s.NUM_GAUSSIANS = NG;
  for (int j = 1; j <= NG; ++j) s.G[j].COEF = 0;
  for (std::size_t k = 0; k < distinct.size(); ++k)
    s.G[static_cast<std::size_t>(distinct[k])].COEF = fitted[k + 1].COEF;
}

void MC_INITIAL_EXP(GLOBAL& s) {
  if (s.INITIAL_MC != 'Y') return;
  const int NG = s.NUM_GAUSSIANS;
  Array1<real> BETA_OPT, COEF_AUX;
  alloc1(BETA_OPT, NG);
  alloc1(COEF_AUX, NG);

  for (int j = 1; j <= NG; ++j) COEF_AUX[j] = s.G[j].COEF;
  // A start whose system is singular (Gaussians that repeat one another,
  // see START_COEF) is no fit a method can go on from: the first trial
  // that is one is kept.
  real E_best = least_squares_fit(s) ? CALCULATE_ERR(s) : infinite_error();
  for (int j = 1; j <= NG; ++j) {
    BETA_OPT[j] = s.G[j].BETA;
    if (s.AUTO_INITIAL_EXP == 'Y') {
      s.MONTCARLOINIEXP[j] = 0;
      s.MONTCARLOENDEXP[j] = 4 * s.G[j].BETA;
    }
  }

  // The sequence restarts from its seed at the first draw of the search only,
  // so that every Gaussian of the first trial gets its own number.
  MinStdRandom gen;
  int flag = 1;
  auto drawn = [&s](int j) { return SEARCH_REPLACES(s, j); };
  // One trial's draws into beta (in Gaussian order).
  auto draw = [&s, &drawn](MinStdRandom& g, int& f, Array1<real>& beta) {
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
      if (!drawn(j)) continue;
      const real a = s.MONTCARLOINIEXP[j];
      const real b = s.MONTCARLOENDEXP[j];
      if (s.MC_TYPE == 1) {
        const real u = static_cast<real>(g.next(f));
        beta[j] = a + (b - a) * u;
      } else {
        beta[j] = DRAND_TRIANG(g, a, b, f);
      }
      f = 0;
    }
  };
  // The draws do not depend on the scores, so the overlaps of the next trials
  // can be integrated ahead, in parallel, into the integral cache.
  constexpr int AHEAD = 32;
  for (int t = 1; t <= s.MC_POINTS; ++t) {
    if ((t - 1) % AHEAD == 0) {
      MinStdRandom g = gen;
      int f = flag;
      Array1<real> beta;
      alloc1(beta, NG);
      for (int j = 1; j <= NG; ++j) beta[j] = s.G[j].BETA;
      std::vector<Array1<real>> sets;
      for (int k = t; k <= s.MC_POINTS && k < t + AHEAD; ++k) {
        draw(g, f, beta);
        sets.push_back(beta);
      }
      prefetch_overlaps(s, sets, {{'G', 'G', {0}}, {'F', 'G', {0}}});
    }
    Array1<real> beta;
    alloc1(beta, NG);
    for (int j = 1; j <= NG; ++j) beta[j] = s.G[j].BETA;
    draw(gen, flag, beta);
    for (int j = 1; j <= NG; ++j) s.G[j].BETA = beta[j];
    // A trial whose system is singular is no fit: not kept.
    const real E = least_squares_fit(s) ? CALCULATE_ERR(s) : infinite_error();
    if (MC_TRIAL_KEPT(E, E_best)) {
      E_best = E;
      for (int j = 1; j <= NG; ++j) {
        BETA_OPT[j] = s.G[j].BETA;
        COEF_AUX[j] = s.G[j].COEF;
      }
    } else {
      for (int j = 1; j <= NG; ++j) s.G[j].COEF = COEF_AUX[j];
    }
  }
  for (int j = 1; j <= NG; ++j) {
    const real beta = s.G[j].is_fixed() ? s.BETAI[j] : BETA_OPT[j];
    s.G[j].BETA = beta;
    s.MONTCARLOEXP[j] = beta;
  }
}

}  // namespace krt
