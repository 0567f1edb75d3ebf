// The tabulated data file, read by one rule wherever it is read: by the
// engine for a fit and by the front end's preview. Plain C++ (quadruple
// precision from GCC and libquadmath, not the engine's own headers), so
// that both programs link this one reader.
//
// The rule:
// - A file holds at most MAX_DATA_FILE_BYTES bytes: a larger file is
//   refused as a whole before it is read (the callers ask
//   data_file_size_refusal). A line may be of any length, but on a line
//   longer than DATA_LINE_VALUE_BYTES (its end aside) the values read from
//   it (the count, or a row's) must end within its first
//   DATA_LINE_VALUE_BYTES bytes: otherwise the line is refused once that
//   much of it (and a byte) has been read, naming the line and showing how
//   it opens. What follows them on such a line is passed over unheld, and a
//   line whose first DATA_LINE_VALUE_BYTES bytes are blank is blank only
//   where the rest of it is.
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
// - But a row one of whose values comes from a word that is one number
//   written with a comma, while text follows its fourth value on that line,
//   is refused naming that word: its numbers would be other than the ones
//   written. Words end at blanks and semicolons; such a word is a number
//   written with a decimal comma, [sign]digits,digits[exponent] (0,904837,
//   1,5e-1), or one grouped in thousands, 1 to 3 digits and groups of three
//   after commas with a decimal point after them (2,500.0), or after points
//   with a decimal comma (1.000,0). Commas between values with points
//   (0.1,0.9,-0.9,0 and 1e-1,9e-1), rows of four whole numbers (1,2,3,4)
//   and rows with nothing after their fourth value are read.
// - A count whose word is such a number, or digits grouped in thousands
//   after commas without a decimal point (2,500), is refused naming it,
//   unless every reading of the word gives the count read (31,0 is 31;
//   2,500 is neither 2 nor 2.5 nor 2500).
// - A file written in UTF-16 or UTF-32 is refused as such at the count:
//   one that opens with the bytes FF FE or FE FF (UTF-16), or FF FE 00 00 or
//   00 00 FE FF (UTF-32), and one whose count line holds one or three NUL
//   bytes beside each of its characters, or is one or three NUL bytes alone,
//   as the line end of a blank line leaves them (UTF-16 or UTF-32 without
//   the byte-order mark). Nothing is converted.
// - A value that opens a quote closed later on its line is a quoted field
//   cut at a comma or a blank: a refusal names the field as written
//   ("2,500.0", as spreadsheets quote such a field). Where the field is a
//   number written with a comma, the file is told, as below, that the
//   decimal mark is the point. Only the values read are looked at, not the
//   text after a row's fourth value.
// - A value is a number as free-form input reads one: an optional sign,
//   digits with an optional decimal point (at least one digit), and an
//   optional exponent after E, e, D or d, or after a sign alone (1.5E-3,
//   1.5e-3, 1.5D-3 and 1.5-3 are one number). Its magnitude must be below
//   1E4932.
// - The radii rise strictly from row to row, by steps of any size: a
//   radius not above the one before it (repeated or falling) is refused at
//   its row. A radius written as the same number as the one before (0.2
//   and 0.20), at row i, is told "too few digits" only where the table
//   shows rounding (radius_advice.h holds the rule): the pair stands still
//   as rounding makes it (the radii step by at most two units of their last
//   written digit next to it) and F goes on through it with the radii
//   stepping by at most one unit of the finest last written digit of the
//   four rows around it on both sides, or, within the ten rows after it (as
//   far as the table goes where F does not repeat or jump through the
//   pair), a pair through which F goes on or three more that stand still
//   where F neither repeats nor jumps. Otherwise the refusal says what it
//   sees: the row repeats the row before (all four values the same numbers,
//   as written), or the table holds its radius twice. The rows after row i
//   are read as far as the rule asks, at most as far as the count and the
//   file go, the look ending at the first row that does not read. No advice
//   is given where a number written with a comma was read among the rows:
//   the radii read are not the ones written.
// - The table has something to fit at r >= 0: its last radius is above 0,
//   and some value F(r) or slope is not 0 from the row whose segment holds
//   r = 0 on (the last row at or below r = 0, or row 1 when none is; each
//   segment's cubic is fixed by the values and slopes at its two ends).
//   Otherwise the table is refused as a whole, naming no row.
// - A refusal names the row (0: the count, named as the first line of the
//   file, or as the first line that is not blank) and the line of the file
//   on which it begins, counting every line, blank ones too; a file that is
//   not plain text is at fault as a whole and names neither. A file that
//   ends before its last row names the count's line where blank lines
//   stand before it, says how many rows it holds (in values, four to a row,
//   where a row went on over the next line: its lines are not its rows;
//   nothing where such a row left values unread on its last line, as a
//   table of three columns does, each row taking a value of the next line),
//   and where row 1 took its values from more than one line, which lines;
//   where every line of its rows held two numbers and nothing else, or every
//   one three (a table of two or three columns), how many, and what a row
//   needs.
//   A file in which
//   the reader met a number written with a comma before it refused is told,
//   whatever the refusal, that the decimal mark is the point.
// - A row that goes on over the next line is most likely a line short of a
//   value: the row takes its last values from the next line, and every row
//   after it stands a line off. Every refusal from such a row on names its
//   first line and the values that line holds, where
//   - the rows before it each stood on a line of their own (row 1, with no
//     rows before it, is named so from row 2 on, where row 2 stands on a
//     line of its own; a table whose rows all span lines, row 1 and row 2
//     both, is written so on purpose, and is told nothing), or
//   - whatever the rows before it did, its first line holds two or three
//     numbers, and it leaves values unread on its last line (a table of
//     three columns: r, F, dF/dr) or takes two values from each of two lines
//     (a table of two columns: r, F). A table written three values and one
//     to a row leaves nothing unread and is told nothing; a row that holds
//     a number written with a comma is not named so.
// - Both verdicts are reached by this reader on the numbers in quadruple
//   precision (data_quad), the numbers the engine fits, whatever type the
//   caller reads the values in, and in constant memory as the rows are read.
//   So every program that reads a file by this rule accepts the same files
//   and names the same row.
//
//   FileLines lines(...);                       // a DataLines of the file
//   const DataRefusal why = read_data_table<Real>(lines, parse, begin, row);
//   if (why.fault != DataFault::None) ...       // data_refusal_words(why, ...)
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace krt {

// Largest number of rows of a tabulated data file.
inline constexpr int MAX_DATA_ROWS = 1000000;

// The bytes of a line within which the values read from it must end, where
// the line is longer. A row of four numbers written to the last digit of
// quadruple precision takes under 200 bytes, so a row of a table with more
// than a hundred columns of such numbers ends within them; the columns
// after a row's fourth value are passed over, however many. The line
// source holds no more of a line than this and a byte.
inline constexpr std::size_t DATA_LINE_VALUE_BYTES = 4096;

// The largest data file, in bytes: room for the count and a million rows of
// 3999 bytes each, line ends included (well over a hundred columns of
// full-precision numbers). A larger file is no table and is refused unread,
// so that no reading takes longer than reading this much.
inline constexpr std::uintmax_t MAX_DATA_FILE_BYTES = 4000000000;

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
  CommaNumber,      // a number written with a comma, read as two values (a row with text after it, or the count)
  Utf16,            // the file is written in UTF-16
  Utf32,            // the file is written in UTF-32
  NothingToFit,     // the table is 0 at every r >= 0 (no row at fault: row 0)
  FileTooLarge,     // the file is larger than MAX_DATA_FILE_BYTES (VALUE: its size; no row or line)
  LineTooLong,      // on a line longer than DATA_LINE_VALUE_BYTES, the values read do not end within them
                    // (LINE: that line; VALUE: how it opens)
};

