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

// The moments of one block of segments first .. first + count - 1 over
// [lo, hi], scaled by its half-width (see the header), into m[0..order].
//
// The cubics of neighbouring segments agree in value and slope at the row
// between them, so their difference is (r - r_i)^2 (alpha + beta (r - r_i)).
// With Q_k(w) the integral from the centre to w of segment k's cubic,
// extended, times w^j, the block's integral telescopes to the two ends and
// one term for each inner row:
//
//   m_j = Q_last(1) - Q_first(-1)
//         + sum over inner rows of  alpha_i w_i^(j+3) 2 j!/(j+3)!  -  beta_i w_i^(j+4) 6 j!/(j+4)!,
//
// in the block's variable w = (r - c) / R, where alpha_i and beta_i are the
// jumps of y''/2 and y'''/6 at row i. For smooth data the jumps are small,
// and every row costs a few operations per order.
void block_moments(const TabulatedTable& t, int order, int first, int count, real lo, real hi, real* m,
                   long double& abs) {
  const MomentConstants& K = constants();
  const real c = (lo + hi) / 2, R = (hi - lo) / 2, inv_r = 1 / R;
  real s3[kBlockOrder + 1] = {}, s4[kBlockOrder + 1] = {};
  long double sum_abs = 0;
  long double yla = static_cast<long double>(t.value(first)), kla = static_cast<long double>(t.slope(first));
  // y''/2 at the end of the segment before, and its y'''/6, in units of w.
  real end2 = 0, end3 = 0;
  for (int k = first; k < first + count; ++k) {
    // The cubic in t = (r - r0) / h: p[0] + p[1] t + p[2] t^2 + p[3] t^3.
    const SegmentCubic cubic = t.cubic(k);
    const real ratio = R / cubic.h, r2 = ratio * ratio;
    const real start2 = cubic.p[2] * r2, p3r2 = cubic.p[3] * r2, third = p3r2 * ratio;
    if (k > first) {
      // The jumps of y''/2 and y'''/6 at row k.
      const real alpha = end2 - start2, beta = end3 - third;
      const real w = (cubic.r0 - c) * inv_r, w3 = w * w * w;
      real a = alpha * w3, b = beta * (w3 * w);
      for (int j = 0; j <= order; ++j) {
        s3[j] += a;
        s4[j] += b;
        a *= w;
        b *= w;
      }
    }
    end2 = start2 + 3 * p3r2;
    end3 = third;
    const long double ylb = static_cast<long double>(t.value(k + 1)), klb = static_cast<long double>(t.slope(k + 1));
    sum_abs += segment_abs_bound(static_cast<long double>(cubic.h), yla, kla, ylb, klb);
    yla = ylb;
    kla = klb;
  }
  abs = sum_abs;
  // The two ends: each end segment's cubic in units of w around the centre.
  const LocalCubic e1 = local_cubic(t.cubic(first + count - 1), c, R);
  const LocalCubic e0 = local_cubic(t.cubic(first), c, R);
  for (int j = 0; j <= order; ++j) {
    // Q(1) = sum q_m / (m + j + 1); Q(-1) = sum q_m (-1)^(m+j+1) / (m + j + 1).
    real q_end = 0, q_start = 0;
    for (int p = 0; p < 4; ++p) {
      const real w = K.inv[p + j + 1];
      q_end += e1.q[p] * w;
      q_start += ((p + j + 1) % 2 == 0 ? e0.q[p] : -e0.q[p]) * w;
    }
    m[j] = (q_end - q_start) + (K.k3[j] * s3[j] - K.k4[j] * s4[j]);
  }
}

// The moments of a parent block from those of its children: each child's
// moments taken about the parent's centre and scaled by its half-width.
void parent_moments(int order, const TabulatedBlock* children, const real* child_m, int count, real lo, real hi,
                    real* m) {
  const MomentConstants& K = constants();
  const real c = (lo + hi) / 2, R = (hi - lo) / 2;
  for (int j = 0; j <= order; ++j) m[j] = 0;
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
    for (int j = 0; j <= order; ++j) {
      real sum = 0;
      for (int i = 0; i <= j; ++i) sum += K.binom[j][i] * dpow[j - i] * (spow[i + 1] * mc[i]);
      m[j] += sum;
    }
  }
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
      block_moments(*this, order, blk.first, blk.count, blk.lo, blk.hi, &m[b * kM], blk.abs);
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
                     &m[static_cast<std::size_t>(b) * kM]);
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
