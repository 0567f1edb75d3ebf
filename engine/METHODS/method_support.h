// What the method drivers share beneath methods.h: the console notice that
// opens each of them, the causes their malfunction reports name, the bound
// beyond which an exponent ran away, the closest pair of exponents, and the
// state a trial fit puts back.
// Arrays are 1-based with slot 0 unused.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "FILES/malfunction_causes.h"
#include "GLOBAL/global.h"

namespace krt::method_support {

inline bool finite_nonnegative(real x) { return isfinite(x) && x >= 0; }

// Every driver starts with an empty console line and the notice of message 32.
void announce(GLOBAL& s);

// Causes of the malfunction report (FILES/malfunction_causes.h): a
// fixed-point solve that did not settle, an exponent that became negative or
// not a number, a coefficient that is not a finite number, a gradient of the
// exit test that is not one, an exponent that ran away, integrals that
// failed, exponents that merged (coefficients that cancel at no minimum of
// the error), damped Taylor steps that stopped short of a minimum, a stop
// on the change of the error away from a minimum, and a Gaussian that left
// the reference function or lies below the data of a table.
inline constexpr int CAUSE_FIXED_POINT = CAUSE("FIXED_POINT");
inline constexpr int CAUSE_NEGATIVE_EXPONENT = CAUSE("NEGATIVE_EXPONENT");
inline constexpr int CAUSE_COEFFICIENT = CAUSE("COEFFICIENT");
inline constexpr int CAUSE_GRADIENT = CAUSE("DERIVATIVES");
inline constexpr int CAUSE_RUNAWAY = CAUSE("RUNAWAY");
inline constexpr int CAUSE_FAILED_INTEGRALS = CAUSE("FAILED_INTEGRALS");
inline constexpr int CAUSE_MERGED = CAUSE("MERGED");
inline constexpr int CAUSE_SHORT_OF_MINIMUM = CAUSE("SHORT_OF_MINIMUM");
inline constexpr int CAUSE_AWAY_FROM_MINIMUM = CAUSE("AWAY_FROM_MINIMUM");
inline constexpr int CAUSE_LEFT_GAUSSIAN = CAUSE("LEFT_GAUSSIAN");
inline constexpr int CAUSE_BELOW_THE_DATA = CAUSE("BELOW_THE_DATA");

// An exponent above MAX_GROWTH times the larger of the largest starting one
// and the exponent of the function's own scale ran away.
inline constexpr real MAX_GROWTH = 1.0E+6Q;

// The exponent of the function's own scale: that of the s-type Gaussian
// with the <r^2> of F(r) (weight r^2 F(r)^2, as the fit error weighs it),
// 3 / (4 <r^2>); 1/4 for e^(-r), a^2/4 for e^(-a r) and beta for
// e^(-beta r^2). 0 where F has no weight or its integrals fail (the state
// is left as it was, failed integrals uncounted).
real function_scale_exponent(GLOBAL& s);

// MAX_GROWTH times the larger of the largest free exponent in G and
// function_scale_exponent, so that Gaussians started far wider than F(r)
// may climb to its scale, and the bound of F(lambda r) is that of F(r)
// times lambda^2 wherever it comes from the function; without either, the
// scale is that of a Gaussian as wide as the range of the integrals (0
// without a range).
real exponent_bound(GLOBAL& s);

// The smallest distance, relative to the larger exponent, between the
// exponents beta of two free Gaussians of G of the same power; 1 when there
// is no such pair.
real closest_pair(const GLOBAL& s, const Array1<real>& beta);

// The exponents of the Gaussians in G.
Array1<real> exponents_of(const GLOBAL& s);

// Puts back, when it goes, what a trial fit on the state changes: the
// Gaussians, the extra power and the malfunction and failed-integral
// records. Trials work on the state itself, since a copy would copy every
// row of a data table.
class TrialFit {
 public:
  explicit TrialFit(GLOBAL& s)
      : s_(s), G_(s.G), extra_(s.EXTRA_POWER), error_(s.NUM_ERROR), cause_(s.NUM_ERROR_CAUSE),
        failed_(s.FAILED_INTEGRALS) {}
  ~TrialFit() {
    s_.G = G_;
    s_.EXTRA_POWER = extra_;
    s_.NUM_ERROR = error_;
    s_.NUM_ERROR_CAUSE = cause_;
    s_.FAILED_INTEGRALS = failed_;
  }
  TrialFit(const TrialFit&) = delete;
  TrialFit& operator=(const TrialFit&) = delete;

 private:
  GLOBAL& s_;
  Array1<RADIAL_TERM> G_;
  real extra_;
  int error_, cause_;
  std::int64_t failed_;
};

}  // namespace krt::method_support
