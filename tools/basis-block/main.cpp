// basis-block FAMILY SYMBOL [KIND ORDINAL ROWSFILE]
//
// Prints the element block of SYMBOL in the basis family FAMILY, as it goes into a Gaussian input
// file (CR LF line ends, one line break after "****").  With KIND, ORDINAL and ROWSFILE the shell
// that KIND and ORDINAL name in the library (basis/bases.h: "S" and "P" also reach the s and p
// parts of SP shells) is replaced by the rows of ROWSFILE: its lines less the blank ones, taken
// verbatim with their line ends made CR LF, their number the primitive count.  Each row must be a
// positive exponent and one coefficient per letter of KIND (two for SP: s, then p); rows that do
// not fit are refused, naming the shell and the lines, and so is a KIND and ORDINAL that name no
// shell of the block (the message lists the block's shells).
// Exit status: 0 block printed, 1 no block for that family and element, 2 bad arguments, rows
// file or rows, or no such shell.
#include "basis/bases.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int usage() {
    std::cerr << "usage: basis-block FAMILY SYMBOL [KIND ORDINAL ROWSFILE]\n"
                 "  FAMILY   STO-2G, STO-3G, STO-4G, STO-5G, STO-6G, 3-21G, 6-31G or 6-311G\n"
                 "  SYMBOL   element symbol, e.g. C or Fe\n"
                 "  KIND     type letters of the shell to replace (the tables have S, P, D and SP shells;\n"
                 "           S and P also reach the s and p parts of an SP shell)\n"
                 "  ORDINAL  1-based rank of that shell among the block's shells that hold a KIND function\n"
                 "  ROWSFILE the fitted rows, one primitive a line: exponent, then one coefficient per\n"
                 "           letter of KIND; blank lines are skipped\n";
    return 2;
}

bool known_kind(const std::string& kind) {
    for (const char* k : {"S", "P", "D", "F", "G", "H", "SP", "PD", "DF"})
        if (kind == k) return true;
    return false;
}

bool parse_ordinal(const std::string& text, std::int16_t& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 1;
}

bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The rows of a file: its lines that are not blank, each ended by CR LF (LF, CR LF and a lone CR
// are all taken as line ends), with the 1-based file line number of each.
bool read_rows(const std::string& path, std::string& rows, std::vector<long>& numbers) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream raw;
    raw << in.rdbuf();
    if (in.bad()) return false;
    const std::string text = raw.str();
    std::string line;
    long number = 0;
    const auto take = [&] {
        ++number;
        if (!blank(line)) {
            rows += line + "\r\n";
            numbers.push_back(number);
        }
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            take();
        } else {
            line += c;
        }
    }
    if (!line.empty()) take();
    return true;
}

// "line 4", "lines 1-3, 7": the file line numbers of the rows at the given 1-based positions.
std::string line_list(const std::vector<int>& rows, const std::vector<long>& numbers) {
    std::vector<long> lines;
    for (int row : rows) lines.push_back(numbers[static_cast<std::size_t>(row - 1)]);
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
        if (i > 0) text += ", ";
        text += std::to_string(lines[i]);
        if (j > i) text += "-" + std::to_string(lines[j]);
        i = j + 1;
    }
    return text;
}

// The ordinal by which the one-letter kind reaches the shell at block position `position`, or 0.
int ordinal_reaching(const std::string& family, const std::string& symbol, const std::string& kind, int position,
                     std::size_t shells) {
    for (std::size_t k = 1; k <= shells; ++k)
        if (krtview::Bases::PosicionDeCapa(family, symbol, kind, static_cast<std::int16_t>(k)) == position)
            return static_cast<int>(k);
    return 0;
}

