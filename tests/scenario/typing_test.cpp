// Typing in insert and overwrite mode, Enter with auto-indent, Tab and
// Shift+Tab, Ins, Del and Backspace, and a full text buffer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/edit_case.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// One body serves the four groups of cases below. In the texts {|} marks the cursor, and the cases
// that end in false are those whose text is the same before and after.
class TypingTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(TypingTest, KeysGiveTheText) {
  RunEditCase(GetParam());
}

// Members not named keep their defaults, which is also what {} in a case gives. Designators must
// follow the order in which EditMode declares its members.
constexpr EditMode kOverwrite{.insert = false};
constexpr EditMode kNoIndent{.indent = false};
constexpr EditMode kTabs8{.tabs = 8};
constexpr EditMode kOverwriteTabs8{.insert = false, .tabs = 8};

// Words of the line above start in columns 1, 6 and 13.
const std::string kAbove = "abc  defgh, ijklm\r\n";

// The cursor may not rest on the LF of a CR LF pair. When a typed CR lands in front of an LF, the
// cursor therefore steps over both, to column 1 of the next line. Overwrite mode replaces
// characters but inserts at a line end, so the line break survives. The expected text with a NUL
// needs its length, 7 bytes with the three of the cursor mark, because a plain literal would end
// at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Characters, TypingTest,
    ::testing::Values(
        EditCase{"InsertGoesInFront", {}, "ab{|}cd", {"xy"}, "abxy{|}cd"},
        EditCase{"OverwriteReplaces", kOverwrite, "ab{|}cde", {"xy"}, "abxy{|}e"},
        EditCase{"OverwriteInsertsAtLineEnd", kOverwrite, "ab{|}\r\ncd", {"xy"}, "abxy{|}\r\ncd"},
        EditCase{"OverwriteInsertsAtTextEnd", kOverwrite, "a{|}", {"xy"}, "axy{|}"},
        EditCase{"CtrlMIsALoneCr", {}, "ab{|}cd", {"Ctrl+M"}, "ab\r{|}cd"},
        EditCase{"CtrlJIsAnOrdinaryLf", {}, "ab{|}cd", {"Ctrl+J"}, "ab\n{|}cd"},
        EditCase{"CrTypedBeforeLfStepsOverThePair", {}, "ab{|}\ncd", {"Ctrl+M"}, "ab\r\n{|}cd"},
        EditCase{"LfTypedAfterLoneCrCompletesThePair", {}, "ab\r{|}cd", {"Ctrl+J"}, "ab\r\n{|}cd"},
        EditCase{"CrOverwrittenBeforeLf", kOverwrite, "a{|}x\nb", {"Ctrl+M"}, "a\r\n{|}b"},
        EditCase{
            "NulAndFfAreTyped", {}, "a{|}b", {"Ctrl+2", "\u00A0"}, std::string("a\0\xFF{|}b", 7)},
        EditCase{"InsTogglesToOverwrite", {}, "{|}abc", {"Ins", "xy"}, "xy{|}c"},
        EditCase{"InsTwiceIsInsertAgain", {}, "{|}abc", {"Ins", "Ins", "x"}, "x{|}abc"}),
    EditCaseName);

// Enter copies the leading blanks of the line only when the cursor stands behind all of them. With
// the cursor after two of four blanks nothing is added, and the other two simply move down with
// the text. A TAB byte is not a blank here, so two blanks and a TAB give an indentation of two.
INSTANTIATE_TEST_SUITE_P(
    Enter, TypingTest,
    ::testing::Values(
        EditCase{"RightOfIndentationCopiesIt", {}, "    a{|}bc", {"Enter"}, "    a\r\n    {|}bc"},
        EditCase{"InsideIndentationAddsNone", {}, "  {|}  abc", {"Enter"}, "  \r\n{|}  abc"},
        EditCase{"AtColumnOneMovesTheLineDown", {}, "{|}    abc", {"Enter"}, "\r\n{|}    abc"},
        EditCase{"AtEndOfBlankLineCopiesIt", {}, "   {|}", {"Enter"}, "   \r\n   {|}"},
        EditCase{"TabByteEndsIndentation", {}, "  \tab{|}c", {"Enter"}, "  \tab\r\n  {|}c"},
        EditCase{"WithoutAutoIndent", kNoIndent, "    a{|}bc", {"Enter"}, "    a\r\n{|}bc"},
        EditCase{"CtrlEnterIsEnter", {}, "  x{|}y", {"Ctrl+Enter"}, "  x\r\n  {|}y"}),
    EditCaseName);

