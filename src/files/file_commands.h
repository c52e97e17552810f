// The file commands of the key table: save (F2), save under a new name
// (Shift+F2), load (F3), insert a file (Shift+F3) and new text (Alt+N).
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

Outcome SaveCommand(Editor& ed, KeyCode key);
Outcome SaveAsCommand(Editor& ed, KeyCode key);
Outcome LoadCommand(Editor& ed, KeyCode key);
Outcome InsertFileCommand(Editor& ed, KeyCode key);
Outcome NewTextCommand(Editor& ed, KeyCode key);

}  // namespace qz
