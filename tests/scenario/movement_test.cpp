// The cursor movement keys over CR LF pairs, lone CRs and word delimiters,
// the goal column of the vertical keys, and where pages and the screen's
// first and last lines put the cursor and the view.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/edit_case.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// The keys only move the cursor: the text stays unchanged.
EditCase Move(std::string before, std::vector<std::string> keys, std::string after) {
  return {.before = std::move(before),
          .keys = std::move(keys),
          .after = std::move(after),
          .changed = false};
}

class MoveTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(MoveTest, CursorEndsWhereExpected) {
  RunEditCase(GetParam());
}

// A CR LF pair is one step for Left and Right, while a lone CR or LF is a step of its own. At
// either end of the text the key does nothing: in the case with two pairs, the first Left already
// reaches the start and the second stays there.
INSTANTIATE_TEST_SUITE_P(Characters, MoveTest,
                         ::testing::Values(Move("ab\r\n{|}cd", {"Left"}, "ab{|}\r\ncd"),
                                           Move("ab\r{|}cd", {"Left"}, "ab{|}\rcd"),
                                           Move("ab{|}\r\ncd", {"Right"}, "ab\r\n{|}cd"),
                                           Move("ab{|}\rcd", {"Right"}, "ab\r{|}cd"),
                                           Move("\r\n{|}\r\nx", {"Left", "Left"}, "{|}\r\n\r\nx"),
                                           Move("a{|}\nb", {"Right", "Left", "Left"}, "{|}a\nb"),
                                           Move("{|}ab", {"Left"}, "{|}ab"),
                                           Move("ab{|}", {"Right"}, "ab{|}"),
                                           Move("ab\r\ncd{|}e", {"Home"}, "ab\r\n{|}cde"),
                                           Move("ab\r\nc{|}de\r\nf", {"End"}, "ab\r\ncde{|}\r\nf"),
                                           Move("ab\r\nc{|}de", {"End"}, "ab\r\ncde{|}")));

// Blank, comma and line end separate words here, but hyphen and tab do not: from the start of
// "ab-c\td e" the next word is "e". With no word ahead, Ctrl+Right goes to the text end. With only
// blanks before it on the first line, Ctrl+Left stops after the first character, so it goes from
// column 4 to column 2, not 1.
INSTANTIATE_TEST_SUITE_P(Words, MoveTest,
                         ::testing::Values(Move("a{|}b, cd", {"Ctrl+Right"}, "ab, {|}cd"),
                                           Move("{|}ab-c\td e", {"Ctrl+Right"}, "ab-c\td {|}e"),
                                           Move("a{|}b\r\n  c", {"Ctrl+Right"}, "ab\r\n  {|}c"),
                                           Move("ab {|}cd", {"Ctrl+Right"}, "ab cd{|}"),
                                           Move("ab{|}", {"Ctrl+Right"}, "ab{|}"),
                                           Move("ab-cd\te {|}f", {"Ctrl+Left"}, "{|}ab-cd\te f"),
                                           Move("ab, c{|}d", {"Ctrl+Left"}, "ab, {|}cd"),
                                           Move("ab\r\n{|}cd", {"Ctrl+Left"}, "{|}ab\r\ncd"),
                                           Move("   {|}x", {"Ctrl+Left"}, " {|}  x"),
                                           Move("{|}ab", {"Ctrl+Left"}, "{|}ab"),
                                           // Only delimiters back to an empty first line: the
                                           // text start, never the LF of the pair.
                                           Move("\r\n  {|}x", {"Ctrl+Left"}, "{|}\r\n  x")));

// The two ends differ: Up on the first line leaves the cursor alone, but Down on the last line
// takes it to the text end. A second Up past the empty line returns to column 3. Ctrl+Home and
// Ctrl+End go to column 1 of a line, Ctrl+PgUp and Ctrl+PgDn to the ends of the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, MoveTest,
    ::testing::Values(Move("ab{|}c\r\nd", {"Up"}, "ab{|}c\r\nd"),
                      Move("ab\r\nc{|}d", {"Down"}, "ab\r\ncd{|}"),
                      Move("abc\r\n\r\nab{|}c", {"Up"}, "abc\r\n{|}\r\nabc"),
                      Move("abc\r\n\r\nab{|}c", {"Up", "Up"}, "ab{|}c\r\n\r\nabc"),
                      Move("abc\rd\rab{|}c", {"Up", "Up"}, "ab{|}c\rd\rabc"),
                      Move("a{|}bc\r\nd", {"PgDn"}, "abc\r\nd{|}"),
                      Move("abc\r\nd\r\nab{|}c", {"PgUp"}, "ab{|}c\r\nd\r\nabc"),
                      Move("ab\r\ncd{|}", {"Ctrl+PgUp"}, "{|}ab\r\ncd"),
                      Move("a{|}b\r\ncd\re", {"Ctrl+PgDn"}, "ab\r\ncd\re{|}"),
                      Move("a{|}bc", {"Ctrl+PgDn"}, "abc{|}"),
                      Move("a\r\nb{|}c\r\nd", {"Ctrl+Home"}, "{|}a\r\nbc\r\nd"),
                      Move("a{|}\r\nbc\r\nde", {"Ctrl+End"}, "a\r\nbc\r\n{|}de")));

