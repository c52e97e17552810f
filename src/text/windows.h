// Choosing the current window: next, previous and window A.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// F9: the next window, after the last the first.
void NextWindow(Editor& ed, KeyCode& key);
// Shift+F9: the previous window, before the first the last.
void PreviousWindow(Editor& ed, KeyCode& key);
// Alt+A: window A.
void WindowA(Editor& ed, KeyCode& key);

}  // namespace qz
