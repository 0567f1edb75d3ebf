// Overlap integrals of stored functions and of a trial function: the limit
// rule (INTEGRALD), untrimmed pairs (INTQEXPOW, NONTRIM_INTEGRATE), trimmed
// pairs (INTEGRATE), the moments of the reference function's <r^2>,
// coefficient-weighted sums and trial-function sums.
// Arrays of the state are 1-based (slot 0 unused).
#include <cstdint>

#include "LIBRARY/model.h"
#include "NUMERICALINT/integral_cache.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"

namespace krt {

namespace {

int kind_count(const GLOBAL& s, char kind) {
  if (kind == 'F') return s.NUM_FUNCTIONS;
  if (kind == 'G') return s.NUM_GAUSSIANS;
  return 0;
}

const RADIAL_TERM& rec(const GLOBAL& s, char kind, int k) {
  return kind == 'F' ? s.F.at(static_cast<std::size_t>(k)) : s.G.at(static_cast<std::size_t>(k));
}

}  // namespace

// ---------------------------------------------------------------------------
// Limits.

real integrald_pure(const GLOBAL& s, const PairFactors& f, real M, real rmin, real rmax, IntegralStatus& st) {
  real lo = rmin, hi = rmax;
  if (s.TRIM_TYPE != 'N') {
    if (s.NONNEG_LIMITS == 1) {
      if (lo < 0) lo = 0;
      if (hi < 0) hi = 0;
    }
    if (lo >= hi) return 0;
    if (hi < 0) hi = 0;
    if (lo < 0) lo = 0;
  }
  if (pair_is_tabulated(s, f)) tabulated_limits(s, lo, hi);
  return cached_qromb(s, lo, hi, f, M, st);
}

namespace {

// integrald_pure for the extra powers M[0..n-1] of one pair and range: one
// limit rule, the moments integrated together.
void integrald_moments_pure(const GLOBAL& s, const PairFactors& f, const real* M, int n, real rmin, real rmax,
                            real* out, IntegralStatus& st) {
  real lo = rmin, hi = rmax;
  if (s.TRIM_TYPE != 'N') {
    if (s.NONNEG_LIMITS == 1) {
      if (lo < 0) lo = 0;
      if (hi < 0) hi = 0;
    }
    if (lo >= hi) {
      for (int k = 0; k < n; ++k) out[k] = 0;
      return;
    }
    if (hi < 0) hi = 0;
    if (lo < 0) lo = 0;
  }
  if (pair_is_tabulated(s, f)) tabulated_limits(s, lo, hi);
  cached_qromb_moments(s, lo, hi, f, M, n, out, st);
}

}  // namespace

real INTEGRALD(GLOBAL& s, real A1, real A2, real a1, real a2, real b1, real b2, real n1, real n2, char F1TYPE,
               char F2TYPE, int /*X*/) {
  PairFactors f;
  f.A1 = A1;
  f.A2 = A2;
  f.a1 = a1;
  f.a2 = a2;
  f.b1 = b1;
  f.b2 = b2;
  f.p1 = n1;
  f.p2 = n2;
  f.ref1 = F1TYPE == 'F';
  f.ref2 = F2TYPE == 'F';
  IntegralStatus st;
  const real v = integrald_pure(s, f, s.EXTRA_POWER, s.RMIN, s.RMAX, st);
  if (s.TRIM_TYPE == 'N' && pair_is_tabulated(s, f)) tabulated_limits(s, s.RMIN, s.RMAX);
  report_status(s, st);
  return v;
}

// ---------------------------------------------------------------------------
// Untrimmed pairs.

PairFactors pair_factors(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real& added_power) {
  const bool ref1 = F1TYPE == 'F';
  const bool ref2 = ref1 ? F2TYPE == 'F' : F2TYPE != 'G';
  const RADIAL_TERM& t1 = rec(s, ref1 ? 'F' : 'G', I);
  const RADIAL_TERM& t2 = rec(s, ref2 ? 'F' : 'G', J);
  PairFactors f;
  f.ref1 = ref1;
  f.ref2 = ref2;
  f.A1 = ref1 ? t1.A_VALUE : real(0);
  f.A2 = ref2 ? t2.A_VALUE : real(0);
  f.a1 = t1.ALPHA;
  f.a2 = t2.ALPHA;
  f.b1 = t1.BETA;
  f.b2 = t2.BETA;
  f.p1 = t1.R_POWER;
  f.p2 = t2.R_POWER;
  added_power = 0;
  if (ref1) added_power += t1.R_SECOND_POWER;
  if (ref2) added_power += t2.R_SECOND_POWER;
  return f;
}

namespace {

// intqexpow_pure with the integrand weighted by the fade weight w.
real intqexpow_weighted_pure(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real rmin, real rmax, real e,
                             const FadeWeight& w, IntegralStatus& st) {
  real added;
  PairFactors f = pair_factors(s, F1TYPE, I, F2TYPE, J, added);
  f.fade = w;
  // The extra power grows term by term, (e + q1) + q2, as the designed sum.
  real M = e;
  if (f.ref1) M = M + s.F.at(static_cast<std::size_t>(I)).R_SECOND_POWER;
  if (f.ref2) M = M + s.F.at(static_cast<std::size_t>(J)).R_SECOND_POWER;
  return integrald_pure(s, f, M, rmin, rmax, st);
}

}  // namespace

real intqexpow_pure(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real rmin, real rmax, real e,
                    IntegralStatus& st) {
  return intqexpow_weighted_pure(s, F1TYPE, I, F2TYPE, J, rmin, rmax, e, FadeWeight{}, st);
}

namespace {

// intqexpow_pure for the extra powers e[0..n-1] of one stored pair and range.
void intqexpow_moments_pure(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real rmin, real rmax,
                            const real* e, int n, real* out, IntegralStatus& st) {
  real added;
  const PairFactors f = pair_factors(s, F1TYPE, I, F2TYPE, J, added);
  real M[kMaxMoments];
  for (int k = 0; k < n; ++k) {
    M[k] = e[k];
    if (f.ref1) M[k] = M[k] + s.F.at(static_cast<std::size_t>(I)).R_SECOND_POWER;
    if (f.ref2) M[k] = M[k] + s.F.at(static_cast<std::size_t>(J)).R_SECOND_POWER;
  }
  integrald_moments_pure(s, f, M, n, rmin, rmax, out, st);
}

}  // namespace

real nontrim_pure(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real rmin, real rmax, real e,
                  IntegralStatus& st) {
  real sum = 0;
  if (I != 0 && J != 0) return intqexpow_pure(s, F1TYPE, I, F2TYPE, J, rmin, rmax, e, st);
  if (I != 0) {
    for (int j = 1; j <= kind_count(s, F2TYPE); ++j) sum = sum + intqexpow_pure(s, F1TYPE, I, F2TYPE, j, rmin, rmax, e, st);
  } else if (J != 0) {
    for (int i = 1; i <= kind_count(s, F1TYPE); ++i) sum = sum + intqexpow_pure(s, F1TYPE, i, F2TYPE, J, rmin, rmax, e, st);
  } else {
    const int n1 = kind_count(s, F1TYPE);
    const int n2 = n1 > 0 ? (F2TYPE == 'F' ? s.NUM_FUNCTIONS : s.NUM_GAUSSIANS) : 0;
    for (int i = 1; i <= n1; ++i)
      for (int j = 1; j <= n2; ++j) sum = sum + intqexpow_pure(s, F1TYPE, i, F2TYPE, j, rmin, rmax, e, st);
  }
  return sum;
}

namespace {

// Under "N" a tabulated pair leaves RMIN and RMAX at the data range.
void leave_tabulated_limits(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J) {
  if (s.TRIM_TYPE != 'N' || !s.FDP_MODE) return;
  if ((I == 0 && kind_count(s, F1TYPE) < 1) || (J == 0 && kind_count(s, F2TYPE) < 1)) return;
  const bool ref1 = F1TYPE == 'F';
  const bool ref2 = ref1 ? F2TYPE == 'F' : F2TYPE != 'G';
  if (ref1 || ref2) tabulated_limits(s, s.RMIN, s.RMAX);
}

}  // namespace

real INTQEXPOW(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, int /*X*/) {
  IntegralStatus st;
  const real v = intqexpow_pure(s, F1TYPE, I, F2TYPE, J, s.RMIN, s.RMAX, s.EXTRA_POWER, st);
  leave_tabulated_limits(s, F1TYPE, I, F2TYPE, J);
  report_status(s, st);
  return v;
}

real NONTRIM_INTEGRATE(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, int /*X*/) {
  IntegralStatus st;
  const real v = nontrim_pure(s, F1TYPE, I, F2TYPE, J, s.RMIN, s.RMAX, s.EXTRA_POWER, st);
  leave_tabulated_limits(s, F1TYPE, I, F2TYPE, J);
  report_status(s, st);
  return v;
}

// ---------------------------------------------------------------------------
// Trimmed pairs.

namespace {

// The untrimmed integrals one trimmed overlap is made of: the plain part and
// the fade regions, each region integrated with its fade as a weight of the
// integrand. Written in powers of r, a fade's polynomial has coefficients of
// the size of ((R + D)/D)^n (n = 5 for "S", 3 for "H"), and the product of
// two fades ((R + D)/D)^2n, against a weight of at most 1: a sum of moments
// r^k, each good to the Romberg tolerance, would lose that factor (up to
// 10^14 for "S" at R = 5, D = 0.2). Each fade factor lies in [0, 1] on its
// region, so the weighted integral keeps the precision of the plain part.
// The pieces are independent, so they are listed first, integrated together
// (in parallel), and then added in the designed order.
struct PairPieces {
  struct Piece {
    real lo, hi;
    FadeWeight weight;
  };
  Piece piece[3];
  real value[3];
  int count = 0;

