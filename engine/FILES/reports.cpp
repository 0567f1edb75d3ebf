#include "FILES/reports.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "FILES/files.h"
#include "FILES/keyfile.h"
#include "FILES/malfunction_causes.h"
#include "FILES/results.h"
#include "FILES/units.h"
#include "FILES/whole_file.h"
#include "LIBRARY/fit.h"
#include "LIBRARY/format.h"
#include "LIBRARY/text.h"
#include "failure.h"

namespace krt {

namespace {

// Compound lines are assembled in a line buffer of 150 characters: shorter
// texts are padded with blanks to 150, and the line is written with them.
// Longer texts are kept whole. Characters are UTF-8 code points.
constexpr std::size_t LINE_BUFFER = 150;

std::string line_buffer(std::string text) {
  std::size_t chars = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
  if (chars < LINE_BUFFER) text.append(LINE_BUFFER - chars, ' ');
  return text;
}

std::string msg(GLOBAL& s, int n) { return rtrim(MESSAGE(s, n)); }

// First line of a report: never without its marker word.
std::string first_line(GLOBAL& s, int n, const char* fallback) {
  std::string text = msg(s, n);
  return text.empty() ? std::string(fallback) : text;
}

// The results report, on a free unit while it is written. It is put into
// place whole when closed (see FILES/whole_file.h), after the stale result
// files are removed and the graph description file is emptied: whenever the
// engine is ended, the folder holds the earlier report beside the earlier
// results (some of them gone, the graph description perhaps emptied), or
// the complete new report beside an empty graph description file and none
// of the earlier plot files or fitted expansion. A report that cannot be put
// into place takes the earlier result set away whole, so that no part of it
// is taken for this run's.
//
// The report of a fit input file that cannot be opened or read is written
// alone (ALONE): that run read nothing, so the folder's other files, results
// of other projects among them, are not its to remove or empty. One that
// cannot be put into place takes only the earlier report of its own name
// away.
class Report {
 public:
  enum Scope { WITH_RESULTS, ALONE };
  Report(GLOBAL& s, bool error_report, Scope scope = WITH_RESULTS)
      : s_(s), path_(s.FILE_NAMES[RES_FILE]), error_report_(error_report), scope_(scope), unit_(GET_UNIT()) {
    CONNECT_UNIT(unit_, &out_);
  }
  void line(std::string_view text) {
    write_list_line(out_, text);
    lines_.emplace_back(text);
  }
  // What the run's failure line (FAILURE_LINE) says once the report is in place:
  // by default the report's first line and every other line of it.
  void tell(std::string head, std::vector<std::string> rest) {
    head_ = std::move(head);
    rest_ = std::move(rest);
    told_ = true;
  }
  // Lines of at most 80 characters, each after its blank, as they are.
  void free(const FreeLine& f) {
    for (const std::string& l : f.lines()) {
      out_ << l << '\n';
      lines_.push_back(l);
    }
  }
  // Removes the stale results, empties the graph description file and puts
  // the report into place (the report alone: only puts it into place).
  void close() {
    DISCONNECT_UNIT(unit_);
    STAGED_FILE report(path_, crlf_lines(out_.str()));
    if (scope_ == ALONE) {
      if (report.ready() && report.put_in_place()) return told();
      REMOVE_ENTRY(path_);
      throw RuntimeStop("FILE ERROR: CANNOT WRITE FILE: " + path_);
    }
    if (!report.ready()) {
      REMOVE_RESULT_SET(s_);
      throw RuntimeStop("FILE ERROR: CANNOT WRITE FILE: " + path_);
    }
    REMOVE_STALE_RESULTS(s_);
    const std::string& dib = s_.FILE_NAMES[DIB_FILE];
    if (!REPLACE_FILE(dib, "")) {
      // A file error: a malfunction report gives way to the error report
      // of the file, which an error report already is.
      if (!error_report_) ERR_MSG_WRITE(s_, dib);
      REMOVE_ENTRY(dib);
      REMOVE_STALE_RESULTS(s_);
      if (!report.put_in_place()) REMOVE_RESULT_SET(s_);
      throw RuntimeStop("FILE ERROR: CANNOT WRITE FILE: " + dib);
    }
    if (!report.put_in_place()) {
      REMOVE_RESULT_SET(s_);
      throw RuntimeStop("FILE ERROR: CANNOT WRITE FILE: " + path_);
    }
    told();
  }
  ~Report() { DISCONNECT_UNIT(unit_); }

