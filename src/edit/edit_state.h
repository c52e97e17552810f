// State of the editing commands shared by all windows: the paste buffer and
// the find and replace strings and options.
#pragma once

#include <string>

#include "core/types.h"

namespace qz {

constexpr uint16_t kPasteBufferSize = 16384;

struct PasteState {
  Byte* pasteBuffer = nullptr;  // kPasteBufferSize bytes, obtained at start-up
  uint16_t pasteLength = 0;
  bool pasteHoldsUtf8 = false;  // copied from a UTF-8 text
};

// What Alt+R repeats.
enum class FindMode : uint8_t { Find, Replace };

struct FindState {
  std::string findText;
  std::string replaceText;
  std::string findOptions;
  bool ignoreCase = false;
  bool reverseSearch = false;
  bool noQuery = false;
  FindMode findMode = FindMode::Find;
  bool findHoldsUtf8 = false;  // the find and replace texts are UTF-8
};

}  // namespace qz
