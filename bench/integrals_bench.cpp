// Benchmark of the overlap integrals (not a test): integrand evaluations and
// wall time per INTEGRATE for each trimming case and pair kind, and for one
// evaluation of the minimisers' objective with 10 Gaussians (the S2/S4
// Gaussian-Gaussian overlaps and the F2/F4 reference overlaps).
//
//   build/bench/integrals_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "NUMERICALINT/integral_cache.h"
#include "NUMERICALINT/numericalint.h"
#include "NUMERICALINT/parallel.h"

using namespace krt;

namespace {

RADIAL_TERM ref_term(real coef, real alpha, real beta, real q, real R, real D) {
  RADIAL_TERM t;
  t.FACTOR = 1;
  t.COEF = coef;
  t.ALPHA = alpha;
  t.BETA = beta;
  t.R_SECOND_POWER = q;
  t.TRIM_RADIUS = R;
  t.TRIM_DELTA = D;
  return t;
}

// A 2s-like Slater pair of terms trimmed at 6 and 7 bohr, and 10 even-tempered
// s Gaussians (exponents 0.02 * 3^k, k = 0..9).
GLOBAL state(char trim) {
  GLOBAL s;
  s.WEIGHT_POWER = 2;
  s.TRIM_TYPE = trim;
  s.RMAX = 16;
  s.R_SCALE = 24;
  s.NUM_FUNCTIONS = 2;
  s.F = {RADIAL_TERM{}, ref_term(1, real(1.2), 0, 1, 6, 1), ref_term(real(-0.4), real(0.6), 0, 0, 7, real(1.5))};
  s.NUM_GAUSSIANS = 10;
  s.G.assign(11, RADIAL_TERM{});
  real b = real(0.02);
  for (int j = 1; j <= 10; ++j, b *= 3) {
    s.G[j].FACTOR = 1;
    s.G[j].COEF = 1;
    s.G[j].BETA = b;
    s.G[j].TRIM_RADIUS = s.R_SCALE;
  }
  return s;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  // Every call is measured as a fresh integration: no cache, one thread.
  set_integral_cache_enabled(false);
  set_worker_threads(1);
  std::printf("%-6s %-22s %14s %14s\n", "trim", "pair", "evals/call", "ms/call");
  for (char trim : {'N', 'T', 'H', 'S'}) {
    struct Pair {
      const char* name;
      char k1;
      int i;
      char k2;
      int j;
    };
    const Pair pairs[] = {{"term-Gaussian (b=0.54)", 'F', 1, 'G', 4},
                          {"term-Gaussian (b=394)", 'F', 1, 'G', 10},
                          {"term-term", 'F', 1, 'F', 2},
                          {"Gaussian-Gaussian", 'G', 3, 'G', 7}};
    for (const Pair& p : pairs) {
      GLOBAL s = state(trim);
      const std::uint64_t e0 = romberg_evaluation_counter();
      const auto t0 = std::chrono::steady_clock::now();
      const int reps = 3;
      for (int r = 0; r < reps; ++r) INTEGRATE(s, p.k1, p.i, p.k2, p.j);
      const double dt = seconds_since(t0) / reps;
      std::printf("%-6c %-22s %14llu %14.3f\n", trim, p.name,
                  static_cast<unsigned long long>((romberg_evaluation_counter() - e0) / reps), dt * 1e3);
    }
  }

  // The objective's integrals as one evaluation computes them: one thread
  // without the cache (the reference path), all threads without the cache,
  // and all threads with a cache that starts empty and is used the way the
  // fit uses it (prefetched tables, shared moments, mirrored pairs; no reuse
  // from an earlier evaluation).
  const int all = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
  struct Mode {
    const char* name;
    int threads;
    bool cache;
  };
  for (const Mode& m : {Mode{"one thread, no cache", 1, false}, Mode{"all threads, no cache", all, false},
                        Mode{"all threads, cache from empty", all, true}}) {
    set_worker_threads(m.threads);
    set_integral_cache_enabled(m.cache);
    std::printf("\nObjective-sized workload, 10 Gaussians, 2 reference terms, %s (%d thread(s)):\n", m.name,
                m.threads);
    std::printf("%-6s %10s %12s\n", "trim", "integrals", "seconds");
    for (char trim : {'N', 'T', 'H', 'S'}) {
      GLOBAL s = state(trim);
      clear_integral_cache();
      const auto t0 = std::chrono::steady_clock::now();
      int calls = 0;
      for (real extra : {real(0), real(2)}) {
        prefetch_overlaps(s, 'G', 'G', {extra});
        prefetch_overlaps(s, 'F', 'G', {extra});
        for (int i = 1; i <= 10; ++i)
          for (int j = 1; j <= 10; ++j) {
            s.EXTRA_POWER = extra;
            INTEGRATE(s, 'G', i, 'G', j);
            ++calls;
          }
        for (int i = 1; i <= 10; ++i) {
          s.EXTRA_POWER = extra;
          INTEGRALXCOEF1(s, 'F', 0, 'G', i);
          calls += s.NUM_FUNCTIONS;
        }
      }
      std::printf("%-6c %10d %12.3f\n", trim, calls, seconds_since(t0));
    }
  }
  return 0;
}
