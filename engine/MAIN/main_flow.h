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

// The calculation on the state the input reader left, from the initial
// exponents to the closing quantities; t0 to t3 take the clock at the start,
// the search, the method and the closing quantities. Returns EXIT_OK, or
// EXIT_MALFUNCTION after the malfunction report naming its cause: among
// them a fit error of the start, or of the start of the method, that is not
// a finite number or is below 0 (the Monte Carlo search keeps no trial
// below 0). A singular system of overlap integrals throws SingularStop, and
// so does a method's end with two Gaussians of one power of r and one
// exponent, whatever the elimination made of them.
int CALCULATE(GLOBAL& s, double& t0, double& t1, double& t2, double& t3);

// Wall-clock stamp in seconds from a monotonic clock, for elapsed times.
double CLOCK_SECONDS();

}  // namespace krt
