// The screen toolkit: saved rectangles, frames, the cursor types, the
// attribute cursor, and the pop-up that gives back what it covered.
#include <gtest/gtest.h>

#include "console/boxes.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Fills the screen with a pattern after Start has drawn its own. Letters repeat every 26 cells and
// attributes every 251, so a pair comes back only after 6,526 cells, far more than the 2,000 of an
// 80 x 25 screen: a cell restored to the wrong place shows. No cell holds a blank, so a cleared
// one shows too.
class BoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Start();
    Byte* v = s.platform.videoMemory();
    for (size_t i = 0; i < kVideoBytes; i += 2) {
      v[i] = static_cast<Byte>('A' + (i / 2) % 26);
      v[i + 1] = static_cast<Byte>(i / 2 % 251);
    }
  }
  std::vector<Byte> Video() {
    return std::vector<Byte>(s.platform.videoMemory(), s.platform.videoMemory() + kVideoBytes);
  }
  Scenario s;
};

TEST_F(BoxesTest, FullScreenSaveAndRestoreBringsBackEveryCell) {
  auto before = Video();
  Byte* saved = SaveScreenRect(s.ed, 1, 1, 80, 25);
  ASSERT_NE(saved, nullptr);
  ClearArea(s.ed, 1, 1, 80, 25);
  // Without this, a clear and a restore that both did nothing would pass.
  EXPECT_NE(Video(), before);
  RestoreScreenRect(s.ed, 1, 1, 80, 25, saved);
  EXPECT_EQ(Video(), before);
}

// The corners are inclusive, so equal corners mean one cell: a character byte, then its attribute.
// The restore also frees the buffer, which must not be used after it.
TEST_F(BoxesTest, OneCellSavesTwoBytesAndGivesTheMemoryBack) {
  size_t freeBefore = s.platform.largestFreeBlock();
  Byte* saved = SaveScreenRect(s.ed, 80, 25, 80, 25);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(s.platform.largestFreeBlock(), freeBefore - 2);
  EXPECT_EQ(saved[0], s.platform.charAt(80, 25));
  EXPECT_EQ(saved[1], s.platform.attrAt(80, 25));
  RestoreScreenRect(s.ed, 80, 25, 80, 25, saved);
  EXPECT_EQ(s.platform.largestFreeBlock(), freeBefore);
}

TEST(BoxesBudgetTest, ARectangleBeyondTheBudgetIsRefused) {
  Scenario s(212986 + 3000);  // three windows leave 3,000 bytes
  s.Start();
  // The full screen needs 80 x 25 x 2 = 4,000 bytes, more than the 3,000 left.
  EXPECT_EQ(SaveScreenRect(s.ed, 1, 1, 80, 25), nullptr);
  Byte* table = SaveScreenRect(s.ed, 7, 2, 74, 21);  // 68 x 20 x 2 = 2,720 bytes fit
  ASSERT_NE(table, nullptr);
  RestoreScreenRect(s.ed, 7, 2, 74, 21, table);
}

TEST_F(BoxesTest, DrawFrameTouchesOnlyTheFrame) {
  auto before = Video();
  s.ed.console.textAttr = 0x1E;
  // The top and left sides use other characters than the bottom and right, so swapped sides or
  // corners are caught.
  DrawFrame(s.ed, 7, 2, 74, 21, kFrameChars);
  EXPECT_EQ(s.platform.charAt(7, 2), 0xDA);
  EXPECT_EQ(s.platform.charAt(74, 2), 0xB7);
  EXPECT_EQ(s.platform.charAt(7, 21), 0xD4);
  EXPECT_EQ(s.platform.charAt(74, 21), 0xBC);
  EXPECT_EQ(s.platform.charAt(40, 2), 0xC4);
  EXPECT_EQ(s.platform.charAt(40, 21), 0xCD);
  EXPECT_EQ(s.platform.charAt(7, 10), 0xB3);
  EXPECT_EQ(s.platform.charAt(74, 10), 0xBA);
  EXPECT_EQ(s.platform.attrAt(74, 10), 0x1E);
  auto after = Video();
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      // Rows 2 and 21 belong to the frame from column 7 to 74, the rows between them only at those
      // two columns. Cell (40, 10), inside the frame, must therefore keep its pattern.
      bool onFrame =
          (y == 2 || y == 21) ? (x >= 7 && x <= 74) : (y > 2 && y < 21 && (x == 7 || x == 74));
      if (onFrame) continue;
      size_t o = CellOffset(x, y);
      // ASSERT ends the test at the first stray cell instead of reporting each one.
      ASSERT_EQ(after[o], before[o]) << x << "," << y;
      ASSERT_EQ(after[o + 1], before[o + 1]) << x << "," << y;
    }
}

