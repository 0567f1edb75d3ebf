// Key files: "[SECTION]" header lines and "KEY=value" lines, as used by the
// language file, the fit input file (.DAT) and the graph description file
// (.DIB).
//
// Rules:
// - Lines end at CR LF, a lone CR or a lone LF when read; written lines end
//   with CR LF. Lines are copied byte for byte (the text is UTF-8).
// - A header is any line starting with "["; its name is the line without its
//   first and last character. A key line holds "="; the key is the text before
//   the first "=", the value everything after it; nothing is trimmed.
// - Sections and keys match without regard to letter case; blanks count.
//   Lines before the first header belong to no section. Only the first
//   section of a name is searched.
// - A section created by the writer is preceded by a line holding a single
//   CR (bytes 0D 0D 0A).
// - The file must exist: no operation creates it. Every write is atomic (the
//   new content goes to a scratch file beside the target, renamed into
//   place, foundation/escritura.h); every failure is returned, and the caller
//   reports it (MostrarErrorArchivo, foundation/fallo_archivo.h) instead of
//   going on.
// - Nothing is cached: each call reads the file anew (the messages of the
//   language file are kept by Mensaje, foundation/idiomas.h).
//
//   FalloArchivo fallo;
//   if (!EscribirIni(dat, "FUNC", "NUMBER OF FUNCTIONS", "2", &fallo)) { MostrarErrorArchivo(fallo); return; }
//   QString v = LeerIni(dat, "func", "number of functions");   // "2"
#pragma once

#include <QHash>
#include <QString>

#include <optional>

#include "foundation/fallo_archivo.h"
#include "foundation/tablas.h"

namespace krtview {

// The value of the key in the first section of that name; "" when the file,
// the section or the key is missing.
QString LeerIni(const QString& fichero, const QString& seccion, const QString& clave);

// Every section of a key file read at once, by the same rules as LeerIni:
// Valor(section, key) is what LeerIni(file, section, key) gives.
class ClavesIni {
 public:
  QString Valor(const QString& seccion, const QString& clave) const;
  bool TieneSeccion(const QString& seccion) const;
  bool TieneClave(const QString& seccion, const QString& clave) const;

 private:
  friend std::optional<ClavesIni> LeerClavesIni(const QString& fichero);
  friend std::optional<ClavesIni> LeerSeccionIni(const QString& fichero, const QString& seccion);
  // Every section, or only the one *soloSeccion names.
  static std::optional<ClavesIni> Leer(const QString& fichero, const QString* soloSeccion);
  // Lower-case section name -> lower-case key -> value (first of each).
  QHash<QString, QHash<QString, QString>> secciones_;
};
// Nothing for a missing or unreadable file.
std::optional<ClavesIni> LeerClavesIni(const QString& fichero);
// Only the first section of that name (the others are absent).
std::optional<ClavesIni> LeerSeccionIni(const QString& fichero, const QString& seccion);

// Sets key=value in the section, creating the section at the end of the file
// when it is missing. The key is written as the caller spells it. False (and
// what failed in *fallo) when the file is missing or cannot be written; the
// file is then unchanged.
bool EscribirIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& valor,
                 FalloArchivo* fallo = nullptr);

// The content EscribirIni makes of a file's content.
QByteArray ConClaveIni(const QByteArray& contenido, const QString& seccion, const QString& clave,
                       const QString& valor);

// Appends the section when the file has none of that name.
bool CrearSeccion(const QString& fichero, const QString& seccion, FalloArchivo* fallo = nullptr);

// A section of that name exists (false for a missing file).
bool ExisteSeccion(const QString& fichero, const QString& seccion);

// The names of the second to the last section, in file order, into
// nombres(1 To n) (re-dimensioned keeping earlier elements); returns n: 0 for
// a file with one section (nombres untouched), -1 for a file without any
// section or a missing file.
int LeerSecciones(const QString& fichero, Arreglo<QString>& nombres);

// Reads the results of the run just made for the radius scan. rutaRes is the
// results report <project>.RES; numGaussianas the number of fitted
// Gaussians. Returns "ERROR" when the report's first line holds "ERROR" or
// "MALFUNCTION" (ErrorCalculo is then set); otherwise the exponent lines of
// "G(r).RES" in CarpetaProyecto joined by "," (LimiteR is set from its third
// line when that is a number); "" when nothing could be read.
QString LeerResultados(const QString& rutaRes, int numGaussianas);

}  // namespace krtview
