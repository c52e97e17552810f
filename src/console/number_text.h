// The number formatter of the status line, the replace count and the
// numbered messages.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// width > 0: right-aligned in that many characters (never cut); 0: the
// digits alone; < 0: the digits padded with blanks to -width. At most 5
// characters.
std::string NumberToText(uint16_t value, int16_t width);

}  // namespace qz
