#include "foundation/numeros.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace krtview {

namespace {

const QRegularExpression& reNumero() {
  static const QRegularExpression re(
      QStringLiteral("^[ \\t]*[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[EeDd][+-]?[0-9]+)?[ \\t]*$"));
  return re;
}

const QRegularExpression& reInicio() {
  static const QRegularExpression re(QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[EeDd][+-]?[0-9]+)?"));
  return re;
}

// Value of a text that has the form of a number (sign, digits, point, exponent).
double leer(QString t) {
  t = t.trimmed();
  t.replace(QLatin1Char('D'), QLatin1Char('E')).replace(QLatin1Char('d'), QLatin1Char('E'));
  bool negativo = false;
  if (t.startsWith(QLatin1Char('+'))) {
    t.remove(0, 1);
  } else if (t.startsWith(QLatin1Char('-'))) {
    negativo = true;
    t.remove(0, 1);
  }
  const QByteArray b = t.toLatin1();
  double v = 0.0;
  const auto r = std::from_chars(b.constData(), b.constData() + b.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as 0, overflow as the largest magnitude.
    v = (b.contains('E') && b.mid(b.indexOf('E') + 1).startsWith('-')) ? 0.0 : std::numeric_limits<double>::max();
  } else if (r.ec != std::errc()) {
    v = 0.0;
  }
  return negativo ? -v : v;
}

// The 15 significant digits of a > 0 and the power of ten of the first one.
struct Decimal {
  std::string d;
  int e = 0;
};

Decimal decimal15(double a) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
  const std::string s(buf, r.ptr);  // d.ddddddddddddddde[+-]xx
  Decimal x;
  x.d = s.substr(0, 1) + s.substr(2, 14);
  x.e = std::stoi(s.substr(s.find('e') + 1));
  return x;
}

// Keeps n >= 1 leading digits of s, rounding halves up; a carry past the
// first digit raises e.
void redondear(std::string& s, int& e, int n) {
  if (n >= static_cast<int>(s.size())) {
    s.append(static_cast<std::size_t>(n) - s.size(), '0');
    return;
  }
  const bool sube = s[static_cast<std::size_t>(n)] >= '5';
  s.resize(static_cast<std::size_t>(n));
  if (!sube) return;
  int i = n - 1;
  while (i >= 0 && s[static_cast<std::size_t>(i)] == '9') s[static_cast<std::size_t>(i--)] = '0';
  if (i < 0) {
    s.insert(0, "1");
    s.pop_back();
    ++e;
  } else {
    ++s[static_cast<std::size_t>(i)];
  }
}

// a >= 0 with k decimals: integer digits (no leading zeros, "" for 0) and
// exactly k decimal digits.
void aFijo(double a, int k, std::string& ent, std::string& frac) {
  ent.clear();
  frac.assign(static_cast<std::size_t>(k), '0');
  if (!(a > 0.0)) return;
  Decimal x = decimal15(a);
  const int n = x.e + k + 1;
  if (n < 0 || (n == 0 && x.d[0] < '5')) return;
  std::string s = x.d;
  int e = x.e;
  if (n == 0) {
    s = "1";
    e = -k;
  } else {
    redondear(s, e, n);
    if (static_cast<int>(s.size()) < e + k + 1) s.append(static_cast<std::size_t>(e + k + 1) - s.size(), '0');
  }
  if (e >= 0) {
    ent = s.substr(0, static_cast<std::size_t>(e) + 1);
    frac = s.substr(static_cast<std::size_t>(e) + 1, static_cast<std::size_t>(k));
  } else {
    frac = std::string(static_cast<std::size_t>(-e - 1), '0') + s;
    frac.resize(static_cast<std::size_t>(k), '0');
  }
  const auto p = ent.find_first_not_of('0');
  ent = p == std::string::npos ? std::string() : ent.substr(p);
}

bool esMarca(QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); }

}  // namespace

bool EsNumerico(const QString& texto) { return reNumero().match(texto).hasMatch(); }

double ANumero(const QString& texto) { return EsNumerico(texto) ? leer(texto) : 0.0; }

double Val(const QString& texto) {
  QString t;
  for (QChar c : texto)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) t += c;
  const auto m = reInicio().match(t);
  return m.hasMatch() ? leer(m.captured(0)) : 0.0;
}

