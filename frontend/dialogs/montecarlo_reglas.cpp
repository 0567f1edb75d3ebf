#include "dialogs/montecarlo_reglas.h"

#include "foundation/numeros.h"

namespace krtview {

QStringList ExponentesMonteCarlo(const QString& text8) {
  QStringList items = text8.split(',');
  for (QString& item : items) item = item.trimmed();
  return items;
}

bool ListaMonteCarloValida(const QString& text8) {
  for (const QString& item : ExponentesMonteCarlo(text8))
    if (!EsNumerico(item)) return false;
  return true;
}

FilaMC FilaPorDefecto(const QString& exponente) {
  const double x = Val(exponente);
  return {QStringLiteral("0.0"), x > 0 ? Formato(2 * x, QStringLiteral("#0.0")) : QStringLiteral("1"), true};
}

QString OrdenarAlEditar(const QString& inicio, const QString& fin, bool editadoFin) {
  const QString editado = editadoFin ? fin : inicio;
  if (editado.isEmpty()) return QStringLiteral("0.0");
  if (EsNumerico(inicio) && EsNumerico(fin) && ANumero(fin) < ANumero(inicio)) return editadoFin ? inicio : fin;
  return editado;
}

int PrimeraFilaInvalida(const std::vector<FilaMC>& filas) {
  for (size_t i = 0; i < filas.size(); ++i) {
    const FilaMC& f = filas[i];
    if (!EsNumerico(f.inicio) || !EsNumerico(f.fin) || !(ANumero(f.fin) > ANumero(f.inicio)))
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace krtview
