// Panels on the STO tab with the default lists, 2000 iterations and the exit
// value 1.0E-8, no method or option chosen, for the tests of the writers that
// take the set-up as a plain struct. (A fresh start's panels, method and
// options included, are PanelesIniciales().)
#pragma once

#include "setup/paneles_ajuste.h"

namespace krtview {

inline PanelesAjuste PanelesNuevoProyecto() {
  PanelesAjuste p;
  p.Text12 = p.Text2 = p.Text10 = p.Textextend1 = p.Text13 = p.Text14 = p.Text15 = p.Text17 = p.Text18 =
      QStringLiteral("1.0");
  p.Text1 = p.Text11 = p.Text16 = p.Text19 = QStringLiteral("0");
  p.Text20 = QStringLiteral("3");
  p.Text6 = QStringLiteral("25.0");
  p.Text3 = QStringLiteral("1");
  p.text4 = QStringLiteral("0");
  p.Text8 = QStringLiteral("1.0");
  p.text5 = QStringLiteral("2000");
  p.Combo1 = QStringLiteral("Romberg");
  p.Vsalida = QStringLiteral("8");
  return p;
}

}  // namespace krtview
