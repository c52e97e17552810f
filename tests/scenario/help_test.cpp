// The help pages: what each page shows, turning and closing them, the
// screen put back cell for cell, and help in the middle of a field.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/keyboard.h"
#include "console/prompts.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Entry i is row i + 1 of the screen, so the 18 entries fill rows 1 to 18. Trailing blanks are
// left off because the rows are compared trimmed.
const std::vector<std::string> kPage1 = {
    "          ┌────────────────────┬─────────────────┐",
    "          │ NORMAL KEY         │ CONTROL+KEY     │",
    "┌─────────┼────────────────────┼─────────────────┤",
    "│ ◄─      │ PREVIOUS CHARACTER │ PREVIOUS WORD   │",
    "│ ─►      │ NEXT CHARACTER     │ NEXT WORD       │",
    "│ ↑       │ PREVIOUS LINE      │                 │",
    "│ ↓       │ NEXT LINE          │                 │",
    "│ Home    │ BEGIN OF LINE      │ BEGIN OF SCREEN │",
    "│ End     │ END OF LINE        │ END OF SCREEN   │",
    "│ Page Up │ PREVIOUS SCREEN    │ BEGIN OF TEXT   │",
    "│ Page Dn │ NEXT SCREEN        │ END OF TEXT     │",
    "└─────────┴────────────────────┴─────────────────┘",
    "",
    "┌───────────┬───────────────────────────────┐",
    "│ Insert    │ TOGGLE INSERT/OVERWRITE MODE  │",
    "│ Delete    │ REMOVE CHARACTER UNDER CURSOR │",
    "│ Backspace │ REMOVE PREVIOUS CHARACTER     │",
    "└───────────┴───────────────────────────────┘",
};

struct Screen {
  // Characters and attributes together, so a cell with the right character in the wrong colour
  // also counts as a difference.
  std::array<Byte, kVideoBytes> cells;
  int column, row;
  uint16_t shape;
  // Compares the cells, the cursor position and the cursor shape, so a single stray byte makes two
  // screens unequal.
  bool operator==(const Screen&) const = default;
};

Screen Snapshot(Scenario& s) {
  Screen shot{};
  std::memcpy(shot.cells.data(), s.platform.videoMemory(), kVideoBytes);
  shot.column = s.platform.cursorColumn();
  shot.row = s.platform.cursorRow();
  shot.shape = s.platform.cursorShape();
  return shot;
}

// Queues the keys and reads keys through GetKey until they run out.
void ReadAll(Scenario& s, std::initializer_list<std::string> keys) {
  // GetKey handles F1 and the page keys itself and throws OutOfKeys when the queue is empty. The
  // screen is then left as it stood while waiting for the next key, which is what the callers
  // examine.
  s.Keys(keys);
  try {
    for (;;) GetKey(s.ed);
  } catch (const OutOfKeys&) {
  }
}

// An editing screen with text, a message on row 25 and the cursor in the
// text.
void PrepareScreen(Scenario& s, uint8_t cursorType) {
  // The order matters: Run draws the text first, then the colours are painted over it, and the
  // message and cursor come after that. A later redraw would wipe out the painted colours.
  s.Start();
  s.SetText("first line\r\nsecond line");
  s.Run();
  // Every cell in a colour of its own, so that a stray attribute shows.
  for (int y = 1; y <= 24; ++y)
    for (int x = 1; x <= 80; ++x)
      s.platform.videoMemory()[CellOffset(x, y) + 1] = static_cast<Byte>(0x10 + (x * 7 + y) % 200);
  // The setting and the cursor on the screen get the same type, so a restored shape can be
  // compared for each type.
  s.ed.config.settings.cursorType = cursorType;
  PlaceCursor(s.ed, 4, 2);
  SetCursorType(s.ed, cursorType);
  ShowMessage(s.ed, "a message of its own");
}

