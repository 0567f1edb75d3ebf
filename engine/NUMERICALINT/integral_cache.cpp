// The integral cache: exact keys, two generations, and a wait for a value
// that another thread is integrating at the moment.
#include "NUMERICALINT/integral_cache.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "NUMERICALINT/parallel.h"
#include "NUMERICALINT/tabulated_table.h"

namespace krt {

namespace {

constexpr int kReals = 16;

struct Key {
  std::uint64_t w[2 * kReals] = {};
  std::uint64_t table = 0;  // identity of the tabulated data (0: not used)
  std::uint32_t flags = 0;
  bool operator==(const Key& o) const {
    return table == o.table && flags == o.flags && std::memcmp(w, o.w, sizeof w) == 0;
  }
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ k.table ^ (std::uint64_t(k.flags) << 40);
    for (std::uint64_t x : k.w) {
      h ^= x + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      h *= 0xBF58476D1CE4E5B9ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
};

struct Entry {
  real value = 0;
  bool nonfinite = false;
  bool unconverged = false;
};

void put(Key& k, int slot, real v) { std::memcpy(&k.w[2 * slot], &v, sizeof v); }

// Orders two (alpha, beta) pairs by their bits.
bool bits_less(real a1, real b1, real a2, real b2) {
  std::uint64_t x[2], y[2];
  std::memcpy(x, &a1, sizeof a1);
  std::memcpy(y, &a2, sizeof a2);
  if (std::memcmp(x, y, sizeof x) != 0) return std::memcmp(x, y, sizeof x) < 0;
  std::memcpy(x, &b1, sizeof b1);
  std::memcpy(y, &b2, sizeof b2);
  return std::memcmp(x, y, sizeof x) < 0;
}

std::string stats_line(const IntegralCacheStats& st) {
  return " integral cache: " + std::to_string(st.hits) + " hits, " + std::to_string(st.misses) + " misses, " +
         std::to_string(st.entries) + " entries";
}

class Cache {
 public:
  ~Cache() {
    const char* v = std::getenv("VEQKRT_CACHE_STATS");
    if (v != nullptr && v[0] == '1') {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", stats_line(stats()).c_str());
    }
  }

  std::atomic<bool> enabled{!reference_path()};

  // Looks the key up; on a miss the caller integrates and calls store (or
  // abandon). Waits while another thread integrates the same key.
  bool find(const Key& k, Entry& e) {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
      auto it = young_.find(k);
      if (it != young_.end()) {
        e = it->second;
        ++hits_;
        return true;
      }
      it = old_.find(k);
      if (it != old_.end()) {
        e = it->second;
        insert_locked(k, e);
        ++hits_;
        return true;
      }
      if (pending_.count(k) == 0) break;
      ready_.wait(lock);
    }
    pending_.insert(k);
    ++misses_;
    return false;
  }

  // Looks the key up without waiting: a hit, a miss now claimed by the
  // caller, or a miss that another thread has claimed.
  enum class Lookup { hit, claimed, foreign };
  Lookup find_or_claim(const Key& k, Entry& e) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = young_.find(k);
    if (it != young_.end()) {
      e = it->second;
      ++hits_;
      return Lookup::hit;
    }
    it = old_.find(k);
    if (it != old_.end()) {
      e = it->second;
      insert_locked(k, e);
      ++hits_;
      return Lookup::hit;
    }
    ++misses_;
    if (pending_.count(k) != 0) return Lookup::foreign;
    pending_.insert(k);
    return Lookup::claimed;
  }

  // Whether the key is cached or being integrated; counts nothing.
  bool known(const Key& k) {
    std::lock_guard<std::mutex> lock(mu_);
    return young_.count(k) != 0 || old_.count(k) != 0 || pending_.count(k) != 0;
  }

  void store(const Key& k, const Entry& e, bool claimed = true) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (claimed) pending_.erase(k);
      insert_locked(k, e);
    }
    if (claimed) ready_.notify_all();
  }

  void abandon(const Key& k) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      pending_.erase(k);
    }
    ready_.notify_all();
  }

  void clear() {
    std::lock_guard<std::mutex> lock(mu_);
    young_.clear();
    old_.clear();
    hits_ = misses_ = 0;
  }

  IntegralCacheStats stats() {
    std::lock_guard<std::mutex> lock(mu_);
    return {hits_, misses_, static_cast<std::uint64_t>(young_.size() + old_.size())};
  }

 private:
  void insert_locked(const Key& k, const Entry& e) {
    if (young_.size() >= kIntegralCacheEntries / 2) {
      old_.swap(young_);
      young_.clear();
    }
    young_[k] = e;
  }

  std::mutex mu_;
  std::condition_variable ready_;
  std::unordered_map<Key, Entry, KeyHash> young_, old_;
  std::unordered_set<Key, KeyHash> pending_;
  std::uint64_t hits_ = 0, misses_ = 0;
};

Cache& cache() {
  static Cache c;
  return c;
}

// Integrals found missing by the probe running on this thread (null: no probe).
thread_local int* t_probe_missing = nullptr;

}  // namespace

int integral_cache_probe(const std::function<void()>& fn) {
  if (!cache().enabled) return 1;
  int missing = 0;
  int* const outer = t_probe_missing;
  t_probe_missing = &missing;
  {
    RunOnThisThread here;
    try {
      fn();
    } catch (...) {
      t_probe_missing = outer;
      throw;
    }
  }
  t_probe_missing = outer;
  return missing;
}

