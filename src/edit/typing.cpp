// Typing and deleting at the cursor: characters in insert and overwrite
// mode, Backspace, Del, Enter, Tab, Shift+Tab and Ins, with the shared
// InsertBlanks and LineBreak.
#include "edit/typing.h"

#include <cstring>

#include "console/prompts.h"
#include "core/editor.h"
#include "edit/wrap.h"
#include "text/position.h"

namespace qz {

namespace {

// Moves p behind the byte c just written at p: a CR starts a new line.
void StepOverTyped(Editor& ed, TextPos& p, Byte c) {
  const EditWindow& w = CurrentWindow(ed);
  ++p.offset;
  if (c == kCR) {
    ++p.line;
    p.column = 1;
  } else {
    ++p.column;
  }
  // An LF written behind a lone CR completes a CR LF pair, which counts as
  // one line end: the next line starts right behind it.
  if (c == kLF && p.offset > 2 && w.at(static_cast<Offset>(p.offset - 2)) == kCR) p.column = 1;
  StepOffPairLf(ed, p);
}

}  // namespace

void InsertBlanks(Editor& ed, TextPos& p, uint16_t n) {
  EditWindow& w = CurrentWindow(ed);
  // 1.
  if (!OpenRoom(ed, p.offset, n)) return;
  // 2.
  std::memset(&w.at(p.offset), ' ', n);
  // 3.
  p.offset = static_cast<Offset>(p.offset + n);
  p.column = static_cast<uint16_t>(p.column + n);
}

bool LineBreak(Editor& ed, TextPos& p) {
  EditWindow& w = CurrentWindow(ed);
  // 1. The line's leading blanks count only when p stands right of them.
  Offset lineStart = static_cast<Offset>(p.offset - (p.column - 1));
  uint16_t leading = 0;
  while (w.at(static_cast<Offset>(lineStart + leading)) == ' ') ++leading;
  uint16_t n = leading >= p.column ? 0 : leading;
  // 2.
  if (!OpenRoom(ed, p.offset, 2)) return false;
  // 3.
  w.at(p.offset) = kCR;
  w.at(static_cast<Offset>(p.offset + 1)) = kLF;
  p.offset = static_cast<Offset>(p.offset + 2);
  ++p.line;
  p.column = 1;
  // 4.
  if (ed.settings.autoIndent) InsertBlanks(ed, p, n);
  return true;
}

void StepOffPairLf(Editor& ed, TextPos& p) {
  const EditWindow& w = CurrentWindow(ed);
  if (p.offset > 1 && p.offset < w.textEnd && w.at(p.offset) == kLF &&
      w.at(static_cast<Offset>(p.offset - 1)) == kCR) {
    ++p.offset;
    p.column = 1;
  }
}

void TypeCharacter(Editor& ed, KeyCode& key) {
  EditWindow& w = CurrentWindow(ed);
  Byte c = static_cast<Byte>(key);
  // 1.
  if (c == kEndMark) ShowMessage(ed, "Warning: Inserting end-of-file character");
  // 2. Overwrite, where there is a character of the line to overwrite.
  if (!ed.settings.insertMode && w.at(w.cursor.offset) != kCR && w.cursor.offset < w.textEnd) {
    w.at(w.cursor.offset) = c;
    StepOverTyped(ed, w.cursor, c);
    w.changed = true;
    return;
  }
  // 3. Insert.
  if (!OpenRoom(ed, w.cursor.offset, 1)) return;
  w.at(w.cursor.offset) = c;
  StepOverTyped(ed, w.cursor, c);
  if (ed.settings.wrapLength != 0 && w.cursor.column > ed.settings.wrapLength) WrapWord(ed);
}

void EnterKey(Editor& ed, KeyCode&) {
  LineBreak(ed, CurrentWindow(ed).cursor);
}

void TabKey(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  const uint16_t spacing = ed.settings.tabSpacing;
  // 1. n, the columns to advance.
  uint16_t n = 0;
  if (spacing == 0) {
    // The next word start of the line above, right of the cursor's column.
    TextPos remembered = w.cursor;
    PrevLineStart(w, w.cursor);
    while (w.cursor.column <= remembered.column && w.cursor.line < remembered.line)
      WordRight(w, w.cursor);
    if (w.cursor.line < remembered.line)
      n = static_cast<uint16_t>(w.cursor.column - remembered.column);
    w.cursor = remembered;
  } else {
    n = static_cast<uint16_t>(spacing - (w.cursor.column - 1) % spacing);
  }
  // 2. Overwrite mode moves over the line's characters.
  if (!ed.settings.insertMode) {
    while (n > 0 && w.at(w.cursor.offset) != kCR && w.cursor.offset < w.textEnd) {
      ++w.cursor.offset;
      ++w.cursor.column;
      --n;
    }
  }
  // 3.
  if (n > 0) InsertBlanks(ed, w.cursor, n);
}

void BackTabKey(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  const uint16_t spacing = ed.settings.tabSpacing;
  // 1. n, the columns to go back.
  uint16_t n = 0;
  if (spacing == 0) {
    // The nearest word start of the line above, left of the cursor's column.
    TextPos remembered = w.cursor;
    PrevLineStart(w, w.cursor);
    LineEnd(w, w.cursor);
    if (w.cursor.column > remembered.column) {
      w.cursor.offset =
          static_cast<Offset>(w.cursor.offset - (w.cursor.column - remembered.column));
      w.cursor.column = remembered.column;
    }
    WordLeft(w, w.cursor);
    if (w.cursor.line == remembered.line - 1)
      n = static_cast<uint16_t>(remembered.column - w.cursor.column);
    else
      n = static_cast<uint16_t>(remembered.column - 1);
    w.cursor = remembered;
  } else if (w.cursor.column > spacing) {
    n = static_cast<uint16_t>((w.cursor.column - 1) % spacing);
    if (n == 0) n = spacing;
  } else {
    n = static_cast<uint16_t>(w.cursor.column - 1);
  }
  // 2.
  w.cursor.offset = static_cast<Offset>(w.cursor.offset - n);
  w.cursor.column = static_cast<uint16_t>(w.cursor.column - n);
}

void InsKey(Editor& ed, KeyCode&) {
  ed.settings.insertMode = !ed.settings.insertMode;
}

void DelKey(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  if (w.cursor.offset >= w.textEnd) return;
  bool pair = w.at(w.cursor.offset) == kCR && w.at(static_cast<Offset>(w.cursor.offset + 1)) == kLF;
  DeleteText(ed, w.cursor.offset, pair ? 2 : 1);
  StepOffPairLf(ed, w.cursor);
}

void BackspaceKey(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  const Offset at = w.cursor.offset;
  if (at <= 1) return;
  bool pair = at > 2 && w.at(static_cast<Offset>(at - 2)) == kCR &&
              w.at(static_cast<Offset>(at - 1)) == kLF;
  uint16_t n = pair ? 2 : 1;
  MoveLeft(w, w.cursor, n);
  DeleteText(ed, w.cursor.offset, n);
  StepOffPairLf(ed, w.cursor);
  // Joining the first line shown to the one above leaves the view's top
  // inside a line; the joined line becomes the first one shown.
  if (w.cursor.line < w.top.line) {
    w.top = w.cursor;
    LineStart(w, w.top);
  }
}

}  // namespace qz
