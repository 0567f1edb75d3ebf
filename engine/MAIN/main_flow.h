// The engine's main flow: one run from the command line to the last file.
#pragma once

#include <string>
#include <vector>

#include "GLOBAL/global.h"

namespace krt {

// Runs the engine on the given command-line arguments (without argument 0).
// Returns the process exit status: 0 on success, non-zero on any failure.
int MAIN__(GLOBAL& s, const std::vector<std::string>& args);

}  // namespace krt
