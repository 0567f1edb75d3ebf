// Arrays follow the shared state: 1-based, slot 0 unused.
#include "FILES/input.h"

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "FILES/data_table.h"
#include "FILES/files.h"
#include "FILES/fit_input_keys.h"
#include "FILES/keyfile.h"
#include "FILES/reports.h"
#include "FILES/typed.h"
#include "LIBRARY/decay.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/format.h"
#include "LIBRARY/text.h"
#include "NUMERICALINT/tabulated_table.h"

namespace krt {

namespace {

char first_char(const std::string& v) { return v.empty() ? ' ' : v[0]; }

void console(std::string_view line) {
  write_list_line(std::cout, line);
  std::cout.flush();
}

std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// A term without an exponential factor (alpha and beta both 0) is fitted up
// to its A value, where it ends; one whose A value is not above 0 does not
// decay and cannot be fitted. A term of coefficient 0 is nothing.
bool decays(const RADIAL_TERM& t) { return t.ALPHA != 0 || t.BETA != 0 || t.COEF == 0 || t.A_VALUE > 0; }

// The analytic reference function is 0 at every radius: no term has a
// coefficient. (A table with nothing to fit is refused by its reader.)
bool zero_reference(const GLOBAL& s) {
  for (int i = 1; i <= s.NUM_FUNCTIONS; ++i)
    if (s.F[ix(i)].COEF != 0) return false;
  return true;
}

// An exponent above 0 whose Gaussian r^Z exp(-beta r^2) has a normalisation
// factor (gaussian_norm_factor) that the results can hold as a number. The
// factor is K(Z) beta^-(2Z+3)/4, so an exponent too close to 0 makes it
// overflow the double-precision numbers of the report. It is judged by its
// logarithm, log K = -(log c2 + (2Z+3) log 2 - log D) / 2 with
// log D = (Z+1) log 2 + lgamma(Z+3/2) - log(pi)/2, which holds for any power.
// A power whose factor overflows at exponent 1 already, or that no exponent
// normalises (Z <= -3/2), is not the exponent's fault and is not judged here.
bool exponent_normalisable(real Z, real beta) {
  if (!(beta > 0)) return false;
  if (!(Z > -1.5Q)) return true;
  const real M = 2 * Z + 3;
  const real log_d = (Z + 1) * M_LN2q + lgammaq(Z + 1.5Q) - 0.5Q * logq(M_PIq);
  const real log_k = -0.5Q * (logq(NORM_C2) + M * M_LN2q - log_d);
  const real log_max = logq(static_cast<real>(DBL_MAX));
  if (!(log_k < log_max)) return true;
  return log_k - (M / 4) * logq(beta) < log_max;
}

}  // namespace

real R_SCALE_OF(real RMAX) {
  if (RMAX >= 16) return real(1.5Q) * RMAX;
  if (RMAX >= 5) return 2 * RMAX;
  if (RMAX >= 1) return 5 * RMAX;
  if (RMAX >= 0.01Q) return real(5);
  return real(1);
}

void READ_FDP_FILE(GLOBAL& s, const std::string& NAME) {
  auto fail = [&](int code, const DataRefusal& why) {
    s.BAD_DATA_LINE = why.row;
    ERR_MSG_FILE(s, NAME, code, why);
    s.INPUT_ERROR = 1;
  };
  // A data file that is not there is told the path looked for.
  std::error_code there_error;
  if (!NAME.empty() && !std::filesystem::exists(NAME, there_error) && !there_error) {
    s.BAD_DATA_LINE = 0;
    ERR_MSG_DATA_NOT_FOUND(s, NAME);
    s.INPUT_ERROR = 1;
    return;
  }
  const bool plain = IS_PLAIN_FILE(NAME);
  std::ifstream in;
  if (plain) in.open(NAME, std::ios::binary);
  if (!plain || !in) {
    fail(3, {});
    return;
  }
  // A file larger than any table is refused before it is read.
  std::error_code size_error;
  const std::uintmax_t bytes = std::filesystem::file_size(NAME, size_error);
  if (!size_error) {
    if (const DataRefusal too_large = data_file_size_refusal(bytes); too_large.fault != DataFault::None) {
      fail(2, too_large);
      return;
    }
  }
  // Lines are read as the rows need them: what follows the last row is never
  // held in memory, nor more of a line than its values must end within.
  DataStreamLines lines(in);
  // Memory follows the rows read, not the count: the records of the count's
  // rows are reserved at once only where the file is long enough to hold
  // them (a row takes at least 8 bytes: four values, their three
  // separators and the line end before it); otherwise they grow as rows
  // come.
  const std::uintmax_t rows_the_file_holds = size_error ? 0 : bytes / 8;
  Array1<RADIAL_TERM> rows;
  int n = 0;
  const DataRefusal why = read_data_table<real>(
      lines,
      // Not called: in quadruple precision the numbers are the reader's own
      // (data_quad), rounded once from their digits as its verdicts take them.
      [](std::string_view, real&) {},
      [&rows, &n, rows_the_file_holds](int count) {
        n = count;
        rows.assign(1, RADIAL_TERM{});  // slot 0
        rows.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(ix(n), rows_the_file_holds)) + 2);
      },
      [&rows](int, const std::array<real, 4>& v) {
        RADIAL_TERM& t = rows.emplace_back();
        t.FACTOR = 1;
        t.COEF = 1;
        t.DATA_R = v[0];
        t.DATA_F = v[1];
        t.DATA_SLOPE = v[2];
        t.DATA_COL4 = v[3];
      });
  if (why.fault == DataFault::NothingToFit) {
    // A table that is 0 at every r >= 0 is refused as the reference
    // function is, naming the key and the data file.
    ERR_MSG_INC_INPUT(s, s.FILE_NAMES[DAT_FILE], "FUNC", "FDP DATA FILE", "", "", 7, NAME, data_hint_message(why));
    return;
  }
  if (why.fault != DataFault::None) {
    fail(why.fault == DataFault::Unreadable ? 3 : 2, why);
    return;
  }
  rows.emplace_back();  // row N + 1, its data fields 0
  s.FDP_POINTS = n;
  s.F = std::move(rows);
  // The radii rise (the reader refuses a table whose radii do not), so the
  // largest radius is the last and the smallest the first. The fit error is
  // an integral over r >= 0: a table that starts below 0 is fitted from 0,
  // its rows below 0 taking no part.
  s.RMAX = max(s.F[ix(n)].DATA_R, real(0));
  s.RMIN = min(max(s.F[1].DATA_R, real(0)), s.RMAX);
  s.R_SCALE = R_SCALE_OF(s.RMAX);
  s.GRAPH_RMAX = 2 * s.RMAX;
  s.NUM_FUNCTIONS = 1;
  s.FINE_DECAY_RMAX = DATA_DECAY_RADIUS(s);
  s.FDP_MODE = true;
  // FACTOR and COEF are set as the rows are read; every other field but the
  // trimming radius is 0.
  for (int i = 1; i <= n; ++i) s.F[ix(i)].TRIM_RADIUS = s.RMAX;
  attach_tabulated_table(s);
}