INSTANTIATE_TEST_SUITE_P(
    Tab, TypingTest,
    ::testing::Values(
        EditCase{"FixedFrom1To9", kTabs8, "{|}", {"Tab"}, "        {|}"},
        EditCase{"FixedFrom8To9", kTabs8, "1234567{|}", {"Tab"}, "1234567 {|}"},
        EditCase{"FixedFrom9To17", kTabs8, "12345678{|}x", {"Tab"}, "12345678        {|}x"},
        EditCase{"BackFixedFrom9To1", kTabs8, "12345678{|}9", {"Shift+Tab"}, "{|}123456789", false},
        EditCase{
            "BackFixedFrom12To9", kTabs8, "12345678901{|}", {"Shift+Tab"}, "12345678{|}901", false},
        EditCase{"BackFixedFrom5To1", kTabs8, "1234{|}5", {"Shift+Tab"}, "{|}12345", false},
        EditCase{"AlignFrom1To6", {}, kAbove + "{|}", {"Tab"}, kAbove + "     {|}"},
        EditCase{"AlignFrom6To13", {}, kAbove + "12345{|}", {"Tab"}, kAbove + "12345       {|}"},
        EditCase{"AlignFrom13DoesNothing",
                 {},
                 kAbove + "123456789012{|}",
                 {"Tab"},
                 kAbove + "123456789012{|}",
                 false},
        EditCase{
            "AlignUnderShortLineDoesNothing", {}, "ab\r\nxyz{|}", {"Tab"}, "ab\r\nxyz{|}", false},
        EditCase{"AlignOnLine1DoesNothing", {}, "ab{|}c", {"Tab"}, "ab{|}c", false},
        EditCase{"BackAlignFrom13To6",
                 {},
                 kAbove + "123456789012{|}x",
                 {"Shift+Tab"},
                 kAbove + "12345{|}6789012x",
                 false},
        EditCase{"BackAlignFrom6To1",
                 {},
                 kAbove + "12345{|}x",
                 {"Shift+Tab"},
                 kAbove + "{|}12345x",
                 false},
        EditCase{"BackAlignOnLine1GoesToColumn1", {}, "ab{|}c", {"Shift+Tab"}, "{|}abc", false},
        EditCase{"OverwriteMovesOverText",
                 kOverwriteTabs8,
                 "ab{|}cdefghijkl",
                 {"Tab"},
                 "abcdefgh{|}ijkl",
                 false},
        EditCase{"OverwriteAddsBlanksPastLineEnd",
                 kOverwriteTabs8,
                 "ab{|}cd\r\nx",
                 {"Tab"},
                 "abcd    {|}\r\nx"}),
    EditCaseName);

