#include "FILES/radius_advice.h"

#include <quadmath.h>

#include <algorithm>
#include <array>

namespace krt::data_detail {

namespace {

// Two units: the most a pair that rounding stopped steps by next to it. A
// grid finer than its unit steps by 0 or 1 unit; a grid on a half-unit
// offset (bin centres 0.05, 0.15, ... written with one decimal) rounds to
// steps of 0 and 2.
constexpr int kStillUnits = 2;
// One unit on both sides: the footprint of rounding, where the grid goes on
// as finely before the pair as after it. A radius typed one unit low (the
// radius of the row before typed again) leaves a step of two after it.
constexpr int kRoundingUnits = 1;
// Four units of F's last written digit: F's own rounding moves each value
// by up to half a unit, so a change of four units is one F made.
constexpr int kFUnits = 4;
// A third to three times: over neighbouring steps of one grid a smooth F
// changes by nearly as much; F's own rounding (a unit against four or
// more) and its curvature stay well within this ratio, while a row entered
// twice repeats F and a joint jumps it.
constexpr int kFRatio = 3;
// Ten rows and three pairs: how soon rounding that stopped the radii once
// stops them again. A grid finer than its unit by a tenth or more stands
// still again within ten rows; three more pairs alike in a stretch where F
// cannot tell are more than rows entered twice by hand.
constexpr int kLookRows = 10;
constexpr int kMorePairs = 3;

// The part of a sum of magnitudes that the rounding of its numbers to
// quadruple precision (and of a power of ten) may take or give.
__float128 rounding_of(__float128 magnitudes) { return scalbnq(magnitudes, -100); }

// Whether the radius of row N lies in the decade of a pair at radius P.
bool in_decade(const RowMark& n, const RowMark& p) { return n.r_zero || p.r_zero || n.r_decade == p.r_decade; }

enum class FSays {
  CannotTell,      // F changes by less than four units on both steps next to the pair
  GoesOn,          // F changes through the pair as on the step next to it
  RepeatsOrJumps,  // F changes on the step next to the pair, but not so through it
};

// One unit of the finest last written digit among B, C and those of A and
// D (either may be null): of the rows in the pair's decade, or with
// ANY_DECADE of all four. The pair's unit keeps to its decade, as a row of
// a finer decade writes more digits without the grid being finer; the
// steps that show rounding on both sides are measured in the digits of all
// four rows, so that a radius just past a power of ten typed as the one
// before (0.5, 1, 1, 2 by printf %g) steps by more than one unit.
__float128 finest_unit(const RowMark* a, const RowMark& b, const RowMark& c, const RowMark* d, bool any_decade) {
  long long digit = std::min(b.r_digit, c.r_digit);
  for (const RowMark* n : {a, d})
    if (n != nullptr && (any_decade || in_decade(*n, b))) digit = std::min(digit, n->r_digit);
  return power_of_ten(digit);
}

// Rows B, C that hold one radius, A the row before them and D the row
// after them where the table has them.
struct Pair {
  const RowMark* a;
  const RowMark& b;
  const RowMark& c;
  const RowMark* d;
  __float128 unit = finest_unit(a, b, c, d, false);

  // Whether the radii rise from FROM to TO by 0 to UNITS units of WHOSE.
  static bool rises_within(const RowMark* from, const RowMark* to, int units, __float128 whose) {
    if (from == nullptr || to == nullptr) return false;
    const __float128 slack = rounding_of(fabsq(from->r) + fabsq(to->r) + units * whose);
    const __float128 step = to->r - from->r;
    return step >= -slack && step <= units * whose + slack;
  }
  bool stands_still() const {
    return rises_within(a, &b, kStillUnits, unit) || rises_within(&c, d, kStillUnits, unit);
  }
  // The radii step by at most one unit of the four rows on both sides of
  // the pair, as they go on where rounding stopped them.
  bool steps_as_rounded() const {
    const __float128 finest = finest_unit(a, b, c, d, true);
    return rises_within(a, &b, kRoundingUnits, finest) && rises_within(&c, d, kRoundingUnits, finest);
  }

  FSays f_says() const {
    const std::array<std::array<const RowMark*, 2>, 2> steps{{{a, &b}, {&c, d}}};
    for (const auto& [from, to] : steps) {
      if (!rises_within(from, to, kStillUnits, unit)) continue;
      const __float128 f_unit = power_of_ten(std::min({from->f_digit, to->f_digit, b.f_digit, c.f_digit}));
      const __float128 step = to->f - from->f;
      if (!(fabsq(step) + rounding_of(fabsq(from->f) + fabsq(to->f)) >= kFUnits * f_unit)) continue;
      const __float128 change = c.f - b.f;
      const bool along = change != 0 && (change > 0) == (step > 0);
      return along && kFRatio * fabsq(change) >= fabsq(step) && fabsq(change) <= kFRatio * fabsq(step)
                 ? FSays::GoesOn
                 : FSays::RepeatsOrJumps;
    }
    return FSays::CannotTell;
  }
};

}  // namespace

bool radii_rounded(const RowMark* before_that, const RowMark& before, const RowMark& refused,
                   const NextRowMark& next) {
  // W holds rows k - 2 to k + 1 around the pair k - 1, k: first rows i - 2 to
  // i + 1.
  std::array<RowMark, 4> w;
  if (before_that != nullptr) w[0] = *before_that;
  w[1] = before;
  w[2] = refused;
  bool ahead = next(w[3], w[2]);
  const Pair pair{before_that != nullptr ? &w[0] : nullptr, w[1], w[2], ahead ? &w[3] : nullptr};
  if (!pair.stands_still()) return false;
  const FSays f = pair.f_says();
  if (f == FSays::GoesOn && pair.steps_as_rounded()) return true;
  // The pairs after it: within the ten rows after row i, or where F neither
  // repeats nor jumps through the refused pair, as far as the rows go. Four
  // marks at a time: constant memory, one pass.
  int unclear = 0;
  for (int k = 1; ahead && (k <= kLookRows || f != FSays::RepeatsOrJumps); ++k) {
    w[0] = w[1];
    w[1] = w[2];
    w[2] = w[3];
    ahead = next(w[3], w[2]);
    if (!w[2].radius_again) continue;
    const Pair later{&w[0], w[1], w[2], ahead ? &w[3] : nullptr};
    if (!later.stands_still()) continue;
    const FSays says = later.f_says();
    if (says == FSays::GoesOn || (says == FSays::CannotTell && ++unclear >= kMorePairs)) return true;
  }
  return false;
}

}  // namespace krt::data_detail
