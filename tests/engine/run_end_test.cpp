// How a run that ends badly is told on the standard error stream, and a
// run's hold on the folder of its results.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "FILES/folder_hold.h"
#include "FILES/malfunction_causes.h"
#include "FILES/reports.h"
#include "MAIN/main_flow.h"
#include "MAIN/run_end.h"
#include "engine_test_util.h"

using namespace krt;
using namespace krt_test;

// One line naming the input and, in the words of the report in place, how
// the run ended and why; nothing for a good run. The malfunction report
// written in advance names no cause and tells no failure.
TEST(RunEnd, OneLineNamesTheInputTheEndAndItsCause) {
  TempDir dir;
  const std::string input = "VEQ-KRT: " + dir.file("p.DAT") + ": ";
  struct Case {
    const char* what;
    void (*run)(GLOBAL&);
    int status;
    std::string stop;
    std::string line;  // after the input
  };
  const Case cases[] = {
      {"a good run", [](GLOBAL& s) { NUM_ERR_MSG(s); }, EXIT_OK, "", ""},
      {"a malfunction naming its cause",
       [](GLOBAL& s) {
         NUM_ERR_MSG(s);
         s.NUM_ERROR_CAUSE = CAUSE("SINGULAR");
         NUM_ERR_CAUSE_MSG(s);
       },
       EXIT_MALFUNCTION, "", "m1000 - m1482"},
      {"a malfunction with no report of its cause", [](GLOBAL& s) { NUM_ERR_MSG(s); }, EXIT_MALFUNCTION, "",
       "m1000"},
      {"an input error, its lines joined",
       [](GLOBAL& s) { ERR_MSG_NUM_INPUT(s, s.FILE_NAMES[DAT_FILE], "MISC", "KEY", 3, 1, 100); }, EXIT_INPUT_ERROR,
       "", ""},
      {"a run-time stop before any report of it", [](GLOBAL& s) { NUM_ERR_MSG(s); }, EXIT_RUNTIME_STOP,
       " failure in polint", "failure in polint"},
      {"no memory", [](GLOBAL&) {}, EXIT_NO_MEMORY, "", "ERROR: NO AVAILABLE MEMORY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GLOBAL s = state_in(dir);
    c.run(s);
    const std::string line = RUN_END_LINE(s, c.status, c.stop);
    if (c.status == EXIT_OK) {
      EXPECT_EQ(line, "");
    } else if (c.status == EXIT_INPUT_ERROR) {
      // The report's lines in one, its padding of blanks run together.
      EXPECT_EQ(line, input + "m1311 - m1305 \"KEY\" m1306 [MISC] m1307 " + dir.file("p.DAT") + " m1312 [1,100]");
    } else {
      EXPECT_EQ(line, input + c.line);
    }
  }
  // No input named: the line names none.
  GLOBAL s = state_in(dir);
  s.FILE_NAMES[DAT_FILE].clear();
  TELL_NO_INPUT_NAME(s, true);
  EXPECT_EQ(RUN_END_LINE(s, EXIT_INPUT_ERROR, ""), "VEQ-KRT: m2357");
  // A line end inside a report's line never breaks the line in two.
  EXPECT_EQ(FAILURE_TEXT("HEAD\r\n", {"a\nb", "", "  c  "}), "HEAD - a b c");
}

// A second hold on a folder waits, told once, until the first one ends.
TEST(RunEnd, ASecondRunInTheFolderWaitsUntilTheFirstEnds) {
  TempDir dir;
  auto first = std::make_unique<RESULT_FOLDER_HOLD>(dir.dir(), [] { ADD_FAILURE() << "nothing holds the folder"; });
  ASSERT_TRUE(first->held());
  std::mutex m;
  std::condition_variable told;
  int waits = 0;
  bool second_held = false;
  std::thread second([&] {
    RESULT_FOLDER_HOLD hold(dir.dir(), [&] {
      std::lock_guard<std::mutex> lock(m);
      ++waits;
      told.notify_all();
    });
    std::lock_guard<std::mutex> lock(m);
    second_held = hold.held();
  });
  {
    std::unique_lock<std::mutex> lock(m);
    told.wait(lock, [&] { return waits > 0; });
    EXPECT_FALSE(second_held);
  }
  first.reset();
  second.join();
  EXPECT_EQ(waits, 1);
  EXPECT_TRUE(second_held);
  // A folder that does not exist is held by no one, and nothing waits.
  RESULT_FOLDER_HOLD none(dir.file("absent/"), [] { ADD_FAILURE() << "waited for a folder that does not exist"; });
  EXPECT_FALSE(none.held());
}
