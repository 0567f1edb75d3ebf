// Rules of the trimming options dialog that need no window.
//
//   int n = VerNumFuncionF(pestana, text2, textextend1, text14, text15);
//   double R = RadioDelTermino(text6, 3);   // item 3 of the radii, 25 when missing
//   double d = LimitarAncho(60, 25);        // 25: 0 <= width <= R
//   QString tipo = TipoAceptado(opcion, suma); // "S", "H" or "T"
//   if (!AnchoAdmitido(text1)) MsgBox(TextoAnchoRechazado(text1, termino));
#pragma once

#include <QString>

namespace krtview {

// Radius a missing item of the per-term radius list stands for.
inline constexpr double kRadioPorDefecto = 25.0;

// Terms defined on the function-type tab: items of the α list on STO, of the
// β list on GTO, the larger of the α and β counts on GSTO, 0 on S-BO and FDP.
int VerNumFuncionF(int pestana, const QString& text2, const QString& textextend1, const QString& text14,
                   const QString& text15);

// Radius of term n (from 1) in per-term mode: the number of item n of the
// radius list, 25 when the list has no such item or it is not a number.
double RadioDelTermino(const QString& listaRadios, int n);

// The width kept within 0 <= width <= radio.
double LimitarAncho(double ancho, double radio);

// Bounds of the term chooser: 1 .. min(terms, 100), at least 1.
int MaximoTermino(int terminos);

// The fall type on accept: opcion 0 soft, 1 hard, 2 none; with no width
// (suma 0) the type is none.
QString TipoAceptado(int opcion, double sumaAnchos);

// A width OK can store: a number of 0 or more (one above the radius is cut
// to the radius).
bool AnchoAdmitido(const QString& texto);

// The refusal of a width in the current language: the rule, then the width
// as typed, with its term Fn(r) in per-term mode (termino 0: all terms).
QString TextoAnchoRechazado(const QString& texto, int termino);

}  // namespace krtview
