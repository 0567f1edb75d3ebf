// Shape of every table: coverage, shell sequences, totals, number layout, normalisation and the
// construction rules of the exponents.
#include "basis_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace basis_test;

namespace {

// Splits on any whitespace; empty or blank text gives an empty vector.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Both fields are split with words(); every symbol of a group gets the same shell sequence.
struct Group {
    const char* symbols;  // blank-separated
    const char* shells;   // kind and primitive count of each shell, block order ("S3 SP2 SP1")
};

// STO-nG sequences with the primitive count n written in.
std::vector<Group> sto_groups(bool with_be_b) {
    // Here '#' marks the primitive count, filled in by with_count; Be and B share the sequence of
    // Li to Ne but form their own group so only a caller passing true, STO-3G in shapes(),
    // includes them.
    static const std::vector<Group> base = {
        {"H He", "S#"},
        {"Li C N O F Ne", "S# SP#"},
        {"Be B", "S# SP#"},
        {"Na Mg Si P Cl", "S# SP# SP#"},
        {"K Ca", "S# SP# SP# SP#"},
        {"Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge Se Kr", "S# SP# SP# D# SP#"},
        {"Rb Sr", "S# SP# SP# D# SP# SP#"},
        {"Y Zr Nb Mo Tc Ru Rh Pd Ag In Sn Te I Xe", "S# SP# SP# D# SP# D# SP#"},
    };
    std::vector<Group> out;
    for (const auto& g : base)
        if (with_be_b || std::string(g.symbols) != "Be B") out.push_back(g);
    return out;
}

// Writes n as a single character, so only n from 0 to 9 gives a digit; the STO families use 2 to
// 6.
std::string with_count(const std::string& pattern, int n) {
    std::string out = pattern;
    for (auto& c : out)
        if (c == '#') c = static_cast<char>('0' + n);
    return out;
}

// shells and lines are totals over every element of the groups: shells counts shell entries, lines
// sums their primitive counts. For STO-2G, 2+12+15+8+70+12+98 = 217 shells of 2 primitives each
// give 434 lines.
struct FamilyShape {
    const char* family;
    int sto_n;  // primitives per shell of an STO-nG family, 0 for split valence
    std::vector<Group> groups;
    int shells;
    int lines;
};

std::vector<FamilyShape> shapes() {
    return {
        {"STO-2G", 2, sto_groups(false), 217, 434},
        {"STO-3G", 3, sto_groups(true), 221, 663},
        {"STO-4G", 4, sto_groups(false), 217, 868},
        {"STO-5G", 5, sto_groups(false), 217, 1085},
        {"STO-6G", 6, sto_groups(false), 217, 1302},
        {"3-21G",
         0,
         {{"H He", "S2 S1"},
          {"Li C N O F Ne", "S3 SP2 SP1"},
          {"Na Mg Si P Cl", "S3 SP3 SP2 SP1"},
          {"K Ca", "S3 SP3 SP3 SP2 SP1"},
          {"Sc Ti V Cr Mn Fe Co Ni Cu Zn", "S3 SP3 SP3 D2 D1 SP2 SP1"},
          {"Ga Ge Se Kr", "S3 SP3 SP3 D3 SP2 SP1"},
          {"Rb Sr", "S3 SP3 SP3 D3 SP3 SP2 SP1"},
          {"Y Zr Nb Mo Tc Ru Rh Pd Ag", "S3 SP3 SP3 D3 SP3 D2 D1 SP2 SP1"},
          {"In Sn Te I Xe", "S3 SP3 SP3 D3 SP3 D3 SP2 SP1"}},
         281,
         651},
        {"6-31G",
         0,
         {{"H He", "S3 S1"},
          {"Li C N O F Ne", "S6 SP3 SP1"},
          {"Na Mg Si P Cl", "S6 SP6 SP3 SP1"},
          {"K Ca", "S6 SP6 SP6 SP3 SP1"},
          {"Sc Ti V Cr Mn Fe Co Ni Cu Zn", "S6 SP6 SP6 SP3 SP1 D3 D1"},
          {"Ga Ge Se Kr", "S8 S2 S1 S1 S1 S1 P6 P3 P1 P1 D5"}},
         166,
         572},
        // Sc to Zn: the sequence of the published set; the library holds no block for them.
        {"6-311G",
         0,
         {{"H He", "S3 S1 S1"},
          {"Li C N O F Ne", "S6 SP3 SP1 SP1"},
          {"Na Mg Si P", "S6 S3 S1 S1 S1 S1 P4 P2 P1 P1 P1"},
          {"Cl", "S6 S3 S1 S1 S1 S1 P5 P2 P1 P1 P1"},
          {"K Ca", "S6 S2 S1 S1 S1 S1 S1 S1 P3 P3 P1 P1 P1 P1 P1 D3"},
          {"Sc Ti V Cr Mn Fe Co Ni Cu Zn", "S6 S1 S1 S1 S1 S1 S1 S1 S1 P5 P1 P1 P1 P1 D3 D1 D1"},
          {"Ga Ge Se Kr", "S6 S3 S1 S1 S1 S1 S1 S1 P3 P3 P3 P1 P1 P1 P1 D4 D1"}},
         355,
         655},
    };
}

// These elements have a sequence in shapes() yet their 6-311G block must come back empty.
const std::set<std::string> no_public_block_6311g = {"Sc", "Ti", "V", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn"};

bool held(const std::string& family, const std::string& symbol) {
    return !(family == "6-311G" && no_public_block_6311g.count(symbol));
}

// Rebuilds the "S3 SP2 SP1" form from a parsed block so it compares as text with a Group's shells.
std::string shape_of(const Block& block) {
    std::string out;
    for (const auto& s : block.shells) out += (out.empty() ? "" : " ") + s.kind + std::to_string(s.count);
    return out;
}

TEST(BasisStructure, CoverageShellSequencesAndTotals) {
    for (const auto& shape : shapes()) {
        SCOPED_TRACE(shape.family);
        std::map<std::string, std::string> expected;  // symbol -> sequence
        int table_shells = 0, table_lines = 0;
        for (const auto& g : shape.groups) {
            // STO patterns get n written in; split-valence patterns already carry their counts.
            const std::string seq = shape.sto_n ? with_count(g.shells, shape.sto_n) : g.shells;
            for (const auto& symbol : words(g.symbols)) {
                expected[symbol] = seq;
                for (const auto& shell : words(seq)) {
                    ++table_shells;
                    // The digits after the kind letters are the primitive count: "SP3" adds 3
                    // lines.
                    table_lines += std::stoi(shell.substr(shell.find_first_of("0123456789")));
                }
            }
        }
        // The sequences above are the published ones, with the totals they add up to.
        EXPECT_EQ(table_shells, shape.shells);
        EXPECT_EQ(table_lines, shape.lines);

        for (const auto& symbol : symbols_h_to_xe()) {
            SCOPED_TRACE(symbol);
            const std::string block = standard(shape.family, symbol);
            const auto it = expected.find(symbol);
            // Symbols no group lists, such as Al, S or Ar, and the 6-311G elements without a block
            // must give an empty string rather than a block.
            if (it == expected.end() || !held(shape.family, symbol)) {
                EXPECT_EQ(block, "");
                continue;
            }
            const Block parsed = parse(block);
            ASSERT_TRUE(parsed.ok) << parsed.error;
            // The element line is two blanks, the symbol and " 0".
            EXPECT_EQ(parsed.element_line, "  " + symbol + " 0");
            EXPECT_EQ(shape_of(parsed), it->second);
        }
        // Lookup is exact: wrong case, added blanks, the empty string and elements past Xe all
        // give an empty block.
        for (const char* other : {"Cs", "Ba", "", "h", "HE", "XE", " H", "H ", "l", "i", "c", "Uuo"})
            EXPECT_EQ(standard(shape.family, other), "") << "[" << other << "]";
    }
}

// The two counts add to 572, the 6-31G line total in shapes().
TEST(BasisStructure, SixThreeOneGLineKinds) {
    int sp_lines = 0, other_lines = 0;
    for (const auto& symbol : symbols_h_to_xe()) {
        const Block b = parse(standard("6-31G", symbol));
        for (const auto& s : b.shells) (s.kind == "SP" ? sp_lines : other_lines) += s.count;
    }
    EXPECT_EQ(sp_lines, 266);
    EXPECT_EQ(other_lines, 306);
}

// Every line of every block has the fixed layout; the two stored STO-3G lithium lines are the one
// departure from it.
TEST(BasisStructure, EveryLineHasTheNumberLayout) {
    // A number is "0.", ten digits with the first nonzero, D, a sign and two exponent digits: 16
    // characters.
    const std::string num = "0\\.[1-9][0-9]{9}D[+-][0-9]{2}";
    const std::string coef = "(  |\\ -)" + num;
    const std::regex one("      " + num + coef);
    const std::regex two("      " + num + coef + coef);
    // Shell lines allow only a one-digit primitive count from 1 to 9.
    const std::regex shell_line(" (S|P|D|SP)   [1-9] 1\\.00       0\\.000000000000");
    for (const auto& f : families()) {
        for (const auto& symbol : symbols_h_to_xe()) {
            const std::string text = standard(f.name, symbol);
            if (text.empty()) continue;
            SCOPED_TRACE(std::string(f.name) + " " + symbol);
            // Checks only that the first LF directly follows the first CR.
            ASSERT_EQ(text.find('\n'), text.find("\r\n") + 1);
            // A block ends with CR LF and "****", with no line end after it.
            ASSERT_EQ(text.substr(text.size() - 6), "\r\n****");
            const Block b = parse(text);
            ASSERT_TRUE(b.ok) << b.error;
            for (const auto& s : b.shells) {
                EXPECT_TRUE(std::regex_match(s.line, shell_line)) << s.line;
                for (std::size_t i = 0; i < s.primitives.size(); ++i) {
                    const std::string& line = s.primitives[i];
                    // Every STO-3G lithium SP line but the second is exempt from the layout
                    // checks.
                    if (std::string(f.name) == "STO-3G" && symbol == "Li" && s.kind == "SP" && i != 1) continue;
                    EXPECT_TRUE(std::regex_match(line, s.kind == "SP" ? two : one)) << line;
                    EXPECT_EQ(line.size(), s.kind == "SP" ? 58u : 40u);
                }
            }
        }
    }
}

// S gives 0, P gives 1, any other kind 2; only S, P, D and SP shells occur, and SP is split before
// this is called.
int angular(const std::string& part) { return part == "S" ? 0 : part == "P" ? 1 : 2; }

// Contractions are normalised over normalised primitives; a lone primitive has coefficient 1.
TEST(BasisStructure, ContractionsHaveUnitNorm) {
    for (const auto& f : families()) {
        for (const auto& symbol : symbols_h_to_xe()) {
            const Block b = parse(standard(f.name, symbol));
            for (const auto& s : b.shells) {
                SCOPED_TRACE(std::string(f.name) + " " + symbol + " " + s.line);
                std::vector<std::vector<double>> rows;
                for (const auto& line : s.primitives) rows.push_back(numbers(line));
                const std::vector<std::string> parts = s.kind == "SP" ? std::vector<std::string>{"S", "P"}
                                                                      : std::vector<std::string>{s.kind};
                for (std::size_t col = 1; col <= parts.size(); ++col) {
                    if (rows.size() == 1) {
                        // Column col starts at 22 + 18(col-1): six blanks and a 16-character
                        // exponent take the first 22 characters.
                        EXPECT_EQ(s.primitives[0].substr(22 + 18 * (col - 1), 18), "  0.1000000000D+01");
                        continue;
                    }
                    long double sum = 0;
                    // The overlap of two normalised primitives with exponents a and b and angular
                    // number l is (2√(ab)/(a+b))^(l+3/2); summing c_i·c_j times it over all pairs
                    // gives the squared norm. When a = b the factor is 1, so one primitive needs c
                    // = 1.
                    const long double power = angular(parts[col - 1]) + 1.5L;
                    for (const auto& a : rows)
                        for (const auto& b2 : rows)
                            sum += static_cast<long double>(a[col]) * b2[col] *
                                   std::pow(2 * std::sqrt(static_cast<long double>(a[0]) * b2[0]) / (a[0] + b2[0]), power);
                    EXPECT_NEAR(static_cast<double>(sum), 1.0, 1e-9);
                }
            }
        }
    }
}

// Exponents must fall strictly from each primitive line to the next; equal neighbours fail.
TEST(BasisStructure, ExponentsFallWithinEachShell) {
    for (const auto& f : families()) {
        for (const auto& symbol : symbols_h_to_xe()) {
            const Block b = parse(standard(f.name, symbol));
            for (const auto& s : b.shells) {
                for (std::size_t i = 1; i < s.primitives.size(); ++i)
                    EXPECT_GT(numbers(s.primitives[i - 1])[0], numbers(s.primitives[i])[0])
                        << f.name << " " << symbol << " " << s.line;
            }
        }
    }
}

// Columns 6 to 21 are the exponent text as stored, so comparisons are digit for digit, with no
// rounding.
std::vector<std::string> exponents_of(const Shell& s) {
    std::vector<std::string> out;
    for (const auto& line : s.primitives) out.push_back(line.substr(6, 16));
    return out;
}

// STO-nG: one factor per shell over the reference exponents of its expansion; the d shells of
// Ga onward (3d) and In onward (4d) repeat the exponents of the sp shell before them.
TEST(BasisStructure, StoExponentsScaleByOneFactorPerShell) {
    // ratios is keyed by expansion name and kept per family; the first shell under a name fixes
    // its ratios to the first exponent, and every later shell must match them.
    for (const auto& family : {"STO-2G", "STO-3G", "STO-4G", "STO-5G", "STO-6G"}) {
        std::map<std::string, std::vector<double>> ratios;  // expansion -> exponent ratios to the first
        for (const auto& symbol : symbols_h_to_xe()) {
            const Block b = parse(standard(family, symbol));
            if (!b.ok) continue;
            const int z = atomic_number(symbol);
            std::map<std::string, int> seen;
            for (std::size_t k = 0; k < b.shells.size(); ++k) {
                const Shell& s = b.shells[k];
                const int ordinal = ++seen[s.kind];
                std::string name = s.kind + std::to_string(ordinal);
                // The second SP and the first D shell share one key, "3sp" below Sc (z < 21) and
                // "3spd" from Sc on; the third SP and second D likewise share "4sp" or "4spd"
                // split at Y (z = 39).
                if (name == "SP2" || name == "D1") name = z < 21 ? "3sp" : "3spd";
                if (name == "SP3" || name == "D2") name = z < 39 ? "4sp" : "4spd";
                SCOPED_TRACE(std::string(family) + " " + symbol + " " + s.line);
                std::vector<double> r;
                for (const auto& line : s.primitives) r.push_back(numbers(line)[0] / numbers(s.primitives[0])[0]);
                // Matching ratios to 1e-9 means a later shell differs from the first only by one
                // common factor on every exponent.
                auto [it, fresh] = ratios.emplace(name, r);
                if (!fresh) {
                    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i] / it->second[i], 1.0, 1e-9);
                }
                // The shell before a D shell is the sp shell in every STO sequence of sto_groups.
                // The first D repeats its exponents from Ga (z = 31), the second from In (z = 49);
                // otherwise the d shell's first exponent must lie below the sp shell's.
                if (s.kind == "D") {
                    const Shell& sp = b.shells[k - 1];
                    const bool repeats = ordinal == 1 ? z >= 31 : z >= 49;
                    EXPECT_EQ(exponents_of(s) == exponents_of(sp), repeats);
                    if (!repeats) {
                        EXPECT_LT(numbers(s.primitives[0])[0], numbers(sp.primitives[0])[0]);
                    }
                }
            }
        }
        if (std::string(family) == "STO-2G") {
            // The quotient of the two exponents of each expansion.
            const std::vector<std::pair<std::string, double>> quotients = {
                {"S1", 5.617993},  {"SP1", 3.942807}, {"3sp", 2.914687}, {"3spd", 3.233242},
                {"4sp", 2.484826}, {"4spd", 2.515693}, {"SP4", 2.067071}};
            // ratios[name][1] is the second exponent over the first, so its reciprocal is the
            // quotient listed.
            for (const auto& [name, q] : quotients) EXPECT_NEAR(1 / ratios.at(name)[1], q, 5e-7) << name;
        }
    }
}

