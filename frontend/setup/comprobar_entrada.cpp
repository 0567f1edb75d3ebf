#include "setup/comprobar_entrada.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "FILES/input_ranges.h"
#include "foundation/entrada_numero.h"
#include "foundation/estado.h"
#include "foundation/numeros.h"
#include "setup/caida_recorte.h"
#include "setup/listas_numeros.h"

namespace krtview {

// The lists' limit keeps the counts of terms and Gaussians the fit input
// takes from them within what the engine accepts.
static_assert(krt::RANGE_NUMBER_OF_FUNCTIONS.holds(kMaxElementosLista));
static_assert(krt::RANGE_NUMBER_OF_GAUSSIANS.holds(kMaxElementosLista));

namespace {

using Campo = std::pair<const char*, const QString*>;  // design name, text

// The first item that is not a number (from 1), with its text.
std::optional<std::pair<int, QString>> primerNoNumero(const QString& lista) {
  const QStringList items = ElementosLista(lista);
  for (int i = 0; i < items.size(); ++i)
    if (!EsNumerico(items[i])) return std::pair{i + 1, items[i]};
  return std::nullopt;
}

bool tieneSaltoDeLinea(const QString& t) {
  return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'));
}

// The first trimming radius that is not usable: a number above 0, not
// inside its own fall. An empty list fails at its (missing) first item.
std::optional<std::pair<int, QString>> primerRadioMalo(const QString& lista) {
  const Estado& g = estado();
  const QStringList radios = ElementosLista(lista);
  if (radios.isEmpty()) return std::pair{1, QString()};
  for (int i = 0; i < radios.size(); ++i) {
    if (!EsNumerico(radios[i])) return std::pair{i + 1, radios[i]};
    const double r = ANumero(radios[i]);
    const double caida = AnchoCaida(g, i + 1);
    if (!(r > 0.0) || r < caida) return std::pair{i + 1, radios[i]};
  }
  return std::nullopt;
}

// The first term of the function tab that does not decay (see
// ComprobarDatos): its number (from 1), the field that decides it and that
// field's item. Items that are not numbers are the number check's.
struct TerminoQueNoDecae {
  int elemento;
  const char* campo;
  QString valor;
};
std::optional<TerminoQueNoDecae> primerTerminoQueNoDecae(const PanelesAjuste& p) {
  if (p.SSTab4 == kFDP) return std::nullopt;
  const ColumnasTermino columnas = ColumnasDeTerminos(p.SSTab4);
  std::array<QStringList, 6> items;
  qsizetype n = 0;
  for (std::size_t k = 0; k < columnas.size(); ++k) {
    const ColumnaTermino& c = columnas[k];
    if (!c.campo) continue;
    const QString& texto = p.*c.campo;
    items[k] = ElementosLista(texto.trimmed().isEmpty() ? QLatin1String(c.defecto) : texto);
    n = std::max(n, items[k].size());
  }
  auto texto = [&](std::size_t k, qsizetype i) {
    if (!columnas[k].campo) return QStringLiteral("0");
    return i < items[k].size() ? items[k][i] : QLatin1String(columnas[k].defecto);
  };
  const std::size_t decide = p.SSTab4 == kSBO ? kValorA : p.SSTab4 == kGTO ? kBeta : kAlfa;
  const char* campo = "";
  for (const ListaTermino& l : kListasTermino)
    if (l.pestana == p.SSTab4 && l.texto == columnas[decide].campo) campo = l.nombre;
  for (qsizetype i = 0; i < n; ++i) {
    double v[6] = {};
    bool numeros = true;
    for (std::size_t k : {kCoeficiente, kAlfa, kBeta, kValorA}) {
      numeros = numeros && EsNumerico(texto(k, i));
      if (numeros) v[k] = ANumero(texto(k, i));
    }
    if (numeros && v[kAlfa] == 0.0 && v[kBeta] == 0.0 && v[kCoeficiente] != 0.0 && !(v[kValorA] > 0.0))
      return TerminoQueNoDecae{static_cast<int>(i) + 1, campo, texto(decide, i)};
  }
  return std::nullopt;
}

// The text of a field as READVALUE_INT takes it for a key of range r: a
// blank one reads as 0 unless the key needs a value, else a whole number
// within the range.
bool enRango(const QString& texto, const krt::IntegerKeyRange& r) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return !r.mandatory;
  if (!EsNumerico(t)) return false;
  const double v = ANumero(t);
  return std::isfinite(v) && v == std::floor(v) && v >= r.min && v <= r.highest();
}

// The Gaussian count as the fit input takes it: blank, or a number that
// rounds to 0, is "1".
QString cuentaEscrita(const QString& texto3) {
  if (texto3.trimmed().isEmpty() || (EsNumerico(texto3) && RedondearPar(ANumero(texto3)) == 0))
    return QStringLiteral("1");
  return texto3;
}

// The first term of two or more whose coefficient, as typed, is exactly 0:
// its number (from 1), the coefficients' field and the item.
std::optional<FalloEntrada> primerCoeficienteCero(const PanelesAjuste& p) {
  if (p.SSTab4 == kFDP) return std::nullopt;
  const ColumnasTermino columnas = ColumnasDeTerminos(p.SSTab4);
  qsizetype terminos = 0;
  for (const ColumnaTermino& c : columnas) {
    if (!c.campo) continue;
    const QString& texto = p.*c.campo;
    const QStringList items = ElementosLista(texto.trimmed().isEmpty() ? QLatin1String(c.defecto) : texto);
    terminos = std::max(terminos, items.size());
  }
  if (terminos < 2) return std::nullopt;
  const QString& texto = p.*columnas[kCoeficiente].campo;
  const QStringList coeficientes = ElementosLista(texto);
  for (qsizetype i = 0; i < coeficientes.size(); ++i) {
    if (!EsNumerico(coeficientes[i]) || ANumero(coeficientes[i]) != 0.0) continue;
    for (const ListaTermino& l : kListasTermino)
      if (l.pestana == p.SSTab4 && l.texto == columnas[kCoeficiente].campo)
        return FalloEntrada{FalloEntrada::CoeficienteCero, QString::fromLatin1(l.nombre), static_cast<int>(i) + 1,
                            coeficientes[i]};
  }
  return std::nullopt;
}

// The first item of the list below 0 (from 1), with its text.
std::optional<std::pair<int, QString>> primerNegativo(const QString& lista) {
  const QStringList items = ElementosLista(lista);
  for (int i = 0; i < items.size(); ++i)
    if (EsNumerico(items[i]) && ANumero(items[i]) < 0.0) return std::pair{i + 1, items[i].trimmed()};
  return std::nullopt;
}

}  // namespace

