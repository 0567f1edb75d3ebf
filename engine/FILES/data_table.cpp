#include "FILES/data_table.h"

#include "FILES/radius_advice.h"

#include <quadmath.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <limits>

namespace krt {

using data_detail::Decimal;
using data_detail::RowMark;

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

bool blank_line(std::string_view line) {
  for (char c : line)
    if (!blank(c)) return false;
  return true;
}

// TEXT without the blanks around it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Whether LINE is text in code units of WIDTH bytes, one byte of each a
// character and the others NUL: each character followed by WIDTH - 1 NUL
// bytes (little-endian), or preceded by them (big-endian, where the NUL
// bytes of the line end's code unit stay on the line). At least one
// character.
bool wide_text(std::string_view line, std::size_t width) {
  for (const bool little : {true, false}) {
    const std::size_t character_at = little ? 0 : width - 1;
    const std::size_t left_over = little ? 0 : width - 1;
    if (line.size() < width || line.size() % width != left_over) continue;
    bool wide = true;
    for (std::size_t i = 0; i < line.size() && wide; ++i) wide = (line[i] != '\0') == (i % width == character_at);
    if (wide) return true;
  }
  return false;
}

bool scan_decimal(std::string_view t, Decimal& d) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) d.negative = t[i++] == '-';
  std::size_t start = i;
  while (i < n && digit(t[i])) ++i;
  d.integer = t.substr(start, i - start);
  if (i < n && t[i] == '.') {
    start = ++i;
    while (i < n && digit(t[i])) ++i;
    d.fraction = t.substr(start, i - start);
  }
  if (d.integer.empty() && d.fraction.empty()) return false;
  if (i == n) return true;
  const char c = t[i];
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) d.exponent_down = t[i++] == '-';
  } else if (c == '+' || c == '-') {
    d.exponent_down = c == '-';
    ++i;
  } else {
    return false;
  }
  start = i;
  while (i < n && digit(t[i])) {
    if (d.exponent < 1000000000) d.exponent = 10 * d.exponent + (t[i] - '0');
    ++i;
  }
  if (i == start || i != n) return false;
  d.exponent_digits = t.substr(start);
  if (d.exponent_down) d.exponent = -d.exponent;
  return true;
}

// The power of ten at which a number's first significant digit stands
// (0.05: -2; 9.96: 0; 0.100E+02: 1); false for zero.
bool leading_power(const Decimal& d, long long& power) {
  std::size_t lead = d.integer.find_first_not_of('0');
  if (lead != std::string_view::npos) {
    power = static_cast<long long>(d.integer.size() - lead) - 1 + d.exponent;
    return true;
  }
  lead = d.fraction.find_first_not_of('0');
  if (lead == std::string_view::npos) return false;
  power = -static_cast<long long>(lead) - 1 + d.exponent;
  return true;
}

// Whether a number's magnitude is 1E4932 or more: its first significant
// digit stands at 10^4932 or above.
bool too_large(const Decimal& d) {
  long long power = 0;
  return leading_power(d, power) && power >= 4932;
}

// A scanned number as DIGITS x 10^SCALE exactly, DIGITS without leading
// zeros and, while SCALE stays below STOP, without trailing zeros. False
// for zero.
bool significand(const Decimal& d, std::string& digits, long long& scale, long long stop) {
  digits.assign(d.integer);
  digits += d.fraction;
  scale = d.exponent - static_cast<long long>(d.fraction.size());
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return false;
  digits.erase(0, first);
  while (scale < stop && digits.back() == '0') {
    digits.pop_back();
    ++scale;
  }
  return true;
}

// Whether two texts are numbers, and the same number, exactly as written
// (0.20, 2E-1 and 0.2 are; 1 and 1.000000000000000000000000000000000000001
// are not, though equal in quadruple precision; -0 and 0 are).
bool same_number(std::string_view a, std::string_view b) {
  Decimal x, y;
  if (!scan_decimal(a, x) || !scan_decimal(b, y)) return false;
  constexpr long long kAll = std::numeric_limits<long long>::max();
  std::string digits_x, digits_y;
  long long scale_x = 0, scale_y = 0;
  const bool nonzero_x = significand(x, digits_x, scale_x, kAll);
  const bool nonzero_y = significand(y, digits_y, scale_y, kAll);
  if (!nonzero_x || !nonzero_y) return nonzero_x == nonzero_y;
  return x.negative == y.negative && digits_x == digits_y && scale_x == scale_y;
}

