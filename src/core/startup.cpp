// Start-up fixes the order in which the parts of the editor come to life:
// the display, QZ.CFG, the buffers, the windows, then the command line.
#include "core/startup.h"

#include "console/boxes.h"
#include "console/errors.h"
#include "console/keyboard.h"
#include "console/prompts.h"
#include "console/refresh.h"
#include "core/dispatch.h"
#include "core/editor.h"
#include "files/config.h"
#include "files/emergency_save.h"
#include "files/load.h"
#include "files/paths.h"
#include "files/picker.h"
#include "files/start_position.h"
#include "files/user_conf.h"

namespace qz {

namespace {

constexpr const char* kStartUpLine = "Editor for Ostrelle v. 1.0. Press F1 for help";
// The video mode of a monochrome adapter; every other mode has colour.
constexpr int kMonochromeMode = 7;

// The command line's file: a name is loaded, a pattern goes through the
// picker.
void LoadArgument(Editor& ed) {
  ed.files.fileNameBuffer = ExpandPath(ed, ed.argument);
  if (ed.files.fileNameBuffer.empty()) {
    ReportError(ed, Error::IllegalFileName);
    return;
  }
  if (HasWildcard(ed.files.fileNameBuffer)) {
    if (auto chosen = FilePicker(ed, ed.files.fileNameBuffer)) {
      ed.files.fileNameBuffer = *chosen;
      LoadFile(ed, ed.files.fileNameBuffer);
    }
  } else {
    LoadFile(ed, ed.files.fileNameBuffer);
  }
}

// What came on standard input, from the file that holds it.
void LoadInput(Editor& ed) {
  LoadFile(ed, ed.argument);
  // The text has no file of its own: a save asks for a name.
  EditWindow& w = CurrentWindow(ed);
  w.fileName.clear();
  w.diskName.clear();
  w.diskInfo = FileInfo{};
  w.partlyRead = false;
  w.changed = w.textEnd > 1;
  if (w.changed) w.history.MarkUnsaved();
}

}  // namespace

bool StartUp(Editor& ed) {
  Platform& p = ed.platform;
  ed.console.colourDisplay = p.videoMode() != kMonochromeMode;
  // What the screen had at start, given back by ShutDown.
  ed.console.startCursorType = ReadCursorType(ed);
  ed.console.startTextAttr = p.startTextAttribute();
  ed.console.textAttr = ed.console.startTextAttr;
  LoadConfig(ed);
  LoadUserConf(ed);
  ed.paste.pasteBuffer = p.allocate(kPasteBufferSize);
  if (ed.paste.pasteBuffer == nullptr) return false;
  ed.paste.pasteLength = 0;
  ed.macro.macroDepth = 0;
  ed.macro.definingMacro = 0;
  ed.find.findText.clear();
  ed.find.replaceText.clear();
  ed.find.findOptions.clear();
  ed.find.findMode = FindMode::Find;
  // Keys typed while the editor was loading are lost.
  FlushKeys(ed);
  // Window 1 always, windows 2 and 3 while memory allows.
  int i = 1;
  do {
    Window(ed, i).text = p.allocate(kTextBufferSize);
    if (Window(ed, i).text == nullptr) return false;
    InitWindow(ed, i);
    ++i;
  } while (i <= kMaxWindows && p.largestFreeBlock() >= kTextBufferSize);
  ed.win.windowCount = static_cast<uint8_t>(i - 1);
  ed.win.currentWindow = 1;
  if (ed.argument.empty()) {
    ShowMessage(ed, kStartUpLine);
    return true;
  }
  if (ed.argumentIsInput) {
    LoadInput(ed);
  } else {
    LoadArgument(ed);
  }
  if (ed.startPosition) GoToStartPosition(ed, *ed.startPosition);
  return true;
}

void MainLoop(Editor& ed, const std::function<void(Editor&)>& afterKey,
              const std::function<void(Editor&)>& afterRefresh) {
  for (;;) {
    // A refused character is no key: answered here, it never keeps the
    // keys before it from being shown when nothing else follows.
    while (ed.macro.macroDepth == 0 && ed.platform.takeWaitingKey(kRefusedKey)) Beep(ed);
    // Redraw only when idle: typed-ahead and macro keys come first. A
    // playing macro asks nothing of the terminal; a resize or hang-up is
    // seen when playback ends, or at each turn of a macro loop.
    if (ed.macro.macroDepth == 0 && !ed.platform.keyWaiting()) {
      RefreshScreen(ed);
      if (afterRefresh) afterRefresh(ed);
    }
    KeyCode key = GetKey(ed);
    const Outcome outcome = DispatchKey(ed, key);
    if (afterKey) afterKey(ed);
    if (outcome == Outcome::kExit) return;
  }
}

void ShutDown(Editor& ed) {
  SetCursorType(ed, ed.console.startCursorType);
  ed.console.textAttr = ed.console.startTextAttr;
  ClearScreen(ed);
}

int RunEditor(Editor& ed) {
  // Armed first, so that no changed text can be lost from here on.
  ArmEmergencySave(ed);
  if (!StartUp(ed)) return 1;
  MainLoop(ed);
  ShutDown(ed);
  return 0;
}

}  // namespace qz
