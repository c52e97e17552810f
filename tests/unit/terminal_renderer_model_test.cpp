// The renderer's output carried out on a model terminal: after every render
// the model shows exactly what video memory holds, however the screen
// changed (rows moved up or down, characters inserted or deleted, blank
// tails, colours), with and without background-colour erase. And the
// changes an editor makes most are sent in few bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/terminal/renderer.h"
#include "platform/utf8.h"

namespace qz::test {
namespace {

// What a terminal cell shows: the glyph and the SGR state it was drawn in.
struct Pen {
  // Colours are kept as SGR parameters in text: "37" or "93" for a numbered one, "r,g,b" for a
  // direct one. Empty means the terminal's default colour.
  std::string fg, bg;
  bool bold = false, underline = false, blink = false, reverse = false;
};

// An empty glyph marks the right half of a wide character, whose bytes are held by the cell to its
// left. A blank is a space, never empty.
struct Cell {
  std::string glyph = " ";
  Pen pen;
};

// Enough of a terminal to carry out what the renderer sends, autowrap off:
// of any size from 80 x 25 up, with a scroll region and a saved cursor.
class ModelTerminal {
 public:
  explicit ModelTerminal(bool backgroundErase, int columns = kScreenColumns, int rows = kScreenRows)
      : bce_(backgroundErase),
        columns_(columns),
        rows_(rows),
        cells_(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(columns))),
        bottom_(rows - 1) {}