// The readings of WORD, a word between blanks and semicolons, as one number
// written with a comma, each as its text with a decimal point and no
// separators; "" where it is not read so.
// - A decimal comma: [sign]digits,digits[exponent] (0,5 is 0.5, 1,5e-1 is
//   1.5e-1).
// - Thousands grouped: 1 to 3 digits, then groups of three after commas and
//   a decimal point (2,500.0 is 2500.0), or after points and a decimal comma
//   (1.000,0 is 1000.0). With POINT_NEEDED false, groups after commas need
//   no decimal point (2,500 is 2500).
struct CommaReadings {
  std::string decimal, thousands;
};
CommaReadings comma_readings(std::string_view word, bool point_needed) {
  CommaReadings readings;
  const std::size_t n = word.size();
  const auto digits = [&](std::size_t from) {
    std::size_t k = from;
    while (k < n && digit(word[k])) ++k;
    return k - from;
  };
  const std::size_t i = n > 0 && (word[0] == '+' || word[0] == '-') ? 1 : 0;
  const std::string_view sign = word.substr(0, i);
  const std::size_t lead = digits(i);
  if (lead == 0 || i + lead == n) return readings;
  const char mark = word[i + lead];
  // A decimal comma: the one comma of its word, digits on both sides, and
  // the word with a point for it a number as the reader scans one.
  if (mark == ',' && i + lead + 1 < n && digit(word[i + lead + 1]) &&
      word.find(',', i + lead + 1) == std::string_view::npos) {
    std::string text(word);
    text[i + lead] = '.';
    Decimal d;
    if (scan_decimal(text, d)) readings.decimal = std::move(text);
  }
  // Thousands: groups after the one mark, then the other as the decimal mark.
  if (lead > 3 || (mark != ',' && mark != '.')) return readings;
  const char decimal = mark == ',' ? '.' : ',';
  std::string number(sign);
  number.append(word.substr(i, lead));
  std::size_t k = i + lead;
  int groups = 0;
  while (k < n && word[k] == mark && digits(k + 1) == 3) {
    number.append(word.substr(k + 1, 3));
    k += 4;
    ++groups;
  }
  if (groups == 0) return readings;
  if (k == n && mark == ',' && !point_needed) {
    readings.thousands = number;
  } else if (k < n && word[k] == decimal && digits(k + 1) == n - k - 1) {
    number += '.';
    number.append(word.substr(k + 1));
    readings.thousands = number;
  }
  return readings;
}

// Whether WORD, between blanks and semicolons, is one number written with a
// comma, as a row's values are judged (POINT_NEEDED as comma_readings).
bool comma_number(std::string_view word, bool point_needed = true) {
  const CommaReadings readings = comma_readings(word, point_needed);
  return !readings.decimal.empty() || !readings.thousands.empty();
}

// The count's fault, judged exactly from its digits; ROWS the count when
// there is none.
DataFault count_fault(std::string_view text, int& rows) {
  rows = 0;
  if (text.empty()) return DataFault::EmptyValue;
  Decimal d;
  if (!scan_decimal(text, d)) return DataFault::NotANumber;
  std::string digits;
  long long scale = 0;
  if (!significand(d, digits, scale, 0)) return DataFault::CountBelowTwo;  // zero
  if (scale < 0) return DataFault::CountNotWhole;
  if (d.negative) return DataFault::CountBelowTwo;
  if (static_cast<long long>(digits.size()) + scale > 7) return DataFault::CountAboveMax;  // 10^7 or more
  long long value = 0;
  for (char c : digits) value = 10 * value + (c - '0');
  for (long long k = 0; k < scale; ++k) value *= 10;
  if (value > MAX_DATA_ROWS) return DataFault::CountAboveMax;
  if (value < 2) return DataFault::CountBelowTwo;
  rows = static_cast<int>(value);
  return DataFault::None;
}

// Characters that show nothing of themselves, or show as a blank that the
// reader does not take for one: format characters (the byte-order mark and
// the zero-width, direction and invisible operator marks among them), the
// blanks other than the plain space, the line and paragraph separators,
// fillers, variation selectors, tags and non-characters.
bool invisible(unsigned int code) {
  struct Range {
    unsigned int first, last;
  };
  static constexpr Range kRanges[] = {
      {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},
      {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},
      {0x1680, 0x1680},   {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},
      {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFDD0, 0xFDEF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
      {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
      {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  if ((code & 0xFFFE) == 0xFFFE) return true;  // U+FFFE, U+FFFF and their like in every plane
  for (const Range& r : kRanges)
    if (code >= r.first && code <= r.last) return true;
  return false;
}

// The length of the UTF-8 character that opens TEXT, when it is a whole,
// well-formed character that is neither a control character (C0, DEL or
// C1) nor invisible; 0 otherwise.
std::size_t visible_character(std::string_view text) {
  const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(0);
  if (c < 0x80) return c >= 0x20 && c != 0x7F ? 1 : 0;
  std::size_t n = 0;
  unsigned int code = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    code = c & 0x1Fu;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    code = c & 0x0Fu;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    code = c & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < n) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(k) & 0x3Fu);
  }
  const bool overlong = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  const bool control = code >= 0x80 && code <= 0x9F;
  return overlong || surrogate || code > 0x10FFFF || control || invisible(code) ? 0 : n;
}

// The value's text as a refusal shows it: control characters, invisible
// characters and bytes that are not UTF-8 as \xHH (one per byte, so that
// NUL, vertical tab, form feed, a byte-order mark and binary bytes are seen,
// not obeyed or hidden), at most 40 bytes so written, cut before a character
// or an \xHH, not inside one.
std::string shown(std::string_view text) {
  constexpr std::size_t kMost = 40;
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t n = visible_character(text.substr(i));
    char piece[5];
    std::size_t length = n;
    if (n == 0) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto c = static_cast<unsigned char>(text[i]);
      piece[0] = '\\';
      piece[1] = 'x';
      piece[2] = kHex[c >> 4];
      piece[3] = kHex[c & 0x0F];
      length = 4;
    } else {
      text.copy(piece, n, i);
    }
    if (out.size() + length > kMost) return out + "...";
    out.append(piece, length);
    i += n == 0 ? 1 : n;
  }
  return out;
}

// A quoted field as a refusal shows it: its opening quote and what it
// holds as shown() shows a value, then its closing quote, which takes no
// room of the 40 bytes, so that "..." marks only characters left out.
std::string shown_quoted(std::string_view field) { return shown(field.substr(0, field.size() - 1)) + '"'; }

}  // namespace

namespace {

// The fault of one row value by the rule, with its scan in D.
DataFault value_fault(std::string_view text, Decimal& d) {
  if (text.empty()) return DataFault::EmptyValue;
  d = Decimal{};
  if (!scan_decimal(text, d)) return DataFault::NotANumber;
  return too_large(d) ? DataFault::TooLarge : DataFault::None;
}

}  // namespace

