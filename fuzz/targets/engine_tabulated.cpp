// The tabulated data reader on arbitrary bytes, and the overlaps of a table
// it reads: with itself and with a Gaussian.
#include "FILES/input.h"
#include "NUMERICALINT/numericalint.h"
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
    if (s.INPUT_ERROR == 0 && s.FDP_MODE) {
      krt::real lower = 0, upper = 0;
      krt::tabulated_limits(s, lower, upper);
      krt::PairFactors self, gaussian;
      self.ref1 = self.ref2 = true;
      gaussian.ref1 = true;
      gaussian.b2 = 1;
      s.WEIGHT_POWER = 2;
      krt::qromb_pure(s, lower, upper, self, 0);
      krt::qromb_pure(s, lower, upper, gaussian, 2);
    }
  } catch (const krt::RuntimeStop&) {
    // a stop with its console message, as the program ends on it
  }
  return 0;
}
