// A run's hold on its project folder, so that two windows (in one program or
// in two) never calculate into the same folder at once.
//
//   BloqueoProyecto bloqueo(g.CarpetaProyecto);
//   switch (bloqueo.Tomar()) {
//     case BloqueoProyecto::Tomado: run; the hold ends with the object
//     case BloqueoProyecto::Ocupado: another run holds it: say so, write nothing
//     case BloqueoProyecto::Fallo: the folder takes no file: MostrarErrorArchivo(bloqueo.FalloDeEscritura())
//   }
//
// The hold is the file ".VEQ-KRT.lock" in the folder, holding the process id,
// the program's name, the host and the machine's and the boot's ids (one a
// line, as QLockFile writes them, so that earlier versions of the program
// judge it alike). It is made whole in one step: a scratch file beside it
// (".VEQ-KRT.lock.<pid>-<n>", the first n whose name is free, so that one an
// earlier process of the same id left never blocks) is written, flushed, held
// with an advisory lock (flock) and then linked under the lock's name, which
// fails where that name exists. A lock of a running maker therefore never
// stands empty or unheld. A folder that takes no links gets the file created
// exclusively, then held, then written. A failure names the file it concerns:
// the scratch file when that one could not be written, or when every scratch
// name was taken.
//
// A lock that no one holds is stale, removed and taken over, when it names a
// process of this computer that is gone (ended, killed, crashed, the computer
// restarted since, or its id now belongs to another program) or is this very
// process (one of its own holds that could not be removed, as from a folder
// write-protected at the time, never one it holds), or when it names
// no process (empty, or without a process id) and is older than
// kGraciaBloqueoVacioMs: until then its maker may still be between creating it
// and writing it. A held lock, or one of a live process or of another
// computer, is never taken over, however old. The lock goes when the object is
// destroyed or Soltar() is called; a process that is killed leaves a stale one
// behind.
#pragma once

#include <QString>

#include <functional>

#include "foundation/fallo_archivo.h"

namespace krtview {

// How long a lock that names no process is taken for one its maker is still
// writing, in milliseconds of the age of its last change.
inline constexpr qint64 kGraciaBloqueoVacioMs = 30 * 1000;

// How many scratch names a lock is tried under before the folder is taken for
// one that holds no new file.
inline constexpr int kBorradoresBloqueo = 1000;

class BloqueoProyecto {
 public:
  enum Resultado { Tomado, Ocupado, Fallo };

  explicit BloqueoProyecto(const QString& carpeta);
  ~BloqueoProyecto();
  BloqueoProyecto(const BloqueoProyecto&) = delete;
  BloqueoProyecto& operator=(const BloqueoProyecto&) = delete;

  // Takes the folder at once (never waits); a stale lock is removed first.
  Resultado Tomar();
  // Ends the hold (nothing when it is not held).
  void Soltar();
  bool Activo() const { return fd_ >= 0; }  // held by this object
  QString Ruta() const { return ruta_; }
  // After Fallo: what could not be written, and why.
  const FalloArchivo& FalloDeEscritura() const { return fallo_; }

  // The lock file's name inside a project folder.
  static QString NombreArchivo();

 private:
  enum class Creacion { Creada, Existe, Fallo };
  Creacion crear();
  // What failed: archivo, or the lock file when "".
  Creacion fallar(int codigo, const QString& archivo = QString());
  // Removes the lock file when it is stale; true when it is gone.
  bool quitarCaducado();

  QString ruta_;
  int fd_ = -1;  // the lock file, held, while this object holds the folder
  FalloArchivo fallo_;
};

// For tests, while an object lives: the lock is made as in a folder that takes
// no links, and creado runs once the lock file stands under its name (made
// whole and held where links are taken; created, not yet held nor written,
// where they are not).
class PruebaBloqueo {
 public:
  PruebaBloqueo();
  ~PruebaBloqueo();
  PruebaBloqueo(const PruebaBloqueo&) = delete;
  PruebaBloqueo& operator=(const PruebaBloqueo&) = delete;

  bool sinEnlaces = false;
  std::function<void()> creado;

 private:
  PruebaBloqueo* anterior_;
};

}  // namespace krtview
