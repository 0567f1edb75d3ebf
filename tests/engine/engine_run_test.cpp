// The engine program run as a user runs it, in a temporary folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <initializer_list>
#include <map>
#include <sstream>
#include <vector>

#include "engine_test_util.h"

using namespace krt_test;

namespace {

struct EngineResult {
  int status;
  std::string console;  // the standard output
  std::string errors;   // the standard error stream
};

// Runs EXE with the arguments in folder DIR, stdin on the null device or on
// the file INPUT, with the environment variables ENV ("NAME=value ...") set.
EngineResult run_engine(const TempDir& dir, const std::string& exe, const std::string& args,
                        const std::string& input = "/dev/null", const std::string& env = "") {
  const std::string out = dir.file("console.txt"), err = dir.file("errors.txt");
  const std::string cmd = "cd '" + dir.dir() + "' && " + env + " '" + exe + "' " + args + " <'" + input + "' >'" +
                          out + "' 2>'" + err + "'";
  const int raw = std::system(cmd.c_str());
  EngineResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out), read_file(err)};
  fs::remove(out);
  fs::remove(err);
  return r;
}

std::string example() { return read_file(std::string(KRT_SOURCE_DIR) + "/data/examples/slater1s.DAT"); }

// The first line of a text, without its line end (CR LF or LF).
std::string first_line(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

TEST(EngineRun, ValidInputEndsWithTheResultsReport) {
  TempDir dir;
  std::string dat = example();
  dat.replace(dat.find("NUMBER OF ITERATIONS=200"), 24, "NUMBER OF ITERATIONS=10");
  write_file(dir.file("slater1s.DAT"), dat);
  for (const char* stale : {"G(r).RES", "slater1s.PLT", "slater1s.GNU"}) write_file(dir.file(stale), "old");
  const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "slater1s.DAT");
  EXPECT_EQ(r.status, 0) << r.console;
  // Automatic exponents: the fit runs from both starts and says which it keeps.
  EXPECT_EQ(r.console,
            " \n Reading the input data...\n"
            " Automatic initial exponents, first start: peeled from where the function has \n almost all its weight.\n"
            " \n Optimising the Gaussian exponents, please wait...\n"
            " Automatic initial exponents, second start: peeled from where the function has \n decayed.\n"
            " \n Optimising the Gaussian exponents, please wait...\n"
            " The fit from the first start is kept: the other did not end well or ended with \n a higher fit error.\n"
            " \n \n \n");
  const std::string report = read_report(dir.file("slater1s.RES"));
  EXPECT_EQ(first_line(report), " -----------------------------------------------------") << report;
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
  const std::string report = read_report(dir.file("fit.v2.RES"));  // the project is "fit.v2"
  EXPECT_NE(first_line(report).find("ERROR"), std::string::npos) << report;
  EXPECT_NE(report.find("\"GRAPH POINTS\" in section [MISC]"), std::string::npos) << report;
  EXPECT_NE(report.find("[50,1000]"), std::string::npos) << report;
  EXPECT_FALSE(fs::exists(dir.file("F(r).RES")));
}

TEST(EngineRun, ReportLinesBreakAtABlank) {
  // Method 5 does not take exit criterion 3: the line that names the key is
  // longer than a record and goes on at a blank, "file" kept whole.
  TempDir dir;
  std::string dat = example();
  dat.replace(dat.find("CALCULATION METHOD=1"), 20, "CALCULATION METHOD=5");
  dat.replace(dat.find("EXIT CRITERIA=1"), 15, "EXIT CRITERIA=3");
  write_file(dir.file("fit.DAT"), dat);
  const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "fit.DAT");
  EXPECT_EQ(r.status, 1);
  const std::string report = read_report(dir.file("fit.RES"));
  EXPECT_NE(report.find(" \"CALCULATION METHOD\" in section [MISC] of the \n file "), std::string::npos) << report;
}

TEST(EngineRun, AResultThatCannotBeWrittenIsReportedInRecordsOfAtMost80Characters) {
  // A folder path of 200 characters, and a folder where the graph
  // description file goes: the report and the console name the file, the
  // path going on over several records.
  TempDir dir;
  const fs::path deep = dir.path() / std::string(100, 'a') / std::string(100, 'b');
  fs::create_directories(deep / "fit.DIB" / "inside");
  std::string dat = example();
  dat.replace(dat.find("NUMBER OF ITERATIONS=200"), 24, "NUMBER OF ITERATIONS=0");
  write_file((deep / "fit.DAT").string(), dat);
  const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, (deep / "fit.DAT").string());
  EXPECT_EQ(r.status, 2);
  const std::string report = read_report((deep / "fit.RES").string());
  EXPECT_EQ(report.rfind(" ERROR: THE RESULTS COULD NOT BE WRITTEN\n", 0), 0u) << report;
  for (const std::string& text : {report, r.console}) {
    std::string joined;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_LE(line.size(), 80u) << line;
      if (!line.empty()) joined += line.substr(1);
    }
    EXPECT_NE(joined.find((deep / "fit.DIB").string()), std::string::npos) << text;
  }
}

TEST(EngineRun, MissingInputAndNoArgumentNeverWait) {
  // A missing input is told on the console and in its error report, and
  // touches no other file: the results in the folder belong to another
  // project.
  TempDir dir;
  write_file(dir.file("G(r).RES"), "another project's");
  EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "absent.DAT");
  EXPECT_EQ(r.status, 1);
  const std::string absent = fs::canonical(dir.path()).string() + "/absent.DAT";
  EXPECT_EQ(r.console, " ERROR: THE FIT INPUT FILE WAS NOT FOUND\n File " + absent + " does not exist.\n");
  // The error stream tells it in one line, naming the input.
  EXPECT_EQ(r.errors, "VEQ-KRT: " + absent + ": ERROR: THE FIT INPUT FILE WAS NOT FOUND - File " + absent +
                          " does not exist.\n");
  const std::string report = read_report(dir.file("absent.RES"));
  EXPECT_EQ(first_line(report), " ERROR: THE FIT INPUT FILE WAS NOT FOUND");
  EXPECT_NE(report.find(" File " + absent + " does not exist."), std::string::npos) << report;
  EXPECT_FALSE(fs::exists(dir.file("absent.DIB")));
  EXPECT_EQ(read_file(dir.file("G(r).RES")), "another project's");
  // In a folder that does not exist no report can be written: the console
  // tells the same, with the status of an input error, and nothing is made.
  r = run_engine(dir, KRT_ENGINE_EXE, "nosuch/a.DAT");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.console, " ERROR: THE FIT INPUT FILE WAS NOT FOUND\n File nosuch/a.DAT does not exist.\n");
  EXPECT_EQ(r.errors, "VEQ-KRT: nosuch/a.DAT: ERROR: THE FIT INPUT FILE WAS NOT FOUND - File nosuch/a.DAT does not exist.\n");
  EXPECT_FALSE(fs::exists(dir.file("nosuch")));
  // A fit input that is a folder cannot be read: told the same way.
  fs::create_directories(dir.path() / "folder.DAT");
  r = run_engine(dir, KRT_ENGINE_EXE, "./folder.DAT");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.console, " ERROR: THE FIT INPUT FILE CANNOT BE READ\n File ./folder.DAT cannot be opened or read.\n"
                       " It is not a plain file: a folder, a pipe or a device stands under that name.\n");
  EXPECT_EQ(first_line(read_report(dir.file("folder.RES"))), " ERROR: THE FIT INPUT FILE CANNOT BE READ");
  EXPECT_EQ(read_file(dir.file("G(r).RES")), "another project's");
  // Without an argument the prompt reads end of input as an empty name,
  // which names no file, and so does a name with nothing before its
  // extension, typed or given: a hidden ".DAT" in the folder is not run.
  write_file(dir.file(".DAT"), example());
  fs::create_directories(dir.path() / "hid");
  write_file(dir.file("hid/.DAT"), example());
  const std::string no_name =
      " ERROR: NO FIT INPUT FILE WAS NAMED\n"
      " No file name was given (a name needs something before its extension: fit.DAT, \n"
      " not .DAT): type the path of the fit input file (.DAT) when asked for it, or \n"
      " give that path to the engine as its argument.\n";
  const std::string prompt = " Enter the path of the fit input file (.DAT):\n";
  const struct {
    const char* args;
    const char* typed;
  } cases[] = {{"", ""}, {"", "  \n"}, {"", "''\n"}, {"", ".x\n"}, {".x", ""}, {"hid/.bak", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args) + "|" + c.typed);
    write_file(dir.file("typed.txt"), c.typed);
    r = run_engine(dir, KRT_ENGINE_EXE, c.args, dir.file("typed.txt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console, (*c.args ? "" : prompt) + no_name);
    EXPECT_EQ(r.errors, "VEQ-KRT: ERROR: NO FIT INPUT FILE WAS NAMED\n");
    EXPECT_FALSE(fs::exists(dir.file(".RES")));
    EXPECT_FALSE(fs::exists(dir.file("hid/.RES")));
    EXPECT_EQ(read_file(dir.file("G(r).RES")), "another project's");
    EXPECT_FALSE(fs::exists(dir.file("hid/G(r).RES")));
  }
}

