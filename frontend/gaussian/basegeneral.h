// Job text for an input without a basis section of its own: the kept lines,
// one built-in basis block per distinct element (the chosen element's chosen
// shell replaced by the fitted rows), then the input's later sections.
//
//   PeticionBaseGeneral p{r.cabecera, r.resto, r.atomos, "O", "S", 1, filas, "STO-3G", "STO-3G"};
//   ResultadoGjf j = EscribirBaseGeneral(p);   // Escrito with j.salida, or Error with j.fallo
#pragma once

#include <string>
#include <vector>

#include "gaussian/reescritura.h"

namespace krtview::gaussian {

// The families offered, in their listing order.
const std::vector<std::string>& FamiliasBase();

// A family name as picked in the chosen element's list: a starred entry
// ("3-21G*") loses its star; anything else is kept.
std::string FamiliaSinMarca(const std::string& texto);

struct PeticionBaseGeneral {
  std::string cabecera;
  std::string resto;
  std::vector<std::string> atomos;
  std::string elemento;
  std::string tipo;
  int ordinal = 1;
  std::vector<std::string> filas;
  std::string familiaElegido;  // family of the chosen element
  std::string familiaOtros;    // family of every other element
};

// The chosen shell is the one the library names by kind and ordinal: "S" and
// "P" also reach the s and p parts of SP shells, which are then written as
// an S and a P shell (basis/bases.h). Refusals: an unknown family, an element
// the family lacks, no atoms, the chosen element absent from the molecule, a
// chosen shell the family's block does not have, or fitted rows that do not
// make that shell (an exponent that is not a positive number), naming the
// rows. Exactly one blank line stands before the first block.
ResultadoGjf EscribirBaseGeneral(const PeticionBaseGeneral& p);

}  // namespace krtview::gaussian
