// The program's entry and exit: StartUp, the main loop and ShutDown.
#pragma once

#include <functional>

namespace qz {

struct Editor;

// Prepares the console, the settings, the buffers and the windows, then
// opens the command-line file. False when the memory budget cannot hold the
// paste buffer and one text (the program does not start then).
bool StartUp(Editor& ed);
// Redraw when idle, read a key, dispatch it; until the exit goes through.
// `afterKey` runs after every dispatched key and `afterRefresh` after every
// redraw (tests check invariants there).
void MainLoop(Editor& ed, const std::function<void(Editor&)>& afterKey = nullptr,
              const std::function<void(Editor&)>& afterRefresh = nullptr);
// Gives back the cursor and attribute found at start and clears the screen.
void ShutDown(Editor& ed);
// All three; the exit code.
int RunEditor(Editor& ed);

}  // namespace qz
