// VEQ-KRT: the fitting engine's console program.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "MAIN/main_flow.h"
#include "failure.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    krt::GLOBAL state;
    return krt::MAIN__(state, args);
  } catch (const krt::RuntimeStop& stop) {
    std::printf(" %s\n", stop.what());
    std::fflush(stdout);
    return 2;
  } catch (const std::bad_alloc&) {
    std::printf(" NO AVAILABLE MEMORY\n");
    std::fflush(stdout);
    return 3;
  }
}
