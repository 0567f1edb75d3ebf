// The engine killed at random moments of a run: whatever moment, the folder
// holds the earlier run's files untouched, an error or malfunction report,
// or this run's complete report beside its complete "G(r).RES".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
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

// Starts the engine on p.DAT in DIR with its console on the null device.
pid_t start_engine(const TempDir& dir) {
  const std::string folder = dir.dir();
  char* const argv[] = {const_cast<char*>(KRT_ENGINE_EXE), const_cast<char*>("p.DAT"), nullptr};
  char* const* envp = engine_environment().data();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(127);
    execve(KRT_ENGINE_EXE, argv, envp);
    _exit(127);
  }
  return pid;
}

struct Outputs {
  std::string report, gr;
  bool has_report = false, has_gr = false;
};

Outputs outputs(const TempDir& dir) {
  Outputs o;
  o.has_report = fs::exists(dir.file("p.RES"));
  o.has_gr = fs::exists(dir.file("G(r).RES"));
  if (o.has_report) o.report = read_file(dir.file("p.RES"));
  if (o.has_gr) o.gr = read_file(dir.file("G(r).RES"));
  return o;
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
  return dat;
}

}  // namespace

TEST(EngineKill, EveryMomentLeavesEarlierFilesAFailureReportOrTheCompleteResults) {
  double seconds = 0, stale_seconds = 0;
  const std::string dat = example("3");
  const Outputs good = full_run(dat, seconds);
  const Outputs stale = full_run(example("2"), stale_seconds);
  ASSERT_TRUE(good.has_report && good.has_gr && stale.has_report && stale.has_gr);
  ASSERT_NE(good.gr, stale.gr);

  std::mt19937 random(12345);
  // Half the kills anywhere in the run, half near its end, where the results
  // are written.
  std::uniform_real_distribution<double> anywhere(0.0, 1.1 * seconds), near_end(0.7 * seconds, 1.1 * seconds);
  for (int kill_no = 1; kill_no <= 200; ++kill_no) {
    TempDir dir;
    write_file(dir.file("p.DAT"), dat);
    write_file(dir.file("p.RES"), stale.report);
    write_file(dir.file("G(r).RES"), stale.gr);
    const double wait = kill_no % 2 ? anywhere(random) : near_end(random);
    const pid_t pid = start_engine(dir);
    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    const Outputs o = outputs(dir);
    SCOPED_TRACE("kill " + std::to_string(kill_no) + " after " + std::to_string(wait) + " s");
    ASSERT_TRUE(o.has_report);
    const std::string first = o.report.substr(0, o.report.find('\n'));
    if (first.find("ERROR") != std::string::npos || first.find("MALFUNCTION") != std::string::npos) continue;
    if (o.report == stale.report) {
      EXPECT_TRUE(o.has_gr && o.gr == stale.gr) << "the earlier report beside other results";
    } else {
      // Only the elapsed times may differ from the complete report.
      EXPECT_EQ(lines(o.report), lines(good.report)) << o.report;
      EXPECT_TRUE(o.has_gr && o.gr == good.gr) << "a good report beside missing or stale results";
    }
    if (testing::Test::HasFailure()) break;
  }
}