namespace {

std::string numbered_key(const char* text, int i) { return std::string(text) + INTTOSTR(i); }

// What the reading of the reference function leaves for the later groups of
// keys: whether all terms share one trimming radius and one delta, whether a
// BO term forces truncation, and how many Gaussians are free.
struct InputFindings {
  bool deltas_equal = true;
  bool radii_equal = true;
  bool bo_term = false;
  std::vector<bool> bo;  // per term, from 1: a BO term, trimmed at its A value
  int free_count = 0;
};

// The section and key a term's trimming radius was read from: its A value
// for a BO term, which ends there.
std::pair<const char*, std::string> radius_key(const InputFindings& found, int i) {
  if (found.bo[ix(i)]) return {"FUNC", numbered_key("A VALUE ", i)};
  return {"TRIM", numbered_key("FUNCTION TRIMMING RADIUS ", i)};
}

// The console's opening line and the settings every reading starts from.
void begin_input(GLOBAL& s) {
  console("");
  console(rtrim(MESSAGE(s, 1322)));
  s.INPUT_ERROR = 0;
  s.EXIT_WAIT = true;
  s.EXIT_COUNT = 0;
  s.NONNEG_LIMITS = 0;
}

// [FUNC] and the trimming radius and delta of each term in [TRIM]: the
// tabulated data file, or the analytic terms with their derived radii and the
// exchange of powers of terms with an A value. A term that does not decay,
// and a reference function that is 0 everywhere, are refused.
void read_reference_function(GLOBAL& s, const std::string& dat, InputFindings& found) {
  s.MAX_DELTA = 0;
  s.RMAX = 0;
  s.RMIN = 0;
  s.SAME_TRIM = 'Y';
  if (!NEEDED_KEY(s, "FUNC", "NUMBER OF FUNCTIONS")) return;
  s.NUM_FUNCTIONS = READVALUE_INT(s, dat, RANGE_NUMBER_OF_FUNCTIONS);
  if (s.INPUT_ERROR != 0) return;

  if (s.NUM_FUNCTIONS == -1) {
    // The term keys of [FUNC] and [TRIM] are not read.
    if (NEEDED_KEY(s, "FUNC", "FDP DATA FILE")) READ_FDP_FILE(s, READVALUE(s, dat, "FUNC", "FDP DATA FILE"));
    return;
  }
  const int nf = s.NUM_FUNCTIONS > 0 ? s.NUM_FUNCTIONS : 0;
  if (!CHECK_KEY_NUMBERS(s, KeyNumber::TERM, nf, "FUNC", "NUMBER OF FUNCTIONS")) return;
  alloc1(s.F, nf);
  found.bo.assign(ix(nf) + 1, false);
  s.FDP_MODE = false;
  if (!NEEDED_KEY(s, "FUNC", "NORMALIZED")) return;
  s.NORMALIZED = first_char(READVALUE_GEN(s, dat, "FUNC", "NORMALIZED", "Y,N", 2));
  for (int i = 1; i <= nf; ++i) {
    RADIAL_TERM& t = s.F[ix(i)];
    t.FACTOR = 1;
    if (!NEEDED_KEY(s, "FUNC", numbered_key("FUNCTION COEFFICIENT ", i))) return;
    t.R_POWER = READVALUE_REAL(s, dat, "FUNC", numbered_key("R POWER OF FUNCTION ", i));
    t.R_SECOND_POWER = READVALUE_REAL(s, dat, "FUNC", numbered_key("R SECOND POWER OF FUNCTION ", i));
    t.ALPHA = READVALUE_REAL(s, dat, "FUNC", numbered_key("FUNCTION ALPHA EXPONENT ", i));
    t.BETA = READVALUE_REAL(s, dat, "FUNC", numbered_key("FUNCTION BETA EXPONENT ", i));
    t.COEF = READVALUE_REAL(s, dat, "FUNC", numbered_key("FUNCTION COEFFICIENT ", i));
    t.A_VALUE = READVALUE_REAL(s, dat, "FUNC", numbered_key("A VALUE ", i));
    t.TRIM_RADIUS = READVALUE_REAL(s, dat, "TRIM", numbered_key("FUNCTION TRIMMING RADIUS ", i));
    t.TRIM_DELTA = READVALUE_REAL(s, dat, "TRIM", numbered_key("FUNCTION DELTA VALUE ", i));
  }
  s.RMAX = GET_LMAX_GAUSS(s);
  // On the grid of a function's own decay length the radial scale is that of
  // the function of unit length, in units of it: F(lambda r) is integrated
  // over 1/lambda of the range of F(r).
  s.R_SCALE = s.DECAY_STEP == 1 ? R_SCALE_OF(s.RMAX) : s.DECAY_STEP * R_SCALE_OF(floor(s.RMAX / s.DECAY_STEP + real(0.5Q)));
  // Second pass: exchange of powers, BO terms, equal-trimming flags, checks.
  for (int i = 1; i <= nf && s.INPUT_ERROR == 0; ++i) {
    RADIAL_TERM& t = s.F[ix(i)];
    // The file gives a term with an A value its power of r first and its
    // power of |A - r| second, a second power of 0 included; the term
    // formula holds them the other way round.
    const bool second_power = t.R_SECOND_POWER != 0;
    if (t.A_VALUE != 0) std::swap(t.R_POWER, t.R_SECOND_POWER);
    // A term without exponential factor ends at its A value, whatever its
    // powers and its trimming radius: every integral and every curve of it
    // stops there. An A value not above 0 is refused below: by the trimming
    // radius it becomes when the term has a second power, else as a term
    // that does not decay.
    if (t.ALPHA == 0 && t.BETA == 0 && (t.A_VALUE > 0 || (t.A_VALUE < 0 && second_power))) {
      found.bo_term = true;
      found.bo[ix(i)] = true;
      t.TRIM_RADIUS = t.A_VALUE;
      t.TRIM_DELTA = 0;
    }
    for (int k = 1; k <= i; ++k) {
      if (s.F[ix(k)].TRIM_DELTA != t.TRIM_DELTA) found.deltas_equal = false;
      if (s.F[ix(k)].TRIM_RADIUS != t.TRIM_RADIUS) found.radii_equal = false;
    }
    if (t.TRIM_RADIUS < 0) {
      const auto [section, key] = radius_key(found, i);  // a BO term's radius is its A value
      ERR_MSG_INC_INPUT(s, dat, section, key, "", "", 2);
    }
    if (t.TRIM_DELTA < 0) ERR_MSG_INC_INPUT(s, dat, "TRIM", numbered_key("FUNCTION DELTA VALUE ", i), "", "", 2);
    if (!decays(t)) ERR_MSG_INC_INPUT(s, dat, "FUNC", numbered_key("A VALUE ", i), "", "", 8);
  }
  // A reference function that is 0 everywhere has nothing to fit.
  if (s.INPUT_ERROR == 0 && zero_reference(s)) {
    const std::string named = nf == 0   ? std::string("NUMBER OF FUNCTIONS")
                              : nf == 1 ? numbered_key("FUNCTION COEFFICIENT ", 1)
                                        : std::string("FUNCTION COEFFICIENT n");
    ERR_MSG_INC_INPUT(s, dat, "FUNC", named, "", "", 7);
  }
}

// [TRIM] TRIMMING TYPE and the trimming settings derived from the terms:
// unequal deltas give every zero delta a small one, a BO term or deltas that
// are all 0 make the trimming a truncation.
void read_trimming_type(GLOBAL& s, const std::string& dat, const InputFindings& found) {
  const int nf = s.NUM_FUNCTIONS;
  if (!found.deltas_equal || !found.radii_equal) s.SAME_TRIM = 'N';
  if (!found.deltas_equal)
    for (int i = 1; i <= nf; ++i)
      if (s.F[ix(i)].TRIM_DELTA == 0) s.F[ix(i)].TRIM_DELTA = 1.0e-4Q;
  if (!NEEDED_KEY(s, "TRIM", "TRIMMING TYPE")) return;
  s.TRIM_TYPE = first_char(READVALUE_GEN(s, dat, "TRIM", "TRIMMING TYPE", "N,T,H,S", 4));
  // A cut at the trimming radius has no fall: a width written for a term
  // under TRIMMING TYPE=T is refused, BO terms' included (the front end
  // writes 0). A table's term keys are not read.
  if (s.TRIM_TYPE == 'T' && !s.FDP_MODE)
    for (int i = 1; i <= nf && s.INPUT_ERROR == 0; ++i) {
      const std::string delta = numbered_key("FUNCTION DELTA VALUE ", i);
      if (READVALUE_REAL(s, dat, "TRIM", delta) != 0) ERR_MSG_INC_INPUT(s, dat, "TRIM", delta, "", "", 9);
    }
  // A BO term makes the trimming a cut at every term's radius, whatever
  // TRIMMING TYPE says: a width written for another term would not run, and
  // is refused as under TRIMMING TYPE=T.
  if (found.bo_term && s.TRIM_TYPE != 'T')
    for (int i = 1; i <= nf && s.INPUT_ERROR == 0; ++i) {
      const std::string delta = numbered_key("FUNCTION DELTA VALUE ", i);
      if (!found.bo[ix(i)] && READVALUE_REAL(s, dat, "TRIM", delta) != 0)
        ERR_MSG_INC_INPUT(s, dat, "TRIM", delta, "", "", 10);
    }
  if (found.bo_term) s.TRIM_TYPE = 'T';
  real delta_sum = 0;
  for (int i = 1; i <= nf; ++i) delta_sum += s.F[ix(i)].TRIM_DELTA;
  if (delta_sum == 0 && s.TRIM_TYPE != 'N') s.TRIM_TYPE = 'T';
  s.TRIM_ON = s.TRIM_TYPE == 'N' ? 'N' : 'Y';
  // A trimmed term needs its radius; a BO term is trimmed at its A value.
  if (s.TRIM_TYPE != 'N' && !s.FDP_MODE)
    for (int i = 1; i <= nf && s.INPUT_ERROR == 0; ++i)
      if (!found.bo[ix(i)]) NEEDED_KEY(s, "TRIM", numbered_key("FUNCTION TRIMMING RADIUS ", i));
}

// [GTO]: the Gaussians, their powers, initial exponents (refused when
// negative) and whether each exponent is fixed; counts the free ones.
void read_gaussians(GLOBAL& s, const std::string& dat, InputFindings& found) {
  if (!NEEDED_KEY(s, "GTO", "NUMBER OF GAUSSIAN FUNCTIONS")) return;
  s.NUM_GAUSSIANS = READVALUE_INT(s, dat, RANGE_NUMBER_OF_GAUSSIANS);
  if (s.INPUT_ERROR != 0) return;
  const int ng = s.NUM_GAUSSIANS;
  if (!CHECK_KEY_NUMBERS(s, KeyNumber::GAUSSIAN, ng, "GTO", "NUMBER OF GAUSSIAN FUNCTIONS")) return;
  alloc1(s.G, ng);
  alloc1(s.GAUX, ng);
  for (int j = 1; j <= ng; ++j) {
    RADIAL_TERM& g = s.G[ix(j)];
    g.FACTOR = 1;
    g.R_POWER = READVALUE_REAL(s, dat, "GTO", numbered_key("R POWER OF GTO ", j));
    g.ALPHA = 0;
    g.BETA = READVALUE_REAL(s, dat, "GTO", numbered_key("GTOs INITIAL EXPONENT ", j));
    g.COEF = 0;
    g.TRIM_RADIUS = s.R_SCALE;
    g.TRIM_DELTA = 0;
    if (!NEEDED_KEY(s, "GTO", numbered_key("GTOs EXPONENT FIXED ", j))) return;
    if (first_char(READVALUE_GEN(s, dat, "GTO", numbered_key("GTOs EXPONENT FIXED ", j), "Y,N", 2)) == 'Y') {
      g.FIXED = -1;
    } else {
      g.FIXED = 0;
      ++found.free_count;
    }
    if (s.INPUT_ERROR == 0 && g.BETA < 0)
      ERR_MSG_INC_INPUT(s, dat, "GTO", numbered_key("GTOs INITIAL EXPONENT ", j), "", "", 2);
  }
}

// [GTO] once the Gaussians are known: at least one free exponent, the choice
// of automatic initial exponents, and the per-Gaussian working arrays.
void read_start_choice(GLOBAL& s, const std::string& dat, const InputFindings& found) {
  const int ng = s.NUM_GAUSSIANS;
  // Every exponent fixed: named at the last Gaussian's key, where the file
  // has given them all.
  if (found.free_count == 0) {
    const std::string last = ng > 0 ? numbered_key("GTOs EXPONENT FIXED ", ng) : "GTOs EXPONENT FIXED n";
    ERR_MSG_INC_INPUT(s, dat, "GTO", last, "", "", 3);
  }
  if (NEEDED_KEY(s, "GTO", "AUTO INITIAL EXP")) {
    s.AUTO_INITIAL_EXP = first_char(READVALUE_GEN(s, dat, "GTO", "AUTO INITIAL EXP", "Y,N", 2));
    // The fit starts from the exponents given unless automatic ones replace them.
    if (s.AUTO_INITIAL_EXP == 'N')
      for (int j = 1; j <= ng && s.INPUT_ERROR == 0; ++j)
        NEEDED_KEY(s, "GTO", numbered_key("GTOs INITIAL EXPONENT ", j));
    // Exponents given may come from a radius scan's run before this one; the
    // report names the trimming radius they were fitted at (not below 0; -0
    // is 0). With automatic exponents on they are a third start beside the
    // two automatic ones, and each must be given.
    if (s.INPUT_ERROR == 0 && HAS_KEY(s, "GTO", "INITIAL EXP FITTED AT RADIUS")) {
      const real radius = READVALUE_REAL(s, dat, "GTO", "INITIAL EXP FITTED AT RADIUS");
      if (s.INPUT_ERROR == 0 && radius < 0) ERR_MSG_INC_INPUT(s, dat, "GTO", "INITIAL EXP FITTED AT RADIUS", "", "", 2);
      if (s.INPUT_ERROR == 0) s.START_FITTED_AT_RADIUS = radius == 0 ? real(0) : radius;
      if (s.AUTO_INITIAL_EXP == 'Y')
        for (int j = 1; j <= ng && s.INPUT_ERROR == 0; ++j)
          NEEDED_KEY(s, "GTO", numbered_key("GTOs INITIAL EXPONENT ", j));
    }
  }
  s.PEEL_RATIO = 0.5Q;
  alloc1(s.BETAI, ng);
  alloc1(s.DERV1AUX, ng);
  alloc1(s.MONTCARLOEXP, ng);
  alloc1(s.MONTCARLOYN, ng);
  alloc1(s.MONTCARLOINIEXP, ng);
  alloc1(s.MONTCARLOENDEXP, ng);
  for (int j = 1; j <= ng; ++j) s.BETAI[ix(j)] = s.G[ix(j)].BETA;
}

// [MISC] method keys: the method and its iteration limit (method 6 needs two
// Gaussians), and for methods 1, 5 and 6 the exit value and criterion
// (criterion 3 belongs to method 1 alone).
void read_method(GLOBAL& s, const std::string& dat) {
  if (!NEEDED_KEY(s, "MISC", "CALCULATION METHOD")) return;
  s.CALC_METHOD = READVALUE_INT(s, dat, RANGE_CALCULATION_METHOD);
  if (!NEEDED_KEY(s, "MISC", "NUMBER OF ITERATIONS")) return;
  s.NUM_ITERATIONS = READVALUE_INT(s, dat, RANGE_NUMBER_OF_ITERATIONS);
  if (s.INPUT_ERROR == 0 && s.CALC_METHOD == 6 && s.NUM_GAUSSIANS < 2)
    ERR_MSG_INC_INPUT(s, dat, "MISC", "CALCULATION METHOD", "GTO", "NUMBER OF GAUSSIAN FUNCTIONS", 5);
  if (s.INPUT_ERROR != 0) return;
  const int m = s.CALC_METHOD;
  if (m == 1 || m == 5 || m == 6) {
    if (!NEEDED_KEY(s, "MISC", "EXIT VALUE") || !NEEDED_KEY(s, "MISC", "EXIT CRITERIA")) return;
    s.EXIT_VALUE = READVALUE_REAL(s, dat, "MISC", "EXIT VALUE");
    s.EXIT_CRITERIA = READVALUE_INT(s, dat, RANGE_EXIT_CRITERIA);
    if ((m == 5 || m == 6) && s.EXIT_CRITERIA == 3)
      ERR_MSG_INC_INPUT(s, dat, "MISC", "CALCULATION METHOD", "MISC", "EXIT CRITERIA", 1);
  } else {
    s.EXIT_CRITERIA = 0;
  }
}

// [MTC]: whether a Monte Carlo search precedes the method, and then its type,
// its number of points and, per Gaussian, whether it is searched (0 or 1) and
// the range of the search, which must be an interval of exponents >= 0.
void read_monte_carlo(GLOBAL& s, const std::string& dat) {
  if (!NEEDED_KEY(s, "MTC", "INITIAL MONTECARLO")) return;
  s.INITIAL_MC = first_char(READVALUE_GEN(s, dat, "MTC", "INITIAL MONTECARLO", "Y,N", 2));
  if (s.INITIAL_MC != 'Y') return;
  if (!NEEDED_KEY(s, "MTC", "MONTECARLO TYPE")) return;
  s.MC_TYPE = READVALUE_INT(s, dat, RANGE_MONTECARLO_TYPE);
  if (!NEEDED_KEY(s, "MTC", "POINTS NUMBER")) return;
  s.MC_POINTS = READVALUE_INT(s, dat, RANGE_MONTECARLO_POINTS);
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    // Truncated toward zero, checked as a real first: 0 or 1.
    const std::string yn_key = numbered_key("MONTECARLO EXP GTO ", j);
    if (!NEEDED_KEY(s, "MTC", yn_key)) return;
    const real yn = truncq(READVALUE_REAL(s, dat, "MTC", yn_key));
    if (yn < 0 || yn > 1) {
      ERR_MSG_NUM_INPUT(s, dat, "MTC", yn_key, 3, 0, 1);
      s.MONTCARLOYN[ix(j)] = 0;
    } else {
      s.MONTCARLOYN[ix(j)] = static_cast<int>(yn);
    }
    const std::string lowest = numbered_key("LOWEST MONTECARLO EXP ", j);
    const std::string highest = numbered_key("HIGHEST MONTECARLO EXP ", j);
    // The range of a Gaussian the search leaves alone may be left out.
    if (s.MONTCARLOYN[ix(j)] == 1) {
      if (!NEEDED_KEY(s, "MTC", lowest) || !NEEDED_KEY(s, "MTC", highest)) return;
    } else if (!HAS_KEY(s, "MTC", lowest) && !HAS_KEY(s, "MTC", highest)) {
      continue;
    }
    s.MONTCARLOINIEXP[ix(j)] = READVALUE_REAL(s, dat, "MTC", lowest);
    s.MONTCARLOENDEXP[ix(j)] = READVALUE_REAL(s, dat, "MTC", highest);
    if (s.INPUT_ERROR == 0) {
      if (s.MONTCARLOINIEXP[ix(j)] < 0) ERR_MSG_INC_INPUT(s, dat, "MTC", lowest, "", "", 2);
      if (s.MONTCARLOENDEXP[ix(j)] < 0) ERR_MSG_INC_INPUT(s, dat, "MTC", highest, "", "", 2);
      if (!(s.MONTCARLOINIEXP[ix(j)] < s.MONTCARLOENDEXP[ix(j)]))
        ERR_MSG_INC_INPUT(s, dat, "MTC", lowest, "MTC", highest, 4);
    }
  }
}

