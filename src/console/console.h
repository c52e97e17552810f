// The console's shared state: which display runs, the attributes and cursor
// found at start, and the flags through which the console, the commands and
// the prompts cooperate.
#pragma once

#include <utility>
#include <vector>

#include "core/types.h"
#include "platform/platform.h"

namespace qz {

struct ConsoleState {
  bool colourDisplay = true;
  uint8_t startCursorType = 1;
  Byte startTextAttr = 0x07;
  Byte textAttr = 0x07;         // the general text attribute (scheme byte 0)
  Byte attrUnderCursor = 0x07;  // what the attribute cursor's cell had before
  bool statusLineOn = true;     // RefreshScreen draws row 25
  uint8_t lastIoResult = 0;
  char32_t typedCharacter = 0;  // the character of the key::kCharacter read last
  // The characters of the saved screen rectangles that showed any, kept
  // beside their bytes (which alone count against the memory budget).
  std::vector<std::pair<const Byte*, std::vector<CellText>>> savedTexts;
};

}  // namespace qz