  // Carries out the bytes in order from the state the last call left, so each render's output must
  // be applied once and in turn. A fatal assertion leaves only the function it stands in, which is
  // why callers look at HasFatalFailure().
  void Apply(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '\x1b') {
        ASSERT_LT(i + 1, bytes.size());
        if (bytes[i + 1] != '[') {
          Esc(bytes[i + 1]);
          i += 2;
          continue;
        }
        // The body runs up to the first byte from '@' to '~', which is the final one. "\x1b[11;9H"
        // gives the body "11;9" and the final 'H'.
        size_t j = i + 2;
        while (j < bytes.size() && !(bytes[j] >= '@' && bytes[j] <= '~')) ++j;
        ASSERT_LT(j, bytes.size()) << "unfinished sequence";
        Csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
        continue;
      }
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == '\r' || c == '\n' || c == '\b') {
        if (c == '\r') col_ = 0;
        // A line feed keeps the column. On the region's bottom row it scrolls the region,
        // elsewhere it moves down; with the region at rows 1 to 24, one sent from row 24 leaves
        // the status row where it is.
        if (c == '\n') {
          ASSERT_LT(row_, rows_ - 1) << "a line feed on the last row";
          if (row_ == bottom_)
            ScrollUp(top_);
          else
            ++row_;
        }
        if (c == '\b' && col_ > 0) --col_;
        ++i;
        continue;
      }
      ASSERT_GE(c, 0x20) << "control byte " << int(c);
      // A character and the combining marks after it share its cell; a
      // wide one covers the cell to its right too.
      char32_t code = 0;
      const auto* at = reinterpret_cast<const uint8_t*>(bytes.data());
      int n = DecodeUtf8(at + i, bytes.size() - i, code);
      ASSERT_GT(n, 0) << "ill-formed UTF-8 sent";
      std::string glyph = bytes.substr(i, static_cast<size_t>(n));
      i += static_cast<size_t>(n);
      // Only bytes from 0x80 up can start a combining mark. "e\xCC\x81" is taken as one glyph of
      // three bytes in one cell; the first character that has a width of its own ends the loop and
      // is drawn on the next pass.
      while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80) {
        char32_t mark = 0;
        const int m = DecodeUtf8(at + i, bytes.size() - i, mark);
        if (m <= 0 || CharacterWidth(mark) != 0) break;
        glyph += bytes.substr(i, static_cast<size_t>(m));
        i += static_cast<size_t>(m);
      }
      const int width = CharacterWidth(code) == 2 ? 2 : 1;
      ASSERT_LE(col_ + width, columns_) << "a wide character cut at the margin";
      // Writing over either half of a wide character blanks the other.
      if (At(row_, col_).glyph.empty() && col_ > 0) At(row_, col_ - 1) = Blank();
      // If the cell after the new glyph is a right half, its left half has just been overwritten,
      // so it cannot stay.
      const int after = col_ + width;
      if (after < columns_ && At(row_, after).glyph.empty()) At(row_, after) = Blank();
      At(row_, col_) = {glyph, pen_};
      if (width == 2) At(row_, col_ + 1) = {"", pen_};
      // With autowrap off the cursor stops in the last column: after a glyph in column index 79 of
      // 80 it is still at 79, and the next glyph would replace that one.
      col_ = std::min(col_ + width, columns_ - 1);
    }
  }

  // The pen this SGR sequence sets from a reset one.
  static Pen PenOf(const std::string& sgr) {
    // The string must be one whole sequence: two bytes are cut from its front and one from its
    // end, so "\x1b[37;44m" leaves "37;44".
    Pen pen;
    ApplySgr(pen, Params(sgr.substr(2, sgr.size() - 3)));
    return pen;
  }

  const Cell& At(int row, int col) const {
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
  }
  int Row() const { return row_; }
  int Col() const { return col_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // The scroll region, rows from 0.
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }

 private:
  Cell& At(int row, int col) { return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }

  // An omitted parameter becomes -1, so that it can be told from a 0 that was sent. The result has
  // at least one entry: "" gives {-1}, "11;9" gives {11, 9}, ";5" gives {-1, 5}. Reading p[0] is
  // therefore valid for any body.
  static std::vector<int> Params(const std::string& s) {
    std::vector<int> out;
    int v = -1;
    for (char ch : s) {
      if (ch == ';') {
        out.push_back(v);
        v = -1;
      } else if (ch >= '0' && ch <= '9') {
        v = (v < 0 ? 0 : v * 10) + (ch - '0');
      }
    }
    out.push_back(v);
    return out;
  }

  // With background-colour erase a blank takes the current pen's background and nothing else of
  // it; without, it has the default one. A renderer that erases under the wrong pen thus shows up
  // as a wrong cell.
  Cell Blank() const {
    Cell c;
    if (bce_) c.pen.bg = pen_.bg;
    return c;
  }
  std::vector<Cell> BlankRow() const {
    return std::vector<Cell>(static_cast<size_t>(columns_), Blank());
  }

  // Rows from `from` to the bottom of the region move up or down a line.
  void ScrollUp(int from) {
    // The erase pulls the rows below the region up by one, and the insert at bottom_ pushes them
    // back to their places, so only rows `from` to bottom_ change.
    cells_.erase(cells_.begin() + from);
    cells_.insert(cells_.begin() + bottom_, BlankRow());
  }
  void ScrollDown(int from) {
    // The bottom row goes first, so the insert at `from` moves the rows between down and leaves
    // those below bottom_ alone.
    cells_.erase(cells_.begin() + bottom_);
    cells_.insert(cells_.begin() + from, BlankRow());
  }

  void Esc(char final) {
    switch (final) {
      case '7':
        // The pen is saved along with the position, so a restore also brings back the colour. The
        // byte counts for the status line rest on this.
        saved_ = {row_, col_};
        savedPen_ = pen_;
        break;
      case '8':
        row_ = saved_[0];
        col_ = saved_[1];
        pen_ = savedPen_;
        break;
      case 'M':
        // The reverse of a line feed: it scrolls only from the region's top row, and does nothing
        // on the screen's first row when that lies outside the region.
        if (row_ == top_)
          ScrollDown(top_);
        else if (row_ > 0)
          --row_;
        break;
      default:
        FAIL() << "unexpected escape " << final;
    }
  }

  void Csi(const std::string& body, char final) {
    if (!body.empty() && body[0] == '?') return;                      // modes, cursor on and off
    if (final == 'q' && body.find(' ') != std::string::npos) return;  // cursor shape
    std::vector<int> p = Params(body);
    // A missing parameter and a 0 both count as 1, as in "\x1b[@" for one character or "\x1b[22H"
    // for row 22, column 1.
    auto arg = [&](size_t i) { return i < p.size() && p[i] > 0 ? p[i] : 1; };
    auto& row = cells_[static_cast<size_t>(row_)];
    const bool inRegion = row_ >= top_ && row_ <= bottom_;
    switch (final) {
      case 'H':
        // Positions count from 1 over the whole screen, whatever the scroll region is, and are
        // held to its edges.
        row_ = std::min(arg(0), rows_) - 1;
        col_ = std::min(arg(1), columns_) - 1;
        break;
      case 'J':
        // Only the clear of the whole screen is accepted. It leaves the cursor where it was and
        // fills every row of the terminal, those outside 80 x 25 too, in the current background.
        ASSERT_EQ(p[0], 2);
        for (auto& r : cells_) r = BlankRow();
        break;
      case 'K':
        // Omitted is -1 and 0 is itself, so this admits only the erase from the cursor to the
        // margin. The margin is the terminal's, which on a wide one lies past column 80.
        ASSERT_LE(p[0], 0);
        for (int c = col_; c < columns_; ++c) row[static_cast<size_t>(c)] = Blank();
        break;
      case 'X':
        // Erases a counted run without moving the cursor; a count that reaches past the margin is
        // cut there.
        for (int c = col_; c < std::min(columns_, col_ + arg(0)); ++c)
          row[static_cast<size_t>(c)] = Blank();
        break;
      case '@':
        // The row grows by the inserted blanks, and the resize then drops what was pushed past the
        // margin.
        row.insert(row.begin() + col_, static_cast<size_t>(arg(0)), Blank());
        row.resize(static_cast<size_t>(columns_));
        break;
      case 'P':
        // Each deleted character lets a blank in at the right margin, coloured by the pen in force
        // now, so the pen matters before a delete.
        for (int k = 0; k < arg(0) && col_ < columns_; ++k) {
          row.erase(row.begin() + col_);
          row.push_back(Blank());
        }
        break;
      case 'L':
        // Outside the region nothing moves. Inside, the count is cut to the rows from the cursor
        // to bottom_: on row 24 of a region ending there, only one.
        if (inRegion)
          for (int k = 0; k < std::min(arg(0), bottom_ - row_ + 1); ++k) ScrollDown(row_);
        col_ = 0;
        break;
      case 'M':
        if (inRegion)
          for (int k = 0; k < std::min(arg(0), bottom_ - row_ + 1); ++k) ScrollUp(row_);
        col_ = 0;
        break;
      case 'r':
        // Rows are sent from 1 and kept from 0: "1;24r" gives 0 and 23. Left out, they mean the
        // whole screen. Setting a region also sends the cursor home, so a position set before it
        // is lost.
        top_ = p[0] > 0 ? p[0] - 1 : 0;
        bottom_ = p.size() > 1 && p[1] > 0 ? std::min(p[1], rows_) - 1 : rows_ - 1;
        row_ = col_ = 0;
        break;
      case 'm':
        ApplySgr(pen_, p);
        break;
      default:
        FAIL() << "unexpected sequence ending in " << final;
    }
  }

  // Applies the parameters from left to right on top of the pen as it is. "0;93;44" resets it,
  // then sets the foreground "93" and the background "44"; an omitted parameter counts as 0 and
  // resets.
  static void ApplySgr(Pen& pen_, const std::vector<int>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
      int v = p[i] < 0 ? 0 : p[i];
      if (v == 0) pen_ = Pen{};
      if (v == 1) pen_.bold = true;
      if (v == 4) pen_.underline = true;
      if (v == 5) pen_.blink = true;
      if (v == 7) pen_.reverse = true;
      if (v == 22) pen_.bold = false;
      if (v == 24) pen_.underline = false;
      if (v == 25) pen_.blink = false;
      if (v == 27) pen_.reverse = false;
      if (v == 39) pen_.fg.clear();
      if (v == 49) pen_.bg.clear();
      if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) pen_.fg = std::to_string(v);
      if (v >= 40 && v <= 47) pen_.bg = std::to_string(v);
      // A direct colour takes five parameters, 38 or 48, then 2 and three values. Skipping them
      // keeps the values from being read as codes: a red of 0 would otherwise reset the pen.
      if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
        std::string rgb = std::to_string(p[i + 2]) + "," + std::to_string(p[i + 3]) + "," +
                          std::to_string(p[i + 4]);
        (v == 38 ? pen_.fg : pen_.bg) = rgb;
        i += 4;
      }
    }
  }

  bool bce_;
  int columns_, rows_;
  std::vector<std::vector<Cell>> cells_;
  Pen pen_, savedPen_;
  int row_ = 0, col_ = 0;
  int top_ = 0, bottom_;
  std::array<int, 2> saved_{0, 0};
};

