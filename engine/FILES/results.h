// The results writer: the results report <project>.RES, the fitted expansion
// "G(r).RES", the reference terms "F(r).RES", the graph description file
// <project>.DIB and the gnuplot files <project>.GNU and <project>.PLT, all
// beside the fit input file.
//
// Every file is made whole in memory, then written and flushed under a
// temporary name of its own beside its place (FILES/whole_file.h); only when
// every one of them is written do they go into place, one rename after the
// other, the report last, so that the files of one run land together. When a
// file cannot be written, the writer replaces the results report by a short error
// report beside an empty graph description file and no other result file
// (ERR_MSG_WRITE) and throws RuntimeStop, so the
// run ends with a non-zero exit status and never leaves a report that looks
// good but is cut short, nor one result beside another run's. When not even
// the error report can be put into place, no file of the result set is left
// (REMOVE_RESULT_SET).
#pragma once

#include <string>

#include "GLOBAL/global.h"
#include "LIBRARY/format.h"

namespace krt {

// The texts of a finished fit's result files, each made whole in memory
// before any of them goes into place.
struct RESULT_TEXTS {
  std::string report;  // <project>.RES
  std::string gr;      // "G(r).RES"
  std::string dib;     // <project>.DIB
  std::string gnu;     // <project>.GNU
  std::string plt;     // <project>.PLT
  std::string fr;      // "F(r).RES" (none for tabulated data)
};

// The whole result set of a finished fit, as the engine's run ends. The
// texts are made first, by WRITE_RES, GRAPH_FILE and GNUPLOT_FILE in that
// order. When any of them would hold a number as NaN or Infinity, or a fit
// error it prints is below 0, the run ends as a malfunction instead: the
// malfunction report names the cause,
// NUM_ERROR is 1, nothing else is written, and the result is false.
// Otherwise "G(r).RES", "F(r).RES" (not for tabulated data), the graph
// description file and the gnuplot files go into place together, the report
// last (until then the malfunction report written in advance stands), and
// the result is true.
bool WRITE_RESULTS(GLOBAL& s);

// Whether the initial error (ERROR_INITIAL), which every results report
// prints in double precision, fits there. When it does not, no fit can end
// well: the run ends at once as the malfunction WRITE_RESULTS would name
// (NUM_ERROR 1, the malfunction report naming its cause) and the result is
// false. A run that already has a malfunction is left as it is (true).
bool INITIAL_ERROR_FITS_THE_REPORT(GLOBAL& s);

// The steps of WRITE_RESULTS, each filling its texts; none writes a file.
// The results report and "G(r).RES". Sorts the Gaussians by descending
// exponent for the report (every field of a Gaussian moves together), while
// "G(r).RES" keeps them in the order of the fit input file. Sets an
// ITER_DONE below 1 to 1.
void WRITE_RES(GLOBAL& s, RESULT_TEXTS& texts);
// "G(r).RES": F_NORM, G_NORM, GRAPH_RMAX, then BETA and COEF of each of the
// given Gaussians (1-based, NUM_GAUSSIANS of them). The file has no powers
// of r: its readers pair line pair j with Gaussian j of the fit input file,
// so the Gaussians must be in that order.
void WRITE_GR(const GLOBAL& s, const Array1<RADIAL_TERM>& gaussians, RESULT_TEXTS& texts);
// The graph description file: the three sampled curves F(r), trimmed F(r)
// and G(r) (the console gets the blank line before each curve).
void GRAPH_FILE(GLOBAL& s, RESULT_TEXTS& texts);
// The gnuplot data and script, read from the text of the graph description
// file that GRAPH_FILE made.
void GNUPLOT_FILE(GLOBAL& s, RESULT_TEXTS& texts);

// "F(r).RES": COEF of each reference term as the fit used them (the
// normalisation of the reference terms sets them, before the fit).
void WRITE_FR(const GLOBAL& s, RESULT_TEXTS& texts);

// The radius a radius scan's run started from (START_FITTED_AT_RADIUS) as
// the report and the console write it: as the radii of the range lines, with
// the digits it needs.
std::string SCAN_RADIUS_TEXT(real radius);

// The line of a radius scan's run after the first that says where its starts
// came from: message 2897 and the radius it was fitted at
// (START_FITTED_AT_RADIUS), or, from automatic exponents, message 2904 (the
// three starts). No line (no item) for any other run.
FreeLine SCAN_START_LINE(const GLOBAL& s);

// The text of the results report (CR LF line ends) as WRITE_RES makes it;
// sorts the Gaussians as WRITE_RES does.
std::string RESULTS_REPORT_TEXT(GLOBAL& s);

}  // namespace krt
