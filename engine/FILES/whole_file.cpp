#include "FILES/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace krt {

namespace {

bool write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Creates a new temporary file beside PATH; its descriptor, or -1. A name
// that is taken (by anything: file, folder, link) is never opened; the next
// count is tried.
int create_temporary(const std::string& path, std::string& temp) {
  static std::atomic<unsigned> count{0};
  const std::string stem = path + "." + std::to_string(::getpid()) + "-";
  for (int tries = 0; tries < 100; ++tries) {
    temp = stem + std::to_string(++count) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

STAGED_FILE::STAGED_FILE(const std::string& PATH, std::string_view CONTENT) : path_(PATH) {
  std::string temp;
  const int fd = create_temporary(PATH, temp);
  if (fd < 0) return;
  bool ok = write_all(fd, CONTENT);
  // On disk before the rename, so that the name never stands for a file cut
  // short (an empty file has nothing to flush).
  ok = ok && (CONTENT.empty() || ::fsync(fd) == 0);
  ok = ::close(fd) == 0 && ok;
  if (ok)
    temp_ = temp;
  else
    ::unlink(temp.c_str());
}

STAGED_FILE::~STAGED_FILE() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

bool STAGED_FILE::put_in_place() {
  if (temp_.empty()) return false;
  const bool ok = ::rename(temp_.c_str(), path_.c_str()) == 0;
  if (!ok) ::unlink(temp_.c_str());
  temp_.clear();
  return ok;
}

bool REPLACE_FILE(const std::string& PATH, std::string_view CONTENT) {
  STAGED_FILE file(PATH, CONTENT);
  return file.put_in_place();
}

bool REMOVE_ENTRY(const std::string& PATH) { return ::unlink(PATH.c_str()) == 0 || errno == ENOENT; }

}  // namespace krt
