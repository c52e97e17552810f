// InsertBytes, EraseBytes and InitWindow at the edges of the text buffer,
// and their effect on the block mark and the saved positions.
#include <gtest/gtest.h>

#include <string>

#include "edit/insert.h"
#include "support/scenario.h"
#include "text/window.h"

namespace qz::test {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { s.Start(); }
  // Writes the buffer directly, past InsertBytes, so a test can start at a chosen fill level.
  // Offsets count from 1 and textEnd is the offset of the end mark: Fill(65000) puts the mark at
  // 65001.
  void Fill(Offset length) {
    EditWindow& w = s.Win();
    for (Offset i = 1; i <= length; ++i) w.at(i) = 'x';
    w.textEnd = static_cast<Offset>(length + 1);
    w.at(w.textEnd) = kEndMark;
  }
  Scenario s;
};

// The fields get values other than the expected ones first, so a field that InitWindow left alone
// would show. The clock is set before the call because savedAt is taken from it.
TEST_F(WindowTest, InitWindowGivesAnEmptyUnnamedText) {
  EditWindow& w = s.Win();
  s.SetText("abc{|}");
  w.fileName = "/x";
  w.changed = true;
  w.blockMark = 2;
  w.positionCount = 3;
  s.platform.setTime({9, 8, 7, 6});
  InitWindow(s.ed, 1);
  EXPECT_EQ(w.textEnd, 1);
  EXPECT_EQ(w.at(1), kEndMark);
  EXPECT_EQ(w.cursor, (TextPos{1, 1, 1}));
  EXPECT_EQ(w.top, (TextPos{1, 1, 1}));
  EXPECT_EQ(w.blockMark, 0);
  EXPECT_EQ(w.positionCount, 0);
  EXPECT_TRUE(w.fileName.empty());
  EXPECT_FALSE(w.changed);
  EXPECT_EQ(w.savedAt.hour, 9);
  EXPECT_EQ(w.savedAt.hundredths, 6);
  EXPECT_EQ(w.leftColumn, 1);
  EXPECT_EQ(w.goalColumn, 1);
}

// The end mark moves from 65001 to 65001 + 533 = 65534, the highest offset it may have.
TEST_F(WindowTest, InsertFitsExactlyToTheLastByte) {
  Fill(65000);
  EXPECT_TRUE(InsertBytes(s.Win(), 1, std::string(533, 'y')));  // textEnd becomes 65,534
  EXPECT_EQ(s.Win().textEnd, 65534);
  EXPECT_EQ(s.Win().at(65534), kEndMark);
  EXPECT_TRUE(s.platform.tones().empty());
}

// The text is already full, with textEnd at 65534. A refused insert must leave both textEnd and
// the changed flag as they were, so the flag is cleared first.
TEST_F(WindowTest, OneByteTooManyReportsNotEnoughMemory) {
  Fill(65533);
  s.Win().changed = false;
  // Queued before the call, so that a key is there if the report waits for one.
  s.platform.pushKey("Esc");
  EXPECT_FALSE(InsertOrReport(s.ed, s.Win(), 10, "y"));
  EXPECT_EQ(s.Win().textEnd, 65534);
  EXPECT_FALSE(s.Win().changed);
  ASSERT_EQ(s.platform.tones().size(), 1u);
  EXPECT_EQ(s.platform.tones()[0], kErrorTone);
}

TEST_F(WindowTest, InsertAppendsAndMovesOnlyTheEndMark) {
  s.SetText("ab");
  // Offset 3 is the end mark of "ab", so inserting there appends: the mark goes to 3 + 2 = 5.
  ASSERT_TRUE(InsertBytes(s.Win(), 3, std::string(2, 'y')));
  EXPECT_EQ(s.Win().textEnd, 5);
  EXPECT_EQ(s.Win().at(5), kEndMark);
  EXPECT_EQ(s.Win().at(1), 'a');
  EXPECT_TRUE(s.Win().changed);
}

