// The engine's main flow: one run from the command line to the last file.
#pragma once

#include <string>
#include <vector>

#include "GLOBAL/global.h"

namespace krt {

// Process exit statuses. The results report tells what happened; the status
// only tells success from failure (the front end reads the report).
enum ExitStatus : int {
  EXIT_OK = 0,             // the results report was written
  EXIT_INPUT_ERROR = 1,    // an error report (file names, language, input)
  EXIT_RUNTIME_STOP = 2,   // a run-time stop of a numerical routine
  EXIT_NO_MEMORY = 3,      // an allocation failed
  EXIT_MALFUNCTION = 4,    // the run ended with the malfunction report
};

// Runs the engine on the given command-line arguments (without argument 0).
// Returns the process exit status: 0 on success, non-zero on any failure.
int MAIN__(GLOBAL& s, const std::vector<std::string>& args);

// Wall-clock stamp in seconds from a monotonic clock, for elapsed times.
double CLOCK_SECONDS();

}  // namespace krt
