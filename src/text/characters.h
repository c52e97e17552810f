// Characters as the user sees them over a window's text. A UTF-8 Unix text
// is made of whole characters (a base with its combining marks, several
// bytes each); every other form of one byte each. In all forms a CR LF
// pair is one character. Positions keep their byte columns; the cells a
// line takes on the screen are counted here. A TAB of a Unix text takes
// the cells up to the next multiple of 8; in a DOS text it is a character
// of one cell like any other.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "text/window.h"

namespace qz {

// The text is made of UTF-8 characters rather than of bytes.
bool HoldsCharacters(const EditWindow& w);
// The UTF-8 byte-order mark that may open such a text, kept but not shown.
bool LeadingByteOrderMark(const EditWindow& w);

// A TAB in the text takes the cells up to the next tab stop.
bool SpreadsTabs(const EditWindow& w);
constexpr unsigned kTabStop = 8;

// The offset after the character at `at` (at < textEnd); textEnd at the end.
Offset NextCharacter(const EditWindow& w, Offset at);
// The offset of the character that ends at `at` (at > 1); 1 at the start.
Offset PreviousCharacter(const EditWindow& w, Offset at);
// `at` stands between two characters (the start and textEnd included).
bool CharacterBoundary(const EditWindow& w, Offset at);

// The screen cells the character at `at` takes: 2 for a wide character, 0
// for the leading byte-order mark, 1 to 8 for a TAB of a Unix text (up to
// the next tab stop from where it stands on its line), 1 for every other
// one (a byte of a code page 437 text, an ill-formed byte, a control, a
// mark with no base).
int CharacterCellsAt(const EditWindow& w, Offset at);

// The character at `at` as a walk along a line meets it, starting on cell
// `cell` (from 1): where the next one starts and the cells it takes.
struct CharacterSpan {
  Offset next;
  int cells;
};
CharacterSpan CharacterOnCell(const EditWindow& w, Offset at, unsigned cell);

// The cell column of a position: 1 + the cells of the characters from its
// line's start up to it; 0 on the LF of a CR LF pair. On a TAB, the TAB's
// first cell; at most 65,535. Equals p.column in a DOS text, and in a code
// page 437 Unix text on a line without a TAB before the position.
uint16_t CellColumn(const EditWindow& w, const TextPos& p);
// The offset of the character that covers cell `cell` (from 1) of the line
// that starts at `lineStart`, or of the line's end when the line is
// shorter: where a move to a goal column lands (on the TAB whose blanks
// hold the cell).
Offset OffsetAtCell(const EditWindow& w, Offset lineStart, uint16_t cell);

}  // namespace qz
