// The movement keys, each a position walk applied to the current window's
// cursor.
#include "text/movement.h"

#include "core/editor.h"
#include "text/position.h"

namespace qz {

namespace {

constexpr int kPageLines = 23;
constexpr int kTextRows = 24;

using Walk = void (*)(const EditWindow&, TextPos&);

// Each round starts where the last one ended. Line walks that reach either end of the text stay
// there, so surplus rounds do no harm.
void WalkCursor(Editor& ed, Walk walk, int times = 1) {
  EditWindow& w = CurrentWindow(ed);
  for (int i = 0; i < times; ++i) walk(w, w.cursor);
}

}  // namespace

void CursorLeft(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  MoveLeft(w, w.cursor, w.PairBefore(w.cursor.offset) ? 2 : 1);
}

void CursorRight(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  MoveRight(w, w.cursor, w.PairAt(w.cursor.offset) ? 2 : 1);
}

void CursorUp(Editor& ed, KeyCode&) {
  WalkCursor(ed, PrevLineStart);
}

void CursorDown(Editor& ed, KeyCode&) {
  WalkCursor(ed, NextLineStart);
}

void PageUp(Editor& ed, KeyCode&) {
  WalkCursor(ed, PrevLineStart, kPageLines);
}

void PageDown(Editor& ed, KeyCode&) {
  WalkCursor(ed, NextLineStart, kPageLines);
}

void CursorHome(Editor& ed, KeyCode&) {
  WalkCursor(ed, LineStart);
}

void CursorEnd(Editor& ed, KeyCode&) {
  WalkCursor(ed, LineEnd);
}

void CursorWordLeft(Editor& ed, KeyCode&) {
  WalkCursor(ed, WordLeft);
}

void CursorWordRight(Editor& ed, KeyCode&) {
  WalkCursor(ed, WordRight);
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
  // Only the CRs from the cursor on are counted, as cursor.line already holds those before it.
  // ComputeColumn reads the new line and offset, so it comes last.
  for (Offset i = w.cursor.offset; i < w.textEnd; ++i)
    if (w.at(i) == kCR) ++w.cursor.line;
  w.cursor.offset = w.textEnd;
  ComputeColumn(w, w.cursor);
}

}  // namespace qz
