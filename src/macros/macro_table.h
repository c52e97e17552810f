// The ten keyboard macros as QZ.CFG keeps them, and the run-time state of
// recording and playback.
#pragma once

#include <array>

#include "core/types.h"

namespace qz {

constexpr int kMacroCount = 10;
constexpr int kMacroLength = 100;
constexpr int kMaxMacroDepth = 10;

struct MacroTable {
  // keys[m - 1][p - 1] is key p of macro m.
  std::array<std::array<KeyCode, kMacroLength>, kMacroCount> keys{};
  std::array<uint16_t, kMacroCount> lengths{};
};

struct MacroStackEntry {
  uint8_t macro = 0;  // 1 to 10
  uint8_t next = 1;   // position of its next key, 1 to 101
};

struct MacroState {
  uint8_t definingMacro = 0;  // macro being recorded, 0 = none
  uint8_t macroDepth = 0;     // entries on macroStack, 0 = none playing
  std::array<MacroStackEntry, kMaxMacroDepth> macroStack{};  // entry macroDepth is the top
};

}  // namespace qz
