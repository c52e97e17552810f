/*
 * Scans for a first ^Z with other bytes behind it and words the message that gives its position.
 */
#include "files/end_mark.h"

#include <cstring>

#include "text/window.h"

namespace qz {

size_t EndMarkHidingText(const Byte* bytes, size_t n) {
  const void* first = std::memchr(bytes, kEndMark, n);
  if (first == nullptr) return 0;
  size_t at = static_cast<size_t>(static_cast<const Byte*>(first) - bytes);
  // For "ab^Zc" `at` is 2 and the result 3; "ab^Z^Z" runs through to 0.
  for (size_t i = at + 1; i < n; ++i)
    if (bytes[i] != kEndMark) return at + 1;
  return 0;
}

std::string EndMarkMessage(size_t byte) {
  return "File holds a ^Z at byte " + std::to_string(byte) + ": only the text before it was read";
}

}  // namespace qz
