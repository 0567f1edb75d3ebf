// Text and number utilities of the engine: trimming, the case-blind key
// comparison, option-list splitting, console rules, file-name extraction, the
// number-to-text conversions and tests, and the elapsed-time text.
//
// Texts are std::string: nothing is cut to a fixed length, and results carry
// no padding blanks (callers that joined trimmed fixed-length texts get the
// same characters).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// Blank means the space character here, as in the key files and reports.
std::string rtrim(std::string_view s);  // trailing blanks removed
std::string ltrim(std::string_view s);  // leading blanks removed
std::string trim(std::string_view s);   // both

// Case folding in place: MODE 1 upper case, 0 lower case, others nothing.
// Only a-z / A-Z are folded; a zero character becomes a blank in modes 0, 1.
void CMAYMIN(std::string& C, int MODE);

// Case-blind comparison with trailing blanks ignored. Upper-cases both
// arguments in place (pass copies when the text must stay).
bool COMPARESTR(std::string& C1, std::string& C2);

// Cuts text (leading blanks removed) at the first character of SEPARATOR.
// Runs of separators collapse; a leading or trailing separator gives an
// empty part. Part k (1-based) goes to SUBSTRING[k]; SUBSTRING grows to at
// least 51 entries (slot 0 unused) and entries after the last part keep what
// they held. At most 50 parts; the 50th takes the rest of the text.
void SPLIT(std::string_view text, std::string_view SEPARATOR, std::vector<std::string>& SUBSTRING);

// The console of the calculation on the calling thread: standard output, or
// the text a ConsoleCapture alive on this thread holds. Every line a fit
// writes while it runs goes here, so that a fit run beside another on a
// thread of its own can keep its lines together.
std::ostream& console();

// While an object of this class lives, console() on its thread writes into
// the object; text() gives what was written, to be written out in its turn.
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  std::string text() const;

 private:
  std::unique_ptr<std::ostringstream> held_;
  std::ostream* outer_;
};

// Console rules, written to an output unit (0: the console for BLANKLINES).
void BLANKLINES(int N, int UNIT);
void CHARDASH(int WIDTH, int UNIT, int STYLE);
void SPLITTER(int WIDTH, int STYLE, int N, int UNIT);

// Extracts a file name into s.FDP_FILE_GLOBAL: MODE 1 the characters after
// the last "/" or "\" (each echoed on the console), otherwise the characters
// up to the first blank.
void GETFILENAME(GLOBAL& s, std::string_view PATH, int MODE);

// Decimal digits of n, with a minus sign when negative.
std::string INTTOSTR(std::int32_t n);
// Free-form text of a double-precision value (see format_list_double).
std::string REALTOSTR(double x);
// True when a free-form read of one real from the text succeeds (a leading
// comma or slash counts as success, a blank text does not).
bool ISNUMBER(std::string_view text);
// True when x has no fractional part (also for NaN and infinities).
bool ISINT(real x);
// Digit-by-digit conversions that know no exponents (kept for completeness).
real STRTODBLE(std::string_view text);
std::int16_t STRTOINT(std::string_view text);
// True when n is even.
bool ISPAR(std::int32_t n);

// Elapsed time as days, hours, minutes and seconds, and as the short report
// text: 75.5 -> "1 '15.50 ''", 5.25 -> " 5.25 ''", 90061 -> "1 D1 H1 ' 1.00 ''".
std::string CAL_TIME(double elapsed, std::int32_t& days, std::int32_t& hours, std::int32_t& minutes,
                     double& seconds);
std::string CAL_TIME(double elapsed);

}  // namespace krt
