// How a run of the engine that ends badly tells it on the standard error
// stream, for scripts: one line naming the fit input file and, in the words
// of its report, how the run ended and why. A run that ends well writes
// nothing there.
#pragma once

#include <ostream>
#include <string>

#include "GLOBAL/global.h"

namespace krt {

// The line for a run that ended with exit status STATUS (MAIN/main_flow.h),
// STOP the message of a run-time stop ("" for none): "VEQ-KRT: ", the fit
// input file and ": " (where a file was named), then FAILURE_LINE, or the
// stop's message where no report told the failure, or what the status
// means. "" for status EXIT_OK.
std::string RUN_END_LINE(const GLOBAL& s, int status, const std::string& stop);

// Writes RUN_END_LINE with its line end to OUT, when there is one.
void TELL_RUN_END(std::ostream& out, const GLOBAL& s, int status, const std::string& stop);

}  // namespace krt
