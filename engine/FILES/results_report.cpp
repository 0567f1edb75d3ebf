// The results report <project>.RES: heading and reference function, fit
// settings, fitted expansion, exponent tables, coefficient table, basis
// table, normalisation constants, errors, gradient, eigenvalues, iterations
// and times. Arrays are 1-based (slot 0 unused), as in GLOBAL.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "FILES/results.h"
#include "FILES/results_io.h"
#include "FILES/keyfile.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/model.h"
#include "LIBRARY/text.h"

namespace krt {

using results::message;
using results::Text;

namespace {

// The quadruple-precision constant nearest to 10^-6.
const real kMicro = from_text("1e-6");
// 0.01 as a single-precision constant, compared in double precision.
constexpr double kSmall = static_cast<double>(0.01f);

std::string ltrim(const std::string& t) {
  std::size_t i = t.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : t.substr(i);
}

bool overflow(const std::string& field) { return !field.empty() && field[0] == '*'; }

// Fixed form; a value too wide for its field is written in exponential form
// of the same width (wide fields) or at its natural width (narrow fields),
// never as asterisks.
std::string fx(real v, int w, int d) {
  std::string t = format_FQ(v, w, d);
  if (!overflow(t)) return t;
  if (w >= 11) {
    std::string e = format_E(v, w, w - 8);
    if (!overflow(e)) return e;
  }
  if (fabs(v) < from_text("1e30")) return " " + ltrim(format_FQ(v, 80, d));
  return " " + ltrim(format_E(v, 40, 10));
}

std::string ex(real v, int w, int d) {
  std::string t = format_E(v, w, d);
  return overflow(t) ? " " + ltrim(format_E(v, 60, d)) : t;
}

std::string gn(real v, int w, int d) {
  std::string t = format_G(v, w, d);
  return overflow(t) ? " " + ltrim(format_G(v, 60, d)) : t;
}

std::string in(long long v, int w) {
  std::string t = format_I(v, w);
  return overflow(t) ? std::to_string(v) : t;
}

// The row number that opens a row of the term and Gaussian tables: three
// characters, a blank before numbers of one or two digits, so that row 100
// stands in line with the rows above it.
std::string row_number(int i) { return in(i, 3); }

// A number of the basis table: the row must stay two numbers that any
// reader takes apart. A value too wide for its field, and an exponent of
// three digits (which the exponential form writes without its "E"), are
// written as sign, "0.", digits, "E", sign and three exponent digits.
std::string basis_field(const std::string& field, real v, int w) {
  bool bad = overflow(field);
  if (!bad && field.find('E') == std::string::npos) {
    // An exponential field without "E" has a sign in its last four characters.
    std::string tail = field.size() >= 4 ? field.substr(field.size() - 4) : std::string();
    bad = tail.find_first_of("+-") != std::string::npos;
  }
  if (!bad) return field;
  if (!isfinite(v)) return format_FQ(v, w, 0);
  std::string digits;
  int x = 0;
  std::string t = to_text(fabs(v), w - 8);  // d.ddde+xx
  std::size_t e = t.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (t[i] != '.') digits += t[i];
  x = std::stoi(t.substr(e + 1)) + 1;
  if (v == 0) x = 0;
  char buf[16];
  std::snprintf(buf, sizeof buf, "E%c%03d", x < 0 ? '-' : '+', x < 0 ? -x : x);
  std::string r = std::string(v < 0 ? "-" : "") + "0." + digits + buf;
  if (static_cast<int>(r.size()) < w) r.insert(0, static_cast<std::size_t>(w) - r.size(), ' ');
  return r;
}

double dbl(real v) { return static_cast<double>(v); }

// A number as the report prints it: the value the fit holds, rounded once by
// its form, never through a double copy (whose rounding could leave one
// number with other last digits in another table). A value above the largest
// double is printed as the infinity it is there, so that the run ends as the
// malfunction of a result that is not finite; a tiny one keeps its digits.
real printed(real v) {
  const double copy = static_cast<double>(v);
  return std::isinf(copy) ? static_cast<real>(copy) : v;
}

// Radii from the first up to below the second take the fixed form.
const real kFixedRadiusLow = from_text("1e-4");
const real kFixedRadiusHigh = from_text("1e6");

// The text of a radius of the report, without blanks around it: zero and
// radii from 1e-4 to below 1e6 in the fixed form with DECIMALS decimals, or
// as many more as it takes to show three significant digits (0.0500,
// 0.000368); smaller and larger radii in the exponential form with three
// significant digits and its "E" (0.300E-04, 0.200E-298). EXTRA digits more
// in either form.
std::string radius_text(real v, int decimals, int extra = 0) {
  const real m = fabs(v);
  if (v != 0 && isfinite(v) && (m < kFixedRadiusLow || m >= kFixedRadiusHigh)) {
    std::string t = ltrim(format_E(v, 60, 3 + extra));
    // An exponent of three digits is written without its "E".
    if (t.find('E') == std::string::npos) t.insert(t.find_last_of("+-"), "E");
    return t;
  }
  if (v != 0 && isfinite(v))
    while (m < pow(real(10), real(2 - decimals))) ++decimals;
  return ltrim(format_FQ(v, 80, decimals + extra));
}

// The radius a radius scan's run started from, as radius_text writes the
// radii of the range lines (three decimals at least), with as many digits
// more as it takes to read as the number the fit input gave, to its 15
// significant digits (3.750, 5.0000015, 0.1234567E-04); 0 and -0 as 0.000.
std::string scan_radius_text(real radius) {
  const real v = radius == 0 ? real(0) : printed(radius);
  std::string t;
  for (int extra = 0; extra <= 30; ++extra) {
    t = radius_text(v, 3, extra);
    if (same_list_number_field(from_text(t), v)) break;
  }
  return t;
}

// The texts of the ends of the radius range [LO, HI]: each as radius_text
// gives it, with as many digits more for both as it takes for two different
// ends to read differently (at most 30).
std::pair<std::string, std::string> range_texts(real lo, real hi, int decimals) {
  std::pair<std::string, std::string> t;
  for (int extra = 0; extra <= 30; ++extra) {
    t = {radius_text(lo, decimals, extra), radius_text(hi, decimals, extra)};
    if (lo == hi || t.first != t.second) break;
  }
  return t;
}

// TEXT right-aligned in WIDTH characters; a longer text as it is.
std::string right_aligned(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// A radius of the trimming lines (three decimals at least) in a field of
// WIDTH characters, right-aligned; the field grows for a longer text and
// always begins with a blank.
std::string radius_after_blank(real v, std::size_t width) {
  return " " + right_aligned(radius_text(printed(v), 3), width - 1);
}

// True when LINE holds at most 80 characters.
bool fits(const std::string& line) { return record_piece(line, LIST_RECORD_WIDTH) == line.size(); }

// ---------------------------------------------------------------------------
// Heading, reference function and the reordering of the Gaussians.

void heading_and_reference(GLOBAL& s, Text& r) {
  r.dash();
  r.line(std::string(17, ' ') + message(s, 1013) + " F(r)");
  r.dash();
  r.empty();

  if (s.FDP_MODE) {
    r.free(FreeLine().text(message(s, 1325)));
    std::string data = rtrim(READVALUE(s, results::file_name(s, DAT_FILE), "FUNC", "FDP DATA FILE"));
    r.free(FreeLine().text(message(s, 1326)).text(" ").text(data));
    // The radii of the table, the rows below 0 included (the fit covers r >= 0).
    const auto [first, last] = range_texts(s.F[1].DATA_R, s.RMAX, 2);
    r.line(" " + message(s, 1083) + " [" + right_aligned(first, 7) + "," + right_aligned(last, 7) + "]");
    r.line(" " + message(s, 1267) + " " + in(s.FDP_POINTS, 9));
    return;
  }

  const int nf = s.NUM_FUNCTIONS;
  real sa = 0, sb = 0, sA = 0;
  for (int i = 1; i <= nf; ++i) {
    sa += s.F[i].ALPHA;
    sb += s.F[i].BETA;
    sA += s.F[i].A_VALUE;
  }

  int kind_msg = 1141;
  if (sb == 0 && sa == 0)
    kind_msg = 1240;
  else if (sb == 0)
    kind_msg = 1139;
  else if (sa == 0)
    kind_msg = 1140;
  r.line(" " + message(s, kind_msg) + " (" + message(s, 1143) + in(nf, 3) + ")");

  // Trimming lines. Each tells also how far the integrals of the fit error
  // and of the norms run: the range of the Gaussians, past the trimming.
  // Every radius shows its digits (radius_text) after a blank; a line that
  // would pass 80 characters leaves the range of the integrals to the next.
  const std::string integrals = message(s, 2624) + radius_after_blank(INTEGRALS_RMAX(s), 8);
  if (s.SAME_TRIM != 'Y') {
    // The radii follow, one line per term, and the range of the integrals
    // after them. The radii of a column stand in line: each column is as
    // wide as its widest radius.
    std::vector<std::string> ends(static_cast<std::size_t>(nf) + 1), deltas(ends.size());
    std::size_t end_width = 6;
    for (int i = 1; i <= nf; ++i) {
      ends[i] = radius_text(printed(s.F[i].TRIM_RADIUS + s.F[i].TRIM_DELTA), 3);
      deltas[i] = radius_text(printed(s.F[i].TRIM_DELTA), 3);
      end_width = std::max(end_width, ends[i].size());
    }
    const std::string start = radius_text(printed(s.RMIN), 3);
    r.free(FreeLine().text(message(s, 1142)));
    r.empty();
    for (int i = 1; i <= nf; ++i) {
      // "F(100)" takes one of the blanks after it, so that its radii stand
      // under those of the rows above.
      std::string l = " F(" + in(i, 2) + ")";
      l += std::string(l.size() < 7 ? 3 : 2, ' ') + right_aligned(start, 6) + " < r < " + right_aligned(ends[i], end_width);
      if (sA == 0) l += "   Delta = " + right_aligned(deltas[i], 6);
      r.line(l);
    }
    r.line("   " + integrals);
    r.empty();
  } else if (s.TRIM_ON == 'N') {
    r.empty();
    const std::string range = " " + message(s, 1142) + radius_after_blank(s.RMIN, 6) + "  < r <" +
                              radius_after_blank(s.RMAX, 9);
    if (fits(range + "; " + integrals)) {
      r.line(range + "; " + integrals);
    } else {
      r.line(range + ";");
      r.line("   " + integrals);
    }
    r.empty();
  } else {
    r.empty();
    std::string l = " " + message(s, 1142) + radius_after_blank(s.RMIN, 6) + " < r <" + radius_after_blank(s.TRIM_RMAX, 9);
    if (sA == 0) l += "  Delta =" + radius_after_blank(s.MAX_DELTA, 9);
    // The fade leaves no room on the line: the range of the integrals
    // follows on the next.
    r.line(l + ";");
    r.line("   " + integrals);
    r.empty();
  }

  // Formula and table of terms. Terms with an A value beside terms with an
  // exponential factor (a hand-written mix) take the formula that holds
  // every factor, so that no term is shown without one it has.
  bool any_A = false, any_exponent = false;
  for (int i = 1; i <= nf; ++i) {
    any_A = any_A || s.F[i].A_VALUE != 0;
    any_exponent = any_exponent || s.F[i].ALPHA != 0 || s.F[i].BETA != 0;
  }
  enum Kind { ALPHA, BETA, BOTH, AVAL, ALL } kind;
  if (any_A && any_exponent)
    kind = ALL;
  else if (sA != 0)
    kind = AVAL;
  else if (sb == 0)
    kind = ALPHA;
  else if (sa == 0)
    kind = BETA;
  else
    kind = BOTH;
  const bool plain = s.NORMALIZED == 'N';
  static const char* const formula[2][5] = {
      {"F(r) = Sum [Ni*Ci * r^Xi * EXP (-ALPHAi * r)]", "F(r) = Sum [Ni*Ci * r^Xi * EXP (-BETAi * r^2)]",
       "F(r) = Sum [Ni*Ci * r^Xi * EXP (-ALPHAi * r - BETAi * r^2)]", "F(r) = Sum [Ni*Ci * r^Xi * (ai - r)^Yi]",
       "F(r) = Sum [Ni*Ci * r^Xi * (ai - r)^Yi * EXP (-ALPHAi * r - BETAi * r^2)]"},
      {"F(r) = Sum [Ci * r^Xi * EXP (-ALPHAi * r)]", "F(r) = Sum [Ci * r^Xi * EXP (-BETAi * r^2)]",
       "F(r) = Sum [Ci * r^Xi * EXP (-ALPHAi * r - BETAi * r^2)]", "F(r) = Sum [Ci * r^Xi * (ai - r)^Yi]",
       "F(r) = Sum [Ci * r^Xi * (ai - r)^Yi * EXP (-ALPHAi * r - BETAi * r^2)]"}};
  static const char* const header[2][5] = {
      {" i       Ni*Ci        Xi       ALPHAi", " i       Ni*Ci        Xi       BETAi",
       " i     Ni*Ci      Xi      ALPHAi      BETAi", " i       Ni*Ci         Xi          ai          Yi",
       " i     Ni*Ci      Xi         ai       Yi      ALPHAi      BETAi"},
      {" i        Ci          Xi       ALPHAi", " i        Ci          Xi       BETAi",
       " i      Ci        Xi      ALPHAi      BETAi", " i        Ci           Xi          ai          Yi",
       " i        Ci      Xi         ai       Yi      ALPHAi      BETAi"}};
  r.free(FreeLine().text(formula[plain][kind]));
  r.free(FreeLine().text(" "));
  r.free(FreeLine().text(header[plain][kind]));

  // The power of r (Xi) and of |A - r| (Yi) of a term: in the term formula a
  // term with an A value holds them as its second and first power; without
  // one, both of its powers are powers of r.
  auto r_power = [](const RADIAL_TERM& t) { return t.A_VALUE != 0 ? t.R_SECOND_POWER : t.R_POWER + t.R_SECOND_POWER; };
  auto a_power = [](const RADIAL_TERM& t) { return t.A_VALUE != 0 ? t.R_POWER : real(0); };
  for (int i = 1; i <= nf; ++i) {
    const RADIAL_TERM& t = s.F[i];
    std::string l = row_number(i);
    switch (kind) {
      case ALPHA:
      case BETA:
        l += "  " + fx(printed(t.COEF), 12, 8) + "  " + fx(printed(r_power(t)), 7, 3) + "  " +
             fx(printed(kind == ALPHA ? t.ALPHA : t.BETA), 12, 8);
        break;
      case BOTH:
        l += fx(printed(t.COEF), 12, 7) + fx(printed(r_power(t)), 7, 2) + fx(printed(t.ALPHA), 12, 7) + fx(printed(t.BETA), 12, 7);
        break;
      case AVAL:
        if (dbl(t.COEF) < kSmall)
          l += "  " + gn(printed(t.COEF), 14, 7) + "  ";
        else
          l += fx(printed(t.COEF), 14, 7) + "    ";
        l += fx(printed(t.R_SECOND_POWER), 6, 2) + "  " + fx(printed(t.A_VALUE), 12, 7) + fx(printed(t.R_POWER), 10, 2);
        break;
      case ALL:
        l += fx(printed(t.COEF), 12, 7) + fx(printed(r_power(t)), 7, 2) + fx(printed(t.A_VALUE), 12, 7) +
             fx(printed(a_power(t)), 8, 2) + fx(printed(t.ALPHA), 12, 7) + fx(printed(t.BETA), 12, 7);
        break;
    }
    r.line(l);
  }
}

template <class T>
bool has(const Array1<T>& a, int n) {
  return static_cast<int>(a.size()) > n;
}

// Sorts the Gaussians by descending final exponent. Every field of a
// Gaussian moves with it, with its scale factor and gradient element; the
// initial and Monte Carlo exponents are each sorted by themselves.
void reorder(GLOBAL& s) {
  const int ng = s.NUM_GAUSSIANS;
  const bool stw = has(s.STWFACTOR, ng), d1 = has(s.DERV1, ng);
  const bool bi = has(s.BETAI, ng), mc = has(s.MONTCARLOEXP, ng);
  for (int i = 1; i < ng; ++i) {
    for (int j = i + 1; j <= ng; ++j) {
      if (s.G[j].BETA > s.G[i].BETA) {
        std::swap(s.G[i], s.G[j]);
        if (stw) std::swap(s.STWFACTOR[i], s.STWFACTOR[j]);
        if (d1) std::swap(s.DERV1[i], s.DERV1[j]);
      }
      if (bi && s.BETAI[j] > s.BETAI[i]) std::swap(s.BETAI[i], s.BETAI[j]);
      if (mc && s.MONTCARLOEXP[j] > s.MONTCARLOEXP[i]) std::swap(s.MONTCARLOEXP[i], s.MONTCARLOEXP[j]);
    }
  }
}

// ---------------------------------------------------------------------------
// Fit settings.

bool method_ran(const GLOBAL& s) { return s.NUM_ITERATIONS >= 1 && s.CALC_METHOD >= 1 && s.CALC_METHOD <= 6; }

// How a start that was not kept ended, after its name NAME: its final fit
// error ERROR (the same as the kept fit's, to the digits the report prints,
// said in words), or that it did not end well (ERROR below 0), or the
// iteration LEFT_AT where it was left on the way to the other automatic
// start's minimum (when above 0).
void start_not_kept(GLOBAL& s, Text& r, const std::string& name, real error, int left_at = 0) {
  const std::string head = name + " ";
  if (left_at > 0)
    r.free(FreeLine().text(head + message(s, 2911) + " " + std::to_string(left_at)));
  else if (error >= 0 && same_list_number_field(error, s.ERROR_FINAL))
    r.free(FreeLine().text(head + message(s, 2912)));
  else if (error >= 0)
    r.free(FreeLine().text(head + message(s, 2909) + " ").num(printed(error)));
  else
    r.free(FreeLine().text(head + message(s, 2910)));
}

// The starts of a radius scan's run after the first from automatic
// exponents: the two automatic ones and the exponents fitted at the radius
// before; the one kept, then how each other one ended.
void scan_run_starts(GLOBAL& s, Text& r) {
  const std::string radius = scan_radius_text(s.START_FITTED_AT_RADIUS);
  const auto automatic_name = [&s](int start) { return message(s, start == PEEL_FROM_WEIGHT ? 2906 : 2907); };
  r.free(FreeLine().text(message(s, 2904)));
  if (s.SCAN_START_KEPT) {
    r.free(FreeLine().text(message(s, 2905) + " " + radius));
    const int other = s.KEPT_AUTOMATIC_START == PEEL_FROM_WEIGHT ? PEEL_FROM_DECAY : PEEL_FROM_WEIGHT;
    start_not_kept(s, r, automatic_name(s.KEPT_AUTOMATIC_START), s.KEPT_AUTOMATIC_ERROR);
    start_not_kept(s, r, automatic_name(other), s.OTHER_START_ERROR, s.OTHER_START_LEFT_AT);
  } else {
    r.free(FreeLine().text(message(s, s.AUTOMATIC_START == PEEL_FROM_WEIGHT ? 2891 : 2892)));
    const int other = s.AUTOMATIC_START == PEEL_FROM_WEIGHT ? PEEL_FROM_DECAY : PEEL_FROM_WEIGHT;
    start_not_kept(s, r, automatic_name(other), s.OTHER_START_ERROR, s.OTHER_START_LEFT_AT);
    start_not_kept(s, r, message(s, 2908) + " " + radius + ":", s.SCAN_START_ERROR);
  }
}

void fit_settings(GLOBAL& s, Text& r) {
  r.empty();
  r.dash();
  r.line(std::string(17, ' ') + message(s, 1153));
  r.dash();
  r.empty();

  // The method line names the method that ran; without one there is none.
  // Method 6 has a name of its own (message 1317 explains negative values).
  static const int method_msg[7] = {0, 1056, 1258, 1259, 1260, 1055, 1392};
  if (method_ran(s)) r.free(FreeLine().text(message(s, 1155)).text(" ").text(message(s, method_msg[s.CALC_METHOD])));

  if (s.MC_TYPE == 1 || s.MC_TYPE == 2)
    r.line(" " + message(s, 1263) + "  " + message(s, s.MC_TYPE == 1 ? 1264 : 1265) + "; " + message(s, 1267) +
           in(s.MC_POINTS, 7));

  if (s.EXIT_CRITERIA >= 1 && s.EXIT_CRITERIA <= 3) {
    static const int crit_msg[4] = {0, 1057, 1146, 1145};
    r.free(FreeLine().text(message(s, 1156)).text(" ").text(message(s, crit_msg[s.EXIT_CRITERIA])));
  }
  // The exit value goes with the criterion that reads it: methods without an
  // exit criterion read none, and criterion 2 takes no value ("---").
  if (s.EXIT_CRITERIA >= 1 && s.EXIT_CRITERIA <= 3) {
    std::string value = s.EXIT_CRITERIA == 2 ? "---" : format_list_real(printed(s.EXIT_VALUE));
    r.free(FreeLine().text(message(s, 1157)).text(" ").text(value));
  }
  // The exit value bounds a measure free of the function's size and of the
  // scale of r; the next line says which.
  if (s.EXIT_CRITERIA == 1) r.free(FreeLine().text(message(s, 2728)));
  if (s.EXIT_CRITERIA == 3) r.free(FreeLine().text(message(s, 2729)));
  r.free(FreeLine().text(message(s, 1158)).text(" ").text(std::to_string(s.NUM_ITERATIONS)));
  // A fit from automatic exponents: both starts ran; which one is kept, and
  // how the other ended (a tie in words) or where it was left. On a radius
  // scan's run after the first a third ran beside them: the one kept and a
  // line for each of the others.
  if (s.AUTO_INITIAL_EXP == 'Y' && s.SCAN_START_RAN) {
    scan_run_starts(s, r);
  } else if (s.AUTO_INITIAL_EXP == 'Y') {
    r.free(FreeLine().text(message(s, 2890)));
    r.free(FreeLine().text(message(s, s.AUTOMATIC_START == PEEL_FROM_WEIGHT ? 2891 : 2892)));
    if (s.OTHER_START_LEFT_AT > 0)
      r.free(FreeLine().text(message(s, 2896)).text(" ").text(std::to_string(s.OTHER_START_LEFT_AT)));
    else if (s.OTHER_START_ERROR >= 0 && same_list_number_field(s.OTHER_START_ERROR, s.ERROR_FINAL))
      r.free(FreeLine().text(message(s, 2913)));
    else if (s.OTHER_START_ERROR >= 0)
      r.free(FreeLine().text(message(s, 2893) + " ").num(printed(s.OTHER_START_ERROR)));
    else
      r.free(FreeLine().text(message(s, 2894)));
  } else if (s.START_FITTED_AT_RADIUS >= 0) {
    // A radius scan's run after the first: where its one start came from.
    r.free(SCAN_START_LINE(s));
  }

  // The engine trims no table of data, whatever trimming type the input
  // names: the line says so.
  std::string trim;
  switch (s.FDP_MODE ? 'N' : s.TRIM_TYPE) {
    case 'N': trim = "---"; break;
    case 'H': trim = message(s, 1164); break;
    case 'S': trim = message(s, 1165); break;
    case 'T': trim = message(s, 1077); break;
    default: return;
  }
  r.free(FreeLine().text(message(s, 1160)).text(" ").text(trim));
}

// ---------------------------------------------------------------------------
// Fitted expansion.

void fitted_expansion(GLOBAL& s, Text& r) {
  r.empty();
  r.dash();
  r.line(std::string(17, ' ') + message(s, 1014) + " G(r)");
  r.dash();
  r.empty();
  r.free(FreeLine().text("G(r) = Sum [Ci * r^Zi * EXP (-BETAi * r^2)]"));
  r.free(FreeLine().text(" "));
  r.free(FreeLine().text(" i        Ci          Zi       BETAi"));
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    // The forms are chosen on the double copies, the digits printed from
    // the values.
    const real c = printed(s.G[j].COEF), b = printed(s.G[j].BETA);
    const double cd = std::abs(dbl(c)), bd = std::abs(dbl(b));
    const bool c_small = cd < kSmall, c_large = !c_small && cd > 9999;
    const bool b_small = bd < kSmall, b_large = !b_small && bd > 999;
    std::string l = row_number(j);
    if (c_small)
      l += " " + gn(c, 12, 5) + "   ";
    else if (c_large)
      l += "  " + gn(c, 12, 5) + "  ";
    else
      l += "  " + fx(c, 12, 8) + "  ";
    l += fx(printed(s.G[j].R_POWER), 7, 3) + "  ";
    if (b_small)
      l += gn(b, 12, 5);
    else if (b_large)
      l += fx(b, 12, 5);
    else
      l += fx(b, 12, 8);
    r.line(l);
  }
}

// ---------------------------------------------------------------------------
// Exponent tables and coefficient table (quadruple-precision values).

int magnitude_class(real v) {
  const real m = fabs(v);
  if (m <= kMicro) return 1;
  if (m > kMicro && m < 10) return 2;
  if (m >= 10 && m < 100) return 3;
  return 4;
}

std::string table_value(real v, int w) {
  switch (magnitude_class(v)) {
    case 1: return ex(v, w, 11);
    case 2: return fx(v, w, 15);
    case 3: return fx(v, w, 14);
    default: return fx(v, w, 13);
  }
}

void rule_line(Text& r) { r.line(" " + std::string(21, '-') + "   " + std::string(21, '-')); }

void exponent_table(const GLOBAL& s, Text& r, const Array1<real>* first, const Array1<real>* second, int lead,
                    int cap1, int gap, int cap2) {
  r.line(std::string(static_cast<std::size_t>(lead), ' ') + message(s, cap1) +
         std::string(static_cast<std::size_t>(gap), ' ') + message(s, cap2));
  rule_line(r);
  for (int k = 1; k <= s.NUM_GAUSSIANS; ++k) {
    real a = first ? (*first)[k] : s.G[k].BETA;
    real b = second ? (*second)[k] : s.G[k].BETA;
    r.line(" " + table_value(a, 18) + " " + table_value(b, 23));
  }
}

void exponent_tables(GLOBAL& s, Text& r) {
  r.empty();
  r.dash();
  r.line(std::string(17, ' ') + "G(r) " + message(s, 1273));
  r.dash();
  r.empty();
  r.free(FreeLine().text(message(s, 1015)));
  r.empty();
  // A missing array (a Monte Carlo search that never ran) reads as zeros.
  Array1<real> bi = s.BETAI, mc = s.MONTCARLOEXP;
  bi.resize(static_cast<std::size_t>(std::max(s.NUM_GAUSSIANS, 0)) + 1, real(0));
  mc.resize(static_cast<std::size_t>(std::max(s.NUM_GAUSSIANS, 0)) + 1, real(0));
  if (s.INITIAL_MC == 'N') {
    exponent_table(s, r, &bi, nullptr, 8, 1026, 17, 1027);
  } else {
    exponent_table(s, r, &bi, &mc, 8, 1026, 15, 1261);
    r.empty();
    exponent_table(s, r, &mc, nullptr, 6, 1261, 17, 1027);
  }
  r.empty();
}

void coefficient_table(GLOBAL& s, Text& r) {
  r.free(FreeLine().text(message(s, 1017)));
  r.empty();
  r.line("  " + message(s, 1021) + " G(r)      " + message(s, 1022) + " G(r)");
  rule_line(r);
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    const real c = s.G[j].COEF;
    const real n = c * s.G_NORM;
    std::string l = " ";
    if (magnitude_class(c) == 4)
      l += gn(c, 22, 15);
    else
      l += table_value(c, 18) + " ";
    l += table_value(n, 23);
    r.line(l);
  }
  r.empty();
}

// ---------------------------------------------------------------------------
// Basis table and normalisation constants.

void basis_table(GLOBAL& s, Text& r) {
  r.free(FreeLine().text(message(s, 1016)));
  r.empty();
  r.line("       " + message(s, 1028) + std::string(13, ' ') + message(s, 1029));
  rule_line(r);
  const bool stw = has(s.STWFACTOR, s.NUM_GAUSSIANS);
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    const real b = s.G[j].BETA;
    const real sj = (s.G[j].COEF * s.G_NORM) * (stw ? s.STWFACTOR[j] : real(1));
    const real mb = fabs(b), ms = fabs(sj);
    int bc = 5;
    if (mb <= kMicro)
      bc = 1;
    else if (mb > kMicro && mb < 10)
      bc = 2;
    else if (mb >= 10 && mb < 100)
      bc = 3;
    else if (mb >= 100 && mb < 10000)
      bc = 4;
    int cc = 4;
    if (ms <= kMicro)
      cc = 1;
    else if (ms > kMicro && ms < 10)
      cc = 2;
    else if (ms >= 10 && ms < 100)
      cc = 3;
    const real bd = printed(b), sd = printed(sj);
    std::string bf;
    int bw = 18;
    switch (bc) {
      case 1: bf = format_E(bd, 18, 11); break;
      case 2: bf = format_FQ(bd, 18, 15); break;
      case 3: bf = format_FQ(bd, 18, 14); break;
      case 4: bf = format_FQ(bd, 18, 13); break;
      default: bf = format_FQ(bd, 21, 15); bw = 21; break;
    }
    const bool wide = bc == 5;
    std::string sf;
    switch (cc) {
      case 1: sf = format_E(sd, 23, wide ? 13 : 11); break;
      case 2: sf = format_FQ(sd, 23, wide ? 18 : 15); break;
      case 3: sf = format_FQ(sd, 23, wide ? 17 : 14); break;
      default: sf = format_FQ(sd, 23, wide ? 16 : 13); break;
    }
    r.line(" " + basis_field(bf, bd, bw) + " " + basis_field(sf, sd, 23));
  }
  // The table has no column for the powers of r: rows of Gaussians of other
  // powers copied into one shell would make another function.
  bool powers_differ = false;
  for (int j = 2; j <= s.NUM_GAUSSIANS; ++j) powers_differ = powers_differ || s.G[j].R_POWER != s.G[1].R_POWER;
  if (powers_differ) r.free(FreeLine().text(message(s, 2701)));
  r.empty();

