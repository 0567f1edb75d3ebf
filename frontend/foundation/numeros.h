// Number and text rules of the front end, always in the C locale ("." as the
// decimal point), whatever the user's regional settings are.
//
//   EsNumerico(" 12.5 ")  -> true      numeric test of a text
//   Val("12abc")          -> 12        leading value of a text (0 when none)
//   RedondearPar(2.5)     -> 2         whole number, halves to the even neighbour
//   EnteroDeTexto("3.5")  -> 4         whole-number value of a numeric text
//   Formato(0.5, "0.0000") -> "0.5000" the digit patterns of the windows
//   TextoCorto(25.0)      -> "25"      shortest text of a number
//   TextoCifras(10392304.85, 6) -> "1.03923E+07"  the number to 6 significant digits
//   TextoFijo(5.0000015, 6) -> "5.0000015"  every digit of TextoCorto, at least 6 decimals, no exponent
//   TextoExacto(0.1 + 0.2) -> "0.30000000000000004"  shortest text that reads back as the number
//   FechaMDA(date)        -> "03-07-2026"
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace krtview {

// Numeric test: optional blanks, an optional sign, digits with at most one
// "." (at least one digit), an optional exponent (E or D, optional sign,
// digits), optional blanks. "," is never part of a number (it separates
// list items). An empty text is not numeric.
bool EsNumerico(const QString& texto);

// Value of a numeric text (0 when the text is not numeric).
double ANumero(const QString& texto);

// Leading value: blanks, tabs and line feeds are ignored; the longest leading
// number (sign, digits, ".", exponent) is read; 0 when there is none.
double Val(const QString& texto);

// Whole number nearest to v, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long long RedondearPar(double v);

// Whole-number value of a numeric text, halves to even; nullopt when the text
// is not numeric or the value does not fit an int.
std::optional<int> EnteroDeTexto(const QString& texto);

// Number with a digit pattern: "0" a digit or zero, "#" a digit or nothing,
// "." the decimal point, "," between integer placeholders groups thousands,
// "E+"/"E-" (or "e+"/"e-") an exponent (sign always / only when negative)
// with at least as many digits as placeholders follow it. Rounding is to the
// digits shown, halves away from zero, on the number's 15-digit decimal form.
// Other characters before or after the placeholders are copied.
QString Formato(double v, const QString& patron);

// Shortest text of a number with up to 15 significant digits: "25", "0.5",
// "-1.25", "1E-05", "1.5E+20" (exponent form below 1E-4 and from 1E15 on).
QString TextoCorto(double v);

// The number rounded to `cifras` (1 to 15) significant digits, halves away
// from zero on its 15-digit decimal form, in the layout of TextoCorto with
// no trailing zeros: "7", "6.993", "0.000368", "-250000". The exponent form
// stands below 1E-4 ("3.1734E-07") and where the whole part would need more
// digits than `cifras`, whose last ones would be no digits of the number
// ("1.03923E+07" for 10392304.85 to 6 digits, "1E+09").
QString TextoCifras(double v, int cifras);

// The number with no exponent, at least `decimales` decimals and all the 15
// significant digits TextoCorto keeps, trailing zeros beyond `decimales`
// dropped: TextoFijo(2, 6) -> "2.000000", TextoFijo(5.0000015, 6) ->
// "5.0000015", TextoFijo(10.0 / 3, 6) -> "3.33333333333333". It reads back as
// the number TextoCorto gives, and equals Formato(v, "#0.000000") for
// decimales 6 wherever that pattern holds the 15 digits.
QString TextoFijo(double v, int decimales);

// Shortest text that reads back (EsNumerico, ANumero) as exactly v, in the
// layout of TextoCorto: "0.246", "25", "1E-05", "0.30000000000000004". A
// field that shows a number the program will use shows it with this form, so
// that leaving the field untouched keeps the number.
QString TextoExacto(double v);

// A date as mm-dd-yyyy.
QString FechaMDA(const QDate& fecha);

}  // namespace krtview
