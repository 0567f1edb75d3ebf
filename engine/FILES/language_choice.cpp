#include "FILES/language_choice.h"

#include <cstdlib>

namespace krt {

namespace {

// VALUE names an absolute path: FOLDER is it without the "/"s that end it
// ("" for the root folder).
bool absolute_folder(const char* value, std::string& folder) {
  if (value == nullptr || value[0] != '/') return false;
  folder = value;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return true;
}

}  // namespace

std::string USER_LANGUAGE_FILE(const char* xdg_config_home, const char* home) {
  std::string folder;
  if (!absolute_folder(xdg_config_home, folder)) {
    if (!absolute_folder(home, folder)) return std::string();
    folder += "/.config";
  }
  return folder + "/" + std::string(USER_LANGUAGE_PATH);
}

std::string USER_LANGUAGE_FILE() { return USER_LANGUAGE_FILE(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }

std::string SPOKEN_LANGUAGE(std::string_view header, std::string_view choice, bool choice_has_section) {
  const bool blank = choice.find_first_not_of(" \t") == std::string_view::npos;
  return std::string(!blank && choice_has_section ? choice : header);
}

}  // namespace krt
