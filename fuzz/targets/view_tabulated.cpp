// The front end's reader of tabulated data files (the data file preview)
// on arbitrary bytes.
#include "setup/vista_previa_fdp.h"
#include "view_util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  krt_fuzz::install_view();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  krtview::LeerDatosFDP(krt_fuzz::qpath(krt_fuzz::write_input("data.txt", data, size)));
  return 0;
}
