#include "setup/formulas_funcion.h"

#include "setup/paneles_ajuste.h"

namespace krtview {

QString FormulaFuncion(int pestana, bool normalizada) {
  // The factor of each term after its coefficient and its power of r.
  QString factor;
  switch (pestana) {
    case kSTO: factor = QStringLiteral("e<sup>−α<sub>i</sub> r</sup>"); break;
    case kGTO: factor = QStringLiteral("e<sup>−β<sub>i</sub> r²</sup>"); break;
    case kGSTO: factor = QStringLiteral("e<sup>−α<sub>i</sub> r − β<sub>i</sub> r²</sup>"); break;
    case kSBO: factor = QStringLiteral("|A<sub>i</sub> − r|<sup>m<sub>i</sub></sup>"); break;
    default: return QString();
  }
  const QString c = normalizada ? QStringLiteral("N<sub>i</sub> C<sub>i</sub>") : QStringLiteral("C<sub>i</sub>");
  return QStringLiteral("F(r) = Σ ") + c + QStringLiteral(" r<sup>n<sub>i</sub></sup> ") + factor;
}

QString FormulaNormaSBO() {
  return QStringLiteral(
      "N<sub>i</sub> = 1 / √( ∫<sub>0</sub><sup>A<sub>i</sub></sup> r<sup>2n<sub>i</sub>+2</sup> "
      "|A<sub>i</sub> − r|<sup>2m<sub>i</sub></sup> dr )");
}

}  // namespace krtview
