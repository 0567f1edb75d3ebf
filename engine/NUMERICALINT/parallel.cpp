// The speed switches and the worker pool. One pool serves every batch, nested
// ones included: a batch is listed as open, idle workers take task numbers
// from it (the newest batch first, so inner batches whose callers wait are
// finished first), and its caller works on it too. A caller whose tasks are
// all taken waits for the ones still running and takes no other work, so
// waits never form a cycle.
#include "NUMERICALINT/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace krt {

namespace {

int env_int(const char* name, int fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  if (end == v || *end != '\0') return fallback;
  return n < 1 ? 1 : (n > 256 ? 256 : static_cast<int>(n));
}

int default_threads() {
  if (reference_path()) return 1;
  const unsigned hw = std::thread::hardware_concurrency();
  return env_int("VEQKRT_THREADS", hw == 0 ? 1 : static_cast<int>(hw));
}

// Inside a RunOnThisThread scope: batches run on the calling thread.
thread_local int t_serial = 0;

struct Batch {
  const std::function<void(std::size_t)>* fn = nullptr;
  std::size_t count = 0;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  // Tasks finished and workers that may still touch the batch: written under
  // the pool's lock, read without it only to decide whether to keep spinning.
  std::atomic<std::size_t> done{0};
  std::atomic<int> visitors{0};
  std::exception_ptr error;
};

class Pool {
 public:
  explicit Pool(int threads) {
    for (int k = 1; k < threads; ++k) workers_.emplace_back([this] { work(); });
  }
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stop_ = true;
      stop_flag_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  int threads() const { return static_cast<int>(workers_.size()) + 1; }
  bool has_idle_worker() const { return idle_.load(std::memory_order_relaxed) > 0; }

  void run(std::size_t n, const std::function<void(std::size_t)>& fn) {
    Batch b;
    b.fn = &fn;
    b.count = n;
    {
      std::lock_guard<std::mutex> lock(mu_);
      open_.push_back(&b);
      open_count_.store(static_cast<int>(open_.size()), std::memory_order_relaxed);
    }
    wake_.notify_all();
    take_tasks(b);
    spin_until([&] { return b.done.load(std::memory_order_acquire) == b.count && b.visitors.load() == 0; });
    std::unique_lock<std::mutex> lock(mu_);
    const auto it = std::find(open_.begin(), open_.end(), &b);
    if (it != open_.end()) open_.erase(it);
    open_count_.store(static_cast<int>(open_.size()), std::memory_order_relaxed);
    finished_.wait(lock, [&] { return b.done == b.count && b.visitors == 0; });
    std::exception_ptr e = b.error;
    lock.unlock();
    if (e) std::rethrow_exception(e);
  }

 private:
  // Runs task numbers of the batch until none is left. After a failure the
  // remaining tasks are taken but not run.
  void take_tasks(Batch& b) {
    std::size_t ran = 0;
    std::exception_ptr error;
    for (;;) {
      const std::size_t k = b.next.fetch_add(1);
      if (k >= b.count) break;
      ++ran;
      if (b.failed.load(std::memory_order_relaxed)) continue;
      try {
        (*b.fn)(k);
      } catch (...) {
        if (!error) error = std::current_exception();
        b.failed.store(true);
      }
    }
    if (ran == 0) return;
    std::lock_guard<std::mutex> lock(mu_);
    if (error && !b.error) b.error = error;
    b.done += ran;
    if (b.done == b.count) finished_.notify_all();
  }

  // The newest open batch with tasks left (null when none); drops exhausted ones.
  Batch* pick_locked() {
    Batch* found = nullptr;
    while (!open_.empty()) {
      Batch* b = open_.back();
      if (b->next.load() < b->count) {
        found = b;
        break;
      }
      open_.pop_back();
    }
    open_count_.store(static_cast<int>(open_.size()), std::memory_order_relaxed);
    return found;
  }

