#include "setup/escribir_dat.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "FILES/input_ranges.h"
#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/ini.h"
#include "foundation/numeros.h"
#include "setup/caida_recorte.h"
#include "setup/comprobar_entrada.h"
#include "setup/curvasprincipal.h"
#include "setup/listas_numeros.h"

namespace krtview {

namespace {

// Whole number of a box: its leading value, halves to the even neighbour.
int entero(const QString& t) { return static_cast<int>(RedondearPar(Val(t))); }

// Appends relleno (one item, without its comma) until the list has n items.
void completar(QStringList& l, int n, const QString& relleno) {
  while (l.size() < n) l << relleno;
}

struct Escritor {
  std::vector<ClaveDat> claves;
  QString seccion;
  void operator()(const QString& clave, const QString& valor) { claves.push_back({seccion, clave, valor}); }
  void indexada(const char* nombre, int i, const QString& valor) {
    (*this)(QLatin1String(nombre) + QString::number(i), valor);
  }
};

void terminos(PanelesAjuste& p, Escritor& w) {
  Estado& g = estado();
  w.seccion = QStringLiteral("FUNC");
  if (p.SSTab4 == kFDP) {
    w("NUMBER OF FUNCTIONS", QStringLiteral("-1"));
    w("FDP DATA FILE", g.FicheroFDP);
    return;
  }

  const ColumnasTermino c = ColumnasDeTerminos(p.SSTab4);
  std::array<QStringList, 6> item;
  int n = 0;
  for (const ColumnaTermino& col : c)
    if (col.campo && (p.*col.campo).trimmed().isEmpty()) p.*col.campo = QLatin1String(col.defecto);
  for (std::size_t k = 0; k < c.size(); ++k)
    if (c[k].campo) n = std::max(n, static_cast<int>(ElementosLista(p.*c[k].campo).size()));
  for (std::size_t k = 0; k < c.size(); ++k) {
    if (c[k].campo) {
      item[k] = ElementosLista(p.*c[k].campo);
      completar(item[k], n, QLatin1String(c[k].defecto));
      p.*c[k].campo = item[k].join(QLatin1Char(','));
    } else {
      item[k] = QStringList(n, QStringLiteral("0"));
    }
  }
  g.NumFuncionesF = n;
  if (p.SSTab4 != kSTO) g.NumeroFunciones = n;

  const QString normalizado = p.MenuNormFr ? QStringLiteral("Y") : QStringLiteral("N");
  w("NUMBER OF FUNCTIONS", QString::number(n));
  auto columna = [&](const char* nombre, std::size_t k) {
    for (int i = 1; i <= n; ++i) w.indexada(nombre, i, item[k][i - 1]);
  };
  if (p.SSTab4 == kGTO) {
    columna("R POWER OF FUNCTION ", kPotencia);
    w("NORMALIZED", normalizado);
  } else {
    w("NORMALIZED", normalizado);
    columna("R POWER OF FUNCTION ", kPotencia);
  }
  columna("R SECOND POWER OF FUNCTION ", kSegundaPotencia);
  columna("FUNCTION ALPHA EXPONENT ", kAlfa);
  columna("FUNCTION BETA EXPONENT ", kBeta);
  columna("FUNCTION COEFFICIENT ", kCoeficiente);
  columna("A VALUE ", kValorA);

  for (int i = 1; i <= n; ++i) {
    TerminoF& t = g.TerminosF[i];
    t.coeficiente = item[kCoeficiente][i - 1];
    t.alfa = item[kAlfa][i - 1];
    t.beta = item[kBeta][i - 1];
    t.valorA = item[kValorA][i - 1];
    // The engine takes the first power of a term with an A value as the
    // power of r and the second as that of |A - r|, a second power of 0
    // included; on S-BO the table holds them as the engine does: the power
    // of |A - r| in potenciaR, that of r in segundaPotenciaR.
    const bool sbo = p.SSTab4 == kSBO;
    t.potenciaR = item[sbo ? kSegundaPotencia : kPotencia][i - 1];
    t.segundaPotenciaR = item[sbo ? kPotencia : kSegundaPotencia][i - 1];
  }
}

void recorte(PanelesAjuste& p, Escritor& w) {
  Estado& g = estado();
  w.seccion = QStringLiteral("TRIM");
  const int m = g.NumFuncionesF;
  // S-BO terms are trimmed at their own values A, as tidied: an A the
  // terms' padding filled in counts as a typed one.
  p.Text6 = RadiosDeCorte(p.SSTab4, p.Text6, p.Text17);
  if (!g.ModoRadioCorte) {
    QStringList r = ElementosLista(p.Text6);
    if (r.size() != m) {
      if (r.size() > m) r = r.mid(0, m);
      completar(r, m, QStringLiteral("25"));
      p.Text6 = r.join(QLatin1Char(','));
    }
    for (int i = 1; i <= m; ++i) {
      const double radio = Val(r[i - 1]);
      g.TerminosF[i].radioCorte = TextoCorto(radio);
      w.indexada("FUNCTION TRIMMING RADIUS ", i, RadioCorteDat(radio, AnchoCaida(g, i)));
    }
    for (int i = 1; i <= m; ++i) w.indexada("FUNCTION DELTA VALUE ", i, TextoCorto(AnchoCaida(g, i)));
  } else {
    const double ancho = AnchoCaida(g, 0);
    const QString inicio = RadioCorteDat(MayorValor(p.Text6), ancho);
    for (int i = 1; i <= m; ++i) w.indexada("FUNCTION TRIMMING RADIUS ", i, inicio);
    for (int i = 1; i <= m; ++i) w.indexada("FUNCTION DELTA VALUE ", i, TextoCorto(ancho));
  }
  if (!p.Check1 && p.SSTab4 <= kGSTO) g.TipoRecorte = QStringLiteral("N");
  w("TRIMMING TYPE", g.TipoRecorte);
}

// Returns the exponent items E (user-given case) for the Monte Carlo rows.
QStringList gaussianas(PanelesAjuste& p, const QString& exponentes, const QString& radioAnterior, int& n,
                       Escritor& w) {
  Estado& g = estado();
  w.seccion = QStringLiteral("GTO");
  const bool usuario = g.ExpAutomaticos == QLatin1String("N");
  // A scan's run after the first starts from the exponents fitted at the
  // radius before it: alone where the first took typed exponents, beside the
  // two automatic starts where it took automatic ones; a run before it that
  // left no exponents leaves the choice of the panels.
  const bool delScan = !radioAnterior.isEmpty() && !exponentes.trimmed().isEmpty();
  const bool dados = usuario || delScan;

  if (p.Text3.trimmed().isEmpty() || (EsNumerico(p.Text3) && RedondearPar(ANumero(p.Text3)) == 0))
    p.Text3 = QStringLiteral("1");
  if (p.Text8.trimmed().isEmpty()) p.Text8 = QStringLiteral("1.0");
  if (p.text4.trimmed().isEmpty()) p.text4 = QStringLiteral("0");
  n = entero(p.Text3);
  const int enTexto8 = static_cast<int>(ElementosLista(p.Text8).size());
  if (usuario && n != enTexto8) {
    n = enTexto8;
    p.Text3 = QString::number(n);
  }
  QStringList pot = ElementosLista(p.text4);
  const QString primera = pot.value(0);
  if (pot.size() > n) pot = pot.mid(0, n);
  completar(pot, n, primera);
  p.text4 = pot.join(QLatin1Char(','));

  w("NUMBER OF GAUSSIAN FUNCTIONS", p.Text3);
  for (int j = 1; j <= pot.size(); ++j) {
    w.indexada("R POWER OF GTO ", j, pot[j - 1]);
    g.TerminosG[j].potenciaR = pot[j - 1];
  }
  auto fijo = [&](int j) {
    return j <= Tabla<bool, 0, 100>::UBound && g.ExpFijos[j] ? QStringLiteral("Y") : QStringLiteral("N");
  };
  QStringList e;
  if (dados) {
    // A blank list (a blank field, whose default is settled above, or a
    // scan's previous run that left no exponents) is the field's list.
    e = ElementosLista(exponentes.trimmed().isEmpty() ? p.Text8 : exponentes);
    // Every Gaussian the count names gets its two keys, which the engine
    // requires: missing items take the item before them.
    const int cuenta = entero(p.Text3);
    if (cuenta > e.size()) {
      completar(e, cuenta, QString());
      for (int j = 1; j < e.size(); ++j)
        if (e[j].isEmpty()) e[j] = e[j - 1];
    }
    for (int j = 1; j <= e.size(); ++j) {
      w.indexada("GTOs INITIAL EXPONENT ", j, e[j - 1]);
      w.indexada("GTOs EXPONENT FIXED ", j, fijo(j));
    }
  } else {
    for (int j = 1; j <= n; ++j) {
      w.indexada("GTOs INITIAL EXPONENT ", j, QStringLiteral("1.0"));
      w.indexada("GTOs EXPONENT FIXED ", j, fijo(j));
    }
  }
  w("AUTO INITIAL EXP ", usuario ? QStringLiteral("N") : QStringLiteral("Y"));
  if (delScan) w("INITIAL EXP FITTED AT RADIUS", TextoCorto(ANumero(radioAnterior)));
  return e;
}

void montecarlo(const PanelesAjuste& p, const QStringList& e, int n, Escritor& w) {
  Estado& g = estado();
  w.seccion = QStringLiteral("MTC");
  if (g.MCPendiente && p.Check3) {
    w("INITIAL MONTECARLO", QStringLiteral("Y"));
    w("MONTECARLO TYPE", p.OPTMC == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    g.MCPendiente = false;
  } else {
    w("INITIAL MONTECARLO", QStringLiteral("N"));
    w("MONTECARLO TYPE", QStringLiteral("0"));
  }
  w("POINTS NUMBER", p.Combo2);
  const bool usuario = g.ExpAutomaticos == QLatin1String("N");
  const int filas = std::min(usuario ? static_cast<int>(e.size()) : n, Tabla<double, 0, 99>::UBound + 1);
  if (!g.MCModificado) {
    for (int k = 0; k < filas; ++k) {
      g.MCAplicado[k] = true;
      g.IntervaloMCInicial[k] = 0.0;
      if (!usuario)
        g.IntervaloMCFinal[k] = 1.0;
      else if (EsNumerico(e[k]))
        // As the Monte Carlo dialog shows it: an exponent that is not above
        // 0 is searched from 0 to 1, never in an empty interval.
        g.IntervaloMCFinal[k] = ANumero(e[k]) > 0.0 ? 2.0 * ANumero(e[k]) : 1.0;
    }
  }
  for (int k = 0; k < filas; ++k) {
    w.indexada("MONTECARLO EXP GTO ", k + 1, g.MCAplicado[k] ? QStringLiteral("1") : QStringLiteral("0"));
    w.indexada("LOWEST MONTECARLO EXP ", k + 1, TextoCorto(g.IntervaloMCInicial[k]));
    w.indexada("HIGHEST MONTECARLO EXP ", k + 1, TextoCorto(g.IntervaloMCFinal[k]));
  }
}

// The points of the engine's graph description, fixed by the window and
// within what the engine takes.
constexpr int kPuntosGrafica = 100;
static_assert(krt::RANGE_GRAPH_POINTS.holds(kPuntosGrafica));

void metodo(const PanelesAjuste& p, Escritor& w) {
  Estado& g = estado();
  w.seccion = QStringLiteral("MISC");
  w("NUMBER OF ITERATIONS", p.text5);
  if (p.TipoCalculo >= 1 && p.TipoCalculo <= 6) w("CALCULATION METHOD", QString::number(p.TipoCalculo));
  // Options 1, 2, 3 of the window are the engine's criteria 3, 2, 1.
  w("EXIT CRITERIA", p.Csalida >= 1 && p.Csalida <= 3 ? QString::number(4 - p.Csalida) : QStringLiteral("0"));
  w("EXIT VALUE", QStringLiteral("1D-") + p.Vsalida);
  w("GRAPH POINTS", QString::number(kPuntosGrafica));
  if (g.ConCriterioPotencia) {
    if (EsNumerico(p.textextend2)) {
      w("FIT CRITERIA POW", p.textextend2);
      g.PotenciaCriterio = ANumero(p.textextend2);
    } else {
      w("FIT CRITERIA POW", QStringLiteral("2"));
    }
  } else {
    g.PotenciaCriterio = 2.0;
  }
}

}  // namespace

QString RadioCorteDat(double radio, double ancho) { return TextoCorto(radio - ancho); }

std::vector<ClaveDat> ClavesAjuste(PanelesAjuste& p, const QString& exponentes, const QString& radioAnterior) {
  estado().TipoDibujo = 0;
  Escritor w;
  int n = 0;
  // The Gaussian count is settled before the terms, as the panels show it.
  Escritor gto;
  const QStringList e = gaussianas(p, exponentes, radioAnterior, n, gto);
  terminos(p, w);
  recorte(p, w);
  w.claves.insert(w.claves.end(), gto.claves.begin(), gto.claves.end());
  montecarlo(p, e, n, w);
  metodo(p, w);
  return w.claves;
}

bool EscribirDat(const QString& ruta, const std::vector<ClaveDat>& claves, FalloArchivo* fallo) {
  QByteArray contenido;
  for (const ClaveDat& c : claves) contenido = ConClaveIni(contenido, c.seccion, c.clave, c.valor);
  const QString temporal = ruta + QStringLiteral(".part");
  const bool existia = QFileInfo(ruta).isFile();
  // A failed write is told of the file the user knows, which keeps what it
  // held.
  auto fallar = [&] {
    if (fallo && fallo->operacion == FalloArchivo::Operacion::Escribir) {
      fallo->ruta = ruta;
      fallo->conservado = existia;
    }
    QFile::remove(temporal);
    return false;
  };
  if (!BorrarArchivo(temporal, fallo) || !EscribirArchivoEntero(temporal, contenido, fallo)) return fallar();
  // rename(2) replaces the target in one step.
  errno = 0;
  if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) != 0) {
    if (fallo) *fallo = FalloDelSistema(FalloArchivo::Operacion::Escribir, ruta);
    return fallar();
  }
  return true;
}

}  // namespace krtview
