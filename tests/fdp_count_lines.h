// Count lines of a tabulated data file and the number of rows each gives
// (0: refused, -1: a whole number above the largest count). The count is
// the line's first value; what follows it on its line is ignored. The
// engine's reader and the front end's preview are both checked against this
// one table, so that the preview refuses exactly the counts the engine
// refuses.
#pragma once

namespace krt_fdp_cases {

struct CountLine {
  const char* line;
  int rows;
};

inline constexpr CountLine kCountLines[] = {
    {"2", 2},
    {"3", 3},
    {"  1000000\t", 1000000},
    {"+7", 7},
    {"0007", 7},
    {"2.0", 2},
    {"2.", 2},
    {"20E-1", 2},
    {"2E0", 2},
    {"2e+2", 200},
    {"2D3", 2000},
    {"2d-0", 2},
    {"5+1", 50},
    {"1000-3", 0},
    {"0.5E1", 5},
    {".3E1", 3},
    {"20000000000000000000000000000000000000E-37", 2},
    {"1E6", 1000000},
    {"2.5", 0},
    {"1000000.6", 0},
    {"2.00000000000000000000000000000000000001", 0},
    {"1", 0},
    {"0", 0},
    {"-0", 0},
    {"-3", 0},
    {".5", 0},
    {"0E999999999999999999", 0},
    {"2E-999999999999999999", 0},
    {"1000001", -1},
    {"10000000", -1},
    {"1E+300", -1},
    {"1E99999", -1},
    {"", 0},
    {"   ", 0},
    {".", 0},
    {"E5", 0},
    {"3E", 0},
    {"3E+", 0},
    {"3 rows", 3},
    {"3,", 3},
    {"3 4", 3},
    {"40 rows", 40},
    {"40,", 40},
    {"40 0 0 0", 40},
    {"40\t! rows", 40},
    {"1E6 1E7", 1000000},
    {"1E7 40", -1},
    {"0.1 1.0 0 0", 0},  // a table without its count line
    {"2 1 0 0", 2},      // the same, starting at a whole radius: its radius is the count
    {"1,2,3,4", 0},
    // A count written with a comma must be the count however it is read.
    {"31,0", 31},
    {"2,0 rows", 2},
    {"2,500", 0},
    {"1,000", 0},
    {"2,500.0", 0},
    {"1.000,0", 0},
    {"2,5e1", 0},
    {"20,0e-1", 0},
    {",40", 0},
    {"40;", 0},
    {"rows 40", 0},
    {"three", 0},
    {"0x10", 0},
    {"1_000", 0},
    {"\xC2\xA0" "5", 0},  // a no-break space is not a blank
};

}  // namespace krt_fdp_cases
