// The key check, `qz --keys`: for each key pressed, the bytes the terminal
// sent, the key it stands for, its BIOS pair and the key code the editor
// sees, until Esc is pressed twice.
#pragma once

#include <functional>
#include <string>

#include "platform/terminal/terminal_platform.h"

namespace qz {

struct EditorKey {
  uint16_t code = 0;
  std::string name;  // the key table's name, or what the code types
};

// Runs the key check on a platform opened for it; `editorKey` gives the key
// code and name the editor makes of a BIOS pair.
void RunKeyCheck(TerminalPlatform& platform, const std::function<EditorKey(BiosKey)>& editorKey);

}  // namespace qz
