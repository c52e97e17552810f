// Keeps a copy of what the terminal shows and compares it cell by cell with
// the video memory; each attribute becomes SGR parameters for the colour
// depth in force.
#include "platform/terminal/renderer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace qz {

namespace {

// PC colour order to ANSI order: blue and red change places.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA palette, brown included.
constexpr uint32_t kVgaRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// An attribute that shows in the terminal's own colours at every depth.
constexpr uint8_t kPlain = 0x07;

// Unchanged cells this far apart are rewritten rather than jumped over: a
// cursor move costs more than that.
constexpr int kGap = 4;

// Stand-ins for 80h-AFh on a terminal that cannot show the glyphs.
constexpr const char kLetterStandIns[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>";

std::string Rgb(const char* lead, uint32_t rgb) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%s;2;%u;%u;%u", lead, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF,
                rgb & 0xFF);
  return buffer;
}

// How an attribute byte is shown, as SGR parameters.
struct Pen {
  std::string fg, bg;  // empty: the terminal's own colour
  bool reverse = false;
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool operator==(const Pen&) const = default;
};

Pen PenFor(uint8_t a, ColourDepth colours) {
  Pen p;
  int fg = a & 0x0F, bg = (a >> 4) & 0x07;
  p.blink = (a & 0x80) != 0;
  if (colours == ColourDepth::Mono) {
    if ((a & 0x77) == 0) {
      // Black on black: nothing shows. Blank cells need no other attribute.
    } else if (bg == 7) {
      p.reverse = true;
      p.bold = (fg & 8) != 0;
    } else {
      p.bold = (fg & 8) != 0;
      p.underline = (fg & 7) == 1;
    }
  } else if ((a & 0x7F) != 0x07) {
    // Light grey on black is the terminal's own colours; all else is coloured.
    if (colours == ColourDepth::TrueColour) {
      p.fg = Rgb("38", kVgaRgb[fg]);
      p.bg = Rgb("48", kVgaRgb[bg]);
    } else {
      p.fg = std::to_string(kAnsiOfPc[fg & 7] + (fg & 8 ? 90 : 30));
      p.bg = std::to_string(40 + kAnsiOfPc[bg]);
    }
  }
  return p;
}

// The decimal digits of a count or a position, without printf.
void AppendNumber(std::string& out, int n) {
  char digits[12];
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && k < 12);
  while (k > 0) out += digits[--k];
}

// Control sequences with a count, the count left out when it is 1.
std::string WithCount(int n, char final) {
  std::string out = "\x1b[";
  if (n != 1) AppendNumber(out, n);
  out += final;
  return out;
}

char AsciiStandIn(uint8_t b) {
  if (b >= 0x20 && b < 0x7F) return static_cast<char>(b);
  if (b >= 0x80 && b <= 0xAF) return kLetterStandIns[b - 0x80];
  switch (b) {
    case 0x00:
    case 0xFF:
      return ' ';
    case 0x10:
    case 0x1A:
      return '>';
    case 0x11:
    case 0x1B:
      return '<';
    case 0x18:
    case 0x1E:
      return '^';
    case 0x19:
    case 0x1F:
      return 'v';
    case 0xB3:
    case 0xBA:
      return '|';
    case 0xC4:
      return '-';
    case 0xCD:
      return '=';
    case 0xB0:
    case 0xB1:
    case 0xB2:
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
    case 0xFE:
      return '#';
    case 0xF8:
      return 'o';
    case 0xF9:
    case 0xFA:
      return '.';
    default:
      break;
  }
  if (b > 0xB3 && b < 0xDB) return '+';  // the other line pieces
  if (b < 0x20 || b == 0x7F) return '*';
  return '?';
}

}  // namespace

CursorLook LookOfShape(uint16_t shape) {
  if (shape & 0x2000) return CursorLook::Hidden;
  int start = (shape >> 8) & 0x1F, end = shape & 0x1F;
  if (start > end) return CursorLook::Block;
  if (end - start >= 2) return CursorLook::ThickUnderline;
  return CursorLook::Underline;
}

std::string SgrFor(uint8_t a, ColourDepth colours) {
  Pen p = PenFor(a, colours);
  std::string out = "\x1b[0";
  if (p.reverse) out += ";7";
  if (p.bold) out += ";1";
  if (p.underline) out += ";4";
  if (!p.fg.empty()) out += ";" + p.fg;
  if (!p.bg.empty()) out += ";" + p.bg;
  if (p.blink) out += ";5";
  out += 'm';
  return out;
}

