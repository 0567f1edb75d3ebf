#include "MAIN/main_flow.h"

namespace krt {

int MAIN__(GLOBAL& s, const std::vector<std::string>& args) {
  (void)s;
  (void)args;
  return 0;
}

}  // namespace krt
