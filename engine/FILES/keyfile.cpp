#include "FILES/keyfile.h"

#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "FILES/files.h"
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

// A section or key name as the comparison sees it (COMPARESTR's rules: a-z
// upper-cased, a zero character taken as a blank, trailing blanks ignored):
// two names compare equal exactly when their folded forms are the same text.
std::string folded(std::string_view name) {
  std::string t(name);
  CMAYMIN(t, 1);
  return rtrim(t);
}

bool same_name(std::string_view a, std::string_view b) { return folded(a) == folded(b); }

bool same_key(const std::string& line, std::string_view key) {
  // A line without "=" has an empty key, which no caller's key matches.
  if (line.find('=') == std::string::npos) return false;
  return same_name(key_of(line), key);
}

// The key file FILE read once; nullopt for anything but a readable plain
// file.
std::optional<KeyFileText> read_key_file(const std::string& file) {
  if (!IS_PLAIN_FILE(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  KeyFileText k = KeyFileText::parse(in);
  if (in.bad()) return std::nullopt;
  return k;
}

}  // namespace

KeyFileText KeyFileText::parse(std::istream& in) {
  KeyFileText k;
  // The keys of the section being read; none before the first section line
  // and in a later section of a name already seen.
  Keys* keys = nullptr;
  std::string line;
  bool first = true;
  while (READ_TEXT_LINE(in, line, first)) {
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

KeyFileText KeyFileText::parse(std::string_view text) {
  std::istringstream in{std::string(text)};
  return parse(in);
}

std::string KeyFileText::value(std::string_view section, std::string_view key) const {
  const auto s = sections_.find(folded(section));
  if (s == sections_.end()) return std::string();
  const auto k = s->second.find(folded(key));
  return k == s->second.end() ? std::string() : k->second;
}

struct KeyFiles {
  std::mutex lock;
  std::map<std::string, std::optional<KeyFileText>> read;
};

std::shared_ptr<KeyFiles> NEW_KEY_FILES() { return std::make_shared<KeyFiles>(); }

namespace {

// The run's copy of FILE, read at its first lookup; null when the file could
// not be read then.
const KeyFileText* run_copy(const GLOBAL& s, const std::string& file) {
  if (!s.KEY_FILES) return nullptr;
  KeyFiles& k = *s.KEY_FILES;
  std::lock_guard<std::mutex> hold(k.lock);
  auto at = k.read.find(file);
  if (at == k.read.end()) at = k.read.emplace(file, read_key_file(file)).first;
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

std::string MESSAGE(GLOBAL& s, int n) {
  return READVALUE(s, s.FILE_NAMES[LNG_FILE], s.LANGUAGE, std::to_string(n));
}

std::string MESSAGE(const GLOBAL& s, int n) {
  if (const KeyFileText* k = run_copy(s, s.FILE_NAMES[LNG_FILE])) return k->value(s.LANGUAGE, std::to_string(n));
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
