// Overlap integrals with the tabulated reference function: Taylor expansions
// of the smooth factor against the exact moments of the cubics.
#include "NUMERICALINT/tabulated_integrals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "NUMERICALINT/parallel.h"
#include "NUMERICALINT/tabulated_table.h"

namespace krt {

namespace {

// Highest order of the expansion of a piece of a segment.
constexpr int kPieceOrder = 24;
// Orders tried for a piece, the lowest first.
constexpr int kPieceOrders[] = {2, 4, 6, 8, 12, 16, 20, kPieceOrder};
// Nested splits of a piece before it is taken with whatever error it has.
constexpr int kMostHalvings = 60;
// Passes over the range with a finer share of the tolerance.
constexpr int kMostRounds = 8;
// Expansions a pass may make: a bound for stretches that no halving brings
// within their share.
constexpr std::uint64_t kWorkPerSegment = 16;
constexpr std::uint64_t kWorkFloor = std::uint64_t(1) << 16;
// Below e^kZeroLog every value of a factor is exactly 0 in quadruple
// precision (the smallest subnormal is about e^-11455).
constexpr long double kZeroLog = -11500.0L;
// Rounding of quadruple precision, with room for the sums of a stretch.
constexpr long double kRounding = 0x1p-100L;
// Largest whole power taken as a polynomial.
constexpr int kMostWholePower = 64;

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

const real* reciprocals() {
  static const auto table = [] {
    std::vector<real> v(kPieceOrder + 2 * kMostWholePower + 16);
    v[0] = 0;
    for (std::size_t n = 1; n < v.size(); ++n) v[n] = real(1) / static_cast<real>(n);
    return v;
  }();
  return table.data();
}

real whole_power(real x, int n) {
  real result = 1, p = x;
  while (n > 0) {
    if ((n & 1) != 0) result *= p;
    n >>= 1;
    if (n > 0) p *= p;
  }
  return result;
}

bool whole(real x, int most, int& n) {
  if (!(x >= 0) || !(x <= most) || floor(x) != x) return false;
  n = static_cast<int>(x);
  return true;
}

// phi(r) = r^q exp(-a r - b r^2) on r >= 0.
struct Factor {
  real q = 0, a = 0, b = 0;
  bool whole = false;  // q a whole number from 0 up: phi is analytic everywhere
  int iq = 0;
  long double ql = 0, al = 0, bl = 0;
};

// phi(x0 + g u) = sum of out[n] u^n, n = 0..J (x0 > 0). From
// r phi'(r) = (q - a r - 2 b r^2) phi(r):
//   out[n+1] = ((p0 - n) out[n] - p1 out[n-1] - p2 out[n-2]) (g / x0) / (n + 1).
void expand(const Factor& F, real x0, real g, int J, real* out) {
  const real e = -(F.a * x0 + (F.b * x0) * x0);
  out[0] = F.whole ? exp(e) * whole_power(x0, F.iq) : exp(e + F.q * log(x0));
  if (J == 0) return;
  const real* inv = reciprocals();
  const real w = g / x0;
  const real p0 = F.q - F.a * x0 - 2 * ((F.b * x0) * x0);
  const real p1 = (F.a + 4 * (F.b * x0)) * g;
  const real p2 = 2 * F.b * (g * g);
  out[1] = (p0 * out[0]) * w;
  for (int n = 1; n < J; ++n) {
    real t = (p0 - n) * out[n] - p1 * out[n - 1];
    if (n >= 2) t -= p2 * out[n - 2];
    out[n + 1] = (t * w) * inv[n + 1];
  }
}

// Upper bound of log |phi(z)| over the disc |z - x0| <= rho (x0 > 0).
long double log_max(const Factor& F, long double x0, long double rho) {
  long double v = -F.al * x0 + std::fabs(F.al) * rho;
  if (F.bl != 0) v += -F.bl * (x0 * x0) + std::fabs(F.bl) * (2 * x0 * rho + rho * rho);
  if (F.ql > 0) v += F.ql * std::log(x0 + rho);
  if (F.ql < 0) v += F.ql * std::log(x0 - rho);
  return v;
}

// Cauchy's bound of the tail of phi's expansion at x0 beyond order L over
// |u| <= R, as a logarithm: over a disc of radius rho where phi is analytic
// and at most M, the n-th coefficient is at most M / rho^n, so the terms of
// order above L add up to at most M (R / rho)^(L+1) / (1 - R / rho).
long double log_cauchy_tail(const Factor& F, long double x0, long double R, int L) {
  if (F.whole && F.al == 0 && F.bl == 0 && F.iq <= L) return -kInfinity;  // phi is a polynomial of degree <= L
  const long double least = R * (1 + 0x1p-20L);
  const long double most = F.whole ? R * 0x1p60L : x0 * (1 - 0x1p-20L);
  if (!(most > least)) return kInfinity;
  // rho near the least of log M(rho) - (L + 1) log rho: where
  // |a| + 2|b| (x0 + rho) + |q| / (x0 -+ rho) = (L + 1) / rho.
  const long double c1 = std::fabs(F.al) + 2 * std::fabs(F.bl) * x0, c2 = 2 * std::fabs(F.bl);
  long double rho = most;
  for (int k = 0; k < 3; ++k) {
    long double c = c1;
    if (F.ql > 0) c += F.ql / (x0 + rho);
    if (F.ql < 0) c += -F.ql / (x0 - rho);
    const long double n = L + 1;
    const long double root = c + std::sqrt(c * c + 4 * c2 * n);
    rho = root > 0 ? std::clamp(2 * n / root, least, most) : most;
  }
  const long double ratio = R / rho;
  return log_max(F, x0, rho) - std::log1p(-ratio) + (L + 1) * std::log(ratio);
}

// Orders of the expansion computed beyond the order taken, so that the bound
// of the rest rests on the terms themselves and Cauchy's bound only counts
// for what lies beyond them.
constexpr int kSeenOrders = 6;

// Bounds of the sizes of phi's expansion at x0 in steps of g, |phi_n| g^n
// for n = 0..last, for the error of an expansion: the recurrence of
// expand() in long double, with the rounding it makes carried along.
class ExpansionSizes {
 public:
  ExpansionSizes(const Factor& F, long double x0, long double g, int last) : last_(last) {
    long double v[kPieceOrder + kSeenOrders + 1], e[kPieceOrder + kSeenOrders + 1];
    long double lv = -F.al * x0;
    if (F.bl != 0) lv -= F.bl * x0 * x0;
    if (F.ql != 0) lv += F.ql * std::log(x0);
    v[0] = std::exp(lv);
    e[0] = v[0] * 0x1p-50L;
    const long double w = g / x0;
    const long double p0 = F.ql - F.al * x0 - 2 * F.bl * x0 * x0, p1 = (F.al + 4 * F.bl * x0) * g,
                      p2 = 2 * F.bl * g * g;
    for (int n = 0; n < last; ++n) {
      const long double t0 = (p0 - n) * v[n], t1 = n >= 1 ? p1 * v[n - 1] : 0, t2 = n >= 2 ? p2 * v[n - 2] : 0;
      const long double f = w / (n + 1);
      v[n + 1] = (t0 - t1 - t2) * f;
      long double err = std::fabs(p0 - n) * e[n];
      if (n >= 1) err += std::fabs(p1) * e[n - 1];
      if (n >= 2) err += std::fabs(p2) * e[n - 2];
      e[n + 1] = (err + 0x1p-60L * (std::fabs(t0) + std::fabs(t1) + std::fabs(t2))) * f;
    }
    for (int n = 0; n <= last; ++n) size_[n] = std::fabs(v[n]) + e[n];
    log_tail_ = log_cauchy_tail(F, x0, g, last);
  }

