#include "foundation/fallo_archivo.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include "foundation/idiomas.h"
#include "foundation/servicios.h"

namespace krtview {

namespace {

using Operacion = FalloArchivo::Operacion;

int mensajeOperacion(Operacion o) {
  switch (o) {
    case Operacion::Escribir: return 2300;
    case Operacion::CrearCarpeta: return 2301;
    case Operacion::Leer: return 2302;
    case Operacion::Borrar: return 2303;
  }
  return 2300;
}

}  // namespace

CausaFallo CausaDe(const FalloArchivo& f) {
  const QFileInfo info(f.ruta);
  if (f.operacion != Operacion::CrearCarpeta && !f.ruta.isEmpty() && !QFileInfo(info.absolutePath()).isDir())
    return CausaFallo::CarpetaAusente;
  switch (f.codigo) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return CausaFallo::SinEspacio;
    case EACCES:
    case EPERM:
    case EROFS:
      return CausaFallo::Protegido;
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
  return CausaFallo::Otra;
}

QString TextoErrorArchivo(const FalloArchivo& f) {
  QString texto = Mensaje(mensajeOperacion(f.operacion)) + QLatin1Char('\n') + QDir::toNativeSeparators(f.ruta) +
                  QStringLiteral("\n\n");
  const bool lectura = f.operacion == Operacion::Leer;
  const CausaFallo causa = CausaDe(f);
  switch (causa) {
    case CausaFallo::CarpetaAusente:
      texto += Mensaje(2304);
      break;
    case CausaFallo::ArchivoAusente:
      texto += Mensaje(2305);
      break;
    case CausaFallo::NoEsArchivo:
      texto += Mensaje(2313);
      break;
    case CausaFallo::SinEspacio:
      texto += Mensaje(2306);
      break;
    case CausaFallo::Protegido:
      texto += Mensaje(lectura ? 2308 : 2307);
      break;
    case CausaFallo::Otra:
      if (!f.sistema.trimmed().isEmpty()) texto += Mensaje(2309) + QLatin1Char(' ') + f.sistema.trimmed() + QLatin1Char('\n');
      texto += Mensaje(lectura ? 2311 : 2310);
      break;
  }
  if (f.operacion == Operacion::Escribir && f.conservado && causa != CausaFallo::CarpetaAusente)
    texto += QStringLiteral("\n\n") + Mensaje(2312);
  return texto;
}

void MostrarErrorArchivo(const FalloArchivo& f) {
  servicios().MsgBox(TextoErrorArchivo(f), mb::Critical, Mensaje(1335));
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