TEST(EngineRun, ThePromptReadsTheTypedPath) {
  // Quotes around the whole answer come off; a quote inside stays.
  TempDir dir;
  std::string dat = example();
  dat.replace(dat.find("NUMBER OF ITERATIONS=200"), 24, "NUMBER OF ITERATIONS=0");
  fs::create_directories(dir.path() / "my fits");
  write_file(dir.file("my fits/fit.DAT"), dat);
  write_file(dir.file("my fits/it's x.DAT"), dat);
  struct Case {
    std::string typed, report;
  } cases[] = {
      {"  " + dir.file("my fits/fit.DAT"), "my fits/fit.RES"},
      {"'" + dir.file("my fits/it's x.DAT") + "'", "my fits/it's x.RES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    write_file(dir.file("typed.txt"), c.typed + "\n");
    const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "", dir.file("typed.txt"));
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(first_line(read_file(dir.file(c.report))), " -----------------------------------------------------");
  }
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
  EXPECT_EQ(first_line(read_report(dir.file("fit.RES"))), " ERROR: THE LANGUAGE FILE CANNOT BE READ");
}

namespace {

// A fit of tabulated data DATA ("d.txt" beside it) by two free s-type
// Gaussians from the given exponents, coefficients only.
std::string tabulated(const std::string& beta1, const std::string& beta2) {
  return "[FUNC]\nNUMBER OF FUNCTIONS=-1\nFDP DATA FILE=d.txt\n[TRIM]\nTRIMMING TYPE=N\n"
         "[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=2\nAUTO INITIAL EXP=N\n"
         "R POWER OF GTO 1=0\nGTOs INITIAL EXPONENT 1=" + beta1 + "\nGTOs EXPONENT FIXED 1=N\n"
         "R POWER OF GTO 2=0\nGTOs INITIAL EXPONENT 2=" + beta2 + "\nGTOs EXPONENT FIXED 2=N\n"
         "[MTC]\nINITIAL MONTECARLO=N\n[MISC]\nCALCULATION METHOD=1\nNUMBER OF ITERATIONS=0\n"
         "EXIT VALUE=1.0E-10\nEXIT CRITERIA=1\nGRAPH POINTS=50\n";
}

std::string set_key(std::string dat, const std::string& key, const std::string& value) {
  const auto at = dat.find(key + "=");
  dat.replace(at, dat.find('\n', at) - at, key + "=" + value);
  return dat;
}

// The fit of tabulated() by three Gaussians from 0.1, 1 and 10.
std::string three_gaussians() {
  std::string dat = set_key(tabulated("0.1", "1.0"), "NUMBER OF GAUSSIAN FUNCTIONS", "3");
  dat.replace(dat.find("[MTC]"), 0, "R POWER OF GTO 3=0\nGTOs INITIAL EXPONENT 3=10.0\nGTOs EXPONENT FIXED 3=N\n");
  return dat;
}

// A fit input DAT of the data file d.txt holding TABLE, run by the engine in
// a folder of its own: how it ended, its report and G(r).RES.
struct TableFit {
  EngineResult run;
  std::string report, expansion;
};
TableFit fit_table(const std::string& dat, const std::string& table) {
  TempDir dir;
  write_file(dir.file("p.DAT"), dat);
  write_file(dir.file("d.txt"), table);
  TableFit f{run_engine(dir, KRT_ENGINE_EXE, "p.DAT"), read_report(dir.file("p.RES")), ""};
  if (fs::exists(dir.file("G(r).RES"))) f.expansion = read_file(dir.file("G(r).RES"));
  return f;
}

// The number after the report line that starts with LABEL (" Final error ="):
// NaN when the report has no such line.
double report_number(const std::string& report, const std::string& label) {
  const auto at = report.find(label);
  if (at == std::string::npos) return std::nan("");
  return std::stod(report.substr(at + label.size()));
}

// The numbers of G(r).RES, in its order.
std::vector<double> numbers_of(const std::string& expansion) {
  std::vector<double> numbers;
  std::istringstream in(expansion);
  for (double v; in >> v;) numbers.push_back(v);
  return numbers;
}

// The report without its lines that hold any of TEXTS.
std::string report_without(const std::string& report, std::initializer_list<const char*> texts) {
  std::string kept;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    bool keep = true;
    for (const char* text : texts) keep = keep && line.find(text) == std::string::npos;
    if (keep) kept += line + "\n";
  }
  return kept;
}

}  // namespace

// A language file kept from an earlier version beside a newer engine, one
// message edited by the user: the messages added since are the engine's own
// texts, in the language chosen (English for one the program does not
// carry), and the user's edit stands. A value written with a decimal comma
// is refused with every word of the report.
TEST(EngineRun, ALanguageFileFromAnEarlierVersionLacksNoWordOfAReport) {
  const std::string shipped = read_file(std::string(KRT_SOURCE_DIR) + "/data/language.lng");
  // The shipped file in language CHOSEN, with a section "Deutsch" (the
  // English texts) added; OLD drops the messages numbered 2200 and above and
  // puts the user's heading in place of message 1311 in the chosen section.
  const auto language_file = [&](const std::string& chosen, bool old) {
    std::istringstream in(shipped);
    std::string out, english, section;
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l[0] == '[') section = l.substr(1, l.find(']') - 1);
      const bool message = !l.empty() && std::isdigit(static_cast<unsigned char>(l[0]));
      if (section == "language" && l.rfind("language=", 0) == 0) l = "language=" + chosen;
      if (old && message && std::stoi(l) >= 2200) continue;
      if (old && section == chosen && l.rfind("1311=", 0) == 0) l = "1311=ERROR: THE KEY BELOW IS WRONG";
      out += l + "\n";
      if (section == "English" && (message || l.empty())) english += l + "\n";
    }
    std::string deutsch = "[Deutsch]\n" + english;
    if (old && chosen == "Deutsch") deutsch.replace(deutsch.find("\n1311="), 1, "\n1311=ERROR: THE KEY BELOW IS WRONG\n");
    return out + deutsch;
  };
  std::string dat = set_key(example(), "GTOs INITIAL EXPONENT 1", "1,5");
  for (const std::string chosen : {"English", "Español", "Deutsch"}) {
    SCOPED_TRACE(chosen);
    std::string report[2];
    TempDir dir;
    fs::create_directories(dir.path() / "program");
    const std::string exe = dir.file("program/VEQ-KRT");
    fs::copy_file(KRT_ENGINE_EXE, exe);
    fs::permissions(exe, fs::perms::owner_all);
    for (bool old : {false, true}) {
      write_file(dir.file("program/language.lng"), language_file(chosen, old));
      write_file(dir.file("fit.DAT"), dat);
      EXPECT_EQ(run_engine(dir, exe, "fit.DAT").status, 1);
      report[old] = read_report(dir.file("fit.RES"));
    }
    const std::string heading = first_line(report[0]);
    EXPECT_EQ(first_line(report[1]), " ERROR: THE KEY BELOW IS WRONG");
    EXPECT_EQ(report[1].substr(report[1].find('\n')), report[0].substr(heading.size())) << report[1];
    const std::string on_line = chosen == "Español" ? "Está en la línea 20" : "It is on line 20";
    EXPECT_NE(report[1].find(on_line), std::string::npos) << report[1];
  }
}