  // Bound of the error, per unit of the integral of |y|, of the expansion
  // of order J (J + kSeenOrders <= last): the terms seen beyond J, the tail
  // beyond them, and the rounding of the terms taken.
  long double error(int J) const {
    long double rest = std::exp(log_tail_);
    for (int n = J + 1; n <= last_; ++n) rest += size_[n];
    return rest * (1 + 0x1p-20L) + kRounding * held(J);
  }

  // Bound of the sum of |phi_n| g^n over the terms taken, n = 0..J: what
  // an error of every moment multiplies.
  long double held(int J) const {
    long double sum = 0;
    for (int n = 0; n <= J; ++n) sum += size_[n];
    return sum;
  }

 private:
  int last_;
  long double size_[kPieceOrder + kSeenOrders + 1];
  long double log_tail_;
};

// The least and the largest log phi(r) over [lo, hi] on the real line
// (0 <= lo < hi): at an end or where q / r = a + 2 b r. At r = 0, phi is 0
// for q > 0, 1 for q = 0 and unbounded for q < 0.
struct LogRange {
  long double least = kInfinity, most = -kInfinity;
};

LogRange log_phi_range(const Factor& F, long double lo, long double hi) {
  LogRange out;
  auto take = [&out](long double v) {
    out.least = std::min(out.least, v);
    out.most = std::max(out.most, v);
  };
  auto log_phi = [&F](long double r) {
    if (r == 0) return F.ql > 0 ? -kInfinity : (F.ql < 0 ? kInfinity : 0.0L);
    long double v = -F.al * r;
    if (F.bl != 0) v -= F.bl * r * r;
    if (F.ql != 0) v += F.ql * std::log(r);
    return v;
  };
  take(log_phi(lo));
  take(log_phi(hi));
  if (F.bl != 0) {
    const long double d = F.al * F.al + 8 * F.bl * F.ql;
    if (d >= 0)
      for (long double r : {(-F.al + std::sqrt(d)) / (4 * F.bl), (-F.al - std::sqrt(d)) / (4 * F.bl)})
        if (r > lo && r < hi) take(log_phi(r));
  } else if (F.al != 0) {
    const long double r = F.ql / F.al;
    if (r > lo && r < hi) take(log_phi(r));
  }
  return out;
}

// One pass over the range with a given tolerance: the stretches and their
// sum, left to right.
class Walk {
 public:
  // rough: a rough size of the integral of |y phi| from above, over which
  // the tolerance is shared out by the stretches' sizes.
  Walk(const TabulatedTable& t, const Factor& F, real lo, real hi, long double tolerance, long double rough)
      : t_(t),
        F_(F),
        lo_(lo),
        hi_(hi),
        width_(static_cast<long double>(hi - lo)),
        tolerance_(tolerance),
        rough_(rough),
        most_work_(kWorkPerSegment * static_cast<std::uint64_t>(t.segments()) + kWorkFloor),
        blocks_(t.blocks()) {}

