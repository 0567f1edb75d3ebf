#include "foundation/fallo_archivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

#include "foundation/idiomas.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {

using Operacion = FalloArchivo::Operacion;

// The operation's sentence: messages 2300 to 2303 in the order of Operacion.
int mensajeOperacion(Operacion o) { return 2300 + static_cast<int>(o); }

// The cause's sentence; a read has its own for a refusal and for the rest,
// a removal its own for a folder under the name.
int mensajeCausa(CausaFallo c, Operacion o) {
  const bool lectura = o == Operacion::Leer;
  switch (c) {
    case CausaFallo::CarpetaAusente: return 2304;
    case CausaFallo::ArchivoAusente: return 2305;
    case CausaFallo::NoEsArchivo: return o == Operacion::Borrar ? 2395 : 2313;
    case CausaFallo::SinEspacio: return 2306;
    case CausaFallo::Protegido: return lectura ? 2308 : 2307;
    case CausaFallo::EnlaceEnBucle: return 2392;
    case CausaFallo::Otra: break;
  }
  return lectura ? 2311 : 2310;
}

// The cause the place itself shows, for a write whose system error is not
// known (the engine's, told only by its last message): a folder that refuses
// writing, or a disk without a free byte.
int codigoDelLugar(const QString& carpeta) {
  errno = 0;
  if (::access(QFile::encodeName(carpeta).constData(), W_OK | X_OK) != 0) return errno;
  const QStorageInfo disco(carpeta);
  return disco.isValid() && disco.bytesAvailable() <= 0 ? ENOSPC : 0;
}

// The disk that holds the folder is mounted read-only.
bool discoSoloLectura(const QString& carpeta) {
  struct statvfs v {};
  return ::statvfs(QFile::encodeName(carpeta).constData(), &v) == 0 && (v.f_flag & ST_RDONLY) != 0;
}

}  // namespace

CausaFallo CausaDe(const FalloArchivo& f) {
  const QFileInfo info(f.destino.isEmpty() ? f.ruta : f.destino);
  const QString carpeta = info.absolutePath();
  if (f.operacion != Operacion::CrearCarpeta && !f.ruta.isEmpty() && !QFileInfo(carpeta).isDir())
    return CausaFallo::CarpetaAusente;
  int codigo = f.codigo;
  if (codigo == 0 && f.operacion == Operacion::Escribir && !f.ruta.isEmpty()) codigo = codigoDelLugar(carpeta);
  switch (codigo) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return CausaFallo::SinEspacio;
    case EACCES:
    case EPERM:
    case EROFS:
      return CausaFallo::Protegido;
    case ELOOP:
      return CausaFallo::EnlaceEnBucle;
    case ENOENT:
      if (f.operacion == Operacion::Leer || f.operacion == Operacion::Borrar) return CausaFallo::ArchivoAusente;
      break;
    default:
      break;
  }
  if (f.operacion == Operacion::Leer) {
    if (!info.exists()) return CausaFallo::ArchivoAusente;
    if (!info.isFile()) return CausaFallo::NoEsArchivo;
  }
  // A folder (or a pipe, a device) standing under the name takes no file;
  // a folder is not removed as a file is.
  if (f.operacion == Operacion::Escribir && info.exists() && !info.isFile()) return CausaFallo::NoEsArchivo;
  if (f.operacion == Operacion::Borrar && (codigo == EISDIR || (info.isDir() && !info.isSymLink())))
    return CausaFallo::NoEsArchivo;
  return CausaFallo::Otra;
}

QString TextoErrorArchivo(const FalloArchivo& f) { return TextoErrorArchivo(f, 0); }

QString TextoErrorArchivo(const FalloArchivo& f, int mensajeProtegido) {
  QString texto = Mensaje(mensajeOperacion(f.operacion)) + QLatin1Char('\n') + QDir::toNativeSeparators(f.ruta);
  if (!f.destino.isEmpty())
    texto += QLatin1Char('\n') + Mensaje(2291) + QLatin1Char(' ') + QDir::toNativeSeparators(f.destino);
  texto += QStringLiteral("\n\n");
  const CausaFallo causa = CausaDe(f);
  // Where no cause is known, the system's own words come before the advice.
  if (causa == CausaFallo::Otra && !f.sistema.trimmed().isEmpty())
    texto += Mensaje(2309) + QLatin1Char(' ') + f.sistema.trimmed() + QLatin1Char('\n');
  // Through a link, the folder that refused is not the link's: it is named,
  // and so is a read-only disk, on which the file itself takes no write
  // either. A file that is itself write-protected keeps the common sentence.
  const QFileInfo destino(f.destino);
  const bool soloLectura = !f.destino.isEmpty() && causa == CausaFallo::Protegido &&
                           (f.codigo == EROFS || discoSoloLectura(destino.absolutePath()));
  const bool archivoProtegido = destino.exists() && !destino.isWritable();
  const bool carpetaDestino = !f.destino.isEmpty() && (causa == CausaFallo::SinEspacio ||
                                                      (causa == CausaFallo::Protegido && !archivoProtegido));
  if (causa == CausaFallo::Protegido && mensajeProtegido != 0)
    texto += Mensaje(mensajeProtegido);
  else if (soloLectura || carpetaDestino)
    texto += Mensaje(soloLectura ? 2393 : causa == CausaFallo::SinEspacio ? 2293 : 2292) + QLatin1Char('\n') +
             QDir::toNativeSeparators(destino.absolutePath());
  else
    texto += Mensaje(mensajeCausa(causa, f.operacion));
  // The links of a loop, in their order.
  if (causa == CausaFallo::EnlaceEnBucle) {
    QStringList cadena = CadenaDeEnlaces(f.ruta);
    if (cadena.size() > 1) {
      for (QString& e : cadena) e = QDir::toNativeSeparators(e);
      texto += QLatin1Char('\n') + cadena.join(QStringLiteral("\n\u2192 "));
    }
  }
  if (f.operacion == Operacion::Escribir && f.conservado && causa != CausaFallo::CarpetaAusente)
    texto += QStringLiteral("\n\n") + Mensaje(2312);
  return texto;
}

QStringList CadenaDeEnlaces(const QString& ruta) {
  QFileInfo i(ruta);
  QStringList cadena{i.absoluteFilePath()};
  // The system follows at most 40 links.
  for (int k = 0; k < 41 && i.isSymLink(); ++k) {
    const QString siguiente = i.symLinkTarget();
    if (siguiente.isEmpty()) break;
    const bool repetido = cadena.contains(siguiente);
    cadena << siguiente;
    if (repetido) break;
    i.setFile(siguiente);
  }
  return cadena;
}

void MostrarErrorArchivo(const FalloArchivo& f, int mensajeProtegido) {
  servicios().MsgBox(TextoErrorArchivo(f, mensajeProtegido), mb::Critical, Mensaje(1335));
}

FalloArchivo FalloDelSistema(FalloArchivo::Operacion operacion, const QString& ruta) {
  const int codigo = errno;
  FalloArchivo f;
  f.operacion = operacion;
  f.ruta = ruta;
  f.codigo = codigo;
  if (codigo != 0) f.sistema = qt_error_string(codigo);
  return f;
}

}  // namespace krtview
