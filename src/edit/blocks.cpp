// A block is never stored: it is the bytes between the mark and the cursor
// as they stand when a key needs it.
#include "edit/blocks.h"

#include <algorithm>

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "edit/insert.h"
#include "edit/typing.h"
#include "text/characters.h"
#include "text/position.h"
#include "text/text_form.h"

namespace qz {

bool CopyBlock(Editor& ed) {
  EditWindow& w = CurrentWindow(ed);
  if (w.blockMark == 0) {
    ReportError(ed, Error::NoBlock);
    return false;
  }
  // A refused block leaves the buffer as it was.
  BlockRange b = BlockOf(w);
  if (b.hi - b.lo > kPasteBufferSize) {
    ReportError(ed, Error::BlockTooLarge);
    return false;
  }
  ed.paste.pasteLength = b.hi - b.lo;
  std::copy_n(&w.at(b.lo), ed.paste.pasteLength, ed.paste.pasteBuffer);
  ed.paste.pasteHoldsUtf8 = HoldsCharacters(w);
  return true;
}

void DeleteBlock(Editor& ed) {
  EditWindow& w = CurrentWindow(ed);
  if (w.blockMark == 0) return;
  // Walk the cursor back to the mark so its line and column stay right,
  // and let the block run from the cursor to the mark.
  if (w.blockMark < w.cursor.offset) {
    const Offset end = w.cursor.offset;
    MoveLeft(w, w.cursor, end - w.blockMark);
    w.blockMark = end;
  }
  EraseBytes(w, w.cursor.offset, w.blockMark - w.cursor.offset);
  w.blockMark = 0;
  // A block that started on the LF of a pair leaves the cursor on a byte
  // of its own line, and one between a lone CR and an LF makes a pair that
  // the cursor goes behind.
  ComputeColumn(w, w.cursor);
  StepOffPairLf(w, w.cursor);
}

void PasteBlock(Editor& ed) {
  EditWindow& w = CurrentWindow(ed);
  const std::string_view bytes = AsChars(ed.paste.pasteBuffer, ed.paste.pasteLength);
  if (ed.paste.pasteHoldsUtf8 == HoldsCharacters(w)) {
    InsertOrReport(ed, w, w.cursor.offset, bytes);
    return;
  }
  // The block came from a text that holds its characters otherwise: each
  // character as this text holds it, and those it cannot hold left out
  // with a message. A Unix text in code page 437 becomes a UTF-8 text
  // rather than lose one.
  const std::string block(bytes);
  if (ed.paste.pasteHoldsUtf8 && w.form == TextForm::Unix && NeedsUtf8(block)) {
    if (HoldAsUtf8OrReport(ed, w)) InsertOrReport(ed, w, w.cursor.offset, bytes);
    return;
  }
  PastedText pasted = BytesInForm(block, ed.paste.pasteHoldsUtf8, w.form);
  if (!InsertOrReport(ed, w, w.cursor.offset, pasted.bytes)) return;
  if (pasted.leftOut > 0) ReportLeftOut(ed, w.form, pasted.leftOut);
}

Outcome SetMarkCommand(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  w.blockMark = w.cursor.offset;
  return Outcome::kDone;
}

Outcome EraseMarkCommand(Editor& ed, KeyCode) {
  CurrentWindow(ed).blockMark = 0;
  return Outcome::kDone;
}

Outcome CutCommand(Editor& ed, KeyCode) {
  if (CopyBlock(ed)) DeleteBlock(ed);
  return Outcome::kDone;
}

Outcome DeleteBlockCommand(Editor& ed, KeyCode) {
  DeleteBlock(ed);
  return Outcome::kDone;
}

Outcome CopyCommand(Editor& ed, KeyCode) {
  if (!CopyBlock(ed)) return Outcome::kDone;
  CurrentWindow(ed).blockMark = 0;
  ShowMessage(ed, "Block copied into paste buffer");
  return Outcome::kDone;
}

Outcome CompareBlockCommand(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  if (w.blockMark == 0) {
    ReportError(ed, Error::NoBlock);
    return Outcome::kFailed;
  }
  // Exact bytes; a block equal only to the start of the buffer differs.
  BlockRange b = BlockOf(w);
  bool equal = b.hi - b.lo == ed.paste.pasteLength &&
               std::equal(&w.at(b.lo), &w.at(b.lo) + ed.paste.pasteLength, ed.paste.pasteBuffer);
  ShowMessage(ed, equal ? "Block is equal to paste buffer" : "Block is not equal to paste buffer");
  return Outcome::kDone;
}

Outcome PasteCommand(Editor& ed, KeyCode) {
  PasteBlock(ed);
  return Outcome::kDone;
}

}  // namespace qz