std::string SgrChange(uint8_t from, uint8_t to, ColourDepth colours) {
  Pen a = PenFor(from, colours), b = PenFor(to, colours);
  if (a == b) return {};
  std::string parts;
  auto add = [&parts](const std::string& code) {
    if (!parts.empty()) parts += ';';
    parts += code;
  };
  if (a.bold && !b.bold) add("22");
  if (a.underline && !b.underline) add("24");
  if (a.reverse && !b.reverse) add("27");
  if (a.blink && !b.blink) add("25");
  if (b.reverse && !a.reverse) add("7");
  if (b.bold && !a.bold) add("1");
  if (b.underline && !a.underline) add("4");
  if (a.fg != b.fg) add(b.fg.empty() ? "39" : b.fg);
  if (a.bg != b.bg) add(b.bg.empty() ? "49" : b.bg);
  if (b.blink && !a.blink) add("5");
  std::string change = "\x1b[" + parts + "m";
  std::string full = SgrFor(to, colours);
  return change.size() < full.size() ? change : full;
}

std::string GlyphFor(uint8_t byte, bool utf8) {
  std::string out;
  if (utf8) {
    AppendUtf8(out, Cp437ToUnicode(byte));
  } else {
    out += AsciiStandIn(byte);
  }
  return out;
}

std::string ShapeSequence(CursorLook look, CursorStyle style) {
  if (style == CursorStyle::Decscusr) {
    switch (look) {
      case CursorLook::Underline:
        return "\x1b[3 q";  // blinking underline, as the PC's
      case CursorLook::ThickUnderline:
        return "\x1b[4 q";  // steady underline
      case CursorLook::Block:
        return "\x1b[1 q";  // blinking block
      case CursorLook::Hidden:
        return "";
    }
  }
  if (style == CursorStyle::LinuxConsole) {
    switch (look) {
      case CursorLook::Underline:
        return "\x1b[?2c";
      case CursorLook::ThickUnderline:
        return "\x1b[?4c";  // lower half
      case CursorLook::Block:
        return "\x1b[?6c";
      case CursorLook::Hidden:
        return "";
    }
  }
  return "";
}

Renderer::Renderer(RenderOptions options) : options_(options) {}

void Renderer::setOptions(const RenderOptions& options) {
  options_ = options;
  glyphs_ = {};
  erasable_ = {};
  sgrChanges_.clear();
  invalidate();
}

const Renderer::Glyph& Renderer::makeGlyph(uint8_t byte) {
  Glyph& g = glyphs_[byte];
  std::string bytes = GlyphFor(byte, options_.utf8);
  g.size = static_cast<uint8_t>(std::min(bytes.size(), g.bytes.size()));
  std::copy_n(bytes.begin(), g.size, g.bytes.begin());
  return g;
}

void Renderer::invalidate() {
  valid_ = false;
  row_ = column_ = attribute_ = visible_ = look_ = -1;
}

void Renderer::setTerminalSize(int columns, int rows) {
  wide_ = columns > kScreenColumns;
  tall_ = rows > kScreenRows;
  invalidate();
}

void Renderer::moveTo(int row, int column, std::string& out) {
  if (row_ == row && column_ == column) return;
  // The shortest way there: a carriage return (and line feed, never from
  // the bottom of the scroll region, where it would scroll), a backspace,
  // or a full move.
  if (row_ > 0 && column == 1 && (row == row_ || (row == row_ + 1 && row_ < kTextRows))) {
    out += row == row_ ? "\r" : "\r\n";
  } else if (row_ == row && column_ > 1 && column == column_ - 1) {
    out += '\b';
  } else if (row == 1 && column == 1) {
    out += "\x1b[H";
  } else {
    out += "\x1b[";
    AppendNumber(out, row);
    if (column != 1) {
      out += ';';
      AppendNumber(out, column);
    }
    out += 'H';
  }
  row_ = row;
  column_ = column;
}

void Renderer::setAttribute(uint8_t attribute, std::string& out) {
  if (attribute_ < 0) {
    out += SgrFor(attribute, options_.colours);
  } else if (attribute != attribute_) {
    // A screen uses a handful of attributes: each change is worked out once.
    const uint16_t pair = static_cast<uint16_t>(attribute_ << 8 | attribute);
    auto found = sgrChanges_.find(pair);
    if (found == sgrChanges_.end())
      found = sgrChanges_
                  .emplace(pair,
                           SgrChange(static_cast<uint8_t>(attribute_), attribute, options_.colours))
                  .first;
    out += found->second;
  }
  attribute_ = attribute;
}

