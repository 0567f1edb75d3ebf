// Helpers shared by the basis-set library tests: families, coverage, shell sequences, block parsing.
#pragma once

#include "basis/bases.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace basis_test {

using Procedure = std::string (*)(const std::string&, const std::string&, const std::string&, std::int16_t,
                                  std::int16_t);

struct Family {
    const char* name;
    Procedure procedure;
};

inline const std::vector<Family>& families() {
    namespace B = krtview::Bases;
    static const std::vector<Family> all = {
        {"STO-2G", B::BaseSTO2G}, {"STO-3G", B::BaseSTO3G}, {"STO-4G", B::BaseSTO4G}, {"STO-5G", B::BaseSTO5G},
        {"STO-6G", B::BaseSTO6G}, {"3-21G", B::Base321G},   {"6-31G", B::Base631G},   {"6-311G", B::Base6311G},
    };
    return all;
}

// Matches the family name exactly; an unknown name aborts the whole test program.
inline Procedure procedure_of(const std::string& family) {
    for (const auto& f : families())
        if (family == f.name) return f.procedure;
    std::abort();
}

// The standard block of an element (nothing replaced).
inline std::string standard(const std::string& family, const std::string& symbol) {
    return procedure_of(family)(symbol, "", "", 0, 0);
}

// Puts CRLF between lines, none after the last: {"a", "b"} gives "a\r\nb", and an empty list gives
// "".
inline std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += "\r\n";
        out += lines[i];
    }
    return out;
}

inline const std::vector<std::string>& symbols_h_to_xe() {
    static const std::vector<std::string> all = {
        "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar",
        "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr",
        "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe"};
    return all;
}

// Returns the 1-based position in the list, so "C" at index 5 gives 6. A symbol outside H to Xe
// gives 0.
inline int atomic_number(const std::string& symbol) {
    const auto& all = symbols_h_to_xe();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == symbol) return static_cast<int>(i) + 1;
    return 0;
}

struct Shell {
    std::string line;   // the shell line
    std::string kind;   // its type letters
    int count = 0;      // primitive count written on it
    std::vector<std::string> primitives;
};

struct Block {
    bool ok = false;            // element line, shells and terminator where they belong
    std::string error;
    std::string element_line;
    std::vector<Shell> shells;
};

// Splits a standard block into its shells; every shell line must be followed by its count of lines.
inline Block parse(const std::string& text) {
    // Parsing starts with ok false, so every early return below reports failure, with error set.
    Block block;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on CRLF only; a trailing CRLF leaves an empty last line, so the terminator check
    // below then fails.
    while (true) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // A block needs at least an element line and the "****" line; an element line with terminator
    // alone parses as ok with no shells.
    if (lines.size() < 2 || lines.back() != "****") {
        block.error = "no terminator at the end";
        return block;
    }
    block.element_line = lines.front();
    // Stops before the terminator; i always lands on a shell line because each pass skips the
    // shell line plus its count of primitive lines.
    for (std::size_t i = 1; i + 1 < lines.size();) {
        Shell shell;
        shell.line = lines[i];
        std::istringstream in(shell.line);
        in >> shell.kind >> shell.count;
        // Rejects a line whose letters or count cannot be read, a count below 1, or primitives
        // that would reach the terminator. Example: five lines (element, "S 2", two primitives,
        // "****") with i = 1 gives 1 + 2 + 1 = 4 < 5, so it passes and i becomes 4, ending the
        // loop.
        if (!in || shell.count < 1 || i + shell.count + 1 >= lines.size()) {
            block.error = "bad shell line: " + shell.line;
            return block;
        }
        shell.primitives.assign(lines.begin() + static_cast<long>(i) + 1,
                                lines.begin() + static_cast<long>(i) + 1 + shell.count);
        i += static_cast<std::size_t>(shell.count) + 1;
        block.shells.push_back(shell);
    }
    block.ok = true;
    return block;
}

// The numbers of a primitive line ("0.1234567890D+01" form).
inline std::vector<double> numbers(const std::string& line) {
    std::vector<double> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        for (auto& c : word)
            if (c == 'D') c = 'E';
        out.push_back(std::strtod(word.c_str(), nullptr));
    }
    return out;
}

}  // namespace basis_test
