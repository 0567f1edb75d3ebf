// Number lists of the main window: texts of numbers separated by ",", one
// number per term or Gaussian.
//
//   ElementosLista("1.5,,2")  -> {"1.5", "", "2"}   ElementosLista("") -> {}
//   ConCeroInicial(".5,-.25,1")  -> "0.5,-0.25,1"
#pragma once

#include <QString>
#include <QStringList>

namespace krtview {

// The items of a list as they stand (no blanks removed); "" has none.
QStringList ElementosLista(const QString& lista);

// The list with every number that begins with its point (".5", "-.5")
// written with its zero ("0.5", "-0.5"), as the fit input and the project
// file hold it; every other item stays as it is.
QString ConCeroInicial(const QString& lista);

}  // namespace krtview
