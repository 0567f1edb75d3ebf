// Exponent derivatives of the fit error. Arrays of the state are 1-based.
#include "NUMERICALDER/numericalder.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <iostream>
#include <limits>
#include <vector>

#include "LIBRARY/model.h"
#include "NUMERICALINT/integral_cache.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"

namespace krt {

real derivative_tolerance() { return 1.0E-4Q; }

namespace {

// The fit error's overlaps of two Gaussians run up to R_SCALE: G counts in
// the error there and not beyond.
bool gaussians_count_at(const GLOBAL& s, real r) { return r <= s.R_SCALE; }

// The parts of a sample that every integrand of one state shares at r: each
// Gaussian's exp(-beta r^2), the difference D = F - G with its magnitude (G
// where it counts in the error), and whether G counts there.
struct SharedParts {
  real d = 0, dscale = 0;
  const real* gauss_exp = nullptr;  // 1-based: gauss_exp[k] for Gaussian k
  bool g_counts = true;
};

void compute_shared_parts(const GLOBAL& s, real r, real* gauss_exp, SharedParts& p) {
  real g = 0, gabs = 0;
  p.g_counts = gaussians_count_at(s, r);
  for (int k = 1; k <= s.NUM_GAUSSIANS; ++k) {
    const RADIAL_TERM& t = s.G[static_cast<std::size_t>(k)];
    gauss_exp[k] = exp(-((t.BETA * r) * r));
    if (!p.g_counts) continue;
    const real v = (t.COEF * pow(r, t.R_POWER)) * gauss_exp[k];
    g = g + v;
    gabs = gabs + abs(v);
  }
  real f = 0, fabs_sum = 0;
  if (s.FDP_MODE) {
    f = tabulated_value(s, r);
    fabs_sum = abs(f);
  } else {
    for (int k = 1; k <= s.NUM_FUNCTIONS; ++k) {
      const RADIAL_TERM& t = s.F[static_cast<std::size_t>(k)];
      const real v = (((t.COEF * pow(abs(t.A_VALUE - r), t.R_POWER)) * pow(r, t.R_SECOND_POWER)) *
                      exp(-t.ALPHA * r - (t.BETA * r) * r)) *
                     TRIMFUNC(s, r, k);
      f = f + v;
      fabs_sum = fabs_sum + abs(v);
    }
  }
  p.d = f - g;
  p.dscale = fabs_sum + gabs;  // size of the terms behind D
  p.gauss_exp = gauss_exp;
}

// pow(r, y) at one abscissa, each exponent computed once (the integrands of
// the derivatives ask for a few exponents again and again).
class PowersAt {
 public:
  explicit PowersAt(real r) : r_(r) {}
  // With the powers of the exponents y[0 .. n-1] already known as v.
  PowersAt(real r, const real* y, const real* v, int n) : r_(r) {
    for (int k = 0; k < n && k < kKept; ++k) {
      y_[k] = y[k];
      v_[k] = v[k];
    }
    n_ = n < kKept ? n : kKept;
  }
  static constexpr int kKept = 8;
  real operator()(real y) {
    for (int k = 0; k < n_; ++k)
      if (same_bits(y_[k], y)) return v_[k];
    const real v = pow(r_, y);
    if (n_ < kKept) {
      y_[n_] = y;
      v_[n_++] = v;
    }
    return v;
  }

 private:
  real r_;
  real y_[kKept], v_[kKept];
  int n_ = 0;
};

// Room for exp(-beta r^2) of every Gaussian (1-based).
class GaussExps {
 public:
  explicit GaussExps(int n) {
    if (n > kOnStack) heap_.resize(static_cast<std::size_t>(n) + 1);
  }
  real* data() { return heap_.empty() ? stack_ : heap_.data(); }

