// The credit lines of the splash (the first four) and the About box (all
// five). They name the project's team only.
#pragma once

#include <QStringList>

namespace krtview {

inline QStringList LineasCreditos() {
  return {QStringLiteral("Design and programming: the VEQ-KRT developers"),
          QStringLiteral("Fitting engine in quadruple precision"),
          QStringLiteral("Graphical front end for Linux desktops"),
          QStringLiteral("Copyright \u00A9 the VEQ-KRT authors"),
          QStringLiteral("With thanks to every user who reported a problem")};
}

}  // namespace krtview
