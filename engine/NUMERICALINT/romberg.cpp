// Romberg layer of the overlap integrals (NIAB, QROMB, FUNC_TRAPZD, FUNC) and
// the tabulated reference function's values (INTERPOLA and its row rule).
// Arrays of the state are 1-based (slot 0 unused).
#include <algorithm>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>

#include "FILES/keyfile.h"
#include "LIBRARY/format.h"
#include "LIBRARY/model.h"
#include "LIBRARY/text.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/tabulated_integrals.h"

namespace krt {

namespace {

// Below this natural logarithm a product underflows to 0 in quadruple precision
// (the smallest subnormal is about e^-11433).
constexpr double kUnderflowLog = -kZeroExponent;

real infinity() { return static_cast<real>(std::numeric_limits<double>::infinity()); }

// Smallest value of a r + b r^2 on [lo, hi].
real min_exponent(real a, real b, real lo, real hi) {
  auto q = [&](real r) { return a * r + b * r * r; };
  real m = min(q(lo), q(hi));
  if (b > 0) {
    const real v = -a / (2 * b);
    if (v > lo && v < hi) m = min(m, q(v));
  }
  return m;
}

}  // namespace

void neville(const real* xa, const real* ya, int n, real x, real& y, real& dy) {
  real c[16], d[16];
  int ns = 0;
  real dif = abs(x - xa[0]);
  for (int i = 0; i < n; ++i) {
    const real dift = abs(x - xa[i]);
    if (dift < dif) {
      ns = i;
      dif = dift;
    }
    c[i] = ya[i];
    d[i] = ya[i];
  }
  y = ya[ns];
  --ns;
  dy = 0;
  for (int m = 1; m < n; ++m) {
    for (int i = 0; i < n - m; ++i) {
      const real ho = xa[i] - x;
      const real hp = xa[i + m] - x;
      const real w = c[i + 1] - d[i];
      const real den = w / (ho - hp);
      d[i] = hp * den;
      c[i] = ho * den;
    }
    if (2 * (ns + 1) < n - m) {
      dy = c[ns + 1];
    } else {
      dy = d[ns];
      --ns;
    }
    y += dy;
  }
}

std::uint64_t& romberg_evaluation_counter() {
  thread_local std::uint64_t count = 0;
  return count;
}

// ---------------------------------------------------------------------------
// Bounds for the zero tail of an integrand.

real zero_exponent_from(real a, real b, real lo, real hi) {
  const real none = infinity();
  if (!(hi > lo) || !isfinite(a) || !isfinite(b) || !isfinite(lo) || b < 0 || (b == 0 && !(a > 0))) return none;
  // The root of a z + b z^2 = T, a little above the bound.
  const real T = real(kZeroExponent) * (1 + 1.0E-6Q);
  real z;
  if (b == 0) {
    z = T / a;
  } else if (a >= 0) {
    // 2T / (a + sqrt(a^2 + 4bT)), formed without squaring a.
    z = a > 0 ? (2 * T) / (a * (1 + sqrt(1 + ((4 * T) / a) * (b / a)))) : sqrt(T / b);
  } else {
    // The quadratic falls up to its vertex -a/2b: far from it, a sum of
    // large terms of opposite signs would be formed; not shown there.
    z = (-a + sqrt(a * a + 4 * b * T)) / (2 * b);
    if (!(abs(a) * max(abs(hi), z) < 1.0E30Q)) return none;
  }
  if (!isfinite(z)) return none;
  z = max(z, lo);
  if (!(z < hi)) return none;
  // Non-decreasing from z on (its vertex lies below z), and at z past the
  // bound as the integrands form it: a r + (b r) r.
  if (b > 0 && -a / (2 * b) > z) return none;
  if (!(a * z + (b * z) * z >= real(kZeroExponent))) return none;
  return z;
}

real power_log_bound(real A, real p, real lo, real hi) {
  const real none = infinity();
  if (p == 0) return 0;
  if (!isfinite(p) || !isfinite(A) || !isfinite(lo) || !isfinite(hi)) return none;
  if (p > 0) {
    const real far = max(abs(A - lo), abs(A - hi)) * (1 + 1.0E-6Q);
    return p * log(max(far, real(1)));
  }
  const real near = (A < lo ? lo - A : (A > hi ? A - hi : real(0))) * (1 - 1.0E-6Q);
  if (!(near > 0)) return none;
  return p * log(min(near, real(1)));
}


// ---------------------------------------------------------------------------

real INTERPOLA(real x, real x1, real y1, real x2, real y2, real k1, real k2) {
  const real t = (x - x1) / (x2 - x1);
  const real a = k1 * (x2 - x1) - (y2 - y1);
  const real b = -(k2 * (x2 - x1)) + (y2 - y1);
  return ((1 - t) * y1 + t * y2) + (t * (1 - t)) * (a * (1 - t) + b * t);
}

int tabulated_rows(const GLOBAL& s) { return static_cast<int>(s.F.size()) - 2; }

int tabulated_row(const GLOBAL& s, real r) {
  const int n = tabulated_rows(s);
  if (n < 2) return n < 1 ? 0 : 1;
  const auto radius = [&s](int k) -> const real& { return s.F[static_cast<std::size_t>(k)].DATA_R; };
  if (r > radius(n)) return 0;
  if (!(r >= radius(1))) return 1;  // below the first segment (or not a number)
  int lo = 1, hi = n;  // radius(lo) <= r < radius(hi + 1), the row past n taken as above r
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (radius(mid) <= r) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

real tabulated_value_in_row(const GLOBAL& s, int k, real r) {
  if (k < 1) return 0;
  const RADIAL_TERM& lo = s.F[static_cast<std::size_t>(k)];
  const RADIAL_TERM& hi = s.F[static_cast<std::size_t>(k) + 1];
  if (hi.DATA_R == lo.DATA_R) return lo.DATA_F;
  return INTERPOLA(r, lo.DATA_R, lo.DATA_F, hi.DATA_R, hi.DATA_F, lo.DATA_SLOPE, hi.DATA_SLOPE);
}

real tabulated_value(const GLOBAL& s, real r) { return tabulated_value_in_row(s, tabulated_row(s, r), r); }

// ---------------------------------------------------------------------------

bool pair_is_tabulated(const GLOBAL& s, const PairFactors& f) { return s.FDP_MODE && (f.ref1 || f.ref2); }

FadeWeight fade_weight(char trim_type, real R, real D) {
  FadeWeight w;
  w.type = trim_type;
  w.count = 1;
  w.R[0] = R;
  w.D[0] = D;
  return w;
}

FadeWeight fade_weight(char trim_type, real R1, real D1, real R2, real D2) {
  FadeWeight w;
  w.type = trim_type;
  w.count = 2;
  const bool first = R1 < R2 || (R1 == R2 && D1 <= D2);
  w.R[0] = first ? R1 : R2;
  w.D[0] = first ? D1 : D2;
  w.R[1] = first ? R2 : R1;
  w.D[1] = first ? D2 : D1;
  return w;
}

real fade_weight_value(const FadeWeight& w, real r) {
  if (w.count <= 0) return 1;
  const real v = fade_factor(w.type, w.R[0], w.D[0], r);
  return w.count == 1 ? v : v * fade_factor(w.type, w.R[1], w.D[1], r);
}

namespace {

// pow(x, y), remembered per thread on the fast path for the exponents whose
// power is costly (the library takes 1 and 2 by a multiplication). Every
// integral over one range samples the same abscissas, so the powers of r of
// the weights and of the reference factors come back again and again:
// they are looked up with the exact bits of x and y and give the very value
// pow gives. Direct-mapped: a newer value simply takes the slot.
real remembered_pow(real x, real y) {
  if (y == 1 || y == 2 || isnan(y) || !fast_integrands_enabled()) return pow(x, y);
  struct Slot {
    real x, y, v;
  };
  constexpr int kBits = 16;
  thread_local std::unique_ptr<Slot[]> table;
  if (!table) {
    table.reset(new Slot[std::size_t(1) << kBits]);
    // An empty slot holds a NaN exponent, which no lookup asks for.
    const real empty = nanq("");
    for (std::size_t k = 0; k < (std::size_t(1) << kBits); ++k) table[k] = {0, empty, 0};
  }
  std::uint64_t w[4];
  std::memcpy(w, &x, sizeof x);
  std::memcpy(w + 2, &y, sizeof y);
  std::uint64_t h = w[0] * 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 29) ^ w[1]) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 31) ^ w[2]) * 0x94D049BB133111EBull;
  h = (h ^ (h >> 30) ^ w[3]) * 0x9E3779B97F4A7C15ull;
  Slot& slot = table[h >> (64 - kBits)];
  if (std::memcmp(&slot.x, &x, sizeof x) == 0 && std::memcmp(&slot.y, &y, sizeof y) == 0) return slot.v;
  const real v = pow(x, y);
  slot = {x, y, v};
  return v;
}

