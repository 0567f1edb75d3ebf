#include "FILES/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "FILES/keyfile.h"
#include "FILES/reports.h"
#include "LIBRARY/format.h"
#include "LIBRARY/text.h"

namespace krt {

int POSCHAR(std::string_view STR, std::string_view CH, bool BACK) {
  const std::string s = rtrim(STR);
  if (CH.empty() || s.empty()) return -1;
  const char c = CH[0];
  const int n = static_cast<int>(s.size());
  if (BACK) {
    for (int i = n; i >= 1; --i)
      if (s[static_cast<std::size_t>(i - 1)] == c) return i;
  } else {
    for (int i = 1; i <= n; ++i)
      if (s[static_cast<std::size_t>(i - 1)] == c) return i;
  }
  return -1;
}

std::string REPLACE_CHAR(std::string_view STR, std::string_view CHIN, std::string_view CHOUT) {
  std::string result(STR);
  if (CHIN.empty() || CHOUT.empty()) return result;
  const std::size_t n = rtrim(STR).size();
  for (std::size_t i = 0; i < n; ++i)
    if (result[i] == CHIN[0]) result[i] = CHOUT[0];
  return result;
}

std::string GET_PATH(std::string_view STR1) {
  const std::string t = REPLACE_CHAR(STR1, "\\", "/");
  const int p = POSCHAR(t, "/", true);
  return p > 0 ? t.substr(0, static_cast<std::size_t>(p)) : std::string();
}

bool IS_PLAIN_FILE(const std::string& NAME) {
  std::error_code ec;
  return !NAME.empty() && std::filesystem::is_regular_file(NAME, ec);
}

std::string EXE_PATH() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  return GET_PATH(exe.string());
}

std::string GET_FILENAME(std::string_view STR) {
  const int p = POSCHAR(STR, "/", true);
  return p > 0 ? rtrim(STR.substr(static_cast<std::size_t>(p))) : rtrim(STR);
}

std::string GET_BASENAME(std::string_view FILE) {
  const std::string f = GET_FILENAME(FILE);
  if (f.empty()) return std::string();
  // The base name ends at the last ".", so "a.b.DAT" is the project "a.b".
  const int p = POSCHAR(f, ".", true);
  return p > 0 ? f.substr(0, static_cast<std::size_t>(p - 1)) : f;
}

std::string GET_EXT(std::string_view STR) {
  const int p = POSCHAR(STR, ".", true);
  return p > 0 ? rtrim(STR.substr(static_cast<std::size_t>(p))) : std::string();
}

std::string REPLACE_EXT(std::string_view STR, std::string_view EXT, bool KEEPPATH) {
  const int p = POSCHAR(STR, ".", true);
  std::string t = p > 0 ? std::string(STR.substr(0, static_cast<std::size_t>(p))) : std::string();
  t += rtrim(EXT);
  return KEEPPATH ? rtrim(t) : GET_FILENAME(t);
}

bool READ_TEXT_LINE(std::istream& in, std::string& line, bool& first) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
      if (!any) return false;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      if (buf->sgetc() == '\n') buf->sbumpc();
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  first = false;
  return true;
}

std::string TYPED_PATH(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  std::size_t begin = 0, end = line.size();
  while (begin < end && blank(line[begin])) ++begin;
  while (end > begin && blank(line[end - 1])) --end;
  const std::string_view path = line.substr(begin, end - begin);
  const bool quoted = path.size() >= 2 && (path.front() == '\'' || path.front() == '"') && path.back() == path.front();
  return std::string(quoted ? path.substr(1, path.size() - 2) : path);
}

std::string READ_TYPED_PATH(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    const std::string path = TYPED_PATH(line);
    // A blank line: the path is on a later one. A pair of quotes alone is
    // the empty path typed.
    if (!path.empty() || line.find_first_not_of(" \t\r") != std::string::npos) return path;
  }
  return std::string();
}

