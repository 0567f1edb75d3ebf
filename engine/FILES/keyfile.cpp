#include "FILES/keyfile.h"

#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "FILES/builtin_messages.h"
#include "FILES/files.h"
#include "FILES/language_choice.h"
#include "LIBRARY/format.h"
#include "LIBRARY/text.h"

namespace krt {

namespace {

// Reads the whole file as lines; nullopt for anything but a readable plain
// file.
std::optional<std::vector<std::string>> read_lines(const std::string& file) {
  if (!IS_PLAIN_FILE(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  bool first = true;
  while (READ_TEXT_LINE(in, line, first)) lines.push_back(std::move(line));
  if (in.bad()) return std::nullopt;
  return lines;
}

bool is_section_line(const std::string& line) { return !line.empty() && line[0] == '['; }

// Name of a section line: second character up to the one before the last
// non-blank character.
std::string section_name(const std::string& line) {
  std::string t = rtrim(line);
  if (t.size() < 2) return std::string();
  return t.substr(1, t.size() - 2);
}

// Key of a key line: the text before the first "=" ("" without one).
std::string key_of(const std::string& line) {
  std::size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string folded(std::string_view name) { return KeyFileText::folded(name); }

// TEXT without the blanks and tabs around it.
std::string_view without_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool same_name(std::string_view a, std::string_view b) { return folded(a) == folded(b); }

bool same_key(const std::string& line, std::string_view key) {
  // A line without "=" has an empty key, which no caller's key matches.
  if (line.find('=') == std::string::npos) return false;
  return same_name(key_of(line), key);
}

// The key file FILE read once; nullopt for anything but a readable plain
// file.
std::optional<KeyFileText> read_key_file(const std::string& file,
                                        KeyFileText::Rules rules = KeyFileText::KEY_FILE) {
  if (!IS_PLAIN_FILE(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  KeyFileText k = KeyFileText::parse(in, rules);
  if (in.bad()) return std::nullopt;
  return k;
}

}  // namespace

// A section or key name as the comparison sees it (COMPARESTR's rules: a-z
// upper-cased, a zero character taken as a blank, trailing blanks ignored):
// two names compare equal exactly when their folded forms are the same text.
std::string KeyFileText::folded(std::string_view name) {
  std::string t(name);
  CMAYMIN(t, 1);
  return rtrim(t);
}

KeyFileText KeyFileText::parse(std::istream& in, Rules rules) {
  KeyFileText k;
  const bool fit_input = rules == FIT_INPUT;
  // The keys of the section being read; none before the first section line
  // and in a later section of a name already seen.
  Keys* keys = nullptr;
  std::string section;  // the folded name of the section being read (FIT_INPUT)
  std::string line;
  bool first = true;
  int number = 0;
  while (READ_TEXT_LINE(in, line, first)) {
    ++number;
    if (fit_input) {
      if (number == 1) k.head_ = line.substr(0, 4);
      if (k.nul_line_.empty() && line.find('\0') != std::string::npos) k.nul_line_ = line;
      const std::string_view text = without_blanks(line);
      if (!text.empty()) k.blank_ = false;
      if (!text.empty() && text.front() == '[') {
        // "[NAME]", a comment after the "]" allowed; any other line that
        // opens with "[" is kept as no section line, and the keys after it
        // belong to no section.
        const std::size_t close = text.find(']');
        const std::string name(close == std::string_view::npos ? std::string_view()
                                                               : without_blanks(text.substr(1, close - 1)));
        if (name.empty()) {
          section.clear();
          keys = nullptr;
          Line odd{number, false, std::string(text), std::string(), std::string()};
          odd.no_section = true;
          k.lines_.push_back(std::move(odd));
          continue;
        }
        section = folded(name);
        auto [at, fresh] = k.sections_.try_emplace(section);
        keys = fresh ? &at->second : nullptr;
        k.lines_.push_back({number, true, name, std::string(), std::string()});
        continue;
      }
      const std::size_t eq = text.find('=');
      if (eq == std::string_view::npos) continue;
      Line key_line{number, false, std::string(without_blanks(text.substr(0, eq))),
                    std::string(without_blanks(text.substr(eq + 1))), section};
      if (keys != nullptr) {
        std::string key = folded(key_line.name);
        if (keys->find(key) == keys->end()) {
          keys->emplace(key, key_line.value);
          k.line_index_[section][std::move(key)] = k.lines_.size();
        }
      }
      k.lines_.push_back(std::move(key_line));
      continue;
    }
    if (is_section_line(line)) {
      auto [at, fresh] = k.sections_.try_emplace(folded(section_name(line)));
      keys = fresh ? &at->second : nullptr;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (keys == nullptr || eq == std::string::npos) continue;
    std::string key = folded(std::string_view(line).substr(0, eq));
    if (keys->find(key) == keys->end()) keys->emplace(std::move(key), rtrim(std::string_view(line).substr(eq + 1)));
  }
  return k;
}

KeyFileText KeyFileText::parse(std::string_view text, Rules rules) {
  std::istringstream in{std::string(text)};
  return parse(in, rules);
}

std::string KeyFileText::value(std::string_view section, std::string_view key) const {
  const auto s = sections_.find(folded(section));
  if (s == sections_.end()) return std::string();
  const auto k = s->second.find(folded(key));
  return k == s->second.end() ? std::string() : k->second;
}

bool KeyFileText::has_section(std::string_view section) const { return sections_.count(folded(section)) != 0; }

const KeyFileText::Line* KeyFileText::line_of(std::string_view section, std::string_view key) const {
  const auto s = line_index_.find(folded(section));
  if (s == line_index_.end()) return nullptr;
  const auto k = s->second.find(folded(key));
  return k == s->second.end() ? nullptr : &lines_[k->second];
}

struct KeyFiles {
  std::mutex lock;
  std::map<std::string, std::optional<KeyFileText>> read;
};

std::shared_ptr<KeyFiles> NEW_KEY_FILES() { return std::make_shared<KeyFiles>(); }

namespace {

// The run's copy of FILE, read at its first lookup (the run's fit input file
// by the FIT_INPUT rules); null when the file could not be read then.
const KeyFileText* run_copy(const GLOBAL& s, const std::string& file) {
  if (!s.KEY_FILES) return nullptr;
  KeyFiles& k = *s.KEY_FILES;
  std::lock_guard<std::mutex> hold(k.lock);
  auto at = k.read.find(file);
  if (at == k.read.end()) {
    const bool fit_input = !file.empty() && rtrim(file) == rtrim(s.FILE_NAMES[DAT_FILE]);
    at = k.read.emplace(file, read_key_file(file, fit_input ? KeyFileText::FIT_INPUT : KeyFileText::KEY_FILE)).first;
  }
  return at->second ? &*at->second : nullptr;
}

void tell_unreadable(const std::string& file) {
  write_list_line(std::cout, "FILE ERROR: WHEN TRYING TO OPEN FILE: " + file);
  std::cout.flush();
}

}  // namespace

std::optional<std::string> KEYFILE_VALUE(const std::string& FILE, std::string_view SECTION,
                                         std::string_view KEY) {
  const auto k = read_key_file(FILE);
  if (!k) return std::nullopt;
  return k->value(SECTION, KEY);
}

std::string READVALUE(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY) {
  if (const KeyFileText* k = run_copy(s, FILE)) return k->value(SECTION, KEY);
  tell_unreadable(FILE);
  s.FILE_ERROR = 1;
  return std::string();
}

bool READ_KEYFILE(GLOBAL& s, const std::string& FILE) {
  if (run_copy(s, FILE) != nullptr) return true;
  tell_unreadable(FILE);
  s.FILE_ERROR = 1;
  return false;
}

const KeyFileText* RUN_KEYFILE(const GLOBAL& s, const std::string& FILE) { return run_copy(s, FILE); }

namespace {

// Message KEY of the readable language file K: its text in the current
// language, or the program's own where the file lacks it there.
std::string message_of(const GLOBAL& s, const KeyFileText& k, const std::string& key) {
  std::string text = k.value(s.LANGUAGE, key);
  return MESSAGE_MISSING(text) ? BUILTIN_MESSAGE(s.LANGUAGE, key) : text;
}

}  // namespace

std::string RUN_LANGUAGE(GLOBAL& s) {
  const std::string header = READVALUE(s, s.FILE_NAMES[LNG_FILE], "language", "language");
  const std::string own = USER_LANGUAGE_FILE();
  const KeyFileText* lng = RUN_KEYFILE(s, s.FILE_NAMES[LNG_FILE]);
  if (own.empty() || lng == nullptr) return header;
  const std::string choice = KEYFILE_VALUE(own, "language", "language").value_or(std::string());
  return SPOKEN_LANGUAGE(header, choice, lng->has_section(choice));
}

std::string MESSAGE(GLOBAL& s, int n) {
  if (const KeyFileText* k = run_copy(s, s.FILE_NAMES[LNG_FILE])) return message_of(s, *k, std::to_string(n));
  return READVALUE(s, s.FILE_NAMES[LNG_FILE], s.LANGUAGE, std::to_string(n));
}

std::string MESSAGE(const GLOBAL& s, int n) {
  if (const KeyFileText* k = run_copy(s, s.FILE_NAMES[LNG_FILE])) return message_of(s, *k, std::to_string(n));
  tell_unreadable(s.FILE_NAMES[LNG_FILE]);
  return std::string();
}

namespace {

std::vector<std::string> lines_or_empty(const std::string& file) {
  auto lines = read_lines(file);
  return lines ? *lines : std::vector<std::string>();
}

void write_lines(const std::string& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) out << rtrim(line) << '\n';
}

}  // namespace

void MAKESECTION(const std::string& FILE, std::string_view SECTION) {
  std::vector<std::string> lines = lines_or_empty(FILE);
  for (const auto& line : lines)
    if (is_section_line(line) && same_name(section_name(line), SECTION)) return;
  lines.push_back("[" + rtrim(SECTION) + "]");
  write_lines(FILE, lines);
}

void SAVEVALUE(const std::string& FILE, std::string_view SECTION, std::string_view KEY, std::string_view VALUE) {
  MAKESECTION(FILE, SECTION);
  const std::vector<std::string> in = lines_or_empty(FILE);
  const std::string entry = rtrim(KEY) + "=" + rtrim(VALUE);
  std::vector<std::string> out;
  bool done = false;
  std::size_t i = 0;
  const std::size_t n = in.size();
  while (i < n) {
    const std::string& line = in[i++];
    out.push_back(line);
    if (done || !is_section_line(line) || !same_name(section_name(line), SECTION)) continue;
    if (i == n) {  // the section line is the last line
      out.push_back(std::string());
      out.push_back(entry);
      done = true;
      break;
    }
    // Inside the section: drop blank lines, replace the key or add it at the end.
    while (i < n && !done) {
      const std::string& inner = in[i];
      if (is_section_line(inner)) {
        out.push_back(entry);
        out.push_back(std::string());
        out.push_back(std::string());
        done = true;
        break;  // the section line is copied by the outer loop
      }
      ++i;
      if (rtrim(inner).empty()) continue;
      if (same_key(inner, KEY)) {
        out.push_back(entry);
        out.push_back(std::string());
        done = true;
        break;
      }
      out.push_back(inner);
    }
    if (!done) {
      out.push_back(entry);
      out.push_back(std::string());
      done = true;
    }
  }
  write_lines(FILE, out);
}

}  // namespace krt