  // Batches of the integrals follow one another within microseconds, and many
  // are only a few tens of microseconds of work: a thread that went to sleep
  // between them would cost as much to wake as the work it takes. Before
  // sleeping (or waiting for the others), a thread watches for a short while.
  template <class Ready>
  static void spin_until(Ready&& ready) {
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + std::chrono::microseconds(kSpinMicroseconds);
    for (int k = 1;; ++k) {
      if (ready()) return;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
      if (k % 64 == 0 && clock::now() >= until) return;
    }
  }
  static constexpr int kSpinMicroseconds = 100;

  void work() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
      Batch* b = pick_locked();
      if (b == nullptr) {
        // Idle from here until a batch is picked, watching first, then asleep.
        ++idle_;
        if (!stop_) {
          lock.unlock();
          spin_until([&] { return open_count_.load(std::memory_order_relaxed) > 0 || stop_flag_.load(); });
          lock.lock();
        }
        wake_.wait(lock, [&] { return stop_ || (b = pick_locked()) != nullptr; });
        --idle_;
      }
      if (stop_) return;
      ++b->visitors;
      lock.unlock();
      take_tasks(*b);
      lock.lock();
      if (--b->visitors == 0) finished_.notify_all();
    }
  }

  std::vector<std::thread> workers_;
  std::mutex mu_;
  std::condition_variable wake_, finished_;
  std::vector<Batch*> open_;
  std::atomic<int> idle_{0};
  std::atomic<int> open_count_{0};  // size of open_, for threads watching without the lock
  bool stop_ = false;
  std::atomic<bool> stop_flag_{false};
};

std::mutex g_pool_mu;  // guards the replacement of the pool
std::unique_ptr<Pool> g_pool;
std::atomic<Pool*> g_current{nullptr};
std::atomic<int>& thread_setting() {
  static std::atomic<int> n{default_threads()};
  return n;
}

Pool* pool() {
  const int threads = thread_setting().load();
  if (threads < 2) return nullptr;
  Pool* p = g_current.load();
  if (p != nullptr && p->threads() == threads) return p;
  std::lock_guard<std::mutex> lock(g_pool_mu);
  if (!g_pool || g_pool->threads() != threads) {
    g_current.store(nullptr);
    g_pool.reset();
    g_pool = std::make_unique<Pool>(threads);
    g_current.store(g_pool.get());
  }
  return g_pool.get();
}

}  // namespace

bool reference_path() {
  static const bool ref = [] {
    const char* v = std::getenv("VEQKRT_REFERENCE");
    return v != nullptr && v[0] == '1' && v[1] == '\0';
  }();
  return ref;
}

namespace {
std::atomic<bool>& fast_integrands_setting() {
  static std::atomic<bool> on{!reference_path()};
  return on;
}
}  // namespace

bool fast_integrands_enabled() { return fast_integrands_setting().load(std::memory_order_relaxed); }

void set_fast_integrands_enabled(bool on) { fast_integrands_setting().store(on); }

namespace {
std::atomic<bool>& zero_tails_setting() {
  static std::atomic<bool> on{true};
  return on;
}
}  // namespace

bool zero_tails_left_out() { return zero_tails_setting().load(std::memory_order_relaxed); }

void set_zero_tails_left_out(bool on) { zero_tails_setting().store(on); }

int worker_threads() { return thread_setting().load(); }

void set_worker_threads(int n) {
  std::lock_guard<std::mutex> lock(g_pool_mu);
  thread_setting().store(n < 1 ? 1 : n);
  g_current.store(nullptr);
  g_pool.reset();
}

RunOnThisThread::RunOnThisThread() : outer_(t_serial) { t_serial = 1; }
RunOnThisThread::~RunOnThisThread() { t_serial = outer_; }

bool parallel_possible() {
  if (t_serial != 0 || worker_threads() < 2) return false;
  Pool* p = pool();
  return p != nullptr && p->has_idle_worker();
}

void parallel_for(std::size_t n, const std::function<void(std::size_t)>& fn) {
  if (n == 0) return;
  Pool* p = n > 1 && t_serial == 0 ? pool() : nullptr;
  if (p == nullptr) {
    for (std::size_t k = 0; k < n; ++k) fn(k);
    return;
  }
  p->run(n, fn);
}

}  // namespace krt