// How a row whose radius is the radius of the row before stands to the
// rows around it.
enum class SameRadius {
  No,            // the radius falls, is written as another number, or a row held a number written with a comma
  TooFewDigits,  // the radii were written with too few digits for the steps
  RowRepeated,   // the row repeats the row before in all four values
  HeldTwice,     // the table holds the radius twice, with other values
};

struct DataRefusal {
  DataFault fault = DataFault::None;
  int row = 0;        // the refused row, from 1; 0 is the count, or no row (NothingToFit)
  int line = 0;       // the line of the file on which the row begins, from 1; 0: none
  std::string value;  // the text of the value at fault (cut), or ""
  // RadiusNotRising: VALUE is the row's own radius, BEFORE the text of the
  // radius of the row before (cut), and SAME what the rows around say of a
  // radius equal to the one before.
  std::string before;
  SameRadius same = SameRadius::No;
  // The reader met a number written with a comma (a decimal comma, or
  // thousands grouped) among the values it read before it refused, the
  // count's among them, or in a quoted field among the refused row's values.
  bool number_with_comma = false;
  // The first line of a row that went on over the next line where the rows
  // before it each stood on a line of their own, and the values that line
  // holds; 0: none.
  int short_line = 0;
  int short_line_values = 0;
  // TooFewRows: the first and the last line row 1 took its values from,
  // where they are two lines or more (0: none); the line of the count,
  // where blank lines stand before it (0: the first line); whether a row
  // went on over the next line, so that the rows the file holds are counted
  // in values, four to a row; and whether such a row left values unread on
  // its last line, so that the rows read are not what the file holds and
  // no count of them is given.
  int row1_first_line = 0;
  int row1_last_line = 0;
  int count_line = 0;
  bool rows_over_lines = false;
  bool values_left_unread = false;
  // VALUE is a quoted field as written ("2,500.0"), its quotes its own and
  // closed with a quote where it was cut; and what is in the quotes is a
  // number, which the quotes keep from being read as one.
  bool value_quoted = false;
  bool number_in_quotes = false;
  // TooFewRows: every line that rows were read from held this many numbers
  // and nothing else, 2 or 3: a table of fewer columns than a row's four
  // (0: not so).
  int numbers_per_line = 0;
  bool operator==(const DataRefusal&) const = default;
};

