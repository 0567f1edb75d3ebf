#include "setup/proyecto_krt.h"

#include <algorithm>
#include <cmath>

#include "foundation/escritura.h"
#include "foundation/estado.h"
#include "foundation/numeros.h"
#include "setup/gaussianas_proyecto.h"
#include "setup/listas_numeros.h"

namespace krtview {

namespace {

class Lineas {
 public:
  void operator()(const QString& linea) { texto_ += linea.toUtf8() + "\r\n"; }
  void operator()(const QString& clave, const QString& valor) { (*this)(clave + QLatin1Char('=') + valor); }
  void seccion(const char* nombre) {
    (*this)(marco());
    (*this)(QLatin1String(nombre));
    (*this)(marco());
  }
  QByteArray texto() const { return texto_; }

 private:
  static QString marco() { return QString(40, QLatin1Char('*')); }
  QByteArray texto_;
};

QString bit(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

int ParesDeRecorte(const PanelesAjuste& p, int terminosCalculados) {
  const Estado& g = estado();
  int pares = std::max(10, terminosCalculados);
  if (p.SSTab4 >= kSTO && p.SSTab4 < kFDP)
    for (const ColumnaTermino& c : ColumnasDeTerminos(p.SSTab4))
      if (c.campo) pares = std::max(pares, static_cast<int>(ElementosLista(p.*c.campo).size()));
  // A value reads back as the reader takes it: a number as its short text,
  // anything else as a fresh start's value.
  auto leido = [](const QString& v, const QString& fresco) { return EsNumerico(v) ? TextoCorto(ANumero(v)) : fresco; };
  const QString radioFresco = QStringLiteral("25"), anchoFresco = QStringLiteral("0");
  for (int i = 100; i > pares; --i)
    if (leido(g.TerminosF[i].radioCorte, radioFresco) != radioFresco ||
        leido(g.TerminosF[i].delta, anchoFresco) != anchoFresco) {
      pares = i;
      break;
    }
  return std::min(pares, 100);
}

QByteArray TextoProyecto(const PanelesAjuste& p) {
  Estado& g = estado();
  const bool automaticos = g.ExpAutomaticos != QLatin1String("N");
  const QStringList exponentes = automaticos ? QStringList() : ElementosLista(p.Text8);
  const int n = GaussianasDelProyecto(p.Text3, p.Text8, automaticos);
  Lineas w;

  w.seccion("[PROJECT PATH]");
  w("FILE NAME", g.NombreProyecto);
  w("FILE PATH", g.CarpetaProyecto);
  w.seccion("[MAIN OPTIONS]");
  w("TAB OPTIONS", QString::number(p.SSTab1));
  w("TAB GRAFICA", QString::number(p.SSTab2));
  w("NORMALIZED", bit(p.MenuNormFr));
  w(QString());

  w.seccion("[FIT TAB]");
  w("FUNCTION OPTION", QString::number(p.SSTab4));
  w(QStringLiteral("[STO]"));
  w("STOCi", p.Text12);
  w("STOALPHA", p.Text2);
  w("STOPOT", p.Text1);
  w(QStringLiteral("[GTO]"));
  w("GTOCi", p.Text10);
  w("GTOBETA", p.Textextend1);
  w("GTOPOT", p.Text11);
  w("NORMGTO", bit(g.NormGTO));
  w("NORMGTO_A", bit(g.NormGTOAnterior));
  w(QStringLiteral("[GSTO]"));
  w("GENCi", p.Text13);
  w("GENALPHA", p.Text14);
  w("GENBETA", p.Text15);
  w("GENPOT", p.Text16);
  w(QStringLiteral("[BO]"));
  w("BOCi", p.Text18);
  w("BO_A", p.Text17);
  w("BO_POTR", p.Text19);
  w("BO_Xi", p.Text20);
  w("NORMBO", bit(g.NormBO));
  w("NORMBO_A", bit(g.NormBOAnterior));
  w(QStringLiteral("[FDP]"));
  w("FDP DATA FILE", g.FicheroFDP);
  w("FDP ACCEPTED", bit(g.FDPAceptado));
  w(QString());

  w.seccion("[GTO TAB]");
  w("FITTING GTO NUMBER", p.Text3);
  w("XPOT", p.text4);
  w("ITERATIONS", p.text5);
  w("EXPONENTS", p.Text8);
  w("AUTOMATIC EXP", g.ExpAutomaticos);
  for (int i = 1; i <= n; ++i)
    w(QStringLiteral("FIXED EXP %1").arg(i), g.ExpFijos[i] ? QStringLiteral("Y") : QStringLiteral("N"));
  w(QString());

  w.seccion("[CUTTING TAB]");
  w("CUTTING OPTION", bit(p.Check1));
  w("RADIUS", p.Text6);
  w("WEIGHT", p.Text7);
  w("R_RECT", bit(g.ModoRadioCorte));
  w("R_RECT_A", bit(g.ModoRadioCorte));
  w("BOX", g.TipoRecorte);
  w("BOX_A", g.TipoRecorteAnterior);
  w("DELTA", TextoCorto(g.DeltaRecorte));
  w("DELTA_A", TextoCorto(g.DeltaRecorteAnterior));
  const int pares = ParesDeRecorte(p, g.NumFuncionesF);
  for (int i = 1; i <= pares; ++i) {
    w(QStringLiteral("FUNC_REC %1").arg(i), g.TerminosF[i].radioCorte);
    w(QStringLiteral("FUNC_DELTA %1").arg(i), g.TerminosF[i].delta);
  }
  // A reader refuses a file without it: no choice is the "none" option.
  w("CUTTING TYPE", QString::number(p.OpcionRecorte >= 0 && p.OpcionRecorte <= 2 ? p.OpcionRecorte : 2));
  w("RI", TextoCorto(g.RadioInicialScan));
  w("RF", TextoCorto(g.RadioFinalScan));
  w("NUM_IT", TextoCorto(g.IteracionesScan));
  w("INTR", TextoCorto(g.IntervaloScan));
  w("SCAN", bit(g.ScanActivo));
  w("SCAN_C", bit(g.ScanActivo));
  w("CRITERIA", QString::number(p.Csalida >= 1 && p.Csalida <= 3 ? p.Csalida : 0));
  w("EXIT", p.Vsalida);

  w.seccion("[OTHER TAB]");
  w(QStringLiteral("[GRAPH OPTIONS]"));
  w("DRAW1", QString::number(p.FuncDibujo[0]));
  w("DRAW2", QString::number(p.FuncDibujo[1]));
  w("DRAW3", QString::number(p.FuncDibujo[2]));
  w("DRAW TYPE", QString::number(g.TipoDibujo));
  w("INTEGRAL TYPE", p.Combo1);
  w(QStringLiteral("[MONTECARLO]"));
  w("MC OPTION", bit(p.Check3));
  w("MC NPOINTS", p.Combo2);
  if (g.ConCriterioPotencia) {
    w("WITH FIT CRITERIA ", QStringLiteral("1"));
    w("FIT CRITERIA POW ", p.textextend2);
  } else {
    w("WITH FIT CRITERIA ", QStringLiteral("0"));
  }
  w("MC TYPE", p.OPTMC == 0 ? QStringLiteral("UNIFORME") : QStringLiteral("TRIANGULAR"));
  w("MC MODIFYED", bit(g.MCModificado));
  if (!g.MCModificado) {
    for (int i = 0; i < n; ++i) {
      g.MCAplicado[i] = true;
      g.IntervaloMCInicial[i] = 0.0;
      if (i < exponentes.size() && EsNumerico(exponentes[i])) g.IntervaloMCFinal[i] = 2.0 * ANumero(exponentes[i]);
    }
  }
  for (int i = 1; i <= n; ++i) {
    w(QStringLiteral("MC INITIAL INTERVAL %1").arg(i), TextoCorto(g.IntervaloMCInicial[i - 1]));
    w(QStringLiteral("MC FINAL INTERVAL %1").arg(i), TextoCorto(g.IntervaloMCFinal[i - 1]));
    w(QStringLiteral("MC APPLYED %1").arg(i), bit(g.MCAplicado[i - 1]));
  }
  w(QStringLiteral("[METHOD]"));
  w("CALCULATION METHOD", QString::number(p.TipoCalculo >= 1 && p.TipoCalculo <= 6 ? p.TipoCalculo : 1));
  return w.texto();
}

bool GuardarProyecto(const QString& ruta, const PanelesAjuste& p, FalloArchivo* fallo) {
  return EscribirArchivoEntero(ruta, TextoProyecto(p), fallo);
}

}  // namespace krtview
