// The movement keys, each a position walk applied to the current window's
// cursor.
#include "text/movement.h"

#include "core/editor.h"
#include "text/characters.h"
#include "text/position.h"

namespace qz {

namespace {

constexpr int kPageLines = 23;

using Walk = void (*)(const EditWindow&, TextPos&);

// The walk changes the window's own cursor in place, so each of the `times` rounds starts where
// the one before ended.
void WalkCursor(Editor& ed, Walk walk, int times = 1) {
  EditWindow& w = CurrentWindow(ed);
  for (int i = 0; i < times; ++i) walk(w, w.cursor);
}

}  // namespace

// Left and Right step over a whole character: a CR LF pair, or in a UTF-8
// text a letter with its marks.
Outcome CursorLeft(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  if (w.cursor.offset <= 1) return Outcome::kDone;
  // The step is counted in bytes: from offset 10, just behind a CR LF pair at 8 and 9,
  // PreviousCharacter gives 8 and the cursor moves by 2.
  MoveLeft(w, w.cursor,
           static_cast<uint16_t>(w.cursor.offset - PreviousCharacter(w, w.cursor.offset)));
  return Outcome::kDone;
}

Outcome CursorRight(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  // The cursor may stand on textEnd, behind the last character, but not go past it.
  if (w.cursor.offset >= w.textEnd) return Outcome::kDone;
  MoveRight(w, w.cursor,
            static_cast<uint16_t>(NextCharacter(w, w.cursor.offset) - w.cursor.offset));
  return Outcome::kDone;
}

Outcome CursorUp(Editor& ed, KeyCode) {
  WalkCursor(ed, PrevLineStart);
  return Outcome::kDone;
}

Outcome CursorDown(Editor& ed, KeyCode) {
  WalkCursor(ed, NextLineStart);
  return Outcome::kDone;
}

Outcome PageUp(Editor& ed, KeyCode) {
  WalkCursor(ed, PrevLineStart, kPageLines);
  return Outcome::kDone;
}

Outcome PageDown(Editor& ed, KeyCode) {
  WalkCursor(ed, NextLineStart, kPageLines);
  return Outcome::kDone;
}

Outcome CursorHome(Editor& ed, KeyCode) {
  WalkCursor(ed, LineStart);
  return Outcome::kDone;
}

Outcome CursorEnd(Editor& ed, KeyCode) {
  WalkCursor(ed, LineEnd);
  return Outcome::kDone;
}

Outcome CursorWordLeft(Editor& ed, KeyCode) {
  WalkCursor(ed, WordLeft);
  return Outcome::kDone;
}

Outcome CursorWordRight(Editor& ed, KeyCode) {
  WalkCursor(ed, WordRight);
  return Outcome::kDone;
}

Outcome ScreenTop(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  while (w.cursor.line > w.top.line) PrevLineStart(w, w.cursor);
  // Needed when the cursor is already on the top line: the loop then does not run and the column
  // is still the old one.
  LineStart(w, w.cursor);
  return Outcome::kDone;
}

Outcome ScreenBottom(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  // The second test ends the walk in a text that stops above the last row of the view.
  while (w.cursor.line < w.top.line + (kTextRows - 1) && w.cursor.offset < w.textEnd)
    NextLineStart(w, w.cursor);
  LineStart(w, w.cursor);
  return Outcome::kDone;
}

Outcome TextStart(Editor& ed, KeyCode) {
  // Offset, line and column all count from 1.
  CurrentWindow(ed).cursor = {1, 1, 1};
  return Outcome::kDone;
}

Outcome TextEnd(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  for (Offset i = w.cursor.offset; i < w.textEnd; ++i)
    if (w.at(i) == kCR) ++w.cursor.line;
  w.cursor.offset = w.textEnd;
  // Comes after the new offset is set, since until now the column belongs to the old one.
  ComputeColumn(w, w.cursor);
  return Outcome::kDone;
}

}  // namespace qz
