#include "setup/abrir_proyecto.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include "foundation/idiomas.h"
#include "foundation/lineas.h"
#include "foundation/numeros.h"
#include "foundation/sistema.h"
#include "setup/gaussianas_proyecto.h"
#include "setup/proyecto_krt.h"
#include "setup/proyectos.h"

namespace krtview {

namespace {

// Windows-1252 characters of the bytes 0x80..0x9F (0 where the code page has
// none; such a byte reads as the Latin-1 control of the same number).
constexpr char16_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

const QString kMarco(40, QLatin1Char('*'));

// Checks of one file: the first refusal wins.
class Lector {
 public:
  Lector(const ClavesProyecto& c, LecturaProyecto& l) : c_(c), l_(l) {}

  bool fallido() const { return l_.fallo != FalloProyecto::Ninguno; }

  std::optional<QString> valor(const char* clave) const { return c_.valor(QString::fromLatin1(clave)); }
  QString texto(const char* clave, const QString& omision) const { return valor(clave).value_or(omision); }
  QString texto(const QString& clave, const QString& omision) const { return c_.valor(clave).value_or(omision); }

  // Notes that the file's value of clave (when it holds the key) was not
  // taken: puesto stands in its place. The first note of a key counts.
  void sustituir(const QString& clave, const QString& puesto) {
    const auto v = c_.valor(clave);
    if (!v) return;
    for (const ValorSustituido& s : l_.sustituidos)
      if (s.clave == clave) return;
    l_.sustituidos.push_back({clave, *v, puesto});
  }
  void sustituir(const char* clave, const QString& puesto) { sustituir(QString::fromLatin1(clave), puesto); }

  // A whole number k of clave that stands for yes (any but 0) or no (0): a
  // number other than 0 and 1 is taken as 1.
  void siNo(const char* clave, int k) {
    if (k != 0 && k != 1) sustituir(clave, QStringLiteral("1"));
  }

  // Flags stored as "0"/"1": exactly "0" is false, any other text true (and
  // noted as replaced by "1" unless it is "1").
  bool marca(const char* clave, bool omision) {
    const auto v = valor(clave);
    if (v && *v != QLatin1String("0") && *v != QLatin1String("1")) sustituir(clave, QStringLiteral("1"));
    return v ? *v != QLatin1String("0") : omision;
  }

  // A whole number that must be present as a number; nullopt (file refused)
  // when the key is missing or its text is not numeric.
  std::optional<int> entero(const char* clave, const char* aceptados) {
    const auto v = valor(clave);
    if (!v || !EsNumerico(*v)) {
      rechazar(clave, aceptados);
      return std::nullopt;
    }
    const auto k = EnteroDeTexto(*v);
    return k.value_or(std::numeric_limits<int>::max());  // too large: outside every range
  }

  // A whole number that must lie in desde..hasta.
  int enRango(const char* clave, int omision, int desde, int hasta, const char* aceptados) {
    const auto k = entero(clave, aceptados);
    if (!k) return omision;
    if (*k < desde || *k > hasta) {
      rechazar(clave, aceptados);
      return omision;
    }
    return *k;
  }

  // A number; the default stands in for a value that is not one.
  double numero(const QString& clave, double omision) {
    const auto v = c_.valor(clave);
    if (v && EsNumerico(*v)) return ANumero(*v);
    sustituir(clave, TextoCorto(omision));
    return omision;
  }
  double numero(const char* clave, double omision) { return numero(QString::fromLatin1(clave), omision); }

  void rechazar(const char* clave, const QString& aceptados) {
    if (fallido()) return;
    l_.fallo = FalloProyecto::Valor;
    l_.claveRechazada = QString::fromLatin1(clave);
    l_.aceptados = aceptados;
    l_.valorRechazado = texto(clave, QString());
    l_.claveAusente = !valor(clave);
  }
  void rechazar(const char* clave, const char* aceptados) { rechazar(clave, QString::fromUtf8(aceptados)); }

