// The tabulated data file of the "FDP" tab: a count line with the number of
// rows N, then one row of four numbers per point (r, F(r), slope, unused).
// The loader checks it line by line and keeps at most 1000 points, sorted by
// r, as working curves 1 and 2; a refusal comes back as a value for the
// window to show.
//
//   const ResultadoCargaFDP r = CargarDatosFDP(ruta);
//   if (r.carga == CargaFDP::Aceptado) { Label19 = Mensaje(1328); Text23 = ruta; }
//   if (r.carga == CargaFDP::Rechazado) MsgBox(TextoRechazoFDP(r.rechazo), Critical, Mensaje(1311));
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

// The number of rows a count line gives, by the engine's rule: the line,
// blanks and tabs around it aside, is one number (sign, digits with a
// decimal point, an exponent after E, e, D, d or a bare sign) whose value is
// a whole number from 2 to kMaxFilasFDP, judged exactly from its digits. 0
// for any other line, -1 for a whole number above kMaxFilasFDP.
int FilasDeLaCuenta(QStringView linea);

struct LecturaFDP {
  enum Resultado { Bien, Ilegible, FilaMala, DemasiadasFilas } resultado = Ilegible;
  int fila = 0;  // the refused row (from 1; 0 is the count line), FilaMala only
  // The rule the refused row breaks: four numbers (message 1458), powers of
  // ten with a capital E (1459), as many rows as the count says (1461), the
  // count line (1462).
  enum Regla { CuatroNumeros, EMayuscula, FaltanFilas, Cuenta } regla = CuatroNumeros;
  std::array<PuntoXY, 1000> puntos{};  // points 1..1000 at [0..999], sorted by r
};

// Reads and checks the file, line by line up to the last counted row. The
// count line is the first line that is not blank (a UTF-8 byte-order mark
// that opens the file is skipped). Ilegible: the path names no plain file or
// the file cannot be read; DemasiadasFilas: the count is a whole number
// above kMaxFilasFDP (no row is read); FilaMala: no count line or a bad one
// (row 0), a row that does not hold exactly four numbers, or the file ends
// before its count of rows.
LecturaFDP LeerDatosFDP(const QString& ruta);

enum class CargaFDP { SinNombre, Rechazado, Aceptado };

// Why a data file was refused: the message that opens the box (1321 the file
// cannot be read, 1403 too many rows, 1319 a bad row), the file, and for 1319
// the row (0: the count line) and the message of the rule it breaks.
struct RechazoFDP {
  int mensaje = 0;
  QString fichero;
  int fila = 0;
  int regla = 0;
  bool operator==(const RechazoFDP&) const = default;
};

struct ResultadoCargaFDP {
  CargaFDP carga = CargaFDP::SinNombre;
  RechazoFDP rechazo;  // Rechazado only
};

// The loader: drops the acceptance, stores the path in FicheroFDP, reads the
// file and on success puts the points into curves 1 and 2 and sets
// FDPAceptado; on a refusal returns why. A blank path does nothing else.
ResultadoCargaFDP CargarDatosFDP(const QString& ruta);

// The text of a refusal's box (title 1311, critical icon): message 1321,
// 1403 and the largest count, or 1319, the row, 1320 and on a line of its
// own the rule; then on a line of its own message 1457 and the file's path.
QString TextoRechazoFDP(const RechazoFDP& r);

}  // namespace krtview