TEST(HelpTest, PageOneShowsEveryLineInTheTextColours) {
  Scenario s;
  s.Start();
  ReadAll(s, {"F1"});
  for (size_t i = 0; i < kPage1.size(); ++i) EXPECT_EQ(s.RowTrimmed(int(i) + 1), kPage1[i]) << i;
  // Page one ends at row 18, so the rows down to the message line must be blank.
  for (int row = 19; row <= 24; ++row) EXPECT_EQ(s.RowTrimmed(row), "") << row;
  EXPECT_EQ(s.RowTrimmed(25), "Press any key to continue");
  EXPECT_EQ(s.platform.attrAt(1, 25), SchemeAttr(s.ed, kMessageLine));
  EXPECT_EQ(s.platform.attrAt(1, 4), SchemeAttr(s.ed, kNormalText));
  // The last cell above the message line holds no help text, which shows that the page's colour
  // covers the blank cells too.
  EXPECT_EQ(s.platform.attrAt(80, 24), SchemeAttr(s.ed, kNormalText));
  // The arrows and lines are the code page's own characters.
  const std::pair<std::pair<int, int>, Byte> bytes[] = {
      {{3, 4}, 0x11},  {{4, 4}, 0xC4},  {{3, 5}, 0xC4},  {{4, 5}, 0x10},  {{3, 6}, 0x18},
      {{3, 7}, 0x19},  {{1, 3}, 0xDA},  {{11, 3}, 0xC5}, {{1, 12}, 0xC0}, {{50, 12}, 0xD9},
      {{11, 1}, 0xDA}, {{32, 1}, 0xC2}, {{50, 3}, 0xB4}, {{1, 4}, 0xB3},  {{11, 12}, 0xC1},
      {{50, 1}, 0xBF}, {{1, 14}, 0xDA}};
  // RowTrimmed compares glyphs, while this compares the stored bytes at column and row: {3, 4} is
  // the arrow head in the first key line of page one.
  for (const auto& [at, byte] : bytes)
    EXPECT_EQ(s.platform.charAt(at.first, at.second), byte) << at.first << "," << at.second;
}

struct PageCase {
  int keysBefore;  // pages turned before this one shows
  int lastRow;
  // The expected text of row 1 and of row lastRow; the rows between are not compared here.
  std::string first, last;
};

TEST(HelpTest, AnyKeyTurnsToTheNextPage) {
  const PageCase pages[] = {
      {1, 20, "      ┌─────────────┬───────────────────────────────┐",
       "      R = REVERSE DIRECTION"},
      {2, 22, "┌─────────┬───────────────────────────┐", "└─────────┴───────────────────────────┘"},
  };
  for (const PageCase& p : pages) {
    Scenario s;
    s.Start();
    s.Keys({"F1"});
    // The first turn uses a space and the second Enter, so that more than one key is shown to turn
    // pages. With keysBefore 2 the queue is F1, space, Enter, and page three shows.
    for (int i = 0; i < p.keysBefore; ++i) s.Keys({i == 0 ? " " : "Enter"});
    ReadAll(s, {});
    EXPECT_EQ(s.RowTrimmed(1), p.first) << p.keysBefore;
    EXPECT_EQ(s.RowTrimmed(p.lastRow), p.last) << p.keysBefore;
    // Rows after the last line must be blank down to row 24, so that nothing of the text or an
    // earlier page shows through.
    for (int row = p.lastRow + 1; row <= 24; ++row) EXPECT_EQ(s.RowTrimmed(row), "") << row;
    EXPECT_EQ(s.RowTrimmed(25), "Press any key to continue");
  }
  Scenario s;
  s.Start();
  ReadAll(s, {"F1", " ", " "});
  EXPECT_EQ(s.RowTrimmed(4), "│ 1..9,0  │ PLAY MACRO NR 1,..9,10    │");
  EXPECT_EQ(s.RowTrimmed(11), "│ I       │ IBM CHAR.SET (ASCII TABLE)│");
  EXPECT_EQ(s.RowTrimmed(14), "│ M       │ MATCH BRACKETS ({[<>]})   │");
}

struct RestoreCase {
  const char* name;
  uint8_t cursorType;
  // These must end by closing the help, either with Esc or with a key on the third page. Otherwise
  // the x queued after them would be taken as a page key.
  std::vector<std::string> keys;  // after F1
};

class HelpRestoreTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(HelpRestoreTest, PutsTheScreenAndCursorBackExactly) {
  Scenario s;
  PrepareScreen(s, GetParam().cursorType);
  // Taken before any key is queued, so it holds the painted colours, the message and the cursor
  // that must come back.
  Screen before = Snapshot(s);
  s.Keys({"F1"});
  s.Keys(GetParam().keys);
  s.Keys({"x"});
  // The page keys are used up; the next key is the caller's.
  EXPECT_EQ(GetKey(s.ed), 'x');
  // Nothing is left over: the help took its own keys and GetKey took the x.
  EXPECT_EQ(s.platform.pendingKeys(), 0u);
  EXPECT_TRUE(Snapshot(s) == before);
}

INSTANTIATE_TEST_SUITE_P(Help, HelpRestoreTest,
                         ::testing::Values(RestoreCase{"EscOnPageOne", 1, {"Esc"}},
                                           RestoreCase{"EscOnPageTwo", 2, {"a", "Esc"}},
                                           RestoreCase{"ThroughAllPages", 3, {" ", " ", " "}},
                                           RestoreCase{"AttributeCursor", 4, {"Enter", "Esc"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HelpTest, InsideAnInputFieldTheFieldComesBackAndGoesOn) {
  // Without an Enter among the keys EditLine ends by OutOfKeys, which leaves the field on the
  // screen for comparison. With Enter it returns and the result is in text.
  auto field = [](Scenario& s, std::initializer_list<std::string> keys, std::string& text) {
    s.Start();
    s.Keys(keys);
    try {
      EditLine(s.ed, text, "Find: ", 40, false, false);
    } catch (const OutOfKeys&) {
    }
  };
  Scenario plain, helped;
  std::string a, b;
  field(plain, {"ab"}, a);
  field(helped, {"ab", "F1", " ", "Esc"}, b);
  EXPECT_EQ(helped.RowTrimmed(25), "Find: ab");
  // The plain field got the same ab without help, so it is the model for the whole screen and the
  // cursor, not just for the field's row.
  EXPECT_TRUE(Snapshot(helped) == Snapshot(plain));

  Scenario s;
  std::string text = "old";
  // The first typed character replaces the proposed old, and the c typed after the help must still
  // be appended. Had the field started afresh, the result would be c and not abc.
  field(s, {"ab", "F1", " ", " ", " ", "c", "Enter"}, text);
  EXPECT_EQ(text, "abc");
}

TEST(HelpTest, NeitherF1NorThePageKeysAreRecorded) {
  Scenario s;
  s.Start();
  // Recording goes to macro 1, which is stored at index 0.
  s.ed.macro.definingMacro = 1;
  s.Keys({"F1", " ", "Esc", "a", "F1", "Esc", "b"});
  EXPECT_EQ(GetKey(s.ed), 'a');
  EXPECT_EQ(GetKey(s.ed), 'b');
  // Seven keys are queued, but only the two that GetKey hands to its caller count.
  EXPECT_EQ(s.ed.config.macros.lengths[0], 2);
  EXPECT_EQ(s.ed.config.macros.keys[0][0], 'a');
  EXPECT_EQ(s.ed.config.macros.keys[0][1], 'b');
}

// Budgets that hold the paste buffer and one text, and too little beside
// them for a saved screen.
TEST(HelpTest, WithoutMemoryForTheScreenF1OnlyBeeps) {
  // An 80 by 25 screen with a character and an attribute byte per cell takes 4000 bytes, twice the
  // 2000 added here.
  Scenario s(81918 + 2000);
  s.Start();
  Screen before = Snapshot(s);
  // Tones from start-up are dropped, so the list compared below holds only what F1 caused.
  s.platform.clearTones();
  s.Keys({"F1", "x"});
  // No page opened, so the x goes to the caller at once instead of turning a page.
  EXPECT_EQ(GetKey(s.ed), 'x');
  EXPECT_TRUE(Snapshot(s) == before);
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kRefuseTone}));
}

}  // namespace
}  // namespace qz::test
