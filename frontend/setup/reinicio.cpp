#include "setup/reinicio.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/idiomas.h"

namespace krtview {

QStringList ArgumentosReinicio(const QString& guardado) {
  if (guardado.isEmpty() || !QFileInfo(guardado).isFile()) return {};
  return {guardado};
}

QString AvisoCambioIdioma(const QString& guardado) {
  const QStringList argumentos = ArgumentosReinicio(guardado);
  if (argumentos.isEmpty()) return Mensaje(4) + QLatin1Char(' ') + Mensaje(1531);
  return Mensaje(4) + QLatin1Char(' ') + Mensaje(1530) + QStringLiteral("\n\n") + Mensaje(1523) + QLatin1Char(' ') +
         QDir::toNativeSeparators(argumentos.front());
}

std::optional<QString> ProyectoDeArranque(const QStringList& argumentos) {
  if (argumentos.isEmpty() || argumentos.front().isEmpty()) return std::nullopt;
  return argumentos.front();
}

}  // namespace krtview
