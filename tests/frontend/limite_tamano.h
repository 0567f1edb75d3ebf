// A file-size limit for as long as the object lives: no file this process
// (or a program it starts) writes may grow beyond the bytes given. A write
// past it fails with EFBIG, as on a full disk, instead of ending the process
// (SIGXFSZ is ignored meanwhile).
#pragma once

#include <sys/resource.h>

#include <csignal>

struct LimiteTamano {
  bool ok = false;
  explicit LimiteTamano(rlim_t bytes) {
    anterior_ = std::signal(SIGXFSZ, SIG_IGN);
    if (::getrlimit(RLIMIT_FSIZE, &limite_) != 0) return;
    rlimit nuevo = limite_;
    nuevo.rlim_cur = bytes;
    ok = ::setrlimit(RLIMIT_FSIZE, &nuevo) == 0;
  }
  ~LimiteTamano() {
    if (ok) ::setrlimit(RLIMIT_FSIZE, &limite_);
    std::signal(SIGXFSZ, anterior_);
  }
  LimiteTamano(const LimiteTamano&) = delete;
  LimiteTamano& operator=(const LimiteTamano&) = delete;

 private:
  rlimit limite_{};
  void (*anterior_)(int) = SIG_DFL;
};
