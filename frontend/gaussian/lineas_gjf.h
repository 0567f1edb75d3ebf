// Small text functions on one line of a Gaussian input file. Words are
// separated by blanks only; a tab belongs to a word.
//
//   DevolverNumero("  12 0")          -> "12"           first word
//   ComprobarOrbital(" S   3 1.00")   -> true           a shell header by its letters
//   DevolverOrbital(" SP   3 1.00")   -> "SP"
//   ponerFbase(" S   3 1.00", 6)      -> " S   6 1.00"   primitive count replaced
//   VerContieneAtomo("Cl 0")          -> true           some token is a symbol
//   DevolverAtomo("C H 0")            -> "H"            the last such token
//   SiGEN("# hf/Gen")                 -> true           "gen" in any letter case
//   IntroducirGEN("# hf/6-31g opt")   -> "# hf/GEN opt GFINPUT"
//   ObtenerNomFichero("/a/b/h2o.gjf") -> "h2o.gjf"
//   DirExists("/tmp")                 -> true
//
// A token is every non-blank character together with the next one when that
// is not a blank, so "Cl 0" yields "Cl", "l" and "0". The job builder itself
// reads inputs section by section (gaussian/reescritura.h); these functions
// keep the line tests of the older reader available to callers.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace krtview::gaussian {

// The nine shell kinds in their listing order: S P D F G H SP PD DF.
const std::vector<std::string>& ListaOrbitales();

std::string DevolverNumero(const std::string& linea);
bool ComprobarOrbital(const std::string& linea);
std::string DevolverOrbital(const std::string& linea);
std::string ponerFbase(const std::string& linea, int numFunciones);
bool buscar_orbital(const std::string& linea, const std::string& tipoOrbital);
bool VerContieneAtomo(const std::string& linea);
std::string DevolverAtomo(const std::string& linea);
bool SiGEN(const std::string& linea);
std::string IntroducirGEN(const std::string& linea);
// Appends the symbols among the line's tokens to lista.
void RecogerAtomos(const std::string& linea, std::vector<std::string>& lista);
QString ObtenerNomFichero(const QString& fichero);
bool DirExists(const QString& carpeta);

// Tokens of a line in position order (see above).
std::vector<std::string> Fichas(const std::string& linea);
// Blank-separated words.
std::vector<std::string> Palabras(const std::string& linea);
// The line is empty once blanks are removed.
bool LineaEnBlanco(const std::string& linea);
// Lower-case copy (ASCII letters only).
std::string Minusculas(std::string s);

}  // namespace krtview::gaussian
