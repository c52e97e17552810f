// Lines are broken only in front of a word and joined only by turning their
// line end into blanks, so every word stays whole.
#include "edit/wrap.h"

#include "console/errors.h"
#include "core/editor.h"
#include "edit/typing.h"
#include "text/characters.h"
#include "text/position.h"

namespace qz {

namespace {

// True when nothing but blanks stands on p's line in front of p (or tabs,
// in a Unix text, whose line breaks copy them).
bool OnlyBlanksBefore(const EditWindow& w, const TextPos& p) {
  for (Offset i = static_cast<Offset>(p.offset - (p.column - 1)); i < p.offset; ++i)
    if (w.at(i) != ' ' && (w.form == TextForm::Dos || w.at(i) != '\t')) return false;
  return true;
}

// The number of blanks right in front of offset `at`, counted back no
// further than `floor`.
uint16_t BlanksBefore(const EditWindow& w, int at, int floor) {
  uint16_t k = 0;
  while (at - 1 - k >= floor && w.at(static_cast<Offset>(at - 1 - k)) == ' ') ++k;
  return k;
}

// Deletes the blanks right in front of p, back no further than `floor`, and
// moves p back over them.
void DeleteBlanksBefore(Editor& ed, TextPos& p, int floor) {
  const uint16_t k = BlanksBefore(CurrentWindow(ed), p.offset, floor);
  p.offset -= k;
  p.column -= k;
  EraseBytes(CurrentWindow(ed), p.offset, k);
}

}  // namespace

void WrapWord(Editor& ed) {
  EditWindow& w = CurrentWindow(ed);
  // `typed` is where the cursor goes back to when nothing breaks; `typing`
  // follows the typed character while the bytes in front of it move.
  const TextPos typed = w.cursor;
  TextPos typing = w.cursor;
  // Back to the start of the word being typed, or of the word before a
  // typed delimiter.
  WordLeft(w, w.cursor);
  // A word with only blanks in front of it on its line gains nothing from a
  // break when it is too long for a line of its own or auto-indent gives the
  // new line the same blanks back: each further character would break again
  // and leave a blank line behind. Such a word stays, as does a delimiter
  // typed where no word stands before it on the line.
  const bool ownLine =
      OnlyBlanksBefore(w, w.cursor) &&
      (ed.config.settings.autoIndent ||
       CellColumn(w, typing) - CellColumn(w, w.cursor) >= ed.config.settings.wrapLength);
  if (w.cursor.line != typing.line || ownLine) {
    w.cursor = typed;
    return;
  }
  // One blank in front of the word goes; other delimiters stay.
  bool blankRemoved = false;
  if (w.cursor.offset > 1 && w.at(w.cursor.offset - 1) == ' ') {
    EraseBytes(w, w.cursor.offset - 1, 1);
    --w.cursor.offset;
    --w.cursor.column;
    --typing.offset;
    blankRemoved = true;
  }
  // The line breaks in front of the word.
  const TextPos breakPos = w.cursor;
  if (!LineBreak(ed, w.cursor)) {
    // No room for the line end: the blank goes back, or two words would run
    // together.
    if (blankRemoved) InsertBytes(w, breakPos.offset, " ");
    w.cursor = typed;
    return;
  }
  // Over the word again, to stand behind the typed character on the new
  // line; the view's top goes to the start of its line.
  MoveRight(w, w.cursor, typing.offset - breakPos.offset);
  LineStart(w, w.top);
}

Outcome FormatParagraph(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  const uint16_t wrap = ed.config.settings.wrapLength;
  if (wrap == 0) {
    ReportError(ed, Error::NotInWrapMode);
    return Outcome::kFailed;
  }
  TextPos& c = w.cursor;
  // On a delimiter formatting starts at the next word.
  if (IsWordDelimiter(w.at(c.offset))) WordRight(w, c);
  // c is the start of a word, q the start of the word after it.
  TextPos q = c;
  WordRight(w, q);
  for (;;) {
    // The paragraph ends between the two words.
    if (q.line - c.line >= 2 || c.offset >= w.textEnd) break;
    // Join the lines: their line end becomes blanks.
    if (q.line > c.line) {
      const Offset end = q.offset - q.column;
      if (w.at(end - 1) == kCR)
        OverwriteBytes(w, end - 1, "  ");
      else
        OverwriteBytes(w, end, " ");
      --q.line;
      q.column = static_cast<uint16_t>(q.offset - c.offset + c.column);
    }
    // Only the byte right in front of q stays of the blanks there.
    const uint16_t k = BlanksBefore(w, q.offset - 1, c.offset);
    if (k > 0) {
      EraseBytes(w, static_cast<Offset>(q.offset - k - 1), k);
      q.offset -= k;
      q.column -= k;
    }
    // The word at c, with its delimiters, does not end before wrap.
    if (CellColumn(w, q) > wrap) {
      LineBreak(ed, c);
      WordRight(w, c);
      q = c;
    } else {
      c = q;
    }
    WordRight(w, q);
  }
  // The paragraph's last line loses its trailing blanks.
  if (c.offset < w.textEnd) {
    q = c;
    LineEnd(w, q);
    DeleteBlanksBefore(ed, q, c.offset);
    if (CellColumn(w, q) > wrap) LineBreak(ed, c);
  }
  // On to the next paragraph, so that Alt+F can be repeated.
  WordRight(w, c);
  return Outcome::kDone;
}

Outcome AlignLine(Editor& ed, KeyCode key) {
  EditWindow& w = CurrentWindow(ed);
  const uint16_t wrap = ed.config.settings.wrapLength;
  if (wrap == 0) {
    ReportError(ed, Error::NotInWrapMode);
    return Outcome::kFailed;
  }
  // Trailing blanks go.
  LineEnd(w, w.cursor);
  DeleteBlanksBefore(ed, w.cursor, w.cursor.offset - (w.cursor.column - 1));
  uint16_t length = CellColumn(w, w.cursor) - 1;
  // Leading blanks go.
  LineStart(w, w.cursor);
  uint16_t k = 0;
  while (w.at(w.cursor.offset + k) == ' ') ++k;
  EraseBytes(w, w.cursor.offset, k);
  StepOffPairLf(w, w.cursor);
  length -= k;
  // Alt+J puts all the room left of the wrap length in front of the line,
  // Alt+C half of it.
  uint16_t room = length < wrap ? wrap - length : 0;
  if (key == key::kAltC) room /= 2;
  if (room > 0) InsertBlanks(ed, w.cursor, room);
  return Outcome::kDone;
}

}  // namespace qz