  void run() {
    // Below the first radius the first segment's cubic holds.
    if (lo_ < t_.begin()) piece(0, lo_, min(hi_, t_.begin()), 0);
    if (hi_ > t_.begin() && t_.begin() < t_.end() && !blocks_.levels.empty())
      block(static_cast<int>(blocks_.levels.size()) - 1, 0);
  }

  real value = 0, magnitude = 0;
  long double error = 0;
  std::uint64_t work = 0;
  bool failed = false, nonfinite = false;

 private:
  // The share of the tolerance of a stretch of half-width g whose integral
  // of |y| is abs and on which phi is at most exp(log_most): half the
  // tolerance shared out by width, half by the size of the stretch's part
  // of the integral (so that a narrow stretch that holds much of the
  // integral, under a tight Gaussian, gets its part). What the stretches
  // take is added up and judged at the end of the pass, whatever the shares.
  // An error at the rounding of the stretch's own part is always within
  // its share: no split of the stretch would lower it.
  long double share(real g, long double abs, long double log_most) const {
    const long double by_width = tolerance_ * static_cast<long double>(g) / width_;
    const long double mass = abs * std::exp(log_most);
    const long double by_mass = rough_ > 0 && mass > 0 ? tolerance_ / 2 * (mass / rough_) : 0;
    return std::max(by_width + by_mass, 4 * kRounding * mass);
  }

  // A stretch whose whole part of the integral, at most its integral of |y|
  // times the largest phi on it, is within its share: taken as 0, with that
  // bound as its error (the far side of a tight Gaussian). `rounding`: the
  // error of the cubic the stretch was measured with, also counted.
  bool negligible(long double abs, long double most, long double want, long double rounding = 0) {
    const long double bound = abs * std::exp(most);
    if (!(bound <= want)) return false;
    ++work;
    error += bound + rounding;
    return true;
  }

  void add(real v, long double err) {
    ++work;
    if (!isfinite(v)) nonfinite = true;
    value += v;
    magnitude += abs(v);
    error += err;
  }

  void block(int level, int index) {
    const TabulatedTable::Blocks& B = blocks_;
    const TabulatedBlock& b = B.levels[static_cast<std::size_t>(level)][static_cast<std::size_t>(index)];
    if (!(b.hi > lo_) || !(b.lo < hi_) || nonfinite) return;
    const real* m = &B.moments[static_cast<std::size_t>(level)][static_cast<std::size_t>(index) * (B.order + 1)];
    if (b.lo >= lo_ && b.hi <= hi_ && take_block(b, B.order, m)) return;
    for (int k = b.first; k < b.first + b.count; ++k) {
      if (level == 0) {
        piece(k, max(t_.segment_lo(k), lo_), min(t_.segment_hi(k), hi_), 0);
      } else {
        block(level - 1, k);
      }
    }
  }