DataFault data_value_fault(std::string_view text) {
  Decimal d;
  return value_fault(text, d);
}

namespace {

// A number's text in the form from_chars and strtoflt128 read,
// -DIGITS.DIGITSe-DIGITS, on the stack unless it is long, built from its
// scan. Empty when the text is not a number.
class PlainNumber {
 public:
  explicit PlainNumber(std::string_view text) {
    if (scan_decimal(text, d_)) build(text.size());
  }
  // From a scan of a number of LENGTH characters.
  PlainNumber(const Decimal& d, std::size_t length) : d_(d) { build(length); }
  bool empty() const { return begin_ == nullptr; }
  const char* begin() const { return begin_; }
  const char* end() const { return end_; }
  const Decimal& decimal() const { return d_; }

 private:
  void build(std::size_t length) {
    char* form = local_;
    if (length + 4 > sizeof local_) {
      long_form_.resize(length + 4);
      form = long_form_.data();
    }
    end_ = form;
    if (d_.negative) *end_++ = '-';
    put(d_.integer);
    *end_++ = '.';
    put(d_.fraction);
    if (!d_.exponent_digits.empty()) {
      *end_++ = 'e';
      if (d_.exponent_down) *end_++ = '-';
      put(d_.exponent_digits);
    }
    *end_ = '\0';
    begin_ = form;
  }
  void put(std::string_view part) {
    for (char c : part) *end_++ = c;
  }

  Decimal d_;
  char local_[128];
  std::string long_form_;
  const char* begin_ = nullptr;
  char* end_ = nullptr;
};

__float128 quad_of(const PlainNumber& number) {
  if (number.empty()) return 0;
  // strtoflt128 rounds once, to nearest; beyond the range it gives an
  // infinity, and below it zero or a subnormal value.
  const __float128 v = strtoflt128(number.begin(), nullptr);
  if (isinfq(v)) return v < 0 ? -FLT128_MAX : FLT128_MAX;
  return v;
}

// 10^k for k = 0..48, each exact in quadruple precision (5^48 < 2^113).
constexpr int kExactPowers = 48;
const __float128* powers_of_ten() {
  static const auto table = [] {
    std::array<__float128, kExactPowers + 1> p{};
    p[0] = 1;
    for (int k = 1; k <= kExactPowers; ++k) p[static_cast<std::size_t>(k)] = p[static_cast<std::size_t>(k) - 1] * 10;
    return p;
  }();
  return table.data();
}

// A scanned number in quadruple precision, rounded once to nearest from its
// digits, as strtoflt128 gives it. A number of at most 19 significant digits
// D times 10^e with |e| <= 48 takes one operation: D and 10^|e| are exact,
// and one product or quotient is rounded once to nearest. Others go through
// strtoflt128.
__float128 quad_of(const Decimal& d, std::size_t length) {
  std::uint64_t digits = 0;
  int count = 0;
  bool fits = true;
  for (const std::string_view part : {d.integer, d.fraction})
    for (const char c : part) {
      if (count == 0 && c == '0') continue;  // leading zeros
      if (++count > 19) {
        fits = false;
        break;
      }
      digits = 10 * digits + static_cast<std::uint64_t>(c - '0');
    }
  const long long e = d.exponent - static_cast<long long>(d.fraction.size());
  if (fits && e >= -kExactPowers && e <= kExactPowers) {
    const __float128 D = static_cast<__float128>(digits);
    const __float128 v = e >= 0 ? D * powers_of_ten()[e] : D / powers_of_ten()[-e];
    return d.negative ? -v : v;
  }
  return quad_of(PlainNumber(d, length));
}

}  // namespace

__float128 data_detail::power_of_ten(long long e) {
  if (e >= 0 && e <= kExactPowers) return powers_of_ten()[e];
  return powq(10, static_cast<__float128>(std::clamp(e, -6000LL, 6000LL)));
}

long double data_long_double(std::string_view text) {
  const PlainNumber number(text);
  if (number.empty()) return 0;
  long double v = 0;
  if (std::from_chars(number.begin(), number.end(), v, std::chars_format::general).ec ==
      std::errc::result_out_of_range) {
    v = too_large(number.decimal()) ? LDBL_MAX : 0.0L;
    if (number.decimal().negative) v = -v;
  }
  return v;
}

__float128 data_quad(std::string_view text) {
  Decimal d;
  return scan_decimal(text, d) ? quad_of(d, text.size()) : 0;
}

__float128 DataTableReader::quad(int k) const {
  const std::size_t i = static_cast<std::size_t>(k);
  return quad_of(scans_[i], values()[i].size());
}

bool DataTableReader::next_line(std::string_view& line) {
  if (long_line_ != 0) return false;
  while (lines_.next(line)) {
    ++line_;
    if (first_line_) {
      first_line_ = false;
      if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // a byte-order mark
    }
    if (!blank_line(line)) return true;
    // A long line blank as far as it was handed out is blank only where its
    // rest is: else its values stand beyond the bytes they must end within.
    if (lines_.cut() && lines_.rest().text) {
      long_line_ = line_;
      long_line_opening_ = shown(line);
      return false;
    }
  }
  return false;
}

