// LeerResultados on arbitrary bytes: the input up to its first NUL byte is
// the results report, the rest "G(r).RES" of the project folder.
#include <algorithm>

#include "foundation/ini.h"
#include "view_util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  krt_fuzz::install_view();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* cut = std::find(data, data + size, uint8_t{0});
  const std::string res = krt_fuzz::write_input("p.RES", data, static_cast<size_t>(cut - data));
  const uint8_t* rest = cut == data + size ? cut : cut + 1;
  krt_fuzz::write_input("G(r).RES", rest, static_cast<size_t>(data + size - rest));
  krtview::estado().ErrorCalculo = false;
  krtview::LeerResultados(krt_fuzz::qpath(res), 100);
  return 0;
}