// Exponents of the split-valence tables are the published decimals (6-31G Ga to Kr: three or four
// digits; Na onward: at most seven); 6-311G K and Ca hold them in single precision, the other
// 6-311G exponents as published.
TEST(BasisStructure, SplitValenceExponentDigits) {
    // Counts mantissa digits up to the last nonzero one: "0.1250000000D+01" takes "1250000000" and
    // gives 3.
    auto significant = [](const std::string& text) {
        std::string digits = text.substr(2, 10);
        return static_cast<int>(digits.find_last_not_of('0') + 1);
    };
    for (const auto& symbol : symbols_h_to_xe()) {
        const int z = atomic_number(symbol);
        for (const auto& s : parse(standard("6-31G", symbol)).shells)
            for (const auto& e : exponents_of(s)) {
                if (z >= 31) {
                    EXPECT_TRUE(significant(e) == 3 || significant(e) == 4) << symbol << " " << e;
                }
                if (z >= 11) {
                    EXPECT_LE(significant(e), 7) << symbol << " " << e;
                }
            }
        for (const auto& s : parse(standard("6-311G", symbol)).shells)
            for (const auto& e : exponents_of(s)) {
                std::string plain = e;
                // Index 12 is the D of the 16-character exponent; changing it to E lets stod read
                // the number.
                plain[12] = 'E';
                const double value = std::stod(plain);
                if (symbol == "K" || symbol == "Ca") {
                    char buf[32];
                    // The value is rounded through float and printed with ten significant digits;
                    // "d.ddddddddd" must equal the stored digits, which sit after "0." in the
                    // table.
                    std::snprintf(buf, sizeof buf, "%.9E", static_cast<double>(static_cast<float>(value)));
                    EXPECT_EQ(std::string(buf).substr(0, 11), std::string(1, e[2]) + "." + e.substr(3, 9)) << e;
                } else {
                    EXPECT_LE(significant(e), 8) << symbol << " " << e;  // not widened from single precision
                }
            }
    }
}

