// The eight colour schemes: normal text, highlight, message line and the
// attribute cursor.
#pragma once

#include <array>

#include "core/types.h"

namespace qz {

struct Editor;

using ColourScheme = std::array<Byte, 4>;

enum SchemeByte { kNormalText = 0, kHighlight = 1, kMessageLine = 2, kCursorCell = 3 };

// Scheme 1 to 8.
const ColourScheme& ColourSchemeNumber(int scheme);
// Byte `which` of the scheme in use; a scheme number out of range (from a
// damaged QZ.CFG) is taken as scheme 1.
Byte SchemeAttr(const Editor& ed, SchemeByte which);

}  // namespace qz
