// Project folders: the work folder, the names of existing projects, the
// check of a new project's name, and the program files the main window
// starts or opens (engine, viewer, help document), found in one place that
// tests can point at a stand-in folder.
//
//   QString t = CarpetaTrabajoUsuario();          // <Documents>/VEQ-KRT
//   auto n = NombreCarpetaProyecto(" H2.sto ");   // "H2·sto"
//   QString motor = RutaMotor();                  // <program folder>/VEQ-KRT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace krtview {

// The user's work folder: <Documents>/VEQ-KRT, or <home>/VEQ-KRT when the
// Documents folder is unknown.
QString CarpetaTrabajoUsuario();

// The names of the subfolders of carpeta, in alphabetical order; none when
// there are none or the folder cannot be read.
QStringList CarpetasDeProyectos(const QString& carpeta);

// The names of the subfolders of carpeta joined by ", "; "" when there are
// none or the folder cannot be read.
QString lista_carpetas(const QString& carpeta);

// The part of ruta after its last "/" or "\"; "" when it ends with one.
QString obtenerNombreArchivo(const QString& ruta);

// The folder name of a project typed by the user: blanks trimmed, every "."
// becomes "·" (U+00B7). "" for an empty answer; nullopt for a name that
// cannot be a folder inside the work folder ("/", "\", a control character
// or a double quote).
std::optional<QString> NombreCarpetaProyecto(const QString& respuesta);

// The most a project name may take, in bytes of UTF-8: a file name holds at
// most 255, and the project's files (<name>.DAT, .RES, ...) and the
// temporary files written beside them add up to about 25 to the name.
constexpr qsizetype kBytesNombreProyecto = 200;
bool NombreProyectoDemasiadoLargo(const QString& nombre);

// The folder of the programs (the executable's own), unless a test set
// another one.
QString CarpetaProgramas();
void RedirigirCarpetaProgramas(const QString& carpeta);  // "" = the real one

// <program folder>/VEQ-KRT and <program folder>/VEQ-KRTview.
QString RutaMotor();
QString RutaVisor();

// The help document <language>.pdf of the program folder, the language being
// the one stored in the language file's header; without one (a language of
// the user's own, no language file) English.pdf. Names are matched without
// regard to letter case. "" when there is neither.
QString RutaAyuda();

}  // namespace krtview
