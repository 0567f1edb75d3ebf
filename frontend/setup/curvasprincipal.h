// The three working curves of the main window's plot and their scaling:
// source curve 1 the reference function F(r), 2 the trimmed F(r), 3 the
// fitted G(r), with their points in estado().AbscisasCurvas/OrdenadasCurvas
// (points 1..1000) and their style texts. Pure computation on the shared
// state; the window passes the values of its three curve check boxes.
//
//   Seleccion sel{1, 0, 1};                 // values of Func_Dibujo(0..2)
//   EscalaCurvas(sel);                      // MaximoR, MaximoF, MaximoDist
//   double m = MaximoCurvas(sel);
//   auto d = LeerDescripcionGrafica(dib);   // titles and styles of the .DIB
//   LlenarCurvasDibujo(sel);                // CurvasPrincipal -> Curvas 1..n
//   LlenarCurvasDistribucion(sel);          // the same slots as N r^p F(r)^2
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace krtview {

// Values (0 or 1) of the three curve check boxes.
using Seleccion = std::array<int, 3>;

inline constexpr int kPuntosCurva = 1000;

// Number of selected curves and the source curve of each drawing slot.
int CurvasElegidas(const Seleccion& sel);
std::vector<int> FuentesDeDibujo(const Seleccion& sel);

// Largest point value of the selected source curves, never below 0.
double MaximoCurvas(const Seleccion& sel);

// Clears the computed points (unless the points hold loaded tabulated data)
// and every maximum.
void ReiniciarCurvas(bool datosTabulados);

// Raises the maxima of source curve s to cover its points 1..n.
void EnvolventeCurvas(int n, int s);

// The overall maxima from the per-curve maxima of the selected curves.
void EscalaCurvas(const Seleccion& sel);

// Largest number of a comma-separated list; 0 when none is positive.
double MayorValor(const QString& texto);

// Trapezoid integral of r^potencia·y² over the points of curve s, leaving out
// the intervals that start beyond limite.
double IntegralCuadradoCurva(int s, double potencia, double limite);

// Normalisation constant of the radial distribution of source curve s (the
// reciprocal of the integral of r²·F(r)² over the points); for curve 2 only
// the intervals starting at or below radioMaximo count. 0 when not positive.
double CteNormalizacion(int s, double radioMaximo);

// Titles and axis names of a graph description file. Reading it also loads
// the style texts of the three curves into the shared state.
struct DescripcionGrafica {
  QString titulo, ejeX, ejeY;
};
DescripcionGrafica LeerDescripcionGrafica(const QString& fichero);

// The two-point placeholder of the empty frame in drawing slots 1..n.
void LlenarMarcoVacio(int n);

// Copies the selected curves with their styles and legend places into
// CurvasPrincipal and Curvas (slots 1..n); sets MaximoF. Returns n.
int LlenarCurvasDibujo(const Seleccion& sel);

// The same slots in the distribution view: each value becomes
// CteNormCurva·r^PotenciaCriterio·F(r)², and the legends stand at MaximoDist,
// 0.95 and 0.9 of it. MaximoF is left as it was. Returns n.
int LlenarCurvasDistribucion(const Seleccion& sel);

// What a plot view shows: the functions as computed, or their radial
// distributions N·r^p·F(r)².
enum class Vista { Funciones, Distribuciones };

// The y caption of the functions view: "F(r)" whatever is checked, or
// following the curve boxes ("G(r)" when neither reference curve is checked,
// so that the fitted curve is shown alone).
enum class EjeFunciones { SiempreF, SegunCasillas };

// Caption of the y axis of a view: "D(F,r)" for the distributions; for the
// functions as eje chooses.
QString EjeYVista(const Seleccion& sel, Vista vista, EjeFunciones eje);

// Default styles of the three curves and empty legend titles.
void EstilosPorDefecto();

}  // namespace krtview
