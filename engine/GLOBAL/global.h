// The engine's shared state (module GLOBAL): the term arrays F and G, the
// per-Gaussian work arrays, the settings read from the fit input file, the
// derived radii, the results, the error flags, the language and the file
// names. Routines take the state by reference; a test builds a fresh one with
// `GLOBAL s;`.
//
// Indexing: every array is 1-based with an unused slot 0 (an array of n
// elements is a std::vector of n + 1), so formulas keep their indices. DERV2
// is an NG x NG matrix with the same convention (Matrix1). F, which holds a
// row per data row of a tabulated reference function, is a SharedArray1:
// copies of the state share its rows until one of them writes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GLOBAL/shared_array.h"
#include "quad.h"

namespace krt {

class SideBySide;

// One reference term (or one row of tabulated data) in F, one Gaussian in G
// and GAUX. Fourteen fields in the designed order.
struct RADIAL_TERM {
  real FACTOR = 0;          // 1.0 for every record; read by nothing
  real COEF = 0;            // coefficient
  real R_POWER = 0;         // power of |A - r| (F) or of r (G)
  real R_SECOND_POWER = 0;  // power q of r (F only)
  real ALPHA = 0;           // alpha of exp(-alpha r)
  real BETA = 0;            // beta of exp(-beta r^2)
  real A_VALUE = 0;         // A (F only)
  real TRIM_RADIUS = 0;     // trimming radius R
  real TRIM_DELTA = 0;      // width D of the fade region
  std::int32_t FIXED = 0;   // G: -1 fixed exponent, 0 free
  real DATA_R = 0;          // tabulated data: radius
  real DATA_F = 0;          // tabulated data: F(r)
  real DATA_SLOPE = 0;      // tabulated data: dF/dr
  real DATA_COL4 = 0;       // tabulated data: fourth number; read by nothing

  bool is_fixed() const { return (FIXED & 1) != 0; }
};

// 1-based vector: slot 0 unused.
template <class T>
using Array1 = std::vector<T>;

template <class T>
inline void alloc1(Array1<T>& a, int n) {
  a.assign(static_cast<std::size_t>(n < 0 ? 0 : n) + 1, T{});
}

// 1-based dense matrix, stored column after column.
struct Matrix1 {
  int rows = 0, cols = 0;
  std::vector<real> data;
  void alloc(int r, int c) {
    rows = r;
    cols = c;
    data.assign(static_cast<std::size_t>(r) * static_cast<std::size_t>(c), real(0));
  }
  real& operator()(int i, int j) { return data[static_cast<std::size_t>(j - 1) * rows + (i - 1)]; }
  real operator()(int i, int j) const { return data[static_cast<std::size_t>(j - 1) * rows + (i - 1)]; }
};

// Indices into FILE_NAMES (1..16).
enum FileIndex : int {
  PATH = 1,
  BASENAME = 2,
  FILENAME = 3,
  DAT_FILE = 9,
  RES_FILE = 10,
  DIB_FILE = 11,
  PLT_FILE = 12,
  GNU_FILE = 13,
  GR_FILE = 14,
  FR_FILE = 15,
  LNG_FILE = 16,
};

// The key files read in a run, each read once (FILES/keyfile.h).
struct KeyFiles;
std::shared_ptr<KeyFiles> NEW_KEY_FILES();

// The tabulated data as the overlap integrals take it (NUMERICALINT/tabulated_table.h).
class TabulatedTable;

struct GLOBAL {
  // Term arrays. Copies of the state share the rows of F (SharedArray1).
  SharedArray1<RADIAL_TERM> F;  // NF, or N + 1 for tabulated data
  Array1<RADIAL_TERM> G;        // NG
  Array1<RADIAL_TERM> GAUX;     // NG, backup of G for exit criterion 2

  // Per-Gaussian and per-term work arrays.
  Array1<real> BETAI;
  Array1<real> DERV1;
  Matrix1 DERV2;
  Array1<real> DERV1AUX;
  Array1<int> MONTCARLOYN;
  Array1<real> MONTCARLOINIEXP;
  Array1<real> MONTCARLOENDEXP;
  Array1<real> MONTCARLOEXP;
  Array1<real> REVSTWFACTOR;
  Array1<real> STWFACTOR;

  // Language and file names.
  std::string LANGUAGE;
  std::string FILE_NAMES[17];  // 1..16, slot 0 unused
  // The fit input file and the language file as this run read them; copies
  // of the state share them.
  std::shared_ptr<KeyFiles> KEY_FILES = NEW_KEY_FILES();

