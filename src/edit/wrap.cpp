// Laying text out against the wrap length: word wrap while typing, Alt+F
// paragraph formatting, Alt+J right justification and Alt+C centring.
#include "edit/wrap.h"

#include "console/errors.h"
#include "core/editor.h"
#include "edit/typing.h"
#include "text/position.h"

namespace qz {

namespace {

// True when nothing but blanks stands on p's line in front of p.
bool OnlyBlanksBefore(const EditWindow& w, const TextPos& p) {
  for (Offset i = static_cast<Offset>(p.offset - (p.column - 1)); i < p.offset; ++i)
    if (w.at(i) != ' ') return false;
  return true;
}

// The number of blanks right in front of offset `at`, counted back no
// further than `floor`.
uint16_t BlanksBefore(const EditWindow& w, int at, int floor) {
  uint16_t k = 0;
  while (at - 1 - k >= floor && w.at(static_cast<Offset>(at - 1 - k)) == ' ') ++k;
  return k;
}

}  // namespace

void WrapWord(Editor& ed) {
  EditWindow& w = CurrentWindow(ed);
  // 1.
  const TextPos typed = w.cursor;
  TextPos typing = w.cursor;
  // 2.
  WordLeft(w, w.cursor);
  // A word with only blanks in front of it on its line gains nothing from a
  // break when it is too long for a line of its own or auto-indent gives the
  // new line the same blanks back: each further character would break again
  // and leave a blank line behind. Such a word stays, as does a delimiter
  // typed where no word stands before it on the line.
  const bool ownLine =
      OnlyBlanksBefore(w, w.cursor) &&
      (ed.settings.autoIndent || typing.offset - w.cursor.offset >= ed.settings.wrapLength);
  if (w.cursor.line != typing.line || ownLine) {
    w.cursor = typed;
    return;
  }
  // 3. One blank in front of the word goes; other delimiters stay.
  bool blankRemoved = false;
  if (w.cursor.offset > 1 && w.at(static_cast<Offset>(w.cursor.offset - 1)) == ' ') {
    DeleteText(ed, static_cast<Offset>(w.cursor.offset - 1), 1);
    --w.cursor.offset;
    --w.cursor.column;
    --typing.offset;
    blankRemoved = true;
  }
  // 4.
  const TextPos breakPos = w.cursor;
  // 5.
  if (!LineBreak(ed, w.cursor)) {
    // No room for the line end: the blank goes back, or two words would run
    // together.
    if (blankRemoved && OpenRoom(ed, breakPos.offset, 1)) w.at(breakPos.offset) = ' ';
    w.cursor = typed;
    return;
  }
  // 6.
  MoveRight(w, w.cursor, static_cast<uint16_t>(typing.offset - breakPos.offset));
  // 7.
  LineStart(w, w.top);
}

void FormatParagraph(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  const uint16_t wrap = ed.settings.wrapLength;
  // 1.
  if (wrap == 0) {
    ReportError(ed, Error::NotInWrapMode);
    return;
  }
  TextPos& c = w.cursor;
  // 2. On a delimiter formatting starts at the next word.
  if (IsWordDelimiter(w.at(c.offset))) WordRight(w, c);
  // 3.
  TextPos q = c;
  WordRight(w, q);
  // 4. c is the start of a word, q the start of the word after it.
  for (;;) {
    // 4.1 The paragraph ends between the two words.
    if (q.line - c.line >= 2 || c.offset >= w.textEnd) break;
    // 4.2 Join the lines: their line end becomes blanks.
    if (q.line > c.line) {
      Offset end = static_cast<Offset>(q.offset - q.column);
      w.at(end) = ' ';
      if (w.at(static_cast<Offset>(end - 1)) == kCR) w.at(static_cast<Offset>(end - 1)) = ' ';
      w.changed = true;
      --q.line;
      q.column = static_cast<uint16_t>(q.offset - c.offset + c.column);
    }
    // 4.3 Only the byte right in front of q stays of the blanks there.
    uint16_t k = BlanksBefore(w, q.offset - 1, c.offset);
    if (k > 0) {
      DeleteText(ed, static_cast<Offset>(q.offset - k - 1), k);
      q.offset = static_cast<Offset>(q.offset - k);
      q.column = static_cast<uint16_t>(q.column - k);
    }
    // 4.4 The word at c, with its delimiters, does not end before wrap.
    if (q.column > wrap) {
      LineBreak(ed, c);
      WordRight(w, c);
      q = c;
    } else {
      c = q;
    }
    // 4.5
    WordRight(w, q);
  }
  // 5. The paragraph's last line loses its trailing blanks.
  if (c.offset < w.textEnd) {
    q = c;
    LineEnd(w, q);
    uint16_t k = BlanksBefore(w, q.offset, c.offset);
    q.offset = static_cast<Offset>(q.offset - k);
    q.column = static_cast<uint16_t>(q.column - k);
    DeleteText(ed, q.offset, k);
    if (q.column > wrap) LineBreak(ed, c);
  }
  // 6. On to the next paragraph, so that Alt+F can be repeated.
  WordRight(w, c);
}

void AlignLine(Editor& ed, KeyCode& key) {
  EditWindow& w = CurrentWindow(ed);
  const uint16_t wrap = ed.settings.wrapLength;
  // 1.
  if (wrap == 0) {
    ReportError(ed, Error::NotInWrapMode);
    return;
  }
  // 2. Trailing blanks go.
  LineEnd(w, w.cursor);
  uint16_t k = 0;
  while (k < w.cursor.column - 1 && w.at(static_cast<Offset>(w.cursor.offset - 1 - k)) == ' ') ++k;
  w.cursor.offset = static_cast<Offset>(w.cursor.offset - k);
  w.cursor.column = static_cast<uint16_t>(w.cursor.column - k);
  DeleteText(ed, w.cursor.offset, k);
  uint16_t length = static_cast<uint16_t>(w.cursor.column - 1);
  // 3. Leading blanks go.
  LineStart(w, w.cursor);
  k = 0;
  while (w.at(static_cast<Offset>(w.cursor.offset + k)) == ' ') ++k;
  DeleteText(ed, w.cursor.offset, k);
  StepOffPairLf(ed, w.cursor);
  length = static_cast<uint16_t>(length - k);
  // 4.
  uint16_t room = length < wrap ? static_cast<uint16_t>(wrap - length) : 0;
  if (key == key::kAltC) room = static_cast<uint16_t>(room / 2);
  // 5.
  if (room > 0) InsertBlanks(ed, w.cursor, room);
}

}  // namespace qz
