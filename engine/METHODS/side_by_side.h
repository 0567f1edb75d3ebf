// Two runs of one fit from the two automatic starts, side by side, that meet
// on the way to the same minimum.
//
// After each iteration a run tells where it stands: its exponents, its fit
// error (for methods 2 to 4 their own objective) and whether it may be
// compared at all. Where both runs stand, at the same iteration, with every
// exponent within MEET_DISTANCE of the other run's (in log, Gaussian by
// Gaussian), their errors within ERROR_SHARE, each run's exponents well apart
// (closest pair at least APART_DISTANCE) and its coefficients not cancelling,
// they have met: from there both go on to the same minimum, and one is left
// there. That is a run taking damped steps where the other takes full ones
// (full Taylor steps close in on a minimum far faster), else the one with the
// higher error (the weight start where they are alike). A merged pair is
// never compared: runs that pass near the same merge may part again to
// different ends.
//
// The runs do not wait for each other. The meeting is decided by whichever
// run reaches an iteration second, from the two records of that iteration
// alone, in the order of the iterations; a run that is left while ahead
// learns it at its next iteration. So which run is left, and where, does not
// depend on the threads, nor on which run goes first on a single thread.
#pragma once

#include <mutex>
#include <vector>

#include "GLOBAL/global.h"

namespace krt {

class SideBySide {
 public:
  // The runs: the start from the function's weight and the one from its decay.
  static constexpr int WEIGHT = 0, DECAY = 1;
  static constexpr int NONE = -1;

  // Exponents nearer than this in log (0.1 %) have met.
  static constexpr real MEET_DISTANCE = 1.0E-3Q;
  // A run compared has no two exponents of one power nearer than this,
  // relative to the larger (a tenth): far from any merge.
  static constexpr real APART_DISTANCE = 1.0E-1Q;
  // The two fit errors of a meeting agree within this share of the larger.
  static constexpr real ERROR_SHARE = 1.0E-2Q;

  // Run `side` after its iteration `iteration` (1, 2, ... in order): the
  // exponents of its Gaussians (1-based), its fit error, whether it may be
  // compared (finite, no malfunction, no close pair, coefficients that do not
  // cancel) and whether it takes damped steps. True when this run is left: it
  // ends here, and its end counts for nothing.
  bool arrived(int side, int iteration, const Array1<real>& beta, real error, bool comparable, bool damped);

  // The run left (NONE while both go on) and the iteration where it was.
  int left_side() const;
  int left_at() const;

 private:
  struct Record {
    Array1<real> beta;
    real error = 0;
    bool comparable = false;
    bool damped = false;
  };
  bool met(const Record& a, const Record& b) const;

  mutable std::mutex mu_;
  std::vector<Record> records_[2];  // records_[side][iteration - 1]
  int left_ = NONE;
  int left_at_ = 0;
};

// Which of the two runs stands once both have ended: of those that ended
// well (and were not left), the one with the lower fit error, the decay
// start where the errors print alike (to the digits of the report); where
// neither ended well, the decay start (the weight start where decay was
// left). message is the console's word on it: 2779 or 2780 where one was
// left, 2781 where both ended alike, 2777 or 2778 where the other did not end
// well or ended higher, 0 where neither ended well.
struct KeptStart {
  int side;
  int message;
  bool operator==(const KeptStart&) const = default;
};
KeptStart KEPT_START(bool weight_ended_well, bool decay_ended_well, int left, real weight_error, real decay_error);

// Which fit stands where a radius scan's run after the first ran a third
// start, the exponents fitted at the radius before, beside the two automatic
// ones (whose fit kept, by KEPT_START, is the automatic one here): of those
// that ended well, the one with the lower fit error, the third start's where
// the errors print alike (to the digits of the report), so that the scan
// stays on the minimum it follows; where neither ended well, the automatic
// one. message is the console's word on it: 2901 where the automatic one did
// not end well or ended higher, 2902 where both ended alike, 2903 where the
// third start did not end well or ended higher, 0 where neither ended well.
struct KeptScanStart {
  bool scan_start;
  int message;
  bool operator==(const KeptScanStart&) const = default;
};
KeptScanStart KEPT_SCAN_START(bool scan_ended_well, bool automatic_ended_well, real scan_error, real automatic_error);

// Whether a run of the fit in s may be compared with the other run: its fit
// error E is a finite number, no malfunction was met, no two exponents of one
// power lie within APART_DISTANCE and the coefficients do not cancel.
bool comparable_with_the_other_start(const GLOBAL& s, real E, bool cancelling);

// For a run that is one of two side by side (s.SIDE_BY_SIDE set): tells the
// other where it stands after iteration `iteration` (its fit error E, whether
// its coefficients cancel and whether it takes damped steps) and returns true
// when it is left there. False for a run on its own.
bool LEAVE_THIS_START(GLOBAL& s, int iteration, real E, bool cancelling, bool damped);

// The same for a run that takes no damped steps, whose coefficients in G are
// those of its exponents: whether they cancel is worked out here, and only
// for a run side by side.
bool LEAVE_THIS_START(GLOBAL& s, int iteration, real E);

// True for a run side by side that was left: whatever it did since counts
// for nothing.
bool START_LEFT(const GLOBAL& s);

}  // namespace krt