  // A whole block from its moments, when its error meets the block's share:
  // that of phi's expansion of the moments' order at its centre, the
  // rounding of the moments times the sizes of phi's terms, and the shift
  // between the centre the moments are taken about, (lo + hi) / 2, and the
  // one phi is expanded at, lo + R, where their roundings differ.
  bool take_block(const TabulatedBlock& b, int order, const real* m) {
    const real R = (b.hi - b.lo) / 2, c = b.lo + R;
    if (!F_.whole && !(b.lo > 0)) return false;
    const long double x0 = static_cast<long double>(c), Rl = static_cast<long double>(R);
    if (b.abs == 0) return true;
    // Exactly zero over the block: phi underflows everywhere on it.
    const long double most = log_phi_range(F_, static_cast<long double>(b.lo), static_cast<long double>(b.hi)).most;
    if (most < kZeroLog) {
      ++work;
      return true;
    }
    const long double want = share(R, b.abs, most);
    if (negligible(b.abs, most, want)) return true;
    const ExpansionSizes sizes(F_, x0, Rl, order + kSeenOrders);
    long double err = b.abs * sizes.error(order) + Rl * b.round * sizes.held(order) * (1 + 0x1p-20L);
    const real shift = (b.lo + b.hi) / 2 - c;
    if (shift != 0) {
      // |phi'| = phi |q / r - a - 2 b r| on [lo, hi] (lo > 0 here: for lo = 0
      // both centres are R), twice over for the ulps beyond its ends.
      const long double lo = static_cast<long double>(b.lo), hi = static_cast<long double>(b.hi);
      const long double slope = std::exp(most) * (std::fabs(F_.ql) / lo + std::fabs(F_.al) + 2 * std::fabs(F_.bl) * hi);
      err += 2 * std::fabs(static_cast<long double>(shift)) * slope * b.abs;
    }
    if (!(err <= want)) return false;
    real phi[kBlockOrder + 1];
    expand(F_, c, R, order, phi);
    real sum = 0;
    for (int j = 0; j <= order; ++j) sum += phi[j] * m[j];
    add(R * sum, err);
    return true;
  }

  // [u0, u1] within (or, below the first radius, before) segment k: taken
  // whole where its expansion meets its share, else split, the part before
  // the split first, the rest after it, until every part is taken.
  void piece(int k, real u0, real u1, int depth) {
    while (u0 < u1 && !nonfinite) {
      // Exactly zero: phi underflows everywhere on it.
      const long double most = log_phi_range(F_, static_cast<long double>(u0), static_cast<long double>(u1)).most;
      if (most < kZeroLog) {
        ++work;
        return;
      }
      // Near r = 0, where r^q is not smooth for a q that is not whole, the
      // rest of the integrand is expanded at 0 instead.
      const bool at_zero = !F_.whole && u0 < (u1 - u0) / 2;
      long double abs_y = 0;
      if (at_zero ? take_at_zero(k, u0, u1, most, false, abs_y) : take(k, u0, u1, most, false, abs_y)) return;
      const real m = split_point(u0, u1);
      if (!may_halve(depth, abs_y) || !(u0 < m && m < u1)) {
        // Taken with whatever error it has: the integral is reported as
        // not within its tolerance.
        failed = true;
        if (at_zero) {
          take_at_zero(k, u0, u1, most, true, abs_y);
        } else {
          take(k, u0, u1, most, true, abs_y);
        }
        return;
      }
      piece(k, u0, m, depth + 1);
      u0 = m;
    }
  }

  // Where a stretch [u0, u1] that its expansion does not meet is split: at
  // its middle, or closer to u0, within eight widths of phi there, where phi
  // is much narrower than the stretch (a tight Gaussian: the stretch beyond
  // is then taken whole, or skipped where phi underflows).
  real split_point(real u0, real u1) const {
    const real half = (u1 - u0) / 2;
    const real rate = abs(F_.a) + 2 * abs(F_.b) * u0 + sqrt(abs(F_.b));
    const real width = rate > 0 ? 8 / rate : half;
    return u0 + min(half, width);
  }

