#include "setup/bloqueo_proyecto.h"

#include <QDir>

#include <cerrno>

namespace krtview {

BloqueoProyecto::BloqueoProyecto(const QString& carpeta) : lock_(QDir(carpeta).filePath(NombreArchivo())) {
  // A run may last hours: the lock's age never makes it stale, only its
  // process being gone does.
  lock_.setStaleLockTime(0);
}

BloqueoProyecto::Resultado BloqueoProyecto::Tomar() {
  if (lock_.isLocked()) return Tomado;
  errno = 0;
  if (lock_.tryLock(0)) return Tomado;
  if (lock_.error() == QLockFile::LockFailedError) return Ocupado;
  fallo_ = FalloDelSistema(FalloArchivo::Operacion::Escribir, Ruta());
  return Fallo;
}

void BloqueoProyecto::Soltar() { lock_.unlock(); }

QString BloqueoProyecto::NombreArchivo() { return QStringLiteral(".VEQ-KRT.lock"); }

}  // namespace krtview
