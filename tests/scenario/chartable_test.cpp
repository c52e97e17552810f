// The character table: the grid, moving the highlight with wrap-around,
// Enter giving the character as if typed, Esc giving nothing.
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

// Returns a copy, so a picture taken before a key stays as it was while the screen changes.
std::array<Byte, kVideoBytes> Cells(Scenario& s) {
  std::array<Byte, kVideoBytes> cells;
  std::memcpy(cells.data(), s.platform.videoMemory(), kVideoBytes);
  return cells;
}

// n cells from column x of row y, as their bytes.
std::string CellsAt(Scenario& s, int x, int y, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>(s.platform.charAt(x + i, y));
  return out;
}

// Opens the table and reads keys through GetKey until they run out, leaving
// the table on the screen.
void OpenWith(Scenario& s, std::initializer_list<std::string> keys) {
  // GetKey does not return while the table is open, so running out of keys is what ends the call.
  // `keys` must hold no Enter, which would make GetKey return, and no Esc, which would close the
  // table.
  s.Start();
  s.Keys({"Alt+I"});
  s.Keys(keys);
  EXPECT_THROW(GetKey(s.ed), OutOfKeys);
}

struct ChoiceCase {
  std::vector<std::string> keys;
  KeyCode chosen;
};

TEST(CharTableTest, EnterGivesTheSelectedCharacter) {
  // A row has 32 characters, so two steps right and one down give 2 + 32 = 34. Left and right run
  // through the table as one sequence: left of 0 is 255, and right of 31 goes on in the next row.
  // Up and down keep the column, so up from 0 gives 7 * 32 = 224. With Ctrl a step is 8
  // characters.
  const ChoiceCase cases[] = {
      {{}, 0},
      {{"Right", "Right", "Down"}, 34},
      {{"Left"}, 255},
      {{"Up"}, 224},
      {{"Ctrl+Right", "Ctrl+Right", "Ctrl+Right"}, 24},
      {{"Ctrl+Left"}, 248},
      {{"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"}, 0},
      {{"Ctrl+Right", "Ctrl+Right", "Ctrl+Right", "Ctrl+Right", "Right"}, 33},
  };
  for (const ChoiceCase& c : cases) {
    Scenario s;
    s.Start();
    s.Keys({"Alt+I"});
    s.Keys(c.keys);
    s.Keys({"Enter"});
    EXPECT_EQ(GetKey(s.ed), c.chosen) << ::testing::PrintToString(c.keys);
    // Shows that the table used up all its keys and left none for the editor.
    EXPECT_EQ(s.platform.pendingKeys(), 0u);
  }
}

TEST(CharTableTest, ShowsEveryCharacterInItsGridCell) {
  Scenario s;
  OpenWith(s, {});
  const Byte normal = SchemeAttr(s.ed, kNormalText);
  EXPECT_EQ(s.platform.charAt(7, 2), kFrameChars[0]);
  EXPECT_EQ(s.platform.charAt(74, 2), kFrameChars[2]);
  EXPECT_EQ(s.platform.charAt(74, 21), kFrameChars[4]);
  EXPECT_EQ(s.platform.charAt(7, 21), kFrameChars[6]);
  for (int c = 0; c < 256; ++c) {
    // Characters stand two cells and two rows apart. 65 is in column 1 of row 2, counted from 0,
    // so x = 9 + 2 = 11 and y = 4 + 4 = 8.
    int x = 9 + 2 * (c % 32), y = 4 + 2 * (c / 32);
    ASSERT_EQ(s.platform.charAt(x, y), c) << c;
    EXPECT_EQ(s.platform.attrAt(x, y), c == 0 ? SchemeAttr(s.ed, kHighlight) : normal) << c;
    // Blanks between the characters.
    EXPECT_EQ(s.platform.charAt(x + 1, y), ' ') << c;
    EXPECT_EQ(s.platform.charAt(x, y + 1), ' ') << c;
  }
  EXPECT_EQ(CellsAt(s, 8, 20, 21), " ASCII value:   0    ");
  EXPECT_EQ(s.platform.attrAt(8, 3), normal);
}

