// Blocks and the paste buffer: marking, cutting, copying, deleting,
// comparing and pasting, with the buffer shared by all windows.
#include <gtest/gtest.h>

#include <cstring>

#include "support/scenario.h"

namespace qz::test {
namespace {

// Takes the length from pasteLength and not from a terminator, so a comparison covers exactly the
// bytes that count as pasted text, line ends included.
std::string Paste(const Editor& ed) {
  return std::string(reinterpret_cast<const char*>(ed.paste.pasteBuffer), ed.paste.pasteLength);
}

// Fills the buffer directly, with no key pressed. There is no bounds check, so the caller must
// pass no more bytes than the buffer holds. An empty string only sets the length to 0; the old
// bytes stay behind but Paste no longer returns them.
void SetPaste(Editor& ed, const std::string& bytes) {
  std::memcpy(ed.paste.pasteBuffer, bytes.data(), bytes.size());
  ed.paste.pasteLength = static_cast<uint16_t>(bytes.size());
}

// Row 25 while the error report that the keys end in waits for Esc.
std::string ErrorShown(const std::string& text, std::initializer_list<std::string> keys,
                       const std::string& paste = "") {
  // Works in a scenario of its own, so that a test can send Esc in its main scenario and still
  // check here the report that Esc would have dismissed.
  Scenario s;
  s.Start();
  SetPaste(s.ed, paste);
  s.SetText(text);
  s.Keys(keys);
  s.Run();
  return s.RowTrimmed(25);
}

// In the texts {^} stands for the block mark and {|} for the cursor. `after` has no {^} because
// the removal clears the mark.
struct RemoveCase {
  const char* name;
  const char* key;
  const char* before;
  const char* after;
  uint16_t line;
  uint16_t column;
  const char* paste;  // the paste buffer afterwards; it starts as "old"
};

class RemoveBlockTest : public ::testing::TestWithParam<RemoveCase> {};

// The paste buffer starts as "old", so a cut must replace it while a deletion must leave it alone.
TEST_P(RemoveBlockTest, CursorEndsWhereTheBlockBegan) {
  const RemoveCase& c = GetParam();
  Scenario s;
  s.Start();
  SetPaste(s.ed, "old");
  s.SetText(c.before);
  s.Keys({c.key});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), c.after);
  EXPECT_EQ(s.Win().cursor.line, c.line);
  EXPECT_EQ(s.Win().cursor.column, c.column);
  EXPECT_EQ(s.Win().blockMark, 0);
  EXPECT_TRUE(s.Win().changed);
  EXPECT_EQ(Paste(s.ed), c.paste);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, RemoveBlockTest,
    ::testing::Values(RemoveCase{"CutMarkBeforeCursor", "F6", "ab\r\nc{^}d\r\nef\r\ng{|}h",
                                 "ab\r\nc{|}h", 2, 2, "d\r\nef\r\ng"},
                      RemoveCase{"CutMarkAfterCursor", "F6", "ab\r\nc{|}d\r\nef\r\ng{^}h",
                                 "ab\r\nc{|}h", 2, 2, "d\r\nef\r\ng"},
                      RemoveCase{"DeleteMarkBeforeCursor", "Shift+F6", "x\r\n{^}ab\r\ncd\r\n{|}e",
                                 "x\r\n{|}e", 2, 1, "old"},
                      RemoveCase{"DeleteMarkAfterCursor", "Shift+F6", "{|}ab\r\ncd\r\n{^}e", "{|}e",
                                 1, 1, "old"},
                      // An empty block empties the buffer and removes nothing, but counts
                      // as a change.
                      RemoveCase{"CutEmptyBlock", "F6", "ab{^}{|}c", "ab{|}c", 1, 3, ""},
                      // A block from the LF of a pair: the cursor stands behind the CR
                      // left alone, never at column 0.
                      RemoveCase{"CutFromTheLfOfAPair", "F6", "\r{^}\n{|}", "\r{|}", 2, 1, "\n"},
                      // A block between a lone CR and an LF makes them a pair; the cursor
                      // goes behind it.
                      RemoveCase{"CutJoiningALoneCrToAnLf", "Shift+F6", "a\r{^}xy{|}\nb",
                                 "a\r\n{|}b", 2, 1, "old"}),
    [](const auto& info) { return std::string(info.param.name); });

