// Drawing the editing screen: the view follows the cursor, the 24 text rows
// with the block, and the status line.
#pragma once

namespace qz {

struct Editor;

void RefreshScreen(Editor& ed);

}  // namespace qz
