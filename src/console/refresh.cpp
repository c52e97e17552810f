// The view moves first; the text rows and the status line are then drawn
// into video memory.
#include "console/refresh.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/number_text.h"
#include "console/prompts.h"
#include "console/shown_name.h"
#include "core/editor.h"
#include "platform/cp437.h"
#include "platform/utf8.h"
#include "text/block.h"
#include "text/characters.h"
#include "text/position.h"

namespace qz {

namespace {

constexpr int kTextRows = 24;
constexpr int kWidth = 80;
constexpr Byte kMiddleDot = 0xFA;

// Blank but for "L" at 4, "C" at 12, "Ovr" at 62 to 64 and "%" at 80.
constexpr char kStatusTemplate[] =
    "   L       C                                                 Ovr               %";
static_assert(sizeof kStatusTemplate == kWidth + 1);

// Edits that no redraw followed (a playing macro's, above the view) can move
// the lines under `top`: its line start may then stand inside a line, or its
// number name another line. The view keeps its line number and takes that
// line again, counted back from the cursor.
void ReanchorTop(EditWindow& w) {
  const int start = w.top.offset - w.top.column + 1;
  if (start >= 1 && start <= w.textEnd) {
    const Offset at = static_cast<Offset>(start);
    // A line starts after a CR LF pair, or after a CR alone: the LF of a
    // pair belongs to the next line, so a start between the two is none.
    const bool lineStart =
        at == 1 || w.PairBefore(at) || (w.at(at - 1) == kCR && !w.PairAt(at - 1));
    if (lineStart && 1 + std::count(w.text, w.text + start - 1, kCR) == w.top.line) return;
  }
  const uint16_t line = std::max<uint16_t>(1, std::min(w.top.line, w.cursor.line));
  w.top = w.cursor;
  LineStart(w, w.top);
  while (w.top.line > line) PrevLineStart(w, w.top);
}

void FollowVertically(EditWindow& w) {
  const int cursorLine = w.cursor.line;
  if (w.top.line > cursorLine) {
    w.top = w.cursor;
    LineStart(w, w.top);
  } else if (cursorLine >= w.top.line + kTextRows) {
    if (cursorLine < w.top.line + 2 * kTextRows) {
      // Horizontal scrolling may have left top.offset beyond its own line's
      // end; the walk forward must start from the line start.
      LineStart(w, w.top);
      while (w.top.line + kTextRows <= cursorLine) NextLineStart(w, w.top);
    } else {
      // After a long jump, walking back from the cursor is the shorter way.
      w.top = w.cursor;
      while (w.top.line != cursorLine - (kTextRows - 1)) PrevLineStart(w, w.top);
    }
  }
}

// In a Unix text the view's left column counts cells, and the cursor's
// character is kept in view whole; of a TAB, its first cell, where the
// cursor shows.
void FollowCellsHorizontally(EditWindow& w) {
  const uint16_t cell = CellColumn(w, w.cursor);
  const bool atLineEnd = w.cursor.offset >= w.textEnd || w.at(w.cursor.offset) == kCR;
  const int cells = atLineEnd || w.at(w.cursor.offset) == '\t'
                        ? 1
                        : std::max(1, CharacterCellsAt(w, w.cursor.offset));
  if (w.leftColumn > cell) w.leftColumn = cell;
  if (cell + cells - 1 >= w.leftColumn + kWidth)
    w.leftColumn = static_cast<uint16_t>(cell + cells - kWidth);
}

void FollowHorizontally(EditWindow& w) {
  if (SpreadsTabs(w)) return FollowCellsHorizontally(w);
  if (w.leftColumn > w.cursor.column) {
    // The top line's start (top.offset - top.column + 1) stays; 16-bit
    // wrap-around keeps that true when top.column is the smaller.
    w.top.offset = static_cast<Offset>(w.top.offset - (w.top.column - w.cursor.column));
    w.top.column = w.cursor.column;
    w.leftColumn = w.cursor.column;
  }
  if (w.cursor.column >= w.leftColumn + kWidth) {
    w.leftColumn = static_cast<uint16_t>(w.cursor.column - (kWidth - 1));
    while (w.top.column < w.leftColumn && w.top.offset < w.textEnd && w.at(w.top.offset) != kCR) {
      ++w.top.offset;
      ++w.top.column;
    }
  }
}

// The mark that shows a byte that is no part of a UTF-8 character.
constexpr char kInvalidMark[] = "\xEF\xBF\xBD";

// The code page 437 bytes of the characters a refresh met, kept for the
// rest of it: a text repeats its few letters beyond ASCII.
class GlyphMemo {
 public:
  std::optional<uint8_t> operator()(char32_t code) {
    const size_t k = code % kSize;
    if (codes_[k] != code) {
      const std::optional<uint8_t> glyph = UnicodeToCp437(code);
      codes_[k] = code;
      bytes_[k] = glyph ? *glyph : -1;
    }
    if (bytes_[k] < 0) return std::nullopt;
    return static_cast<uint8_t>(bytes_[k]);
  }

