// Every key here keeps the cursor's line and column right by walking it over
// what it writes or removes, never by counting them again.
#include "edit/typing.h"

#include <algorithm>
#include <string>

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "edit/insert.h"
#include "edit/wrap.h"
#include "platform/cp437.h"
#include "text/characters.h"
#include "text/position.h"
#include "text/text_form.h"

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
  if (w.PairBefore(p.offset)) p.column = 1;
  StepOffPairLf(CurrentWindow(ed), p);
}

// With tab spacing 0, Tab goes to the next word start of the line above
// that lies right of p's column: the columns to go, 0 when there is none.
uint16_t ColumnsToWordAbove(const EditWindow& w, const TextPos& p) {
  TextPos q = p;
  PrevLineStart(w, q);
  while (q.column <= p.column && q.line < p.line) WordRight(w, q);
  return q.line < p.line ? q.column - p.column : 0;
}

// With tab spacing 0, Shift+Tab goes back to the nearest word start of the
// line above that lies left of p's column, or else to column 1: the columns
// to go back.
uint16_t ColumnsBackToWordAbove(const EditWindow& w, const TextPos& p) {
  TextPos q = p;
  PrevLineStart(w, q);
  LineEnd(w, q);
  if (q.column > p.column) {
    q.offset = static_cast<Offset>(q.offset - (q.column - p.column));
    q.column = p.column;
  }
  WordLeft(w, q);
  return q.line == p.line - 1 ? p.column - q.column : p.column - 1;
}

// Types a character into a UTF-8 text as its UTF-8 bytes; in overwrite
// mode they take the place of the whole character at the cursor, a letter
// with its marks.
void TypeUtf8(Editor& ed, char32_t code) {
  EditWindow& w = CurrentWindow(ed);
  Byte utf8[4];
  Offset n = static_cast<Offset>(EncodeUtf8(code, utf8));
  Offset at = w.cursor.offset;
  Offset old = 0;
  if (!ed.config.settings.insertMode && w.at(at) != kCR && at < w.textEnd)
    old = static_cast<Offset>(NextCharacter(w, at) - at);
  if (!InsertOrReport(ed, w, at, AsChars(utf8, n))) return;
  if (old > 0) EraseBytes(w, static_cast<Offset>(at + n), old);
  if (n == 1) {
    // An ASCII character over a longer one: a CR or LF may make a line end.
    StepOverTyped(ed, w.cursor, utf8[0]);
  } else {
    w.cursor.offset = static_cast<Offset>(at + n);
    w.cursor.column = static_cast<uint16_t>(w.cursor.column + n);
  }
  if (old == 0 && ed.config.settings.wrapLength != 0 &&
      CellColumn(w, w.cursor) > ed.config.settings.wrapLength)
    WrapWord(ed);
}

}  // namespace

void InsertBlanks(Editor& ed, TextPos& p, uint16_t n) {
  EditWindow& w = CurrentWindow(ed);
  if (!InsertOrReport(ed, w, p.offset, std::string(n, ' '))) return;
  p.offset += n;
  p.column += n;
}

bool LineBreak(Editor& ed, TextPos& p) {
  EditWindow& w = CurrentWindow(ed);
  // The line's leading blanks count only when p stands right of them. In a
  // Unix text its tabs count too, and the new line gets them as they stand.
  const Offset lineStart = static_cast<Offset>(p.offset - (p.column - 1));
  const bool unix = w.form != TextForm::Dos;
  uint16_t leading = 0;
  while (w.at(lineStart + leading) == ' ' || (unix && w.at(lineStart + leading) == '\t')) ++leading;
  uint16_t n = leading >= p.column ? 0 : leading;
  if (!InsertOrReport(ed, w, p.offset, "\r\n")) return false;
  p.offset += 2;
  ++p.line;
  p.column = 1;
  if (!ed.config.settings.autoIndent || n == 0) return true;
  if (!unix) {
    InsertBlanks(ed, p, n);
  } else if (InsertOrReport(ed, w, p.offset,
                            std::string(reinterpret_cast<const char*>(&w.at(lineStart)), n))) {
    p.offset += n;
    p.column += n;
  }
  return true;
}

Outcome TypeCharacter(Editor& ed, KeyCode key) {
  EditWindow& w = CurrentWindow(ed);
  Byte c = static_cast<Byte>(key);
  // A UTF-8 text takes a character beyond ASCII as UTF-8, and overwrites
  // whole characters; one that is not UTF-8 takes none.
  const Offset at = w.cursor.offset;
  // Overwrite, where there is a character of the line to overwrite.
  const bool overwrite = !ed.config.settings.insertMode && at < w.textEnd && w.at(at) != kCR;
  if (w.form == TextForm::UnixUtf8 && (c >= 0x80 || (overwrite && NextCharacter(w, at) - at > 1))) {
    TypeUtf8(ed, c >= 0x80 ? Cp437ToUnicode(c) : c);
    return Outcome::kDone;
  }
  if (c >= 0x80 && w.form == TextForm::UnixBytes) {
    ReportLeftOut(ed, w.form, 1);
    return Outcome::kDone;
  }
  if (c == kEndMark) ShowMessage(ed, "Warning: Inserting end-of-file character");
  if (overwrite) {
    OverwriteBytes(w, w.cursor.offset, AsChars(&c, 1));
    StepOverTyped(ed, w.cursor, c);
    return Outcome::kDone;
  }
  // Insert, and wrap once the character has passed the wrap length.
  if (!InsertOrReport(ed, w, w.cursor.offset, AsChars(&c, 1))) return Outcome::kDone;
  StepOverTyped(ed, w.cursor, c);
  if (ed.config.settings.wrapLength != 0 && CellColumn(w, w.cursor) > ed.config.settings.wrapLength)
    WrapWord(ed);
  return Outcome::kDone;
}

