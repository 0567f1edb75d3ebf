// Shared state of VEQ-KRTview: the variables every window and module reads and
// writes directly, gathered in one object with their historical names.
//
// Usage:
//   #include "foundation/estado.h"
//   auto& g = krtview::estado();
//   g.CarpetaProyecto = dir;               // plain member access, no setters
//   g.TerminosF[3].alfa = "1.5";           // tables are bounds-checked
//   g.Curvas[1].Puntos.ReDim(1000);        // growable point list, first index 1
//
// Rules:
// - Every member starts zeroed (0, false, "" or empty tables). The start-up
//   load and File > New rebuild the fit set-up from a fresh Estado
//   (ReiniciarAjuste, setup/ajuste_inicial.h): a member added here is part of
//   the set-up, reset by both, unless ReiniciarAjuste keeps it. Tests call
//   reiniciarEstado() to start from the zero state.
// - Flags are bool inside the program; writers of files turn them into the
//   -1/0 (or 1/0) the file formats use.
// - Values the original design kept as untyped numbers are double here.
// - Indexed tables keep their declared bounds (Tabla<T, Lo, Hi>) and throw
//   std::out_of_range on an index outside them.
// - The Monte Carlo tables hold 100 entries (0 To 99), one per possible
//   initial Gaussian.
#pragma once

#include <QString>

#include "foundation/tablas.h"

namespace krtview {

// A point of a plot, in the caller's units.
struct PuntoXY {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const PuntoXY&, const PuntoXY&) = default;
};

// One curve of the plot control's curve table (and of the main window's
// working curves). Integer fields keep the values of the graph description
// file: Visible is -1 for a drawn curve (only -1 counts).
struct Curva {
  int Visible = 0;
  int NumPuntos = 0;     // points used, counted from index 1
  int Marcas = 0;        // non-zero: a marker at every point
  int TipoAjuste = 0;    // curve kind 0..7
  int Grado = 0;         // degree (kinds 4..6) or number of terms (kind 7)
  int Grosor = 0;        // line width in pixels
  int TipoLinea = 0;     // pen style 0..6
  int Color = 0;         // colour index 0..15
  Arreglo<PuntoXY> Puntos{1};
  QString Titulo;        // legend caption
  double PosX = 0.0;     // legend placement (see the plot control)
  double PosY = 0.0;
  PuntoXY Minimo;        // bounding box, written by the plot control
  PuntoXY Maximo;
};

// One term of the function F(r) to fit; every field is a number as text.
struct TerminoF {
  QString alfa;
  QString beta;
  QString coeficiente;
  QString potenciaR;
  QString segundaPotenciaR;
  QString valorA;
  QString radioCorte;
  QString delta;
};

// One fitted Gaussian; every field is a number as text.
struct TerminoG {
  QString exponente;
  QString coeficiente;
  QString potenciaR;
};

// Largest number of languages the language menu offers.
inline constexpr int kMaxIdiomas = 8;

struct Estado {
  // ---- language (module idiomas) ----
  QString IdiomaActual;           // current language: the section of every lookup
  QString FicheroIdioma;          // full path of language.lng
  int NumIdiomas = 0;             // language sections in the file
  Arreglo<QString> ListaIdiomas{1};  // their names, 1 To NumIdiomas

  // ---- language and start-up ----
  bool CambioIdioma = false;      // a new current language was stored
  int PrincipalIniciado = 0;      // one-time guard of the main window's load

  // ---- project and folders ----
  QString CarpetaTrabajo;         // <Documents>/VEQ-KRT
  QString CarpetaProyecto;        // folder of the current project, ends with "/"; "" = none
  QString NombreProyecto;
  QString FicheroFDP;             // tabulated data file
  bool FDPAceptado = false;

  // ---- terms of F(r) and the fitted Gaussians ----
  Tabla<TerminoF, 0, 100> TerminosF;  // used 1 To 100
  int NumFuncionesF = 0;
  double NumeroFunciones = 0.0;
  Tabla<TerminoG, 0, 100> TerminosG;  // used 1 To 100
  QString ExpAutomaticos;          // "Y" or "N"
  Tabla<bool, 0, 100> ExpFijos;    // used 1 To 100
  bool ModoExpFijos = false;
  int TipoLista = 0;               // 1..6
  int ModoEntrada = 0;
  int FilasFuncionF = 0;
  double RecorteFuncionF = 0.0;