// Inputs that cannot be fitted are refused with an error naming the key; a
// result that is not a finite number ends as a malfunction naming the cause.
// No run ends well with NaN or Infinity in a result file.
TEST(EngineRun, NoRunEndsWellWithANumberThatIsNotFinite) {
  const std::string fast = set_key(example(), "NUMBER OF ITERATIONS", "0");
  const std::string given = set_key(fast, "AUTO INITIAL EXP", "N");
  const std::string zeros = "3\n1 0 0 0\n2 0 0 0\n3 0 0 0\n";
  const std::string far_apart = "5\n1E160 1 0 0\n2E160 0.5 0 0\n3E160 0.33 0 0\n4E160 0.25 0 0\n5E160 0.2 0 0\n";
  const std::string huge = "4\n0 1E300 0 0\n1 1E300 0 0\n2 5E299 0 0\n3 0 0 0\n";
  struct Case {
    const char* what;
    std::string dat, data;
    int status;
    std::vector<std::string> report;  // texts the report holds
  } cases[] = {
      {"coefficient 0", set_key(fast, "FUNCTION COEFFICIENT 1", "0"), "", 1,
       {"ERROR", "\"FUNCTION COEFFICIENT 1\" in section [FUNC]", "The reference function is zero at every r ≥ 0"}},
      {"data file of zeros", tabulated("0.5", "2"), zeros, 1,
       {"ERROR", "\"FDP DATA FILE\" in section [FUNC]", "The reference function is zero at every r ≥ 0"}},
      {"exponent 0", set_key(given, "GTOs INITIAL EXPONENT 1", "0"), "", 1,
       {"ERROR", "\"GTOs INITIAL EXPONENT 1\" in section [GTO]", "It must be above zero"}},
      {"subnormal exponent", set_key(given, "GTOs INITIAL EXPONENT 3", "1E-4940"), "", 1,
       {"ERROR", "\"GTOs INITIAL EXPONENT 3\" in section [GTO]", "It must be above zero"}},
      // <F|F> itself is beyond the report: no start or method can mend it.
      {"errors beyond the range of the report", tabulated("1E-320", "4E-320"), far_apart, 4,
       {"MALFUNCTION", "Cause: the reference function is too large for the report",
        "\n Check the reference function: its exponents, powers of r and coefficients.\n"}},
      {"data values of 1e300", tabulated("0.5", "2"), huge, 4,
       {"MALFUNCTION", "Cause: the reference function is too large for the report",
        "\n Check the reference function: its exponents, powers of r and coefficients.\n"}},
      // Neither automatic start ends well: the report of the one that stands
      // is written once both have ended.
      {"data values of 1e300, from automatic exponents", set_key(tabulated("1", "1"), "AUTO INITIAL EXP", "Y"), huge,
       4,
       {"MALFUNCTION", "Cause: the reference function is too large for the report",
        "\n Check the reference function: its exponents, powers of r and coefficients.\n"}},
      {"exponents 0 replaced by automatic ones", set_key(fast, "GTOs INITIAL EXPONENT 1", "0"), "", 0,
       {"EXPONENTS AND COEFFICIENTS"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    write_file(dir.file("p.DAT"), c.dat);
    if (!c.data.empty()) write_file(dir.file("d.txt"), c.data);
    const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "p.DAT");
    EXPECT_EQ(r.status, c.status) << r.console;
    const std::string report = read_report(dir.file("p.RES"));
    for (const auto& text : c.report) EXPECT_NE(report.find(text), std::string::npos) << text << "\n" << report;
    if (c.status == 0) {
      for (const char* name : {"p.RES", "G(r).RES", "F(r).RES", "p.DIB", "p.GNU", "p.PLT"}) {
        const std::string text = read_file(dir.file(name));
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_EQ(text.find("NaN"), std::string::npos) << name;
        EXPECT_EQ(text.find("Inf"), std::string::npos) << name;
      }
    } else {
      for (const char* name : {"G(r).RES", "p.GNU", "p.PLT"}) EXPECT_FALSE(fs::exists(dir.file(name))) << name;
      EXPECT_EQ(read_file(dir.file("p.DIB")), "");
    }
  }
}

// The bundled example with N Gaussians from automatic exponents and no
// iterations: the coefficients at the peeled exponents.
std::string peeled(int n) {
  std::string dat = set_key(example(), "NUMBER OF ITERATIONS", "0");
  dat = set_key(dat, "NUMBER OF GAUSSIAN FUNCTIONS", std::to_string(n));
  const std::size_t from = dat.find("R POWER OF GTO 1="), to = dat.find("\n[MTC]");
  std::string keys;
  for (int j = 1; j <= n; ++j) {
    const std::string i = std::to_string(j);
    keys += "R POWER OF GTO " + i + "=0\nGTOs INITIAL EXPONENT " + i + "=1.0\nGTOs EXPONENT FIXED " + i + "=N\n";
  }
  return dat.replace(from, to - from, keys);
}

// Of the example's e^(-r), the automatic exponents of 20 Gaussians kept
// stay below 1e10 and those of 21 not: that run still ends well, its report warning of exponents beyond the range a quantum-chemistry program
// can use, with what to try.
TEST(EngineRun, AutomaticExponentsBeyondUseEndWellWithAWarning) {
  for (const int n : {20, 21}) {
    SCOPED_TRACE(std::to_string(n) + " Gaussians");
    TempDir dir;
    write_file(dir.file("p.DAT"), peeled(n));
    const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "p.DAT");
    EXPECT_EQ(r.status, 0) << r.console;
    const std::string report = read_report(dir.file("p.RES"));
    EXPECT_EQ(first_line(report), " -----------------------------------------------------") << report;
    const bool warned = report.find(" Warning: the fit from automatic initial exponents ends with exponents above") !=
                        std::string::npos;
    EXPECT_EQ(warned, n == 21) << report;
    EXPECT_EQ(report.find(" Try fewer Gaussian functions") != std::string::npos, n == 21) << report;
    EXPECT_FALSE(read_file(dir.file("G(r).RES")).empty());
  }
}

// The normalised e^(-a r) by N Gaussians and ITERATIONS Taylor iterations,
// from automatic exponents or from every exponent typed as TYPED.
std::string steep(const std::string& a, int n, int iterations, const char* typed = nullptr) {
  std::string dat = set_key(peeled(n), "NUMBER OF ITERATIONS", std::to_string(iterations));
  dat = set_key(set_key(dat, "FUNCTION ALPHA EXPONENT 1", a), "NORMALIZED", "Y");
  if (typed != nullptr) {
    dat = set_key(dat, "AUTO INITIAL EXP", "N");
    for (int j = 1; j <= n; ++j) dat = set_key(dat, "GTOs INITIAL EXPONENT " + std::to_string(j), typed);
  }
  return dat;
}

