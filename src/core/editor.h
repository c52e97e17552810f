// The whole editor: every subsystem's state in one object over one platform,
// each as a member named after the subsystem that owns it.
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

struct Editor {
  explicit Editor(Platform& p) : platform(p) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  WindowState win;           // the windows and their texts
  ConsoleState console;      // the screen, the status line, the last answer
  ConfigRecord config;       // the settings and macros QZ.CFG holds
  MacroState macro;          // recording and playing macros
  PasteState paste;          // the paste buffer
  FindState find;            // the find and replace texts and options
  FileState files;           // the name given last, the form read last
  EmergencyState emergency;  // where a crash saves the texts
  UserConfState user;        // the settings of qz.conf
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
