// The Gaussian job builder's pure core: reading the fitted rows of a results
// report, and rewriting a user's Gaussian input so that one shell of every
// basis block of the chosen element carries the fitted Gaussians.
//
//   auto filas = LeerFilasAjuste(textoDelInforme);          // nullopt: no usable table
//   PeticionGjf p{"O", "S", 1, *filas};
//   ResultadoGjf r = ReescribirGjf(bytesDeEntrada, p);
//   switch (r.estado) {
//     case ResultadoGjf::Escrito: write r.salida;                    break;
//     case ResultadoGjf::SinBase: built-in basis from r.cabecera...; break;
//     case ResultadoGjf::Error:   show r.fallo;                      break;
//   }
//
// The input is read by its sections: Link 0 lines ("%"), the route (from the
// "#" line to a blank line), the title, charge and multiplicity, the geometry
// (one atom per line, element from its first word: a symbol, a symbol with a
// label such as "C1", or an atomic number; dummy atoms X and Bq are no
// centres), then further sections. The basis section is the first later
// section (after the connectivity section when the route asks for one) that
// opens with a block header ("O 0", "1 3 0") followed by a shell header
// ("S   3 1.00"); other sections are copied unchanged. Lines end at CR LF, LF
// or CR; every written line ends with CR LF and unchanged lines keep their
// bytes. Trailing blank lines give way to one line of 44 blanks.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace krtview::gaussian {

// A refusal: message numbers joined by blanks, then the detail (a name, a
// line) after one more blank when not empty.
struct Fallo {
  std::vector<int> mensajes;
  std::string detalle;
};

// Message numbers of the refusals.
namespace msg {
inline constexpr int kIncompleto = 1095;     // + kSinCarga / kSinGeometria
inline constexpr int kSinCarga = 1096;
inline constexpr int kSinGeometria = 1097;
inline constexpr int kConectividad = 1100;   // + kConectividadFalta
inline constexpr int kConectividadFalta = 1101;
inline constexpr int kCapaNoEncontrada = 1102;
inline constexpr int kCabeceraBloque = 1103;  // + kCabeceraBloque2
inline constexpr int kCabeceraBloque2 = 1104;
inline constexpr int kSinBloque = 1105;
inline constexpr int kSinRuta = 2110;
inline constexpr int kSinMetodoBase = 2111;
inline constexpr int kAtomoDesconocido = 2112;
inline constexpr int kSinAtomos = 2113;
inline constexpr int kElementoAusente = 2114;
inline constexpr int kCentreFuera = 2115;
inline constexpr int kBloqueMixto = 2116;
inline constexpr int kCapaDoble = 2117;
inline constexpr int kInformeIlegible = 2118;
inline constexpr int kSinFilas = 2119;
inline constexpr int kEntradaIlegible = 2120;
inline constexpr int kFamiliaDesconocida = 2121;
inline constexpr int kElementoSinBase = 2122;
inline constexpr int kFilasNoEncajan = 2380;
}  // namespace msg

// Splits bytes into lines at CR LF, LF or a lone CR; a last line without an
// ending counts, an empty text gives no line.
std::vector<std::string> DividirLineas(const std::string& texto);

// The rows of the last fitted-basis table of a results report: the lines
// after a heading holding "EXPONENTS AND COEFFICIENTS" or "EXPONENTES Y
// COEFICIENTES PARA", less the blank line, column header and rule that follow
// it, up to the next blank line or the end. Each row must hold exactly two
// numbers, and there must be 1 to 100 of them. The rows are kept unchanged.
std::optional<std::vector<std::string>> LeerFilasAjuste(const std::string& informe);

struct PeticionGjf {
  std::string elemento;  // symbol of the chosen element
  std::string tipo;      // shell kind S, P, D, F, G or H
  int ordinal = 1;       // place among the element's shells of that kind, from 1
  std::vector<std::string> filas;  // fitted rows
};

struct ResultadoGjf {
  enum Estado { Escrito, SinBase, Error };
  Estado estado = Error;
  std::string salida;  // the job (Escrito)
  // SinBase: the job is cabecera, the built-in blocks, then resto.
  std::string cabecera;            // kept lines up to where the basis goes, each + CR LF
  std::string resto;               // later sections, each line + CR LF
  std::vector<std::string> atomos;  // symbols of the centres in geometry order
  Fallo fallo;
};

// The shell header of a fitted shell: the second word becomes n.
std::string CabeceraCapaAjustada(const std::string& linea, int n);

// The route lines rewritten for a general basis: the basis part of every
// method/basis word becomes GEN (Gen and GenECP stay), GFINPUT is added to
// the last line unless present. nullopt when no method/basis word is found.
std::optional<std::vector<std::string>> RutaGeneral(const std::vector<std::string>& ruta);

ResultadoGjf ReescribirGjf(const std::string& entrada, const PeticionGjf& p);

// The line of 44 blanks that closes a job.
const std::string& LineaFinal();

}  // namespace krtview::gaussian
