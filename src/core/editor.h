// The whole editor: every subsystem's state in one object over one platform.
// `Editor ed{platform};` is a fresh editor.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "edit/edit_state.h"
#include "files/emergency_save.h"
#include "files/file_state.h"
#include "files/settings.h"
#include "files/start_position.h"
#include "files/user_conf.h"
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
                EmergencyState,
                UserConfState {
  explicit Editor(Platform& p) : platform(p) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  Platform& platform;
  std::string argument;  // the first command-line argument, empty when none
  // The argument names a file that holds what came on standard input: the
  // text goes into an unnamed, changed window.
  bool argumentIsInput = false;
  std::optional<StartPosition> startPosition;  // from +LINE[:COLUMN]
  // DOS error code of the last program execution (the DOS shell).
  int lastExecResult = 0;
};

}  // namespace qz