  int add(real lo, real hi, const FadeWeight& weight = FadeWeight{}) {
    piece[count] = {lo, hi, weight};
    return count++;
  }
  // A fade region integrated with its weight (none when the region is empty:
  // -1); returns its slot.
  int add_weighted(real lo, real hi, const FadeWeight& weight) {
    if (!(lo < hi)) return -1;
    return add(lo, hi, weight);
  }
  void integrate(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real e0, IntegralStatus& st) {
    IntegralStatus pst[3];
    parallel_for(static_cast<std::size_t>(count), [&](std::size_t k) {
      const Piece& P = piece[k];
      value[k] = intqexpow_weighted_pure(s, F1TYPE, I, F2TYPE, J, P.lo, P.hi, e0, P.weight, pst[k]);
    });
    for (int k = 0; k < count; ++k) st.merge(pst[k]);
  }
  // The value of a slot (0 for an empty region).
  real at(int slot) const { return slot < 0 ? real(0) : value[slot]; }
};

real integrate_pair(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real rmin, real e0,
                    IntegralStatus& st) {
  const real rcut = MIN_R(s, F1TYPE, I, F2TYPE, J);
  const char tt = s.TRIM_TYPE;
  if ((tt != 'S' && tt != 'H') || (F1TYPE != 'F' && F2TYPE != 'F'))
    return intqexpow_pure(s, F1TYPE, I, F2TYPE, J, rmin, rcut, e0, st);

  PairPieces pp;
  const int plain = pp.add(rmin, rcut);
  if (F1TYPE == 'F' && F2TYPE == 'F') {
    const RADIAL_TERM& ti = s.F.at(static_cast<std::size_t>(I));
    const RADIAL_TERM& tj = s.F.at(static_cast<std::size_t>(J));
    // Piece 1: only the inner term (smaller radius) fades, with its own radius
    // and width; it is 0 beyond its own fade end.
    const RADIAL_TERM& inner = ti.TRIM_RADIUS < tj.TRIM_RADIUS ? ti : tj;
    const real einner = inner.TRIM_RADIUS + inner.TRIM_DELTA;
    const real rmax_pair = MAX_R(s, F1TYPE, I, F2TYPE, J);
    const int piece1 =
        pp.add_weighted(rcut, min(rmax_pair, einner), fade_weight(tt, inner.TRIM_RADIUS, inner.TRIM_DELTA));
    // Piece 2: both terms fade; the weight is the product of the two fades.
    const real eend = min(ti.TRIM_RADIUS + ti.TRIM_DELTA, tj.TRIM_RADIUS + tj.TRIM_DELTA);
    const int piece2 =
        pp.add_weighted(rmax_pair, eend, fade_weight(tt, ti.TRIM_RADIUS, ti.TRIM_DELTA, tj.TRIM_RADIUS, tj.TRIM_DELTA));
    pp.integrate(s, F1TYPE, I, F2TYPE, J, e0, st);
    real sum = 0;
    sum = sum + pp.at(piece1);
    sum = sum + pp.at(piece2);
    return pp.value[plain] + sum;
  }
  const int k = F1TYPE == 'F' ? I : J;
  const RADIAL_TERM& t = s.F.at(static_cast<std::size_t>(k));
  const int faded =
      pp.add_weighted(t.TRIM_RADIUS, t.TRIM_RADIUS + t.TRIM_DELTA, fade_weight(tt, t.TRIM_RADIUS, t.TRIM_DELTA));
  pp.integrate(s, F1TYPE, I, F2TYPE, J, e0, st);
  return pp.value[plain] + pp.at(faded);
}

}  // namespace

real integrate_pure(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real rmin, real e0,
                    IntegralStatus& st) {
  if (I != 0 && J != 0) return integrate_pair(s, F1TYPE, I, F2TYPE, J, rmin, e0, st);
  // Index 0: every function of that kind, one pair at a time (each pair with its own trimming).
  real sum = 0;
  const int n1 = I != 0 ? 1 : kind_count(s, F1TYPE);
  const int n2 = J != 0 ? 1 : kind_count(s, F2TYPE);
  for (int a = 1; a <= n1; ++a)
    for (int b = 1; b <= n2; ++b)
      sum = sum + integrate_pair(s, F1TYPE, I != 0 ? I : a, F2TYPE, J != 0 ? J : b, rmin, e0, st);
  return sum;
}

real INTEGRATE(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, int /*X*/) {
  IntegralStatus st;
  const real v = integrate_pure(s, F1TYPE, I, F2TYPE, J, s.RMIN, s.EXTRA_POWER, st);
  report_status(s, st);
  return v;
}

bool REFERENCE_R2_MOMENTS(GLOBAL& s, real (&moment)[2]) {
  const real extra = s.EXTRA_POWER;
  const int num_error = s.NUM_ERROR;
  const std::int64_t failed = s.FAILED_INTEGRALS;
  moment[0] = moment[1] = 0;
  for (int m = 0; m < 2; ++m) {
    s.EXTRA_POWER = real(2 * m);
    for (int i = 1; i <= s.NUM_FUNCTIONS; ++i)
      for (int j = 1; j <= s.NUM_FUNCTIONS; ++j)
        moment[m] += (s.F[i].COEF * s.F[j].COEF) * INTEGRATE(s, 'F', i, 'F', j, 0);
  }
  const bool sound = s.NUM_ERROR == num_error && s.FAILED_INTEGRALS == failed;
  s.EXTRA_POWER = extra;
  s.NUM_ERROR = num_error;
  s.FAILED_INTEGRALS = failed;
  return sound;
}

// ---------------------------------------------------------------------------
// Coefficient-weighted sums.

namespace {

real coef_of(const GLOBAL& s, char kind, int k) {
  return kind == 'F' ? s.F.at(static_cast<std::size_t>(k)).COEF : s.G.at(static_cast<std::size_t>(k)).COEF;
}
int count_of(const GLOBAL& s, char kind) { return kind == 'F' ? s.NUM_FUNCTIONS : s.NUM_GAUSSIANS; }

}  // namespace

real INTEGRALXCOEF1(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, int X) {
  real v = 0;
  if (I != 0 && J != 0) {
    v = coef_of(s, F1TYPE, I) * INTEGRATE(s, F1TYPE, I, F2TYPE, J, X);
  } else if (I != 0) {
    for (int j = 1; j <= count_of(s, F2TYPE); ++j) v = v + coef_of(s, F2TYPE, j) * INTEGRATE(s, F1TYPE, I, F2TYPE, j, X);
  } else if (J != 0) {
    for (int i = 1; i <= count_of(s, F1TYPE); ++i) v = v + coef_of(s, F1TYPE, i) * INTEGRATE(s, F1TYPE, i, F2TYPE, J, X);
  } else {
    for (int i = 1; i <= count_of(s, F1TYPE); ++i)
      for (int j = 1; j <= count_of(s, F2TYPE); ++j) v = v + coef_of(s, F1TYPE, i) * INTEGRATE(s, F1TYPE, i, F2TYPE, j, X);
  }
  s.EXTRA_POWER = 0;
  return v;
}

real INTEGRALXCOEF(GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, int X) {
  real v = 0;
  if (I != 0 && J != 0) {
    v = (coef_of(s, F1TYPE, I) * coef_of(s, F2TYPE, J)) * INTEGRATE(s, F1TYPE, I, F2TYPE, J, X);
  } else if (I != 0) {
    for (int j = 1; j <= count_of(s, F2TYPE); ++j) v = v + coef_of(s, F2TYPE, j) * INTEGRATE(s, F1TYPE, I, F2TYPE, j, X);
    v = coef_of(s, F1TYPE, I) * v;
  } else if (J != 0) {
    for (int i = 1; i <= count_of(s, F1TYPE); ++i) v = v + coef_of(s, F1TYPE, i) * INTEGRATE(s, F1TYPE, i, F2TYPE, J, X);
    v = coef_of(s, F2TYPE, J) * v;
  } else {
    for (int i = 1; i <= count_of(s, F1TYPE); ++i)
      for (int j = 1; j <= count_of(s, F2TYPE); ++j)
        v = v + (coef_of(s, F1TYPE, i) * coef_of(s, F2TYPE, j)) * INTEGRATE(s, F1TYPE, i, F2TYPE, j, X);
  }
  s.EXTRA_POWER = 0;
  return v;
}

// ---------------------------------------------------------------------------
// Trial function.

real integraldt1_pure(const GLOBAL& s, char F1TYPE, char F2TYPE, int J, real A, real a, real b, real n, real rmin,
                      real e0, IntegralStatus& st) {
  if (F1TYPE != 'F') return 0;  // only reference terms are summed against a trial function
  const char tt = s.TRIM_TYPE;
  const bool fade = tt == 'S' || tt == 'H';
  // Every integral of the sum is independent of the others. Per term: the
  // inner part, and the fade region, integrated with its fade as a weight
  // (as in PairPieces); all are integrated in parallel and added afterwards
  // in the designed order.
  const std::size_t nf = static_cast<std::size_t>(s.NUM_FUNCTIONS > 0 ? s.NUM_FUNCTIONS : 0);
  struct Term {
    PairFactors f;
    PairFactors fw;  // f with the term's fade weight
    real ei = 0;
    real inner = 0;
    real faded = 0;  // the weighted fade region
    IntegralStatus st[2];
  };
  std::vector<Term> terms(nf + 1);
  for (std::size_t i = 1; i <= nf; ++i) {
    const RADIAL_TERM& t = s.F.at(i);
    Term& T = terms[i];
    T.f.A1 = t.A_VALUE;
    T.f.A2 = A;
    T.f.a1 = t.ALPHA;
    T.f.a2 = a;
    T.f.b1 = t.BETA;
    T.f.b2 = b;
    T.f.p1 = t.R_POWER;
    T.f.p2 = n;
    T.f.ref1 = true;
    T.f.ref2 = false;
    T.ei = e0 + t.R_SECOND_POWER;
    if (fade) {
      T.fw = T.f;
      T.fw.fade = fade_weight(tt, t.TRIM_RADIUS, t.TRIM_DELTA);
    }
  }
  parallel_for(fade ? 2 * nf : nf, [&](std::size_t task) {
    const std::size_t i = task % nf + 1;
    const RADIAL_TERM& t = s.F.at(i);
    Term& T = terms[i];
    if (task < nf) {
      T.inner = integrald_pure(s, T.f, T.ei, rmin, MIN_R(s, F1TYPE, static_cast<int>(i), F2TYPE, J), T.st[0]);
      return;
    }
    T.faded = integrald_pure(s, T.fw, T.ei, t.TRIM_RADIUS, t.TRIM_RADIUS + t.TRIM_DELTA, T.st[1]);
  });

  real result = 0;
  for (std::size_t i = 1; i <= nf; ++i) {
    const RADIAL_TERM& t = s.F.at(i);
    const Term& T = terms[i];
    st.merge(T.st[0]);
    st.merge(T.st[1]);
    real term = t.COEF * T.inner;
    if (fade) term = term + t.COEF * T.faded;
    result = result + term;
  }
  return result;
}

real INTEGRALDT1(GLOBAL& s, char F1TYPE, char F2TYPE, int J, real A, real a, real b, real n, int /*X*/) {
  IntegralStatus st;
  const real v = integraldt1_pure(s, F1TYPE, F2TYPE, J, A, a, b, n, s.RMIN, s.EXTRA_POWER, st);
  report_status(s, st);
  return v;
}

real INTEGRALDT2(GLOBAL& s, char /*F1TYPE*/, real A, real a, real b, real n, char F2TYPE, int X) {
  const real e0 = s.EXTRA_POWER;
  const bool ref = F2TYPE == 'F';
  const int count = ref ? s.NUM_FUNCTIONS : s.NUM_GAUSSIANS;
  real sum = 0;
  for (int j = 1; j <= count; ++j) {
    const RADIAL_TERM& t = rec(s, ref ? 'F' : 'G', j);
    if (ref) s.EXTRA_POWER = s.EXTRA_POWER + t.R_SECOND_POWER;
    sum = sum + INTEGRALD(s, A, ref ? t.A_VALUE : real(0), t.ALPHA, a, t.BETA, b, n, t.R_POWER, 'G', F2TYPE, X);
    s.EXTRA_POWER = e0;
  }
  return sum;
}

// ---------------------------------------------------------------------------
// Prefetch.

namespace {

// One stored pair of one set and one kind of overlap, with every extra power
// of that kind.
struct PrefetchTask {
  int set, kind, i, j;
};

// Gaussians i and j of the same power: the pair (i, j) and its mirror have
// the very same integrals (the cache keeps them under one key).
bool gaussian_mirror(const GLOBAL& s, int i, int j) {
  return same_bits(s.G.at(static_cast<std::size_t>(i)).R_POWER, s.G.at(static_cast<std::size_t>(j)).R_POWER);
}

// Pairs on and above the diagonal first: a mirrored pair that shares its
// integrals then finds them ready instead of waiting for them (or
// integrating them a second time). A mirrored Gaussian pair of the same
// power is left out: the caller finds its integrals under the pair above.
void add_prefetch_tasks(const GLOBAL& s, std::vector<PrefetchTask>& tasks, std::vector<PrefetchTask>& mirrored,
                        int set, int kind, char F1TYPE, char F2TYPE) {
  const int n1 = kind_count(s, F1TYPE), n2 = kind_count(s, F2TYPE);
  const bool same_kind = F1TYPE == F2TYPE;
  for (int i = 1; i <= n1; ++i)
    for (int j = 1; j <= n2; ++j) {
      if (!same_kind || j >= i) {
        tasks.push_back({set, kind, i, j});
      } else if (F1TYPE != 'G' || !gaussian_mirror(s, i, j)) {
        mirrored.push_back({set, kind, i, j});
      }
    }
}

// integrate_pure for the extra powers e[0..n-1] of one pair (I, J >= 1). An
// untrimmed pair is one Romberg integral per power over the same range: the
// powers are integrated together on shared abscissas, each with the very
// result it has on its own.
void integrate_pair_moments(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real rmin, const real* e,
                            int n, IntegralStatus& st) {
  const char tt = s.TRIM_TYPE;
  real out[kMaxMoments];
  if (n > 1 && ((tt != 'S' && tt != 'H') || (F1TYPE != 'F' && F2TYPE != 'F'))) {
    intqexpow_moments_pure(s, F1TYPE, I, F2TYPE, J, rmin, MIN_R(s, F1TYPE, I, F2TYPE, J), e, n, out, st);
    return;
  }
  for (int k = 0; k < n; ++k) integrate_pair(s, F1TYPE, I, F2TYPE, J, rmin, e[k], st);
}

struct KindPowers {
  char F1TYPE, F2TYPE;
  real e[kMaxMoments];
  int n = 0;
};

// Every overlap of every kind and set in one batch: no thread waits at the
// end of one kind while the next could start.
void run_prefetch(const std::vector<const GLOBAL*>& states, std::initializer_list<OverlapKinds> kinds) {
  std::vector<KindPowers> kp;
  for (const OverlapKinds& k : kinds) {
    KindPowers x;
    x.F1TYPE = k.F1TYPE;
    x.F2TYPE = k.F2TYPE;
    for (real e : k.extra_powers)
      if (x.n < kMaxMoments) x.e[x.n++] = e;
    kp.push_back(x);
  }
  std::vector<PrefetchTask> tasks, mirrored;
  for (std::size_t set = 0; set < states.size(); ++set)
    for (std::size_t k = 0; k < kp.size(); ++k)
      add_prefetch_tasks(*states[set], tasks, mirrored, static_cast<int>(set), static_cast<int>(k), kp[k].F1TYPE,
                         kp[k].F2TYPE);
  tasks.insert(tasks.end(), mirrored.begin(), mirrored.end());
  auto run = [&](const PrefetchTask& t) {
    const GLOBAL& s = *states[static_cast<std::size_t>(t.set)];
    const KindPowers& k = kp[static_cast<std::size_t>(t.kind)];
    IntegralStatus st;
    integrate_pair_moments(s, k.F1TYPE, t.i, k.F2TYPE, t.j, s.RMIN, k.e, k.n, st);
  };
  // Only the pairs with integrals still missing are worth a batch; a single
  // missing integral is left to the caller.
  std::size_t kept = 0;
  int missing = 0;
  for (const PrefetchTask& t : tasks) {
    const int m = integral_cache_probe([&] { run(t); });
    if (m > 0) tasks[kept++] = t;
    missing += m;
  }
  if (missing < 2) return;
  tasks.resize(kept);
  // The status is reported by the caller's own call, from the cache.
  parallel_for(tasks.size(), [&](std::size_t k) { run(tasks[k]); });
}

// Worth a prefetch: the cache is on, and there are threads to share the work
// or powers to share the abscissas.
bool prefetch_pays(std::initializer_list<OverlapKinds> kinds) {
  if (!integral_cache_enabled()) return false;
  if (worker_threads() >= 2) return true;
  for (const OverlapKinds& k : kinds)
    if (k.extra_powers.size() >= 2) return true;
  return false;
}

}  // namespace

std::vector<GLOBAL> state_copies_with_betas(const GLOBAL& s, const std::vector<Array1<real>>& betas) {
  std::vector<GLOBAL> copies;
  copies.reserve(betas.size());
  for (const Array1<real>& b : betas) {
    GLOBAL c = s;
    for (std::size_t j = 1; j < c.G.size() && j < b.size(); ++j) c.G[j].BETA = b[j];
    copies.push_back(std::move(c));
  }
  return copies;
}

void prefetch_overlaps(const GLOBAL& s, std::initializer_list<OverlapKinds> kinds) {
  if (!prefetch_pays(kinds)) return;
  run_prefetch({&s}, kinds);
}

void prefetch_overlaps(const GLOBAL& s, char F1TYPE, char F2TYPE, std::initializer_list<real> extra_powers) {
  prefetch_overlaps(s, {{F1TYPE, F2TYPE, extra_powers}});
}

void prefetch_overlaps(const GLOBAL& s, const std::vector<Array1<real>>& betas,
                       std::initializer_list<OverlapKinds> kinds) {
  if (!prefetch_pays(kinds) || betas.empty()) return;
  const std::vector<GLOBAL> copies = state_copies_with_betas(s, betas);
  std::vector<const GLOBAL*> states;
  for (const GLOBAL& c : copies) states.push_back(&c);
  run_prefetch(states, kinds);
}

void prefetch_overlaps(const GLOBAL& s, const std::vector<Array1<real>>& betas, char F1TYPE, char F2TYPE,
                       std::initializer_list<real> extra_powers) {
  prefetch_overlaps(s, betas, {{F1TYPE, F2TYPE, extra_powers}});
}

}  // namespace krt
