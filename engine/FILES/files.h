// Command line and file names of a run.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "GLOBAL/global.h"

namespace krt {

// The largest fit input file read, in bytes: one of 100 terms and 100
// Gaussians with every key takes a few tens of kilobytes, so a larger file
// (8 MB) is no fit input file and is refused before it is read.
inline constexpr std::uintmax_t FIT_INPUT_MAX_BYTES = 8 * 1024 * 1024;

// Finds language.lng in the program folder (s.PROGRAM_DIR, or the folder of
// the running program when that is empty), reads the current language (the
// user's own choice where the file has that language, else its header's:
// FILES/language_choice.h), takes
// the fit input name from the arguments (joined with single blanks up to the
// first blank argument) or, without arguments, from one console prompt, and
// forms FILE_NAMES. Sets FILE_ERROR to 1 and writes an error report when the
// language file cannot be read, or the fit input file does not exist, cannot
// be opened or read (which is read into the run's copy here) or is larger
// than FIT_INPUT_MAX_BYTES (refused before it is read). No name at all (an
// empty answer at the prompt, an empty first argument) sets FILE_ERROR to 1
// and is told on the console alone: no file is looked for or written.
void SET_FILES(GLOBAL& s, const std::vector<std::string>& args);

// Path helpers. Positions are 1-based; -1 when not found.
int POSCHAR(std::string_view STR, std::string_view CH, bool BACK);
std::string REPLACE_CHAR(std::string_view STR, std::string_view CHIN, std::string_view CHOUT);
std::string GET_PATH(std::string_view STR1);      // folder part with its final "/", or ""
std::string EXE_PATH();                           // folder of the running program, with "/"
std::string GET_FILENAME(std::string_view STR);   // after the last "/"
std::string GET_BASENAME(std::string_view FILE);  // file name up to its last "."
std::string GET_EXT(std::string_view STR);        // text after the last "." ("" without one)
std::string REPLACE_EXT(std::string_view STR, std::string_view EXT, bool KEEPPATH);

// NAME is a plain file (a symbolic link counts as what it points to). Every
// file the engine reads is checked with this before it is opened: a pipe or
// a device named as an input would block the run or feed it without end, so
// it is handled as a file that cannot be read.
bool IS_PLAIN_FILE(const std::string& NAME);

// The path typed at the console prompt: the first line that is not blank,
// read as TYPED_PATH reads it. End of input gives "".
std::string READ_TYPED_PATH(std::istream& in);

// The path one typed line names: the line whole (blanks, commas, slashes and
// quotes inside are part of it), its leading and trailing blanks and tabs
// dropped and a CR at its end with them. Quotes come off only where the
// same quote or apostrophe opens and closes it: 'a b.DAT' and "a b.DAT" are
// a b.DAT, while 'it's x.DAT' is it's x.DAT and "dq".DAT stays as typed.
std::string TYPED_PATH(std::string_view line);

// Reads one line of a text file into LINE: a line ends at LF, CR LF or a
// lone CR, and its end is not kept. While FIRST is set (the first line of the
// file), a UTF-8 byte-order mark that opens it is skipped; clears FIRST.
// False at the end of the stream.
bool READ_TEXT_LINE(std::istream& in, std::string& line, bool& first);

}  // namespace krt
