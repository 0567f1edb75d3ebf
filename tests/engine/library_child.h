// Runs a piece of code in a child process, as the engine would run it: its
// standard output is captured, its standard input is a pipe that stays open
// and empty (a read would block), and its exit status is reported.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace krt_test {

struct ChildResult {
  bool exited = false;  // ended by itself (not killed by the hang guard)
  int status = -1;      // exit status when exited
  std::string out;      // everything written on standard output
};

// body returns the exit status; the child ends with _exit so that nothing of
// the parent's test run happens twice. A child still running after
// guard_seconds is killed and reported as not exited.
inline ChildResult run_in_child(const std::function<int()>& body, int guard_seconds = 120) {
  ChildResult result;
  int out_pipe[2], in_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(in_pipe) != 0) return result;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(in_pipe[0], STDIN_FILENO);
    close(out_pipe[0]);
    close(out_pipe[1]);
    close(in_pipe[0]);
    close(in_pipe[1]);
    int status = 1;
    status = body();
    std::fflush(nullptr);
    _exit(status);
  }
  close(out_pipe[1]);
  close(in_pipe[0]);  // the write end in_pipe[1] stays open until the end
  bool killed = false;
  int waited_ms = 0;
  char buf[4096];
  for (;;) {
    pollfd pfd{out_pipe[0], POLLIN, 0};
    const int ready = poll(&pfd, 1, 100);
    if (ready > 0) {
      const ssize_t got = read(out_pipe[0], buf, sizeof buf);
      if (got <= 0) break;  // the child closed its output: it has ended
      result.out.append(buf, static_cast<std::size_t>(got));
      continue;
    }
    waited_ms += 100;
    if (waited_ms > guard_seconds * 1000) {
      kill(pid, SIGKILL);
      killed = true;
      break;
    }
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  close(out_pipe[0]);
  close(in_pipe[1]);
  if (!killed && WIFEXITED(wstatus)) {
    result.exited = true;
    result.status = WEXITSTATUS(wstatus);
  }
  return result;
}

}  // namespace krt_test