  // ---- trimming and the radius scan ----
  QString TipoRecorte;             // "S", "H" or "T"
  QString TipoRecorteAnterior;
  double DeltaRecorte = 0.0;
  double DeltaRecorteAnterior = 0.0;
  bool ModoRadioCorte = false;     // true: one radius for all terms
  bool ModoRadioCorteAnterior = false;
  bool RestaurarRadio = false;
  bool ScanActivo = false;
  bool ScanEnCurso = false;
  double RadioInicialScan = 0.0;
  double RadioFinalScan = 0.0;
  double IntervaloScan = 0.0;
  double IteracionesScan = 0.0;
  double LimiteR = 0.0;            // third line of "G(r).RES"

  // ---- Monte Carlo search (one entry per initial Gaussian) ----
  Tabla<double, 0, 99> IntervaloMCInicial;
  Tabla<double, 0, 99> IntervaloMCFinal;
  Tabla<bool, 0, 99> MCAplicado;
  bool MCModificado = false;
  bool MCPendiente = false;

  // ---- normalisation ----
  bool NormGTO = false;
  bool NormGTOAnterior = false;
  bool NormBO = false;
  bool NormBOAnterior = false;
  bool NormMenuPorDefecto = false;

  // ---- panels and the run ----
  QString PestanaAnterior;
  bool VeniaDeBO = false;
  bool VeniaDeFDP = false;
  bool ErrorCalculo = false;
  bool PararCalculo = false;
  bool ConCriterioPotencia = false;
  double PotenciaCriterio = 0.0;

  // ---- plot data: the three working curves F(r), trimmed F(r), G(r) ----
  Tabla<Curva, 1, 3> CurvasPrincipal;
  Tabla2<double, 0, 3, 0, 99999> AbscisasCurvas;
  Tabla2<double, 0, 3, 0, 99999> OrdenadasCurvas;
  int TipoDibujo = 0;              // 0 functions, 1 distributions
  Tabla<QString, 0, 3> TituloCurva;   // used 1 To 3
  Tabla<QString, 0, 3> PosXCurva;
  Tabla<QString, 0, 3> PosYCurva;
  Tabla<QString, 0, 3> FactorCurva;
  Tabla<QString, 0, 3> MarcasCurva;
  Tabla<QString, 0, 3> AjusteCurva;
  Tabla<QString, 0, 3> GrosorCurva;
  Tabla<QString, 0, 3> TipoLineaCurva;
  Tabla<QString, 0, 3> ColorCurva;
  Tabla<double, 0, 3> CteNormCurva;
  Tabla<double, 0, 3> MaximoRCurva;
  Tabla<double, 0, 3> MaximoFCurva;
  Tabla<double, 0, 3> MaximoDistCurva;
  double MaximoR = 0.0;
  double MaximoF = 0.0;
  double MaximoDist = 0.0;
  double LimiteGrafica = 0.0;
  bool OmitirActualiza = false;

  // ---- the plot control's curve table (20 curves, 1 To 20) ----
  Tabla<Curva, 1, 20> Curvas;

  // ---- periodic table and the Gaussian job ----
  int ModoConsultaTabla = 0;       // 1 browse, 0 pick an atom
  int VistaTabla = 0;
  QString AtomoElegido;
  QString TipoCapa;                // S, P, D, F, G, H, SP, PD or DF
  int NumCapa = 0;
  QString FicheroGjfElegido;
  QString CabeceraGjf;
  Tabla<QString, 0, 100> LineasAjuste;  // used 1 To 100
  QString FicheroGjfSalida;
  QString FicheroGjfGaussian;
  QString NombreResGjf;
  QString NombreOutGaussian;
  int EstadoGaussian = 0;          // 0 none, 1 input written, 2 set by the main window, 3 ran
  QString RutaGaussian;
  QString CarpetaGaussian;
  int PaginaExtras = 0;
};

// The one state object of the process.
Estado& estado();

// Puts every variable back to its zero value (for tests).
void reiniciarEstado();

}  // namespace krtview