// The factors of a pair's integrand that do not depend on the power of r.
struct PairCommon {
  real product = 0;  // (exp(...) * |A1 - r|^p1) * |A2 - r|^p2
  real y = 0;        // the tabulated reference function at r
  real weight = 1;   // the fade weight at r
  bool tab = false;
};

// row: the row of the tabulated segment whose cubic is taken (-1: the row
// that holds r).
PairCommon pair_common(const GLOBAL& s, real r, const PairFactors& f, int row = -1) {
  PairCommon c;
  const real e = exp(-((f.a1 + f.a2) * r + ((f.b1 + f.b2) * r) * r));
  // x^0 is exactly 1 for every x (a NaN and an infinity included), so a
  // power whose exponent is 0 is not evaluated.
  const real u1 = f.p1 == 0 ? real(1) : remembered_pow(abs(f.A1 - r), f.p1);
  const real u2 = f.p2 == 0 ? real(1) : remembered_pow(abs(f.A2 - r), f.p2);
  c.product = (e * u1) * u2;
  c.tab = pair_is_tabulated(s, f);
  if (c.tab) c.y = row < 0 ? tabulated_value(s, r) : tabulated_value_in_row(s, row, r);
  if (f.fade.count > 0) c.weight = fade_weight_value(f.fade, r);
  return c;
}

