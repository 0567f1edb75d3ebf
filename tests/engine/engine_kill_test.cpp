// The engine killed at random moments of a run: whatever moment, the folder
// holds the earlier run's report beside its other files (some perhaps taken
// away already), an error or malfunction report beside none of the earlier
// run's plot or fitted expansion, or this run's complete report beside
// every other result file of this run, complete. And the engine on a full disk or with its temporary names
// taken: one result set, or none.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "engine_test_util.h"

using namespace krt_test;

namespace {

using Clock = std::chrono::steady_clock;

// The engine's environment, made before any fork: the child of a threaded
// test program may only make async-signal-safe calls before exec.
const std::vector<char*>& engine_environment() {
  static std::vector<std::string> texts;
  static std::vector<char*> env;
  if (env.empty()) {
    for (char** e = environ; *e != nullptr; ++e)
      if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) texts.emplace_back(*e);
#ifdef KRT_SLOW_IO
    texts.emplace_back("LD_PRELOAD=" KRT_SLOW_IO);
#endif
    for (auto& t : texts) env.push_back(t.data());
    env.push_back(nullptr);
  }
  return env;
}

// How the engine's files fail, set in its process before it starts.
struct Obstacle {
  // No file can grow beyond this many bytes (writes beyond fail as on a full
  // disk); -1 for no limit.
  long long file_size_limit = -1;
  // The engine waits to start until a byte can be read from this descriptor
  // (-1: it starts at once), so that its temporary names can be taken first.
  int gate = -1;
  // The signal of a file grown beyond the limit comes to the engine as it
  // comes to a program started under "ulimit -f" (else it is ignored).
  bool size_signal = false;
};

// Starts the engine on p.DAT in DIR with its console on the null device.
pid_t start_engine(const TempDir& dir, const Obstacle& obstacle = {}) {
  const std::string folder = dir.dir();
  char* const argv[] = {const_cast<char*>(KRT_ENGINE_EXE), const_cast<char*>("p.DAT"), nullptr};
  char* const* envp = engine_environment().data();
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  const rlimit limit = {static_cast<rlim_t>(obstacle.file_size_limit), static_cast<rlim_t>(obstacle.file_size_limit)};
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(127);
    char go = 0;
    if (obstacle.gate >= 0 && read(obstacle.gate, &go, 1) != 1) _exit(127);
    if (obstacle.file_size_limit >= 0) {
      // A write beyond the limit then fails with EFBIG instead of a signal,
      // unless the engine itself has to see to that.
      if (!obstacle.size_signal) sigaction(SIGXFSZ, &ignore, nullptr);
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    execve(KRT_ENGINE_EXE, argv, envp);
    _exit(127);
  }
  return pid;
}

// The result files of a run, by name; a missing file is absent from the map.
// The folder's own path, which the gnuplot script names, reads as "<dir>".
using Outputs = std::map<std::string, std::string>;

const char* const kResultFiles[] = {"p.RES", "G(r).RES", "F(r).RES", "p.DIB", "p.GNU", "p.PLT"};

Outputs outputs(const TempDir& dir) {
  Outputs o;
  for (const char* name : kResultFiles) {
    if (!fs::exists(dir.file(name))) continue;
    std::string text = read_file(dir.file(name));
    const std::string folder = dir.dir();
    for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
      text.replace(at, folder.size(), "<dir>/");
    o[name] = text;
  }
  return o;
}

void put_outputs(const TempDir& dir, const Outputs& o) {
  for (const auto& [name, text] : o) {
    std::string t = text;
    for (auto at = t.find("<dir>/"); at != std::string::npos; at = t.find("<dir>/", at))
      t.replace(at, 6, dir.dir());
    write_file(dir.file(name), t);
  }
}

std::size_t lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// A complete run of the engine on DAT in a fresh folder; its outputs and
// how long it took.
Outputs full_run(const std::string& dat, double& seconds) {
  TempDir dir;
  write_file(dir.file("p.DAT"), dat);
  const auto t0 = Clock::now();
  const pid_t pid = start_engine(dir);
  int status = 0;
  waitpid(pid, &status, 0);
  seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return outputs(dir);
}

std::string example(const std::string& gaussians) {
  std::string dat = read_file(std::string(KRT_SOURCE_DIR) + "/data/examples/slater1s.DAT");
  auto set = [&](const std::string& key, const std::string& value) {
    const auto at = dat.find(key + "=");
    dat.replace(at, dat.find('\n', at) - at, key + "=" + value);
  };
  // The coefficients alone: a short run whose every step still writes.
  set("NUMBER OF ITERATIONS", "0");
  set("NUMBER OF GAUSSIAN FUNCTIONS", gaussians);
  // The keys of the Gaussians beyond the count go with them.
  for (int j = std::stoi(gaussians) + 1; j <= 3; ++j)
    for (const std::string key : {"R POWER OF GTO ", "GTOs INITIAL EXPONENT ", "GTOs EXPONENT FIXED "}) {
      const auto at = dat.find(key + std::to_string(j) + "=");
      dat.erase(at, dat.find('\n', at) + 1 - at);
    }
  return dat;
}

}  // namespace

