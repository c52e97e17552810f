// Drawing the editing screen: the view follows the cursor, the 24 text rows
// with the block, and the status line.
#include "console/refresh.h"

#include "console/boxes.h"
#include "core/editor.h"

namespace qz {

// PLACEHOLDER: replaced by the full redraw.
void RefreshScreen(Editor& ed) {
  EditWindow& w = CurrentWindow(ed);
  PlaceCursor(ed, w.cursor.column, w.cursor.line);
}

}  // namespace qz
