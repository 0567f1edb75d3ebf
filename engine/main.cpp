// VEQ-KRT: the fitting engine's console program.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "LIBRARY/format.h"
#include "MAIN/main_flow.h"
#include "failure.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // A file that reaches the size limit of the process fails to be written,
  // as on a full disk, and the run ends with the error report of that file;
  // the signal would end the engine without one.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    krt::GLOBAL state;
    return krt::MAIN__(state, args);
  } catch (const krt::RuntimeStop& stop) {
    krt::write_list_line(std::cout, stop.what());
    std::cout.flush();
    return 2;
  } catch (const std::bad_alloc&) {
    std::printf(" NO AVAILABLE MEMORY\n");
    std::fflush(stdout);
    return 3;
  }
}
