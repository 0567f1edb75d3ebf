/*
 * Builds the rich-text reference formulas of the analytic function tabs. TerminoFuncion joins the
 * coefficient, the power of r and the tab's own factor for one index. FormulaFuncion puts "F(r) =
 * Σ " before the term indexed "i", and an unknown tab gives an empty string.
 */
#include "setup/formulas_funcion.h"

#include "setup/paneles_ajuste.h"

namespace krtview {

QString TerminoFuncion(int pestana, const QString& indice, bool normalizada) {
  // The index is HTML-escaped, so a character such as "<" in indice shows as text rather than
  // being read as markup.
  const QString i = QStringLiteral("<sub>") + indice.toHtmlEscaped() + QStringLiteral("</sub>");
  // The factor of each term after its coefficient and its power of r.
  QString factor;
  switch (pestana) {
    case kSTO: factor = QStringLiteral("e<sup>−α") + i + QStringLiteral(" r</sup>"); break;
    case kGTO: factor = QStringLiteral("e<sup>−β") + i + QStringLiteral(" r²</sup>"); break;
    case kGSTO: factor = QStringLiteral("e<sup>−α") + i + QStringLiteral(" r − β") + i + QStringLiteral(" r²</sup>"); break;
    case kSBO: factor = QStringLiteral("|A") + i + QStringLiteral(" − r|<sup>m") + i + QStringLiteral("</sup>"); break;
    default: return QString();
  }
  // With normalizada the constant comes before the coefficient, e.g. index "2" gives
  // "N<sub>2</sub> C<sub>2</sub>".
  const QString c = (normalizada ? QStringLiteral("N") + i + QLatin1Char(' ') : QString()) + QStringLiteral("C") + i;
  return c + QStringLiteral(" r<sup>n") + i + QStringLiteral("</sup> ") + factor;
}

QString FormulaFuncion(int pestana, bool normalizada) {
  const QString termino = TerminoFuncion(pestana, QStringLiteral("i"), normalizada);
  // An empty term from an unknown tab stays empty, so no bare sum sign is shown.
  return termino.isEmpty() ? termino : QStringLiteral("F(r) = Σ ") + termino;
}

QString FormulaNormaSBO() {
  return QStringLiteral(
      "N<sub>i</sub> = 1 / √( ∫<sub>0</sub><sup>A<sub>i</sub></sup> r<sup>2n<sub>i</sub>+2</sup> "
      "|A<sub>i</sub> − r|<sup>2m<sub>i</sub></sup> dr )");
}

}  // namespace krtview
