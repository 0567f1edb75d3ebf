// Romberg quadrature core shared by the overlap integrals and the exponent
// derivatives: trapezoid refinements with a 64-bit point count, five-point
// Neville extrapolation to step zero, a relative test with an absolute floor,
// no acceptance of an all-zero estimate before the integrand is resolved,
// and an immediate stop on a non-finite integrand value.
//
// The core is a pure function of its limits, its rule and its integrand; it
// touches no engine state, so callers may cache it or run it in parallel.
// Long refinements take their samples in parallel and add them in order.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "NUMERICALINT/parallel.h"
#include "quad.h"

namespace krt {

// One integrand sample: its value and a non-negative magnitude that measures
// the size of the contributions behind it (|value| for an integrand without
// cancellation). The absolute floor of the convergence test is relative to
// the integral of the magnitude.
struct IntegrandSample {
  real value = 0;
  real scale = 0;
};

struct RombergRule {
  real rel_tol = 0;     // |d| <= rel_tol * |estimate| converges
  real abs_floor = 0;   // |d| <= abs_floor * (integral of the magnitude) converges
  int max_steps = 30;   // refinements allowed (refinement n adds 2^(n-2) points)
  // An estimate made only of exact zeros is accepted once the spacing of the
  // samples is at most this length (a few widths of the narrowest factor);
  // infinity accepts it at the first test.
  real zero_spacing = std::numeric_limits<double>::infinity();
};

struct RombergResult {
  real value = 0;              // the last extrapolation (NaN after a non-finite sample)
  real error = 0;              // its last correction
  int steps = 0;               // refinements made
  std::uint64_t evaluations = 0;
  bool converged = false;
  bool nonfinite = false;      // a sample was infinite or not a number; integration stopped there
};

// Neville extrapolation through n points (xa, ya) to x: the value and the last
// correction (the error estimate of the Romberg test). Distinct abscissas.
void neville(const real* xa, const real* ya, int n, real x, real& y, real& dy);

// Cumulative count of integrand evaluations made by romberg() on this thread
// (a diagnostic for the benchmark).
std::uint64_t& romberg_evaluation_counter();

// A refinement of at least this many points samples the integrand in
// parallel (when worker threads are free), in blocks of kRombergBlock points.
inline constexpr std::uint64_t kRombergParallelPoints = 128;
inline constexpr std::uint64_t kRombergBlock = 4096;

// Romberg integration of f over [a, b]. f(r) returns an IntegrandSample; it
// must be safe to call from several threads at once.
template <class Integrand>
RombergResult romberg(real a, real b, const RombergRule& rule, Integrand&& f) {
  constexpr int kPoints = 5;
  RombergResult out;
  const int jmax = rule.max_steps < kPoints ? kPoints : (rule.max_steps > 60 ? 60 : rule.max_steps);
  // s[j], h[j]: estimate and relative squared step of refinement j (1-based).
  real s[64] = {}, h[64] = {};
  real est = 0, mag_est = 0;
  bool all_zero = true;
  std::uint64_t& counter = romberg_evaluation_counter();
  // Takes one sample into account, in the order of the abscissas.
  auto account = [&](const IntegrandSample& v) {
    ++out.evaluations;
    ++counter;
    if (!isfinite(v.value)) return false;
    if (v.value != 0) all_zero = false;
    return true;
  };
  auto sample = [&](real r, IntegrandSample& v) {
    v = f(r);
    return account(v);
  };
  std::vector<real> xs;
  std::vector<IntegrandSample> vs;
  h[1] = 1;
  const real width = b - a;
  for (int j = 1; j <= jmax; ++j) {
    out.steps = j;
    IntegrandSample fa, fb;
    if (j == 1) {
      if (!sample(a, fa) || !sample(b, fb)) {
        out.nonfinite = true;
        out.value = nanq("");
        return out;
      }
      est = (real(0.5) * width) * (fa.value + fb.value);
      mag_est = (real(0.5) * abs(width)) * (fa.scale + fb.scale);
    } else {
      const std::uint64_t q = std::uint64_t(1) << (j - 2);
      const real t = static_cast<real>(q);
      const real del = width / t;
      real x = a + real(0.5) * del;
      real sum = 0, msum = 0;
      if (q >= kRombergParallelPoints && parallel_possible()) {
        // The abscissas are formed one after another as below, the samples
        // taken in parallel, and added in the same order: the same bits.
        for (std::uint64_t k0 = 0; k0 < q; k0 += kRombergBlock) {
          const std::size_t nb = static_cast<std::size_t>(q - k0 < kRombergBlock ? q - k0 : kRombergBlock);
          xs.resize(nb);
          vs.resize(nb);
          for (std::size_t i = 0; i < nb; ++i) {
            xs[i] = x;
            x += del;
          }
          const std::size_t chunk = 32;
          parallel_for((nb + chunk - 1) / chunk, [&](std::size_t c) {
            const std::size_t end = (c + 1) * chunk < nb ? (c + 1) * chunk : nb;
            for (std::size_t i = c * chunk; i < end; ++i) vs[i] = f(xs[i]);
          });
          for (std::size_t i = 0; i < nb; ++i) {
            if (!account(vs[i])) {
              out.nonfinite = true;
              out.value = nanq("");
              return out;
            }
            sum += vs[i].value;
            msum += vs[i].scale;
          }
        }
      } else {
        for (std::uint64_t k = 0; k < q; ++k) {
          IntegrandSample v;
          if (!sample(x, v)) {
            out.nonfinite = true;
            out.value = nanq("");
            return out;
          }
          sum += v.value;
          msum += v.scale;
          x += del;
        }
      }
      est = real(0.5) * (est + (width * sum) / t);
      mag_est = real(0.5) * (mag_est + (abs(width) * msum) / t);
    }
    s[j] = est;
    if (j >= kPoints) {
      real ss, dss;
      neville(&h[j - kPoints + 1], &s[j - kPoints + 1], kPoints, real(0), ss, dss);
      out.value = ss;
      out.error = dss;
      const real spacing = abs(width) / static_cast<real>(std::uint64_t(1) << (j - 1));
      const bool resolved = !all_zero || spacing <= rule.zero_spacing;
      if (resolved && (abs(dss) <= rule.rel_tol * abs(ss) || abs(dss) <= rule.abs_floor * mag_est)) {
        out.converged = true;
        return out;
      }
    }
    h[j + 1] = real(0.25) * h[j];
  }
  return out;
}

}  // namespace krt