 private:
  // The report in place tells the run's failure line; the malfunction
  // report written in advance tells none (it names no cause).
  void told() {
    if (!told_ && !lines_.empty()) tell(lines_.front(), {lines_.begin() + 1, lines_.end()});
    if (!head_.empty()) s_.FAILURE_LINE = FAILURE_TEXT(head_, rest_);
  }

  GLOBAL& s_;
  std::string path_;
  bool error_report_;
  Scope scope_;
  std::ostringstream out_;
  int unit_ = 0;
  std::vector<std::string> lines_;
  std::string head_;
  std::vector<std::string> rest_;
  bool told_ = false;
};

// Key phrase: L "KEY" <1306> [SECTION].
std::string key_phrase(GLOBAL& s, const std::string& lead, std::string_view key, std::string_view section) {
  return lead + " \"" + rtrim(key) + "\" " + msg(s, 1306) + " [" + rtrim(section) + "]";
}

// The line of the fit input file a key was read from, and the value read.
void line_and_value(GLOBAL& s, Report& r, const KeyFileText::Line& at) {
  r.line(line_buffer(msg(s, 2230) + " " + std::to_string(at.number) + " " + msg(s, 1501)));
  r.line(line_buffer(msg(s, 2231) + " \"" + at.value + "\""));
}

// Location block: the key phrase and message 1307; empty; the file; empty;
// for a key of the fit input file that the file holds, the line it was read
// from and the value read there.
void location_block(GLOBAL& s, Report& r, const std::string& lead, std::string_view key,
                    std::string_view section, const std::string& file) {
  std::string buf = line_buffer(key_phrase(s, lead, key, section));
  buf = line_buffer(rtrim(buf) + " " + msg(s, 1307));
  r.line(buf);
  r.line("");
  r.line(line_buffer(rtrim(file)));
  r.line("");
  if (rtrim(file) != rtrim(s.FILE_NAMES[DAT_FILE])) return;
  if (const KeyFileText* dat = RUN_KEYFILE(s, s.FILE_NAMES[DAT_FILE]))
    if (const KeyFileText::Line* at = dat->line_of(section, key)) line_and_value(s, r, *at);
}

// Common start of the three input-error reports; false when an earlier
// input error was already reported.
bool begin_input_error(GLOBAL& s) {
  if (s.INPUT_ERROR != 0) return false;
  s.INPUT_ERROR = 1;
  return true;
}

}  // namespace

void REMOVE_STALE_RESULTS(const GLOBAL& s) {
  std::error_code ec;
  for (int index : {GR_FILE, FR_FILE, PLT_FILE, GNU_FILE})
    if (!s.FILE_NAMES[index].empty()) std::filesystem::remove(s.FILE_NAMES[index], ec);
}

std::string FAILURE_TEXT(const std::string& head, const std::vector<std::string>& rest) {
  // One line: blanks and control characters run together into one blank.
  const auto words = [](const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
      for (char c : line + " ") {
        const bool blank = c == ' ' || static_cast<unsigned char>(c) < 32 || c == 127;
        if (!blank)
          out += c;
        else if (!out.empty() && out.back() != ' ')
          out += ' ';
      }
    if (!out.empty()) out.pop_back();
    return out;
  };
  const std::string first = words({head}), then = words(rest);
  return then.empty() ? first : first.empty() ? then : first + " - " + then;
}

void REMOVE_RESULT_SET(const GLOBAL& s) {
  for (int index : {RES_FILE, DIB_FILE, GR_FILE, FR_FILE, PLT_FILE, GNU_FILE})
    if (!s.FILE_NAMES[index].empty()) REMOVE_ENTRY(s.FILE_NAMES[index]);
}

void ERR_MSG_WRITE(GLOBAL& s, const std::string& PATH) {
  // Best effort: the folder may refuse every write.
  std::string lang = rtrim(RUN_LANGUAGE(s));
  if (lang.size() > 20) lang.resize(20);
  s.LANGUAGE = rtrim(lang);
  std::string head = msg(s, 1390);
  if (head.find("ERROR") == std::string::npos) head = "ERROR: THE RESULTS COULD NOT BE WRITTEN";
  // Free-form records of at most 80 characters, a long path over several.
  std::string report;
  for (const std::string& line : {head, std::string(), msg(s, 1391) + " " + PATH, std::string()})
    report += line.empty() ? std::string("\n") : list_records(line);
  report = crlf_lines(report);
  // The error report goes into place beside an empty graph description file
  // and no other result file, which go first (see Report); one that cannot
  // be put into place leaves no result set at all.
  STAGED_FILE staged(rtrim(s.FILE_NAMES[RES_FILE]), report);
  if (staged.ready()) {
    REMOVE_STALE_RESULTS(s);
    const std::string dib = rtrim(s.FILE_NAMES[DIB_FILE]);
    if (!REPLACE_FILE(dib, "")) REMOVE_ENTRY(dib);
  }
  if (staged.put_in_place())
    s.FAILURE_LINE = FAILURE_TEXT(head, {msg(s, 1391) + " " + PATH});
  else
    REMOVE_RESULT_SET(s);
  throw RuntimeStop("FILE ERROR: WHEN TRYING TO WRITE FILE: " + PATH);
}

namespace {

// The trimming radius of a radius scan's run, as the window gave it: the
// outer end of the trimming of the reference terms (the largest, where they
// differ); -1 where nothing is trimmed.
real scan_run_radius(const GLOBAL& s) {
  real radius = -1;
  if (s.FDP_MODE || s.TRIM_TYPE == 'N') return radius;
  for (int i = 1; i <= s.NUM_FUNCTIONS && static_cast<std::size_t>(i) < s.F.size(); ++i)
    radius = max(radius, s.F[static_cast<std::size_t>(i)].TRIM_RADIUS + s.F[static_cast<std::size_t>(i)].TRIM_DELTA);
  return radius;
}

// The malfunction report. Written in advance (CAUSE 0) it says so and lists
// the possible causes; with a cause (a message number of the table of
// causes) it names that cause and only the advice that applies to it.
void malfunction_report(GLOBAL& s, int cause) {
  s.LANGUAGE = RUN_LANGUAGE(s);
  const MALFUNCTION_CAUSE* row = FIND_CAUSE(cause);
  const CAUSE_ADVICE advice = row != nullptr ? row->advice : CAUSE_ADVICE::ANOTHER_START;
  Report r(s, false);
  r.line(first_line(s, 1000, "MALFUNCTION"));
  r.line("");
  r.line(msg(s, 1001));
  // The failure line names the cause; the report written in advance names
  // none and tells no failure.
  r.tell(cause != 0 ? first_line(s, 1000, "MALFUNCTION") : std::string(), {cause != 0 ? msg(s, cause) : ""});
  if (cause == 0) {
    r.line(msg(s, 1002));
    r.line("");
    r.line(msg(s, 1003));
    r.line(msg(s, 1004));
    r.line(msg(s, 1005));
  } else {
    r.line(msg(s, cause));
  }
  r.line("");
  // A radius scan's run after the first: its radius, where its start came
  // from and the last radius of the scan that ended well, which is the one
  // before it (a scan stops at its first run that ends badly).
  const bool later_scan_run = s.START_FITTED_AT_RADIUS >= 0;
  const real run_radius = scan_run_radius(s);
  if (later_scan_run) {
    if (run_radius >= 0) r.free(FreeLine().text(msg(s, 2920)).text(" ").text(SCAN_RADIUS_TEXT(run_radius)));
    r.free(SCAN_START_LINE(s));
    r.free(FreeLine().text(msg(s, 2921)).text(" ").text(SCAN_RADIUS_TEXT(s.START_FITTED_AT_RADIUS)));
    r.line("");
  }
  // Whether the advice names initial exponents or a search: typed and
  // searched ones reach only a scan's first run.
  bool advised_a_start = false;
  // Methods 2 to 4 lower the residual of the overlap equations: more
  // iterations or another start of theirs need not lower the fit error, nor
  // part exponents that merged at no minimum of it.
  const bool objective_not_the_error = s.CALC_METHOD >= 2 && s.CALC_METHOD <= 4;
  const auto advise_the_fit_error_methods = [&] {
    r.line(msg(s, 1417));
    r.line(msg(s, 1418));
  };
  // A fit of one free Gaussian cannot have fewer: dropping it leaves nothing
  // to fit, and dropping fixed ones beside it frees nothing. It is given
  // another method or the exponent of the function's scale, from which that
  // Gaussian starts where it is as wide as F(r) (the report written in
  // advance, before any integral, other initial exponents).
  const int only_free = ONLY_FREE_GAUSSIAN(s);
  const auto advise_another_start = [&] {
    advised_a_start = true;
    if (only_free != 0) {
      const real wide = cause != 0 ? EXPONENT_AS_WIDE_AS_THE_FUNCTION(s, only_free) : real(0);
      r.line(wide > 0 ? msg(s, 2796) + " " + trim(format_list_real(wide)) + "," : msg(s, 2795));
    } else {
      r.line(msg(s, 1006));
    }
    // A run that started from a Monte Carlo search is not sent to one; the
    // report written in advance keeps its fixed lines.
    r.line(msg(s, cause != 0 && STARTED_FROM_A_SEARCH(s) ? 1491 : 1275));
  };
  // Gaussians that repeat one another make a singular system whatever the
  // method: they are named, with what mends them. False where none do.
  const auto advise_distinct_exponents = [&] {
    int i = 0, j = 0;
    if (!REPEATED_PAIR(s, i, j)) return false;
    r.line(msg(s, 2792) + " " + std::to_string(i) + ", " + std::to_string(j));
    r.line(msg(s, 2793));
    advised_a_start = true;
    return true;
  };
  // Method 6 holds G(0) at 0: where F(0) is not, what it suits and another
  // method, which no start of method 6 replaces. False elsewhere.
  const auto advise_a_method_for_the_origin = [&] {
    if (!METHOD_6_HOLDS_G_AT_0_WHERE_F_IS_NOT(s)) return false;
    r.line(msg(s, 2797));
    r.line(msg(s, 2798));
    r.line(msg(s, 2799));
    return true;
  };
  // The criteria that stop only near a minimum; criterion 3 (a small step)
  // serves the Taylor method only.
  const auto advise_another_exit_criterion = [&] {
    if (s.CALC_METHOD == 1) {
      r.line(msg(s, 2641));
      r.line(msg(s, 2642));
    } else {
      r.line(msg(s, 2643));
    }
    r.line("");
  };
  switch (advice) {
    case CAUSE_ADVICE::REFERENCE_FUNCTION:  // no other start helps
      r.line(msg(s, 1488));
      r.line(msg(s, 1489));
      r.close();
      return;
    case CAUSE_ADVICE::OWN_EXPONENTS:
      r.line(msg(s, 1485));
      advised_a_start = true;
      break;
    case CAUSE_ADVICE::FUNCTION_SCALE: {
      r.line(msg(s, 1416) + " " + format_list_real(s.ERROR_FINAL));
      r.line(msg(s, 2621) + " " + format_list_real(s.ERROR_OF_NO_FIT));
      r.line("");
      // A fit that leaves almost the whole function is at no minimum: a
      // method stopped by its limit may yet reach one.
      if (cause == CAUSE("LEFT_MOST") && ITERATION_LIMIT_REACHED(s)) r.line(msg(s, 1414));
      const real wide = EXPONENT_AS_WIDE_AS_THE_FUNCTION(s, only_free != 0 ? only_free : 1);
      r.line(wide > 0 ? msg(s, 2622) + " " + trim(format_list_real(wide)) + "," : msg(s, 2790));
      r.line(msg(s, 2623));
      advised_a_start = true;
      break;
    }
    case CAUSE_ADVICE::FEWER_GAUSSIANS:
      if (s.LEFT_GAUSSIAN >= 1 && s.LEFT_GAUSSIAN <= s.NUM_GAUSSIANS) {
        const RADIAL_TERM& g = s.G[static_cast<std::size_t>(s.LEFT_GAUSSIAN)];
        r.line(msg(s, 2722) + " " + std::to_string(s.LEFT_GAUSSIAN) + ": " + msg(s, 2723) + " " +
               trim(format_list_real(g.BETA)) + ", " + msg(s, 2724) + " " + trim(format_list_real(g.COEF)));
        r.line(msg(s, cause == CAUSE("BELOW_THE_DATA") ? 2732 : 2725) + " " +
               trim(format_list_real(s.LEFT_GAUSSIAN_PART)));
        r.line("");
      }
      // Such a Gaussian comes back slowly, if at all: the limit may have
      // stopped it on its way back. One that goes on away is sent to fewer
      // Gaussians first.
      if (ITERATION_LIMIT_REACHED(s) && s.LEFT_GAUSSIAN_MAY_RETURN) r.line(msg(s, 1414));
      // Fewer Gaussians help where the one that left is a fixed one beside
      // the free one; the free one itself cannot go.
      r.line(msg(s, only_free != 0 && (s.LEFT_GAUSSIAN == only_free || s.LEFT_GAUSSIAN == 0) ? 2733 : 2726));
      r.line(msg(s, 2727));
      r.line("");
      // Exit criterion 2 stops wherever the changes stall: the criteria
      // that stop only near a minimum may keep the Gaussian at work.
      if (s.EXIT_CRITERIA == 2) advise_another_exit_criterion();
      advise_another_start();
      break;
    case CAUSE_ADVICE::FIT_ERROR_ROSE:
      r.line(msg(s, 1415) + " " + format_list_real(s.ERROR_START));
      r.line(msg(s, 1416) + " " + format_list_real(s.ERROR_FINAL));
      r.line("");
      if (objective_not_the_error) {
        advise_the_fit_error_methods();
        break;
      }
      if (ITERATION_LIMIT_REACHED(s) && s.ERROR_FALLING) r.line(msg(s, 1414));
      [[fallthrough]];
    case CAUSE_ADVICE::ANOTHER_START:
      if (cause == CAUSE("MERGED") && objective_not_the_error) {
        advise_the_fit_error_methods();
        break;
      }
      if (cause == CAUSE("SINGULAR") && advise_distinct_exponents()) break;
      if (cause == CAUSE("RUNAWAY") && advise_a_method_for_the_origin()) break;
      advise_another_start();
      break;
    case CAUSE_ADVICE::ANOTHER_EXIT_CRITERION:
      advise_another_exit_criterion();
      advise_another_start();
      break;
  }
  r.line("");
  // Initial exponents of one's own or a search reach a scan's later run only
  // as the first run of a scan started at its radius; a scan on from the
  // last radius that ended well in smaller steps starts it nearer.
  if (later_scan_run && advised_a_start && run_radius >= 0) {
    r.line(msg(s, 2922));
    r.free(FreeLine().text(msg(s, 2923)).text(" ").text(SCAN_RADIUS_TEXT(run_radius) + ";"));
    r.line(msg(s, 2924));
    r.line("");
  }
  r.line(msg(s, 1121));
  r.line(msg(s, 1122));
  r.line(msg(s, 1123));
  r.close();
}

}  // namespace

void NUM_ERR_MSG(GLOBAL& s) {
  malfunction_report(s, 0);
  s.NUM_ERROR = 0;
}

void NUM_ERR_CAUSE_MSG(GLOBAL& s) {
  if (s.NUM_ERROR_CAUSE != 0 && !s.MALFUNCTION_REPORT_HELD) malfunction_report(s, s.NUM_ERROR_CAUSE);
}

namespace {

// The first line of the report of a fit input file that cannot be read.
std::string input_fault_head(GLOBAL& s, const InputFileFault& fault) {
  return fault.code == 1 ? first_line(s, 1281, "ERROR: FILE NOT FOUND")
                         : first_line(s, 2221, "ERROR: THE FIT INPUT FILE CANNOT BE READ");
}

// The lines after it: the file and what keeps it from being read, and the
// reason.
std::vector<std::string> input_fault_lines(GLOBAL& s, const std::string& name, const InputFileFault& fault) {
  const std::string file = msg(s, 1094) + " " + rtrim(name) + " ";
  switch (fault.code) {
    case 1:
      return {file + msg(s, 1282)};
    case 4:
      if (fault.not_plain) return {file + msg(s, 2222), msg(s, 2313)};
      if (!fault.reason.empty()) return {file + msg(s, 2222), msg(s, 2309) + " " + fault.reason};
      return {file + msg(s, 2222)};
    default:
      return {file + msg(s, 2355) + " " + fault.reason + " " + msg(s, 2356) + " " +
              std::to_string(FIT_INPUT_MAX_BYTES / (1024 * 1024)) + " MB."};
  }
}

}  // namespace

void ERR_MSG_INPUT_FILE(GLOBAL& s, const std::string& NAME, const InputFileFault& FAULT) {
  if (FAULT.code != 1 && FAULT.code != 4 && FAULT.code != 5) return;
  Report r(s, true, Report::ALONE);
  r.line(input_fault_head(s, FAULT));
  r.line("");
  for (const std::string& line : input_fault_lines(s, NAME, FAULT)) r.line(line);
  r.line("");
  r.close();
}

void ERR_MSG_FILE(GLOBAL& s, const std::string& NAME, int CODE, const DataRefusal& WHY) {
  if (CODE < 1 || CODE > 4) return;
  if (CODE == 1 || CODE == 4) {
    ERR_MSG_INPUT_FILE(s, NAME, {CODE, {}});
    return;
  }
  Report r(s, true, Report::WITH_RESULTS);
  switch (CODE) {
    case 2:
      r.line(first_line(s, 1318, "ERROR IN THE DATA FILE"));
      r.line("");
      for (const std::string& words : data_refusal_words(WHY, [&s](int n) { return msg(s, n); })) r.line(words);
      r.line(msg(s, 1457) + " " + rtrim(NAME));
      r.line("");
      break;
    default:
      r.line(first_line(s, 1321, "ERROR: THE DATA FILE CANNOT BE READ"));
      r.line("");
      r.line(msg(s, 1457) + " " + rtrim(NAME));
      r.line("");
      break;
  }
  r.close();
}

void TELL_INPUT_FILE_FAULT(GLOBAL& s, const std::string& NAME, const InputFileFault& FAULT) {
  if (FAULT.code != 1 && FAULT.code != 4 && FAULT.code != 5) return;
  write_list_line(std::cout, input_fault_head(s, FAULT));
  for (const std::string& line : input_fault_lines(s, NAME, FAULT)) write_list_line(std::cout, line);
  s.FAILURE_LINE = FAILURE_TEXT(input_fault_head(s, FAULT), input_fault_lines(s, NAME, FAULT));
  try {
    ERR_MSG_INPUT_FILE(s, NAME, FAULT);
  } catch (const RuntimeStop& stop) {
    // The report could not be put into place. In a folder that does not
    // exist none can be, and the lines above say why.
    std::error_code ec;
    if (std::filesystem::is_directory(rtrim(s.FILE_NAMES[PATH]), ec)) write_list_line(std::cout, stop.what());
  }
  std::cout.flush();
}

void TELL_NO_INPUT_NAME(GLOBAL& s, bool LANGUAGE_OK) {
  s.FAILURE_LINE = LANGUAGE_OK ? first_line(s, 2357, "ERROR: NO FIT INPUT FILE WAS NAMED")
                               : std::string("ERROR: NO FIT INPUT FILE WAS NAMED");
  write_list_line(std::cout, s.FAILURE_LINE);
  if (LANGUAGE_OK) write_list_line(std::cout, msg(s, 2358));
  std::cout.flush();
}

void ERR_MSG_NUM_INPUT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                       int CODE, int MIN, int MAX) {
  if (!begin_input_error(s)) return;
  Report r(s, true);
  r.line(first_line(s, 1311, "ERROR IN THE INPUT DATA"));
  r.line("");
  if (CODE >= 1 && CODE <= 4) {
    location_block(s, r, msg(s, 1305), KEY, SECTION, FILE);
    if (CODE == 1) r.line(line_buffer(msg(s, 1308) + " " + msg(s, 1310)));
    if (CODE == 2) r.line(line_buffer(msg(s, 1308) + " " + msg(s, 1309)));
    if (CODE == 4) r.line(line_buffer(msg(s, 1308) + " " + msg(s, 2352)));
    if (CODE == 3) {
      std::string text = msg(s, 1312) + " [" + INTTOSTR(MIN);
      text += MAX < 0 ? std::string(", 1000000]") : "," + INTTOSTR(MAX) + "]";
      r.line(line_buffer(text));
    }
  }
  r.line("");
  r.close();
}

