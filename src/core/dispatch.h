// Running one key's command on the current window, with the goal column
// kept or reset after it, and the dispatcher's own commands: the unbound-key
// answer, the about line and the exit.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

Outcome DispatchKey(Editor& ed, KeyCode key);

Outcome UnboundKey(Editor& ed, KeyCode key);
Outcome AboutLine(Editor& ed, KeyCode key);
// Offers every changed window for saving; sets key to 0 when cancelled.
Outcome ExitEditor(Editor& ed, KeyCode key);

}  // namespace qz
