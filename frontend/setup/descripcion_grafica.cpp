#include "setup/descripcion_grafica.h"

#include <QDir>

#include "foundation/ini.h"
#include "foundation/numeros.h"

namespace krtview {

const CurvaDescrita* GraficaDescrita::curva(int n) const {
  for (const CurvaDescrita& c : curvas)
    if (c.numero == n) return &c;
  return nullptr;
}

QString FicheroDescripcionGrafica(const QString& carpetaProyecto, const QString& nombreProyecto) {
  return QDir(carpetaProyecto).filePath(nombreProyecto + QStringLiteral(".DIB"));
}

std::optional<GraficaDescrita> LeerGraficaDescrita(const QString& fichero) {
  const auto claves = LeerClavesIni(fichero);
  if (!claves) return std::nullopt;
  GraficaDescrita g;
  const QString general = QStringLiteral("GENERAL");
  g.titulo = claves->Valor(general, QStringLiteral("TITLE"));
  g.ejeX = claves->Valor(general, QStringLiteral("NAME X AXE"));
  g.ejeY = claves->Valor(general, QStringLiteral("NAME Y AXE"));
  for (int n = 1; n <= kMaxCurvasDescritas; ++n) {
    const QString sec = QStringLiteral("CURVE %1").arg(n);
    if (!claves->TieneSeccion(sec)) continue;
    CurvaDescrita c;
    c.numero = n;
    c.titulo = claves->Valor(sec, QStringLiteral("TITLE"));
    c.marcas = claves->Valor(sec, QStringLiteral("PLOT POINTS"));
    c.ajuste = claves->Valor(sec, QStringLiteral("TYPE OF FIT"));
    c.grosor = claves->Valor(sec, QStringLiteral("LINE THICKNESS"));
    c.tipoLinea = claves->Valor(sec, QStringLiteral("LINE TYPE"));
    c.color = claves->Valor(sec, QStringLiteral("LINE COLOUR"));
    c.puntosDeclarados = claves->Valor(sec, QStringLiteral("N POINTS"));
    for (int k = 1;; ++k) {
      const QString x = QStringLiteral("X(%1)").arg(k), y = QStringLiteral("Y(%1)").arg(k);
      if (!claves->TieneClave(sec, x) || !claves->TieneClave(sec, y)) break;
      c.puntos.push_back({ANumero(claves->Valor(sec, x)), ANumero(claves->Valor(sec, y))});
    }
    g.curvas.push_back(std::move(c));
  }
  return g;
}

}  // namespace krtview
