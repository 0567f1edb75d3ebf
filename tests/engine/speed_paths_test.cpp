// The engine's fast path (integral cache, cheaper integrands, worker threads)
// writes the same files as its reference path (VEQKRT_REFERENCE=1), byte for
// byte, apart from the elapsed times of the results report.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "engine_test_util.h"

using namespace krt_test;

namespace {

// Runs the engine on NAME in DIR with the given environment assignments,
// killed after 300 s; returns the exit status (124 when killed).
int run_in(const TempDir& dir, const std::string& env, const std::string& name) {
  const std::string cmd = "cd '" + dir.dir() + "' && env -u VEQKRT_REFERENCE " + env + " timeout -k 5 300 '" +
                          KRT_ENGINE_EXE + "' " + name + " </dev/null >console.txt 2>&1";
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A file's text without the report's time lines.
std::string without_times(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    bool time_line = false;
    for (const char* label : {"Initial time:", "Monte Carlo time:", "Method time:"})
      if (line.rfind(label, 0) == 0) time_line = true;
    if (!time_line) out += line + "\n";
  }
  return out;
}

}  // namespace

TEST(SpeedPaths, FastAndReferenceRunsWriteTheSameFiles) {
  // Stepping back on a two-term "S"- or "H"-trimmed function (fade regions
  // integrated with their fade as a weight, fixed points solved ahead); a
  // Monte Carlo search (trials integrated ahead, decaying tails left out); a
  // Taylor fit with six Gaussians from automatic exponents (the powers of a
  // pair on shared abscissas, the overlaps of the exit test's gradient and of
  // the closing derivatives integrated ahead); a Taylor fit of six p-type
  // Gaussians that goes on guarded after its first step (least-squares errors
  // at trial exponents, damped solves); one Gaussian of exponent 1e10 or
  // 1e300 (integrands exactly zero past a tiny radius, taken again over their
  // own range), which ends in a second on both paths (as the malfunction of
  // Gaussians that miss the function).
  for (const char* fixture_name :
       {"speed_paths.DAT", "speed_paths_hard.DAT", "speed_paths_mc.DAT", "speed_paths_taylor6.DAT",
        "speed_paths_taylor6p.DAT", "speed_paths_narrow1e10.DAT", "speed_paths_narrow1e300.DAT"}) {
    SCOPED_TRACE(fixture_name);
    // Both runs in the same folder (the files name it), one after the other.
    TempDir dir;
    const std::string dat = read_file(fixture(fixture_name));
    std::map<std::string, std::string> files[2];
    int status[2];
    const char* env[2] = {"VEQKRT_REFERENCE=1", "VEQKRT_THREADS=4"};
    for (int path = 0; path < 2; ++path) {
      for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
      write_file(dir.file("speed.DAT"), dat);
      status[path] = run_in(dir, env[path], "speed.DAT");
      for (const auto& e : fs::directory_iterator(dir.path()))
        files[path][e.path().filename().string()] = read_file(e.path().string());
    }
    EXPECT_EQ(status[1], status[0]);
    // The narrow Gaussians meet e^(-r) nowhere: those runs end as the
    // malfunction that says so, alike on both paths.
    const bool misses = std::string(fixture_name).find("narrow") != std::string::npos;
    EXPECT_EQ(status[0], misses ? 4 : 0) << files[0]["console.txt"];
    ASSERT_TRUE(files[0].count("speed.RES"));
    EXPECT_EQ(files[0]["speed.RES"].find("Initial time:") != std::string::npos, !misses);
    if (misses) {
      EXPECT_NE(files[0]["speed.RES"].find("Cause: the Gaussians miss"), std::string::npos);
    }
    for (const auto& [name, ref] : files[0]) {
      ASSERT_TRUE(files[1].count(name)) << name;
      if (name == "speed.RES") {
        EXPECT_EQ(without_times(files[1][name]), without_times(ref)) << name;
      } else {
        EXPECT_EQ(files[1][name], ref) << name;
      }
    }
    EXPECT_EQ(files[1].size(), files[0].size());
  }
}
