// QZ.CFG is read once, whole, and only a record of the right size is used.
#include "files/config.h"

#include <array>

#include "console/boxes.h"
#include "console/colours.h"
#include "core/editor.h"
#include "files/paths.h"
#include "files/settings.h"

namespace qz {

namespace {

// The user's own settings: $XDG_CONFIG_HOME/qz/, or ~/.config/qz/ when
// that is unset, empty or not an absolute path; empty without a home.
std::string UserConfigName(Editor& ed) {
  std::string base = ed.platform.environment("XDG_CONFIG_HOME");
  if (base.empty() || base[0] != '/') {
    std::string home = ed.platform.environment("HOME");
    if (home.empty()) return std::string();
    base = home + "/.config";
  }
  return base + "/qz/" + kConfigName;
}

// The configuration file to read: the current directory's, else the
// user's own, else the one beside the program; empty when there is none.
std::string FindConfig(Editor& ed) {
  if (FileExists(ed, kConfigName)) return ExpandPath(ed, kConfigName);
  std::string user = UserConfigName(ed);
  if (!user.empty() && FileExists(ed, user)) return user;
  if (ed.platform.dosMajorVersion() >= 3) {
    std::string program = ed.platform.programPath();
    size_t slash = program.rfind('/');
    if (slash != std::string::npos) {
      std::string name = program.substr(0, slash + 1) + kConfigName;
      if (FileExists(ed, name)) return name;
    }
  }
  return std::string();
}

// Reads the whole record; false when the file cannot be opened or read, or
// is not exactly one record long. Fields out of their range are reset.
bool ReadConfig(Editor& ed, const std::string& name) {
  FileHandle f = ed.platform.openConfig(name);
  if (f == kNoFile) {
    ed.platform.takeIoResult();
    return false;
  }
  std::array<Byte, kConfigRecordBytes> bytes{};
  bool whole = ed.platform.fileSize(f) == kConfigRecordBytes &&
               ed.platform.readFile(f, bytes.data(), bytes.size()) == bytes.size();
  ed.platform.closeFile(f);
  if (ed.platform.takeIoResult() != 0 || !whole) return false;
  ConfigRecord record = DecodeConfig(bytes);
  ResetOutOfRange(record);
  ed.config.settings = record.settings;
  ed.config.macros = record.macros;
  return true;
}

}  // namespace

void LoadConfig(Editor& ed) {
  std::string name = FindConfig(ed);
  // Nothing is reported: a file that cannot be used leaves the
  // defaults, as no file would.
  if (name.empty() || !ReadConfig(ed, name)) {
    ed.config.settings = Settings{};
    ed.config.macros.lengths.fill(0);
  }
  // A monochrome display shows only the first two schemes.
  if (!ed.console.colourDisplay && ed.config.settings.colourScheme > 2)
    ed.config.settings.colourScheme = 1;
  ed.console.textAttr = SchemeAttr(ed, kNormalText);
  ClearScreen(ed);
  ed.console.attrUnderCursor = ed.console.textAttr;
  SetCursorType(ed, ed.config.settings.cursorType);
}

}  // namespace qz
