// Taking a window's changes back and putting them in again.
#pragma once

#include "text/window.h"

namespace qz {

// Takes back the last change of w's text: its bytes, and the positions as
// they stood before it. False when there is none.
bool UndoChange(EditWindow& w);
// Puts back the change the last undo took: its bytes, and the positions as
// they stood after it. False when there is none.
bool RedoChange(EditWindow& w);

}  // namespace qz
