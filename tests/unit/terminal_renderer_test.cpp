// The renderer measured by the bytes it sends: full paint, single-cell
// updates, the cursor, glyphs and the mapping of attributes to colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/terminal/renderer.h"

namespace qz::test {
namespace {

// Compares the exact bytes the renderer returns for small edits of an 80 x 25 screen held in an
// array. The fixture's tests edit cells with Put and call Render, and since the renderer remembers
// what it sent, each result depends on the renders before it; the first one is always a full
// paint. The remaining tests call the glyph, colour and cursor-shape functions directly, apart
// from one that renders a mono screen.
constexpr uint16_t kHidden = 0x2000;
constexpr uint16_t kUnderline = 0x0607;

class RendererTest : public ::testing::Test {
 protected:
  // Fills the screen but does not render, so a test that wants only differences must first call
  // Render and drop the full paint.
  RendererTest() {
    for (size_t i = 0; i < video.size(); i += 2) {
      video[i] = ' ';
      video[i + 1] = 0x1E;
    }
  }
  // Takes the column first, both from 1: Put(10, 5, ...) writes at (4 * 80 + 9) * 2 = 658.
  void Put(int column, int row, uint8_t ch, uint8_t attr = 0x1E) {
    size_t at = static_cast<size_t>((row - 1) * 80 + (column - 1)) * 2;
    video[at] = ch;
    video[at + 1] = attr;
  }
  // The cursor is hidden by default, which keeps its moves and shape out of the expected bytes.
  std::string Render(int column = 1, int row = 1, uint16_t shape = kHidden) {
    std::string out;
    renderer.render(video.data(), column, row, shape, out);
    return out;
  }

