// The character table: all 256 glyphs in a framed grid, one chosen with the
// cursor keys and Enter.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// The chosen character 0 to 255, or 279 (Alt+I) when left with Esc.
KeyCode ShowCharTable(Editor& ed);

}  // namespace qz
