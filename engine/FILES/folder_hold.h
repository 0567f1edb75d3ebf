// A run's hold on the folder of its results. "G(r).RES" and "F(r).RES" have
// the same names for every fit input file of a folder, and each run writes
// its result set in steps (the malfunction report in advance, then the
// results at the end): two runs in one folder at once would leave one run's
// report beside the other's files. So a run holds the folder from before it
// writes its first file to its end, and a run that finds the folder held
// waits until the run holding it ends.
//
// The hold is an advisory lock (flock) on the folder itself: no file is made
// for it, and the system lets it go with the process, however that ends (a
// kill included). Where the folder cannot be opened or its file system
// takes no such lock, the run goes on without one.
#pragma once

#include <functional>
#include <string>

namespace krt {

class RESULT_FOLDER_HOLD {
 public:
  // Holds FOLDER; when another run holds it, calls WAITING once and waits
  // until that run ends.
  RESULT_FOLDER_HOLD(const std::string& FOLDER, const std::function<void()>& WAITING);
  ~RESULT_FOLDER_HOLD();
  RESULT_FOLDER_HOLD(const RESULT_FOLDER_HOLD&) = delete;
  RESULT_FOLDER_HOLD& operator=(const RESULT_FOLDER_HOLD&) = delete;
  // The folder is held by this object.
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace krt
