// The whole-number keys of the fit input file and the values the engine
// accepts for each. Plain constants, without a library: the engine's reader
// checks every value by them (READVALUE_INT), and the front end, which links
// nothing of the engine's reader, refuses a value of one of its fields beyond
// its key's range before it writes the fit input file. Both judge by this one
// table, so the window can never pass a value the engine then refuses.
#pragma once

#include <cstdint>

namespace krt {

struct IntegerKeyRange {
  const char* section;
  const char* key;
  std::int32_t min;
  // The largest value; a negative one stands for 1000000 (and the error
  // report writes it so).
  std::int32_t max;
  // A blank value is refused as out of range; otherwise it reads as 0,
  // refused as a 0 written out is where 0 is out of the range.
  bool mandatory;

  constexpr std::int32_t highest() const { return max < 0 ? 1000000 : max; }
  constexpr bool holds(long long value) const { return value >= min && value <= highest(); }
};

// -1 for tabulated data, else the number of reference terms.
inline constexpr IntegerKeyRange RANGE_NUMBER_OF_FUNCTIONS{"FUNC", "NUMBER OF FUNCTIONS", -1, 100, false};
inline constexpr IntegerKeyRange RANGE_NUMBER_OF_GAUSSIANS{"GTO", "NUMBER OF GAUSSIAN FUNCTIONS", 1, 100, true};
inline constexpr IntegerKeyRange RANGE_CALCULATION_METHOD{"MISC", "CALCULATION METHOD", 1, 6, true};
inline constexpr IntegerKeyRange RANGE_NUMBER_OF_ITERATIONS{"MISC", "NUMBER OF ITERATIONS", 0, 10000, false};
inline constexpr IntegerKeyRange RANGE_EXIT_CRITERIA{"MISC", "EXIT CRITERIA", 1, 3, false};
inline constexpr IntegerKeyRange RANGE_GRAPH_POINTS{"MISC", "GRAPH POINTS", 50, 1000, true};
inline constexpr IntegerKeyRange RANGE_MONTECARLO_TYPE{"MTC", "MONTECARLO TYPE", 1, 2, false};
inline constexpr IntegerKeyRange RANGE_MONTECARLO_POINTS{"MTC", "POINTS NUMBER", 100, -1, false};

}  // namespace krt
