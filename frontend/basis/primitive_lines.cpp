#include "basis/primitive_lines.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace krtview::Bases {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The value of one blank-free word in the number form of the header, or nothing when the word
// has another form or its magnitude is beyond the largest double.  A magnitude below the smallest
// double reads as zero.
std::optional<double> number(std::string_view word) {
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    std::string text;  // the unsigned number with "E" for its exponent letter
    // The power of ten of the first significant digit, less the written power.
    long long lead = 0;
    bool significant = false;
    std::size_t digits = 0;
    while (i < word.size() && digit(word[i])) {
        significant = significant || word[i] != '0';
        if (significant) ++lead;
        text += word[i++];
        ++digits;
    }
    if (i < word.size() && word[i] == '.') {
        text += word[i++];
        while (i < word.size() && digit(word[i])) {
            if (!significant && word[i] == '0') --lead;
            significant = significant || word[i] != '0';
            text += word[i++];
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    long long power = 0;
    if (i < word.size() && (word[i] == 'E' || word[i] == 'e' || word[i] == 'D' || word[i] == 'd')) {
        text += 'E';
        ++i;
        bool negative_power = false;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
            negative_power = word[i] == '-';
            text += word[i++];
        }
        std::size_t power_digits = 0;
        while (i < word.size() && digit(word[i])) {
            if (power < 1000000) power = power * 10 + (word[i] - '0');
            text += word[i++];
            ++power_digits;
        }
        if (power_digits == 0) return std::nullopt;
        if (negative_power) power = -power;
    }
    if (i != word.size()) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (lead + power > 0) return std::nullopt;  // too large
        value = 0.0;                                // too small
    } else if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

// One primitive line, without its CR LF: a positive exponent and `coefficients` numbers.
bool fits(std::string_view line, int coefficients) {
    int words = 0;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        const auto value = number(line.substr(i, end - i));
        if (!value || (words == 0 && *value <= 0.0)) return false;
        ++words;
        i = end;
    }
    return words == 1 + coefficients;
}

}  // namespace

AjustePrimitivas ComprobarPrimitivas(const std::string& TipoOrbital, const std::string& Primitivas) {
    AjustePrimitivas result;
    result.coeficientes = static_cast<int>(TipoOrbital.size());
    const std::string_view text = Primitivas;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ++result.lineas;
        if (end == std::string_view::npos) {
            result.filasMalas.push_back(result.lineas);
            break;
        }
        if (result.coeficientes == 0 || !fits(text.substr(start, end - start), result.coeficientes))
            result.filasMalas.push_back(result.lineas);
        start = end + 2;
    }
    return result;
}

bool PrimitivasEncajan(const std::string& TipoOrbital, const std::string& Primitivas, std::int16_t NumPrimitivas) {
    const AjustePrimitivas check = ComprobarPrimitivas(TipoOrbital, Primitivas);
    return NumPrimitivas >= 1 && check.lineas == NumPrimitivas && check.filasMalas.empty();
}

}  // namespace krtview::Bases
