#include "foundation/escritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace krtview {

namespace {

FallosEscritura* fallosInstalados = nullptr;

// The file a write of ruta replaces when ruta is a symbolic link: the end of
// its chain of links, followed as QSaveFile follows it; "" for no link.
QString destinoDeEnlace(const QString& ruta) {
  QFileInfo i(ruta);
  if (!i.isSymLink()) return QString();
  int profundidad = 128;
  while (--profundidad && i.isSymLink()) i.setFile(i.symLinkTarget());
  return profundidad > 0 ? i.absoluteFilePath() : QString();
}

int codigoInyectado(const QString& ruta, PasoEscritura paso) {
  if (!fallosInstalados) return 0;
  const int codigo = fallosInstalados->Codigo(ruta, paso);
  if (codigo != 0) ++fallosInstalados->fallidas;
  return codigo;
}

}  // namespace

bool EscribirArchivoEntero(const QString& ruta, const QByteArray& contenido, FalloArchivo* fallo) {
  const QFileInfo destino(ruta);
  const bool existia = destino.isFile();
  QSaveFile f(ruta);
  // The failing step's code is taken before anything else can change errno;
  // the scratch file then goes, and the target is left as it was.
  auto fallar = [&](int codigo) {
    const QString sistema = codigo != 0 ? qt_error_string(codigo) : f.errorString();
    if (f.isOpen()) f.cancelWriting();
    if (fallo) {
      *fallo = FalloArchivo{FalloArchivo::Operacion::Escribir, ruta, codigo, sistema, existia};
      fallo->destino = destinoDeEnlace(ruta);
    }
    return false;
  };
  if (const int e = codigoInyectado(ruta, PasoEscritura::Abrir)) return fallar(e);
  // Links in a loop lead to no file; QSaveFile would put a plain file in
  // place of the first.
  if (struct stat st {}; destino.isSymLink() && ::stat(QFile::encodeName(ruta).constData(), &st) != 0 &&
                         errno == ELOOP)
    return fallar(ELOOP);
  errno = 0;
  if (!f.open(QIODevice::WriteOnly)) {
    int codigo = errno;
    // QSaveFile refuses a folder or a write-protected file before asking the
    // system.
    if (codigo == 0 && destino.isDir()) codigo = EISDIR;
    if (codigo == 0 && existia && !destino.isWritable()) codigo = EACCES;
    return fallar(codigo);
  }
  if (const int e = codigoInyectado(ruta, PasoEscritura::Escribir)) return fallar(e);
  errno = 0;
  if (f.write(contenido) != contenido.size()) return fallar(errno);
  if (const int e = codigoInyectado(ruta, PasoEscritura::Vaciar)) return fallar(e);
  // What the device buffered goes out now, and then to the disk: a full disk
  // says so here, where a commit would rename the short file into place.
  errno = 0;
  if (!f.flush() || f.error() != QFileDevice::NoError) return fallar(errno);
  if (::fsync(f.handle()) != 0) return fallar(errno);
  if (const int e = codigoInyectado(ruta, PasoEscritura::Renombrar)) return fallar(e);
  errno = 0;
  if (!f.commit()) return fallar(errno);
  return true;
}

bool CrearCarpeta(const QString& ruta, FalloArchivo* fallo) {
  if (QFileInfo(ruta).isDir()) return true;
  errno = 0;
  if (QDir().mkpath(ruta) && QFileInfo(ruta).isDir()) return true;
  if (fallo) *fallo = FalloDelSistema(FalloArchivo::Operacion::CrearCarpeta, ruta);
  return false;
}

bool BorrarArchivo(const QString& ruta, FalloArchivo* fallo) {
  const QFileInfo info(ruta);
  if (!info.exists() && !info.isSymLink()) return true;
  errno = 0;
  if (QFile::remove(ruta)) return true;
  if (fallo) *fallo = FalloDelSistema(FalloArchivo::Operacion::Borrar, ruta);
  return false;
}

FallosEscritura::FallosEscritura() : anterior_(fallosInstalados) { fallosInstalados = this; }

FallosEscritura::~FallosEscritura() { fallosInstalados = anterior_; }

void FallosEscritura::Fallar(const QString& nombre, PasoEscritura paso, int codigo) {
  fallos_.push_back({nombre, paso, codigo});
}

int FallosEscritura::Codigo(const QString& ruta, PasoEscritura paso) const {
  const QString nombre = QFileInfo(ruta).fileName();
  for (const Fallo& f : fallos_)
    if (f.paso == paso && f.nombre == nombre) return f.codigo;
  return 0;
}

}  // namespace krtview
