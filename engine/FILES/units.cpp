/*
 * Maps unit numbers 1..99 to caller-owned output streams in one shared table; numbers outside that
 * range are ignored when connecting or disconnecting, and read as unconnected.
 */
#include "FILES/units.h"

#include <array>

namespace krt {

namespace {
std::array<std::ostream*, 100>& table() {
  // Zero-initialized, so every unit starts unconnected; slot 0 is never used.
  static std::array<std::ostream*, 100> units{};
  return units;
}
bool valid(int u) { return u >= 1 && u <= 99; }
}  // namespace

// Finding a free number does not reserve it, so two calls made before a connect return the same
// unit.
int GET_UNIT() {
  for (int u = 1; u <= 99; ++u) {
    if (u == 5 || u == 6 || u == 9) continue;
    if (table()[static_cast<std::size_t>(u)] == nullptr) return u;
  }
  return 0;
}

void CONNECT_UNIT(int u, std::ostream* stream) {
  if (valid(u)) table()[static_cast<std::size_t>(u)] = stream;
}

void DISCONNECT_UNIT(int u) {
  if (valid(u)) table()[static_cast<std::size_t>(u)] = nullptr;
}

bool UNIT_CONNECTED(int u) { return valid(u) && table()[static_cast<std::size_t>(u)] != nullptr; }

std::ostream* UNIT_STREAM(int u) { return valid(u) ? table()[static_cast<std::size_t>(u)] : nullptr; }

}  // namespace krt
