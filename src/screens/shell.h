// The DOS command shell: the terminal handed to the command processor and
// taken back.
#pragma once

#include "core/types.h"

namespace qz {

struct Editor;

// F10. Nothing is saved or asked; texts, windows and settings stay as they
// are.
Outcome DosShell(Editor& ed, KeyCode key);

}  // namespace qz
