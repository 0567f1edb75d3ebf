// Typed key values: read one key through READVALUE, check it, convert it and
// report the first bad value of a run (error report, INPUT_ERROR set). A
// value is one number: one written with a comma (1,5, 2,500, 3,0) is refused
// as a data file refuses a number that reads as another, and so is a value
// with more after its number ("1 2" is told that it holds more than one
// number, "1.5 au" that it is no number). After
// a report the readers return 0 (an empty text for options), so a bad count
// never sizes an array or a loop; the caller's next gate stops the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "FILES/input_ranges.h"
#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// Whole number in MIN..MAX (a negative MAX stands for 1000000), checked as a
// real before any conversion. A blank value gives 0 without a report where 0
// is in MIN..MAX, unless the key is mandatory; elsewhere it is reported as
// out of range, as a 0 written out would be.
std::int32_t READVALUE_INT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                           std::int32_t MIN, std::int32_t MAX, bool MANDATORY = false);

// The same for a key of the shared table of ranges.
std::int32_t READVALUE_INT(GLOBAL& s, const std::string& FILE, const IntegerKeyRange& RANGE);

// Real value (D or E exponent); a blank value gives 0.
real READVALUE_REAL(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY);

// One of the one-letter options of OPT_VALUES ("Y,N", "N,T,H,S"), the first
// NOPT of them, compared case-exact with trailing blanks ignored. Returns the
// value as read.
std::string READVALUE_GEN(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                          std::string_view OPT_VALUES, int NOPT);

}  // namespace krt
