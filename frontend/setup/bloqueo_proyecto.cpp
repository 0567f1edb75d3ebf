#include "setup/bloqueo_proyecto.h"

#include <QDir>

namespace krtview {

BloqueoProyecto::BloqueoProyecto(const QString& carpeta) : lock_(QDir(carpeta).filePath(NombreArchivo())) {
  // A run may last hours: the lock's age never makes it stale, only its
  // process being gone does.
  lock_.setStaleLockTime(0);
}

BloqueoProyecto::Resultado BloqueoProyecto::Tomar() {
  if (lock_.isLocked()) return Tomado;
  if (lock_.tryLock(0)) return Tomado;
  return lock_.error() == QLockFile::LockFailedError ? Ocupado : Fallo;
}

void BloqueoProyecto::Soltar() { lock_.unlock(); }

QString BloqueoProyecto::NombreArchivo() { return QStringLiteral(".VEQ-KRT.lock"); }

}  // namespace krtview