// Lines "0" to "n - 1", each ended by CR LF.
std::string NumberedLines(int n) {
  std::string text;
  // Line k holds the number k - 1, and the last CR LF leaves an empty line after it, so 100
  // numbers make 101 lines.
  for (int i = 0; i < n; ++i) text += std::to_string(i) + "\r\n";
  return text;
}

TEST(GoalColumnTest, VerticalKeysAimAtTheColumnTheyStartedFrom) {
  Scenario s;
  s.Start();
  s.SetText(std::string(40, 'x') + "\r\n" + std::string(10, 'y') + "\r\n" + std::string(29, 'z') +
            "{|}" + std::string(11, 'z'));
  s.Keys({"Up"});
  s.Run();
  EXPECT_EQ(s.Win().cursor.line, 2);
  EXPECT_EQ(s.Win().cursor.column, 11);  // on the short line's CR
  s.Keys({"Up"});
  s.Run();
  EXPECT_EQ(s.Win().cursor.line, 1);
  EXPECT_EQ(s.Win().cursor.column, 30);
  // Home makes column 1 the new goal. Without it the last Down would aim at column 30 again.
  s.Keys({"Down", "Home", "Down"});
  s.Run();
  EXPECT_EQ(s.Win().cursor.line, 3);
  EXPECT_EQ(s.Win().cursor.column, 1);
}

TEST(GoalColumnTest, PagesKeepTheGoalColumnToo) {
  Scenario s;
  s.Start();
  s.SetText("abcdef\r\n" + NumberedLines(30) + "abc{|}def");
  s.Keys({"PgUp"});
  s.Run();
  EXPECT_EQ(s.Win().cursor.line, 9);  // "7", a line too short for column 4
  EXPECT_EQ(s.Win().cursor.column, 2);
  s.Keys({"PgUp"});
  s.Run();
  EXPECT_EQ(s.Win().cursor.line, 1);  // fewer than 23 lines above
  EXPECT_EQ(s.Win().cursor.column, 4);
}

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.Start();
    s.SetText("{|}" + NumberedLines(100));
  }
  void Press(const char* key) {
    s.Keys({key});
    s.Run();
  }
  int Line() { return s.Win().cursor.line; }
  int Top() { return s.Win().top.line; }
  Scenario s;
};

TEST_F(PageTest, PagesScrollOnlyWhenTheCursorStartsOnTheEdgeRow) {
  Press("PgDn");  // from the top row: to the bottom row, no scroll
  EXPECT_EQ(Line(), 24);
  EXPECT_EQ(Top(), 1);
  EXPECT_EQ(s.platform.cursorRow(), 24);
  Press("PgDn");  // from the bottom row: a full page
  EXPECT_EQ(Line(), 47);
  EXPECT_EQ(Top(), 24);
  EXPECT_EQ(s.RowTrimmed(24), "46");
  Press("PgUp");  // from the bottom row: to the top row, no scroll
  EXPECT_EQ(Line(), 24);
  EXPECT_EQ(Top(), 24);
  EXPECT_EQ(s.platform.cursorRow(), 1);
  Press("PgUp");
  EXPECT_EQ(Line(), 1);
  EXPECT_EQ(Top(), 1);
}

TEST_F(PageTest, PagesStopAtTheEndsOfTheText) {
  for (int i = 0; i < 5; ++i) Press("PgDn");
  EXPECT_EQ(s.Win().cursor.offset, s.Win().textEnd);
  EXPECT_EQ(Line(), 101);
  EXPECT_EQ(Top(), 78);
  EXPECT_EQ(s.platform.cursorRow(), 24);
  // Back from 101 the lines are 78, 55, 32, 9 and 1, so five pages are just enough.
  for (int i = 0; i < 5; ++i) Press("PgUp");
  EXPECT_EQ(s.Win().cursor.offset, 1);
}

TEST_F(PageTest, CtrlHomeAndCtrlEndGoToTheFirstAndLastLinesShown) {
  Press("PgDn");
  Press("PgDn");
  Press("Up");
  // The lines expected below, 24 and 24 + 23 = 47, follow from this top line, so the test stops
  // here if it differs.
  ASSERT_EQ(Top(), 24);
  Press("Ctrl+Home");
  EXPECT_EQ(Line(), 24);
  EXPECT_EQ(s.Win().cursor.column, 1);
  Press("Ctrl+End");
  EXPECT_EQ(Line(), 47);
  EXPECT_EQ(Top(), 24);
  Press("Ctrl+PgDn");
  EXPECT_EQ(Line(), 101);
  Press("Ctrl+PgUp");
  EXPECT_EQ(Line(), 1);
  EXPECT_EQ(Top(), 1);
}

}  // namespace
}  // namespace qz::test
