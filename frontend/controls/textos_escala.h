// Texts of the plot's scale limits: a limit is shown with the digits it
// needs, up to six significant digits.
#pragma once

#include <QString>

namespace krtview {

// The limit to six significant digits, without trailing zeros (TextoCifras):
// "0", "7", "6.993", "-0.5", "0.000368", "123457"; in the exponent form
// below 1E-4 and from 1E+06 on, where a fixed text would show zeros that are
// no digits of the limit: "3.1734E-07", "1.03923E+07", "1E+09".
QString TextoLimiteEscala(double v);

// The widest texts TextoLimiteEscala gives for limits with a two-digit
// exponent, with their sign: the box holds any of them whole.
QStringList TextosLimiteMasAnchos();

}  // namespace krtview