bool ListaAdmiteNegativos(const QString& campo) {
  for (const char* nombre : {"Text12", "Text10", "Text13", "Text18", "Text20"})
    if (campo == QLatin1String(nombre)) return true;
  return false;
}

bool MonteCarloVaria(int j, bool busqueda, bool fijo) {
  const Estado& g = estado();
  if (!busqueda || fijo || j < 1 || j > 100) return false;
  return !g.MCModificado || g.MCAplicado[j - 1];
}

int GaussianasDelCalculo(const PanelesAjuste& p) {
  if (estado().ExpAutomaticos == QLatin1String("N"))
    return static_cast<int>(std::max<qsizetype>(ElementosLista(p.Text8).size(), 1));
  return static_cast<int>(std::clamp<long long>(RedondearPar(Val(cuentaEscrita(p.Text3))), -1000000, 1000000));
}

std::optional<int> CuentaDistintaDeLosExponentes(const PanelesAjuste& p) {
  if (estado().ExpAutomaticos != QLatin1String("N") || !EsNumerico(p.Text3)) return std::nullopt;
  const long long tecleada = RedondearPar(ANumero(p.Text3));
  if (tecleada == 0 || tecleada == GaussianasDelCalculo(p)) return std::nullopt;
  return static_cast<int>(std::clamp<long long>(tecleada, -1000000, 1000000));
}

