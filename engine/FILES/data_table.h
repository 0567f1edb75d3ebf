// The tabulated data file, read by one rule wherever it is read: by the
// engine for a fit and by the front end's preview. Plain C++ (quadruple
// precision from GCC and libquadmath, not the engine's own headers), so
// that both programs link this one reader.
//
// The rule:
// - Values are separated by blanks (spaces, tabs), commas or line ends; a
//   comma with no value since the line's start or the comma before gives an
//   empty value, which is refused. Lines end at LF, CR LF or a lone CR (the
//   caller's line source); a UTF-8 byte-order mark that opens the file is
//   skipped; lines holding nothing but blanks are skipped wherever they are.
// - The count N is the first value of the file; what follows it on its line
//   is ignored. It must be a whole number from 2 to MAX_DATA_ROWS, judged
//   exactly from its digits (2.0, 2E0 and 20E-1 are 2).
// - Then N rows of four values (r, F(r), the slope dF/dr, a fourth number),
//   each beginning on a new line; a row whose line holds fewer than four
//   values goes on over the next lines, and what follows its fourth value on
//   its last line is ignored.
// - A value is a number as free-form input reads one: an optional sign,
//   digits with an optional decimal point (at least one digit), and an
//   optional exponent after E, e, D or d, or after a sign alone (1.5E-3,
//   1.5e-3, 1.5D-3 and 1.5-3 are one number). Its magnitude must be below
//   1E4932.
// - The radii rise from row to row in equal steps, to the precision they
//   were computed in: some straight line r = a + (i - 1) h passes within
//   each radius's tolerance of it. A radius's tolerance is the rounding of
//   its written digits (half a unit in its last digit, the digits counted to
//   the fifth significant one at least: 0.5 counts as 0.50000, 10 as 10.000;
//   zero is exact), plus single-precision rounding (4 units of 2^-24 of the
//   larger of |r| and the first radius's |r|, which covers r0 + i*h computed
//   in single precision), plus the rounding of the number type. So tables
//   written by printf's "%e", "%g" and "%f", numpy and Fortran, from double
//   or single precision, are accepted, and one whose radii are off by more
//   than that (0.5, 1, 2, 4; 10, 11, 12, 13.01) is refused. A radius that
//   lies more than one and a half steps of the table (its last radius less
//   its first, over the rows less one) above the row before is refused too:
//   a row is missing before it, even where its radii are written too coarsely
//   to show it otherwise. The first row at fault is refused: a radius not
//   above the one before, one from which no equal steps pass, or one that
//   skips a step.
// - The verdict on the radii is reached by one piece of code in fixed number
//   types, whatever type the caller reads the values in: the radii in
//   quadruple precision (rising as the engine fits them), their distances
//   and tolerances in long double (bounds with room to spare). So every
//   program that reads a file by this rule accepts the same files and names
//   the same row.
//
//   FileLines lines(...);                       // a DataLines of the file
//   const DataRefusal why = read_data_table<Real>(lines, parse, begin, row);
//   if (why.fault != DataFault::None) ...       // data_refusal_words(why, ...)
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace krt {

// Largest number of rows of a tabulated data file.
inline constexpr int MAX_DATA_ROWS = 1000000;

// What is wrong with a refused data file.
enum class DataFault {
  None,
  Unreadable,       // the file cannot be read
  NoValues,         // the file is empty or blank (row 0)
  EmptyValue,       // a comma stands where a value should be
  NotANumber,       // a value is not a number
  TooLarge,         // a value of 1E4932 or more
  CountNotWhole,    // the count is not a whole number
  CountBelowTwo,    // the count is below 2
  CountAboveMax,    // the count is above MAX_DATA_ROWS
  TooFewRows,       // the file ends before the row
  RadiusNotRising,  // the radius is not above the radius of the row before
  UnevenStep,       // the radius does not stand in equal steps with the rows before it
  MissingRow,       // the radius skips a step of the table: a row is missing before it
};

struct DataRefusal {
  DataFault fault = DataFault::None;
  int row = 0;        // the refused row, from 1; 0 is the count
  std::string value;  // the text of the value at fault (cut), or ""
  bool operator==(const DataRefusal&) const = default;
};

// The lines of a data file, one after another. A line is handed out without
// its end and stays valid until the next call.
class DataLines {
 public:
  virtual ~DataLines() = default;
  // The next line; false at the end of the file or on a read error.
  virtual bool next(std::string_view& line) = 0;
  // A read error has happened.
  virtual bool failed() const = 0;
};

// The fault of one row value by the rule above: None, EmptyValue,
// NotANumber or TooLarge.
DataFault data_value_fault(std::string_view text);

// The power of ten of the last digit that a value data_value_fault accepts
// counts in its rounding: its last written digit, or its fifth significant
// digit when it is written with fewer ("1.5E-3" gives -7, "5.000000e-02"
// gives -8). Nothing for zero, which is exact.
std::optional<long long> data_last_digit(std::string_view text);

// Significant digits a written radius counts at least in its rounding.
inline constexpr int DATA_COUNTED_DIGITS = 5;

// A value that data_value_fault accepts, as a long double (the front end's
// preview). Values beyond its range become 0 or the largest finite value of
// their sign.
long double data_long_double(std::string_view text);

// Reads the count and the rows' value texts; the numbers are the caller's.
class DataTableReader {
 public:
  explicit DataTableReader(DataLines& lines) : lines_(lines) {}

  // Reads the count from the first line that is not blank. False on a
  // refusal.
  bool read_count();
  int rows() const { return rows_; }

  // Reads the next row's four values. False on a refusal.
  bool read_row();
  int row() const { return row_; }
  std::string_view value(int k) const { return values_[static_cast<std::size_t>(k)]; }

  // Refuses the row just read for FAULT, naming its value K.
  void refuse(DataFault fault, int k);
  const DataRefusal& refusal() const { return refusal_; }

 private:
  bool next_line(std::string_view& line);
  void take_values(std::string_view line, int wanted);
  bool refuse_read(DataFault fault, std::string_view value = {});

  DataLines& lines_;
  bool first_line_ = true;
  int rows_ = 0;
  int row_ = 0;
  int taken_ = 0;
  // The texts of the row being read; kept from row to row, so that reading
  // a row allocates nothing once they have grown to the row's lengths.
  std::array<std::string, 4> values_;
  DataRefusal refusal_;
};

// A value that data_value_fault accepts, in quadruple precision, rounded
// once from its decimal digits. Values beyond its range become 0 or the
// largest finite value of their sign.
__float128 data_quad(std::string_view text);

// Whether some straight line y = a + m x passes through every interval
// [lo, hi] given so far, the k-th at x = k - 1: the intervals are given one
// after another, and the answer is kept up to date in constant time per
// interval on average. The set of lines through the intervals is held by its
// lines of least and greatest slope and by the two convex hulls that bound
// them: the hull from below of the intervals' upper ends, and the hull from
// above of their lower ends (an on-line line-stabbing scheme).
class LineThroughIntervals {
 public:
  // Takes the next interval, lo <= hi. False when no line passes through
  // all the intervals taken; later intervals are then not to be given.
  bool add(long double lo, long double hi);

 private:
  struct Point {
    long double x, y;
  };
  static long double slope(const Point& p, const Point& q) { return (q.y - p.y) / (q.x - p.x); }
  // Along HULL from START on, the point from which the slope to P is least
  // (SIGN +1: the slopes fall, then rise, along a hull from above) or
  // greatest (SIGN -1, along a hull from below), and that slope.
  static std::size_t tangent(const std::vector<Point>& hull, std::size_t start, const Point& p, int sign,
                             long double& slope_to_p);
  // Adds P to the end of a hull from below (BEND +1) or from above (-1),
  // taking off the points before it that it leaves inside, but none before
  // START.
  static void push_convex(std::vector<Point>& hull, std::vector<long double>& slopes, std::size_t start,
                          const Point& p, int bend);

  long long taken_ = 0;
  // The hull from below of the upper ends and the hull from above of the
  // lower ends, with the slope of the edge that ends at each point; the
  // points before the starts no longer bound a line.
  std::vector<Point> upper_, lower_;
  std::vector<long double> upper_slopes_, lower_slopes_;
  std::size_t upper_start_ = 0, lower_start_ = 0;
  // The line of least slope runs from an upper end on the left to a lower
  // end on the right; the line of greatest slope from a lower end on the
  // left to an upper end on the right.
  Point least_left_{}, least_right_{}, greatest_left_{}, greatest_right_{};
  long double least_ = 0, greatest_ = 0;
};

// The radii of the rows one after another, and the verdict on them by the
// rule above: the first row at fault, or none.
class EqualSteps {
 public:
  // Takes the radius of the next row, as written: a text data_value_fault
  // accepts.
  void add(std::string_view text);
  // The radius just taken, in quadruple precision (data_quad of its text).
  const __float128& last() const { return last_; }
  // The first row at fault among the rows taken: a radius not above the one
  // before, one that stands in no equal steps with the rows before it, or
  // one that skips a step of the table, with the text of its radius as a
  // refusal shows it. Fault None when the radii are sound. The step of the
  // table is that of the rows taken up to the first one not above the row
  // before.
  DataRefusal verdict() const;

 private:
  // Tolerance of a radius R: the rounding of its written digits, whose last
  // counted one is 10^DIGIT (none for zero), single-precision rounding, and
  // the rounding of the number types. A bound, so long double will do.
  long double tolerance(const std::optional<long long>& digit, long double r);

  // The radius just taken.
  __float128 last_ = 0;
  // A quarter of the first radius, and its magnitude.
  long double first_quarter_ = 0, first_size_ = 0;
  // Each radius's distance from the first one, in quarters so that no
  // difference of two of them overflows.
  std::vector<long double> quarters_;
  // The opening bytes of each radius's text, enough for a refusal to show
  // it, one after another.
  std::string texts_;
  std::vector<std::size_t> text_ends_;
  LineThroughIntervals line_;
  int not_rising_ = 0;  // the first row whose radius is not above the row before, 0: none
  int uneven_ = 0;      // the first row at which no equal steps pass within the tolerances, 0: none
  // The power of ten of the last counted digit of the radius before, and
  // half a unit in it.
  std::optional<long long> digit_;
  long double half_unit_ = 0;
};

// Reads a whole data file. PARSE(text, Real&) converts a value the rule has
// accepted; BEGIN(n) is called once with the count; ROW(i, v) for rows
// i = 1..n in order, v holding r, F(r), the slope and the fourth number.
// The refusal, or one with fault None for a good file.
template <class Real, class Parse, class Begin, class Row>
DataRefusal read_data_table(DataLines& lines, Parse parse, Begin begin, Row row) {
  DataTableReader table(lines);
  if (!table.read_count()) return table.refusal();
  begin(table.rows());
  EqualSteps radii;
  std::array<Real, 4> v{};
  for (int i = 1; i <= table.rows(); ++i) {
    if (!table.read_row()) {
      // A row at fault in its radius before this one is named first.
      const DataRefusal earlier = radii.verdict();
      return earlier.fault != DataFault::None ? earlier : table.refusal();
    }
    radii.add(table.value(0));
    // Where the caller reads in quadruple precision, its radius is the one
    // the verdict judged, bit for bit.
    if constexpr (std::is_same_v<Real, __float128>) {
      v[0] = radii.last();
    } else {
      parse(table.value(0), v[0]);
    }
    for (int k = 1; k < 4; ++k) parse(table.value(k), v[static_cast<std::size_t>(k)]);
    row(i, v);
  }
  return radii.verdict();
}

// The message numbers that word a refusal: what is wrong with the row (its
// text is followed by the value in quotes when there is one), and the rule
// it breaks (0: none).
int data_fault_message(DataFault fault);
int data_rule_message(const DataRefusal& why);

// The lines that say why a file was refused, after the line that names the
// row: what is wrong, then the rule. MESSAGE gives the text of a message.
std::vector<std::string> data_refusal_words(const DataRefusal& why, const std::function<std::string(int)>& message);

}  // namespace krt
