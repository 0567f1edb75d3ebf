// Words for an entry that must hold one number, and the one shape of a comma
// that is never read as a decimal comma: an English spreadsheet's thousands
// group, which another program reads as a decimal comma.
//
//   EsGrupoDeMiles("2,500")      -> true    2.5 or 2500: never guessed
//   EsGrupoDeMiles("0,500")      -> false   no group starts with 0: 0.5
//   EsGrupoDeMiles("6,25")       -> false   a decimal comma
//   Entrecomillado("abc")        -> "\"abc\""
//   Entrecomillado("\"1,5\"")    -> "\"1,5\""   already in its own quotes
//   FaltaDeNumero("")            -> "the box is empty."
//   FaltaDeNumero("2,500")       -> "\"2,500\" could be ...: write 2.5 or 2500."
//   FaltaDeNumero("1.5")         -> ""      a number
#pragma once

#include <QString>

namespace krtview {

// The text, blanks around it aside, is an optional sign, one to three digits
// not starting with 0, its only comma and exactly three digits, with no point
// and no exponent: "2,500", "-1,234", "100,000" (2.5 or 2500, and so on).
// Two commas make no number at all and are left to the check of one.
bool EsGrupoDeMiles(const QString& texto);

// The text between double quotes, unless it already opens and closes with
// one (as a spreadsheet quotes a field): then as it is.
QString Entrecomillado(const QString& texto);

// What keeps an entry from being one number, in the current language: it is
// empty (or blank), it is a thousands group (with the numbers to write
// instead), or it is not a number (quoted as it stands). Empty when it is a
// number (EsNumerico).
QString FaltaDeNumero(const QString& texto);

}  // namespace krtview
