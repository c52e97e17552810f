// The old and new texts the save tests write, a window ready to save, the
// files around it that a save goes through one operation at a time, and how
// a failure reads: what a file holds in a word, and the temporary files left
// behind.
#pragma once

#include <dirent.h>
#include <unistd.h>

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

// What stands in the scenario's directory before a save of f.txt.
struct SaveLayout {
  const char* label;
  bool exists = false;       // f.txt is there
  bool backup = false;       // makeBackup
  bool olderBackup = false;  // an older f.BAK is there
  bool hardLink = false;     // g.txt is a second name of f.txt
  bool symlink = false;      // the window names link.txt, which points to f.txt
};

// Sets up the layout and a window ready to save it.
inline void SetUpLayout(Scenario& s, const SaveLayout& l) {
  if (l.exists) s.WriteFile("f.txt", kOld);
  if (l.olderBackup) s.WriteFile("f.BAK", "older backup");
  if (l.hardLink) ::link(s.Path("f.txt").c_str(), s.Path("g.txt").c_str());
  if (l.symlink) ::symlink("f.txt", s.Path("link.txt").c_str());
  Prepare(s, l.symlink ? "link.txt" : "f.txt", l.backup);
}

// How many file operations a save of the layout makes when none fails, in
// `count`; the save must succeed.
inline void CountSaveOperations(const SaveLayout& l, size_t& count) {
  Scenario s;
  SetUpLayout(s, l);
  size_t before = s.platform.fileOps().size();
  Save(s);
  ASSERT_FALSE(s.Win().changed);
  count = s.platform.fileOps().size() - before;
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