long long RedondearPar(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::nearbyint(v);  // the default rounding: to nearest, ties to even
  if (r >= 9.2e18) return std::numeric_limits<long long>::max();
  if (r <= -9.2e18) return std::numeric_limits<long long>::min();
  return static_cast<long long>(r);
}

std::optional<int> EnteroDeTexto(const QString& texto) {
  if (!EsNumerico(texto)) return std::nullopt;
  const double r = std::nearbyint(leer(texto));
  if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(r);
}

QString Formato(double v, const QString& patron) {
  // Split the pattern: prefix, placeholders (with point, commas, exponent), suffix.
  int ini = -1, fin = -1;
  for (int i = 0; i < patron.size(); ++i) {
    const QChar c = patron[i];
    if (esMarca(c) || c == QLatin1Char('.') || (c == QLatin1Char(',') && ini >= 0)) {
      if (ini < 0) ini = i;
      fin = i;
    } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && ini >= 0 && i + 1 < patron.size() &&
               (patron[i + 1] == QLatin1Char('+') || patron[i + 1] == QLatin1Char('-'))) {
      int j = i + 2;
      while (j < patron.size() && esMarca(patron[j])) ++j;
      fin = j - 1;
      break;
    }
  }
  if (ini < 0) return patron;
  const QString prefijo = patron.left(ini);
  const QString sufijo = patron.mid(fin + 1);
  const QString cuerpo = patron.mid(ini, fin - ini + 1);

  QString mant = cuerpo, expo;
  for (int i = 0; i + 1 < cuerpo.size(); ++i) {
    if ((cuerpo[i] == QLatin1Char('E') || cuerpo[i] == QLatin1Char('e')) &&
        (cuerpo[i + 1] == QLatin1Char('+') || cuerpo[i + 1] == QLatin1Char('-'))) {
      mant = cuerpo.left(i);
      expo = cuerpo.mid(i);
      break;
    }
  }
  const int punto = mant.indexOf(QLatin1Char('.'));
  const bool conPunto = punto >= 0;
  const QString patEnt = conPunto ? mant.left(punto) : mant;
  const QString patFrac = conPunto ? mant.mid(punto + 1) : QString();
  int marcasEnt = 0, minEnt = 0;
  bool ceroVisto = false;
  for (QChar c : patEnt) {
    if (!esMarca(c)) continue;
    ++marcasEnt;
    if (c == QLatin1Char('0')) ceroVisto = true;
    if (ceroVisto) ++minEnt;
  }
  const bool miles = patEnt.contains(QLatin1Char(','));
  int maxFrac = 0, minFrac = 0;
  for (QChar c : patFrac) {
    if (!esMarca(c)) continue;
    ++maxFrac;
    if (c == QLatin1Char('0')) minFrac = maxFrac;
  }

  const double a = std::fabs(v);
  std::string ent, frac;
  QString textoExp;
  if (!expo.isEmpty()) {
    const int nEnt = std::max(1, marcasEnt);
    int e10 = 0;
    std::string s(static_cast<std::size_t>(nEnt + maxFrac), '0');
    if (a > 0.0 && std::isfinite(a)) {
      Decimal x = decimal15(a);
      s = x.d;
      int e = x.e;
      redondear(s, e, nEnt + maxFrac);
      e10 = e - (nEnt - 1);
    }
    ent = s.substr(0, static_cast<std::size_t>(nEnt));
    frac = s.substr(static_cast<std::size_t>(nEnt));
    int digitosExp = 0;
    for (int i = 2; i < expo.size(); ++i)
      if (esMarca(expo[i])) ++digitosExp;
    QString d = QString::number(std::abs(e10));
    while (d.size() < digitosExp) d.prepend(QLatin1Char('0'));
    const QChar signo = expo[1];
    textoExp = QString(expo[0]) + (e10 < 0 ? QStringLiteral("-") : (signo == QLatin1Char('+') ? QStringLiteral("+") : QString())) + d;
  } else {
    aFijo(a, maxFrac, ent, frac);
    while (static_cast<int>(ent.size()) < minEnt) ent.insert(0, "0");
    if (miles) {
      for (int i = static_cast<int>(ent.size()) - 3; i > 0; i -= 3) ent.insert(static_cast<std::size_t>(i), ",");
    }
  }
  while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
  const bool noCero = ent.find_first_of("123456789") != std::string::npos ||
                      frac.find_first_of("123456789") != std::string::npos;
  QString r = prefijo;
  if (v < 0 && noCero) r += QLatin1Char('-');
  r += QString::fromLatin1(ent.c_str());
  if (conPunto) r += QLatin1Char('.') + QString::fromLatin1(frac.c_str());
  r += textoExp;
  r += sufijo;
  return r;
}