const CellText& Renderer::wantText(size_t cell) const {
  static const CellText kNone{};
  return texts_ != nullptr ? texts_[cell] : kNone;
}

int Renderer::writeCell(const uint8_t* video, int row, int column, std::string& out) {
  size_t at = static_cast<size_t>((row - 1) * kScreenColumns + (column - 1)) * 2;
  uint8_t ch = video[at], attr = video[at + 1];
  // The common case, the same attribute and a glyph already known, calls
  // nothing.
  if (attr != attribute_) setAttribute(attr, out);
  const bool blank = options_.colours == ColourDepth::Mono && (attr & 0x77) == 0;
  if (blank) ch = ' ';
  int advance = 1;
  const CellText* text = richFrame_ ? &wantText(at / 2) : nullptr;
  if (text != nullptr && (*text)[0] != 0) {
    const size_t length = strnlen(text->data(), text->size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text->data());
    const int cells = IsWideRightHalf(*text) ? 1 : CharacterCells(bytes, length);
    // A wide character shows only with its right half beside it, never cut
    // at the margin; a right half without its character is a blank.
    const bool whole =
        cells == 1 || (column < kScreenColumns && IsWideRightHalf(wantText(at / 2 + 1)));
    if (IsWideRightHalf(*text) || blank || !whole) {
      out.push_back(' ');
    } else if (!options_.utf8) {
      out.append(static_cast<size_t>(cells), '?');
      advance = cells;
    } else {
      out.append(text->data(), length);
      advance = cells;
    }
  } else {
    const Glyph& g = glyph(ch);
    if (g.size == 1)
      out.push_back(g.bytes[0]);
    else
      out.append(g.bytes.data(), g.size);
  }
  // Past column 80 the terminal's cursor waits at the margin; say unknown.
  column_ = column + advance <= kScreenColumns ? column + advance : -1;
  return advance;
}

bool Renderer::erasable(uint8_t attribute) {
  int8_t& known = erasable_[attribute];
  if (known == 0) {
    // An erased cell takes the background only: no reverse, no underline.
    Pen p = PenFor(attribute, options_.colours);
    known = !p.reverse && !p.underline && (options_.backgroundErase || p.bg.empty()) ? 1 : -1;
  }
  return known > 0;
}

bool Renderer::paintsOutside(uint8_t attribute) {
  // Erasing, and the blanks that inserts, deletes and scrolls bring in,
  // take the current background right to the terminal's margin.
  if (!wide_) return false;
  Pen p = PenFor(attribute, options_.colours);
  return !p.bg.empty() || p.reverse;
}

void Renderer::erased(const uint8_t* video, size_t from, size_t to) {
  const bool known = attribute_ >= 0 && erasable(static_cast<uint8_t>(attribute_));
  for (size_t at = from; at < to; at += 2) {
    if (known) {
      shown_[at] = ' ';
      shown_[at + 1] = static_cast<uint8_t>(attribute_);
    } else {
      forget(video, at);
    }
  }
}

namespace {

constexpr size_t kRowBytes = kScreenColumns * 2;

size_t CellAt(int row, int column) {
  return static_cast<size_t>((row - 1) * kScreenColumns + (column - 1)) * 2;
}

const std::array<CellText, kScreenCells> kNoTexts{};

// A cell's character as a number for the shift's comparisons: 0 for none,
// else a digest. Two characters that share one only make the shift choose
// worse, never leave a cell wrong: drawing the row compares them whole.
uint32_t TextKey(const CellText& t) {
  if (t[0] == 0) return 0;
  uint32_t h = 2166136261u;
  for (char c : t) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return (h & 0xFFFF) | 1;
}

bool SameCell(const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1];
}

// Every cell of the row alike: a blank row, say, which matches any other
// blank row without being worth moving.
bool Uniform(const uint8_t* row) {
  for (size_t at = 2; at < kRowBytes; at += 2)
    if (!SameCell(row + at, row)) return false;
  return true;
}

// A digest of a row's cells, to pass over rows that differ at once.
uint64_t RowDigest(const uint8_t* row) {
  uint64_t h = 0;
  for (size_t at = 0; at < kRowBytes; at += 8) {
    uint64_t word;
    std::memcpy(&word, row + at, sizeof word);
    h += (word ^ (word >> 29)) * (0x9e3779b97f4a7c15ull + at);
  }
  return h;
}

}  // namespace

