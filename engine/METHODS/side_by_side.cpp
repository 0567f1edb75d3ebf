/*
 * Keeps, under one mutex, the per-iteration records of two runs of one fit and decides once, from
 * the two records of a single iteration, which run is left. Each run calls arrived after each of
 * its iterations, in order. The first call that finds both records of an iteration and a meeting
 * fixes left_ and left_at_ for good, and every later call only reports that choice. The free
 * functions feed arrived from a run's state, and KEPT_START and KEPT_SCAN_START pick the fit that
 * stands once the runs have ended.
 */
#include "METHODS/side_by_side.h"

#include "LIBRARY/format.h"
#include "METHODS/method_support.h"
#include "METHODS/methods.h"

namespace krt {

bool SideBySide::met(const Record& a, const Record& b) const {
  if (!a.comparable || !b.comparable || a.beta.size() != b.beta.size()) return false;
  // Index 0 of beta is unused, so the loop starts at 1. A non-positive exponent ends the
  // comparison before its log ratio is taken.
  for (std::size_t i = 1; i < a.beta.size(); ++i) {
    if (!(a.beta[i] > 0 && b.beta[i] > 0)) return false;
    if (!(abs(log(a.beta[i] / b.beta[i])) <= MEET_DISTANCE)) return false;
  }
  // Example: errors 1.00 and 0.995 differ by 0.005, which is within 0.01 times 1.00, so they meet.
  return abs(a.error - b.error) <= ERROR_SHARE * max(a.error, b.error);
}

bool SideBySide::arrived(int side, int iteration, const Array1<real>& beta, real error, bool comparable,
                         bool damped) {
  std::lock_guard<std::mutex> lock(mu_);
  // The choice is final. A left run that is ahead learns of it here, at its next iteration.
  if (left_ != NONE) return left_ == side;
  std::vector<Record>& mine = records_[side];
  // Records come in the order of the iterations; one out of order is not kept.
  if (iteration != static_cast<int>(mine.size()) + 1) return false;
  mine.push_back({beta, error, comparable, damped});
  const std::vector<Record>& theirs = records_[1 - side];
  // While the other run lags, nothing is decided; its own call for this iteration does the
  // comparison.
  if (static_cast<int>(theirs.size()) < iteration) return false;  // the other run decides there
  const Record& other = theirs[static_cast<std::size_t>(iteration) - 1];
  if (!met(mine.back(), other)) return false;
  const Record& weight = side == WEIGHT ? mine.back() : other;
  const Record& decay = side == DECAY ? mine.back() : other;
  // The test is strict, so equal errors leave the weight start.
  if (weight.damped != decay.damped)
    left_ = weight.damped ? WEIGHT : DECAY;
  else
    left_ = weight.error < decay.error ? DECAY : WEIGHT;
  left_at_ = iteration;
  return left_ == side;
}

int SideBySide::left_side() const {
  std::lock_guard<std::mutex> lock(mu_);
  return left_;
}

int SideBySide::left_at() const {
  std::lock_guard<std::mutex> lock(mu_);
  return left_at_;
}

bool comparable_with_the_other_start(const GLOBAL& s, real E, bool cancelling) {
  return isfinite(E) && s.NUM_ERROR == 0 && !cancelling &&
         method_support::closest_pair(s, method_support::exponents_of(s)) >= SideBySide::APART_DISTANCE;
}

bool LEAVE_THIS_START(GLOBAL& s, int iteration, real E, bool cancelling, bool damped) {
  if (s.SIDE_BY_SIDE == nullptr) return false;
  return s.SIDE_BY_SIDE->arrived(s.SIDE, iteration, method_support::exponents_of(s), E,
                                 comparable_with_the_other_start(s, E, cancelling), damped);
}

bool LEAVE_THIS_START(GLOBAL& s, int iteration, real E) {
  if (s.SIDE_BY_SIDE == nullptr) return false;
  // Cancellation is worked out only for a run side by side, since the check above returns first.
  return LEAVE_THIS_START(s, iteration, E, COEFFICIENT_CANCELLATION(s) > CANCELLING_RATIO, false);
}

bool START_LEFT(const GLOBAL& s) { return s.SIDE_BY_SIDE != nullptr && s.SIDE_BY_SIDE->left_side() == s.SIDE; }

KeptStart KEPT_START(bool weight_ended_well, bool decay_ended_well, int left, real weight_error, real decay_error) {
  // A run that was left never counts as good, whatever its end.
  const bool weight_good = weight_ended_well && left != SideBySide::WEIGHT;
  const bool decay_good = decay_ended_well && left != SideBySide::DECAY;
  // Example: with decay left and neither run good, the weight start stands with message 0.
  if (!weight_good && !decay_good) return {left == SideBySide::DECAY ? SideBySide::WEIGHT : SideBySide::DECAY, 0};
  const bool alike = weight_good && decay_good && same_list_number_field(weight_error, decay_error);
  const bool weight_kept = weight_good && (!decay_good || (!alike && weight_error < decay_error));
  const int side = weight_kept ? SideBySide::WEIGHT : SideBySide::DECAY;
  if (left != SideBySide::NONE) return {side, weight_kept ? 2779 : 2780};
  if (alike) return {side, 2781};
  return {side, weight_kept ? 2777 : 2778};
}

KeptScanStart KEPT_SCAN_START(bool scan_ended_well, bool automatic_ended_well, real scan_error, real automatic_error) {
  // The scan start is kept only if it ended well; otherwise the automatic fit stands.
  if (!scan_ended_well) return {false, automatic_ended_well ? 2903 : 0};
  if (!automatic_ended_well) return {true, 2901};
  if (same_list_number_field(scan_error, automatic_error)) return {true, 2902};
  return scan_error < automatic_error ? KeptScanStart{true, 2901} : KeptScanStart{false, 2903};
}

}  // namespace krt
