// The tabulated reference function as the overlap integrals take it.
//
// When the data file has been read, its rows are copied once into a table
// that every copy of the state shares (GLOBAL::FDP_TABLE). Between two rows
// the function is the cubic that takes their values and slopes (INTERPOLA);
// the integration range is the data range from r = 0 on, so a segment that
// holds r = 0 is clipped there and rows below 0 take no part.
//
// Built on first use, the table also holds the moments of blocks of
// consecutive segments: a block of 32 segments, a block of 32 such blocks,
// and so on up to one block over the whole range. A block over [lo, hi],
// with centre c = (lo + hi) / 2 and half-width R = (hi - lo) / 2, holds
//
//   m_j = integral over [lo, hi] of y(r) ((r - c) / R)^j dr / R,   j = 0..order,
//
// as the cubics give them, a bound of the integral of |y| over the block and
// a bound of the rounding its moments carry. The order is kBlockOrder, or
// kLargeTableBlockOrder for a table of more than kLargeTable rows, where
// building the moments costs more than the narrower blocks it saves. An
// overlap with a smooth factor phi(r) then takes a whole block at once from
// the Taylor expansion of phi at its centre (tabulated_integrals.h),
// whatever the digits or the slopes of the rows, and whatever their steps.
//
// The moments of a block of segments come from the jumps of y'' and y''' at
// its inner rows, scaled by (block width / segment width)^2 and ^3: cheap,
// and exact but for rounding, which the scaling raises where a segment is
// far narrower than its block and its cubic bends by the rounding of its
// rows (two rows a few digits apart). The rounding bound counts it, from
// the sizes of the terms summed. A block whose bound exceeds 2^-60 of its
// integral of |y| is built again with each segment more than 1024 times
// narrower than its half-width integrated on its own, so that a row written
// twice costs nothing more; a block of the level above takes its children's
// bounds along with their moments.
// The integrals take a block only where its rounding is within its share
// of their tolerance, else its parts.
//
// The table is read only once built; it is safe to use from several threads.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// Moments of a block: orders 0..kBlockOrder, or 0..kLargeTableBlockOrder
// for a table of more than kLargeTable rows.
inline constexpr int kBlockOrder = 16;
inline constexpr int kLargeTableBlockOrder = 8;
inline constexpr int kLargeTable = 1 << 17;
// Segments (or blocks) gathered into one block of the next level.
inline constexpr int kBlockFanOut = 32;

// The cubic of one segment as a polynomial in its own variable t, the
// segment's radii at t = 0 and t = 1: p[0] + p[1] t + p[2] t^2 + p[3] t^3.
struct SegmentCubic {
  real r0 = 0, h = 0;  // first radius and length of the segment
  real p[4] = {0, 0, 0, 0};
};

// The cubic around x0, with u = (r - x0) / g for a half-width g:
// q[0] + q[1] u + q[2] u^2 + q[3] u^3.
struct LocalCubic {
  real q[4] = {0, 0, 0, 0};
};

// Bound of the integral of |y| over a segment of length h from the values
// and slopes at its ends: the cubic's Bernstein coefficients y0, y0 + h k0 / 3,
// y1 - h k1 / 3, y1 are non-negative weights' coefficients that integrate to
// a quarter each.
inline long double segment_abs_bound(long double h, long double y0, long double k0, long double y1, long double k1) {
  const long double third = h / 3;
  return h / 4 * (std::fabs(y0) + std::fabs(y0 + third * k0) + std::fabs(y1 - third * k1) + std::fabs(y1)) *
         (1 + 0x1p-40L);
}

// The segment's cubic around x0 in units of g.
LocalCubic local_cubic(const SegmentCubic& c, real x0, real g);
// Bound of the errors of the four coefficients of local_cubic(c, x0, g),
// added up, against the cubic its rows define exactly: the rounding of the
// segment's cubic from the rows and of the conversion, for x0 and g above
// underflow.
long double local_cubic_rounding(const SegmentCubic& c, real x0, real g);
// The same around the segment's middle in units of half its length (no
// division).
LocalCubic middle_cubic(const SegmentCubic& c);

// Bound of the integral of |P| over [x0 - g, x0 + g] for a cubic given
// around x0 in units of g (LocalCubic): from its Bernstein coefficients.
long double local_cubic_abs_bound(const LocalCubic& c, real g);

struct TabulatedBlock {
  real lo = 0, hi = 0;     // the block's range
  long double abs = 0;     // bound of the integral of |y| over the block
  // Bound of the error of each of its moments m_j, against those of the
  // cubics its rows define exactly.
  long double round = 0;
  int first = 0, count = 0;  // its segments (level 1) or its blocks of the level below
  // The two ends of every segment of the block (within the integration
  // range) stay apart when converted to long double.
  bool distinct_ends = true;
};

class TabulatedTable {
 public:
  // The rows 1..N of F (radius, value, slope). Radii rise.
  explicit TabulatedTable(const SharedArray1<RADIAL_TERM>& F);

  // Distinct for every table built in this process: the integral cache
  // keys the integrals of the table by it.
  std::uint64_t serial() const { return serial_; }

  int rows() const { return static_cast<int>(r_.size()); }
  // Row i (0-based): radius, value, slope.
  const real& radius(int i) const { return r_[static_cast<std::size_t>(i)]; }
  const real& value(int i) const { return y_[static_cast<std::size_t>(i)]; }
  const real& slope(int i) const { return k_[static_cast<std::size_t>(i)]; }
  // The integration range of the table: [max(first radius, 0), last radius];
  // empty (begin >= end) when the table ends at or below 0.
  real begin() const { return begin_; }
  real end() const { return r_.empty() ? real(0) : r_.back(); }

  // Segments 0 .. segments() - 1 between rows k and k + 1 (0-based), from
  // the one that holds begin() on.
  int first_segment() const { return first_segment_; }
  int segments() const { return rows() < 2 ? 0 : rows() - 1; }
  // The segment's range within the integration range.
  real segment_lo(int k) const { return k == first_segment_ ? begin_ : r_[static_cast<std::size_t>(k)]; }
  real segment_hi(int k) const { return r_[static_cast<std::size_t>(k) + 1]; }
  // The segment whose cubic holds r: the last one whose first radius is at
  // or below r, the first segment below its first radius and the last one
  // from its last radius on.
  int segment_of(real r) const;
  SegmentCubic cubic(int k) const;

  // The blocks, level 1 (blocks of segments) upwards; the last level holds
  // one block. Built on the first call.
  struct Blocks {
    std::vector<std::vector<TabulatedBlock>> levels;
    int order = 0;  // of the moments
    // moments[level][block * (order + 1) + j]
    std::vector<std::vector<real>> moments;
  };
  const Blocks& blocks() const;

 private:
  void build_blocks() const;

  std::uint64_t serial_ = 0;
  std::vector<real> r_, y_, k_;
  real begin_ = 0;
  int first_segment_ = 0;
  mutable std::once_flag built_;
  mutable Blocks blocks_;
};

// Copies the rows of s.F into a new table and attaches it to the state
// (FDP_TABLE). The data-file reader calls it once the rows are read; a
// state built by hand calls it once its rows are set.
void attach_tabulated_table(GLOBAL& s);

// The state's table; one built from its rows (and not kept) when none is
// attached.
std::shared_ptr<const TabulatedTable> tabulated_table(const GLOBAL& s);

}  // namespace krt
