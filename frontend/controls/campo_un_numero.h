// A line edit made a field of one decimal number: a comma the user pastes,
// drops or types into it becomes its decimal point (foundation/coma_decimal.h),
// before the field's own change handlers see the text; what the program
// writes into the field stays as written. A field's key filter judges a typed
// comma as the point it stands for (TeclaDeUnNumero, JuzgarTecla) and may refuse it there.
//
//   CampoDeUnNumero(Text1);                                      // always
//   CampoDeUnNumero(Text6, [] { return estado().ModoRadioCorte; });  // while it holds one number
#pragma once

#include <functional>

class QLineEdit;

namespace krtview {

// mientras, when given, tells whether the field holds one number now (a
// field that holds a list at other times keeps its commas then).
void CampoDeUnNumero(QLineEdit* campo, std::function<bool()> mientras = {});

}  // namespace krtview