bool ComprobarParaCalcular(const PanelesAjuste& p, FalloEntrada* fallo) {
  const Estado& g = estado();
  std::optional<FalloEntrada> primero = primerCoeficienteCero(p);
  auto anotar = [&](FalloEntrada f) {
    if (!primero) primero = f;
  };

  // A minus where the list takes none: the engine would fit a term or a
  // Gaussian that has no meaning.
  std::vector<Campo> sinMenos;
  if (p.SSTab4 != kFDP)
    for (const ListaTermino& l : kListasTermino)
      if (l.pestana == p.SSTab4 && !ListaAdmiteNegativos(QString::fromLatin1(l.nombre)))
        sinMenos.push_back({l.nombre, &(p.*l.texto)});
  sinMenos.push_back({"text4", &p.text4});
  const bool dados = g.ExpAutomaticos == QLatin1String("N");
  if (dados) sinMenos.push_back({"Text8", &p.Text8});
  for (const auto& [campo, texto] : sinMenos)
    if (const auto malo = primerNegativo(*texto))
      anotar({FalloEntrada::Negativo, QString::fromLatin1(campo), malo->first, malo->second});

  // The initial exponents the fit starts from, each above 0 unless the
  // Monte Carlo search replaces it (never one below 0: the engine refuses it).
  if (dados) {
    const QStringList exponentes = ElementosLista(p.Text8);
    for (int j = 1; j <= exponentes.size(); ++j) {
      const QString& e = exponentes[j - 1];
      if (!EsNumerico(e) || ANumero(e) > 0.0) continue;
      if (MonteCarloVaria(j, p.Check3, j <= 100 && g.ExpFijos[j])) continue;
      anotar({FalloEntrada::ExponenteInicial, QStringLiteral("Text8"), j, e.trimmed()});
      break;
    }
  }

  struct CampoEntero {
    const char* nombre;
    QString texto;
    const krt::IntegerKeyRange& rango;
    bool escrito;  // the fit input file takes it from the field
  };
  const CampoEntero campos[] = {
      {"Text3", p.Text3, krt::RANGE_NUMBER_OF_GAUSSIANS, g.ExpAutomaticos != QLatin1String("N")},
      {"text5", p.text5, krt::RANGE_NUMBER_OF_ITERATIONS, true},
      {"Combo2", p.Combo2, krt::RANGE_MONTECARLO_POINTS, p.Check3},
  };
  for (const CampoEntero& c : campos) {
    if (!c.escrito) continue;
    // A blank field is named as such, never read as a count of its own.
    if (c.texto.trimmed().isEmpty())
      anotar({FalloEntrada::Vacio, QString::fromLatin1(c.nombre), 0, QString(), c.rango.min, c.rango.highest()});
    else if (!enRango(c.texto, c.rango))
      anotar({FalloEntrada::FueraDeRango, QString::fromLatin1(c.nombre), 0, c.texto, c.rango.min, c.rango.highest()});
  }
  if (primero && fallo) *fallo = *primero;
  return !primero.has_value();
}

