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
// The hold is the file ".VEQ-KRT.lock" in the folder, made only where none
// exists (QLockFile: created exclusively, holding the process id, the
// program's name and the host). A lock whose process is gone (ended, killed,
// crashed, or the computer restarted since) is stale and taken over, and so is
// one that names no process at all (an empty file, as a crash or a power cut
// between its creation and its writing leaves): its maker, while it runs,
// holds the file locked from its creation on, and a file no one holds is
// removed. One of a live process is never taken over, however old. The lock goes when the
// object is destroyed or Soltar() is called; a process that is killed leaves
// a stale one behind.
#pragma once

#include <QLockFile>
#include <QString>

#include "foundation/fallo_archivo.h"

namespace krtview {

class BloqueoProyecto {
 public:
  enum Resultado { Tomado, Ocupado, Fallo };

  explicit BloqueoProyecto(const QString& carpeta);
  BloqueoProyecto(const BloqueoProyecto&) = delete;
  BloqueoProyecto& operator=(const BloqueoProyecto&) = delete;

  // Takes the folder at once (never waits); a stale lock is removed first.
  Resultado Tomar();
  // Ends the hold (nothing when it is not held).
  void Soltar();
  bool Activo() const { return lock_.isLocked(); }  // held by this object
  QString Ruta() const { return lock_.fileName(); }
  // After Fallo: what could not be written, and why.
  const FalloArchivo& FalloDeEscritura() const { return fallo_; }

  // The lock file's name inside a project folder.
  static QString NombreArchivo();

 private:
  // Removes the lock file when it names no process and no one holds it;
  // true when it is gone.
  bool quitarSinProceso();

  QLockFile lock_;
  FalloArchivo fallo_;
};

}  // namespace krtview
