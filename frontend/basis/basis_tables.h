// Layout of the generated basis-set tables (table_*.cpp, written by tools/basis-gen/generate.py).
#pragma once

#include <cstddef>

namespace krtview::Bases::detail {

// One shell: its type letters and its standard text, the shell line followed by the primitive
// lines, every line ended by CR LF.
struct TableShell {
    const char* kind;
    const char* text;
};

struct TableElement {
    const char* symbol;
    const TableShell* shells;
    std::size_t count;
};

// The elements of one family in the order in which symbols are compared.
struct TableFamily {
    const TableElement* elements;
    std::size_t count;
};

extern const TableFamily family_sto2g;
extern const TableFamily family_sto3g;
extern const TableFamily family_sto4g;
extern const TableFamily family_sto5g;
extern const TableFamily family_sto6g;
extern const TableFamily family_321g;
extern const TableFamily family_631g;
extern const TableFamily family_6311g;

}  // namespace krtview::Bases::detail