// The fit is free of scale: e^(-a r) is fitted as e^(-r) is, its exponents
// a^2 times those, when automatic initial exponents follow the function's
// scale. Gaussians typed far from it meet the function nowhere: the fit
// error stays all of <F|F>, which the run tells as a malfunction.
TEST(EngineRun, ASteepFunctionIsFittedOnItsOwnScale) {
  struct Fit {
    int status;
    std::string report;
    double error, first_exponent;
  };
  const auto fit = [](const std::string& dat) {
    TempDir dir;
    write_file(dir.file("p.DAT"), dat);
    Fit f{run_engine(dir, KRT_ENGINE_EXE, "p.DAT").status, read_report(dir.file("p.RES")), 0, 0};
    if (const std::size_t at = f.report.find(" Final error ="); at != std::string::npos)
      f.error = std::stod(f.report.substr(at + 14, 30));
    std::istringstream gr(read_file(dir.file("G(r).RES")));
    std::string line;
    for (int k = 0; k < 4 && std::getline(gr, line); ++k) f.first_exponent = std::stod(line);
    return f;
  };
  // One Gaussian by Taylor's method; three at the automatic start.
  const Fit unit = fit(steep("1.0", 1, 200)), unit_start = fit(steep("1.0", 3, 0));
  ASSERT_EQ(unit.status, 0) << unit.report;
  for (const char* a : {"30000", "1000000"}) {
    SCOPED_TRACE(a);
    const double a2 = std::stod(a) * std::stod(a);
    const Fit start = fit(steep(a, 3, 0));
    EXPECT_EQ(start.status, 0) << start.report;
    EXPECT_NEAR(start.error, unit_start.error, 1e-12) << start.report;
    EXPECT_NEAR(start.first_exponent / a2, unit_start.first_exponent, 1e-12 * unit_start.first_exponent);
    EXPECT_NE(start.report.find(" fit error and norms over r <"), std::string::npos) << start.report;
  }
  const Fit steep_fit = fit(steep("30000", 1, 200));
  EXPECT_EQ(steep_fit.status, 0) << steep_fit.report;
  EXPECT_NEAR(steep_fit.error, unit.error, 1e-12);
  EXPECT_NEAR(steep_fit.first_exponent / 9e8, unit.first_exponent, 1e-9 * unit.first_exponent);
  // A typed exponent 10^22 times the best of e^(-30000 r) (the Gaussian lies
  // within 1e-11 of the function's decay length): the error stays at
  // <F|F> = 1 and the run ends as a malfunction saying why and what to try.
  const Fit missed = fit(steep("30000", 1, 200, "2.4E+30"));
  EXPECT_EQ(missed.status, 4);
  for (const char* text : {" MALFUNCTION", "Cause: the Gaussians miss the reference function",
                           "Fit error of G(r) = 0, <F|F>: 1.0",
                           "a Gaussian as wide as F(r) has \n the exponent 225000000.000000,"})
    EXPECT_NE(missed.report.find(text), std::string::npos) << text << "\n" << missed.report;
}

// exp(-1.5 lambda r) + 0.5 exp(-0.7 lambda^2 r^2), not normalised, by N
// Gaussians from automatic exponents, Taylor's method, 500 iterations under
// CRITERION with exit value 1e-10; ALPHA and BETA typed as 1.5 lambda and
// 0.7 lambda^2.
std::string scaled_sum(const std::string& alpha, const std::string& beta, int n, const std::string& criterion) {
  std::string dat = set_key(set_key(peeled(n), "NUMBER OF ITERATIONS", "500"), "NUMBER OF FUNCTIONS", "2");
  dat = set_key(set_key(dat, "EXIT CRITERIA", criterion), "EXIT VALUE", "1.0E-10");
  dat = set_key(dat, "FUNCTION ALPHA EXPONENT 1", alpha);
  dat.insert(dat.find("\n", dat.find("A VALUE 1=")) + 1,
             "R POWER OF FUNCTION 2=0\nR SECOND POWER OF FUNCTION 2=0\nFUNCTION ALPHA EXPONENT 2=0\n"
             "FUNCTION BETA EXPONENT 2=" + beta + "\nFUNCTION COEFFICIENT 2=0.5\nA VALUE 2=0\n");
  dat.insert(dat.find("\n", dat.find("FUNCTION DELTA VALUE 1=")) + 1,
             "FUNCTION TRIMMING RADIUS 2=0\nFUNCTION DELTA VALUE 2=0\n");
  return dat;
}

// The exponents of the report's table of exponents before and after the
// fit, its first column (the start kept), largest first.
std::vector<double> initial_exponents(const std::string& report) {
  std::vector<double> exponents;
  std::size_t at = report.find("        Initial ");
  if (at == std::string::npos) return exponents;
  at = report.find('\n', report.find('\n', at) + 1) + 1;  // past the header and its rule
  for (std::istringstream lines(report.substr(at)); ;) {
    std::string line;
    double initial = 0;
    if (!std::getline(lines, line) || !(std::istringstream(line) >> initial)) break;
    exponents.push_back(initial);
  }
  return exponents;
}

