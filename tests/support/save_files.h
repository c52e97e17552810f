// The old and new texts the save tests write, a window ready to save, and
// how a failure reads: what a file holds in a word, and the temporary files
// left behind.
#pragma once

#include <dirent.h>

#include <string>
#include <vector>

#include "files/save.h"
#include "support/scenario.h"

namespace qz::test {

inline const std::string kOld(30001, 'o');
inline const std::string kNew(40001, 'n');

// Window 1 holds kNew, changed, under `name` (in the scenario's directory
// unless absolute), with a backup made on saving or not.
inline void Prepare(Scenario& s, const std::string& name, bool backup) {
  if (s.Win().text == nullptr) s.Start();
  s.SetText(kNew);
  s.Win().fileName = name[0] == '/' ? name : s.Path(name);
  s.Win().changed = true;
  s.ed.config.settings.makeBackup = backup;
}

// Saves window 1; an error report is answered with Esc.
inline void Save(Scenario& s) {
  s.platform.pushKey("Esc");
  SaveWindow(s.ed, 1);
}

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