 private:
  const ClavesProyecto& c_;
  LecturaProyecto& l_;
};

const char* const kCeroUno = "0, 1";

// The keys every project file the program writes holds.
const char* const kClavesDeTodoProyecto[] = {
    "FILE NAME", "TAB OPTIONS", "TAB GRAFICA", "NORMALIZED", "CUTTING OPTION", "CUTTING TYPE", "DRAW1", "DRAW2",
    "DRAW3", "DRAW TYPE", "MC OPTION", "MC NPOINTS", "WITH FIT CRITERIA ", "CALCULATION METHOD"};

}  // namespace

std::optional<QString> ClavesProyecto::valor(const QString& clave) const {
  const auto it = valores.find(clave);
  if (it == valores.end()) return std::nullopt;
  return it->second;
}

QString TextoDeFichero(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString texto = utf8(bytes);
  if (!utf8.hasError()) return texto;
  texto.clear();
  texto.reserve(bytes.size());
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    const char16_t w = (u >= 0x80 && u <= 0x9F && kCp1252[u - 0x80] != 0) ? kCp1252[u - 0x80] : char16_t{u};
    texto.append(QChar(w));
  }
  return texto;
}

ClavesProyecto ClavesDeTexto(const QString& texto) {
  ClavesProyecto c;
  // The common line rule, applied to the text as UTF-8 (which gives the text back unchanged).
  const QByteArray utf8 = texto.toUtf8();
  LectorLineas lector{QByteArrayView(utf8)};
  QString linea;
  for (bool primera = true; lector.siguiente(linea); primera = false) {
    if (primera) c.cabecera = linea.section(QLatin1Char(','), 0, 0).trimmed().contains(kMarco);
    const qsizetype igual = linea.indexOf(QLatin1Char('='));
    if (igual >= 0) c.valores.emplace(linea.left(igual), linea.mid(igual + 1));  // the first line of a key wins
  }
  return c;
}

QString LeerClave(const QString& fichero, const QString& clave) {
  const auto bytes = LeerArchivoRegular(fichero);
  if (!bytes) return QString();
  return ClavesDeTexto(TextoDeFichero(*bytes)).valor(clave).value_or(QString());
}

bool NombreProyectoValido(const QString& nombre) {
  // The rule of File > New: what it makes of the name is the name itself.
  const std::optional<QString> nuevo = NombreCarpetaProyecto(nombre);
  return nuevo && !nuevo->isEmpty() && *nuevo == nombre && !NombreProyectoDemasiadoLargo(nombre);
}