// The integrand from its common factors and the power wp of r.
real pair_value(const PairCommon& c, const PairFactors& f, real r, real wp) {
  const real w = wp == 0 ? real(1) : remembered_pow(r, wp);
  real v;
  if (c.tab) {
    v = f.ref1 && f.ref2 ? (c.y * c.y) * w : (c.product * w) * c.y;
  } else {
    v = c.product * w;
  }
  return f.fade.count > 0 ? v * c.weight : v;
}

}  // namespace

real FUNC(const GLOBAL& s, real r, const PairFactors& f, real M) {
  return pair_value(pair_common(s, r, f), f, r, s.WEIGHT_POWER + M);
}

bool FUNC_TRAPZD(const GLOBAL& s, real lower, real upper, real& estimate, int n, const PairFactors& f, real M) {
  if (n == 1) {
    const real fa = FUNC(s, lower, f, M), fb = FUNC(s, upper, f, M);
    if (!isfinite(fa) || !isfinite(fb)) return false;
    estimate = (real(0.5) * (upper - lower)) * (fa + fb);
    return true;
  }
  const std::uint64_t q = std::uint64_t(1) << (n - 2);
  const real t = static_cast<real>(q);
  const real del = (upper - lower) / t;
  real x = lower + real(0.5) * del;
  real sum = 0;
  for (std::uint64_t k = 0; k < q; ++k) {
    const real v = FUNC(s, x, f, M);
    if (!isfinite(v)) return false;
    sum += v;
    x += del;
  }
  estimate = real(0.5) * (estimate + ((upper - lower) * sum) / t);
  return true;
}

