// The gnuplot script of a run, as the README and the guides tell a user to
// plot it: from the project folder or any other, however the engine was
// given its input, into one picture that holds F(r) and G(r).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine_test_util.h"

using namespace krt_test;

namespace {

// Exit status of a shell command run in folder dir, its output to the null device.
int run_in(const fs::path& dir, const std::string& command) {
  const std::string cmd = "cd '" + dir.string() + "' && " + command + " </dev/null >/dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The command of the README with another terminal and picture.
std::string plot_command(const std::string& terminal, const std::string& picture, const std::string& script) {
  return "gnuplot -e \"set terminal " + terminal + "; set output '" + picture + "'\" \\\n        -e \"load '" +
         script + "'; set output '" + picture + "'; replot\"";
}

// The titles the script gives its curves, in order.
std::vector<std::string> curve_titles(const std::string& script) {
  std::vector<std::string> titles;
  const std::string key = " title \"";
  for (std::size_t at = script.find("using 1:"); at != std::string::npos; at = script.find("using 1:", at + 1)) {
    const std::size_t start = script.find(key, at) + key.size();
    titles.push_back(script.substr(start, script.find('"', start) - start));
  }
  return titles;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(GnuplotScript, PlotsTheFitFromAnyFolderHoweverTheEngineWasCalled) {
  TempDir base;
  fs::create_directories(base.path() / "p1");
  fs::create_directories(base.path() / "elsewhere");
  std::string dat = read_file(std::string(KRT_SOURCE_DIR) + "/data/examples/slater1s.DAT");
  dat.replace(dat.find("NUMBER OF ITERATIONS=200"), 24, "NUMBER OF ITERATIONS=10");
  write_file((base.path() / "p1" / "a.DAT").string(), dat);
  // The engine given a path relative to the folder it runs in.
  ASSERT_EQ(run_in(base.path(), "'" + std::string(KRT_ENGINE_EXE) + "' ./p1/a.DAT"), 0);

  const std::string script = read_file((base.path() / "p1" / "a.PLT").string());
  const std::string data = (base.path() / "p1" / "a.GNU").string();
  EXPECT_NE(script.find("\nplot \"" + data + "\" using 1:2 "), std::string::npos) << script;
  EXPECT_EQ(count(script, "replot \"" + data + "\"  using 1:3 "), 1u) << script;
  const std::vector<std::string> titles = curve_titles(script);
  ASSERT_EQ(titles.size(), 2u) << script;

  if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
  struct Where {
    fs::path folder;
    std::string script;
  } places[] = {{base.path() / "p1", "a.PLT"},
                {base.path(), "p1/a.PLT"},
                {base.path() / "elsewhere", (base.path() / "p1" / "a.PLT").string()}};
  for (const Where& w : places) {
    // One picture that holds both curves.
    ASSERT_EQ(run_in(w.folder, plot_command("svg", "fit.svg", w.script)), 0) << w.folder << " " << w.script;
    const std::string svg = read_file((w.folder / "fit.svg").string());
    EXPECT_EQ(count(svg, "</svg>"), 1u) << w.script;
    for (const std::string& t : titles) EXPECT_NE(svg.find(">" + t + "<"), std::string::npos) << t << " in " << w.script;
    // The command as given: one PNG image in the file.
    ASSERT_EQ(run_in(w.folder, plot_command("pngcairo", "fit.png", w.script)), 0) << w.script;
    const std::string png = read_file((w.folder / "fit.png").string());
    EXPECT_EQ(png.substr(1, 3), "PNG") << w.script;
    EXPECT_EQ(count(png, "IEND"), 1u) << w.script;
  }
}