// The fit starts from the given exponents unless automatic ones replace them
// all, or the Monte Carlo search replaces that of a free Gaussian in the
// search: each one used must give a Gaussian that can be normalised.
void check_start_exponents(GLOBAL& s, const std::string& dat) {
  if (s.AUTO_INITIAL_EXP == 'Y' && s.START_FITTED_AT_RADIUS < 0) return;
  for (int j = 1; j <= s.NUM_GAUSSIANS && s.INPUT_ERROR == 0; ++j) {
    const bool searched = s.INITIAL_MC == 'Y' && s.MONTCARLOYN[ix(j)] == 1 && !s.G[ix(j)].is_fixed();
    if (!searched && !exponent_normalisable(s.G[ix(j)].R_POWER, s.G[ix(j)].BETA))
      ERR_MSG_INC_INPUT(s, dat, "GTO", numbered_key("GTOs INITIAL EXPONENT ", j), "", "", 6);
  }
}

// The radii between which the trimming acts, and the largest delta.
void set_trimming_limits(GLOBAL& s) {
  const int nf = s.NUM_FUNCTIONS;
  s.TRIM_RMIN = 0;
  s.TRIM_RMAX = 0;
  if (s.TRIM_TYPE == 'N') {
    s.TRIM_RMAX = s.RMAX;
    for (int i = 1; i <= nf; ++i)
      if (s.F[ix(i)].TRIM_RADIUS < s.TRIM_RMIN) s.TRIM_RMIN = s.F[ix(i)].TRIM_RADIUS;
  } else {
    for (int i = 1; i <= nf; ++i) {
      const RADIAL_TERM& t = s.F[ix(i)];
      if (t.TRIM_RADIUS + t.TRIM_DELTA > s.TRIM_RMAX) s.TRIM_RMAX = t.TRIM_RADIUS + t.TRIM_DELTA;
      if (t.TRIM_DELTA > s.MAX_DELTA) s.MAX_DELTA = t.TRIM_DELTA;
      if (t.TRIM_RADIUS < s.TRIM_RMIN) s.TRIM_RMIN = t.TRIM_RADIUS;
    }
  }
}

}  // namespace

