#include "dialogs/montecarlo_reglas.h"

#include <algorithm>
#include <cmath>

#include "foundation/entrada_numero.h"
#include "foundation/idiomas.h"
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
  return FilaGuardada(0.0, x > 0 ? 2 * x : 1.0, true);
}

FilaMC FilaGuardada(double inicio, double fin, bool aplicado) {
  return {TextoExacto(inicio), TextoExacto(fin), aplicado};
}

bool SinCambios(const std::vector<FilaMC>& mostradas, const std::vector<FilaMC>& leidas) {
  if (mostradas.size() != leidas.size()) return false;
  auto mismo = [](const QString& a, const QString& b) {
    return a == b || (EsNumerico(a) && EsNumerico(b) && ANumero(a) == ANumero(b));
  };
  for (size_t i = 0; i < mostradas.size(); ++i) {
    const FilaMC& m = mostradas[i];
    const FilaMC& l = leidas[i];
    if (m.aplicado != l.aplicado || !mismo(m.inicio, l.inicio) || !mismo(m.fin, l.fin)) return false;
  }
  return true;
}

QString OrdenarAlEditar(const QString& inicio, const QString& fin, bool editadoFin) {
  const QString editado = editadoFin ? fin : inicio;
  if (EsNumerico(inicio) && EsNumerico(fin) && ANumero(fin) < ANumero(inicio)) return editadoFin ? inicio : fin;
  return editado;
}

FilaMC PasoFlecha(const FilaMC& fila, bool fin, int paso) {
  FilaMC r = fila;
  QString& campo = fin ? r.fin : r.inicio;
  const double x = Val(campo);
  if (paso > 0 && x >= kTopeFlechaMC) return r;
  const double nuevo = paso > 0 ? std::floor(x) + 1 : std::ceil(x) - 1;
  campo = TextoCorto(std::max(nuevo, 0.0));
  if (EsNumerico(r.inicio) && EsNumerico(r.fin) && ANumero(r.fin) <= ANumero(r.inicio))
    campo = fin ? r.inicio : r.fin;
  return r;
}

FaltaMC PrimeraFalta(const std::vector<FilaMC>& filas) {
  for (size_t i = 0; i < filas.size(); ++i) {
    const FilaMC& f = filas[i];
    FaltaMC falta{FaltaMC::Ninguna, static_cast<int>(i), false, f};
    if (!EsNumerico(f.inicio) || !EsNumerico(f.fin)) {
      falta.tipo = FaltaMC::NoNumero;
      falta.enFin = EsNumerico(f.inicio);
    } else if (ANumero(f.inicio) < 0 || ANumero(f.fin) < 0) {
      falta.tipo = FaltaMC::Negativo;
      falta.enFin = !(ANumero(f.inicio) < 0);
    } else if (!(ANumero(f.fin) > ANumero(f.inicio))) {
      falta.tipo = FaltaMC::Orden;
    }
    if (falta.tipo != FaltaMC::Ninguna) return falta;
  }
  return {};
}

QString TextoFalta(const FaltaMC& falta) {
  if (falta.tipo == FaltaMC::Ninguna) return {};
  const FilaMC& v = falta.valores;
  const QString campo = falta.enFin ? v.fin : v.inicio;
  QString regla, detalle;
  switch (falta.tipo) {
    case FaltaMC::NoNumero:
      regla = Mensaje(2260);
      detalle = FaltaDeNumero(campo);
      break;
    case FaltaMC::Negativo:
      regla = Mensaje(2261);
      detalle = campo.trimmed();
      break;
    default:
      regla = Mensaje(1271);
      detalle = v.inicio.trimmed() + u' ' + kMarcaIntervaloMC + u' ' + v.fin.trimmed();
      break;
  }
  QString texto = regla + u'\n' + Mensaje(2262) + u' ' + QString::number(falta.fila + 1) + QStringLiteral(": ") + detalle;
  if (!v.aplicado) texto += u'\n' + Mensaje(2263);
  return texto;
}

}  // namespace krtview
