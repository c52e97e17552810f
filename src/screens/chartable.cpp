// The character table: all 256 glyphs in a framed grid, one chosen with the
// cursor keys and Enter.
#include "screens/chartable.h"

namespace qz {

// PLACEHOLDER: replaced by the character table.
KeyCode ShowCharTable(Editor&) {
  return key::kAltI;
}

}  // namespace qz
