// The cell renderer: brings the terminal from what it shows to what the
// video memory of 4000 bytes holds, sending only the cells that changed, and
// places and shapes the cursor. Produces bytes; writes nothing itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/platform.h"

namespace qz {

enum class ColourDepth : uint8_t {
  Mono,        // the monochrome adapter's rules: reverse, bold, underline
  Ansi16,      // the 16 standard colours of the terminal's palette
  TrueColour,  // the exact VGA palette in 24-bit colour
};

enum class CursorStyle : uint8_t {
  Decscusr,      // CSI n SP q
  LinuxConsole,  // the console's own CSI ? n c
  None,          // shapes are not set, only shown and hidden
};

struct RenderOptions {
  ColourDepth colours = ColourDepth::Ansi16;
  bool utf8 = true;
  CursorStyle cursorStyle = CursorStyle::Decscusr;
  // Erasing paints in the current background colour (xterm and most
  // others); where it does not (screen, tmux) blanks are only erased in the
  // terminal's own colours.
  bool backgroundErase = true;
};

// How a hardware cursor shape looks on a terminal.
enum class CursorLook : uint8_t { Hidden, Underline, ThickUnderline, Block };
CursorLook LookOfShape(uint16_t shape);

// The SGR sequence that shows an attribute byte.
std::string SgrFor(uint8_t attribute, ColourDepth colours);
// The shortest SGR sequence that goes from showing one attribute byte to
// showing another: only what differs, or a reset and all; empty when both
// look the same.
std::string SgrChange(uint8_t from, uint8_t to, ColourDepth colours);
// What a code page 437 byte is sent as: its glyph in UTF-8, or a plain
// ASCII stand-in.
std::string GlyphFor(uint8_t byte, bool utf8);
// The sequence that gives a look its shape, empty where shapes are not set.
std::string ShapeSequence(CursorLook look, CursorStyle style);

class Renderer {
 public:
  explicit Renderer(RenderOptions options = {});

  void setOptions(const RenderOptions& options);
  // Appends what brings the terminal to `video` with the cursor at
  // (column, row), 1-based, in `shape`.
  void render(const uint8_t* video, int column, int row, uint16_t shape, std::string& out) {
    render(video, nullptr, column, row, shape, out);
  }
  // The same with the characters that cells show in place of their bytes
  // (kScreenCells of them, or null for none).
  void render(const uint8_t* video, const CellText* texts, int column, int row, uint16_t shape,
              std::string& out);
  // The terminal's contents are no longer known (start, resize, back from
  // the shell): the next render paints every cell.
  void invalidate();
  // The terminal's own size. Cells outside the 80 x 25 screen are kept in
  // the terminal's default colours. Invalidates.
  void setTerminalSize(int columns, int rows);
  // What undoes the renderer's lasting settings (the scroll region), for
  // the sequence that gives the terminal back.
  static const char* LeaveSequence() { return "\x1b[r"; }

 private:
  void moveTo(int row, int column, std::string& out);
  void setAttribute(uint8_t attribute, std::string& out);
  // Sends one cell; the columns the terminal's cursor moved (2 for a wide
  // character, which covers the cell to its right too).
  int writeCell(const uint8_t* video, int row, int column, std::string& out);
  // A frame's cell shows a character of its own, or showed one.
  const CellText& wantText(size_t cell) const;
  // Which cells of row r must be sent in a frame with characters: those
  // that differ, and both halves of a wide character where either does.
  void differingCells(const uint8_t* video, int row, std::array<bool, kScreenColumns>& differ);
  // Blanks in this attribute can be made by erasing.
  bool erasable(uint8_t attribute);
  // An erase in this attribute would paint past column 80.
  bool paintsOutside(uint8_t attribute);
  void clearScreen(const uint8_t* video, std::string& out);
  void moveLines(const uint8_t* video, std::string& out);
  // Scrolls rows [top, bottom] by n (up when n > 0), by a scroll of the
  // whole text region or by deleting and inserting lines.
  void scrollRows(int top, int bottom, int n, bool region, std::string& out);
  // Row r of the video shows the same characters as row s of the screen
  // (always, in a frame without characters of their own).
  bool sameTexts(int r, int s) const;
  // A wide character stands in the row, wanted or shown.
  bool holdsWide(int row) const;
  void shiftCells(const uint8_t* video, int row, std::string& out);
  void drawRow(const uint8_t* video, int row, std::string& out);
  void drawRows(const uint8_t* video, const int* rows, int count, bool known, std::string& out);
  void placeCursor(CursorLook look, int column, int row, std::string& out);
  // Marks cells [from, to) of `shown_` as what an erase in the current
  // attribute leaves, or as not known where that is not certain.
  void erased(const uint8_t* video, size_t from, size_t to);
  // Marks a cell of `shown_` as not known, so that it is sent again.
  void forget(const uint8_t* video, size_t at) { shown_[at] = static_cast<uint8_t>(video[at] ^ 1); }

  RenderOptions options_;
  // What each byte is sent as, and whether blanks in each attribute can be
  // erased (1) or not (-1), under the options; 0 until first needed.
  struct Glyph {
    std::array<char, 4> bytes{};
    uint8_t size = 0;
  };
  // Worked out the first time each byte is sent: a glyph is never empty.
  const Glyph& glyph(uint8_t byte) {
    return glyphs_[byte].size != 0 ? glyphs_[byte] : makeGlyph(byte);
  }
  const Glyph& makeGlyph(uint8_t byte);
  std::array<Glyph, 256> glyphs_{};
  std::array<int8_t, 256> erasable_{};
  // The SGR sequences between two attributes (from << 8 | to) sent so far.
  std::unordered_map<uint16_t, std::string> sgrChanges_;
  std::array<uint8_t, kVideoBytes> shown_{};
  // The characters the cells show in place of their bytes, and whether any
  // does; and those of the frame being drawn. A frame with characters in
  // it, or after one, is drawn cell by cell, without moving lines or
  // shifting cells.
  std::array<CellText, kScreenCells> shownTexts_{};
  bool shownRich_ = false;
  const CellText* texts_ = nullptr;
  bool richFrame_ = false;
  bool valid_ = false;
  // The terminal's cursor and attribute as our output left them; -1 when
  // not known.
  int row_ = -1;
  int column_ = -1;
  int attribute_ = -1;
  int visible_ = -1;
  int look_ = -1;
  // The terminal is wider than 80 columns or taller than 25 rows.
  bool wide_ = false;
  bool tall_ = false;
  // What render() may put back when it tries a frame two ways.
  struct State {
    std::array<uint8_t, kVideoBytes> shown;
    int row, column, attribute, visible, look;
  };
  void save(State& s) const { s = {shown_, row_, column_, attribute_, visible_, look_}; }
  void restore(const State& s) {
    shown_ = s.shown;
    row_ = s.row;
    column_ = s.column;
    attribute_ = s.attribute;
    visible_ = s.visible;
    look_ = s.look;
  }
  State tried_{}, triedSaved_{};
  std::string other_;
};

}  // namespace qz
