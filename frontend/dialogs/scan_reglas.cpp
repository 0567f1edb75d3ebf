#include "dialogs/scan_reglas.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/entrada_numero.h"
#include "foundation/idiomas.h"
#include "foundation/numeros.h"
#include "setup/escribir_dat.h"
#include "setup/resultado_corrida.h"

namespace krtview {

bool PasosScanValidos(const QString& pasos) {
  const auto n = EnteroDeTexto(pasos);
  return n && *n >= 1 && *n <= kMaxPasosScan && !pasos.contains(QLatin1Char('.'));
}

namespace {
// The rule and the first radius not above 0 or below the fall width.
QString RadioMalo(const QStringList& radios, double anchoCaida) {
  for (const QString& radio : radios)
    if (!(ANumero(radio) > 0.0) || ANumero(radio) < anchoCaida) return Mensaje(1465) + u' ' + radio.trimmed();
  return {};
}
}  // namespace

namespace {
// A number text as its digits and a power of ten: ±cifras × 10^exp, exactly
// as written.
struct DecimalEscrito {
  bool negativo = false;
  std::string cifras;
  long long exp = 0;
};

// The text as written; nullopt when it is not a number or its exponent is
// beyond any radius (more than six digits).
std::optional<DecimalEscrito> LeerDecimal(const QString& texto) {
  if (!EsNumerico(texto)) return std::nullopt;
  const std::string t = texto.trimmed().toStdString();
  DecimalEscrito x;
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') x.negativo = t[i++] == '-';
  bool punto = false;
  for (; i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.'); ++i) {
    if (t[i] == '.') {
      punto = true;
    } else {
      x.cifras += t[i];
      if (punto) --x.exp;
    }
  }
  if (i < t.size()) {  // the exponent: E or D, an optional sign, digits
    ++i;
    bool negativo = false;
    if (t[i] == '+' || t[i] == '-') negativo = t[i++] == '-';
    const std::string e = t.substr(i);
    if (e.size() > 6) return std::nullopt;
    x.exp += negativo ? -std::stoll(e) : std::stoll(e);
  }
  const std::size_t primera = x.cifras.find_first_not_of('0');
  x.cifras = primera == std::string::npos ? std::string("0") : x.cifras.substr(primera);
  return x;
}

// a >= b for digit strings without leading zeros.
bool NoMenor(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() > b.size() : a >= b;
}

// Sum or difference (a >= b) of digit strings of the same scale.
std::string Operar(const std::string& a, const std::string& b, bool restar) {
  std::string r;
  int acarreo = 0;
  for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
    const int da = k < a.size() ? a[a.size() - 1 - k] - '0' : 0;
    const int db = k < b.size() ? b[b.size() - 1 - k] - '0' : 0;
    int v = restar ? da - db - acarreo : da + db + acarreo;
    acarreo = restar ? (v < 0) : (v > 9);
    if (restar && v < 0) v += 10;
    if (!restar && v > 9) v -= 10;
    r.insert(r.begin(), static_cast<char>('0' + v));
  }
  if (acarreo) r.insert(r.begin(), '1');
  return r;
}

// The digits without leading zeros ("0" for none).
std::string SinCerosDelante(const std::string& cifras) {
  const std::size_t primera = cifras.find_first_not_of('0');
  return primera == std::string::npos ? std::string("0") : cifras.substr(primera);
}
}  // namespace

QString TextoPasoScan(const QString& inicial, const QString& final, double pasos) {
  const auto a = LeerDecimal(inicial), b = LeerDecimal(final);
  double diferencia = std::fabs(ANumero(final) - ANumero(inicial));
  bool bajando = ANumero(final) < ANumero(inicial);
  // Radii of the same order are subtracted exactly as written, without the
  // rounding of the two binary values: 5.3 - 5 is 0.3, not
  // 0.2999999999999998. Far apart in order, the binary difference has no
  // such noise.
  const auto cifras = [](const DecimalEscrito& x) { return static_cast<long long>(x.cifras.size()); };
  if (a && b && std::llabs(a->exp - b->exp) + std::max(cifras(*a), cifras(*b)) < 800) {
    const long long e = std::min(a->exp, b->exp);
    const std::string ca = SinCerosDelante(a->cifras + std::string(static_cast<std::size_t>(a->exp - e), '0'));
    const std::string cb = SinCerosDelante(b->cifras + std::string(static_cast<std::size_t>(b->exp - e), '0'));
    std::string resta;
    if (a->negativo != b->negativo) {
      resta = Operar(ca, cb, false);
      bajando = b->negativo;
    } else {
      const bool mayorA = NoMenor(ca, cb);
      resta = mayorA ? Operar(ca, cb, true) : Operar(cb, ca, true);
      bajando = ca != cb && mayorA != a->negativo;
    }
    diferencia = QString::fromStdString(resta + 'E' + std::to_string(e)).toDouble();
  }
  const double paso = diferencia / pasos;
  return TextoCorto(bajando ? -paso : paso);
}

