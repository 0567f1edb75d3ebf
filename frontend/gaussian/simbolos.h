// The one list of element symbols, Z = 1 to 103 (element 103 is "Lr"). The
// periodic table captions its buttons from it, the input parsers test words
// against it and the element data take their symbol from it.
//
//   SimboloElemento(53) == "I";  SiAtomo("Lr") == true;  SiAtomo("Lw") == false
//   NumeroAtomico("cl") == 17    // case-blind lookup for input files, 0 when unknown
#pragma once

#include <string>

namespace krtview::gaussian {

inline constexpr int kNumElementos = 103;

// Symbol of element z (1..103); "" outside that range.
const std::string& SimboloElemento(int z);

// The text is one of the 103 symbols, exactly (letter case counts).
bool SiAtomo(const std::string& atomo);

// Atomic number of a symbol compared without regard to letter case; 0 when
// the text is no symbol.
int NumeroAtomico(const std::string& simbolo);

}  // namespace krtview::gaussian