// Why the rows do not fit the named shell, on stderr.
void refuse_rows(const std::string& family, const std::string& symbol, const std::string& kind, std::int16_t ordinal,
                 const std::string& path, const std::string& rows, const std::vector<long>& numbers) {
    namespace B = krtview::Bases;
    const B::AjustePrimitivas fit = B::ComprobarPrimitivas(kind, rows);
    const int coefficients = fit.coeficientes;
    const char* article = kind[0] == 'S' || kind[0] == 'F' || kind[0] == 'H' ? "an " : "a ";
    std::cerr << "basis-block: the rows of " << path << " do not fit shell " << kind << " " << ordinal << " of the "
              << family << " block of " << symbol << ": each row of " << article << kind
              << " shell is a positive exponent and " << coefficients
              << (coefficients == 1 ? " coefficient" : " coefficients") << (kind == "SP" ? " (s, then p)" : "")
              << "; " << line_list(fit.filasMalas, numbers) << (fit.filasMalas.size() == 1 ? " is not" : " are not")
              << "\n";
    // Rows of one coefficient meant for a combined shell: the parts of it that take them.
    if (kind.size() > 1 && B::PrimitivasEncajan(kind.substr(0, 1), rows, static_cast<std::int16_t>(numbers.size()))) {
        const std::size_t shells = B::TiposDeCapas(family, symbol).size();
        const int position = B::PosicionDeCapa(family, symbol, kind, ordinal);
        std::string ways;
        for (const char letter : kind) {
            const std::string part(1, letter);
            const int reaching = ordinal_reaching(family, symbol, part, position, shells);
            if (reaching == 0) continue;
            if (!ways.empty()) ways += ", ";
            ways += "a fitted " + std::string(1, static_cast<char>(letter - 'A' + 'a')) + " function as " + part +
                    " " + std::to_string(reaching);
        }
        if (!ways.empty()) std::cerr << "basis-block: that shell takes " << ways << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 6) return usage();
    const std::string family = argv[1];
    const std::string symbol = argv[2];
    std::string kind;
    std::string rows;
    std::vector<long> numbers;
    std::int16_t ordinal = 0;
    if (argc == 6) {
        kind = argv[3];
        if (!known_kind(kind)) {
            std::cerr << "basis-block: KIND must be one of S P D F G H SP PD DF: " << kind << "\n";
            return 2;
        }
        if (!parse_ordinal(argv[4], ordinal)) {
            std::cerr << "basis-block: ORDINAL must be a whole number from 1 to 32767: " << argv[4] << "\n";
            return 2;
        }
        if (!read_rows(argv[5], rows, numbers)) {
            std::cerr << "basis-block: cannot read " << argv[5] << "\n";
            return 2;
        }
        if (numbers.empty()) {
            std::cerr << "basis-block: no rows in " << argv[5] << "\n";
            return 2;
        }
        if (numbers.size() > INT16_MAX) {
            std::cerr << "basis-block: too many rows in " << argv[5] << "\n";
            return 2;
        }
    }
    namespace B = krtview::Bases;
    const std::string standard = B::DevolverBase(family, symbol, "", "", 0, 0);
    if (standard.empty()) {
        std::cerr << "basis-block: no " << family << " block for " << symbol << "\n";
        return 1;
    }
    std::string block = standard;
    if (!kind.empty()) {
        if (B::PosicionDeCapa(family, symbol, kind, ordinal) < 0) {
            // The fit would not go in: no block is printed, so none is taken for one that holds it.
            std::string shells;
            for (const std::string& type : B::TiposDeCapas(family, symbol)) shells += (shells.empty() ? "" : " ") + type;
            std::cerr << "basis-block: the " << family << " block of " << symbol << " has no shell " << kind << " "
                      << ordinal << " (its shells: " << shells << "); S and P count the SP shells too\n";
            return 2;
        }
        block = B::DevolverBase(family, symbol, kind, rows, static_cast<std::int16_t>(numbers.size()), ordinal);
        if (block.empty()) {
            refuse_rows(family, symbol, kind, ordinal, argv[5], rows, numbers);
            return 2;
        }
    }
    std::cout << block << "\r\n";
    std::cout.flush();
    return std::cout ? 0 : 2;
}