  std::array<uint8_t, kVideoBytes> video{};
  Renderer renderer;
};

TEST_F(RendererTest, FirstPaintClearsInTheCommonestBlankAndSendsTheRest) {
  Put(3, 2, 'q');
  // The clear paints the blanks; only the one other cell follows it.
  EXPECT_EQ(Render(), "\x1b[0;93;44m\x1b[1;24r\x1b[H\x1b[2J\x1b[?25l\x1b[2;3Hq");
}

TEST_F(RendererTest, OneChangedCellSendsOneMoveAndThatCell) {
  Render();
  Put(10, 5, 'x');
  EXPECT_EQ(Render(), "\x1b[5;10Hx");
  // The same screen again sends nothing, because the last render updated what the renderer
  // remembers.
  EXPECT_EQ(Render(), "");
  Put(80, 25, 'y', 0x4F);
  EXPECT_EQ(Render(), "\x1b[25;80H\x1b[97;41my");
}

TEST_F(RendererTest, NearbyChangesShareOneMove) {
  Render();
  Put(10, 5, 'a');
  Put(13, 5, 'b');
  // Sending the two unchanged blanks again costs 2 bytes, a second move "\x1b[5;13H" 7. On row 7
  // the gap is 29 cells, so there the move is shorter.
  EXPECT_EQ(Render(), "\x1b[5;10Ha  b");
  Put(10, 7, 'c');
  Put(40, 7, 'd');
  EXPECT_EQ(Render(), "\x1b[7;10Hc\x1b[7;40Hd");
}

TEST_F(RendererTest, CursorIsPlacedShapedAndHidden) {
  Render();
  EXPECT_EQ(Render(5, 3, kUnderline), "\x1b[3 q\x1b[3;5H\x1b[?25h");
  EXPECT_EQ(Render(5, 3, kUnderline), "");
  EXPECT_EQ(Render(6, 3, kUnderline), "\x1b[3;6H");
  // Only the shape differs from the last call, so neither a move nor a show sequence is repeated.
  EXPECT_EQ(Render(6, 3, 0x0807), "\x1b[1 q");
  EXPECT_EQ(Render(6, 3, kHidden), "\x1b[?25l");
  // A cell written away from the cursor is written under a saved cursor,
  // which comes back.
  Put(1, 1, 'z');
  EXPECT_EQ(Render(6, 3, 0x0807),
            "\x1b"
            "7\x1b[Hz\x1b"
            "8\x1b[?25h");
}

TEST_F(RendererTest, InvalidateRepaintsEverything) {
  Put(3, 3, 'q');
  Render();
  EXPECT_EQ(Render(), "");
  renderer.invalidate();
  // The repaint equals a first paint, scroll region included, as nothing about the terminal is
  // assumed any more.
  EXPECT_EQ(Render(), "\x1b[0;93;44m\x1b[1;24r\x1b[H\x1b[2J\x1b[?25l\x1b[3;3Hq");
}

TEST_F(RendererTest, GlyphsAreSentAsUtf8) {
  Render();
  Put(1, 2, 0xFA);
  Put(2, 2, 0xD9);
  Put(3, 2, 0x11);
  Put(4, 2, 0x00);
  // The cursor is at home after the first paint, so "\r\n" reaches row 2. The zero byte is sent as
  // a space, never as a control byte.
  EXPECT_EQ(Render(), "\r\n\xc2\xb7\xe2\x94\x98\xe2\x97\x84 ");
}

// Each byte must give exactly one character, or the row would shift: twelve bytes in, twelve
// characters out.
TEST(GlyphTest, PlainAsciiStandInsWithoutUtf8) {
  std::string frame;
  for (uint8_t b : {0xDA, 0xC4, 0xB7, 0xBA, 0xBC, 0xCD, 0xD4, 0xB3, 0x82, 0xFA, 0x1A, 0x41})
    frame += GlyphFor(b, false);
  EXPECT_EQ(frame, "+-+|+=+|e.>A");
}

struct SgrCase {
  uint8_t attribute;
  ColourDepth colours;
  const char* sgr;
};

class SgrTest : public ::testing::TestWithParam<SgrCase> {};

// Every expected sequence starts with a 0, so the result holds whatever pen was set before.
TEST_P(SgrTest, MapsTheAttribute) {
  EXPECT_EQ(SgrFor(GetParam().attribute, GetParam().colours), GetParam().sgr)
      << std::hex << int(GetParam().attribute);
}

// The 0x80 bit adds blink and leaves the background alone: 0x9E is 0x1E with ";5" added. 0x07 is a
// bare reset at all three depths.
INSTANTIATE_TEST_SUITE_P(
    Colours, SgrTest,
    ::testing::Values(
        // PC blue and red are ANSI 4 and 1; brown is ANSI 3.
        SgrCase{0x1E, ColourDepth::Ansi16, "\x1b[0;93;44m"},
        SgrCase{0x4F, ColourDepth::Ansi16, "\x1b[0;97;41m"},
        SgrCase{0x36, ColourDepth::Ansi16, "\x1b[0;33;46m"},
        SgrCase{0x70, ColourDepth::Ansi16, "\x1b[0;30;47m"},
        SgrCase{0x08, ColourDepth::Ansi16, "\x1b[0;90;40m"},
        SgrCase{0x07, ColourDepth::Ansi16, "\x1b[0m"},
        SgrCase{0x9E, ColourDepth::Ansi16, "\x1b[0;93;44;5m"},
        SgrCase{0x06, ColourDepth::TrueColour, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"},
        SgrCase{0x1E, ColourDepth::TrueColour, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
        SgrCase{0x07, ColourDepth::TrueColour, "\x1b[0m"},
        SgrCase{0x07, ColourDepth::Mono, "\x1b[0m"}, SgrCase{0x70, ColourDepth::Mono, "\x1b[0;7m"},
        SgrCase{0x0F, ColourDepth::Mono, "\x1b[0;1m"},
        SgrCase{0x01, ColourDepth::Mono, "\x1b[0;4m"},
        SgrCase{0x09, ColourDepth::Mono, "\x1b[0;1;4m"},
        SgrCase{0x00, ColourDepth::Mono, "\x1b[0m"},
        SgrCase{0x87, ColourDepth::Mono, "\x1b[0;5m"}));

// The attributes stay zero from the array's initialiser; only the characters are set. In mono no A
// may be sent, the same rule LooksLike applies in the model test.
TEST(MonoTest, BlackOnBlackShowsBlank) {
  Renderer r({ColourDepth::Mono, true, CursorStyle::Decscusr});
  std::array<uint8_t, kVideoBytes> video{};
  for (size_t i = 0; i < video.size(); i += 2) video[i] = 'A';
  std::string out;
  r.render(video.data(), 1, 1, kHidden, out);
  EXPECT_EQ(out.find('A'), std::string::npos);
}

struct ShapeCase {
  uint16_t shape;
  CursorLook look;
};

// The sequences are compared with each other rather than with fixed text, except for the console's
// block, so what counts is that the three looks stay distinct in each style.
TEST(CursorLookTest, ShapesOfTheCursorTypes) {
  const ShapeCase cases[] = {
      {0x2000, CursorLook::Hidden},         {0x2001, CursorLook::Hidden},
      {0x0607, CursorLook::Underline},      {0x0B0C, CursorLook::Underline},
      {0x0507, CursorLook::ThickUnderline}, {0x090C, CursorLook::ThickUnderline},
      {0x0807, CursorLook::Block},          {0x0D0C, CursorLook::Block},
  };
  for (const ShapeCase& c : cases) EXPECT_EQ(LookOfShape(c.shape), c.look) << std::hex << c.shape;
  // Types 1 to 3 look different on both kinds of terminal.
  for (CursorStyle style : {CursorStyle::Decscusr, CursorStyle::LinuxConsole}) {
    std::string u = ShapeSequence(CursorLook::Underline, style);
    std::string t = ShapeSequence(CursorLook::ThickUnderline, style);
    std::string b = ShapeSequence(CursorLook::Block, style);
    EXPECT_FALSE(u.empty());
    EXPECT_NE(u, t);
    EXPECT_NE(t, b);
    EXPECT_NE(u, b);
  }
  EXPECT_EQ(ShapeSequence(CursorLook::Block, CursorStyle::LinuxConsole), "\x1b[?6c");
}

}  // namespace
}  // namespace qz::test