void Renderer::clearScreen(const uint8_t* video, std::string& out) {
  // The clear itself paints the blank that most cells show.
  std::array<int, 256> blanks{};
  for (size_t at = 0; at < kVideoBytes; at += 2)
    if (video[at] == ' ') ++blanks[video[at + 1]];
  int fill = 0x07;
  for (int a = 0; a < 256; ++a)
    if (blanks[static_cast<size_t>(a)] > blanks[static_cast<size_t>(fill)] &&
        erasable(static_cast<uint8_t>(a)))
      fill = a;
  // The scroll region, the text rows 1 to 24 while the renderer owns the
  // terminal (row 25 never scrolls), goes first: setting it moves the
  // cursor home.
  if (!wide_ && !tall_) {
    out += SgrFor(static_cast<uint8_t>(fill), options_.colours) + "\x1b[1;24r\x1b[H\x1b[2J";
    attribute_ = fill;
    row_ = column_ = 1;
  } else {
    // A larger terminal is cleared in its own colours, then the 80 x 25
    // screen alone is filled, row by row.
    out += "\x1b[0m\x1b[1;24r\x1b[H\x1b[2J";
    attribute_ = kPlain;
    row_ = column_ = 1;
    if (PenFor(static_cast<uint8_t>(fill), options_.colours) != PenFor(kPlain, options_.colours)) {
      setAttribute(static_cast<uint8_t>(fill), out);
      for (int r = 1; r <= kScreenRows; ++r) {
        moveTo(r, 1, out);
        out += "\x1b[80X";
      }
    } else {
      fill = kPlain;
    }
  }
  for (size_t at = 0; at < kVideoBytes; at += 2) {
    shown_[at] = ' ';
    shown_[at + 1] = static_cast<uint8_t>(fill);
  }
  shownTexts_.fill(CellText{});
  valid_ = true;
}

