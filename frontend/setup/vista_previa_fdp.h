// The tabulated data file of the "FDP" tab: a first line with the number of
// rows N, then one row of four numbers per point (r, F(r), slope, unused).
// The loader checks it line by line and keeps at most 1000 points, sorted by
// r, as working curves 1 and 2.
//
//   if (CargarDatosFDP(ruta) == CargaFDP::Aceptado) { Label19 = Mensaje(1328); Text23 = ruta; }
#pragma once

#include <QString>

#include <array>
#include <vector>

#include "foundation/estado.h"

namespace krtview {

// The numbers of a row in order. Number characters are the digits, ".", "E"
// and "-"; every other character separates. A pending text that does not
// read as a number yet (1.0E met by the "+" of 1.0E+02) keeps growing.
std::vector<double> separardorEspacios(const QString& linea);

// The most rows a tabulated data file may hold: the engine refuses a file
// whose count is larger, so the preview does too.
inline constexpr int kMaxFilasFDP = 1000000;

struct LecturaFDP {
  enum Resultado { Bien, Ilegible, FilaMala, DemasiadasFilas } resultado = Ilegible;
  int fila = 0;                       // the refused row (from 1), FilaMala only
  // The rule the refused row breaks: four numbers (message 1458), powers of
  // ten with a capital E (1459), as many rows as the count says (1461).
  enum Regla { CuatroNumeros, EMayuscula, FaltanFilas } regla = CuatroNumeros;
  std::array<PuntoXY, 1000> puntos{};  // points 1..1000 at [0..999], sorted by r
};

// Reads and checks the file, line by line up to the last counted row.
// Ilegible: the path names no plain file, the file cannot be read, or its
// count is not a whole number from 1 up; DemasiadasFilas: the count is above
// kMaxFilasFDP (no row is read); FilaMala: a row does not hold exactly four
// numbers, or the file ends before its count of rows.
LecturaFDP LeerDatosFDP(const QString& ruta);

enum class CargaFDP { SinNombre, Rechazado, Aceptado };

// The loader: drops the acceptance, stores the path in FicheroFDP, reads the
// file and on success puts the points into curves 1 and 2 and sets
// FDPAceptado. A refusal shows message 1321, 1403 / the largest count, or
// 1319 / the row / 1320 and the rule the row breaks, each followed by
// message 1457 and the file's path (title 1311, critical icon). A blank path
// does nothing else.
CargaFDP CargarDatosFDP(const QString& ruta);

}  // namespace krtview
