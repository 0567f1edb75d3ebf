// Shared pieces of the results writers: message lookup and CR LF text
// building. Internal to engine/FILES/results_*.cpp.
#pragma once

#include <string>
#include <vector>

#include "GLOBAL/global.h"
#include "LIBRARY/format.h"

namespace krt::results {

// A path of FILE_NAMES without trailing blanks.
std::string file_name(const GLOBAL& s, int index);
// Sets LANGUAGE again from the header of the language file (20 characters).
void read_language(GLOBAL& s);
// Message n of the current language, trailing blanks removed ("" if missing).
std::string message(const GLOBAL& s, int n);

// Eigenvalues of DERV2, smallest first (none when DERV2 is not filled).
std::vector<real> eigenvalues_ascending(const GLOBAL& s);

// Report text under construction: every line ends with CR LF.
struct Text {
  std::string out;
  void line(const std::string& l) {
    out += l;
    out += "\r\n";
  }
  void empty() { line(""); }
  void dash() { line(" " + std::string(53, '-')); }
  void free(const FreeLine& f) {
    for (const auto& l : f.lines()) line(l);
  }
};

}  // namespace krt::results