void ERR_MSG_COMMA_INPUT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                         const std::string& WORD) {
  if (!begin_input_error(s)) return;
  Report r(s, true);
  r.line(first_line(s, 1311, "ERROR IN THE INPUT DATA"));
  r.line("");
  location_block(s, r, msg(s, 1305), KEY, SECTION, FILE);
  r.line(line_buffer(msg(s, 2244) + " \"" + WORD + "\""));
  r.line(line_buffer(msg(s, 2245)));
  r.line("");
  r.close();
}

void ERR_MSG_STR_INPUT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                       const std::vector<std::string>& SUBSTRING, int NOPT) {
  if (!begin_input_error(s)) return;
  auto option = [&](int i) {
    return i >= 1 && static_cast<std::size_t>(i) < SUBSTRING.size() ? rtrim(SUBSTRING[static_cast<std::size_t>(i)])
                                                                      : std::string();
  };
  Report r(s, true);
  r.line(first_line(s, 1311, "ERROR IN THE INPUT DATA"));
  r.line("");
  location_block(s, r, msg(s, 1305), KEY, SECTION, FILE);
  std::string buf = line_buffer(msg(s, 1313));
  for (int i = 1; i <= NOPT - 2; ++i) buf = line_buffer(rtrim(buf) + " " + option(i) + ",");
  if (NOPT > 1) buf = line_buffer(rtrim(buf) + " " + option(NOPT - 1) + " " + msg(s, 1314) + " " + option(NOPT));
  r.line(buf);
  r.line("");
  r.close();
}