// F(lambda r) ends where F ends, from automatic exponents by Taylor's
// method: at the same E/<F|F>, its final exponents lambda^2 times F's, from
// the same start (the same one of the two kept, its exponents lambda^2
// times F's), over the range of F over lambda. Every function that does not
// keep whole radii (see GET_LMAX_GAUSS) is followed in steps of its decay
// length: e^(-a r) by six Gaussians under criterion 3 for a from 0.057 to
// 57000 and by three under criterion 2 for a = 10 and 30000 (where the range
// stayed at r < 10, a = 570 and 57000 stopped short of a minimum and
// a = 30000 by three stopped away from one), and e^(-1.5 r) + 0.5 e^(-0.7 r^2),
// a sum with a Gaussian term, for lambda from 0.01 to 100 (on whole radii,
// over ranges and from starts of their own, lambda = 0.01 and 0.1 by four
// Gaussians under criterion 1 and lambda = 0.01 by six under criterion 3
// ended at merged exponents).
TEST(EngineRun, FOfLambdaREndsWhereFEnds) {
  struct Member {
    double scale;  // lambda, or a for e^(-a r)
    std::string dat;
  };
  struct Family {
    const char* what;
    std::vector<Member> members;
    double error;  // E/<F|F> of every member
  };
  const auto exponential = [](int n, const char* criterion, std::vector<const char*> a) {
    std::vector<Member> members;
    for (const char* ai : a)
      members.push_back({std::stod(ai), set_key(set_key(steep(ai, n, 300), "EXIT CRITERIA", criterion),
                                                "EXIT VALUE", "1.0E-10")});
    return members;
  };
  struct Lambda {
    const char *lambda, *alpha, *beta;
  };
  const auto sum = [](int n, const char* criterion, std::vector<Lambda> lambdas) {
    std::vector<Member> members;
    for (const Lambda& l : lambdas) members.push_back({std::stod(l.lambda), scaled_sum(l.alpha, l.beta, n, criterion)});
    return members;
  };
  const Lambda l001{"0.01", "0.015", "0.00007"}, l01{"0.1", "0.15", "0.007"}, l1{"1", "1.5", "0.7"},
      l10{"10", "15", "70"}, l100{"100", "150", "7000"};
  const Family families[] = {
      {"e^(-a r) by 6, criterion 3", exponential(6, "3", {"0.057", "5.7", "570", "57000"}), 1.2372088e-6},
      {"e^(-a r) by 3, criterion 2", exponential(3, "2", {"10", "30000"}), 3.3050018e-4},
      {"the sum by 4, criterion 1", sum(4, "1", {l001, l01, l1, l10, l100}), 1.2198792e-5},
      {"the sum by 6, criterion 3", sum(6, "3", {l001, l1, l100}), 3.6696469e-7},
  };
  struct End {
    int status;
    std::string console, report, expansion;
  };
  for (const Family& family : families) {
    SCOPED_TRACE(family.what);
    std::vector<std::future<End>> runs;
    for (const Member& m : family.members)
      runs.push_back(std::async(std::launch::async, [&m] {
        TempDir dir;
        write_file(dir.file("p.DAT"), m.dat);
        const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "p.DAT");
        return End{r.status, r.console, read_file(dir.file("p.RES")), read_file(dir.file("G(r).RES"))};
      }));
    const auto kept = [](const std::string& console) {
      const std::size_t at = console.find(" The fit from the ");
      return at == std::string::npos ? std::string() : console.substr(at, console.find('\n', at) - at);
    };
    std::vector<End> ends;
    for (auto& run : runs) ends.push_back(run.get());
    const End& first = ends[0];
    const double first_scale = family.members[0].scale;
    const std::vector<double> first_final = numbers_of(first.expansion), first_start = initial_exponents(first.report);
    const double first_range = report_number(first.report, "fit error and norms over r <");
    for (std::size_t k = 0; k < ends.size(); ++k) {
      const End& end = ends[k];
      const double scale = family.members[k].scale, ratio = (scale / first_scale) * (scale / first_scale);
      SCOPED_TRACE("scale " + std::to_string(scale));
      ASSERT_EQ(end.status, 0) << end.report;
      const std::vector<double> final = numbers_of(end.expansion), start = initial_exponents(end.report);
      // E/<F|F>: the error times the square of F's normalisation constant.
      const double norm = report_number(end.report, " REFERENCE FUNCTION F(r):");
      EXPECT_NEAR(report_number(end.report, " Final error =") * norm * norm, family.error, 1e-7 * family.error);
      ASSERT_EQ(final.size(), first_final.size());
      for (std::size_t i = 3; i < final.size(); i += 2)
        EXPECT_NEAR(final[i] / ratio, first_final[i], 1e-7 * first_final[i]) << "final exponent " << i;
      EXPECT_EQ(kept(end.console), kept(first.console));
      ASSERT_EQ(start.size(), first_start.size()) << end.report;
      for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_NEAR(start[i] / ratio, first_start[i], 1e-9 * first_start[i]) << "initial exponent " << i;
      // The range, printed to three decimals.
      const double range = report_number(end.report, "fit error and norms over r <");
      EXPECT_NEAR(range, first_range * first_scale / scale, 0.0005 + 1e-12 * range);
    }
  }
}

// Everyday fits from automatic initial exponents, by Taylor's method with
// the exit criterion of a small relative step, end well: a 3d orbital of
// iron (four normalised Slater terms) by six d-type Gaussians, whose peeling
// gives two Gaussians nearly one unless the inner one takes its exponent
// apart from the outer one's, and a 2s orbital of boron (five Slater terms)
// by six s-type Gaussians, whose innermost exponent peels hardly above the
// one outside it and which ends merged when it is taken too far from it;
// and Hartree-Fock-like orbitals tabulated on a logarithmic grid of 100 rows
// from 0.001 to 40 (1s of helium, 2s of beryllium and carbon with their
// nodes, 3p of silicon and chlorine), whose automatic exponents start where
// the orbital has its weight, not where the rows end, far past where it has
// decayed, and end at the best fit of their number of Gaussians.
TEST(EngineRun, EverydayFitsFromAutomaticExponentsEndWell) {
  struct SlaterTerm {
    const char *power, *zeta, *coef;
  };
  // A fit of normalised Slater terms from automatic exponents, its
  // Gaussians' keys left for gaussians().
  const auto orbital = [](const std::vector<SlaterTerm>& slater) {
    std::string dat = "[FUNC]\nNUMBER OF FUNCTIONS=" + std::to_string(slater.size()) +
                      "\nNORMALIZED=Y\n[TRIM]\nTRIMMING TYPE=N\n[GTO]\nAUTO INITIAL EXP=Y\n"
                      "[MTC]\nINITIAL MONTECARLO=N\n[MISC]\nCALCULATION METHOD=1\nNUMBER OF ITERATIONS=200\n"
                      "EXIT VALUE=1.0E-10\nEXIT CRITERIA=3\nGRAPH POINTS=200\n";
    std::string terms, trims;
    for (std::size_t i = 0; i < slater.size(); ++i) {
      const std::string n = " " + std::to_string(i + 1) + "=";
      terms += "R POWER OF FUNCTION" + n + slater[i].power + "\nR SECOND POWER OF FUNCTION" + n +
               "0\nFUNCTION ALPHA EXPONENT" + n + slater[i].zeta + "\nFUNCTION BETA EXPONENT" + n +
               "0\nFUNCTION COEFFICIENT" + n + slater[i].coef + "\nA VALUE" + n + "0\n";
      trims += "FUNCTION TRIMMING RADIUS" + n + "0\nFUNCTION DELTA VALUE" + n + "0\n";
    }
    dat.insert(dat.find("[TRIM]"), terms);
    dat.insert(dat.find("[GTO]"), trims);
    return dat;
  };
  const std::string fe =
      orbital({{"2", "4.73", "0.42"}, {"2", "2.31", "0.50"}, {"2", "1.18", "0.19"}, {"2", "11.1", "0.03"}});
  const std::string b = orbital({{"1", "1.867745", "0.2944792913064975"},
                                 {"1", "1.133528", "0.7656461573968935"},
                                 {"0", "6.785275", "-0.0680915602643295"},
                                 {"0", "4.11796", "-0.17703805668725672"},
                                 {"0", "14.50645", "-0.0045394373509553"}});
  const std::string c2p = orbital({{"1", "1.7575", "0.1958"}, {"1", "0.97125", "0.5874"}, {"1", "0.5735", "0.2937"}});
  // N Gaussians of power Z.
  const auto gaussians = [](std::string dat, int n, int z) {
    std::string keys = "NUMBER OF GAUSSIAN FUNCTIONS=" + std::to_string(n) + "\n";
    for (int j = 1; j <= n; ++j) {
      const std::string g = " " + std::to_string(j) + "=";
      keys += "R POWER OF GTO" + g + std::to_string(z) + "\nGTOs EXPONENT FIXED" + g + "N\n";
    }
    return dat.insert(dat.find("[GTO]\n") + 6, keys);
  };
  // The fit of the data file d.txt, its Gaussians' keys left for gaussians().
  std::string table = set_key(set_key(tabulated("1", "1"), "NUMBER OF ITERATIONS", "500"), "EXIT CRITERIA", "3");
  const std::size_t keys = table.find("NUMBER OF GAUSSIAN FUNCTIONS");
  table.replace(keys, table.find("[MTC]") - keys, "AUTO INITIAL EXP=Y\n");
  struct Case {
    const char* what;
    std::string dat;
    const char* data;  // the data file of a table, "" for terms
    double error;      // the final error, to six digits; 0: not checked
    const char* kept = "";  // the start whose fit is kept ("first" or "second"); "": not checked
    bool left = false;      // the other start was left on the way to the same minimum
  };
  const Case cases[] = {
      {"Fe 3d by 6 d-type Gaussians", gaussians(fe, 6, 2), "", 3.64716e-5},
      {"B 2s by 6 s-type Gaussians", gaussians(b, 6, 0), "", 1.55360e-5},
      {"He 1s by 6 s-type Gaussians", gaussians(table, 6, 0), "he_1s.txt", 0},
      {"Be 2s by 6 s-type Gaussians", gaussians(table, 6, 0), "be_2s.txt", 0},
      {"Cl 3p by 4 p-type Gaussians", gaussians(table, 4, 1), "cl_3p.txt", 0},
      // The bundled example by Powell's direction set: exp(-r) by three
      // Gaussians ends at its optimum (exponents 2.22766, 0.405771, 0.109818),
      // each line search's first trial step adding 1 to an exponent.
      {"the bundled example by Powell's method", set_key(example(), "CALCULATION METHOD", "3"), "",
       8.262504589670e-5},
      // Hartree-Fock-like double-zeta orbitals (carbon 2s with its node,
      // silicon 3p), on the same grid: peeled from where the rows end alone,
      // the 2s by 4 ended at a local minimum ten times the best, its outer
      // Gaussian parked in the tail, and the others at merged exponents.
      {"C 2s by 3 s-type Gaussians", gaussians(table, 3, 0), "c_2s.txt", 9.869226e-3},
      {"C 2s by 4 s-type Gaussians", gaussians(table, 4, 0), "c_2s.txt", 2.225829e-4, "first"},
      {"Si 3p by 3 p-type Gaussians", gaussians(table, 3, 1), "si_3p.txt", 1.561386e-3},
      // C 2p (three normalised Slater terms) by 4 p-type Gaussians under the
      // criterion of a small change of the error ends at its best (exponents
      // 1.56, 0.380, 0.113, 0.034), not where a start far out in the tail
      // stops the steps early.
      {"C 2p by 4 p-type Gaussians, criterion 2", set_key(gaussians(c2p, 4, 1), "EXIT CRITERIA", "2"), "",
       1.897711e-4},
      // The fit keeps the start that ends well where the other ends merged
      // (a 2s Slater orbital, zeta 0.8, by 3 s-type Gaussians, from the
      // decay radius). Where the two meet on the way to one minimum (C 2p by
      // 2), the one with the higher fit error there is left and the other
      // goes on to the minimum.
      {"2s by 3 s-type Gaussians", gaussians(orbital({{"1", "0.8", "1.0"}}), 3, 0), "", 6.865941e-5, "first"},
      {"C 2p by 2 p-type Gaussians", gaussians(c2p, 2, 1), "", 1.113778e-2, "first", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    write_file(dir.file("p.DAT"), c.dat);
    if (*c.data != '\0') write_file(dir.file("d.txt"), read_file(fixture(std::string("fdp/") + c.data)));
    const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "p.DAT");
    const std::string report = read_report(dir.file("p.RES"));
    EXPECT_EQ(r.status, 0) << report.substr(0, 600);
    EXPECT_EQ(first_line(report), " -----------------------------------------------------") << report.substr(0, 600);
    if (c.error > 0) {
      EXPECT_NEAR(report_number(report, " Final error ="), c.error, 1e-5 * c.error) << report;
    }
    if (*c.kept != '\0') {
      EXPECT_NE(r.console.find(std::string(" The fit from the ") + c.kept + " start is kept"), std::string::npos)
          << r.console;
      // The report names the start kept and how the other ended; its count
      // and times are the kept run's.
      const bool first = std::string(c.kept) == "first";
      EXPECT_NE(report.find(first ? " Start kept: peeled from where F(r) has almost all its weight\n"
                                  : " Start kept: peeled from where F(r) has decayed\n"),
                std::string::npos)
          << report;
      EXPECT_NE(report.find(c.left ? " Other start: left on the way to the same minimum, at iteration "
                                   : " Other start: "),
                std::string::npos)
          << report;
      EXPECT_EQ(r.console.find(" was left there, at iteration ") != std::string::npos, c.left) << r.console;
      EXPECT_NE(report.find("Iterations and times: those of the start kept\n"), std::string::npos) << report;
      // The two starts side by side end as they end one after the other on
      // a single thread: the same console, the same report but its times.
      TempDir alone;
      write_file(alone.file("p.DAT"), c.dat);
      if (*c.data != '\0') write_file(alone.file("d.txt"), read_file(fixture(std::string("fdp/") + c.data)));
      const EngineResult one_thread = run_engine(alone, KRT_ENGINE_EXE, "p.DAT", "/dev/null", "VEQKRT_THREADS=1");
      EXPECT_EQ(one_thread.console, r.console);
      EXPECT_EQ(report_without(read_report(alone.file("p.RES")), {" time:"}), report_without(report, {" time:"}));
    }
  }
}

