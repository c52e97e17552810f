// A position in a text, as every layer above the bytes counts it.
#pragma once

#include <cstdint>

#include "core/types.h"

namespace qz {

// `offset` is 1-based; `line` is 1 + the CRs before it; `column` is 1 on the
// first byte of a line (0 on the LF of a CR LF).
struct TextPos {
  Offset offset = 1;
  uint16_t line = 1;
  uint16_t column = 1;
  bool operator==(const TextPos&) const = default;
};

}  // namespace qz