QString FaltaScan(const QString& inicial, const QString& final, const QString& pasos, double anchoCaida) {
  // The rule, then the box's caption and what it holds.
  const auto caja = [](int regla, int rotulo, const QString& texto) {
    return Mensaje(regla) + u'\n' + Mensaje(rotulo) + QStringLiteral(" \"%1\"").arg(texto);
  };
  // A radius that is not a number: what is wrong with it (empty, a thousands
  // group, not a number), quoted as it stands.
  const auto noNumero = [](int rotulo, const QString& texto) {
    return Mensaje(2267) + u'\n' + Mensaje(rotulo) + u' ' + FaltaDeNumero(texto);
  };
  if (!EsNumerico(inicial)) return noNumero(1080, inicial);
  if (!EsNumerico(final)) return noNumero(1081, final);
  if (!PasosScanValidos(pasos)) return caja(2268, 1082, pasos);
  if (QString radio = RadioMalo({inicial, final}, anchoCaida); !radio.isEmpty()) return radio;
  if (ANumero(inicial) == ANumero(final)) return Mensaje(2269);
  return FaltaPasoScan(ANumero(inicial), ANumero(final), *EnteroDeTexto(pasos), anchoCaida);
}

QString FaltaPasoScan(double inicial, double final, int pasos, double anchoCaida) {
  if (pasos < 1) return {};
  const double paso = std::fabs(final - inicial) / pasos;
  const auto falta = [inicial, final, pasos] {
    const QString texto = TextoPasoScan(TextoExacto(inicial), TextoExacto(final), pasos);
    return Mensaje(2450) + u'\n' + Mensaje(1402) + u' ' + texto + QStringLiteral("\n\n") + Mensaje(2451);
  };
  // One unit of the 15th significant digit of the larger radius: the finest
  // step the texts of the radii can hold.
  const double mayor = std::max(std::fabs(inicial), std::fabs(final));
  double unidad = 0.0;
  if (mayor > 0.0 && std::isfinite(mayor)) {
    int e = static_cast<int>(std::floor(std::log10(mayor)));
    if (std::pow(10.0, e + 1) <= mayor) ++e;
    if (std::pow(10.0, e) > mayor) --e;
    unidad = std::pow(10.0, e - 14);
  }
  if (!(paso > 0.0) || paso < unidad) return falta();
  // Four units and more keep successive texts apart whatever the rounding of
  // the radii and of the texts; below that, each pair is compared as written.
  if (paso >= 4 * unidad) return {};
  QString caja = TextoRadioScan(inicial), dat = RadioCorteDat(ANumero(caja), anchoCaida);
  for (double radio : RadiosScan(inicial, final, pasos)) {
    const QString c = TextoRadioScan(radio), d = RadioCorteDat(ANumero(c), anchoCaida);
    if (c == caja || d == dat) return falta();
    caja = c;
    dat = d;
  }
  return {};
}

QString FaltaScanConCaida(const Estado& g, double anchoCaida) {
  if (!g.ScanActivo) return {};
  const QString radio = RadioMalo({TextoCorto(g.RadioInicialScan), TextoCorto(g.RadioFinalScan)}, anchoCaida);
  return radio.isEmpty() ? radio : Mensaje(2320) + QStringLiteral("\n\n") + radio;
}

QString TextoScanDetenidoAntes(const QString& radio, const QString& radioBueno) {
  return Mensaje(2925) + QLatin1Char(' ') + radio + QStringLiteral(". ") + Mensaje(2926) + QLatin1Char(' ') +
         radioBueno + QLatin1Char('.');
}

}  // namespace krtview
