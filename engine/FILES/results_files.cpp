// "G(r).RES" and "F(r).RES", and the result set of a finished fit put into
// place together.
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FILES/results.h"
#include "FILES/results_io.h"
#include "FILES/keyfile.h"
#include "FILES/malfunction_causes.h"
#include "FILES/reports.h"
#include "FILES/whole_file.h"
#include "LIBRARY/eigen.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/text.h"
#include "failure.h"

namespace krt {

namespace {

// Message naming the cause of a malfunction: a result that is not a number.
constexpr int CAUSE_NOT_FINITE = CAUSE("NOT_FINITE_RESULT");
constexpr int CAUSE_REFERENCE_TOO_LARGE = CAUSE("REFERENCE_TOO_LARGE");
constexpr int CAUSE_NEGATIVE_ERROR = CAUSE("NEGATIVE_ERROR");
constexpr int CAUSE_NEGATIVE_FINAL_ERROR = CAUSE("NEGATIVE_FINAL_ERROR");

// Whether a fit error the report prints (the initial one, the Monte Carlo
// search's and the final one) is below 0, which no integral of a square is.
bool printed_error_below_zero(const GLOBAL& s) {
  return s.ERROR_INITIAL < 0 || (s.INITIAL_MC == 'Y' && s.ERROR_MC < 0) || s.ERROR_FINAL < 0;
}

// The cause of a printed error below 0: where only the final one is, the
// reference function's integrals came out right at the start, and what went
// wrong are those of the Gaussians the method reached.
int negative_error_cause(const GLOBAL& s) {
  const bool start_below_zero = s.ERROR_INITIAL < 0 || (s.INITIAL_MC == 'Y' && s.ERROR_MC < 0);
  return start_below_zero ? CAUSE_NEGATIVE_ERROR : CAUSE_NEGATIVE_FINAL_ERROR;
}

}  // namespace

namespace results {

std::string file_name(const GLOBAL& s, int index) { return rtrim(s.FILE_NAMES[index]); }

void read_language(GLOBAL& s) {
  std::string lang = rtrim(RUN_LANGUAGE(s));
  if (lang.size() > 20) lang.resize(20);
  s.LANGUAGE = rtrim(lang);
}

std::string message(const GLOBAL& s, int n) { return rtrim(MESSAGE(s, n)); }

std::vector<real> eigenvalues_ascending(const GLOBAL& s) {
  const int n = s.NUM_GAUSSIANS;
  std::vector<real> out;
  if (n < 1 || s.DERV2.rows < n || s.DERV2.cols < n) return out;
  // The working copy of DERV2 goes to the eigenvalue routine; DERV2 stays.
  Matrix1 t;
  t.alloc(n, n);
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j) t(j, k) = s.DERV2(j, k);
  Matrix1 vectors;
  Array1<real> values;
  JACOBI_KALDE(n, t, vectors, values, 0);
  for (int j = 1; j <= n; ++j) out.push_back(values[j]);
  return out;
}

}  // namespace results

void WRITE_GR(const GLOBAL& s, const Array1<RADIAL_TERM>& gaussians, RESULT_TEXTS& texts) {
  results::Text t;
  t.line(format_list_quad(s.F_NORM));
  t.line(format_list_quad(s.G_NORM));
  t.line(format_list_quad(s.GRAPH_RMAX));
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    t.line(format_list_quad(gaussians[j].BETA));
    t.line(format_list_quad(gaussians[j].COEF));
  }
  texts.gr = std::move(t.out);
}

bool WRITE_RESULTS(GLOBAL& s) {
  if (printed_error_below_zero(s)) {
    s.NUM_ERROR = 1;
    s.NUM_ERROR_CAUSE = negative_error_cause(s);
    NUM_ERR_CAUSE_MSG(s);
    return false;
  }
  RESULT_TEXTS texts;
  {
    NonFiniteWatch watch;
    WRITE_RES(s, texts);
    GRAPH_FILE(s, texts);
    GNUPLOT_FILE(s, texts);
    if (watch.count() > 0) {
      s.NUM_ERROR = 1;
      s.NUM_ERROR_CAUSE = CAUSE_NOT_FINITE;
      NUM_ERR_CAUSE_MSG(s);
      return false;
    }
  }
  if (!s.FDP_MODE) WRITE_FR(s, texts);
  // Every file is written beside its place first; then they go into place
  // together, the report last: until then the malfunction report written
  // in advance stays.
  std::vector<std::pair<int, const std::string*>> set = {
      {GR_FILE, &texts.gr}, {DIB_FILE, &texts.dib}, {GNU_FILE, &texts.gnu}, {PLT_FILE, &texts.plt}};
  if (!s.FDP_MODE) set.insert(set.begin() + 1, {FR_FILE, &texts.fr});
  set.emplace_back(RES_FILE, &texts.report);
  std::vector<std::unique_ptr<STAGED_FILE>> staged;
  for (const auto& [index, text] : set) {
    staged.push_back(std::make_unique<STAGED_FILE>(results::file_name(s, index), *text));
    if (!staged.back()->ready()) ERR_MSG_WRITE(s, results::file_name(s, index));
  }
  for (std::size_t k = 0; k < set.size(); ++k)
    if (!staged[k]->put_in_place()) ERR_MSG_WRITE(s, results::file_name(s, set[k].first));
  return true;
}

bool INITIAL_ERROR_FITS_THE_REPORT(GLOBAL& s) {
  if (s.NUM_ERROR != 0 || std::isfinite(static_cast<double>(s.ERROR_INITIAL))) return true;
  // The least-squares error of the start is at most <F|F>: where that does
  // not fit either, no start and no method can end well.
  const bool reference_too_large = !std::isfinite(static_cast<double>(REFERENCE_ERR(s)));
  s.NUM_ERROR = 1;
  s.NUM_ERROR_CAUSE = reference_too_large ? CAUSE_REFERENCE_TOO_LARGE : CAUSE_NOT_FINITE;
  NUM_ERR_CAUSE_MSG(s);
  return false;
}

void WRITE_FR(const GLOBAL& s, RESULT_TEXTS& texts) {
  results::Text t;
  for (int i = 1; i <= s.NUM_FUNCTIONS; ++i) t.line(format_list_quad(s.F[i].COEF));
  texts.fr = std::move(t.out);
}

}  // namespace krt
