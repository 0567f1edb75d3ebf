// The credit lines of the splash (the first four) and the About box (all
// five), messages 1441 to 1445 of the current language. They name the
// project's team only.
#pragma once

#include <QStringList>

#include "foundation/idiomas.h"

namespace krtview {

inline QStringList LineasCreditos() {
  QStringList l;
  for (int n = 1441; n <= 1445; ++n) l << Mensaje(n);
  return l;
}

}  // namespace krtview
