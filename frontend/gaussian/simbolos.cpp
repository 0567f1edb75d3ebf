#include "gaussian/simbolos.h"

#include <array>
#include <cctype>

namespace krtview::gaussian {

namespace {
const std::array<std::string, kNumElementos + 1> kSimbolos = {
    "",   "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl",
    "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br",
    "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",
    "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu",
    "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr"};

bool IgualesSinMayusculas(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

const std::string& SimboloElemento(int z) {
  if (z < 1 || z > kNumElementos) return kSimbolos[0];
  return kSimbolos[static_cast<std::size_t>(z)];
}

bool SiAtomo(const std::string& atomo) {
  for (int z = 1; z <= kNumElementos; ++z)
    if (kSimbolos[static_cast<std::size_t>(z)] == atomo) return true;
  return false;
}

int NumeroAtomico(const std::string& simbolo) {
  for (int z = 1; z <= kNumElementos; ++z)
    if (IgualesSinMayusculas(kSimbolos[static_cast<std::size_t>(z)], simbolo)) return z;
  return 0;
}

}  // namespace krtview::gaussian
