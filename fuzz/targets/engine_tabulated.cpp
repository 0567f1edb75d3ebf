// The tabulated data reader on arbitrary bytes.
#include "FILES/input.h"
#include "failure.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  krt_fuzz::quiet_stdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = krt_fuzz::scratch();
  krt::GLOBAL s;
  s.FILE_NAMES[krt::LNG_FILE] = KRT_SOURCE_DIR "/tests/engine/fixtures/lang/language.lng";
  s.LANGUAGE = "Test";
  s.FILE_NAMES[krt::PATH] = dir;
  s.FILE_NAMES[krt::BASENAME] = "p";
  s.FILE_NAMES[krt::RES_FILE] = dir + "p.RES";
  s.FILE_NAMES[krt::DIB_FILE] = dir + "p.DIB";
  try {
    krt::READ_FDP_FILE(s, krt_fuzz::write_input("data.txt", data, size));
  } catch (const krt::RuntimeStop&) {
    // a stop with its console message, as the program ends on it
  }
  return 0;
}