 private:
  static constexpr int kOnStack = 32;
  real stack_[kOnStack + 1];
  std::vector<real> heap_;
};

IntegrandSample sample_from(const GLOBAL& s, int i, int j, int mode, const SharedParts& p, PowersAt& pow_r) {
  const real d = p.d;
  const real dscale = p.dscale;
  const real W = s.WEIGHT_POWER;
  if (mode == 1) {
    const RADIAL_TERM& gi = s.G[static_cast<std::size_t>(i)];
    const real common = p.gauss_exp[i] * pow_r((gi.R_POWER + 2) + W);
    return {((d * 2) * gi.COEF) * common, abs((2 * gi.COEF) * common) * dscale};
  }
  if (mode == 2) {
    const RADIAL_TERM& gi = s.G[static_cast<std::size_t>(i)];
    const RADIAL_TERM& gj = s.G[static_cast<std::size_t>(j)];
    const real ei = p.gauss_exp[i];
    // The product of the two Gaussians' derivatives comes from G^2: only where G counts.
    const real a = p.g_counts ? (((2 * gi.COEF) * gj.COEF) * ei) * p.gauss_exp[j] *
                                    pow_r(((gi.R_POWER + gj.R_POWER) + 4) + W)
                              : real(0);
    if (i != j) return {a, abs(a)};
    const real common = ei * pow_r((gi.R_POWER + 4) + W);
    const real b = ((d * 2) * gi.COEF) * common;
    return {a - b, abs(a) + abs((2 * gi.COEF) * common) * dscale};
  }
  return {d, dscale};
}

}  // namespace

IntegrandSample function_met_sample(const GLOBAL& s, real r, int i, int j, int mode) {
  GaussExps exps(s.NUM_GAUSSIANS);
  SharedParts p;
  compute_shared_parts(s, r, exps.data(), p);
  PowersAt pow_r(r);
  return sample_from(s, i, j, mode, p, pow_r);
}

real FUNCTION_MET(const GLOBAL& s, real r, int i, int j, int mode) { return function_met_sample(s, r, i, j, mode).value; }

namespace {

// The range of the fit error's integrals, in pieces: the overlaps with the
// reference function end at TRIM_RMAX (the end of its data or of its
// trimming; under "N" they run on with the Gaussians'), those of two
// Gaussians at R_SCALE, and all start at RMIN (0, or the first radius of
// tabulated data). The range is cut where F - G may jump or bend: at those
// two ends and, when trimmed, at each term's radius and fade end, so that
// Romberg's rule integrates a smooth function on every piece.
// A function that ends at a cut counts at the cut itself (r <= R), so every
// piece after the first starts just above its cut: the next number up, the
// sample there is the limit from within the piece.
struct ErrorRange {
  std::vector<real> cuts;  // the ends of the pieces, ascending
  int pieces() const { return static_cast<int>(cuts.size()) - 1; }
  real lower(int piece) const {
    const real a = cuts[static_cast<std::size_t>(piece)];
    return piece == 0 ? a : nextafterq(a, cuts[static_cast<std::size_t>(piece) + 1]);
  }
  real upper(int piece) const { return cuts[static_cast<std::size_t>(piece) + 1]; }
};

ErrorRange error_range(const GLOBAL& s) {
  const real lo = max(s.RMIN, real(0));
  const real hi = max(max(s.TRIM_RMAX, s.R_SCALE), lo);
  ErrorRange e;
  e.cuts = {lo, hi};
  auto cut = [&](real r) {
    if (r > lo && r < hi) e.cuts.push_back(r);
  };
  cut(min(s.TRIM_RMAX, s.R_SCALE));
  if (!s.FDP_MODE && (s.TRIM_TYPE == 'T' || s.TRIM_TYPE == 'H' || s.TRIM_TYPE == 'S')) {
    for (int k = 1; k <= s.NUM_FUNCTIONS; ++k) {
      const RADIAL_TERM& t = s.F[static_cast<std::size_t>(k)];
      cut(t.TRIM_RADIUS);
      if (s.TRIM_TYPE != 'T') cut(t.TRIM_RADIUS + t.TRIM_DELTA);
    }
  }
  std::sort(e.cuts.begin(), e.cuts.end());
  e.cuts.erase(std::unique(e.cuts.begin(), e.cuts.end(), [](real a, real b) { return same_bits(a, b); }),
               e.cuts.end());
  if (e.cuts.size() < 2) e.cuts = {lo, lo};  // an empty range: one empty piece
  return e;
}

// The result over two neighbouring stretches from those of each: the values
// added, the first one first; converged when both converged.
RombergResult join_pieces(const RombergResult& one, const RombergResult& two) {
  RombergResult r = one;
  r.value = one.value + two.value;
  r.error = one.error + two.error;
  r.magnitude = one.magnitude + two.magnitude;
  r.steps = std::max(one.steps, two.steps);
  r.evaluations = one.evaluations + two.evaluations;
  r.converged = one.converged && two.converged;
  r.nonfinite = one.nonfinite || two.nonfinite;
  r.own_range = one.own_range || two.own_range;
  return r;
}

// Spacing at which an all-zero estimate is believed: a few widths of the
// narrowest Gaussian factor of the integrand; any spacing when that factor's
// coefficient is 0 (the integrand is then 0).
real zero_spacing(const GLOBAL& s, int i, int j, int mode) {
  const real inf = static_cast<real>(std::numeric_limits<double>::infinity());
  if (mode != 1 && mode != 2) return inf;
  const RADIAL_TERM& gi = s.G[static_cast<std::size_t>(i)];
  if (gi.COEF == 0) return inf;
  real b = gi.BETA;
  if (mode == 2 && i != j) {
    const RADIAL_TERM& gj = s.G[static_cast<std::size_t>(j)];
    if (gj.COEF == 0) return inf;
    b = b + gj.BETA;
  } else if (mode == 2) {
    b = b + b;
  }
  return b > 0 ? 4 / sqrt(b) : inf;
}

// Upper bound of the natural logarithm of |F(r)| + |G(r)| over [lo, hi]:
// the size of D = F - G and of its magnitude, with each term's factors
// bounded on their own (a term is formed factor by factor). Taken once per
// batch over the whole trimming range, it holds on every part of it.
real difference_log_bound(const GLOBAL& s, real lo, real hi) {
  real most = -static_cast<real>(std::numeric_limits<double>::infinity());
  int terms = 0;
  for (int k = 1; k <= s.NUM_GAUSSIANS; ++k) {
    const RADIAL_TERM& t = s.G[static_cast<std::size_t>(k)];
    const real c = abs(t.COEF);
    if (c == 0) continue;
    most = max(most, log(c) + power_log_bound(0, t.R_POWER, lo, hi) + exponential_log_bound(0, t.BETA, lo, hi));
    ++terms;
  }
  if (s.FDP_MODE) {
    most = max(most, tabulated_log_bound(s, lo, hi));
    ++terms;
  } else {
    for (int k = 1; k <= s.NUM_FUNCTIONS; ++k) {
      const RADIAL_TERM& t = s.F[static_cast<std::size_t>(k)];
      const real c = abs(t.COEF);
      if (c == 0) continue;
      most = max(most, log(c) + power_log_bound(t.A_VALUE, t.R_POWER, lo, hi) +
                           power_log_bound(0, t.R_SECOND_POWER, lo, hi) +
                           exponential_log_bound(t.ALPHA, t.BETA, lo, hi));
      ++terms;
    }
  }
  return terms == 0 ? most : most + log(real(terms));
}

// Abscissa from which every sample of integrand (i, j, mode) on [lo, hi] is
// exactly zero: exp(-beta r^2) of Gaussian i (for a pair, of either
// Gaussian) is 0, and every factor formed with it is finite; d bounds the
// logarithm of |F| + |G| on [lo, hi]. Infinity when not shown.
real method_zero_from(const GLOBAL& s, int i, int j, int mode, real lo, real hi, real d) {
  const real none = static_cast<real>(std::numeric_limits<double>::infinity());
  if (mode != 1 && mode != 2) return none;
  const real finite = real(kFiniteLog);
  const RADIAL_TERM& gi = s.G[static_cast<std::size_t>(i)];
  const real W = s.WEIGHT_POWER;
  real z = zero_exponent_from(0, gi.BETA, lo, hi);
  if (mode == 2 && i != j) {
    // ((((2 ci) cj) ei) ej) r^y: 0 once either exponential is.
    const RADIAL_TERM& gj = s.G[static_cast<std::size_t>(j)];
    z = min(z, zero_exponent_from(0, gj.BETA, lo, hi));
    if (!(z < hi)) return none;
    const real y = ((gi.R_POWER + gj.R_POWER) + 4) + W;
    const real c = abs((2 * gi.COEF) * gj.COEF);
    if (!(c == 0 || log(c) < finite) || !(power_log_bound(0, y, z, hi) < finite)) return none;
    return z;
  }
  if (!(z < hi)) return none;
  // ((d 2) ci) (ei r^y) and |2 ci ei r^y| dscale; for (i, i) also ((2 ci) ci) ei ei r^y'.
  const real y = mode == 1 ? (gi.R_POWER + 2) + W : (gi.R_POWER + 4) + W;
  const real c = abs(2 * gi.COEF);
  const real cd = c == 0 ? d : d + log(c);
  if (!(d < finite) || !(cd < finite) || !(power_log_bound(0, y, z, hi) < finite)) return none;
  if (mode == 2) {
    const real c2 = abs((2 * gi.COEF) * gi.COEF);
    if (!(c2 == 0 || log(c2) < finite) || !(power_log_bound(0, ((gi.R_POWER + gi.R_POWER) + 4) + W, z, hi) < finite))
      return none;
  }
  return z;
}

}  // namespace

void TRAPEZE_METHOD(const GLOBAL& s, real& sum, int n, int i, int j, int mode) {
  const ErrorRange e = error_range(s);
  const real a = e.cuts.front(), b = e.cuts.back();
  if (n == 1) {
    sum = (real(0.5) * (b - a)) * (FUNCTION_MET(s, a, i, j, mode) + FUNCTION_MET(s, b, i, j, mode));
    return;
  }
  const std::uint64_t m = std::uint64_t(1) << (n - 2);
  const real t = static_cast<real>(m);
  const real del = (b - a) / t;
  real x = a + real(0.5) * del;
  real acc = 0;
  for (std::uint64_t k = 0; k < m; ++k) {
    acc += FUNCTION_MET(s, x, i, j, mode);
    x += del;
  }
  sum = real(0.5) * (sum + ((b - a) * acc) / t);
}

namespace {

// The rule of integrand (i, j, mode) over the piece [a, b]; d as for method_zero_from.
RombergRule method_rule(const GLOBAL& s, int i, int j, int mode, real a, real b, real d) {
  RombergRule rule;
  rule.rel_tol = derivative_tolerance();
  rule.abs_floor = 1.0E-20Q;
  rule.max_steps = kDerivativeMaxSteps;
  rule.zero_spacing = zero_spacing(s, i, j, mode);
  rule.zero_from = method_zero_from(s, i, j, mode, a, b, d);
  rule.skip_zero_tail = zero_tails_left_out();
  return rule;
}

struct MethodTask {
  int i, j, mode;
};

// Every derivative integral of one state samples the same abscissas (one
// range, the same refinements), and every sample needs the same costly parts
// there: D, each Gaussian's exp(-beta r^2) and the powers of r of the
// integrands. They are computed once per abscissa and shared by the groups of
// a batch (a fit of many Gaussians has a few thousand derivative integrals)
// and by the next batch of the same state (the exit test's gradient and the
// derivatives of the report, when the fit ended right after that test); each
// is the very value the group would compute itself. Bounded: past kMostBytes
// stored (values and the bookkeeping of each abscissa) a sample computes its
// parts on its own again.
class SharedSamples {
 public:
  struct Entry {
    SharedParts parts;
    const real* pows = nullptr;  // pow(r, exponent k) for the exponents known when it was stored
  };

