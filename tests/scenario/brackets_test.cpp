// Bracket matching with Alt+M, and the position stack of each window with
// Alt+S and Alt+G.
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace qz::test {
namespace {

// An empty `message` means that row 25 is not checked for that case.
struct MatchCase {
  std::string name;
  std::string before;
  std::string after;    // the cursor afterwards
  std::string message;  // row 25 afterwards
};

class MatchBracketTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchBracketTest, AltMJumpsToThePartner) {
  const MatchCase& c = GetParam();
  Scenario s;
  s.Start();
  s.SetText(c.before);
  s.Keys({"Alt+M"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), c.after);
  if (!c.message.empty()) {
    EXPECT_EQ(s.RowTrimmed(25), c.message);
  }
  // Even a failed match only shows a message: there is no tone and no report that waits for Esc.
  EXPECT_TRUE(s.platform.tones().empty());
  EXPECT_FALSE(s.Win().changed);
}

const std::string kNoPartner = "No matching bracket found";
const std::string kNoBracket = "Cursor must be on bracket ({[<>]})";

// Only brackets of the kind under the cursor count. In NestedForward the one at offset 2 raises
// the depth to 2, the one at 4 lowers it to 1, and the one at 6 closes it. In TooFewOpening, going
// back from offset 6, two more closing brackets raise the depth to 3 and the single opening one
// lowers it to 2, so the text start is reached without a partner.
INSTANTIATE_TEST_SUITE_P(
    Brackets, MatchBracketTest,
    ::testing::Values(
        MatchCase{"NestedForward", "{|}((a)b)c", "((a)b{|})c", ""},
        MatchCase{"NestedBackward", "((a)b{|})c", "{|}((a)b)c", ""},
        MatchCase{"InnerPair", "({|}(a)b)c", "((a{|})b)c", ""},
        MatchCase{"OtherKindsDoNotCount", "{|}{ ( ] [ }", "{ ( ] [ {|}}", ""},
        MatchCase{"SquareBackward", "[ ) [x] ( {|}]", "{|}[ ) [x] ( ]", ""},
        MatchCase{"Angles", "{|}<a<b>>", "<a<b>{|}>", ""},
        MatchCase{"AcrossLinesForward", "{|}{\r\n  x\r\n\r\n  }", "{\r\n  x\r\n\r\n  {|}}", ""},
        MatchCase{"AcrossLinesBackward", "a\r\n  (b\r\nc{|})", "a\r\n  {|}(b\r\nc)", ""},
        MatchCase{"TooFewClosing", "{|}((a)", "{|}((a)", kNoPartner},
        MatchCase{"TooFewOpening", "a(b)){|})", "a(b)){|})", kNoPartner},
        MatchCase{"OnALetter", "{|}a()", "{|}a()", kNoBracket},
        MatchCase{"AtTheTextEnd", "(){|}", "(){|}", kNoBracket}),
    [](const auto& info) { return info.param.name; });

TEST(MatchBracketTest, LineAndColumnOfAPartnerOnAnotherLine) {
  Scenario s;
  s.Start();
  s.SetText("x\r\n  {|}[\r\n\r\n   ]");
  s.Keys({"Alt+M"});
  s.Run();
  EXPECT_EQ(s.Win().cursor.line, 4);
  EXPECT_EQ(s.Win().cursor.column, 4);
  s.Keys({"Alt+M"});
  s.Run();
  EXPECT_EQ(s.Win().cursor.line, 2);
  EXPECT_EQ(s.Win().cursor.column, 3);
}

// Row 25 while the error report that the keys end in waits for Esc.
std::string ErrorShown(std::initializer_list<std::string> keys) {
  Scenario s;
  s.Start();
  s.SetText("ab{|}c");
  s.Keys(keys);
  s.Run();
  return s.RowTrimmed(25);
}

// The twelve characters keep every Right inside the text, up to offset 12.
TEST(PositionStackTest, TenPositionsComeBackInReverseOrder) {
  Scenario s;
  s.Start();
  s.SetText("{|}" + std::string(12, 'x'));
  // Saves offsets 2 to 11.
  for (int i = 0; i < 10; ++i) s.Keys({"Right", "Alt+S"});
  s.Keys({"Right", "Alt+S", "Esc"});  // the eleventh, from offset 12
  s.Run();
  ASSERT_EQ(s.Win().positionCount, 10);
  EXPECT_EQ(s.platform.tones().size(), 1u);
  // The first return goes to 11 and not 12: the refused eleventh save must not push out or replace
  // an earlier one. Each Alt+G gets its own run so that every stop can be checked.
  for (Offset expected = 11; expected >= 2; --expected) {
    s.Keys({"Alt+G"});
    s.Run();
    EXPECT_EQ(s.Win().cursor.offset, expected);
  }
  EXPECT_EQ(s.Win().positionCount, 0);
  EXPECT_FALSE(s.Win().changed);
}

TEST(PositionStackTest, FullAndEmptyStacksAreReported) {
  // All eleven saves are made at the same offset, so this also shows that equal positions take a
  // place each.
  std::initializer_list<std::string> eleven = {"Alt+S", "Alt+S", "Alt+S", "Alt+S", "Alt+S", "Alt+S",
                                               "Alt+S", "Alt+S", "Alt+S", "Alt+S", "Alt+S"};
  EXPECT_EQ(ErrorShown(eleven), "Position stack full (press Esc)");
  EXPECT_EQ(ErrorShown({"Alt+G"}), "Position stack empty (press Esc)");
  Scenario s;
  s.Start();
  s.SetText("ab{|}c");
  s.Keys({"Alt+G", "Esc"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "ab{|}c");
  EXPECT_EQ(s.platform.tones().size(), 1u);
}

// The saved offset is 11. "new" and the line end put 5 bytes in front of it, giving 16, and
// deleting the "x" brings it to 15, the "t" of "this". The stack holds offsets only, so the line
// must be found anew; it is now 3.
TEST(PositionStackTest, TextTypedInFrontDoesNotSpoilASavedPosition) {
  Scenario s;
  s.Start();
  s.SetText("(x)\r\nkeep {|}this");
  s.Keys({"Alt+S", "Ctrl+PgUp", "new", "Enter", "Right", "Del", "Alt+G"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "new\r\n()\r\nkeep {|}this");
  EXPECT_EQ(s.Win().cursor.line, 3);
}

// The saved "d" is at offset 5, inside the deleted block of offsets 3 to 5. The saved position
// falls back to 3, where the block began, and the ")" stands there now.
TEST(PositionStackTest, RemovingTheSavedCharacterKeepsThePlaceOfTheRemoval) {
  Scenario s;
  s.Start();
  s.SetText("ab(c{|}d)e");
  // Save at "d", cut "(cd" as a block, go on to "e", return.
  s.Keys({"Alt+S", "F4", "(", "Enter", "R", "Enter", "F5", "Alt+M", "Shift+F6"});
  s.Keys({"F4", "e", "Enter", "I", "Enter", "Alt+G"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "ab{|})e");
}

TEST(PositionStackTest, EachWindowKeepsItsOwnStack) {
  Scenario s;
  s.Start();
  ASSERT_GE(s.ed.win.windowCount, 2);
  s.SetText("one {|}two");
  s.Keys({"Alt+S", "F9"});
  s.Run();
  s.SetText("{|}three");
  // The one tone comes from Alt+G on window 2's empty stack; Alt+S then saves offset 1 there.
  s.Keys({"Alt+G", "Esc", "Alt+S"});
  s.Run();
  EXPECT_EQ(s.platform.tones().size(), 1u) << "window 2 starts empty";
  // Ctrl+PgUp takes the cursor away from the saved place, as otherwise Alt+G would have nothing
  // visible to do.
  s.Keys({"Alt+A", "Ctrl+PgUp", "Alt+G"});
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), "one {|}two");
  EXPECT_EQ(Window(s.ed, 2).positionCount, 1);
  EXPECT_EQ(Window(s.ed, 2).positionStack[0], 1);
}

}  // namespace
}  // namespace qz::test
