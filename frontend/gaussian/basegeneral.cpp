#include "gaussian/basegeneral.h"

#include <algorithm>
#include <cctype>

#include "basis/bases.h"
#include "gaussian/lineas_gjf.h"

namespace krtview::gaussian {

const std::vector<std::string>& FamiliasBase() {
  static const std::vector<std::string> f = {"STO-2G", "STO-3G", "STO-4G", "STO-5G",
                                             "STO-6G", "3-21G",  "6-31G",  "6-311G"};
  return f;
}

std::string FamiliaSinMarca(const std::string& texto) {
  for (const auto& f : FamiliasBase())
    if (texto == f + "*") return f;
  return texto;
}

namespace {
ResultadoGjf Falla(std::vector<int> mensajes, std::string detalle = {}) {
  ResultadoGjf r;
  r.fallo = {std::move(mensajes), std::move(detalle)};
  return r;
}
// " 2, 3": the fitted rows that do not fit a shell of that kind.
std::string FilasMalas(const std::string& tipo, const std::string& ajuste) {
  std::string r;
  for (int fila : Bases::ComprobarPrimitivas(tipo, ajuste).filasMalas)
    r += (r.empty() ? " " : ", ") + std::to_string(fila);
  return r;
}
bool Conocida(const std::string& f) {
  const auto& l = FamiliasBase();
  return std::find(l.begin(), l.end(), f) != l.end();
}
}  // namespace

ResultadoGjf EscribirBaseGeneral(const PeticionBaseGeneral& p) {
  for (const auto& f : {p.familiaElegido, p.familiaOtros})
    if (!Conocida(f)) return Falla({msg::kFamiliaDesconocida}, f);
  if (p.atomos.empty()) return Falla({msg::kSinAtomos});
  if (std::find(p.atomos.begin(), p.atomos.end(), p.elemento) == p.atomos.end())
    return Falla({msg::kElementoAusente}, p.elemento);
  std::string tipo = p.tipo;
  for (char& c : tipo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (tipo.size() != 1) return Falla({msg::kCapaDoble});

  std::string ajuste;
  for (const auto& f : p.filas) ajuste += "    " + f + "\r\n";
  const auto n = static_cast<std::int16_t>(p.filas.size());
  const auto ordinal = static_cast<std::int16_t>(p.ordinal);

  std::vector<std::string> vistos;
  std::string bloques;
  for (const auto& atomo : p.atomos) {
    if (std::find(vistos.begin(), vistos.end(), atomo) != vistos.end()) continue;
    vistos.push_back(atomo);
    const bool elegido = atomo == p.elemento;
    const std::string& familia = elegido ? p.familiaElegido : p.familiaOtros;
    const std::string tal = Bases::DevolverBase(familia, atomo, "", "", n, ordinal);
    if (tal.empty()) return Falla({msg::kElementoSinBase}, familia + " " + atomo);
    std::string bloque = tal;
    if (elegido) {
      const std::string capa = atomo + " " + std::to_string(p.ordinal) + tipo;
      if (Bases::PosicionDeCapa(familia, atomo, tipo, ordinal) < 0) return Falla({msg::kCapaNoEncontrada}, capa);
      bloque = Bases::DevolverBase(familia, atomo, tipo, ajuste, n, ordinal);
      if (bloque.empty()) return Falla({msg::kFilasNoEncajan}, capa + ":" + FilasMalas(tipo, ajuste));
    }
    bloques += bloque + "\r\n";
  }

  // The kept lines without their trailing blank lines, then one blank line.
  auto cab = DividirLineas(p.cabecera);
  while (!cab.empty() && LineaEnBlanco(cab.back())) cab.pop_back();
  ResultadoGjf r;
  r.estado = ResultadoGjf::Escrito;
  for (const auto& l : cab) r.salida += l + "\r\n";
  r.salida += "\r\n" + bloques;
  auto resto = DividirLineas(p.resto);
  while (!resto.empty() && LineaEnBlanco(resto.back())) resto.pop_back();
  if (!resto.empty()) {
    r.salida += "\r\n";
    for (const auto& l : resto) r.salida += l + "\r\n";
  }
  r.salida += LineaFinal() + "\r\n";
  r.atomos = p.atomos;
  return r;
}

}  // namespace krtview::gaussian
