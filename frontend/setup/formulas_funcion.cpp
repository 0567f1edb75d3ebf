#include "setup/formulas_funcion.h"

#include "setup/paneles_ajuste.h"

namespace krtview {

QString FormulaFuncion(int pestana, bool normalizada) {
  const QString c = normalizada ? QStringLiteral("N<sub>i</sub> C<sub>i</sub>") : QStringLiteral("C<sub>i</sub>");
  const QString potencia = QStringLiteral(" r<sup>n<sub>i</sub></sup> ");
  switch (pestana) {
    case kSTO:
      return QStringLiteral("F(r) = Σ ") + c + potencia + QStringLiteral("e<sup>−α<sub>i</sub> r</sup>");
    case kGTO:
      return QStringLiteral("F(r) = Σ ") + c + potencia + QStringLiteral("e<sup>−β<sub>i</sub> r²</sup>");
    case kGSTO:
      return QStringLiteral("F(r) = Σ ") + c + potencia +
             QStringLiteral("e<sup>−α<sub>i</sub> r − β<sub>i</sub> r²</sup>");
    case kSBO:
      return QStringLiteral("F(r) = Σ ") + c + potencia + QStringLiteral("|A<sub>i</sub> − r|<sup>m<sub>i</sub></sup>");
    default:
      return QString();
  }
}

QString FormulaNormaSBO() {
  return QStringLiteral(
      "N<sub>i</sub> = 1 / √( ∫<sub>0</sub><sup>A<sub>i</sub></sup> r<sup>2n<sub>i</sub>+2</sup> "
      "|A<sub>i</sub> − r|<sup>2m<sub>i</sub></sup> dr )");
}

}  // namespace krtview
