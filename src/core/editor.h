// The whole editor: every subsystem's state in one object over one platform.
// `Editor ed{platform};` is a fresh editor.
#pragma once

#include <string>

#include "console/console.h"
#include "edit/edit_state.h"
#include "files/emergency_save.h"
#include "files/file_state.h"
#include "files/settings.h"
#include "macros/macro_table.h"
#include "platform/platform.h"
#include "text/window.h"

namespace qz {

struct Editor : WindowState,
                ConsoleState,
                ConfigRecord,
                MacroState,
                PasteState,
                FindState,
                FileState,
                EmergencyState {
  explicit Editor(Platform& p) : platform(p) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  Platform& platform;
  std::string argument;  // the first command-line argument, empty when none
  // DOS error code of the last program execution (the DOS shell).
  int lastExecResult = 0;
};

}  // namespace qz
