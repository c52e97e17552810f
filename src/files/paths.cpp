// Paths are resolved as text, without following links; only FileExists
// asks the file system.
#include "files/paths.h"

#include <vector>

#include "core/editor.h"

namespace qz {

std::string WithHomeDirectory(Editor& ed, const std::string& name) {
  // Only "~/" stands for the home directory; "~" alone is a file's name.
  if (name.rfind("~/", 0) != 0) return name;
  std::string home = ed.platform.environment("HOME");
  return home.empty() ? name : home + name.substr(1);
}

std::string ExpandPath(Editor& ed, const std::string& name) {
  // No file's name holds a NUL byte: the system would read a shorter name,
  // the name of another file.
  if (name.find('\0') != std::string::npos) return std::string();
  std::string path = WithHomeDirectory(ed, name);
  if (path.empty() || path[0] != '/') {
    // Without a current directory a relative name stays relative: the
    // platform refuses it ("Path not found") rather than guess a place.
    std::string cwd = ed.platform.currentDirectory();
    if (cwd.empty()) return path.size() > kMaxPathLength ? std::string() : path;
    path = cwd + "/" + path;
  }
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  if (out.empty()) out = "/";
  // A name that ends in "/" names a directory; keep that visible.
  if (!name.empty() && name.back() == '/' && out != "/") out += "/";
  if (out.size() > kMaxPathLength) return std::string();
  return out;
}

bool HasWildcard(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

bool FileExists(Editor& ed, const std::string& name) {
  if (name.empty() || HasWildcard(name)) return false;
  DirEntry entry;
  bool found = ed.platform.findFirst(name, kSearchAnyFile, entry);
  ed.platform.takeIoResult();  // a missing directory only means "not found"
  return found;
}

}  // namespace qz
