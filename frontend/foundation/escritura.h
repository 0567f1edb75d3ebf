// The front end's one way to write a file, and the folder and removal calls
// that report their failures the same way.
//
//   FalloArchivo fallo;
//   if (!EscribirArchivoEntero(ruta, bytes, &fallo)) { MostrarErrorArchivo(fallo); return; }
//
// EscribirArchivoEntero writes the new content to a scratch file beside the
// target (QSaveFile), checks that every byte was written, flushes it to the
// disk and only then renames it into place. On any failure the scratch file is
// discarded: the target keeps what it held (or stays absent), and *fallo says
// which file and why. A write that the disk cannot hold therefore never
// replaces a good file with an empty or partial one. A symbolic link is
// written through: the file it leads to is replaced (its scratch file beside
// it), the link stays; a failure names that file too (FalloArchivo::destino).
// A link in a loop of links, which leads to no file, is refused (ELOOP) and
// stays as it is.
//
// Tests make a step fail on purpose, as a failing disk would:
//   FallosEscritura fallos;                                   // installed for its lifetime
//   fallos.Fallar("project.krt", PasoEscritura::Vaciar, ENOSPC);
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "foundation/fallo_archivo.h"

namespace krtview {

bool EscribirArchivoEntero(const QString& ruta, const QByteArray& contenido, FalloArchivo* fallo = nullptr);

// Creates the folder and the folders above it; true when it exists already.
bool CrearCarpeta(const QString& ruta, FalloArchivo* fallo = nullptr);

// Removes a file; true when it is gone (also when there was none).
bool BorrarArchivo(const QString& ruta, FalloArchivo* fallo = nullptr);

// The steps of a write at which a test can make it fail.
enum class PasoEscritura {
  Abrir,      // the scratch file cannot be created
  Escribir,   // the content cannot be written
  Vaciar,     // the content cannot be flushed to the disk
  Renombrar,  // the scratch file cannot be renamed into place
};

// While an object lives, writes of files of the given names fail at the
// step given, with the system error code given, as a failing disk would;
// the scratch file is then discarded like after any failure.
class FallosEscritura {
 public:
  FallosEscritura();
  ~FallosEscritura();
  FallosEscritura(const FallosEscritura&) = delete;
  FallosEscritura& operator=(const FallosEscritura&) = delete;

  // nombre: the file's name without its folder.
  void Fallar(const QString& nombre, PasoEscritura paso, int codigo);
  // The error code for this step of a write of ruta; 0 for none.
  int Codigo(const QString& ruta, PasoEscritura paso) const;
  int fallidas = 0;  // writes made to fail so far

 private:
  struct Fallo {
    QString nombre;
    PasoEscritura paso;
    int codigo;
  };
  std::vector<Fallo> fallos_;
  FallosEscritura* anterior_;
};

}  // namespace krtview
