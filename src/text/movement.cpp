// The cursor movement keys: characters, lines, words, pages, the screen's
// first and last lines and the ends of the text.
#include "text/movement.h"

#include "core/editor.h"
#include "text/position.h"

namespace qz {

namespace {

constexpr int kPageLines = 23;
constexpr int kTextRows = 24;

}  // namespace

void CursorLeft(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  TextPos& c = w.cursor;
  const bool pair = c.offset > 2 && w.at(static_cast<Offset>(c.offset - 2)) == kCR &&
                    w.at(static_cast<Offset>(c.offset - 1)) == kLF;
  MoveLeft(ed, c, pair ? 2 : 1);
}

void CursorRight(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  TextPos& c = w.cursor;
  const bool pair = c.offset < w.textEnd && w.at(c.offset) == kCR &&
                    w.at(static_cast<Offset>(c.offset + 1)) == kLF;
  MoveRight(ed, c, pair ? 2 : 1);
}

void CursorUp(Editor& ed, KeyCode&) {
  PrevLineStart(ed, CurrentWindow(ed).cursor);
}

void CursorDown(Editor& ed, KeyCode&) {
  NextLineStart(ed, CurrentWindow(ed).cursor);
}

void PageUp(Editor& ed, KeyCode&) {
  for (int i = 0; i < kPageLines; ++i) PrevLineStart(ed, CurrentWindow(ed).cursor);
}

void PageDown(Editor& ed, KeyCode&) {
  for (int i = 0; i < kPageLines; ++i) NextLineStart(ed, CurrentWindow(ed).cursor);
}

void CursorHome(Editor& ed, KeyCode&) {
  LineStart(ed, CurrentWindow(ed).cursor);
}

void CursorEnd(Editor& ed, KeyCode&) {
  LineEnd(ed, CurrentWindow(ed).cursor);
}

void CursorWordLeft(Editor& ed, KeyCode&) {
  WordLeft(ed, CurrentWindow(ed).cursor);
}

void CursorWordRight(Editor& ed, KeyCode&) {
  WordRight(ed, CurrentWindow(ed).cursor);
}

void ScreenTop(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  while (w.cursor.line > w.top.line) PrevLineStart(ed, w.cursor);
  LineStart(ed, w.cursor);
}

void ScreenBottom(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  while (w.cursor.line < w.top.line + (kTextRows - 1) && w.cursor.offset < w.textEnd)
    NextLineStart(ed, w.cursor);
  LineStart(ed, w.cursor);
}

void TextStart(Editor& ed, KeyCode&) {
  CurrentWindow(ed).cursor = {1, 1, 1};
}

void TextEnd(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  for (Offset i = w.cursor.offset; i < w.textEnd; ++i)
    if (w.at(i) == kCR) ++w.cursor.line;
  w.cursor.offset = w.textEnd;
  ComputeColumn(ed, w.cursor);
}

}  // namespace qz
