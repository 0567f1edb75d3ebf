// Shell replacement (type letters and ordinal), the replacement shell's text, and the dispatcher.
#include "basis_test_util.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace basis_test;
using krtview::Bases::DevolverBase;

namespace {

const std::string kLines = "    0.1D+01 0.2D+00\r\n    0.3D+00 0.4D+00\r\n";

// Offsets [begin, end) of each shell's text (shell line and primitive lines with their CR LF).
std::vector<std::pair<std::size_t, std::size_t>> shell_spans(const std::string& block) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    const Block parsed = parse(block);
    std::size_t pos = block.find("\r\n") + 2;
    for (const auto& s : parsed.shells) {
        std::size_t end = pos;
        for (int i = 0; i <= s.count; ++i) end = block.find("\r\n", end) + 2;
        spans.emplace_back(pos, end);
        pos = end;
    }
    return spans;
}

// The standard block with shell `index` (block order) given back as the replacement shell.
std::string with_replacement(const std::string& block, int index, const std::string& kind, const std::string& lines,
                             int count) {
    if (index < 0) return block;
    const auto span = shell_spans(block).at(static_cast<std::size_t>(index));
    return block.substr(0, span.first) + " " + kind + "   " + std::to_string(count) +
           " 1.00       0.000000000000\r\n" + lines + block.substr(span.second);
}

struct Case {
    const char* family;
    const char* symbol;
    const char* kind;
    int ordinal;
    int replaced;  // 0-based shell index in block order, -1 for the standard block
};

TEST(BasisReplace, NamedCases) {
    const std::vector<Case> cases = {
        {"STO-2G", "H", "S", 1, 0},    {"STO-2G", "Sc", "SP", 3, 4},  {"STO-2G", "Rb", "SP", 4, 5},
        {"STO-2G", "Y", "D", 2, 5},    {"STO-2G", "Rb", "D", 2, -1},  {"STO-2G", "C", "P", 1, -1},
        {"STO-2G", "C", "S", 2, -1},   {"STO-2G", "He", "SP", 1, -1}, {"STO-2G", "Na", "sp", 1, -1},
        {"STO-2G", "C", "S", 0, -1},   {"STO-3G", "H", "S", 2, -1},   {"STO-3G", "Sc", "SP", 3, 4},
        {"STO-3G", "K", "D", 1, -1},   {"STO-3G", "C", "SP", 1, 1},   {"STO-3G", "Be", "SP", 1, 1},
        {"STO-4G", "Y", "D", 2, 5},    {"STO-5G", "Fe", "SP", 3, 4},  {"STO-5G", "Sr", "D", 2, -1},
        {"STO-5G", "Na", "SP", 3, -1}, {"STO-5G", "Mg", "sp", 1, -1}, {"STO-6G", "Li", "SP", 1, 1},
        {"STO-6G", "Sc", "D", 1, 3},   {"STO-6G", "Xe", "SP", 4, 6},  {"STO-6G", "Xe", "D", 2, 5},
        {"STO-6G", "K", "SP", 3, 3},   {"STO-6G", "Ca", "D", 1, -1},  {"STO-6G", "H", "SP", 1, -1},
        {"STO-6G", "I", "D ", 1, -1},  {"3-21G", "H", "S", 2, 1},     {"3-21G", "Na", "SP", 3, 3},
        {"3-21G", "Sc", "D", 2, 4},    {"3-21G", "Sc", "D", 3, -1},   {"3-21G", "Y", "D", 3, 6},
        {"3-21G", "C", "P", 1, -1},    {"3-21G", "C", "SP", 0, -1},   {"6-31G", "H", "S", 2, 1},
        {"6-31G", "C", "S", 1, 0},     {"6-31G", "C", "S", 2, -1},    {"6-31G", "Na", "SP", 3, 3},
        {"6-31G", "Fe", "D", 1, 5},    {"6-31G", "Fe", "D", 2, 6},    {"6-31G", "Fe", "D", 3, -1},
        {"6-31G", "Ga", "S", 6, 5},    {"6-31G", "Ga", "P", 4, 9},    {"6-31G", "Ga", "SP", 1, -1},
        {"6-31G", "Zn", "P", 1, -1},   {"6-31G", "Ca", "D", 1, -1},   {"6-31G", "C", " S", 1, -1},
        {"6-31G", "C", "S", -1, -1},   {"6-311G", "H", "S", 2, 1},    {"6-311G", "Li", "SP", 3, 3},
        {"6-311G", "K", "P", 1, 8},    {"6-311G", "K", "D", 1, 15},   {"6-311G", "Na", "SP", 1, -1},
        {"6-311G", "Li", "P", 1, -1},  {"6-311G", "Cl", "D", 1, -1},  {"6-311G", "Ga", "S", 8, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.symbol + " [" + c.kind + "] " + std::to_string(c.ordinal));
        const std::string block = standard(c.family, c.symbol);
        ASSERT_FALSE(block.empty());
        EXPECT_EQ(procedure_of(c.family)(c.symbol, c.kind, kLines, 2, static_cast<std::int16_t>(c.ordinal)),
                  with_replacement(block, c.replaced, c.kind, kLines, 2));
    }
}