// Overwrite mode without indentation: a typed CR, the mark, a typed LF that
// makes the two a pair, and the cut of that LF.
TEST(BlockTest, ACutOfTheLfOfATypedPairLeavesNoColumnZero) {
  Scenario s;
  s.Start();
  s.ed.config.settings.autoIndent = false;
  s.SetText("{|}xyz");
  s.Keys({"Ins", "Ctrl+M", "F5", "Ctrl+J", "F6"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "\r{|}z");
  EXPECT_EQ(s.Win().cursor, (TextPos{2, 2, 1}));
  EXPECT_EQ(s.RowTrimmed(25).substr(0, 13), "A  L 2     C ");
  // The blank after the digit matters: it tells column 1 from 10 or more.
  EXPECT_EQ(s.RowTrimmed(25).substr(13, 2), "1 ");
}

TEST(BlockTest, CopyKeepsTheTextClearsTheMarkAndSaysSo) {
  Scenario s;
  s.Start();
  s.SetText("a{^}b\r\nc{|}d");
  s.Keys({"F7"});
  s.Run();
  EXPECT_EQ(Paste(s.ed), "b\r\nc");
  // TextWithCursor would write {^} for a mark that is still set, so this also checks that the mark
  // is gone.
  EXPECT_EQ(s.TextWithCursor(), "ab\r\nc{|}d");
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(s.RowTrimmed(25), "Block copied into paste buffer");
}

TEST(BlockTest, CopyOfAnEmptyBlockEmptiesTheBuffer) {
  Scenario s;
  s.Start();
  SetPaste(s.ed, "old");
  s.SetText("ab{^}{|}c");
  s.Keys({"F7"});
  s.Run();
  // An empty block replaces "old" with nothing; it is not treated as a missing block.
  EXPECT_EQ(s.ed.paste.pasteLength, 0);
  EXPECT_EQ(s.Win().blockMark, 0);
  EXPECT_EQ(s.RowTrimmed(25), "Block copied into paste buffer");
}

// Tries the largest block that fits and one a single byte longer, with both copy and cut. A
// refused block must leave the buffer, the text, the mark and the changed flag as they were.
TEST(BlockTest, TheBufferHoldsExactly16384Bytes) {
  for (size_t size : {size_t{16384}, size_t{16385}}) {
    for (const char* key : {"F7", "F6"}) {
      std::string body(size, 'x');
      // Different bytes at the two ends make a block that is shifted or cut short show up in the
      // comparison.
      body[0] = 'A';
      body[size - 1] = 'Z';
      const std::string text = "<{^}" + body + "{|}>";
      Scenario s;
      s.Start();
      SetPaste(s.ed, "old");
      s.SetText(text);
      s.Keys({key});
      // Only the refused block raises a report, and that report waits for Esc.
      if (size > 16384) s.Keys({"Esc"});
      s.Run();
      if (size == 16384) {
        EXPECT_EQ(Paste(s.ed), body) << key;
        continue;
      }
      EXPECT_EQ(ErrorShown(text, {key}), "Block too large for paste buffer (press Esc)") << key;
      EXPECT_EQ(Paste(s.ed), "old") << key;
      EXPECT_EQ(s.Text(), "<" + body + ">") << key;
      EXPECT_FALSE(s.Win().changed) << key;
      // The mark is still at offset 2, just behind the "<", so the user can pick a smaller block
      // without marking again.
      EXPECT_EQ(s.Win().blockMark, 2) << key;
    }
  }
}

// The three other block keys each report the missing mark with one tone; Shift+F6 does nothing, so
// its run below needs no Esc.
TEST(BlockTest, WithoutAMarkOnlyShiftF6StaysSilent) {
  for (const char* key : {"F6", "F7", "Shift+F7"}) {
    Scenario s;
    s.Start();
    SetPaste(s.ed, "old");
    s.SetText("ab{|}c");
    s.Keys({key, "Esc"});
    s.Run();
    EXPECT_EQ(ErrorShown("ab{|}c", {key}), "No block defined (press Esc)") << key;
    EXPECT_EQ(s.platform.tones().size(), 1u) << key;
    EXPECT_EQ(s.TextWithCursor(), "ab{|}c") << key;
    EXPECT_EQ(Paste(s.ed), "old") << key;
    EXPECT_FALSE(s.Win().changed) << key;
  }
  Scenario s;
  s.Start();
  s.SetText("ab{|}c");
  s.Keys({"Shift+F6"});
  s.Run();
  EXPECT_TRUE(s.platform.tones().empty());
  EXPECT_EQ(s.TextWithCursor(), "ab{|}c");
  EXPECT_FALSE(s.Win().changed);
}

TEST(BlockTest, MarkKeysSetReplaceAndEraseTheMark) {
  Scenario s;
  s.Start();
  s.SetText("a{^}bc{|}d");
  s.Keys({"F5"});
  s.Run();
  // The old mark was at offset 2; F5 replaces it with the cursor's offset, 4. There is one mark
  // per window, and 0 means none.
  EXPECT_EQ(s.Win().blockMark, 4);
  s.Keys({"Shift+F5"});
  s.Run();
  EXPECT_EQ(s.Win().blockMark, 0);
  EXPECT_FALSE(s.Win().changed);
}

TEST(PasteTest, InsertsAtTheCursorAndCanBeRepeated) {
  Scenario s;
  s.Start();
  SetPaste(s.ed, "x\r\ny");
  s.SetText("a\r\nb{^}{|}c");
  s.Keys({"F8"});
  s.Run();
  // The cursor stays on the first pasted byte; the mark moves behind.
  EXPECT_EQ(s.TextWithCursor(), "a\r\nb{|}x\r\ny{^}c");
  EXPECT_EQ(s.Win().cursor.line, 2);
  EXPECT_EQ(s.Win().cursor.column, 2);
  EXPECT_TRUE(s.Win().changed);
  // The cursor did not move, so the second copy goes in at offset 5 again, in front of the first.
  s.Keys({"F8"});
  s.Run();
  EXPECT_EQ(s.Text(), "a\r\nbx\r\nyx\r\nyc");
  EXPECT_EQ(Paste(s.ed), "x\r\ny");
}

// The buffer of a new scenario is empty, so no SetPaste is needed here.
TEST(PasteTest, AnEmptyBufferInsertsNothingButMarksTheTextChanged) {
  Scenario s;
  s.Start();
  s.SetText("a{|}b");
  s.Keys({"F8"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "a{|}b");
  EXPECT_TRUE(s.Win().changed);
}

TEST(PasteTest, AFullTextTakesNothing) {
  Scenario s;
  s.Start();
  const std::string full = "{|}" + std::string(65532, 'a');  // room for one byte
  SetPaste(s.ed, "xy");
  s.SetText(full);
  s.Keys({"F8", "Esc"});
  s.Run();
  EXPECT_EQ(ErrorShown(full, {"F8"}, "xy"), "Not enough memory (press Esc)");
  // 65,532 bytes put the end mark at 65,533, which leaves 65,534 - 65,533 = 1 byte of room. Two
  // bytes do not fit, and the paste must not insert the first one alone.
  EXPECT_EQ(s.Win().textEnd, 65533);
  EXPECT_FALSE(s.Win().changed);
}

TEST(PasteTest, TheBufferIsSharedByTheWindows) {
  Scenario s;
  s.Start();
  // With a single window F9 would stay in window 1, and the test would prove nothing about
  // sharing.
  ASSERT_GE(s.ed.win.windowCount, 2);
  s.SetText("{^}copied{|} here");
  s.Keys({"F7", "F9"});
  s.Run();
  ASSERT_EQ(s.ed.win.currentWindow, 2);
  s.SetText("B: {|}.");
  s.Keys({"F8", "Alt+A"});
  s.Run();
  EXPECT_EQ(s.Text(), "copied here");
  // "B: " takes offsets 1 to 3. The cursor stays at 4, on the first pasted byte, also after the
  // switch to window A.
  EXPECT_EQ(Window(s.ed, 2).cursor.offset, 4);
  s.Keys({"F9"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "B: {|}copied.");
}

struct CompareCase {
  const char* text;
  const char* paste;
  const char* message;
};

class CompareBlockTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareBlockTest, ComparesExactBytes) {
  Scenario s;
  s.Start();
  SetPaste(s.ed, GetParam().paste);
  s.SetText(GetParam().text);
  // The mark lies before or behind the cursor depending on the case, so its place is noted first;
  // comparing must not clear it as copying does.
  Offset mark = s.Win().blockMark;
  s.Keys({"Shift+F7"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), GetParam().message);
  EXPECT_EQ(s.Win().blockMark, mark);
  EXPECT_FALSE(s.Win().changed);
}

// Covers a block that is a prefix of the buffer, the reverse, and a difference in case alone. Two
// empty sides count as equal.
INSTANTIATE_TEST_SUITE_P(
    Blocks, CompareBlockTest,
    ::testing::Values(CompareCase{"ab{^}{|}c", "", "Block is equal to paste buffer"},
                      CompareCase{"x{^}a\r\nb{|}y", "a\r\nb", "Block is equal to paste buffer"},
                      CompareCase{"x{|}a\r\nb{^}y", "a\r\nb", "Block is equal to paste buffer"},
                      CompareCase{"{^}ab{|}", "abc", "Block is not equal to paste buffer"},
                      CompareCase{"{^}abc{|}", "ab", "Block is not equal to paste buffer"},
                      CompareCase{"{^}abc{|}", "aBc", "Block is not equal to paste buffer"},
                      CompareCase{"{^}{|}", "a", "Block is not equal to paste buffer"}));

}  // namespace
}  // namespace qz::test