bool DataTableReader::values_within(std::string_view line, int wanted) {
  if (!lines_.cut()) return true;
  // The values as take_values takes them: between blanks and commas, a
  // comma with no value since the one before giving an empty value.
  int taken = 0;
  bool value_since_comma = false;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n && taken < wanted) {
    if (blank(line[i])) {
      ++i;
    } else if (line[i] == ',') {
      if (!value_since_comma) ++taken;
      value_since_comma = false;
      ++i;
    } else {
      while (i < n && !blank(line[i]) && line[i] != ',') ++i;
      ++taken;
      value_since_comma = true;
    }
  }
  // The line was handed out with a byte more than the bytes the values
  // must end within: a value that reaches it may go on past them.
  if (taken == wanted && i < n) return true;
  // Fewer values than asked for, ending before a blank: the rest of the
  // line may be blank too, and the row go on over the next line.
  if (taken < wanted && n > 0 && (blank(line[n - 1]) || line[n - 1] == ',') && !lines_.rest().text) return true;
  long_line_ = line_;
  long_line_opening_ = shown(line);
  return false;
}

DataFault DataTableReader::end_fault(DataFault at_end) const {
  if (long_line_ != 0) return DataFault::LineTooLong;
  return lines_.failed() ? DataFault::Unreadable : at_end;
}

DataStreamLines::DataStreamLines(std::istream& in) : in_(in), block_(kBlock) {}

bool DataStreamLines::next(std::string_view& line) {
  if (rest_unread_) pass_over_rest();
  cut_ = false;
  rest_ = {};
  gathered_.clear();
  // The bytes of a line handed out at most: a longer line is cut there. A
  // byte-order mark that opens the file is no part of the line's values, and
  // no part of the bytes they must end within.
  std::size_t kept = DATA_LINE_VALUE_BYTES + 1;
  if (first_line_) {
    first_line_ = false;
    if (at_ == filled_) fill();
    static constexpr char mark[] = "\xEF\xBB\xBF";
    if (filled_ - at_ >= 3 && std::equal(mark, mark + 3, block_.data() + at_)) kept += 3;
  }
  bool gathering = false;
  for (;;) {
    if (at_ == filled_ && !fill()) {
      if (!gathering) return false;  // the end of the file, after the last line end
      line = gathered_;
      return true;
    }
    // A LF right after a CR that ended the line before belongs to it.
    if (after_cr_) {
      after_cr_ = false;
      if (block_[at_] == '\n' && ++at_ == filled_) continue;
    }
    const char* begin = block_.data() + at_;
    const char* end = block_.data() + filled_;
    const std::size_t room = kept - gathered_.size();
    const char* stop = begin;
    while (stop != end && *stop != '\n' && *stop != '\r' && static_cast<std::size_t>(stop - begin) < room) ++stop;
    if (stop != end && *stop != '\n' && *stop != '\r') {
      // The line goes on past the bytes handed out: it is handed out cut,
      // from a copy, and its rest is read when asked for or passed over
      // before the next line.
      gathered_.append(begin, stop);
      at_ = static_cast<std::size_t>(stop - block_.data());
      cut_ = true;
      rest_unread_ = true;
      line = gathered_;
      return true;
    }
    if (stop == end) {
      gathered_.append(begin, end);
      gathering = true;
      at_ = filled_;
      continue;
    }
    after_cr_ = *stop == '\r';
    at_ = static_cast<std::size_t>(stop - block_.data()) + 1;
    if (gathering) {
      gathered_.append(begin, stop);
      line = gathered_;
    } else {
      line = std::string_view(begin, static_cast<std::size_t>(stop - begin));
    }
    return true;
  }
}

LineRest DataStreamLines::rest() {
  if (rest_unread_) pass_over_rest();
  return rest_;
}

void DataStreamLines::pass_over_rest() {
  rest_unread_ = false;
  for (;;) {
    if (at_ == filled_ && !fill()) return;
    const char* begin = block_.data() + at_;
    const char* end = block_.data() + filled_;
    const char* stop = begin;
    for (; stop != end && *stop != '\n' && *stop != '\r'; ++stop) {
      if (*stop == ' ' || *stop == '\t') continue;
      rest_.text = true;
      if (*stop != ',') rest_.values = true;
    }
    if (stop == end) {
      at_ = filled_;
      continue;
    }
    after_cr_ = *stop == '\r';
    at_ = static_cast<std::size_t>(stop - block_.data()) + 1;
    return;
  }
}

bool DataStreamLines::failed() const { return in_.bad(); }

bool DataStreamLines::fill() {
  if (!in_) return false;
  in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
  filled_ = static_cast<std::size_t>(in_.gcount());
  bytes_read_ += filled_;
  at_ = 0;
  return filled_ > 0;
}

DataRefusal data_file_size_refusal(std::uintmax_t bytes) {
  DataRefusal why;
  if (bytes <= MAX_DATA_FILE_BYTES) return why;
  why.fault = DataFault::FileTooLarge;
  why.value = std::to_string(bytes);
  return why;
}

namespace {

bool ends_word(char c) { return blank(c) || c == ';'; }

// The word of LINE around AT, between blanks and semicolons.
std::string_view word_at(std::string_view line, std::size_t at) {
  std::size_t first = at, last = at;
  while (first > 0 && !ends_word(line[first - 1])) --first;
  while (last < line.size() && !ends_word(line[last])) ++last;
  return line.substr(first, last - first);
}

// Whether the comma at AT stands between two digits.
bool comma_between_digits(std::string_view line, std::size_t at) {
  return at > 0 && at + 1 < line.size() && line[at] == ',' && digit(line[at - 1]) && digit(line[at + 1]);
}

}  // namespace

bool data_comma_misread(std::string_view text, std::string& word) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  const std::string_view w = word_at(text, start);
  const std::size_t comma = w.find(',');
  if (comma == std::string_view::npos || !comma_between_digits(w, comma)) return false;
  const CommaReadings readings = comma_readings(w, false);
  for (const std::string& number : {readings.decimal, readings.thousands}) {
    if (number.empty() || same_number(w.substr(0, comma), number)) continue;
    word.assign(w);
    return true;
  }
  return false;
}

