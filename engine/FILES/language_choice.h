// Where a user's own choice of language is kept, and which language the
// programs speak. Both programs follow these rules, so that the window and
// the engine's reports speak one language.
//
// The language file beside the programs names a language in its header
// ([language] language=...). A program folder the user may not write (a
// program installed for all users, a read-only disk) keeps that file as it
// is; a user's change of language is then kept in a key file of the user's
// own, USER_LANGUAGE_FILE, with the same header:
//
//   [language]
//   language=Español
//
// Where that file names a language the language file has a section for, it
// is the language spoken; otherwise the header's.
//
//   const std::string own = USER_LANGUAGE_FILE();   // "" without a home folder
//   language = SPOKEN_LANGUAGE(header, choice, lng.has_section(choice));
//
// Plain C++ with no other part of either program, so that the engine and
// the front end both link it.
#pragma once

#include <string>
#include <string_view>

namespace krt {

// The user's own file below the configuration folder: "VEQ-KRT/language.ini".
inline constexpr std::string_view USER_LANGUAGE_PATH = "VEQ-KRT/language.ini";

// The user's own language file for the environment given: below
// XDG_CONFIG_HOME when that is an absolute path, else below HOME/.config
// when HOME is one; "" when neither is (no file is then read or written).
// Null stands for an unset variable.
std::string USER_LANGUAGE_FILE(const char* xdg_config_home, const char* home);

// The same for this process's environment.
std::string USER_LANGUAGE_FILE();

// The language spoken: the user's CHOICE, as written, when it is not blank
// and the language file has a section of that name (CHOICE_HAS_SECTION);
// the language file's HEADER otherwise.
std::string SPOKEN_LANGUAGE(std::string_view header, std::string_view choice, bool choice_has_section);

}  // namespace krt