namespace {

// Main options and the function tab.
void LeerOpcionesPrincipales(Lector& r, LecturaProyecto& l) {
  PanelesAjuste& p = l.p;
  p.SSTab1 = r.enRango("TAB OPTIONS", 0, 0, 2, "0, 1, 2");
  p.SSTab2 = r.enRango("TAB GRAFICA", 0, 0, 1, kCeroUno);
  p.MenuNormFr = r.enRango("NORMALIZED", 0, 0, 1, kCeroUno) == 1;
  if (const auto v = r.valor("FUNCTION OPTION"); v && EsNumerico(*v)) {
    const auto k = EnteroDeTexto(*v);
    if (k && *k >= 0 && *k <= 4)
      l.pestanaFuncion = *k;
    else
      r.rechazar("FUNCTION OPTION", "0, 1, 2, 3, 4");
  }
  p.Text12 = r.texto("STOCi", QStringLiteral("1.0"));
  p.Text2 = r.texto("STOALPHA", QStringLiteral("1.0"));
  p.Text1 = r.texto("STOPOT", QStringLiteral("0"));
  p.Text10 = r.texto("GTOCi", QStringLiteral("1.0"));
  p.Textextend1 = r.texto("GTOBETA", QStringLiteral("1.0"));
  p.Text11 = r.texto("GTOPOT", QStringLiteral("0"));
  p.Text13 = r.texto("GENCi", QStringLiteral("1.0"));
  p.Text14 = r.texto("GENALPHA", QStringLiteral("1.0"));
  p.Text15 = r.texto("GENBETA", QStringLiteral("1.0"));
  p.Text16 = r.texto("GENPOT", QStringLiteral("0"));
  p.Text18 = r.texto("BOCi", QStringLiteral("1.0"));
  p.Text17 = r.texto("BO_A", QStringLiteral("1.0"));
  p.Text19 = r.texto("BO_POTR", QStringLiteral("0"));
  p.Text20 = r.texto("BO_Xi", QStringLiteral("3"));
}

// The data file (accepted only with a path), the normalisations and the
// automatic exponents.
void LeerFicheroDatosYNormalizacion(Lector& r, LecturaProyecto& l) {
  l.FicheroFDP = r.texto("FDP DATA FILE", QString());
  if (const auto v = r.valor("FDP ACCEPTED")) {
    if (!EsNumerico(*v))
      r.rechazar("FDP ACCEPTED", kCeroUno);
    else
      l.FDPAceptado = ANumero(*v) != 0.0 && !l.FicheroFDP.trimmed().isEmpty();
  }
  // A function tab that is no number leaves the tab a fresh start shows, or
  // the data file's.
  if (!l.pestanaFuncion) r.sustituir("FUNCTION OPTION", l.FDPAceptado ? QStringLiteral("4") : QStringLiteral("0"));
  l.NormBO = r.marca("NORMBO", true);
  l.NormBOAnterior = r.marca("NORMBO_A", true);
  const QString automaticos = r.texto("AUTOMATIC EXP", QStringLiteral("N"));
  if (automaticos != QLatin1String("Y") && automaticos != QLatin1String("N"))
    r.sustituir("AUTOMATIC EXP", QStringLiteral("N"));
  l.ExpAutomaticos = automaticos == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
  l.NormGTO = r.marca("NORMGTO", false);
  l.NormGTOAnterior = r.marca("NORMGTO_A", false);
}

// The number of Gaussians, which with the exponent list counts the fixed
// marks and Monte Carlo rows (as the writer counts them), and the fixed marks.
void LeerGaussianasYMarcasFijas(Lector& r, LecturaProyecto& l) {
  PanelesAjuste& p = l.p;
  p.Text3 = r.texto("FITTING GTO NUMBER", QStringLiteral("1"));
  if (std::floor(Val(p.Text3)) > 100.0)
    r.rechazar("FITTING GTO NUMBER", "0 … 100");
  else
    l.numeroGaussianas = GaussianasDelProyecto(p.Text3, r.texto("EXPONENTS", QStringLiteral("1.0")),
                                               l.ExpAutomaticos != QLatin1String("N"));
  for (int i = 1; i <= l.numeroGaussianas; ++i) {
    const QString clave = QStringLiteral("FIXED EXP %1").arg(i);
    const QString fijo = r.texto(clave, QStringLiteral("N"));
    if (fijo != QLatin1String("Y") && fijo != QLatin1String("N")) r.sustituir(clave, QStringLiteral("N"));
    l.ExpFijos[static_cast<std::size_t>(i)] = fijo == QLatin1String("Y");
  }
}

// Trimming: on or off, radii, the trimming box and the per-term radii.
void LeerRecorte(Lector& r, LecturaProyecto& l) {
  PanelesAjuste& p = l.p;
  if (const auto k = r.entero("CUTTING OPTION", kCeroUno)) {
    r.siNo("CUTTING OPTION", *k);
    l.CortesHabilitados = *k != 0;
  }
  p.Text6 = r.texto("RADIUS", QStringLiteral("25.0"));
  if (const auto v = r.valor("WEIGHT"); v && EsNumerico(*v)) l.peso = *v;
  l.ModoRadioCorte = r.marca("R_RECT", true);
  auto letra = [&](const char* clave, const QString& omision) {
    const QString v = r.texto(clave, omision);
    static const QStringList letras = {QStringLiteral("S"), QStringLiteral("H"), QStringLiteral("T"),
                                       QStringLiteral("N")};
    if (letras.contains(v)) return v;
    r.sustituir(clave, QStringLiteral("T"));
    return QStringLiteral("T");
  };
  l.TipoRecorte = letra("BOX", QStringLiteral("N"));
  l.TipoRecorteAnterior = letra("BOX_A", QStringLiteral("T"));
  l.DeltaRecorte = r.numero("DELTA", 0.0);
  l.DeltaRecorteAnterior = r.numero("DELTA_A", 0.0);
  for (int i = 1; i <= 100; ++i) {
    const QString claveRadio = QStringLiteral("FUNC_REC %1").arg(i), claveAncho = QStringLiteral("FUNC_DELTA %1").arg(i);
    const QString radio = r.texto(claveRadio, QString());
    const QString ancho = r.texto(claveAncho, QString());
    if (!EsNumerico(radio)) r.sustituir(claveRadio, QStringLiteral("25"));
    if (!EsNumerico(ancho)) r.sustituir(claveAncho, QStringLiteral("0"));
    l.radioCorte[static_cast<std::size_t>(i)] = EsNumerico(radio) ? TextoCorto(ANumero(radio)) : QStringLiteral("25");
    l.delta[static_cast<std::size_t>(i)] = EsNumerico(ancho) ? TextoCorto(ANumero(ancho)) : QStringLiteral("0");
  }
  if (const auto k = r.entero("CUTTING TYPE", "0, 1, 2")) {
    p.OpcionRecorte = (*k >= 0 && *k <= 2) ? *k : 2;
    if (p.OpcionRecorte != *k) r.sustituir("CUTTING TYPE", QStringLiteral("2"));
  }
}

// Radius scan and exit criterion.
void LeerScanYCriterio(Lector& r, LecturaProyecto& l) {
  PanelesAjuste& p = l.p;
  l.RadioInicialScan = r.numero("RI", 0.0);
  l.RadioFinalScan = r.numero("RF", 25.0);
  {
    // A count of steps written with a point or an exponent (12.5) is no
    // whole number: the default stands in for it, and the user is told.
    const auto v = r.valor("NUM_IT");
    static const QRegularExpression entero(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    const auto k = v && entero.match(*v).hasMatch() ? EnteroDeTexto(*v) : std::nullopt;
    if (!k) r.sustituir("NUM_IT", QStringLiteral("200"));
    l.IteracionesScan = k.value_or(200);
  }
  l.IntervaloScan = r.numero("INTR", 0.0);
  l.ScanActivo = r.marca("SCAN", false);
  l.ScanEnCurso = r.marca("SCAN_C", false);
  p.Csalida = 1;
  if (const auto v = r.valor("CRITERIA")) {
    const auto k = EsNumerico(*v) ? EnteroDeTexto(*v) : std::nullopt;
    if (k && *k >= 0 && *k <= 3)
      p.Csalida = *k;
    else
      r.rechazar("CRITERIA", "0, 1, 2, 3");
  }
  {
    const auto v = r.valor("EXIT");
    p.Vsalida = v && EsNumerico(*v) ? *v : QStringLiteral("8");
    if (v && !EsNumerico(*v)) r.sustituir("EXIT", p.Vsalida);
  }
}

// Plot options.
void LeerOpcionesDibujo(Lector& r, LecturaProyecto& l) {
  PanelesAjuste& p = l.p;
  const int porDefecto[3] = {1, 0, 1};
  const char* const dibujo[3] = {"DRAW1", "DRAW2", "DRAW3"};
  for (int k = 0; k < 3; ++k) {
    const auto v = r.entero(dibujo[k], kCeroUno);
    p.FuncDibujo[static_cast<std::size_t>(k)] = v && (*v == 0 || *v == 1) ? *v : porDefecto[k];
    if (v && *v != p.FuncDibujo[static_cast<std::size_t>(k)])
      r.sustituir(dibujo[k], QString::number(porDefecto[k]));
  }
  if (const auto k = r.entero("DRAW TYPE", kCeroUno)) {
    l.TipoDibujo = *k == 1 ? 1 : 0;
    if (*k != l.TipoDibujo) r.sustituir("DRAW TYPE", QStringLiteral("0"));
  }
  p.Combo1 = QStringLiteral("Romberg");
}

// Monte Carlo.
void LeerMonteCarlo(Lector& r, LecturaProyecto& l) {
  PanelesAjuste& p = l.p;
  if (const auto k = r.entero("MC OPTION", kCeroUno)) {
    r.siNo("MC OPTION", *k);
    p.Check3 = *k != 0;
  }
  if (const auto k = r.entero("MC NPOINTS", "100 … 1000000")) {
    p.Combo2 = QString::number(*k >= 100 && *k <= 1000000 ? *k : 100);
    if (p.Combo2 != QString::number(*k)) r.sustituir("MC NPOINTS", p.Combo2);
  }
  if (const auto k = r.entero("WITH FIT CRITERIA ", kCeroUno)) {
    r.siNo("WITH FIT CRITERIA ", *k);
    l.ConCriterioPotencia = *k != 0;
  }
  p.textextend2 = r.texto("FIT CRITERIA POW ", QString());
  const QString tipo = r.texto("MC TYPE", QStringLiteral("UNIFORME"));
  if (tipo != QLatin1String("UNIFORME") && tipo != QLatin1String("TRIANGULAR"))
    r.sustituir("MC TYPE", QStringLiteral("TRIANGULAR"));
  p.OPTMC = tipo == QLatin1String("UNIFORME") ? 0 : 1;
  for (int i = 1; i <= l.numeroGaussianas; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    l.IntervaloMCInicial[k] = r.numero(QStringLiteral("MC INITIAL INTERVAL %1").arg(i), 0.0);
    l.IntervaloMCFinal[k] = r.numero(QStringLiteral("MC FINAL INTERVAL %1").arg(i), 2.0);
    const QString claveAplicado = QStringLiteral("MC APPLYED %1").arg(i);
    const QString aplicado = r.texto(claveAplicado, QString());
    const auto entero = EsNumerico(aplicado) ? EnteroDeTexto(aplicado) : std::nullopt;
    if (!entero || (*entero != 0 && *entero != 1)) r.sustituir(claveAplicado, QStringLiteral("1"));
    l.MCAplicado[k] = entero.value_or(1) != 0;
  }
}

// Method and the Gaussians' lists.
void LeerMetodo(Lector& r, LecturaProyecto& l) {
  PanelesAjuste& p = l.p;
  if (const auto k = r.entero("CALCULATION METHOD", "1, 2, 3, 4, 5, 6")) {
    p.TipoCalculo = (*k >= 1 && *k <= 6) ? *k : 1;
    if (p.TipoCalculo != *k) r.sustituir("CALCULATION METHOD", QStringLiteral("1"));
  }
  p.text4 = r.texto("XPOT", QStringLiteral("0"));
  p.text5 = r.texto("ITERATIONS", QStringLiteral("2000"));
  p.Text8 = r.texto("EXPONENTS", QStringLiteral("1.0"));
  l.MCModificado = r.marca("MC MODIFYED", false);
}

}  // namespace

QString TextoProyectoRechazado(const LecturaProyecto& l, const QString& ruta) {
  const QString nl = QStringLiteral("\n");
  switch (l.fallo) {
    case FalloProyecto::Ninguno:
      break;
    case FalloProyecto::Vacio:
      return Mensaje(1148) + nl + nl + Mensaje(2317) + QLatin1Char(' ') + ruta + nl + Mensaje(2315);
    case FalloProyecto::Cabecera:
      return Mensaje(1148) + nl + nl + Mensaje(2317) + QLatin1Char(' ') + ruta;
    case FalloProyecto::Grande:
      return Mensaje(1148) + nl + nl + Mensaje(2317) + QLatin1Char(' ') + ruta + nl + Mensaje(2290) +
             QStringLiteral(" %1 MB.").arg(kMaximoProyecto / (1024 * 1024));
    case FalloProyecto::SinAjustes:
      return Mensaje(1148) + nl + nl + Mensaje(2317) + QLatin1Char(' ') + ruta + nl + Mensaje(2390);
    case FalloProyecto::Valor: {
      // A key missing: what is wrong with the file, then the file.
      if (l.claveAusente)
        return Mensaje(2391) + QLatin1Char(' ') + l.claveRechazada + nl + nl + Mensaje(1523) + QLatin1Char(' ') + ruta;
      // The rule, then the file and the value at fault (a long one cut).
      QString regla = l.aceptados;
      if (regla.isEmpty()) regla = Mensaje(NombreProyectoDemasiadoLargo(l.valorRechazado) ? 1522 : 1149);
      QString valor = l.valorRechazado;
      if (valor.size() > 100) valor = valor.left(100) + QChar(0x2026);
      const QString hallado = Mensaje(1524) + QStringLiteral(" \"") + valor + QLatin1Char('"');
      return Mensaje(1316) + QLatin1Char(' ') + l.claveRechazada + QStringLiteral(": ") + regla + nl + nl +
             Mensaje(1523) + QLatin1Char(' ') + ruta + nl + hallado;
    }
  }
  return QString();
}

void AnotarCampoSustituido(LecturaProyecto& l, const QString& clave, const QString& mostrado) {
  const auto v = l.valores.find(clave);
  if (v == l.valores.end() || v->second == mostrado) return;
  for (const ValorSustituido& s : l.sustituidos)
    if (s.clave == clave) return;
  l.sustituidos.push_back({clave, v->second, mostrado});
}

namespace {

// A value as the box quotes it: a control character as its code (a NUL byte
// reads "\x00"), a long value cut.
QString ValorCitado(const QString& valor) {
  constexpr qsizetype kLargo = 60;
  QString t;
  for (const QChar c : valor.left(kLargo)) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      t += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else
      t += c;
  }
  if (valor.size() > kLargo) t += QChar(0x2026);
  return QLatin1Char('"') + t + QLatin1Char('"');
}

}  // namespace

