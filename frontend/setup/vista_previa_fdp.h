// The tabulated data file of the "FDP" tab: the number of rows N, then one
// row of four numbers per point (r, F(r), slope, unused), read by the
// engine's data-file rule. The loader checks it as the engine does and keeps
// at most 1000 points, in the order of the rows (their radii rise), as
// working curves 1 and 2: every row of a table of up to 1000 rows; of a
// longer table 1000 rows spread evenly over it, its first and last row among
// them. The plot draws them with a run's results; a refusal comes back as a
// value for the window to show.
//
//   const ResultadoCargaFDP r = CargarDatosFDP(ruta);
//   if (r.carga == CargaFDP::Aceptado) { Label19 = Mensaje(1328); Text23 = ruta; }
//   if (r.carga == CargaFDP::Rechazado) MsgBox(TextoRechazoFDP(r.rechazo), Critical, Mensaje(1311));
#pragma once

#include <QString>

#include <array>

#include "FILES/data_table.h"
#include "foundation/estado.h"

namespace krtview {

struct LecturaFDP {
  enum Resultado { Bien, Ilegible, FilaMala, NadaQueAjustar } resultado = Ilegible;
  int filas = 0;             // the count, once read
  krt::DataRefusal rechazo;  // FilaMala: the refused row and what is wrong with it; NadaQueAjustar: the verdict
  // Points 1..1000 at [0..999]: the rows kept, in their order, at the end;
  // the slots before them copies of the first row.
  std::array<PuntoXY, 1000> puntos{};
};

// Reads and checks the file by the engine's data-file rule and with its
// reader and line source (FILES/data_table.h), line by line up to the last
// counted row. Ilegible: the path names no plain file or the file cannot be
// read; NadaQueAjustar: the table is 0 at every r >= 0; FilaMala: any other
// refusal, the count (row 0, a count above krt::MAX_DATA_ROWS included, no
// row read), a row, a line longer than krt::DATA_LINE_VALUE_BYTES whose
// values do not end within them (read no further) or a file larger than
// krt::MAX_DATA_FILE_BYTES (not read at all).
LecturaFDP LeerDatosFDP(const QString& ruta);

enum class CargaFDP { SinNombre, Rechazado, Aceptado };

// Why a data file was refused: the message that opens the box (1321 the file
// cannot be read, 1319 a bad count or row, 1427 nothing to fit), the file,
// and for 1319 and 1427 the verdict (for 1319 the row, 0: the count, and
// what is wrong with it).
struct RechazoFDP {
  int mensaje = 0;
  QString fichero;
  krt::DataRefusal motivo;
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

// The text of a refusal's box (title 1311, critical icon): message 1321 or
// 1427, or for 1319 the line that names the row (or the first line, which
// gives the number of rows) and on lines of their own what is wrong with
// the row and the rule it breaks, worded as the engine's report words them;
// then on a line of its own message 1457 and the file's path.
QString TextoRechazoFDP(const RechazoFDP& r);

}  // namespace krtview
