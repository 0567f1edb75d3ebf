// The graph description reader on arbitrary bytes.
#include "setup/curvasprincipal.h"
#include "view_util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  krt_fuzz::install_view();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  krtview::LeerDescripcionGrafica(krt_fuzz::qpath(krt_fuzz::write_input("p.DIB", data, size)));
  return 0;
}
