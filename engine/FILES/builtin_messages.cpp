#include "FILES/builtin_messages.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace krt {

// The bytes of data/language.lng, written into a source file by the build.
extern const unsigned char BUILTIN_LANGUAGE_FILE[];
extern const std::size_t BUILTIN_LANGUAGE_FILE_SIZE;

namespace {

std::string rtrim_blanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// A section or key name as the engine compares it: a-z upper-cased,
// trailing blanks aside.
std::string folded(std::string_view name) {
  std::string t = rtrim_blanks(name);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

struct Language {
  std::string name;
  std::unordered_map<std::string, std::string> texts;  // by folded key
};

struct Carried {
  std::vector<Language> languages;
  std::vector<std::string> language_names;
  std::vector<std::string> keys;  // of the first language, in file order

  const Language* find(std::string_view name) const {
    const std::string f = folded(name);
    for (const Language& l : languages)
      if (folded(l.name) == f) return &l;
    return nullptr;
  }
};

// The language file TEXT read by the key-file rules: "[" opens a section
// line whose name runs to the character before its last non-blank one; the
// first section of a name and the first line of a key count; the first
// section is the header, no language.
Carried read_carried(std::string_view text) {
  Carried c;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Language* current = nullptr;
  bool first_section = true;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
      text = {};
    } else {
      if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
      text.remove_prefix(end + 1);
    }
    if (!line.empty() && line[0] == '[') {
      const std::string t = rtrim_blanks(line);
      const std::string name = t.size() < 2 ? std::string() : t.substr(1, t.size() - 2);
      current = nullptr;
      if (first_section) {  // the header
        first_section = false;
        continue;
      }
      if (c.find(name) != nullptr) continue;
      c.languages.push_back({name, {}});
      c.language_names.push_back(name);
      current = &c.languages.back();
      continue;
    }
    const std::size_t eq = line.find('=');
    if (current == nullptr || eq == std::string_view::npos) continue;
    const std::string key = folded(line.substr(0, eq));
    if (current->texts.emplace(key, rtrim_blanks(line.substr(eq + 1))).second && current == &c.languages.front())
      c.keys.push_back(rtrim_blanks(line.substr(0, eq)));
  }
  return c;
}

std::unique_ptr<Carried>& carried_now() {
  static std::unique_ptr<Carried> c = std::make_unique<Carried>(read_carried(
      std::string_view(reinterpret_cast<const char*>(BUILTIN_LANGUAGE_FILE), BUILTIN_LANGUAGE_FILE_SIZE)));
  return c;
}

const Carried& carried() { return *carried_now(); }

std::string text_of(const Language* l, std::string_view key) {
  if (l == nullptr) return std::string();
  const auto at = l->texts.find(folded(key));
  return at == l->texts.end() ? std::string() : at->second;
}

}  // namespace

bool MESSAGE_MISSING(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

const std::vector<std::string>& BUILTIN_LANGUAGES() { return carried().language_names; }

const std::vector<std::string>& BUILTIN_MESSAGE_KEYS() { return carried().keys; }

std::string BUILTIN_LANGUAGE(std::string_view language) {
  const Language* l = carried().find(language);
  return l == nullptr ? std::string() : l->name;
}

std::string BUILTIN_MESSAGE_OF(std::string_view language, std::string_view key) {
  return text_of(carried().find(language), key);
}

void CARRY_LANGUAGE_FILE(std::optional<std::string_view> text) {
  carried_now() = std::make_unique<Carried>(read_carried(
      text ? *text : std::string_view(reinterpret_cast<const char*>(BUILTIN_LANGUAGE_FILE), BUILTIN_LANGUAGE_FILE_SIZE)));
}

std::string BUILTIN_MESSAGE(std::string_view language, std::string_view key) {
  const Carried& c = carried();
  std::string text = text_of(c.find(language), key);
  return MESSAGE_MISSING(text) ? text_of(c.find(BUILTIN_FALLBACK_LANGUAGE), key) : text;
}

}  // namespace krt
