// The engine's key-file reader and writer on arbitrary bytes: lookups never
// fail on an existing file, and a value stored by SAVEVALUE reads back.
#include <cstdlib>

#include "FILES/keyfile.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string f = krt_fuzz::write_input("k.DAT", data, size);
  for (auto [section, key] : {std::pair{"FUNC", "NUMBER OF FUNCTIONS"}, {"language", "language"}, {"English", "1000"},
                              {"", ""}, {"[", "="}})
    if (!krt::KEYFILE_VALUE(f, section, key)) std::abort();
  krt::SAVEVALUE(f, "GTO", "NUMBER OF GAUSSIAN FUNCTIONS", "7");
  if (krt::KEYFILE_VALUE(f, "GTO", "NUMBER OF GAUSSIAN FUNCTIONS").value_or("") != "7") std::abort();
  return 0;
}