TEST_F(BoxesTest, ClearAreaBlanksInTheTextAttributeAndHomesTheCursor) {
  s.ed.console.textAttr = 0x17;
  // Starts away from (1, 1), so that finding the cursor there proves a move.
  s.platform.setCursorPosition(30, 10);
  ClearArea(s.ed, 8, 3, 73, 20);
  EXPECT_EQ(s.platform.charAt(8, 3), ' ');
  EXPECT_EQ(s.platform.attrAt(73, 20), 0x17);
  // The cell just right of the area still has its letter.
  EXPECT_NE(s.platform.charAt(74, 20), ' ');
  EXPECT_EQ(s.platform.cursorColumn(), 1);
  EXPECT_EQ(s.platform.cursorRow(), 1);
}

class CursorTypeTest : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(CursorTypeTest, ReadBackWhatWasSet) {
  auto [type, mono] = GetParam();
  Scenario s;
  // Set before Start, so the editor starts up on the chosen kind of screen.
  s.platform.setMonochrome(mono);
  s.Start();
  SetCursorType(s.ed, static_cast<uint8_t>(type));
  EXPECT_EQ(ReadCursorType(s.ed), type);
}

// Range leaves out its upper end: types 0 to 4, each with and without monochrome, make ten cases.
INSTANTIATE_TEST_SUITE_P(AllTypes, CursorTypeTest,
                         ::testing::Combine(::testing::Range(0, 5), ::testing::Bool()));

// Types 1 and 3 are checked with both values of the flag, as their shapes depend on it. The shapes
// expected for types 0 and 4 differ in the lowest bit alone.
TEST(CursorShapeTest, ShapesOfTheTable) {
  EXPECT_EQ(CursorShapeFor(1, true), 0x0607);
  EXPECT_EQ(CursorShapeFor(1, false), 0x0B0C);
  EXPECT_EQ(CursorShapeFor(2, false), 0x090C);
  EXPECT_EQ(CursorShapeFor(3, true), 0x0807);
  EXPECT_EQ(CursorShapeFor(3, false), 0x0D0C);
  EXPECT_EQ(CursorShapeFor(0, false), 0x2000);
  EXPECT_EQ(CursorShapeFor(4, true), 0x2001);
}

TEST_F(BoxesTest, AttributeCursorNeverLeavesAColouredCellBehind) {
  s.ed.config.settings.cursorType = 4;
  s.ed.config.settings.colourScheme = 3;  // cursor cell 5Fh
  // The pattern gives cell 329, at (10, 5), attribute 4Eh and its right neighbour 4Fh. Neither is
  // 5Fh, so a coloured cell can't pass for a restored one.
  Byte a = s.platform.attrAt(10, 5), b = s.platform.attrAt(11, 5);
  PlaceCursor(s.ed, 10, 5);
  SetCursorType(s.ed, 4);
  EXPECT_EQ(s.platform.attrAt(10, 5), 0x5F);
  PlaceCursor(s.ed, 11, 5);
  EXPECT_EQ(s.platform.attrAt(10, 5), a);
  EXPECT_EQ(s.platform.attrAt(11, 5), 0x5F);
  SetCursorType(s.ed, 0);
  EXPECT_EQ(s.platform.attrAt(11, 5), b);
  EXPECT_EQ(s.platform.cursorShape(), 0x2000);
  // Switching on again must colour the cell where the cursor is now, not the one it left earlier.
  SetCursorType(s.ed, 4);
  EXPECT_EQ(s.platform.attrAt(11, 5), 0x5F);
  EXPECT_EQ(s.platform.attrAt(10, 5), a);
}

