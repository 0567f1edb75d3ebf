// The texts of the messages as the program carries them: the language file
// the program was built with (data/language.lng), built into both programs.
// A language file kept from an earlier version lacks the messages added
// since; each program then shows the text it carries for such a message:
// the text of the language itself where the program carries that language,
// otherwise the English one.
//
//   std::string t = file_text;
//   if (MESSAGE_MISSING(t)) t = BUILTIN_MESSAGE(language, "1311");
//
// Plain C++ with no other part of either program, so that the engine and
// the front end both link it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krt {

// The language whose texts stand in where the program does not carry the
// language asked for.
inline constexpr std::string_view BUILTIN_FALLBACK_LANGUAGE = "English";

// Whether a text read from a language file counts as missing: empty or
// blanks only. No message of the program is blank; the language editor
// writes "key=" for a text a language lacks.
bool MESSAGE_MISSING(std::string_view text);

// The languages the program carries, in the order of its language file.
const std::vector<std::string>& BUILTIN_LANGUAGES();

// The message numbers the program carries, in the order of its first
// language.
const std::vector<std::string>& BUILTIN_MESSAGE_KEYS();

// The name of the carried language that LANGUAGE names, compared as the
// engine compares section names (letter case of a-z and trailing blanks
// aside); "" when the program does not carry it.
std::string BUILTIN_LANGUAGE(std::string_view language);

// The text of message KEY that the program carries for LANGUAGE: the
// language's own when the program carries it, otherwise the English one;
// "" when the program has no such message.
std::string BUILTIN_MESSAGE(std::string_view language, std::string_view key);

// The text of message KEY in the carried language LANGUAGE only; "" when
// the program does not carry that language or that message.
std::string BUILTIN_MESSAGE_OF(std::string_view language, std::string_view key);

// Tests only: the program carries the texts of the language file TEXT from
// now on (small tables of their own), or its own again with nullopt. Not
// for use while another thread looks texts up.
void CARRY_LANGUAGE_FILE(std::optional<std::string_view> text);

}  // namespace krt
