// What an engine run leaves and how the front end judges it.
//
//   EscribirDat(dat, ...); BorrarResultados(carpeta, nombre);   // before every start
//   ResultadoEjecucion r = EjecutarYEsperar(motor, {dat});
//   switch (JuzgarCorrida(r, carpeta, nombre, n)) { ... }
//   if (buena) { LeerGaussianas(carpeta, n); LeerTerminosF(carpeta, NumFuncionesF); }
//
// A run is good only when the engine started, ended without a signal (and
// was not stopped), its report <project>.RES exists with a first line holding
// neither "ERROR" nor "MALFUNCTION", and "G(r).RES" holds exactly 3 + 2N
// numbers. Once the fit input file is written, every result file goes before
// each start, so nothing an earlier run left is ever taken for this run's (nor
// drawn by gnuplot as its fit); when the engine cannot be started (checked
// before anything), the input cannot be written, or one of the results cannot
// go, nothing is removed and no engine starts.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "foundation/ejecutar.h"
#include "foundation/fallo_archivo.h"

namespace krtview {

enum class Corrida {
  Buena,
  NoIniciada,   // the engine could not be started
  Detenida,     // ended by the stop button
  Anormal,      // ended by a signal, or its fitted expansion is incomplete
  SinInforme,   // no results report
  Fallida,      // an error or malfunction report
  NoEscrita,    // no run: the engine cannot be started, the fit input file
                // could not be written or a result could not go
};

// The engine's result files of a project folder, which go together:
// <nombre>.RES, <nombre>.DIB, "G(r).RES", "F(r).RES" and gnuplot's
// <nombre>.GNU and <nombre>.PLT.
QStringList ArchivosResultado(const QString& carpeta, const QString& nombre);

// Removes them, one set or none: when one of them cannot go (a folder stands
// under its name, the folder refuses), none is removed and *fallo names that
// one and why. True when none is left; then the temporary files that engines
// gone left beside them go too (BorrarTemporalesHuerfanos).
bool BorrarResultados(const QString& carpeta, const QString& nombre, FalloArchivo* fallo = nullptr);

// How long a temporary file of no process of this computer is left alone, in
// milliseconds of the age of its last change: another computer's engine
// writing into a shared folder has it only for the moment it takes to write
// and rename it.
inline constexpr qint64 kGraciaTemporalMs = 60 * 1000;

// Removes the temporary files an engine killed while writing a result file
// left behind ("<result file>.<process>-<count>.tmp", a regular file), where
// that process is gone and the file has not changed for kGraciaTemporalMs.
// One of a live process (another run's, being written) is never touched.
// BorrarResultados calls it once the set is gone.
void BorrarTemporalesHuerfanos(const QString& carpeta, const QString& nombre);

// The verdict on a run that fitted numGaussianas Gaussians.
Corrida JuzgarCorrida(const ResultadoEjecucion& r, const QString& carpeta, const QString& nombre,
                      int numGaussianas);

// The engine's last message on its standard output: its records (a blank,
// then at most 79 characters, then a line end) joined back into one line. A
// record that ends in a blank, or holds the full 79 characters, was cut and
// goes on in the next one. "" when the output holds none.
QString UltimoMensajeMotor(const QByteArray& salida);

// The file that the engine's message says it could not write ("FILE ERROR:
// CANNOT WRITE FILE: <path>" or "FILE ERROR: WHEN TRYING TO WRITE FILE:
// <path>"); "" for any other message. This is how a run whose report itself
// could not be written (a full disk, a folder gone or write-protected) tells
// why it left none.
QString ArchivoNoEscritoPorMotor(const QString& mensaje);

// The numbers of a file of one number per line (blank lines skipped, blanks
// trimmed), as text; nullopt when the file is missing or a line is not a
// number.
std::optional<QStringList> LeerNumerosArchivo(const QString& ruta);

// "G(r).RES" of the folder with exactly 3 + 2N numbers: sets LimiteR and the
// exponent and coefficient of TerminosG(1..N); false (nothing changed)
// otherwise.
bool LeerGaussianas(const QString& carpeta, int numGaussianas);

// "F(r).RES" with exactly n numbers: the coefficients of TerminosF(1..n);
// false (nothing changed) otherwise.
bool LeerTerminosF(const QString& carpeta, int n);

// The graph description file holds something and every style key of its
// three curves ("PLOT POINTS", "TYPE OF FIT", "LINE THICKNESS", "LINE TYPE",
// "LINE COLOUR") is a whole number; otherwise the plot shows an empty frame.
bool DescripcionGraficaValida(const QString& dib);

// Empties the exponents and coefficients of TerminosG(1..100): after a run
// that is not good nothing of it is shown or saved as its fit.
void BorrarGaussianas();

// The radii of the runs of a radius scan after the first one (which runs at
// the initial radius as typed): radius k of 1 to steps is
// initial + k * (final - initial) / steps, each computed from k (no step is
// added up), within the two radii, the last exactly the final radius; the
// radii rise or fall as the scan does. Nothing for steps below 1.
std::vector<double> RadiosScan(double inicial, double final, int pasos);

// The radius box's text of a scan's radius: at least six decimals, and every
// one of the 15 significant digits it is written into the fit input file with
// (TextoFijo), so that the box shows the radius that runs.
QString TextoRadioScan(double radio);

}  // namespace krtview
