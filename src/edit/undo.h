// The undo and redo keys.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// Takes back the current window's last change.
Outcome UndoCommand(Editor& ed, KeyCode key);
// Puts back what the last undo took.
Outcome RedoCommand(Editor& ed, KeyCode key);

}  // namespace qz
