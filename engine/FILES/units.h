// File units: small numbers naming the text files a routine has open, so that
// routines that write "to a unit" (the rule and blank-line writers) and the
// report writers that take a free number share one table. Unit 0 stands for
// the console where a routine says so.
#pragma once

#include <ostream>

namespace krt {

// A free unit number from 1 to 99, never 5, 6 or 9; 0 when all are taken.
int GET_UNIT();

// Connects an open output stream to unit u (1..99); the stream stays owned by
// the caller and must outlive the connection.
void CONNECT_UNIT(int u, std::ostream* stream);
void DISCONNECT_UNIT(int u);
bool UNIT_CONNECTED(int u);
// The stream connected to unit u, or nullptr.
std::ostream* UNIT_STREAM(int u);

// Connects a stream to a unit for the lifetime of the guard.
class UnitGuard {
 public:
  UnitGuard(int u, std::ostream* stream) : u_(u) { CONNECT_UNIT(u, stream); }
  ~UnitGuard() { DISCONNECT_UNIT(u_); }
  UnitGuard(const UnitGuard&) = delete;
  UnitGuard& operator=(const UnitGuard&) = delete;
  int unit() const { return u_; }

 private:
  int u_;
};

}  // namespace krt
