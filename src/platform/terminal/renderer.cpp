// The cell renderer: brings the terminal from what it shows to what the
// 4,000-byte video memory holds, sending only the cells that changed, and
// places and shapes the cursor. Produces bytes; writes nothing itself.
#include "platform/terminal/renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"

namespace qz {

namespace {

// PC colour order to ANSI order: blue and red change places.
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA palette, brown included.
constexpr uint32_t kVgaRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Unchanged cells this far apart are rewritten rather than jumped over: a
// cursor move costs more than that.
constexpr int kGap = 4;

// Stand-ins for 80h-AFh on a terminal that cannot show the glyphs.
constexpr const char kLetterStandIns[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>";

void AppendRgb(std::string& out, const char* lead, uint32_t rgb) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, ";%s;2;%u;%u;%u", lead, (rgb >> 16) & 0xFF,
                (rgb >> 8) & 0xFF, rgb & 0xFF);
  out += buffer;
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
  int fg = a & 0x0F, bg = (a >> 4) & 0x07;
  bool blink = (a & 0x80) != 0;
  std::string out = "\x1b[0";
  if (colours == ColourDepth::Mono) {
    if ((a & 0x77) == 0) {
      // Black on black: nothing shows. Blank cells need no other attribute.
    } else if (bg == 7) {
      out += ";7";
      if (fg & 8) out += ";1";
    } else {
      if (fg & 8) out += ";1";
      if ((fg & 7) == 1) out += ";4";
    }
  } else if ((a & 0x7F) != 0x07) {
    // Light grey on black is the terminal's own colours; all else is coloured.
    if (colours == ColourDepth::TrueColour) {
      AppendRgb(out, "38", kVgaRgb[fg]);
      AppendRgb(out, "48", kVgaRgb[bg]);
    } else {
      char buffer[32];
      int f = kAnsiOfPc[fg & 7] + (fg & 8 ? 90 : 30);
      std::snprintf(buffer, sizeof buffer, ";%d;%d", f, 40 + kAnsiOfPc[bg]);
      out += buffer;
    }
  }
  if (blink) out += ";5";
  out += 'm';
  return out;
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
  invalidate();
}

void Renderer::invalidate() {
  valid_ = false;
  row_ = column_ = attribute_ = visible_ = look_ = -1;
}

void Renderer::moveTo(int row, int column, std::string& out) {
  if (row_ == row && column_ == column) return;
  if (row == 1 && column == 1) {
    out += "\x1b[H";
  } else {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "\x1b[%d;%dH", row, column);
    out += buffer;
  }
  row_ = row;
  column_ = column;
}

void Renderer::writeCell(const uint8_t* video, int row, int column, std::string& out) {
  size_t at = static_cast<size_t>((row - 1) * kScreenColumns + (column - 1)) * 2;
  uint8_t ch = video[at], attr = video[at + 1];
  if (attr != attribute_) {
    std::string sgr = SgrFor(attr, options_.colours);
    if (attribute_ < 0 || sgr != SgrFor(static_cast<uint8_t>(attribute_), options_.colours))
      out += sgr;
    attribute_ = attr;
  }
  if (options_.colours == ColourDepth::Mono && (attr & 0x77) == 0) ch = ' ';
  out += GlyphFor(ch, options_.utf8);
  // Past column 80 the terminal's cursor waits at the margin; say unknown.
  column_ = column < kScreenColumns ? column + 1 : -1;
}

void Renderer::render(const uint8_t* video, int column, int row, uint16_t shape, std::string& out) {
  CursorLook look = LookOfShape(shape);
  if (!valid_) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    row_ = column_ = 1;
    attribute_ = -1;
  }
  if (look == CursorLook::Hidden && visible_ != 0) {
    out += "\x1b[?25l";
    visible_ = 0;
  }
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      size_t at = static_cast<size_t>((r - 1) * kScreenColumns + (c - 1)) * 2;
      if (valid_ && shown_[at] == video[at] && shown_[at + 1] == video[at + 1]) continue;
      if (row_ == r && column_ >= 1 && column_ < c && c - column_ <= kGap) {
        for (int g = column_; g < c; ++g) writeCell(video, r, g, out);
      } else {
        moveTo(r, c, out);
      }
      writeCell(video, r, c, out);
    }
  }
  std::memcpy(shown_.data(), video, kVideoBytes);
  valid_ = true;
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

}  // namespace qz