int data_text_width(std::string_view line) {
  if (wide_text(line, 4)) return 4;
  if (wide_text(line, 2)) return 2;
  return 0;
}

// A comma at AT that ends a value of the row: the first word of the row
// that is one number written with a comma is the one a refusal names.
void DataTableReader::note_comma(std::string_view line, std::size_t at) {
  if (row_comma_word_ || !comma_between_digits(line, at)) return;
  const std::string_view word = word_at(line, at);
  if (!comma_number(word)) return;
  row_comma_word_ = true;
  comma_in_rows_ = true;
  comma_met_ = true;
  comma_word_.assign(word);
}

// A value that opens a quote closed later on its line is a quoted field cut
// at a comma or a blank ("2,500.0", as spreadsheets quote a field that holds
// a comma): a refusal names the field as written, and a field that is a
// number written with a comma tells the file the decimal mark.
void DataTableReader::note_quote(std::string_view line, std::size_t from, std::size_t to) {
  if (line[from] != '"' || line.substr(from + 1, to - from - 1).find('"') != std::string_view::npos) return;
  const std::size_t close = line.find('"', to);
  if (close == std::string_view::npos) return;
  const std::size_t k = static_cast<std::size_t>(taken_ - 1);
  quoted_[k].assign(line.substr(from, close + 1 - from));
  quoted_values_ |= 1u << k;
  if (comma_number(trimmed(line.substr(from + 1, close - from - 1)), false)) row_quoted_comma_ = true;
}

std::size_t DataTableReader::take_values(std::string_view line, int wanted) {
  bool value_since_comma = false;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n && taken_ < wanted) {
    const char c = line[i];
    if (blank(c)) {
      ++i;
    } else if (c == ',') {
      // The value before this comma is one of the values taken; a comma
      // with none since the one before gives an empty value.
      if (value_since_comma)
        note_comma(line, i);
      else
        values()[static_cast<std::size_t>(taken_++)].clear();
      value_since_comma = false;
      ++i;
    } else {
      std::size_t j = i;
      while (j < n && !blank(line[j]) && line[j] != ',') ++j;
      values()[static_cast<std::size_t>(taken_++)].assign(line.substr(i, j - i));
      if (c == '"') note_quote(line, i, j);
      value_since_comma = true;
      i = j;
    }
  }
  if (taken_ == 4 && wanted == 4) {
    // The fourth value may end at its word's comma; and what follows it on
    // its line is not read, which matters only to a row that holds a
    // number written with a comma.
    if (value_since_comma && i < n && line[i] == ',') note_comma(line, i);
    if (row_comma_word_) text_after_row_ = !blank_line(line.substr(i));
  }
  return i;
}

bool DataTableReader::refuse(DataFault fault, std::string_view value) {
  refusal_ = DataRefusal{};
  refusal_.fault = fault;
  refusal_.row = row_;
  refusal_.line = row_line_;
  refusal_.value = shown(value);
  refusal_.number_with_comma = (comma_met_ || row_quoted_comma_) && fault != DataFault::Unreadable;
  if (short_line_named_) {
    refusal_.short_line = spanning_line_;
    refusal_.short_line_values = spanning_line_values_;
  }
  // A file that ends early: the lines row 1 took, where they were more than
  // one, show how the rows were read; the count's line, where blank lines
  // stand before it; and whether a row went on over lines.
  if (fault == DataFault::TooFewRows) {
    if (row_ > 1 && row1_last_line_ != row1_first_line_) {
      refusal_.row1_first_line = row1_first_line_;
      refusal_.row1_last_line = row1_last_line_;
    }
    refusal_.count_line = count_line_ > 1 ? count_line_ : 0;
    refusal_.rows_over_lines = row_over_lines_;
    refusal_.values_left_unread = values_left_unread_;
    if (row_over_lines_ && numbers_per_line_ > 0) refusal_.numbers_per_line = numbers_per_line_;
  }
  // A line too long is named itself, and how it opens.
  if (fault == DataFault::LineTooLong) {
    refusal_.line = long_line_;
    refusal_.value = long_line_opening_;
  }
  return false;
}

namespace {

// Whether TEXT, what a quoted field holds, is a number once its quotes are
// gone (blanks around it aside): one the rule reads, or one written with a
// comma.
bool number_once_unquoted(std::string_view text) {
  text = trimmed(text);
  Decimal d;
  return scan_decimal(text, d) || comma_number(text, false);
}

}  // namespace

bool DataTableReader::refuse_value(DataFault fault, std::size_t k) {
  // A field cut at a comma or a blank, or a value that is a whole quoted
  // field: either is shown in its own quotes.
  const bool cut = (quoted_values_ >> k & 1u) != 0;
  const std::string_view value = cut ? std::string_view(quoted_[k]) : std::string_view(values()[k]);
  refuse(fault, value);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    refusal_.value = shown_quoted(value);
    refusal_.value_quoted = true;
    refusal_.number_in_quotes = number_once_unquoted(value.substr(1, value.size() - 2));
  }
  return false;
}