// What the rest of a line handed out cut holds: a byte that is not a blank
// (space or tab), and one that is neither a blank nor a comma.
struct LineRest {
  bool text = false;
  bool values = false;
};

// The lines of a data file, one after another. A line is handed out without
// its end and stays valid until the next call. A line longer than
// DATA_LINE_VALUE_BYTES + 1 bytes is handed out cut to that many bytes; its
// rest is read, unheld, only when asked for or when the next line is.
class DataLines {
 public:
  virtual ~DataLines() = default;
  // The next line; false at the end of the file or on a read error.
  virtual bool next(std::string_view& line) = 0;
  // A read error has happened.
  virtual bool failed() const = 0;
  // The last line handed out was cut.
  virtual bool cut() const = 0;
  // What the rest of the last line holds, past the bytes handed out (none
  // where the line was not cut); reads it to the line's end.
  virtual LineRest rest() = 0;
};

// The lines of a data file read from a stream in blocks, ending at LF,
// CR LF or a lone CR (the byte-order mark is the reader's). A line that lies
// within a block is handed out where it lies; one that crosses blocks is
// gathered. A line longer than DATA_LINE_VALUE_BYTES + 1 bytes is handed out
// cut to that many, gathered (so that reading its rest leaves it valid);
// the rest is read block by block and not held. So the memory held stays
// within a block and DATA_LINE_VALUE_BYTES + 1 bytes, and the bytes read
// within a block past the line at which the reader stops, whatever the
// file holds.
class DataStreamLines : public DataLines {
 public:
  explicit DataStreamLines(std::istream& in);
  bool next(std::string_view& line) override;
  bool failed() const override;
  bool cut() const override { return cut_; }
  LineRest rest() override;
  // The bytes taken from the stream so far.
  std::uintmax_t bytes_read() const { return bytes_read_; }

  static constexpr std::size_t kBlock = std::size_t{1} << 16;

 private:
  bool fill();
  // Reads the rest of a cut line to its end, noting what it holds.
  void pass_over_rest();

  std::istream& in_;
  std::vector<char> block_;
  std::size_t at_ = 0, filled_ = 0;
  bool after_cr_ = false;
  bool first_line_ = true;     // no line handed out yet
  bool cut_ = false;           // the last line was handed out cut
  bool rest_unread_ = false;   // and its rest is still to be read
  LineRest rest_;
  std::string gathered_;
  std::uintmax_t bytes_read_ = 0;
};

// The refusal of a data file of BYTES bytes before any of it is read:
// FileTooLarge above MAX_DATA_FILE_BYTES, or none (fault None).
DataRefusal data_file_size_refusal(std::uintmax_t bytes);

// The fault of one row value by the rule above: None, EmptyValue,
// NotANumber or TooLarge.
DataFault data_value_fault(std::string_view text);

// A value that data_value_fault accepts, as a long double (the front end's
// preview). Values beyond its range become 0 or the largest finite value of
// their sign.
long double data_long_double(std::string_view text);

// A value that data_value_fault accepts, in quadruple precision, rounded
// once from its decimal digits. Values beyond its range become 0 or the
// largest finite value of their sign.
__float128 data_quad(std::string_view text);

namespace data_detail {

// A number's text taken apart: sign, the digits before and after the point,
// and the exponent, whose value is held to a billion either way (enough to
// judge any count or magnitude). The views point into the text.
struct Decimal {
  bool negative = false;
  std::string_view integer, fraction;
  bool exponent_down = false;
  std::string_view exponent_digits;
  long long exponent = 0;
};

struct RowMark;

}  // namespace data_detail