void ERR_MSG_INC_INPUT(GLOBAL& s, const std::string& FILE, std::string_view SECTION, std::string_view KEY,
                       std::string_view SECTION2, std::string_view KEY2, int CODE,
                       const std::string& DATA_FILE, int HINT) {
  if (!begin_input_error(s)) return;
  Report r(s, true);
  r.line(first_line(s, 1311, "ERROR IN THE INPUT DATA"));
  r.line("");
  // The codes whose report is the key's place and one line of reason: a
  // negative value (2), every exponent fixed (3), an initial exponent not
  // above 0 (6), a term that does not decay (8), a width under a cut (9) or
  // beside a BO term (10).
  int reason = 0;
  switch (CODE) {
    case 2: reason = 1317; break;
    case 3: reason = 2354; break;
    case 6: reason = 1426; break;
    case 8: reason = 2220; break;
    case 9: reason = 2353; break;
    case 10: reason = 2359; break;
    default: break;
  }
  if (reason != 0) {
    location_block(s, r, msg(s, 1305), KEY, SECTION, FILE);
    r.line(line_buffer(msg(s, reason)));
  }
  switch (CODE) {
    case 1: {
      const std::string check = msg(s, 1315) + " " + msg(s, 1305);
      location_block(s, r, msg(s, 1247) + " " + msg(s, 1055) + " " + check, KEY, SECTION, FILE);
      r.line(line_buffer(msg(s, 1316) + " " + msg(s, 1144) + ":"));
      r.line(line_buffer("2 (" + msg(s, 1146) + ")"));
      r.line(line_buffer("1 (" + msg(s, 1057) + ")"));
      r.line(line_buffer(key_phrase(s, check, KEY2, SECTION2)));
      break;
    }
    case 4:
      location_block(s, r, msg(s, 1078) + " " + msg(s, 1305), KEY, SECTION, FILE);
      r.line(line_buffer(key_phrase(s, msg(s, 1271), KEY2, SECTION2)));
      break;
    case 5:
      r.line(line_buffer(msg(s, 1331)));
      break;
    case 7:
      location_block(s, r, msg(s, 1305), KEY, SECTION, FILE);
      r.line(line_buffer(msg(s, 1427)));
      if (HINT != 0) r.line(line_buffer(msg(s, HINT)));
      if (!DATA_FILE.empty()) r.line(line_buffer(msg(s, 1457) + " " + rtrim(DATA_FILE)));
      break;
    default:
      break;
  }
  r.close();
}

