#include "FILES/typed.h"

#include <vector>

#include "FILES/data_table.h"
#include "FILES/keyfile.h"
#include "FILES/reports.h"
#include "LIBRARY/text.h"

namespace krt {

namespace {

// A value holds one number. A word written with a comma that reads as
// another number (1,5 or 2,500; data_comma_misread) is refused as a data
// file refuses it, and so is any comma after a number (3,0, or 1,2,3 as a
// list): the decimal mark is the point and a key takes one value. True when
// refused.
bool comma_refused(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                   const std::string& value) {
  std::string word;
  if (!data_comma_misread(value, word)) {
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos || read_list_real(value).status != ListStatus::Value) return false;
    const std::size_t blank = value.find_last_of(" \t", comma);
    const std::size_t start = blank == std::string::npos ? 0 : blank + 1;
    word = value.substr(start, value.find_first_of(" \t", comma) - start);
  }
  ERR_MSG_COMMA_INPUT(s, FILE, SECTION, KEY, word);
  return true;
}

// Nothing but blanks follows the number READ of VALUE: "1 2" or "1.5 au" is
// no number, so it is refused rather than read as its first word.
bool rest_blank(const std::string& value, const ListReal& read) {
  return trim(std::string_view(value).substr(read.next)).empty();
}

// The code of ERR_MSG_NUM_INPUT for a number READ of VALUE that more text
// follows: 4 when that text begins with another number ("200 300"), else
// CODE (not a number, not a whole number).
int more_than_one(const std::string& value, const ListReal& read, int code) {
  return read_list_real(value, read.next).status == ListStatus::Value ? 4 : code;
}

}  // namespace

std::int32_t READVALUE_INT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                           std::int32_t MIN, std::int32_t MAX, bool MANDATORY) {
  const std::string value = READVALUE(s, FILE, SECTION, KEY);
  if (trim(value).empty()) {
    // A blank reads as 0, which is refused where the key has no 0.
    if (MANDATORY || MIN > 0) ERR_MSG_NUM_INPUT(s, FILE, SECTION, KEY, 3, MIN, MAX);
    return 0;
  }
  if (comma_refused(s, FILE, SECTION, KEY, value)) return 0;
  const ListReal read = read_list_real(value);
  if (read.status != ListStatus::Value) {
    // Not a number (a leading comma or slash leaves no number either).
    ERR_MSG_NUM_INPUT(s, FILE, SECTION, KEY, 2, 0, 0);
    return 0;
  }
  if (!rest_blank(value, read)) {
    ERR_MSG_NUM_INPUT(s, FILE, SECTION, KEY, more_than_one(value, read, 2), 0, 0);
    return 0;
  }
  if (!ISINT(read.value) || !isfinite(read.value)) {
    ERR_MSG_NUM_INPUT(s, FILE, SECTION, KEY, 2, 0, 0);
    return 0;
  }
  const real high = MAX < 0 ? real(1000000) : real(MAX);
  if (read.value < real(MIN) || read.value > high) {
    ERR_MSG_NUM_INPUT(s, FILE, SECTION, KEY, 3, MIN, MAX);
    return 0;
  }
  return static_cast<std::int32_t>(read.value);
}

std::int32_t READVALUE_INT(GLOBAL& s, const std::string& FILE, const IntegerKeyRange& RANGE) {
  return READVALUE_INT(s, FILE, RANGE.section, RANGE.key, RANGE.min, RANGE.max, RANGE.mandatory);
}

real READVALUE_REAL(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY) {
  const std::string value = READVALUE(s, FILE, SECTION, KEY);
  if (trim(value).empty()) return 0;
  if (comma_refused(s, FILE, SECTION, KEY, value)) return 0;
  const ListReal read = read_list_real(value);
  if (read.status == ListStatus::Value && rest_blank(value, read)) return read.value;
  ERR_MSG_NUM_INPUT(s, FILE, SECTION, KEY, read.status == ListStatus::Value ? more_than_one(value, read, 1) : 1, 0, 0);
  return 0;
}

std::string READVALUE_GEN(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                          std::string_view OPT_VALUES, int NOPT) {
  static std::vector<std::string> options(51);  // options of earlier calls stay beyond the list
  SPLIT(OPT_VALUES.substr(0, 10), ",", options);
  for (auto& o : options) o = o.substr(0, 1);
  const std::string value = READVALUE(s, FILE, SECTION, KEY);
  const std::string trimmed = rtrim(value);
  for (int i = 1; i <= NOPT && i <= 50; ++i)
    if (trimmed == options[static_cast<std::size_t>(i)]) return value;
  ERR_MSG_STR_INPUT(s, FILE, SECTION, KEY, options, NOPT);
  return value;
}

}  // namespace krt
