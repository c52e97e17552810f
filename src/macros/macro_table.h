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

  // What GetKey last returned: a key played from a macro, and whether it
  // was that macro's last key (so an Alt+n now hands over at the same level).
  bool keyFromMacro = false;
  bool keyEndedMacro = false;
  // For each stack level, bit m - 1 is set when macro m has played at that
  // level since the level was last entered by a call that deepened the
  // nesting. A hand-over to a macro already set is a turn of a loop.
  std::array<uint16_t, kMaxMacroDepth> playedAtLevel{};
};

}  // namespace qz
