// The screen toolkit: copies into and out of video memory, saved screen
// rectangles, frames, cleared areas, and the cursor with its shapes and the
// attribute cursor.
#pragma once

#include <string>

#include "core/types.h"

namespace qz {

struct Editor;

// frameChars: top-left, top, top-right, right, bottom-right, bottom,
// bottom-left, left. Single lines top and left, double right and bottom.
constexpr Byte kFrameChars[8] = {0xDA, 0xC4, 0xB7, 0xBA, 0xBC, 0xCD, 0xD4, 0xB3};

// Byte offset of cell (x, y) in video memory, columns and rows from 1.
constexpr size_t CellOffset(int x, int y) {
  return static_cast<size_t>((y - 1) * 160 + (x - 1) * 2);
}

// Copies byteCount bytes (an even number) into video memory at `offset`.
void ToScreen(Editor& ed, const Byte* source, size_t offset, uint16_t byteCount);
// Copies byteCount bytes out of video memory at `offset`.
void FromScreen(Editor& ed, size_t offset, Byte* destination, uint16_t byteCount);

// A saved rectangle of the screen; nullptr when its memory could not be had,
// and then the pop-up must not be shown (callers refuse it with Beep).
Byte* SaveScreenRect(Editor& ed, int x1, int y1, int x2, int y2);
void RestoreScreenRect(Editor& ed, int x1, int y1, int x2, int y2, Byte* saved);

void DrawFrame(Editor& ed, int x1, int y1, int x2, int y2, const Byte frame[8]);
// Blanks in the general text attribute; the text cursor then stands at
// column 1, row 1.
void ClearArea(Editor& ed, int x1, int y1, int x2, int y2);
// Clears the whole screen, status line included.
void ClearScreen(Editor& ed);
// Writes text at the cursor in the general text attribute; each CR LF starts
// the next row.
void WriteText(Editor& ed, const std::string& text);

// The cursor types: 0 hidden, 1 underline, 2 thick underline, 3 block, 4 the
// attribute cursor.
uint8_t ReadCursorType(Editor& ed);
void SetCursorType(Editor& ed, uint8_t type);
void PlaceCursor(Editor& ed, int x, int y);
// The hardware shape of a cursor type on a colour or monochrome display.
uint16_t CursorShapeFor(uint8_t type, bool colourDisplay);

}  // namespace qz
