// The reference function of each analytic function-type tab as its panel
// writes it, in rich text (sub- and superscripts):
//
//   FormulaFuncion(kSBO)        // F(r) = Σ Cᵢ rⁿⁱ |Aᵢ − r|^mᵢ
//   FormulaFuncion(kSBO, true)  // F(r) = Σ Nᵢ Cᵢ rⁿⁱ |Aᵢ − r|^mᵢ
//
// With normalised terms each coefficient Cᵢ stands with the normalisation
// constant Nᵢ of its term, as the results report writes it (Ni*Ci).
#pragma once

#include <QString>

namespace krtview {

// pestana: kSTO, kGTO, kGSTO or kSBO (setup/paneles_ajuste.h); "" for others.
QString FormulaFuncion(int pestana, bool normalizada = false);

// One term of that sum, its symbols indexed by indice ("i" in the panel's
// formula; the trimming options dialog puts the term it shows):
//   TerminoFuncion(kGSTO, "2")  // C₂ r^n₂ e^(−α₂ r − β₂ r²)
QString TerminoFuncion(int pestana, const QString& indice, bool normalizada = false);

// The normalisation constant Nᵢ of an S-BO term, trimmed at its value Aᵢ:
// Nᵢ = 1 / √(∫₀^Aᵢ r^(2nᵢ+2) |Aᵢ − r|^(2mᵢ) dr).
QString FormulaNormaSBO();

}  // namespace krtview