TEST(EngineKill, EveryMomentLeavesEarlierFilesAFailureReportOrTheCompleteResults) {
  double seconds = 0, stale_seconds = 0;
  const std::string dat = example("3");
  const Outputs good = full_run(dat, seconds);
  const Outputs stale = full_run(example("2"), stale_seconds);
  for (const char* name : kResultFiles) {
    ASSERT_TRUE(good.count(name) && stale.count(name)) << name;
    const std::string n = name;
    if (n != "p.PLT" && n != "F(r).RES") {
      ASSERT_NE(good.at(name), stale.at(name)) << name;
    }
  }

  // The sanitized engine runs several times slower and every kill waits in
  // proportion: it is killed at the first 24 of the same moments (half of
  // them near the end), which keeps the test within minutes on a loaded
  // machine.
#ifdef KRT_SANITIZED
  const int kills = 24;
#else
  const int kills = 200;
#endif
  std::mt19937 random(12345);
  // Half the kills anywhere in the run, half near its end, where the results
  // are written.
  std::uniform_real_distribution<double> anywhere(0.0, 1.1 * seconds), near_end(0.7 * seconds, 1.1 * seconds);
  for (int kill_no = 1; kill_no <= kills; ++kill_no) {
    TempDir dir;
    write_file(dir.file("p.DAT"), dat);
    put_outputs(dir, stale);
    const double wait = kill_no % 2 ? anywhere(random) : near_end(random);
    const pid_t pid = start_engine(dir);
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    Outputs o = outputs(dir);
    SCOPED_TRACE("kill " + std::to_string(kill_no) + " after " + std::to_string(wait) + " s");
    ASSERT_TRUE(o.count("p.RES"));
    const std::string& report = o["p.RES"];
    const std::string first = report.substr(0, report.find('\n'));
    if (first.find("ERROR") != std::string::npos || first.find("MALFUNCTION") != std::string::npos) {
      // A failure report comes with an empty graph description file, or
      // this run's files, never the earlier run's plot or fitted expansion.
      for (const char* name : {"p.DIB", "G(r).RES", "p.GNU"})
        EXPECT_FALSE(o.count(name) && o[name] == stale.at(name)) << "a failure report beside the earlier " << name;
      continue;
    }
    if (report == stale.at("p.RES")) {
      // The earlier report: beside each earlier file, or where the run took
      // it away already (emptied, for the graph description file).
      for (const char* name : kResultFiles)
        EXPECT_TRUE(!o.count(name) || o[name] == stale.at(name) || (std::string(name) == "p.DIB" && o[name].empty()))
            << "the earlier report beside another run's " << name;
    } else {
      // Only the elapsed times may differ from the complete report.
      EXPECT_EQ(lines(report), lines(good.at("p.RES"))) << report;
      o.erase("p.RES");
      Outputs rest = good;
      rest.erase("p.RES");
      for (const auto& [name, text] : rest)
        EXPECT_TRUE(o.count(name) && o[name] == text) << "a good report beside a missing, stale or partial " << name;
    }
    if (testing::Test::HasFailure()) break;
  }
}

// A run whose files cannot be written, in a folder that holds an earlier
// complete result set: the folder ends with an error report and no result
// of the earlier set beside it, or with no file of the set at all; the
// report's first line says ERROR, as the exit status 2 does.
TEST(EngineFailure, AFullDiskOrTakenTemporaryNamesLeaveOneResultSetOrNone) {
  double seconds = 0;
  const std::string dat = example("3");
  const Outputs earlier = full_run(example("2"), seconds);
  struct Case {
    const char* what;
    long long file_size_limit;
    const char* taken;  // the file whose every temporary name is taken, or none
    bool report;        // a failure report is left
    bool size_signal = false;
  };
  const Case cases[] = {
      {"a full disk", 0, nullptr, false},
      {"every temporary name of the report taken", -1, "p.RES", false},
      {"a disk that fills while the graph description is written", 4096, nullptr, true},
      {"a file-size limit reached while the graph description is written", 4096, nullptr, true, true},
      // The reference terms go into place with the other result files: their
      // file alone cannot be written.
      {"every temporary name of F(r).RES taken", -1, "F(r).RES", true},
      // The graph description file is first emptied beside the malfunction
      // report written in advance.
      {"every temporary name of the graph description taken", -1, "p.DIB", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    write_file(dir.file("p.DAT"), dat);
    put_outputs(dir, earlier);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const pid_t pid = start_engine(dir, {c.file_size_limit, gate[0], c.size_signal});
    close(gate[0]);
    if (c.taken != nullptr) {
      // REPLACE_FILE tries 100 names "<file>.<process>-<count>.tmp".
      for (int count = 1; count <= 1000; ++count)
        fs::create_directory(
            dir.file(std::string(c.taken) + "." + std::to_string(pid) + "-" + std::to_string(count) + ".tmp"));
    }
    ASSERT_EQ(write(gate[1], "g", 1), 1);
    close(gate[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;

    const Outputs o = outputs(dir);
    if (!c.report) {
      EXPECT_TRUE(o.empty()) << "an earlier result beside no report: " << o.begin()->first;
      continue;
    }
    ASSERT_TRUE(o.count("p.RES"));
    const std::string& report = o.at("p.RES");
    EXPECT_NE(report.substr(0, report.find('\n')).find("ERROR"), std::string::npos) << report;
    if (o.count("p.DIB")) {
      EXPECT_EQ(o.at("p.DIB"), "") << "the graph description is emptied or removed";
    }
    for (const char* stale : {"G(r).RES", "F(r).RES", "p.GNU", "p.PLT"})
      EXPECT_FALSE(o.count(stale)) << stale << " beside an error report";
  }
}
