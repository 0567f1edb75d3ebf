// Built-in basis-set library: one element's basis as Gaussian general-basis input text.
//
// An element block is the element line ("  H 0"), the element's shells in block order (shell line
// " S   3 1.00       0.000000000000" and its primitive lines) and the terminator "****", lines
// joined by CR LF, with no line break after the terminator.
//
// One shell can be handed back carrying the caller's own primitives: the shell that TipoOrbital and
// NumCapa name.  NumCapa counts, from 1 in block order, the shells that hold a function of kind
// TipoOrbital: the shells whose type letters equal TipoOrbital and, for a one-letter kind, also the
// combined shells with that letter among theirs ("S" and "P" count the SP shells too).  A shell of
// exactly those letters becomes the replacement shell: its shell line with NumPrimitivas as count,
// then Primitivas.  A combined shell is written as one shell per letter, in its letter order and
// with the table's exponents: the named letter's shell is the replacement shell, each other letter
// keeps its own coefficient column of the table.  So in an STO-3G carbon block (shells S, SP) "S" 2
// gives the shells S, S (fitted), P and "P" 1 the shells S, S, P (fitted).
//
// Symbols, kinds and family names are compared exactly (case and blanks count).  An element or a
// family that the library does not hold gives empty text, and so does a replacement whose lines
// do not make a shell that a program reads (basis/primitive_lines.h): each line ended by CR LF, an
// exponent and one coefficient per letter of TipoOrbital, NumPrimitivas (at least 1) lines.  A kind
// and ordinal that name no shell give the standard block, whatever the lines.
#pragma once

#include "basis/primitive_lines.h"

#include <cstdint>
#include <string>
#include <vector>

namespace krtview::Bases {

// The block of SimboloElemento in the family named Familia ("STO-2G", "STO-3G", "STO-4G",
// "STO-5G", "STO-6G", "3-21G", "6-31G" or "6-311G"), or empty text.
std::string DevolverBase(const std::string& Familia, const std::string& SimboloElemento,
                         const std::string& TipoOrbital, const std::string& Primitivas,
                         std::int16_t NumPrimitivas, std::int16_t NumCapa);

// The type letters of the shells of SimboloElemento's block in Familia, in block order; none when
// the library has no such block.
std::vector<std::string> TiposDeCapas(const std::string& Familia, const std::string& SimboloElemento);

// The 0-based block position of the shell that TipoOrbital and NumCapa name in that block, or -1
// when they name none or the library has no such block.
int PosicionDeCapa(const std::string& Familia, const std::string& SimboloElemento, const std::string& TipoOrbital,
                   std::int16_t NumCapa);

// The family procedures behind DevolverBase, with the same arguments less the family name.
std::string BaseSTO2G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa);
std::string BaseSTO3G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa);
std::string BaseSTO4G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa);
std::string BaseSTO5G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa);
std::string BaseSTO6G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa);
std::string Base321G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                     const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa);
std::string Base631G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                     const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa);
std::string Base6311G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa);

}  // namespace krtview::Bases
