// Text pasted into the terminal, inserted at the cursor as it stands.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// The paste key: the whole paste as one insertion, line ends as CR LF, no
// auto-indent or word wrap; "Not enough memory" when it does not fit.
Outcome PasteText(Editor& ed, KeyCode key);

}  // namespace qz