TEST_F(WindowTest, ZeroBytesChangeNothingButSetChanged) {
  s.SetText("abc");
  ASSERT_TRUE(InsertBytes(s.Win(), 2, std::string(0, 'y')));
  EXPECT_EQ(s.Text(), "abc");
  EXPECT_TRUE(s.Win().changed);
  // Cleared again so that the second half shows EraseBytes setting the flag by itself.
  s.Win().changed = false;
  EraseBytes(s.Win(), 2, 0);
  EXPECT_EQ(s.Text(), "abc");
  EXPECT_TRUE(s.Win().changed);
}

// One edit of n bytes at offset `at`, with the block mark before and after it; a mark of 0 means
// there is none.
struct MarkCase {
  const char* name;
  bool insert;
  Offset at, n;
  Offset markBefore, markAfter;
};

// WindowTest is already a Test, so the parameter comes from the interface class; TestWithParam
// would bring in a second Test base.
class MarkTest : public WindowTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, MarkFollowsItsCharacter) {
  const MarkCase& c = GetParam();
  s.SetText("abcdefghij");
  s.Win().blockMark = c.markBefore;
  if (c.insert)
    ASSERT_TRUE(InsertBytes(s.Win(), c.at, std::string(c.n, 'y')));
  else
    EraseBytes(s.Win(), c.at, c.n);
  EXPECT_EQ(s.Win().blockMark, c.markAfter);
}

// An insert at or before the mark moves it by n, so 5 becomes 7. A deletion covers at to at + n -
// 1: if the mark lies inside it is dropped to 0, and if it lies behind it moves down by n, as 5
// becomes 3 when offsets 3 and 4 go.
INSTANTIATE_TEST_SUITE_P(Cases, MarkTest,
                         ::testing::Values(MarkCase{"InsertInFrontOfMark", true, 5, 2, 5, 7},
                                           MarkCase{"InsertBehindMark", true, 6, 2, 5, 5},
                                           MarkCase{"NoMarkStaysZero", true, 1, 3, 0, 0},
                                           MarkCase{"DeleteRangeHoldingMark", false, 4, 3, 5, 0},
                                           MarkCase{"DeleteRangeStartingAtMark", false, 5, 2, 5, 0},
                                           MarkCase{"MarkRightAfterRangeMovesToAt", false, 3, 2, 5,
                                                    3},
                                           MarkCase{"MarkBeforeRangeStays", false, 6, 2, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, SavedPositionsFollowInsertAndSurviveDeletion) {
  s.SetText("abcdefghij");
  EditWindow& w = s.Win();
  w.positionStack[0] = 2;
  w.positionStack[1] = 5;
  w.positionStack[2] = 9;
  w.positionStack[3] = 50;  // beyond positionCount: never touched
  w.positionCount = 3;
  // Positions at or after offset 5 move up by 3, so 5 and 9 become 8 and 12 while 2 stays.
  ASSERT_TRUE(InsertBytes(s.Win(), 5, std::string(3, 'y')));
  EXPECT_EQ(w.positionStack[0], 2);
  EXPECT_EQ(w.positionStack[1], 8);
  EXPECT_EQ(w.positionStack[2], 12);
  // Unlike the block mark, a saved position inside the range is kept and falls to its start, 8 to
  // 4; the one behind it moves down by the length, 12 - 6 = 6.
  EraseBytes(s.Win(), 4, 6);  // removes offsets 4..9, holding the saved 8
  EXPECT_EQ(w.positionStack[0], 2);
  EXPECT_EQ(w.positionStack[1], 4);
  EXPECT_EQ(w.positionStack[2], 6);
  EXPECT_EQ(w.positionStack[3], 50);
  EXPECT_EQ(w.positionCount, 3);
}

TEST_F(WindowTest, CheckWindowFindsABrokenRecord) {
  s.SetText("ab\r\ncd{|}");
  EXPECT_EQ(CheckWindow(s.ed, 1), "");
  // The cursor stands behind "cd", in column 3; column 1 no longer agrees with its place in the
  // text.
  s.Win().cursor.column = 1;
  EXPECT_NE(CheckWindow(s.ed, 1), "");
  s.SetText("ab");
  // Offset 3 holds the end mark of "ab", so this leaves textEnd pointing at an ordinary byte.
  s.Win().at(3) = 'z';
  EXPECT_NE(CheckWindow(s.ed, 1), "");
}

}  // namespace
}  // namespace qz::test
