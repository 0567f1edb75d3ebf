#include "MAIN/main_flow.h"

#include <chrono>
#include <iostream>
#include <new>

#include "FILES/files.h"
#include "FILES/input.h"
#include "FILES/reports.h"
#include "LIBRARY/format.h"

namespace krt {

double CLOCK_SECONDS() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

int MAIN__(GLOBAL& s, const std::vector<std::string>& args) {
  try {
    // 1. Language file, current language, input name and all file names.
    SET_FILES(s, args);
    if (s.FILE_ERROR != 0) return EXIT_INPUT_ERROR;
    // 2. Fit input file.
    INPUT_DATA(s);
    if (s.INPUT_ERROR != 0) return EXIT_INPUT_ERROR;
  } catch (const std::bad_alloc&) {
    write_list_line(std::cout, "NO AVAILABLE MEMORY");
    std::cout.flush();
    ERR_MSG_MEMORY(s);
    return EXIT_NO_MEMORY;
  }

  // 3. Malfunction report in advance: from here on any end of the run that
  // does not reach the results writer leaves it as the run's result.
  NUM_ERR_MSG(s);

  // 4-17. The fitting phases go here, in this order:
  //   t0 = CLOCK_SECONDS(); INITIAL_EXP, NORMALIZE, INITIAL_COEF;
  //   ERROR_INITIAL = CALCULATE_ERR;
  //   t1; MC_INITIAL_EXP; ERROR_MC = CALCULATE_ERR;
  //   t2; NUM_ITERATIONS < 1: KRT_COEFFICIENTS_CALCULATION, else the method
  //       of CALC_METHOD 1..6 (5 and 6: SETPBACK_MODE 1 or 2, SETPBACK_METHOD);
  //   NUM_ERROR > 0: return EXIT_MALFUNCTION (the report stays);
  //   t3; ERROR_FINAL = CALCULATE_ERR; G_NORM = GNORMCTE; F_NORM = FNORMCTE;
  //   STEWARDFACTOR; DERIVATIVES;
  //   TIME_INITIAL = CAL_TIME(t1 - t0); TIME_MC = CAL_TIME(t2 - t1);
  //   TIME_FIT = CAL_TIME(t3 - t2);
  //   WRITE_RES (ends with WRITE_GR), GRAPH_FILE, GNUPLOT_FILE; return EXIT_OK.
  // Until they are in place a valid input ends here, with the malfunction
  // report as its result.
  return EXIT_MALFUNCTION;
}

}  // namespace krt
