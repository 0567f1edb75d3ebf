// Shell replacement (type letters and ordinal), the replacement shell's text, and the dispatcher.
#include "basis_test_util.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace basis_test;
using krtview::Bases::DevolverBase;

namespace {

const std::string kLines = "    0.1D+01 0.2D+00\r\n    0.3D+00 0.4D+00\r\n";
const std::string kLinesSP = "    0.1D+01 0.2D+00 0.5D+00\r\n    0.3D+00 0.4D+00 -0.6D+00\r\n";

// Rows that fit the kind: one coefficient, or two for a two-letter kind.
const std::string& lines_for(const std::string& kind) { return kind.size() == 2 ? kLinesSP : kLines; }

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

std::string shell_line(const std::string& kind, int count) {
    return " " + kind + "   " + std::to_string(count) + " 1.00       0.000000000000\r\n";
}

// The standard block with shell `index` (block order) given back for `kind`: the replacement shell
// when the shell has those letters; else one shell per letter of the combined shell, the letter
// `kind` fitted, every other one with its own coefficient column.
std::string with_replacement(const std::string& block, int index, const std::string& kind, const std::string& lines,
                             int count) {
    if (index < 0) return block;
    const auto span = shell_spans(block).at(static_cast<std::size_t>(index));
    const Shell shell = parse(block).shells.at(static_cast<std::size_t>(index));
    std::string text;
    if (shell.kind == kind) {
        text = shell_line(kind, count) + lines;
    } else {
        for (std::size_t letter = 0; letter < shell.kind.size(); ++letter) {
            const std::string part = shell.kind.substr(letter, 1);
            if (part == kind) {
                text += shell_line(kind, count) + lines;
                continue;
            }
            text += shell_line(part, shell.count);
            for (const auto& line : shell.primitives) {
                std::istringstream in(line);
                std::vector<std::string> words;
                for (std::string w; in >> w;) words.push_back(w);
                const std::string& c = words.at(letter + 1);
                text += "      " + words[0] + (c[0] == '-' ? " " : "  ") + c + "\r\n";
            }
        }
    }
    return block.substr(0, span.first) + text + block.substr(span.second);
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
        {"STO-2G", "Y", "D", 2, 5},    {"STO-2G", "Rb", "D", 2, -1},  {"STO-2G", "C", "P", 1, 1},
        {"STO-2G", "C", "S", 2, 1},    {"STO-2G", "C", "P", 2, -1},   {"STO-2G", "He", "SP", 1, -1},
        {"STO-2G", "Na", "sp", 1, -1}, {"STO-2G", "C", "S", 0, -1},   {"STO-3G", "H", "S", 2, -1},
        {"STO-3G", "H", "P", 1, -1},   {"STO-3G", "Sc", "SP", 3, 4},  {"STO-3G", "K", "D", 1, -1},
        {"STO-3G", "C", "SP", 1, 1},   {"STO-3G", "Be", "SP", 1, 1},  {"STO-3G", "Sc", "S", 4, 4},
        {"STO-3G", "Sc", "P", 3, 4},   {"STO-3G", "Li", "P", 1, 1},   {"STO-4G", "Y", "D", 2, 5},
        {"STO-5G", "Fe", "SP", 3, 4},  {"STO-5G", "Sr", "D", 2, -1},  {"STO-5G", "Na", "SP", 3, -1},
        {"STO-5G", "Mg", "sp", 1, -1}, {"STO-5G", "Mg", "p", 1, -1},  {"STO-6G", "Li", "SP", 1, 1},
        {"STO-6G", "Sc", "D", 1, 3},   {"STO-6G", "Xe", "SP", 4, 6},  {"STO-6G", "Xe", "D", 2, 5},
        {"STO-6G", "Xe", "S", 5, 6},   {"STO-6G", "Xe", "P", 5, -1},  {"STO-6G", "K", "SP", 3, 3},
        {"STO-6G", "Ca", "D", 1, -1},  {"STO-6G", "H", "SP", 1, -1},  {"STO-6G", "I", "D ", 1, -1},
        {"3-21G", "H", "S", 2, 1},     {"3-21G", "Na", "SP", 3, 3},   {"3-21G", "Sc", "D", 2, 4},
        {"3-21G", "Sc", "D", 3, -1},   {"3-21G", "Y", "D", 3, 6},     {"3-21G", "C", "P", 1, 1},
        {"3-21G", "C", "S", 3, 2},     {"3-21G", "C", "SP", 0, -1},   {"6-31G", "H", "S", 2, 1},
        {"6-31G", "C", "S", 1, 0},     {"6-31G", "C", "S", 2, 1},     {"6-31G", "C", "S", 4, -1},
        {"6-31G", "Na", "SP", 3, 3},   {"6-31G", "Fe", "D", 1, 5},    {"6-31G", "Fe", "D", 2, 6},
        {"6-31G", "Fe", "D", 3, -1},   {"6-31G", "Fe", "P", 4, 4},    {"6-31G", "Ga", "S", 6, 5},
        {"6-31G", "Ga", "P", 4, 9},    {"6-31G", "Ga", "SP", 1, -1},  {"6-31G", "Zn", "P", 1, 1},
        {"6-31G", "Ca", "D", 1, -1},   {"6-31G", "C", " S", 1, -1},   {"6-31G", "C", "S", -1, -1},
        {"6-311G", "H", "S", 2, 1},    {"6-311G", "Li", "SP", 3, 3},  {"6-311G", "K", "P", 1, 8},
        {"6-311G", "K", "D", 1, 15},   {"6-311G", "Na", "SP", 1, -1}, {"6-311G", "Li", "P", 1, 1},
        {"6-311G", "Li", "S", 4, 3},   {"6-311G", "Cl", "D", 1, -1},  {"6-311G", "Ga", "S", 8, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.symbol + " [" + c.kind + "] " + std::to_string(c.ordinal));
        const std::string block = standard(c.family, c.symbol);
        ASSERT_FALSE(block.empty());
        const std::string& lines = lines_for(c.kind);
        EXPECT_EQ(procedure_of(c.family)(c.symbol, c.kind, lines, 2, static_cast<std::int16_t>(c.ordinal)),
                  with_replacement(block, c.replaced, c.kind, lines, 2));
        EXPECT_EQ(krtview::Bases::PosicionDeCapa(c.family, c.symbol, c.kind, static_cast<std::int16_t>(c.ordinal)),
                  c.replaced);
    }
}

