// The accuracy of the fit error, and the end of a method's run whose best
// fit is already at it (see methods.h).
#include <cstdint>
#include <limits>

#include "FILES/keyfile.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/format.h"
#include "LIBRARY/text.h"
#include "METHODS/method_support.h"
#include "METHODS/methods.h"
#include "NUMERICALINT/numericalint.h"
#include "failure.h"

namespace krt {

using namespace method_support;

namespace {

// The causes a method meets on its way, which leave its best fit as sound
// as it was where the method saw it.
bool met_on_the_way(int cause) {
  for (const int c : {CAUSE_SHORT_OF_MINIMUM, CAUSE_AWAY_FROM_MINIMUM, CAUSE_MERGED, CAUSE_LEFT_GAUSSIAN,
                      CAUSE_RUNAWAY, CAUSE_NEGATIVE_EXPONENT, CAUSE_COEFFICIENT, CAUSE_FIXED_POINT})
    if (cause == c) return true;
  return false;
}

// Whether the good end in G needs the best fit seen: its fit error (worked
// out quietly, the state left as it was) rose above the start's or is below
// 0, or cannot be worked out.
bool good_end_needs_the_best(GLOBAL& s) {
  TrialFit trial(s);
  ConsoleCapture quiet;
  const real E = CALCULATE_ERR(s);
  if (s.NUM_ERROR > 0 || !isfinite(E)) return false;  // integrals failed: the end is judged as it is
  return E < 0 || ERROR_ABOVE_START(s, E, s.ERROR_START);
}

}  // namespace

real GAUSSIAN_TERMS(GLOBAL& s) {
  prefetch_overlaps(s, 'G', 'G', {0});
  s.EXTRA_POWER = 0;
  real terms = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    terms += abs(s.G[j].COEF) * sqrt(abs(INTEGRATE(s, 'G', j, 'G', j, 0)));
  return terms;
}

real FIT_ERROR_ACCURACY(GLOBAL& s) {
  const real size = sqrt(abs(REFERENCE_ERR(s))) + GAUSSIAN_TERMS(s);
  return kQrombTolerance * size * size;
}

bool AT_THE_INTEGRALS_ACCURACY(GLOBAL& s, real E) {
  if (!isfinite(E)) return false;
  const real accuracy = FIT_ERROR_ACCURACY(s);
  return isfinite(accuracy) && abs(E) <= accuracy;
}

BestSeen::BestSeen(const GLOBAL& s, real E)
    : start_(exponents_of(s)),
      beta_(start_),
      apart_beta_(start_),
      error_(std::numeric_limits<double>::infinity()),
      apart_error_(error_) {
  see(s, E);
}

void BestSeen::see(const GLOBAL& s, real E) {
  if (!(isfinite(E) && E >= 0 && E < apart_error_)) return;
  const Array1<real> beta = exponents_of(s);
  if (E < error_) {
    error_ = E;
    beta_ = beta;
  }
  if (closest_pair(s, beta) >= 2 * MERGE_DISTANCE) {
    apart_error_ = E;
    apart_beta_ = beta;
  }
}

void END_AT_THE_INTEGRALS_ACCURACY(GLOBAL& s, const BestSeen& best) {
  if (s.NUM_ERROR > 0 ? !met_on_the_way(s.NUM_ERROR_CAUSE) : !good_end_needs_the_best(s)) return;
  // The run's own end, put back where no fit seen is one to end well with.
  const Array1<RADIAL_TERM> end = s.G;
  const int error = s.NUM_ERROR, cause = s.NUM_ERROR_CAUSE, left = s.LEFT_GAUSSIAN;
  const real left_part = s.LEFT_GAUSSIAN_PART;
  const bool left_may_return = s.LEFT_GAUSSIAN_MAY_RETURN;
  const std::int64_t failed = s.FAILED_INTEGRALS;
  const auto put_back = [&] {
    s.G = end;
    s.NUM_ERROR = error;
    s.NUM_ERROR_CAUSE = cause;
    s.LEFT_GAUSSIAN = left;
    s.LEFT_GAUSSIAN_PART = left_part;
    s.LEFT_GAUSSIAN_MAY_RETURN = left_may_return;
    s.FAILED_INTEGRALS = failed;
    s.EXTRA_POWER = 0;
  };
  // The fit at the exponents BETA with its least-squares coefficients: true
  // where it is at the accuracy and holds no merged exponents or Gaussian
  // that left; else the run's end is put back.
  const auto ends_well_at = [&](const Array1<real>& beta) {
    if (static_cast<int>(beta.size()) <= s.NUM_GAUSSIANS) return false;
    s.NUM_ERROR = 0;
    s.NUM_ERROR_CAUSE = 0;
    for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) s.G[j].BETA = beta[j];
    real E = 0;
    try {
      if (s.CALC_METHOD == 6)
        ZERO_SUM_COEFFICIENTS(s);
      else
        INITIAL_COEF(s);
      E = CALCULATE_ERR(s);
    } catch (const RuntimeStop&) {
      put_back();
      return false;
    }
    bool sound = s.NUM_ERROR == 0 && s.FAILED_INTEGRALS == failed && E >= 0 && AT_THE_INTEGRALS_ACCURACY(s, E);
    if (sound) {
      END_AT_FEWER_GAUSSIANS(s, best.start());
      sound = s.NUM_ERROR == 0;
    }
    if (!sound) put_back();
    return sound;
  };
  // The best fit seen, else the best with no two exponents of a power close
  // together, where the best is a merge.
  if (!isfinite(best.error())) return;
  if (!ends_well_at(best.beta()) && !(isfinite(best.apart_error()) && ends_well_at(best.apart_beta()))) return;
  s.LEFT_GAUSSIAN = 0;
  s.EXTRA_POWER = 0;
  // The console says where the run ends.
  write_list_line(console(), rtrim(MESSAGE(s, 2972)));
  console().flush();
}

}  // namespace krt
