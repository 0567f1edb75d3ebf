// Whether replacement lines make a shell that a program reads.
//
// A program reads each primitive line of a shell as an exponent followed by one contraction
// coefficient per type letter of the shell: one for S, P, D ..., two for SP (the s coefficient,
// then the p coefficient).  Numbers are separated by blanks or tabs and have the form sign, digits
// with an optional point, optional exponent letter E, e, D or d with sign and digits ("2.5",
// "-0.1E-02", "0.4301284983D+00"); the exponent must be greater than zero, every number finite.
//
//   ComprobarPrimitivas("SP", "  4.5  1.0\r\n  1.2  0.3\r\n")   // coeficientes 2, lineas 2,
//                                                               // filasMalas {1, 2}
//   PrimitivasEncajan("S", "  4.5  1.0\r\n", 1)                 // true
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace krtview::Bases {

struct AjustePrimitivas {
    int coeficientes = 0;         // coefficients that each line of that shell kind carries
    int lineas = 0;               // lines of the text
    std::vector<int> filasMalas;  // 1-based lines that are not an exponent and that many coefficients
};

// The lines of Primitivas are its pieces up to and including each CR LF; text after the last
// CR LF is a line too, and it never fits (the next shell line would continue it).
AjustePrimitivas ComprobarPrimitivas(const std::string& TipoOrbital, const std::string& Primitivas);

// Primitivas is NumPrimitivas lines (at least one) that all fit a shell of the type letters
// TipoOrbital.
bool PrimitivasEncajan(const std::string& TipoOrbital, const std::string& Primitivas, std::int16_t NumPrimitivas);

}  // namespace krtview::Bases
