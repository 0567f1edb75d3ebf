// The front end's own evaluation of the model for the plots: the reference
// function F(r), its trimmed form and the fitted G(r), computed from the term
// table TerminosF, the fitted Gaussians TerminosG and the trimming settings
// of the shared state, into the working point tables AbscisasCurvas /
// OrdenadasCurvas (curve 1 F(r), 2 trimmed F(r), 3 G(r)).
//
//   PanelesCurvas p{estado_de_SSTab4, Text6, Text3, Check1};
//   estado().LimiteGrafica = estado().LimiteR / 1000;
//   CalcularCurvas(1000, 0.0, p);
//   CalcularCteNorm(p);
#pragma once

#include <QString>

#include "foundation/estado.h"

namespace krtview {

// What the evaluation reads of the panels.
struct PanelesCurvas {
  int SSTab4 = 0;   // function tab; 4 (tabulated data) keeps curves 1 and 2
  QString Text6;    // trimming radii
  QString Text3;    // number of Gaussians
  bool Check1 = false;  // trimming on
};

// C r^q |A - r|^p exp(-alpha r - beta r^2) of a term; a power 0 is 1, also
// at r = 0 and r = A.
double ValorTermino(const TerminoF& t, double r);

// The fall factor at r of a fall of width d > 0 ending at radius R: tipo "S"
// (soft, 1 - 10v^3 + 15v^4 - 6v^5) or "H" (hard, 1 - v^3), with
// v = (r - (R - d)) / d; 1 for any other type.
double FactorCaida(const QString& tipo, double r, double radio, double d);

// The trimmed F(x). One common radius (ModoRadioCorte): the sum of the terms,
// faded over the last DeltaRecorte before the largest radius of Text6. One
// radius per term: each term faded over its own delta before its own radius
// and 0 beyond that radius for the types "S", "H" and "T", as the engine cuts
// it.
double CalcY(double x, const QString& text6);

// Fills the three curves with n points from r0 on, step LimiteGrafica. On the
// tabulated-data tab curves 1 and 2 keep their points. Curve 2 ends at the
// largest radius with a drop to 0 and stays 0 beyond (its later points lie two
// places further on). Curve 1 on the S-BO tab drops to 0 beyond the largest
// radius; with one radius per term it counts each term up to its own radius.
void CalcularCurvas(int n, double r0, const PanelesCurvas& p);

// The upper r of the normalisation integral: the largest radius with trimming
// on, else twice the last r of curve 1.
double MayorLimite(const PanelesCurvas& p);

// CteNormCurva(1..3): 1 / the trapezoid integral of r^P y^2 over points
// 1..1000 whose left point is at most MayorLimite (P = PotenciaCriterio);
// 1.0 when that integral is not positive.
void CalcularCteNorm(const PanelesCurvas& p);

}  // namespace krtview