// Whether the model's cell looks like the video cell: the glyph, and the
// colours and marks that show on it (on a blank only the background, or
// the foreground when reversed, and the underline).
bool LooksLike(const Cell& cell, uint8_t ch, uint8_t attr, const RenderOptions& o) {
  std::string glyph = GlyphFor(ch, o.utf8);
  // In mono, attributes such as 0x00 or 0x08, with no bit of 0x77 set, are expected to show no
  // character at all, whatever the byte is.
  if (o.colours == ColourDepth::Mono && (attr & 0x77) == 0) glyph = " ";
  const Pen want = ModelTerminal::PenOf(SgrFor(attr, o.colours));
  const Pen& got = cell.pen;
  if (cell.glyph != glyph) return false;
  if (glyph == " ") {
    // A reversed blank is filled with the foreground. The "r" keeps it apart from a plain
    // background, so reversed default colours ("r") do not match unreversed ones ("").
    auto back = [](const Pen& p) { return p.reverse ? "r" + p.fg : p.bg; };
    return back(got) == back(want) && got.underline == want.underline;
  }
  return got.fg == want.fg && got.bg == want.bg && got.bold == want.bold &&
         got.underline == want.underline && got.blink == want.blink && got.reverse == want.reverse;
}

// Video memory of 80 x 25 cells, two bytes each: the character, then its attribute. Rows and
// columns count from 0 here, while the cursor passed to render() counts from 1.
class Screen {
 public:
  explicit Screen(uint8_t attr) {
    for (size_t i = 0; i < v.size(); i += 2) {
      v[i] = ' ';
      v[i + 1] = attr;
    }
  }
  // Row 1, column 0 is cell 80, at byte 160. The index is not checked.
  uint8_t* Cell(int row, int col) { return &v[static_cast<size_t>(row * 80 + col) * 2]; }
  void Text(int row, int col, const std::string& s, uint8_t attr) {
    // Text past column 80 is dropped and does not run on into the next row. Cells beyond the end
    // of `s` keep what they held, so a shorter text needs the row blanked first.
    for (size_t k = 0; k < s.size() && col + static_cast<int>(k) < 80; ++k) {
      Cell(row, col + static_cast<int>(k))[0] = static_cast<uint8_t>(s[k]);
      Cell(row, col + static_cast<int>(k))[1] = attr;
    }
  }
  std::array<uint8_t, kVideoBytes> v{};
};

