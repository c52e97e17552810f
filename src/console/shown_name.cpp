#include "console/shown_name.h"

#include "console/line_field.h"
#include "core/editor.h"

namespace qz {

std::string HomeAsTilde(std::string_view path, std::string_view home) {
  while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
  // A home of "/" or none would make every name, or none, its own.
  if (home.size() < 2 || home[0] != '/') return std::string(path);
  if (path.size() <= home.size() + 1 || !path.starts_with(home) || path[home.size()] != '/')
    return std::string(path);
  return "~" + std::string(path.substr(home.size()));
}

std::string ShownName(Editor& ed, std::string_view path) {
  return NameOnScreen(HomeAsTilde(path, ed.platform.environment("HOME")));
}

}  // namespace qz
