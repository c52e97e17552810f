// Character c stands at column 9 + 2 * (c mod 32), row 4 + 2 * (c / 32).
#include "screens/chartable.h"

#include <string>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/errors.h"
#include "console/keyboard.h"
#include "console/number_text.h"
#include "core/editor.h"

namespace qz {

namespace {

constexpr int kLeft = 7, kTop = 2, kRight = 74, kBottom = 21;

int GridColumn(Byte c) {
  return 9 + 2 * (c % 32);
}
int GridRow(Byte c) {
  return 4 + 2 * (c / 32);
}

// Straight into video memory, so that control codes show as their glyphs.
void PutCell(Editor& ed, int x, int y, Byte c, Byte attr) {
  const Byte cell[2] = {c, attr};
  ToScreen(ed, cell, CellOffset(x, y), 2);
}

void PutText(Editor& ed, int x, int y, const std::string& text) {
  for (char c : text) PutCell(ed, x++, y, static_cast<Byte>(c), ed.console.textAttr);
}

void SetCellAttr(Editor& ed, Byte c, Byte attr) {
  PutCell(ed, GridColumn(c), GridRow(c), c, attr);
}

// How far a key moves the selection; false for a key that does not move it.
bool Step(KeyCode key, int& step) {
  switch (key) {
    case key::kUp:
      step = -32;
      return true;
    case key::kDown:
      step = 32;
      return true;
    case key::kLeft:
      step = -1;
      return true;
    case key::kRight:
      step = 1;
      return true;
    case key::kCtrlLeft:
      step = -8;
      return true;
    case key::kCtrlRight:
      step = 8;
      return true;
    default:
      return false;
  }
}

}  // namespace

KeyCode ShowCharTable(Editor& ed) {
  // Without the memory for what the box covers there is no box.
  PopUp box(ed, PopUpCursor::kHidden, ScreenRect{kLeft, kTop, kRight, kBottom});
  if (!box.shown()) {
    Beep(ed);
    return key::kAltI;
  }
  ed.console.textAttr = SchemeAttr(ed, kNormalText);
  DrawFrame(ed, kLeft, kTop, kRight, kBottom, kFrameChars);
  ClearArea(ed, kLeft + 1, kTop + 1, kRight - 1, kBottom - 1);
  for (int c = 0; c < 256; ++c) SetCellAttr(ed, static_cast<Byte>(c), ed.console.textAttr);
  // A byte, so that every move wraps modulo 256.
  Byte selection = 0;
  KeyCode key;
  do {
    PutText(ed, 9, 20, "ASCII value: " + NumberToText(selection, 3));
    SetCellAttr(ed, selection, SchemeAttr(ed, kHighlight));
    key = ReadKeyCode(ed);
    SetCellAttr(ed, selection, ed.console.textAttr);
    int step = 0;
    if (Step(key, step))
      selection = static_cast<Byte>(selection + step);
    else if (key != key::kEnter && key != key::kEsc)
      Beep(ed);
  } while (key != key::kEnter && key != key::kEsc);
  // Alt+I again after Esc, so that the key source reads the next key.
  return key == key::kEsc ? key::kAltI : selection;
}

}  // namespace qz
