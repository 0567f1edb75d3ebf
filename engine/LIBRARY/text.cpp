/*
 * Provides string helpers (trimming, case folding, splitting, number parsing), a per-thread
 * console redirect, and the line writers for blank lines and rules. BLANKLINES, CHARDASH and
 * SPLITTER route output through UNIT_STREAM for a nonzero unit. BLANKLINES falls back to console()
 * for unit 0, and console() is std::cout unless a ConsoleCapture is alive on the thread. CHARDASH
 * keeps one shared 80-character buffer across calls, so a call with an unknown style reuses the
 * previous pattern.
 */
#include "LIBRARY/text.h"

#include <array>
#include <cmath>
#include <iostream>
#include <sstream>

#include "FILES/units.h"
#include "LIBRARY/format.h"

namespace krt {

// Only the space character is removed; tabs and other blanks stay.
std::string rtrim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string ltrim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string trim(std::string_view s) { return rtrim(ltrim(s)); }

// MODE 1 uppercases ASCII letters and MODE 0 lowercases them; both turn NUL bytes into spaces. Any
// other MODE leaves C untouched.
void CMAYMIN(std::string& C, int MODE) {
  if (MODE != 0 && MODE != 1) return;
  for (char& c : C) {
    if (c == '\0') c = ' ';
    else if (MODE == 1 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (MODE == 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

// Both arguments are uppercased in place as a side effect; trailing spaces are ignored in the
// comparison.
bool COMPARESTR(std::string& C1, std::string& C2) {
  CMAYMIN(C1, 1);
  CMAYMIN(C2, 1);
  return rtrim(C1) == rtrim(C2);
}

// Results go into slots 1..k with slot 0 unused, and slots past k keep whatever they held. A run
// of separators counts as one, so "a,,b" with ',' gives "a" and "b".
void SPLIT(std::string_view text, std::string_view SEPARATOR, std::vector<std::string>& SUBSTRING) {
  constexpr std::size_t MAX_PARTS = 50;
  if (SUBSTRING.size() < MAX_PARTS + 1) SUBSTRING.resize(MAX_PARTS + 1);
  std::string work = rtrim(ltrim(text));
  const char sep = SEPARATOR.empty() ? ' ' : SEPARATOR[0];
  const std::size_t n = work.size();
  // Parts as [start, end) ranges of work.
  std::vector<std::pair<std::size_t, std::size_t>> parts;
  std::size_t start = 0;
  bool in_run = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (work[i] == sep) {
      if (!in_run) {
        // Once 49 parts are stored, the 50th is everything from start to the end, separators
        // included.
        if (parts.size() + 1 == MAX_PARTS) break;  // the last part takes the rest
        parts.emplace_back(start, i);
        in_run = true;
      }
      start = i + 1;
    } else {
      in_run = false;
    }
  }
  parts.emplace_back(start, n);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    auto [b, e] = parts[k];
    // Each part is also trimmed of spaces, which matters when the separator is not a space.
    SUBSTRING[k + 1] = b < e ? trim(std::string_view(work).substr(b, e - b)) : std::string();
  }
}

namespace {
thread_local std::ostream* captured_console = nullptr;
}  // namespace

std::ostream& console() { return captured_console != nullptr ? *captured_console : std::cout; }

// Captures nest like LineSearchNotice: each one remembers the outer stream, so they must end in
// reverse order of creation.
ConsoleCapture::ConsoleCapture() : held_(std::make_unique<std::ostringstream>()), outer_(captured_console) {
  captured_console = held_.get();
}

ConsoleCapture::~ConsoleCapture() { captured_console = outer_; }

std::string ConsoleCapture::text() const { return held_->str(); }

void BLANKLINES(int N, int UNIT) {
  for (int i = 0; i < N; ++i) {
    // A unit whose stream is null is skipped silently.
    std::ostream* out = UNIT != 0 ? UNIT_STREAM(UNIT) : &console();
    if (out != nullptr) write_list_line(*out, "  ");
  }
}

namespace {
// Shared by every CHARDASH call; slots never filled stay NUL and print as spaces.
std::array<char, 80>& rule_buffer() {
  static std::array<char, 80> buffer{};
  return buffer;
}
}  // namespace

void CHARDASH(int WIDTH, int UNIT, int STYLE) {
  auto& buf = rule_buffer();
  static constexpr char fill[] = {'-', '=', '*', '+', '.'};
  if (WIDTH < 1) WIDTH = 1;
  if (WIDTH > 80) WIDTH = 80;
  // Styles 1..5 fill all 80 slots, and style 6 fills only the first WIDTH slots, half '<' then
  // '>'. For WIDTH 5, i < 2 gives "<<>>>".
  if (STYLE >= 1 && STYLE <= 5) {
    buf.fill(fill[STYLE - 1]);
  } else if (STYLE == 6) {
    for (int i = 0; i < WIDTH; ++i) buf[static_cast<std::size_t>(i)] = i < WIDTH / 2 ? '<' : '>';
  }
  // Unit 0 only updates the buffer and prints nothing.
  if (UNIT == 0) return;
  std::ostream* out = UNIT_STREAM(UNIT);
  if (out == nullptr) return;
  std::string line;
  for (int i = 0; i < WIDTH; ++i) {
    char c = buf[static_cast<std::size_t>(i)];
    line += c == '\0' ? ' ' : c;
  }
  write_list_line(*out, line);
}

void SPLITTER(int WIDTH, int STYLE, int N, int UNIT) {
  BLANKLINES(N, UNIT);
  CHARDASH(WIDTH, UNIT, STYLE);
  BLANKLINES(N, UNIT);
}

void GETFILENAME(GLOBAL& s, std::string_view PATH, int MODE) {
  std::string collected;
  if (MODE == 1) {
    // Walks back from the end to the last '/' or '\', skipping spaces and echoing each kept
    // character to std::cout. The loop stops at i = 2, so PATH[0] is never read.
    for (std::size_t i = PATH.size(); i >= 2; --i) {
      char c = PATH[i - 1];
      if (c == '/' || c == '\\') break;
      if (c == ' ') continue;
      write_list_line(std::cout, std::string(1, c));
      collected.insert(collected.begin(), c);
    }
  } else {
    for (char c : PATH) {
      if (c == ' ') break;
      collected += c;
    }
  }
  s.FDP_FILE_GLOBAL.assign(collected.begin(), collected.end());
}

std::string INTTOSTR(std::int32_t n) { return std::to_string(n); }

std::string REALTOSTR(double x) { return format_list_double(x); }

bool ISNUMBER(std::string_view text) {
  const ListStatus status = read_list_real(text).status;
  return status == ListStatus::Value || status == ListStatus::Null;
}

bool ISINT(real x) {
  real a = fabsq(x);
  // A NaN or infinite x also gives true, since a − truncq(a) > 0 is false for both.
  return !(a - truncq(a) > 0);
}

real STRTODBLE(std::string_view text) {
  std::string t = rtrim(text);
  if (!ISNUMBER(t)) return 0;
  bool negative = false;
  if (!t.empty() && t[0] == '-') {
    negative = true;
    t.erase(0, 1);
  }
  const long L = static_cast<long>(t.size());
  const std::size_t point = t.find('.');
  const long P = point != std::string::npos ? static_cast<long>(point) : L;
  const long Q = L - P - 1;
  real result = 0;
  // Builds the value digit by digit from the text: "-12.5" has P = 2, so 1·10 + 2·1 = 12, plus
  // 5/10, giving −12.5.
  for (long i = 1; i <= P; ++i)
    result += static_cast<real>(t[static_cast<std::size_t>(i - 1)] - '0') * powq(10, static_cast<real>(P - i));
  if (P != L) {
    std::string frac = t.substr(static_cast<std::size_t>(P + 1));
    for (long i = 1; i <= Q; ++i)
      result += static_cast<real>(frac[static_cast<std::size_t>(i - 1)] - '0') / powq(10, static_cast<real>(i));
  }
  return negative ? -result : result;
}

std::int16_t STRTOINT(std::string_view text) {
  std::string t = rtrim(ltrim(text));
  if (!ISNUMBER(t)) return 0;
  bool negative = false;
  if (!t.empty() && t[0] == '-') {
    negative = true;
    t.erase(0, 1);
  }
  const int L = static_cast<int>(t.size());
  std::uint16_t sum = 0;  // 16-bit arithmetic: wraps beyond 32767
  for (int i = 1; i <= L; ++i) {
    std::uint16_t p = 1;
    for (int k = 0; k < L - i; ++k) p = static_cast<std::uint16_t>(p * 10u);
    // For example, "40000" sums to 40000 mod 65536 and reads back as −25536.
    sum = static_cast<std::uint16_t>(sum + static_cast<std::uint16_t>(t[static_cast<std::size_t>(i - 1)] - '0') * p);
  }
  if (negative) sum = static_cast<std::uint16_t>(0u - sum);
  return static_cast<std::int16_t>(sum);
}

// Negative numbers work as well: −4 % 2 is 0 (true), and −3 % 2 is −1 (false).
bool ISPAR(std::int32_t n) { return n % 2 == 0; }

namespace {
// Whole part of a double as a 32-bit integer, saturated instead of undefined.
std::int32_t to_int32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(x);
}
}  // namespace

std::string CAL_TIME(double elapsed, std::int32_t& days, std::int32_t& hours, std::int32_t& minutes,
                     double& seconds) {
  const double T = elapsed;
  // For elapsed = 90061.5: M = 1501, seconds = 1.5, H = 25, minutes = 1, days = 1, hours = 1.
  const double M = std::trunc(T / 60.0);
  seconds = std::fmod(T, 60.0);
  const double H = std::trunc(M / 60.0);
  minutes = to_int32(std::fmod(M, 60.0));
  days = to_int32(std::trunc(H / 24.0));
  hours = to_int32(std::fmod(H, 24.0));
  std::string text;
  if (days != 0) text = rtrim(text) + INTTOSTR(days) + " D  ";
  if (hours != 0) text = rtrim(text) + INTTOSTR(hours) + " H  ";
  if (minutes != 0) text = rtrim(text) + INTTOSTR(minutes) + " '  ";
  text = rtrim(text) + rtrim(format_F(seconds, 5, 2)) + " ''";
  return text;
}

// Same text, with the parts discarded.
std::string CAL_TIME(double elapsed) {
  std::int32_t d, h, m;
  double sec;
  return CAL_TIME(elapsed, d, h, m, sec);
}

}  // namespace krt
