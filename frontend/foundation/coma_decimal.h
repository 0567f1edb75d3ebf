// The decimal comma of a field that holds one decimal number: a comma typed,
// pasted or dropped into such a field is its decimal point, in every locale,
// so that what the field holds, and every file written from it, reads the
// same as with a typed point. In a number list the comma stays the separator
// of the items, and a field of one whole number refuses it as it refuses the
// point.
//
//   TeclaDeUnNumero(',')       -> '.'        the key a typed comma stands for
//   TeclaDeUnNumero('5')       -> '5'
//   TextoDeUnNumero("6,5")     -> "6.5"      a pasted text
//   TextoDeUnNumero("1,0E-3")  -> "1.0E-3"
//   TextoDeUnNumero("2,500")   -> "2,500"    2.5 or 2500: left for the check
#pragma once

#include <QString>

namespace krtview {

// The character a typed key puts into a one-number field: "," becomes ".";
// every other key (codes as the key filters see them) stays what it is.
int TeclaDeUnNumero(int tecla);

// A text that comes into a one-number field at once (pasted, dropped), every
// "," made "."; the field's own check then judges it as typed text (a second
// point, say). A thousands group (EsGrupoDeMiles: "2,500", "1,234") stays as
// it is, so that the check refuses it rather than a guess reading it.
QString TextoDeUnNumero(const QString& texto);

}  // namespace krtview
