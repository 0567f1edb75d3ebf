/*
 * Keeps one state object, built on first use; a reset assigns it a fresh one.
 */
#include "foundation/estado.h"

namespace krtview {

Estado& estado() {
  static Estado e;
  return e;
}

void reiniciarEstado() { estado() = Estado(); }

}  // namespace krtview
