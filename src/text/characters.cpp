// Boundaries and widths from the UTF-8 module, over the bytes of the text
// before its end mark.
#include "text/characters.h"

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

int CharacterCellsAt(const EditWindow& w, Offset at) {
  if (!HoldsCharacters(w) || w.at(at) < 0x80) return 1;
  if (at == 1 && LeadingByteOrderMark(w)) return 0;
  const Offset next = NextCharacter(w, at);
  return CharacterCells(w.text + (at - 1), next - at);
}

uint16_t CellColumn(const EditWindow& w, const TextPos& p) {
  if (!HoldsCharacters(w) || p.column == 0) return p.column;
  Offset at = static_cast<Offset>(p.offset - p.column + 1);
  unsigned cells = 1;
  while (at < p.offset) {
    cells += static_cast<unsigned>(CharacterCellsAt(w, at));
    at = NextCharacter(w, at);
  }
  return static_cast<uint16_t>(cells);
}

Offset OffsetAtCell(const EditWindow& w, Offset lineStart, uint16_t cell) {
  Offset at = lineStart;
  unsigned next = 1;  // the first cell of the character at `at`
  while (at < w.textEnd && w.at(at) != kCR) {
    next += static_cast<unsigned>(CharacterCellsAt(w, at));
    if (next > cell) break;
    at = NextCharacter(w, at);
  }
  return at;
}

}  // namespace qz
