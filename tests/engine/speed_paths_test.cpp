// The engine's fast path (integral cache, worker threads) writes the same
// files as its reference path (VEQKRT_REFERENCE=1), byte for byte, apart
// from the elapsed times of the results report.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "engine_test_util.h"

using namespace krt_test;

namespace {

// Runs the engine on NAME in DIR with the given environment assignments;
// returns the exit status.
int run_in(const TempDir& dir, const std::string& env, const std::string& name) {
  const std::string cmd = "cd '" + dir.dir() + "' && env -u VEQKRT_REFERENCE " + env + " '" + KRT_ENGINE_EXE + "' " +
                          name + " </dev/null >console.txt 2>&1";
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

std::set<std::string> files_of(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
  return names;
}

}  // namespace

TEST(SpeedPaths, FastAndReferenceRunsWriteTheSameFiles) {
  TempDir ref, fast;
  const std::string dat = read_file(fixture("speed_paths.DAT"));
  write_file(ref.file("speed.DAT"), dat);
  write_file(fast.file("speed.DAT"), dat);
  const int ref_status = run_in(ref, "VEQKRT_REFERENCE=1", "speed.DAT");
  const int fast_status = run_in(fast, "VEQKRT_THREADS=4", "speed.DAT");
  EXPECT_EQ(fast_status, ref_status);
  const std::set<std::string> names = files_of(ref);
  EXPECT_EQ(files_of(fast), names);
  EXPECT_TRUE(names.count("speed.RES"));
  for (const std::string& name : names) {
    const std::string a = read_file(ref.file(name)), b = read_file(fast.file(name));
    if (name == "speed.RES") {
      EXPECT_EQ(without_times(b), without_times(a)) << name;
    } else if (name == "speed.PLT") {
      // The script names its data file by the full path.
      std::string bb = b;
      for (std::size_t at; (at = bb.find(fast.dir())) != std::string::npos;) bb.replace(at, fast.dir().size(), ref.dir());
      EXPECT_EQ(bb, a) << name;
    } else {
      EXPECT_EQ(b, a) << name;
    }
  }
}