void ERR_MSG_DAT_FILE(GLOBAL& s, int WHAT) {
  if (!begin_input_error(s)) return;
  Report r(s, true);
  r.line(first_line(s, 1311, "ERROR IN THE INPUT DATA"));
  r.line("");
  r.line(msg(s, 1094) + " " + rtrim(s.FILE_NAMES[DAT_FILE]));
  r.line("");
  r.line(msg(s, WHAT));
  r.line("");
  r.close();
}

void ERR_MSG_DAT_LINE(GLOBAL& s, std::string_view SECTION, std::string_view KEY, const KeyFileText::Line* AT,
                      const std::vector<std::string>& WHY) {
  if (!begin_input_error(s)) return;
  Report r(s, true);
  r.line(first_line(s, 1311, "ERROR IN THE INPUT DATA"));
  r.line("");
  std::string where;
  if (AT != nullptr && AT->no_section)
    where = msg(s, 2350) + " \"" + AT->name + "\"";
  else if (KEY.empty())
    where = msg(s, 2236) + " [" + rtrim(SECTION) + "]";
  else if (SECTION.empty())
    where = msg(s, 1305) + " \"" + std::string(KEY) + "\"";
  else
    where = key_phrase(s, msg(s, 1305), KEY, SECTION);
  r.line(line_buffer(where + " " + msg(s, 1307)));
  r.line("");
  r.line(line_buffer(rtrim(s.FILE_NAMES[DAT_FILE])));
  r.line("");
  if (AT != nullptr) {
    if (AT->section || AT->no_section)
      r.line(line_buffer(msg(s, 2230) + " " + std::to_string(AT->number) + " " + msg(s, 1501)));
    else
      line_and_value(s, r, *AT);
  }
  for (const std::string& why : WHY) r.line(line_buffer(why));
  r.line("");
  r.close();
}

