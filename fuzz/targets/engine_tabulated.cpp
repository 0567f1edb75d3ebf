// The tabulated data reader on arbitrary bytes.
#include "FILES/input.h"
#include "engine_util.h"
#include "failure.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  krt_fuzz::quiet_stdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  krt::GLOBAL s = krt_fuzz::engine_state();
  try {
    krt::READ_FDP_FILE(s, krt_fuzz::write_input("data.txt", data, size));
  } catch (const krt::RuntimeStop&) {
    // a stop with its console message, as the program ends on it
  }
  return 0;
}
