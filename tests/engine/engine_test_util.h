// Helpers shared by the engine tests: temporary folders and small files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GLOBAL/global.h"
#include "NUMERICALINT/tabulated_table.h"

namespace krt_test {

namespace fs = std::filesystem;

// Gauss-Legendre rule of n points on [-1, 1]: the roots of P_n by Newton's
// method in quadruple precision.
struct GaussLegendre {
  std::vector<krt::real> x, w;
};

inline GaussLegendre gauss_legendre(int n) {
  using krt::real;
  GaussLegendre g;
  for (int i = 1; i <= n; ++i) {
    real x = krt::cos(M_PIq * (i - real(0.25)) / (n + real(0.5)));
    real dp = 0;
    for (int it = 0; it < 100; ++it) {
      real p0 = 1, p1 = x;  // P_0, P_1, then up to P_n by the three-term recurrence
      for (int k = 2; k <= n; ++k) {
        const real p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      dp = n * (x * p1 - p0) / (x * x - 1);
      const real step = p1 / dp;
      x -= step;
      if (krt::abs(step) < real(1e-34)) break;
    }
    g.x.push_back(x);
    g.w.push_back(2 / ((1 - x * x) * dp * dp));
  }
  return g;
}

// ∫_a^b f by the Gauss-Legendre rule g.
template <class Fn>
krt::real gauss(const GaussLegendre& g, krt::real a, krt::real b, Fn f) {
  const krt::real h = (b - a) / 2, m = (a + b) / 2;
  krt::real sum = 0;
  for (std::size_t k = 0; k < g.x.size(); ++k) sum += g.w[k] * f(m + h * g.x[k]);
  return h * sum;
}

// A fresh temporary folder, removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("krt_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Path of a file in the folder, as text.
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Folder with its final "/".
  std::string dir() const { return path_.string() + "/"; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A report or other file of the engine as the tests compare it, each line
// ended by LF: the engine ends every line of its files with CR LF, and a
// line that ends with LF alone fails the test.
inline std::string read_report(const std::string& path) {
  const std::string crlf = read_file(path);
  std::string lf;
  bool bare_lf = false;
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    if (crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n') ++i;
    else if (crlf[i] == '\n') bare_lf = true;
    lf += crlf[i];
  }
  if (bare_lf) ADD_FAILURE() << path << ": a line ends with LF alone";
  return lf;
}

inline std::string fixture(const std::string& name) {
  return std::string(KRT_TEST_DATA_DIR) + "/engine/fixtures/" + name;
}

// A state whose file names point into `dir` (project "p") and whose messages
// come from the test language file ("m<n>" for message n).
inline krt::GLOBAL state_in(const TempDir& dir) {
  krt::GLOBAL s;
  s.FILE_NAMES[krt::LNG_FILE] = fixture("lang/language.lng");
  s.LANGUAGE = "Test";
  s.FILE_NAMES[krt::PATH] = dir.dir();
  s.FILE_NAMES[krt::BASENAME] = "p";
  s.FILE_NAMES[krt::DAT_FILE] = dir.file("p.DAT");
  s.FILE_NAMES[krt::RES_FILE] = dir.file("p.RES");
  s.FILE_NAMES[krt::DIB_FILE] = dir.file("p.DIB");
  s.FILE_NAMES[krt::PLT_FILE] = dir.file("p.PLT");
  s.FILE_NAMES[krt::GNU_FILE] = dir.file("p.GNU");
  s.FILE_NAMES[krt::GR_FILE] = dir.file("G(r).RES");
  s.FILE_NAMES[krt::FR_FILE] = dir.file("F(r).RES");
  return s;
}

// A reference term C |A - r|^p r^q exp(-alpha r - beta r^2) trimmed at R with
// width D, as the input reader stores it.
inline krt::RADIAL_TERM term(krt::real coef, krt::real A, krt::real p, krt::real q, krt::real alpha,
                             krt::real beta, krt::real R, krt::real D) {
  krt::RADIAL_TERM t;
  t.FACTOR = 1;
  t.COEF = coef;
  t.A_VALUE = A;
  t.R_POWER = p;
  t.R_SECOND_POWER = q;
  t.ALPHA = alpha;
  t.BETA = beta;
  t.TRIM_RADIUS = R;
  t.TRIM_DELTA = D;
  return t;
}

// A Gaussian C r^p exp(-beta r^2); R is the copy of the radial scale the input
// reader stores (read by no routine).
inline krt::RADIAL_TERM gaussian(krt::real coef, krt::real beta, krt::real p = 0, krt::real R = 0) {
  krt::RADIAL_TERM g;
  g.FACTOR = 1;
  g.COEF = coef;
  g.BETA = beta;
  g.R_POWER = p;
  g.TRIM_RADIUS = R;
  return g;
}

// Tabulated data y = r^2 + bump on r = 1, 2, 3, 4 (slopes 2r), then the zero
// row, with the fields the data reader sets.
inline krt::GLOBAL tabulated_r2(krt::real bump = 0) {
  krt::GLOBAL s;
  s.FDP_MODE = true;
  s.NUM_FUNCTIONS = 1;
  s.RMAX = 4;
  s.F.assign(6, krt::RADIAL_TERM{});
  for (int k = 1; k <= 4; ++k) {
    s.F[k].COEF = 1;
    s.F[k].DATA_R = k;
    s.F[k].DATA_F = k * k + bump;
    s.F[k].DATA_SLOPE = 2 * k;
    s.F[k].TRIM_RADIUS = 4;
  }
  krt::attach_tabulated_table(s);
  return s;
}

}  // namespace krt_test