bool integral_cache_enabled() { return cache().enabled; }
void set_integral_cache_enabled(bool on) { cache().enabled = on; }
void clear_integral_cache() { cache().clear(); }
IntegralCacheStats integral_cache_stats() { return cache().stats(); }

std::string integral_cache_line() { return stats_line(integral_cache_stats()); }

namespace {

// The key of an integral; false when it cannot be keyed: a pair with
// tabulated data that no table attached to the state identifies.
bool make_key(const GLOBAL& s, real lower, real upper, const PairFactors& f, real M, Key& k) {
  k = Key{};
  const bool tab = pair_is_tabulated(s, f);
  if (tab && !s.FDP_TABLE) return false;
  // Factor 1 and factor 2 are interchangeable when A, the power and the kind agree.
  const bool swap = same_bits(f.A1, f.A2) && same_bits(f.p1, f.p2) && f.ref1 == f.ref2 &&
                    bits_less(f.a2, f.b2, f.a1, f.b1);
  put(k, 0, lower);
  put(k, 1, upper);
  put(k, 2, M);
  put(k, 3, s.WEIGHT_POWER);
  put(k, 4, f.A1);
  put(k, 5, f.A2);
  put(k, 6, f.p1);
  put(k, 7, f.p2);
  put(k, 8, swap ? f.a2 : f.a1);
  put(k, 9, swap ? f.a1 : f.a2);
  put(k, 10, swap ? f.b2 : f.b1);
  put(k, 11, swap ? f.b1 : f.b2);
  // The fade weight does not depend on the order of the pair's factors.
  if (f.fade.count > 0) {
    put(k, 12, f.fade.R[0]);
    put(k, 13, f.fade.D[0]);
    put(k, 14, f.fade.R[1]);
    put(k, 15, f.fade.D[1]);
  }
  k.flags = (f.ref1 ? 1u : 0u) | (f.ref2 ? 2u : 0u) | (tab ? 4u : 0u) |
            (f.fade.count > 0 ? (static_cast<std::uint32_t>(f.fade.count) << 3) |
                                    (static_cast<std::uint32_t>(static_cast<unsigned char>(f.fade.type)) << 8)
                              : 0u);
  if (tab) k.table = s.FDP_TABLE->serial();
  return true;
}

Entry entry_of(const RombergResult& r) {
  Entry e;
  e.value = r.value;
  e.nonfinite = r.nonfinite;
  e.unconverged = !r.converged && !r.nonfinite;
  return e;
}

void add_entry_status(IntegralStatus& st, const Entry& e) {
  st.nonfinite = st.nonfinite || e.nonfinite;
  st.unconverged = st.unconverged || e.unconverged;
}

}  // namespace

real cached_qromb(const GLOBAL& s, real lower, real upper, const PairFactors& f, real M, IntegralStatus& st) {
  Cache& c = cache();
  Key k;
  const bool keyed = c.enabled && make_key(s, lower, upper, f, M, k);
  if (c.enabled && t_probe_missing != nullptr) {
    if (!keyed || !c.known(k)) ++*t_probe_missing;
    return 0;
  }
  if (!keyed) {
    const Entry e = entry_of(qromb_pure(s, lower, upper, f, M));
    add_entry_status(st, e);
    return e.value;
  }
  Entry e;
  if (!c.find(k, e)) {
    try {
      e = entry_of(qromb_pure(s, lower, upper, f, M));
    } catch (...) {
      c.abandon(k);
      throw;
    }
    c.store(k, e);
  }
  add_entry_status(st, e);
  return e.value;
}

void cached_qromb_moments(const GLOBAL& s, real lower, real upper, const PairFactors& f, const real* M, int n,
                          real* out, IntegralStatus& st) {
  Cache& c = cache();
  Key key[kMaxMoments];
  Entry e[kMaxMoments];
  bool owned[kMaxMoments] = {};
  real miss_M[kMaxMoments];
  int miss_at[kMaxMoments];
  int misses = 0;
  if (!c.enabled || t_probe_missing != nullptr || !make_key(s, lower, upper, f, M[0], key[0])) {
    // The reference path integrates every moment on its own; a probe looks
    // each one up.
    for (int k = 0; k < n; ++k) out[k] = cached_qromb(s, lower, upper, f, M[k], st);
    return;
  }
  for (int k = 0; k < n; ++k) {
    make_key(s, lower, upper, f, M[k], key[k]);
    // Never waits here: a moment that another thread is integrating is
    // integrated again (the same bits), so no thread holds one key while
    // waiting for another.
    const Cache::Lookup l = c.find_or_claim(key[k], e[k]);
    if (l == Cache::Lookup::hit) continue;
    owned[k] = l == Cache::Lookup::claimed;
    miss_M[misses] = M[k];
    miss_at[misses++] = k;
  }
  if (misses > 0) {
    RombergResult r[kMaxMoments];
    try {
      qromb_moments_pure(s, lower, upper, f, miss_M, misses, r);
    } catch (...) {
      for (int m = 0; m < misses; ++m)
        if (owned[miss_at[m]]) c.abandon(key[miss_at[m]]);
      throw;
    }
    for (int m = 0; m < misses; ++m) {
      const int k = miss_at[m];
      e[k] = entry_of(r[m]);
      c.store(key[k], e[k], owned[k]);
    }
  }
  for (int k = 0; k < n; ++k) {
    add_entry_status(st, e[k]);
    out[k] = e[k].value;
  }
}

}  // namespace krt
