// The tabulated data file, read by one rule wherever it is read: by the
// engine for a fit and by the front end's preview. Plain C++ without the
// engine's number type, so that both programs link this one reader.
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
// - The radii rise from row to row in equal steps. A step may differ from
//   the first by 1e-9 of the first step, or by the rounding that the radii
//   of the two steps carry as written, whichever is more. A radius written
//   as text carries half a unit in its last digit, the digits counted to the
//   fifth significant one at least (0.5 counts as 0.50000, 10 as 10.000);
//   zero is exact. So a table written with a few digits, as printf's "%e",
//   "%g" and "%f" write it, is accepted, and one whose radii are off by more
//   than their rounding (0.5, 1, 2, 4; 10, 11, 12, 13.01) is refused.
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
  UnevenStep,       // the radius does not rise by the first step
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

// The radii of the rows one after another: they must rise in equal steps,
// to the rounding their written digits carry.
template <class Real>
class EvenRadii {
 public:
  // The fault of the next radius r, whose text carries the rounding
  // `rounding` (half a unit in its last counted digit, 0 when exact): None,
  // RadiusNotRising or UnevenStep.
  DataFault next(const Real& r, const Real& rounding) {
    ++seen_;
    if (seen_ > 1) {
      const Real step = r - last_;
      if (!(step > 0)) return DataFault::RadiusNotRising;
      if (seen_ == 2) {
        first_step_ = step;
        first_step_rounding_ = last_rounding_ + rounding;
      }
      const Real off = step - first_step_;
      // 1e-9 as the number type rounds it (the quotient is rounded once).
      const Real relative = Real(1) / Real(1000000000);
      const Real relative_tolerance = relative * first_step_;
      // This step's radii and the first step's radii, each off by at most
      // its rounding: the two steps differ by at most the sum.
      const Real written_tolerance = first_step_rounding_ + (last_rounding_ + rounding);
      const Real tolerance = written_tolerance > relative_tolerance ? written_tolerance : relative_tolerance;
      if ((off < 0 ? -off : off) > tolerance) return DataFault::UnevenStep;
    }
    last_ = r;
    last_rounding_ = rounding;
    return DataFault::None;
  }

 private:
  int seen_ = 0;
  Real last_{};
  Real last_rounding_{};
  Real first_step_{};
  Real first_step_rounding_{};
};

// Half a unit in the last digit that a radius's text counts (see
// data_last_digit), in the caller's number type; 0 for zero. The value of
// the last digit seen is kept, since the radii of a table mostly share it.
template <class Real, class Parse>
class RadiusRounding {
 public:
  explicit RadiusRounding(Parse& parse) : parse_(parse) {}
  Real of(std::string_view text) {
    const std::optional<long long> digit = data_last_digit(text);
    if (!digit) return Real{};
    if (!known_ || *digit != digit_) {
      parse_("5E" + std::to_string(*digit - 1), half_unit_);
      digit_ = *digit;
      known_ = true;
    }
    return half_unit_;
  }

 private:
  Parse& parse_;
  bool known_ = false;
  long long digit_ = 0;
  Real half_unit_{};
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
  EvenRadii<Real> radii;
  RadiusRounding<Real, Parse> rounding(parse);
  std::array<Real, 4> v{};
  for (int i = 1; i <= table.rows(); ++i) {
    if (!table.read_row()) return table.refusal();
    for (int k = 0; k < 4; ++k) parse(table.value(k), v[static_cast<std::size_t>(k)]);
    const DataFault fault = radii.next(v[0], rounding.of(table.value(0)));
    if (fault != DataFault::None) {
      table.refuse(fault, 0);
      return table.refusal();
    }
    row(i, v);
  }
  return {};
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
