// The block: the bytes between the mark and the cursor, as they stand.
#pragma once

#include <algorithm>

#include "text/window.h"

namespace qz {

// The block's bytes are lo ... hi - 1; only meaningful while blockMark != 0.
struct BlockRange {
  Offset lo;
  Offset hi;
};

inline BlockRange BlockOf(const EditWindow& w) {
  return {std::min(w.blockMark, w.cursor.offset), std::max(w.blockMark, w.cursor.offset)};
}

}  // namespace qz
