// Benchmark of the fit's integral loops (not a test): the overlap loops of a
// coefficient solve plus fit error (one Monte Carlo trial), and of the
// minimisers' objective and its central-difference gradient, each run on the
// reference path (one thread, no cache) and on the fast path (all threads,
// cache, prefetched tables). The loops call the public integral routines in
// the designed order and sum in the designed order; the sums of both paths
// are compared bit for bit.
//
//   build/bench/fit_kernels_bench [trials]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "NUMERICALINT/integral_cache.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"

using namespace krt;

namespace {

RADIAL_TERM term(real coef, real p, real alpha, real R, real D) {
  RADIAL_TERM t;
  t.FACTOR = 1;
  t.COEF = coef;
  t.R_POWER = p;
  t.ALPHA = alpha;
  t.TRIM_RADIUS = R;
  t.TRIM_DELTA = D;
  return t;
}

// exp(-r) (untrimmed) or the two-term "S"-trimmed r e^-r - 0.4 e^-0.6r, and NG Gaussians.
GLOBAL state(bool trimmed, int ng) {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  s.TRIM_TYPE = trimmed ? 'S' : 'N';
  s.R_SCALE = trimmed ? 24 : 20;
  s.RMAX = 16;
  if (trimmed) {
    s.NUM_FUNCTIONS = 2;
    s.F = {RADIAL_TERM{}, term(1, 1, 1, 6, 1), term(real(-0.4), 0, real(0.6), 7, real(1.5))};
  } else {
    s.NUM_FUNCTIONS = 1;
    s.F = {RADIAL_TERM{}, term(1, 0, 1, 0, 0)};
  }
  s.NUM_GAUSSIANS = ng;
  s.G.assign(static_cast<std::size_t>(ng) + 1, RADIAL_TERM{});
  real b = real(0.05);
  for (int j = 1; j <= ng; ++j, b *= 3) {
    s.G[j].FACTOR = 1;
    s.G[j].COEF = real(1) / j;
    s.G[j].BETA = b;
    s.G[j].TRIM_RADIUS = s.R_SCALE;
  }
  return s;
}

bool fast = false;

// The integrals of one coefficient solve and one fit error, as the fit makes them.
real solve_and_error(GLOBAL& s) {
  const int ng = s.NUM_GAUSSIANS, nf = s.NUM_FUNCTIONS;
  if (fast) {
    prefetch_overlaps(s, 'G', 'G', {real(0)});
    prefetch_overlaps(s, 'F', 'G', {real(0)});
    prefetch_overlaps(s, 'F', 'F', {real(0)});
  }
  real acc = 0;
  for (int i = 1; i <= ng; ++i)
    for (int j = 1; j <= ng; ++j) {
      s.EXTRA_POWER = 0;
      acc = acc + INTEGRATE(s, 'G', i, 'G', j);
    }
  for (int i = 1; i <= ng; ++i) {
    s.EXTRA_POWER = 0;
    for (int k = 1; k <= nf; ++k) acc = acc + s.F[k].COEF * INTEGRATE(s, 'F', k, 'G', i);
  }
  real ff = 0, gg = 0, fg = 0;
  for (int i = 1; i <= nf; ++i)
    for (int j = 1; j <= nf; ++j) {
      s.EXTRA_POWER = 0;
      ff = ff + (s.F[i].COEF * s.F[j].COEF) * INTEGRATE(s, 'F', i, 'F', j);
    }
  for (int i = 1; i <= ng; ++i)
    for (int j = i + 1; j <= ng; ++j) {
      s.EXTRA_POWER = 0;
      gg = gg + (s.G[i].COEF * s.G[j].COEF) * INTEGRATE(s, 'G', i, 'G', j);
    }
  gg = 2 * gg;
  for (int i = 1; i <= ng; ++i) {
    s.EXTRA_POWER = 0;
    gg = gg + (s.G[i].COEF * s.G[i].COEF) * INTEGRATE(s, 'G', i, 'G', i);
  }
  for (int i = 1; i <= ng; ++i) {
    s.EXTRA_POWER = 0;
    fg = fg + INTEGRALXCOEF(s, 'F', 0, 'G', i);
  }
  return acc + ((ff + gg) - 2 * fg);
}

// The integrals of one objective evaluation at the exponents x.
real objective(GLOBAL& s, const std::vector<real>& x) {
  const int ng = s.NUM_GAUSSIANS;
  for (int j = 1; j <= ng; ++j) s.G[j].BETA = x[static_cast<std::size_t>(j)];
  if (fast) {
    prefetch_overlaps(s, 'G', 'G', {real(0), real(2)});
    prefetch_overlaps(s, 'F', 'G', {real(0), real(2)});
  }
  real v = 0;
  for (int i = 1; i <= ng; ++i) {
    for (int j = 1; j <= ng; ++j) {
      s.EXTRA_POWER = 0;
      v = v + INTEGRATE(s, 'G', i, 'G', j);
      s.EXTRA_POWER = 2;
      v = v + INTEGRATE(s, 'G', i, 'G', j);
    }
    s.EXTRA_POWER = 0;
    v = v + INTEGRALXCOEF1(s, 'F', 0, 'G', i);
    s.EXTRA_POWER = 2;
    v = v + INTEGRALXCOEF1(s, 'F', 0, 'G', i);
  }
  return v;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Monte Carlo trials: every exponent drawn afresh (a fixed linear congruential sequence).
real mc_trials(bool trimmed, int trials) {
  GLOBAL s = state(trimmed, 3);
  std::uint64_t seed = 1;
  real sum = 0;
  // The draws of a block of trials are made first; the fast path prefetches
  // the overlaps of the whole block in one batch, then the trials run one
  // after another as before.
  constexpr int kBlock = 32;
  for (int t0 = 0; t0 < trials; t0 += kBlock) {
    const int nb = std::min(kBlock, trials - t0);
    std::vector<Array1<real>> draws(static_cast<std::size_t>(nb), Array1<real>(4));
    for (auto& d : draws)
      for (int j = 1; j <= 3; ++j) {
        seed = seed * 48271 % 2147483647;
        d[static_cast<std::size_t>(j)] = real(0.05) * pow(real(10), j - 1) * (1 + 9 * (real(seed) / 2147483647));
      }
    if (fast) {
      prefetch_overlaps(s, draws, 'G', 'G', {real(0)});
      prefetch_overlaps(s, draws, 'F', 'G', {real(0)});
    }
    for (const auto& d : draws) {
      for (int j = 1; j <= 3; ++j) s.G[j].BETA = d[static_cast<std::size_t>(j)];
      sum = sum + solve_and_error(s);
    }
  }
  return sum;
}

// A central-difference gradient of the objective with six Gaussians.
real gradient(bool trimmed) {
  GLOBAL s = state(trimmed, 6);
  std::vector<real> x(7);
  for (int j = 1; j <= 6; ++j) x[static_cast<std::size_t>(j)] = s.G[j].BETA;
  const real h = real(1.0E-8Q);
  real sum = 0;
  for (int i = 1; i <= 6; ++i) {
    x[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)] + h;
    const real fp = objective(s, x);
    x[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)] - 2 * h;
    const real fm = objective(s, x);
    sum = sum + (fp - fm);
    x[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)] + h;
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::atoi(argv[1]) : 50;
  const int all = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
  struct Case {
    const char* name;
    real (*run)(bool, int);
    bool trimmed;
  };
  const Case cases[] = {
      {"Monte Carlo trials, exp(-r), 3 Gaussians", [](bool t, int n) { return mc_trials(t, n); }, false},
      {"Monte Carlo trials, 'S'-trimmed, 3 Gaussians", [](bool t, int n) { return mc_trials(t, n); }, true},
      {"objective gradient, exp(-r), 6 Gaussians", [](bool t, int) { return gradient(t); }, false},
      {"objective gradient, 'S'-trimmed, 6 Gaussians", [](bool t, int) { return gradient(t); }, true},
  };
  std::printf("hardware threads: %d, Monte Carlo trials: %d\n", all, trials);
  std::printf("%-46s %12s %12s %8s  %s\n", "case", "reference s", "fast s", "ratio", "sums");
  for (const Case& c : cases) {
    fast = false;
    set_integral_cache_enabled(false);
    set_worker_threads(1);
    auto t0 = std::chrono::steady_clock::now();
    const real ref = c.run(c.trimmed, trials);
    const double tr = seconds_since(t0);
    fast = true;
    set_integral_cache_enabled(true);
    clear_integral_cache();
    set_worker_threads(all);
    t0 = std::chrono::steady_clock::now();
    const real got = c.run(c.trimmed, trials);
    const double tf = seconds_since(t0);
    std::printf("%-46s %12.2f %12.2f %8.1f  %s\n", c.name, tr, tf, tr / tf,
                std::memcmp(&ref, &got, sizeof ref) == 0 ? "identical" : "DIFFERENT");
  }
  return 0;
}
