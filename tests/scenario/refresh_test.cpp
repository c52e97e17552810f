// The screen refresh: how the view follows the cursor, what the text rows
// show, the block's highlight, the status line field by field, and the
// number formatter behind it.
#include <gtest/gtest.h>

#include <string>

#include "console/boxes.h"
#include "console/number_text.h"
#include "console/prompts.h"
#include "console/refresh.h"
#include "support/scenario.h"
#include "text/position.h"

namespace qz::test {
namespace {

constexpr Byte kNormal = 0x17;  // scheme 3
constexpr Byte kHighlight = 0x3F;

// Lines "0" to "n - 1", each ended by CR LF.
std::string NumberedLines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::to_string(i) + "\r\n";
  return text;
}

// A line whose column k shows the last digit of k.
std::string Ruler(int length) {
  std::string line;
  for (int k = 1; k <= length; ++k) line += static_cast<char>('0' + k % 10);
  return line;
}

class RefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Start();
    s.ed.console.statusLineOn = true;  // past the start-up line
  }
  // Column 1 of a line of the current text.
  TextPos LinePos(int line) {
    TextPos p{1, 1, 1};
    while (p.line < line) NextLineStart(CurrentWindow(s.ed), p);
    return p;
  }
  void Refresh() {
    RefreshScreen(s.ed);
    EXPECT_EQ(CheckWindow(s.ed, s.ed.win.currentWindow), "");
  }
  // Moves the cursor with keys and lets the editor redraw after each; with
  // no keys, just the redraw.
  void Press(std::initializer_list<std::string> keys) {
    if (keys.size() == 0) s.Run();
    for (const auto& k : keys) {
      s.Keys({k});
      s.Run();
    }
    EXPECT_EQ(CheckWindow(s.ed, s.ed.win.currentWindow), "");
  }
  int CursorX() { return s.platform.cursorColumn(); }
  int CursorY() { return s.platform.cursorRow(); }
  Scenario s;
};