TEST(CharTableTest, TheHighlightAndValueFollowTheSelection) {
  Scenario s;
  OpenWith(s, {"Down", "Down", "Right"});
  EXPECT_EQ(s.platform.charAt(11, 8), 'A');
  EXPECT_EQ(s.platform.attrAt(11, 8), SchemeAttr(s.ed, kHighlight));
  // The cells of 64 and 0, passed on the way to 65, must have lost the highlight.
  EXPECT_EQ(s.platform.attrAt(9, 8), SchemeAttr(s.ed, kNormalText));
  EXPECT_EQ(s.platform.attrAt(9, 4), SchemeAttr(s.ed, kNormalText));
  EXPECT_EQ(CellsAt(s, 9, 20, 16), "ASCII value:  65");
}

TEST(CharTableTest, EscGivesNothingAndPutsTheScreenBack) {
  Scenario s;
  s.Start();
  s.SetText("some text");
  s.Run();
  // Cursor shape, cursor place, message and attribute are all set before the picture is taken, so
  // that a value the table fails to put back shows up.
  s.ed.config.settings.cursorType = 4;
  PlaceCursor(s.ed, 20, 10);
  SetCursorType(s.ed, 4);
  ShowMessage(s.ed, "message");
  s.ed.console.textAttr = 0x2F;
  auto before = Cells(s);
  s.Keys({"Alt+I", "Right", "Esc", "x"});
  // Esc does not make GetKey return; it goes on to the next key.
  EXPECT_EQ(GetKey(s.ed), 'x');
  EXPECT_TRUE(Cells(s) == before);
  EXPECT_EQ(s.ed.console.textAttr, 0x2F);
  EXPECT_EQ(s.platform.cursorColumn(), 20);
  EXPECT_EQ(s.platform.cursorRow(), 10);
  EXPECT_EQ(ReadCursorType(s.ed), 4);
}

TEST(CharTableTest, OtherKeysBeepAndLeaveTheSelection) {
  Scenario s;
  s.Start();
  s.platform.clearTones();
  s.Keys({"Alt+I", "Right", "a", "F5", "Home", "Enter"});
  EXPECT_EQ(GetKey(s.ed), 1);
  // One tone each for "a", F5 and Home. Enter still gives 1, so Home did not move the selection.
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kRefuseTone, kRefuseTone, kRefuseTone}));
}

TEST(CharTableTest, TheChosenCharacterIsRecordedNotAltI) {
  Scenario s;
  s.Start();
  s.ed.macro.definingMacro = 2;
  s.Keys({"Alt+I", "Down", "Down", "Right", "Enter", "Alt+I", "Esc", "b"});
  EXPECT_EQ(GetKey(s.ed), 'A');
  EXPECT_EQ(GetKey(s.ed), 'b');
  // Macro 2 is kept at index 1. Neither Alt+I, the keys pressed in the table nor the cancelled
  // second table may add to the length.
  EXPECT_EQ(s.ed.config.macros.lengths[1], 2);
  EXPECT_EQ(s.ed.config.macros.keys[1][0], 'A');
  EXPECT_EQ(s.ed.config.macros.keys[1][1], 'b');
}

TEST(CharTableTest, TheChosenCharacterIsTypedIntoTheText) {
  Scenario s;
  s.Start();
  s.SetText("a{|}b");
  // The last table gives 255 for Left, so it opened at 0 again; had it kept the earlier choice of
  // 1, Left would have given 0.
  s.Keys({"Alt+I", "Right", "Enter", "Alt+I", "Esc", "Alt+I", "Left", "Enter"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "a\x01\xFF{|}b");
}

TEST(CharTableTest, TheChosenCharacterAnswersAnInputField) {
  Scenario s;
  s.Start();
  std::string text;
  // The first Enter picks the character in the table, the second ends the input field.
  s.Keys({"a", "Alt+I", "Right", "Enter", "Enter"});
  EditLine(s.ed, text, "Find: ", 40, false, false);
  EXPECT_EQ(text, "a\x01");
}

TEST(CharTableTest, WithoutMemoryForTheBoxAltIOnlyBeeps) {
  Scenario s(81918 + 2000);
  s.Start();
  auto before = Cells(s);
  s.platform.clearTones();
  s.Keys({"Alt+I", "x"});
  EXPECT_EQ(GetKey(s.ed), 'x');
  // The box must be refused before anything is drawn, and GetKey then goes on to "x".
  EXPECT_TRUE(Cells(s) == before);
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{kRefuseTone}));
}

}  // namespace
}  // namespace qz::test
