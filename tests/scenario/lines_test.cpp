// Alt+L deleting the line, Alt+W deleting to the next word and Alt+T
// swapping the case of the block's letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/edit_case.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Checks three editing commands by what they do to short texts, written with the cursor as {|} and
// the block mark as {^}. Each case in the tables gives a text, the keys to press and the text that
// must result, and LinesTest hands it to RunEditCase; there is one table per command. Alt+T
// without a mark stands apart, since it ends in an error message that waits for Esc.
class LinesTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(LinesTest, KeysGiveTheText) {
  RunEditCase(GetParam());
}

// A lone CR ends a line just as CR LF does, so deleting cd in the third case takes its CR too. In
// the last case, removing b and its CR LF leaves the CR behind a directly in front of an LF. The
// two now form one line end, so the cursor must move from between them to behind the LF.
INSTANTIATE_TEST_SUITE_P(
    DeleteLine, LinesTest,
    ::testing::Values(
        EditCase{"FirstOfThree", {}, "a{|}b\r\ncd\r\nef", {"Alt+L"}, "{|}cd\r\nef"},
        EditCase{"LastWithoutLineEndKeepsTheOneBefore",
                 {},
                 "ab\r\ncd\r\ne{|}f",
                 {"Alt+L"},
                 "ab\r\ncd\r\n{|}"},
        EditCase{"EndedByALoneCr", {}, "ab\r{|}cd\ref", {"Alt+L"}, "ab\r{|}ef"},
        EditCase{"EmptyTextIsOnlyMarkedChanged", {}, "{|}", {"Alt+L"}, "{|}"},
        EditCase{
            "JoiningLoneCrAndLfStepsOverThePair", {}, "a\r{|}b\r\n\nc", {"Alt+L"}, "a\r\n{|}c"}),
    EditCaseName);

// The deletion runs to the start of the next word but stops at the line end. Only when the cursor
// already stands on the line end is that removed, and then the next line's leading blanks stay.
INSTANTIATE_TEST_SUITE_P(
    DeleteWord, LinesTest,
    ::testing::Values(
        EditCase{"RestOfTheWordAndItsBlanks", {}, "ab{|}cd   ef", {"Alt+W"}, "ab{|}ef"},
        EditCase{"BlanksUpToTheNextWord", {}, "ab {|}  ef", {"Alt+W"}, "ab {|}ef"},
        EditCase{"PunctuationIsDeletedWithTheBlanks", {}, "ab{|}c, d", {"Alt+W"}, "ab{|}d"},
        EditCase{"LastWordOfTheLineKeepsCrLf", {}, "ab c{|}d  \r\nef", {"Alt+W"}, "ab c{|}\r\nef"},
        EditCase{"OnTheLineEndJoins", {}, "ab{|}\r\n  ef", {"Alt+W"}, "ab{|}  ef"},
        EditCase{"LastWordOfALoneCrLineKeepsTheCr", {}, "ab c{|}de\ref", {"Alt+W"}, "ab c{|}\ref"},
        EditCase{"OnALoneCrJoins", {}, "ab{|}\ref", {"Alt+W"}, "ab{|}ef"},
        EditCase{"AfterTheLastWordToTheTextEnd", {}, "ab cd{|}  ", {"Alt+W"}, "ab cd{|}"},
        EditCase{"AtTheTextEndIsOnlyMarkedChanged", {}, "ab{|}", {"Alt+W"}, "ab{|}"}),
    EditCaseName);

// The block is the same whichever of mark and cursor comes first. The punctuation in the fourth
// case holds the ASCII neighbours of A, Z, a and z, which catch a range check that is off by one.
INSTANTIATE_TEST_SUITE_P(
    SwapCase, LinesTest,
    ::testing::Values(
        EditCase{"MarkInFront", {}, "x{^}aBc1-Z{|}q", {"Alt+T"}, "x{^}AbC1-z{|}q"},
        EditCase{"MarkBehind", {}, "x{|}aBc1-Z{^}q", {"Alt+T"}, "x{|}AbC1-z{^}q"},
        EditCase{"TwiceRestores", {}, "{^}aB\r\ncD{|}", {"Alt+T", "Alt+T"}, "{^}aB\r\ncD{|}"},
        EditCase{"DigitsAndAccentedLettersStay",
                 {},
                 "{^}12\x82\x81\x90@[`{{|}",
                 {"Alt+T"},
                 "{^}12\x82\x81\x90@[`{{|}",
                 false},
        EditCase{"EmptyBlock", {}, "ab{^}{|}cd", {"Alt+T"}, "ab{^}{|}cd", false}),
    EditCaseName);

TEST(SwapCaseTest, WithoutAMarkReportsNoBlockDefined) {
  Scenario s;
  s.Start();
  s.SetText("a{|}bc");
  s.Keys({"Alt+T"});
  s.Run();  // ends in the error's wait for Esc
  EXPECT_EQ(s.RowTrimmed(25), "No block defined (press Esc)");
  EXPECT_EQ(s.TextWithCursor(), "a{|}bc");
  // The refused command must not mark the text as changed.
  EXPECT_FALSE(s.Win().changed);
}

}  // namespace
}  // namespace qz::test
