// A TAB of a Unix text on the screen: blanks up to the next multiple of 8
// columns, with the cursor, the status line's column and the view's
// scrolling counting them. A DOS text shows a TAB as its glyph, one column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/refresh.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Starts the editor with `text` in window 1 in `form`, presses `keys` and
// draws the screen.
void Show(Scenario& s, TextForm form, const std::string& text,
          const std::vector<std::string>& keys = {}) {
  s.Start();
  s.SetText(text);
  s.Win().form = form;
  s.Keys(keys);
  s.Run();
  RefreshScreen(s.ed);
}

std::string Column(Scenario& s) {
  const std::string status = s.Row(25);
  return status.substr(13, status.find(' ', 13) - 13);
}

constexpr TextForm kUnixForms[] = {TextForm::Unix, TextForm::UnixUtf8, TextForm::UnixBytes};

TEST(TabScreenTest, ATabShowsAsBlanksToTheNextTabStop) {
  for (TextForm form : kUnixForms) {
    SCOPED_TRACE(static_cast<int>(form));
    Scenario s;
    Show(s, form, "\tone\r\n\t\ttwo\r\nab\tc\td\r\n1234567\t8\r\n12345678\t9\r\nplain");
    EXPECT_EQ(s.RowTrimmed(1), "        one");
    EXPECT_EQ(s.RowTrimmed(2), "                two");
    EXPECT_EQ(s.RowTrimmed(3), "ab      c       d");
    EXPECT_EQ(s.RowTrimmed(4), "1234567 8");
    EXPECT_EQ(s.RowTrimmed(5), "12345678        9");
    EXPECT_EQ(s.RowTrimmed(6), "plain");
  }
}

TEST(TabScreenTest, TheCursorAndTheColumnCountTheTabsCells) {
  const struct {
    std::vector<std::string> keys;
    int column;
  } cases[] = {
      {{"Home"}, 1},             // on the first TAB: its first cell
      {{"Right"}, 9},            // on the second
      {{"Right", "Right"}, 17},  // on the x after both
      {{"End"}, 20},
      {{"End", "Left", "Left", "Left", "Left"}, 9},
  };
  for (const auto& c : cases) {
    Scenario s;
    Show(s, TextForm::Unix, "\t\txyz", c.keys);
    EXPECT_EQ(Column(s), std::to_string(c.column)) << c.keys.size();
    EXPECT_EQ(s.platform.cursorColumn(), c.column) << c.keys.size();
  }
  // After a UTF-8 character of two bytes, the TAB still ends on cell 8.
  Scenario s;
  Show(s, TextForm::UnixUtf8, "\xc3\xa9\tx", {"End"});
  EXPECT_EQ(Column(s), "10");
  EXPECT_EQ(s.RowTrimmed(1), "é       x");
}

// Eleven TABs and "end": the line ends on cell 92. The view follows the
// cursor by cells; a TAB cut by the left edge shows the blanks still in view.
TEST(TabScreenTest, TheViewScrollsByCellsOverTabs) {
  for (TextForm form : kUnixForms) {
    SCOPED_TRACE(static_cast<int>(form));
    Scenario s;
    Show(s, form,
         std::string(11, '\t') + "end\r\n" + std::string(18, 'x') + "\ty\r\n" +
             "abcdefghijklmnopqrstuvwxyzABCDEF",
         {"End"});
    EXPECT_EQ(Column(s), "92");
    EXPECT_EQ(s.Win().leftColumn, 13);
    EXPECT_EQ(s.platform.cursorColumn(), 80);
    EXPECT_EQ(s.Row(1).substr(76), "end ");
    // Cells 13 to 18 of the x's, the TAB's cells 19 to 24, the y on 25.
    EXPECT_EQ(s.RowTrimmed(2), "xxxxxx      y");
    EXPECT_EQ(s.RowTrimmed(3), "mnopqrstuvwxyzABCDEF");
    // Back over "end" onto the last TAB, whose first cell is 81.
    s.Keys({"Left", "Left", "Left", "Left"});
    s.Run();
    RefreshScreen(s.ed);
    EXPECT_EQ(Column(s), "81");
    EXPECT_EQ(s.platform.cursorColumn(), 81 - s.Win().leftColumn + 1);
    s.Keys({"Home"});
    s.Run();
    RefreshScreen(s.ed);
    EXPECT_EQ(s.Win().leftColumn, 1);
    EXPECT_EQ(s.RowTrimmed(2), std::string(18, 'x') + "      y");
  }
}

// A line of 9,000 TABs runs past cell 65,535, the last a view can start
// near: its far end counts as that cell, and the view stays on the cursor.
TEST(TabScreenTest, ALineLongerThanTheLastCellKeepsTheCursorInView) {
  Scenario s;
  Show(s, TextForm::Unix, std::string(9000, '\t') + "x", {"End"});
  EXPECT_EQ(Column(s), "65535");
  EXPECT_EQ(s.platform.cursorColumn(), 80);
  s.Keys({"Home"});
  s.Run();
  RefreshScreen(s.ed);
  EXPECT_EQ(Column(s), "1");
  EXPECT_EQ(s.Win().leftColumn, 1);
}

// With the dots shown, the blanks of the text show as dots and a TAB's as
// blanks; a block over a TAB highlights each of its cells.
TEST(TabScreenTest, DotsAndTheBlockOverATab) {
  Scenario s;
  s.Start();
  s.ed.config.settings.showDots = true;
  s.SetText(" {^}\t {|}x");
  s.Win().form = TextForm::Unix;
  RefreshScreen(s.ed);
  EXPECT_EQ(s.RowTrimmed(1), "·       ·x");
  const Byte normal = s.platform.attrAt(1, 1);
  for (int c = 2; c <= 9; ++c) EXPECT_NE(s.platform.attrAt(c, 1), normal) << c;
  EXPECT_EQ(s.platform.attrAt(10, 1), normal);
}

// A DOS text keeps every byte in one column: a TAB as its glyph, counted
// as one, and the view scrolling by bytes.
TEST(TabScreenTest, ADosTextShowsATabAsItsGlyph) {
  Scenario s;
  Show(s, TextForm::Dos, "\t\txyz\r\n" + std::string(85, '\t') + "end", {"End"});
  EXPECT_EQ(s.RowTrimmed(1), "○○xyz");
  EXPECT_EQ(Column(s), "6");
  EXPECT_EQ(s.platform.cursorColumn(), 6);
  s.Keys({"Down", "End"});
  s.Run();
  RefreshScreen(s.ed);
  EXPECT_EQ(Column(s), "89");
  EXPECT_EQ(s.Win().leftColumn, 10);
  std::string glyphs;
  for (int k = 0; k < 76; ++k) glyphs += "○";
  EXPECT_EQ(s.RowTrimmed(2), glyphs + "end");
}

}  // namespace
}  // namespace qz::test
