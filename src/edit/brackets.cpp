// The bracket walks count the nesting of one kind of bracket and stop where
// the count comes back to zero; each window keeps its own position stack.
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

bool MatchForward(Editor& ed, Byte open, Byte close, TextPos& p) {
  const EditWindow& w = CurrentWindow(ed);
  int depth = 1;
  // The end mark at textEnd is read last, and is no bracket.
  while (depth > 0 && p.offset < w.textEnd) {
    if (w.at(p.offset) == kCR) ++p.line;
    ++p.offset;
    Byte c = w.at(p.offset);
    if (c == open)
      ++depth;
    else if (c == close)
      --depth;
  }
  ComputeColumn(w, p);
  return depth == 0;
}

bool MatchBackward(Editor& ed, Byte open, Byte close, TextPos& p) {
  const EditWindow& w = CurrentWindow(ed);
  int depth = -1;
  while (depth < 0 && p.offset > 1) {
    --p.offset;
    Byte c = w.at(p.offset);
    if (c == kCR) --p.line;
    if (c == open)
      ++depth;
    else if (c == close)
      --depth;
  }
  ComputeColumn(w, p);
  return depth == 0;
}

Outcome MatchBracketCommand(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  TextPos saved = w.cursor;
  bool found = true;
  // Only the pair of the bracket under the cursor counts.
  const Byte c = w.at(w.cursor.offset);
  bool onBracket = false;
  for (const BracketPair& pair : kPairs) {
    if (c == pair.open) found = MatchForward(ed, pair.open, pair.close, w.cursor);
    if (c == pair.close) found = MatchBackward(ed, pair.open, pair.close, w.cursor);
    onBracket = onBracket || c == pair.open || c == pair.close;
  }
  if (!onBracket) ShowMessage(ed, "Cursor must be on bracket ({[<>]})");
  // A failed match puts the cursor back where it was.
  if (!found) {
    ShowMessage(ed, "No matching bracket found");
    w.cursor = saved;
  }
  return Outcome::kDone;
}

Outcome SavePositionCommand(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  // A full stack keeps the first ten.
  if (w.positionCount == kPositionStackSize) {
    ReportError(ed, Error::PositionStackFull);
    return Outcome::kFailed;
  }
  w.positionStack[w.positionCount++] = w.cursor.offset;
  return Outcome::kDone;
}

Outcome GoToPositionCommand(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  if (w.positionCount == 0) {
    ReportError(ed, Error::PositionStackEmpty);
    return Outcome::kFailed;
  }
  // Walking there keeps line and column right; the position is used up.
  const Offset t = w.positionStack[w.positionCount - 1];
  if (t > w.cursor.offset)
    MoveRight(w, w.cursor, t - w.cursor.offset);
  else
    MoveLeft(w, w.cursor, w.cursor.offset - t);
  --w.positionCount;
  return Outcome::kDone;
}

}  // namespace qz
