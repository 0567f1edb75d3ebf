// Front-end fuzz targets: headless services and the scratch folder as the
// project folder.
#pragma once

#include <QString>

#include "foundation/estado.h"
#include "foundation/servicios_falsos.h"
#include "fuzz_util.h"

namespace krt_fuzz {

inline void install_view() {
  static krtview::ServiciosFalsos services;
  krtview::estado().CarpetaProyecto = QString::fromStdString(scratch());
}

inline QString qpath(const std::string& p) { return QString::fromStdString(p); }

}  // namespace krt_fuzz
