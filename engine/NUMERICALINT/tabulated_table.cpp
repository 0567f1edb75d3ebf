// The tabulated reference function's table: its rows, the cubic of each
// segment and the moments of blocks of segments.
#include "NUMERICALINT/tabulated_table.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "NUMERICALINT/parallel.h"

namespace krt {

namespace {

std::uint64_t next_serial() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// 1 / (n) for the orders of the moments: the integral of s^n over [-1, 1]
// is 2 / (n + 1) for even n.
struct MomentConstants {
  real inv[kBlockOrder + 8];  // inv[n] = 1 / n, n >= 1
  real k3[kBlockOrder + 1];   // 2 j! / (j + 3)!
  real k4[kBlockOrder + 1];   // 6 j! / (j + 4)!
  real binom[kBlockOrder + 1][kBlockOrder + 1];
  MomentConstants() {
    inv[0] = 0;
    for (int n = 1; n < kBlockOrder + 8; ++n) inv[n] = real(1) / n;
    for (int j = 0; j <= kBlockOrder; ++j) {
      const real d3 = real(j + 1) * (j + 2) * (j + 3);
      k3[j] = 2 / d3;
      k4[j] = 6 / (d3 * (j + 4));
      for (int i = 0; i <= kBlockOrder; ++i) binom[j][i] = 0;
      binom[j][0] = 1;
      for (int i = 1; i <= j; ++i) binom[j][i] = binom[j - 1][i - 1] + (i <= j - 1 ? binom[j - 1][i] : real(0));
    }
  }
};

const MomentConstants& constants() {
  static const MomentConstants c;
  return c;
}

// Every rounding made in a moment, or in a coefficient of a cubic from its
// rows on, is at most this share of the sizes of the terms it is made from
// (at most a few hundred roundings of 2^-113 each, with ample room).
constexpr long double kSizeRounding = 0x1p-96L;

long double product_of(long double size, long double power) { return size > 0 ? size * power : 0.0L; }

// The sizes of the terms of a cubic of coefficient sizes p0..p3 where its
// variable t spans at most T (T >= 1): the sum of p_m T^m (infinite, not
// undefined, when T is).
long double terms_size(long double p0, long double p1, long double p2, long double p3, long double T) {
  return p0 + product_of(p1, T) + product_of(p2, T * T) + product_of(p3, T * T * T);
}

long double cubic_size(const SegmentCubic& c, long double T) {
  return terms_size(std::fabs(static_cast<long double>(c.p[0])), std::fabs(static_cast<long double>(c.p[1])),
                    std::fabs(static_cast<long double>(c.p[2])), std::fabs(static_cast<long double>(c.p[3])), T);
}

// The cubic of a segment around t0, in steps of tau: P(t0 + tau u).
LocalCubic local_in_t(const SegmentCubic& c, real t0, real tau) {
  const real* p = c.p;
  LocalCubic l;
  l.q[0] = p[0] + t0 * (p[1] + t0 * (p[2] + t0 * p[3]));
  l.q[1] = tau * (p[1] + t0 * (2 * p[2] + 3 * t0 * p[3]));
  l.q[2] = (tau * tau) * (p[2] + 3 * t0 * p[3]);
  l.q[3] = (tau * tau * tau) * p[3];
  return l;
}

}  // namespace

LocalCubic local_cubic(const SegmentCubic& c, real x0, real g) { return local_in_t(c, (x0 - c.r0) / c.h, g / c.h); }

long double local_cubic_rounding(const SegmentCubic& c, real x0, real g) {
  // With t0 = (x0 - r0) / h and tau = g / h, the terms of the local cubic
  // are at most those of the segment's where t spans |t0| + tau; the
  // rounding of p from the rows is at most a few ulps of the same sizes.
  const long double h = static_cast<long double>(c.h);
  const long double T = (std::fabs(static_cast<long double>(x0 - c.r0)) + std::fabs(static_cast<long double>(g))) / h;
  return kSizeRounding * cubic_size(c, T > 1 ? T : 1.0L);
}

LocalCubic middle_cubic(const SegmentCubic& c) {
  // local_in_t at t0 = tau = 1/2, with its halvings written out.
  const real half = real(0.5), quarter = real(0.25), eighth = real(0.125);
  const real* p = c.p;
  const real p3_8 = p[3] * eighth;
  LocalCubic l;
  l.q[3] = p3_8;
  l.q[2] = p[2] * quarter + 3 * p3_8;
  l.q[1] = (p[1] + p[2]) * half + 3 * p3_8;
  l.q[0] = p[0] + (p[1] * half + p[2] * quarter + p3_8);
  return l;
}

long double local_cubic_abs_bound(const LocalCubic& c, real g) {
  // Values and slopes (per unit of u) at u = -1 and u = 1, then the
  // Bernstein coefficients on [-1, 1]: the cubic is their weighted mean
  // with weights that integrate to a quarter each.
  const long double q0 = static_cast<long double>(c.q[0]), q1 = static_cast<long double>(c.q[1]);
  const long double q2 = static_cast<long double>(c.q[2]), q3 = static_cast<long double>(c.q[3]);
  const long double left = q0 - q1 + q2 - q3, right = q0 + q1 + q2 + q3;
  const long double dleft = q1 - 2 * q2 + 3 * q3, dright = q1 + 2 * q2 + 3 * q3;
  const long double sum = std::fabs(left) + std::fabs(left + 2 * dleft / 3) + std::fabs(right - 2 * dright / 3) +
                          std::fabs(right);
  // The bound holds with room for the rounding of the conversions.
  return sum / 4 * (2 * static_cast<long double>(g)) * (1 + 0x1p-40L);
}

TabulatedTable::TabulatedTable(const SharedArray1<RADIAL_TERM>& F) : serial_(next_serial()) {
  const std::size_t n = F.size() >= 3 ? F.size() - 2 : 0;
  r_.resize(n);
  y_.resize(n);
  k_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    r_[i] = F[i + 1].DATA_R;
    y_[i] = F[i + 1].DATA_F;
    k_[i] = F[i + 1].DATA_SLOPE;
  }
  if (n == 0) return;
  begin_ = max(r_[0], real(0));
  // The segment that holds r = 0 when the table starts below it.
  int k = 0;
  while (k + 1 < static_cast<int>(n) - 1 && r_[static_cast<std::size_t>(k) + 1] <= begin_) ++k;
  first_segment_ = k;
}

