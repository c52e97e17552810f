// Small commands at the cursor: Alt+L deletes the line, Alt+W deletes to
// the next word, Alt+T swaps the case of the letters in the block.
#include "edit/lines.h"

#include <algorithm>

#include "console/errors.h"
#include "core/editor.h"
#include "edit/typing.h"
#include "text/position.h"

namespace qz {

namespace {

// The ASCII letters only; the accented letters of the upper half keep
// their case.
bool IsCaseLetter(Byte b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

}  // namespace

void DeleteLine(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  // 1.
  LineStart(w, w.cursor);
  // 2.
  TextPos q = w.cursor;
  NextLineStart(w, q);
  // 3.
  DeleteText(ed, w.cursor.offset, static_cast<Offset>(q.offset - w.cursor.offset));
  StepOffPairLf(ed, w.cursor);
}

void DeleteWord(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  // 1.
  TextPos q = w.cursor;
  WordRight(w, q);
  // 2. The next word lies on a later line: the rest of this line goes and
  // its line end stays, unless the cursor stands on that line end.
  if (q.line > w.cursor.line) {
    q = w.cursor;
    NextLineStart(w, q);
    // A CR LF pair is stepped back over as one line end, a lone CR alone.
    bool pair = w.at(static_cast<Offset>(q.offset - 1)) == kLF;
    Offset lineEnd = static_cast<Offset>(q.offset - (pair ? 2 : 1));
    if (lineEnd > w.cursor.offset) q.offset = lineEnd;
  }
  // 3.
  DeleteText(ed, w.cursor.offset, static_cast<Offset>(q.offset - w.cursor.offset));
  StepOffPairLf(ed, w.cursor);
}

void SwapCase(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  // 1.
  if (w.blockMark == 0) {
    ReportError(ed, Error::NoBlock);
    return;
  }
  // 2.
  Offset lo = std::min(w.blockMark, w.cursor.offset);
  Offset hi = std::max(w.blockMark, w.cursor.offset);
  // 3.
  for (Offset i = lo; i < hi; ++i) {
    if (IsCaseLetter(w.at(i))) {
      w.at(i) ^= 0x20;
      w.changed = true;
    }
  }
}

}  // namespace qz
