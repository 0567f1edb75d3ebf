// VEQ-KRT: the fitting engine's console program.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "LIBRARY/format.h"
#include "MAIN/main_flow.h"
#include "MAIN/run_end.h"
#include "failure.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // A file that reaches the size limit of the process fails to be written,
  // as on a full disk, and the run ends with the error report of that file;
  // the signal would end the engine without one.
  std::signal(SIGXFSZ, SIG_IGN);
  // A console that is closed (a pipe into "head", a terminal gone) never
  // ends a fit, whose product is its files: what cannot be written there is
  // dropped, and the exit status still tells how the fit ended.
  std::signal(SIGPIPE, SIG_IGN);
  krt::GLOBAL state;
  int status = krt::EXIT_OK;
  std::string stop;
  try {
    status = krt::MAIN__(state, args);
  } catch (const krt::RuntimeStop& what) {
    stop = what.what();
    krt::write_list_line(std::cout, stop);
    std::cout.flush();
    status = krt::EXIT_RUNTIME_STOP;
  } catch (const std::bad_alloc&) {
    std::printf(" NO AVAILABLE MEMORY\n");
    std::fflush(stdout);
    status = krt::EXIT_NO_MEMORY;
  }
  krt::TELL_RUN_END(std::cerr, state, status, stop);
  return status;
}