// Every shell of every table is reached by its own type letters and ordinal, every SP shell also by
// S and P with the ordinal among the shells that hold an s or a p function, and by nothing else.
// The shells of one letter come before the combined shells that share it, so those ordinals never
// move a shell of one letter away from its place among the shells of its own letters.
TEST(BasisReplace, EveryShellByKindAndOrdinal) {
    const std::vector<std::string> kinds = {"S", "P", "D", "F", "G", "H", "SP", "PD", "DF", "", "s", "sp", "d", "S "};
    for (const auto& f : families()) {
        for (const auto& symbol : symbols_h_to_xe()) {
            const std::string block = standard(f.name, symbol);
            if (block.empty()) continue;
            const Block parsed = parse(block);
            std::map<std::pair<std::string, int>, int> index;  // (kind, ordinal) -> shell index
            std::map<std::string, int> seen, same_letters;
            for (std::size_t i = 0; i < parsed.shells.size(); ++i) {
                const std::string& kind = parsed.shells[i].kind;
                ++same_letters[kind];
                index[{kind, ++seen[kind]}] = static_cast<int>(i);
                if (kind.size() == 1) {
                    ASSERT_EQ(seen[kind], same_letters[kind]) << f.name << " " << symbol << " shell " << i;
                } else {
                    for (const char letter : kind) {
                        const std::string part(1, letter);
                        index[{part, ++seen[part]}] = static_cast<int>(i);
                    }
                }
            }
            EXPECT_EQ(krtview::Bases::TiposDeCapas(f.name, symbol).size(), parsed.shells.size());
            for (const auto& kind : kinds) {
                const std::string& lines = lines_for(kind);
                for (int ordinal = -1; ordinal <= 10; ++ordinal) {
                    const auto it = index.find({kind, ordinal});
                    const int replaced = it == index.end() ? -1 : it->second;
                    ASSERT_EQ(f.procedure(symbol, kind, lines, 2, static_cast<std::int16_t>(ordinal)),
                              with_replacement(block, replaced, kind, lines, 2))
                        << f.name << " " << symbol << " [" << kind << "] " << ordinal;
                }
            }
        }
    }
}

