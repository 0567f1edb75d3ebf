// The project file reader on arbitrary bytes: the whole file read and
// checked as File > Open does before anything is applied.
#include "setup/abrir_proyecto.h"
#include "view_util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  krt_fuzz::install_view();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace krtview;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  LeerProyecto(bytes);
  LeerClave(krt_fuzz::qpath(krt_fuzz::write_input("p.krt", data, size)), QStringLiteral("FILE NAME"));
  return 0;
}
