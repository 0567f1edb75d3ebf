// Command line, file names, the console prompt and the language spoken.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <sstream>

#include "FILES/files.h"
#include "FILES/language_choice.h"
#include "engine_test_util.h"
#include "library_child.h"

using namespace krt;
using namespace krt_test;

TEST(Files, PathHelpers) {
  EXPECT_EQ(POSCHAR("abc", "x", false), -1);
  EXPECT_EQ(POSCHAR("abc", "x", true), -1);
  EXPECT_EQ(POSCHAR("a.b.c", ".", false), 2);
  EXPECT_EQ(POSCHAR("a.b.c", ".", true), 4);
  EXPECT_EQ(POSCHAR("   ", " ", false), -1);
  EXPECT_EQ(REPLACE_CHAR("C:\\My Dir\\a", "\\", "/"), "C:/My Dir/a");
  struct Case {
    const char* name;
    const char* path;
    const char* file;
    const char* base;
  } cases[] = {
      {"C:/My Dir/Fit.DAT", "C:/My Dir/", "Fit.DAT", "Fit"},
      {"C:\\proj\\a.b.DAT", "C:/proj/", "C:\\proj\\a.b.DAT", "C:\\proj\\a.b"},  // GET_FILENAME converts nothing
      {"/proj/a.b.DAT", "/proj/", "a.b.DAT", "a.b"},  // the base name ends at the last "."
      {"/proj/a.txt", "/proj/", "a.txt", "a"},
      {"/proj/", "/proj/", "", ""},
      {"fit", "", "fit", "fit"},
      {".hidden", "", ".hidden", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GET_PATH(c.name), c.path) << c.name;
    EXPECT_EQ(GET_FILENAME(c.name), c.file) << c.name;
    EXPECT_EQ(GET_BASENAME(c.name), c.base) << c.name;
  }
  EXPECT_EQ(GET_EXT("/a/b.c.txt"), "txt");
  EXPECT_EQ(GET_EXT("abc"), "");
  EXPECT_EQ(REPLACE_EXT("/a/b.txt", "DAT", true), "/a/b.DAT");
  EXPECT_EQ(REPLACE_EXT("/a/b.txt", "DAT", false), "b.DAT");
  EXPECT_EQ(EXE_PATH().back(), '/');
}

TEST(Files, TypedPath) {
  // One typed line: quotes come off only where the same one opens and closes
  // the whole answer.
  struct Line {
    const char* typed;
    const char* path;
  } lines[] = {
      {"/home/me/fits/a.DAT", "/home/me/fits/a.DAT"},  // slashes belong to the path
      {"C:\\proj\\a.DAT\r", "C:\\proj\\a.DAT"},
      {" \t /my dir/a, b.DAT \t", "/my dir/a, b.DAT"},  // blanks and commas inside stay
      {"'x.DAT'", "x.DAT"},
      {"  \"a b.DAT\"  ", "a b.DAT"},
      {"'it's x.DAT'", "it's x.DAT"},
      {"\"dq\".DAT", "\"dq\".DAT"},      // a name that begins with a quote
      {"\"it\"\"s\"", "it\"\"s"},          // a doubled quote inside is typed, not an escape
      {"'a.DAT\"", "'a.DAT\""},            // two different quotes are part of the name
      {"'/open quote/a.DAT", "'/open quote/a.DAT"},
      {"it's.DAT'", "it's.DAT'"},
      {"''", ""},
      {"'", "'"},
      {"", ""},
  };
  for (const auto& l : lines) EXPECT_EQ(TYPED_PATH(l.typed), l.path) << l.typed;

  // The prompt reads the first line that is not blank.
  struct Input {
    const char* input;
    const char* path;
  } inputs[] = {
      {"/home/me/fits/a.DAT\n", "/home/me/fits/a.DAT"},
      {"C:\\proj\\a.DAT\r\n", "C:\\proj\\a.DAT"},
      {"\n\n x.DAT\n", "x.DAT"},
      {"\n  \"/my dir/a.DAT\"  \nnext.DAT\n", "/my dir/a.DAT"},
      {"''\nnext.DAT\n", ""},  // the empty path typed in quotes
      {"", ""},
      {"\n  \n", ""},
  };
  for (const auto& c : inputs) {
    std::istringstream in(c.input);
    EXPECT_EQ(READ_TYPED_PATH(in), c.path) << c.input;
  }
}

