// The graph description file <project>.DIB and the gnuplot files
// <project>.GNU and <project>.PLT.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "FILES/files.h"
#include "FILES/keyfile.h"
#include "FILES/results.h"
#include "FILES/results_io.h"
#include "LIBRARY/model.h"
#include "LIBRARY/text.h"

namespace krt {

using results::message;

namespace {

using Curve = std::vector<std::pair<real, real>>;

const char* const kZero = "0.000000000000000E+000";

std::string num(real v) { return rtrim(REALTOSTR(static_cast<double>(v))); }

std::string first(const std::string& t, std::size_t n) { return rtrim(t.substr(0, std::min(n, t.size()))); }

// The grid radii x1 = 0, xK = x(K-1) + h, h = GRAPH_RMAX / GRAPH_POINTS.
std::vector<real> grid(const GLOBAL& s) {
  std::vector<real> x;
  if (s.GRAPH_POINTS < 1) {
    x.push_back(0);
    return x;
  }
  const real h = s.GRAPH_RMAX / s.GRAPH_POINTS;
  real r = real(0) - h;
  for (int k = 1; k <= s.GRAPH_POINTS + 1; ++k) {
    r = r + h;
    x.push_back(r);
  }
  return x;
}

// The trimmed F(r) on the grid up to TRIM_RMAX, a point at TRIM_RMAX, the
// drop to 0 there, and 0 at the grid radii after it.
Curve cut_curve(GLOBAL& s, const std::vector<real>& x) {
  Curve c;
  const real R = s.TRIM_RMAX;
  bool cut = false;
  for (real xk : x) {
    if (xk < R) {
      c.emplace_back(xk, YCALC1(s, xk, 2));
    } else if (!cut) {
      c.emplace_back(R, YCALC1(s, R, 2));
      c.emplace_back(R, real(0));
      cut = true;
    } else {
      c.emplace_back(xk, real(0));
    }
  }
  return c;
}

void curve_section(const GLOBAL& s, results::Text& t, int n, int msg, const char* suffix, int colour,
                   const Curve& c) {
  t.line("[CURVE " + std::to_string(n) + "]");
  t.line("TITLE=" + first(message(s, msg), 100) + suffix);
  t.line("POSITION X=-1");
  t.line("POSITION Y=-1");
  // The real number of entries: a cut curve has one more than the grid.
  t.line("N POINTS=" + std::to_string(c.size()));
  t.line("PLOT POINTS=0");
  t.line("TYPE OF FIT=1");
  t.line("LINE THICKNESS=1");
  t.line("LINE TYPE=0");
  t.line("LINE COLOUR=" + std::to_string(colour));
  for (std::size_t k = 0; k < c.size(); ++k) {
    const std::string i = std::to_string(k + 1);
    t.line("X(" + i + ")=" + num(c[k].first));
    t.line("Y(" + i + ")=" + num(c[k].second));
  }
}

// A curve read back from its text: entries 1 .. N POINTS, converted to
// double precision.
std::vector<std::pair<double, double>> read_curve(const KeyFileText& kf, int n) {
  const std::string sec = "CURVE " + std::to_string(n);
  long count = std::strtol(kf.value(sec, "N POINTS").c_str(), nullptr, 10);
  if (count < 0) count = 0;
  std::vector<std::pair<double, double>> c;
  for (long k = 1; k <= count; ++k) {
    const std::string i = std::to_string(k);
    std::string xs = kf.value(sec, "X(" + i + ")"), ys = kf.value(sec, "Y(" + i + ")");
    c.emplace_back(static_cast<double>(from_text(xs.empty() ? "0" : xs)),
                   static_cast<double>(from_text(ys.empty() ? "0" : ys)));
  }
  return c;
}

// The value of a curve at a grid radius: its first entry there; a cut
// curve has no entry at the grid radius just beyond its cut, where it is 0.
double at(const std::vector<std::pair<double, double>>& c, std::size_t hint, double x) {
  for (std::size_t i = hint; i <= hint + 1; ++i)
    if (i < c.size() && c[i].first == x) return c[i].second;
  for (const auto& e : c)
    if (e.first == x) return e.second;
  return 0.0;
}

std::string dnum(double v) { return rtrim(REALTOSTR(v)); }

// A text or path as a gnuplot string. Double quotes for plain text; any
// text holding a quote, a backslash, a backquote (command substitution in
// double-quoted strings) or a control character goes in single quotes, in
// which gnuplot takes every character literally ('' stands for ').
std::string quoted(const std::string& t) {
  bool plain = true;
  for (unsigned char ch : t)
    if (ch == '"' || ch == '\\' || ch == '`' || ch < 32 || ch == 127) plain = false;
  if (plain) return "\"" + t + "\"";
  std::string q = "'";
  for (unsigned char ch : t) {
    if (ch < 32 || ch == 127) continue;
    if (ch == '\'') q += '\'';
    q += static_cast<char>(ch);
  }
  return q + "'";
}

// The data file as the script names it: by its full path, the folder as the
// system names it (every link and ".." step resolved), so that the script
// plots from any folder, however the engine was given its input, and also
// once the folder the engine ran in is gone. gnuplot reads a file name that
// begins with "<" as a command to run.
std::string script_path(const std::string& file) {
  namespace fs = std::filesystem;
  std::string path = file;
  std::error_code ec;
  const fs::path given(file);
  const fs::path folder = fs::canonical(given.has_parent_path() ? given.parent_path() : fs::path("."), ec);
  if (!ec && !file.empty()) {
    path = (folder / given.filename()).string();
  } else if (!file.empty()) {
    const fs::path absolute = fs::absolute(file, ec);
    if (!ec) path = absolute.lexically_normal().string();
  }
  if (path.empty() || path[0] != '/') path = "./" + path;
  return path;
}

}  // namespace

void GRAPH_FILE(GLOBAL& s, RESULT_TEXTS& texts) {
  results::read_language(s);
  results::Text t;
  t.line("[GENERAL]");
  t.line("TITLE=" + first(message(s, 1014), 100));
  t.line("NAME X AXE=r");
  t.line("NAME Y AXE=F(r)");

  const std::vector<real> x = grid(s);
  const bool ifbo = IFBO(s);
  Curve c1, c2, c3;
  if (ifbo) {
    c1 = cut_curve(s, x);
  } else {
    for (real xk : x) c1.emplace_back(xk, YCALC1(s, xk, 1));
  }
  if (s.TRIM_TYPE == 'N') {
    for (real xk : x) c2.emplace_back(xk, YCALC1(s, xk, 2));
  } else {
    c2 = cut_curve(s, x);
  }
  for (real xk : x) c3.emplace_back(xk, YCALC2(s, xk));

  std::printf(" \n");
  curve_section(s, t, 1, 1013, " F(r)", 12, c1);
  std::printf(" \n");
  curve_section(s, t, 2, 1033, " Fr(r)", 2, c2);
  std::printf(" \n");
  curve_section(s, t, 3, 1025, " G(r)", 1, c3);
  std::fflush(stdout);
  texts.dib = std::move(t.out);
}

void GNUPLOT_FILE(GLOBAL& s, RESULT_TEXTS& texts) {
  // The graph description text is read by the rules of every key file of a
  // run (FILES/keyfile.h): GRAPH_FILE gives each curve a section of its own.
  const KeyFileText kf = KeyFileText::parse(texts.dib);
  const std::string title = first(kf.value("GENERAL", "TITLE"), 150);
  const std::string xname = first(kf.value("GENERAL", "NAME X AXE"), 150);
  const std::string yname = first(kf.value("GENERAL", "NAME Y AXE"), 150);
  const std::string t1 = first(kf.value("CURVE 1", "TITLE"), 150);
  const std::string t2 = first(kf.value("CURVE 2", "TITLE"), 150);
  const std::string t3 = first(kf.value("CURVE 3", "TITLE"), 150);
  const auto c1 = read_curve(kf, 1), c2 = read_curve(kf, 2), c3 = read_curve(kf, 3);

  // Rows follow the common grid of radii, the entries of the uncut curve 3;
  // the other curves are read at the same radius.
  const bool untrimmed = s.TRIM_TYPE == 'N';
  const bool four = !untrimmed && !IFBO(s) && !s.FDP_MODE;
  const double R = static_cast<double>(s.TRIM_RMAX);
  std::string F1, F2, GR;
  if (!untrimmed) {
    F1 = num(YCALC1(s, s.TRIM_RMAX, 1));
    F2 = num(YCALC1(s, s.TRIM_RMAX, 2));
    GR = num(YCALC2(s, s.TRIM_RMAX));
  }
  const std::string sep = "   ";
  results::Text g;
  bool cut = false;
  for (std::size_t k = 0; k < c3.size(); ++k) {
    const double r = c3[k].first;
    const std::string rs = dnum(r), y1 = dnum(at(c1, k, r)), y3 = dnum(c3[k].second);
    if (untrimmed) {
      g.line(rs + sep + y1 + sep + y3);
      continue;
    }
    const std::string y2 = four ? dnum(at(c2, k, r)) : std::string();
    if (!cut && r == R) {
      if (four) {
        g.line(rs + sep + y1 + sep + y2 + sep + y3);
        g.line(rs + sep + y1 + sep + kZero + sep + y3);
      } else {
        g.line(rs + sep + y1 + sep + y3);
        g.line(rs + sep + kZero + sep + y3);
      }
      cut = true;
    } else if (!cut && r > R) {
      const std::string Rs = dnum(R);
      if (four) {
        g.line(Rs + sep + F1 + sep + F2 + sep + GR);
        g.line(Rs + sep + F1 + sep + kZero + sep + GR);
        g.line(rs + sep + y1 + sep + kZero + sep + y3);
      } else {
        g.line(Rs + sep + F1 + sep + GR);
        g.line(Rs + sep + kZero + sep + GR);
        g.line(rs + sep + kZero + sep + y3);
      }
      cut = true;
    } else if (four) {
      g.line(rs + sep + y1 + sep + y2 + sep + y3);
    } else {
      g.line(rs + sep + y1 + sep + y3);
    }
  }

  const std::string data = quoted(script_path(results::file_name(s, GNU_FILE)));
  const std::string xmin = c3.empty() ? kZero : dnum(c3.front().first);
  const std::string xmax = c3.empty() ? kZero : dnum(c3.back().first);
  const std::string style = " linewidth 2 linecolor rgb ";
  results::Text p;
  p.line("set title " + quoted(title));
  p.line("set xlabel " + quoted(xname));
  p.line("set ylabel " + quoted(yname));
  p.line("set xrange [" + xmin + ":" + xmax + "]");
  p.line("set yrange [0:]");
  p.line("plot " + data + " using 1:2 title " + quoted(t1) + style + "\"red\" with lines");
  if (four) {
    p.line("replot " + data + "  using 1:3 title " + quoted(t2) + style + "\"green\" with lines");
    p.line("replot " + data + "  using 1:4 title " + quoted(t3) + style + "\"blue\" with lines");
  } else {
    p.line("replot " + data + "  using 1:3 title " + quoted(t3) + style + "\"blue\" with lines");
  }
  p.line("q");
  texts.gnu = std::move(g.out);
  texts.plt = std::move(p.out);
}

}  // namespace krt