void Renderer::moveLines(const uint8_t* video, std::string& out) {
  // Text rows that moved up (k > 0) or down (k < 0) by the same count, each
  // of them shown elsewhere now and needed here. A row is compared whole
  // only where its digest matches; the digests and the rows that stay or
  // are all alike are worked out once. Row 25 is outside the scroll region
  // and never moves.
  std::array<int, kTextRows> candidates;
  int m = 0;
  for (int r = 0; r < kTextRows; ++r) {
    const uint8_t* want = video + static_cast<size_t>(r) * kRowBytes;
    const uint8_t* shown = shown_.data() + static_cast<size_t>(r) * kRowBytes;
    if ((std::memcmp(want, shown, kRowBytes) != 0 || !sameTexts(r, r)) && !Uniform(want))
      candidates[static_cast<size_t>(m++)] = r;
  }
  if (m < 2) return;
  std::array<uint64_t, kTextRows> wantDigest, shownDigest;
  for (int r = 0; r < kTextRows; ++r) {
    wantDigest[static_cast<size_t>(r)] = RowDigest(video + static_cast<size_t>(r) * kRowBytes);
    shownDigest[static_cast<size_t>(r)] =
        RowDigest(shown_.data() + static_cast<size_t>(r) * kRowBytes);
  }
  // Row r of the video is row s of what is shown.
  auto same = [&](int r, int s) {
    const size_t wr = static_cast<size_t>(r), sr = static_cast<size_t>(s);
    return wantDigest[wr] == shownDigest[sr] &&
           std::memcmp(video + wr * kRowBytes, shown_.data() + sr * kRowBytes, kRowBytes) == 0 &&
           sameTexts(r, s);
  };
  int best = 0, bestCount = 0, first = 0, last = 0;
  for (int k = 1 - kTextRows; k < kTextRows; ++k) {
    if (k == 0) continue;
    int count = 0, lo = 0, hi = 0;
    for (int j = 0; j < m; ++j) {
      const int r = candidates[static_cast<size_t>(j)];
      if (r + k < 0 || r + k >= kTextRows || !same(r, r + k)) continue;
      if (count++ == 0) lo = r;
      hi = r;
    }
    if (count > bestCount) {
      best = k;
      bestCount = count;
      first = lo;
      last = hi;
    }
  }
  if (bestCount < 2) return;
  const int n = std::abs(best);
  // The block that moves, rows from 1.
  const int top = best > 0 ? first + 1 : first + 1 - n;
  const int bottom = best > 0 ? last + 1 + n : last + 1;
  // Scrolling the whole region moves the rows outside the block too: it is
  // taken where it leaves no more rows wrong and costs fewer bytes.
  int wrongBlock = 0, wrongRegion = 0;
  for (int r = 0; r < kTextRows; ++r) {
    const bool inBlock = r + 1 >= top && r + 1 <= bottom;
    const int from = r + best;
    const bool moves = from >= 0 && from < kTextRows;
    wrongRegion += !(moves && same(r, from));
    wrongBlock += inBlock ? !(from >= top - 1 && from < bottom && same(r, from)) : !same(r, r);
  }
  // The new blank rows come in the attribute in force: the one the first
  // of them ends in, where an erase can make it.
  const int firstNew = best > 0 ? bottom - n + 1 : top;
  const uint8_t tail = video[CellAt(firstNew, kScreenColumns) + 1];
  if (erasable(tail) && !paintsOutside(tail)) {
    setAttribute(tail, out);
  } else if (attribute_ < 0 || paintsOutside(static_cast<uint8_t>(attribute_))) {
    setAttribute(kPlain, out);
  }
  bool region = false;
  if (wrongRegion <= wrongBlock) {
    const int row = row_, column = column_;
    std::string ops;
    scrollRows(top, bottom, best, true, ops);
    const size_t regionBytes = ops.size();
    row_ = row;
    column_ = column;
    ops.clear();
    scrollRows(top, bottom, best, false, ops);
    row_ = row;
    column_ = column;
    region = regionBytes <= ops.size();
  }
  const int from = region ? 1 : top, to = region ? kTextRows : bottom;
  scrollRows(top, bottom, best, region, out);
  const size_t kept = static_cast<size_t>(to - from + 1 - n) * kRowBytes;
  // The cells' characters move with them; the rows brought in hold none.
  const size_t keptCells = kept / 2;
  auto textRow = [this](int row) { return shownTexts_.begin() + CellAt(row, 1) / 2; };
  if (best > 0) {
    std::memmove(&shown_[CellAt(from, 1)], &shown_[CellAt(from + n, 1)], kept);
    erased(video, CellAt(to - n + 1, 1), CellAt(to + 1, 1));
    std::copy(textRow(from + n), textRow(from + n) + static_cast<std::ptrdiff_t>(keptCells),
              textRow(from));
    std::fill(textRow(to - n + 1), textRow(to + 1), CellText{});
  } else {
    std::copy_backward(textRow(from), textRow(from) + static_cast<std::ptrdiff_t>(keptCells),
                       textRow(from + n) + static_cast<std::ptrdiff_t>(keptCells));
    std::memmove(&shown_[CellAt(from + n, 1)], &shown_[CellAt(from, 1)], kept);
    erased(video, CellAt(from, 1), CellAt(from + n, 1));
    std::fill(textRow(from), textRow(from + n), CellText{});
  }
}

bool Renderer::sameTexts(int r, int s) const {
  if (!richFrame_) return true;
  const size_t wr = static_cast<size_t>(r) * kScreenColumns;
  const size_t sr = static_cast<size_t>(s) * kScreenColumns;
  for (size_t c = 0; c < kScreenColumns; ++c)
    if (wantText(wr + c) != shownTexts_[sr + c]) return false;
  return true;
}

bool Renderer::holdsWide(int row) const {
  const size_t first = CellAt(row, 1) / 2;
  for (size_t c = 0; c < kScreenColumns; ++c)
    if (IsWideRightHalf(wantText(first + c)) || IsWideRightHalf(shownTexts_[first + c]))
      return true;
  return false;
}

void Renderer::scrollRows(int top, int bottom, int k, bool region, std::string& out) {
  const int n = std::abs(k);
  if (region) {
    // Line feeds at the bottom of the region, or reverse line feeds at its
    // top, scroll it and leave the cursor's column as it was.
    if (k > 0) {
      if (row_ != kTextRows) moveTo(kTextRows, 1, out);
      out.append(static_cast<size_t>(n), '\n');
    } else {
      if (row_ != 1) moveTo(1, 1, out);
      for (int i = 0; i < n; ++i) out += "\x1bM";
    }
    return;
  }
  // Deleting lines at one end of the block and inserting as many at the
  // other moves it and leaves every row outside it where it was.
  if (k > 0) {
    moveTo(top, 1, out);
    out += WithCount(n, 'M');
    moveTo(bottom - n + 1, 1, out);
    out += WithCount(n, 'L');
  } else {
    moveTo(bottom - n + 1, 1, out);
    out += WithCount(n, 'M');
    moveTo(top, 1, out);
    out += WithCount(n, 'L');
  }
  // Both leave the cursor at the start of its line, where they were sent.
  column_ = 1;
}

