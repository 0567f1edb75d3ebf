#include "setup/bloqueo_proyecto.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace krtview {

namespace {

PruebaBloqueo* pruebaInstalada = nullptr;

// The program a process runs: its executable's file name; "" when it cannot
// be read.
QString programaDelProceso(qint64 pid) {
  QString ruta = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
  if (ruta.endsWith(QLatin1String(" (deleted)"))) ruta.chop(10);
  return QFileInfo(ruta).fileName();
}

QByteArray contenidoPropio() {
  const qint64 pid = QCoreApplication::applicationPid();
  return QByteArray::number(pid) + '\n' + programaDelProceso(pid).toUtf8() + '\n' +
         QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
         QSysInfo::bootUniqueId() + '\n';
}

// What a lock file says of its maker.
struct Dueno {
  qint64 pid = 0;
  QString programa, host;
  QByteArray maquina, arranque;
};

// nullopt when the text names no process.
std::optional<Dueno> duenoDe(const QByteArray& texto) {
  const QList<QByteArray> lineas = texto.split('\n');
  bool ok = false;
  Dueno d;
  d.pid = lineas.value(0).trimmed().toLongLong(&ok);
  if (!ok || d.pid <= 0) return std::nullopt;
  d.programa = QString::fromUtf8(lineas.value(1).trimmed());
  d.host = QString::fromUtf8(lineas.value(2).trimmed());
  d.maquina = lineas.value(3).trimmed();
  d.arranque = lineas.value(4).trimmed();
  return d;
}

// The maker named is gone. Another computer's process cannot be looked at.
bool duenoTerminado(const Dueno& d) {
  bool aqui = d.host.isEmpty() || d.host == QSysInfo::machineHostName();
  if (!d.maquina.isEmpty()) aqui = d.maquina == QSysInfo::machineUniqueId();
  if (!aqui) return false;
  if (!d.arranque.isEmpty() && d.arranque != QSysInfo::bootUniqueId()) return true;
  if (d.pid > std::numeric_limits<pid_t>::max()) return true;
  if (::kill(static_cast<pid_t>(d.pid), 0) == -1 && errno == ESRCH) return true;
  if (d.programa.isEmpty()) return false;
  const QString programa = programaDelProceso(d.pid);
  return !programa.isEmpty() && programa != d.programa;
}

// The maker named is this very process. Every object of it that holds a
// folder keeps its lock file locked (flock) while it does: one that no one
// holds, naming this process, is a hold this process failed to remove, as
// from a folder write-protected when its run ended.
bool duenoEsEsteProceso(const Dueno& d) {
  const qint64 pid = QCoreApplication::applicationPid();
  if (d.pid != pid || d.host != QSysInfo::machineHostName() || d.programa != programaDelProceso(pid)) return false;
  return d.maquina == QSysInfo::machineUniqueId() && d.arranque == QSysInfo::bootUniqueId();
}

// The open file fd is still the one the name leads to.
bool mismoArchivo(int fd, const QByteArray& nombre) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(nombre.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes the whole text and flushes it; 0, or the system's error code.
int escribirTodo(int fd, const QByteArray& texto) {
  qsizetype hecho = 0;
  while (hecho < texto.size()) {
    const ssize_t k = ::write(fd, texto.constData() + hecho, static_cast<size_t>(texto.size() - hecho));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return k < 0 ? errno : EIO;
    hecho += k;
  }
  ::fsync(fd);  // a folder whose disk cannot flush still holds the text for the running system
  return 0;
}

// The errors of link(2) in a folder that takes no links.
bool sinEnlaces(int codigo) {
  return codigo == EPERM || codigo == EOPNOTSUPP || codigo == ENOTSUP || codigo == ENOSYS || codigo == EMLINK ||
         codigo == EXDEV;
}

void avisarCreado() {
  if (pruebaInstalada && pruebaInstalada->creado) pruebaInstalada->creado();
}

}  // namespace

BloqueoProyecto::BloqueoProyecto(const QString& carpeta) : ruta_(QDir(carpeta).filePath(NombreArchivo())) {}

BloqueoProyecto::~BloqueoProyecto() { Soltar(); }

BloqueoProyecto::Resultado BloqueoProyecto::Tomar() {
  if (fd_ >= 0) return Tomado;
  for (bool otraVez = true;; otraVez = false) {
    switch (crear()) {
      case Creacion::Creada:
        return Tomado;
      case Creacion::Fallo:
        return Fallo;
      case Creacion::Existe:
        break;
    }
    if (!otraVez || !quitarCaducado()) return Ocupado;
  }
}

BloqueoProyecto::Creacion BloqueoProyecto::fallar(int codigo, const QString& archivo) {
  fallo_ = FalloArchivo(FalloArchivo::Operacion::Escribir, archivo.isEmpty() ? ruta_ : archivo, codigo,
                        codigo != 0 ? qt_error_string(codigo) : QString());
  return Creacion::Fallo;
}

BloqueoProyecto::Creacion BloqueoProyecto::crear() {
  const QByteArray nombre = QFile::encodeName(ruta_);
  const QByteArray texto = contenidoPropio();
  if (!(pruebaInstalada && pruebaInstalada->sinEnlaces)) {
    // Written whole and held under a scratch name of this process first:
    // the first free one of <lock>.<pid>-1, -2, ... A name that something
    // else holds (left by an earlier process of the same id) is passed over.
    const QByteArray prefijo = nombre + '.' + QByteArray::number(QCoreApplication::applicationPid()) + '-';
    QByteArray borrador;
    int fd = -1, codigo = 0;
    for (int n = 1; fd < 0 && n <= kBorradoresBloqueo; ++n) {
      borrador = prefijo + QByteArray::number(n);
      fd = ::open(borrador.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      codigo = fd < 0 ? errno : 0;
      if (codigo != EEXIST) break;
    }
    // Every name taken: the last one is named as the file in the way.
    if (fd < 0) return fallar(codigo, codigo == EEXIST ? QFile::decodeName(borrador) : QString());
    codigo = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (codigo == 0) codigo = escribirTodo(fd, texto);
    const bool enBorrador = codigo != 0;
    if (codigo == 0 && ::link(borrador.constData(), nombre.constData()) != 0) codigo = errno;
    ::unlink(borrador.constData());
    if (codigo == 0) {
      fd_ = fd;
      avisarCreado();
      return Creacion::Creada;
    }
    ::close(fd);
    if (codigo == EEXIST) return Creacion::Existe;
    if (!sinEnlaces(codigo)) return fallar(codigo, enBorrador ? QFile::decodeName(borrador) : QString());
  }
  // No links here: created, held, then written. Until it is written the file
  // names no process, and the grace period keeps it from being taken for a
  // stale one.
  const int fd = ::open(nombre.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? Creacion::Existe : fallar(errno);
  avisarCreado();
  int codigo = ::flock(fd, LOCK_EX) == 0 ? 0 : errno;
  // Removed meanwhile (its maker stopped for longer than the grace period):
  // the name is another's now.
  if (codigo == 0 && !mismoArchivo(fd, nombre)) {
    ::close(fd);
    return Creacion::Existe;
  }
  if (codigo == 0) codigo = escribirTodo(fd, texto);
  if (codigo != 0) {
    ::unlink(nombre.constData());
    ::close(fd);
    return fallar(codigo);
  }
  fd_ = fd;
  return Creacion::Creada;
}

bool BloqueoProyecto::quitarCaducado() {
  const QByteArray nombre = QFile::encodeName(ruta_);
  const int fd = ::open(nombre.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT;  // gone already
  // Held: its maker runs, or another window is judging it this moment.
  bool quitado = false;
  struct stat st {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0) {
    QByteArray texto(4096, '\0');
    const ssize_t k = ::pread(fd, texto.data(), static_cast<size_t>(texto.size()), 0);
    texto.resize(k > 0 ? static_cast<qsizetype>(k) : 0);
    bool caducado;
    if (const auto dueno = duenoDe(texto)) {
      caducado = duenoTerminado(*dueno) || duenoEsEsteProceso(*dueno);
    } else {
      const qint64 cambio = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
      caducado = std::llabs(QDateTime::currentMSecsSinceEpoch() - cambio) > kGraciaBloqueoVacioMs;
    }
    // Judged and removed under the hold, and only where the name still leads
    // to the file judged.
    if (caducado && mismoArchivo(fd, nombre)) quitado = ::unlink(nombre.constData()) == 0;
  }
  ::close(fd);
  return quitado;
}

void BloqueoProyecto::Soltar() {
  if (fd_ < 0) return;
  const QByteArray nombre = QFile::encodeName(ruta_);
  if (mismoArchivo(fd_, nombre)) ::unlink(nombre.constData());
  ::close(fd_);
  fd_ = -1;
}

QString BloqueoProyecto::NombreArchivo() { return QStringLiteral(".VEQ-KRT.lock"); }

PruebaBloqueo::PruebaBloqueo() : anterior_(pruebaInstalada) { pruebaInstalada = this; }

PruebaBloqueo::~PruebaBloqueo() { pruebaInstalada = anterior_; }

}  // namespace krtview