// Where the split-valence tables repeat an exponent, and the sign rules of their coefficients.
TEST(BasisStructure, SplitValenceRepeatsAndSigns) {
    // ordinal counts shells of the same kind in block order, starting at 1.
    struct Repeat {
        const char* symbols;
        const char* kind;
        int ordinal;  // last exponent of this shell is the first of the next of the same kind
    };
    const std::vector<Repeat> repeats = {{"Na Mg Si P Cl Ga Ge Se Kr", "S", 1}, {"Cl", "P", 1}, {"Ga Ge Se Kr", "P", 2}};
    std::map<std::string, std::set<std::string>> repeated;  // symbol -> "S1" ...
    for (const auto& r : repeats)
        for (const auto& symbol : words(r.symbols)) repeated[symbol].insert(r.kind + std::to_string(r.ordinal));

    for (const auto& symbol : symbols_h_to_xe()) {
        const Block b = parse(standard("6-311G", symbol));
        std::map<std::string, std::vector<const Shell*>> by_kind;
        for (const auto& s : b.shells) by_kind[s.kind].push_back(&s);
        // For shells of one kind, i+1 is the ordinal of the earlier one of each neighbouring pair;
        // a pair not listed in repeated must not share the boundary exponent.
        for (const auto& [kind, shells] : by_kind)
            for (std::size_t i = 0; i + 1 < shells.size(); ++i) {
                const bool same = exponents_of(*shells[i]).back() == exponents_of(*shells[i + 1]).front();
                EXPECT_EQ(same, repeated[symbol].count(kind + std::to_string(i + 1)) == 1) << symbol << " " << kind;
            }
        // Negative coefficients: s column of the third SP 3 line (Li to Ne), first line of Cl's P 2.
        for (std::size_t k = 0; k < b.shells.size(); ++k)
            for (std::size_t i = 0; i < b.shells[k].primitives.size(); ++i) {
                const auto n = numbers(b.shells[k].primitives[i]);
                // For Cl, k = 7 is the P2 shell: S6, S3, four S1 and P5 take indices 0 to 6.
                const bool expect_negative_s = (b.shells[k].line == " SP   3 1.00       0.000000000000" && i == 2) ||
                                               (symbol == "Cl" && k == 7 && i == 0);
                EXPECT_EQ(n[1] < 0, expect_negative_s) << symbol << " " << b.shells[k].line << " " << i;
                // Lines with a second coefficient are SP lines, whose p coefficient must always be
                // positive.
                if (n.size() > 2) {
                    EXPECT_GT(n[2], 0) << symbol;
                }
            }
    }

    // 6-31G: negative coefficients only in SP shells; the s column of the first SP 6 shell of K
    // runs - - - + + +, that of Ca and Sc to Zn + + + - - -.
    for (const auto& symbol : symbols_h_to_xe()) {
        const Block b = parse(standard("6-31G", symbol));
        for (const auto& s : b.shells)
            if (s.kind != "SP") {
                // Characters 22 and 23 hold the sign slot of the first coefficient; " -" marks a
                // negative one.
                for (const auto& line : s.primitives) EXPECT_NE(line.substr(22, 2), " -") << symbol << " " << line;
            }
        const int z = atomic_number(symbol);
        // Only K to Zn are checked here, whose second shell is the first SP 6 in their sequence.
        if (z < 19 || z > 30) continue;
        std::string signs;
        for (const auto& line : b.shells.at(1).primitives) signs += numbers(line)[1] < 0 ? '-' : '+';
        EXPECT_EQ(signs, z == 19 ? "---+++" : "+++---") << symbol;
    }
}

