// The bytes this process has taken from files and pipes so far, by read()
// and its kin (rchar of /proc/self/io): the measure of a reader's work that
// holds whatever it reads with, counted where its time may not be.
#pragma once

#include <fstream>
#include <string>

namespace krt_test_io {

// -1 where the system does not count them.
inline long long bytes_read_by_process() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

}  // namespace krt_test_io
