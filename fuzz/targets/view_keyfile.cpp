// The front end's key-file reader and writer on arbitrary bytes: lookups and
// section lists never fail, and a value stored by EscribirIni reads back.
#include <cstdlib>

#include "foundation/ini.h"
#include "view_util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  krt_fuzz::install_view();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace krtview;
  const QString f = krt_fuzz::qpath(krt_fuzz::write_input("k.DAT", data, size));
  LeerIni(f, QStringLiteral("FUNC"), QStringLiteral("NUMBER OF FUNCTIONS"));
  LeerIni(f, QString(), QString());
  Arreglo<QString> nombres;
  LeerSecciones(f, nombres);
  ExisteSeccion(f, QStringLiteral("GTO"));
  if (!EscribirIni(f, QStringLiteral("GTO"), QStringLiteral("NUMBER OF GAUSSIAN FUNCTIONS"), QStringLiteral("7")))
    std::abort();
  if (LeerIni(f, QStringLiteral("gto"), QStringLiteral("number of gaussian functions")) != QStringLiteral("7"))
    std::abort();
  return 0;
}