// STO-nG: which pair replaces which atomic shell (or the s or p part of it), for the elements that
// have it.
TEST(BasisReplace, StoPairsAndTheirElements) {
    struct Pair {
        const char* kind;
        int ordinal;
        int first_z;  // the first element that has the shell
    };
    const std::vector<Pair> pairs = {{"S", 1, 1},   {"SP", 1, 3}, {"SP", 2, 11}, {"SP", 3, 19}, {"SP", 4, 37},
                                     {"D", 1, 21},  {"D", 2, 39}, {"S", 2, 3},   {"P", 1, 3},   {"S", 3, 11},
                                     {"P", 2, 11},  {"S", 4, 19}, {"P", 3, 19},  {"S", 5, 37},  {"P", 4, 37}};
    for (const auto& family : {"STO-2G", "STO-3G", "STO-4G", "STO-5G", "STO-6G"}) {
        for (const auto& symbol : symbols_h_to_xe()) {
            const std::string block = standard(family, symbol);
            if (block.empty()) continue;
            for (const auto& p : pairs) {
                const std::string& lines = lines_for(p.kind);
                const std::string result =
                    procedure_of(family)(symbol, p.kind, lines, 2, static_cast<std::int16_t>(p.ordinal));
                const std::string header = "\r\n" + shell_line(p.kind, 2) + lines;
                EXPECT_EQ(result.find(header) != std::string::npos, atomic_number(symbol) >= p.first_z)
                    << family << " " << symbol << " " << p.kind << p.ordinal;
                const Block out = parse(result);
                ASSERT_TRUE(out.ok) << family << " " << symbol << " " << p.kind << p.ordinal << ": " << out.error;
            }
        }
    }
}

