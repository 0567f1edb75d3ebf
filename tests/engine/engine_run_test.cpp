// The engine program run as a user runs it, in a temporary folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine_test_util.h"

using namespace krt_test;

namespace {

struct EngineResult {
  int status;
  std::string console;
};

// Runs EXE with the arguments in folder DIR, stdin on the null device.
EngineResult run_engine(const TempDir& dir, const std::string& exe, const std::string& args) {
  const std::string out = dir.file("console.txt");
  const std::string cmd = "cd '" + dir.dir() + "' && '" + exe + "' " + args + " </dev/null >'" + out + "' 2>&1";
  const int raw = std::system(cmd.c_str());
  EngineResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out)};
  fs::remove(out);
  return r;
}

std::string example() { return read_file(std::string(KRT_SOURCE_DIR) + "/data/examples/slater1s.DAT"); }

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

TEST(EngineRun, ValidInputEndsWithTheResultsReport) {
  TempDir dir;
  std::string dat = example();
  dat.replace(dat.find("NUMBER OF ITERATIONS=200"), 24, "NUMBER OF ITERATIONS=3");
  write_file(dir.file("slater1s.DAT"), dat);
  for (const char* stale : {"G(r).RES", "slater1s.PLT", "slater1s.GNU"}) write_file(dir.file(stale), "old");
  const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "slater1s.DAT");
  EXPECT_EQ(r.status, 0) << r.console;
  EXPECT_EQ(r.console,
            " \n Reading the input data...\n \n Optimising the Gaussian exponents, please wait...\n \n \n \n");
  const std::string report = read_file(dir.file("slater1s.RES"));
  EXPECT_EQ(first_line(report), " -----------------------------------------------------\r") << report;
  EXPECT_GT(fs::file_size(dir.file("slater1s.DIB")), 0u);
  for (const char* fresh : {"G(r).RES", "slater1s.PLT", "slater1s.GNU"}) EXPECT_NE(read_file(dir.file(fresh)), "old");
}

TEST(EngineRun, BadKeyGivesAnErrorReportNamingIt) {
  TempDir dir;
  std::string dat = example();
  dat.replace(dat.find("GRAPH POINTS=200"), 16, "GRAPH POINTS=20");
  write_file(dir.file("fit.v2.DAT"), dat);
  write_file(dir.file("F(r).RES"), "old");
  const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, dir.dir() + "fit.v2.DAT");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.console.find("The input data contain errors"), std::string::npos) << r.console;
  const std::string report = read_file(dir.file("fit.v2.RES"));  // the project is "fit.v2"
  EXPECT_NE(first_line(report).find("ERROR"), std::string::npos) << report;
  EXPECT_NE(report.find("\"GRAPH POINTS\" in section [MISC]"), std::string::npos) << report;
  EXPECT_NE(report.find("[50,1000]"), std::string::npos) << report;
  EXPECT_FALSE(fs::exists(dir.file("F(r).RES")));
}

TEST(EngineRun, MissingInputAndNoArgumentNeverWait) {
  TempDir dir;
  EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "absent.DAT");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(first_line(read_file(dir.file("absent.RES"))).find("ERROR"), std::string::npos);
  // Without an argument the prompt reads end of input as an empty name.
  r = run_engine(dir, KRT_ENGINE_EXE, "");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.console.find("Enter the path of the fit input file"), std::string::npos) << r.console;
  EXPECT_NE(first_line(read_file(dir.file(".RES"))).find("ERROR"), std::string::npos);
}

TEST(EngineRun, MissingLanguageFileLeavesAnErrorReport) {
  TempDir dir;
  fs::create_directories(dir.path() / "program");
  const std::string exe = dir.file("program/VEQ-KRT");
  fs::copy_file(KRT_ENGINE_EXE, exe);
  fs::permissions(exe, fs::perms::owner_all);
  write_file(dir.file("fit.DAT"), example());
  write_file(dir.file("fit.RES"), " an earlier run's good report\n");
  const EngineResult r = run_engine(dir, exe, "fit.DAT");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.console.find("FILE ERROR: WHEN TRYING TO OPEN FILE:"), std::string::npos) << r.console;
  EXPECT_EQ(first_line(read_file(dir.file("fit.RES"))), " ERROR: THE LANGUAGE FILE CANNOT BE READ");
}
