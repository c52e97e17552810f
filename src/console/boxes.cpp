// Cells are written straight into the platform's video memory, and the
// platform is told when the screen has changed.
#include "console/boxes.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "console/colours.h"
#include "core/editor.h"

namespace qz {

namespace {

// Draws text, boxes and cursors by writing character and attribute pairs into video memory, beside
// a parallel array of cell texts that has to stay in step with the character bytes. PopUp ties the
// pieces together: its constructor records cursor and colours and saves the rectangle underneath,
// and its destructor puts them back. The attribute cursor is painted into the screen itself, so
// the attribute it covers is kept in the console state and must be put back before the cursor
// moves.
struct CursorShapes {
  uint16_t colour;
  uint16_t mono;
};

// Indexed by cursor type. Types 0 and 4 have the same value in both columns but differ from each
// other, so ReadCursorType can tell them apart by shape alone.
constexpr CursorShapes kShapes[5] = {
    {0x2000, 0x2000}, {0x0607, 0x0B0C}, {0x0507, 0x090C}, {0x0807, 0x0D0C}, {0x2001, 0x2001},
};

Byte& AttrAt(Editor& ed, int x, int y) {
  return ed.platform.videoMemory()[CellOffset(x, y) + 1];
}

void PutCell(Editor& ed, int x, int y, Byte c) {
  const size_t offset = CellOffset(x, y);
  Byte* cell = ed.platform.videoMemory() + offset;
  cell[0] = c;
  cell[1] = ed.console.textAttr;
  // A text left from an earlier character would no longer match the byte just written. There is
  // one entry per two-byte cell, hence half the offset.
  ed.platform.cellTexts()[offset / 2] = CellText{};
}

bool OnScreen(int x, int y) {
  return x >= 1 && x <= kScreenColumns && y >= 1 && y <= kScreenRows;
}

// Puts back the attribute the attribute cursor covered.
void HideAttributeCursor(Editor& ed) {
  int x = ed.platform.cursorColumn(), y = ed.platform.cursorRow();
  // This tests the setting, not the shape in force, so a caller leaving type 4 has to get here
  // while the setting still says 4.
  if (ed.config.settings.cursorType == 4 && OnScreen(x, y))
    AttrAt(ed, x, y) = ed.console.attrUnderCursor;
}

void ShowAttributeCursor(Editor& ed) {
  int x = ed.platform.cursorColumn(), y = ed.platform.cursorRow();
  if (!OnScreen(x, y)) return;
  // The cell must not be painted already, or the cursor's own colour would be kept as the covered
  // attribute and the real one lost.
  ed.console.attrUnderCursor = AttrAt(ed, x, y);
  AttrAt(ed, x, y) = SchemeAttr(ed, kCursorCell);
}

}  // namespace

void ToScreen(Editor& ed, const Byte* source, size_t offset, uint16_t byteCount) {
  if (byteCount == 0) return;
  // memmove copies forwards or backwards as the areas require.
  std::memmove(ed.platform.videoMemory() + offset, source, byteCount);
  // The cells whose character bytes were written show those now; an
  // attribute alone leaves a cell's character as it is.
  CellText* texts = ed.platform.cellTexts();
  // Rounding up picks just the cells whose even-numbered character byte is in the range. Offset 3
  // with 2 bytes writes bytes 3 and 4 and empties only cell 2; offset 3 with 1 byte empties none.
  std::fill(texts + (offset + 1) / 2, texts + (offset + byteCount + 1) / 2, CellText{});
  ed.platform.videoChanged();
}

void FromScreen(Editor& ed, size_t offset, Byte* destination, uint16_t byteCount) {
  if (byteCount == 0) return;
  std::memmove(destination, ed.platform.videoMemory() + offset, byteCount);
}

// The caller holds the returned bytes until RestoreScreenRect releases them. For columns 10 to 12
// and rows 5 to 6, a row takes 3 * 2 = 6 bytes and the buffer 12.
Byte* SaveScreenRect(Editor& ed, int x1, int y1, int x2, int y2) {
  size_t rowBytes = static_cast<size_t>(x2 - x1 + 1) * 2;
  size_t bytes = rowBytes * static_cast<size_t>(y2 - y1 + 1);
  Byte* saved = ed.platform.allocate(bytes);
  if (saved == nullptr) return nullptr;
  std::vector<CellText> texts;
  bool any = false;
  for (int y = y1; y <= y2; ++y) {
    FromScreen(ed, CellOffset(x1, y), saved + rowBytes * static_cast<size_t>(y - y1),
               static_cast<uint16_t>(rowBytes));
    const CellText* row = ed.platform.cellTexts() + CellOffset(x1, y) / 2;
    texts.insert(texts.end(), row, row + rowBytes / 2);
    any = any || std::any_of(row, row + rowBytes / 2, [](const CellText& t) { return t[0] != 0; });
  }
  // The buffer's address is the key by which RestoreScreenRect finds the texts. A rectangle
  // without texts needs no entry, since ToScreen empties the cells anyway.
  if (any) ed.console.savedTexts.emplace_back(saved, std::move(texts));
  return saved;
}

// Needs the same rectangle as the save, because the row size and the released size are worked out
// from it again. The buffer is gone afterwards.
void RestoreScreenRect(Editor& ed, int x1, int y1, int x2, int y2, Byte* saved) {
  if (saved == nullptr) return;
  size_t rowBytes = static_cast<size_t>(x2 - x1 + 1) * 2;
  for (int y = y1; y <= y2; ++y)
    ToScreen(ed, saved + rowBytes * static_cast<size_t>(y - y1), CellOffset(x1, y),
             static_cast<uint16_t>(rowBytes));
  // The texts go back only after the ToScreen loop, which empties those of the cells it writes.
  auto texts = std::find_if(ed.console.savedTexts.begin(), ed.console.savedTexts.end(),
                            [saved](const auto& entry) { return entry.first == saved; });
  if (texts != ed.console.savedTexts.end()) {
    for (int y = y1; y <= y2; ++y)
      std::copy_n(texts->second.begin() +
                      static_cast<std::ptrdiff_t>(static_cast<size_t>(y - y1) * rowBytes / 2),
                  rowBytes / 2, ed.platform.cellTexts() + CellOffset(x1, y) / 2);
    // An entry left behind could be matched by a later save that gets the same address.
    ed.console.savedTexts.erase(texts);
  }
  ed.platform.release(saved, rowBytes * static_cast<size_t>(y2 - y1 + 1));
}

void DrawFrame(Editor& ed, int x1, int y1, int x2, int y2, const Byte frame[8]) {
  PutCell(ed, x1, y1, frame[0]);
  for (int x = x1 + 1; x < x2; ++x) PutCell(ed, x, y1, frame[1]);
  PutCell(ed, x2, y1, frame[2]);
  for (int y = y1 + 1; y < y2; ++y) {
    PutCell(ed, x1, y, frame[7]);
    PutCell(ed, x2, y, frame[3]);
  }
  PutCell(ed, x1, y2, frame[6]);
  for (int x = x1 + 1; x < x2; ++x) PutCell(ed, x, y2, frame[5]);
  PutCell(ed, x2, y2, frame[4]);
  ed.platform.videoChanged();
}

void ClearScreen(Editor& ed) {
  ClearArea(ed, 1, 1, kScreenColumns, kScreenRows);
}

void ClearArea(Editor& ed, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) PutCell(ed, x, y, ' ');
  ed.platform.setCursorPosition(1, 1);
  ed.platform.videoChanged();
}