  // The expansion of phi at the middle of [u0, u1] (segment k's cubic): its
  // part of the sum when its error meets the stretch's share (or, with
  // ANYWAY, at its highest order whatever its error). most: the largest
  // log phi on the stretch. abs_y: the bound of the integral of |y| over it.
  // The rounding of the local cubic, times the largest phi, is counted in
  // the error it adds; no split of the stretch would lower it.
  bool take(int k, real u0, real u1, long double most, bool anyway, long double& abs_y) {
    const real g = (u1 - u0) / 2, x0 = u0 + g;
    const SegmentCubic cubic = t_.cubic(k);
    const LocalCubic c = local_cubic(cubic, x0, g);
    abs_y = local_cubic_abs_bound(c, g);
    const long double rounding =
        2 * static_cast<long double>(g) * local_cubic_rounding(cubic, x0, g) * std::exp(most) * (1 + 0x1p-20L);
    const long double want = share(g, abs_y, most);
    if (negligible(abs_y, most, want, rounding)) return true;
    long double err = 0;
    int J = 0;
    if (abs_y > 0) {
      const ExpansionSizes sizes(F_, static_cast<long double>(x0), static_cast<long double>(g),
                                 kPieceOrder + kSeenOrders);
      J = lowest_order([&](int order) { return abs_y * sizes.error(order); }, want, anyway, err);
      if (J < 0) return false;
    }
    // The moments of the cubic over [-1, 1]: the integral of u^n is
    // 2 / (n + 1) for even n.
    const real* inv = reciprocals();
    real phi[kPieceOrder + 1];
    expand(F_, x0, g, J, phi);
    real sum = 0;
    for (int j = 0; j <= J; ++j) {
      const real m = (j % 2 == 0) ? 2 * (c.q[0] * inv[j + 1] + c.q[2] * inv[j + 3])
                                  : 2 * (c.q[1] * inv[j + 2] + c.q[3] * inv[j + 4]);
      sum += phi[j] * m;
    }
    add(g * sum, err + rounding);
    return true;
  }

  // [u0, u1] near r = 0 (u0 < (u1 - u0) / 2) for a power q > -1 that is
  // not a whole number: r^q is not smooth at 0, so the rest of the integrand,
  // psi(r) = P(r) exp(-a r - b r^2), is expanded at 0 in s = r / u1, and
  // each power integrated against r^q exactly:
  //   integral = u1^(q+1) sum psi_n (1 - s0^(n+q+1)) / (n + q + 1),  s0 = u0 / u1.
  // As take() otherwise.
  bool take_at_zero(int k, real u0, real u1, long double most, bool anyway, long double& abs_y) {
    const real q = F_.q;
    const SegmentCubic cubic = t_.cubic(k);
    const LocalCubic c = local_cubic(cubic, real(0), u1);
    const long double ul = static_cast<long double>(u1);
    const long double s0l = static_cast<long double>(u0 / u1);
    const long double ql = F_.ql;
    long double qc[4];
    for (int m = 0; m < 4; ++m) qc[m] = std::fabs(static_cast<long double>(c.q[m]));
    abs_y = ul * (qc[0] + qc[1] + qc[2] + qc[3]);
    // The integral of r^q over [u0, u1]: every term is at most |psi_n| times it.
    const long double rq = std::pow(ul, ql + 1) * (1 - std::pow(s0l, ql + 1)) / (ql + 1);
    const long double au = std::fabs(F_.al) * ul, bu = std::fabs(F_.bl) * ul * ul;
    // The local cubic's rounding, at most this over [0, 1], times a bound of
    // the integral of phi: the width times the largest phi, or (where phi is
    // unbounded at r = 0) the integral of r^q times the largest
    // exp(-a r - b r^2) on [0, u1].
    const long double rise = std::max(-F_.al, 0.0L) * ul + std::max(-F_.bl, 0.0L) * ul * ul;
    const long double phi_integral =
        std::min(rq * std::exp(rise), static_cast<long double>(u1 - u0) * std::exp(most));
    const long double rounding = local_cubic_rounding(cubic, real(0), u1) * phi_integral * (1 + 0x1p-20L);
    const long double want = share((u1 - u0) / 2, abs_y, most);
    if (negligible(abs_y, most, want, rounding)) return true;
    // Cauchy over |s| <= rho, rho > 1: |psi| <= (sum |q_m| rho^m) exp(|a| u1 rho + |b| u1^2 rho^2).
    auto error_for = [&](int J) {
      long double best = kInfinity;
      for (long double rho : {1.25L, 1.5L, 2.0L, 3.0L, 4.0L, 6.0L, 8.0L, 16.0L, 32.0L, 128.0L}) {
        const long double poly = qc[0] + rho * (qc[1] + rho * (qc[2] + rho * qc[3]));
        if (poly == 0) return 0.0L;
        const long double lm = std::log(poly) + au * rho + bu * rho * rho - std::log1p(-1 / rho);
        best = std::min(best, std::exp(lm - (J + 1) * std::log(rho)) * rq + kRounding * std::exp(lm) * rq);
      }
      return best;
    };
    long double err = 0;
    const int J = lowest_order(error_for, want, anyway, err);
    if (J < 0) return false;
    // exp(-a u1 s - b u1^2 s^2) = sum e_n s^n: (n + 1) e_(n+1) = -a u1 e_n - 2 b u1^2 e_(n-1).
    const real* inv = reciprocals();
    const real au1 = F_.a * u1, bu1 = 2 * F_.b * (u1 * u1);
    real e[kPieceOrder + 1];
    e[0] = 1;
    for (int n = 0; n < J; ++n) e[n + 1] = (-au1 * e[n] - (n >= 1 ? bu1 * e[n - 1] : real(0))) * inv[n + 1];
    const real s0 = u0 / u1;
    real s0p = u0 == 0 ? real(0) : pow(s0, q + 1);  // s0^(n+q+1)
    real sum = 0;
    for (int n = 0; n <= J; ++n) {
      real psi = 0;
      for (int m = 0; m <= 3 && m <= n; ++m) psi += c.q[m] * e[n - m];
      sum += psi * ((1 - s0p) / (q + 1 + n));
      s0p *= s0;
    }
    add(pow(u1, q + 1) * sum, err + rounding);
    return true;
  }

