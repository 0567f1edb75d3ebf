#include "FILES/data_table.h"

#include <quadmath.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace krt {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

bool blank_line(std::string_view line) {
  for (char c : line)
    if (!blank(c)) return false;
  return true;
}

// A number's text taken apart: sign, the digits before and after the point,
// and the exponent, whose value is held to a billion either way (enough to
// judge any count or magnitude).
struct Decimal {
  bool negative = false;
  std::string_view integer, fraction;
  bool exponent_down = false;
  std::string_view exponent_digits;
  long long exponent = 0;
};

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

// Whether a number's magnitude is 1E4932 or more: its first significant
// digit stands at 10^(e - 1), and the magnitude is below 10^e.
bool too_large(const Decimal& d) {
  std::size_t lead = d.integer.find_first_not_of('0');
  long long e = 0;
  if (lead != std::string_view::npos) {
    e = static_cast<long long>(d.integer.size() - lead);
  } else {
    lead = d.fraction.find_first_not_of('0');
    if (lead == std::string_view::npos) return false;  // zero
    e = -static_cast<long long>(lead);
  }
  return e + d.exponent > 4932;
}

// The count's fault, judged exactly from its digits; ROWS the count when
// there is none.
DataFault count_fault(std::string_view text, int& rows) {
  rows = 0;
  if (text.empty()) return DataFault::EmptyValue;
  Decimal d;
  if (!scan_decimal(text, d)) return DataFault::NotANumber;
  // The value is DIGITS x 10^SCALE, DIGITS without leading zeros.
  std::string digits(d.integer);
  digits += d.fraction;
  long long scale = d.exponent - static_cast<long long>(d.fraction.size());
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return DataFault::CountBelowTwo;  // zero
  digits.erase(0, first);
  while (scale < 0 && digits.back() == '0') {
    digits.pop_back();
    ++scale;
  }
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

// The length of the UTF-8 character that opens TEXT, when it is a whole,
// well-formed character that is not a control character (C0, DEL or C1);
// 0 otherwise.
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
  return overlong || surrogate || code > 0x10FFFF || control ? 0 : n;
}

// The value's text as a refusal shows it: control characters and bytes
// that are not UTF-8 as \xHH (one per byte, so that NUL, vertical tab, form
// feed and binary bytes are seen, not obeyed), at most 40 bytes so written,
// cut before a character or an \xHH, not inside one.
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

}  // namespace

DataFault data_value_fault(std::string_view text) {
  if (text.empty()) return DataFault::EmptyValue;
  Decimal d;
  if (!scan_decimal(text, d)) return DataFault::NotANumber;
  return too_large(d) ? DataFault::TooLarge : DataFault::None;
}

namespace {

// data_last_digit of a scanned number.
std::optional<long long> last_digit(const Decimal& d) {
  // The powers of ten of the first significant digit and of the last digit.
  long long first = 0;
  if (const std::size_t lead = d.integer.find_first_not_of('0'); lead != std::string_view::npos) {
    first = static_cast<long long>(d.integer.size() - lead) - 1 + d.exponent;
  } else if (const std::size_t lead_fraction = d.fraction.find_first_not_of('0');
             lead_fraction != std::string_view::npos) {
    first = -static_cast<long long>(lead_fraction) - 1 + d.exponent;
  } else {
    return std::nullopt;  // zero
  }
  const long long last = d.exponent - static_cast<long long>(d.fraction.size());
  return std::min(last, first - (DATA_COUNTED_DIGITS - 1));
}

}  // namespace

std::optional<long long> data_last_digit(std::string_view text) {
  Decimal d;
  if (!scan_decimal(text, d)) return std::nullopt;
  return last_digit(d);
}

