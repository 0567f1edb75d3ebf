// Decay radius of an analytic reference function.
#pragma once

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

// The radius beyond which F(r) is negligible; also sets GRAPH_RMAX, the upper
// radius of the plots. Terms without an exponential factor give the largest
// A value (GRAPH_RMAX twice that). Otherwise integer radii r = 1, 2, ... are
// tried on the sum of the terms' absolute values |C exp(-alpha r - beta r^2)
// r^p| (so a negative function or one with a node decays properly):
// GRAPH_RMAX is the first r with sum <= 1e-3, the result one more than the
// first r with sum <= 1e-8, at most 10000. Reads the terms as read from the
// input (powers not exchanged); ignores trimming.
real GET_LMAX_GAUSS(GLOBAL& s);

}  // namespace krt
