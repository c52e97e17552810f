// Playback is a stack of (macro, next key) entries; an entry leaves the
// stack as soon as its last key has been taken.
#include "macros/macros.h"

#include <algorithm>

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"

namespace qz {

namespace {

constexpr BiosKey kEscKey{0x1B, 0x01};

// A length read from a damaged QZ.CFG never lets playback run past a row.
uint16_t MacroLength(const Editor& ed, int m) {
  return std::min<uint16_t>(ed.config.macros.lengths[static_cast<size_t>(m - 1)], kMacroLength);
}

void DropFinished(Editor& ed) {
  while (ed.macro.macroDepth > 0) {
    const MacroStackEntry& e = ed.macro.macroStack[ed.macro.macroDepth - 1];
    if (e.next <= MacroLength(ed, e.macro)) break;
    --ed.macro.macroDepth;
  }
}

// Macros that hand over to one another through their last keys never
// deepen the nesting and read no key, so such a loop would run for ever.
// At each turn of it (a hand-over to a macro that already played at this
// level) an Esc waiting anywhere among the typed keys is taken and stops
// all playback; the other keys stay waiting in their order. A playback
// that does not come round again is never looked at, so it always runs to
// its end.
bool LoopStopped(Editor& ed, int n) {
  uint16_t& played = ed.macro.playedAtLevel[ed.macro.macroDepth];
  const uint16_t bit = static_cast<uint16_t>(1u << (n - 1));
  if (!(ed.macro.keyFromMacro && ed.macro.keyEndedMacro)) {
    played = bit;  // a call that opens this level afresh
    return false;
  }
  if ((played & bit) != 0 && ed.platform.takeWaitingKey(kEscKey)) {
    ed.macro.macroDepth = 0;
    ShowMessage(ed, "Macro execution canceled");
    return true;
  }
  played |= bit;
  return false;
}

}  // namespace

bool MacroPlaying(Editor& ed) {
  DropFinished(ed);
  return ed.macro.macroDepth > 0;
}

KeyCode NextMacroKey(Editor& ed) {
  MacroStackEntry& top = ed.macro.macroStack[ed.macro.macroDepth - 1];
  const auto& keys = ed.config.macros.keys[top.macro - 1];
  KeyCode k = keys[top.next - 1];
  ++top.next;
  // A character key brings its character in the two words after it.
  if (k == key::kCharacter && top.next + 1 <= ed.config.macros.lengths[top.macro - 1]) {
    ed.console.typedCharacter = static_cast<char32_t>(keys[top.next - 1]) << 16 | keys[top.next];
    top.next = static_cast<uint8_t>(top.next + 2);
  }
  const uint8_t depth = ed.macro.macroDepth;
  DropFinished(ed);
  ed.macro.keyFromMacro = true;
  ed.macro.keyEndedMacro = ed.macro.macroDepth < depth;
  return k;
}

Outcome DefineMacro(Editor& ed, KeyCode) {
  // Alt+D itself is never recorded, so the macro ends as it stands.
  if (ed.macro.definingMacro != 0) {
    ed.macro.definingMacro = 0;
    return Outcome::kDone;
  }
  uint16_t n = 1;
  if (!AskNumber(ed, n, "Define keyboard Macro nr. (1-10): ", 1, 10)) return Outcome::kCancelled;
  ed.config.macros.lengths[n - 1] = 0;
  ed.macro.definingMacro = static_cast<uint8_t>(n);
  return Outcome::kDone;
}

Outcome PlayMacro(Editor& ed, KeyCode key) {
  const int n = key - key::kAlt1 + 1;
  // A macro may not call itself: take the key off again, unless it came
  // from a playing macro and so was never recorded.
  if (n == ed.macro.definingMacro) {
    uint16_t& length = ed.config.macros.lengths[static_cast<size_t>(n - 1)];
    if (!ed.macro.keyFromMacro && length > 0) --length;
    ReportError(ed, Error::CyclicMacro);
    return Outcome::kFailed;
  }
  if (MacroLength(ed, n) == 0) return Outcome::kDone;
  // One call too deep ends all playback, not only the innermost macro.
  if (ed.macro.macroDepth == kMaxMacroDepth) {
    ed.macro.macroDepth = 0;
    ReportError(ed, Error::MacrosTooDeep);
    return Outcome::kFailed;
  }
  if (LoopStopped(ed, n)) return Outcome::kDone;
  ++ed.macro.macroDepth;
  ed.macro.macroStack[ed.macro.macroDepth - 1] = {static_cast<uint8_t>(n), 1};
  return Outcome::kDone;
}

}  // namespace qz
