// Downhill simplex, Powell's direction set with Brent line search, and
// Polak-Ribiere conjugate gradients. 1-based indices: vectors are Array1 with
// slot 0 unused, tables Matrix1 (column after column).
#include "LIBRARY/minimisers.h"

#include <utility>

namespace krt {

namespace {

// Constants written in single precision, widened.
const real GOLD = from_float(1.618034f);
// Largest parabolic step MNBRAK allows, as a multiple of CX − BX.
const real GLIMIT = 100;
// Smallest magnitude allowed for the parabola denominator in MNBRAK, so q − r near 0 never divides
// by zero.
const real TINY = from_float(1.0E-20f);
// Golden-section fraction 1 − 1/GOLD, used for BRENT's fallback step into the larger segment.
const real CGOLD = from_float(0.381966f);
// Absolute part of BRENT's tolerance, so a minimum at parameter 0 still converges; FRPRMN's stop
// test also uses it.
const real ZEPS = from_float(1.0E-10f);
const real LINE_TOL = from_float(1.0E-4f);
const int BRENT_ITMAX = 100;

// Gives the magnitude of a with the sign of b; b = 0 counts as positive.
real sign_of(real a, real b) { return b < 0 ? -abs(a) : abs(a); }

// The innermost LineSearchNotice alive on this thread.
thread_local LineSearchNotice* innermost_notice = nullptr;

}  // namespace

// Pushes this object onto the thread's chain, and the destructor pops it. Notices must therefore
// end in reverse order of creation, which scoped objects guarantee.
LineSearchNotice::LineSearchNotice(std::function<void()> notice)
    : notice_(std::move(notice)), outer_(innermost_notice) {
  innermost_notice = this;
}

LineSearchNotice::~LineSearchNotice() { innermost_notice = outer_; }

void LineSearchNotice::tell() {
  // Only the innermost notice is asked; if its callable is empty, outer notices are not consulted.
  if (innermost_notice != nullptr && innermost_notice->notice_) innermost_notice->notice_();
}

// ---- Downhill simplex -------------------------------------------------------

real AMOTRY(Matrix1& P, Array1<real>& Y, Array1<real>& PSUM, std::int32_t NDIM, std::int32_t IHI, real FAC,
            const Objective& FUNK) {
  Array1<real> PTRY;
  alloc1(PTRY, NDIM);
  // PSUM includes vertex IHI, so the centroid of the others is (PSUM − P_IHI)/NDIM. Then c +
  // FAC·(P_IHI − c) = PSUM·fac1 − P_IHI·fac2. With NDIM 2 and FAC −1, fac1 = 1 and fac2 = 2, so
  // PTRY = PSUM − 2·P_IHI.
  const real fac1 = (1 - FAC) / NDIM;
  const real fac2 = fac1 - FAC;
  for (int j = 1; j <= NDIM; ++j) PTRY[j] = PSUM[j] * fac1 - P(IHI, j) * fac2;
  const real ytry = FUNK(PTRY);
  // The trial is kept only if strictly lower, and PSUM is adjusted by the difference so AMOEBA
  // need not re-sum.
  if (ytry < Y[IHI]) {
    Y[IHI] = ytry;
    for (int j = 1; j <= NDIM; ++j) {
      PSUM[j] = PSUM[j] - P(IHI, j) + PTRY[j];
      P(IHI, j) = PTRY[j];
    }
  }
  return ytry;
}

void AMOEBA(Matrix1& P, Array1<real>& Y, std::int32_t NDIM, real FTOL, std::int32_t& ITER, const Objective& FUNK,
            const IterationEnd& AFTER) {
  const int mpts = NDIM + 1;
  const std::int32_t budget = ITER;
  ITER = 0;
  Array1<real> PSUM;
  alloc1(PSUM, NDIM);

  // Sums are recomputed only at the start and after a shrink, because AMOTRY keeps PSUM current
  // for every other move.
  bool sums_stale = true;
  for (;;) {
    if (sums_stale) {
      for (int j = 1; j <= NDIM; ++j) {
        real sum = 0;
        for (int i = 1; i <= mpts; ++i) sum = sum + P(i, j);
        PSUM[j] = sum;
      }
      sums_stale = false;
    }

    // Ranking: lowest (the last of equal lowest), highest, next-highest.
    int ilo = 1, ihi, inhi;
    if (Y[1] > Y[2]) {
      ihi = 1;
      inhi = 2;
    } else {
      ihi = 2;
      inhi = 1;
    }
    for (int i = 1; i <= mpts; ++i) {
      if (Y[i] <= Y[ilo]) ilo = i;
      if (Y[i] > Y[ihi]) {
        inhi = ihi;
        ihi = i;
      } else if (Y[i] > Y[inhi]) {
        // The i != ihi test keeps inhi distinct from ihi when i reaches the vertex that was preset
        // as highest.
        if (i != ihi) inhi = i;
      }
    }

    // Spread: distance between the highest and the lowest vertex.
    real d2 = 0;
    for (int j = 1; j <= NDIM; ++j) {
      const real dj = P(ihi, j) - P(ilo, j);
      d2 = d2 + dj * dj;
    }
    // Convergence is judged by the spread of the points, not of the objective values.
    if (sqrt(d2) < FTOL) {
      std::swap(Y[1], Y[ilo]);
      for (int j = 1; j <= NDIM; ++j) std::swap(P(1, j), P(ilo, j));
      return;
    }
    if (ITER >= budget) return;

    // This counts a reflection plus one more trial; the last branch gives back 1 when only the
    // reflection ran. A shrink adds NDIM for the NDIM re-evaluated vertices.
    ITER += 2;
    real ytry = AMOTRY(P, Y, PSUM, NDIM, ihi, -1, FUNK);
    // A reflection that beats the best vertex is stretched twice as far. One no better than the
    // second-highest is contracted halfway instead.
    if (ytry <= Y[ilo]) {
      AMOTRY(P, Y, PSUM, NDIM, ihi, 2, FUNK);
    } else if (ytry >= Y[inhi]) {
      // Y[ihi] here may already be the reflected value, if the reflection replaced the vertex.
      const real ysave = Y[ihi];
      ytry = AMOTRY(P, Y, PSUM, NDIM, ihi, 0.5Q, FUNK);
      if (ytry >= ysave) {
        // Shrink every vertex towards the lowest one.
        for (int i = 1; i <= mpts; ++i) {
          if (i == ilo) continue;
          for (int j = 1; j <= NDIM; ++j) {
            // PSUM serves as scratch for the shrunk vertex handed to FUNK, which is why the sums
            // are marked stale.
            PSUM[j] = 0.5Q * (P(i, j) + P(ilo, j));
            P(i, j) = PSUM[j];
          }
          Y[i] = FUNK(PSUM);
        }
        ITER += NDIM;
        sums_stale = true;
      }
    } else {
      ITER -= 1;
    }
    if (AFTER) {
      // Strict < picks the first of equal lowest vertices, whereas the ranking above picks the
      // last.
      int low = 1;
      for (int i = 2; i <= mpts; ++i)
        if (Y[i] < Y[low]) low = i;
      Array1<real> best;
      alloc1(best, NDIM);
      for (int j = 1; j <= NDIM; ++j) best[j] = P(low, j);
      if (AFTER(best, Y[low])) return;
    }
  }
}

// ---- Powell's direction set and line search ---------------------------------

real F1DIM(const LineBlock& line, real X) {
  Array1<real> XT;
  alloc1(XT, line.NCOM);
  for (int j = 1; j <= line.NCOM; ++j) XT[j] = line.PCOM[j] + X * line.XICOM[j];
  return (*line.FUNK)(XT);
}

void MNBRAK(real& AX, real& BX, real& CX, real& FA, real& FB, real& FC, const Function1& F) {
  FA = F(AX);
  FB = F(BX);
  // Swapping makes AX → BX the downhill direction before the first golden step.
  if (FB > FA) {
    std::swap(AX, BX);
    std::swap(FA, FB);
  }
  CX = BX + GOLD * (BX - AX);
  FC = F(CX);
  // Along a line on which the objective never rises (a zero direction, say)
  // the expansion would go on until the parameters overflow: it is bounded,
  // and the last triple is returned.
  for (int step = 0; FB >= FC && step < MNBRAK_MAX_STEPS; ++step) {
    // u is the vertex of the parabola through the three points; s keeps the denominator at least
    // TINY in magnitude, with the sign of q − r.
    const real r = (BX - AX) * (FB - FC);
    const real q = (BX - CX) * (FB - FA);
    const real s = sign_of(max(abs(q - r), TINY), q - r);
    real u = BX - ((BX - CX) * q - (BX - AX) * r) / (2 * s);
    const real ulim = BX + GLIMIT * (CX - BX);
    real fu;
    // If u lies between BX and CX, the minimum may already be bracketed: a fall below FC gives
    // (BX, u, CX), and a rise above FB gives (AX, BX, u). Otherwise a golden step follows.
    if ((BX - u) * (u - CX) > 0) {
      fu = F(u);
      if (fu < FC) {
        AX = BX;
        FA = FB;
        BX = u;
        FB = fu;
        return;
      } else if (fu > FB) {
        CX = u;
        FC = fu;
        return;
      }
      u = CX + GOLD * (CX - BX);
      fu = F(u);
    } else if ((CX - u) * (u - ulim) > 0) {
      fu = F(u);
      if (fu < FC) {
        BX = CX;
        CX = u;
        u = CX + GOLD * (CX - BX);
        FB = FC;
        FC = fu;
        fu = F(u);
      }
    } else if ((u - ulim) * (ulim - CX) >= 0) {
      u = ulim;
      fu = F(u);
    } else {
      u = CX + GOLD * (CX - BX);
      fu = F(u);
    }
    // The oldest point is dropped and the triple moves on by one.
    AX = BX;
    BX = CX;
    CX = u;
    FA = FB;
    FB = FC;
    FC = fu;
  }
}

real BRENT(real AX, real BX, real CX, real TOL, real& XMIN, const Function1& F) {
  // The bracket is ordered whichever way AX and CX were passed.
  real a = AX < CX ? AX : CX;
  real b = AX > CX ? AX : CX;
  // x is the best point so far, w the second best, and v the previous w; the parabola is fitted
  // through these three.
  real v = BX, w = BX, x = BX;
  real e = 0, d = 0;
  real fx = F(x);
  real fv = fx, fw = fx;

  bool done = false;
  for (int iter = 1; iter <= BRENT_ITMAX; ++iter) {
    const real xm = 0.5Q * (a + b);
    const real tol1 = TOL * abs(x) + ZEPS;
    const real tol2 = 2 * tol1;
    // Search stops once the bracket [a, b] lies within 2·tol1 of x around its midpoint.
    if (abs(x - xm) <= tol2 - 0.5Q * (b - a)) {
      done = true;
      break;
    }
    bool golden = true;
    if (abs(e) > tol1) {
      const real r = (x - w) * (fx - fv);
      real q = (x - v) * (fx - fw);
      real p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = abs(q);
      const real etemp = e;
      e = d;
      // The parabolic step is accepted only if it moves less than half the step before last and
      // lands strictly inside (a, b).
      if (!(abs(p) >= abs(0.5Q * q * etemp) || p <= q * (a - x) || p >= q * (b - x))) {
        d = p / q;
        const real u = x + d;
        // A step landing within tol2 of an end is replaced by tol1 toward the midpoint.
        if (u - a < tol2 || b - u < tol2) d = (xm - x < 0) ? -tol1 : tol1;
        golden = false;
      }
    }
    if (golden) {
      e = x >= xm ? a - x : b - x;
      d = CGOLD * e;
    }
    // No evaluation is ever closer than tol1 to x.
    const real u = abs(d) >= tol1 ? x + d : x + (d < 0 ? -tol1 : tol1);
    const real fu = F(u);
    if (fu <= fx) {
      if (u >= x) {
        a = x;
      } else {
        b = x;
      }
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      if (u < x) {
        a = u;
      } else {
        b = u;
      }
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  // The caller's notice tells of it; the best point found is returned.
  if (!done) LineSearchNotice::tell();
  XMIN = x;
  return fx;
}

void LINMIN(Array1<real>& P, Array1<real>& XI, std::int32_t N, real& FRET, const Objective& FUNK) {
  LineBlock line;
  line.NCOM = N;
  alloc1(line.PCOM, N);
  alloc1(line.XICOM, N);
  line.FUNK = &FUNK;
  for (int j = 1; j <= N; ++j) {
    line.PCOM[j] = P[j];
    line.XICOM[j] = XI[j];
  }
  const Function1 f1 = [&line](real t) { return F1DIM(line, t); };
  // Parameter 0 is the start point and 1 is P + XI, so the bracket search begins with one step
  // along the given direction.
  real ax = 0, xx = 1, bx, fa, fx, fb;
  MNBRAK(ax, xx, bx, fa, fx, fb, f1);
  real xmin;
  FRET = BRENT(ax, xx, bx, LINE_TOL, xmin, f1);
  for (int j = 1; j <= N; ++j) {
    // XI becomes the displacement actually made, which POWELL takes as a candidate new direction.
    XI[j] = xmin * XI[j];
    P[j] = P[j] + XI[j];
  }
}

void POWELL(Array1<real>& P, Matrix1& XI, std::int32_t N, real FTOL, std::int32_t& ITER, real& FRET,
            const Objective& FUNK, const IterationEnd& AFTER) {
  Array1<real> PT, PTT, XIT;
  alloc1(PT, N);
  alloc1(PTT, N);
  alloc1(XIT, N);
  FRET = FUNK(P);
  for (int j = 1; j <= N; ++j) PT[j] = P[j];
  const std::int32_t budget = ITER;
  ITER = 0;
  for (;;) {
    ++ITER;
    const real fp = FRET;
    // ibig records the direction that gave the largest single decrease, del.
    int ibig = 0;
    real del = 0;
    for (int i = 1; i <= N; ++i) {
      for (int j = 1; j <= N; ++j) XIT[j] = XI(j, i);
      const real fptt = FRET;
      LINMIN(P, XIT, N, FRET, FUNK);
      if (abs(fptt - FRET) > del) {
        del = abs(fptt - FRET);
        ibig = i;
      }
    }
    // Search stops when the decrease over one sweep is small relative to the objective values.
    if (2 * abs(fp - FRET) <= FTOL * (abs(fp) + abs(FRET))) return;
    if (ITER >= budget) return;
    if (AFTER && AFTER(P, FRET)) return;
    for (int j = 1; j <= N; ++j) {
      // PTT extrapolates the sweep's displacement once more, and XIT holds that displacement as a
      // direction.
      PTT[j] = 2 * P[j] - PT[j];
      XIT[j] = P[j] - PT[j];
      PT[j] = P[j];
    }
    const real fptt = FUNK(PTT);
    if (fptt >= fp) continue;
    const real gap = fp - FRET - del;
    const real rise = fp - fptt;
    // A negative t makes the new direction worth keeping. It replaces direction ibig, whose slot
    // takes the old last column, and the new direction goes last.
    const real t = 2 * (fp - 2 * FRET + fptt) * (gap * gap) - del * (rise * rise);
    if (t >= 0) continue;
    LINMIN(P, XIT, N, FRET, FUNK);
    for (int j = 1; j <= N; ++j) {
      XI(j, ibig) = XI(j, N);
      XI(j, N) = XIT[j];
    }
  }
}

// ---- Polak-Ribiere conjugate gradients --------------------------------------

void FRPRMN(Array1<real>& P, std::int32_t N, real FTOL, std::int32_t& ITER, real& FRET, const Objective& FUNK,
            const Gradient& DFUNK, const IterationEnd& AFTER) {
  Array1<real> g, h, XI;
  alloc1(g, N);
  alloc1(h, N);
  alloc1(XI, N);
  real fp = FUNK(P);
  DFUNK(P, XI);
  for (int j = 1; j <= N; ++j) {
    // Starts with g = h = XI = −gradient, so the first line search is steepest descent.
    g[j] = -XI[j];
    h[j] = g[j];
    XI[j] = h[j];
  }
  const std::int32_t budget = ITER;
  // With a budget of 0 or less the loop never runs, so ITER and FRET stay unwritten.
  for (std::int32_t its = 1; its <= budget; ++its) {
    ITER = its;
    // A zero gradient leaves a zero direction, along which the line search
    // would find nothing: the point is stationary and the search ends here.
    bool zero_direction = true;
    for (int j = 1; j <= N; ++j)
      if (XI[j] != 0) zero_direction = false;
    if (zero_direction) {
      FRET = fp;
      return;
    }
    LINMIN(P, XI, N, FRET, FUNK);
    // ZEPS lets the test end a search whose objective converges to 0.
    if (2 * abs(FRET - fp) <= FTOL * (abs(FRET) + abs(fp) + ZEPS)) return;
    if (AFTER && AFTER(P, FRET)) return;
    fp = FUNK(P);
    DFUNK(P, XI);
    real gg = 0, dgg = 0;
    for (int j = 1; j <= N; ++j) {
      gg = gg + g[j] * g[j];
      // XI now holds the new gradient and g the old negated gradient, so dgg = (∇new − ∇old)·∇new,
      // the Polak-Ribiere numerator.
      dgg = dgg + (XI[j] + g[j]) * XI[j];
    }
    // gg is 0 only when the previous gradient was zero, which would make gam undefined.
    if (gg == 0) return;
    const real gam = dgg / gg;
    for (int j = 1; j <= N; ++j) {
      g[j] = -XI[j];
      h[j] = g[j] + gam * h[j];
      XI[j] = h[j];
    }
  }
}

}  // namespace krt
