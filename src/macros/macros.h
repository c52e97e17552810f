// Keyboard macros: playback of the ten recorded macros, nested up to ten
// deep, and the commands that define and play them.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// The next key of the macro on top of the stack; drops every entry whose
// last key has now been taken. Only called while macroDepth > 0.
KeyCode NextMacroKey(Editor& ed);

}  // namespace qz
