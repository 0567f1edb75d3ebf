// Rules of the radius scan dialog that need no window.
//
//   QString por = FaltaScan(text1, text2, text3, estado().DeltaRecorte);
//   if (!por.isEmpty()) MsgBox(por);   // the scan cannot be taken
//   por = FaltaScanConCaida(estado(), AnchoCaida(estado(), 0));  // the scan set, against a fall
//   por = FaltaPasoScan(5, 6.5, 1000000, 0);  // "" : radii 5, 5.0000015, ..., 6.5
//   QString paso = TextoPasoScan("5", "5.3", 3);  // "0.1"; from 5.3 to 5, "-0.1"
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
// below the fall width and different, a whole number of steps, and a step
// each radius can be written at (FaltaPasoScan).
QString FaltaScan(const QString& inicial, const QString& final, const QString& pasos, double anchoCaida);

// The step between the radii, (final - inicial) / pasos, with its sign (a
// scan downward steps by a negative number), as the decimal number it is,
// with up to 15 significant digits (TextoCorto): the two texts are
// subtracted exactly as written, so that 5 to 5.3 in 3 steps reads 0.1, 5.3
// to 5 -0.1 and 5 to 5.000002 in 4 steps 5E-07, without the noise of
// subtracting their binary values. Texts that are not numbers count as 0.
QString TextoPasoScan(const QString& inicial, const QString& final, double pasos);

// Why the scan from inicial to final in pasos steps cannot run at its step
// (RadiosScan), in the current language: message 2450, the step (message
// 1402, TextoPasoScan of the radii's shortest texts) and what to do
// (message 2451). It cannot when the step is below one
// unit of the 15th significant digit of the larger radius (the digits a
// radius is written with), or when two successive radii would be written the
// same, into the radius box (TextoRadioScan) or as the fit input file's
// trimming radius with the fall width anchoCaida (RadioCorteDat). Empty when
// every radius is written as its own number; also for pasos below 1.
QString FaltaPasoScan(double inicial, double final, int pasos, double anchoCaida);

// Why the radius scan the state holds cannot run with the fall width
// anchoCaida, in the current language: message 2320, then the rule and the
// radius at fault as FaltaScan words them; empty when no scan is set or its
// radii are above 0 and not below the width. The trimming options' OK (with
// the width it would store) and Calculate check it again.
QString FaltaScanConCaida(const Estado& g, double anchoCaida);

// What a scan's run at radio that could not start (its fit input not
// written, an earlier result not removed, the engine not started) leaves on
// show, in the current language: the scan stopped before radio, and the
// window shows the results of radioBueno, the last radius that ended well,
// which the folder still holds (messages 2925 and 2926).
QString TextoScanDetenidoAntes(const QString& radio, const QString& radioBueno);

}  // namespace krtview
