// Window switching: F9, Shift+F9 and Alt+A over one to three windows, and
// what each window keeps while another is current.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace qz::test {
namespace {

// Budgets that give one, two and three text buffers.
constexpr size_t kOneWindow = 147451;
// One byte more than kOneWindow is enough for the second buffer, so the two budgets test both
// sides of that limit.
constexpr size_t kTwoWindows = 147452;

struct SwitchCase {
  const char* name;
  size_t budget;
  std::string key;
  // Its length is also the number of presses: "BABA" presses the key four times, starting from
  // window A.
  std::string letters;  // the current window after each press
};

class WindowKeysTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(WindowKeysTest, WalkTheWindows) {
  const SwitchCase& c = GetParam();
  Scenario s(c.budget);
  s.Start();
  std::string seen;
  // Each press gets its own Run, so that the status line is drawn for every stop on the way and
  // not just for the last.
  for (size_t i = 0; i < c.letters.size(); ++i) {
    s.Keys({c.key});
    s.Run();
    // Windows count from 1 and '@' is the character before 'A', so window 1 gives 'A' and window 3
    // gives 'C'.
    seen += static_cast<char>('@' + s.ed.win.currentWindow);
    EXPECT_EQ(s.Row(25)[0], seen.back()) << "the status line names the current window";
  }
  EXPECT_EQ(seen, c.letters);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowKeysTest,
    ::testing::Values(SwitchCase{"OneNext", kOneWindow, "F9", "AAA"},
                      SwitchCase{"OnePrevious", kOneWindow, "Shift+F9", "AAA"},
                      SwitchCase{"OneFirst", kOneWindow, "Alt+A", "AA"},
                      SwitchCase{"TwoNext", kTwoWindows, "F9", "BABA"},
                      SwitchCase{"TwoPrevious", kTwoWindows, "Shift+F9", "BABA"},
                      SwitchCase{"ThreeNext", HeadlessPlatform::kDefaultBudget, "F9", "BCAB"},
                      SwitchCase{"ThreePrevious", HeadlessPlatform::kDefaultBudget, "Shift+F9",
                                 "CBAC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowSwitchTest, AltAMakesAFirstFromAnyWindow) {
  for (int from = 1; from <= 3; ++from) {
    Scenario s;
    s.Start();
    // The window is set directly, so this test does not depend on F9 working.
    s.ed.win.currentWindow = static_cast<uint8_t>(from);
    s.Keys({"Alt+A"});
    s.Run();
    EXPECT_EQ(s.ed.win.currentWindow, 1) << "from window " << from;
  }
}

TEST(WindowSwitchTest, EachWindowKeepsItsOwnRecord) {
  Scenario s;
  s.Start();
  s.SetText("one\r\ntw{^}o\r\nthr{|}ee");
  // Values planted by hand: they must come back unchanged after the trip to window 2 and back.
  s.Win().positionStack[0] = 2;
  s.Win().positionCount = 1;
  s.Win().changed = true;
  s.Keys({"F9"});
  s.Run();
  ASSERT_EQ(s.ed.win.currentWindow, 2);
  // The window left took its cursor column as goal column.
  EXPECT_EQ(s.ed.win.windows[0].goalColumn, 4);
  s.SetText("{^}b{|}eta");
  // Differs from the 4 stored on leaving, so a switch that worked the column out again would be
  // noticed.
  s.ed.win.windows[0].goalColumn = 9;
  s.Keys({"Alt+A"});
  s.Run();
  ASSERT_EQ(s.ed.win.currentWindow, 1);
  EXPECT_EQ(s.TextWithCursor(), "one\r\ntw{^}o\r\nthr{|}ee");
  EXPECT_EQ(s.Win().cursor, (TextPos{14, 3, 4}));
  EXPECT_EQ(s.Win().positionCount, 1);
  EXPECT_EQ(s.Win().positionStack[0], 2);
  EXPECT_TRUE(s.Win().changed);
  // The goal column of the window switched to is left alone.
  EXPECT_EQ(s.Win().goalColumn, 9);
  // Leaving window 2 stored its cursor column, 2, behind the "b".
  EXPECT_EQ(s.ed.win.windows[1].goalColumn, 2);
  EXPECT_EQ(s.ed.win.windows[1].blockMark, 1);
  // One past the last byte, counted from 1: "beta" gives 5, and the empty third window gives 1.
  EXPECT_EQ(s.ed.win.windows[1].textEnd, 5);
  EXPECT_EQ(s.ed.win.windows[2].textEnd, 1);
}

TEST(WindowSwitchTest, TheScreenShowsTheWindowSwitchedTo) {
  Scenario s;
  s.Start();
  s.SetText("text of A\r\nline 2\r\nlin{|}e 3");
  s.Win().fileName = "/tmp/a.txt";
  s.Keys({"F9"});
  s.Run();
  s.SetText("text {|}of B");
  s.Win().fileName = "/tmp/b.txt";
  s.Keys({"F9", "Shift+F9"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(1), "text of B");
  EXPECT_EQ(s.RowTrimmed(2), "");
  EXPECT_EQ(s.Row(25).substr(0, 32), "B  L 1     C 6       /tmp/b.txt ");
  EXPECT_EQ(s.platform.cursorColumn(), 6);
  s.Keys({"Alt+A"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(3), "line 3");
  EXPECT_EQ(s.Row(25).substr(0, 32), "A  L 3     C 4       /tmp/a.txt ");
  EXPECT_EQ(s.platform.cursorRow(), 3);
}

TEST(WindowSwitchTest, ABlockCopiedInOneWindowIsPastedInAnother) {
  Scenario s;
  s.Start();
  s.SetText("{^}copied{|} text");
  // F7 copies the marked block before F9 leaves the window; the paste buffer belongs to no single
  // window.
  s.Keys({"F7", "F9"});
  s.Run();
  s.SetText("into {|}B");
  s.Keys({"F8"});
  s.Run();
  EXPECT_EQ(s.Text(), "into copiedB");
  // Back in the first window, the text must still be whole, since F7 copies and does not cut.
  s.Keys({"Shift+F9"});
  s.Run();
  EXPECT_EQ(s.Text(), "copied text");
}

}  // namespace
}  // namespace qz::test
