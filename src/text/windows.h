// Choosing the current window: next, previous and window A.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// F9: the next window, after the last the first.
Outcome NextWindow(Editor& ed, KeyCode key);
// Shift+F9: the previous window, before the first the last.
Outcome PreviousWindow(Editor& ed, KeyCode key);
// Alt+A: window A.
Outcome WindowA(Editor& ed, KeyCode key);

}  // namespace qz
