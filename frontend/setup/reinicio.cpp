#include "setup/reinicio.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/idiomas.h"

namespace krtview {

QStringList ArgumentosReinicio(const QString& guardado) {
  if (guardado.isEmpty() || !QFileInfo(guardado).isFile()) return {};
  return {guardado};
}

QString PreguntaCambioIdioma(const QString& guardado) {
  const QStringList argumentos = ArgumentosReinicio(guardado);
  const QString aviso = AvisoIdiomaPropio();
  const QString pregunta =
      (aviso.isEmpty() ? QString() : QStringLiteral("\n\n") + aviso) + QStringLiteral("\n\n") + Mensaje(2581);
  if (argumentos.isEmpty()) return Mensaje(2580) + QLatin1Char(' ') + Mensaje(1531) + pregunta;
  return Mensaje(2580) + QLatin1Char(' ') + Mensaje(1530) + QStringLiteral("\n\n") + Mensaje(1523) +
         QLatin1Char(' ') + QDir::toNativeSeparators(argumentos.front()) + pregunta;
}

std::optional<QString> ProyectoDeArranque(const QStringList& argumentos) {
  if (argumentos.isEmpty() || argumentos.front().isEmpty()) return std::nullopt;
  return argumentos.front();
}

}  // namespace krtview
