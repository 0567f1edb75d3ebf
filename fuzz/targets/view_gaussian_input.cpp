// The Gaussian input reader and rewriter, the route rewriter and the reader
// of a results report's fitted rows, on arbitrary bytes.
#include "gaussian/reescritura.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace krtview::gaussian;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto rows = LeerFilasAjuste(text);
  RutaGeneral(DividirLineas(text));
  static const char* const kinds[] = {"S", "P", "D", "F", "G", "H"};
  PeticionGjf p{"O", kinds[size % 6], static_cast<int>(size % 3) + 1,
                rows ? *rows : std::vector<std::string>{"   0.5   0.25", "  1.5D+01  -7.5E-01"}};
  ReescribirGjf(text, p);
  return 0;
}