int TabulatedTable::segment_of(real r) const {
  const int n = rows();
  if (n < 2) return 0;
  // The last row whose radius is at or below r, kept within the segments.
  const auto it = std::upper_bound(r_.begin(), r_.end(), r);
  int k = static_cast<int>(it - r_.begin()) - 1;
  return std::clamp(k, 0, n - 2);
}

SegmentCubic TabulatedTable::cubic(int k) const {
  const std::size_t a = static_cast<std::size_t>(k), b = a + 1;
  SegmentCubic c;
  c.r0 = r_[a];
  c.h = r_[b] - r_[a];
  const real d = y_[b] - y_[a];
  c.p[0] = y_[a];
  c.p[1] = c.h * k_[a];
  c.p[2] = 3 * d - c.h * (2 * k_[a] + k_[b]);
  c.p[3] = c.h * (k_[a] + k_[b]) - 2 * d;
  return c;
}

const TabulatedTable::Blocks& TabulatedTable::blocks() const {
  std::call_once(built_, [this] { build_blocks(); });
  return blocks_;
}

namespace {

// A block of segments whose rounding bound exceeds this share of its
// integral of |y| (per unit of its variable) is built again by runs.
constexpr long double kRebuild = 0x1p-60L;
// A segment more than this many times narrower than its block's half-width
// is integrated on its own when the block is built by runs.
constexpr int kNarrowRatio = 1024;

// The moments of the segments a..b of a block, about its centre c in units
// of its half-width R, added into m[0..order]; the sizes of the terms they
// are made from added into `sizes`, and, when abs is given, the bound of
// their integral of |y| into *abs. wa and wb are the run's ends in the
// block's variable w = (r - c) / R: -1 and 1 at the block's ends.
//
// The cubics of neighbouring segments agree in value and slope at the row
// between them, so their difference is (r - r_i)^2 (alpha + beta (r - r_i)).
// With Q_k(w) the integral from the centre to w of segment k's cubic,
// extended, times w^j, the run's integral telescopes to its two ends and
// one term for each inner row:
//
//   m_j = Q_b(wb) - Q_a(wa)
//         + sum over inner rows of  alpha_i w_i^(j+3) 2 j!/(j+3)!  -  beta_i w_i^(j+4) 6 j!/(j+4)!,
//
// where alpha_i and beta_i are the jumps of y''/2 and y'''/6 at row i, in
// units of w. For smooth data the jumps are small, and every row costs a
// few operations per order. The terms of a segment are at most the sizes of
// its cubic where t = (r - r0) / h spans T = 2 R / h + 2 (cubic_size); at a
// block's end Q is taken at w = +-1, which stands for c +- R and not the
// end itself: that shift, below (|c| / R + 1) ulps, adds the end segment's
// size that many times.
void add_run(const TabulatedTable& t, int order, int a, int b, real wa, real wb, bool starts_block, bool ends_block,
             real c, real R, real* m, long double& sizes, long double* abs = nullptr) {
  const MomentConstants& K = constants();
  const real inv_r = 1 / R;
  real s3[kBlockOrder + 1] = {}, s4[kBlockOrder + 1] = {};
  // y''/2 at the end of the segment before, and its y'''/6, in units of w.
  real end2 = 0, end3 = 0;
  long double sum_abs = 0, sum_sizes = 0, size_a = 0, size_b = 0;
  const long double Rl = static_cast<long double>(R) * (1 + 0x1p-60L);
  long double yla = static_cast<long double>(t.value(a)), kla = static_cast<long double>(t.slope(a));
  for (int k = a; k <= b; ++k) {
    // The cubic in t = (r - r0) / h: p[0] + p[1] t + p[2] t^2 + p[3] t^3.
    const SegmentCubic cubic = t.cubic(k);
    const real ratio = R / cubic.h, r2 = ratio * ratio;
    const real start2 = cubic.p[2] * r2, p3r2 = cubic.p[3] * r2, third = p3r2 * ratio;
    if (k > a) {
      // The jumps of y''/2 and y'''/6 at row k.
      const real alpha = end2 - start2, beta = end3 - third;
      const real w = (cubic.r0 - c) * inv_r, w3 = w * w * w;
      real x = alpha * w3, y = beta * (w3 * w);
      for (int j = 0; j <= order; ++j) {
        s3[j] += x;
        s4[j] += y;
        x *= w;
        y *= w;
      }
    }
    end2 = start2 + 3 * p3r2;
    end3 = third;
    const long double hl = static_cast<long double>(cubic.h);
    const long double ylb = static_cast<long double>(t.value(k + 1)), klb = static_cast<long double>(t.slope(k + 1));
    sum_abs += segment_abs_bound(hl, yla, kla, ylb, klb);
    // cubic_size() with |p0| = |y_a| and |p1| = h |k_a| from the rows.
    const long double size = terms_size(std::fabs(yla), hl * std::fabs(kla) * (1 + 0x1p-60L),
                                        std::fabs(static_cast<long double>(cubic.p[2])),
                                        std::fabs(static_cast<long double>(cubic.p[3])), 2 * (Rl / hl) + 2);
    sum_sizes += size;
    if (k == a) size_a = size;
    if (k == b) size_b = size;
    yla = ylb;
    kla = klb;
  }
  if (abs != nullptr) *abs = sum_abs;
  const long double off = std::fabs(static_cast<long double>(c)) / static_cast<long double>(R) + 1;
  if (starts_block) sum_sizes += off * size_a;
  if (ends_block) sum_sizes += off * size_b;
  sizes += sum_sizes;
  // The two ends: each end segment's cubic in units of w around the centre.
  const LocalCubic e1 = local_cubic(t.cubic(b), c, R);
  const LocalCubic e0 = local_cubic(t.cubic(a), c, R);
  real pa[kBlockOrder + 5], pb[kBlockOrder + 5];
  pa[0] = pb[0] = 1;
  for (int n = 1; n <= order + 4; ++n) {
    pa[n] = starts_block ? real(0) : pa[n - 1] * wa;
    pb[n] = ends_block ? real(0) : pb[n - 1] * wb;
  }
  for (int j = 0; j <= order; ++j) {
    // Q(w) = sum q_p w^(p+j+1) / (p + j + 1); at w = +-1 the powers are signs.
    real q_end = 0, q_start = 0;
    for (int p = 0; p < 4; ++p) {
      const int n = p + j + 1;
      const real v = K.inv[n];
      q_end += (ends_block ? e1.q[p] : e1.q[p] * pb[n]) * v;
      q_start += (starts_block ? (n % 2 == 0 ? e0.q[p] : -e0.q[p]) : e0.q[p] * pa[n]) * v;
    }
    m[j] += (q_end - q_start) + (K.k3[j] * s3[j] - K.k4[j] * s4[j]);
  }
}

// Segment k of a block on its own, added into m[0..order]: with
// r = x0 + g s over the segment and its cubic Q(s) there, w = delta + sigma s
// and its part of m_j is
//   sigma sum_i C(j, i) delta^(j-i) sigma^i mu_i,   mu_i = integral over [-1, 1] of Q(s) s^i,
// made from terms at most the sizes of Q times (|delta| + sigma)^j.
void add_segment(const TabulatedTable& t, int order, int k, real c, real R, real* m, long double& sizes) {
  const MomentConstants& K = constants();
  const real inv_r = 1 / R;
  const SegmentCubic cubic = t.cubic(k);
  const real u0 = t.segment_lo(k), u1 = t.segment_hi(k);
  const real g = (u1 - u0) / 2, x0 = u0 + g;
  const LocalCubic q = local_cubic(cubic, x0, g);
  const real delta = (x0 - c) * inv_r, sigma = g * inv_r;
  real mu[kBlockOrder + 1], dpow[kBlockOrder + 1], spow[kBlockOrder + 1];
  dpow[0] = spow[0] = 1;
  for (int i = 0; i <= order; ++i) {
    mu[i] = i % 2 == 0 ? 2 * (q.q[0] * K.inv[i + 1] + q.q[2] * K.inv[i + 3])
                       : 2 * (q.q[1] * K.inv[i + 2] + q.q[3] * K.inv[i + 4]);
    if (i > 0) {
      dpow[i] = dpow[i - 1] * delta;
      spow[i] = spow[i - 1] * sigma;
    }
  }
  for (int j = 0; j <= order; ++j) {
    real sum = 0;
    for (int i = 0; i <= j; ++i) sum += K.binom[j][i] * dpow[j - i] * (spow[i] * mu[i]);
    m[j] += sigma * sum;
  }
  const long double spread = std::fabs(static_cast<long double>(delta)) + static_cast<long double>(sigma);
  const long double grow = spread > 1 ? std::pow(spread, order) : 1.0L;
  // Q's terms: those of the cubic where t spans |t0| + tau = 1 (or a little
  // less for a first segment clipped at r = 0).
  sizes += 2 * static_cast<long double>(sigma) * grow * cubic_size(cubic, 1);
}

// The moments of one block of segments first .. first + count - 1 over
// [lo, hi], scaled by its half-width (see the header), into m[0..order];
// the bounds of its integral of |y| and of its moments' rounding into abs and
// round. All the segments make one run (add_run); where that run's
// rounding bound exceeds kRebuild of abs / R and some segment is narrow,
// the block is made again by runs between its narrow segments, each of
// which is taken on its own (add_segment).
void block_moments(const TabulatedTable& t, int order, int first, int count, real lo, real hi, real* m,
                   long double& abs, long double& round) {
  const real c = (lo + hi) / 2, R = (hi - lo) / 2;
  const int last = first + count - 1;
  long double sizes = 0;
  for (int j = 0; j <= order; ++j) m[j] = 0;
  add_run(t, order, first, last, real(-1), real(1), true, true, c, R, m, sizes, &abs);
  round = kSizeRounding * sizes;
  if (round * static_cast<long double>(R) <= kRebuild * abs) return;
  const auto narrow = [&](int k) { return !(R <= kNarrowRatio * (t.radius(k + 1) - t.radius(k))); };
  bool any_narrow = false;
  for (int k = first; k <= last && !any_narrow; ++k) any_narrow = narrow(k);
  if (!any_narrow) return;
  sizes = 0;
  for (int j = 0; j <= order; ++j) m[j] = 0;
  const real inv_r = 1 / R;
  for (int k = first; k <= last;) {
    if (narrow(k)) {
      add_segment(t, order, k, c, R, m, sizes);
      ++k;
      continue;
    }
    int b = k;
    while (b < last && !narrow(b + 1)) ++b;
    const real wa = k == first ? real(-1) : (t.radius(k) - c) * inv_r;
    const real wb = b == last ? real(1) : (t.radius(b + 1) - c) * inv_r;
    add_run(t, order, k, b, wa, wb, k == first, b == last, c, R, m, sizes);
    k = b + 1;
  }
  round = kSizeRounding * sizes;
}

// The moments of a parent block from those of its children: each child's
// moments taken about the parent's centre and scaled by its half-width.
// With delta and scale the child's centre and half-width in the parent's
// variable, |delta| + scale is at most 1 (but for the rounding of the
// centres), so each child's part of m_j is made from terms at most scale
// times the child's largest moment, and carries its rounding bound times
// scale.
void parent_moments(int order, const TabulatedBlock* children, const real* child_m, int count, real lo, real hi,
                    real* m, long double& round) {
  const MomentConstants& K = constants();
  const real c = (lo + hi) / 2, R = (hi - lo) / 2;
  for (int j = 0; j <= order; ++j) m[j] = 0;
  long double bound = 0;
  for (int k = 0; k < count; ++k) {
    const TabulatedBlock& b = children[k];
    const real* mc = child_m + static_cast<std::size_t>(k) * (order + 1);
    const real rc = (b.hi - b.lo) / 2;
    const real delta = ((b.lo + b.hi) / 2 - c) / R, scale = rc / R;
    // integral of y ((r - c)/R)^j dr / R = sum_i C(j,i) delta^(j-i) scale^(i+1) m_i.
    real dpow[kBlockOrder + 1], spow[kBlockOrder + 2];
    dpow[0] = 1;
    spow[0] = 1;
    for (int i = 1; i <= order; ++i) dpow[i] = dpow[i - 1] * delta;
    for (int i = 1; i <= order + 1; ++i) spow[i] = spow[i - 1] * scale;
    long double largest = 0;
    for (int j = 0; j <= order; ++j) {
      real sum = 0;
      for (int i = 0; i <= j; ++i) sum += K.binom[j][i] * dpow[j - i] * (spow[i + 1] * mc[i]);
      m[j] += sum;
      largest = std::max(largest, std::fabs(static_cast<long double>(mc[j])));
    }
    const long double sl = static_cast<long double>(scale);
    const long double spread = std::fabs(static_cast<long double>(delta)) + sl;
    const long double grow = spread > 1 ? std::pow(spread, order) : 1.0L;
    bound += sl * grow * (b.round + kSizeRounding * largest);
  }
  round = bound * (1 + 0x1p-40L);
}

}  // namespace

