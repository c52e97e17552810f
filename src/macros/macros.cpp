// Keyboard macros: playback of the ten recorded macros, nested up to ten
// deep, and the commands that define and play them.
#include "macros/macros.h"

#include <algorithm>

#include "core/editor.h"

namespace qz {

namespace {

// A length read from a damaged QZ.CFG never lets playback run past a row.
uint16_t MacroLength(const Editor& ed, int m) {
  return std::min<uint16_t>(ed.macros.lengths[static_cast<size_t>(m - 1)], kMacroLength);
}

}  // namespace

KeyCode NextMacroKey(Editor& ed) {
  MacroStackEntry& top = ed.macroStack[ed.macroDepth - 1];
  KeyCode k = ed.macros.keys[top.macro - 1][top.next - 1];
  ++top.next;
  while (ed.macroDepth > 0) {
    const MacroStackEntry& e = ed.macroStack[ed.macroDepth - 1];
    if (e.next <= MacroLength(ed, e.macro)) break;
    --ed.macroDepth;
  }
  return k;
}

}  // namespace qz