  // The lowest order of kPieceOrders whose error (error_of(order)) is within
  // want, and that error; -1 when none is, or with ANYWAY the highest order.
  template <class ErrorOf>
  static int lowest_order(ErrorOf&& error_of, long double want, bool anyway, long double& err) {
    for (int order : kPieceOrders) {
      err = error_of(order);
      if (err <= want) return order;
    }
    return anyway ? kPieceOrder : -1;
  }

  // Whether a stretch whose error exceeds its share is split: not when its
  // bound cannot shrink (an integral of |y| beyond the number range), after
  // kMostHalvings nested splits, or once the pass has done as much work as
  // the table can need.
  bool may_halve(int depth, long double abs_y) const {
    return depth < kMostHalvings && std::isfinite(abs_y) && work < most_work_;
  }

  const TabulatedTable& t_;
  const Factor& F_;
  real lo_, hi_;
  long double width_, tolerance_, rough_;
  std::uint64_t most_work_;
  const TabulatedTable::Blocks& blocks_;
};

// A rough size of the integral of |y phi| over [lo, hi]: over each block
// where phi varies by less than a factor e^4, or else each segment, the
// integral of |y| times the largest phi there (over a few widths of phi
// only, where phi is far narrower than the segment). It sets the first
// tolerance and shares it out; what the stretches take is judged at the end.
// Its work (the blocks and segments it looks at) is counted.
class RoughMagnitude {
 public:
  RoughMagnitude(const TabulatedTable& t, const Factor& F, real lo, real hi) : t_(t), F_(F), lo_(lo), hi_(hi) {}

  long double operator()() {
    if (lo_ < t_.begin()) {
      const real g = (t_.begin() - lo_) / 2;
      add(local_cubic_abs_bound(local_cubic(t_.cubic(0), lo_ + g, g), g), lo_, min(hi_, t_.begin()));
    }
    const TabulatedTable::Blocks& B = t_.blocks();
    if (hi_ > t_.begin() && !B.levels.empty()) block(B, static_cast<int>(B.levels.size()) - 1, 0);
    return std::isfinite(sum_) ? sum_ : std::numeric_limits<long double>::max();
  }

  std::uint64_t work = 0;

 private:
  // A segment's part, or the part of one, over [lo, hi]: the integral of
  // |y| times the largest phi, where phi is narrower than the stretch over
  // a few of its widths only (a tight Gaussian holds its integral there).
  void add(long double abs, real lo, real hi) {
    if (!(abs > 0)) return;
    const long double most = log_phi_range(F_, static_cast<long double>(lo), static_cast<long double>(hi)).most;
    const long double span = static_cast<long double>(hi - lo);
    const long double rate = std::sqrt(std::fabs(F_.bl)) + std::fabs(F_.al);
    const long double held = rate > 0 ? std::min(span, 4 / rate) : span;
    sum_ += abs * (held / span) * std::exp(most);
  }

