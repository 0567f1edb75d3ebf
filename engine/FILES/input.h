// The fit input reader: every setting of a run from the fit input file
// DAT_FILE, checked in a fixed order, into the shared state. The file's
// layout is judged first, and a key the run needs must stand in it
// (FILES/fit_input_keys.h). The first bad value or contradiction is reported
// (error report, INPUT_ERROR 1).
#pragma once

#include <string>

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// Reads and checks the fit input file and fills s (F, G and the per-Gaussian
// arrays, the settings, the derived radii and trimming settings).
void INPUT_DATA(GLOBAL& s);

// Reads the tabulated data file NAME into F (N rows and one zero row) by
// the data-file rule (FILES/data_table.h) and sets FDP_POINTS, RMAX, RMIN,
// R_SCALE, GRAPH_RMAX, NUM_FUNCTIONS 1 and FDP_MODE. On a refusal writes the
// report of a data file not found (the path looked for, a relative NAME
// taken from the folder the engine runs in), or the file error report
// (code 3: the file cannot be read; code 2: the refused
// row in BAD_DATA_LINE, 0 for the count, with what is wrong and the rule it
// breaks), or for a table with nothing to fit the input error report on the
// key FDP DATA FILE of DAT_FILE (code 7), and sets INPUT_ERROR.
void READ_FDP_FILE(GLOBAL& s, const std::string& NAME);

// Radial scale from the decay radius: 1.5 RMAX from 16 on, 2 RMAX from 5,
// 5 RMAX from 1, 5.0 from 0.01, else 1.0.
real R_SCALE_OF(real RMAX);

}  // namespace krt
