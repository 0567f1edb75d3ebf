#include "FILES/keyfile.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "FILES/files.h"
#include "LIBRARY/format.h"
#include "LIBRARY/text.h"

namespace krt {

namespace {

// Reads the whole file as lines (a trailing CR of each line dropped); nullopt
// for anything but a readable plain file.
std::optional<std::vector<std::string>> read_lines(const std::string& file) {
  if (!IS_PLAIN_FILE(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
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

bool same_name(std::string a, std::string_view b) {
  std::string c(b);
  return COMPARESTR(a, c);
}

bool same_key(const std::string& line, std::string_view key) {
  // A line without "=" has an empty key, which no caller's key matches.
  if (line.find('=') == std::string::npos) return false;
  return same_name(key_of(line), key);
}

}  // namespace

std::optional<std::string> KEYFILE_VALUE(const std::string& FILE, std::string_view SECTION,
                                         std::string_view KEY) {
  auto lines = read_lines(FILE);
  if (!lines) return std::nullopt;
  std::size_t i = 0;
  const std::size_t n = lines->size();
  for (; i < n; ++i) {
    const std::string& line = (*lines)[i];
    if (is_section_line(line) && same_name(section_name(line), SECTION)) break;
  }
  if (i == n) return std::string();
  for (++i; i < n; ++i) {
    const std::string& line = (*lines)[i];
    if (is_section_line(line)) return std::string();
    if (same_key(line, KEY)) return rtrim(std::string_view(line).substr(line.find('=') + 1));
  }
  return std::string();
}

std::string READVALUE(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY) {
  auto value = KEYFILE_VALUE(FILE, SECTION, KEY);
  if (value) return *value;
  write_list_line(std::cout, "FILE ERROR: WHEN TRYING TO OPEN FILE: " + FILE);
  std::cout.flush();
  s.FILE_ERROR = 1;
  return std::string();
}

std::string MESSAGE(GLOBAL& s, int n) {
  return READVALUE(s, s.FILE_NAMES[LNG_FILE], s.LANGUAGE, std::to_string(n));
}

std::string MESSAGE(const GLOBAL& s, int n) {
  auto value = KEYFILE_VALUE(s.FILE_NAMES[LNG_FILE], s.LANGUAGE, std::to_string(n));
  if (value) return *value;
  write_list_line(std::cout, "FILE ERROR: WHEN TRYING TO OPEN FILE: " + s.FILE_NAMES[LNG_FILE]);
  std::cout.flush();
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