// Every shell of every table is reached by its own type letters and ordinal, and by nothing else.
TEST(BasisReplace, EveryShellByKindAndOrdinal) {
    const std::vector<std::string> kinds = {"S", "P", "D", "F", "G", "H", "SP", "PD", "DF", "", "s", "sp", "d", "S "};
    for (const auto& f : families()) {
        for (const auto& symbol : symbols_h_to_xe()) {
            const std::string block = standard(f.name, symbol);
            if (block.empty()) continue;
            const Block parsed = parse(block);
            std::map<std::pair<std::string, int>, int> index;  // (kind, ordinal) -> shell index
            std::map<std::string, int> seen;
            for (std::size_t i = 0; i < parsed.shells.size(); ++i)
                index[{parsed.shells[i].kind, ++seen[parsed.shells[i].kind]}] = static_cast<int>(i);
            for (const auto& kind : kinds) {
                for (int ordinal = -1; ordinal <= 10; ++ordinal) {
                    const auto it = index.find({kind, ordinal});
                    const int replaced = it == index.end() ? -1 : it->second;
                    ASSERT_EQ(f.procedure(symbol, kind, kLines, 2, static_cast<std::int16_t>(ordinal)),
                              with_replacement(block, replaced, kind, kLines, 2))
                        << f.name << " " << symbol << " [" << kind << "] " << ordinal;
                }
            }
        }
    }
}

// STO-nG: which pair replaces which atomic shell, for the elements that have it.
TEST(BasisReplace, StoPairsAndTheirElements) {
    struct Pair {
        const char* kind;
        int ordinal;
        int first_z;  // the first element that has the shell
    };
    const std::vector<Pair> pairs = {{"S", 1, 1},   {"SP", 1, 3},  {"SP", 2, 11}, {"SP", 3, 19},
                                     {"SP", 4, 37}, {"D", 1, 21},  {"D", 2, 39}};
    for (const auto& family : {"STO-2G", "STO-3G", "STO-4G", "STO-5G", "STO-6G"}) {
        for (const auto& symbol : symbols_h_to_xe()) {
            const std::string block = standard(family, symbol);
            if (block.empty()) continue;
            const std::string unchanged = block;
            for (const auto& p : pairs) {
                const std::string result = procedure_of(family)(symbol, p.kind, kLines, 2, static_cast<std::int16_t>(p.ordinal));
                const std::string header = std::string("\r\n ") + p.kind + "   2 1.00       0.000000000000\r\n" + kLines;
                EXPECT_EQ(result.find(header) != std::string::npos, atomic_number(symbol) >= p.first_z)
                    << family << " " << symbol << " " << p.kind << p.ordinal;
            }
            EXPECT_EQ(procedure_of(family)(symbol, "P", kLines, 2, 1), unchanged);
        }
    }
}