// Reads the count and the rows' value texts, and judges the rows by the rule
// above; the numbers are the caller's, but for the radius just judged.
class DataTableReader {
 public:
  explicit DataTableReader(DataLines& lines) : lines_(lines) {}

  // Reads the count from the first line that is not blank. False on a
  // refusal.
  bool read_count();
  int rows() const { return rows_; }

  // Reads the next row's four values and judges them: each a number, none
  // read from a number written with a comma, the radius above the one
  // before. False on a refusal.
  bool read_row();
  int row() const { return row_; }
  std::string_view value(int k) const { return values()[static_cast<std::size_t>(k)]; }
  // Value k of the row just read in quadruple precision: data_quad of its
  // text, from the scan the row was judged by.
  __float128 quad(int k) const;
  // The radius of the row just read, as it was judged: data_quad of its text.
  const __float128& radius() const { return radius_; }

  // After the last row: whether the table has something to fit. False on a
  // refusal (NothingToFit).
  bool read_end();

  const DataRefusal& refusal() const { return refusal_; }

 private:
  // The next line that is not blank; false at the end of the lines, on a
  // read error or at a long line whose first DATA_LINE_VALUE_BYTES bytes are
  // blank and its rest not.
  bool next_line(std::string_view& line);
  // Whether LINE, the line just read, gives the WANTED values asked of it:
  // where it was cut, they must end within its first DATA_LINE_VALUE_BYTES
  // bytes. Else the line ends the lines as one too long (false).
  bool values_within(std::string_view line, int wanted);
  // Why the lines ended: a line too long, a read error, or else AT_END.
  DataFault end_fault(DataFault at_end) const;
  bool take_row();
  // Notes the numbers LINE, a line of the rows, holds.
  void note_numbers(std::string_view line);
  // Takes values from LINE until WANTED are taken; returns where it stopped.
  std::size_t take_values(std::string_view line, int wanted);
  void note_comma(std::string_view line, std::size_t at);
  void note_quote(std::string_view line, std::size_t from, std::size_t to);
  void note_layout();
  bool refuse(DataFault fault, std::string_view value = {});
  // Refuses naming value K of the row (of the count: 0) as written: a
  // quoted field with its quotes.
  bool refuse_value(DataFault fault, std::size_t k);
  // The first of the row's values that is not a number by the rule, with
  // its fault; 4 when all are.
  std::size_t first_bad_value(DataFault& fault);
  SameRadius same_radius();
  // Reads the next row for the advice on a radius written twice; false
  // where the look ends.
  bool look_row(data_detail::RowMark& mark, const data_detail::RowMark& previous);

  DataLines& lines_;
  bool first_line_ = true;
  int line_ = 0;      // the number of the last line read
  // A long line whose values do not end within its first
  // DATA_LINE_VALUE_BYTES bytes ended the lines: its number and how it
  // opens, as a refusal shows it.
  int long_line_ = 0;
  std::string long_line_opening_;
  // The numbers each line of the rows held, where all held as many and
  // nothing else (0: none read yet; -1: not so).
  int numbers_per_line_ = 0;
  int row_line_ = 0;  // the line on which the count or the row being read begins
  int rows_ = 0;
  int row_ = 0;
  int taken_ = 0;
  int taken_on_first_line_ = 0;  // of the row being read
  // The texts of the row being read, of the row before and of the row
  // before that, in turn: the next row is read into the oldest, so that
  // reading a row moves no text and allocates nothing once they have grown
  // to the rows' lengths.
  std::array<std::array<std::string, 4>, 3> texts_;
  std::size_t newest_ = 0;
  std::array<std::string, 4>& values() { return texts_[newest_]; }
  const std::array<std::string, 4>& values() const { return texts_[newest_]; }
  const std::array<std::string, 4>& before() const { return texts_[(newest_ + 2) % 3]; }
  const std::array<std::string, 4>& before2() const { return texts_[(newest_ + 1) % 3]; }
  void next_row_texts() { newest_ = (newest_ + 1) % 3; }
  std::array<data_detail::Decimal, 4> scans_;
  // The quoted fields as written of the values that open one (bit k: value
  // k), the row's values taken so far.
  std::array<std::string, 4> quoted_;
  unsigned quoted_values_ = 0;
  // A number written with a comma gave one of the row's values, and the
  // first such word; one gave a value of a row so far; one was read
  // anywhere in the file so far, the count included.
  bool row_comma_word_ = false;
  std::string comma_word_;
  bool comma_in_rows_ = false;
  bool comma_met_ = false;
  // A value of the row opens a quoted number written with a comma.
  bool row_quoted_comma_ = false;
  // Text follows the row's fourth value on its line; measured only for a
  // row that holds a number written with a comma, the one row it matters to.
  bool text_after_row_ = false;
  // The first row that went on over the next line (0: none), its first line
  // and the values that line holds, and whether a refusal names that line
  // as short of a value (row 1's only once row 2 stands on its own line).
  int spanning_row_ = 0;
  int spanning_line_ = 0;
  int spanning_line_values_ = 0;
  bool short_line_named_ = false;
  // The row just read went on over lines and left values unread on its
  // last line; it took two values from each of two lines; a row read so far
  // left values unread so.
  bool values_unread_ = false;
  bool two_by_two_ = false;
  bool values_left_unread_ = false;
  // The first and the last line of row 1, the line of the count, and
  // whether a row so far went on over the next line.
  int row1_first_line_ = 0;
  int row1_last_line_ = 0;
  int count_line_ = 0;
  bool row_over_lines_ = false;
  __float128 radius_ = 0;
  __float128 radius_before_ = 0;  // the radius of the row before
  // Some value or slope is not 0 from the last row at or below r = 0 on
  // (from row 1 while none is): once a radius above 0 has one, no later row
  // takes it away.
  bool something_ = false;
  DataRefusal refusal_;
};