namespace {

// Spacing at which an estimate made only of exact zeros is believed: a few
// widths of the narrowest exponential factor, or any spacing when the
// integrand underflows everywhere on the range or has no exponential factor.
real zero_spacing_for(const GLOBAL& s, const PairFactors& f, real M, real lo, real hi) {
  if (!(hi > lo)) return infinity();
  const real a = f.a1 + f.a2, b = f.b1 + f.b2;
  const bool tab = pair_is_tabulated(s, f);
  const real wp = s.WEIGHT_POWER + M;
  if (!tab && lo >= 0 && wp >= 0 && f.p1 >= 0 && f.p2 >= 0) {
    auto far = [&](real A) { return max(real(1), max(abs(A - lo), abs(A - hi))); };
    const real logbound = -min_exponent(a, b, lo, hi) + wp * log(max(real(1), hi)) + f.p1 * log(far(f.A1)) +
                          f.p2 * log(far(f.A2));
    if (logbound < real(kUnderflowLog)) return infinity();
  }
  real w = infinity();
  if (b > 0) w = min(w, 4 / sqrt(b));
  if (a > 0) w = min(w, 4 / a);
  return w;
}

// Abscissa from which the pair's integrand r^wp |A1 - r|^p1 |A2 - r|^p2
// exp(-a r - b r^2) is non-increasing on [lo, hi], or infinity when that is
// not shown (or leaving out samples is off). Shown only where every sample is
// finite and far from overflow or the subnormal range: no tabulated factor,
// r >= 0, non-negative powers, b >= 0, and the power factors bounded by
// e^700 on the range. Past every zero of the factors (r > 0, A1, A2) the
// derivative of the logarithm, wp/r + p1/(r - A1) + p2/(r - A2) - a - 2 b r,
// decreases with r; the abscissa returned is one where it is negative with a
// wide margin, found in double precision.
real tail_start_for(const GLOBAL& s, const PairFactors& f, real M, real lo, real hi) {
  const real none = infinity();
  if (!fast_integrands_enabled() || pair_is_tabulated(s, f) || !(hi > lo) || lo < 0) return none;
  const real wp = s.WEIGHT_POWER + M;
  const real a = f.a1 + f.a2, b = f.b1 + f.b2;
  if (!(wp >= 0 && f.p1 >= 0 && f.p2 >= 0 && b >= 0 && isfinite(a) && isfinite(b) && isfinite(hi))) return none;
  auto far = [&](real A) { return max(real(1), max(abs(A - lo), abs(A - hi))); };
  const real growth =
      max(real(0), -a * hi) + wp * log(max(real(1), hi)) + f.p1 * log(far(f.A1)) + f.p2 * log(far(f.A2));
  if (!(growth < 700)) return none;
  const double da = static_cast<double>(a), db = static_cast<double>(b), dw = static_cast<double>(wp);
  const double p1 = static_cast<double>(f.p1), p2 = static_cast<double>(f.p2);
  const double A1 = static_cast<double>(f.A1), A2 = static_cast<double>(f.A2);
  const double dhi = static_cast<double>(hi);
  double base = 0;
  if (p1 > 0) base = std::max(base, A1);
  if (p2 > 0) base = std::max(base, A2);
  if (!(base < dhi)) return none;
  // A lower bound of the decay rate a + 2 b r - wp/r - p1/(r - A1) - p2/(r - A2).
  const double m = 1e-6;
  auto decays = [&](double r) {
    double pull = dw / r;
    if (p1 > 0) pull += p1 / (r - A1);
    if (p2 > 0) pull += p2 / (r - A2);
    const double push = (da >= 0 ? da * (1 - m) : da * (1 + m)) + 2 * db * r * (1 - m);
    return push - pull * (1 + m) > 0;
  };
  double step = std::max(1e-6 * dhi, 1e-12);
  double good = base + step;
  while (!decays(good)) {
    if (good > dhi) return none;
    step *= 2;
    good = base + step;
  }
  // Bisection between the last point that failed and the first that decays.
  double bad = base + step / 2;
  for (int k = 0; k < 60 && good - bad > 1e-9 * good; ++k) {
    const double mid = bad + (good - bad) / 2;
    (decays(mid) ? good : bad) = mid;
  }
  return max(lo, static_cast<real>(good) * (1 + 1.0E-12Q));
}

// Abscissa from which every sample of the pair's integrand on [lo, hi] is
// exactly zero: the exponential factor is 0 there, and every other factor of
// the product (the powers of r and of |A - r|) is finite, so the product is
// 0. Infinity when not shown, and for a pair with the tabulated data (whose
// cubics are not bounded here).
real zero_from_for(const GLOBAL& s, const PairFactors& f, real M, real lo, real hi) {
  const real none = infinity();
  if (pair_is_tabulated(s, f)) return none;
  const real z = zero_exponent_from(f.a1 + f.a2, f.b1 + f.b2, lo, hi);
  if (!(z < hi)) return none;
  const real finite = real(kFiniteLog);
  if (!(power_log_bound(f.A1, f.p1, z, hi) < finite) || !(power_log_bound(f.A2, f.p2, z, hi) < finite) ||
      !(power_log_bound(0, s.WEIGHT_POWER + M, z, hi) < finite))
    return none;
  return z;
}

// The rule of a pair's integral.
RombergRule pair_rule(const GLOBAL& s, const PairFactors& f, real M, real lo, real hi) {
  RombergRule rule;
  rule.rel_tol = kQrombTolerance;
  rule.abs_floor = 1.0E-20Q;
  rule.max_steps = kQrombMaxSteps;
  rule.zero_spacing = zero_spacing_for(s, f, M, lo, hi);
  rule.tail_from = tail_start_for(s, f, M, lo, hi);
  rule.zero_from = zero_from_for(s, f, M, lo, hi);
  rule.skip_zero_tail = zero_tails_left_out();
  return rule;
}

// A tabulated pair that tabulated_integral does not take (a fade weight, a
// centre A other than 0, a range below r = 0, a power that is not whole):
// Romberg over each stretch of [lower, upper] where the interpolant is one
// cubic (below the first radius the first row's, past the last radius none),
// the stretches in parallel and their values added in order.
RombergResult tabulated_romberg(const GLOBAL& s, real lower, real upper, const PairFactors& f, real M) {
  RombergResult sum;
  sum.converged = true;
  const int n = tabulated_rows(s);
  if (n < 1 || !(lower < upper)) return sum;
  std::vector<real> bounds{lower};
  std::vector<int> rows;
  for (int k = 1; k <= n; ++k) {
    const real r = s.F[static_cast<std::size_t>(k)].DATA_R;
    if (r > bounds.back() && r < upper) {
      bounds.push_back(r);
      rows.push_back(k == 1 ? 1 : k - 1);
    }
  }
  rows.push_back(max(tabulated_row(s, bounds.back()), 1));
  bounds.push_back(upper);
  const std::size_t pieces = bounds.size() - 1;
  std::vector<RombergResult> parts(pieces);
  const real wp = s.WEIGHT_POWER + M;
  parallel_for(pieces, [&](std::size_t g) {
    const real lo = bounds[g], hi = bounds[g + 1];
    // Past the last data radius the interpolant is 0.
    const int row = lo >= s.F[static_cast<std::size_t>(n)].DATA_R ? 0 : rows[g];
    const RombergRule rule = pair_rule(s, f, M, lo, hi);
    parts[g] = romberg(lo, hi, rule, [&](real r) {
      const real x = pair_value(pair_common(s, r, f, row), f, r, wp);
      return IntegrandSample{x, abs(x)};
    });
  });
  for (const RombergResult& p : parts) {
    sum.evaluations += p.evaluations;
    sum.steps = max(sum.steps, p.steps);
    if (p.nonfinite) {
      sum.nonfinite = true;
      sum.converged = false;
      sum.value = nanq("");
      break;
    }
    sum.converged = sum.converged && p.converged;
    sum.value = sum.value + p.value;
    sum.error = sum.error + p.error;
    sum.magnitude = sum.magnitude + p.magnitude;
  }
  return sum;
}

// Romberg integrals of the pair with the extra powers M[0..n-1] on shared
// abscissas; out[k] is the integral with power M[k] and does not depend on
// the other powers taken with it. A pair with the tabulated data is
// integrated segment by segment instead (tabulated_integral), each power on
// its own.
void pair_romberg(const GLOBAL& s, real lower, real upper, const PairFactors& f, const real* M, int n,
                  RombergResult* out) {
  if (pair_is_tabulated(s, f)) {
    for (int k = 0; k < n; ++k)
      if (!tabulated_integral(s, lower, upper, f, M[k], out[k])) out[k] = tabulated_romberg(s, lower, upper, f, M[k]);
    return;
  }
  RombergRule rule[kMaxMoments];
  real wp[kMaxMoments];
  for (int k = 0; k < n; ++k) {
    rule[k] = pair_rule(s, f, M[k], lower, upper);
    wp[k] = s.WEIGHT_POWER + M[k];
  }
  romberg_multi(lower, upper, rule, n, out, [&](real r, const bool* active, IntegrandSample* v) {
    const PairCommon c = pair_common(s, r, f);
    for (int j = 0; j < n; ++j) {
      if (!active[j]) continue;
      const real x = pair_value(c, f, r, wp[j]);
      v[j] = IntegrandSample{x, abs(x)};
    }
  });
}

}  // namespace

