// The setup menu (Shift+F1): one pass through its lines of choices, and
// saving the settings with the macros as QZ.CFG.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// Changes at most one setting, or saves the setup; Esc anywhere changes
// nothing. The cursor shape is set from cursorType when it ends.
Outcome SetupMenu(Editor& ed, KeyCode key);
// Writes the whole configuration record to QZ.CFG in the current
// directory; false, with the failure reported, when it could not.
bool SaveSetup(Editor& ed);

}  // namespace qz
