// Word wrap while typing, Alt+F paragraph formatting, Alt+J and Alt+C, and
// their refusal when word wrap is off.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace qz::test {
namespace {

struct WrapCase {
  const char* name;
  uint16_t wrap;
  bool indent;
  std::string before;  // with "{|}" at the cursor
  std::vector<std::string> keys;
  std::string after;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.name;
}

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, KeysGiveTheText) {
  const WrapCase& c = GetParam();
  Scenario s;
  s.Start();
  s.ed.settings.wrapLength = c.wrap;
  s.ed.settings.autoIndent = c.indent;
  s.SetText(c.before);
  s.Keys(c.keys);
  s.Run();
  EXPECT_EQ(s.TextWithCursor(), c.after);
  EXPECT_TRUE(s.platform.tones().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Typing, WrapTest,
    ::testing::Values(
        WrapCase{"LetterInColumn20MovesItsWord",
                 20,
                 true,
                 "{|}",
                 {"The quick brown foxy"},
                 "The quick brown\r\nfoxy{|}"},
        WrapCase{"TypingGoesOnOnTheNewLine",
                 20,
                 true,
                 "{|}",
                 {"The quick brown foxy is"},
                 "The quick brown\r\nfoxy is{|}"},
        WrapCase{"BlankInColumn20CarriesTheWordBefore",
                 20,
                 true,
                 "{|}",
                 {"The quick brown fox "},
                 "The quick brown\r\nfox {|}"},
        WrapCase{"CommaStaysAtLineEnd", 10, true, "{|}", {"abcd,efghij"}, "abcd,\r\nefghij{|}"},
        WrapCase{"IndentationIsCopied",
                 20,
                 true,
                 "  {|}",
                 {"aaaa bbbb cccc dddd"},
                 "  aaaa bbbb cccc\r\n  dddd{|}"},
        WrapCase{"WithoutAutoIndent",
                 20,
                 false,
                 "  {|}",
                 {"aaaa bbbb cccc dddd"},
                 "  aaaa bbbb cccc\r\ndddd{|}"},
        WrapCase{"TypingInsideALongLineCarriesTheRest",
                 10,
                 true,
                 "abc defgh{|}ij klm",
                 {"x"},
                 "abc\r\ndefghx{|}ij klm"},
        WrapCase{"TooLongAWordStaysOnItsLine",
                 10,
                 true,
                 "{|}",
                 {"abc defghijklmnop"},
                 "abc\r\ndefghijklmnop{|}"},
        WrapCase{"TooLongAnIndentedWordStays",
                 10,
                 true,
                 "    {|}",
                 {"abcdefghijkl"},
                 "    abcdefghijkl{|}"},
        // Without auto-indent the new line starts in column 1, where the
        // word fits; once it is too long for that line too, it stays.
        WrapCase{"IndentedWordWithoutAutoIndentWraps",
                 10,
                 false,
                 "    {|}",
                 {"abcdefg"},
                 "   \r\nabcdefg{|}"},
        WrapCase{"WithoutAutoIndentAWordBreaksOnceAtMost",
                 10,
                 false,
                 "  {|}",
                 {"abcdefghijkl"},
                 " \r\nabcdefghijkl{|}"},
        WrapCase{"BlanksWithNoWordOnTheLineStay",
                 10,
                 true,
                 "abc\r\n{|}",
                 {"            "},
                 "abc\r\n            {|}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Paragraphs: three short lines, one end of line per paragraph break.
INSTANTIATE_TEST_SUITE_P(FormatParagraph, WrapTest,
                         ::testing::Values(WrapCase{"ThreeShortLinesBecomeOne",
                                                    70,
                                                    true,
                                                    "{|}one two\r\nthree four\r\nfive\r\n\r\nnext",
                                                    {"Alt+F"},
                                                    "one two three four five\r\n\r\n{|}next"},
                                           WrapCase{"BlankOnlyLineEndsTheParagraph",
                                                    70,
                                                    true,
                                                    "{|}aa\r\nbb\r\n   \r\ncc\r\ndd",
                                                    {"Alt+F"},
                                                    "aa bb\r\n   \r\n{|}cc\r\ndd"},
                                           WrapCase{"SecondPressFormatsTheNextParagraph",
                                                    70,
                                                    true,
                                                    "{|}aa\r\nbb\r\n   \r\ncc\r\ndd",
                                                    {"Alt+F", "Alt+F"},
                                                    "aa bb\r\n   \r\ncc dd{|}"},
                                           WrapCase{"FinalLineEndBecomesOneBlank",
                                                    70,
                                                    true,
                                                    "{|}aaa bbb\r\nccc\r\n",
                                                    {"Alt+F"},
                                                    "aaa bbb ccc {|}"},
                                           WrapCase{"LinesBreakBeforeWrapLength",
                                                    10,
                                                    true,
                                                    "{|}aaa bbb ccc ddd eee\r\n\r\nx",
                                                    {"Alt+F"},
                                                    "aaa bbb \r\nccc ddd \r\neee\r\n\r\n{|}x"},
                                           WrapCase{"BlanksCollapseBehindTheDelimiter",
                                                    70,
                                                    true,
                                                    "{|}aa,   bb  \r\n    cc",
                                                    {"Alt+F"},
                                                    "aa, bb cc{|}"},
                                           WrapCase{"LastLineLosesTrailingBlanks",
                                                    70,
                                                    true,
                                                    "{|}aa\r\nbb   \r\n\r\ncc",
                                                    {"Alt+F"},
                                                    "aa bb\r\n\r\n{|}cc"},
                                           WrapCase{"NewLinesKeepTheIndentation",
                                                    12,
                                                    true,
                                                    "{|}  aaa bbb ccc ddd",
                                                    {"Alt+F"},
                                                    "  aaa bbb \r\n  ccc ddd{|}"},
                                           WrapCase{"FromAnEmptyLineStartsAtTheNextWord",
                                                    70,
                                                    true,
                                                    "aa\r\n{|}\r\nbb\r\ncc",
                                                    {"Alt+F"},
                                                    "aa\r\n\r\nbb cc{|}"},
                                           WrapCase{"LinesBeforeTheCursorAreKept",
                                                    70,
                                                    true,
                                                    "aa\r\nbb {|}cc\r\ndd",
                                                    {"Alt+F"},
                                                    "aa\r\nbb cc dd{|}"}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    AlignLine, WrapTest,
    ::testing::Values(
        WrapCase{"JustifyEndsInWrapColumn", 10, true, "{|}abc", {"Alt+J"}, "       {|}abc"},
        WrapCase{"CentreLeavesTheOddColumnRight", 10, true, "{|}abc", {"Alt+C"}, "   {|}abc"},
        WrapCase{"OuterBlanksGoFirst", 10, true, "  ab{|}c   ", {"Alt+J"}, "       {|}abc"},
        WrapCase{
            "OnlyTheCursorsLine", 10, true, "x\r\n a{|}bc \r\ny", {"Alt+C"}, "x\r\n   {|}abc\r\ny"},
        WrapCase{"TooLongALineOnlyLosesOuterBlanks",
                 10,
                 true,
                 "  abcdefghijkl  {|}",
                 {"Alt+J"},
                 "{|}abcdefghijkl"}),
    [](const auto& info) { return std::string(info.param.name); });

// What layout may change: blanks and line ends. Everything else stays, in
// its order.
std::string Printing(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\r' && c != '\n') out += c;
  return out;
}

TEST(LayoutPropertyTest, FormattingKeepsEveryOtherByteInOrder) {
  std::mt19937 rng(2024);
  const char* alphabet[] = {"ab", "cde", "fghijk", " ", " ", ",", "\t", "\r\n", "\r\n", "\r"};
  const char* keys[] = {"Alt+F", "Alt+J", "Alt+C"};
  for (int round = 0; round < 300; ++round) {
    Scenario s;
    s.Start();
    s.ed.settings.wrapLength = static_cast<uint16_t>(3 + rng() % 25);
    s.ed.settings.autoIndent = rng() % 2 == 0;
    std::string text;
    int pieces = static_cast<int>(rng() % 30);
    for (int i = 0; i < pieces; ++i) text += alphabet[rng() % 10];
    size_t at = rng() % (text.size() + 1);
    if (at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n') ++at;
    s.SetText(text.substr(0, at) + "{|}" + text.substr(at));
    const char* key = keys[rng() % 3];
    s.Keys({key, key});
    s.Run();
    EXPECT_EQ(Printing(s.Text()), Printing(text))
        << key << " on " << ::testing::PrintToString(text);
  }
}

TEST(WrapOffTest, FormatJustifyAndCentreRefuse) {
  for (const char* key : {"Alt+F", "Alt+J", "Alt+C"}) {
    Scenario s;
    s.Start();
    s.SetText("  ab{|}c  \r\nde");
    s.Keys({key});
    s.Run();  // ends in the error's wait for Esc
    EXPECT_EQ(s.RowTrimmed(25), "Not in word wrap mode (press Esc)") << key;
    EXPECT_EQ(s.TextWithCursor(), "  ab{|}c  \r\nde") << key;
    EXPECT_FALSE(s.Win().changed) << key;
  }
}

TEST(WrapFullBufferTest, NoRoomForTheBreakKeepsTheBlankAndTheCursor) {
  Scenario s;
  s.Start();
  s.ed.settings.wrapLength = 10;
  // One byte of room: the typed letter fits, the line break does not.
  const std::string filler = std::string(65532 - 11, 'z') + "\r\n";
  s.SetText(filler + "abc defgh{|}");
  s.Keys({"i", "Esc"});
  s.Run();
  // Compared past the filler, so that a failure prints a short text.
  EXPECT_EQ(s.TextWithCursor().substr(filler.size()), "abc defghi{|}");
  EXPECT_EQ(s.Win().textEnd, kTextBufferSize);
  EXPECT_EQ(s.platform.tones(), (std::vector<Tone>{{880, 100}}));
}

}  // namespace
}  // namespace qz::test