// The replacement shell line carries the count as a plain decimal, and the lines go in verbatim.
TEST(BasisReplace, ReplacementShellText) {
    const std::string h = standard("6-31G", "H");
    const std::string first = h.substr(0, h.find(" S   1"));  // element line and the S 3 shell
    const std::string second = " S   1 1.00       0.000000000000\r\n      0.1612777588D+00  0.1000000000D+01\r\n";
    struct Text {
        const char* kind;
        int ordinal;
        int count;
        std::string lines;
        std::string expected;
    };
    const std::vector<Text> cases = {
        {"S", 2, 12, kLines, first + " S   12 1.00       0.000000000000\r\n" + kLines + "****"},
        {"S", 2, 0, kLines, first + " S   0 1.00       0.000000000000\r\n" + kLines + "****"},
        {"S", 2, -3, kLines, first + " S   -3 1.00       0.000000000000\r\n" + kLines + "****"},
        {"S", 2, 32767, "", first + " S   32767 1.00       0.000000000000\r\n****"},
        {"S", 1, 4, "", "  H 0\r\n S   4 1.00       0.000000000000\r\n" + second + "****"},
        {"S", 1, 1, "    x", "  H 0\r\n S   1 1.00       0.000000000000\r\n    x" + second + "****"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " [" + c.lines + "]");
        EXPECT_EQ(krtview::Bases::Base631G("H", c.kind, c.lines, static_cast<std::int16_t>(c.count),
                                           static_cast<std::int16_t>(c.ordinal)),
                  c.expected);
    }
    // SP with count 0, and the STO-3G carbon SP shell with five fitted lines.
    const std::string five = kLines + kLines + "    0.5D+00 0.6D+00\r\n";
    const std::string c3 = krtview::Bases::BaseSTO3G("C", "SP", five, 5, 1);
    EXPECT_NE(c3.find("\r\n SP   5 1.00       0.000000000000\r\n" + five + "****"), std::string::npos);
    EXPECT_EQ(c3.size() - five.size(), standard("STO-3G", "C").size() - 3 * 60);
    EXPECT_NE(krtview::Bases::Base321G("Li", "SP", "", 0, 1).find("\r\n SP   0 1.00       0.000000000000\r\n SP   1"),
              std::string::npos);
}

TEST(BasisDispatcher, ExactFamilyNames) {
    for (const auto& f : families()) {
        for (const auto& [symbol, kind, ordinal] :
             std::vector<std::tuple<std::string, std::string, int>>{{"C", "", 0}, {"C", "S", 1}, {"Kr", "D", 1}, {"Be", "", 0}}) {
            EXPECT_EQ(DevolverBase(f.name, symbol, kind, kLines, 2, static_cast<std::int16_t>(ordinal)),
                      f.procedure(symbol, kind, kLines, 2, static_cast<std::int16_t>(ordinal)))
                << f.name << " " << symbol;
        }
    }
    EXPECT_EQ(DevolverBase("STO-2G", "H", "", "", 0, 0), standard("STO-2G", "H"));
    EXPECT_EQ(DevolverBase("STO-2G", "Be", "", "", 0, 0), "");
    EXPECT_EQ(DevolverBase("6-311G", "C", "", "", 0, 0), standard("6-311G", "C"));
    EXPECT_NE(DevolverBase("6-311G", "C", "", "", 0, 0), standard("6-31G", "C"));
    for (const char* name : {"STO-2G*", "sto-2g", "STO-2G ", " STO-2G", "", "6-31", "6-311", "6-311G*", "STO-7G",
                             "3-21g", "6-31G\n", "STO-3G\r\n"}) {
        EXPECT_EQ(DevolverBase(name, "H", "S", kLines, 2, 1), "") << "[" << name << "]";
    }
}

}  // namespace
