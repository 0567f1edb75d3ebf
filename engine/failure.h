// Run-time stops: a numerical routine that meets a case it cannot handle
// throws RuntimeStop with its console message; main() prints the message
// and exits non-zero, leaving the reports written so far in place.
#pragma once

#include <stdexcept>
#include <string>

namespace krt {

struct RuntimeStop : std::runtime_error {
  explicit RuntimeStop(const std::string& message) : std::runtime_error(message) {}
};

// The stop of an elimination that meets a singular matrix.
struct SingularStop : RuntimeStop {
  using RuntimeStop::RuntimeStop;
};

}  // namespace krt
