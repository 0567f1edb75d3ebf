// Built-in basis-set library: one element's basis as Gaussian general-basis input text.
//
// An element block is the element line ("  H 0"), the element's shells in block order (shell line
// " S   3 1.00       0.000000000000" and its primitive lines) and the terminator "****", lines
// joined by CR LF, with no line break after the terminator.  One shell can be handed back as a
// replacement shell carrying the caller's own primitives: the shell whose type letters equal
// TipoOrbital and whose ordinal among the block's shells of those letters (1-based, block order)
// equals NumCapa.  Its shell line then carries NumPrimitivas as count, and Primitivas follows it
// verbatim, with nothing added after it.
//
// Symbols, kinds and family names are compared exactly (case and blanks count).  An element or a
// family that the library does not hold gives empty text.  Nothing is checked or reported: callers
// validate what they pass in.
#pragma once

#include <cstdint>
#include <string>

namespace krtview::Bases {

// The block of SimboloElemento in the family named Familia ("STO-2G", "STO-3G", "STO-4G",
// "STO-5G", "STO-6G", "3-21G", "6-31G" or "6-311G"), or empty text.
std::string DevolverBase(const std::string& Familia, const std::string& SimboloElemento,
                         const std::string& TipoOrbital, const std::string& Primitivas,
                         std::int16_t NumPrimitivas, std::int16_t NumCapa);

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
