// Helpers shared by the Gaussian builder tests: the fitted rows of a real
// fit, line-end conversion, fixtures, and a checker of basis sections.
#pragma once

#include <QFile>
#include <QString>

#include <sstream>
#include <string>
#include <vector>

#include "gaussian/lineas_gjf.h"
#include "gaussian/reescritura.h"

namespace krtview::prueba {

inline std::vector<std::string> FilasAjuste() {
  return {"  2.227660584263421       0.154328967303171", "  0.405771156197053       0.535328142296786",
          "  0.109817510386735       0.444634542181054"};
}

// The S shell those rows make in a basis block, as the writer sets it out.
inline std::string CapaAjustada() {
  std::string r = "S   3 1.00\n";
  for (const std::string& f : FilasAjuste()) r += "    " + f + "\n";
  return r;
}

// The blank-looking last line of every rewritten job.
inline std::string FinTrabajo() { return std::string(44, ' ') + "\n"; }

// LF-ended text with CR LF line ends.
inline std::string ConFinales(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return r;
}

inline QString RutaFixture(const char* nombre) {
  return QString(KRT_TEST_DATA_DIR "/frontend/gaussian_datos/") + nombre;
}

inline std::string LeerFixture(const char* nombre) {
  QFile f(RutaFixture(nombre));
  if (!f.open(QIODevice::ReadOnly)) return "<missing " + std::string(nombre) + ">";
  return f.readAll().toStdString();
}

// Checks a job's layout independently of the writer: CR LF everywhere, no
// two blank lines in a row, one blank line at the end, and every basis block
// well formed (each shell header's count equals its rows, "****" closes the
// block, each row an exponent and one coefficient per letter of its shell's
// kind). Returns "" or the first problem found.
inline std::string ComprobarBases(const std::string& job) {
  using gaussian::LineaEnBlanco;
  using gaussian::Palabras;
  std::vector<std::string> l;
  std::size_t p = 0;
  while (p < job.size()) {
    const std::size_t f = job.find("\r\n", p);
    if (f == std::string::npos) return "text after the last CR LF";
    l.push_back(job.substr(p, f - p));
    if (l.back().find_first_of("\r\n") != std::string::npos) return "lone line end in line " + std::to_string(l.size());
    p = f + 2;
  }
  if (l.empty() || !LineaEnBlanco(l.back())) return "no closing blank line";
  for (std::size_t i = 1; i < l.size(); ++i)
    if (LineaEnBlanco(l[i]) && LineaEnBlanco(l[i - 1])) return "two blank lines at line " + std::to_string(i + 1);
  const auto esCapa = [&](const std::string& s) {
    const auto w = Palabras(s);
    static const std::vector<std::string> k = {"S", "P", "D", "F", "G", "H", "SP", "PD", "DF"};
    std::string t = w.empty() ? "" : w[0];
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return w.size() >= 2 && std::find(k.begin(), k.end(), t) != k.end() &&
           w[1].find_first_not_of("0123456789") == std::string::npos && w[1] != "0";
  };
  const auto esCabecera = [&](const std::string& s) {
    const auto w = Palabras(s);
    if (w.size() < 2 || w.back() != "0") return false;
    for (std::size_t i = 0; i + 1 < w.size(); ++i)
      if (w[i] == "0" || w[i].find('.') != std::string::npos) return false;
    return true;
  };
  int bloques = 0;
  for (std::size_t i = 0; i + 1 < l.size(); ++i) {
    if (!esCabecera(l[i]) || !esCapa(l[i + 1])) continue;
    // A run of blocks.
    std::size_t j = i;
    while (j < l.size() && esCabecera(l[j])) {
      ++bloques;
      ++j;
      while (j < l.size() && esCapa(l[j])) {
        const auto capa = Palabras(l[j]);
        const int n = std::stoi(capa[1]);
        ++j;
        for (int k = 0; k < n; ++k, ++j) {
          if (j >= l.size() || esCapa(l[j]) || l[j] == "****" || LineaEnBlanco(l[j]))
            return "shell at line " + std::to_string(j) + " has fewer rows than it declares";
          // An exponent and one coefficient per letter of the shell's kind.
          if (Palabras(l[j]).size() != 1 + capa[0].size())
            return "row at line " + std::to_string(j + 1) + " does not fit its shell " + capa[0];
        }
      }
      if (j >= l.size() || l[j] != "****") return "block without **** before line " + std::to_string(j + 1);
      ++j;
    }
    if (j >= l.size() || !LineaEnBlanco(l[j])) return "basis section not closed by a blank line";
    i = j;
  }
  return bloques > 0 ? "" : "no basis block";
}

}  // namespace krtview::prueba
