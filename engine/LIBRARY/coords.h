// Coordinate conversions: CAR2POLAR, POLAR2CAR, SPHER2CAR.
//
// Indexing: 1-based; a point is an Array1<real> of three components in slots
// 1..3 (slot 0 unused). Output vectors are resized when shorter.
#pragma once

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// (x, y, z) -> (r, cos theta, phi); phi in [-pi, pi]. The origin gives
// (0, 0, pi/2); x with x·x = 0 takes phi = ±pi/2 by the sign of y.
void CAR2POLAR(const Array1<real>& CAR, Array1<real>& POL);

// (r, cos theta, phi) -> (x, y, z).
void POLAR2CAR(const Array1<real>& POL, Array1<real>& CAR);

// Prolate spheroidal (lambda, mu, phi) with foci at z = ±R/2 -> (x, y, z).
void SPHER2CAR(const Array1<real>& SPH, real R, Array1<real>& CAR);

}  // namespace krt