void ERR_MSG_DATA_NOT_FOUND(GLOBAL& s, const std::string& NAME) {
  std::error_code ec;
  std::filesystem::path looked_for = std::filesystem::absolute(NAME, ec);
  if (ec) looked_for = NAME;
  const std::vector<std::string> lines = {first_line(s, 2246, "ERROR: THE DATA FILE WAS NOT FOUND"), "",
                                          msg(s, 1457) + " " + rtrim(NAME),
                                          msg(s, 2247) + " " + looked_for.lexically_normal().string(),
                                          msg(s, 2248), ""};
  Report r(s, true);
  for (const std::string& line : lines) r.line(line);
  try {
    r.close();
  } catch (const RuntimeStop&) {
    // The missing data file is named on the console, before the report that
    // could not be written.
    for (const std::string& line : lines)
      if (!line.empty()) write_list_line(std::cout, line);
    std::cout.flush();
    throw;
  }
}

void ERR_MSG_LANGUAGE(GLOBAL& s) {
  Report r(s, true);
  r.line("ERROR: THE LANGUAGE FILE CANNOT BE READ");
  r.line("");
  r.line(s.FILE_NAMES[LNG_FILE]);
  r.line("");
  r.close();
}

void ERR_MSG_MEMORY(GLOBAL& s) {
  if (s.FILE_NAMES[RES_FILE].empty()) return;
  Report r(s, true);
  r.line("ERROR: NO AVAILABLE MEMORY");
  r.line("");
  r.close();
}

}  // namespace krt