  void block(const TabulatedTable::Blocks& B, int level, int index) {
    const TabulatedBlock& b = B.levels[static_cast<std::size_t>(level)][static_cast<std::size_t>(index)];
    if (!(b.hi > lo_) || !(b.lo < hi_)) return;
    ++work;
    const LogRange range = log_phi_range(F_, static_cast<long double>(max(b.lo, lo_)),
                                         static_cast<long double>(min(b.hi, hi_)));
    if (range.most - range.least <= 4) {
      if (range.most > kZeroLog) sum_ += b.abs * std::exp(range.most);
      return;
    }
    // phi is exactly 0 over a block within the range: each of its segments
    // would add its bound times a phi below e^kZeroLog, 0 in long double,
    // so the sum is the same without them, as long as no bound is infinite
    // and no segment's width is 0 in long double (which would make the sum
    // not a number). The far side of a tight Gaussian then costs no walk
    // through its segments.
    if (range.most < kZeroLog && b.lo >= lo_ && b.hi <= hi_ && std::isfinite(b.abs) && b.distinct_ends) return;
    for (int k = b.first; k < b.first + b.count; ++k) {
      if (level > 0) {
        block(B, level - 1, k);
        continue;
      }
      const real u0 = max(t_.segment_lo(k), lo_), u1 = min(t_.segment_hi(k), hi_);
      if (!(u0 < u1)) continue;
      ++work;
      const long double abs = segment_abs_bound(
          static_cast<long double>(t_.radius(k + 1) - t_.radius(k)), static_cast<long double>(t_.value(k)),
          static_cast<long double>(t_.slope(k)), static_cast<long double>(t_.value(k + 1)),
          static_cast<long double>(t_.slope(k + 1)));
      add(abs, u0, u1);
    }
  }

  const TabulatedTable& t_;
  const Factor& F_;
  real lo_, hi_;
  long double sum_ = 0;
};

// The tabulated function with itself: y^2 r^p for a whole p, each segment's
// polynomial integrated exactly. With r = x0 + g s over a piece of
// half-width g and the cubic Q(s) there, y^2 r^p is g times
//   (Q(s) (x0 + g s)^m)^2             for p = 2m,
//   (Q(s) (x0 + g s)^m)^2 (x0 + g s)   for p = 2m + 1,
// a polynomial in s whose odd powers integrate to 0 over [-1, 1], and whose
// even powers s^n integrate to 2 / (n + 1).
class SquaredIntegral {
 public:
  SquaredIntegral(const TabulatedTable& t, int p) : t_(t), m_(p / 2), odd_(p % 2 == 1) {}

  // Over [u0, u1] with segment k's cubic.
  real piece(int k, real u0, real u1) const {
    if (!(u0 < u1)) return 0;
    const real g = (u1 - u0) / 2;
    return of(local_cubic(t_.cubic(k), u0 + g, g), u0 + g, g);
  }

  // Over the whole segment k.
  real segment(int k) const {
    const SegmentCubic c = t_.cubic(k);
    const real g = c.h * real(0.5);
    return of(middle_cubic(c), c.r0 + g, g);
  }

 private:
  real of(const LocalCubic& c, real x0, real g) const {
    // z(s) = Q(s) (x0 + g s)^m.
    real z[4 + kMostWholePower / 2] = {c.q[0], c.q[1], c.q[2], c.q[3]};
    int degree = 3;
    for (int i = 0; i < m_; ++i) {
      z[degree + 1] = g * z[degree];
      for (int n = degree; n >= 1; --n) z[n] = x0 * z[n] + g * z[n - 1];
      z[0] = x0 * z[0];
      ++degree;
    }
    const real* inv = reciprocals();
    // The integral over [-1, 1] of z^2 (the pairs z_i z_j with i + j even)
    // and, for an odd p, of z^2 s (i + j odd).
    real square = 0, cross = 0, odd = 0;
    for (int i = 0; i <= degree; ++i) {
      square += (z[i] * z[i]) * inv[2 * i + 1];
      for (int j = i + 2; j <= degree; j += 2) cross += (z[i] * z[j]) * inv[i + j + 1];
      if (odd_)
        for (int j = i + 1; j <= degree; j += 2) odd += (z[i] * z[j]) * inv[i + j + 2];
    }
    const real even = square + 2 * cross;
    odd = 2 * odd;
    const real sum = odd_ ? x0 * even + g * odd : even;
    return (2 * g) * sum;
  }