void Renderer::shiftCells(const uint8_t* video, int row, std::string& out) {
  const uint8_t* want = video + CellAt(row, 1);
  uint8_t* have = shown_.data() + CellAt(row, 1);
  int first = 0, last = kScreenColumns - 1;
  while (first < kScreenColumns && SameCell(want + first * 2, have + first * 2)) ++first;
  while (last > first && SameCell(want + last * 2, have + last * 2)) --last;
  // A change over fewer cells than this is cheaper rewritten than shifted.
  constexpr int kShortestShift = 7;
  // Inserts and deletes of 1 to this many characters are weighed.
  constexpr int kMostShifted = 8;
  // "ESC [ @" shifts by one, "ESC [ n @" by up to nine.
  constexpr int kShiftOneBytes = 3;
  constexpr int kShiftSomeBytes = 4;
  static_assert(kMostShifted <= 9);
  // About what erasing the cells an insert pushes past column 80 costs: a
  // cursor move, the plain colours and an erase to the line's end.
  constexpr int kPushedOutBytes = 14;
  if (first >= kScreenColumns || last - first + 1 < kShortestShift) return;
  // Cells as one number each, which the comparisons below take eight or
  // more at a time; in a frame with characters of their own, a cell's
  // character counts too.
  std::array<uint32_t, kScreenColumns> w, h;
  const size_t firstCell = CellAt(row, 1) / 2;
  for (int c = 0; c < kScreenColumns; ++c) {
    const size_t at = static_cast<size_t>(c);
    w[at] = static_cast<uint32_t>(want[c * 2] | want[c * 2 + 1] << 8);
    h[at] = static_cast<uint32_t>(have[c * 2] | have[c * 2 + 1] << 8);
    if (richFrame_) {
      w[at] |= TextKey(wantText(firstCell + at)) << 16;
      h[at] |= TextKey(shownTexts_[firstCell + at]) << 16;
    }
  }
  auto differing = [&w, &h](int from, int to, int shift) {
    int n = 0;
    const uint32_t* hs = h.data() + shift;
    for (int c = from; c < to; ++c) n += w[static_cast<size_t>(c)] != hs[c];
    return n;
  };
  // What the rest of the row costs as it is, and after inserting or
  // deleting k characters at its first change (blanks come in at the
  // right after a delete).
  const int asIs = differing(first, last + 1, 0);
  // A delete brings in blanks in the current background: in the row's own
  // blank where it ends in one. On a wider terminal it brings in the
  // blanks right of column 80, in the terminal's colours, and is sent in
  // those colours so that none are painted at the margin.
  const uint8_t blank = wide_ ? kPlain : want[kRowBytes - 1];
  const bool blankIn = wide_ || (want[kRowBytes - 2] == ' ' && erasable(blank));
  const int blankSgr =
      !blankIn ? 0
      : attribute_ < 0
          ? static_cast<int>(SgrFor(blank, options_.colours).size())
          : static_cast<int>(
                SgrChange(static_cast<uint8_t>(attribute_), blank, options_.colours).size());
  int bestCost = asIs, bestK = 0;
  // On a wider terminal an insert pushes cells past column 80, where they
  // are erased again.
  const int pushedOut = wide_ ? kPushedOutBytes : 0;
  for (int k = 1; k <= kMostShifted && first + k < kScreenColumns; ++k) {
    const int op = k == 1 ? kShiftOneBytes : kShiftSomeBytes;
    int insert = op + k + differing(first + k, kScreenColumns, -k) + pushedOut;
    if (insert < bestCost) bestCost = insert, bestK = k;
    int tail = 0;
    for (int c = kScreenColumns - k; c < kScreenColumns; ++c)
      tail += !(blankIn && want[c * 2] == ' ' && want[c * 2 + 1] == blank);
    int remove = op + differing(first, kScreenColumns - k, k) + tail + blankSgr;
    if (remove < bestCost) bestCost = remove, bestK = -k;
  }
  if (bestK == 0) return;
  const int k = std::abs(bestK);
  const size_t kept = static_cast<size_t>(kScreenColumns - first - k) * 2;
  moveTo(row, first + 1, out);
  auto texts = shownTexts_.begin() + static_cast<std::ptrdiff_t>(firstCell);
  const std::ptrdiff_t keptCells = static_cast<std::ptrdiff_t>(kept / 2);
  if (bestK > 0) {
    out += WithCount(k, '@');
    std::memmove(have + (first + k) * 2, have + first * 2, kept);
    std::copy_backward(texts + first, texts + first + keptCells, texts + first + k + keptCells);
    std::fill(texts + first, texts + first + k, CellText{});
    for (int c = first; c < first + k; ++c) forget(video, CellAt(row, c + 1));
    if (wide_) {
      moveTo(row, kScreenColumns + 1, out);
      setAttribute(kPlain, out);
      out += "\x1b[K";
    }
  } else {
    if (blankIn) setAttribute(blank, out);
    out += WithCount(k, 'P');
    std::memmove(have + first * 2, have + (first + k) * 2, kept);
    std::copy(texts + first + k, texts + first + k + keptCells, texts + first);
    std::fill(texts + kScreenColumns - k, texts + kScreenColumns, CellText{});
    for (int c = kScreenColumns - k; c < kScreenColumns; ++c) {
      if (blankIn) {
        have[c * 2] = ' ';
        have[c * 2 + 1] = blank;
      } else {
        forget(video, CellAt(row, c + 1));
      }
    }
  }
}

