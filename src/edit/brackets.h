// Bracket matching and the stack of saved cursor positions of each window.
#pragma once

#include "core/types.h"
#include "text/window.h"

namespace qz {

struct Editor;

// From an opening bracket at p to its closing partner, counting nested
// pairs of the same kind; sets `found`.
void MatchForward(Editor& ed, Byte open, Byte close, TextPos& p);
// From a closing bracket at p back to its opening partner; sets `found`.
void MatchBackward(Editor& ed, Byte open, Byte close, TextPos& p);

void MatchBracketCommand(Editor& ed, KeyCode& key);  // Alt+M
void SavePositionCommand(Editor& ed, KeyCode& key);  // Alt+S
void GoToPositionCommand(Editor& ed, KeyCode& key);  // Alt+G

}  // namespace qz