  const TabulatedTable& t_;
  int m_;
  bool odd_;
};

RombergResult squared_integral(const TabulatedTable& t, real lo, real hi, int p) {
  const SquaredIntegral q(t, p);
  RombergResult out;
  real total = 0;
  if (lo < t.begin()) total += q.piece(0, lo, min(hi, t.begin()));
  const int first = t.first_segment(), count = t.segments() - first;
  if (count > 0 && hi > t.begin()) {
    // Chunks of segments in parallel, added in order.
    constexpr int kChunk = 4096;
    const int chunks = (count + kChunk - 1) / kChunk;
    std::vector<real> part(static_cast<std::size_t>(chunks));
    parallel_for(part.size(), [&](std::size_t ch) {
      real sum = 0;
      const int k0 = first + static_cast<int>(ch) * kChunk, k1 = std::min(first + count, k0 + kChunk);
      for (int k = k0; k < k1; ++k) {
        const real u0 = max(t.segment_lo(k), lo), u1 = min(t.segment_hi(k), hi);
        sum += u0 == t.radius(k) && u1 == t.radius(k + 1) ? q.segment(k) : q.piece(k, u0, u1);
      }
      part[ch] = sum;
    });
    for (const real& s : part) total += s;
    out.evaluations = static_cast<std::uint64_t>(count);
  }
  out.value = total;
  out.magnitude = abs(total);
  out.error = abs(total) * static_cast<real>(kRounding);
  out.nonfinite = !isfinite(total);
  if (out.nonfinite) out.value = nanq("");
  out.converged = !out.nonfinite;
  out.steps = 1;
  return out;
}

}  // namespace

bool tabulated_integral(const GLOBAL& s, real lower, real upper, const PairFactors& f, real M, RombergResult& out) {
  out = RombergResult{};
  if (f.fade.count > 0 || !(lower >= 0) || !isfinite(lower) || isnan(upper)) return false;
  const real wp = s.WEIGHT_POWER + M;
  const std::shared_ptr<const TabulatedTable> table = tabulated_table(s);
  const TabulatedTable& t = *table;
  if (t.rows() < 2) return false;
  const real lo = lower, hi = min(upper, t.end());
  if (f.ref1 && f.ref2) {
    int p = 0;
    if (!whole(wp, kMostWholePower, p)) return false;
    if (!(lo < hi)) {
      out.converged = true;
      return true;
    }
    out = squared_integral(t, lo, hi, p);
    romberg_evaluation_counter() += out.evaluations;
    return true;
  }
  // The power factors |A - r|^p are powers of r only for A = 0 (or p = 0).
  if ((f.A1 != 0 && f.p1 != 0) || (f.A2 != 0 && f.p2 != 0)) return false;
  Factor F;
  F.q = wp + f.p1 + f.p2;
  F.a = f.a1 + f.a2;
  F.b = f.b1 + f.b2;
  if (!isfinite(F.q) || !isfinite(F.a) || !isfinite(F.b)) return false;
  F.whole = whole(F.q, kMostWholePower, F.iq);
  // r^q is not integrable at 0 for q <= -1: left to the Romberg integration,
  // which reports the infinite sample.
  if (!F.whole && !(F.q > -1)) return false;
  F.ql = static_cast<long double>(F.q);
  F.al = static_cast<long double>(F.a);
  F.bl = static_cast<long double>(F.b);
  if (!(lo < hi)) {
    out.converged = true;
    return true;
  }
  // Passes with a finer share of the tolerance until the error bound is
  // within kTabulatedAccuracy of the integral of |y phi| (or, where the
  // integrand's signs cancel, within the Romberg tolerance of the integral).
  // The first share comes from a rough size of that integral from above; a
  // pass whose tolerance was not well below the size it found only narrows
  // the tolerance for the next one.
  RoughMagnitude rough_size(t, F, lo, hi);
  const long double rough = rough_size();
  out.evaluations += rough_size.work;
  long double tolerance = kTabulatedAccuracy * rough;
  for (int round = 1;; ++round) {
    Walk w(t, F, lo, hi, tolerance, rough);
    w.run();
    out.evaluations += w.work;
    out.steps = round;
    if (w.nonfinite) {
      out.nonfinite = true;
      out.value = nanq("");
      break;
    }
    out.value = w.value;
    out.magnitude = w.magnitude;
    out.error = static_cast<real>(w.error);
    const long double mag = static_cast<long double>(w.magnitude);
    const long double value = std::fabs(static_cast<long double>(w.value));
    const long double tol = static_cast<long double>(kQrombTolerance);
    const long double goal = std::max(1.0E-20L * mag, std::min(10 * kTabulatedAccuracy * mag, tol * value));
    if (!w.failed && w.error <= goal) {
      out.converged = true;
      break;
    }
    // A pass that met no share with its halvings meets none of a finer one.
    if (w.failed) break;
    const long double next = tolerance <= 1.0E-3L * mag ? goal / 2 : tolerance * 1.0E-8L;
    if (round == kMostRounds || !(next < tolerance)) break;
    tolerance = next;
  }
  romberg_evaluation_counter() += out.evaluations;
  return true;
}

}  // namespace krt