Outcome TypeTypedCharacter(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  const char32_t code = ed.console.typedCharacter;
  // A DOS text takes the picture of a control byte as that byte, but for
  // those that would shape the text.
  if (w.form == TextForm::Dos) {
    if (auto byte = TextByteFor(code, w.form)) return TypeCharacter(ed, *byte);
  }
  if (w.form == TextForm::Dos || w.form == TextForm::UnixBytes) {
    ReportLeftOut(ed, w.form, 1);
    return Outcome::kDone;
  }
  if (w.form == TextForm::Unix && !HoldAsUtf8OrReport(ed, w)) return Outcome::kFailed;
  TypeUtf8(ed, code);
  return Outcome::kDone;
}

Outcome EnterKey(Editor& ed, KeyCode) {
  LineBreak(ed, CurrentWindow(ed).cursor);
  return Outcome::kDone;
}

Outcome TabKey(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  // qz.conf's "tab = tab": in a Unix text, Tab types the TAB byte.
  if (ed.user.tabTypesTab && w.form != TextForm::Dos) {
    KeyCode tab = '\t';
    TypeCharacter(ed, tab);
    return Outcome::kDone;
  }
  const uint16_t spacing = ed.config.settings.tabSpacing;
  // The stops count screen columns, which in a UTF-8 text are not bytes.
  const uint16_t cells = CellColumn(w, w.cursor);
  uint16_t n = spacing == 0 ? ColumnsToWordAbove(w, w.cursor)
                            : static_cast<uint16_t>(spacing - (cells - 1) % spacing);
  // Overwrite mode moves over the line's characters.
  if (!ed.config.settings.insertMode) {
    while (n > 0 && w.at(w.cursor.offset) != kCR && w.cursor.offset < w.textEnd) {
      const int width = CharacterCellsAt(w, w.cursor.offset);
      MoveRight(w, w.cursor,
                static_cast<uint16_t>(NextCharacter(w, w.cursor.offset) - w.cursor.offset));
      n = width >= n ? 0 : static_cast<uint16_t>(n - width);
    }
  }
  // Whatever is left, in either mode, becomes blanks.
  if (n > 0) InsertBlanks(ed, w.cursor, n);
  return Outcome::kDone;
}

Outcome BackTabKey(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  const uint16_t spacing = ed.config.settings.tabSpacing;
  uint16_t n = 0;
  if (spacing == 0) {
    n = ColumnsBackToWordAbove(w, w.cursor);
  } else if (w.cursor.column > spacing) {
    n = static_cast<uint16_t>((w.cursor.column - 1) % spacing);
    if (n == 0) n = spacing;
  } else {
    n = w.cursor.column - 1;
  }
  // Back within the line: nothing is deleted. A UTF-8 text goes back by
  // whole characters until it has gone back as many screen columns.
  if (!HoldsCharacters(w)) {
    w.cursor.offset -= n;
    w.cursor.column -= n;
    return Outcome::kDone;
  }
  const uint16_t goal =
      static_cast<uint16_t>(CellColumn(w, w.cursor) - std::min(n, CellColumn(w, w.cursor)));
  while (w.cursor.column > 1 && CellColumn(w, w.cursor) > std::max<uint16_t>(goal, 1))
    MoveLeft(w, w.cursor,
             static_cast<uint16_t>(w.cursor.offset - PreviousCharacter(w, w.cursor.offset)));
  return Outcome::kDone;
}

Outcome InsKey(Editor& ed, KeyCode) {
  ed.config.settings.insertMode = !ed.config.settings.insertMode;
  return Outcome::kDone;
}

Outcome DelKey(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  if (w.cursor.offset >= w.textEnd) return Outcome::kDone;
  // A whole character: a CR LF pair, or a letter with its marks.
  EraseBytes(w, w.cursor.offset,
             static_cast<Offset>(NextCharacter(w, w.cursor.offset) - w.cursor.offset));
  StepOffPairLf(w, w.cursor);
  return Outcome::kDone;
}

Outcome BackspaceKey(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  // Nothing goes in front of the text, nor its leading byte-order mark.
  if (w.cursor.offset <= 1 || (LeadingByteOrderMark(w) && w.cursor.offset <= 4))
    return Outcome::kDone;
  const uint16_t n = static_cast<uint16_t>(w.cursor.offset - PreviousCharacter(w, w.cursor.offset));
  MoveLeft(w, w.cursor, n);
  EraseBytes(w, w.cursor.offset, n);
  StepOffPairLf(w, w.cursor);
  // Joining the first line shown to the one above leaves the view's top
  // inside a line; the joined line becomes the first one shown.
  if (w.cursor.line < w.top.line) {
    w.top = w.cursor;
    LineStart(w, w.top);
  }
  return Outcome::kDone;
}

}  // namespace qz
