#include "gaussian/lineas_gjf.h"

#include <QDir>

#include <cctype>

#include "foundation/numeros.h"
#include "gaussian/simbolos.h"

namespace krtview::gaussian {

const std::vector<std::string>& ListaOrbitales() {
  static const std::vector<std::string> lista = {"S", "P", "D", "F", "G", "H", "SP", "PD", "DF"};
  return lista;
}

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool LineaEnBlanco(const std::string& linea) { return linea.find_first_not_of(' ') == std::string::npos; }

std::vector<std::string> Palabras(const std::string& linea) {
  std::vector<std::string> r;
  std::size_t p = 0;
  while (true) {
    p = linea.find_first_not_of(' ', p);
    if (p == std::string::npos) break;
    std::size_t f = linea.find(' ', p);
    if (f == std::string::npos) f = linea.size();
    r.push_back(linea.substr(p, f - p));
    p = f;
  }
  return r;
}

std::vector<std::string> Fichas(const std::string& linea) {
  std::vector<std::string> r;
  for (std::size_t p = 0; p < linea.size(); ++p) {
    if (linea[p] == ' ') continue;
    if (p + 1 < linea.size() && linea[p + 1] != ' ')
      r.push_back(linea.substr(p, 2));
    else
      r.push_back(linea.substr(p, 1));
  }
  return r;
}

std::string DevolverNumero(const std::string& linea) {
  const auto w = Palabras(linea);
  return w.empty() ? std::string() : w.front();
}

namespace {
// Test (b) of a shell header: its first five characters, once the line is
// trimmed, are not a number.
bool NoEmpiezaPorNumero(const std::string& linea) {
  const std::size_t a = linea.find_first_not_of(' ');
  if (a == std::string::npos) return true;
  const std::size_t b = linea.find_last_not_of(' ');
  const std::string recortada = linea.substr(a, b - a + 1).substr(0, 5);
  return !EsNumerico(QString::fromStdString(recortada));
}
}  // namespace

bool ComprobarOrbital(const std::string& linea) {
  bool contiene = false;
  for (const auto& k : ListaOrbitales())
    if (linea.find(k) != std::string::npos) contiene = true;
  return contiene && NoEmpiezaPorNumero(linea);
}

std::string DevolverOrbital(const std::string& linea) {
  if (!NoEmpiezaPorNumero(linea)) return {};
  std::string r;
  for (const auto& k : ListaOrbitales())
    if (linea.find(k) != std::string::npos) r = k;
  return r;
}

std::string ponerFbase(const std::string& linea, int numFunciones) {
  std::string r;
  int palabra = 0;
  bool enPalabra = false;
  std::size_t i = 0;
  for (; i < linea.size(); ++i) {
    const char c = linea[i];
    if (c != ' ' && !enPalabra) {
      enPalabra = true;
      ++palabra;
      if (palabra == 2) break;
    } else if (c == ' ') {
      enPalabra = false;
    }
    r += c;
  }
  if (palabra < 2) return linea;
  std::size_t f = linea.find(' ', i);
  r += std::to_string(numFunciones) + " ";
  if (f != std::string::npos) r += linea.substr(f + 1);
  return r;
}

bool buscar_orbital(const std::string& linea, const std::string& tipoOrbital) {
  for (const auto& t : Fichas(linea))
    if (t == tipoOrbital) return true;
  return false;
}

bool VerContieneAtomo(const std::string& linea) { return !DevolverAtomo(linea).empty(); }

std::string DevolverAtomo(const std::string& linea) {
  std::string r;
  for (const auto& t : Fichas(linea))
    if (SiAtomo(t)) r = t;
  return r;
}

bool SiGEN(const std::string& linea) { return Minusculas(linea).find("gen") != std::string::npos; }

std::string IntroducirGEN(const std::string& linea) {
  std::string r;
  for (std::size_t i = 0; i < linea.size(); ++i) {
    if (linea[i] != '/') {
      r += linea[i];
      continue;
    }
    std::size_t f = linea.find(' ', i + 1);
    i = f == std::string::npos ? linea.size() - 1 : f;
    r += "/GEN ";
  }
  if (r.find("GFINPUT") == std::string::npos && r.find("gfinput") == std::string::npos) r += " GFINPUT";
  return r;
}

void RecogerAtomos(const std::string& linea, std::vector<std::string>& lista) {
  for (const auto& t : Fichas(linea))
    if (SiAtomo(t)) lista.push_back(t);
}

QString ObtenerNomFichero(const QString& fichero) {
  for (qsizetype i = fichero.size() - 1; i >= 1; --i)
    if (fichero[i] == '/' || fichero[i] == '\\') return fichero.mid(i + 1);
  return {};
}

bool DirExists(const QString& carpeta) { return !carpeta.isEmpty() && QDir(carpeta).exists(); }

}  // namespace krtview::gaussian
