// qz.conf: the Linux settings of one's own, as a small text file beside
// QZ.CFG. One "name = value" a line; a line whose first character that is
// not a blank is "#" is a comment. The environment variable of a setting,
// where it has one, wins over the file.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qz {

struct Editor;

// What qz.conf held: the settings it could read, and one line of report
// for each line it could not (the line is ignored).
struct UserConf {
  std::map<std::string, std::string> values;
  std::vector<std::string> problems;
};

struct UserConfState {
  UserConf userConf;
  std::string userConfName;  // the file read, empty when there was none
  bool tabTypesTab = false;  // in a Unix text, Tab types a TAB byte
};

// The settings of a qz.conf text; `fileName` names it in the reports.
// Known settings: text (dos, unix), tab (blanks, tab), escdelay (0 to
// 10000 milliseconds) and printer (a file, device or "|command").
UserConf ParseUserConf(const std::string& text, const std::string& fileName);

// $XDG_CONFIG_HOME/qz/qz.conf, or ~/.config/qz/qz.conf when that is unset,
// empty or not an absolute path; empty without a home.
std::string UserConfName(Editor& ed);

// Reads the user's qz.conf, when there is one, and puts its settings into
// effect: the form of new texts, what Tab types, and the Esc delay and
// printer, which the platform takes.
void LoadUserConf(Editor& ed);

// A setting as it is in force: its environment variable (QZ_TEXT,
// QZ_ESCDELAY, QZ_PRINTER) when that is set and not empty, else the value
// qz.conf gave, else empty.
std::string UserSetting(Editor& ed, const std::string& name);

}  // namespace qz
