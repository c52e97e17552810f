// Where the cursor starts when the command line names a line: qz +LINE
// FILE, qz +LINE:COLUMN FILE, or qz + FILE for the last line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qz {

struct Editor;

struct StartPosition {
  uint32_t line = 0;    // 0: the last line
  uint32_t column = 1;  // from 1
};

// "+", "+LINE" or "+LINE:COLUMN" (decimal, from 1); nothing for any other
// argument, which is then a file's name.
std::optional<StartPosition> ParseStartPosition(const std::string& argument);

// Puts the current window's cursor on that line, or on the last one when
// the text has fewer, and on that column or the line's end when it is
// shorter.
void GoToStartPosition(Editor& ed, const StartPosition& at);

}  // namespace qz
