// Texts of the plot's scale limits: a limit is shown with the digits it
// needs, never rounded to fewer than six significant digits.
#pragma once

#include <QString>

namespace krtview {

// The limit written by the pattern (####0.0000, 0.00E-00, #.00, ...) when
// that holds it to six significant digits; otherwise by the same pattern with
// as many more decimals as it needs: 0.000368 reads "0.000368" under
// ####0.0000, not "0.0004"; 3.1734E-07 reads "3.1734E-07" under 0.00E-00.
QString TextoLimiteEscala(double v, const QString& patron);

// The widest text TextoLimiteEscala gives under the scale boxes' own
// patterns, with its sign.
QString TextoLimiteMasAncho();

}  // namespace krtview