QString TextoValoresSustituidos(const LecturaProyecto& l, const QString& ruta) {
  if (l.sustituidos.empty()) return QString();
  constexpr std::size_t kLineas = 12;
  const QString nl = QStringLiteral("\n");
  QString t = Mensaje(2841) + nl;
  for (std::size_t i = 0; i < l.sustituidos.size() && i < kLineas; ++i) {
    const ValorSustituido& s = l.sustituidos[i];
    t += nl + s.clave.trimmed() + QStringLiteral(": ") + ValorCitado(s.enArchivo) + QLatin1Char(' ') + Mensaje(2842) +
         QStringLiteral(", ") + ValorCitado(s.puesto) + QLatin1Char(' ') + Mensaje(2843);
  }
  if (l.sustituidos.size() > kLineas)
    t += nl + Mensaje(2844) + QLatin1Char(' ') + QString::number(l.sustituidos.size() - kLineas);
  return t + nl + nl + Mensaje(1523) + QLatin1Char(' ') + ruta;
}

LecturaProyecto LeerProyecto(const QByteArray& bytes) {
  LecturaProyecto l;
  if (bytes.isEmpty()) {
    l.fallo = FalloProyecto::Vacio;
    return l;
  }
  const ClavesProyecto c = ClavesDeTexto(TextoDeFichero(bytes));
  if (!c.cabecera) {
    l.fallo = FalloProyecto::Cabecera;
    return l;
  }
  if (std::none_of(std::begin(kClavesDeTodoProyecto), std::end(kClavesDeTodoProyecto),
                   [&](const char* k) { return c.valor(QString::fromLatin1(k)).has_value(); })) {
    l.fallo = FalloProyecto::SinAjustes;
    return l;
  }
  Lector r(c, l);
  l.valores = c.valores;

  l.NombreProyecto = r.texto("FILE NAME", QString());
  if (!NombreProyectoValido(l.NombreProyecto)) r.rechazar("FILE NAME", "");  // the window names the rule

  LeerOpcionesPrincipales(r, l);
  LeerFicheroDatosYNormalizacion(r, l);
  LeerGaussianasYMarcasFijas(r, l);
  LeerRecorte(r, l);
  LeerScanYCriterio(r, l);
  LeerOpcionesDibujo(r, l);
  LeerMonteCarlo(r, l);
  LeerMetodo(r, l);
  return l;
}

