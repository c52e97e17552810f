// The old and new texts the save tests write, and how a failure reads:
// what a file holds in a word, and the temporary files left behind.
#pragma once

#include <dirent.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace qz::test {

inline const std::string kOld(30001, 'o');
inline const std::string kNew(40001, 'n');

// Names of temporary files of ours left in a directory.
inline std::vector<std::string> TempFiles(const std::string& dir) {
  std::vector<std::string> found;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d))
      if (std::string(e->d_name).rfind(".qz-", 0) == 0) found.push_back(e->d_name);
    ::closedir(d);
  }
  return found;
}

// What a file holds, in a word, so that a failure reads well.
inline std::string Contents(Scenario& s, const std::string& name) {
  if (!s.Exists(name)) return "missing";
  std::string bytes = s.ReadFile(name);
  if (bytes == kOld) return "old";
  if (bytes == kNew + "\x1A") return "new";
  if (bytes == "older backup") return "older backup";
  return std::to_string(bytes.size()) + " other bytes";
}

}  // namespace qz::test
