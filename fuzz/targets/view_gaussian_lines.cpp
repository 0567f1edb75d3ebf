// The line parsers of Gaussian inputs and the element symbols on every line
// of arbitrary bytes.
#include "gaussian/lineas_gjf.h"
#include "gaussian/reescritura.h"
#include "gaussian/simbolos.h"
#include "fuzz_util.h"

// Every parser runs on every line, whatever the line holds, and every result is dropped, so only a
// crash or a sanitizer report fails the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace krtview::gaussian;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> atoms;
  for (const std::string& line : DividirLineas(text)) {
    DevolverNumero(line);
    ComprobarOrbital(line);
    DevolverOrbital(line);
    ponerFbase(line, static_cast<int>(line.size()));
    // buscar_orbital is tried with each kind ListaOrbitales gives, not only with kinds the line
    // seems to hold.
    for (const auto& kind : ListaOrbitales()) buscar_orbital(line, kind);
    VerContieneAtomo(line);
    DevolverAtomo(line);
    SiGEN(line);
    IntroducirGEN(line);
    // atoms is declared outside the loop, so RecogerAtomos on a line sees the atoms gathered from
    // all earlier lines of the same input.
    RecogerAtomos(line, atoms);
    LineaEnBlanco(line);
    Minusculas(line);
    CabeceraCapaAjustada(line, 12);
    for (const auto& word : Palabras(line)) {
      SiAtomo(word);
      NumeroAtomico(word);
    }
  }
  return 0;
}
