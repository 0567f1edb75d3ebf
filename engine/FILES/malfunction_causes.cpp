#include "FILES/malfunction_causes.h"

namespace krt {

const MALFUNCTION_CAUSE* FIND_CAUSE(int message) {
  for (const auto& c : MALFUNCTION_CAUSES)
    if (c.message == message) return &c;
  return nullptr;
}

bool STARTED_FROM_A_SEARCH(const GLOBAL& s) {
  if (s.INITIAL_MC != 'Y') return false;
  for (int j = 1; j <= s.NUM_GAUSSIANS; ++j)
    if (static_cast<std::size_t>(j) < s.MONTCARLOYN.size() && static_cast<std::size_t>(j) < s.G.size() &&
        s.MONTCARLOYN[j] == 1 && !s.G[j].is_fixed())
      return true;
  return false;
}

}  // namespace krt