 private:
  static constexpr size_t kSize = 64;
  std::array<char32_t, kSize> codes_{};  // 0 for none: only codes from 80h are asked
  std::array<int16_t, kSize> bytes_{};
};

// One row of a Unix text drawn by cells, from the line that starts at
// `i`: each character in its cells, the wide ones in two, a TAB as blanks
// up to the next tab stop; of a UTF-8 text, ASCII and the characters code
// page 437 has as their bytes, the others as cell texts; of the other
// forms, every byte as itself. Gives the offset of the next line.
Offset DrawCharacterRow(Editor& ed, const EditWindow& w, Offset i, int r, const BlockRange& block,
                        GlyphMemo& glyphOf) {
  const Byte normal = SchemeAttr(ed, kNormalText);
  const Byte highlight = SchemeAttr(ed, kHighlight);
  const bool showDots = ed.config.settings.showDots;
  const bool characters = HoldsCharacters(w);
  auto atLineEnd = [&](Offset k) { return k >= w.textEnd || w.at(k) == kCR; };
  auto attr = [&](Offset k) { return (block.lo <= k && k < block.hi) ? highlight : normal; };
  std::array<Byte, kWidth * 2> cells;
  // The cell texts of the row, written to the screen after its bytes, and
  // the columns that have one.
  std::array<CellText, kWidth> texts;
  std::array<uint8_t, kWidth> textColumns;
  size_t textCount = 0;
  auto text = [&](int c) -> CellText& {
    textColumns[textCount++] = static_cast<uint8_t>(c);
    CellText& t = texts[static_cast<size_t>(c)];
    t = {};
    return t;
  };
  auto put = [&](int c, Byte ch, Byte a) {
    cells[static_cast<size_t>(c * 2)] = ch;
    cells[static_cast<size_t>(c * 2 + 1)] = a;
  };
  unsigned cell = 1;  // the line's cell that the character at i starts on
  int c = 0;          // the screen column from 0
  while (c < kWidth && !atLineEnd(i)) {
    const Byte b = w.at(i);
    // An ASCII byte before another (the end mark at worst) is a character
    // of one cell: the common case, drawn without the walk.
    if (b < 0x80 && b != '\t' && w.at(i + 1) < 0x80) {
      if (static_cast<int>(cell) >= w.leftColumn)
        put(c++, showDots && b == ' ' ? kMiddleDot : b, attr(i));
      ++cell;
      ++i;
      continue;
    }
    const CharacterSpan span = CharacterOnCell(w, i, cell);
    const Offset next = span.next;
    const int width = span.cells;
    const int first = static_cast<int>(cell) - w.leftColumn;  // its first cell on the screen
    cell += static_cast<unsigned>(width);
    const Byte a = attr(i);
    if (width == 0 || first + width <= 0) {
      i = next;  // the byte-order mark, or left of the view
      continue;
    }
    if (b == '\t') {
      // Its blanks stay blank with the dots shown: the dots tell the blanks
      // of the text from a TAB's.
      for (; c < std::min(first + width, kWidth); ++c) put(c, ' ', a);
      i = next;
      continue;
    }
    if (first < 0 || (width == 2 && first + 1 >= kWidth)) {
      // A wide character cut by either edge shows its visible half blank.
      put(c++, ' ', a);
      i = next;
      continue;
    }
    if (!characters || (b < 0x80 && next == i + 1)) {
      put(c++, showDots && b == ' ' ? kMiddleDot : b, a);
      i = next;
      continue;
    }
    const Utf8Decoded d = DecodeUtf8Prefix(w.text + (i - 1), static_cast<size_t>(w.textEnd - i));
    std::optional<uint8_t> glyph;
    const bool single = d.status == Utf8Status::kValid && next - i == d.length;
    if (single) glyph = glyphOf(d.code);
    if (glyph) {
      put(c++, *glyph, a);
    } else {
      CellText& t = text(c);
      if (d.status != Utf8Status::kValid) {
        std::copy_n(kInvalidMark, 3, t.begin());
      } else if (single) {
        std::copy_n(w.text + (i - 1), d.length, t.begin());
      } else {
        // A long run of marks keeps those that fit, whole.
        size_t n = 0;
        while (n < static_cast<size_t>(next - i)) {
          const size_t k =
              Utf8Length(std::string_view(reinterpret_cast<const char*>(w.text + (i - 1)),
                                          static_cast<size_t>(next - i)),
                         n);
          if (k == 0 || n + k >= t.size()) break;
          n += k;
        }
        std::copy_n(w.text + (i - 1), n, t.begin());
      }
      put(c++, '?', a);
      if (width == 2) {
        text(c)[0] = kWideRightHalf;
        put(c++, '?', a);
      }
    }
    i = next;
  }
  // Blanks past the line end stand for the line end itself, so a block
  // running on over it is highlighted to the right edge.
  for (; c < kWidth; ++c) put(c, ' ', attr(i));
  ToScreen(ed, cells.data(), CellOffset(1, r), kWidth * 2);
  if (characters) {
    CellText* screen = ed.platform.cellTexts() + CellOffset(1, r) / 2;
    for (size_t k = 0; k < textCount; ++k) screen[textColumns[k]] = texts[textColumns[k]];
  }
  while (!atLineEnd(i)) ++i;
  if (i < w.textEnd) ++i;
  if (i < w.textEnd && w.at(i) == kLF) ++i;
  return i;
}

// One row of a text drawn byte for byte, from the line that starts at `i`:
// every byte in one cell. Gives the offset of the next line.
Offset DrawByteRow(Editor& ed, const EditWindow& w, Offset i, int r, const BlockRange& block) {
  const Byte normal = SchemeAttr(ed, kNormalText);
  const Byte highlight = SchemeAttr(ed, kHighlight);
  const bool showDots = ed.config.settings.showDots;
  auto atLineEnd = [&](Offset k) { return k >= w.textEnd || w.at(k) == kCR; };
  // The part of the line left of the view.
  for (int skip = 1; skip < w.leftColumn && !atLineEnd(i); ++skip) ++i;
  // Blanks past the line end stand for the line end itself, so
  // a block running on over it is highlighted to the right edge.
  std::array<Byte, kWidth * 2> cells;
  for (int c = 0; c < kWidth; ++c) {
    Byte ch = ' ';
    const Offset stands = i;
    if (!atLineEnd(i)) {
      ch = w.at(i);
      if (showDots && ch == ' ') ch = kMiddleDot;
      ++i;
    }
    cells[static_cast<size_t>(c * 2)] = ch;
    cells[static_cast<size_t>(c * 2 + 1)] =
        (block.lo <= stands && stands < block.hi) ? highlight : normal;
  }
  ToScreen(ed, cells.data(), CellOffset(1, r), kWidth * 2);
  // On to the next line: only a CR ends a screen line, and the LF after
  // it is never shown.
  if (i < w.textEnd) ++i;
  while (i < w.textEnd && w.at(static_cast<Offset>(i - 1)) != kCR) ++i;
  if (i < w.textEnd && w.at(i) == kLF) ++i;
  return i;
}

// The line that starts at `i` holds a TAB.
bool LineHoldsTab(const EditWindow& w, Offset i) {
  const Byte* from = w.text + (i - 1);
  const size_t rest = static_cast<size_t>(w.textEnd - i);
  const void* cr = std::memchr(from, kCR, rest);
  const size_t length =
      cr != nullptr ? static_cast<size_t>(static_cast<const Byte*>(cr) - from) : rest;
  return std::memchr(from, '\t', length) != nullptr;
}

void DrawTextRows(Editor& ed, const EditWindow& w) {
  const BlockRange block = w.blockMark != 0 ? BlockOf(w) : BlockRange{0, 0};
  Offset i = static_cast<Offset>(w.top.offset - w.top.column + 1);
  if (!SpreadsTabs(w)) {
    for (int r = 1; r <= kTextRows; ++r) i = DrawByteRow(ed, w, i, r, block);
    return;
  }
  // A code page 437 line without a TAB shows its bytes as they are.
  const bool characters = HoldsCharacters(w);
  GlyphMemo glyphOf;
  for (int r = 1; r <= kTextRows; ++r) {
    if (characters || LineHoldsTab(w, i))
      i = DrawCharacterRow(ed, w, i, r, block, glyphOf);
    else
      i = DrawByteRow(ed, w, i, r, block);
  }
}

// Writes text over the line at position `at` (from 1), dropping what would
// fall beyond position 80.
void Put(std::string& line, int at, const std::string& text) {
  for (size_t k = 0; k < text.size() && at - 1 + static_cast<int>(k) < kWidth; ++k)
    line[static_cast<size_t>(at - 1) + k] = text[k];
}

// The characters of a name that code page 437 lacks, shown as themselves
// in the cells from `column` on where the status line wrote "?" for them;
// a wide one stays "?", as the name keeps one cell for each character.
void ShowNameCharacters(Editor& ed, int column, int lastColumn, std::string_view name) {
  CellText* row = ed.platform.cellTexts() + CellOffset(1, 25) / 2;
  int c = column;
  for (size_t i = 0; i < name.size() && c <= lastColumn; ++c) {
    const size_t n = Utf8Length(name, i);
    if (n <= 1) {
      ++i;
      continue;
    }
    char32_t code = 0;
    DecodeUtf8(reinterpret_cast<const uint8_t*>(name.data()) + i, n, code);
    if (!UnicodeToCp437(code, true) && CharacterWidth(code) == 1) {
      CellText& t = row[c - 1];
      t.fill(0);
      std::copy_n(name.data() + i, n, t.begin());
    }
    i += n;
  }
}

void DrawStatusLine(Editor& ed, const EditWindow& w) {
  std::string line = kStatusTemplate;
  Put(line, 1, std::string(1, WindowLetter(ed.win.currentWindow)));
  Put(line, 6, NumberToText(w.cursor.line, 0));
  Put(line, 14, NumberToText(CellColumn(w, w.cursor), 0));
  if (w.changed) Put(line, 20, "*");
  const std::string name = HomeAsTilde(w.fileName, ed.platform.environment("HOME"));
  Put(line, 22, NameOnScreen(name));
  Put(line, 56, " ");
  if (ed.config.settings.wrapLength > 0) Put(line, 57, "Wrap");
  if (ed.config.settings.insertMode) Put(line, 62, "Ins");
  if (ed.config.settings.autoIndent) Put(line, 66, "Indent");
  if (ed.macro.definingMacro != 0) Put(line, 73, "Def");
  // Roughly how full the 65,534-byte text buffer is.
  Put(line, 77, NumberToText(static_cast<uint16_t>(w.textEnd / 655), 3));
  WriteMessageLine(ed, line);
  ShowNameCharacters(ed, 22, 55, name);
}

}  // namespace

void RefreshScreen(Editor& ed) {
  EditWindow& w = CurrentWindow(ed);
  ReanchorTop(w);
  // The view follows the cursor before anything is drawn.
  FollowVertically(w);
  FollowHorizontally(w);
  DrawTextRows(ed, w);
  // A message on row 25 holds the status line back until the next key.
  if (ed.console.statusLineOn) DrawStatusLine(ed, w);
  // The attribute cursor must put back the freshly drawn attribute.
  const int x = ed.platform.cursorColumn(), y = ed.platform.cursorRow();
  if (x >= 1 && x <= kScreenColumns && y >= 1 && y <= kScreenRows)
    ed.console.attrUnderCursor = ed.platform.videoMemory()[CellOffset(x, y) + 1];
  PlaceCursor(ed, CellColumn(w, w.cursor) - w.leftColumn + 1, w.cursor.line - w.top.line + 1);
}

}  // namespace qz