namespace {

class SetFiles : public testing::Test {
 protected:
  void SetUp() override {
    s.PROGRAM_DIR = fixture("lang/");
    write_file(dir.file("a.b.DAT"), "[FUNC]\n");
    fs::create_directories(dir.path() / "my dir");
    write_file(dir.file("my dir/Fit.DAT"), "[FUNC]\n");
  }
  std::string set_files(const std::vector<std::string>& args, const std::string& console_input = "") {
    std::istringstream in(console_input);
    auto* old = std::cin.rdbuf(in.rdbuf());
    testing::internal::CaptureStdout();
    SET_FILES(s, args);
    std::cin.rdbuf(old);
    return testing::internal::GetCapturedStdout();
  }
  TempDir dir;
  GLOBAL s;
};

}  // namespace

TEST_F(SetFiles, NamesFromTheArguments) {
  EXPECT_EQ(set_files({dir.dir() + "a.b.txt"}), "");
  EXPECT_EQ(s.FILE_ERROR, 0);
  EXPECT_EQ(s.LANGUAGE, "Test");
  EXPECT_EQ(s.FILE_NAMES[LNG_FILE], fixture("lang/language.lng"));
  const std::string d = dir.dir();
  const std::string expected[17] = {"",           d,          "a.b",          "a.b.txt",      "a.b.DAT",
                                    "a.b.RES",    "a.b.DIB",  "a.b.PLT",      "a.b.GNU",      d + "a.b.DAT",
                                    d + "a.b.RES", d + "a.b.DIB", d + "a.b.PLT", d + "a.b.GNU", d + "G(r).RES",
                                    d + "F(r).RES", fixture("lang/language.lng")};
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(s.FILE_NAMES[i], expected[i]) << i;
}

TEST_F(SetFiles, ArgumentsAreJoinedWithOneBlank) {
  const std::string d = dir.dir();
  set_files({d + "my", "dir\\Fit.DAT", "", "ignored"});
  EXPECT_EQ(s.FILE_ERROR, 0);
  EXPECT_EQ(s.FILE_NAMES[DAT_FILE], d + "my dir/Fit.DAT");
  EXPECT_EQ(s.FILE_NAMES[PATH], d + "my dir/");
}

