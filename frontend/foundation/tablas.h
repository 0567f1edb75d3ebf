// Bounds-checked tables with the declared lower and upper index, as the
// front end's shared variables and records declare them (element 0 of a table
// declared "0 To 100" exists even where only 1 To 100 is used).
//
// Every access is checked: an index outside the bounds throws
// std::out_of_range instead of touching memory it does not own.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace krtview {

[[noreturn]] inline void fueraDeRango(long i, long lo, long hi) {
  throw std::out_of_range("index " + std::to_string(i) + " outside " + std::to_string(lo) + " To " +
                          std::to_string(hi));
}

// Fixed table with bounds Lo To Hi (both included).
template <typename T, int Lo, int Hi>
class Tabla {
  static_assert(Hi >= Lo);

 public:
  static constexpr int LBound = Lo;
  static constexpr int UBound = Hi;

  T& operator[](int i) { return datos_[pos(i)]; }
  const T& operator[](int i) const { return datos_[pos(i)]; }
  T& operator()(int i) { return datos_[pos(i)]; }
  const T& operator()(int i) const { return datos_[pos(i)]; }

  // Every element back to its zero value.
  void Borrar() { datos_.fill(T{}); }

 private:
  static std::size_t pos(int i) {
    if (i < Lo || i > Hi) fueraDeRango(i, Lo, Hi);
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> datos_{};
};

// Fixed two-index table (Lo1 To Hi1, Lo2 To Hi2), kept on the heap because
// some of them are large (4 x 100000 values).
template <typename T, int Lo1, int Hi1, int Lo2, int Hi2>
class Tabla2 {
 public:
  Tabla2() : datos_(static_cast<std::size_t>(Hi1 - Lo1 + 1) * (Hi2 - Lo2 + 1)) {}
  T& operator()(int i, int j) { return datos_[pos(i, j)]; }
  const T& operator()(int i, int j) const { return datos_[pos(i, j)]; }
  void Borrar() { std::fill(datos_.begin(), datos_.end(), T{}); }

 private:
  static std::size_t pos(int i, int j) {
    if (i < Lo1 || i > Hi1) fueraDeRango(i, Lo1, Hi1);
    if (j < Lo2 || j > Hi2) fueraDeRango(j, Lo2, Hi2);
    return static_cast<std::size_t>(i - Lo1) * (Hi2 - Lo2 + 1) + static_cast<std::size_t>(j - Lo2);
  }
  std::vector<T> datos_;
};

// Growable table with a lower bound (usually 1), re-dimensioned keeping its
// elements ("ReDim Preserve"). An empty table has UBound() == LBound() - 1.
template <typename T>
class Arreglo {
 public:
  explicit Arreglo(int lbound = 1) : lo_(lbound) {}

  int LBound() const { return lo_; }
  int UBound() const { return lo_ + static_cast<int>(datos_.size()) - 1; }
  int Cuenta() const { return static_cast<int>(datos_.size()); }

  // Bounds become lo_ To hi, keeping the elements that remain inside.
  void ReDim(int hi) { datos_.resize(hi < lo_ ? 0 : static_cast<std::size_t>(hi - lo_ + 1)); }
  void Borrar() { datos_.clear(); }

  T& operator[](int i) { return datos_[pos(i)]; }
  const T& operator[](int i) const { return datos_[pos(i)]; }
  T& operator()(int i) { return datos_[pos(i)]; }
  const T& operator()(int i) const { return datos_[pos(i)]; }

  friend bool operator==(const Arreglo&, const Arreglo&) = default;

 private:
  std::size_t pos(int i) const {
    if (i < lo_ || i > UBound()) fueraDeRango(i, lo_, UBound());
    return static_cast<std::size_t>(i - lo_);
  }
  int lo_;
  std::vector<T> datos_;
};

}  // namespace krtview
