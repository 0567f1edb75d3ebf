// Coordinate conversions. 1-based: a point is slots 1..3 of an Array1.
#include "LIBRARY/coords.h"

namespace krt {

namespace {

// Grows a vector shorter than four slots to four, new slots zero, so slots 1..3 can be written;
// longer vectors are left as they are.
void ensure3(Array1<real>& v) {
  if (v.size() < 4) v.resize(4, real(0));
}

}  // namespace

void CAR2POLAR(const Array1<real>& CAR, Array1<real>& POL) {
  // The input is read into locals before the output is resized or written, so CAR and POL may be
  // the same vector.
  const real x = CAR[1], y = CAR[2], z = CAR[3];
  ensure3(POL);
  const real r = sqrt(x * x + y * y + z * z);
  POL[1] = r;
  POL[2] = r == 0 ? real(0) : z / r;
  real phi = y >= 0 ? M_PIq / 2 : -M_PIq / 2;
  if (x * x > 0) phi = atan2(y, x);
  POL[3] = phi;
}

void POLAR2CAR(const Array1<real>& POL, Array1<real>& CAR) {
  const real r = POL[1], c = POL[2], phi = POL[3];
  ensure3(CAR);
  // r sin theta, with sin theta = sqrt(1 - cos^2 theta), which is never negative for theta in [0,
  // pi].
  const real s = r * sqrt(1 - c * c);
  CAR[1] = s * cos(phi);
  CAR[2] = s * sin(phi);
  CAR[3] = r * c;
}

void SPHER2CAR(const Array1<real>& SPH, real R, Array1<real>& CAR) {
  const real lambda = SPH[1], mu = SPH[2], phi = SPH[3];
  ensure3(CAR);
  // Distance from the z axis; for example R = 2, lambda = 2, mu = 0 gives t = sqrt(3) and z = 0.
  const real t = R * sqrt((lambda * lambda - 1) * (1 - mu * mu)) / 2;
  CAR[1] = t * cos(phi);
  CAR[2] = t * sin(phi);
  CAR[3] = R * lambda * mu / 2;
}

}  // namespace krt
