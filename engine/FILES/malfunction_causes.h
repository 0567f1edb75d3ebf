// The causes a malfunction report can name, one row each: the name the code
// gives it, the message that states it in the report, and the advice the
// report gives for it. A message number states one cause only, and every
// routine that names a cause takes its number from this table:
//
//   SET_MALFUNCTION(s, CAUSE("COEFFICIENT"));   // a name not in the table does not compile
//
// A new cause is one more row (and its message, in every language).
#pragma once

#include <string_view>

#include "GLOBAL/global.h"

namespace krt {

// What a malfunction report advises after naming its cause.
enum class CAUSE_ADVICE {
  // Another start: other initial exponents, another method or fewer
  // Gaussians, and a Monte Carlo search of the initial exponents (after a
  // run that started from one, a search with more points or other
  // intervals); then the check of the reference function. A fit of one
  // free Gaussian (fixed ones beside it or none), whose fewer would free
  // nothing, is given another method or the exponent of the function's
  // scale (EXPONENT_AS_WIDE_AS_THE_FUNCTION of that Gaussian; other initial
  // exponents where there is none) before the search. Merged
  // exponents after methods 2 to 4, whose objective is not the fit error: a
  // method that lowers the fit error itself. A singular system of Gaussians
  // that repeat one another (the same power of r and exponent): those
  // Gaussians (REPEATED_PAIR) and distinct initial exponents for them, which
  // is what mends it. Exponents that grew without bound under method 6 where
  // its G(0) = 0 cannot follow F (METHOD_6_HOLDS_G_AT_0_WHERE_F_IS_NOT): what
  // method 6 suits, and another method, which no start of method 6 replaces.
  ANOTHER_START,
  // A fit that ended above its start: the fit errors at both ends. After
  // methods 2 to 4, whose objective is not the fit error, a method that
  // lowers the fit error itself. After the Taylor or the stepping-back
  // method stopped at its iteration limit with the error still falling,
  // more iterations first, then as ANOTHER_START; after other runs of those,
  // as ANOTHER_START.
  FIT_ERROR_ROSE,
  // Initial exponents of one's own; then the check of the reference
  // function.
  OWN_EXPONENTS,
  // Exit criterion 2 stopped the method away from a minimum: the exit
  // criteria that stop only near one (those the method accepts), then as
  // ANOTHER_START.
  ANOTHER_EXIT_CRITERION,
  // The reference function itself: no other start or method helps.
  REFERENCE_FUNCTION,
  // Gaussians that never reached the function, or a fit that leaves almost
  // all of it: the fit error at the end beside <F|F> (and, after the Taylor
  // or the stepping-back method stopped at its iteration limit with the
  // error still falling, more iterations), then initial exponents of the
  // function's own scale (the automatic ones follow it); then the check of
  // the reference function.
  FUNCTION_SCALE,
  // A Gaussian that left the function, or one below the data of a table:
  // the Gaussian named; more iterations where the method stopped at its
  // limit and more may bring it back (LEFT_GAUSSIAN_MAY_RETURN); fewer
  // Gaussians (none where that Gaussian is the fit's one free Gaussian) or
  // other initial exponents,
  // then as ANOTHER_START.
  FEWER_GAUSSIANS,
};

struct MALFUNCTION_CAUSE {
  std::string_view name;  // how the code names the cause
  int message;            // the message that states it
  CAUSE_ADVICE advice;
};

inline constexpr MALFUNCTION_CAUSE MALFUNCTION_CAUSES[] = {
    // The start cannot become a fit.
    {"NO_AUTOMATIC_EXPONENTS", 1484, CAUSE_ADVICE::OWN_EXPONENTS},
    {"START_INTEGRALS", 1486, CAUSE_ADVICE::REFERENCE_FUNCTION},
    {"START_ERROR", 1487, CAUSE_ADVICE::REFERENCE_FUNCTION},
    {"REFERENCE_TOO_LARGE", 2794, CAUSE_ADVICE::REFERENCE_FUNCTION},  // <F|F> beyond what the report prints
    // The methods.
    {"RUNAWAY", 1007, CAUSE_ADVICE::ANOTHER_START},            // exponents grew without bound
    {"FAILED_INTEGRALS", 1008, CAUSE_ADVICE::ANOTHER_START},   // integrals failed on the way
    {"MERGED", 1410, CAUSE_ADVICE::ANOTHER_START},             // coefficients that cancel at no minimum
    {"SHORT_OF_MINIMUM", 1411, CAUSE_ADVICE::ANOTHER_START},   // damped Taylor steps stopped
    {"AWAY_FROM_MINIMUM", 2640, CAUSE_ADVICE::ANOTHER_EXIT_CRITERION},  // exit criterion 2 stopped
    {"FIXED_POINT", 1480, CAUSE_ADVICE::ANOTHER_START},        // methods 5 and 6
    {"NEGATIVE_EXPONENT", 1481, CAUSE_ADVICE::ANOTHER_START},  // or one that is not a number
    {"SINGULAR", 1482, CAUSE_ADVICE::ANOTHER_START},           // the system of overlap integrals
    {"COEFFICIENT", 1490, CAUSE_ADVICE::ANOTHER_START},        // a coefficient that is not finite
    {"DERIVATIVES", 1483, CAUSE_ADVICE::ANOTHER_START},        // of the fit error, not finite
    {"ERROR_ROSE", 1413, CAUSE_ADVICE::FIT_ERROR_ROSE},        // the fit ended worse than its start
    {"MISSED_FUNCTION", 2620, CAUSE_ADVICE::FUNCTION_SCALE},   // the fit error is still all of <F|F>
    {"LEFT_MOST", 2720, CAUSE_ADVICE::FUNCTION_SCALE},         // almost all of <F|F>, at no minimum
    {"LEFT_GAUSSIAN", 2721, CAUSE_ADVICE::FEWER_GAUSSIANS},    // a Gaussian that does nothing
    {"BELOW_THE_DATA", 2731, CAUSE_ADVICE::FEWER_GAUSSIANS},   // a Gaussian no row measures
    // The results.
    {"NOT_FINITE_RESULT", 1425, CAUSE_ADVICE::ANOTHER_START},
    {"NEGATIVE_ERROR", 1492, CAUSE_ADVICE::REFERENCE_FUNCTION},  // a fit error below 0
    {"NEGATIVE_FINAL_ERROR", 2791, CAUSE_ADVICE::ANOTHER_START},  // below 0 only at the end
};

namespace malfunction_causes {

consteval bool names_and_numbers_unique() {
  for (const auto& a : MALFUNCTION_CAUSES)
    for (const auto& b : MALFUNCTION_CAUSES)
      if (&a != &b && (a.name == b.name || a.message == b.message)) return false;
  return true;
}
static_assert(names_and_numbers_unique(), "a malfunction cause with the name or the message of another");

}  // namespace malfunction_causes

// The message number of the cause NAME. Evaluated while compiling: a name
// the table lacks is a compile error.
consteval int CAUSE(std::string_view name) {
  for (const auto& c : MALFUNCTION_CAUSES)
    if (c.name == name) return c.message;
  throw "no malfunction cause of that name";
}

// The row of the cause that MESSAGE states; nullptr for a number that
// states none.
const MALFUNCTION_CAUSE* FIND_CAUSE(int message);

// The run started from a Monte Carlo search of the initial exponents: the
// search was asked for and replaces the exponent of a free Gaussian.
bool STARTED_FROM_A_SEARCH(const GLOBAL& s);

// The exponent at which Gaussian J (its power of r) is as wide as the
// reference function: its <r^2> under the fit's weight, over r >= 0, equals
// that of F(r) over the range of the fit's integrals (a table's data, from
// its first radius). A number of F and of Gaussian J's power alone, whatever
// the exponents the Gaussians have: for exp(-a r) by s-Gaussians it is
// a^2 / 4, analytic or tabulated; for a function cut at R it is at least of
// the order of 1 / R^2. 0 where the integrals fail or give no positive
// finite number (the state is left as it was, failed integrals uncounted).
real EXPONENT_AS_WIDE_AS_THE_FUNCTION(GLOBAL& s, int J = 1);

// The Gaussian whose exponent alone the fit moves, every other one fixed; 0
// where none or more than one are free.
int ONLY_FREE_GAUSSIAN(const GLOBAL& s);

// Method 6 with s-type Gaussians alone makes G(0) = 0 (their coefficients
// sum to zero): true where the run is of that kind and F(0), as the fit sees
// it, is known and not 0, above ORIGIN_ZERO_SHARE of the largest |F| over
// the range of the fit's integrals (over the rows of a table from r = 0).
// A table whose first radius is above 0 says nothing of F(0): false.
inline constexpr real ORIGIN_ZERO_SHARE = 1.0E-6Q;
bool METHOD_6_HOLDS_G_AT_0_WHERE_F_IS_NOT(const GLOBAL& s);

// The pair of Gaussians (I < J) of one power of r and one exponent
// (SAME_GAUSSIAN) that a report names: the first whose exponents a
// Monte Carlo search replaces neither of, which no search mends, else the
// first. False where no two Gaussians repeat one another.
bool REPEATED_PAIR(const GLOBAL& s, int& i, int& j);

}  // namespace krt
