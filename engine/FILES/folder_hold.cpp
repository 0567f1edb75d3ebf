/*
 * Takes an exclusive flock on the folder, first without waiting so WAITING runs only when another
 * run holds it, then blocking and retrying when interrupted; on failure fd_ stays -1.
 */
#include "FILES/folder_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace krt {

RESULT_FOLDER_HOLD::RESULT_FOLDER_HOLD(const std::string& FOLDER, const std::function<void()>& WAITING) {
  const int fd = ::open(FOLDER.empty() ? "." : FOLDER.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  int rc = ::flock(fd, LOCK_EX | LOCK_NB);
  if (rc != 0 && errno == EWOULDBLOCK) {
    if (WAITING) WAITING();
    do rc = ::flock(fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
  }
  if (rc != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

RESULT_FOLDER_HOLD::~RESULT_FOLDER_HOLD() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace krt
