// Bracket matching and the stack of saved cursor positions of each window.
#pragma once

#include "core/types.h"
#include "text/window.h"

namespace qz {

struct Editor;

// From an opening bracket at p to its closing partner, counting nested
// pairs of the same kind; true when found.
bool MatchForward(Editor& ed, Byte open, Byte close, TextPos& p);
// From a closing bracket at p back to its opening partner; true when found.
bool MatchBackward(Editor& ed, Byte open, Byte close, TextPos& p);

Outcome MatchBracketCommand(Editor& ed, KeyCode key);  // Alt+M
Outcome SavePositionCommand(Editor& ed, KeyCode key);  // Alt+S
Outcome GoToPositionCommand(Editor& ed, KeyCode key);  // Alt+G

}  // namespace qz