// The groups of keys are read in the order of the file's sections as the
// fit needs them; a group is read only while the input is sound, so the first
// fault reported is the first one met in that order.
void INPUT_DATA(GLOBAL& s) {
  const std::string dat = s.FILE_NAMES[DAT_FILE];
  InputFindings found;

  begin_input(s);
  if (CHECK_FIT_INPUT_LAYOUT(s)) read_reference_function(s, dat, found);
  if (s.INPUT_ERROR == 0) {
    read_trimming_type(s, dat, found);
    read_gaussians(s, dat, found);
  }
  if (s.INPUT_ERROR == 0) {
    read_start_choice(s, dat, found);
    read_method(s, dat);
    if (s.INPUT_ERROR == 0 && NEEDED_KEY(s, "MISC", "GRAPH POINTS")) {
      s.GRAPH_POINTS = READVALUE_INT(s, dat, RANGE_GRAPH_POINTS);
      s.WEIGHT_POWER = 2;
      read_monte_carlo(s, dat);
    }
    check_start_exponents(s, dat);
    if (s.INPUT_ERROR == 0) {
      set_trimming_limits(s);
      return;
    }
  }

  // The input was refused: the console closes the reading with the notice.
  console(rtrim(MESSAGE(s, 1323)));
}

}  // namespace krt
