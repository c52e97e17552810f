// Alt+L deleting the line, Alt+W deleting to the next word and Alt+T
// swapping the case of the block's letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace qz::test {
namespace {

struct LineCase {
  const char* name;
  std::string before;  // with "{|}" at the cursor and "{^}" at the mark
  std::vector<std::string> keys;
  std::string after;
  bool changed = true;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class LinesTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinesTest, KeysGiveTheText) {
  const LineCase& c = GetParam();
  Scenario s;
  s.Start();
  s.SetText(c.before);
  s.Keys(c.keys);
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), c.after);
  EXPECT_EQ(s.Win().changed, c.changed);
  EXPECT_TRUE(s.platform.tones().empty());
}

INSTANTIATE_TEST_SUITE_P(
    DeleteLine, LinesTest,
    ::testing::Values(
        LineCase{"FirstOfThree", "a{|}b\r\ncd\r\nef", {"Alt+L"}, "{|}cd\r\nef"},
        LineCase{"LastWithoutLineEndKeepsTheOneBefore",
                 "ab\r\ncd\r\ne{|}f",
                 {"Alt+L"},
                 "ab\r\ncd\r\n{|}"},
        LineCase{"EndedByALoneCr", "ab\r{|}cd\ref", {"Alt+L"}, "ab\r{|}ef"},
        LineCase{"EmptyTextIsOnlyMarkedChanged", "{|}", {"Alt+L"}, "{|}"},
        LineCase{"JoiningLoneCrAndLfStepsOverThePair", "a\r{|}b\r\n\nc", {"Alt+L"}, "a\r\n{|}c"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    DeleteWord, LinesTest,
    ::testing::Values(
        LineCase{"RestOfTheWordAndItsBlanks", "ab{|}cd   ef", {"Alt+W"}, "ab{|}ef"},
        LineCase{"BlanksUpToTheNextWord", "ab {|}  ef", {"Alt+W"}, "ab {|}ef"},
        LineCase{"PunctuationIsDeletedWithTheBlanks", "ab{|}c, d", {"Alt+W"}, "ab{|}d"},
        LineCase{"LastWordOfTheLineKeepsCrLf", "ab c{|}d  \r\nef", {"Alt+W"}, "ab c{|}\r\nef"},
        LineCase{"OnTheLineEndJoins", "ab{|}\r\n  ef", {"Alt+W"}, "ab{|}  ef"},
        LineCase{"LastWordOfALoneCrLineKeepsTheCr", "ab c{|}de\ref", {"Alt+W"}, "ab c{|}\ref"},
        LineCase{"OnALoneCrJoins", "ab{|}\ref", {"Alt+W"}, "ab{|}ef"},
        LineCase{"AfterTheLastWordToTheTextEnd", "ab cd{|}  ", {"Alt+W"}, "ab cd{|}"},
        LineCase{"AtTheTextEndIsOnlyMarkedChanged", "ab{|}", {"Alt+W"}, "ab{|}"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    SwapCase, LinesTest,
    ::testing::Values(LineCase{"MarkInFront", "x{^}aBc1-Z{|}q", {"Alt+T"}, "x{^}AbC1-z{|}q"},
                      LineCase{"MarkBehind", "x{|}aBc1-Z{^}q", {"Alt+T"}, "x{|}AbC1-z{^}q"},
                      LineCase{
                          "TwiceRestores", "{^}aB\r\ncD{|}", {"Alt+T", "Alt+T"}, "{^}aB\r\ncD{|}"},
                      LineCase{"DigitsAndAccentedLettersStay",
                               "{^}12\x82\x81\x90@[`{{|}",
                               {"Alt+T"},
                               "{^}12\x82\x81\x90@[`{{|}",
                               false},
                      LineCase{"EmptyBlock", "ab{^}{|}cd", {"Alt+T"}, "ab{^}{|}cd", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwapCaseTest, WithoutAMarkReportsNoBlockDefined) {
  Scenario s;
  s.Start();
  s.SetText("a{|}bc");
  s.Keys({"Alt+T"});
  s.Run();  // ends in the error's wait for Esc
  EXPECT_EQ(s.RowTrimmed(25), "No block defined (press Esc)");
  EXPECT_EQ(s.TextWithCursor(), "a{|}bc");
  EXPECT_FALSE(s.Win().changed);
}

}  // namespace
}  // namespace qz::test
