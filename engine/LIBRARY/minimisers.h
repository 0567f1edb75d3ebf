// Minimisers: downhill simplex (AMOEBA, AMOTRY), Powell's direction set
// (POWELL) with its line search (LINMIN, MNBRAK, BRENT, F1DIM), and
// Polak-Ribiere conjugate gradients (FRPRMN).
//
// Indexing: 1-based. Vectors are Array1 with slot 0 unused; tables are
// Matrix1 (column after column, element (i, j) is row i, column j).
//
// The objective and its gradient are callables. The objective receives a
// vector x(1..n) (slot 0 unused: a work vector of size n + 1, or the caller's
// own start point P as passed) and returns its value; the gradient receives
// x(1..n) and fills g(1..n) (g has size n + 1). The routines keep no state
// between calls; work storage is sized from n, and any n >= 1 is served.
#pragma once

#include <cstdint>
#include <functional>

#include "GLOBAL/global.h"
#include "quad.h"

namespace krt {

using Objective = std::function<real(const Array1<real>&)>;
using Gradient = std::function<void(const Array1<real>&, Array1<real>&)>;
using Function1 = std::function<real(real)>;
// Called by a minimiser after each of its iterations with its lowest point so
// far and the objective there; true ends the search at once.
using IterationEnd = std::function<bool(const Array1<real>&, real)>;

// ---- Downhill simplex -------------------------------------------------------

// P: rows 1..NDIM+1 are the vertices, columns 1..NDIM the variables; Y(i) is
// the objective at vertex i (the caller fills all NDIM + 1). FTOL: the search
// ends when the distance between the highest and the lowest vertex falls
// below it (the lowest vertex is then swapped into row 1). ITER: in, the
// budget of objective evaluations; out, the evaluations counted (less than the
// budget only when FTOL ended the search, else at least the budget and at most
// the budget plus NDIM + 1). AFTER (if set) is told the lowest vertex after
// each step of the simplex.
void AMOEBA(Matrix1& P, Array1<real>& Y, std::int32_t NDIM, real FTOL, std::int32_t& ITER, const Objective& FUNK,
            const IterationEnd& AFTER = nullptr);

// One trial point: vertex IHI moved to c + FAC·(P(IHI) - c), c the centroid of
// the other vertices; replaces vertex IHI (and updates the vertex sums PSUM)
// when lower. Returns the trial value.
real AMOTRY(Matrix1& P, Array1<real>& Y, Array1<real>& PSUM, std::int32_t NDIM, std::int32_t IHI, real FAC,
            const Objective& FUNK);

// ---- Powell's direction set and line search ---------------------------------

// P(1..N): start point, on return the lowest point found. XI: columns 1..N are
// the directions, updated in place. FTOL: relative decrease below which the
// search ends. ITER: in, the budget of iterations; out, the iterations started
// (1 when the budget was 0 or less). FRET: the objective at the returned P.
// AFTER (if set) is told P after each iteration that does not end the search.
void POWELL(Array1<real>& P, Matrix1& XI, std::int32_t N, real FTOL, std::int32_t& ITER, real& FRET,
            const Objective& FUNK, const IterationEnd& AFTER = nullptr);

// Moves P(1..N) to the minimum along XI(1..N); XI comes back scaled to the
// displacement made and FRET is the objective at the new P.
void LINMIN(Array1<real>& P, Array1<real>& XI, std::int32_t N, real& FRET, const Objective& FUNK);

// The line of one line search: the objective at PCOM + t·XICOM.
struct LineBlock {
  std::int32_t NCOM = 0;
  Array1<real> PCOM;
  Array1<real> XICOM;
  const Objective* FUNK = nullptr;
};

// The objective at the point of parameter X on the line.
real F1DIM(const LineBlock& line, real X);

// From the parameters AX, BX, finds AX, BX, CX with F(BX) below F(AX) and
// F(CX), and their values FA, FB, FC. The expansion is bounded: after
// MNBRAK_MAX_STEPS steps without a rise the last triple is returned.
void MNBRAK(real& AX, real& BX, real& CX, real& FA, real& FB, real& FC, const Function1& F);
constexpr int MNBRAK_MAX_STEPS = 100;

// Brent's method on the bracket AX, BX, CX with relative tolerance TOL; XMIN
// is the parameter of the minimum found and the result F(XMIN). After 100
// iterations it tells the LineSearchNotice alive on its thread, if any, and
// returns its best point; it prints nothing itself and never waits for input.
real BRENT(real AX, real BX, real CX, real TOL, real& XMIN, const Function1& F);

// What BRENT does, on the thread that makes this object, when it uses up its
// iterations while the object lives: NOTICE is called (the engine's run puts
// its console message there). An inner notice stands in for an outer one
// until it goes.
class LineSearchNotice {
 public:
  explicit LineSearchNotice(std::function<void()> notice);
  ~LineSearchNotice();
  LineSearchNotice(const LineSearchNotice&) = delete;
  LineSearchNotice& operator=(const LineSearchNotice&) = delete;

  // Calls the innermost notice alive on the calling thread; none: nothing.
  static void tell();

 private:
  std::function<void()> notice_;
  LineSearchNotice* outer_;
};

// ---- Polak-Ribiere conjugate gradients --------------------------------------

// P(1..N): start point, on return the lowest point found. FTOL: relative
// decrease below which the search ends. ITER: in, the budget of iterations;
// set to k at the start of iteration k (not written when the budget is 0 or
// less). FRET: the objective at the returned P (not written when the budget is
// 0 or less). A zero gradient ends the search without a line search. AFTER
// (if set) is told P after each iteration that does not end the search.
void FRPRMN(Array1<real>& P, std::int32_t N, real FTOL, std::int32_t& ITER, real& FRET, const Objective& FUNK,
            const Gradient& DFUNK, const IterationEnd& AFTER = nullptr);

}  // namespace krt
