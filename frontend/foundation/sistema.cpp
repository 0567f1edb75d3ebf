#include "foundation/sistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>

#include "foundation/estado.h"

namespace krtview {

QString CarpetaPrograma() {
  const QFileInfo exe(QStringLiteral("/proc/self/exe"));
  const QString destino = exe.symLinkTarget();
  if (!destino.isEmpty()) return QFileInfo(destino).absolutePath();
  return QCoreApplication::applicationDirPath();
}

void FijarSeparadores() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::OmitGroupSeparator);
  QLocale::setDefault(c);
}

QString CarpetaEspecial(int codigo) {
  QStandardPaths::StandardLocation lugar;
  switch (codigo) {
    case 0:
    case 16: lugar = QStandardPaths::DesktopLocation; break;
    case 5: lugar = QStandardPaths::DocumentsLocation; break;
    case 26: lugar = QStandardPaths::GenericDataLocation; break;
    case 40: lugar = QStandardPaths::HomeLocation; break;
    default: return {};
  }
  return QStandardPaths::writableLocation(lugar);
}

bool ExisteCarpeta(const QString& ruta) { return !ruta.isEmpty() && QFileInfo(ruta).isDir(); }

bool ExisteArchivo(const QString& ruta) {
  QString r = ruta;
  if (r.size() > 1 && r.endsWith(QLatin1Char('/'))) r.chop(1);
  if (r.isEmpty()) return false;
  const QFileInfo info(r);
  const QString nombre = info.fileName();
  if (nombre.contains(QLatin1Char('*')) || nombre.contains(QLatin1Char('?'))) {
    const QDir carpeta = info.dir();
    return !carpeta.entryList({nombre}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .isEmpty();
  }
  return info.exists() || info.isSymLink();
}

bool EsArchivoRegular(const QString& ruta) { return !ruta.isEmpty() && QFileInfo(ruta).isFile(); }

bool AbrirArchivoRegular(const QString& ruta, QFile& archivo, FalloArchivo* fallo) {
  using Operacion = FalloArchivo::Operacion;
  if (!EsArchivoRegular(ruta)) {
    // CausaDe tells a missing file from one that is no plain file.
    if (fallo) *fallo = FalloArchivo{Operacion::Leer, ruta};
    return false;
  }
  archivo.setFileName(ruta);
  errno = 0;
  if (!archivo.open(QIODevice::ReadOnly)) {
    if (fallo) *fallo = FalloDelSistema(Operacion::Leer, ruta);
    return false;
  }
  return true;
}

std::optional<QByteArray> LeerArchivoRegular(const QString& ruta, FalloArchivo* fallo) {
  using Operacion = FalloArchivo::Operacion;
  QFile f;
  if (!AbrirArchivoRegular(ruta, f, fallo)) return std::nullopt;
  QByteArray contenido = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    if (fallo) *fallo = FalloDelSistema(Operacion::Leer, ruta);
    return std::nullopt;
  }
  return contenido;
}

void TextoGirado(QPainter& destino, const QString& texto, double x, double y, const QString& /*fuente*/, int puntos,
                 double angulo, int peso) {
  const int dpi = destino.device() ? destino.device()->logicalDpiY() : 96;
  const int alto = static_cast<int>(std::lround(static_cast<double>(puntos) * dpi / 72.0));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(alto > 0 ? alto : 1);
  f.setWeight(static_cast<QFont::Weight>(std::clamp(peso, 1, 1000)));
  destino.save();
  destino.setFont(f);
  destino.translate(x, y);
  destino.rotate(-std::round(angulo * 10.0) / 10.0);
  destino.drawText(QPointF(0.0, QFontMetricsF(f, destino.device()).ascent()), texto);
  destino.restore();
}

int TwipsAPixeles(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }
double PixelesATwips(double pixeles) { return pixeles * 15.0; }

QString ArchivoAyuda() {
  const QString buscado = estado().IdiomaActual + QStringLiteral(".pdf");
  if (estado().IdiomaActual.isEmpty()) return {};
  const QDir carpeta(CarpetaPrograma());
  for (const QString& f : carpeta.entryList(QDir::Files))
    if (f.compare(buscado, Qt::CaseInsensitive) == 0) return carpeta.filePath(f);
  return {};
}

}  // namespace krtview