void ExpectShows(const ModelTerminal& t, Screen& s, const RenderOptions& o, int col, int row,
                 const std::string& what) {
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenColumns; ++c)
      ASSERT_TRUE(LooksLike(t.At(r, c), s.Cell(r, c)[0], s.Cell(r, c)[1], o))
          << what << ": cell row " << r + 1 << " column " << c + 1 << " shows \""
          << t.At(r, c).glyph << "\"";
  // Outside the 80 x 25 screen: only the terminal's own blanks.
  for (int r = 0; r < t.Rows(); ++r)
    for (int c = 0; c < t.Columns(); ++c) {
      // On a terminal larger than the screen these cells must never take a colour, which catches
      // erases to the margin and clears made under a coloured pen.
      if (r < kScreenRows && c < kScreenColumns) continue;
      const Cell& cell = t.At(r, c);
      ASSERT_TRUE(cell.glyph == " " && cell.pen.bg.empty() && !cell.pen.reverse)
          << what << ": cell row " << r + 1 << " column " << c + 1 << " outside the screen shows \""
          << cell.glyph << "\" on \"" << cell.pen.bg << "\"";
    }
  // The cursor is compared too, since a render that draws every cell may still leave it in the
  // wrong place.
  ASSERT_EQ(t.Row(), row - 1) << what;
  ASSERT_EQ(t.Col(), col - 1) << what;
}

struct OptionsCase {
  const char* name;
  RenderOptions options;
  int columns = kScreenColumns, rows = kScreenRows;
};

class RendererModelTest : public ::testing::TestWithParam<OptionsCase> {};

