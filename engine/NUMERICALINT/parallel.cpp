// The speed switches and the worker pool: threads wait for a batch of tasks,
// take task numbers from a shared counter and report back when the batch is
// done; the calling thread works on the batch too.
#include "NUMERICALINT/parallel.h"

#include <atomic>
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

// Nesting depth of batches: 0 outside any batch; a task of a batch run by
// the pool of level L runs at depth L + 1. Two levels have pools, so a task
// of a batch with fewer tasks than threads can still spread its own work;
// deeper batches run on the calling thread.
constexpr int kLevels = 2;
thread_local int t_depth = 0;

// Tasks of the running top-level batch: when they are at least as many as the
// threads, every thread is busy with one, and a batch started inside a task
// runs on that thread (a second pool would only oversubscribe the cores).
std::atomic<std::size_t> g_top_tasks{0};

bool nested_batch_worthwhile(int level, int threads) {
  return level == 0 || g_top_tasks.load(std::memory_order_relaxed) < static_cast<std::size_t>(threads);
}

class Pool {
 public:
  Pool(int threads, int level) : level_(level) {
    for (int k = 1; k < threads; ++k) workers_.emplace_back([this] { work(); });
  }
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  void run(std::size_t n, const std::function<void(std::size_t)>& fn) {
    std::unique_lock<std::mutex> lock(mu_);
    fn_ = &fn;
    count_ = n;
    next_.store(0);
    error_ = nullptr;
    busy_ = workers_.size();
    ++batch_;
    lock.unlock();
    wake_.notify_all();
    const int depth = t_depth;
    t_depth = level_ + 1;
    if (level_ == 0) g_top_tasks.store(n);
    take_tasks();
    t_depth = depth;
    lock.lock();
    done_.wait(lock, [this] { return busy_ == 0; });
    if (level_ == 0) g_top_tasks.store(0);
    fn_ = nullptr;
    std::exception_ptr e = error_;
    error_ = nullptr;
    lock.unlock();
    if (e) std::rethrow_exception(e);
  }

 private:
  void take_tasks() {
    for (;;) {
      const std::size_t k = next_.fetch_add(1);
      if (k >= count_) return;
      try {
        (*fn_)(k);
      } catch (...) {
        std::lock_guard<std::mutex> lock(mu_);
        if (!error_) error_ = std::current_exception();
        next_.store(count_);  // the remaining tasks are dropped
      }
    }
  }

  void work() {
    t_depth = level_ + 1;
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || batch_ != seen; });
      if (stop_) return;
      seen = batch_;
      lock.unlock();
      take_tasks();
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  int level_;
  std::vector<std::thread> workers_;
  std::mutex mu_;
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t)>* fn_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::exception_ptr error_;
  std::size_t busy_ = 0;
  std::uint64_t batch_ = 0;
  bool stop_ = false;
};

// One batch at a time per level; a pool is replaced only under its lock.
std::mutex g_level_mu[kLevels];
std::unique_ptr<Pool> g_pool[kLevels];
std::atomic<int>& thread_setting() {
  static std::atomic<int> n{default_threads()};
  return n;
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
std::atomic<bool>& skipping_setting() {
  static std::atomic<bool> on{!reference_path()};
  return on;
}
}  // namespace

bool sample_skipping_enabled() { return skipping_setting().load(std::memory_order_relaxed); }

void set_sample_skipping_enabled(bool on) { skipping_setting().store(on); }

int worker_threads() { return thread_setting().load(); }

void set_worker_threads(int n) {
  std::unique_lock<std::mutex> l0(g_level_mu[0]), l1(g_level_mu[1]);
  thread_setting().store(n < 1 ? 1 : n);
  for (auto& p : g_pool) p.reset();
}

RunOnThisThread::RunOnThisThread() : depth_(t_depth) { t_depth = kLevels; }
RunOnThisThread::~RunOnThisThread() { t_depth = depth_; }

bool parallel_possible() {
  const int threads = worker_threads();
  return t_depth < kLevels && threads > 1 && nested_batch_worthwhile(t_depth, threads);
}

void parallel_for(std::size_t n, const std::function<void(std::size_t)>& fn) {
  if (n == 0) return;
  const int level = t_depth;
  if (level < kLevels && n > 1) {
    std::unique_lock<std::mutex> lock(g_level_mu[level], std::try_to_lock);
    // Another batch of this level is running (or the pools are being replaced): run here.
    const int threads = thread_setting().load();
    if (lock.owns_lock() && threads > 1 && nested_batch_worthwhile(level, threads)) {
      std::unique_ptr<Pool>& pool = g_pool[level];
      if (!pool || pool->threads() != threads) {
        pool.reset();
        pool = std::make_unique<Pool>(threads, level);
      }
      pool->run(n, fn);
      return;
    }
  }
  for (std::size_t k = 0; k < n; ++k) fn(k);
}

}  // namespace krt
