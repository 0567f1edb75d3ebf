// The keys of the fit input file, section by section, and the checks on its
// layout that come before any value is read. A fit input file is read as
// written or refused (input error report naming the line, the key and the
// value read):
// - The file as a whole: empty or blank, written in UTF-16 or UTF-32, not
//   text (NUL bytes), or holding no section line and no key line.
// - A line that opens with "[" and is no section line "[NAME]" (a comment
//   may follow the "]"): an unclosed "[TRIM", a note "[p-type Gaussians".
// - A key line before the first section line; a section of the fit ([FUNC],
//   [TRIM], [GTO], [MTC], [MISC]) given a second time; a key given twice in
//   its section with another value (the same value twice is accepted); a key
//   line of such a section that names none of its keys (a misspelling, a
//   number without the blank before it or with a leading zero).
// - A numbered key whose number is above its count, in any section: a term's
//   above NUMBER OF FUNCTIONS (but for tabulated data, NUMBER OF FUNCTIONS
//   -1, whose term keys of [FUNC] and [TRIM] are not read), a Gaussian's above
//   NUMBER OF GAUSSIAN FUNCTIONS.
// - A key the run needs that the file does not hold, refused by name.
// Lines without "=" are comments; sections of other names are not read.
#pragma once

#include <string_view>

#include "GLOBAL/global.h"

namespace krt {

// What the number of a numbered key counts.
enum class KeyNumber { TERM, GAUSSIAN };

// Judges the run's fit input file as a whole and line by line, before any
// value is read: false, with the input error report, on a refusal (an
// unreadable file: ERR_MSG_FILE code 4).
bool CHECK_FIT_INPUT_LAYOUT(GLOBAL& s);

// Refuses a numbered key of KIND, in any section of the fit, whose number is
// above COUNT, the value of COUNT_KEY in COUNT_SECTION; with TABULATED the
// term keys of [FUNC] and [TRIM] are not judged. False on a refusal.
bool CHECK_KEY_NUMBERS(GLOBAL& s, KeyNumber KIND, int COUNT, std::string_view COUNT_SECTION,
                       std::string_view COUNT_KEY, bool TABULATED = false);

// Whether the fit input file holds KEY in SECTION.
bool HAS_KEY(const GLOBAL& s, std::string_view SECTION, std::string_view KEY);

// A key the run needs: true when the file holds it, else refused by name
// (when no input error was reported before) and false.
bool NEEDED_KEY(GLOBAL& s, std::string_view SECTION, std::string_view KEY);

}  // namespace krt
