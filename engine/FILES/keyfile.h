// Key files: the text form "[SECTION]" / "KEY=value" of the fit input file,
// the language file and the graph description file. One reader serves them
// all, by the rules below.
//
// Reading rules:
// - A section line is a line whose first character is "["; its name runs from
//   the second character to the character before the line's last non-blank
//   one ("[FUNC]" names FUNC, "[FUNC" names FUN).
// - Any other line is a key line: the key is the text before its first "=",
//   the value the text after it up to the last non-blank character. Leading
//   blanks of key and value stay part of them; blanks before "=" are ignored
//   by the comparison. A line without "=" matches no key.
// - Sections and keys match case-blind with trailing blanks ignored; only the
//   first section of a matching name is searched, and in it the first
//   matching key line wins. A key after the next section line is absent.
// - LF and CR LF line ends are both accepted; lines of any length are read
//   whole. A UTF-8 byte-order mark at the start of the file is skipped.
// - A run reads each key file once: READVALUE and MESSAGE look keys up in the
//   run's copy of the file (GLOBAL::KEY_FILES), read at the first lookup.
//   KEYFILE_VALUE reads the file for its one lookup.
//
// The run's fit input file (FILE_NAMES[DAT_FILE]) is read by stricter rules,
// which the front end's files meet as written (KeyFileText::FIT_INPUT):
// - Blanks and tabs around a key, around its "=" and around its value are not
//   part of them; a section line may be indented.
// - A section line is "[NAME]", NAME not blank (blanks around it are not
//   part of it); what follows the "]" is a comment ("[FUNC] ; the terms"
//   names FUNC). A line that opens with "[" without such a name ("[TRIM",
//   "[p-type Gaussians: power 1") is no section line: it is kept, with its
//   number, for the fit input reader to refuse, and the keys after it
//   belong to no section.
// - Every section line and key line is kept with its number in the file, so
//   that the fit input reader can refuse a key given twice, a section given
//   twice, a key before the first section or one its section does not have,
//   naming the line.
// - Lookups find the first line of a key in the first section of its name,
//   as in any key file.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "GLOBAL/global.h"

namespace krt {

// A key file's text read once by the rules above: for the first section of
// each name, the value of the first line of each key. A later section of a
// name already seen is not read, never merged into the first.
class KeyFileText {
 public:
  enum Rules { KEY_FILE, FIT_INPUT };
  // A section line or a key line of a file read by the FIT_INPUT rules.
  struct Line {
    int number = 0;       // its number in the file, from 1
    bool section = false;  // a section line: NAME is its name
    std::string name;      // the section's name, or the key, as written (blanks and tabs around it taken off)
    std::string value;     // a key line's value, likewise
    std::string in;        // a key line's section, folded; "" before the first section line
    bool no_section = false;  // opens with "[" but is no section line: NAME is the line as written
  };
  static KeyFileText parse(std::string_view text, Rules rules = KEY_FILE);
  static KeyFileText parse(std::istream& in, Rules rules = KEY_FILE);
  // The value of KEY in SECTION, "" when absent.
  std::string value(std::string_view section, std::string_view key) const;
  // The file has a section of that name.
  bool has_section(std::string_view section) const;

  // FIT_INPUT rules only: the section and key lines in file order; the line
  // a lookup of KEY in SECTION reads (null when absent); and what the bytes
  // of the file are: no line holds anything but blanks, the first line's
  // first four bytes (a UTF-16 or UTF-32 byte-order mark), and the first line
  // that holds a NUL byte ("" for none).
  const std::vector<Line>& lines() const { return lines_; }
  const Line* line_of(std::string_view section, std::string_view key) const;
  bool blank() const { return blank_; }
  const std::string& head() const { return head_; }
  const std::string& nul_line() const { return nul_line_; }
  // A section or key name as lookups compare it: upper case, NUL bytes as
  // blanks, trailing blanks ignored.
  static std::string folded(std::string_view name);

 private:
  using Keys = std::unordered_map<std::string, std::string>;
  std::unordered_map<std::string, Keys> sections_;
  std::vector<Line> lines_;
  std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> line_index_;
  bool blank_ = true;
  std::string head_;
  std::string nul_line_;
};

// The value of KEY in SECTION of the key file, "" when absent; nullopt when
// the file cannot be opened. No console output, no flags.
std::optional<std::string> KEYFILE_VALUE(const std::string& FILE, std::string_view SECTION,
                                         std::string_view KEY);

// The value of KEY in SECTION of FILE, "" when absent, from the run's copy
// of the file. When the file could not be opened at its first lookup in the
// run: writes "FILE ERROR: WHEN TRYING TO OPEN FILE: " and the name on the
// console, sets s.FILE_ERROR to 1 and returns "" (at every lookup).
std::string READVALUE(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY);

// Reads FILE into the run's copy at once, as its first lookup would: false,
// with the console line and FILE_ERROR 1 of READVALUE, when it cannot be.
bool READ_KEYFILE(GLOBAL& s, const std::string& FILE);

// The run's copy of FILE, read at its first lookup (the fit input file by
// the FIT_INPUT rules); null when the file cannot be read. No console
// output, no flags.
const KeyFileText* RUN_KEYFILE(const GLOBAL& s, const std::string& FILE);

// The language of the run's texts: the one the user's own choice names
// where the language file LNG_FILE has a section of that name, else the one
// its header names (FILES/language_choice.h). The header is read as
// READVALUE reads it (a language file that cannot be read is told, and
// sets FILE_ERROR); the user's file is read for this lookup alone, and one
// that is missing or cannot be read leaves the header's language.
std::string RUN_LANGUAGE(GLOBAL& s);

// Message n of the current language: READVALUE(LNG_FILE, LANGUAGE, n); where
// the file's section of that language lacks it (or holds it blank), the
// text the program carries (FILES/builtin_messages.h): that language's own,
// or the English one for a language the program does not carry. A file
// that cannot be read gives "" as READVALUE does; the const form reports it
// on the console only.
std::string MESSAGE(GLOBAL& s, int n);
std::string MESSAGE(const GLOBAL& s, int n);

// Ensures a section line "[SECTION]" exists, appending it at the end of the
// file (created when missing).
void MAKESECTION(const std::string& FILE, std::string_view SECTION);

// Sets KEY=VALUE in SECTION (created when missing): a matching key line is
// replaced, otherwise the line is added at the end of the section. Blank
// lines inside the section are dropped.
void SAVEVALUE(const std::string& FILE, std::string_view SECTION, std::string_view KEY, std::string_view VALUE);

}  // namespace krt