  r.free(FreeLine().text(message(s, 1030)));
  r.free(FreeLine().text(message(s, 1013)).text(" F(r):").num(printed(s.F_NORM)));
  r.free(FreeLine().text(message(s, 1025)).text(" G(r):").num(printed(s.G_NORM)));
  r.empty();
}

// ---------------------------------------------------------------------------
// Errors, gradient, eigenvalues, iterations and times.

// The largest exponent a quantum-chemistry program is taken to use (in the
// inverse square of the radius unit: bohr^-2 for radii in bohr). Peeling
// gives each further Gaussian about four times the exponent of the one
// before, so that many automatic exponents pass it (about 1e57 at 100
// Gaussians over a trimming radius of 20), with coefficients that cancel.
const real kUsableExponent = from_text("1e10");

// The largest final exponent of a fit started from automatic initial
// exponents when it lies above kUsableExponent; 0 otherwise (the run's
// outcome does not depend on it: the report warns).
real automatic_exponent_beyond_use(const GLOBAL& s) {
  if (s.AUTO_INITIAL_EXP != 'Y') return 0;
  real largest = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) largest = std::max(largest, s.G[j].BETA);
  return largest > kUsableExponent ? largest : real(0);
}

void closing_block(GLOBAL& s, Text& r) {
  const bool mc = s.INITIAL_MC == 'Y';
  r.free(FreeLine().text(message(s, 1018) + " (" + message(s, 1032) + "):"));
  r.free(FreeLine().text(message(s, 1019) + " = ").num(printed(s.ERROR_INITIAL)));
  if (mc) r.free(FreeLine().text(message(s, 1262) + " = ").num(printed(s.ERROR_MC)));
  r.free(FreeLine().text(message(s, 1020) + " =   ").num(printed(s.ERROR_FINAL)));
  // A final error at the accuracy of its integrals: no fit can be told to
  // be better, with more Gaussians or more iterations.
  if (s.ERROR_ACCURACY > 0 && s.ERROR_FINAL <= s.ERROR_ACCURACY) {
    r.free(FreeLine().text(message(s, 2970)).num(printed(s.ERROR_ACCURACY)));
    r.free(FreeLine().text(message(s, 2971)));
  }
  if (const real largest = automatic_exponent_beyond_use(s); largest > 0) {
    r.free(FreeLine().text(message(s, 2460)).num(printed(largest)));
    r.free(FreeLine().text(message(s, 2461)));
    r.free(FreeLine().text(message(s, 2462)));
  }
  r.empty();

  const int ng = s.NUM_GAUSSIANS;
  r.free(FreeLine().text(message(s, 1010)));
  r.free(FreeLine().text(message(s, 1011)));
  for (int j = 1; j <= ng; ++j) r.free(FreeLine().num(has(s.DERV1, j) ? printed(s.DERV1[j]) : real(0)));
  // What exit criterion 1 compares with the exit value: the largest
  // |beta_i dE/dbeta_i| of the free exponents over <F|F>.
  if (s.ERROR_OF_NO_FIT > 0 && has(s.DERV1, ng)) {
    real largest = 0;
    for (int j = 1; j <= ng; ++j)
      if (!s.G[j].is_fixed()) largest = std::max(largest, abs(s.G[j].BETA * s.DERV1[j]) / s.ERROR_OF_NO_FIT);
    r.free(FreeLine().text(message(s, 2730) + " ").num(printed(largest)));
  }
  r.empty();

  r.free(FreeLine().text(message(s, 1012)));
  for (real e : results::eigenvalues_ascending(s)) r.free(FreeLine().num(printed(e)));
  r.empty();

  const int d = s.ITER_DONE;
  const int first = ITERATION_LIMIT_REACHED(s) ? 1175 : 1023;
  const int count = d >= 1 ? d - 1 : 0;
  const int second = (s.CALC_METHOD >= 2 && s.CALC_METHOD <= 4) ? 1266 : 1024;
  r.line(message(s, first) + " " + in(count, 5) + " " + message(s, second));
  if (s.ITER_DONE < 1) s.ITER_DONE = 1;

  r.line(message(s, 1285) + " " + rtrim(s.TIME_INITIAL));
  if (mc) r.line(message(s, 1256) + " " + rtrim(s.TIME_MC));
  r.line(message(s, 1257) + " " + rtrim(s.TIME_FIT));
  if (s.AUTO_INITIAL_EXP == 'Y') r.line(message(s, 2895));
}

}  // namespace

std::string SCAN_RADIUS_TEXT(real radius) { return scan_radius_text(radius); }

FreeLine SCAN_START_LINE(const GLOBAL& s) {
  FreeLine line;
  if (s.START_FITTED_AT_RADIUS < 0) return line;
  if (s.AUTO_INITIAL_EXP == 'Y')
    line.text(message(s, 2904));
  else
    line.text(message(s, 2897)).text(" ").text(scan_radius_text(s.START_FITTED_AT_RADIUS));
  return line;
}

std::string RESULTS_REPORT_TEXT(GLOBAL& s) {
  results::read_language(s);
  Text r;
  heading_and_reference(s, r);
  reorder(s);
  fit_settings(s, r);
  fitted_expansion(s, r);
  exponent_tables(s, r);
  coefficient_table(s, r);
  basis_table(s, r);
  closing_block(s, r);
  return r.out;
}

void WRITE_RES(GLOBAL& s, RESULT_TEXTS& texts) {
  // The report sorts G; "G(r).RES" keeps the order of the fit input file.
  const Array1<RADIAL_TERM> input_order = s.G;
  texts.report = RESULTS_REPORT_TEXT(s);
  WRITE_GR(s, input_order, texts);
}

}  // namespace krt