namespace {

std::string current_folder() {
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  return REPLACE_CHAR(cwd, "\\", "/") + "/";
}

// The input name from the arguments, or from the console prompt.
std::string input_name(GLOBAL& s, const std::vector<std::string>& args, bool language_ok) {
  std::string name;
  if (args.empty()) {
    const std::string prompt =
        language_ok ? rtrim(MESSAGE(s, 1300)) : std::string("ENTER THE PATH OF THE FIT INPUT FILE:");
    write_list_line(std::cout, prompt);
    std::cout.flush();
    name = READ_TYPED_PATH(std::cin);
  } else {
    for (std::size_t k = 0; k < args.size(); ++k) {
      const std::string arg = rtrim(args[k]);
      if (arg.empty()) break;
      name = k == 0 ? arg : rtrim(name) + " " + arg;
    }
  }
  return REPLACE_CHAR(name, "\\", "/");
}

void form_file_names(GLOBAL& s, const std::string& name) {
  std::string path = GET_PATH(name);
  if (rtrim(path).empty()) path = current_folder();
  const std::string base = GET_BASENAME(name);
  s.FILE_NAMES[PATH] = path;
  s.FILE_NAMES[FILENAME] = GET_FILENAME(name);
  s.FILE_NAMES[BASENAME] = base;
  static const char* const ext[] = {".DAT", ".RES", ".DIB", ".PLT", ".GNU"};
  for (int k = 0; k < 5; ++k) {
    s.FILE_NAMES[4 + k] = base + ext[k];
    s.FILE_NAMES[DAT_FILE + k] = rtrim(path) + base + ext[k];
  }
  s.FILE_NAMES[GR_FILE] = path + "G(r).RES";
  s.FILE_NAMES[FR_FILE] = path + "F(r).RES";
}

// What keeps the fit input file DAT from being read, found before it is
// read: the code of TELL_INPUT_FILE_FAULT (0 for nothing) and its reason.
// A name that leads nowhere (no such file, a path through something that is
// no folder) does not exist; any other failure to reach the file (a folder
// the user may not enter, a loop of links) is the system's reason why it
// cannot be opened; a file beyond FIT_INPUT_MAX_BYTES is refused unread.
InputFileFault fit_input_fault(const std::string& dat) {
  struct stat st {};
  if (::stat(dat.c_str(), &st) != 0) {
    const int e = errno;
    if (e == ENOENT || e == ENOTDIR) return {1, {}};
    return {4, {std::strerror(e)}};
  }
  if (!S_ISREG(st.st_mode)) return {4, {}, true};
  if (static_cast<std::uintmax_t>(st.st_size) > FIT_INPUT_MAX_BYTES)
    return {5, std::to_string(static_cast<std::uintmax_t>(st.st_size))};
  const int fd = ::open(dat.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {4, {std::strerror(errno)}};
  ::close(fd);
  return {};
}

}  // namespace

void SET_FILES(GLOBAL& s, const std::vector<std::string>& args) {
  if (s.PROGRAM_DIR.empty()) s.PROGRAM_DIR = EXE_PATH();
  s.FILE_NAMES[LNG_FILE] = rtrim(s.PROGRAM_DIR) + "language.lng";
  s.FILE_ERROR = 0;
  s.LANGUAGE = RUN_LANGUAGE(s);
  const bool language_ok = s.FILE_ERROR == 0;
  const std::string name = input_name(s, args, language_ok);
  // No name (an empty answer at the prompt, or an empty first argument), a
  // folder without a file name ("fits/", ".", ".."), or a file name with
  // nothing before its extension (".x", "fits/.bak"): nothing is looked for
  // (not the hidden ".DAT" such a name would form), and no report can be
  // named.
  const std::string file_part = GET_FILENAME(rtrim(name));
  if (rtrim(name).empty() || file_part.empty() || file_part == "." || file_part == ".." ||
      GET_BASENAME(file_part).empty()) {
    s.FILE_ERROR = 1;
    TELL_NO_INPUT_NAME(s, language_ok);
    return;
  }
  if (!language_ok) {
    // No message can be read: the names are still formed so that a report
    // in fixed English tells the failure.
    form_file_names(s, name);
    ERR_MSG_LANGUAGE(s);
    return;
  }
  form_file_names(s, name);
  // The fit input file is read whole now: one that does not exist, that
  // cannot be opened or read (a folder, a pipe, no permission, a loop of
  // links) or that is larger than any fit input file ends the run before
  // anything else is touched, told on the console and in its report.
  const std::string& dat = s.FILE_NAMES[DAT_FILE];
  InputFileFault fault = fit_input_fault(dat);
  if (fault.code == 0) {
    errno = 0;
    if (!READ_KEYFILE(s, dat)) fault = {4, errno != 0 ? std::string(std::strerror(errno)) : std::string()};
  }
  s.FILE_ERROR = fault.code == 0 ? 0 : 1;
  if (fault.code != 0) TELL_INPUT_FILE_FAULT(s, dat, fault);
}

}  // namespace krt
