// Exponent derivatives of the fit error. Arrays of the state are 1-based.
#include "NUMERICALDER/numericalder.h"

#include <atomic>
#include <cstring>
#include <iostream>
#include <limits>
#include <vector>

#include "LIBRARY/model.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"

namespace krt {

real derivative_tolerance() { return 1.0E-4Q; }

namespace {

// The parts of a sample that every integrand of one state shares at r: each
// Gaussian's exp(-beta r^2) and the difference D = F - G with its magnitude.
struct SharedParts {
  real d = 0, dscale = 0;
  const real* gauss_exp = nullptr;  // 1-based: gauss_exp[k] for Gaussian k
};

void compute_shared_parts(const GLOBAL& s, real r, real* gauss_exp, SharedParts& p) {
  real g = 0, gabs = 0;
  for (int k = 1; k <= s.NUM_GAUSSIANS; ++k) {
    const RADIAL_TERM& t = s.G[static_cast<std::size_t>(k)];
    gauss_exp[k] = exp(-((t.BETA * r) * r));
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

// The shared parts of the integrands of one batch, kept per thread: every
// integral of the batch runs over the same range and samples the same
// abscissas, so a thread that integrates several of them computes the parts
// at each abscissa once. Keyed on the batch number and the exact bits of r,
// they are the very values computed afresh. Direct-mapped.
class SharedPartsMemo {
 public:
  const SharedParts& at(const GLOBAL& s, std::uint64_t batch, real r) {
    const std::size_t width = static_cast<std::size_t>(s.NUM_GAUSSIANS) + 1;
    if (width != width_) {
      width_ = width;
      slots_.assign(kSlots, Slot{});
      exps_.assign(kSlots * width, real(0));
    }
    std::uint64_t w[2];
    std::memcpy(w, &r, sizeof r);
    std::uint64_t h = (w[0] ^ (batch * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 31) ^ w[1]) * 0x94D049BB133111EBull;
    const std::size_t k = static_cast<std::size_t>(h >> (64 - kBits));
    Slot& slot = slots_[k];
    real* e = &exps_[k * width];
    if (slot.batch != batch || std::memcmp(slot.r, w, sizeof w) != 0) {
      compute_shared_parts(s, r, e, slot.parts);
      slot.batch = batch;
      std::memcpy(slot.r, w, sizeof w);
    }
    slot.parts.gauss_exp = e;
    return slot.parts;
  }

 private:
  static constexpr int kBits = 12;
  static constexpr std::size_t kSlots = std::size_t(1) << kBits;
  struct Slot {
    std::uint64_t batch = 0;  // 0: empty
    std::uint64_t r[2] = {};
    SharedParts parts;
  };
  std::size_t width_ = 0;
  std::vector<Slot> slots_;
  std::vector<real> exps_;
};

std::atomic<std::uint64_t> g_last_batch{0};

IntegrandSample sample_from(const GLOBAL& s, real r, int i, int j, int mode, const SharedParts& p) {
  const real d = p.d;
  const real dscale = p.dscale;
  const real W = s.WEIGHT_POWER;
  if (mode == 1) {
    const RADIAL_TERM& gi = s.G[static_cast<std::size_t>(i)];
    const real common = p.gauss_exp[i] * pow(r, (gi.R_POWER + 2) + W);
    return {((d * 2) * gi.COEF) * common, abs((2 * gi.COEF) * common) * dscale};
  }
  if (mode == 2) {
    const RADIAL_TERM& gi = s.G[static_cast<std::size_t>(i)];
    const RADIAL_TERM& gj = s.G[static_cast<std::size_t>(j)];
    const real ei = p.gauss_exp[i];
    const real a = (((2 * gi.COEF) * gj.COEF) * ei) * p.gauss_exp[j] * pow(r, ((gi.R_POWER + gj.R_POWER) + 4) + W);
    if (i != j) return {a, abs(a)};
    const real common = ei * pow(r, (gi.R_POWER + 4) + W);
    const real b = ((d * 2) * gi.COEF) * common;
    return {a - b, abs(a) + abs((2 * gi.COEF) * common) * dscale};
  }
  return {d, dscale};
}

}  // namespace

IntegrandSample function_met_sample(const GLOBAL& s, real r, int i, int j, int mode) {
  constexpr int kOnStack = 32;
  real on_stack[kOnStack + 1];
  std::vector<real> on_heap;
  real* gauss_exp = on_stack;
  if (s.NUM_GAUSSIANS > kOnStack) {
    on_heap.resize(static_cast<std::size_t>(s.NUM_GAUSSIANS) + 1);
    gauss_exp = on_heap.data();
  }
  SharedParts p;
  compute_shared_parts(s, r, gauss_exp, p);
  return sample_from(s, r, i, j, mode, p);
}

real FUNCTION_MET(const GLOBAL& s, real r, int i, int j, int mode) { return function_met_sample(s, r, i, j, mode).value; }

namespace {

void trimming_range(const GLOBAL& s, real& a, real& b) {
  a = max(s.TRIM_RMIN, real(0));
  b = s.TRIM_RMAX;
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

}  // namespace

void TRAPEZE_METHOD(const GLOBAL& s, real& sum, int n, int i, int j, int mode) {
  real a, b;
  trimming_range(s, a, b);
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

RombergRule method_rule(const GLOBAL& s, int i, int j, int mode) {
  RombergRule rule;
  rule.rel_tol = derivative_tolerance();
  rule.abs_floor = 1.0E-20Q;
  rule.max_steps = kDerivativeMaxSteps;
  rule.zero_spacing = zero_spacing(s, i, j, mode);
  return rule;
}

// romberg_method_pure for one of a batch of integrals of the same state.
RombergResult romberg_method_in_batch(const GLOBAL& s, int i, int j, int mode, std::uint64_t batch) {
  real a, b;
  trimming_range(s, a, b);
  thread_local SharedPartsMemo memo;
  return romberg(a, b, method_rule(s, i, j, mode),
                 [&](real r) { return sample_from(s, r, i, j, mode, memo.at(s, batch, r)); });
}

}  // namespace

RombergResult romberg_method_pure(const GLOBAL& s, int i, int j, int mode) {
  real a, b;
  trimming_range(s, a, b);
  return romberg(a, b, method_rule(s, i, j, mode), [&](real r) { return function_met_sample(s, r, i, j, mode); });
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
  std::vector<RombergResult> results(static_cast<std::size_t>(n > 0 ? n : 0));
  const GLOBAL& cs = s;
  const std::uint64_t batch = ++g_last_batch;
  parallel_for(results.size(), [&](std::size_t k) {
    results[k] = romberg_method_in_batch(cs, static_cast<int>(k) + 1, 0, 1, batch);
  });
  for (int i = 1; i <= n; ++i) D[static_cast<std::size_t>(i)] = report_method(s, results[static_cast<std::size_t>(i) - 1]);
}

void DERIVATIVES(GLOBAL& s) {
  const int n = s.NUM_GAUSSIANS;
  alloc1(s.DERV1, n);
  s.DERV2.alloc(n, n);
  // The integrals are independent: they are computed in parallel, in the
  // designed order of calls (row i: the gradient element, then (i, j) for
  // j >= i), and reported and stored in that order.
  struct Task {
    int i, j, mode;
  };
  std::vector<Task> tasks;
  for (int i = 1; i <= n; ++i) {
    tasks.push_back({i, 0, 1});
    for (int j = i; j <= n; ++j) tasks.push_back({i, j, 2});
  }
  std::vector<RombergResult> results(tasks.size());
  const GLOBAL& cs = s;
  const std::uint64_t batch = ++g_last_batch;
  parallel_for(tasks.size(), [&](std::size_t k) {
    results[k] = romberg_method_in_batch(cs, tasks[k].i, tasks[k].j, tasks[k].mode, batch);
  });
  for (std::size_t k = 0; k < tasks.size(); ++k) {
    const real v = report_method(s, results[k]);
    const Task& t = tasks[k];
    if (t.mode == 1) {
      s.DERV1[static_cast<std::size_t>(t.i)] = v;
    } else {
      s.DERV2(t.i, t.j) = v;
      s.DERV2(t.j, t.i) = v;
    }
  }
}

}  // namespace krt
