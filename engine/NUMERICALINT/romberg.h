// Romberg quadrature core of the overlap integrals: trapezoid refinements
// with a 64-bit point count, five-point Neville extrapolation to step zero,
// a relative test with an absolute floor, no acceptance of an all-zero
// estimate before the integrand is resolved, and an immediate stop on a
// non-finite integrand value.
//
// An integrand far narrower than its range (a tight Gaussian, a steep
// exponential) may not be resolved within the refinements allowed. When the
// refinements over the range run out and the integrand is exactly zero from
// some abscissa on (RombergRule::zero_from), the integral is taken once more
// over the integrand's own range, from the lower limit to that abscissa, in
// pieces that grow from the lower limit, with the same rule; its result
// stands when it converges. Every integral that converges over its range
// keeps its result.
//
// The core is a pure function of its limits, its rule and its integrand; it
// touches no engine state, so callers may cache it or run it in parallel.
// Long refinements take their samples in parallel and add them in order, in
// blocks of bounded size.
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
  // From this abscissa on the integrand is non-negative, non-increasing and
  // finite, up to the rounding of its samples (see tail_sample_is_spent).
  // Infinity samples every point.
  real tail_from = std::numeric_limits<double>::infinity();
  // From this abscissa up to the upper limit every sample of the integrand
  // is exactly zero and finite (a factor underflows to 0, the others are
  // bounded far below overflow); infinity when that is not shown. It bounds
  // the integrand's own range, and with skip_zero_tail a refinement stops
  // there: x + 0 is x, and a sum that starts at +0 never becomes -0, so the
  // samples left out cannot change a bit.
  real zero_from = std::numeric_limits<double>::infinity();
  bool skip_zero_tail = false;
  // Integral of the magnitude over the rest of the integral that [a, b] is a
  // piece of (the pieces of an own range before this one), added to the
  // range's own in the absolute floor.
  real floor_magnitude = 0;
};

// True when a sample v taken at or past RombergRule::tail_from, just added to
// the sum S of its refinement, is at most a quarter of S's last place: then
// neither it nor any later sample of the refinement (each at most v, up to
// rounding far below a factor 2) moves S under rounding to nearest, and the
// rest of the refinement can be left out without changing a bit. S must be
// well above the subnormal range, where relative rounding bounds hold.
inline bool tail_sample_is_spent(real v, real S) {
  return v >= 0 && S >= 1.0E-4000Q && v <= S * 0x1p-115Q;
}

