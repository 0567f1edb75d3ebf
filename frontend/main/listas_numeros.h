// Number lists of the main window: texts of numbers separated by ",", one
// number per term or Gaussian.
//
//   ElementosLista("1.5,,2")  -> {"1.5", "", "2"}   ElementosLista("") -> {}
//   MayorValor("3,abc,7.5")   -> 7.5                 MayorValor("-1,-2") -> 0
#pragma once

#include <QString>
#include <QStringList>

namespace krtview {

// The items of a list as they stand (no blanks removed); "" has none.
QStringList ElementosLista(const QString& lista);

// The largest number of the list; pieces that are not numbers are skipped;
// 0 when no piece is a positive number.
double MayorValor(const QString& lista);

}  // namespace krtview
