// A finished fit's state for the results writer tests: a 1s Slater function
// fitted by three s-type Gaussians (given out of order), written into a fresh
// temporary folder with the small test language file.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GLOBAL/global.h"

namespace krt::testing {

// Folders made by fresh_dir, removed when the test program ends.
struct FreshDirs {
  std::vector<std::filesystem::path> made;
  // Removal errors go into ec instead of being thrown, since this destructor runs while static
  // objects are destroyed at program exit.
  ~FreshDirs() {
    std::error_code ec;
    for (const auto& d : made) std::filesystem::remove_all(d, ec);
  }
};

inline std::filesystem::path fresh_dir(const std::string& name) {
  // A function-local static is built on the first call and destroyed when the program ends, so
  // every folder recorded in made is removed then.
  static FreshDirs dirs;
  // The process id keeps two test programs running at once apart; within one program the same name
  // gives the same folder, so fresh_dir("run") called twice returns one path.
  auto d = std::filesystem::temp_directory_path() / ("krt_results_" + name + "_" + std::to_string(::getpid()));
  // Whatever an earlier call with this name left is cleared, so each caller starts from an empty
  // folder; a repeated path is pushed again, and removing it a second time at exit finds nothing.
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  dirs.made.push_back(d);
  return d;
}

inline void set_files(GLOBAL& s, const std::filesystem::path& dir, const std::string& lng) {
  // Each file name is the folder, a slash and a fixed base, so every result the writer makes lands
  // inside dir.
  const std::string p = dir.string() + "/";
  s.FILE_NAMES[PATH] = p;
  s.FILE_NAMES[BASENAME] = "p";
  s.FILE_NAMES[DAT_FILE] = p + "p.DAT";
  s.FILE_NAMES[RES_FILE] = p + "p.RES";
  s.FILE_NAMES[DIB_FILE] = p + "p.DIB";
  s.FILE_NAMES[PLT_FILE] = p + "p.PLT";
  s.FILE_NAMES[GNU_FILE] = p + "p.GNU";
  s.FILE_NAMES[GR_FILE] = p + "G(r).RES";
  s.FILE_NAMES[FR_FILE] = p + "F(r).RES";
  s.FILE_NAMES[LNG_FILE] = lng;
}

inline GLOBAL fitted_state(const std::filesystem::path& dir) {
  GLOBAL s;
  set_files(s, dir, std::string(KRT_TEST_DATA_DIR) + "/engine/fixtures/results_language.lng");
  s.NUM_FUNCTIONS = 1;
  alloc1(s.F, 1);
  s.F[1].FACTOR = 1;
  s.F[1].COEF = 2;
  s.F[1].ALPHA = 1;
  s.F[1].TRIM_RADIUS = 20;
  s.NUM_GAUSSIANS = 3;
  alloc1(s.G, 3);
  // Index 0 of each table is a filler so that beta[j] and coef[j] line up with the 1-based G[j];
  // the exponents 0.25, 4.5, 1.25 are not in ascending order.
  const double beta[] = {0, 0.25, 4.5, 1.25}, coef[] = {0, 0.75, 0.125, -0.5};
  for (int j = 1; j <= 3; ++j) {
    s.G[j].FACTOR = 1;
    s.G[j].BETA = beta[j];
    s.G[j].COEF = coef[j];
  }
  alloc1(s.BETAI, 3);
  alloc1(s.MONTCARLOEXP, 3);
  alloc1(s.STWFACTOR, 3);
  alloc1(s.DERV1, 3);
  const double bi[] = {0, 0.5, 2, 1}, mc[] = {0, 0.3, 5e-7, 50}, stw[] = {0, 2, 4, 8}, d1[] = {0, -1e-9, 2e-8, 0};
  for (int j = 1; j <= 3; ++j) {
    s.BETAI[j] = bi[j];
    s.MONTCARLOEXP[j] = mc[j];
    s.STWFACTOR[j] = stw[j];
    s.DERV1[j] = d1[j];
  }
  s.DERV2.alloc(3, 3);
  s.DERV2(1, 1) = 3;
  s.DERV2(2, 2) = -1;
  s.DERV2(3, 3) = 2;
  s.NORMALIZED = 'N';
  s.TRIM_TYPE = 'N';
  s.TRIM_ON = 'N';
  s.SAME_TRIM = 'Y';
  s.INITIAL_MC = 'N';
  s.RMIN = 0;
  s.RMAX = 20;
  s.TRIM_RMAX = 20;
  s.GRAPH_RMAX = 5;
  s.GRAPH_POINTS = 10;
  s.CALC_METHOD = 1;
  s.NUM_ITERATIONS = 200;
  s.ITER_DONE = 13;
  s.EXIT_CRITERIA = 1;
  s.EXIT_VALUE = from_text("1e-5");
  s.ERROR_INITIAL = from_text("0.5");
  s.ERROR_MC = from_text("0.25");
  s.ERROR_FINAL = from_text("1e-5");
  s.ERROR_OF_NO_FIT = 1;  // <F|F> of 2 exp(-r)
  s.G_NORM = 2;
  s.F_NORM = from_text("0.5");
  s.TIME_INITIAL = " 0.01 ''";
  s.TIME_MC = " 0.00 ''";
  s.TIME_FIT = "1 ' 2.50 ''";
  return s;
}

inline std::string slurp(const std::filesystem::path& p) {
  // Binary mode keeps the CR LF line ends intact for crlf_lines; a file that cannot be opened
  // yields an empty string.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Lines of a CR LF text (the line ends are checked by the callers that care).
inline std::vector<std::string> crlf_lines(const std::string& t) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  // The text is split only on CR LF, so a lone LF stays inside its line: "a\r\nb" gives {"a",
  // "b"}, "a\r\n" gives just {"a"} with no empty last line, and "" gives no lines.
  while (pos < t.size()) {
    std::size_t e = t.find("\r\n", pos);
    if (e == std::string::npos) {
      out.push_back(t.substr(pos));
      break;
    }
    out.push_back(t.substr(pos, e - pos));
    pos = e + 2;
  }
  return out;
}

}  // namespace krt::testing
