// Bracket matching and the stack of saved cursor positions of each window.
#include "edit/brackets.h"

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "text/position.h"

namespace qz {

namespace {

struct BracketPair {
  Byte open;
  Byte close;
};

constexpr BracketPair kPairs[] = {{'(', ')'}, {'[', ']'}, {'{', '}'}, {'<', '>'}};

}  // namespace

void MatchForward(Editor& ed, Byte open, Byte close, TextPos& p) {
  const EditWindow& w = CurrentWindow(ed);
  // 1.
  int depth = 1;
  // 2. The end mark at textEnd is read last, and is no bracket.
  while (depth > 0 && p.offset < w.textEnd) {
    if (w.at(p.offset) == kCR) ++p.line;
    ++p.offset;
    Byte c = w.at(p.offset);
    if (c == open)
      ++depth;
    else if (c == close)
      --depth;
  }
  // 3.
  ComputeColumn(w, p);
  ed.found = depth == 0;
}

void MatchBackward(Editor& ed, Byte open, Byte close, TextPos& p) {
  const EditWindow& w = CurrentWindow(ed);
  // 1.
  int depth = -1;
  // 2.
  while (depth < 0 && p.offset > 1) {
    --p.offset;
    Byte c = w.at(p.offset);
    if (c == kCR) --p.line;
    if (c == open)
      ++depth;
    else if (c == close)
      --depth;
  }
  // 3.
  ComputeColumn(w, p);
  ed.found = depth == 0;
}

void MatchBracketCommand(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  // 1.
  TextPos saved = w.cursor;
  ed.found = true;
  // 2. Only the pair of the bracket under the cursor counts.
  const Byte c = w.at(w.cursor.offset);
  bool onBracket = false;
  for (const BracketPair& pair : kPairs) {
    if (c == pair.open) MatchForward(ed, pair.open, pair.close, w.cursor);
    if (c == pair.close) MatchBackward(ed, pair.open, pair.close, w.cursor);
    onBracket = onBracket || c == pair.open || c == pair.close;
  }
  if (!onBracket) ShowMessage(ed, "Cursor must be on bracket ({[<>]})");
  // 3.
  if (!ed.found) {
    ShowMessage(ed, "No matching bracket found");
    w.cursor = saved;
  }
}

void SavePositionCommand(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  // 1. A full stack keeps the first ten.
  if (w.positionCount == kPositionStackSize) {
    ReportError(ed, Error::PositionStackFull);
    return;
  }
  // 2.
  w.positionStack[w.positionCount++] = w.cursor.offset;
}

void GoToPositionCommand(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  // 1.
  if (w.positionCount == 0) {
    ReportError(ed, Error::PositionStackEmpty);
    return;
  }
  // 2. Walking there keeps line and column right.
  Offset t = w.positionStack[w.positionCount - 1];
  if (t > w.cursor.offset)
    MoveRight(w, w.cursor, static_cast<uint16_t>(t - w.cursor.offset));
  else
    MoveLeft(w, w.cursor, static_cast<uint16_t>(w.cursor.offset - t));
  // 3.
  --w.positionCount;
}

}  // namespace qz
