/*
 * Builds one element's basis block as Gaussian general-basis text from the built-in tables, and
 * can swap the caller's primitives into one named shell. family_named resolves a family by its
 * exact name, find_element finds the element, and named_shell counts the shells that hold the kind
 * to find the one to replace. build_block copies every other shell's stored text verbatim and
 * writes the named one either whole or split into one shell per letter through part_of. The eight
 * Base* functions and DevolverBase differ only in the family they pass, and the tables are only
 * read.
 */
#include "basis/bases.h"

#include "basis/basis_tables.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace krtview::Bases {
namespace {

using detail::TableFamily;

// Linear search with exact comparison; the first element of that symbol wins, and an absent symbol
// gives null.
const detail::TableElement* find_element(const TableFamily& family, const std::string& symbol) {
    for (std::size_t i = 0; i < family.count; ++i)
        if (symbol == family.elements[i].symbol) return &family.elements[i];
    return nullptr;
}

// A shell of type letters `shell_kind` holds a function of kind `kind`: the letters are the same,
// or `kind` is one letter among those of a combined shell.
bool holds(const std::string& kind, std::string_view shell_kind) {
    // For example, "S" is held by "S" and by "SP", while "SP" is held only by "SP" and "P" is
    // never held by "D".
    if (kind == shell_kind) return true;
    return kind.size() == 1 && shell_kind.size() > 1 && shell_kind.find(kind[0]) != std::string_view::npos;
}

// Block position of the shell that kind and ordinal name, or -1.
int named_shell(const detail::TableElement& element, const std::string& kind, std::int16_t ordinal) {
    // The ordinal counts from 1 because the pre-increment is compared: ordinal 1 picks the first
    // holding shell, and 0 or a negative one never matches. In STO-3G carbon (S, SP), "S" 2 sees S
    // as 1 and SP as 2, so it returns 1.
    int seen = 0;
    for (std::size_t i = 0; i < element.count; ++i)
        if (holds(kind, element.shells[i].kind) && ++seen == ordinal) return static_cast<int>(i);
    return -1;
}

// For example, ("S", 3) gives " S   3 1.00       0.000000000000\r\n", the tables' own shell line.
std::string shell_line(std::string_view kind, long count) {
    std::string line = " ";
    line += kind;
    line += "   " + std::to_string(count) + " 1.00       0.000000000000\r\n";
    return line;
}

// The primitive lines of a stored shell (its text less the shell line), each without its CR LF.
std::vector<std::string_view> primitive_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // Starts just past the first CR LF, so the shell line is skipped; a trailing piece without CR
    // LF is not collected.
    std::size_t start = text.find("\r\n") + 2;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Column `column` (0 the exponent) of a stored primitive line.
std::string_view field(std::string_view line, std::size_t column) {
    // Fields are runs of non-blanks, and the blanks before each one are skipped.
    std::size_t start = 0;
    for (std::size_t k = 0;; ++k) {
        start = line.find_first_not_of(' ', start);
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (k == column) return line.substr(start, end - start);
        start = end;
    }
}

// One letter of a stored combined shell as a shell of its own: the same exponents with that
// letter's coefficients, in the layout of the tables.
std::string part_of(const detail::TableShell& shell, std::size_t letter) {
    const auto lines = primitive_lines(shell.text);
    std::string text = shell_line(std::string_view(shell.kind).substr(letter, 1), static_cast<long>(lines.size()));
    for (const auto line : lines) {
        // Column letter + 1 because column 0 holds the exponent.
        const std::string_view coefficient = field(line, letter + 1);
        text += "      ";
        text += field(line, 0);
        // A negative coefficient takes one blank before it and a positive one two, so the digits
        // line up as in the tables.
        text += coefficient.front() == '-' ? " " : "  ";
        text += coefficient;
        text += "\r\n";
    }
    return text;
}

std::string build_block(const TableFamily& family, const std::string& symbol, const std::string& kind,
                        const std::string& lines, std::int16_t count, std::int16_t ordinal) {
    const detail::TableElement* element = find_element(family, symbol);
    if (element == nullptr) return {};
    const int named = named_shell(*element, kind, ordinal);
    // The lines are checked only when a shell is named and they will be written.
    if (named >= 0 && !PrimitivasEncajan(kind, lines, count)) return {};

    // Element line: the symbol and 0, as in "  H 0".
    std::string block = "  " + symbol + " 0\r\n";
    for (std::size_t i = 0; i < element->count; ++i) {
        const detail::TableShell& shell = element->shells[i];
        if (static_cast<int>(i) != named) {
            block += shell.text;
        } else if (kind == shell.kind) {
            block += shell_line(kind, count) + lines;
        } else {
            // Here the shell is combined and the kind is one of its letters. For "P" on an SP
            // shell this writes part_of for S, then the replacement P shell.
            const std::string_view letters = shell.kind;
            for (std::size_t letter = 0; letter < letters.size(); ++letter)
                block += letters[letter] == kind[0] ? shell_line(kind, count) + lines : part_of(shell, letter);
        }
    }
    // The terminator ends the block with no CR LF after it.
    block += "****";
    return block;
}

// Exact, case-sensitive match against a fixed static list; any other name gives null.
const TableFamily* family_named(const std::string& name) {
    static const struct {
        const char* name;
        const TableFamily* family;
    } families[] = {
        {"STO-2G", &detail::family_sto2g}, {"STO-3G", &detail::family_sto3g}, {"STO-4G", &detail::family_sto4g},
        {"STO-5G", &detail::family_sto5g}, {"STO-6G", &detail::family_sto6g}, {"3-21G", &detail::family_321g},
        {"6-31G", &detail::family_631g},   {"6-311G", &detail::family_6311g},
    };
    for (const auto& f : families)
        if (name == f.name) return f.family;
    return nullptr;
}

const detail::TableElement* find_block(const std::string& family, const std::string& symbol) {
    const TableFamily* f = family_named(family);
    return f == nullptr ? nullptr : find_element(*f, symbol);
}

}  // namespace

