// The language file on arbitrary bytes: the language list and messages as
// the front end loads them, and the language editor's table, whose save must
// read back to the same save.
#include <cstdlib>

#include "dialogs/tablaidiomas.h"
#include "foundation/idiomas.h"
#include "view_util.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  krt_fuzz::install_view();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace krtview;
  auto& g = estado();
  g.FicheroIdioma = krt_fuzz::qpath(krt_fuzz::write_input("language.lng", data, size));
  CargarIdiomas();
  Mensaje(1);
  Mensaje(1334);
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QByteArray saved = EscribirTablaIdiomas(LeerTablaIdiomas(bytes));
  if (EscribirTablaIdiomas(LeerTablaIdiomas(saved)) != saved) std::abort();
  return 0;
}