namespace {
// A number from its significant digits d (no trailing zeros) and the power of
// ten of the first one, in the short texts' layout.
// The exponent form stands below 1E-4 and from 10^desdeExp on.
QString Componer(bool negativo, const std::string& d, int e, int desdeExp = 15) {
  std::string r = negativo ? "-" : "";
  if (e < -4 || e >= desdeExp) {
    r += d.substr(0, 1);
    if (d.size() > 1) r += "." + d.substr(1);
    const std::string ex = std::to_string(std::abs(e));
    r += std::string("E") + (e < 0 ? "-" : "+") + (ex.size() < 2 ? "0" : "") + ex;
  } else if (e >= 0) {
    if (static_cast<int>(d.size()) <= e + 1) {
      r += d + std::string(static_cast<std::size_t>(e + 1) - d.size(), '0');
    } else {
      r += d.substr(0, static_cast<std::size_t>(e) + 1) + "." + d.substr(static_cast<std::size_t>(e) + 1);
    }
  } else {
    r += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
  }
  return QString::fromLatin1(r.c_str());
}

// The texts of the values that are no finite number other than 0.
std::optional<QString> Especial(double v) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
  if (v == 0.0) return QStringLiteral("0");
  return std::nullopt;
}
}  // namespace

QString TextoCorto(double v) {
  if (const auto t = Especial(v)) return *t;
  Decimal x = decimal15(std::fabs(v));
  std::string d = x.d;
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  return Componer(v < 0, d, x.e);
}

QString TextoCifras(double v, int cifras) {
  if (const auto t = Especial(v)) return *t;
  cifras = std::clamp(cifras, 1, 15);
  Decimal x = decimal15(std::fabs(v));
  redondear(x.d, x.e, cifras);
  while (x.d.size() > 1 && x.d.back() == '0') x.d.pop_back();
  return Componer(v < 0, x.d, x.e, cifras);
}

QString TextoFijo(double v, int decimales) {
  decimales = std::max(decimales, 0);
  const double a = std::fabs(v);
  if (!std::isfinite(a)) return TextoCorto(v);
  // The 15 digits d.ddd... x 10^e placed around the point; none is rounded
  // off, so this is the 15-digit form that Formato rounds on, written whole.
  std::string ent = "0", frac;
  bool negativo = false;
  if (a > 0.0) {
    const Decimal x = decimal15(a);
    negativo = v < 0;
    if (x.e >= 0) {
      const std::size_t n = static_cast<std::size_t>(x.e) + 1;
      ent = n <= x.d.size() ? x.d.substr(0, n) : x.d + std::string(n - x.d.size(), '0');
      frac = n < x.d.size() ? x.d.substr(n) : std::string();
    } else {
      frac = std::string(static_cast<std::size_t>(-x.e - 1), '0') + x.d;
    }
  }
  while (static_cast<int>(frac.size()) > decimales && frac.back() == '0') frac.pop_back();
  if (static_cast<int>(frac.size()) < decimales) frac.append(static_cast<std::size_t>(decimales) - frac.size(), '0');
  std::string r = negativo ? "-" : "";
  r += ent;
  if (!frac.empty()) r += "." + frac;
  return QString::fromLatin1(r.c_str());
}

QString TextoExacto(double v) {
  if (const auto t = Especial(v)) return *t;
  // The shortest digits that read back as v: d[.ddd]e[+-]xx.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  const std::string s(buf, r.ptr);
  const std::size_t pe = s.find('e');
  std::string d = s.substr(0, 1) + (pe > 1 ? s.substr(2, pe - 2) : std::string());
  while (d.size() > 1 && d.back() == '0') d.pop_back();
  return Componer(v < 0, d, std::stoi(s.substr(pe + 1)));
}

QString FechaMDA(const QDate& fecha) { return fecha.toString(QStringLiteral("MM-dd-yyyy")); }

}  // namespace krtview
