#include "setup/proyectos.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/estado.h"
#include "foundation/idiomas.h"
#include "foundation/sistema.h"

namespace krtview {

namespace {
QString& carpetaRedirigida() {
  static QString carpeta;
  return carpeta;
}
}  // namespace

QString CarpetaTrabajoUsuario() {
  QString base = CarpetaEspecial(5);
  if (base.isEmpty()) base = CarpetaEspecial(40);
  return QDir(base).filePath(QStringLiteral("VEQ-KRT"));
}

QString lista_carpetas(const QString& carpeta) {
  if (carpeta.isEmpty()) return {};
  const QDir dir(carpeta);
  if (!dir.exists()) return {};
  QString lista;
  for (const QString& nombre : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::LocaleAware)) {
    if (lista.isEmpty()) {
      lista = nombre;
    } else {
      lista = lista.trimmed() + QStringLiteral(", ") + nombre;
    }
  }
  return lista;
}

QString obtenerNombreArchivo(const QString& ruta) {
  const qsizetype i = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
  return i < 0 ? ruta : ruta.mid(i + 1);
}

std::optional<QString> NombreCarpetaProyecto(const QString& respuesta) {
  QString nombre = respuesta.trimmed();
  nombre.replace(QLatin1Char('.'), QChar(0x00B7));
  for (QChar c : nombre)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('"') || c.category() == QChar::Other_Control)
      return std::nullopt;
  return nombre;
}

bool NombreProyectoDemasiadoLargo(const QString& nombre) { return nombre.toUtf8().size() > kBytesNombreProyecto; }

QString CarpetaProgramas() {
  return carpetaRedirigida().isEmpty() ? CarpetaPrograma() : carpetaRedirigida();
}

void RedirigirCarpetaProgramas(const QString& carpeta) { carpetaRedirigida() = carpeta; }

QString RutaMotor() { return QDir(CarpetaProgramas()).filePath(QStringLiteral("VEQ-KRT")); }

QString RutaVisor() { return QDir(CarpetaProgramas()).filePath(QStringLiteral("VEQ-KRTview")); }

QString RutaAyuda() {
  const QString idioma = IdiomaDelArchivo();
  if (idioma.isEmpty()) return {};
  const QString buscado = idioma + QStringLiteral(".pdf");
  const QDir carpeta(CarpetaProgramas());
  for (const QString& f : carpeta.entryList(QDir::Files))
    if (f.compare(buscado, Qt::CaseInsensitive) == 0) return carpeta.filePath(f);
  return {};
}

}  // namespace krtview