namespace {

// A number's text in the form from_chars and strtoflt128 read,
// -DIGITS.DIGITSe-DIGITS, on the stack unless it is long. Empty when the
// text is not a number.
class PlainNumber {
 public:
  explicit PlainNumber(std::string_view text) {
    if (!scan_decimal(text, d_)) return;
    char* form = local_;
    if (text.size() + 4 > sizeof local_) {
      long_form_.resize(text.size() + 4);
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
  bool empty() const { return begin_ == nullptr; }
  const char* begin() const { return begin_; }
  const char* end() const { return end_; }
  const Decimal& decimal() const { return d_; }

 private:
  void put(std::string_view part) {
    for (char c : part) *end_++ = c;
  }

  Decimal d_;
  char local_[128];
  std::string long_form_;
  const char* begin_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace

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

namespace {

__float128 quad_of(const PlainNumber& number) {
  if (number.empty()) return 0;
  // strtoflt128 rounds once, to nearest; beyond the range it gives an
  // infinity, and below it zero or a subnormal value.
  const __float128 v = strtoflt128(number.begin(), nullptr);
  if (isinfq(v)) return v < 0 ? -FLT128_MAX : FLT128_MAX;
  return v;
}

}  // namespace

__float128 data_quad(std::string_view text) { return quad_of(PlainNumber(text)); }

// ---------------------------------------------------------------------------

bool LineThroughIntervals::add(long double lo, long double hi) {
  const Point top{static_cast<long double>(taken_), hi}, bottom{top.x, lo};
  ++taken_;
  // One interval, or two: some line passes through them.
  if (taken_ == 1) {
    least_left_ = top;
    greatest_left_ = bottom;
    upper_ = {top};
    lower_ = {bottom};
    upper_slopes_ = lower_slopes_ = {0};  // no edge ends at the first point
    return true;
  }
  if (taken_ == 2) {
    least_right_ = bottom;
    greatest_right_ = top;
    least_ = slope(least_left_, least_right_);
    greatest_ = slope(greatest_left_, greatest_right_);
    push_convex(upper_, upper_slopes_, upper_start_, top, +1);
    push_convex(lower_, lower_slopes_, lower_start_, bottom, -1);
    return true;
  }
  // Beyond every interval so far, the lines through them reach from the
  // line of least slope to the line of greatest slope.
  const long double least_here = least_right_.y + least_ * (top.x - least_right_.x);
  const long double greatest_here = greatest_right_.y + greatest_ * (top.x - greatest_right_.x);
  if (top.y < least_here || bottom.y > greatest_here) return false;
  // An upper end below the line of greatest slope bounds it from now on,
  // and a lower end above the line of least slope bounds that one. The new
  // line of greatest slope runs from the point of the lower hull from which
  // the slope to the new upper end is least (the slopes fall, then rise,
  // along the hull); likewise for the line of least slope.
  const bool bounds_greatest = top.y < greatest_here;
  const bool bounds_least = bottom.y > least_here;
  if (bounds_greatest) {
    lower_start_ = tangent(lower_, lower_start_, top, +1, greatest_);
    greatest_left_ = lower_[lower_start_];
    greatest_right_ = top;
  }
  if (bounds_least) {
    upper_start_ = tangent(upper_, upper_start_, bottom, -1, least_);
    least_left_ = upper_[upper_start_];
    least_right_ = bottom;
  }
  // An end that bounds neither line never will: every line through the
  // intervals already passes it on the right side. One that does joins its
  // hull, whose points it leaves on the wrong side go.
  if (bounds_greatest) push_convex(upper_, upper_slopes_, upper_start_, top, +1);
  if (bounds_least) push_convex(lower_, lower_slopes_, lower_start_, bottom, -1);
  return true;
}

std::size_t LineThroughIntervals::tangent(const std::vector<Point>& hull, std::size_t start, const Point& p, int sign,
                                          long double& slope_to_p) {
  std::size_t best = start;
  slope_to_p = slope(hull[best], p);
  for (std::size_t i = best + 1; i < hull.size(); ++i) {
    const long double s = slope(hull[i], p);
    if (sign > 0 ? s > slope_to_p : s < slope_to_p) break;
    slope_to_p = s;
    best = i;
  }
  return best;
}

void LineThroughIntervals::push_convex(std::vector<Point>& hull, std::vector<long double>& slopes, std::size_t start,
                                       const Point& p, int bend) {
  // The slopes of a hull from below rise from edge to edge (bend +1), those
  // of a hull from above fall (bend -1).
  std::size_t end = hull.size();
  while (end >= start + 2) {
    const long double s = slope(hull[end - 2], p);
    if (bend > 0 ? s > slopes[end - 1] : s < slopes[end - 1]) break;
    --end;
  }
  hull.resize(end);
  slopes.resize(end);
  slopes.push_back(slope(hull.back(), p));
  hull.push_back(p);
}

namespace {

// Bytes of a radius's text kept for a refusal: shown() stops within them.
constexpr std::size_t kShownBytes = 41;

}  // namespace

long double EqualSteps::tolerance(const std::optional<long long>& digit, long double r) {
  long double written = 0;
  if (digit) {
    if (digit != digit_) {
      half_unit_ = static_cast<long double>(data_quad("5E" + std::to_string(*digit - 1)));
      digit_ = digit;
    }
    written = half_unit_;
  }
  const long double size = std::max(std::fabs(r), first_size_);
  // 4 units of 2^-24: r0 + i*h in single precision rounds i*h and the sum,
  // each by at most 2^-24 of a magnitude at most |r| + |r0|.
  const long double single = size * 0x1p-22L;
  // The rounding of the text to quadruple precision and of the distances
  // in long double, with room to spare.
  const long double type = size * 0x1p-60L + 4 * LDBL_TRUE_MIN;
  return written + single + type;
}

void EqualSteps::add(std::string_view text) {
  const PlainNumber number(text);
  const __float128 before = last_;
  last_ = quad_of(number);
  const long double r = static_cast<long double>(last_);
  if (quarters_.empty()) {
    first_quarter_ = r * 0.25L;
    first_size_ = std::fabs(r);
  }
  const long double t = tolerance(number.empty() ? std::nullopt : last_digit(number.decimal()), r);
  // Distances from the first radius, in quarters so that no difference of
  // two of them overflows.
  const long double d = r * 0.25L - first_quarter_;
  const bool rising = quarters_.empty() || last_ > before;
  quarters_.push_back(d);
  texts_.append(text.substr(0, std::min(text.size(), kShownBytes)));
  text_ends_.push_back(texts_.size());
  if (not_rising_ != 0) return;
  const int row = static_cast<int>(quarters_.size());
  if (!rising) {
    not_rising_ = row;
    return;
  }
  const long double reach = t * 0.25L;
  if (uneven_ == 0 && !line_.add(d - reach, d + reach)) uneven_ = row;
}

DataRefusal EqualSteps::verdict() const {
  // The rows up to the first radius not above the row before, and their
  // step (in quarters, as above).
  const int rows = not_rising_ != 0 ? not_rising_ - 1 : static_cast<int>(quarters_.size());
  int missing = 0;
  if (rows >= 3) {
    const long double step = quarters_[static_cast<std::size_t>(rows) - 1] / (rows - 1);
    // One and a half steps, a step exactly that long included.
    const long double most = (step + step * 0.5L) * (1 - 0x1p-40L);
    for (int k = 2; k <= rows; ++k) {
      const std::size_t i = static_cast<std::size_t>(k) - 1;
      if (quarters_[i] - quarters_[i - 1] > most) {
        missing = k;
        break;
      }
    }
  }
  DataFault fault = DataFault::None;
  int row = 0;
  const auto first = [&](int at, DataFault why) {
    if (at != 0 && (row == 0 || at < row)) {
      row = at;
      fault = why;
    }
  };
  first(missing, DataFault::MissingRow);
  first(not_rising_, DataFault::RadiusNotRising);
  first(uneven_, DataFault::UnevenStep);
  if (fault == DataFault::None) return {};
  const std::size_t i = static_cast<std::size_t>(row) - 1;
  const std::size_t begin = i == 0 ? 0 : text_ends_[i - 1];
  return {fault, row, shown(std::string_view(texts_).substr(begin, text_ends_[i] - begin))};
}

bool DataTableReader::next_line(std::string_view& line) {
  while (lines_.next(line)) {
    if (first_line_) {
      first_line_ = false;
      if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // a byte-order mark
    }
    if (!blank_line(line)) return true;
  }
  return false;
}

void DataTableReader::take_values(std::string_view line, int wanted) {
  bool value_since_comma = false;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n && taken_ < wanted) {
    const char c = line[i];
    if (blank(c)) {
      ++i;
    } else if (c == ',') {
      if (!value_since_comma) values_[static_cast<std::size_t>(taken_++)].clear();
      value_since_comma = false;
      ++i;
    } else {
      std::size_t j = i;
      while (j < n && !blank(line[j]) && line[j] != ',') ++j;
      values_[static_cast<std::size_t>(taken_++)].assign(line.substr(i, j - i));
      value_since_comma = true;
      i = j;
    }
  }
}

bool DataTableReader::refuse_read(DataFault fault, std::string_view value) {
  refusal_ = {fault, row_, shown(value)};
  return false;
}

void DataTableReader::refuse(DataFault fault, int k) { refuse_read(fault, values_[static_cast<std::size_t>(k)]); }

bool DataTableReader::read_count() {
  row_ = 0;
  std::string_view line;
  if (!next_line(line)) return refuse_read(lines_.failed() ? DataFault::Unreadable : DataFault::NoValues);
  taken_ = 0;
  take_values(line, 1);  // a line that is not blank gives a value, maybe an empty one
  const DataFault fault = count_fault(values_[0], rows_);
  return fault == DataFault::None || refuse_read(fault, values_[0]);
}

bool DataTableReader::read_row() {
  ++row_;
  taken_ = 0;
  std::string_view line;
  while (taken_ < 4) {
    if (!next_line(line)) return refuse_read(lines_.failed() ? DataFault::Unreadable : DataFault::TooFewRows);
    take_values(line, 4);
  }
  for (const std::string& v : values_) {
    const DataFault fault = data_value_fault(v);
    if (fault != DataFault::None) return refuse_read(fault, v);
  }
  return true;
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
    case DataFault::UnevenStep: return 1478;
    case DataFault::MissingRow: return 1479;
  }
  return 0;
}

int data_rule_message(const DataRefusal& why) {
  switch (why.fault) {
    case DataFault::None:
    case DataFault::Unreadable:
    case DataFault::TooFewRows: return 0;
    case DataFault::RadiusNotRising:
    case DataFault::UnevenStep:
    case DataFault::MissingRow: return 1460;
    default: return why.row == 0 ? 1462 : 1458;
  }
}

std::vector<std::string> data_refusal_words(const DataRefusal& why, const std::function<std::string(int)>& message) {
  std::vector<std::string> lines;
  if (why.fault == DataFault::None) return lines;
  std::string what = message(data_fault_message(why.fault));
  if (!why.value.empty()) what += " \"" + why.value + "\"";
  lines.push_back(what);
  if (const int rule = data_rule_message(why); rule != 0) lines.push_back(message(rule));
  return lines;
}

}  // namespace krt
