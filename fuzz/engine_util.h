// Engine fuzz targets: a run's state with every file in the scratch folder
// and the messages of the engine tests' language file.
#pragma once

#include "GLOBAL/global.h"
#include "fuzz_util.h"

namespace krt_fuzz {

inline krt::GLOBAL engine_state() {
  const std::string& dir = scratch();
  krt::GLOBAL s;
  s.FILE_NAMES[krt::LNG_FILE] = KRT_SOURCE_DIR "/tests/engine/fixtures/lang/language.lng";
  s.LANGUAGE = "Test";
  s.FILE_NAMES[krt::PATH] = dir;
  s.FILE_NAMES[krt::BASENAME] = "p";
  for (auto [slot, name] : {std::pair{krt::DAT_FILE, "p.DAT"}, {krt::RES_FILE, "p.RES"}, {krt::DIB_FILE, "p.DIB"},
                            {krt::PLT_FILE, "p.PLT"}, {krt::GNU_FILE, "p.GNU"}, {krt::GR_FILE, "G(r).RES"},
                            {krt::FR_FILE, "F(r).RES"}})
    s.FILE_NAMES[slot] = dir + name;
  return s;
}

}  // namespace krt_fuzz
