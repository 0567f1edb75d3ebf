// "G(r).RES" and "F(r).RES", and the checked file writing shared by every
// results writer.
#include <cstdio>
#include <string>
#include <vector>

#include "FILES/results.h"
#include "FILES/results_io.h"
#include "FILES/keyfile.h"
#include "FILES/reports.h"
#include "LIBRARY/eigen.h"
#include "LIBRARY/text.h"
#include "failure.h"

namespace krt {
namespace results {

std::string file_name(const GLOBAL& s, int index) { return rtrim(s.FILE_NAMES[index]); }

void read_language(GLOBAL& s) {
  std::string lang = rtrim(READVALUE(s, file_name(s, LNG_FILE), "language", "language"));
  if (lang.size() > 20) lang.resize(20);
  s.LANGUAGE = rtrim(lang);
}

std::string message(const GLOBAL& s, int n) { return rtrim(MESSAGE(s, n)); }

std::vector<double> eigenvalues_ascending(const GLOBAL& s) {
  const int n = s.NUM_GAUSSIANS;
  std::vector<double> out;
  if (n < 1 || s.DERV2.rows < n || s.DERV2.cols < n) return out;
  // The working copy of DERV2 goes to the eigenvalue routine; DERV2 stays.
  Matrix1 t;
  t.alloc(n, n);
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j) t(j, k) = s.DERV2(j, k);
  Matrix1 vectors;
  Array1<real> values;
  JACOBI_KALDE(n, t, vectors, values, 0);
  for (int j = 1; j <= n; ++j) out.push_back(static_cast<double>(values[j]));
  return out;
}

std::string write_temp(const std::string& path, const std::string& content) {
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return std::string();
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  ok = std::fflush(f) == 0 && ok;
  ok = std::ferror(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(temp.c_str());
    return std::string();
  }
  return temp;
}

bool commit(const std::string& temp, const std::string& path) {
  if (std::rename(temp.c_str(), path.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

void put_file(GLOBAL& s, const std::string& path, const std::string& content) {
  const std::string temp = write_temp(path, content);
  if (temp.empty() || !commit(temp, path)) fail(s, path);
}

void fail(GLOBAL& s, const std::string& path) {
  // Best effort: the folder may refuse every write.
  read_language(s);
  Text r;
  std::string head = message(s, 1390);
  if (head.find("ERROR") == std::string::npos) head = "ERROR: THE RESULTS COULD NOT BE WRITTEN";
  r.line(" " + head);
  r.empty();
  r.line(" " + message(s, 1391) + " " + path);
  r.empty();
  const std::string res = file_name(s, RES_FILE);
  const std::string temp = write_temp(res, r.out);
  if (temp.empty() || !commit(temp, res)) {
    if (std::FILE* f = std::fopen(res.c_str(), "wb")) {
      std::fwrite(r.out.data(), 1, r.out.size(), f);
      std::fclose(f);
    }
  }
  if (std::FILE* f = std::fopen(file_name(s, DIB_FILE).c_str(), "wb")) std::fclose(f);
  REMOVE_STALE_RESULTS(s, false);
  throw RuntimeStop("FILE ERROR: WHEN TRYING TO WRITE FILE: " + path);
}

}  // namespace results

void WRITE_GR(GLOBAL& s) { WRITE_GR(s, s.G); }

void WRITE_GR(GLOBAL& s, const Array1<RADIAL_TERM>& gaussians) {
  results::Text t;
  t.line(format_list_quad(s.F_NORM));
  t.line(format_list_quad(s.G_NORM));
  t.line(format_list_quad(s.GRAPH_RMAX));
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    t.line(format_list_quad(gaussians[j].BETA));
    t.line(format_list_quad(gaussians[j].COEF));
  }
  results::put_file(s, results::file_name(s, GR_FILE), t.out);
}

void WRITE_FR(GLOBAL& s) {
  results::Text t;
  for (int i = 1; i <= s.NUM_FUNCTIONS; ++i) t.line(format_list_quad(s.F[i].COEF));
  results::put_file(s, results::file_name(s, FR_FILE), t.out);
}

}  // namespace krt
