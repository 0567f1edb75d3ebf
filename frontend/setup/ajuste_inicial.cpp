#include "setup/ajuste_inicial.h"

#include <utility>

namespace krtview {

PanelesAjuste PanelesIniciales() {
  PanelesAjuste p;
  p.SSTab1 = p.SSTab2 = 0;
  p.SSTab4 = kSTO;
  p.Text12 = p.Text2 = p.Text10 = p.Textextend1 = p.Text13 = p.Text14 = p.Text15 = p.Text17 = p.Text18 =
      QStringLiteral("1.0");
  p.Text1 = p.Text11 = p.Text16 = p.Text19 = QStringLiteral("0");
  p.Text20 = QStringLiteral("3");
  p.MenuNormFr = false;
  p.Text6 = QStringLiteral("25.0");
  p.Check1 = false;
  p.Text7.clear();
  p.Text3 = QStringLiteral("1");
  p.text4 = QStringLiteral("0");
  p.Text8 = QStringLiteral("1.0");
  p.text5 = QStringLiteral("500");
  p.Check3 = true;
  p.OPTMC = 0;
  p.Combo2 = QStringLiteral("100");
  p.TipoCalculo = 1;
  p.Csalida = 1;
  p.Vsalida = QStringLiteral("10");
  p.textextend2 = QStringLiteral("2");
  p.Combo1 = QStringLiteral("Romberg");
  p.FuncDibujo = {1, 0, 1};
  p.OpcionRecorte = 2;
  return p;
}

void ReiniciarAjuste(Estado& g) {
  Estado f;

  // What is not the fit set-up.
  f.IdiomaActual = std::move(g.IdiomaActual);
  f.FicheroIdioma = std::move(g.FicheroIdioma);
  f.NumIdiomas = g.NumIdiomas;
  f.ListaIdiomas = std::move(g.ListaIdiomas);
  f.CambioIdioma = g.CambioIdioma;
  f.PrincipalIniciado = g.PrincipalIniciado;
  f.CarpetaTrabajo = std::move(g.CarpetaTrabajo);
  f.CarpetaProyecto = std::move(g.CarpetaProyecto);
  f.NombreProyecto = std::move(g.NombreProyecto);
  f.CurvasPrincipal = std::move(g.CurvasPrincipal);
  f.AbscisasCurvas = std::move(g.AbscisasCurvas);
  f.OrdenadasCurvas = std::move(g.OrdenadasCurvas);
  f.TituloCurva = std::move(g.TituloCurva);
  f.PosXCurva = std::move(g.PosXCurva);
  f.PosYCurva = std::move(g.PosYCurva);
  f.FactorCurva = std::move(g.FactorCurva);
  f.MarcasCurva = std::move(g.MarcasCurva);
  f.AjusteCurva = std::move(g.AjusteCurva);
  f.GrosorCurva = std::move(g.GrosorCurva);
  f.TipoLineaCurva = std::move(g.TipoLineaCurva);
  f.ColorCurva = std::move(g.ColorCurva);
  f.CteNormCurva = g.CteNormCurva;
  f.MaximoRCurva = g.MaximoRCurva;
  f.MaximoFCurva = g.MaximoFCurva;
  f.MaximoDistCurva = g.MaximoDistCurva;
  f.MaximoR = g.MaximoR;
  f.MaximoF = g.MaximoF;
  f.MaximoDist = g.MaximoDist;
  f.LimiteGrafica = g.LimiteGrafica;
  f.OmitirActualiza = g.OmitirActualiza;
  f.Curvas = std::move(g.Curvas);
  f.ModoConsultaTabla = g.ModoConsultaTabla;
  f.VistaTabla = g.VistaTabla;
  f.AtomoElegido = std::move(g.AtomoElegido);
  f.TipoCapa = std::move(g.TipoCapa);
  f.NumCapa = g.NumCapa;
  f.FicheroGjfElegido = std::move(g.FicheroGjfElegido);
  f.CabeceraGjf = std::move(g.CabeceraGjf);
  f.LineasAjuste = std::move(g.LineasAjuste);
  f.FicheroGjfSalida = std::move(g.FicheroGjfSalida);
  f.FicheroGjfGaussian = std::move(g.FicheroGjfGaussian);
  f.NombreResGjf = std::move(g.NombreResGjf);
  f.NombreOutGaussian = std::move(g.NombreOutGaussian);
  f.EstadoGaussian = g.EstadoGaussian;
  f.RutaGaussian = std::move(g.RutaGaussian);
  f.CarpetaGaussian = std::move(g.CarpetaGaussian);
  f.PaginaExtras = g.PaginaExtras;

  // The fresh set-up; every other field stays at its zero value.
  for (int i = 1; i <= 100; ++i) {
    f.TerminosF[i].radioCorte = QStringLiteral("25");
    f.TerminosF[i].delta = QStringLiteral("0");
  }
  f.NumeroFunciones = 1;
  f.ExpAutomaticos = QStringLiteral("N");
  f.TipoRecorte = QStringLiteral("N");
  f.TipoRecorteAnterior = QStringLiteral("T");
  f.ModoRadioCorte = f.ModoRadioCorteAnterior = true;
  for (int k = 0; k <= 9; ++k) {
    f.IntervaloMCInicial[k] = 1.0;
    f.IntervaloMCFinal[k] = 2.0;
    f.MCAplicado[k] = true;
  }
  f.MCPendiente = true;
  f.NormBO = f.NormBOAnterior = true;
  f.NormMenuPorDefecto = true;
  g = std::move(f);
}

}  // namespace krtview
