// Boundaries and widths from the UTF-8 module, over the bytes of the text
// before its end mark.
#include "text/characters.h"

#include <algorithm>

#include "platform/utf8.h"

namespace qz {

namespace {

const uint8_t* Begin(const EditWindow& w) {
  return w.text;
}
const uint8_t* End(const EditWindow& w) {
  return w.text + (w.textEnd - 1);
}

}  // namespace

bool HoldsCharacters(const EditWindow& w) {
  return w.form == TextForm::UnixUtf8;
}

bool LeadingByteOrderMark(const EditWindow& w) {
  return HoldsCharacters(w) && w.textEnd > 3 && w.at(1) == 0xEF && w.at(2) == 0xBB &&
         w.at(3) == 0xBF;
}

Offset NextCharacter(const EditWindow& w, Offset at) {
  if (at >= w.textEnd) return w.textEnd;
  if (w.PairAt(at)) return static_cast<Offset>(at + 2);
  if (!HoldsCharacters(w) || w.at(at) < 0x80) {
    // An ASCII byte joins with what follows only as the base of marks.
    if (!HoldsCharacters(w) || at + 1 >= w.textEnd || w.at(at + 1) < 0x80)
      return static_cast<Offset>(at + 1);
  }
  return static_cast<Offset>(NextCharacterEnd(Begin(w), End(w), at - 1u) + 1);
}

Offset PreviousCharacter(const EditWindow& w, Offset at) {
  if (at <= 1) return 1;
  if (w.PairBefore(at)) return static_cast<Offset>(at - 2);
  if (!HoldsCharacters(w) || (w.at(at - 1) < 0x80 && (at == 2 || w.at(at - 2) < 0x80)))
    return static_cast<Offset>(at - 1);
  return static_cast<Offset>(PreviousCharacterStart(Begin(w), End(w), at - 1u) + 1);
}

bool CharacterBoundary(const EditWindow& w, Offset at) {
  if (at <= 1 || at >= w.textEnd) return true;
  if (w.PairBefore(at + 1)) return false;  // between CR and LF
  if (!HoldsCharacters(w)) return true;
  // From the nearest ASCII byte before, which starts a character, forward.
  Offset from = static_cast<Offset>(at - 1);
  while (from > 1 && w.at(from) >= 0x80) --from;
  if (w.PairBefore(from + 1)) --from;
  while (from < at) from = NextCharacter(w, from);
  return from == at;
}

namespace {

// The start of the line that holds `at`: after a CR LF pair, or after a CR
// alone.
Offset LineStartOf(const EditWindow& w, Offset at) {
  while (at > 1 && !w.PairBefore(at) && !(w.at(at - 1) == kCR && !w.PairAt(at - 1))) --at;
  return at;
}

// The cells up to the next tab stop from cell `cell`.
int TabCells(unsigned cell) {
  return static_cast<int>(kTabStop - (cell - 1) % kTabStop);
}

}  // namespace

bool SpreadsTabs(const EditWindow& w) {
  return w.form != TextForm::Dos;
}

CharacterSpan CharacterOnCell(const EditWindow& w, Offset at, unsigned cell) {
  const Byte b = w.at(at);
  if (b == '\t' && SpreadsTabs(w)) return {static_cast<Offset>(at + 1), TabCells(cell)};
  const Offset next = NextCharacter(w, at);
  if (!HoldsCharacters(w) || (b < 0x80 && next == at + 1)) return {next, 1};
  if (at == 1 && LeadingByteOrderMark(w)) return {next, 0};
  return {next, CharacterCells(w.text + (at - 1), next - at)};
}

int CharacterCellsAt(const EditWindow& w, Offset at) {
  if (w.at(at) == '\t' && SpreadsTabs(w)) {
    const TextPos p{at, 1, static_cast<uint16_t>(at - LineStartOf(w, at) + 1)};
    return TabCells(CellColumn(w, p));
  }
  if (!HoldsCharacters(w) || w.at(at) < 0x80) return 1;
  return CharacterOnCell(w, at, 1).cells;
}

uint16_t CellColumn(const EditWindow& w, const TextPos& p) {
  if (!SpreadsTabs(w) || p.column == 0) return p.column;
  const Offset start = static_cast<Offset>(p.offset - p.column + 1);
  // A line start of nothing but single cells, the most common case, is
  // told by its bytes alone.
  const Byte* b = w.text + (start - 1);
  const Byte* end = w.text + (p.offset - 1);
  while (b < end && *b != '\t' && (*b < 0x80 || !HoldsCharacters(w))) ++b;
  if (b == end) return p.column;
  Offset at = start;
  unsigned cells = 1;
  while (at < p.offset) {
    const CharacterSpan c = CharacterOnCell(w, at, cells);
    cells += static_cast<unsigned>(c.cells);
    at = c.next;
  }
  // A line of more than 8,191 TABs runs past the last column a view can
  // start at; its far end counts as that column.
  return static_cast<uint16_t>(std::min(cells, 65535u));
}

Offset OffsetAtCell(const EditWindow& w, Offset lineStart, uint16_t cell) {
  Offset at = lineStart;
  unsigned next = 1;  // the first cell of the character at `at`
  while (at < w.textEnd && w.at(at) != kCR) {
    const CharacterSpan c = CharacterOnCell(w, at, next);
    next += static_cast<unsigned>(c.cells);
    if (next > cell) break;
    at = c.next;
  }
  return at;
}

}  // namespace qz