// The attribute cursor (scheme 3: 5Fh) at (10, 5), which a pop-up must put
// back in its own cell and nowhere else.
class PopUpTest : public BoxesTest {
 protected:
  void SetUp() override {
    // The pattern goes in first; written later, it would wipe out the coloured cursor cell.
    BoxesTest::SetUp();
    s.ed.config.settings.cursorType = 4;
    s.ed.config.settings.colourScheme = 3;
    PlaceCursor(s.ed, 10, 5);
    SetCursorType(s.ed, 4);
    s.ed.console.textAttr = 0x1E;
  }
  // Expects `before` to be taken after SetUp, so it includes the 5Fh cell at (10, 5). Comparing
  // inside EXPECT_TRUE keeps a failure from printing the bytes of both screens.
  void ExpectAsBefore(const std::vector<Byte>& before) {
    EXPECT_TRUE(Video() == before);
    EXPECT_EQ(s.platform.cursorColumn(), 10);
    EXPECT_EQ(s.platform.cursorRow(), 5);
    EXPECT_EQ(ReadCursorType(s.ed), 4);
    EXPECT_EQ(s.ed.console.textAttr, 0x1E);
  }
};

TEST_F(PopUpTest, ABoxGivesBackTheScreenTheCursorAndTheAttribute) {
  const auto before = Video();
  const size_t freeBefore = s.platform.largestFreeBlock();
  {
    // The rectangle covers the cursor's own cell, so giving back the screen and giving back the
    // cursor meet at (10, 5). The end of the block destroys the box, which does the restoring.
    PopUp box(s.ed, PopUpCursor::kHidden, ScreenRect{7, 2, 74, 21});
    ASSERT_TRUE(box.shown());
    EXPECT_EQ(ReadCursorType(s.ed), 0);
    s.ed.console.textAttr = 0x70;
    ClearArea(s.ed, 7, 2, 74, 21);  // and the hidden cursor goes to (1, 1)
  }
  ExpectAsBefore(before);
  EXPECT_EQ(s.platform.largestFreeBlock(), freeBefore);
}

TEST_F(PopUpTest, APromptTakesItsCursorOffRow25) {
  const auto before = Video();
  {
    // No rectangle is given, so the coloured cell on row 25 must get its attribute back through
    // the cursor's return.
    PopUp prompt(s.ed, PopUpCursor::kMoved);
    PlaceCursor(s.ed, 30, 25);
    EXPECT_EQ(s.platform.attrAt(30, 25), 0x5F);
  }
  ExpectAsBefore(before);
}

TEST(PopUpBudgetTest, WithoutMemoryForTheRectangleNothingIsShownOrChanged) {
  Scenario s(212986 + 3000);
  s.Start();
  s.ed.config.settings.cursorType = 4;
  PlaceCursor(s.ed, 10, 5);
  SetCursorType(s.ed, 4);
  const std::vector<Byte> before(s.platform.videoMemory(), s.platform.videoMemory() + kVideoBytes);
  {
    // Asks for 4,000 bytes where 3,000 are left. The cursor must stay type 4 although kHidden was
    // requested, and the destructor must leave everything as it is.
    PopUp screen(s.ed, PopUpCursor::kHidden, ScreenRect{1, 1, 80, 25});
    EXPECT_FALSE(screen.shown());
    EXPECT_EQ(ReadCursorType(s.ed), 4);
  }
  EXPECT_TRUE(std::vector<Byte>(s.platform.videoMemory(), s.platform.videoMemory() + kVideoBytes) ==
              before);
  EXPECT_EQ(ReadCursorType(s.ed), 4);
}

}  // namespace
}  // namespace qz::test
