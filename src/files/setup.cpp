// Each submenu is one line of choices; a choice either flips a setting,
// steps it round its values or asks for a number.
#include "files/setup.h"

#include "console/boxes.h"
#include "console/colours.h"
#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "files/settings.h"

namespace qz {

namespace {

void NextColourScheme(Editor& ed) {
  uint8_t& scheme = ed.config.settings.colourScheme;
  if (ed.console.colourDisplay)
    scheme = scheme >= kSchemeCount ? 1 : static_cast<uint8_t>(scheme + 1);
  else
    scheme = scheme == 1 ? 2 : 1;
  ed.console.textAttr = SchemeAttr(ed, kNormalText);
}

void NextCursorType(Editor& ed) {
  uint8_t& type = ed.config.settings.cursorType;
  type = type >= kMaxCursorType ? 1 : static_cast<uint8_t>(type + 1);
}

void DisplayMenu(Editor& ed) {
  Settings& s = ed.config.settings;
  switch (AskOption(ed, "Colors  cursorType  Dots-for-spaces")) {
    case 'C':
      NextColourScheme(ed);
      break;
    case 'T':
      NextCursorType(ed);
      break;
    case 'D':
      ChooseYesNo(ed, s.showDots, "Display spaces as small dots?");
      break;
  }
}

void EnvironmentMenu(Editor& ed) {
  Settings& s = ed.config.settings;
  switch (AskOption(ed, "Keyclick  Bell  Wordwrap  Tabs  Autoindent  Insert")) {
    case 'K':
      ChooseYesNo(ed, s.keyClick, "Keyclick on?");
      break;
    case 'B':
      ChooseYesNo(ed, s.bell, "Sound bell on errors and warnings?");
      break;
    case 'W':
      AskNumber(ed, s.wrapLength, "Line length for word wrap (0 = off): ", 0, kMaxWrapLength);
      break;
    case 'T':
      AskNumber(ed, s.tabSpacing, "Tab spacing (0 = align): ", 0, kMaxTabSpacing);
      break;
    case 'A':
      ChooseYesNo(ed, s.autoIndent, "Auto indent on?");
      break;
    case 'I':
      ChooseYesNo(ed, s.insertMode, "Insert mode on?");
      break;
  }
}

void FileMenu(Editor& ed) {
  Settings& s = ed.config.settings;
  switch (AskOption(ed, "Exit-auto-save  Interval-auto-save  Backup-files")) {
    case 'E':
      ChooseYesNo(ed, s.saveOnExit, "Save changed files on exiting QZ?");
      break;
    case 'I':
      AskNumber(ed, s.autoSaveMinutes, "Interval for auto-save in minutes (0 = off): ", 0,
                kMaxAutoSaveMinutes);
      break;
    case 'B':
      ChooseYesNo(ed, s.makeBackup, "Make .BAK file when saving?");
      break;
  }
}

void PrinterMenu(Editor& ed) {
  Settings& s = ed.config.settings;
  switch (AskOption(ed, "Page-length  Left-margin  Top-margin  page-Numbers")) {
    case 'P':
      AskNumber(ed, s.pageLength, "Lines per page for paged prints (0 = off): ", 0, kMaxPageLength);
      break;
    case 'L':
      AskNumber(ed, s.leftMargin, "Left margin: ", 0, kMaxLeftMargin);
      break;
    case 'T':
      AskNumber(ed, s.topMargin, "Top margin: ", 0, kMaxTopMargin);
      break;
    case 'N':
      ChooseYesNo(ed, s.pageNumbers, "Print page numbers?");
      break;
  }
}

}  // namespace

bool SaveSetup(Editor& ed) {
  // The whole record in one write: the settings as they are now,
  // insert mode included, and all ten macros. The save replaces QZ.CFG only
  // once the new one is complete, and keeps a link a link.
  const auto bytes = EncodeConfig(ed.config);
  ed.platform.saveFile(kConfigName, bytes.data(), bytes.size(), "");
  // Any failure of the create, the write or the close is reported.
  CheckIo(ed);
  return ed.console.lastIoResult == 0;
}

Outcome SetupMenu(Editor& ed, KeyCode) {
  SetCursorType(ed, 0);
  switch (AskOption(ed, "Display  Environment  File  Printer  Save-setup")) {
    case 'D':
      DisplayMenu(ed);
      break;
    case 'E':
      EnvironmentMenu(ed);
      break;
    case 'F':
      FileMenu(ed);
      break;
    case 'P':
      PrinterMenu(ed);
      break;
    case 'S':
      // The note only when nothing was reported.
      if (AskYesNo(ed, "Save current setup?") && SaveSetup(ed))
        ShowMessage(ed, "Setup saved as QZ.CFG in current directory");
      break;
  }
  // A new cursor type takes effect here, and the hidden cursor comes back.
  SetCursorType(ed, ed.config.settings.cursorType);
  return Outcome::kDone;
}

}  // namespace qz