TEST_F(RefreshTest, EmptyTextShowsBlankRowsAndTheBareStatusLine) {
  Refresh();
  for (int r = 1; r <= 24; ++r) {
    EXPECT_EQ(s.Row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(s.platform.attrAt(1, r), kNormal);
    EXPECT_EQ(s.platform.attrAt(80, r), kNormal);
  }
  EXPECT_EQ(s.Row(25),
            "A  L 1     C 1                                               Ins Indent       0%");
  EXPECT_EQ(s.platform.attrAt(40, 25), 0x71);
  EXPECT_EQ(CursorX(), 1);
  EXPECT_EQ(CursorY(), 1);
}

TEST_F(RefreshTest, ViewFollowsTheCursorDownAndUp) {
  struct Case {
    int top, cursor, newTop;
  };
  for (const Case& c : {Case{1, 24, 1}, Case{1, 25, 2}, Case{10, 40, 17}, Case{1, 101, 78},
                        Case{1, 48, 25}, Case{1, 49, 26}, Case{150, 5, 5}, Case{150, 149, 149}}) {
    s.SetText(NumberedLines(200));
    s.Win().top = LinePos(c.top);
    s.Win().cursor = LinePos(c.cursor);
    Refresh();
    EXPECT_EQ(s.Win().top.line, c.newTop) << c.top << " " << c.cursor;
    EXPECT_EQ(CursorY(), c.cursor - c.newTop + 1);
    EXPECT_EQ(s.RowTrimmed(CursorY()), std::to_string(c.cursor - 1));
    EXPECT_EQ(s.RowTrimmed(1), std::to_string(c.newTop - 1));
  }
}

TEST_F(RefreshTest, ViewFollowsTheCursorSidewaysToTheNearerEdge) {
  const std::string ruler = Ruler(200);
  s.SetText(ruler + "\r\nshort\r\n" + ruler.substr(0, 149) + "{|}x");
  Press({});
  EXPECT_EQ(s.Win().leftColumn, 71);
  EXPECT_EQ(CursorX(), 80);
  EXPECT_EQ(CursorY(), 3);
  EXPECT_EQ(s.Row(1), ruler.substr(70, 80));
  EXPECT_EQ(s.Row(2), std::string(80, ' '));  // 5 characters, all left of the view
  EXPECT_EQ(s.Row(3), ruler.substr(70, 79) + "x");

  Press({"Left"});  // column 149 is still in view
  EXPECT_EQ(s.Win().leftColumn, 71);
  EXPECT_EQ(CursorX(), 79);
  Press({"Up"});  // onto the short line's end, left of the view
  EXPECT_EQ(s.Win().cursor.column, 6);
  EXPECT_EQ(s.Win().leftColumn, 6);
  EXPECT_EQ(CursorX(), 1);
  EXPECT_EQ(s.Row(1), ruler.substr(5, 80));
  Press({"Home"});
  EXPECT_EQ(s.Win().leftColumn, 1);
  EXPECT_EQ(CursorX(), 1);
  // A long line shows its first 80 columns; the next row the next line.
  EXPECT_EQ(s.Row(1), ruler.substr(0, 80));
  EXPECT_EQ(s.RowTrimmed(2), "short");
}

TEST_F(RefreshTest, TopStaysRightWhenTheViewScrollsBackOverAShortTopLine) {
  // The view scrolled right over a top line of 5 characters, then back
  // left while the cursor is on a long line below: a later scroll down must
  // still count the top line right.
  std::string text = "abcde\r\n" + std::string(49, 'x') + " " + std::string(89, 'y') + "{|}" +
                     std::string(11, 'y') + "\r\n";
  for (int i = 0; i < 30; ++i) text += "z" + std::to_string(i) + "\r\n";
  s.SetText(text);
  Press({});
  ASSERT_EQ(s.Win().leftColumn, 61);
  Press({"Ctrl+Left"});
  ASSERT_EQ(s.Win().leftColumn, 51);
  Press({"Ctrl+PgDn"});
  EXPECT_EQ(s.Win().cursor.line, 33);
  EXPECT_EQ(s.Win().top.line, 10);
  EXPECT_EQ(CursorY(), 24);
  EXPECT_EQ(s.RowTrimmed(1), "z7");
  EXPECT_EQ(s.RowTrimmed(23), "z29");
}

TEST_F(RefreshTest, RowsShowEveryByteAsItsGlyphAndOnlyACrEndsARow) {
  s.SetText("a b  \tc\nd\x1a\r\ne\r\rf");
  s.ed.config.settings.showDots = true;
  Refresh();
  EXPECT_EQ(s.RowTrimmed(1), "a·b··○c◙d→");
  EXPECT_EQ(s.RowTrimmed(2), "e");
  EXPECT_EQ(s.RowTrimmed(3), "");  // a lone CR ends an empty line
  EXPECT_EQ(s.RowTrimmed(4), "f");
  EXPECT_EQ(s.Row(5), std::string(80, ' '));
  EXPECT_EQ(s.Row(24), std::string(80, ' '));
  s.ed.config.settings.showDots = false;
  Refresh();
  EXPECT_EQ(s.RowTrimmed(1), "a b  ○c◙d→");
}

TEST_F(RefreshTest, BlockIsHighlightedAcrossLinesUpToTheCursor) {
  s.SetText("a{^}bc\r\ndef\r\ng{|}hi");
  Refresh();
  EXPECT_EQ(s.platform.attrAt(1, 1), kNormal);
  for (int x : {2, 3, 4, 80}) EXPECT_EQ(s.platform.attrAt(x, 1), kHighlight) << x;
  for (int x : {1, 3, 4, 80}) EXPECT_EQ(s.platform.attrAt(x, 2), kHighlight) << x;
  EXPECT_EQ(s.platform.attrAt(1, 3), kHighlight);
  for (int x : {2, 3, 4, 80}) EXPECT_EQ(s.platform.attrAt(x, 3), kNormal) << x;
  EXPECT_EQ(s.platform.attrAt(1, 4), kNormal);

  // With the mark after the cursor the block runs the other way; no mark,
  // no block.
  s.SetText("a{|}bc\r\nd{^}ef");
  Refresh();
  EXPECT_EQ(s.platform.attrAt(1, 1), kNormal);
  EXPECT_EQ(s.platform.attrAt(2, 1), kHighlight);
  EXPECT_EQ(s.platform.attrAt(1, 2), kHighlight);
  EXPECT_EQ(s.platform.attrAt(2, 2), kNormal);
  s.Win().blockMark = 0;
  Refresh();
  EXPECT_EQ(s.platform.attrAt(2, 1), kNormal);
}

TEST_F(RefreshTest, BlockIsHighlightedWhenItsEndsAreScrolledOutOfView) {
  const std::string ruler = Ruler(200);
  // The mark in column 10, left of the view; the cursor in column 150.
  s.SetText(ruler.substr(0, 9) + "{^}" + ruler.substr(9) + "\r\n" + ruler.substr(0, 149) + "{|}x");
  Refresh();
  ASSERT_EQ(s.Win().leftColumn, 71);
  for (int x : {1, 80}) EXPECT_EQ(s.platform.attrAt(x, 1), kHighlight) << x;
  EXPECT_EQ(s.platform.attrAt(79, 2), kHighlight);
  EXPECT_EQ(s.platform.attrAt(80, 2), kNormal);

  // The mark in column 150 of the second line, right of the view.
  s.SetText(ruler.substr(0, 9) + "{|}" + ruler.substr(9) + "\r\n" + ruler.substr(0, 149) + "{^}x");
  Refresh();
  ASSERT_EQ(s.Win().leftColumn, 1);
  EXPECT_EQ(s.platform.attrAt(9, 1), kNormal);
  EXPECT_EQ(s.platform.attrAt(10, 1), kHighlight);
  for (int x : {1, 80}) EXPECT_EQ(s.platform.attrAt(x, 2), kHighlight) << x;
}

TEST_F(RefreshTest, StatusLineOfAChangedWindowBWithA40CharacterName) {
  s.ed.win.currentWindow = 2;
  s.SetText("ab\r\n\r\nabcd{|}");
  s.Win().changed = true;
  s.Win().fileName = "/abcdefghijklmnopqrstuvwxyz0123456789ABC";
  s.ed.config.settings.wrapLength = 70;
  Refresh();
  // The name's 35th character gives way to a blank, its 36th to 39th to
  // "Wrap"; the 40th stays.
  EXPECT_EQ(s.Row(25),
            "B  L 3     C 5     * /abcdefghijklmnopqrstuvwxyz0123456 WrapCIns Indent       0%");
}

TEST_F(RefreshTest, StatusLineCutsA70CharacterNameAtPosition80) {
  s.ed.win.currentWindow = 2;
  s.SetText(std::string(12344, '\r') + std::string(66, 'x') + "{|}");
  s.Win().changed = true;
  s.Win().fileName = "/abcdefghijklmnopqrstuvwxyz" + std::string("0123456789") + "0123456789" +
                     "0123456789" + "0123456789" + "ABC";
  s.ed.config.settings.insertMode = false;
  s.ed.macro.definingMacro = 3;
  Refresh();
  // Inactive "Ovr" and "Wrap" leave the name visible; "Indent", "Def" and
  // the percentage (12,411 div 655) are written over it; its 59th
  // character replaces the "%".
  EXPECT_EQ(s.Row(25),
            "B  L 12345 C 67    * /abcdefghijklmnopqrstuvwxyz0123456 890123456Indent3Def7 181");
}

TEST_F(RefreshTest, StatusLineShowsOvrAndAFullBuffer) {
  s.SetText(std::string(65533, 'x'));
  s.ed.config.settings.insertMode = false;
  s.ed.config.settings.autoIndent = false;
  Refresh();
  EXPECT_EQ(s.Row(25),
            "A  L 1     C 1                                               Ovr            100%");
}

TEST_F(RefreshTest, AShownMessageKeepsRow25UntilTheNextKey) {
  s.SetText("abc{|}");
  ShowMessage(s.ed, "String not found");
  Refresh();
  EXPECT_EQ(s.RowTrimmed(1), "abc");
  EXPECT_EQ(s.RowTrimmed(25), "String not found");
  Press({"Left"});
  EXPECT_EQ(s.Row(25).substr(0, 14), "A  L 1     C 3");
}

TEST_F(RefreshTest, AttributeCursorTakesTheFreshlyDrawnCell) {
  s.ed.config.settings.cursorType = 4;
  s.SetText("a{|}b{^}c");  // the cursor's own cell is in the block
  Refresh();
  EXPECT_EQ(s.platform.attrAt(2, 1), 0x5F);  // scheme 3, byte 3
  EXPECT_EQ(s.ed.console.attrUnderCursor, kHighlight);
  Press({"Left"});
  EXPECT_EQ(s.platform.attrAt(1, 1), 0x5F);
  EXPECT_EQ(s.platform.attrAt(2, 1), kHighlight);
  EXPECT_EQ(s.platform.attrAt(3, 1), kNormal);
  EXPECT_EQ(s.ed.console.attrUnderCursor, kHighlight);
}

TEST_F(RefreshTest, TheSchemeInUseColoursTextBlockAndStatusLine) {
  struct Case {
    int scheme;
    Byte text, block, status;
  };
  // Scheme 0 can only come from a damaged QZ.CFG; it is taken as scheme 1.
  for (const Case& c :
       {Case{5, 0x70, 0x17, 0x4F}, Case{8, 0x03, 0x17, 0x74}, Case{0, 0x07, 0x70, 0x0F}}) {
    s.ed.config.settings.colourScheme = static_cast<uint8_t>(c.scheme);
    s.SetText("{^}ab{|}c");
    Refresh();
    EXPECT_EQ(s.platform.attrAt(1, 1), c.block) << c.scheme;
    EXPECT_EQ(s.platform.attrAt(3, 1), c.text) << c.scheme;
    EXPECT_EQ(s.platform.attrAt(1, 24), c.text) << c.scheme;
    EXPECT_EQ(s.platform.attrAt(1, 25), c.status) << c.scheme;
  }
}

TEST(NumberToTextTest, WidthsPadLeftRightOrNotAtAll) {
  struct Case {
    uint16_t value;
    int16_t width;
    const char* text;
  };
  for (const Case& c :
       {Case{5, 3, "  5"}, Case{5, -3, "5  "}, Case{65535, 0, "65535"}, Case{100, 3, "100"},
        Case{0, 3, "  0"}, Case{1234, 2, "1234"}, Case{1234, -2, "1234"}, Case{5, 2, " 5"},
        Case{7, 8, "     "}, Case{12345, 7, "  123"}, Case{42, -8, "42   "}}) {
    EXPECT_EQ(NumberToText(c.value, c.width), c.text) << c.value << " " << c.width;
  }
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

// A macro that deletes lines above the view and comes back into it runs
// without a redraw in between; the view's top then stood inside a line.
TEST(RefreshAfterMacroTest, TopLineIsTakenAgainAfterEditsAboveTheView) {
  Scenario s;
  s.Start();
  std::string text;
  std::vector<std::string> lines;
  for (int k = 1; k <= 60; ++k) {
    lines.push_back(std::string(static_cast<size_t>(k % 7 + 1), static_cast<char>('a' + k % 26)));
    text += lines.back() + "\r\n";
  }
  s.SetText(text);
  for (int k = 1; k < 40; ++k) s.Keys({"Down"});
  s.Run();
  ASSERT_EQ(s.Win().top.line, 17);
  // Up 25 lines, delete three, down 25 lines again.
  std::vector<KeyCode> macro;
  for (int k = 0; k < 25; ++k) macro.push_back(key::kUp);
  for (int k = 0; k < 3; ++k) macro.push_back(key::kAltL);
  for (int k = 0; k < 25; ++k) macro.push_back(key::kDown);
  for (size_t k = 0; k < macro.size(); ++k) s.ed.config.macros.keys[0][k] = macro[k];
  s.ed.config.macros.lengths[0] = static_cast<uint16_t>(macro.size());
  s.Keys({"Alt+1"});
  s.Run();
  lines.erase(lines.begin() + 14, lines.begin() + 17);  // lines 15 to 17 are gone
  EXPECT_EQ(s.Win().top.line, 17);
  EXPECT_EQ(s.RowTrimmed(1), lines[16]);
  EXPECT_EQ(s.RowTrimmed(24), lines[39]);
  EXPECT_EQ(s.Win().cursor.line, 40);
}

}  // namespace
}  // namespace qz::test