void Renderer::differingCells(const uint8_t* video, int r,
                              std::array<bool, kScreenColumns>& differ) {
  const size_t first = CellAt(r, 1) / 2;
  for (size_t c = 0; c < kScreenColumns; ++c)
    differ[c] = !SameCell(video + (first + c) * 2, shown_.data() + (first + c) * 2) ||
                wantText(first + c) != shownTexts_[first + c];
  for (size_t c = 0; c + 1 < kScreenColumns; ++c) {
    const bool wide =
        IsWideRightHalf(wantText(first + c + 1)) || IsWideRightHalf(shownTexts_[first + c + 1]);
    if (wide && (differ[c] || differ[c + 1])) differ[c] = differ[c + 1] = true;
  }
}

void Renderer::drawRow(const uint8_t* video, int r, std::string& out) {
  const uint8_t* want = video + CellAt(r, 1);
  uint8_t* have = shown_.data() + CellAt(r, 1);
  std::array<bool, kScreenColumns> differ{};
  if (richFrame_) differingCells(video, r, differ);
  auto same = [&](int k) {
    return richFrame_ ? !differ[static_cast<size_t>(k)] : SameCell(have + k * 2, want + k * 2);
  };
  // The blank tail, all one attribute, that a single erase could make.
  const uint8_t tailAttr = want[kRowBytes - 1];
  int tail = kScreenColumns;
  auto blankCell = [&](int k) {
    return want[k * 2] == ' ' && want[k * 2 + 1] == tailAttr &&
           (!richFrame_ || wantText(CellAt(r, 1) / 2 + static_cast<size_t>(k))[0] == 0);
  };
  while (tail > 0 && blankCell(tail - 1)) --tail;
  const bool canErase = tail < kScreenColumns && erasable(tailAttr);
  // Whether to erase is settled at the first change in the tail: later
  // changes are only ever fewer.
  bool eraseSettled = !canErase;
  for (int c = 1; c <= kScreenColumns; ++c) {
    if (same(c - 1)) continue;
    bool erase = false;
    if (!eraseSettled && c > tail) {
      int differ = 0;
      for (int k = c - 1; k < kScreenColumns; ++k) differ += !same(k);
      erase = differ > 3;
      eraseSettled = true;
    }
    // A short gap of cells already right is written again rather than
    // moved over; in a frame with characters of their own only where they
    // are plain bytes, so that no wide character is written in halves.
    auto plainGap = [&] {
      if (!richFrame_) return true;
      for (int g = column_; g < c; ++g)
        if (wantText(CellAt(r, g) / 2)[0] != 0) return false;
      return true;
    };
    if (row_ == r && column_ >= 1 && column_ < c && c - column_ <= kGap && plainGap()) {
      for (int g = column_; g < c; ++g) writeCell(video, r, g, out);
    } else if (row_ != r || column_ != c) {
      moveTo(r, c, out);
    }
    if (erase) {
      setAttribute(tailAttr, out);
      // Erasing to the end of the line would paint past column 80 too.
      out += paintsOutside(tailAttr) ? WithCount(kScreenColumns - c + 1, 'X') : "\x1b[K";
      for (int k = c - 1; k < kScreenColumns; ++k) {
        have[k * 2] = ' ';
        have[k * 2 + 1] = tailAttr;
      }
      return;
    }
    // The right half of a wide character came with it.
    c += writeCell(video, r, c, out) - 1;
  }
}