void WriteText(Editor& ed, const std::string& text) {
  int x = ed.platform.cursorColumn(), y = ed.platform.cursorRow();
  for (size_t i = 0; i < text.size(); ++i) {
    Byte c = static_cast<Byte>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      x = 1;
      ++y;
      continue;
    }
    // Wrapping waits for the next character, so a row filled to its last column and then ended by
    // CR LF moves down one row, not two. Text below the last row is dropped, not scrolled.
    if (x > kScreenColumns) {
      x = 1;
      ++y;
    }
    if (OnScreen(x, y)) PutCell(ed, x, y, c);
    ++x;
  }
  ed.platform.setCursorPosition(x > kScreenColumns ? kScreenColumns : x,
                                y > kScreenRows ? kScreenRows : y);
  ed.platform.videoChanged();
}

uint16_t CursorShapeFor(uint8_t type, bool colourDisplay) {
  if (type > 4) type = 1;
  return colourDisplay ? kShapes[type].colour : kShapes[type].mono;
}

uint8_t ReadCursorType(Editor& ed) {
  uint16_t shape = ed.platform.cursorShape();
  for (uint8_t t = 0; t <= 4; ++t)
    if (shape == kShapes[t].colour || shape == kShapes[t].mono) return t;
  return 1;
}

void SetCursorType(Editor& ed, uint8_t type) {
  HideAttributeCursor(ed);
  ed.platform.setCursorShape(CursorShapeFor(type, ed.console.colourDisplay));
  if (type == 4) ShowAttributeCursor(ed);
}

void PlaceCursor(Editor& ed, int x, int y) {
  HideAttributeCursor(ed);
  ed.platform.setCursorPosition(x, y);
  if (ed.config.settings.cursorType == 4) ShowAttributeCursor(ed);
}

PopUp::PopUp(Editor& ed, PopUpCursor cursor, std::optional<ScreenRect> area)
    : ed_(ed),
      cursor_(cursor),
      area_(area),
      x_(ed.platform.cursorColumn()),
      y_(ed.platform.cursorRow()),
      type_(ReadCursorType(ed)),
      textAttr_(ed.console.textAttr),
      exceptions_(std::uncaught_exceptions()) {
  // Hidden before the screen is saved, so the saved screen holds no
  // attribute cursor.
  if (cursor_ == PopUpCursor::kHidden) SetCursorType(ed, 0);
  if (!area_) return;
  under_ = SaveScreenRect(ed, area_->x1, area_->y1, area_->x2, area_->y2);
  // The destructor does nothing for a pop-up that was not shown, so the cursor has to come back
  // here.
  if (under_ == nullptr && cursor_ == PopUpCursor::kHidden) SetCursorType(ed, type_);
}

PopUp::~PopUp() {
  // A higher count than at construction means an exception is passing through this pop-up.
  // Comparing counts still restores a pop-up that is made and finished while an older exception
  // unwinds.
  if (!shown() || std::uncaught_exceptions() > exceptions_) return;
  if (area_) RestoreScreenRect(ed_, area_->x1, area_->y1, area_->x2, area_->y2, under_);
  ed_.console.textAttr = textAttr_;
  // The cursor goes back over the restored screen, and to its place before
  // its type is set again, so an attribute cursor is put back in its own
  // cell. A hidden cursor left no attribute behind where it stands now; a
  // cursor a prompt showed is taken off its cell on row 25 first.
  switch (cursor_) {
    case PopUpCursor::kHidden:
      ed_.platform.setCursorPosition(x_, y_);
      break;
    case PopUpCursor::kMoved:
      PlaceCursor(ed_, x_, y_);
      break;
    case PopUpCursor::kUntouched:
      return;
  }
  SetCursorType(ed_, type_);
}

}  // namespace qz
