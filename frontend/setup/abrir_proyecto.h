// Reading a project file *.krt back: the whole file is read and checked into
// a LecturaProyecto first; only a file that passes every check is applied to
// the main window (principal_abrir.cpp), so a refused file changes nothing.
//
//   LecturaProyecto l = LeerProyecto(bytes);
//   if (l.fallo == FalloProyecto::Ninguno) apply l.p, l.NombreProyecto, ...
//   else show MensajeFallo(l)
//
// Rules of the format as read here:
// - The text is UTF-8; a file that is not valid UTF-8 is Windows-1252.
// - Lines end at CR LF, a lone CR or a lone LF.
// - The first field of the file (its first line up to a comma, blanks
//   dropped) holds 40 asterisks.
// - A key line is "KEY=value": the key is the text before the first "="
//   (blanks included, compared exactly), the value everything after it. The
//   first line of a key counts; lines without "=" are frames and sections.
// - A key that holds a value outside its accepted ones refuses the file (see
//   LeerProyecto). So does a missing key of those that must hold a number
//   ("TAB OPTIONS", "TAB GRAFICA", "NORMALIZED", "CUTTING OPTION", "CUTTING
//   TYPE", "DRAW1" to "DRAW3", "DRAW TYPE", "MC OPTION", "MC NPOINTS", "WITH
//   FIT CRITERIA ", "CALCULATION METHOD"): every file the program writes holds
//   them, so a file without one was cut short or damaged, and its other
//   values cannot be trusted. Any other missing key takes the value a new
//   project starts with.
// - An empty file is no project file, and nor is one that holds none of the
//   keys every file the program writes holds ("FILE NAME" and those that must
//   hold a number): it is another kind of file, or damaged beyond its first
//   line.
// - A file is read whole only when it is no larger than kMaximoProyecto and its
//   first line holds the frame; otherwise it is refused at once, after at most
//   kPrimeraLineaProyecto bytes (a first line longer than that without the
//   frame is refused too).
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "foundation/fallo_archivo.h"
#include "setup/paneles_ajuste.h"

namespace krtview {

// The largest project file read, in bytes: the program writes a few kilobytes,
// a few megabytes at most with every field of the window filled to its end.
inline constexpr qint64 kMaximoProyecto = 8 * 1024 * 1024;
// The bytes read to judge a file's first line.
inline constexpr qint64 kPrimeraLineaProyecto = 4096;

enum class FalloProyecto {
  Ninguno,
  Vacio,      // the file holds nothing
  Cabecera,   // the first field lacks the 40 asterisks (message 1148)
  Valor,      // a key holds a value outside its accepted ones, or a key that
              // must hold a number is missing (message 1316)
  Grande,     // larger than kMaximoProyecto (messages 1148 and 2290)
  SinAjustes, // after the first line, no line of a key every project file holds
              // (messages 1148 and 2390)
};

// A value of a file that could not be taken: the key, its text in the file
// and the value put in its place, as saving the project writes it.
struct ValorSustituido {
  QString clave;
  QString enArchivo;
  QString puesto;
};

// The whole set-up read from a file, ready to be applied in the order of the
// key table.
struct LecturaProyecto {
  FalloProyecto fallo = FalloProyecto::Ninguno;
  QString claveRechazada;  // Valor: the key
  QString aceptados;       // Valor: its accepted values ("" for FILE NAME: message 1149)
  QString valorRechazado;  // Valor: the value the file holds ("" when the key is missing)
  bool claveAusente = false;  // Valor: no line of the file holds the key

  QString NombreProyecto;
  // Panels. SSTab4 and Text7 are left alone when the file gives no usable
  // value (nullopt).
  PanelesAjuste p;
  std::optional<int> pestanaFuncion;
  std::optional<QString> peso;
  bool CortesHabilitados = false;  // Check1

