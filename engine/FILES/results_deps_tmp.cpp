// TEMPORARY stand-ins, removed when the real routines land.
#include <algorithm>
#include <fstream>

#include "FILES/results_deps.h"
#include "LIBRARY/format_ext.h"

namespace krt {
namespace {
// Uppercases every character and drops trailing blanks and CRs, so section and key names match
// whatever their case or line ends.
std::string up(std::string t) {
  for (auto& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!t.empty() && (t.back() == ' ' || t.back() == '\r')) t.pop_back();
  return t;
}
// Scans the key file line by line: a "[" line sets the current section, and the first "key=value"
// line of the asked section and key (case-insensitive) gives its value without trailing blanks; ""
// when nothing matches or the file cannot be opened.
std::string lookup(const std::string& file, std::string_view section, std::string_view key) {
  std::ifstream in(file);
  std::string line, sec;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      sec = up(line.substr(1, line.find(']') - 1));
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (sec == up(std::string(section)) && up(line.substr(0, eq)) == up(std::string(key))) {
      std::string v = line.substr(eq + 1);
      while (!v.empty() && v.back() == ' ') v.pop_back();
      return v;
    }
  }
  return "";
}
}  // namespace
std::string READVALUE(GLOBAL& s, const std::string& file, std::string_view section, std::string_view key) {
  (void)s;
  return lookup(file, section, key);
}
std::string MESSAGE(const GLOBAL& s, int n) { return lookup(s.FILE_NAMES[LNG_FILE], s.LANGUAGE, std::to_string(n)); }
std::string REALTOSTR(double v) {
  std::string t = free_double(v);
  // Zero gets this fixed text; any other value is the free form without its surrounding blanks.
  if (v == 0) return "0.000000000000000E+000";
  auto a = t.find_first_not_of(' ');
  auto b = t.find_last_not_of(' ');
  return t.substr(a, b - a + 1);
}
real YCALC1(const GLOBAL& s, real x, int mode) {
  real y = 0;
  for (int i = 1; i <= s.NUM_FUNCTIONS; ++i) {
    // Modes above 1 drop each term beyond its own TRIM_RADIUS, unless TRIM_TYPE is 'N': at x=5 a
    // term with TRIM_RADIUS 4 adds nothing.
    if (mode > 1 && s.TRIM_TYPE != 'N' && x > s.F[i].TRIM_RADIUS) continue;
    y += s.F[i].COEF * exp(-s.F[i].ALPHA * x);
  }
  return y;
}
real YCALC2(const GLOBAL& s, real x) {
  real y = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) y += s.G[j].COEF * pow(x, s.G[j].R_POWER) * exp(-s.G[j].BETA * x * x);
  return y;
}
bool IFBO(const GLOBAL& s) {
  for (int i = 1; i <= s.NUM_FUNCTIONS; ++i)
    if (s.F[i].ALPHA != 0 || s.F[i].BETA != 0) return false;
  return true;
}
void JACOBI_KALDE(std::int32_t N, const Matrix1& B, Matrix1& X, Array1<real>& V, std::int32_t) {
  X.alloc(N, N);
  alloc1(V, N);
  for (int j = 1; j <= N; ++j) V[j] = B(j, j);
  // V holds the diagonal of B, sorted ascending from slot 1; slot 0 stays out of the sort.
  std::sort(V.begin() + 1, V.end());
}
}  // namespace krt
