/*
 * Builds the one line a badly ended run writes for scripts, trying in turn the report's
 * FAILURE_LINE, the stop's message, then the status's own text, and prefixing the fit input file;
 * TELL_RUN_END writes that line.
 */
#include "MAIN/run_end.h"

#include "FILES/keyfile.h"
#include "FILES/reports.h"
#include "LIBRARY/text.h"
#include "MAIN/main_flow.h"

namespace krt {

std::string RUN_END_LINE(const GLOBAL& s, int status, const std::string& stop) {
  if (status == EXIT_OK) return std::string();
  std::string what = s.FAILURE_LINE;
  if (what.empty()) what = FAILURE_TEXT(trim(stop), {});
  if (what.empty()) {
    switch (status) {
      case EXIT_NO_MEMORY: what = "ERROR: NO AVAILABLE MEMORY"; break;
      case EXIT_MALFUNCTION: what = rtrim(MESSAGE(s, 1000)); break;
      default: break;
    }
  }
  // Last fallback, for any status left without text, including a malfunction whose message 1000 is
  // blank.
  if (what.empty()) what = status == EXIT_MALFUNCTION ? "MALFUNCTION" : "ERROR";
  // An empty result here drops the file name and its ": " from the line.
  const std::string input = FAILURE_TEXT(rtrim(s.FILE_NAMES[DAT_FILE]), {});
  return "VEQ-KRT: " + (input.empty() ? std::string() : input + ": ") + what;
}

void TELL_RUN_END(std::ostream& out, const GLOBAL& s, int status, const std::string& stop) {
  const std::string line = RUN_END_LINE(s, status, stop);
  if (line.empty()) return;
  out << line << '\n';
  out.flush();
}

}  // namespace krt
