// Files of the project folder replaced whole. Others may write in that
// folder too, so the new content goes to a temporary file created beside
// the target under a fresh name that nothing else holds (a link or a folder
// planted under any name is never followed, written through or in the way),
// is flushed to disk, and is then renamed over the target. The rename
// replaces the target's folder entry: a link standing there is replaced and
// its target is never touched. Ended at any moment, the folder holds the old
// file or the new one, whole, and at most a stray temporary named
// "<file>.<process>-<count>.tmp".
#pragma once

#include <string>
#include <string_view>

namespace krt {

// Replaces PATH by a file holding CONTENT; false (and no temporary left) when
// any step fails, PATH then being as it was.
bool REPLACE_FILE(const std::string& PATH, std::string_view CONTENT);

// REPLACE_FILE in two steps, so that other changes can come between the
// writing of the new content and its taking the place of PATH: the
// constructor writes the temporary file and flushes it (ready() tells
// whether that worked), put_in_place() renames it over PATH. A temporary
// that is not put in place is removed with the object.
class STAGED_FILE {
 public:
  STAGED_FILE(const std::string& PATH, std::string_view CONTENT);
  ~STAGED_FILE();
  STAGED_FILE(const STAGED_FILE&) = delete;
  STAGED_FILE& operator=(const STAGED_FILE&) = delete;
  bool ready() const { return !temp_.empty(); }
  // False (the temporary removed, PATH as it was) when the rename fails or
  // nothing is ready.
  bool put_in_place();

 private:
  std::string path_, temp_;
};

// Removes the folder entry PATH (a link itself, never what it points to);
// true when no entry of that name is left.
bool REMOVE_ENTRY(const std::string& PATH);

}  // namespace krt