  // Settings and derived values.
  char NORMALIZED = 0;
  std::int8_t NONNEG_LIMITS = 0;
  int NUM_FUNCTIONS = 0;
  int NUM_GAUSSIANS = 0;
  int NUM_ITERATIONS = 0;
  int ITER_DONE = 0;
  char TRIM_TYPE = 0;
  char TRIM_ON = 0;
  char INITIAL_MC = 0;
  real MAX_DELTA = 0;
  real RMIN = 0;
  real RMAX = 0;
  real TRIM_RMIN = 0;
  real TRIM_RMAX = 0;
  char SAME_TRIM = 0;
  real R_SCALE = 0;
  real GRAPH_RMAX = 0;
  // A decay radius found on a grid of the function's own, from which the
  // automatic exponents are peeled where it comes first: of an analytic F(r)
  // followed in steps of its decay length (see GET_LMAX_GAUSS), or of
  // tabulated data, on its rows (DATA_DECAY_RADIUS); 0 otherwise.
  real FINE_DECAY_RMAX = 0;
  // The step of the grid on which GET_LMAX_GAUSS found RMAX: 1 (whole
  // radii), or the decay length of an analytic F(r) followed in steps of it,
  // whose RMAX and R_SCALE then follow its scale.
  real DECAY_STEP = 1;
  real EXTRA_POWER = 0;
  real G_NORM = 0;
  real F_NORM = 0;
  real ERROR_INITIAL = 0;
  real ERROR_MC = 0;
  real ERROR_FINAL = 0;
  // <F|F>, the fit error of G = 0, when a fit is checked for having reached
  // the function at all.
  real ERROR_OF_NO_FIT = 0;
  // The accuracy of the final fit error (see FIT_ERROR_ACCURACY), for the
  // report, which says so where the final error is at most this.
  real ERROR_ACCURACY = 0;
  // The fit error the method started from (see START_ERROR), and whether
  // the last iteration of the Taylor or the stepping-back method lowered the
  // fit error.
  real ERROR_START = 0;
  bool ERROR_FALLING = false;
  // The free Gaussian that left the reference function (see
  // GAUSSIAN_THAT_LEFT), 0 for none, and its part of the fit,
  // |C_j| ||g_j|| / ||F||.
  int LEFT_GAUSSIAN = 0;
  real LEFT_GAUSSIAN_PART = 0;
  // Whether more iterations may bring that Gaussian back (see
  // END_AT_A_GAUSSIAN_THAT_LEFT).
  bool LEFT_GAUSSIAN_MAY_RETURN = false;
  real WEIGHT_POWER = 0;
  std::string TIME_INITIAL;
  std::string TIME_MC;
  std::string TIME_FIT;
  int MC_POINTS = 0;
  int GRAPH_POINTS = 0;
  int CALC_METHOD = 0;
  int MC_TYPE = 0;
  real EXIT_VALUE = 0;
  int EXIT_CRITERIA = 0;
  bool EXIT_WAIT = false;
  bool STW_DONE = false;
  bool FDP_MODE = false;
  int EXIT_COUNT = 0;
  int SETPBACK_MODE = 0;
  int FDP_POINTS = 0;
  // The rows of F as the integrals read them, attached once they are read;
  // copies of the state share them.
  std::shared_ptr<const TabulatedTable> FDP_TABLE;
  real EXIT_BEST_DELTA = 0;
  int EXIT_STALL = 0;
  int NUM_ERROR = 0;
  // Message number of the cause of a numerical malfunction that the
  // malfunction report names; 0 when the report names none.
  int NUM_ERROR_CAUSE = 0;
  // Integrals of the run so far that did not converge or met a non-finite
  // integrand (as reported to the state).
  std::int64_t FAILED_INTEGRALS = 0;
  int FILE_ERROR = 0;
  int INPUT_ERROR = 0;
  int BAD_DATA_LINE = 0;
  char AUTO_INITIAL_EXP = 0;
  // A radius scan's run after the first starts from the exponents fitted at
  // the trimming radius before it: that radius (-1 for any other start).
  real START_FITTED_AT_RADIUS = -1;
  // The automatic start INITIAL_EXP peels: PEEL_FROM_DECAY (from where F has
  // decayed, the terms as read) or PEEL_FROM_WEIGHT (from where F has its
  // weight, the terms normalised as they are fitted).
  int AUTOMATIC_START = 1;
  real PEEL_RATIO = 0;
  // A fit from automatic exponents runs from both starts side by side. While
  // they run, neither writes its malfunction report (the main flow writes the
  // one of the run that stands); the run kept learns how the other ended: its
  // final fit error, or -1 where it did not end well.
  bool MALFUNCTION_REPORT_HELD = false;
  real OTHER_START_ERROR = -1;
  // The two runs side by side tell each other where they stand (SideBySide,
  // SIDE is this run's side); the run kept learns the iteration where the
  // other was left on the way to the same minimum (0: it was not).
  SideBySide* SIDE_BY_SIDE = nullptr;
  int SIDE = 0;
  int OTHER_START_LEFT_AT = 0;
  // A radius scan's run after the first from automatic exponents runs a third
  // start beside the two automatic ones: the exponents given, fitted at
  // START_FITTED_AT_RADIUS (SCAN_START_RAN). The run kept learns whether that
  // start's fit stands (SCAN_START_KEPT) and else its final fit error
  // (SCAN_START_ERROR, -1 where it did not end well); where it stands, which
  // automatic start the two kept (KEPT_AUTOMATIC_START) and that one's final
  // fit error (KEPT_AUTOMATIC_ERROR, -1 where neither ended well), while
  // OTHER_START_ERROR and OTHER_START_LEFT_AT tell of the other automatic one.
  bool SCAN_START_RAN = false;
  bool SCAN_START_KEPT = false;
  real SCAN_START_ERROR = -1;
  int KEPT_AUTOMATIC_START = 1;
  real KEPT_AUTOMATIC_ERROR = -1;

  // The program folder (ends in "/"), where language.lng lives.
  std::string PROGRAM_DIR;

  // How the run ended badly, in one line in the words of its report (the
  // report's first line and its cause), for the standard error stream; ""
  // while no report that tells a failure has been put into place.
  std::string FAILURE_LINE;

  // Engine input: file-name characters extracted by GETFILENAME (read by nothing).
  std::vector<char> FDP_FILE_GLOBAL;
};

// The method reached its iteration limit: the iterations it made are not
// below it (a minimiser that counts objective calls may pass it within its
// last step). ITER_DONE counts one more than the iterations made.
inline bool ITERATION_LIMIT_REACHED(const GLOBAL& s) { return s.ITER_DONE - 1 >= s.NUM_ITERATIONS; }

}  // namespace krt