// A CR LF pair goes as one character, while of two lone CRs Del takes just one. Deleting the
// character between a CR and an LF creates a pair with the cursor on its LF, so the cursor moves
// on behind it.
INSTANTIATE_TEST_SUITE_P(
    Deleting, TypingTest,
    ::testing::Values(
        EditCase{"BackspaceDeletesBefore", {}, "ab{|}c", {"Backspace"}, "a{|}c"},
        EditCase{"BackspaceJoinsCrLf", {}, "ab\r\n{|}cd", {"Backspace"}, "ab{|}cd"},
        EditCase{"BackspaceJoinsLoneCr", {}, "ab\r{|}cd", {"Backspace"}, "ab{|}cd"},
        EditCase{"BackspaceAtOffset1DoesNothing", {}, "{|}ab", {"Backspace"}, "{|}ab", false},
        EditCase{"BackspaceDeletesInOverwrite", kOverwrite, "ab{|}c", {"Backspace"}, "a{|}c"},
        EditCase{"BackspaceMakingAPairStepsOverIt", {}, "a\rx{|}\nb", {"Backspace"}, "a\r\n{|}b"},
        EditCase{"DelDeletesAtCursor", {}, "a{|}bc", {"Del"}, "a{|}c"},
        EditCase{"DelJoinsCrLf", {}, "ab{|}\r\ncd", {"Del"}, "ab{|}cd"},
        EditCase{"DelJoinsLoneCr", {}, "ab{|}\r\rcd", {"Del"}, "ab{|}\rcd"},
        EditCase{"DelAtTextEndDoesNothing", {}, "ab{|}", {"Del"}, "ab{|}", false},
        EditCase{"DelMakingAPairStepsOverIt", {}, "a\r{|}x\nb", {"Del"}, "a\r\n{|}b"}),
    EditCaseName);

