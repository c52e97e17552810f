// The deletions end on a line or word boundary found by the position walks;
// the case swap works on the block's bytes in place.
#include "edit/lines.h"

#include <algorithm>
#include <string>

#include "console/errors.h"
#include "core/editor.h"
#include "edit/blocks.h"
#include "edit/typing.h"
#include "platform/utf8.h"
#include "text/characters.h"
#include "text/position.h"

namespace qz {

namespace {

// The ASCII letters only; the accented letters of the upper half keep
// their case.
bool IsCaseLetter(Byte b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// The letters of UTF-8 text in the other case, each where its other case
// takes as many bytes (so no character changes its length); true when one
// changed.
bool SwapCharacterCases(std::string& s) {
  bool any = false;
  const Byte* b = reinterpret_cast<const Byte*>(s.data());
  for (size_t i = 0; i < s.size();) {
    Utf8Decoded c = DecodeUtf8Prefix(b + i, s.size() - i);
    const size_t length = std::max<size_t>(c.length, 1);
    if (c.status == Utf8Status::kValid) {
      const char32_t upper = ToUpper(c.code);
      const char32_t other = upper != c.code ? upper : ToLower(c.code);
      Byte bytes[4];
      if (other != c.code && EncodeUtf8(other, bytes) == length) {
        std::copy(bytes, bytes + length, s.begin() + static_cast<long>(i));
        any = true;
      }
    }
    i += length;
  }
  return any;
}

}  // namespace

Outcome DeleteLine(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  // From the start of the line to the start of the next, line end included.
  LineStart(w, w.cursor);
  TextPos q = w.cursor;
  NextLineStart(w, q);
  EraseBytes(w, w.cursor.offset, q.offset - w.cursor.offset);
  StepOffPairLf(w, w.cursor);
  return Outcome::kDone;
}

Outcome DeleteWord(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  TextPos q = w.cursor;
  WordRight(w, q);
  // The next word lies on a later line: the rest of this line goes and
  // its line end stays, unless the cursor stands on that line end.
  if (q.line > w.cursor.line) {
    q = w.cursor;
    NextLineStart(w, q);
    // A CR LF pair is stepped back over as one line end, a lone CR alone.
    const Offset lineEnd = static_cast<Offset>(q.offset - (w.PairBefore(q.offset) ? 2 : 1));
    if (lineEnd > w.cursor.offset) q.offset = lineEnd;
  }
  EraseBytes(w, w.cursor.offset, q.offset - w.cursor.offset);
  StepOffPairLf(w, w.cursor);
  return Outcome::kDone;
}

Outcome SwapCase(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  if (w.blockMark == 0) {
    ReportError(ed, Error::NoBlock);
    return Outcome::kFailed;
  }
  const BlockRange b = BlockOf(w);
  std::string swapped(reinterpret_cast<const char*>(&w.at(b.lo)), b.hi - b.lo);
  bool any = false;
  if (HoldsCharacters(w)) {
    any = SwapCharacterCases(swapped);
  } else {
    for (char& c : swapped) {
      if (IsCaseLetter(static_cast<Byte>(c))) {
        c ^= 0x20;
        any = true;
      }
    }
  }
  // A block without a letter is no change.
  if (any) OverwriteBytes(w, b.lo, swapped);
  return Outcome::kDone;
}

}  // namespace qz