  QString FicheroFDP;
  bool FDPAceptado = false;
  bool NormBO = true, NormBOAnterior = true;
  QString ExpAutomaticos = QStringLiteral("N");
  bool NormGTO = false, NormGTOAnterior = false;
  int numeroGaussianas = 0;         // n of the fixed marks and Monte Carlo rows (0..100)
  std::array<bool, 101> ExpFijos{};  // 1..n
  bool ModoRadioCorte = true;
  QString TipoRecorte = QStringLiteral("N"), TipoRecorteAnterior = QStringLiteral("T");
  double DeltaRecorte = 0.0, DeltaRecorteAnterior = 0.0;
  std::array<QString, 101> radioCorte{}, delta{};  // 1..100
  double RadioInicialScan = 0.0, RadioFinalScan = 25.0, IntervaloScan = 0.0;
  int IteracionesScan = 200;
  bool ScanActivo = false, ScanEnCurso = false;
  int TipoDibujo = 0;
  bool ConCriterioPotencia = false;
  std::array<double, 100> IntervaloMCInicial{}, IntervaloMCFinal{};  // 0..n-1
  std::array<bool, 100> MCAplicado{};
  bool MCModificado = false;

  // The file's keys and values as read (the first line of each key).
  std::map<QString, QString> valores;
  // The keys the file holds with a value that cannot be taken, in the order
  // of the key table: first the reader's own defaults, then the values the
  // window's fields refused (AnotarCampoSustituido).
  std::vector<ValorSustituido> sustituidos;
};

// The lines of a file's text: key -> value of the first line of each key.
struct ClavesProyecto {
  bool cabecera = false;  // the first field holds the 40 asterisks
  std::map<QString, QString> valores;
  std::optional<QString> valor(const QString& clave) const;
};

// Text of a file: UTF-8 when valid, else Windows-1252.
QString TextoDeFichero(const QByteArray& bytes);
ClavesProyecto ClavesDeTexto(const QString& texto);

// The value of one key of a project file ("" when the file or the key is
// missing); each call reads the file anew.
QString LeerClave(const QString& fichero, const QString& clave);

// Reads and checks a whole file's bytes.
LecturaProyecto LeerProyecto(const QByteArray& bytes);

// The first line of a file, from its first bytes, holds the frame: its first
// field (up to a comma) holds the 40 asterisks.
bool CabeceraProyecto(QByteArrayView inicio);

// Reads a project file from an open device and checks it: one larger than
// kMaximoProyecto is refused before anything is read, one whose first line
// has no frame after at most kPrimeraLineaProyecto bytes; only the rest is
// read whole. nullopt when the device fails to read.
std::optional<LecturaProyecto> LeerProyecto(QIODevice& archivo);

// The same for the file ruta; nullopt (what failed and why in *fallo) when it
// is no plain file or cannot be read.
std::optional<LecturaProyecto> LeerArchivoProyecto(const QString& ruta, FalloArchivo* fallo = nullptr);

// The box of a refused file ruta, in the window's language: why it is no
// project file (messages 1148 and 2315, 2290 or 2390), that it lacks a key
// (2391) or which key refused it, the accepted values, the file and the value
// found (1316).
QString TextoProyectoRechazado(const LecturaProyecto& l, const QString& ruta);

// A field of the window set from the key clave holds mostrado once the file
// is applied: when the file holds the key with another text, the field did
// not take it (its change check refused it, or it holds no such value), and
// the key is noted among the values replaced, once.
void AnotarCampoSustituido(LecturaProyecto& l, const QString& clave, const QString& mostrado);

// The box that tells, as a file is opened, which of its values were replaced
// (message 2841, then one line per key: its text in the file and the value in
// its place, each quoted and cut when long, a control character shown as
// its code, "\x00"; after 12 keys the count of the others), and the file.
// "" when no value was replaced.
QString TextoValoresSustituidos(const LecturaProyecto& l, const QString& ruta);

// A project name as File > New makes it (NombreCarpetaProyecto), so that it
// names a folder inside the work folder: not empty, no blank at either end,
// no ".", separator, control character or '"', and not too long
// (NombreProyectoDemasiadoLargo).
bool NombreProyectoValido(const QString& nombre);

}  // namespace krtview
