// Values of the reference function F(r), of F(r) with its trimming fall and of
// the fitted expansion G(r) at one radius, for the function-value window. The
// terms and the fall are those of the plot's model (main/modelo_curvas.h).
//
//   double f  = CalcularF(r, text6);
//   double fr = CalcularFrec(r, text6);
//   double g  = CalcularG(r, GaussianasLeidas());
#pragma once

#include <QString>

namespace krtview {

// F(r): every term with one radius for all; with one radius per term a term
// counts while r does not exceed its own radius.
double CalcularF(double r, const QString& listaRadios);

// F(r) trimmed as the plot draws it, and 0 beyond the largest radius of the
// list for the types "S", "H" and "T" (one radius for all terms; with one
// radius per term each term already ends at its own radius).
double CalcularFrec(double r, const QString& listaRadios);

// G(r) = Σ c r^n exp(-ζ r²) over the fitted Gaussians 1..m.
double CalcularG(double r, int m);

// Gaussians the last good run read: the filled slots of TerminosG from 1 on.
int GaussianasLeidas();

}  // namespace krtview