bool ComprobarDatos(PanelesAjuste& p, FalloEntrada* fallo) {
  Estado& g = estado();

  // One trailing comma goes, in the fields' order, whatever the tab.
  for (QString* t : {&p.Text8, &p.Text1, &p.text4, &p.Text2, &p.Text12, &p.Text17, &p.Text18, &p.Text19,
                     &p.Text20, &p.Text10, &p.Textextend1, &p.Text11, &p.Text13, &p.Text14, &p.Text15, &p.Text16})
    if (t->endsWith(QLatin1Char(','))) t->chop(1);

  std::optional<FalloEntrada> primero;
  auto anotar = [&](FalloEntrada::Regla regla, const char* campo, int elemento, const QString& valor) {
    if (!primero) primero = FalloEntrada{regla, QString::fromLatin1(campo), elemento, valor};
  };

  // The lists of the tab, in the order of its rows.
  std::vector<Campo> probar;
  for (const ListaTermino& l : kListasTermino)
    if (l.pestana == p.SSTab4) probar.push_back({l.nombre, &(p.*l.texto)});
  probar.push_back({"text4", &p.text4});
  const bool automaticos = g.ExpAutomaticos == QLatin1String("Y");
  if (!automaticos) probar.push_back({"Text8", &p.Text8});
  for (const auto& [campo, texto] : probar)
    if (const auto malo = primerNoNumero(*texto)) anotar(FalloEntrada::NoNumero, campo, malo->first, malo->second);

  // Tables hold 100 terms and 100 Gaussians.
  std::vector<Campo> listas;
  for (const ListaTermino& l : kListasTermino) listas.push_back({l.nombre, &(p.*l.texto)});
  listas.push_back({"Text6", &p.Text6});
  listas.push_back({"text4", &p.text4});
  if (!automaticos) listas.push_back({"Text8", &p.Text8});
  for (const auto& [campo, texto] : listas) {
    const auto n = ElementosLista(*texto).size();
    if (n > kMaxElementosLista) anotar(FalloEntrada::Demasiados, campo, 0, QString::number(n));
  }
  if (Val(p.Text3) > kMaxElementosLista + 0.5) anotar(FalloEntrada::Demasiados, "Text3", 0, p.Text3);

  if (const auto termino = primerTerminoQueNoDecae(p))
    anotar(p.SSTab4 == kSBO ? FalloEntrada::ValorA : FalloEntrada::NoDecae, termino->campo, termino->elemento,
           termino->valor);

  if (p.Check1) {
    // One radius for every term: a thousands group pasted there ("2,500") is
    // 2.5 or 2500, never the two radii 2 and 500; a list left from the radii
    // per term ("2,5") is no radius either, neither 2.5 nor its largest item.
    if (g.ModoRadioCorte && EsGrupoDeMiles(p.Text6))
      anotar(FalloEntrada::NoNumero, "Text6", 1, p.Text6.trimmed());
    else if (g.ModoRadioCorte && p.SSTab4 != kSBO && ElementosLista(p.Text6).size() > 1)
      anotar(FalloEntrada::UnRadio, "Text6", 0, p.Text6.trimmed());
    else if (const auto malo = primerRadioMalo(p.Text6))
      anotar(FalloEntrada::Radio, "Text6", malo->first, malo->second);
  }

  // The whole numbers a run needs, emptied and left: named, never read as a
  // count of their own (the ranges are the calculation's check).
  struct Entero {
    const char* campo;
    const QString& texto;
    const krt::IntegerKeyRange& rango;
    bool usado;  // the run takes it from the field
  };
  const Entero enteros[] = {{"Text3", p.Text3, krt::RANGE_NUMBER_OF_GAUSSIANS, automaticos},
                            {"text5", p.text5, krt::RANGE_NUMBER_OF_ITERATIONS, true}};
  for (const Entero& e : enteros)
    if (!primero && e.usado && e.texto.trimmed().isEmpty())
      primero = FalloEntrada{FalloEntrada::Vacio, QString::fromLatin1(e.campo), 0, QString(), e.rango.min,
                             e.rango.highest()};

  // A line break would start a new key in the fit input or project file.
  const Campo textos[] = {{"Text1", &p.Text1},     {"Text2", &p.Text2},   {"Text12", &p.Text12},
                          {"Text10", &p.Text10},   {"Textextend1", &p.Textextend1},
                          {"Text11", &p.Text11},   {"Text13", &p.Text13}, {"Text14", &p.Text14},
                          {"Text15", &p.Text15},   {"Text16", &p.Text16}, {"Text17", &p.Text17},
                          {"Text18", &p.Text18},   {"Text19", &p.Text19}, {"Text20", &p.Text20},
                          {"Text6", &p.Text6},     {"Text7", &p.Text7},   {"Text3", &p.Text3},
                          {"text4", &p.text4},     {"Text8", &p.Text8},   {"text5", &p.text5},
                          {"Combo2", &p.Combo2},   {"Vsalida", &p.Vsalida},
                          {"textextend2", &p.textextend2},                {"Combo1", &p.Combo1},
                          {"FicheroFDP", &g.FicheroFDP},                  {"NombreProyecto", &g.NombreProyecto}};
  for (const auto& [campo, texto] : textos)
    if (tieneSaltoDeLinea(*texto)) anotar(FalloEntrada::SaltoDeLinea, campo, 0, QString());

  const bool bien = !primero.has_value();
  if (!bien && fallo) *fallo = *primero;
  g.ErrorCalculo = !bien;
  return bien;
}

}  // namespace krtview
