// A folder that refuses new files for as long as the object lives: plain
// permissions for an ordinary user, the immutable flag for root (whom
// permissions do not bind). ok is false where neither works; tests then skip.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>
#include <QString>

struct CarpetaBloqueada {
  QString ruta;
  bool ok = false;
  bool inmutable = false;
  explicit CarpetaBloqueada(const QString& r) : ruta(r) {
    if (::geteuid() != 0) {
      ok = QFile(ruta).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
      return;
    }
    inmutable = ok = cambiarInmutable(true);
  }
  ~CarpetaBloqueada() {
    if (inmutable)
      cambiarInmutable(false);
    else
      QFile(ruta).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  bool cambiarInmutable(bool on) const {
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool hecho = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (hecho) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      hecho = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return hecho;
  }
};