RombergResult qromb_pure(const GLOBAL& s, real lower, real upper, const PairFactors& f, real M) {
  RombergResult out;
  pair_romberg(s, lower, upper, f, &M, 1, &out);
  return out;
}

void qromb_moments_pure(const GLOBAL& s, real lower, real upper, const PairFactors& f, const real* M, int n,
                       RombergResult* out) {
  pair_romberg(s, lower, upper, f, M, n, out);
}

void report_status(GLOBAL& s, const IntegralStatus& st) {
  if (st.nonfinite || st.unconverged) ++s.FAILED_INTEGRALS;
  if (st.nonfinite) s.NUM_ERROR = 1;
  if (st.unconverged) {
    write_list_line(console(), rtrim(MESSAGE(s, 2760)));
    console().flush();
  }
}

real QROMB(GLOBAL& s, real lower, real upper, const PairFactors& f, real M) {
  const RombergResult r = qromb_pure(s, lower, upper, f, M);
  IntegralStatus st;
  st.nonfinite = r.nonfinite;
  st.unconverged = !r.converged && !r.nonfinite;
  report_status(s, st);
  return r.value;
}

void tabulated_limits(const GLOBAL& s, real& lower, real& upper) {
  // The fit error is an integral over r >= 0: rows below 0 take no part.
  lower = max(s.F[1].DATA_R, real(0));
  upper = s.F[1].TRIM_RADIUS;
}

real NIAB(GLOBAL& s, const PairFactors& f, real M, real& lower, real& upper) {
  if (pair_is_tabulated(s, f)) tabulated_limits(s, lower, upper);
  return QROMB(s, lower, upper, f, M);
}

}  // namespace krt
