// What each function-type tab fixes when it is selected (tabs 0 "STO",
// 1 "GTO", 2 "GSTO", 3 "S-BO", 4 "FDP"), apart from the trimming regime.
#pragma once

#include <optional>

namespace krtview {

struct EfectoPestana {
  bool abandonaDatos;                // a loaded data file is given up
  int puntosFuente;                  // point size of the tab strip; 0 unchanged
  std::optional<bool> normalizada;   // default mark of the normalisation menu; nullopt unchanged
  bool romberg;                      // the integration type goes back to "Romberg"
  bool menuNormalizacion;            // the normalisation menu is enabled
  bool recorteLibre;                 // the trimming check box is enabled
};

// recorte: the trimming check box is checked.
EfectoPestana EfectoDePestana(int pestana, bool recorte);

}  // namespace krtview