// Each step changes video memory, renders it, feeds the output to the same model and compares
// every cell. Renderer and model keep their state throughout, so an error can also appear steps
// after the change that caused it.
TEST_P(RendererModelTest, RandomEditsAlwaysShowVideoMemory) {
  const RenderOptions o = GetParam().options;
  Renderer renderer(o);
  const int columns = GetParam().columns, rows = GetParam().rows;
  renderer.setTerminalSize(columns, rows);
  ModelTerminal term(o.backgroundErase, columns, rows);
  // A fixed seed makes a failing step number repeatable. Adding or removing a call to rng()
  // changes everything that follows.
  std::mt19937 rng(5);
  const uint8_t attrs[] = {0x17, 0x1E, 0x70, 0x07, 0x4F, 0x0F, 0x01, 0x9E, 0x00};
  auto attr = [&] { return attrs[rng() % std::size(attrs)]; };
  auto line = [&] {
    std::string s;
    size_t n = rng() % 81;
    // The literal holds twelve characters, so the index never reaches its closing zero.
    for (size_t k = 0; k < n; ++k) s += static_cast<char>("abcdefgh \xfa\xc4\xb3"[rng() % 12]);
    return s;
  };
  Screen s(0x17);
  for (int r = 0; r < 24; ++r) s.Text(r, 0, line(), 0x17);
  for (int step = 0; step < 400; ++step) {
    std::string what;
    switch (rng() % 7) {
      case 0: {  // the text rows scroll up or down by a few lines
        int k = 1 + static_cast<int>(rng() % 5);
        bool up = rng() % 2 == 0;
        what = std::string("scroll ") + (up ? "up " : "down ") + std::to_string(k);
        // The rows are read from a copy, since moving them in place would overwrite rows still to
        // be read. With k = 2 and up, row 0 takes old row 2, and rows 22 and 23 are new.
        std::array<uint8_t, kVideoBytes> old = s.v;
        for (int r = 0; r < 24; ++r) {
          int from = up ? r + k : r - k;
          if (from >= 0 && from < 24)
            std::copy_n(&old[static_cast<size_t>(from) * 160], 160, s.Cell(r, 0));
          else {
            s.Text(r, 0, std::string(80, ' '), 0x17);
            s.Text(r, 0, line(), 0x17);
          }
        }
        break;
      }
      case 1:
      case 2: {  // characters inserted or deleted inside a row
        int r = static_cast<int>(rng() % 25), c = static_cast<int>(rng() % 80);
        int k = 1 + static_cast<int>(rng() % 9);
        uint8_t* row = s.Cell(r, 0);
        if (rng() % 2 == 0) {
          what = "insert " + std::to_string(k);
          // Runs from the right margin leftwards, so each cell is read before it is overwritten.
          // Cell c itself is not touched, and its attribute is still there for the inserted text.
          for (int x = 79; x >= c + k; --x) std::copy_n(row + (x - k) * 2, 2, row + x * 2);
          s.Text(r, c, std::string(static_cast<size_t>(k), 'X'), row[c * 2 + 1]);
        } else {
          what = "delete " + std::to_string(k);
          // Read before the move: the cells that come in at the right take the colour of the row's
          // last cell.
          uint8_t blank = row[159];
          for (int x = c; x < 80; ++x) {
            if (x + k < 80) {
              std::copy_n(row + (x + k) * 2, 2, row + x * 2);
            } else {
              row[x * 2] = ' ';
              row[x * 2 + 1] = blank;
            }
          }
        }
        break;
      }
      case 3:  // a few cells anywhere
        what = "cells";
        for (int n = 0; n < 5; ++n) {
          uint8_t* cell = s.Cell(static_cast<int>(rng() % 25), static_cast<int>(rng() % 80));
          // Any byte value may occur, control codes included; what is expected for it comes from
          // GlyphFor.
          cell[0] = static_cast<uint8_t>(rng() % 256);
          cell[1] = attr();
        }
        break;
      case 4: {  // a row in new colours, blank tail included
        what = "colours";
        int r = static_cast<int>(rng() % 25);
        uint8_t a = attr();
        s.Text(r, 0, std::string(80, ' '), a);
        s.Text(r, 0, line(), a);
        break;
      }
      case 5:  // the status row changes a digit
        what = "status";
        s.Text(24, static_cast<int>(rng() % 80), std::to_string(rng() % 10), 0x70);
        break;
      default:  // nothing changed, or the terminal was lost
        what = "again";
        // The model is left as it is, so the next render must put the screen right over whatever
        // is already shown there.
        if (rng() % 4 == 0) renderer.invalidate(), what = "invalidated";
        break;
    }
    int col = 1 + static_cast<int>(rng() % 80), row = 1 + static_cast<int>(rng() % 25);
    std::string out;
    renderer.render(s.v.data(), col, row, 0x0607, out);
    term.Apply(out);
    ExpectShows(term, s, o, col, row, "step " + std::to_string(step) + " " + what);
    // The assertions in Apply and ExpectShows end only those functions. Without this the loop
    // would go on from a broken state and report every later step as well.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Each case gives its options to the renderer and its background-erase setting to the model too,
// so both agree on the terminal. "Wider" and "Taller" go past the screen by a single column and a
// single row.
INSTANTIATE_TEST_SUITE_P(
    Terminals, RendererModelTest,
    ::testing::Values(
        OptionsCase{"Colours", {ColourDepth::Ansi16, true, CursorStyle::Decscusr, true}},
        OptionsCase{"NoBackgroundErase", {ColourDepth::Ansi16, true, CursorStyle::Decscusr, false}},
        OptionsCase{"TrueColour", {ColourDepth::TrueColour, true, CursorStyle::Decscusr, true}},
        OptionsCase{"Mono", {ColourDepth::Mono, false, CursorStyle::None, true}},
        OptionsCase{"Larger", {ColourDepth::Ansi16, true, CursorStyle::Decscusr, true}, 100, 30},
        OptionsCase{"LargerNoBackgroundErase",
                    {ColourDepth::Ansi16, true, CursorStyle::Decscusr, false},
                    100,
                    30},
        OptionsCase{"Wider", {ColourDepth::TrueColour, true, CursorStyle::Decscusr, true}, 81, 25},
        OptionsCase{"Taller", {ColourDepth::Ansi16, true, CursorStyle::Decscusr, true}, 80, 26}),
    [](const auto& info) { return info.param.name; });

// The editor's commonest changes, measured in bytes against what they need.
class RendererBytesTest : public ::testing::Test {
 protected:
  // The first full paint is spent here, so the strings the tests compare hold only the changes. It
  // leaves the cursor in the corner and the pen in the status row's colours.
  RendererBytesTest() : s(0x17) {
    for (int r = 0; r < 24; ++r)
      s.Text(r, 0, "line " + std::to_string(r) + " of some text that is long enough", 0x17);
    s.Text(24, 0, "A  L 1     C 1", 0x70);
    Render(1, 1);
  }
  std::string Render(int col, int row) {
    std::string out;
    renderer.render(s.v.data(), col, row, 0x0607, out);
    term.Apply(out);
    return out;
  }
  Screen s;
  Renderer renderer;
  ModelTerminal term{true};
};

// Index 8 of the row is column 9. The insert may come before the colour, since the blank it opens
// is overwritten at once. Printing the x moves the cursor to column 10, where it is wanted, so no
// move follows.
TEST_F(RendererBytesTest, ACharacterTypedMidLineIsInsertedNotRewritten) {
  std::string row = "line 10 of some text that is long enough";
  s.Text(10, 0, row.substr(0, 8) + "x" + row.substr(8), 0x17);
  std::string out = Render(10, 11);
  EXPECT_EQ(out, "\x1b[11;9H\x1b[@\x1b[37;44mx");
  ExpectShows(term, s, {}, 10, 11, "typed");
}

// Here the colour must come first: the delete brings in a blank at the right margin, which takes
// the current background. The space added to the text clears the cell where its last letter stood.
TEST_F(RendererBytesTest, ACharacterDeletedMidLineIsDeletedNotRewritten) {
  std::string row = "line 10 of some text that is long enough";
  s.Text(10, 0, row.substr(0, 8) + row.substr(9) + " ", 0x17);
  std::string out = Render(9, 11);
  EXPECT_EQ(out, "\x1b[11;9H\x1b[37;44m\x1b[P");
  ExpectShows(term, s, {}, 9, 11, "deleted");
}

TEST_F(RendererBytesTest, ATypedCharacterAndItsColumnOnTheStatusLine) {
  std::string row = "line 10 of some text that is long enough";
  s.Text(10, 0, row.substr(0, 8) + "x" + row.substr(8), 0x17);
  s.Text(24, 13, "0", 0x70);
  // The status line is written under a saved cursor, which comes back with
  // the text's colour, where the character goes in.
  EXPECT_EQ(Render(10, 11),
            "\x1b"
            "7\x1b[25;14H0\x1b"
            "8\x1b[11;9H\x1b[@\x1b[37;44mx");
  ExpectShows(term, s, {}, 10, 11, "first key");
  s.Text(10, 0, row.substr(0, 8) + "xy" + row.substr(8), 0x17);
  s.Text(24, 13, "1", 0x70);
  // The pen is now the text's, so the status digit needs its own colours. The restore then brings
  // back both the text's colour and column 10, where the y goes in, so neither is sent again.
  EXPECT_EQ(Render(11, 11),
            "\x1b"
            "7\x1b[25;14H\x1b[30;47m1\x1b"
            "8\x1b[@y");
  ExpectShows(term, s, {}, 11, 11, "second key");
}

// The text rows moved by k lines (up when k > 0), new rows at the edge.
void Scroll(Screen& s, int k) {
  std::array<uint8_t, kVideoBytes> old = s.v;
  for (int r = 0; r < 24; ++r) {
    // With k = 1 row 0 takes old row 1 and row 23 is new; with k = -2 rows 0 and 1 are new. Row
    // 24, the status line, never moves.
    const int from = r + k;
    if (from >= 0 && from < 24) {
      std::copy_n(&old[static_cast<size_t>(from) * 160], 160, s.Cell(r, 0));
    } else {
      s.Text(r, 0, std::string(80, ' '), 0x17);
      s.Text(r, 0, "new line " + std::to_string(r), 0x17);
    }
  }
}

TEST_F(RendererBytesTest, ScrollsOfTheTextRowsAreLineFeedsInTheScrollRegion) {
  // Puts the cursor on the region's bottom row beforehand, so that the scroll itself needs no
  // move.
  Render(1, 24);
  Scroll(s, 1);
  // A line feed at the bottom of rows 1 to 24; the new row comes in blank
  // in the text's colour.
  EXPECT_EQ(Render(1, 24), "\x1b[37;44m\nnew line 23\r");
  ExpectShows(term, s, {}, 1, 24, "one up");
  Scroll(s, 3);
  // Three line feeds open rows 22 to 24, and the cursor goes back to the first of them. The pen
  // already has the text's colours, so none are sent.
  EXPECT_EQ(Render(1, 24), "\n\n\n\x1b[22Hnew line 21\r\nnew line 22\r\nnew line 23\r");
  ExpectShows(term, s, {}, 1, 24, "three up");
  Scroll(s, -2);
  // Reverse line feeds at its top.
  EXPECT_EQ(Render(1, 1), "\x1b[H\x1bM\x1bMnew line 0\r\nnew line 1\x1b[H");
  ExpectShows(term, s, {}, 1, 1, "two down");
  // The scrolls have left the region at rows 1 to 24, as the next line feed or reverse line feed
  // expects.
  EXPECT_EQ(term.Top(), 0);
  EXPECT_EQ(term.Bottom(), 23);
}

TEST_F(RendererBytesTest, RowsBelowAStillRowMoveByLinesNotTheRegion) {
  // Row 1 stays: deleting and inserting lines moves rows 2 to 24 alone.
  std::array<uint8_t, kVideoBytes> old = s.v;
  // Old rows 3 to 24 go to rows 2 to 23. Row 1 stays put, so a line feed, which moves the region
  // from its top, would shift it wrongly.
  std::copy_n(&old[2 * 160], 22 * 160, s.Cell(1, 0));
  s.Text(23, 0, std::string(80, ' '), 0x17);
  std::string out = Render(1, 24);
  EXPECT_NE(out.find("\x1b[M\x1b[24H\x1b[L"), std::string::npos) << out;
  EXPECT_EQ(out.find('\n', out.find("\x1b[M")), std::string::npos) << out;
  ExpectShows(term, s, {}, 1, 24, "rows 2 to 24 up");
}

TEST_F(RendererBytesTest, ALargerTerminalIsPaintedInsideTheScreenOnly) {
  ModelTerminal large(true, 100, 30);
  // Renderer and model must be given the same size. The new model starts out blank, and the
  // renderer must then paint everything rather than only what changed.
  renderer.setTerminalSize(100, 30);
  term = large;
  std::string out = Render(1, 1);
  // The four sequences take 4 + 7 + 3 + 4 = 18 bytes. The pen is reset before the clear, so the
  // cells outside the screen get the default background.
  EXPECT_EQ(out.substr(0, 18), "\x1b[0m\x1b[1;24r\x1b[H\x1b[2J") << out;
  ExpectShows(term, s, {}, 1, 1, "first paint");
  // A blank tail in colour is erased by a count, not to the margin.
  s.Text(3, 5, std::string(75, ' '), 0x17);
  // Columns 6 to 80 are 75 cells. An erase to the margin would colour columns 81 to 100 too, and
  // ExpectShows would fail on them.
  out = Render(1, 1);
  EXPECT_NE(out.find("\x1b[75X"), std::string::npos) << out;
  EXPECT_EQ(out.find("\x1b[K"), std::string::npos) << out;
  ExpectShows(term, s, {}, 1, 1, "erased");
  Scroll(s, 1);
  Render(1, 24);
  ExpectShows(term, s, {}, 1, 24, "scrolled");
}

TEST_F(RendererBytesTest, AScreenOfOneColourIsClearedInThatColour) {
  renderer.invalidate();
  Screen blank(0x1E);
  s = blank;
  std::string out = Render(1, 1);
  // The colour is set before the clear, which fills the screen with it, so no cell has to be sent.
  // The model skips the last two sequences, the cursor's shape and its showing.
  EXPECT_EQ(out, "\x1b[0;93;44m\x1b[1;24r\x1b[H\x1b[2J\x1b[3 q\x1b[?25h");
  ExpectShows(term, s, {}, 1, 1, "cleared");
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

// Cells that show characters of their own: wide ones, marks with their base,
// and what a terminal must never get, a wide character cut at the margin.
class RendererTextTest : public ::testing::Test {
 protected:
  RendererTextTest() : s(0x17) {}
  std::string Render(int col, int row) {
    std::string out;
    renderer.render(s.v.data(), texts.data(), col, row, 0x0607, out);
    term.Apply(out);
    return out;
  }
  // The text goes beside the video byte, and '?' is stored in that byte, so a renderer that
  // ignored the text would show a question mark. The bytes must fit in a CellText; what is left of
  // it stays zero.
  void Put(int row, int col, const std::string& utf8) {
    CellText t{};
    std::copy(utf8.begin(), utf8.end(), t.begin());
    texts[static_cast<size_t>(row * 80 + col)] = t;
    s.Cell(row, col)[0] = '?';
  }
  void PutWide(int row, int col, const std::string& utf8) {
    Put(row, col, utf8);
    // In the last column there is no cell for the right half, so the character stands there
    // without one and must be shown as a blank.
    if (col + 1 < 80) {
      texts[static_cast<size_t>(row * 80 + col + 1)][0] = kWideRightHalf;
      s.Cell(row, col + 1)[0] = '?';
    }
  }
  const Cell& Shown(int row, int col) const { return term.At(row, col); }
  // Empties the text only, so the cell shows its video byte again. A neighbour that was the other
  // half of a wide character is left as it is.
  void Clear(int row, int col) { texts[static_cast<size_t>(row * 80 + col)] = CellText{}; }
  Screen s;
  std::array<CellText, kScreenCells> texts{};
  Renderer renderer;
  ModelTerminal term{true};
};

TEST_F(RendererTextTest, WideCharactersAtTheMarginAndMarksWithTheirBase) {
  s.Text(0, 0, "left", 0x17);
  PutWide(0, 78, "\xE6\x9D\xB1");      // 東 in columns 79 and 80
  PutWide(1, 79, "\xF0\x9F\x98\x80");  // 😀 in column 80: no room for it
  Put(2, 0, "e\xCC\x81");
  Put(2, 1, "\xE2\x82\xAC");
  Render(1, 1);
  EXPECT_EQ(Shown(0, 0).glyph, "l");
  EXPECT_EQ(Shown(0, 78).glyph, "\xE6\x9D\xB1");
  EXPECT_EQ(Shown(0, 79).glyph, "");  // its right half
  EXPECT_EQ(Shown(1, 79).glyph, " ");
  EXPECT_EQ(Shown(2, 0).glyph, "e\xCC\x81");
  EXPECT_EQ(Shown(2, 1).glyph, "\xE2\x82\xAC");

  // A narrow character over the right half leaves no half of the wide one.
  Clear(0, 79);
  // The cell at column 79 still holds the wide character, but its right half is gone, so it must
  // turn blank.
  s.Cell(0, 79)[0] = 'x';
  Render(1, 1);
  EXPECT_EQ(Shown(0, 78).glyph, " ");
  EXPECT_EQ(Shown(0, 79).glyph, "x");

  // A wide character moved one cell left, over a narrow one.
  Clear(0, 79);
  // Its right half replaces the text left in column 79 by the earlier character; column 80 then
  // gets a byte of its own.
  PutWide(0, 77, "\xE6\x9D\xB1");
  s.Cell(0, 79)[0] = 'y';
  Render(1, 1);
  EXPECT_EQ(Shown(0, 77).glyph, "\xE6\x9D\xB1");
  EXPECT_EQ(Shown(0, 78).glyph, "");
  EXPECT_EQ(Shown(0, 79).glyph, "y");

  // Without characters the screen is its bytes again.
  texts.fill(CellText{});
  Render(3, 4);
  ExpectShows(term, s, {}, 3, 4, "bytes again");
}

// Random cells of bytes, characters, wide characters (at the margin too)
// and halves left without their character, over random scrolls: after each
// render every cell shows what video memory and its text say.
TEST_F(RendererTextTest, RandomCharactersAlwaysShowAsTheCellsSay) {
  std::mt19937 rng(11);
  const std::string narrow[] = {"\xE2\x82\xAC", "e\xCC\x81", "\xC5\x82", "\xE2\x80\x94"};
  const std::string wide[] = {"\xE6\x9D\xB1", "\xF0\x9F\x98\x80"};
  for (int r = 0; r < 24; ++r) s.Text(r, 0, "row " + std::to_string(r) + " of text", 0x17);
  for (int step = 0; step < 300; ++step) {
    for (int n = 0; n < 6; ++n) {
      // Cells are picked without regard to what is there, so one half of a wide character is often
      // overwritten and the other left behind.
      const int r = static_cast<int>(rng() % 25), c = static_cast<int>(rng() % 80);
      switch (rng() % 4) {
        case 0:
          Clear(r, c);
          s.Cell(r, c)[0] = static_cast<uint8_t>("abc \xc4"[rng() % 5]);
          break;
        case 1:
          Put(r, c, narrow[rng() % std::size(narrow)]);
          break;
        default:
          PutWide(r, c, wide[rng() % std::size(wide)]);
          break;
      }
      s.Cell(r, c)[1] = rng() % 3 == 0 ? 0x70 : 0x17;
    }
    if (rng() % 10 == 0) {  // the text rows move up a line
      // Bytes and texts have to move together, or a character would be left on a row that has
      // scrolled away. The copies run forwards to a lower address, so the overlap does no harm.
      std::copy(s.v.begin() + 160, s.v.begin() + 24 * 160, s.v.begin());
      std::copy(texts.begin() + 80, texts.begin() + 24 * 80, texts.begin());
      s.Text(23, 0, std::string(80, ' '), 0x17);
      std::fill(texts.begin() + 23 * 80, texts.begin() + 24 * 80, CellText{});
    }
    if (rng() % 15 == 0) texts.fill(CellText{});
    if (rng() % 20 == 0) renderer.invalidate();
    Render(1, 1);
    for (int r = 0; r < kScreenRows; ++r)
      for (int c = 0; c < kScreenColumns; ++c) {
        const CellText& t = texts[static_cast<size_t>(r * 80 + c)];
        // A text that fills its CellText has no closing zero, so the length is bounded by the
        // array's size.
        const std::string text(t.data(), strnlen(t.data(), t.size()));
        const bool rightHalf = IsWideRightHalf(t);
        std::string want;
        if (rightHalf) {
          const CellText* left = c > 0 ? &texts[static_cast<size_t>(r * 80 + c - 1)] : nullptr;
          // A right half shows as the empty glyph only if the cell to its left holds a character
          // two cells wide. Next to a narrow one, another right half or nothing, or in column 1,
          // it must be a blank.
          const bool whole = left != nullptr && (*left)[0] != 0 && !IsWideRightHalf(*left) &&
                             CharacterCells(reinterpret_cast<const uint8_t*>(left->data()),
                                            strnlen(left->data(), left->size())) == 2;
          want = whole ? "" : " ";
        } else if (!text.empty()) {
          const bool isWide =
              CharacterCells(reinterpret_cast<const uint8_t*>(text.data()), text.size()) == 2;
          // A wide character is shown only if the next cell is marked as its right half. In column
          // 80 there is no next cell, so it is a blank there.
          const bool whole =
              !isWide ||
              (c + 1 < 80 && IsWideRightHalf(texts[static_cast<size_t>(r * 80 + c + 1)]));
          want = whole ? text : " ";
        } else {
          ASSERT_TRUE(LooksLike(Shown(r, c), s.Cell(r, c)[0], s.Cell(r, c)[1], {}))
              << "step " << step << " row " << r + 1 << " column " << c + 1 << " shows \""
              << Shown(r, c).glyph << "\"";
          continue;
        }
        ASSERT_EQ(Shown(r, c).glyph, want)
            << "step " << step << " row " << r + 1 << " column " << c + 1;
        // Blanks and right halves are checked for their glyph only; a visible character must also
        // have its cell's background.
        if (want != " " && !want.empty()) {
          const Pen pen = ModelTerminal::PenOf(SgrFor(s.Cell(r, c)[1], ColourDepth::Ansi16));
          ASSERT_EQ(Shown(r, c).pen.bg, pen.bg) << "step " << step << " row " << r + 1;
        }
      }
  }
}

TEST_F(RendererTextTest, ATypedCharacterIsSentAsItsUtf8Bytes) {
  s.Text(10, 0, "abc", 0x17);
  // Leaves the cursor at column 4 of row 11, which is index 3 of row 10, and the pen in the text's
  // colours. The next character therefore needs neither a move nor a colour.
  Render(4, 11);
  Put(10, 3, "\xE2\x82\xAC");
  // The cursor already stands there: the bytes alone.
  EXPECT_EQ(Render(5, 11), "\xE2\x82\xAC");
  // The wide character starts at column 5, where the cursor stands, and takes two cells, so the
  // cursor ends at column 7 as asked.
  PutWide(10, 4, "\xE6\x9D\xB1");
  EXPECT_EQ(Render(7, 11), "\xE6\x9D\xB1");
  EXPECT_EQ(Shown(10, 4).glyph, "\xE6\x9D\xB1");
}

}  // namespace
}  // namespace qz::test