struct RombergResult {
  real value = 0;              // the last extrapolation (NaN after a non-finite sample)
  real error = 0;              // its last correction
  real magnitude = 0;          // the last estimate of the integral of the magnitude
  int steps = 0;               // refinements made
  std::uint64_t evaluations = 0;
  bool converged = false;
  bool nonfinite = false;      // a sample was infinite or not a number; integration stopped there
  bool own_range = false;      // integrated over [a, zero_from] after the refinements over [a, b] ran out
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
// Blocks of a refinement whose tail may be left out: small enough that little
// is sampled past the point where the rest is known not to matter.
inline constexpr std::uint64_t kRombergTailBlock = 512;
// Largest first block of such a refinement: the abscissas and samples of a
// block are held at once.
inline constexpr std::uint64_t kRombergFirstTailBlockMost = 16384;

// First block of a refinement whose tail may be left out, given the samples
// the previous refinement added (none known: 0): the new refinement has
// twice the points on the same stretch, so it is sized for about twice as
// many, with a margin, and at most kRombergFirstTailBlockMost. Which samples
// are computed changes; which are added, and in which order, does not.
inline std::uint64_t romberg_first_tail_block(std::uint64_t previous_added, std::uint64_t points) {
  if (previous_added == 0) return kRombergTailBlock < points ? kRombergTailBlock : points;
  std::uint64_t want = previous_added < kRombergFirstTailBlockMost ? (2 * previous_added + 64 + 31) / 32 * 32
                                                                   : kRombergFirstTailBlockMost;
  if (want > kRombergFirstTailBlockMost) want = kRombergFirstTailBlockMost;
  return want < points ? want : points;
}

// Whether a result over [a, b] that ran out of refinements is worth taking
// again over the integrand's own range [a, zero_from].
inline bool romberg_own_range_applies(real a, real b, const RombergRule& rule, const RombergResult& r) {
  return !r.converged && !r.nonfinite && a < b && rule.zero_from < b;
}

// The result of an integrand that is exactly zero on its whole range.
inline RombergResult romberg_zero_result(std::uint64_t evaluations) {
  RombergResult z;
  z.converged = true;
  z.own_range = true;
  z.evaluations = evaluations;
  return z;
}

// Most integrands romberg_multi() takes at once (its lanes).
inline constexpr int kRombergLanes = 16;

// Most pieces of an integrand's own range.
inline constexpr int kRombergOwnPieces = 48;

// The integral over the integrand's own range [a, z], z = rule.zero_from > a,
// in pieces that grow geometrically from a: [a, a + S], [a + S, a + 2S],
// [a + 2S, a + 4S], ..., the last one ending at z (a rest shorter than the
// piece before it joins that piece). S is the length on which the integrand
// varies near a (rule.zero_spacing, a few widths of its narrowest factor),
// raised when there would be more than kRombergOwnPieces pieces.
// pass(lo, hi, rule) integrates one piece with the rule given; the values are
// added from a on. The absolute floor of a piece counts the magnitude of the
// pieces before it: far out, where the integrand is negligible against the
// whole, a piece ends at its first test. Converged when every piece
// converged; otherwise the first piece that did not (flags and evaluations of
// all pieces so far).
template <class Pass>
RombergResult romberg_own_range(real a, const RombergRule& rule, Pass&& pass) {
  const real z = rule.zero_from;
  const real length = z - a;
  real S = rule.zero_spacing;
  if (!(S > 0) || !(S < length)) S = length;
  const real most = static_cast<real>(std::uint64_t(1) << (kRombergOwnPieces - 2));
  if (length / S > most) S = length / most;
  RombergResult out;
  out.converged = true;
  real lo = a, grow = 1;
  for (int piece = 0; lo < z && piece < kRombergOwnPieces; ++piece) {
    real hi = a + S * grow;
    if (!(hi < z) || z - hi < hi - lo) hi = z;
    RombergRule piece_rule = rule;
    piece_rule.floor_magnitude = out.magnitude;
    const RombergResult r = pass(lo, hi, piece_rule);
    out.evaluations += r.evaluations;
    if (!r.converged) {
      RombergResult failed = r;
      failed.evaluations = out.evaluations;
      return failed;
    }
    out.value = out.value + r.value;
    out.error = out.error + r.error;
    out.magnitude = out.magnitude + r.magnitude;
    out.steps = r.steps > out.steps ? r.steps : out.steps;
    lo = hi;
    grow = 2 * grow;
  }
  out.own_range = true;
  return out;
}

namespace romberg_detail {

// The refinements over [a, b] of n integrands (n <= kRombergLanes) that share
// their abscissas, without the second try over an integrand's own range.
// Integrand k follows rule[k] and ends on its own; out[k] is its result.
template <class Integrand>
void romberg_pass(real a, real b, const RombergRule* rule, int n, RombergResult* out, Integrand& f) {
  constexpr int kPoints = 5;
  // A fall of the correction by more than this, from one refinement to the
  // next, is taken for chance (see below).
  constexpr real kChanceFall = 1.0E-5Q;
  struct Lane {
    real s[64] = {};
    real est = 0, mag_est = 0, sum = 0, msum = 0;
    real last_dss = 0;  // the correction of the previous extrapolation (0: none yet)
    bool all_zero = true;
    int jmax = 0;
  };
  Lane lane[kRombergLanes];
  bool active[kRombergLanes] = {};
  real stop[kRombergLanes];  // abscissa from which integrand k's samples are left out (all zero)
  int running = 0;
  for (int k = 0; k < n && k < kRombergLanes; ++k) {
    out[k] = RombergResult{};
    const int steps = rule[k].max_steps;
    lane[k].jmax = steps < kPoints ? kPoints : (steps > 60 ? 60 : steps);
    stop[k] = rule[k].skip_zero_tail ? rule[k].zero_from : real(std::numeric_limits<double>::infinity());
    active[k] = true;
    ++running;
  }
  std::uint64_t& counter = romberg_evaluation_counter();
  // Takes sample v of integrand k into account; false ends integrand k.
  auto account = [&](int k, const IntegrandSample& v) {
    ++out[k].evaluations;
    if (!isfinite(v.value)) {
      out[k].nonfinite = true;
      out[k].value = nanq("");
      active[k] = false;
      --running;
      return false;
    }
    if (v.value != 0) lane[k].all_zero = false;
    return true;
  };
  real h[64] = {};
  h[1] = 1;
  const real width = b - a;
  IntegrandSample va[kRombergLanes], vb[kRombergLanes];
  std::vector<real> xs;
  std::vector<IntegrandSample> vs;
  std::uint64_t previous_added = 0;  // shared samples added by the last refinement
  for (int j = 1; running > 0; ++j) {
    for (int k = 0; k < n; ++k)
      if (active[k]) out[k].steps = j;
    if (j == 1) {
      f(a, active, va);
      ++counter;
      bool at_b[kRombergLanes] = {};
      for (int k = 0; k < n; ++k) at_b[k] = active[k] && account(k, va[k]);
      f(b, at_b, vb);
      ++counter;
      for (int k = 0; k < n; ++k) {
        if (!at_b[k] || !account(k, vb[k])) continue;
        lane[k].est = (real(0.5) * width) * (va[k].value + vb[k].value);
        lane[k].mag_est = (real(0.5) * abs(width)) * (va[k].scale + vb[k].scale);
      }
    } else {
      const std::uint64_t q = std::uint64_t(1) << (j - 2);
      const real t = static_cast<real>(q);
      const real del = width / t;
      real x = a + real(0.5) * del;
      // need[k]: integrand k is still sampled in this refinement (running,
      // and its tail not yet known to be spent).
      bool need[kRombergLanes] = {};
      int needed = 0;
      real tail_start = std::numeric_limits<double>::infinity();
      for (int k = 0; k < n; ++k) {
        lane[k].sum = lane[k].msum = 0;
        need[k] = active[k];
        if (need[k]) {
          ++needed;
          tail_start = min(tail_start, rule[k].tail_from);
        }
      }
      const std::size_t un = static_cast<std::size_t>(n);
      const bool parallel = q >= kRombergParallelPoints && parallel_possible();
      const bool tail = tail_start <= max(a, b);
      const std::uint64_t block = parallel ? (tail ? kRombergTailBlock : kRombergBlock) : 1;
      std::uint64_t added = 0;
      for (std::uint64_t k0 = 0; k0 < q && needed > 0;) {
        const std::uint64_t size = parallel && tail && k0 == 0 ? romberg_first_tail_block(previous_added, q) : block;
        std::size_t nb = static_cast<std::size_t>(q - k0 < size ? q - k0 : size);
        k0 += nb;
        // Past the last abscissa that a sampled integrand still needs, every
        // one of them is zero.
        real last_stop = -std::numeric_limits<double>::infinity();
        for (int k = 0; k < n; ++k)
          if (need[k]) last_stop = max(last_stop, stop[k]);
        xs.resize(nb);
        for (std::size_t i = 0; i < nb; ++i) {
          if (x >= last_stop) {
            nb = i;
            k0 = q;
            break;
          }
          xs[i] = x;
          x += del;
        }
        if (nb == 0) break;
        vs.resize(nb * un);
        if (nb == 1) {
          f(xs[0], need, &vs[0]);
        } else {
          const std::size_t chunk = 32;
          parallel_for((nb + chunk - 1) / chunk, [&](std::size_t c) {
            const std::size_t end = (c + 1) * chunk < nb ? (c + 1) * chunk : nb;
            for (std::size_t i = c * chunk; i < end; ++i) f(xs[i], need, &vs[i * un]);
          });
        }
        for (std::size_t i = 0; i < nb && needed > 0; ++i) {
          ++counter;
          ++added;
          for (int k = 0; k < n; ++k) {
            if (!need[k]) continue;
            if (xs[i] >= stop[k]) {  // the rest of this refinement is zero for integrand k
              need[k] = false;
              --needed;
              continue;
            }
            const IntegrandSample& v = vs[i * un + static_cast<std::size_t>(k)];
            if (!account(k, v)) {
              need[k] = false;
              --needed;
              continue;
            }
            Lane& L = lane[k];
            L.sum += v.value;
            L.msum += v.scale;
            if (xs[i] >= rule[k].tail_from && tail_sample_is_spent(v.value, L.sum) &&
                tail_sample_is_spent(v.scale, L.msum)) {
              need[k] = false;
              --needed;
            }
          }
        }
      }
      previous_added = added;
      for (int k = 0; k < n; ++k) {
        if (!active[k]) continue;
        lane[k].est = real(0.5) * (lane[k].est + (width * lane[k].sum) / t);
        lane[k].mag_est = real(0.5) * (lane[k].mag_est + (abs(width) * lane[k].msum) / t);
      }
    }
    for (int k = 0; k < n; ++k) {
      if (!active[k]) continue;
      Lane& L = lane[k];
      L.s[j] = L.est;
      if (j >= kPoints) {
        real ss, dss;
        neville(&h[j - kPoints + 1], &L.s[j - kPoints + 1], kPoints, real(0), ss, dss);
        out[k].value = ss;
        out[k].error = dss;
        out[k].magnitude = L.mag_est;
        const real spacing = abs(width) / static_cast<real>(std::uint64_t(1) << (j - 1));
        const bool resolved = !L.all_zero || spacing <= rule[k].zero_spacing;
        const real floor = rule[k].floor_magnitude == 0 ? L.mag_est : L.mag_est + rule[k].floor_magnitude;
        // A correction that fell far faster than those of a resolved
        // integrand fall from one refinement to the next (by a factor of a
        // few hundred), while the trapezoid sums themselves still move, met
        // a zero of the extrapolation's error term by chance: the error of
        // the extrapolation is not that small, and the refinements go on.
        // Where the trapezoid sums have settled (an integrand whose sums
        // converge faster than any power of the step), the correction may
        // fall as fast as it does.
        const bool settled = abs(L.s[j] - L.s[j - 1]) <= rule[k].rel_tol * abs(L.s[j]);
        const bool chance = abs(dss) < kChanceFall * abs(L.last_dss) && !settled;
        // The extrapolation takes the error of the trapezoid sums for a
        // series in powers of the step. Where the sums converge faster than
        // any power (a smooth integrand whose derivatives vanish at both
        // ends, such as r^7 exp(-8.6 r) on [0, 61.5]), it can move the value
        // farther than the last refinement moved the sums, with a last
        // correction far below its true error (5e-15 for an error of 7e-13
        // there). Such an extrapolation is taken only once the sums
        // themselves have settled within the tolerance.
        const bool astray = abs(ss - L.s[j]) > abs(L.s[j] - L.s[j - 1]) && !settled;
        L.last_dss = dss;
        if (resolved && !chance && !astray &&
            (abs(dss) <= rule[k].rel_tol * abs(ss) || abs(dss) <= rule[k].abs_floor * floor)) {
          out[k].converged = true;
          active[k] = false;
          --running;
          continue;
        }
      }
      if (j >= L.jmax) {  // out of refinements
        active[k] = false;
        --running;
      }
    }
    h[j + 1] = real(0.25) * h[j];
  }
}

// The second try of a result over [a, b] that ran out of refinements: over
// the integrand's own range [a, zero_from] (romberg_own_range with pass), kept
// only if it converges. Zero when the integrand is zero from a on. The
// evaluations of both tries are counted.
template <class Pass>
RombergResult retry_over_own_range(real a, real b, const RombergRule& rule, RombergResult out, Pass&& pass) {
  if (!romberg_own_range_applies(a, b, rule, out)) return out;
  if (rule.zero_from <= a) return romberg_zero_result(out.evaluations);
  RombergResult own = romberg_own_range(a, rule, pass);
  own.evaluations += out.evaluations;
  if (!own.converged) {
    out.evaluations = own.evaluations;
    return out;
  }
  return own;
}

}  // namespace romberg_detail

// Romberg integration of n integrands (n <= kRombergLanes) over [a, b] on
// shared abscissas (say the overlaps of one pair at several extra powers, which
// differ only in a power of r). f(r, active, v) fills v[k] for every k with
// active[k] set; it must be safe to call from several threads at once.
// Integrand k follows its own rule[k] and ends on its own (convergence, a
// non-finite sample, its last refinement); its result does not depend on the
// other integrands taken with it. When integrand k's refinements over [a, b]
// run out and its rule shows it zero from zero_from on, the integral over its
// own range [a, zero_from] (romberg_own_range) is taken instead, on its own, if
// it converges (own_range set). `evaluations` counts the shared samples taken
// while integrand k ran, in both tries.
template <class Integrand>
void romberg_multi(real a, real b, const RombergRule* rule, int n, RombergResult* out, Integrand&& f) {
  romberg_detail::romberg_pass(a, b, rule, n, out, f);
  for (int k = 0; k < n && k < kRombergLanes; ++k) {
    // Integrand k alone, as lane 0 of a pass of its own.
    auto alone = [&](real r, const bool* active, IntegrandSample* v) {
      bool act[kRombergLanes] = {};
      IntegrandSample all[kRombergLanes];
      act[k] = active[0];
      f(r, act, all);
      v[0] = all[k];
    };
    auto pass = [&](real lo, real hi, const RombergRule& piece) {
      RombergResult r;
      romberg_detail::romberg_pass(lo, hi, &piece, 1, &r, alone);
      return r;
    };
    out[k] = romberg_detail::retry_over_own_range(a, b, rule[k], out[k], pass);
  }
}

// Romberg integration of one integrand over [a, b]: romberg_multi with one
// lane. f(r) returns an IntegrandSample.
template <class Integrand>
RombergResult romberg(real a, real b, const RombergRule& rule, Integrand&& f) {
  RombergResult out;
  romberg_multi(a, b, &rule, 1, &out, [&](real r, const bool* active, IntegrandSample* v) {
    if (active[0]) v[0] = f(r);
  });
  return out;
}

}  // namespace krt
