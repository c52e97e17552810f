// The program's entry and exit: StartUp, the main loop and ShutDown.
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

namespace qz {

namespace {

constexpr const char* kStartUpLine = "Editor for Ostrelle v. 1.0. Press F1 for help";

}  // namespace

bool StartUp(Editor& ed) {
  Platform& p = ed.platform;
  // 1. The display.
  if (p.videoMode() == 7) {
    ed.colourDisplay = false;
  } else {
    ed.colourDisplay = true;
  }
  ed.snowCheck = false;  // no CGA behind a terminal
  // 2.
  ed.startCursorType = ReadCursorType(ed);
  ed.startTextAttr = p.startTextAttribute();
  ed.textAttr = ed.startTextAttr;
  // 3.
  LoadConfig(ed);
  // 4.
  ed.pasteBuffer = p.allocate(kPasteBufferSize);
  if (ed.pasteBuffer == nullptr) return false;
  ed.pasteLength = 0;
  // 5.
  ed.macroDepth = 0;
  ed.definingMacro = 0;
  ed.findText.clear();
  ed.replaceText.clear();
  ed.findOptions.clear();
  ed.findMode = 1;
  ed.escPressed = false;
  // 6. Keys typed while the editor was loading are lost.
  FlushKeys(ed);
  // 7. Window 1 always, windows 2 and 3 while memory allows.
  int i = 1;
  do {
    Window(ed, i).text = p.allocate(kTextBufferSize);
    if (Window(ed, i).text == nullptr) return false;
    InitWindow(ed, i);
    ++i;
  } while (i <= kMaxWindows && p.largestFreeBlock() >= kTextBufferSize);
  ed.windowCount = static_cast<uint8_t>(i - 1);
  ed.currentWindow = 1;
  // 8. The command line.
  if (ed.argument.empty()) {
    ShowMessage(ed, kStartUpLine);
    return true;
  }
  ed.fileNameBuffer = ExpandPath(ed, ed.argument);
  if (ed.fileNameBuffer.empty()) {
    ReportError(ed, Error::IllegalFileName);
    return true;
  }
  if (HasWildcard(ed.fileNameBuffer)) {
    ed.fileNameBuffer = FilePicker(ed, ed.fileNameBuffer);
    if (!ed.escPressed) LoadFile(ed, ed.fileNameBuffer);
  } else {
    LoadFile(ed, ed.fileNameBuffer);
  }
  return true;
}

void MainLoop(Editor& ed, const std::function<void(Editor&)>& afterKey,
              const std::function<void(Editor&)>& afterRefresh) {
  for (;;) {
    // 1. Redraw only when idle: typed-ahead and macro keys come first.
    if (!ed.platform.keyWaiting() && ed.macroDepth == 0) {
      RefreshScreen(ed);
      if (afterRefresh) afterRefresh(ed);
    }
    // 2.
    KeyCode key = GetKey(ed);
    // 3.
    DispatchKey(ed, key);
    if (afterKey) afterKey(ed);
    // 4.
    if (key == key::kAltX) return;
  }
}

void ShutDown(Editor& ed) {
  SetCursorType(ed, ed.startCursorType);
  ed.textAttr = ed.startTextAttr;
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
