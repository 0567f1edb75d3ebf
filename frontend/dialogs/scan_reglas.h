// Rules of the radius scan dialog that need no window.
//
//   QString por = FaltaScan(text1, text2, text3, estado().DeltaRecorte);
//   if (!por.isEmpty()) MsgBox(por);   // the scan cannot be taken
//   por = FaltaScanConCaida(estado(), AnchoCaida(estado(), 0));  // the scan set, against a fall
#pragma once

#include <QString>

#include "foundation/estado.h"

namespace krtview {

// Most steps a scan takes.
inline constexpr int kMaxPasosScan = 1000000;

// A whole number of steps from 1 to kMaxPasosScan, written without a point.
bool PasosScanValidos(const QString& pasos);

// Why OK cannot take the scan, in the current language, naming the box or
// the radius at fault; empty when it can: both radii numbers above 0, not
// below the fall width and different, and a whole number of steps.
QString FaltaScan(const QString& inicial, const QString& final, const QString& pasos, double anchoCaida);

// Why the radius scan the state holds cannot run with the fall width
// anchoCaida, in the current language: message 2320, then the rule and the
// radius at fault as FaltaScan words them; empty when no scan is set or its
// radii are above 0 and not below the width. The trimming options' OK (with
// the width it would store) and Calculate check it again.
QString FaltaScanConCaida(const Estado& g, double anchoCaida);

}  // namespace krtview
