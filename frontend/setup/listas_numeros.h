// Number lists of the main window: texts of numbers separated by ",", one
// number per term or Gaussian.
//
//   ElementosLista("1.5,,2")  -> {"1.5", "", "2"}   ElementosLista("") -> {}
#pragma once

#include <QString>
#include <QStringList>

namespace krtview {

// The items of a list as they stand (no blanks removed); "" has none.
QStringList ElementosLista(const QString& lista);

}  // namespace krtview
