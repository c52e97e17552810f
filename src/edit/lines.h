// Small commands at the cursor: Alt+L deletes the line, Alt+W deletes to
// the next word, Alt+T swaps the case of the letters in the block.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

Outcome DeleteLine(Editor& ed, KeyCode key);
Outcome DeleteWord(Editor& ed, KeyCode key);
Outcome SwapCase(Editor& ed, KeyCode key);

}  // namespace qz
