#include "gaussian/reescritura.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <set>

#include "foundation/lineas.h"
#include "foundation/numeros.h"
#include "gaussian/lineas_gjf.h"
#include "gaussian/simbolos.h"

namespace krtview::gaussian {

namespace {

const char* const kFin = "\r\n";

bool EsEntero(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool EsNumero(const std::string& w) { return EsNumerico(QString::fromStdString(w)); }

std::string Recortar(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Kind of a shell header ("S   3 1.00" -> "S"), upper case; "" when the line
// is not a kind followed by an integer.
std::string TipoDeCapa(const std::string& linea) {
  const auto w = Palabras(linea);
  if (w.size() < 2 || !EsEntero(w[1])) return {};
  std::string k = w[0];
  for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& t : ListaOrbitales())
    if (t == k) return k;
  return {};
}

// A block header: symbols or centre numbers, then "0". The names are
// returned as atomic numbers (symbols, positive) or centres (negative).
std::optional<std::vector<int>> CabeceraDeBloque(const std::string& linea) {
  const auto w = Palabras(linea);
  if (w.size() < 2 || w.back() != "0") return std::nullopt;
  std::vector<int> r;
  for (std::size_t i = 0; i + 1 < w.size(); ++i) {
    if (EsEntero(w[i])) {
      const int k = w[i].size() > 4 ? 100000 : std::stoi(w[i]);
      r.push_back(-std::max(k, 0) - 1);  // centre k as -(k+1), so centre 0 stays apart
    } else if (int z = NumeroAtomico(w[i]); z != 0) {
      r.push_back(z);
    } else {
      return std::nullopt;
    }
  }
  return r;
}

// Element of a geometry line: atomic number, 0 for a dummy atom, -1 when the
// first word names no element.
int ElementoDeGeometria(const std::string& linea) {
  const auto w = Palabras(linea);
  if (w.empty()) return -1;
  const std::string& p = w.front();
  if (EsEntero(p)) {
    const int z = p.size() > 3 ? 0 : std::stoi(p);
    return z >= 1 && z <= kNumElementos ? z : -1;
  }
  std::size_t n = 0;
  while (n < p.size() && std::isalpha(static_cast<unsigned char>(p[n]))) ++n;
  const std::string letras = Minusculas(p.substr(0, n));
  if (letras == "x" || letras == "bq") return 0;
  if (letras.empty() || letras.size() > 2) return -1;
  const int z = NumeroAtomico(letras);
  return z != 0 ? z : -1;
}

bool EmpiezaPor(const std::string& linea, char c) {
  const std::size_t a = linea.find_first_not_of(' ');
  return a != std::string::npos && linea[a] == c;
}

// Position of the first character c at parenthesis depth 0 from 'desde'.
std::size_t BuscarFuera(const std::string& w, char c, std::size_t desde = 0) {
  int nivel = 0;
  for (std::size_t i = desde; i < w.size(); ++i) {
    if (w[i] == '(') ++nivel;
    else if (w[i] == ')') nivel = std::max(0, nivel - 1);
    else if (nivel == 0 && w[i] == c) return i;
  }
  return std::string::npos;
}

// A method/basis word rewritten for GEN; nullopt when the word is not one.
std::optional<std::string> PalabraGeneral(const std::string& w) {
  const std::size_t barra = BuscarFuera(w, '/');
  if (barra == std::string::npos) return std::nullopt;
  const std::size_t igual = BuscarFuera(w, '=');
  if (igual != std::string::npos && igual < barra) return std::nullopt;
  // Model chemistries joined by "//" (optimise with one, compute with another).
  std::string r;
  std::size_t inicio = 0;
  while (inicio <= w.size()) {
    std::size_t doble = w.find("//", inicio);
    while (doble != std::string::npos && BuscarFuera(w, '/', doble) != doble) doble = w.find("//", doble + 1);
    const std::string quimica = w.substr(inicio, doble == std::string::npos ? std::string::npos : doble - inicio);
    const std::size_t b = BuscarFuera(quimica, '/');
    if (b == std::string::npos) {
      r += quimica;
    } else {
      const std::string base = Minusculas(quimica.substr(b + 1));
      r += quimica.substr(0, b + 1) + (base == "gen" || base == "genecp" ? quimica.substr(b + 1) : "GEN");
    }
    if (doble == std::string::npos) break;
    r += "//";
    inicio = doble + 2;
  }
  return r;
}

bool PideConectividad(const std::vector<std::string>& ruta) {
  for (const auto& l : ruta)
    for (const auto& w : Palabras(Minusculas(l)))
      if (w.rfind("geom", 0) == 0 && w.find("connect") != std::string::npos) return true;
  return false;
}

// A section of Z-matrix variables or constants.
bool EsSeccionVariables(const std::vector<std::string>& lineas, std::size_t a, std::size_t b) {
  if (a >= b) return false;
  for (std::size_t i = a; i < b; ++i) {
    const std::string l = Minusculas(Recortar(lineas[i]));
    if (l.rfind("variables", 0) == 0 || l.rfind("constants", 0) == 0) continue;
    if (l.empty() || !std::isalpha(static_cast<unsigned char>(l[0]))) return false;
    std::string sinIgual = l;
    std::replace(sinIgual.begin(), sinIgual.end(), '=', ' ');
    const auto w = Palabras(sinIgual);
    if (w.size() < 2 || !EsNumero(w[1])) return false;
  }
  return true;
}

std::string Unir(const std::vector<std::string>& lineas, std::size_t a, std::size_t b) {
  std::string r;
  for (std::size_t i = a; i < b; ++i) r += lineas[i] + kFin;
  return r;
}

ResultadoGjf Falla(std::vector<int> mensajes, std::string detalle = {}) {
  ResultadoGjf r;
  r.estado = ResultadoGjf::Error;
  r.fallo = {std::move(mensajes), std::move(detalle)};
  return r;
}

}  // namespace

const std::string& LineaFinal() {
  static const std::string l(44, ' ');
  return l;
}

std::vector<std::string> DividirLineas(const std::string& texto) {
  std::vector<std::string> r;
  LectorLineas lector(QByteArrayView(texto.data(), static_cast<qsizetype>(texto.size())));
  for (QByteArrayView l; lector.siguiente(l);) r.emplace_back(l.data(), static_cast<std::size_t>(l.size()));
  return r;
}

std::optional<std::vector<std::string>> LeerFilasAjuste(const std::string& informe) {
  const auto lineas = DividirLineas(informe);
  std::optional<std::size_t> ultima;
  for (std::size_t i = 0; i < lineas.size(); ++i)
    if (lineas[i].find("EXPONENTS AND COEFFICIENTS") != std::string::npos ||
        lineas[i].find("EXPONENTES Y COEFICIENTES PARA") != std::string::npos)
      ultima = i;
  if (!ultima) return std::nullopt;
  std::vector<std::string> filas;
  for (std::size_t i = *ultima + 4; i < lineas.size() && !LineaEnBlanco(lineas[i]); ++i) {
    const auto w = Palabras(lineas[i]);
    if (w.size() != 2 || !EsNumero(w[0]) || !EsNumero(w[1])) return std::nullopt;
    filas.push_back(lineas[i]);
  }
  if (filas.empty() || filas.size() > 100) return std::nullopt;
  return filas;
}

std::string CabeceraCapaAjustada(const std::string& linea, int n) {
  std::size_t a = linea.find_first_not_of(' ');
  a = linea.find(' ', a);                // after the kind
  a = linea.find_first_not_of(' ', a);   // start of the count
  std::size_t b = linea.find(' ', a);
  if (b == std::string::npos) b = linea.size();
  return linea.substr(0, a) + std::to_string(n) + linea.substr(b);
}

std::optional<std::vector<std::string>> RutaGeneral(const std::vector<std::string>& ruta) {
  std::vector<std::string> r;
  bool conBase = false, conGfinput = false;
  for (const auto& linea : ruta) {
    std::string nueva;
    std::size_t p = 0;
    while (p < linea.size()) {
      if (linea[p] == ' ') {
        nueva += ' ';
        ++p;
        continue;
      }
      std::size_t f = linea.find(' ', p);
      if (f == std::string::npos) f = linea.size();
      const std::string w = linea.substr(p, f - p);
      if (Minusculas(w) == "gfinput") conGfinput = true;
      if (auto g = PalabraGeneral(w)) {
        conBase = true;
        nueva += *g;
      } else {
        nueva += w;
      }
      p = f;
    }
    r.push_back(nueva);
  }
  if (!conBase) return std::nullopt;
  if (!conGfinput) {
    std::string& ultima = r.back();
    ultima.erase(ultima.find_last_not_of(' ') + 1);
    ultima += " GFINPUT";
  }
  return r;
}

ResultadoGjf ReescribirGjf(const std::string& entrada, const PeticionGjf& p) {
  const std::string tipo = [&] {
    std::string t = p.tipo;
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
  }();
  if (tipo.size() != 1) return Falla({msg::kCapaDoble});
  const int zElegido = NumeroAtomico(p.elemento);

  std::vector<std::string> lineas = DividirLineas(entrada);
  while (!lineas.empty() && LineaEnBlanco(lineas.back())) lineas.pop_back();
  const std::size_t n = lineas.size();
  std::size_t i = 0;

  // Link 0 lines, then the route up to its blank line.
  while (i < n && EmpiezaPor(lineas[i], '%')) ++i;
  if (i >= n) return Falla({msg::kIncompleto, msg::kSinCarga});
  if (!EmpiezaPor(lineas[i], '#')) return Falla({msg::kSinRuta});
  const std::size_t inicioRuta = i;
  while (i < n && !LineaEnBlanco(lineas[i])) ++i;
  const std::vector<std::string> ruta(lineas.begin() + static_cast<std::ptrdiff_t>(inicioRuta),
                                      lineas.begin() + static_cast<std::ptrdiff_t>(i));
  const auto rutaNueva = RutaGeneral(ruta);
  if (!rutaNueva) return Falla({msg::kSinMetodoBase});
  const bool conectividad = PideConectividad(ruta);
  // Title, then charge and multiplicity.
  ++i;
  if (i >= n || LineaEnBlanco(lineas[i])) return Falla({msg::kIncompleto, msg::kSinCarga});
  while (i < n && !LineaEnBlanco(lineas[i])) ++i;
  ++i;
  if (i >= n || LineaEnBlanco(lineas[i])) return Falla({msg::kIncompleto, msg::kSinCarga});
  ++i;  // charge and multiplicity
  if (i >= n || LineaEnBlanco(lineas[i])) return Falla({msg::kIncompleto, msg::kSinGeometria});

  // Geometry: one centre per line.
  ResultadoGjf r;
  for (; i < n && !LineaEnBlanco(lineas[i]); ++i) {
    const int z = ElementoDeGeometria(lineas[i]);
    if (z < 0) return Falla({msg::kAtomoDesconocido}, lineas[i]);
    if (z > 0) r.atomos.push_back(SimboloElemento(z));
  }
  if (r.atomos.empty()) return Falla({msg::kSinAtomos});
  if (zElegido == 0 || std::find(r.atomos.begin(), r.atomos.end(), SimboloElemento(zElegido)) == r.atomos.end())
    return Falla({msg::kElementoAusente}, p.elemento);

  // Later sections as [begin, end) ranges of lines.
  std::vector<std::pair<std::size_t, std::size_t>> secciones;
  for (std::size_t a = i + 1; a <= n;) {
    std::size_t b = a;
    while (b < n && !LineaEnBlanco(lineas[b])) ++b;
    secciones.emplace_back(a, b);
    a = b + 1;
    if (b >= n) break;
  }
  std::size_t s = 0;
  // Where the molecule specification ends: variables, then connectivity.
  if (s < secciones.size() && EsSeccionVariables(lineas, secciones[s].first, secciones[s].second)) ++s;
  if (conectividad) {
    const auto esConectividad = [&](std::size_t k) {
      const auto& [a, b] = secciones[k];
      return a < b && EsEntero(DevolverNumero(lineas[a]));
    };
    while (s < secciones.size() && !esConectividad(s)) ++s;
    if (s >= secciones.size()) return Falla({msg::kConectividad, msg::kConectividadFalta});
    ++s;
  }
  const std::size_t finMolecula = s < secciones.size() ? secciones[s].first : n;

  std::optional<std::size_t> seccionBase;
  for (std::size_t k = s; k < secciones.size() && !seccionBase; ++k) {
    const auto& [a, b] = secciones[k];
    if (b - a >= 2 && CabeceraDeBloque(lineas[a]) && !TipoDeCapa(lineas[a + 1]).empty()) seccionBase = k;
  }

  if (!seccionBase) {
    r.estado = ResultadoGjf::SinBase;
    const std::size_t corte = std::min(finMolecula, n);
    std::size_t finCabecera = corte;
    while (finCabecera > 0 && LineaEnBlanco(lineas[finCabecera - 1])) --finCabecera;
    std::vector<std::string> cab(lineas.begin(), lineas.begin() + static_cast<std::ptrdiff_t>(finCabecera));
    std::copy(rutaNueva->begin(), rutaNueva->end(), cab.begin() + static_cast<std::ptrdiff_t>(inicioRuta));
    cab.erase(cab.begin() + static_cast<std::ptrdiff_t>(inicioRuta + rutaNueva->size()),
              cab.begin() + static_cast<std::ptrdiff_t>(inicioRuta + ruta.size()));
    r.cabecera = Unir(cab, 0, cab.size());
    r.resto = Unir(lineas, corte, n);
    return r;
  }

  // The basis section.
  std::vector<std::string> salida(lineas.begin(), lineas.begin() + static_cast<std::ptrdiff_t>(inicioRuta));
  salida.insert(salida.end(), rutaNueva->begin(), rutaNueva->end());
  const auto [a, b] = secciones[*seccionBase];
  salida.insert(salida.end(), lineas.begin() + static_cast<std::ptrdiff_t>(inicioRuta + ruta.size()),
                lineas.begin() + static_cast<std::ptrdiff_t>(a));
  const std::string capa = std::to_string(p.ordinal) + tipo;
  const std::string nombre = SimboloElemento(zElegido) + " " + capa;
  bool hallado = false;
  for (std::size_t k = a; k < b;) {
    const auto cab = CabeceraDeBloque(lineas[k]);
    if (!cab) return Falla({msg::kCabeceraBloque, msg::kCabeceraBloque2}, lineas[k]);
    bool elegido = false, otros = false;
    for (int nombreBloque : *cab) {
      int z = nombreBloque;
      if (z < 0) {
        const int centro = -z - 1;
        if (centro < 1 || centro > static_cast<int>(r.atomos.size()))
          return Falla({msg::kCentreFuera}, std::to_string(centro));
        z = NumeroAtomico(r.atomos[static_cast<std::size_t>(centro - 1)]);
      }
      (z == zElegido ? elegido : otros) = true;
    }
    if (elegido && otros) return Falla({msg::kBloqueMixto}, lineas[k]);
    salida.push_back(lineas[k++]);
    int cuenta = 0;
    bool sustituida = false, cerrado = false;
    while (k < b) {
      const std::string& l = lineas[k];
      if (Recortar(l) == "****") {
        salida.push_back(l);
        ++k;
        cerrado = true;
        break;
      }
      if (elegido && !sustituida && TipoDeCapa(l) == tipo && ++cuenta == p.ordinal) {
        sustituida = true;
        salida.push_back(CabeceraCapaAjustada(l, static_cast<int>(p.filas.size())));
        ++k;
        while (k < b && TipoDeCapa(lineas[k]).empty() && Recortar(lineas[k]) != "****") ++k;
        for (const auto& f : p.filas) salida.push_back("    " + f);
        continue;
      }
      salida.push_back(l);
      ++k;
    }
    if (elegido) {
      hallado = true;
      if (!sustituida) return Falla({msg::kCapaNoEncontrada}, nombre);
    }
    if (!cerrado && k < b) return Falla({msg::kCabeceraBloque, msg::kCabeceraBloque2}, lineas[k]);
  }
  if (!hallado) return Falla({msg::kSinBloque}, SimboloElemento(zElegido));
  salida.insert(salida.end(), lineas.begin() + static_cast<std::ptrdiff_t>(b), lineas.end());
  r.estado = ResultadoGjf::Escrito;
  r.salida = Unir(salida, 0, salida.size()) + LineaFinal() + kFin;
  return r;
}

}  // namespace krtview::gaussian
