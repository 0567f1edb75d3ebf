#include "basis/bases.h"

#include "basis/basis_tables.h"

#include <map>
#include <string_view>

namespace krtview::Bases {
namespace {

using detail::TableFamily;

std::string build_block(const TableFamily& family, const std::string& symbol, const std::string& kind,
                        const std::string& lines, std::int16_t count, std::int16_t ordinal) {
    const detail::TableElement* element = nullptr;
    for (std::size_t i = 0; i < family.count; ++i) {
        if (symbol == family.elements[i].symbol) {
            element = &family.elements[i];
            break;
        }
    }
    if (element == nullptr) return {};

    std::string block = "  " + symbol + " 0\r\n";
    std::map<std::string_view, int> seen;  // shells met so far, by type letters
    for (std::size_t i = 0; i < element->count; ++i) {
        const detail::TableShell& shell = element->shells[i];
        const int shell_ordinal = ++seen[shell.kind];
        if (kind == shell.kind && ordinal == shell_ordinal) {
            block += " ";
            block += shell.kind;
            block += "   ";
            block += std::to_string(count);
            block += " 1.00       0.000000000000\r\n";
            block += lines;
        } else {
            block += shell.text;
        }
    }
    block += "****";
    return block;
}

}  // namespace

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

std::string DevolverBase(const std::string& Familia, const std::string& SimboloElemento,
                         const std::string& TipoOrbital, const std::string& Primitivas,
                         std::int16_t NumPrimitivas, std::int16_t NumCapa) {
    using Procedure = std::string (*)(const std::string&, const std::string&, const std::string&, std::int16_t,
                                      std::int16_t);
    static const struct {
        const char* name;
        Procedure procedure;
    } families[] = {
        {"STO-2G", BaseSTO2G}, {"STO-3G", BaseSTO3G}, {"STO-4G", BaseSTO4G}, {"STO-5G", BaseSTO5G},
        {"STO-6G", BaseSTO6G}, {"3-21G", Base321G},   {"6-31G", Base631G},   {"6-311G", Base6311G},
    };
    for (const auto& family : families) {
        if (Familia == family.name) return family.procedure(SimboloElemento, TipoOrbital, Primitivas, NumPrimitivas, NumCapa);
    }
    return {};
}

}  // namespace krtview::Bases