// A folder holds one result set: a fit of tabulated data, which has no
// reference terms, removes an earlier run's "F(r).RES".
TEST(EngineRun, TabulatedDataLeavesNoEarlierReferenceTerms) {
  TempDir dir;
  write_file(dir.file("p.DAT"), tabulated("0.5", "2"));
  write_file(dir.file("d.txt"), "4\n0.5 0.6 -0.6 0\n1 0.37 -0.37 0\n1.5 0.22 -0.22 0\n2 0.14 -0.14 0\n");
  write_file(dir.file("F(r).RES"), "   1.00000000000000000000000000000000      \r\n");
  const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "p.DAT");
  EXPECT_EQ(r.status, 0) << r.console;
  EXPECT_EQ(first_line(read_report(dir.file("p.RES"))), " -----------------------------------------------------");
  EXPECT_TRUE(fs::exists(dir.file("G(r).RES")));
  EXPECT_FALSE(fs::exists(dir.file("F(r).RES")));
}

// A table fits alike whichever exponent letter it is written with: as C's
// printf("%e") and numpy.savetxt write it (lower-case e), with a capital E,
// or with D; and under a count line with a word after the count.
TEST(EngineRun, ATableFitsAlikeWhicheverExponentLetterItIsWrittenWith) {
  std::string lower = "40\n";
  for (int i = 1; i <= 40; ++i) {
    const double r = 0.1 * i;
    char row[128];
    std::snprintf(row, sizeof row, "%.17e %.17e %.17e %.17e\n", r, std::exp(-r), -std::exp(-r), 0.0);
    lower += row;
  }
  std::string upper = lower, fortran = lower;
  for (char& c : upper)
    if (c == 'e') c = 'E';
  for (char& c : fortran)
    if (c == 'e') c = 'D';
  const std::string counted = "40 rows of exp(-r)\n" + upper.substr(upper.find('\n') + 1);
  const std::string dat = set_key(tabulated("0.15", "0.85"), "NUMBER OF ITERATIONS", "3");
  std::string reference;
  for (const std::string& table : {upper, lower, fortran, counted}) {
    const TableFit f = fit_table(dat, table);
    ASSERT_EQ(f.run.status, 0) << f.run.console;
    ASSERT_NE(f.report.find("EXPONENTS AND COEFFICIENTS"), std::string::npos) << f.report;
    // Only the elapsed times may differ.
    const std::string kept = report_without(f.report, {" time:"}) + f.expansion;
    if (reference.empty()) reference = kept;
    EXPECT_EQ(kept, reference) << table.substr(0, 80);
  }
}