// A fit input file that cannot be read ends the run with its report alone:
// the results of other projects in the folder, and this project's own
// earlier files beside the report, stay as they were.
TEST_F(SetFiles, AFitInputThatCannotBeReadTouchesNoOtherFile) {
  const std::string d = dir.dir();
  fs::create_directories(dir.path() / "folder.DAT");
  fs::create_symlink("loop2.DAT", dir.path() / "loop.DAT");
  fs::create_symlink("loop.DAT", dir.path() / "loop2.DAT");
  fs::create_symlink("absent.DAT", dir.path() / "dangling.DAT");
  write_file(d + "file.DAT", "");
  const std::string loop = std::string(" m2309 ") + std::strerror(ELOOP) + "\n";
  const std::vector<std::string> others = {"G(r).RES", "F(r).RES", "my.DIB", "my.PLT", "my.GNU", "folder.DIB"};
  struct Case {
    std::vector<std::string> args;
    std::string report, expected, console;
  } cases[] = {
      // An empty argument ends the list: the input is "my".
      {{d + "my", "", "dir/Fit.DAT"}, d + "my.RES", " m1281\n \n m1094 " + d + "my.DAT m1282\n \n",
       " m1281\n m1094 " + d + "my.DAT m1282\n"},
      {{d + "folder.DAT"}, d + "folder.RES", " m2221\n \n m1094 " + d + "folder.DAT m2222\n m2313\n \n",
       " m2221\n m1094 " + d + "folder.DAT m2222\n m2313\n"},
      // A loop of links is no missing file: the system's reason is told.
      {{d + "loop.DAT"}, d + "loop.RES", " m2221\n \n m1094 " + d + "loop.DAT m2222\n" + loop + " \n",
       " m2221\n m1094 " + d + "loop.DAT m2222\n" + loop},
      {{d + "dangling.DAT"}, d + "dangling.RES", " m1281\n \n m1094 " + d + "dangling.DAT m1282\n \n",
       " m1281\n m1094 " + d + "dangling.DAT m1282\n"},
      {{d + "file.DAT/x.DAT"}, d + "file.DAT/x.RES", "", " m1281\n m1094 " + d + "file.DAT/x.DAT m1282\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    for (const std::string& name : others) write_file(d + name, "another run's " + name);
    EXPECT_EQ(set_files(c.args), c.console);
    EXPECT_EQ(s.FILE_ERROR, 1);
    if (!c.expected.empty()) {
      EXPECT_EQ(read_report(c.report), c.expected);
    }
    for (const std::string& name : others) EXPECT_EQ(read_file(d + name), "another run's " + name) << name;
  }
}

// A missing input whose report cannot be put into place (a folder holds its
// name) is still an input error: the console tells both, nothing is thrown.
TEST_F(SetFiles, AMissingInputWhoseReportCannotBeWrittenIsToldOnTheConsole) {
  const std::string d = dir.dir();
  fs::create_directories(dir.path() / "x.RES");
  std::string console;
  ASSERT_NO_THROW(console = set_files({d + "x.DAT"}));
  EXPECT_EQ(s.FILE_ERROR, 1);
  EXPECT_EQ(console, " m1281\n m1094 " + d + "x.DAT m1282\n FILE ERROR: CANNOT WRITE FILE: " + d + "x.RES\n");
  EXPECT_TRUE(fs::is_directory(dir.path() / "x.RES"));
}

// A fit input file larger than any real one is refused before it is read,
// naming its size; one at the limit is read.
TEST_F(SetFiles, AFitInputBeyondAnyRealSizeIsRefusedUnread) {
  const std::string d = dir.dir();
  const struct {
    std::uintmax_t bytes;
    std::string console;
  } cases[] = {
      {FIT_INPUT_MAX_BYTES, ""},
      {FIT_INPUT_MAX_BYTES + 1,
       " m2221\n m1094 " + d + "big.DAT m2355 " + std::to_string(FIT_INPUT_MAX_BYTES + 1) + " m2356 8 MB.\n"},
      {std::uintmax_t{300} << 20, " m2221\n m1094 " + d + "big.DAT m2355 314572800 m2356 8 MB.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    s = GLOBAL();
    s.PROGRAM_DIR = fixture("lang/");
    write_file(d + "big.DAT", "");
    fs::resize_file(d + "big.DAT", c.bytes);  // zeros, without taking the disk
    fs::remove(d + "big.RES");
    EXPECT_EQ(set_files({d + "big.DAT"}), c.console);
    EXPECT_EQ(s.FILE_ERROR, c.console.empty() ? 0 : 1);
    EXPECT_EQ(fs::exists(d + "big.RES"), !c.console.empty());
    if (!c.console.empty()) {
      EXPECT_EQ(read_report(d + "big.RES"), c.console.substr(0, c.console.find('\n') + 1) + " \n" +
                                              c.console.substr(c.console.find('\n') + 1) + " \n");
    }
  }
}

// No name (an empty answer at the prompt, an empty first argument), a
// folder named without a file, and a file name with nothing before its
// extension, are told on the console alone: no hidden ".DAT" is looked for
// and nothing is written.
TEST_F(SetFiles, NoNameIsRefused) {
  write_file(dir.file(".DAT"), "[FUNC]\n");
  fs::create_directories(dir.path() / "sub");
  write_file(dir.file("sub/.DAT"), "[FUNC]\n");
  const fs::path old = fs::current_path();
  fs::current_path(dir.path());
  const struct {
    std::vector<std::string> args;
    const char* typed;
  } cases[] = {{{}, ""},         {{}, "\n  \t\n"}, {{}, "''\n"},  {{}, "\"\"\n"},     {{""}, ""},
               {{"", "a.b.DAT"}, ""}, {{"sub/"}, ""},   {{}, "sub/\n"}, {{"."}, ""},       {{}, "sub/..\n"},
               {{".x"}, ""},     {{"sub/.bak"}, ""}, {{}, ".x\n"},  {{}, "sub/.DAT\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string prompt = c.args.empty() ? " m1300\n" : "";
    EXPECT_EQ(set_files(c.args, c.typed), prompt + " m2357\n m2358\n");
    EXPECT_EQ(s.FILE_ERROR, 1);
  }
  // Without the language file, in fixed English.
  s.PROGRAM_DIR = dir.dir() + "nowhere/";
  const std::string console = set_files({}, "\n");
  EXPECT_NE(console.find(" ERROR: NO FIT INPUT FILE WAS NAMED\n"), std::string::npos) << console;
  fs::current_path(old);
  EXPECT_FALSE(fs::exists(dir.file(".RES")));
  EXPECT_FALSE(fs::exists(dir.file("sub/.RES")));
  EXPECT_FALSE(fs::exists(dir.file("a.b.RES")));
}

TEST_F(SetFiles, PromptReadsTheTypedLineAsThePath) {
  const std::string d = dir.dir();
  for (const std::string& typed : {"'" + d + "a.b.DAT'", d + "a.b.DAT", "  " + d + "my dir/Fit.DAT  "}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(set_files({}, typed + "\n"), " m1300\n");
    EXPECT_EQ(s.FILE_ERROR, 0);
    EXPECT_EQ(s.FILE_NAMES[DAT_FILE], d + (typed.find("Fit") != std::string::npos ? "my dir/Fit.DAT" : "a.b.DAT"));
  }
}

TEST_F(SetFiles, NameWithoutFolderIsInTheCurrentFolder) {
  const fs::path old = fs::current_path();
  fs::current_path(dir.path());
  set_files({"a.b.DAT"});
  fs::current_path(old);
  EXPECT_EQ(s.FILE_ERROR, 0);
  EXPECT_EQ(s.FILE_NAMES[PATH], fs::canonical(dir.path()).string() + "/");
}

TEST_F(SetFiles, UnreadableLanguageFileStillLeavesAnErrorReport) {
  s.PROGRAM_DIR = dir.dir() + "nowhere/";
  write_file(dir.file("a.b.RES"), "an earlier run's report");
  write_file(dir.file("G(r).RES"), "old");
  const std::string console = set_files({dir.dir() + "a.b.DAT"});
  EXPECT_EQ(s.FILE_ERROR, 1);
  // The path goes on in the next record when the line is too long for one.
  std::string line = console;
  if (const auto at = line.find(": \n "); at != std::string::npos) line.erase(at + 2, 2);
  EXPECT_EQ(line.rfind(" FILE ERROR: WHEN TRYING TO OPEN FILE: " + dir.dir(), 0), 0u) << console;
  EXPECT_EQ(read_report(dir.file("a.b.RES")),
            " ERROR: THE LANGUAGE FILE CANNOT BE READ\n \n " + dir.dir() + "nowhere/language.lng\n \n");
  EXPECT_FALSE(fs::exists(dir.file("G(r).RES")));
}

// A pipe named as the language file or as the fit input is refused before it
// is opened: the run ends with the usual reports instead of waiting for a
// writer. Each case runs in a child, killed should it hang.
TEST_F(SetFiles, PipesAreRefusedAtOnce) {
  fs::create_directories(dir.path() / "program");
  const std::string pipe_lng = dir.file("program/language.lng");
  const std::string pipe_dat = dir.file("pipe.DAT");
  ASSERT_EQ(mkfifo(pipe_lng.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(pipe_dat.c_str(), 0600), 0);
  struct Case {
    std::string program_dir, input, report, expected;
  };
  const Case cases[] = {
      {dir.dir() + "program/", dir.dir() + "a.b.DAT", dir.file("a.b.RES"),
       " ERROR: THE LANGUAGE FILE CANNOT BE READ\n \n " + pipe_lng + "\n \n"},
      {fixture("lang/"), pipe_dat, dir.file("pipe.RES"), " m2221\n \n m1094 " + pipe_dat + " m2222\n m2313\n \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    s.PROGRAM_DIR = c.program_dir;
    const ChildResult r = run_in_child(
        [&] {
          SET_FILES(s, {c.input});
          return s.FILE_ERROR;
        },
        20);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(read_report(c.report), c.expected);
  }
}

// Where the user's own choice of language is kept: below XDG_CONFIG_HOME when
// it is an absolute path (the XDG rule: a relative one is ignored), else
// below HOME/.config; nowhere without either.
TEST(LanguageChoice, TheUsersOwnFileIsInTheConfigurationFolder) {
  const struct {
    const char* xdg;
    const char* home;
    std::string file;
  } cases[] = {
      {"/cfg", "/home/u", "/cfg/VEQ-KRT/language.ini"},
      {"/cfg/", "/home/u", "/cfg/VEQ-KRT/language.ini"},
      {"/", "/home/u", "/VEQ-KRT/language.ini"},
      {"/home/ana maría/conf ñ", nullptr, "/home/ana maría/conf ñ/VEQ-KRT/language.ini"},
      {nullptr, "/home/u", "/home/u/.config/VEQ-KRT/language.ini"},
      {"", "/home/u/", "/home/u/.config/VEQ-KRT/language.ini"},
      {"cfg", "/home/u", "/home/u/.config/VEQ-KRT/language.ini"},  // relative: ignored
      {nullptr, nullptr, ""},
      {"", "", ""},
      {"cfg", "home", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(USER_LANGUAGE_FILE(c.xdg, c.home), c.file);
  }
}

// The engine speaks the user's own choice where the language file has that
// language, else the language its header names: a choice of a language
// the file lacks, a blank one, a file without the key, a folder or a pipe
// under the file's name (read at once, never waited on) leave the header's.
TEST_F(SetFiles, TheUsersOwnChoiceOutvotesTheHeaderWhereTheFileHasThatLanguage) {
  fs::create_directories(dir.path() / "program");
  write_file(dir.file("program/language.lng"),
             "[language]\r\nlanguage=English\r\n[English]\r\n1=a\r\n[Espa\xC3\xB1ol]\r\n1=b\r\n");
  s.PROGRAM_DIR = dir.dir() + "program/";
  const std::string config = dir.dir() + "config ñ";
  const std::string own = config + "/VEQ-KRT/language.ini";
  const char* const old_config = std::getenv("XDG_CONFIG_HOME");
  const std::string kept = old_config ? old_config : "";
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  const struct {
    const char* name;
    std::function<void()> make;
    std::string spoken;
  } cases[] = {
      {"no file of the user's", [] {}, "English"},
      {"a language the file has", [&] { write_file(own, "[language]\r\nlanguage=Espa\xC3\xB1ol\r\n"); },
       "Espa\xC3\xB1ol"},
      {"in other letter case", [&] { write_file(own, "[LANGUAGE]\nLanguage=espa\xC3\xB1ol\n"); }, "espa\xC3\xB1ol"},
      {"a language the file lacks", [&] { write_file(own, "[language]\r\nlanguage=Klingon\r\n"); }, "English"},
      {"blank", [&] { write_file(own, "[language]\r\nlanguage=  \r\n"); }, "English"},
      {"no such key", [&] { write_file(own, "[other]\r\nlanguage=Espa\xC3\xB1ol\r\n"); }, "English"},
      {"a folder", [&] { fs::create_directories(own); }, "English"},
      {"a pipe", [&] { ASSERT_EQ(mkfifo(own.c_str(), 0600), 0); }, "English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(config);
    fs::create_directories(config + "/VEQ-KRT");
    c.make();
    s = GLOBAL{};
    s.PROGRAM_DIR = dir.dir() + "program/";
    const ChildResult r = run_in_child(
        [&] {
          SET_FILES(s, {dir.dir() + "a.b.DAT"});
          write_file(dir.file("spoken"), s.LANGUAGE);
          return s.FILE_ERROR;
        },
        20);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(read_file(dir.file("spoken")), c.spoken);
  }
  if (old_config)
    ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}
