// The screen toolkit: copies into and out of video memory, saved screen
// rectangles, frames, cleared areas, and the cursor with its shapes and the
// attribute cursor.
#pragma once

#include <optional>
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

// A rectangle of the screen, columns and rows from 1.
struct ScreenRect {
  int x1, y1, x2, y2;
};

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

// What a pop-up does with the cursor while it is up.
enum class PopUpCursor {
  kHidden,     // a box: hidden while the box stands, put back afterwards
  kMoved,      // a prompt: the caller shows it where the prompt types
  kUntouched,  // neither saved nor put back
};

// Takes part of the screen for a pop-up and gives it back when the pop-up
// goes, on every way out: the rectangle it covers, the text attribute and,
// unless kUntouched, the cursor's place and type. Without the memory for the
// rectangle the pop-up cannot be shown: shown() is false, everything is
// already as it was, and the caller refuses with Beep. An exception through
// a pop-up ends the editor (the key source or the terminal is gone), and the
// screen is then left as it stands.
class PopUp {
 public:
  PopUp(Editor& ed, PopUpCursor cursor, std::optional<ScreenRect> area = std::nullopt);
  ~PopUp();
  PopUp(const PopUp&) = delete;
  PopUp& operator=(const PopUp&) = delete;

  bool shown() const { return under_ != nullptr || !area_; }

 private:
  Editor& ed_;
  PopUpCursor cursor_;
  std::optional<ScreenRect> area_;
  Byte* under_ = nullptr;
  int x_, y_;
  uint8_t type_;
  Byte textAttr_;
  int exceptions_;  // in flight when the pop-up came up
};

}  // namespace qz
