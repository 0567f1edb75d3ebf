#include "MAIN/main_flow.h"

#include <chrono>
#include <iostream>
#include <new>
#include <optional>

#include "FILES/files.h"
#include "FILES/folder_hold.h"
#include "FILES/keyfile.h"
#include "FILES/input.h"
#include "FILES/malfunction_causes.h"
#include "FILES/reports.h"
#include "FILES/results.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/format.h"
#include "LIBRARY/minimisers.h"
#include "LIBRARY/model.h"
#include "LIBRARY/text.h"
#include "METHODS/methods.h"
#include "METHODS/side_by_side.h"
#include "NUMERICALINT/parallel.h"
#include "NUMERICALDER/numericalder.h"
#include "failure.h"

namespace krt {

double CLOCK_SECONDS() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

namespace {

// Causes of the malfunction report (FILES/malfunction_causes.h) that the
// main flow names: automatic initial exponents that cannot be worked out,
// integrals of the start that are not finite numbers, a fit error of the
// start that is not one, a singular system of overlap integrals, derivatives
// at the end that are not finite numbers, integrals that failed during the
// method, a method that left the fit error above the error it started
// from, a fit error below 0 where the method starts, Gaussians that missed
// the reference function, and a fit that leaves almost all of it at no
// minimum of the fit error.
constexpr int CAUSE_NO_AUTOMATIC_EXPONENTS = CAUSE("NO_AUTOMATIC_EXPONENTS");
constexpr int CAUSE_START_INTEGRALS = CAUSE("START_INTEGRALS");
constexpr int CAUSE_START_ERROR = CAUSE("START_ERROR");
constexpr int CAUSE_SINGULAR = CAUSE("SINGULAR");
constexpr int CAUSE_DERIVATIVES = CAUSE("DERIVATIVES");
constexpr int CAUSE_FAILED_INTEGRALS = CAUSE("FAILED_INTEGRALS");
constexpr int CAUSE_ERROR_ROSE = CAUSE("ERROR_ROSE");
constexpr int CAUSE_NEGATIVE_ERROR = CAUSE("NEGATIVE_ERROR");
constexpr int CAUSE_MISSED_FUNCTION = CAUSE("MISSED_FUNCTION");
constexpr int CAUSE_LEFT_MOST = CAUSE("LEFT_MOST");

// Ends the run as a malfunction whose report names the cause: the method's
// own when it named one, else CAUSE.
int malfunction(GLOBAL& s, int cause) {
  SET_MALFUNCTION(s, cause);
  NUM_ERR_CAUSE_MSG(s);
  return EXIT_MALFUNCTION;
}

// The calculation from one start: a singular system of overlap integrals
// ends it as a malfunction whose report names that cause, told on the
// console in the program's words. The time it spent in the start, the
// search and the method is added to TIMES (a phase that a malfunction
// ended, up to that end).
int calculate_from_one_start(GLOBAL& s, double (&times)[3]) {
  double t0 = 0, t1 = 0, t2 = 0, t3 = 0;
  int status = EXIT_OK;
  try {
    status = CALCULATE(s, t0, t1, t2, t3);
  } catch (const SingularStop&) {
    write_list_line(console(), rtrim(MESSAGE(s, 2770)));
    console().flush();
    status = malfunction(s, CAUSE_SINGULAR);
  }
  const double end = CLOCK_SECONDS();
  const auto span = [end](double from, double to) { return from > 0 ? (to > 0 ? to : end) - from : 0.0; };
  times[0] += span(t0, t1);
  times[1] += span(t1, t2);
  times[2] += span(t2, t3);
  return status;
}

// Message MESSAGE on the console, with the text AFTER after it.
void say(const GLOBAL& s, int message, const std::string& after = "") {
  write_list_line(console(), rtrim(MESSAGE(s, message)) + after);
  console().flush();
}

// The calculation from automatic exponents: from the start peeled where the
// function has its weight and from the one peeled where it has decayed, side
// by side (one after the other on a single thread). Each run keeps its own
// state; the integrals they share are pure, so each ends bit for bit as it
// would alone, unless the two meet on the way to the same minimum: then one
// of them is left there (SideBySide says which). The console
// shows the first start's lines as they come and the second's after them.
// The lower good end is kept, in S (the start from decay where both end
// alike: at fit errors that the report prints alike), with the iteration
// count and times of that run and how the other ended or where it was left;
// where neither ends well, the run from decay
// stands (the other where decay was left) and its malfunction report is the
// one written (unless REPORT_HELD: the caller writes it).
int calculate_from_both_starts(GLOBAL& s, double (&times)[3], bool report_held = false) {
  SideBySide side_by_side;
  GLOBAL by_weight = s;
  by_weight.AUTOMATIC_START = PEEL_FROM_WEIGHT;
  s.AUTOMATIC_START = PEEL_FROM_DECAY;
  by_weight.MALFUNCTION_REPORT_HELD = s.MALFUNCTION_REPORT_HELD = true;
  by_weight.SIDE_BY_SIDE = s.SIDE_BY_SIDE = &side_by_side;
  by_weight.SIDE = SideBySide::WEIGHT;
  s.SIDE = SideBySide::DECAY;
  int weight_status = EXIT_MALFUNCTION, decay_status = EXIT_MALFUNCTION;
  double weight_times[3] = {0, 0, 0}, decay_times[3] = {0, 0, 0};
  std::string decay_console;
  say(s, 2775);
  parallel_for(2, [&](std::size_t start) {
    if (start == 0) {
      weight_status = calculate_from_one_start(by_weight, weight_times);
    } else {
      ConsoleCapture capture;
      decay_status = calculate_from_one_start(s, decay_times);
      decay_console = capture.text();
    }
  });
  say(s, 2776);
  console() << decay_console;
  console().flush();
  by_weight.MALFUNCTION_REPORT_HELD = s.MALFUNCTION_REPORT_HELD = false;
  by_weight.SIDE_BY_SIDE = s.SIDE_BY_SIDE = nullptr;
  const int left = side_by_side.left_side();
  const bool weight_left = left == SideBySide::WEIGHT, decay_left = left == SideBySide::DECAY;
  const bool weight_good = weight_status == EXIT_OK && !weight_left;
  const bool decay_good = decay_status == EXIT_OK && !decay_left;
  const KeptStart kept =
      KEPT_START(weight_status == EXIT_OK, decay_status == EXIT_OK, left, by_weight.ERROR_FINAL, s.ERROR_FINAL);
  const bool weight_kept = kept.side == SideBySide::WEIGHT;
  if (kept.message == 2779 || kept.message == 2780)
    say(s, kept.message, " " + std::to_string(side_by_side.left_at()) + ".");
  else if (kept.message != 0)
    say(s, kept.message);
  GLOBAL& other = weight_kept ? s : by_weight;
  const bool other_good = weight_kept ? decay_good : weight_good;
  const real other_error = other_good ? other.ERROR_FINAL : real(-1);
  const int kept_status = weight_kept ? weight_status : decay_status;
  if (weight_kept) s = std::move(by_weight);
  s.OTHER_START_ERROR = other_error;
  s.OTHER_START_LEFT_AT = left != SideBySide::NONE ? side_by_side.left_at() : 0;
  const double (&kept_times)[3] = weight_kept ? weight_times : decay_times;
  for (int k = 0; k < 3; ++k) times[k] += kept_times[k];
  if (kept_status == EXIT_MALFUNCTION && !report_held) NUM_ERR_CAUSE_MSG(s);
  return kept_status;
}

// A radius scan's run after the first from automatic exponents: the two
// automatic starts as calculate_from_both_starts runs them and, beside them
// on a thread of its own, a third from the exponents the scan fitted at the
// radius before, run as from typed exponents. They share nothing but pure
// integrals: the pair ends bit for bit as a fresh fit from automatic
// exponents at this radius, the third as the run from those exponents
// alone. The console shows the pair's lines as they come and the third
// start's after them. Of the pair's fit and the third start's,
// KEPT_SCAN_START says which stands, with its iteration count and times and
// how the others ended; where neither ended well, the pair's stands with its
// malfunction report.
int calculate_from_three_starts(GLOBAL& s, double (&times)[3]) {
  GLOBAL scan = s;
  scan.AUTO_INITIAL_EXP = 'N';
  scan.AUTOMATIC_START = PEEL_FROM_DECAY;
  scan.MALFUNCTION_REPORT_HELD = true;
  int pair_status = EXIT_MALFUNCTION, scan_status = EXIT_MALFUNCTION;
  double pair_times[3] = {0, 0, 0}, scan_times[3] = {0, 0, 0};
  std::string scan_console;
  parallel_for(2, [&](std::size_t start) {
    if (start == 0) {
      pair_status = calculate_from_both_starts(s, pair_times, true);
    } else {
      ConsoleCapture capture;
      scan_status = calculate_from_one_start(scan, scan_times);
      scan_console = capture.text();
    }
  });
  say(s, 2900, " " + SCAN_RADIUS_TEXT(s.START_FITTED_AT_RADIUS) + ".");
  console() << scan_console;
  console().flush();
  scan.MALFUNCTION_REPORT_HELD = false;
  const bool pair_good = pair_status == EXIT_OK, scan_good = scan_status == EXIT_OK;
  const KeptScanStart kept = KEPT_SCAN_START(scan_good, pair_good, scan.ERROR_FINAL, s.ERROR_FINAL);
  if (kept.message != 0) say(s, kept.message);
  const double (&kept_times)[3] = kept.scan_start ? scan_times : pair_times;
  for (int k = 0; k < 3; ++k) times[k] += kept_times[k];
  if (!kept.scan_start) {
    s.SCAN_START_RAN = true;
    s.SCAN_START_ERROR = scan_good ? scan.ERROR_FINAL : real(-1);
    if (pair_status == EXIT_MALFUNCTION) NUM_ERR_CAUSE_MSG(s);
    return pair_status;
  }
  scan.AUTO_INITIAL_EXP = 'Y';
  scan.SCAN_START_RAN = scan.SCAN_START_KEPT = true;
  scan.KEPT_AUTOMATIC_START = s.AUTOMATIC_START;
  scan.KEPT_AUTOMATIC_ERROR = pair_good ? s.ERROR_FINAL : real(-1);
  scan.OTHER_START_ERROR = s.OTHER_START_ERROR;
  scan.OTHER_START_LEFT_AT = s.OTHER_START_LEFT_AT;
  s = std::move(scan);
  return scan_status;
}

}  // namespace

int CALCULATE(GLOBAL& s, double& t0, double& t1, double& t2, double& t3) {
  // Initial exponents, normalisation of the reference terms, first
  // coefficients. The start from the function's weight is peeled from the
  // function as it is fitted (its terms normalised); the start from its
  // decay, as it was always peeled, from the terms as read. Peeled exponents
  // that cannot start a fit end the run here.
  t0 = CLOCK_SECONDS();
  if (s.AUTOMATIC_START == PEEL_FROM_WEIGHT) {
    NORMALIZE(s);
    if (s.NUM_ERROR > 0) return malfunction(s, CAUSE_START_INTEGRALS);
    INITIAL_EXP(s);
    if (s.NUM_ERROR > 0) return malfunction(s, CAUSE_NO_AUTOMATIC_EXPONENTS);
  } else {
    INITIAL_EXP(s);
    if (s.NUM_ERROR > 0) return malfunction(s, CAUSE_NO_AUTOMATIC_EXPONENTS);
    NORMALIZE(s);
  }
  START_COEF(s);
  // A start whose integrals or error are not finite numbers cannot become
  // a fit: no search and no method makes them so.
  s.ERROR_INITIAL = CALCULATE_ERR(s);
  if (s.NUM_ERROR > 0) return malfunction(s, CAUSE_START_INTEGRALS);
  if (!isfinite(s.ERROR_INITIAL)) return malfunction(s, CAUSE_START_ERROR);
  // No fit error is below 0: one that is shows integrals that do not belong
  // together, which no search and no method mends.
  if (s.ERROR_INITIAL < 0) return malfunction(s, CAUSE_NEGATIVE_ERROR);
  // An initial error beyond what the report prints (data of 1e300, say)
  // leaves no fit that can end well: the run ends now, not after the method.
  if (!INITIAL_ERROR_FITS_THE_REPORT(s)) return EXIT_MALFUNCTION;
  // The Monte Carlo search of the initial exponents.
  t1 = CLOCK_SECONDS();
  MC_INITIAL_EXP(s);
  s.ERROR_MC = CALCULATE_ERR(s);
  // The method, or the coefficients alone when no iteration is asked for.
  t2 = CLOCK_SECONDS();
  s.ERROR_START = START_ERROR(s);
  // The search keeps no trial below 0; a start below 0 all the same ends
  // the run before the method.
  if (s.ERROR_MC < 0 || s.ERROR_START < 0) return malfunction(s, CAUSE_NEGATIVE_ERROR);
  // A line search of methods 3 and 4 that does not settle is told in the
  // program's words.
  const LineSearchNotice line_search_notice([&s] {
    write_list_line(console(), rtrim(MESSAGE(s, 2761)));
    console().flush();
  });
  if (s.NUM_ITERATIONS < 1) {
    KRT_COEFFICIENTS_CALCULATION(s);
  } else {
    switch (s.CALC_METHOD) {
      case 1: TAYLOR_METHOD(s); break;
      case 2: SIMPLEX_METHOD(s); break;
      case 3: POWELL_METHOD(s); break;
      case 4: POLAKRIBIERE_METHOD(s); break;
      case 5: s.SETPBACK_MODE = 1; SETPBACK_METHOD(s); break;
      case 6: s.SETPBACK_MODE = 2; SETPBACK_METHOD(s); break;
      default: break;  // no method: the coefficients after the search stand
    }
  }
  // A run left on the way to the other start's minimum has no end of its own.
  if (START_LEFT(s)) return EXIT_OK;
  // A numerical malfunction of the method names its cause; without one
  // of its own, the integrals failed on the way.
  if (s.NUM_ERROR > 0) return malfunction(s, CAUSE_FAILED_INTEGRALS);
  // Two Gaussians of one power of r and one exponent (REPEATED_GAUSSIAN)
  // make the system of overlap integrals singular, though the rounding of an
  // elimination may hide it (a search that keeps a trial beside a repeated
  // pair, a run without iterations or of one): no fit ends with them.
  for (int j = 2; j <= s.NUM_GAUSSIANS; ++j)
    if (REPEATED_GAUSSIAN(s, j) > 0) throw SingularStop("Gaussians that repeat one another");
  // Closing quantities, from G as the method left it.
  t3 = CLOCK_SECONDS();
  s.ERROR_FINAL = CALCULATE_ERR(s);
  if (ERROR_ROSE_ABOVE_START(s, s.ERROR_START)) return malfunction(s, CAUSE_ERROR_ROSE);
  // Gaussians that meet the function nowhere leave the fit error at <F|F>
  // whatever the method did: no fit, whatever the exit criterion said.
  s.ERROR_OF_NO_FIT = REFERENCE_ERR(s);
  if (FIT_MISSED_THE_FUNCTION(s.ERROR_FINAL, s.ERROR_OF_NO_FIT)) return malfunction(s, CAUSE_MISSED_FUNCTION);
  // A fit that leaves almost the whole function is a fit only at a minimum
  // of the fit error, whatever ended the method or where no iteration ran:
  // one that no Gaussian of these powers can follow. Elsewhere the exponents
  // have not reached the function's scale, nearby or far from it.
  if (FIT_LEFT_MOST_OF_THE_FUNCTION(s.ERROR_FINAL, s.ERROR_OF_NO_FIT) &&
      (AWAY_FROM_A_MINIMUM(s) || SHORT_OF_THE_FUNCTION_SCALE(s)))
    return malfunction(s, CAUSE_LEFT_MOST);
  s.ERROR_ACCURACY = FIT_ERROR_ACCURACY(s);
  s.G_NORM = GNORMCTE(s);
  s.F_NORM = FNORMCTE(s);
  STEWARDFACTOR(s);
  DERIVATIVES(s);
  if (s.NUM_ERROR > 0) return malfunction(s, CAUSE_DERIVATIVES);
  return EXIT_OK;
}

int MAIN__(GLOBAL& s, const std::vector<std::string>& args) {
  // The run holds the folder of its results until it ends (another run in
  // it meanwhile waits), so that the result set there is one run's.
  std::optional<RESULT_FOLDER_HOLD> hold;
  try {
    // Language file, current language, input name and all file names.
    SET_FILES(s, args);
    if (s.FILE_ERROR != 0) return EXIT_INPUT_ERROR;
    const std::string folder = rtrim(s.FILE_NAMES[PATH]);
    hold.emplace(folder, [&s, &folder] { say(s, 2980, " " + folder); });
    // The fit input file.
    INPUT_DATA(s);
    if (s.INPUT_ERROR != 0) return EXIT_INPUT_ERROR;
  } catch (const std::bad_alloc&) {
    write_list_line(console(), "NO AVAILABLE MEMORY");
    console().flush();
    ERR_MSG_MEMORY(s);
    return EXIT_NO_MEMORY;
  }

  // Malfunction report in advance: from here on any end of the run that
  // does not reach the results writer leaves it as the run's result.
  NUM_ERR_MSG(s);

  double times[3] = {0, 0, 0};
  // The calculation, from both automatic starts (and on a radius scan's run
  // after the first, from the exponents fitted at the radius before beside
  // them) or from the typed exponents.
  const int status = s.AUTO_INITIAL_EXP != 'Y'        ? calculate_from_one_start(s, times)
                     : s.START_FITTED_AT_RADIUS >= 0 ? calculate_from_three_starts(s, times)
                                                     : calculate_from_both_starts(s, times);
  if (status != EXIT_OK) return status;
  // Elapsed times of the start, the search and the fit (of the start kept).
  s.TIME_INITIAL = CAL_TIME(times[0]);
  s.TIME_MC = CAL_TIME(times[1]);
  s.TIME_FIT = CAL_TIME(times[2]);

  // Results: "G(r).RES", "F(r).RES", the graph description file, the
  // gnuplot files and the report, all written before any goes into place,
  // the report last. A result that is not a
  // finite number ends the run as a malfunction naming the cause; a file
  // that cannot be written stops the run with an error report.
  if (!WRITE_RESULTS(s)) return EXIT_MALFUNCTION;
  return EXIT_OK;
}

}  // namespace krt
