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
  MoveLeft(w, c, pair ? 2 : 1);
}

void CursorRight(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  TextPos& c = w.cursor;
  const bool pair = c.offset < w.textEnd && w.at(c.offset) == kCR &&
                    w.at(static_cast<Offset>(c.offset + 1)) == kLF;
  MoveRight(w, c, pair ? 2 : 1);
}

void CursorUp(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  PrevLineStart(w, w.cursor);
}

void CursorDown(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  NextLineStart(w, w.cursor);
}

void PageUp(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  for (int i = 0; i < kPageLines; ++i) PrevLineStart(w, w.cursor);
}

void PageDown(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  for (int i = 0; i < kPageLines; ++i) NextLineStart(w, w.cursor);
}

void CursorHome(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  LineStart(w, w.cursor);
}

void CursorEnd(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  LineEnd(w, w.cursor);
}

void CursorWordLeft(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  WordLeft(w, w.cursor);
}

void CursorWordRight(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  WordRight(w, w.cursor);
}

void ScreenTop(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  while (w.cursor.line > w.top.line) PrevLineStart(w, w.cursor);
  LineStart(w, w.cursor);
}

void ScreenBottom(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  while (w.cursor.line < w.top.line + (kTextRows - 1) && w.cursor.offset < w.textEnd)
    NextLineStart(w, w.cursor);
  LineStart(w, w.cursor);
}

void TextStart(Editor& ed, KeyCode&) {
  CurrentWindow(ed).cursor = {1, 1, 1};
}

void TextEnd(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  for (Offset i = w.cursor.offset; i < w.textEnd; ++i)
    if (w.at(i) == kCR) ++w.cursor.line;
  w.cursor.offset = w.textEnd;
  ComputeColumn(w, w.cursor);
}

}  // namespace qz