bool DataTableReader::read_count() {
  row_ = 0;
  std::string_view line;
  if (!next_line(line)) return refuse(end_fault(DataFault::NoValues));
  // Text editors and shells that write UTF-16 or UTF-32 open the file with
  // its byte-order mark, or write each character of the count line with NUL
  // bytes beside it; a blank line of such a file leaves the NUL bytes of its
  // line end on a line of their own (one, or three). Its bytes are not read
  // as text of another encoding. The whole file is at fault, not a line of it.
  using std::string_view_literals::operator""sv;
  if (line_ == 1 && (line.starts_with("\xFF\xFE\0\0"sv) || line.starts_with("\0\0\xFE\xFF"sv)))
    return refuse(DataFault::Utf32);
  if (line_ == 1 && (line.starts_with("\xFF\xFE") || line.starts_with("\xFE\xFF"))) return refuse(DataFault::Utf16);
  // A count that does not end within the bytes of a long line it must end
  // within is judged before anything else; the rest of a cut line is no
  // text of another encoding to be told by its length.
  if (!values_within(line, 1)) return refuse(end_fault(DataFault::NoValues));
  const bool nul_bytes_only = line.find_first_not_of('\0') == std::string_view::npos;
  if (!lines_.cut() && (wide_text(line, 4) || (nul_bytes_only && line.size() == 3))) return refuse(DataFault::Utf32);
  if (!lines_.cut() && (wide_text(line, 2) || (nul_bytes_only && line.size() == 1))) return refuse(DataFault::Utf16);
  row_line_ = line_;
  count_line_ = line_;
  taken_ = 0;
  quoted_values_ = 0;
  take_values(line, 1);  // a line that is not blank gives a value, maybe an empty one
  // The count's word, when it is one number written with a comma, must give
  // the count read however it is read.
  const std::string_view word = word_at(line, line.find_first_not_of(" \t"));
  const std::size_t comma = word.find(',');
  if (comma != std::string_view::npos && comma_between_digits(word, comma)) {
    const CommaReadings readings = comma_readings(word, false);
    for (const std::string& number : {readings.decimal, readings.thousands}) {
      if (number.empty()) continue;
      comma_met_ = true;
      if (!same_number(values()[0], number)) return refuse(DataFault::CommaNumber, word);
    }
  }
  const DataFault fault = count_fault(values()[0], rows_);
  return fault == DataFault::None || refuse_value(fault, 0);
}

namespace {

// Whether TEXT, the rest of a line after a row's fourth value, holds
// anything but blanks and commas: values the row leaves unread.
bool holds_values(std::string_view text) {
  for (char c : text)
    if (!blank(c) && c != ',') return true;
  return false;
}

}  // namespace

namespace {

// The values LINE holds, between blanks and commas, where each is a number
// by the rule; -1 where one is not (or a comma stands where a value
// should be).
int numbers_on_line(std::string_view line) {
  int numbers = 0;
  bool value_since_comma = false;
  std::size_t i = 0;
  while (i < line.size()) {
    if (blank(line[i])) {
      ++i;
    } else if (line[i] == ',') {
      if (!value_since_comma) return -1;
      value_since_comma = false;
      ++i;
    } else {
      std::size_t j = i;
      while (j < line.size() && !blank(line[j]) && line[j] != ',') ++j;
      if (data_value_fault(line.substr(i, j - i)) != DataFault::None) return -1;
      ++numbers;
      value_since_comma = true;
      i = j;
    }
  }
  return numbers;
}

}  // namespace

// Only a table of two or three columns is looked for: a line of any other
// make ends the look, so that a table of four columns is looked at once.
void DataTableReader::note_numbers(std::string_view line) {
  if (numbers_per_line_ < 0) return;
  int numbers = numbers_on_line(line);
  // A cut line with more text after the bytes handed out holds more than
  // they show.
  if ((numbers == 2 || numbers == 3) && lines_.cut() && lines_.rest().text) numbers = -1;
  const bool same = numbers_per_line_ == 0 || numbers == numbers_per_line_;
  numbers_per_line_ = same && (numbers == 2 || numbers == 3) ? numbers : -1;
}

bool DataTableReader::take_row() {
  taken_ = 0;
  quoted_values_ = 0;
  row_comma_word_ = false;
  row_quoted_comma_ = false;
  text_after_row_ = false;
  values_unread_ = false;
  int lines_taken = 0;
  std::string_view line;
  while (taken_ < 4) {
    if (!next_line(line)) {
      if (taken_ == 0) row_line_ = 0;  // the row never began
      return false;
    }
    const bool first = taken_ == 0;
    if (first) row_line_ = line_;
    if (!values_within(line, 4 - taken_)) return false;
    const std::size_t end = take_values(line, 4);
    ++lines_taken;
    note_numbers(line);
    if (first) taken_on_first_line_ = taken_;
    if (taken_ < 4) row_over_lines_ = true;
    if (!first && taken_ == 4) values_unread_ = holds_values(line.substr(end)) || (lines_.cut() && lines_.rest().values);
    // What follows the row on a cut line goes on past the bytes handed out.
    if (taken_ == 4 && row_comma_word_ && !text_after_row_ && lines_.cut()) text_after_row_ = lines_.rest().text;
  }
  two_by_two_ = lines_taken == 2 && taken_on_first_line_ == 2;
  return true;
}

std::size_t DataTableReader::first_bad_value(DataFault& fault) {
  for (std::size_t k = 0; k < values().size(); ++k) {
    fault = value_fault(values()[k], scans_[k]);
    if (fault != DataFault::None) return k;
  }
  return values().size();
}

