// Failure variants of the results report <project>.RES: the malfunction
// report written in advance of the computation and the error reports for a
// file problem or a bad value of the fit input file.
//
// Every report replaces the whole results report, leaves the graph
// description file empty, and removes this folder's stale "G(r).RES",
// "F(r).RES", .PLT and .GNU, so that no earlier run's results survive a
// failed run. Every line of a report ends with CR LF, as in every file the
// engine writes. A report that tells a failure (every one but the
// malfunction report written in advance) sets FAILURE_LINE once it is in
// place: its first line and its cause, in one line (FAILURE_TEXT). The one exception
// is the report of a fit input file that does not exist or cannot be read:
// that run read nothing, and its report is written alone, touching no other
// file of the folder. The report is
// written whole beside its place (FILES/whole_file.h) and takes its place
// after those files are removed and emptied, so an engine ended at any
// moment leaves either the earlier report (beside the earlier files, some of
// them perhaps gone) or the complete report, never beside an earlier run's
// plot or fitted expansion. Its first line always holds "MALFUNCTION" or
// "ERROR": when the language file lacks that message, a fixed English text
// stands in. A report that cannot be put into place removes the earlier
// result set whole and throws RuntimeStop; one beside a graph description
// file that cannot be emptied gives way to the error report of that file
// (ERR_MSG_WRITE), so that a RuntimeStop always leaves an error report or no
// report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FILES/data_table.h"
#include "FILES/keyfile.h"
#include "GLOBAL/global.h"

namespace krt {

// Rereads LANGUAGE, writes the malfunction report, empties the graph
// description file and clears NUM_ERROR.
void NUM_ERR_MSG(GLOBAL& s);

// The malfunction report of a calculation that ended as one, naming its
// cause: the message NUM_ERROR_CAUSE, and what to try for it (nothing is
// written when it is 0, nor while MALFUNCTION_REPORT_HELD). NUM_ERROR stays
// as it is.
void NUM_ERR_CAUSE_MSG(GLOBAL& s);

// File error report: CODE 1 the fit input file NAME does not exist, 2 the
// tabulated data file NAME is refused for WHY (its row, or the line that
// gives the number of rows, what is wrong and the rule it breaks), 3 the
// tabulated data file NAME cannot be read, 4 the fit input file NAME cannot
// be opened or read (no reason given: ERR_MSG_INPUT_FILE gives one). Codes
// 2 and 3 name the data file; the reports of codes 1 and 4 are written alone
// (see above). Other codes do nothing.
void ERR_MSG_FILE(GLOBAL& s, const std::string& NAME, int CODE, const DataRefusal& WHY = {});

// Why the fit input file cannot be read: CODE 1 it does not exist; 4 it
// cannot be opened or read, REASON the system's words (or NOT_PLAIN: a
// folder, a pipe or a device stands under its name); 5 it is larger than
// any fit input file, REASON its size in bytes.
struct InputFileFault {
  int code = 0;
  std::string reason;
  bool not_plain = false;
};

// The error report of the fit input file NAME that FAULT keeps from being
// read, written alone (see above): the first line, the file and what keeps
// it from being read, and the reason. Other codes do nothing.
void ERR_MSG_INPUT_FILE(GLOBAL& s, const std::string& NAME, const InputFileFault& FAULT);

// The fit input file NAME cannot be read for FAULT: told on the console,
// always, in the words of the report's lines (FAILURE_LINE holds them
// whether or not the report is written), and in the error report
// (ERR_MSG_INPUT_FILE) where it can be put into place. A report that cannot
// be put into place is told on the console too, unless its folder does not
// exist (then none can be); nothing is thrown. Other codes do nothing.
void TELL_INPUT_FILE_FAULT(GLOBAL& s, const std::string& NAME, const InputFileFault& FAULT);

// No fit input file was named (an empty answer at the prompt, an empty
// first argument): told on the console alone (and in FAILURE_LINE), in
// fixed English when the language file could not be read (LANGUAGE_OK
// false). No file is written.
void TELL_NO_INPUT_NAME(GLOBAL& s, bool LANGUAGE_OK);

// Bad value of KEY in SECTION of FILE: CODE 1 a real that is not a number,
// 2 an integer that is not a whole number, 3 outside MIN..MAX (MAX negative:
// MIN..1000000), 4 a value that holds more than one number. Only the first
// input error of a run is reported.
void ERR_MSG_NUM_INPUT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                       int CODE, int MIN, int MAX);