  SharedSamples(const GLOBAL& s, const std::vector<MethodTask>& tasks, std::vector<real> print)
      : ng_(s.NUM_GAUSSIANS), print_(std::move(print)) {
    auto add = [&](real y) {
      for (int k = 0; k < npow_; ++k)
        if (same_bits(exponents_[k], y)) return;
      if (npow_ < PowersAt::kKept) exponents_[npow_++] = y;
    };
    const real W = s.WEIGHT_POWER;
    for (const MethodTask& t : tasks) {
      const RADIAL_TERM& gi = s.G[static_cast<std::size_t>(t.i)];
      if (t.mode == 1) add((gi.R_POWER + 2) + W);
      if (t.mode == 2) {
        add(((gi.R_POWER + s.G[static_cast<std::size_t>(t.j)].R_POWER) + 4) + W);
        if (t.i == t.j) add((gi.R_POWER + 4) + W);
      }
    }
    width_ = static_cast<std::size_t>(ng_) + 1 + static_cast<std::size_t>(npow_);
  }

  // Everything compute_shared_parts and the integrands read of an analytic
  // reference function's state; two states with the same bits here have the
  // same samples. (A tabulated one is not compared: its table may be long.)
  static std::vector<real> fingerprint(const GLOBAL& s) {
    std::vector<real> p;
    p.reserve(8 + 3 * static_cast<std::size_t>(s.NUM_GAUSSIANS) + 8 * static_cast<std::size_t>(s.NUM_FUNCTIONS));
    p.push_back(real(s.NUM_GAUSSIANS));
    p.push_back(real(s.NUM_FUNCTIONS));
    p.push_back(real(s.TRIM_TYPE));
    p.push_back(s.WEIGHT_POWER);
    p.push_back(s.R_SCALE);  // where G stops counting
    for (int k = 1; k <= s.NUM_GAUSSIANS; ++k) {
      const RADIAL_TERM& t = s.G[static_cast<std::size_t>(k)];
      p.insert(p.end(), {t.BETA, t.COEF, t.R_POWER});
    }
    for (int k = 1; k <= s.NUM_FUNCTIONS; ++k) {
      const RADIAL_TERM& t = s.F[static_cast<std::size_t>(k)];
      p.insert(p.end(), {t.COEF, t.A_VALUE, t.R_POWER, t.R_SECOND_POWER, t.ALPHA, t.BETA, t.TRIM_RADIUS, t.TRIM_DELTA});
    }
    return p;
  }
  bool belongs_to(const std::vector<real>& print) const {
    if (print.size() != print_.size() || print.empty()) return false;
    for (std::size_t k = 0; k < print.size(); ++k)
      if (!same_bits(print[k], print_[k])) return false;
    return true;
  }