void TabulatedTable::build_blocks() const {
  Blocks& B = blocks_;
  const int first = first_segment_;
  const int count = segments() - first;
  if (count <= 0 || !(begin_ < end())) return;
  const int order = rows() > kLargeTable ? kLargeTableBlockOrder : kBlockOrder;
  B.order = order;
  const std::size_t kM = static_cast<std::size_t>(order) + 1;
  // Level 1: blocks of segments, built in parallel (each on its own).
  {
    const int nb = (count + kBlockFanOut - 1) / kBlockFanOut;
    std::vector<TabulatedBlock> level(static_cast<std::size_t>(nb));
    std::vector<real> m(static_cast<std::size_t>(nb) * kM);
    parallel_for(static_cast<std::size_t>(nb), [&](std::size_t b) {
      TabulatedBlock& blk = level[b];
      blk.first = first + static_cast<int>(b) * kBlockFanOut;
      blk.count = std::min(kBlockFanOut, first + count - blk.first);
      blk.lo = segment_lo(blk.first);
      blk.hi = segment_hi(blk.first + blk.count - 1);
      block_moments(*this, order, blk.first, blk.count, blk.lo, blk.hi, &m[b * kM], blk.abs, blk.round);
      for (int k = blk.first; k < blk.first + blk.count; ++k)
        if (!(static_cast<long double>(segment_lo(k)) < static_cast<long double>(segment_hi(k))))
          blk.distinct_ends = false;
    });
    B.levels.push_back(std::move(level));
    B.moments.push_back(std::move(m));
  }
  // The levels above, until one block holds everything.
  while (B.levels.back().size() > 1) {
    const std::vector<TabulatedBlock>& below = B.levels.back();
    const std::vector<real>& below_m = B.moments.back();
    const int nbelow = static_cast<int>(below.size());
    const int nb = (nbelow + kBlockFanOut - 1) / kBlockFanOut;
    std::vector<TabulatedBlock> level(static_cast<std::size_t>(nb));
    std::vector<real> m(static_cast<std::size_t>(nb) * kM);
    for (int b = 0; b < nb; ++b) {
      TabulatedBlock& blk = level[static_cast<std::size_t>(b)];
      blk.first = b * kBlockFanOut;
      blk.count = std::min(kBlockFanOut, nbelow - blk.first);
      const TabulatedBlock* kids = &below[static_cast<std::size_t>(blk.first)];
      blk.lo = kids[0].lo;
      blk.hi = kids[blk.count - 1].hi;
      blk.abs = 0;
      for (int k = 0; k < blk.count; ++k) {
        blk.abs += kids[k].abs;
        blk.distinct_ends = blk.distinct_ends && kids[k].distinct_ends;
      }
      parent_moments(order, kids, &below_m[static_cast<std::size_t>(blk.first) * kM], blk.count, blk.lo, blk.hi,
                     &m[static_cast<std::size_t>(b) * kM], blk.round);
    }
    B.levels.push_back(std::move(level));
    B.moments.push_back(std::move(m));
  }
}

void attach_tabulated_table(GLOBAL& s) { s.FDP_TABLE = std::make_shared<const TabulatedTable>(s.F); }

std::shared_ptr<const TabulatedTable> tabulated_table(const GLOBAL& s) {
  if (s.FDP_TABLE) return s.FDP_TABLE;
  return std::make_shared<const TabulatedTable>(s.F);
}

}  // namespace krt
