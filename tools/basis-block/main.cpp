// basis-block FAMILY SYMBOL [KIND ORDINAL LINESFILE]
//
// Prints the element block of SYMBOL in the basis family FAMILY, as it goes into a Gaussian input
// file (CR LF line ends, one line break after "****").  With KIND, ORDINAL and LINESFILE the shell
// of type letters KIND and ordinal ORDINAL is replaced by the lines of LINESFILE, taken verbatim
// with their line ends made CR LF; their number is the primitive count of the replacement shell.
// A KIND and ORDINAL that name no shell of the block leave it standard (with a note on stderr).
// Exit status: 0 block printed, 1 no block for that family and element, 2 bad arguments or file.
#include "basis/bases.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

int usage() {
    std::cerr << "usage: basis-block FAMILY SYMBOL [KIND ORDINAL LINESFILE]\n"
                 "  FAMILY   STO-2G, STO-3G, STO-4G, STO-5G, STO-6G, 3-21G, 6-31G or 6-311G\n"
                 "  SYMBOL   element symbol, e.g. C or Fe\n"
                 "  KIND     type letters of the shell to replace (the tables have S, P, D and SP shells)\n"
                 "  ORDINAL  1-based rank of that shell among the block's shells of that kind\n"
                 "  LINESFILE primitive lines that take the shell's place, one per line\n";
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

// The file's lines, each ended by CR LF (LF, CR LF and a lone CR are all taken as line ends).
bool read_lines(const std::string& path, std::string& lines, int& count) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream raw;
    raw << in.rdbuf();
    if (in.bad()) return false;
    const std::string text = raw.str();
    std::string line;
    count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines += line + "\r\n";
            line.clear();
            ++count;
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        lines += line + "\r\n";
        ++count;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 6) return usage();
    const std::string family = argv[1];
    const std::string symbol = argv[2];
    std::string kind;
    std::string lines;
    std::int16_t ordinal = 0;
    int count = 0;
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
        if (!read_lines(argv[5], lines, count)) {
            std::cerr << "basis-block: cannot read " << argv[5] << "\n";
            return 2;
        }
        if (count > INT16_MAX) {
            std::cerr << "basis-block: too many lines in " << argv[5] << "\n";
            return 2;
        }
    }
    const std::string block = krtview::Bases::DevolverBase(family, symbol, kind, lines,
                                                           static_cast<std::int16_t>(count), ordinal);
    if (block.empty()) {
        std::cerr << "basis-block: no " << family << " block for " << symbol << "\n";
        return 1;
    }
    if (!kind.empty() && block == krtview::Bases::DevolverBase(family, symbol, "", "", 0, 0)) {
        std::cerr << "basis-block: the block has no shell " << kind << " " << ordinal
                  << "; the standard block is printed\n";
    }
    std::cout << block << "\r\n";
    std::cout.flush();
    return std::cout ? 0 : 2;
}
