/*
 * Holds the table of every key the five fit sections accept and judges the run's parsed copy of
 * the fit input file against it. CHECK_FIT_INPUT_LAYOUT walks the file's lines once and stops at
 * the first refusal. CHECK_KEY_NUMBERS, HAS_KEY and NEEDED_KEY then look keys up as values are
 * read. Both walks match written names to table entries through key_of alone.
 */
#include "FILES/fit_input_keys.h"

#include <set>
#include <string>
#include <vector>

#include "FILES/data_table.h"
#include "FILES/keyfile.h"
#include "FILES/reports.h"
#include "LIBRARY/text.h"

namespace krt {

namespace {

// A key of a section of the fit: a numbered key is its prefix, a blank and
// a number from 1 written without leading zeros.
struct FitKey {
  // The section name in capitals, compared directly with a folded section name.
  const char* section;
  // For a numbered key, its prefix: the written name must be this, a blank and the number.
  const char* name;
  bool numbered;
  // Which count, of terms or of Gaussians, bounds this key's number in CHECK_KEY_NUMBERS.
  KeyNumber counts;
};

// Each key name is upper-cased before it is compared (GTOs has lower case). A section name repeats
// over several entries, so fit_section stops at its first.
constexpr FitKey kKeys[] = {
    {"FUNC", "NUMBER OF FUNCTIONS", false, KeyNumber::TERM},
    {"FUNC", "NORMALIZED", false, KeyNumber::TERM},
    {"FUNC", "FDP DATA FILE", false, KeyNumber::TERM},
    {"FUNC", "R POWER OF FUNCTION", true, KeyNumber::TERM},
    {"FUNC", "R SECOND POWER OF FUNCTION", true, KeyNumber::TERM},
    {"FUNC", "FUNCTION ALPHA EXPONENT", true, KeyNumber::TERM},
    {"FUNC", "FUNCTION BETA EXPONENT", true, KeyNumber::TERM},
    {"FUNC", "FUNCTION COEFFICIENT", true, KeyNumber::TERM},
    {"FUNC", "A VALUE", true, KeyNumber::TERM},
    {"TRIM", "TRIMMING TYPE", false, KeyNumber::TERM},
    {"TRIM", "FUNCTION TRIMMING RADIUS", true, KeyNumber::TERM},
    {"TRIM", "FUNCTION DELTA VALUE", true, KeyNumber::TERM},
    {"GTO", "NUMBER OF GAUSSIAN FUNCTIONS", false, KeyNumber::GAUSSIAN},
    {"GTO", "AUTO INITIAL EXP", false, KeyNumber::GAUSSIAN},
    {"GTO", "INITIAL EXP FITTED AT RADIUS", false, KeyNumber::GAUSSIAN},
    {"GTO", "R POWER OF GTO", true, KeyNumber::GAUSSIAN},
    {"GTO", "GTOs INITIAL EXPONENT", true, KeyNumber::GAUSSIAN},
    {"GTO", "GTOs EXPONENT FIXED", true, KeyNumber::GAUSSIAN},
    {"MTC", "INITIAL MONTECARLO", false, KeyNumber::GAUSSIAN},
    {"MTC", "MONTECARLO TYPE", false, KeyNumber::GAUSSIAN},
    {"MTC", "POINTS NUMBER", false, KeyNumber::GAUSSIAN},
    {"MTC", "MONTECARLO EXP GTO", true, KeyNumber::GAUSSIAN},
    {"MTC", "LOWEST MONTECARLO EXP", true, KeyNumber::GAUSSIAN},
    {"MTC", "HIGHEST MONTECARLO EXP", true, KeyNumber::GAUSSIAN},
    {"MISC", "NUMBER OF ITERATIONS", false, KeyNumber::TERM},
    {"MISC", "CALCULATION METHOD", false, KeyNumber::TERM},
    {"MISC", "EXIT CRITERIA", false, KeyNumber::TERM},
    {"MISC", "EXIT VALUE", false, KeyNumber::TERM},
    {"MISC", "GRAPH POINTS", false, KeyNumber::TERM},
    {"MISC", "FIT CRITERIA POW", false, KeyNumber::TERM},
};

// Numbers above this are all beyond any count.
constexpr long kLargeNumber = 1000000000L;

std::string upper(std::string_view text) {
  std::string t(text);
  CMAYMIN(t, 1);
  return t;
}

// Lines of a section of any other name are skipped by both walks.
bool fit_section(const std::string& folded) {
  for (const FitKey& k : kKeys)
    if (folded == k.section) return true;
  return false;
}

// The key of SECTION (folded) that KEY (as written) names, and its number
// (0 for a key without one); null for none.
const FitKey* key_of(const std::string& section, const std::string& key, long& number) {
  const std::string name = KeyFileText::folded(key);
  number = 0;
  for (const FitKey& k : kKeys) {
    if (section != k.section) continue;
    const std::string prefix = upper(k.name);
    if (!k.numbered) {
      if (name == prefix) return &k;
      continue;
    }
    // The name must exceed the prefix by a blank and at least one digit, so digits below is never
    // empty: "A VALUE 3" gives 3, while "A VALUE3" and "A VALUE 03" match no key.
    if (name.size() < prefix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0 || name[prefix.size()] != ' ')
      continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size() + 1);
    if (digits.front() == '0' || digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    // Nine digits at most always fit in a long.
    number = digits.size() > 9 ? kLargeNumber : std::stol(std::string(digits));
    return &k;
  }
  return nullptr;
}

// Null when the run holds no parsed copy of the file.
const KeyFileText* fit_input(const GLOBAL& s) { return RUN_KEYFILE(s, s.FILE_NAMES[DAT_FILE]); }

// Trailing blanks are dropped, so messages can be joined with single blanks.
std::string message(GLOBAL& s, int n) { return rtrim(MESSAGE(s, n)); }

// A key with a byte that is not printable ASCII: a no-break space, a
// typographic character, a control character.
bool odd_character(std::string_view key) {
  // Adds a second reason to a refused key, since such a byte makes a key look right while matching
  // none.
  for (const char c : key)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return true;
  return false;
}

// The message that says what the file is when it cannot hold a fit's keys;
// 0 when its bytes are text.
int whole_file_fault(const KeyFileText& dat) {
  using std::string_view_literals::operator""sv;
  // The four-byte openings are tested first, since the first of them also starts with a two-byte
  // opening tested next.
  const std::string_view head = dat.head();
  if (head.starts_with("\xFF\xFE\0\0"sv) || head.starts_with("\0\0\xFE\xFF"sv)) return 1503;
  if (head.starts_with("\xFF\xFE"sv) || head.starts_with("\xFE\xFF"sv)) return 1502;
  // A line with NUL bytes decides the message by its text width, or by its length when it holds
  // nothing but NULs; any other such line gets the general message.
  if (!dat.nul_line().empty()) {
    const std::string& line = dat.nul_line();
    const bool nul_only = line.find_first_not_of('\0') == std::string::npos;
    if (data_text_width(line) == 4 || (nul_only && line.size() == 3)) return 1503;
    if (data_text_width(line) == 2 || (nul_only && line.size() == 1)) return 1502;
    return 2234;
  }
  // Blank is judged before empty of lines, so a file of blanks gets its own message.
  if (dat.blank()) return 2233;
  if (dat.lines().empty()) return 2235;
  return 0;
}

}  // namespace

bool CHECK_FIT_INPUT_LAYOUT(GLOBAL& s) {
  const KeyFileText* dat = fit_input(s);
  if (dat == nullptr) {
    ERR_MSG_FILE(s, s.FILE_NAMES[DAT_FILE], 4);
    s.INPUT_ERROR = 1;
    return false;
  }
  if (const int what = whole_file_fault(*dat); what != 0) {
    ERR_MSG_DAT_FILE(s, what);
    return false;
  }
  // Only fit sections are refused when repeated; a section of another name may appear twice.
  std::set<std::string> seen;
  bool in_a_section = false;
  for (const KeyFileText::Line& line : dat->lines()) {
    if (line.no_section) {
      ERR_MSG_DAT_LINE(s, "", "", &line, {message(s, 2351)});
      return false;
    }
    if (line.section) {
      in_a_section = true;
      const std::string name = KeyFileText::folded(line.name);
      // Folded names, so [func] after [FUNC] is a repeat.
      if (fit_section(name) && !seen.insert(name).second) {
        ERR_MSG_DAT_LINE(s, line.name, "", &line, {message(s, 2237)});
        return false;
      }
      continue;
    }
    // A key line before any section line.
    if (!in_a_section) {
      ERR_MSG_DAT_LINE(s, "", line.name, &line, {message(s, 2240)});
      return false;
    }
    if (!fit_section(line.in)) continue;
    long number = 0;
    if (key_of(line.in, line.name, number) == nullptr) {
      std::vector<std::string> why{message(s, 2241)};
      if (odd_character(line.name)) why.push_back(message(s, 2242));
      ERR_MSG_DAT_LINE(s, line.in, line.name, &line, why);
      return false;
    }
    // A key written twice is refused only when the values differ, and the refusal names the
    // earlier line's number and value.
    const KeyFileText::Line* first = dat->line_of(line.in, line.name);
    if (first != nullptr && first != &line && first->value != line.value) {
      ERR_MSG_DAT_LINE(s, line.in, line.name, &line,
                       {message(s, 2238) + " " + std::to_string(first->number) + " " + message(s, 2239) + " \"" +
                        first->value + "\""});
      return false;
    }
  }
  return true;
}

bool CHECK_KEY_NUMBERS(GLOBAL& s, KeyNumber KIND, int COUNT, std::string_view COUNT_SECTION,
                       std::string_view COUNT_KEY, bool TABULATED) {
  const KeyFileText* dat = fit_input(s);
  // An unreadable file was already refused by the layout check.
  if (dat == nullptr) return true;
  for (const KeyFileText::Line& line : dat->lines()) {
    if (line.section || !fit_section(line.in)) continue;
    long number = 0;
    const FitKey* key = key_of(line.in, line.name, number);
    // Example: NUMBER OF FUNCTIONS=2 and "A VALUE 3" give 3 > 2, so the line is refused.
    if (key == nullptr || !key->numbered || key->counts != KIND || number <= COUNT) continue;
    // With a table only the term keys pass; Gaussian keys are still judged.
    if (TABULATED && KIND == KeyNumber::TERM) continue;
    const KeyFileText::Line* count = dat->line_of(COUNT_SECTION, COUNT_KEY);
    // The count as written in the file where it is present, else COUNT itself.
    const std::string given = std::string(COUNT_KEY) + "=" + (count != nullptr ? count->value : std::to_string(COUNT));
    ERR_MSG_DAT_LINE(s, line.in, line.name, &line, {message(s, 2243) + " " + given + " [" + std::string(COUNT_SECTION) + "]."});
    return false;
  }
  return true;
}

bool HAS_KEY(const GLOBAL& s, std::string_view SECTION, std::string_view KEY) {
  const KeyFileText* dat = fit_input(s);
  return dat != nullptr && dat->line_of(SECTION, KEY) != nullptr;
}

bool NEEDED_KEY(GLOBAL& s, std::string_view SECTION, std::string_view KEY) {
  if (HAS_KEY(s, SECTION, KEY)) return true;
  // Once an error stands, later missing keys are not reported, so the report names only the first.
  if (s.INPUT_ERROR == 0) ERR_MSG_DAT_LINE(s, SECTION, KEY, nullptr, {message(s, 2232)});
  return false;
}

}  // namespace krt
