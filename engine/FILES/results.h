// The results writer: the results report <project>.RES, the fitted expansion
// "G(r).RES", the reference terms "F(r).RES", the graph description file
// <project>.DIB and the gnuplot files <project>.GNU and <project>.PLT, all
// beside the fit input file.
//
// Every file is put into place whole (FILES/whole_file.h). When a file
// cannot be written, the writer replaces the results report by a short error
// report, empties the graph description file and throws RuntimeStop, so the
// run ends with a non-zero exit status and never leaves a report that looks
// good but is cut short.
#pragma once

#include <string>

#include "GLOBAL/global.h"

namespace krt {

// The whole result set of a finished fit, as the engine's run ends. Every
// file's text is made first, as WRITE_RES, GRAPH_FILE and GNUPLOT_FILE make
// it (the report sorts the Gaussians for the files after it). When any of
// them would hold a number as NaN or Infinity, the run ends as a malfunction
// instead: the malfunction report names the cause, NUM_ERROR is 1, nothing
// else is written, and the result is false. Otherwise "G(r).RES", the graph
// description file and the gnuplot files go into place, the report last
// (until then the malfunction report written in advance stands), and the
// result is true.
bool WRITE_RESULTS(GLOBAL& s);

// Whether the initial error (ERROR_INITIAL), which every results report
// prints in double precision, fits there. When it does not, no fit can end
// well: the run ends at once as the malfunction WRITE_RESULTS would name
// (NUM_ERROR 1, the malfunction report naming its cause) and the result is
// false. A run that already has a malfunction is left as it is (true).
bool INITIAL_ERROR_FITS_THE_REPORT(GLOBAL& s);

// The results report of a finished fit. Sorts the Gaussians by descending
// exponent (every field of a Gaussian moves together), writes the report,
// then "G(r).RES" with the Gaussians in the order of the fit input file, then
// renames the report into place. Sets an ITER_DONE below 1 to 1.
void WRITE_RES(GLOBAL& s);
// "G(r).RES": F_NORM, G_NORM, GRAPH_RMAX, then BETA and COEF of each Gaussian
// as G holds them. The file has no powers of r: its readers pair line pair j
// with Gaussian j of the fit input file, so G must be in that order.
void WRITE_GR(GLOBAL& s);
// The same for the given Gaussians (1-based, NUM_GAUSSIANS of them) in place
// of G.
void WRITE_GR(GLOBAL& s, const Array1<RADIAL_TERM>& gaussians);
// "F(r).RES": COEF of each reference term.
void WRITE_FR(GLOBAL& s);
// <project>.DIB: the three sampled curves F(r), trimmed F(r) and G(r).
void GRAPH_FILE(GLOBAL& s);
// <project>.GNU and <project>.PLT, from the graph description file.
void GNUPLOT_FILE(GLOBAL& s);

// The text of the results report (CR LF line ends) as WRITE_RES writes it;
// sorts the Gaussians as WRITE_RES does. Writes no file.
std::string RESULTS_REPORT_TEXT(GLOBAL& s);

}  // namespace krt