// No two elements of a split-valence family share a primitive line; within a 6-31G block no
// exponent appears twice, and the first exponent rises with the atomic number.
TEST(BasisStructure, SplitValenceLinesBelongToOneElement) {
    // owner is reset per family, so a line may recur across families but not across elements of
    // one family.
    for (const auto& family : {"3-21G", "6-31G", "6-311G"}) {
        std::map<std::string, std::string> owner;
        double previous_first = 0;
        for (const auto& symbol : symbols_h_to_xe()) {
            const Block b = parse(standard(family, symbol));
            if (!b.ok) continue;
            std::set<std::string> exps;
            for (const auto& s : b.shells)
                for (const auto& line : s.primitives) {
                    // owner keeps the first element seen with each whole line text; the same text
                    // under another element fails.
                    auto [it, fresh] = owner.emplace(line, symbol);
                    EXPECT_TRUE(fresh || it->second == symbol) << family << " " << symbol << " and " << it->second;
                    if (std::string(family) == "6-31G") {
                        // Within one 6-31G block every exponent text must be new, across all of
                        // its shells.
                        EXPECT_TRUE(exps.insert(line.substr(6, 16)).second) << symbol;
                    }
                }
            if (std::string(family) == "6-31G") {
                // previous_first starts at 0 so the first element passes; each later one must have
                // a larger first exponent than the one before it in symbols_h_to_xe order.
                const double first = numbers(b.shells[0].primitives[0])[0];
                EXPECT_GT(first, previous_first) << symbol;
                previous_first = first;
            }
        }
    }
}

}  // namespace