  // The parts at r of state s (the state it belongs to); `own` holds them when
  // they are not stored.
  Entry at(const GLOBAL& s, real r, std::vector<real>& own) {
    Key key;
    std::memcpy(key.w, &r, sizeof r);
    Shard& sh = shards_[(key.w[0] ^ (key.w[1] * 0x9E3779B97F4A7C15ull)) % kShards];
    {
      std::lock_guard<std::mutex> lock(sh.mu);
      const auto it = sh.map.find(key);
      if (it != sh.map.end()) return view(it->second.get());
    }
    const std::size_t bytes = (width_ + 2) * sizeof(real) + kEntryOverhead;
    const bool keep = stored_.fetch_add(bytes) + bytes <= kMostBytes;
    real* v;
    std::unique_ptr<real[]> block;
    if (keep) {
      block.reset(new real[width_ + 2]);
      v = block.get();
    } else {
      own.resize(width_ + 2);
      v = own.data();
    }
    SharedParts p;
    compute_shared_parts(s, r, v + 2, p);
    v[0] = p.d;
    v[1] = p.dscale;
    for (int k = 0; k < npow_; ++k) v[2 + ng_ + 1 + k] = pow(r, exponents_[k]);
    if (!keep) return view(v);
    std::lock_guard<std::mutex> lock(sh.mu);
    // Another thread may have stored the same values meanwhile: either copy serves.
    const auto ins = sh.map.emplace(key, std::move(block));
    return view(ins.first->second.get());
  }

