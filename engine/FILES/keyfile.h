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
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "GLOBAL/global.h"

namespace krt {

// A key file's text read once by the rules above: for the first section of
// each name, the value of the first line of each key. A later section of a
// name already seen is not read, never merged into the first.
class KeyFileText {
 public:
  static KeyFileText parse(std::string_view text);
  static KeyFileText parse(std::istream& in);
  // The value of KEY in SECTION, "" when absent.
  std::string value(std::string_view section, std::string_view key) const;

 private:
  using Keys = std::unordered_map<std::string, std::string>;
  std::unordered_map<std::string, Keys> sections_;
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

// Message n of the current language: READVALUE(LNG_FILE, LANGUAGE, n). The
// const form reports an unreadable language file on the console only.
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
