// Loading a file into the current window and reading a file into its text.
#pragma once

#include <string>

#include "text/window.h"

namespace qz {

struct Editor;

// Resets the current window and, for a non-empty name, names it with the
// full path and reads the file into it.
void LoadFile(Editor& ed, const std::string& name);
// Inserts the file's bytes, up to its first ^Z and as far as the text has
// room, in front of `at`; they become the block. `at` does not move.
void ReadFileInto(Editor& ed, const std::string& name, TextPos at);

}  // namespace qz
