#include "setup/bloqueo_proyecto.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace krtview {

BloqueoProyecto::BloqueoProyecto(const QString& carpeta) : lock_(QDir(carpeta).filePath(NombreArchivo())) {
  // A run may last hours: the lock's age never makes it stale, only its
  // process being gone does.
  lock_.setStaleLockTime(0);
}

BloqueoProyecto::Resultado BloqueoProyecto::Tomar() {
  if (lock_.isLocked()) return Tomado;
  for (bool otraVez = true;; otraVez = false) {
    errno = 0;
    if (lock_.tryLock(0)) return Tomado;
    if (lock_.error() != QLockFile::LockFailedError) break;
    if (!otraVez || !quitarSinProceso()) return Ocupado;
  }
  fallo_ = FalloDelSistema(FalloArchivo::Operacion::Escribir, Ruta());
  return Fallo;
}

bool BloqueoProyecto::quitarSinProceso() {
  qint64 pid = 0;
  QString host, programa;
  if (lock_.getLockInfo(&pid, &host, &programa)) return false;  // it names one: QLockFile judged it
  // One remover at a time, as QLockFile does among its own.
  QLockFile guarda(Ruta() + QStringLiteral(".rmlock"));
  if (!guarda.tryLock(0)) return false;
  const QByteArray ruta = QFile::encodeName(Ruta());
  const int fd = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT;
  // Its maker holds it from its creation on. Once held here it is read
  // again: one that names a process by now is left to QLockFile's own rule.
  bool quitado = false;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && !lock_.getLockInfo(&pid, &host, &programa))
    quitado = ::unlink(ruta.constData()) == 0;
  ::close(fd);
  return quitado;
}

void BloqueoProyecto::Soltar() { lock_.unlock(); }

QString BloqueoProyecto::NombreArchivo() { return QStringLiteral(".VEQ-KRT.lock"); }

}  // namespace krtview