// Reads a whole data file. PARSE(text, Real&) converts a value the rule has
// accepted (a caller that reads in quadruple precision takes the reader's
// own conversion, data_quad, and its PARSE is not called); BEGIN(n) is called
// once with the count; ROW(i, v) for rows i = 1..n in order, v holding r,
// F(r), the slope and the fourth number. The refusal, or one with fault None
// for a good file.
template <class Real, class Parse, class Begin, class Row>
DataRefusal read_data_table(DataLines& lines, Parse parse, Begin begin, Row row) {
  DataTableReader table(lines);
  if (!table.read_count()) return table.refusal();
  begin(table.rows());
  std::array<Real, 4> v{};
  for (int i = 1; i <= table.rows(); ++i) {
    if (!table.read_row()) return table.refusal();
    // Where the caller reads in quadruple precision, its numbers are the ones
    // the reader judged, bit for bit.
    if constexpr (std::is_same_v<Real, __float128>) {
      v[0] = table.radius();
      for (int k = 1; k < 4; ++k) v[static_cast<std::size_t>(k)] = table.quad(k);
    } else {
      parse(table.value(0), v[0]);
      for (int k = 1; k < 4; ++k) parse(table.value(k), v[static_cast<std::size_t>(k)]);
    }
    row(i, v);
  }
  if (!table.read_end()) return table.refusal();
  return {};
}

// Whether TEXT, a value read alone up to its first comma (a key's value),
// opens with a word that is one number written with a comma and that reads
// as another number so: 1,5 and 1,0E-10 (read as 1), 2,500 and 2,500.0 (read
// as 2). A word that every reading gives the same number (3,0) is not. WORD
// is the word at fault.
bool data_comma_misread(std::string_view text, std::string& word);

// Whether LINE is text written in UTF-16 or UTF-32 without a byte-order
// mark, as the count line is judged: 2 or 4, the width of its code units;
// 0 when it is not.
int data_text_width(std::string_view line);

// The message numbers that word a refusal: what is wrong (its text is
// followed by the value in quotes when there is one), and the rule it breaks
// (0: none).
int data_fault_message(DataFault fault);
int data_rule_message(const DataRefusal& why);
// The message that tells a file written with commas in its numbers the
// decimal mark (0: none), on every refusal of such a file, NothingToFit
// included.
int data_hint_message(const DataRefusal& why);

// The lines that say why a file was refused: the opening that names the row,
// or the line that gives the number of rows (the first line of the file, or
// the first that is not blank; a file that is not plain text is at fault as
// a whole and NothingToFit names no row: neither has an opening); the line
// of the file on which the row begins (for the count, only when blank lines
// stand before it: the opening names the first line), what is wrong (for a
// radius not above the one before, the row's
// radius and the radius of the row before, each named as such, and what the
// rows after it say of a radius equal to the one before), the rule, the
// line short of a value, and for a file written with commas in its numbers
// that the decimal mark is the point. MESSAGE gives the text of a message.
std::vector<std::string> data_refusal_words(const DataRefusal& why, const std::function<std::string(int)>& message);

}  // namespace krt
