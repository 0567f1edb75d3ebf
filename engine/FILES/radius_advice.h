// The advice on a radius written as the same number as the radius of the
// row before: whether the table shows that its radii were rounded to too
// few digits for the steps between its rows. "Too few digits" is said only
// where the table shows rounding; elsewhere the refusal says what it sees
// (the row repeats the row before, or the table holds the radius twice),
// which is true of every such table, and following it always gives a table
// that reads.
//
// Words of the rule, for two neighbouring rows j-1, j that hold one radius
// (a pair), with row j-2 before them and row j+1 after them where the table
// has them:
// - A unit of a radius is one unit of its last written digit (0.50: 0.01;
//   1: 1; 5.000e-01: 0.0001). The pair's unit is the finest last written
//   digit among its two radii and those of rows j-2 and j+1 that lie in
//   its decade, the same power of ten (1.01 makes the unit of 1 0.01;
//   0.996E+01 does not make the unit of 0.100E+02 finer); 0 lies in every
//   decade.
// - The pair stands still (as rounding makes it) where the radii step by
//   at most two units next to it, from row j-2 to j-1 or from row j to j+1.
// - F goes on through the pair where, on a step next to it over which the
//   radii rise by 0 to 2 units (the step before first, else the step
//   after), F changes by at least four units of its finest last written
//   digit (among that step's rows and the pair), and through the pair F
//   changes in the same direction by a third to three times as much. F
//   repeats or jumps through the pair where it changes so on that step but
//   not so through the pair. F cannot tell where it changes by less than
//   four units on both steps.
//
// The refused pair i-1, i shows rounding where it stands still and
// 1. within the ten rows after row i, a pair stands still and F goes on
//    through it, or three more pairs stand still and F neither repeats nor
//    jumps through them; or
// 2. F goes on through the pair i-1, i, and the radii step by at most one
//    unit of the finest last written digit among rows i-2 to i+1, whatever
//    their decade, both from row i-2 to i-1 and from row i to i+1; or
// 3. F does not repeat or jump through the pair i-1, i, and further on, as
//    far as the rows go, a pair stands still and F goes on through it, or
//    three more pairs stand still and F neither repeats nor jumps through
//    them.
// The look through the rows after row i keeps four rows at a time: it
// takes constant memory and one pass over the rows.
#pragma once

#include <functional>

namespace krt::data_detail {

// A row as the advice sees it: its radius and F(r) in quadruple precision,
// the power of ten of the last written digit of each, the power of ten of
// the radius's first significant digit (its decade; none for 0), and
// whether its radius is written as the same number as the radius of the
// row before.
struct RowMark {
  __float128 r = 0, f = 0;
  long long r_digit = 0, f_digit = 0;
  long long r_decade = 0;
  bool r_zero = true;
  bool radius_again = false;
};

// 10^E in quadruple precision, as the reader converts numbers: exact for
// 0 <= E <= 48 (5^48 < 2^113), else rounded; 0 below the range, infinite
// above it.
__float128 power_of_ten(long long e);

// Reads the next row's mark after PREVIOUS; false where the rows end.
using NextRowMark = std::function<bool(RowMark& mark, const RowMark& previous)>;

// Whether the table shows that its radii were rounded to too few digits,
// for the refused pair BEFORE (row i-1) and REFUSED (row i), with
// BEFORE_THAT row i-2 (null for none) and NEXT giving rows i+1 on, as far
// as it is asked.
bool radii_rounded(const RowMark* before_that, const RowMark& before, const RowMark& refused,
                   const NextRowMark& next);

}  // namespace krt::data_detail
