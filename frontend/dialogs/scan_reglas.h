// Rules of the radius scan dialog that need no window.
//
//   QString por = FaltaScan(text1, text2, text3, estado().DeltaRecorte);
//   if (!por.isEmpty()) MsgBox(por);   // the scan cannot be taken
#pragma once

#include <QString>

namespace krtview {

// Most steps a scan takes.
inline constexpr int kMaxPasosScan = 1000000;

// A whole number of steps from 1 to kMaxPasosScan, written without a point.
bool PasosScanValidos(const QString& pasos);

// Why OK cannot take the scan, in the current language, naming the box or
// the radius at fault; empty when it can: both radii numbers above 0, not
// below the fall width and different, and a whole number of steps.
QString FaltaScan(const QString& inicial, const QString& final, const QString& pasos, double anchoCaida);

}  // namespace krtview