// Empty when either the family or the element is unknown.
std::vector<std::string> TiposDeCapas(const std::string& Familia, const std::string& SimboloElemento) {
    std::vector<std::string> kinds;
    if (const detail::TableElement* element = find_block(Familia, SimboloElemento))
        for (std::size_t i = 0; i < element->count; ++i) kinds.emplace_back(element->shells[i].kind);
    return kinds;
}

int PosicionDeCapa(const std::string& Familia, const std::string& SimboloElemento, const std::string& TipoOrbital,
                   std::int16_t NumCapa) {
    const detail::TableElement* element = find_block(Familia, SimboloElemento);
    return element == nullptr ? -1 : named_shell(*element, TipoOrbital, NumCapa);
}

// Each family wrapper is DevolverBase with its family fixed, so it skips the name lookup.
std::string BaseSTO2G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa) {
    return build_block(detail::family_sto2g, SimboloElemento, TipoOrbital, Primitivas, NumPrimitivas, NumCapa);
}

std::string BaseSTO3G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa) {
    return build_block(detail::family_sto3g, SimboloElemento, TipoOrbital, Primitivas, NumPrimitivas, NumCapa);
}

std::string BaseSTO4G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa) {
    return build_block(detail::family_sto4g, SimboloElemento, TipoOrbital, Primitivas, NumPrimitivas, NumCapa);
}

std::string BaseSTO5G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa) {
    return build_block(detail::family_sto5g, SimboloElemento, TipoOrbital, Primitivas, NumPrimitivas, NumCapa);
}

std::string BaseSTO6G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa) {
    return build_block(detail::family_sto6g, SimboloElemento, TipoOrbital, Primitivas, NumPrimitivas, NumCapa);
}

std::string Base321G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                     const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa) {
    return build_block(detail::family_321g, SimboloElemento, TipoOrbital, Primitivas, NumPrimitivas, NumCapa);
}

std::string Base631G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                     const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa) {
    return build_block(detail::family_631g, SimboloElemento, TipoOrbital, Primitivas, NumPrimitivas, NumCapa);
}

std::string Base6311G(const std::string& SimboloElemento, const std::string& TipoOrbital,
                      const std::string& Primitivas, std::int16_t NumPrimitivas, std::int16_t NumCapa) {
    return build_block(detail::family_6311g, SimboloElemento, TipoOrbital, Primitivas, NumPrimitivas, NumCapa);
}

// An unknown family gives empty text before any element lookup; otherwise the result is exactly
// that family's wrapper result.
std::string DevolverBase(const std::string& Familia, const std::string& SimboloElemento,
                         const std::string& TipoOrbital, const std::string& Primitivas,
                         std::int16_t NumPrimitivas, std::int16_t NumCapa) {
    const TableFamily* family = family_named(Familia);
    if (family == nullptr) return {};
    return build_block(*family, SimboloElemento, TipoOrbital, Primitivas, NumPrimitivas, NumCapa);
}

}  // namespace krtview::Bases