// The replacement shell line carries the count as a plain decimal, and the lines go in verbatim;
// lines that do not make the shell give no block at all.
TEST(BasisReplace, ReplacementShellText) {
    const std::string h = standard("6-31G", "H");
    const std::string first = h.substr(0, h.find(" S   1"));  // element line and the S 3 shell
    const std::string second = " S   1 1.00       0.000000000000\r\n      0.1612777588D+00  0.1000000000D+01\r\n";
    std::string twelve;
    for (int i = 0; i < 6; ++i) twelve += kLines;
    struct Text {
        const char* name;
        int ordinal;
        int count;
        std::string lines;
        std::string expected;
    };
    const std::vector<Text> cases = {
        {"twelve lines", 2, 12, twelve, first + shell_line("S", 12) + twelve + "****"},
        {"first shell", 1, 2, kLines, "  H 0\r\n" + shell_line("S", 2) + kLines + second + "****"},
        {"plain and signed numbers", 2, 2, "\t2.5 -1\r\n +.5e-3\t1.E+2\r\n",
         first + shell_line("S", 2) + "\t2.5 -1\r\n +.5e-3\t1.E+2\r\n****"},
        {"coefficient below the smallest double", 2, 1, "  1.0  1E-400\r\n",
         first + shell_line("S", 1) + "  1.0  1E-400\r\n****"},
        {"count 0", 2, 0, "", ""},
        {"count below the lines", 2, 1, kLines, ""},
        {"count above the lines", 2, 3, kLines, ""},
        {"negative count", 2, -3, kLines, ""},
        {"count without lines", 2, 32767, "", ""},
        {"no CR LF after the last line", 1, 1, "    0.5D+01 0.3D+00", ""},
        {"LF line ends", 2, 2, "    0.1D+01 0.2D+00\n    0.3D+00 0.4D+00\n", ""},
        {"two coefficients", 2, 2, kLinesSP, ""},
        {"no coefficient", 2, 2, "    0.1D+01\r\n    0.3D+00 0.4D+00\r\n", ""},
        {"blank line", 2, 3, "    0.1D+01 0.2D+00\r\n\r\n    0.3D+00 0.4D+00\r\n", ""},
        {"zero exponent", 2, 1, "  0.0  1.0\r\n", ""},
        {"negative exponent", 2, 1, "  -2.5  1.0\r\n", ""},
        {"exponent beyond the largest double", 2, 1, "  1E+999  1.0\r\n", ""},
        {"exponent below the smallest double", 2, 1, "  1D-400  1.0\r\n", ""},
        {"comma", 2, 1, "  2,5  1.0\r\n", ""},
        {"words", 2, 1, "  inf  nan\r\n", ""},
        {"exponent letter without digits", 2, 1, "  2.5E  1.0\r\n", ""},
        {"no shell named: the standard block", 3, 0, "", h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(krtview::Bases::Base631G("H", "S", c.lines, static_cast<std::int16_t>(c.count),
                                           static_cast<std::int16_t>(c.ordinal)),
                  c.expected);
    }
    // The STO-3G carbon SP shell with five fitted lines; one coefficient a line is no SP shell.
    const std::string five = kLinesSP + kLinesSP + "    0.5D+00 0.6D+00 0.7D+00\r\n";
    const std::string c3 = krtview::Bases::BaseSTO3G("C", "SP", five, 5, 1);
    EXPECT_NE(c3.find("\r\n" + shell_line("SP", 5) + five + "****"), std::string::npos);
    EXPECT_EQ(krtview::Bases::BaseSTO3G("C", "SP", kLines, 2, 1), "");
    EXPECT_EQ(krtview::Bases::Base321G("Li", "SP", "", 0, 1), "");
}

// The s part of the STO-3G lithium SP shell, whose stored lines depart from the layout: its p part
// comes out in the layout of a one-coefficient shell, digits unchanged.
TEST(BasisReplace, PartOfAStoredSPShell) {
    const std::string block = krtview::Bases::BaseSTO3G("Li", "S", kLines, 2, 2);
    const std::string p_part = " P   3 1.00       0.000000000000\r\n"
                               "      0.6362897469D+00  0.1559162750D+00\r\n"
                               "      0.1478600533D+00  0.6076837186D+00\r\n"
                               "      0.4808867840D-01  0.3919573931D+00\r\n";
    EXPECT_EQ(block, standard("STO-3G", "Li").substr(0, shell_spans(standard("STO-3G", "Li"))[1].first) +
                         shell_line("S", 2) + kLines + p_part + "****");
    EXPECT_TRUE(parse(block).ok);
}

// Lines of replacement shells: which of them fit a shell of the kind.
TEST(BasisPrimitiveLines, LinesThatFitAndThoseThatDoNot) {
    struct Check {
        const char* kind;
        std::string lines;
        int coefficients;
        int count;
        std::vector<int> bad;
    };
    const std::vector<Check> checks = {
        {"S", kLines, 1, 2, {}},
        {"SP", kLines, 2, 2, {1, 2}},
        {"S", kLinesSP, 1, 2, {1, 2}},
        {"SP", kLinesSP, 2, 2, {}},
        {"D", "  1.0 2.0\r\n  x 1.0\r\n  3.0 4.0\r\n  -1.0 1.0\r\n", 1, 4, {2, 4}},
        {"S", "  4.5  1.0\r\n\r\n", 1, 2, {2}},
        {"S", "  4.5  1.0\r\n  1.0  2.0", 1, 2, {2}},
        {"S", "  4.5  1.0\r\n  1.0\r 2.0\r\n", 1, 2, {2}},
        {"", kLines, 0, 2, {1, 2}},
        {"S", "", 1, 0, {}},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(std::string(c.kind) + " [" + c.lines + "]");
        const auto fit = krtview::Bases::ComprobarPrimitivas(c.kind, c.lines);
        EXPECT_EQ(fit.coeficientes, c.coefficients);
        EXPECT_EQ(fit.lineas, c.count);
        EXPECT_EQ(fit.filasMalas, c.bad);
        EXPECT_EQ(krtview::Bases::PrimitivasEncajan(c.kind, c.lines, static_cast<std::int16_t>(c.count)),
                  c.bad.empty() && c.count > 0);
    }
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