namespace {

// The power of ten of a number's last written digit (0.50: -2; 1: 0;
// 5.0e-01: -2).
long long last_digit(const Decimal& d) { return d.exponent - static_cast<long long>(d.fraction.size()); }

// The mark of a row from the scans of its radius and F, of R_LENGTH and
// F_LENGTH characters.
RowMark mark_of(const Decimal& r, std::size_t r_length, const Decimal& f, std::size_t f_length) {
  RowMark m;
  m.r = quad_of(r, r_length);
  m.f = quad_of(f, f_length);
  m.r_digit = last_digit(r);
  m.f_digit = last_digit(f);
  m.r_zero = !leading_power(r, m.r_decade);
  return m;
}

// The mark of a row read before, from its texts.
RowMark mark_of(const std::array<std::string, 4>& row) {
  Decimal r, f;
  scan_decimal(row[0], r);
  scan_decimal(row[1], f);
  return mark_of(r, row[0].size(), f, row[1].size());
}

}  // namespace

bool DataTableReader::look_row(RowMark& mark, const RowMark& previous) {
  if (row_ >= rows_) return false;
  ++row_;
  next_row_texts();
  DataFault fault = DataFault::None;
  if (!take_row() || row_comma_word_ || first_bad_value(fault) < values().size()) return false;
  mark = mark_of(scans_[0], values()[0].size(), scans_[1], values()[1].size());
  mark.radius_again = mark.r == previous.r && same_number(before()[0], values()[0]);
  return true;
}

SameRadius DataTableReader::same_radius() {
  bool repeated = true;
  for (std::size_t k = 0; k < values().size(); ++k) repeated = repeated && same_number(before()[k], values()[k]);
  // The rows are read on from the refused row i as far as the advice asks,
  // at most as far as the count and the file go: a row that does not read,
  // or whose numbers are not the ones written, ends the look. The reading
  // stops at the refusal, so the rows read here are read for this look
  // alone.
  const RowMark before_that = row_ >= 3 ? mark_of(before2()) : RowMark{};
  const RowMark refused = mark_of(scans_[0], values()[0].size(), scans_[1], values()[1].size());
  const bool rounded = radii_rounded(row_ >= 3 ? &before_that : nullptr, mark_of(before()), refused,
                                     [this](RowMark& mark, const RowMark& previous) { return look_row(mark, previous); });
  if (rounded) return SameRadius::TooFewDigits;
  return repeated ? SameRadius::RowRepeated : SameRadius::HeldTwice;
}

// The row that shows a line short of a value, named on every refusal from
// it on:
// - a row whose first line holds two or three numbers, and that leaves
//   values unread on its last line (a table of three columns) or takes its
//   other two values from the next line (a table of two columns), whatever
//   the rows before it did; but not a row that holds a number written with
//   a comma, which gives a line more values than it holds as written. A
//   first line of one value, or of values that are not numbers, is a line
//   the reader could not split (1;2;3;4), not a short one;
// - the first row to go on over the next line where the rows before it
//   stood on lines of their own. Row 1 has no rows before it: it is named
//   once row 2 stands on a line of its own, not where row 2 spans lines too
//   (the table's own layout).
void DataTableReader::note_layout() {
  if (short_line_named_) return;
  if (line_ == row_line_) {
    if (spanning_row_ == 1 && row_ == 2) short_line_named_ = true;
    return;
  }
  bool short_of_values =
      (values_unread_ || two_by_two_) && (taken_on_first_line_ == 2 || taken_on_first_line_ == 3) && !row_comma_word_;
  for (int k = 0; short_of_values && k < taken_on_first_line_; ++k)
    short_of_values = data_value_fault(values()[static_cast<std::size_t>(k)]) == DataFault::None;
  if (!short_of_values && spanning_row_ != 0) return;
  spanning_row_ = row_;
  spanning_line_ = row_line_;
  spanning_line_values_ = taken_on_first_line_;
  short_line_named_ = short_of_values || row_ > 1;
}

bool DataTableReader::read_row() {
  ++row_;
  next_row_texts();
  if (!take_row()) return refuse(end_fault(DataFault::TooFewRows));
  if (row_ == 1) {
    row1_first_line_ = row_line_;
    row1_last_line_ = line_;
  }
  if (values_unread_) values_left_unread_ = true;
  note_layout();
  DataFault fault = DataFault::None;
  if (const std::size_t k = first_bad_value(fault); k < values().size()) return refuse_value(fault, k);
  // A number written with a comma was read as two values, and the rest of
  // the row's line left unread: the row's numbers are not the ones written.
  if (row_comma_word_ && text_after_row_) return refuse(DataFault::CommaNumber, comma_word_);
  radius_before_ = radius_;
  radius_ = quad(0);
  if (row_ > 1 && !(radius_ > radius_before_)) {
    refuse(DataFault::RadiusNotRising, values()[0]);
    refusal_.before = shown(before()[0]);
    // A radius written as the same number as the one before is judged from
    // the rows around it; but where a row held a number written with a
    // comma, the radii read are not the ones written: the decimal mark is
    // what the file is told.
    if (!comma_in_rows_ && same_number(before()[0], values()[0])) refusal_.same = same_radius();
    return false;
  }
  // The segment that holds r = 0 begins at the last row at or below 0: the
  // rows before it count no longer. Above 0, a value or slope not 0, once
  // seen, stays seen.
  if (radius_ <= 0) something_ = false;
  if (!something_) something_ = quad(1) != 0 || quad(2) != 0;
  return true;
}

bool DataTableReader::read_end() {
  row_ = 0;
  row_line_ = 0;
  if (radius_ > 0 && something_) return true;
  return refuse(DataFault::NothingToFit);
}