// A table as printf("%e") writes it, seven digits, on a step of 1/30 that
// no seven digits hold, and the same table computed in single precision
// (radii and values as floats, written with the nine digits Fortran writes
// a REAL with): each fit by Taylor steps to a minimum agrees with the fit of
// the table in 18 digits to the precision of its values (5e-7 relative for
// seven digits, 6e-8 for a float), in every number of G(r).RES.
TEST(EngineRun, ATableInSevenDigitsOrInSinglePrecisionFitsAsInEighteen) {
  const auto in_double = [](int i) { return 0.05 + i / 30.0; };
  const auto in_single = [](int i) { return static_cast<double>(0.05f + static_cast<float>(i) * (1.0f / 30)); };
  struct Table {
    const char* what;
    const char* format;
    double (*radius)(int);
    bool single;
  } tables[] = {
      {"18 digits", "%.18e", +in_double, false},
      {"printf %e", "%e", +in_double, false},
      {"single precision", "%.9g", +in_single, true},
  };
  std::map<std::string, std::vector<double>> results;
  for (const Table& t : tables) {
    std::string table = "240\n";
    for (int i = 0; i < 240; ++i) {
      const double r = t.radius(i);
      double values[] = {r, std::exp(-r), -std::exp(-r), 0.0};
      if (t.single)
        for (double& v : values) v = static_cast<float>(v);
      for (const double v : values) {
        char value[64];
        std::snprintf(value, sizeof value, t.format, v);
        table += std::string(value) + " ";
      }
      table += "\n";
    }
    const TableFit f = fit_table(
        set_key(set_key(tabulated("0.15", "0.85"), "NUMBER OF ITERATIONS", "100"), "EXIT VALUE", "1.0E-12"), table);
    ASSERT_EQ(f.run.status, 0) << t.what << "\n" << f.report;
    results[t.what] = numbers_of(f.expansion);
  }
  const std::vector<double>& eighteen = results["18 digits"];
  ASSERT_EQ(eighteen.size(), 7u);  // F_NORM, G_NORM, the graph radius, two exponents and coefficients
  for (const char* what : {"printf %e", "single precision"}) {
    const std::vector<double>& other = results[what];
    ASSERT_EQ(other.size(), 7u) << what;
    for (std::size_t k = 0; k < other.size(); ++k)
      EXPECT_NEAR(other[k], eighteen[k], 2e-6 * std::abs(eighteen[k])) << what << " " << k;
  }
}

// Every table whose radii rise is fitted at its own radii: e^(-r) with its
// slopes on the logarithmic grid 1e-4 * 1.01^i up to 30 (1267 rows), by three
// Gaussians from 0.1, 1 and 10 with Taylor steps to the end, ends well at the
// fit error of the same fit on an equal grid of 3001 rows in 17 digits,
// 8.2625045893e-5, to six digits.
TEST(EngineRun, ALogarithmicGridFitsAsAnEqualGrid) {
  std::string table = "1267\n";
  for (int i = 0; i < 1267; ++i) {
    const double r = 1e-4 * std::pow(1.01, i);
    char row[128];
    std::snprintf(row, sizeof row, "%.17g %.17g %.17g 0\n", r, std::exp(-r), -std::exp(-r));
    table += row;
  }
  const TableFit f = fit_table(set_key(three_gaussians(), "NUMBER OF ITERATIONS", "500"), table);
  ASSERT_EQ(f.run.status, 0) << f.report;
  EXPECT_EQ(f.run.console.find("did not converge within the refinements"), std::string::npos) << f.run.console;
  EXPECT_NEAR(report_number(f.report, " Final error ="), 8.2625045893e-5, 5e-6 * 8.2625045893e-5) << f.report;
}

// The fit error is an integral over r >= 0: e^(-r) tabulated from r = -0.5
// fits as the same table from r = 0, to the bit, and its fit error is above
// 0. Only the report's lines on the data file tell the two apart.
TEST(EngineRun, ATableFromBelowZeroFitsAsTheSameTableFromZero) {
  std::string dat = set_key(set_key(set_key(tabulated("0.2", "1.0"), "NUMBER OF ITERATIONS", "500"), "EXIT CRITERIA",
                                    "3"),
                            "NUMBER OF GAUSSIAN FUNCTIONS", "3");
  dat.replace(dat.find("[MTC]"), 0, "R POWER OF GTO 3=0\nGTOs INITIAL EXPONENT 3=5.0\nGTOs EXPONENT FIXED 3=N\n");
  std::map<int, std::string> reports, expansions;
  for (const int first : {-10, 0}) {
    std::string table = std::to_string(201 - first) + "\n";
    for (int i = first; i <= 200; ++i) {
      const double r = i * 0.05;
      char row[128];
      std::snprintf(row, sizeof row, "%e %e %e %e\n", r, std::exp(-r), -std::exp(-r), 0.0);
      table += row;
    }
    const TableFit f = fit_table(dat, table);
    ASSERT_EQ(f.run.status, 0) << first << "\n" << f.report;
    const double error = report_number(f.report, " Final error =");
    EXPECT_GT(error, 0) << first << "\n" << f.report;
    EXPECT_LT(error, 1e-4) << first;
    reports[first] = report_without(f.report, {" time:", "Radius range of the data", "Points:"});
    expansions[first] = f.expansion;
  }
  EXPECT_EQ(reports[-10], reports[0]);
  EXPECT_EQ(expansions[-10], expansions[0]);
}

// Links planted in the project folder, under the names of the result files
// or of former fixed temporaries, are never written through; a folder under
// such a name is no obstacle. A byte-order mark that opens the fit input
// file is skipped.
TEST(EngineRun, PlantedLinksAndFoldersAreNeverWrittenThrough) {
  const std::vector<std::string> results = {"p.RES", "G(r).RES", "F(r).RES", "p.DIB", "p.GNU", "p.PLT"};
  for (const bool folders : {false, true}) {
    SCOPED_TRACE(folders ? "folders" : "links");
    TempDir dir, outside;
    write_file(dir.file("p.DAT"), "\xEF\xBB\xBF" + set_key(example(), "NUMBER OF ITERATIONS", "10"));
    const std::string victim = outside.file("victim");
    write_file(victim, "not the engine's");
    for (const auto& name : results) {
      const std::string temporary = dir.file(name + ".tmp");
      if (folders) {
        fs::create_directories(temporary + "/inside");
      } else {
        fs::create_symlink(victim, temporary);
        fs::create_symlink(victim, dir.file(name));
      }
    }
    const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "p.DAT");
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(read_file(victim), "not the engine's");
    EXPECT_EQ(first_line(read_report(dir.file("p.RES"))), " -----------------------------------------------------");
    for (const auto& name : results) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file(name)))) << name;
      EXPECT_GT(fs::file_size(dir.file(name)), 0u) << name;
    }
  }
}

// A row whose radius differs from its neighbour's only in its last digits
// leaves the fit as it is: e^(-r) on r = 0, 0.01, ..., 30 in "%.17g", fitted
// by three Gaussians from 0.1, 1 and 10 with 0 iterations, with one more
// row at 1 + 2^-52, 1 + 1.1e-15 or 1 + 1e-14, gives the initial error of the
// table without it to 1e-15 and every number of G(r).RES to 1e-14.
TEST(EngineRun, ARowNextToAnotherLeavesTheFitAsItIs) {
  struct Fit {
    double initial_error;
    std::vector<double> numbers;
  };
  const auto fit = [](double extra) {
    std::vector<double> radii;
    for (int i = 0; i <= 3000; ++i) radii.push_back(i * 0.01);
    if (extra > 0) radii.insert(radii.begin() + 101, extra);
    std::string table = std::to_string(radii.size()) + "\n";
    for (const double r : radii) {
      char row[128];
      std::snprintf(row, sizeof row, "%.17g %.17g %.17g 0\n", r, std::exp(-r), -std::exp(-r));
      table += row;
    }
    const TableFit f = fit_table(three_gaussians(), table);
    EXPECT_EQ(f.run.status, 0) << f.report;
    return Fit{report_number(f.report, " Initial error ="), numbers_of(f.expansion)};
  };
  const Fit plain = fit(0);
  ASSERT_EQ(plain.numbers.size(), 9u);  // F_NORM, G_NORM, the graph radius, three exponents and coefficients
  for (const double gap : {0x1p-52, 1.1e-15, 1e-14}) {
    SCOPED_TRACE(gap);
    const Fit with = fit(1 + gap);
    EXPECT_NEAR(with.initial_error, plain.initial_error, 1e-15 * plain.initial_error);
    ASSERT_EQ(with.numbers.size(), plain.numbers.size());
    for (std::size_t k = 0; k < plain.numbers.size(); ++k)
      EXPECT_NEAR(with.numbers[k], plain.numbers[k], 1e-14 * std::abs(plain.numbers[k])) << k;
  }
}

