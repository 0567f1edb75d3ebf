#include "setup/proyectos.h"

#include <QDir>
#include <QFileInfo>

#include "FILES/builtin_messages.h"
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

QStringList CarpetasDeProyectos(const QString& carpeta) {
  if (carpeta.isEmpty()) return {};
  const QDir dir(carpeta);
  if (!dir.exists()) return {};
  return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::LocaleAware);
}

QString lista_carpetas(const QString& carpeta) {
  QString lista;
  for (const QString& nombre : CarpetasDeProyectos(carpeta)) {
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
  const QDir carpeta(CarpetaProgramas());
  const QStringList archivos = carpeta.entryList(QDir::Files);
  auto buscar = [&](const QString& idioma) -> QString {
    if (idioma.trimmed().isEmpty()) return {};
    const QString buscado = idioma.trimmed() + QStringLiteral(".pdf");
    for (const QString& f : archivos)
      if (f.compare(buscado, Qt::CaseInsensitive) == 0) return carpeta.filePath(f);
    return {};
  };
  if (const QString propia = buscar(IdiomaElegido()); !propia.isEmpty()) return propia;
  // A language without a guide of its own reads the English one, as its
  // window shows the English texts it lacks.
  return buscar(QString::fromUtf8(krt::BUILTIN_FALLBACK_LANGUAGE.data(),
                                  static_cast<qsizetype>(krt::BUILTIN_FALLBACK_LANGUAGE.size())));
}

}  // namespace krtview
