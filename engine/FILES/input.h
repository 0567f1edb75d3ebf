// The fit input reader: every setting of a run from the fit input file
// DAT_FILE, checked in a fixed order, into the shared state. The first bad
// value or contradiction is reported (error report, INPUT_ERROR 1).
#pragma once

#include <string>
#include <string_view>

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// Reads and checks the fit input file and fills s (F, G and the per-Gaussian
// arrays, the settings, the derived radii and trimming settings).
void INPUT_DATA(GLOBAL& s);

// Reads the tabulated data file NAME into F (N rows and one zero row) and
// sets FDP_POINTS, RMAX, RMIN, R_SCALE, GRAPH_RMAX, NUM_FUNCTIONS 1 and
// FDP_MODE. On a failure writes the file error report (code 3: the file
// cannot be read; code 2: the first bad row in BAD_DATA_LINE, 0 for a
// missing or bad row count) and sets INPUT_ERROR. The count line is the
// first line that is not blank (fdp_row_count); radii strictly ascending
// and equally spaced (relative 1e-9).
void READ_FDP_FILE(GLOBAL& s, const std::string& NAME);

// Largest number of rows of a tabulated data file.
inline constexpr int MAX_FDP_POINTS = 1000000;

// The number of rows a count line gives: the line, blanks and tabs around
// it aside, is one number (sign, digits with a decimal point, an exponent
// after E, e, D, d or a bare sign) whose value is a whole number from 2 to
// MAX_FDP_POINTS; the value is judged exactly from its digits. 0 for any
// other line, -1 for a whole number above MAX_FDP_POINTS. The front end's
// preview applies the same rule.
int fdp_row_count(std::string_view line);

// Radial scale from the decay radius: 1.5 RMAX from 16 on, 2 RMAX from 5,
// 5 RMAX from 1, 5.0 from 0.01, else 1.0.
real R_SCALE_OF(real RMAX);

}  // namespace krt
