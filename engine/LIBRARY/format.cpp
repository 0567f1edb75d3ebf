#include "LIBRARY/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace krt {

namespace {

std::string right_align(const std::string& text, int w) {
  if (w <= 0) return std::string();
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

}  // namespace

std::string format_I(std::int64_t value, int w) { return right_align(std::to_string(value), w); }

std::string format_list_int(std::int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string format_F(double value, int w, int d) {
  if (w <= 0) return std::string();
  if (std::isnan(value)) return right_align("NaN", w);
  if (std::isinf(value)) return right_align(value < 0 ? "-Infinity" : "Infinity", w);
  if (d < 0) d = 0;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", d, value);
  std::string text = buf;
  if (static_cast<int>(text.size()) > w) {
    // The optional zero before the point goes first when room is short.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  }
  return right_align(text, w);
}

std::string format_list_double(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  if (value != 0) {
    // Decimal exponent of the value rounded to 15 significant digits.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const char* e = std::strchr(buf, 'e');
    int exp10 = std::atoi(e + 1);
    if (exp10 >= -1 && exp10 <= 14) {
      int before = exp10 >= 0 ? exp10 + 1 : 0;  // digits before the point
      std::snprintf(buf, sizeof buf, "%.*f", 15 - before, value);
      std::string text = buf;
      if (before == 15) text += '.';  // the point stays with no decimals
      return text;
    }
  }
  std::snprintf(buf, sizeof buf, "%.15e", value);
  std::string text = buf;
  std::size_t epos = text.find('e');
  std::string mant = text.substr(0, epos);
  int exp10 = std::atoi(text.c_str() + epos + 1);
  char ebuf[16];
  std::snprintf(ebuf, sizeof ebuf, "E%c%03d", exp10 < 0 ? '-' : '+', exp10 < 0 ? -exp10 : exp10);
  return mant + ebuf;
}

std::string list_records(std::string_view line) {
  // Characters are counted as UTF-8 code points, so a record never splits a
  // character.
  constexpr std::size_t body = LIST_RECORD_WIDTH - 1;
  if (line.empty()) return " \n";
  std::string out;
  out.reserve(line.size() + 2 * (line.size() / body + 1));
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t end = pos, count = 0;
    while (end < line.size() && count < body) {
      ++end;
      while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
      ++count;
    }
    out += ' ';
    out.append(line.substr(pos, end - pos));
    out += '\n';
    pos = end;
  }
  return out;
}

void write_list_line(std::ostream& out, std::string_view line) { out << list_records(line); }

}  // namespace krt
