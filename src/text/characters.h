// Characters as the user sees them over a window's text. A UTF-8 Unix text
// is made of whole characters (a base with its combining marks, several
// bytes each); every other form of one byte each. In all forms a CR LF
// pair is one character. Positions keep their byte columns; the cells a
// line takes on the screen are counted here.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "text/window.h"

namespace qz {

// The text is made of UTF-8 characters rather than of bytes.
bool HoldsCharacters(const EditWindow& w);
// The UTF-8 byte-order mark that may open such a text, kept but not shown.
bool LeadingByteOrderMark(const EditWindow& w);

// The offset after the character at `at` (at < textEnd); textEnd at the end.
Offset NextCharacter(const EditWindow& w, Offset at);
// The offset of the character that ends at `at` (at > 1); 1 at the start.
Offset PreviousCharacter(const EditWindow& w, Offset at);
// `at` stands between two characters (the start and textEnd included).
bool CharacterBoundary(const EditWindow& w, Offset at);

// The screen cells the character at `at` takes: 2 for a wide character, 0
// for the leading byte-order mark, 1 for every other one (a byte of a
// code page 437 text, an ill-formed byte, a control, a mark with no base).
int CharacterCellsAt(const EditWindow& w, Offset at);
// The cell column of a position: 1 + the cells of the characters from its
// line's start up to it; 0 on the LF of a CR LF pair. Equals p.column in
// every form but the UTF-8 one.
uint16_t CellColumn(const EditWindow& w, const TextPos& p);
// The offset of the character that covers cell `cell` (from 1) of the line
// that starts at `lineStart`, or of the line's end when the line is
// shorter: where a move to a goal column lands.
Offset OffsetAtCell(const EditWindow& w, Offset lineStart, uint16_t cell);

}  // namespace qz