// A number of KEY written with a comma that reads as another number (WORD,
// data_comma_misread): refused, telling the decimal mark.
void ERR_MSG_COMMA_INPUT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                         const std::string& WORD);

// A value that is none of the options SUBSTRING[1..NOPT].
void ERR_MSG_STR_INPUT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                       const std::vector<std::string>& SUBSTRING, int NOPT);

// Contradicting values (codes 1 to 5 of the fit input checks); code 6 an
// initial exponent that is not above 0 or too small for its Gaussian to be
// normalised, code 7 a reference function that is 0 everywhere (for a
// tabulated one, DATA_FILE names its data file, and HINT, when not 0, is
// the message of a hint on how the file was written), code 8 a term without
// an exponential factor that does not decay (its A value not above 0), code
// 9 a width given to a term under TRIMMING TYPE=T, code 10 a width given to
// a term beside a BO term, which makes the trimming a cut. Code 3 (no free
// exponent) also says that every exponent is fixed.
void ERR_MSG_INC_INPUT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                       std::string_view SECTION2, std::string_view KEY2, int CODE,
                       const std::string& DATA_FILE = {}, int HINT = 0);

// The input error reports of a key of the fit input file (the three above
// and ERR_MSG_DAT_LINE) name, under the file, the line the key was read from
// and the value read there, where the file holds the key.

// The fit input file refused as a whole: WHAT is the message that says what
// it is (empty, written in UTF-16 or UTF-32, not text, no key file).
void ERR_MSG_DAT_FILE(GLOBAL& s, int WHAT);

// The fit input file refused at a key or section: KEY in SECTION (KEY ""
// names the section; SECTION "" a key before the first section), the line
// AT it stands on with the value read there (null: the key is missing), and
// the lines WHY that say what is wrong. A line AT that opens with "[" and is
// no section line is named as written, with its number.
void ERR_MSG_DAT_LINE(GLOBAL& s, std::string_view SECTION, std::string_view KEY, const KeyFileText::Line* AT,
                      const std::vector<std::string>& WHY);

// Error report of a tabulated data file NAME that does not exist: the path
// looked for (NAME as resolved from the folder the engine runs in). When the
// report cannot be put into place, its lines are written on the console
// before the RuntimeStop goes on.
void ERR_MSG_DATA_NOT_FOUND(GLOBAL& s, const std::string& NAME);

// Error report in fixed English for a language file that cannot be read.
void ERR_MSG_LANGUAGE(GLOBAL& s);

// Error report in fixed English for an allocation failure while reading the
// input (nothing is written when the file names are not formed yet).
void ERR_MSG_MEMORY(GLOBAL& s);

// Removes the stale result files of this folder (see above).
void REMOVE_STALE_RESULTS(const GLOBAL& s);

// A report's first line HEAD and the lines REST that give its cause as one
// line: "HEAD - REST", the lines joined by blanks, every run of blanks or
// control characters one blank (HEAD alone when REST holds nothing).
std::string FAILURE_TEXT(const std::string& head, const std::vector<std::string>& rest);

// Error report for a result file PATH that cannot be written, or a graph
// description file that cannot be emptied: it replaces the results report
// (CR LF line ends, free-form records of at most 80 characters), beside
// the graph description file emptied (or removed when it cannot be) and no
// other result file, "F(r).RES" included, all of which go before the report
// takes its place. When it cannot be put into place, no file of the result
// set is left (REMOVE_RESULT_SET). Throws RuntimeStop.
[[noreturn]] void ERR_MSG_WRITE(GLOBAL& s, const std::string& PATH);

// Removes every file of the result set: the results report, the graph
// description file, "G(r).RES", "F(r).RES", .PLT and .GNU. A run whose
// report cannot be put into place leaves no result set rather than part of
// an earlier one.
void REMOVE_RESULT_SET(const GLOBAL& s);

}  // namespace krt
