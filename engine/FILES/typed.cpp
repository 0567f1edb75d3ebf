#include "FILES/typed.h"

#include <vector>

#include "FILES/data_table.h"
#include "FILES/keyfile.h"
#include "FILES/reports.h"
#include "LIBRARY/text.h"

namespace krt {

std::int32_t READVALUE_INT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                           std::int32_t MIN, std::int32_t MAX, bool MANDATORY) {
  const std::string value = READVALUE(s, FILE, SECTION, KEY);
  if (trim(value).empty()) {
    if (MANDATORY) ERR_MSG_NUM_INPUT(s, FILE, SECTION, KEY, 3, MIN, MAX);
    return 0;
  }
  if (std::string word; data_comma_misread(value, word)) {
    ERR_MSG_COMMA_INPUT(s, FILE, SECTION, KEY, word);
    return 0;
  }
  const ListReal read = read_list_real(value);
  if (read.status != ListStatus::Value) {
    // Not a number (a leading comma or slash leaves no number either).
    ERR_MSG_NUM_INPUT(s, FILE, SECTION, KEY, 2, 0, 0);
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

real READVALUE_REAL(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY) {
  const std::string value = READVALUE(s, FILE, SECTION, KEY);
  if (trim(value).empty()) return 0;
  if (std::string word; data_comma_misread(value, word)) {
    ERR_MSG_COMMA_INPUT(s, FILE, SECTION, KEY, word);
    return 0;
  }
  const ListReal read = read_list_real(value);
  if (read.status == ListStatus::Value) return read.value;
  ERR_MSG_NUM_INPUT(s, FILE, SECTION, KEY, 1, 0, 0);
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