  const real* exponents() const { return exponents_; }
  int exponent_count() const { return npow_; }

 private:
  struct Key {
    std::uint64_t w[2];
    bool operator==(const Key& o) const { return w[0] == o.w[0] && w[1] == o.w[1]; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return static_cast<std::size_t>(k.w[0] * 0xBF58476D1CE4E5B9ull ^ k.w[1]); }
  };
  struct Shard {
    std::mutex mu;
    std::unordered_map<Key, std::unique_ptr<real[]>, KeyHash> map;
  };
  // v: D, its scale, then exp(-beta r^2) of Gaussians 0 .. NG (slot 0 unused), then the powers.
  Entry view(const real* v) const {
    Entry e;
    e.parts.d = v[0];
    e.parts.dscale = v[1];
    e.parts.gauss_exp = v + 2;
    e.pows = v + 2 + ng_ + 1;
    return e;
  }

  static constexpr std::size_t kShards = 64;
  static constexpr std::size_t kMostBytes = std::size_t(1) << 28;  // 256 MB
  // Map node, bucket and the two allocations' headers of one abscissa.
  static constexpr std::size_t kEntryOverhead = 96;
  int ng_ = 0;
  std::vector<real> print_;  // the state it belongs to (empty: this batch only)
  real exponents_[PowersAt::kKept] = {};
  int npow_ = 0;
  std::size_t width_ = 0;
  std::atomic<std::size_t> stored_{0};  // bytes
  Shard shards_[kShards];
};

// The shared samples for a batch of state s: those of the last batch when it
// had the same state, else new ones, kept for the next batch. Without a
// fingerprint (a tabulated reference function) they serve this batch only,
// and only when there are more groups than threads: groups that run side by
// side reach each abscissa together and would each compute it anyway.
std::shared_ptr<SharedSamples> shared_samples_for(const GLOBAL& s, const std::vector<MethodTask>& tasks,
                                                  std::size_t groups) {
  if (!integral_cache_enabled()) return nullptr;  // the reference path computes every sample
  if (s.FDP_MODE) {
    if (groups <= static_cast<std::size_t>(worker_threads())) return nullptr;
    return std::make_shared<SharedSamples>(s, tasks, std::vector<real>());
  }
  static std::mutex mu;
  static std::shared_ptr<SharedSamples> last;
  std::vector<real> print = SharedSamples::fingerprint(s);
  std::lock_guard<std::mutex> lock(mu);
  if (last && last->belongs_to(print)) return last;
  last = std::make_shared<SharedSamples>(s, tasks, std::move(print));
  return last;
}

// The integrals of the tasks over the piece [a, b] of the range, all of one
// state, each with its floor magnitude (the magnitude of the piece before;
// empty: none). They run over the same piece, so they are integrated together
// on shared abscissas (in groups of at most kRombergLanes, the groups in
// parallel), and the parts of a sample that do not depend on i and j are
// computed once per abscissa.
std::vector<RombergResult> integrate_tasks_over(const GLOBAL& s, const std::vector<MethodTask>& tasks, real a, real b,
                                                const std::vector<RombergResult>& before,
                                                const std::shared_ptr<SharedSamples>& shared, std::size_t groups) {
  std::vector<RombergResult> results(tasks.size());
  const std::size_t per_group = (tasks.size() + groups - 1) / groups;
  const real d = difference_log_bound(s, a, b);
  parallel_for(groups, [&](std::size_t g) {
    const std::size_t first = g * per_group;
    const int n = static_cast<int>(std::min(per_group, tasks.size() - first));
    RombergRule rules[kRombergLanes];
    for (int k = 0; k < n; ++k) {
      const std::size_t task = first + static_cast<std::size_t>(k);
      const MethodTask& t = tasks[task];
      rules[k] = method_rule(s, t.i, t.j, t.mode, a, b, d);
      if (!before.empty()) rules[k].floor_magnitude = before[task].magnitude;
    }
    romberg_multi(a, b, rules, n, &results[first], [&](real r, const bool* active, IntegrandSample* v) {
      if (shared) {
        thread_local std::vector<real> own;
        SharedSamples::Entry e = shared->at(s, r, own);
        e.parts.g_counts = gaussians_count_at(s, r);
        PowersAt pow_r(r, shared->exponents(), e.pows, shared->exponent_count());
        for (int k = 0; k < n; ++k) {
          if (!active[k]) continue;
          const MethodTask& t = tasks[first + static_cast<std::size_t>(k)];
          v[k] = sample_from(s, t.i, t.j, t.mode, e.parts, pow_r);
        }
        return;
      }
      GaussExps exps(s.NUM_GAUSSIANS);
      SharedParts p;
      compute_shared_parts(s, r, exps.data(), p);
      PowersAt pow_r(r);
      for (int k = 0; k < n; ++k) {
        if (!active[k]) continue;
        const MethodTask& t = tasks[first + static_cast<std::size_t>(k)];
        v[k] = sample_from(s, t.i, t.j, t.mode, p, pow_r);
      }
    });
  });
  return results;
}

// The integrals of the tasks, all of one state, over the range of the fit
// error, piece by piece (each piece's absolute floor counting the magnitude
// of the pieces before it): result k is the very result of
// romberg_method_pure for task k.
std::vector<RombergResult> integrate_method_tasks(const GLOBAL& s, const std::vector<MethodTask>& tasks) {
  if (tasks.empty()) return {};
  const ErrorRange e = error_range(s);
  const std::size_t groups = (tasks.size() + kRombergLanes - 1) / kRombergLanes;
  const std::shared_ptr<SharedSamples> shared = shared_samples_for(s, tasks, groups);
  std::vector<RombergResult> results = integrate_tasks_over(s, tasks, e.lower(0), e.upper(0), {}, shared, groups);
  for (int piece = 1; piece < e.pieces(); ++piece) {
    const std::vector<RombergResult> more =
        integrate_tasks_over(s, tasks, e.lower(piece), e.upper(piece), results, shared, groups);
    for (std::size_t k = 0; k < tasks.size(); ++k) results[k] = join_pieces(results[k], more[k]);
  }
  return results;
}

}  // namespace

RombergResult romberg_method_pure(const GLOBAL& s, int i, int j, int mode) {
  const ErrorRange e = error_range(s);
  auto f = [&](real r) { return function_met_sample(s, r, i, j, mode); };
  RombergResult out;
  for (int piece = 0; piece < e.pieces(); ++piece) {
    const real a = e.lower(piece), b = e.upper(piece);
    RombergRule rule = method_rule(s, i, j, mode, a, b, difference_log_bound(s, a, b));
    if (piece > 0) rule.floor_magnitude = out.magnitude;
    const RombergResult r = romberg(a, b, rule, f);
    out = piece == 0 ? r : join_pieces(out, r);
  }
  return out;
}

namespace {

// Flags and console line of one finished integration, as ROMBERG_METHOD reports them.
real report_method(GLOBAL& s, const RombergResult& r) {
  if (r.nonfinite) {
    s.NUM_ERROR = 1;
  } else if (!r.converged) {
    std::cout << " too many steps in qromb" << std::endl;
    s.NUM_ERROR = 1;
  }
  return r.value;
}

}  // namespace

real ROMBERG_METHOD(GLOBAL& s, int i, int j, int mode) { return report_method(s, romberg_method_pure(s, i, j, mode)); }

real F_DERIVATIVE(GLOBAL& s, int i) { return ROMBERG_METHOD(s, i, 0, 1); }

real S_DERIVATIVE(GLOBAL& s, int i, int j) { return ROMBERG_METHOD(s, i, j, 2); }

void F_DERIVATIVES(GLOBAL& s, Array1<real>& D) {
  const int n = s.NUM_GAUSSIANS;
  if (static_cast<int>(D.size()) < n + 1) alloc1(D, n);
  std::vector<MethodTask> tasks;
  for (int i = 1; i <= n; ++i) tasks.push_back({i, 0, 1});
  const std::vector<RombergResult> results = integrate_method_tasks(s, tasks);
  for (int i = 1; i <= n; ++i) D[static_cast<std::size_t>(i)] = report_method(s, results[static_cast<std::size_t>(i) - 1]);
}

void DERIVATIVES(GLOBAL& s) {
  const int n = s.NUM_GAUSSIANS;
  alloc1(s.DERV1, n);
  s.DERV2.alloc(n, n);
  // The integrals are independent: they are computed in parallel, in the
  // designed order of calls (row i: the gradient element, then (i, j) for
  // j >= i), and reported and stored in that order.
  std::vector<MethodTask> tasks;
  for (int i = 1; i <= n; ++i) {
    tasks.push_back({i, 0, 1});
    for (int j = i; j <= n; ++j) tasks.push_back({i, j, 2});
  }
  const std::vector<RombergResult> results = integrate_method_tasks(s, tasks);
  for (std::size_t k = 0; k < tasks.size(); ++k) {
    const real v = report_method(s, results[k]);
    const MethodTask& t = tasks[k];
    if (t.mode == 1) {
      s.DERV1[static_cast<std::size_t>(t.i)] = v;
    } else {
      s.DERV2(t.i, t.j) = v;
      s.DERV2(t.j, t.i) = v;
    }
  }
}

}  // namespace krt
