// A 1-based array whose copies share one store of elements until one of
// them is written (copy on write): copying it costs a counter, not its
// elements. It offers the part of std::vector the engine uses.
//
// Reading (the const members) never copies and never changes the store, so
// copies of one array may be read from many threads at once. Every non-const
// member that reaches the elements first makes the store the array's own:
// when another copy shares it, the elements are copied once (from then on
// the array writes its own store); when the array alone holds it, nothing is
// copied. One array must not be used from two threads while one of them
// calls a non-const member, as for std::vector; two copies may.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace krt {

template <class T>
class SharedArray1 {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;

  SharedArray1() = default;
  SharedArray1(std::initializer_list<T> init) : store_(new Store(std::vector<T>(init))) {}
  // Takes the elements of the vector without copying them.
  explicit SharedArray1(std::vector<T>&& rows) : store_(new Store(std::move(rows))) {}

  SharedArray1(const SharedArray1& other) noexcept : store_(other.store_) {
    if (store_) store_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  SharedArray1(SharedArray1&& other) noexcept : store_(std::exchange(other.store_, nullptr)) {}
  SharedArray1& operator=(const SharedArray1& other) noexcept {
    SharedArray1(other).swap(*this);
    return *this;
  }
  SharedArray1& operator=(SharedArray1&& other) noexcept {
    SharedArray1(std::move(other)).swap(*this);
    return *this;
  }
  SharedArray1& operator=(std::vector<T>&& rows) {
    SharedArray1(std::move(rows)).swap(*this);
    return *this;
  }
  SharedArray1& operator=(std::initializer_list<T> init) {
    SharedArray1(init).swap(*this);
    return *this;
  }
  ~SharedArray1() { release(); }

  void swap(SharedArray1& other) noexcept { std::swap(store_, other.store_); }

  // Reading.
  size_type size() const { return store_ ? store_->rows.size() : 0; }
  bool empty() const { return size() == 0; }
  const T& operator[](size_type i) const { return store_->rows[i]; }
  const T& at(size_type i) const {
    if (i >= size()) throw std::out_of_range("SharedArray1::at");
    return store_->rows[i];
  }
  const T* begin() const { return store_ ? store_->rows.data() : nullptr; }
  const T* end() const { return begin() + size(); }
  const T* cbegin() const { return begin(); }
  const T* cend() const { return end(); }
  // The first element of the store (null when there is none): two arrays
  // share their store when they give the same address.
  const T* data() const { return begin(); }
  // How many arrays share the store (0 when there is none).
  long use_count() const { return store_ ? store_->refs.load(std::memory_order_relaxed) : 0; }

  // Writing: each makes the store the array's own first.
  T& operator[](size_type i) { return own()[i]; }
  T& at(size_type i) {
    if (i >= size()) throw std::out_of_range("SharedArray1::at");
    return own()[i];
  }
  T* begin() { return own().data(); }
  T* end() { return begin() + size(); }
  void assign(size_type n, const T& value) { fresh().assign(n, value); }
  void resize(size_type n) { own().resize(n); }
  void push_back(const T& value) { own().push_back(value); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return own().emplace_back(std::forward<Args>(args)...);
  }
  template <class It>
  T* insert(const T* pos, It first, It last) {
    const auto index = pos - static_cast<const SharedArray1&>(*this).begin();
    std::vector<T>& rows = own();
    return rows.data() + (rows.insert(rows.begin() + index, first, last) - rows.begin());
  }

 private:
  struct Store {
    explicit Store(std::vector<T>&& r) : rows(std::move(r)) {}
    explicit Store(const std::vector<T>& r) : rows(r) {}
    std::atomic<long> refs{1};
    std::vector<T> rows;
  };

  // Drops this array's share of the store; the last one deletes it. The
  // release and acquire order every access through the other copies before
  // the deletion and before the writes of the copy that holds the store
  // alone afterwards.
  void release() noexcept {
    if (store_ && store_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete store_;
    store_ = nullptr;
  }

  // The store, made this array's own (its elements copied when another
  // array shares it).
  std::vector<T>& own() {
    if (!store_) {
      store_ = new Store(std::vector<T>{});
    } else if (store_->refs.load(std::memory_order_acquire) != 1) {
      Store* mine = new Store(store_->rows);
      release();
      store_ = mine;
    }
    return store_->rows;
  }

  // A store of this array's own whose elements are about to be replaced: a
  // shared one is left to its other copies, not copied.
  std::vector<T>& fresh() {
    if (store_ && store_->refs.load(std::memory_order_acquire) != 1) release();
    if (!store_) store_ = new Store(std::vector<T>{});
    return store_->rows;
  }

  Store* store_ = nullptr;
};

template <class T>
inline void alloc1(SharedArray1<T>& a, int n) {
  a.assign(static_cast<std::size_t>(n < 0 ? 0 : n) + 1, T{});
}

}  // namespace krt
