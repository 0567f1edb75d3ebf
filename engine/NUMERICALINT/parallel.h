// Speed switches of the engine and a small pool of worker threads.
//
// The engine has two paths that give the same bits: the fast path (integral
// cache on, independent integrals spread over the worker threads) and the
// reference path (no cache, one thread), chosen by the environment variable
// VEQKRT_REFERENCE=1. VEQKRT_THREADS=n sets the number of threads of the fast
// path (default: the machine's hardware threads).
//
// parallel_for runs independent tasks; whoever needs a sum collects the task
// results in slots and adds them afterwards in its own fixed order, so the
// result does not depend on the number of threads. Tasks must not write to
// the console or to shared state. A parallel_for called from inside a task
// is served by the same pool: threads that are idle join in, and the calling
// thread works on it too.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// True when VEQKRT_REFERENCE is set to 1 (read once).
bool reference_path();

// Threads used by parallel_for (1 on the reference path).
int worker_threads();

// Sets the number of threads (at least 1); for tests and benchmarks.
void set_worker_threads(int n);

// True when the overlap integrands may take their cheaper forms that give the
// same bits: Romberg refinements leave out the samples of a decaying tail that
// cannot change their sums, and costly powers of r are remembered per thread
// (on unless on the reference path).
bool fast_integrands_enabled();

// Turns the cheaper integrands on or off; for tests and benchmarks.
void set_fast_integrands_enabled(bool on);

// True when Romberg refinements leave out the samples past the point from
// which an integrand is exactly zero (RombergRule::skip_zero_tail). Both
// paths do: a narrow integrand (a tight Gaussian, a steep exponential) is
// integrated the same way on each, in bounded time, and the samples left out
// cannot change a bit.
bool zero_tails_left_out();

// Turns the leaving out of zero tails on or off; for tests that check it.
void set_zero_tails_left_out(bool on);

// True when a parallel_for called here would likely use more than one thread
// (more than one thread set, some worker idle, not in a RunOnThisThread scope).
bool parallel_possible();

// While an object of this class lives, parallel_for on its thread runs its
// tasks there, one after another.
class RunOnThisThread {
 public:
  RunOnThisThread();
  ~RunOnThisThread();
  RunOnThisThread(const RunOnThisThread&) = delete;
  RunOnThisThread& operator=(const RunOnThisThread&) = delete;

 private:
  int outer_;
};

// Runs fn(0) ... fn(n - 1), spread over the worker threads; returns when all
// have finished. The first exception thrown by a task is rethrown here after
// every task has ended.
void parallel_for(std::size_t n, const std::function<void(std::size_t)>& fn);

// out[k] = fn(k) for k = 0 ... n - 1, computed in parallel.
template <class Fn>
std::vector<real> parallel_fill(std::size_t n, Fn&& fn) {
  std::vector<real> out(n);
  parallel_for(n, [&](std::size_t k) { out[k] = fn(k); });
  return out;
}

// m(i, j) = fn(i, j) for every element of the (already allocated) 1-based
// matrix, computed in parallel.
template <class Fn>
void parallel_fill(Matrix1& m, Fn&& fn) {
  const std::size_t rows = static_cast<std::size_t>(m.rows);
  parallel_for(rows * static_cast<std::size_t>(m.cols), [&](std::size_t k) {
    const int i = static_cast<int>(k % rows) + 1, j = static_cast<int>(k / rows) + 1;
    m(i, j) = fn(i, j);
  });
}

}  // namespace krt
