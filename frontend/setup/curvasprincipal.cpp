#include "setup/curvasprincipal.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/estado.h"
#include "foundation/numeros.h"
#include "setup/descripcion_grafica.h"

namespace krtview {

int CurvasElegidas(const Seleccion& sel) { return sel[0] + sel[1] + sel[2]; }

std::vector<int> FuentesDeDibujo(const Seleccion& sel) {
  std::vector<int> fuentes;
  for (int s = 1; s <= 3; ++s)
    if (sel[static_cast<std::size_t>(s - 1)] == 1) fuentes.push_back(s);
  return fuentes;
}

double MaximoCurvas(const Seleccion& sel) {
  auto& g = estado();
  double m = 0.0;
  for (int s : FuentesDeDibujo(sel))
    for (int k = 1; k <= kPuntosCurva; ++k) m = std::max(m, g.OrdenadasCurvas(s, k));
  return m;
}

void ReiniciarCurvas(bool datosTabulados) {
  auto& g = estado();
  if (!datosTabulados)
    for (int s = 1; s <= 3; ++s)
      for (int k = 1; k <= kPuntosCurva; ++k) {
        g.AbscisasCurvas(s, k) = 0.0;
        g.OrdenadasCurvas(s, k) = 0.0;
      }
  for (int s = 1; s <= 3; ++s) {
    g.MaximoRCurva[s] = 0.0;
    g.MaximoFCurva[s] = 0.0;
    g.MaximoDistCurva[s] = 0.0;
  }
  g.MaximoR = g.MaximoF = g.MaximoDist = 0.0;
}

void EnvolventeCurvas(int n, int s) {
  auto& g = estado();
  for (int k = 1; k <= n; ++k) {
    const double r = g.AbscisasCurvas(s, k);
    const double y = g.OrdenadasCurvas(s, k);
    if (g.MaximoRCurva[s] < r) g.MaximoRCurva[s] = r;
    if (g.MaximoFCurva[s] < y) g.MaximoFCurva[s] = y;
    const double d = g.CteNormCurva[s] * r * r * y * y;
    if (!std::isfinite(d)) return;  // an overflow ends the pass with what was found
    if (g.MaximoDistCurva[s] < d) g.MaximoDistCurva[s] = d;
  }
}

void EscalaCurvas(const Seleccion& sel) {
  auto& g = estado();
  g.MaximoR = g.MaximoF = g.MaximoDist = 0.0;
  for (int s = 1; s <= 3; ++s) {
    if (sel[static_cast<std::size_t>(s - 1)] != 1) continue;
    g.MaximoR = std::max(g.MaximoR, g.MaximoRCurva[s]);
    g.MaximoF = std::max(g.MaximoF, g.MaximoFCurva[s]);
    g.MaximoDist = std::max(g.MaximoDist, g.MaximoDistCurva[s]);
  }
}

double MayorValor(const QString& texto) {
  double m = 0.0;
  for (const QString& pieza : texto.split(QLatin1Char(',')))
    if (EsNumerico(pieza)) m = std::max(m, ANumero(pieza));
  return m;
}

double IntegralCuadradoCurva(int s, double potencia, double limite) {
  auto& g = estado();
  auto peso = [&](double r) { return potencia == 0.0 ? 1.0 : (potencia == 2.0 ? r * r : std::pow(r, potencia)); };
  double a = 0.0;
  for (int k = 1; k <= kPuntosCurva - 1; ++k) {
    const double r0 = g.AbscisasCurvas(s, k), r1 = g.AbscisasCurvas(s, k + 1);
    if (r0 > limite) continue;
    const double y0 = g.OrdenadasCurvas(s, k), y1 = g.OrdenadasCurvas(s, k + 1);
    a += (peso(r0) * y0 * y0 + peso(r1) * y1 * y1) * (r1 - r0) * 0.5;
  }
  return a;
}

double CteNormalizacion(int s, double radioMaximo) {
  const double a = IntegralCuadradoCurva(s, 2.0, s == 2 ? radioMaximo : std::numeric_limits<double>::infinity());
  return a > 0.0 && std::isfinite(a) ? 1.0 / a : 0.0;
}

DescripcionGrafica LeerDescripcionGrafica(const QString& fichero) {
  auto& g = estado();
  const GraficaDescrita leida = LeerGraficaDescrita(fichero).value_or(GraficaDescrita{});
  const CurvaDescrita ausente;  // a missing section: every style ""
  for (int s = 1; s <= 3; ++s) {
    const CurvaDescrita* d = leida.curva(s);
    const CurvaDescrita& c = d ? *d : ausente;
    g.TituloCurva[s] = c.titulo;
    g.MarcasCurva[s] = c.marcas;
    g.AjusteCurva[s] = c.ajuste;
    g.GrosorCurva[s] = c.grosor;
    g.TipoLineaCurva[s] = c.tipoLinea;
    g.ColorCurva[s] = c.color;
  }
  return {leida.titulo, leida.ejeX, leida.ejeY};
}

void LlenarMarcoVacio(int n) {
  auto& g = estado();
  for (int i = 1; i <= n; ++i) {
    Curva& c = g.CurvasPrincipal[i];
    c.Titulo.clear();
    c.Visible = -1;
    c.NumPuntos = 2;
    c.Puntos.ReDim(2);
    c.Puntos[1] = {0.0, 0.0};
    c.Puntos[2] = {1.0, 1.0};
    c.Color = 15;
    g.Curvas[i] = c;
  }
}

namespace {
int entero(const QString& t) { return static_cast<int>(RedondearPar(Val(t))); }
}  // namespace

int LlenarCurvasDibujo(const Seleccion& sel) {
  auto& g = estado();
  const std::vector<int> fuentes = FuentesDeDibujo(sel);
  const int n = static_cast<int>(fuentes.size());
  for (int i = 1; i <= n; ++i) {
    const int s = fuentes[static_cast<std::size_t>(i - 1)];
    if (i == 1) g.MaximoF = MaximoCurvas(sel);
    g.PosXCurva[s] = TextoCorto(g.MaximoR - 0.35 * g.MaximoR);
    g.PosYCurva[s] = TextoCorto(g.MaximoF - 0.05 * (i - 1) * g.MaximoF);
    Curva& c = g.CurvasPrincipal[i];
    c.Visible = -1;
    c.Titulo = g.TituloCurva[s];
    c.PosX = Val(g.PosXCurva[s]);
    c.PosY = Val(g.PosYCurva[s]);
    c.NumPuntos = kPuntosCurva;
    c.Marcas = entero(g.MarcasCurva[s]);
    c.TipoAjuste = entero(g.AjusteCurva[s]);
    c.Grosor = entero(g.GrosorCurva[s]);
    c.TipoLinea = entero(g.TipoLineaCurva[s]);
    c.Color = entero(g.ColorCurva[s]);
    c.Puntos.ReDim(kPuntosCurva);
    for (int k = 1; k <= kPuntosCurva; ++k) c.Puntos[k] = {g.AbscisasCurvas(s, k), g.OrdenadasCurvas(s, k)};
    g.Curvas[i] = c;
  }
  return n;
}

int LlenarCurvasDistribucion(const Seleccion& sel) {
  auto& g = estado();
  const double maximoF = g.MaximoF, t = g.MaximoDist;
  const int n = LlenarCurvasDibujo(sel);
  g.MaximoF = maximoF;
  const std::vector<int> fuentes = FuentesDeDibujo(sel);
  for (int i = 1; i <= n; ++i) {
    const int j = fuentes[static_cast<std::size_t>(i - 1)];
    g.PosYCurva[j] = TextoCorto(i == 1 ? t : i == 2 ? t - 0.05 * t : t - 0.1 * t);
    Curva& c = g.CurvasPrincipal[i];
    c.PosY = ANumero(g.PosYCurva[j]);
    for (int k = 1; k <= kPuntosCurva; ++k) {
      const double r = g.AbscisasCurvas(j, k), y = g.OrdenadasCurvas(j, k);
      c.Puntos[k].y = g.CteNormCurva[j] * std::pow(r, g.PotenciaCriterio) * y * y;
    }
    g.Curvas[i] = c;
  }
  return n;
}

QString EjeYVista(const Seleccion& sel, Vista vista, EjeFunciones eje) {
  if (vista == Vista::Distribuciones) return QStringLiteral("D(F,r)");
  return eje == EjeFunciones::SegunCasillas && sel[0] != 1 && sel[1] != 1 ? QStringLiteral("G(r)")
                                                                           : QStringLiteral("F(r)");
}

void EstilosPorDefecto() {
  auto& g = estado();
  for (int s = 1; s <= 3; ++s) {
    g.MarcasCurva[s] = QStringLiteral("1");
    g.AjusteCurva[s] = QStringLiteral("1");
    g.GrosorCurva[s] = QStringLiteral("1");
    g.TipoLineaCurva[s] = QStringLiteral("0");
    g.ColorCurva[s] = QStringLiteral("0");
    g.CurvasPrincipal[s].Titulo.clear();
  }
}

}  // namespace krtview