bool CabeceraProyecto(QByteArrayView inicio) {
  // Line ends and the comma are single bytes in UTF-8 and in Windows-1252
  // alike, and so are the asterisks: the bytes decide as the text would.
  for (const char fin : {'\r', '\n', ','})
    if (const qsizetype i = inicio.indexOf(fin); i >= 0) inicio = inicio.first(i);
  return inicio.contains(QByteArrayView(QByteArray(40, '*')));
}

namespace {

// Up to n more bytes of the device, added to bytes; false when reading fails.
bool leerHasta(QIODevice& archivo, QByteArray& bytes, qint64 n) {
  char trozo[16384];
  while (n > 0) {
    const qint64 k = archivo.read(trozo, std::min<qint64>(n, sizeof trozo));
    if (k < 0) return false;
    if (k == 0) break;
    bytes.append(trozo, static_cast<qsizetype>(k));
    n -= k;
  }
  return true;
}

}  // namespace

std::optional<LecturaProyecto> LeerProyecto(QIODevice& archivo) {
  LecturaProyecto l;
  if (!archivo.isSequential() && archivo.size() > kMaximoProyecto) {
    l.fallo = FalloProyecto::Grande;
    return l;
  }
  QByteArray bytes;
  if (!leerHasta(archivo, bytes, kPrimeraLineaProyecto)) return std::nullopt;
  if (!bytes.isEmpty() && !CabeceraProyecto(bytes)) {
    l.fallo = FalloProyecto::Cabecera;
    return l;
  }
  // The rest, up to one byte past the largest size (a file that grows, or a
  // device of unknown size).
  if (!leerHasta(archivo, bytes, kMaximoProyecto + 1 - bytes.size())) return std::nullopt;
  if (bytes.size() > kMaximoProyecto) {
    l.fallo = FalloProyecto::Grande;
    return l;
  }
  return LeerProyecto(bytes);
}

std::optional<LecturaProyecto> LeerArchivoProyecto(const QString& ruta, FalloArchivo* fallo) {
  QFile f;
  if (!AbrirArchivoRegular(ruta, f, fallo)) return std::nullopt;
  errno = 0;
  auto l = LeerProyecto(f);
  if (!l && fallo) *fallo = FalloDelSistema(FalloArchivo::Operacion::Leer, ruta);
  return l;
}

}  // namespace krtview
