// Moving a TextPos over a window's text with its line and column
// kept right. The coordinates, for reference:
//
//   offset   1-based byte index into the text; textEnd holds the ^Z mark
//   line     1 + the CRs before offset
//   column   1 on a line's first byte; 0 on the LF of a CR LF pair
//   top      a position in the line shown on screen row 1; the line starts
//            at top.offset - top.column + 1
//   screen   rows 1 to 24 show lines top.line ... top.line + 23, columns
//            1 to 80 show text columns leftColumn ... leftColumn + 79;
//            row 25 is the status and message line
#pragma once

#include "core/types.h"
#include "text/window.h"

namespace qz {

// LF, CR, space, comma, full stop, colon and semicolon.
bool IsWordDelimiter(Byte c);

void LineStart(const EditWindow& w, TextPos& p);
void LineEnd(const EditWindow& w, TextPos& p);
void ComputeColumn(const EditWindow& w, TextPos& p);
void MoveRight(const EditWindow& w, TextPos& p, uint16_t n);
void MoveLeft(const EditWindow& w, TextPos& p, uint16_t n);
void WordRight(const EditWindow& w, TextPos& p);
void WordLeft(const EditWindow& w, TextPos& p);
void NextLineStart(const EditWindow& w, TextPos& p);
void PrevLineStart(const EditWindow& w, TextPos& p);
// Off the LF of a CR LF pair, where no command leaves the cursor: behind the
// pair, at the next line's start.
void StepOffPairLf(const EditWindow& w, TextPos& p);

}  // namespace qz