void Renderer::drawRows(const uint8_t* video, const int* rows, int count, bool known,
                        std::string& out) {
  for (int i = 0; i < count; ++i) {
    // Nothing on a cleared screen is worth shifting.
    // A wide character is never shifted, so that no shift can cut one.
    if (known && (!richFrame_ || !holdsWide(rows[i]))) shiftCells(video, rows[i], out);
    drawRow(video, rows[i], out);
  }
}

void Renderer::placeCursor(CursorLook look, int column, int row, std::string& out) {
  if (look == CursorLook::Hidden) return;
  if (look_ != static_cast<int>(look)) {
    out += ShapeSequence(look, options_.cursorStyle);
    look_ = static_cast<int>(look);
  }
  moveTo(std::clamp(row, 1, kScreenRows), std::clamp(column, 1, kScreenColumns), out);
  if (visible_ != 1) {
    out += "\x1b[?25h";
    visible_ = 1;
  }
}

void Renderer::render(const uint8_t* video, const CellText* texts, int column, int row,
                      uint16_t shape, std::string& out) {
  CursorLook look = LookOfShape(shape);
  const bool known = valid_;
  texts_ = texts;
  const bool anyText = texts != nullptr && std::any_of(texts, texts + kScreenCells,
                                                       [](const CellText& t) { return t[0] != 0; });
  richFrame_ = anyText || shownRich_;
  if (!valid_) clearScreen(video, out);
  if (look == CursorLook::Hidden && visible_ != 0) {
    out += "\x1b[?25l";
    visible_ = 0;
  }
  if (known) moveLines(video, out);
  std::array<int, kScreenRows> rows, near, far;
  int m = 0, nearCount = 0, farCount = 0;
  const int endRow = std::clamp(row, 1, kScreenRows);
  for (int r = 1; r <= kScreenRows; ++r) {
    const size_t first = CellAt(r, 1) / 2;
    const bool sameTexts =
        !richFrame_ ||
        std::equal(shownTexts_.begin() + static_cast<std::ptrdiff_t>(first),
                   shownTexts_.begin() + static_cast<std::ptrdiff_t>(first) + kScreenColumns,
                   texts != nullptr ? texts + first : kNoTexts.data() + first);
    if (sameTexts && std::memcmp(&shown_[CellAt(r, 1)], video + CellAt(r, 1), kRowBytes) == 0)
      continue;
    rows[static_cast<size_t>(m++)] = r;
    if (r == row_ || r == endRow)
      near[static_cast<size_t>(nearCount++)] = r;
    else
      far[static_cast<size_t>(farCount++)] = r;
  }
  // A few rows away from the cursor, the status line say, may cost less
  // drawn between saving the cursor and putting it back (ESC 7 and ESC 8,
  // which keep its colour too): then the rows near it are drawn as if the
  // others had not been. Both ways are tried and the shorter kept.
  constexpr int kSavedRowsTried = 4;
  if (known && farCount > 0 && farCount <= kSavedRowsTried) {
    save(tried_);
    std::string& saved = other_;
    saved.assign(
        "\x1b"
        "7");
    const int savedRow = row_, savedColumn = column_, savedAttribute = attribute_;
    drawRows(video, far.data(), farCount, known, saved);
    saved +=
        "\x1b"
        "8";
    row_ = savedRow;
    column_ = savedColumn;
    attribute_ = savedAttribute;
    drawRows(video, near.data(), nearCount, known, saved);
    placeCursor(look, column, row, saved);
    save(triedSaved_);
    restore(tried_);
    const size_t mark = out.size();
    drawRows(video, rows.data(), m, known, out);
    placeCursor(look, column, row, out);
    if (out.size() - mark > saved.size()) {
      out.resize(mark);
      out += saved;
      restore(triedSaved_);
    }
  } else {
    drawRows(video, rows.data(), m, known, out);
    placeCursor(look, column, row, out);
  }
  std::memcpy(shown_.data(), video, kVideoBytes);
  if (anyText)
    std::copy(texts, texts + kScreenCells, shownTexts_.begin());
  else if (shownRich_)
    shownTexts_.fill(CellText{});
  shownRich_ = anyText;
  texts_ = nullptr;
}

}  // namespace qz