TEST(TypingTest, CtrlZWarnsAndIsStoredInFrontOfTheEndMark) {
  Scenario s;
  s.Start();
  s.SetText("a{|}b");
  s.Keys({"Ctrl+Z"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "a\x1A{|}b");
  // Three bytes are stored, so the end mark is at offset 4: the typed 1Ah is an ordinary byte and
  // does not end the text.
  EXPECT_EQ(s.Win().textEnd, 4);
  EXPECT_EQ(s.RowTrimmed(25), "Warning: Inserting end-of-file character");
}

TEST(TypingTest, BackspaceOnTheFirstRowShownKeepsTheViewOnALineStart) {
  Scenario s;
  s.Start();
  s.SetText("one\r\ntwo\r\n{|}three");
  s.Win().top = s.Win().cursor;  // the view starts at line 3
  s.Keys({"Backspace"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "one\r\ntwo{|}three");
  EXPECT_EQ(s.Win().top, (TextPos{6, 2, 1}));
}

TEST(TypingTest, ASessionWithTheDefaultSettings) {
  Scenario s;
  s.Start();  // no QZ.CFG: auto-indent and insert mode on
  s.Keys({"  one", "Enter", "two", "Enter"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "  one\r\n  two\r\n  {|}");
  EXPECT_EQ(s.Row(25).substr(61, 10), "Ins Indent");
  // Backspace takes the indentation, then the line end; Del joins the next
  // line with its leading blanks.
  s.Keys({"Backspace", "Backspace", "Backspace", "Up", "End", "Del"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "  one{|}  two");
  // Home goes to column 1, not to the first word, so in overwrite mode XY replaces the two leading
  // blanks.
  s.Keys({"Ins", "Home", "XY"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "XY{|}one  two");
  EXPECT_EQ(s.RowTrimmed(1), "XYone  two");
  EXPECT_EQ(s.Row(25).substr(61, 3), "Ovr");
}

// Random texts of CR LF pairs, lone CRs and LFs, blanks and punctuation,
// random settings and random editing and movement keys: every window
// invariant holds after every key.
TEST(TypingPropertyTest, RandomEditsKeepTheWindowValid) {
  // The seed is fixed and the numbers are reduced with %, not with a library distribution, whose
  // results may differ between implementations. A failing round therefore comes back on the next
  // run.
  std::mt19937 rng(4711);
  // The blank is listed twice to make it more frequent. The moduli 8, 4 and 3 used below are the
  // sizes of alphabet, wraps and tabs and must change with them; only keys is measured with
  // sizeof.
  const char alphabet[] = {'a', 'b', ' ', ' ', ',', '\t', '\r', '\n'};
  const char* keys[] = {"x",         "y",         " ",         ",",         "Ctrl+M", "Ctrl+J",
                        "Enter",     "Tab",       "Shift+Tab", "Backspace", "Del",    "Ins",
                        "Alt+F",     "Alt+J",     "Alt+C",     "Alt+L",     "Alt+W",  "Alt+T",
                        "Left",      "Right",     "Up",        "Down",      "Home",   "End",
                        "Ctrl+Left", "Ctrl+Right"};
  const uint16_t wraps[] = {0, 4, 8, 20};
  const uint16_t tabs[] = {0, 3, 8};
  for (int round = 0; round < 400; ++round) {
    Scenario s;
    s.Start();
    s.ed.config.settings.bell = false;
    s.ed.config.settings.wrapLength = wraps[rng() % 4];
    s.ed.config.settings.tabSpacing = tabs[rng() % 3];
    s.ed.config.settings.autoIndent = rng() % 2 == 0;
    s.ed.config.settings.insertMode = rng() % 4 != 0;
    std::string text;
    // Counts pieces, not bytes: a CR LF is one piece, so 29 pieces can make up to 58 bytes. Zero
    // gives an empty text.
    int length = static_cast<int>(rng() % 30);
    for (int i = 0; i < length; ++i)
      text += rng() % 4 == 0 ? std::string("\r\n") : std::string(1, alphabet[rng() % 8]);
    // The cursor never starts on the LF of a pair.
    size_t at = rng() % (text.size() + 1);
    // In "a\r\nb" position 2 is the LF and becomes 3. The step cannot pass the end of the text,
    // since at is below its size here.
    if (at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n') ++at;
    std::string marked = text.substr(0, at) + "{|}" + text.substr(at);
    // Half of the rounds also set the block mark, at the very start or the very end, where it
    // cannot split the cursor mark.
    if (rng() % 2 == 0) marked.insert(rng() % 3 == 0 ? 0 : marked.size(), "{^}");
    s.SetText(marked);
    std::string pressed;
    for (int k = 0; k < 12; ++k) {
      const char* key = keys[rng() % (sizeof keys / sizeof keys[0])];
      pressed += std::string(key) + " ";
      // After a key without an error, Esc merely reports that it has no function.
      s.Keys({key, "Esc"});  // Esc answers any error
    }
    // No expectation follows in this test, so a failure is reported from within Run. The trace has
    // to be in scope before that call and already hold all twelve keys.
    SCOPED_TRACE("text \"" + Escaped(marked) + "\" keys " + pressed);
    s.Run();
  }
}

// A text of 65,533 bytes has no room for one more.
class FullBufferTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FullBufferTest, ReportsNotEnoughMemoryAndChangesNothing) {
  Scenario s;
  s.Start();
  s.ed.config.settings.tabSpacing = 8;
  // 2 + 98 + 65,433 = 65,533 bytes, which with the end mark fill the buffer.
  const std::string full = "  " + std::string(98, 'a') + "{|}" + std::string(65433, 'b');
  s.SetText(full);
  s.Keys({GetParam()});
  s.Run();  // ends in the error's wait for Esc
  EXPECT_EQ(s.RowTrimmed(25), "Not enough memory (press Esc)");
  EXPECT_TRUE(s.TextWithCursor() == full);  // not printed: 65,533 bytes
  EXPECT_FALSE(s.Win().changed);
  EXPECT_EQ(CheckWindow(s.ed, 1), "");
}

TEST(FullBufferTest, ALineBreakWithoutRoomForItsIndentationStaysWithoutIt) {
  Scenario s;
  s.Start();
  // Room for the CR LF, not for the four blanks.
  const std::string filler = std::string(65531 - 7, 'b');
  // The text starts with 65,531 bytes, seven of them in front of the filler. The CR LF brings it
  // to 65,533, the most it can hold.
  s.SetText("    a{|}bc" + filler);
  s.Keys({"Enter"});
  s.Run();  // ends in the error's wait for Esc
  EXPECT_EQ(s.RowTrimmed(25), "Not enough memory (press Esc)");
  // The line break goes in before the indentation and is not taken back when the blanks fail, so
  // the cursor is left in column 1 of the new line.
  EXPECT_EQ(s.TextWithCursor(), "    a\r\n{|}bc" + filler);
  EXPECT_EQ(s.Win().textEnd, kTextBufferSize);
}

INSTANTIATE_TEST_SUITE_P(Keys, FullBufferTest, ::testing::Values("x", "Enter", "Tab"));

}  // namespace
}  // namespace qz::test