int data_fault_message(DataFault fault) {
  switch (fault) {
    case DataFault::None: return 0;
    case DataFault::Unreadable: return 1321;
    case DataFault::NoValues: return 1475;
    case DataFault::EmptyValue: return 1471;
    case DataFault::NotANumber: return 1470;
    case DataFault::TooLarge: return 1476;
    case DataFault::CountNotWhole: return 1472;
    case DataFault::CountBelowTwo: return 1473;
    case DataFault::CountAboveMax: return 1474;
    case DataFault::TooFewRows: return 1461;
    case DataFault::RadiusNotRising: return 1477;
    case DataFault::CommaNumber: return 1496;
    case DataFault::Utf16: return 1502;
    case DataFault::Utf32: return 1503;
    case DataFault::NothingToFit: return 1427;
    case DataFault::FileTooLarge: return 2562;
    case DataFault::LineTooLong: return 2560;
  }
  return 0;
}

int data_rule_message(const DataRefusal& why) {
  switch (why.fault) {
    case DataFault::None:
    case DataFault::Unreadable:
    case DataFault::TooFewRows:
    case DataFault::Utf16:
    case DataFault::Utf32:
    case DataFault::NothingToFit:
    case DataFault::FileTooLarge:
    case DataFault::LineTooLong: return 0;
    case DataFault::RadiusNotRising: return 1460;
    default: return why.row == 0 ? 1462 : 1458;
  }
}

int data_hint_message(const DataRefusal& why) {
  return why.fault != DataFault::None && why.number_with_comma ? 1495 : 0;
}

std::vector<std::string> data_refusal_words(const DataRefusal& why, const std::function<std::string(int)>& message) {
  std::vector<std::string> lines;
  if (why.fault == DataFault::None) return lines;
  // The row, or the line that gives the number of rows; none where the whole
  // file is at fault.
  if (why.row > 0)
    lines.push_back(message(1319) + " " + std::to_string(why.row) + " " + message(1320));
  else if (why.fault != DataFault::Utf16 && why.fault != DataFault::Utf32 && why.fault != DataFault::NothingToFit &&
           why.fault != DataFault::FileTooLarge)
    lines.push_back(message(why.line > 1 ? 1508 : 1504));
  const auto quoted = [](const std::string& text) { return " \"" + text + "\""; };
  // A file too large for any table, and a line too long for any, are told
  // so with the limit they pass: the line by its number and how it opens.
  if (why.fault == DataFault::FileTooLarge) {
    lines.push_back(message(2562) + " " + why.value + " " + message(2563));
    return lines;
  }
  if (why.fault == DataFault::LineTooLong) {
    lines.push_back(message(1505) + " " + std::to_string(why.line) + " " + message(2560));
    lines.push_back(message(2561) + quoted(why.value));
    if (const int hint = data_hint_message(why); hint != 0) lines.push_back(message(hint));
    return lines;
  }
  // Where to look in an editor: a row may begin lines after its number, and
  // the count after blank lines (on line 1 the opening has said it).
  if (why.line > 0 && !(why.row == 0 && why.line == 1))
    lines.push_back(message(1500) + " " + std::to_string(why.line) + " " + message(1501));
  // The count named where it stands, when blank lines stand before it.
  std::string what = why.fault == DataFault::TooFewRows && why.count_line > 1
                         ? message(1514) + " " + std::to_string(why.count_line) + " " + message(1501)
                         : message(data_fault_message(why.fault));
  if (why.fault == DataFault::RadiusNotRising) {
    // Each radius under the words that say whose it is, then what the rows
    // around say of a radius equal to the one before.
    lines.push_back(what);
    lines.push_back(message(1497) + quoted(why.value));
    lines.push_back(message(1493) + quoted(why.before));
    switch (why.same) {
      case SameRadius::No: break;
      case SameRadius::TooFewDigits: lines.push_back(message(1494)); break;
      case SameRadius::RowRepeated: lines.push_back(message(1498)); break;
      case SameRadius::HeldTwice: lines.push_back(message(1499)); break;
    }
  } else {
    // A quoted field is shown as written, in its own quotes; a number in
    // quotes is told that the quotes keep it from being read.
    if (why.value_quoted)
      what += " " + why.value;
    else if (!why.value.empty())
      what += quoted(why.value);
    lines.push_back(what);
    if (why.number_in_quotes) lines.push_back(message(2200));
  }
  if (const int rule = data_rule_message(why); rule != 0) lines.push_back(message(rule));
  // A file that ends early: the rows it holds (in values, four to a row,
  // where a row went on over the next line: the file's lines are not its
  // rows; none where such a row left values unread, as a table of three
  // columns does: the lines after this one say what happened), and the
  // lines row 1 took where it went on over more than one.
  if (why.fault == DataFault::TooFewRows) {
    const int held = why.row - 1;
    if (!why.rows_over_lines)
      lines.push_back(message(1509) + " " + std::to_string(held) + " " + message(held == 1 ? 1511 : 1510));
    else if (!why.values_left_unread)
      lines.push_back(message(1515) + " " + std::to_string(held) + " " + message(held == 1 ? 1517 : 1516));
    // A table of two or three columns: what a row needs.
    if (why.numbers_per_line > 0)
      lines.push_back(message(2564) + " " + std::to_string(why.numbers_per_line) + " " + message(2565));
    if (why.row1_first_line > 0)
      lines.push_back(message(1512) + " " + std::to_string(why.row1_first_line) + " " + message(1513) + " " +
                      std::to_string(why.row1_last_line) + " " + message(1501));
  }
  // Where the rows went a line off: the short line and the values it holds.
  if (why.short_line > 0)
    lines.push_back(message(1505) + " " + std::to_string(why.short_line) + " " + message(1506) + " " +
                    std::to_string(why.short_line_values) + " " + message(1507));
  if (const int hint = data_hint_message(why); hint != 0) lines.push_back(message(hint));
  return lines;
}

}  // namespace krt
