// A ^Z inside a file: the text ends at the first one, and a file that
// holds more than further ^Z bytes after it is only read in part.
#pragma once

#include <cstddef>
#include <string>

#include "core/types.h"

namespace qz {

// The number (from 1) of the first ^Z among the n bytes when anything but
// ^Z follows it there; 0 when there is none, or only ^Z bytes follow (as
// at the end of every DOS text).
size_t EndMarkHidingText(const Byte* bytes, size_t n);

// What the user is told of such a file.
std::string EndMarkMessage(size_t byte);

}  // namespace qz
