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

// Set on the pool's threads and while a batch runs on the calling thread.
thread_local bool t_in_batch = false;

class Pool {
 public:
  explicit Pool(int threads) {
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
    t_in_batch = true;
    take_tasks();
    t_in_batch = false;
    lock.lock();
    done_.wait(lock, [this] { return busy_ == 0; });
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
    t_in_batch = true;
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

std::mutex g_pool_mu;  // one batch at a time, and pool replacement
std::unique_ptr<Pool>& pool_slot() {
  static std::unique_ptr<Pool> pool;
  return pool;
}
int& thread_setting() {
  static int n = default_threads();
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

int worker_threads() {
  std::lock_guard<std::mutex> lock(g_pool_mu);
  return thread_setting();
}

void set_worker_threads(int n) {
  std::lock_guard<std::mutex> lock(g_pool_mu);
  thread_setting() = n < 1 ? 1 : n;
  pool_slot().reset();
}

bool parallel_possible() { return !t_in_batch && worker_threads() > 1; }

void parallel_for(std::size_t n, const std::function<void(std::size_t)>& fn) {
  if (n == 0) return;
  if (!t_in_batch && n > 1) {
    std::unique_lock<std::mutex> lock(g_pool_mu, std::try_to_lock);
    // Another thread's batch is running (or a pool is being replaced): run here.
    if (lock.owns_lock() && thread_setting() > 1) {
      std::unique_ptr<Pool>& pool = pool_slot();
      if (!pool || pool->threads() != thread_setting()) {
        pool.reset();
        pool = std::make_unique<Pool>(thread_setting());
      }
      pool->run(n, fn);
      return;
    }
  }
  for (std::size_t k = 0; k < n; ++k) fn(k);
}

}  // namespace krt
