// Trimming limits of a function pair, point values of F(r) and G(r), and the
// trimming factor of one reference term. Arrays of the state are 1-based.
#include "LIBRARY/model.h"

#include "NUMERICALINT/numericalint.h"

namespace krt {

namespace {

bool trimmed(const GLOBAL& s) { return s.TRIM_TYPE == 'T' || s.TRIM_TYPE == 'S' || s.TRIM_TYPE == 'H'; }

const RADIAL_TERM& term(const GLOBAL& s, int k) { return s.F.at(static_cast<std::size_t>(k)); }


// Value of one field of the pair's reference terms by the rules of the three
// limit functions; `pick_smaller` chooses between two reference terms.
template <class Field>
real pair_field(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J, real preset, bool pick_smaller,
                Field field) {
  if (!trimmed(s)) return preset;
  if (F1TYPE == 'G' && F2TYPE == 'G') return preset;
  if (F1TYPE == 'F' && F2TYPE == 'F') {
    const real vi = field(term(s, I)), vj = field(term(s, J));
    if (pick_smaller) return vi < vj ? vi : vj;
    return vi > vj ? vi : vj;
  }
  if (F2TYPE == 'F') return field(term(s, J));
  return field(term(s, I));
}

}  // namespace

// The fit error <F|F> + <G|G> - 2<F|G> is the integral of (F - G)^2 only
// where <G|G> runs at least as far as every overlap with F; short of that it
// can come out below 0.
real INTEGRALS_RMAX(const GLOBAL& s) { return trimmed(s) && s.TRIM_RMAX > s.R_SCALE ? s.TRIM_RMAX : s.R_SCALE; }

real MIN_DELTA(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J) {
  return pair_field(s, F1TYPE, I, F2TYPE, J, real(0), true, [](const RADIAL_TERM& t) { return t.TRIM_DELTA; });
}

real MIN_R(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J) {
  return pair_field(s, F1TYPE, I, F2TYPE, J, INTEGRALS_RMAX(s), true,
                    [](const RADIAL_TERM& t) { return t.TRIM_RADIUS; });
}

real MAX_R(const GLOBAL& s, char F1TYPE, int I, char F2TYPE, int J) {
  return pair_field(s, F1TYPE, I, F2TYPE, J, INTEGRALS_RMAX(s), false,
                    [](const RADIAL_TERM& t) { return t.TRIM_RADIUS; });
}

real fade_factor(char trim_type, real R, real D, real r) {
  const real x = r - (R + D);
  const real D2 = D * D, D3 = D2 * D;
  if (trim_type == 'S') {
    const real D4 = D3 * D, D5 = D4 * D;
    const real x3 = x * x * x;
    return (-(real(10) / D3)) * x3 + (-(real(15) / D4)) * (x3 * x) + (-(real(6) / D5)) * (x3 * x * x);
  }
  if (trim_type == 'H') return (-(real(3) / D)) * x + (-(real(3) / D2)) * (x * x) + (-(real(1) / D3)) * (x * x * x);
  return 1;
}

real YCALC1(const GLOBAL& s, real r, int mode) {
  if (s.FDP_MODE) {
    if (r >= s.RMAX) return 0;
    // Below the first radius the table says nothing. The sampled curves
    // (modes 1 and 2) hold the first row's value there rather than draw the
    // first segment's cubic out past its rows, where it multiplies the
    // rounding of the values by (distance / step)^3. The peeling of automatic
    // exponents (mode 0) keeps that cubic, from which fits have always
    // started; the integrals run over the data range alone.
    if (mode >= 1 && r < s.F[1].DATA_R) return s.F[1].DATA_F;
    return tabulated_value(s, r);
  }
  real y = 0;
  for (int k = 1; k <= s.NUM_FUNCTIONS; ++k) {
    const RADIAL_TERM& t = term(s, k);
    const real v = ((t.COEF * pow(r, t.R_SECOND_POWER)) * pow(abs(t.A_VALUE - r), t.R_POWER)) *
                   exp(-t.ALPHA * r - (t.BETA * r) * r);
    const real R = t.TRIM_RADIUS, D = t.TRIM_DELTA;
    if (s.TRIM_TYPE == 'N' || !trimmed(s)) {
      if (r <= s.RMAX) y = y + v;
    } else if (mode == 1) {
      y = y + v;
    } else if (mode > 1) {
      if (s.TRIM_TYPE == 'T') {
        // Cut at the radius, as the overlap integrals cut it.
        if (r <= R) y = y + v;
      } else if (r <= R + D) {
        const real factor = (D > 0 && r >= R) ? fade_factor(s.TRIM_TYPE, R, D, r) : real(1);
        y = y + v * factor;
      }
    } else if (r <= R + D) {
      y = y + v;
    }
  }
  return y;
}

real YCALC2(const GLOBAL& s, real r) {
  real y = 0;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j) {
    const RADIAL_TERM& g = s.G.at(static_cast<std::size_t>(j));
    y = y + (g.COEF * pow(r, g.R_POWER)) * exp(-(g.BETA * (r * r)));
  }
  return y;
}

bool IFBO(const GLOBAL& s) {
  bool bo = true;
  for (int k = 1; k <= s.NUM_FUNCTIONS; ++k) {
    const RADIAL_TERM& t = term(s, k);
    if (t.ALPHA != 0 || t.BETA != 0) bo = false;
  }
  return bo;
}

real TRIMFUNC(const GLOBAL& s, real r, int k) {
  if (!trimmed(s)) return 1;
  const RADIAL_TERM& t = term(s, k);
  const real R = t.TRIM_RADIUS, D = t.TRIM_DELTA;
  if (s.TRIM_TYPE == 'T') return r <= R ? real(1) : real(0);
  if (r < R) return 1;
  if (r <= R + D) return D > 0 ? fade_factor(s.TRIM_TYPE, R, D, r) : real(1);
  return 0;
}

bool SAME_GAUSSIAN(const GLOBAL& s, int i, int j) {
  return same_bits(s.G[i].R_POWER, s.G[j].R_POWER) && same_bits(s.G[i].BETA, s.G[j].BETA);
}

int REPEATED_GAUSSIAN(const GLOBAL& s, int j) {
  for (int i = 1; i < j; ++i)
    if (SAME_GAUSSIAN(s, i, j)) return i;
  return 0;
}

}  // namespace krt
