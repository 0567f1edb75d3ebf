// The fit input reader on arbitrary bytes: every setting read and checked
// (no fit is run). Messages come from the engine tests' language file.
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
  s.FILE_NAMES[krt::DAT_FILE] = krt_fuzz::write_input("p.DAT", data, size);
  for (auto [slot, name] : {std::pair{krt::RES_FILE, "p.RES"}, {krt::DIB_FILE, "p.DIB"}, {krt::PLT_FILE, "p.PLT"},
                            {krt::GNU_FILE, "p.GNU"}, {krt::GR_FILE, "G(r).RES"}, {krt::FR_FILE, "F(r).RES"}})
    s.FILE_NAMES[slot] = dir + name;
  try {
    krt::INPUT_DATA(s);
  } catch (const krt::RuntimeStop&) {
    // a stop with its console message, as the program ends on it
  }
  return 0;
}