// The README's recipe for a table of one's own, as written by hand: the two
// lines added below the example's count are refused naming the line, the key
// and the value read; with the count changed in place the table is fitted.
TEST(EngineRun, AHandWrittenFitInputFileIsReadAsWrittenOrRefused) {
  TempDir dir;
  write_file(dir.file("mytable.txt"), "3\n0 1 -1 0\n1 0.36787944 -0.36787944 0\n2 0.13533528 -0.13533528 0\n");
  std::string dat = example();
  dat.replace(dat.find("NUMBER OF ITERATIONS=200"), 24, "NUMBER OF ITERATIONS=10");
  std::string added = dat;
  added.replace(added.find("A VALUE 1=0\n"), 12, "A VALUE 1=0\nNUMBER OF FUNCTIONS=-1\nFDP DATA FILE=mytable.txt\n");
  write_file(dir.file("added.DAT"), added);
  EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "added.DAT");
  EXPECT_EQ(r.status, 1) << r.console;
  std::string report = read_report(dir.file("added.RES"));
  EXPECT_EQ(first_line(report), " ERROR IN THE INPUT DATA") << report;
  EXPECT_NE(report.find("\"NUMBER OF FUNCTIONS\" in section [FUNC]"), std::string::npos) << report;
  EXPECT_NE(report.find("It is on line 10 of the file."), std::string::npos) << report;
  EXPECT_NE(report.find("Value read: \"-1\""), std::string::npos) << report;
  EXPECT_NE(report.find("already given on line 2 with another value: \"1\""), std::string::npos) << report;

  std::string in_place = dat;
  in_place.replace(in_place.find("NUMBER OF FUNCTIONS=1\n"), 22, "NUMBER OF FUNCTIONS=-1\nFDP DATA FILE=mytable.txt\n");
  write_file(dir.file("in_place.DAT"), in_place);
  r = run_engine(dir, KRT_ENGINE_EXE, "in_place.DAT");
  EXPECT_EQ(r.status, 0) << r.console;
  report = read_report(dir.file("in_place.RES"));
  EXPECT_EQ(first_line(report), " -----------------------------------------------------") << report;
  EXPECT_NE(report.find("mytable.txt"), std::string::npos) << report;
}

// A missing data file whose report cannot be put into place (a folder holds
// its name) is named on the console before the report that failed.
TEST(EngineRun, AMissingDataFileIsNamedOnTheConsoleWhenItsReportCannotBeWritten) {
  TempDir dir;
  write_file(dir.file("p.DAT"), tabulated("0.5", "2"));
  fs::create_directories(dir.path() / "p.RES");
  const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "p.DAT");
  EXPECT_EQ(r.status, 2) << r.console;
  const std::string looked_for = fs::canonical(dir.path()).string() + "/d.txt";
  const auto told = r.console.find(" ERROR: THE DATA FILE WAS NOT FOUND\n Data file: d.txt\n");
  EXPECT_NE(told, std::string::npos) << r.console;
  EXPECT_NE(r.console.find(looked_for), std::string::npos) << r.console;
  EXPECT_GT(r.console.find("FILE ERROR: CANNOT WRITE FILE: "), told) << r.console;
}

// A 1s orbital of carbon in four Slater terms (1s with exponents 5.4353 and
// 9.4828, 2s with 1.9630 and 1.1287), normalised, by three s-type Gaussians
// with the Taylor method, under exit criterion CRITERIA, from automatic
// exponents or, TYPED, from those peeled from its decay radius.
std::string carbon_1s(int criteria, bool typed = false) {
  std::string dat = "[FUNC]\nNUMBER OF FUNCTIONS=4\nNORMALIZED=Y\n";
  const char* terms[4][3] = {{"0", "5.4353", "0.93262"}, {"0", "9.4828", "0.06011"},
                             {"1", "1.9630", "0.00051"}, {"1", "1.1287", "0.00047"}};
  std::string trim = "[TRIM]\nTRIMMING TYPE=N\n";
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    dat += "R POWER OF FUNCTION " + n + "=" + terms[k][0] + "\nR SECOND POWER OF FUNCTION " + n +
           "=0\nFUNCTION ALPHA EXPONENT " + n + "=" + terms[k][1] + "\nFUNCTION BETA EXPONENT " + n +
           "=0\nFUNCTION COEFFICIENT " + n + "=" + terms[k][2] + "\nA VALUE " + n + "=0\n";
    trim += "FUNCTION TRIMMING RADIUS " + n + "=0\nFUNCTION DELTA VALUE " + n + "=0\n";
  }
  dat += trim + "[GTO]\nNUMBER OF GAUSSIAN FUNCTIONS=3\nAUTO INITIAL EXP=" + (typed ? "N" : "Y") + "\n";
  const char* decay_start[3] = {"1.387083478200959", "0.220179293407160", "0.052104348752948"};
  for (int j = 0; j < 3; ++j) {
    const std::string n = std::to_string(j + 1);
    dat += "R POWER OF GTO " + n + "=0\nGTOs INITIAL EXPONENT " + n + "=" + (typed ? decay_start[j] : "1.0") +
           "\nGTOs EXPONENT FIXED " + n + "=N\n";
  }
  return dat + "[MTC]\nINITIAL MONTECARLO=N\n[MISC]\nCALCULATION METHOD=1\nNUMBER OF ITERATIONS=200\n" +
         "EXIT VALUE=1.0E-10\nEXIT CRITERIA=" + std::to_string(criteria) + "\nGRAPH POINTS=50\n";
}

// From the start peeled from the decay radius the Taylor steps jump about
// before they settle, and the change of the error stops shrinking for three
// iterations far from any minimum. A run that the change of the error stops
// ends well only at the minimum that the step criterion reaches from the
// same start, as the one from automatic exponents does (from the start
// peeled from the weight); elsewhere its report and exit status say that it
// stopped away from a minimum, and what to try.
TEST(EngineRun, TheChangeOfTheErrorEndsAFitWellOnlyAtAMinimum) {
  TempDir dir;
  write_file(dir.file("step.DAT"), carbon_1s(3, true));
  write_file(dir.file("change.DAT"), carbon_1s(2, true));
  write_file(dir.file("auto.DAT"), carbon_1s(2));
  ASSERT_EQ(run_engine(dir, KRT_ENGINE_EXE, "step.DAT").status, 0);
  const double minimum = report_number(read_report(dir.file("step.RES")), " Final error =");
  EXPECT_NEAR(minimum, 3.823123486389695E-004, 1e-15);
  const EngineResult automatic = run_engine(dir, KRT_ENGINE_EXE, "auto.DAT");
  EXPECT_EQ(automatic.status, 0) << automatic.console;
  EXPECT_NEAR(report_number(read_report(dir.file("auto.RES")), " Final error ="), minimum, 1e-9 * minimum);
  const EngineResult r = run_engine(dir, KRT_ENGINE_EXE, "change.DAT");
  const std::string report = read_report(dir.file("change.RES"));
  EXPECT_EQ(r.status, 4) << r.console;
  EXPECT_EQ(first_line(report), " MALFUNCTION: THE CALCULATION DID NOT FINISH");
  EXPECT_NE(report.find(" Cause: the change of the error stopped the fit away from a minimum.\n \n"
                        " Try the exit criterion \"Small relative step (C'i/Ci)\"\n"
                        " or \"Minimum first derivative\", which stop only near a minimum of the error.\n"),
            std::string::npos)
      << report;
  EXPECT_FALSE(fs::exists(dir.file("G(r).RES")));
}
