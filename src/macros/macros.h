// Keyboard macros: playback of the ten recorded macros, nested up to ten
// deep, and the commands that define and play them.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// True while a macro is playing. First drops entries that have no key left,
// which a macro emptied by a new definition during its own playback leaves.
bool MacroPlaying(Editor& ed);
// The next key of the macro on top of the stack; drops every entry whose
// last key has now been taken. Only called while MacroPlaying.
KeyCode NextMacroKey(Editor& ed);

// Alt+D: asks for a macro number and starts recording it, or ends the
// recording under way.
Outcome DefineMacro(Editor& ed, KeyCode key);
// Alt+1 to Alt+0: plays macro 1 to 10. Esc typed while macros call each
// other round in a loop stops the loop.
Outcome PlayMacro(Editor& ed, KeyCode key);

}  // namespace qz
