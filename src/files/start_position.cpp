#include "files/start_position.h"

#include <algorithm>

#include "core/editor.h"
#include "text/position.h"

namespace qz {

namespace {

// A decimal number from 1, no larger than a text can have lines.
bool ParseCount(const std::string& s, uint32_t& value) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = static_cast<uint32_t>(std::stoul(s));
  return value > 0;
}

}  // namespace

std::optional<StartPosition> ParseStartPosition(const std::string& argument) {
  if (argument.empty() || argument[0] != '+') return std::nullopt;
  StartPosition at;
  if (argument.size() == 1) return at;
  size_t colon = argument.find(':');
  // For "+12:5" the colon is at 3, which gives "12"; without a colon, npos - 1 still reaches the
  // argument's end.
  if (!ParseCount(argument.substr(1, colon - 1), at.line)) return std::nullopt;
  if (colon != std::string::npos && !ParseCount(argument.substr(colon + 1), at.column))
    return std::nullopt;
  return at;
}

void GoToStartPosition(Editor& ed, const StartPosition& at) {
  EditWindow& w = CurrentWindow(ed);
  TextPos p{1, 1, 1};
  // Line by line, stopping on the last.
  while (at.line == 0 || p.line < at.line) {
    TextPos next = p;
    NextLineStart(w, next);
    if (next.line == p.line) break;
    p = next;
  }
  TextPos end = p;
  LineEnd(w, end);
  // Column 80 on a line of 10 bytes moves only 10.
  uint32_t room = static_cast<uint32_t>(end.offset - p.offset);
  MoveRight(w, p, static_cast<uint16_t>(std::min(at.column - 1, room)));
  w.cursor = p;
  w.goalColumn = p.column;
}

}  // namespace qz
