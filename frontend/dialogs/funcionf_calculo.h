// Values of the reference function F(r), of F(r) with its trimming fall and of
// the fitted expansion G(r) at one radius, from the shared term tables.
//
//   AjusteRecorte a = AjusteRecorteActual(text6);   // trimming settings of now
//   double f  = CalcularF(r, a);
//   double fr = CalcularFrec(r, a);
//   double g  = CalcularG(r, m);                    // m fitted Gaussians
//   double p  = FactorCaida(r, R, delta, "S");
#pragma once

#include <QString>

#include "foundation/estado.h"

namespace krtview {

// Trimming settings an evaluation uses.
struct AjusteRecorte {
  bool radioTotal = true;    // one radius for all terms (ModoRadioCorte)
  QString tipo;              // "S", "H", "T" or anything else (no trimming)
  double delta = 0.0;        // common width (total mode)
  double radio = 0.0;        // common radius: the largest item of the radius list
};

// The settings of the shared state with the radius list of the main window.
AjusteRecorte AjusteRecorteActual(const QString& listaRadios);

// Value of term i at r: C |A - r|^p r^q exp(-α r - β r²), fields as numbers
// (|A - r|^p is r^p when A is 0; 0^0 is 1).
double ValorTermino(const TerminoF& t, double r);

// Fall factor at r for a radius R and a width δ: 1 up to R - δ, the soft
// (quintic) or hard (cubic) fall from R - δ to R, 0 beyond R. "T" cuts at R
// without a fall; any other kind applies no trimming (1 everywhere).
double FactorCaida(double r, double radio, double delta, const QString& tipo);

// F(r): every term in total mode; in per-term mode a term counts while r does
// not exceed its own radius.
double CalcularF(double r, const AjusteRecorte& ajuste);

// F(r) trimmed: total mode applies the fall of (R, δ) to the whole sum;
// per-term mode the fall of (Rᵢ, δᵢ) to each term.
double CalcularFrec(double r, const AjusteRecorte& ajuste);

// G(r) = Σ c r^n exp(-ζ r²) over the fitted Gaussians 1..m.
double CalcularG(double r, int m);

// Gaussians the last good run read: the filled slots of TerminosG from 1 on.
int GaussianasLeidas();

// Whether the last item of a comma-separated list may stand while typing: it
// is ".", "," or empty, or a number.
bool VerSiValido(const QString& entDatos);

}  // namespace krtview
